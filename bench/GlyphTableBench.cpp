// Figure 19: Glyphs > Bold on all 256 glyphs of the largest font the transforms take, chosen
// in the Glyph Table, from the menu item to the step on screen in both windows, against the
// core's bold of the same font, applied as the tool applies it. Figure 20: the Glyph Table of 256
// glyphs of 48 points opened until it is on screen, and a transform of all of them until the table
// shows it, each against a frame of 16 ms.
#include <benchmark/benchmark.h>
#include <QAction>
#include <QUndoStack>

#include <chrono>

#include "ShownMainWindow.h"
#include "ShownWindow.h"
#include "Stopwatch.h"
#include "TransformFont.h"
#include "ops/Transforms.h"
#include "ui/main/frmGlyphTable.h"

namespace orvex::bench {

namespace {

// The main window on the font with its Glyph Table open and every glyph chosen; nothing when
// a window does not come on screen.
frmGlyphTable* ShowTableOfAll(ShownMainWindow& main) {
    if (!ShowAndWait(main.window)) return nullptr;
    main.window.mnuGlyphsTable->trigger();
    frmGlyphTable* table = main.window.GlyphTableWindow;
    if (!table || !ShowAndWait(*table)) return nullptr;
    table->mnuContextSelectAll->trigger();
    RunPendingEvents();
    return table;
}

// Takes the window's step back untimed, as every round of the figures ends: both windows then
// show the font again.
bool UndoStep(ShownMainWindow& main) {
    const bool taken = main.document.History().count() == 1 && main.desktop.messages.empty();
    main.document.History().undo();
    main.document.History().clear();
    RunPendingEvents();
    return taken;
}

// Runs a Glyphs menu item over every glyph until both windows show the step.
void TimeTransform(benchmark::State& state, const GlyphTable& font, QAction* frmMain::*item) {
    ShownMainWindow main(font);
    if (!ShowTableOfAll(main)) return state.SkipWithError("the windows are not shown");
    QAction* command = main.window.*item;
    for (auto _ : state) {
        state.SetIterationTime(SecondsOf([&] {
            command->trigger();
            RunPendingEvents();
        }));
        if (!UndoStep(main)) return state.SkipWithError("the transform was not taken");
    }
}

void WindowBold(benchmark::State& state) {
    TimeTransform(state, TransformFont(), &frmMain::mnuGlyphsBold);
}

// The core's bold of the same font, applied to a copy of it, as the tool applies it: timed
// in the conditions of the window's, right after the same step of the window was taken back,
// so that the processor's caches are as cold for the one as for the other.
void CoreBoldAlike(benchmark::State& state) {
    ShownMainWindow main(TransformFont());
    if (!ShowTableOfAll(main)) return state.SkipWithError("the windows are not shown");
    for (auto _ : state) {
        GlyphTable font = TransformFont();
        main.window.mnuGlyphsBold->trigger();
        RunPendingEvents();
        if (!UndoStep(main)) return state.SkipWithError("the transform was not taken");
        state.SetIterationTime(SecondsOf([&] {
            Result<GlyphChanges> changes = BoldGlyphs(font, CodeSet::All());
            if (changes) ApplyChanges(font, changes.value());
        }));
        benchmark::DoNotOptimize(font[0].Width);
    }
}

void TableRepaintAfterTransform(benchmark::State& state) {
    TimeTransform(state, LargeFont(), &frmMain::mnuGlyphsInvert);
}

// From Glyphs > Glyph Table to the table on screen, a new table window each time.
void TableFirstPaint(benchmark::State& state) {
    ShownMainWindow main(LargeFont());
    if (!ShowAndWait(main.window)) return state.SkipWithError("the main window is not shown");
    for (auto _ : state) {
        bool shown = false;
        state.SetIterationTime(SecondsOf([&] {
            main.window.mnuGlyphsTable->trigger();
            shown = ShowAndWait(*main.window.GlyphTableWindow);
        }));
        if (!shown) return state.SkipWithError("the Glyph Table is not shown");
        delete main.window.GlyphTableWindow;
        main.window.GlyphTableWindow = nullptr;
        RunPendingEvents();
    }
}

// A frame of the screen: 16 ms, waited out on the clock the others are timed by.
void Frame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        while (Clock::now() - start < std::chrono::milliseconds(16)) {
        }
        state.SetIterationTime(SecondsSince(start));
    }
}

}  // namespace

BENCHMARK(WindowBold)->Name("Window/Transform/Bold")->UseManualTime()->MinTime(0.5);
BENCHMARK(CoreBoldAlike)->Name("Window/Transform/Bold/Core")->UseManualTime()->MinTime(0.5);
BENCHMARK(TableFirstPaint)->Name("GlyphTable/FirstPaint/48pt")->UseManualTime()->MinTime(0.5);
BENCHMARK(TableRepaintAfterTransform)
    ->Name("GlyphTable/RepaintAfterTransform/48pt")
    ->UseManualTime()
    ->MinTime(0.5);
BENCHMARK(Frame)->Name("Frame/16ms")->UseManualTime()->MinTime(0.2);

}  // namespace orvex::bench
