// Figure 10: a mouse move in the glyph editor that inks one cell, until the editor shows it
// on screen, on a 255 x 255 glyph against the same move on an 8 x 8 glyph, at the default
// zoom and at both ends of the zoom. The cost of a cell should not grow with the glyph.
#include <benchmark/benchmark.h>

#include <QSpinBox>
#include <string>

#include "ShownWindow.h"
#include "Stopwatch.h"
#include "font/GlyphTable.h"
#include "support/FakePlatform.h"
#include "ui/common/DrawingSurface.h"
#include "ui/editor/frmEdit.h"

namespace orvex::bench {

namespace {

constexpr int kStrokeCells = 8;

GlyphTable BlankGlyphOfSize(int size) {
    GlyphTable table;
    table.MakeBlank();
    Glyph& glyph = table[0];
    glyph.Width = glyph.Height = size;
    glyph.Pixels = PixelGrid(size, size);
    return table;
}

// Strokes back and forth along the glyph's top row, inking with the left button on the way
// out and erasing with the right one on the way back, so that every move changes one cell.
// Arguments: the glyph's size and the zoom.
void EditorStroke(benchmark::State& state) {
    GlyphTable table = BlankGlyphOfSize(int(state.range(0)));
    testing::FakePlatform fake;
    frmEdit editor(table, 0, fake);
    if (!ShowAndWait(editor)) return state.SkipWithError("the editor is not shown");
    const int zoom = int(state.range(1));
    editor.spnZoom->setValue(zoom);
    if (editor.Zoom() != zoom) return state.SkipWithError("the zoom is not taken");
    const auto MiddleOfCell = [zoom](int x, int y) {
        return QPointF(x * zoom + zoom / 2, y * zoom + zoom / 2);
    };
    int cell = 0;
    int step = 1;
    Qt::MouseButtons button = Qt::LeftButton;
    editor.picEdit_MouseDown(button, MiddleOfCell(cell, 0));
    RunPendingEvents();
    for (auto _ : state) {
        if (cell + step < 0 || cell + step >= kStrokeCells) {
            step = -step;
            button = button == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
            editor.picEdit_MouseDown(button, MiddleOfCell(cell, 0));
            RunPendingEvents();
        }
        cell += step;
        const auto start = Clock::now();
        editor.picEdit_MouseMove(button, MiddleOfCell(cell, 0));
        RunPendingEvents();
        state.SetIterationTime(SecondsSince(start));
    }
    if (editor.WorkGlyph.Pixels.IsInk(cell, 0) != (button == Qt::LeftButton))
        state.SkipWithError("the move did not change the cell");
}

// At the default zoom "EditorStroke/255x255" and "EditorStroke/8x8", at the others with the
// zoom after them ("EditorStroke/255x255/zoom32").
const bool kRegistered = [] {
    for (int zoom : {8, 32, 2})
        for (int size : {255, 8}) {
            std::string name = "EditorStroke/" + std::to_string(size) + "x" + std::to_string(size);
            if (zoom != 8) name += "/zoom" + std::to_string(zoom);
            benchmark::RegisterBenchmark(name.c_str(), EditorStroke)
                ->Args({size, zoom})
                ->UseManualTime()
                ->MinTime(0.3);
        }
    return true;
}();

}  // namespace

}  // namespace orvex::bench
