// Figure 10: a mouse move in the glyph editor that inks one cell, until the editor shows it
// on screen, on a 255 x 255 glyph against the same move on an 8 x 8 glyph. The cost of a
// cell should not grow with the glyph.
#include <benchmark/benchmark.h>

#include <chrono>

#include "ShownWindow.h"
#include "font/GlyphTable.h"
#include "support/FakePlatform.h"
#include "ui/common/DrawingSurface.h"
#include "ui/editor/frmEdit.h"

namespace orvex::bench {

namespace {

constexpr int kCellSize = 8;  // the editor's enlargement
constexpr int kStrokeCells = 8;

GlyphTable BlankGlyphOfSize(int size) {
    GlyphTable table;
    table.MakeBlank();
    Glyph& glyph = table[0];
    glyph.Width = glyph.Height = size;
    glyph.Pixels = PixelGrid(size, size);
    return table;
}

QPointF MiddleOfCell(int x, int y) {
    return QPointF(x * kCellSize + kCellSize / 2, y * kCellSize + kCellSize / 2);
}

// Strokes back and forth along the glyph's top row, inking with the left button on the way
// out and erasing with the right one on the way back, so that every move changes one cell.
void EditorStroke(benchmark::State& state) {
    GlyphTable table = BlankGlyphOfSize(int(state.range(0)));
    testing::FakePlatform fake;
    frmEdit editor(table, 0, fake);
    if (!ShowAndWait(editor)) return state.SkipWithError("the editor is not shown");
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
        const auto start = std::chrono::steady_clock::now();
        editor.picEdit_MouseMove(button, MiddleOfCell(cell, 0));
        RunPendingEvents();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (editor.WorkGlyph.Pixels.IsInk(cell, 0) != (button == Qt::LeftButton))
        state.SkipWithError("the move did not change the cell");
}

}  // namespace

BENCHMARK(EditorStroke)->Name("EditorStroke/255x255")->Arg(255)->UseManualTime()->MinTime(0.3);
BENCHMARK(EditorStroke)->Name("EditorStroke/8x8")->Arg(8)->UseManualTime()->MinTime(0.3);

}  // namespace orvex::bench
