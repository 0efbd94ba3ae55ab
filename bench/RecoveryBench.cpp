// Figures 16 and 17: what keeping the unsaved changes for recovery costs the user at work.
// 14: an edit step in the main window on screen (a glyph stored as Paste Glyph stores it, of
// a 44 KB font, until the window shows it) while the changes are kept, against the same step
// in a window that keeps nothing, a step every 50 ms. The recovery file is written on a thread
// of its own; the next step waits, untimed, until it is on disk. 15: a quick stroke in the glyph
// editor opened from the main window on a 255 x 255 glyph, a move to the next cell every 16 ms,
// timed by its slowest move, while the session's work is kept, against the same stroke with nothing
// kept: keeping must not make a stroke stutter.
#include <benchmark/benchmark.h>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <thread>

#include "ShownMainWindow.h"
#include "ShownWindow.h"
#include "Stopwatch.h"
#include "support/ModalDialog.h"
#include "ui/common/RecoveryKeeper.h"
#include "ui/editor/frmEdit.h"

namespace orvex::bench {

namespace {

constexpr int kCellSize = 8;  // the editor's enlargement
constexpr int kStrokeMoves = 40;
constexpr auto kMovePace = std::chrono::milliseconds(16);
constexpr auto kStepPace = std::chrono::milliseconds(50);

// The window's keeper of its changes; for the reference side, stopped before anything is
// kept.
RecoveryKeeper& Keeper(frmMain& window, bool kept) {
    RecoveryKeeper& keeper = *window.findChild<RecoveryKeeper*>();
    if (!kept) keeper.DiscardAndStop();
    return keeper;
}

void EditStep(benchmark::State& state) {
    const bool kept = state.range(0) != 0;
    ShownMainWindow main(LargeFont());
    if (!ShowAndWait(main.window)) return state.SkipWithError("the main window is not shown");
    RecoveryKeeper& keeper = Keeper(main.window, kept);
    const Glyph glyphs[2] = {main.document.Table()[65], main.document.Table()[66]};
    int turn = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        main.document.StoreGlyph(65, glyphs[++turn % 2], "Paste Glyph");
        RunPendingEvents();
        state.SetIterationTime(SecondsSince(start));
        // Both sides at the pace of a quick user, the write on disk before the next step.
        keeper.Wait();
        std::this_thread::sleep_until(start + kStepPace);
    }
    if (kept && keeper.File().empty()) state.SkipWithError("nothing was kept");
}

QPointF MiddleOfCell(int x, int y) {
    return QPointF(x * kCellSize + kCellSize / 2, y * kCellSize + kCellSize / 2);
}

void QuickStroke(benchmark::State& state) {
    const bool kept = state.range(0) != 0;
    GlyphTable font;
    font.MakeBlank();
    font[0].Width = font[0].Height = 255;
    font[0].Pixels = PixelGrid(255, 255);
    ShownMainWindow main(font);
    if (!ShowAndWait(main.window)) return state.SkipWithError("the main window is not shown");
    RecoveryKeeper& keeper = Keeper(main.window, kept);
    bool ran = false;
    testing::OnNextModal<frmEdit>([&](frmEdit* editor) {
        if (!editor || !ShowAndWait(*editor)) return;
        ran = true;
        int stroke = 0;
        for (auto _ : state) {
            // Each stroke on a row of its own, inking on the way through the rows and erasing
            // on the next way, so that every move changes a cell.
            const int row = stroke % 255;
            const Qt::MouseButton button = stroke / 255 % 2 ? Qt::RightButton : Qt::LeftButton;
            ++stroke;
            editor->picEdit_MouseDown(button, MiddleOfCell(0, row));
            RunPendingEvents();
            double slowest = 0;
            for (int cell = 1; cell <= kStrokeMoves; ++cell) {
                std::this_thread::sleep_for(kMovePace);
                const auto start = Clock::now();
                editor->picEdit_MouseMove(button, MiddleOfCell(cell, row));
                RunPendingEvents();
                slowest = std::max(slowest, SecondsSince(start));
            }
            editor->picEdit_MouseUp(button, MiddleOfCell(kStrokeMoves, row));
            RunPendingEvents();
            state.SetIterationTime(slowest);
        }
        keeper.Wait();
    });
    main.window.cmdEdit->click();
    if (!ran) return state.SkipWithError("the editor did not open");
    if (kept && keeper.File().empty()) state.SkipWithError("nothing was kept");
}

}  // namespace

BENCHMARK(EditStep)->Name("Window/EditStep/Kept")->Arg(1)->UseManualTime()->Iterations(60);
BENCHMARK(EditStep)->Name("Window/EditStep/NotKept")->Arg(0)->UseManualTime()->Iterations(60);
BENCHMARK(QuickStroke)
    ->Name("EditorQuickStroke/Kept/255x255")
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK(QuickStroke)
    ->Name("EditorQuickStroke/NotKept/255x255")
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(2);

}  // namespace orvex::bench
