// Figure 5: the glyph editor's full repaint of its surface for a 255 x 255 glyph, against
// filling a surface of that size once. Figure 18: a step of the zoom on that glyph between 24
// and 32 pixels a cell, where the surface is 8163 pixels square, against a step between 6 and
// 8, where all of it fits the canvas: the large zooms cost no more.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QSpinBox>

#include "ShownWindow.h"
#include "font/GlyphTable.h"
#include "support/FakePlatform.h"
#include "ui/common/DrawingSurface.h"
#include "ui/editor/frmEdit.h"

namespace orvex::bench {

namespace {

// A 255 x 255 glyph inked as a checkerboard, half of its cells black squares.
GlyphTable CheckerboardFont() {
    GlyphTable table;
    table.MakeBlank();
    Glyph& glyph = table[0];
    glyph.Width = glyph.Height = 255;
    glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = (y % 2); x < glyph.Width; x += 2) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    return table;
}

void EditorRepaint(benchmark::State& state) {
    GlyphTable table = CheckerboardFont();
    testing::FakePlatform fake;
    frmEdit editor(table, 0, fake);
    editor.show();
    QCoreApplication::processEvents();
    for (auto _ : state) editor.picEdit_Paint();
    benchmark::DoNotOptimize(editor.picEdit->PixelAt(9, 9));
}

void FillSurface(benchmark::State& state) {
    GlyphTable table = CheckerboardFont();
    testing::FakePlatform fake;
    frmEdit editor(table, 0, fake);
    editor.show();
    QCoreApplication::processEvents();
    for (auto _ : state) editor.picEdit->Clear();
    benchmark::DoNotOptimize(editor.picEdit->PixelAt(9, 9));
}

// Zooms in and out by one step from `zoom`, each time until the editor has shown it.
void EditorZoomStep(benchmark::State& state) {
    GlyphTable table = CheckerboardFont();
    testing::FakePlatform fake;
    frmEdit editor(table, 0, fake);
    if (!ShowAndWait(editor)) return state.SkipWithError("the editor is not shown");
    editor.spnZoom->setValue(int(state.range(0)));
    RunPendingEvents();
    bool in = true;
    for (auto _ : state) {
        in ? editor.ZoomIn_Click() : editor.ZoomOut_Click();
        in = !in;
        RunPendingEvents();
    }
}

}  // namespace

BENCHMARK(EditorZoomStep)->Name("EditorZoomStep/24to32")->Arg(24)->UseRealTime()->MinTime(0.5);
BENCHMARK(EditorZoomStep)->Name("EditorZoomStep/6to8")->Arg(6)->UseRealTime()->MinTime(0.5);
BENCHMARK(EditorRepaint)->Name("EditorRepaint/255x255")->UseRealTime()->MinTime(0.2);
BENCHMARK(FillSurface)->Name("FillSurface/255x255")->UseRealTime()->MinTime(0.2);

}  // namespace orvex::bench
