// Figures 7, 8 and 11: the File menu's Save, Save To Archive and Open From Archive as the user
// waits for them, the real main window on screen driven through its handlers with the file
// dialog answered, from the file's choice to the file complete on disk or the font on
// screen. Save is measured against the core's SaveFontFile of the same table, Save To
// Archive against copying the archive twice, Open From Archive against the core's
// LoadFontFromArchive.
#include <benchmark/benchmark.h>
#include <QProgressBar>

#include <filesystem>

#include "ArchiveFixture.h"
#include "Figures.h"
#include "Scratch.h"
#include "ShownMainWindow.h"
#include "ShownWindow.h"
#include "Stopwatch.h"
#include "archive/FontEntry.h"
#include "font/FontFile.h"
#include "support/FakePlatform.h"
#include "ui/common/FontDocument.h"
#include "ui/main/frmMain.h"

namespace orvex::bench {

namespace {

void WindowSave(benchmark::State& state) {
    ShownMainWindow main(LargeFont());
    if (!ShowAndWait(main.window)) return state.SkipWithError("the main window is not shown");
    const std::filesystem::path file = ScratchFolder() / "large.ldc";
    for (auto _ : state) {
        std::filesystem::remove(file);
        SettleDisk();
        RunPendingEvents();
        main.desktop.fileReplies.push_back(QString::fromStdString(file.string()));
        state.SetIterationTime(SecondsOf([&] { main.window.mnuFileSave->trigger(); }));
        if (!main.desktop.messages.empty() || !std::filesystem::exists(file))
            return state.SkipWithError("the window did not save the font");
    }
    state.counters[kBytesCounter] = double(std::filesystem::file_size(file));
}

// The core's save of the same table, made in the same conditions as the window's: with the
// main window on screen and the same untimed preparation before each save (a settled disk,
// the progress bar drawn as the window's previous save leaves it to be, the window's pending
// events run and the X server caught up), which leaves the processor's caches as cold for
// the one as for the other.
void CoreSave(benchmark::State& state) {
    ShownMainWindow main(LargeFont());
    if (!ShowAndWait(main.window)) return state.SkipWithError("the main window is not shown");
    const std::filesystem::path file = ScratchFolder() / "large-core.ldc";
    for (auto _ : state) {
        std::filesystem::remove(file);
        SettleDisk();
        main.window.ProgressBar1->update();
        RunPendingEvents();
        Status saved;
        state.SetIterationTime(
            SecondsOf([&] { saved = SaveFontFile(file, main.document.Table()); }));
        if (!saved) return state.SkipWithError(saved.error().c_str());
    }
    state.counters[kBytesCounter] = double(std::filesystem::file_size(file));
}

void RemoveBackups() {
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder()))
        if (entry.path().extension() == ".bak") std::filesystem::remove(entry.path());
}

void WindowSaveToArchive(benchmark::State& state) {
    const std::filesystem::path& archive = Archive();
    ShownMainWindow main(SmallFont());
    if (!ShowAndWait(main.window)) return state.SkipWithError("the main window is not shown");
    RemoveBackups();
    SettleDisk();
    for (auto _ : state) {
        RunPendingEvents();
        main.desktop.fileReplies.push_back(QString::fromStdString(archive.string()));
        state.SetIterationTime(SecondsOf([&] { main.window.mnuFileSaveAr->trigger(); }));
        if (!main.desktop.messages.empty())
            return state.SkipWithError("the window did not save into the archive");
        RemoveBackups();
        SettleDisk();
    }
    state.counters[kBytesCounter] = double(kArchiveSize);
}

void WindowOpenFromArchive(benchmark::State& state) {
    const std::filesystem::path& archive = Archive();
    ShownMainWindow main{GlyphTable()};
    if (!ShowAndWait(main.window)) return state.SkipWithError("the main window is not shown");
    for (auto _ : state) {
        GlyphTable blank;
        blank.MakeBlank();
        main.document.Load(blank);
        RunPendingEvents();
        main.desktop.fileReplies.push_back(QString::fromStdString(archive.string()));
        state.SetIterationTime(SecondsOf([&] {
            main.window.mnuFileOpenAr->trigger();
            RunPendingEvents();
        }));
        if (!main.desktop.messages.empty() || main.document.Table()[65].Width == 0)
            return state.SkipWithError("the window did not open the font");
    }
}

void CoreOpenFromArchive(benchmark::State& state) {
    const std::filesystem::path& archive = Archive();
    const std::vector<std::filesystem::path> tempFolders = {ScratchFolder()};
    for (auto _ : state) {
        Result<GlyphTable> font = Result<GlyphTable>::Fail("not read");
        state.SetIterationTime(
            SecondsOf([&] { font = LoadFontFromArchive(archive, tempFolders); }));
        if (!font) return state.SkipWithError(font.error().c_str());
    }
}

}  // namespace

BENCHMARK(WindowSave)->Name("Window/Save/44KB")->UseManualTime()->MinTime(0.2);
BENCHMARK(CoreSave)->Name("SaveFontFile/44KB")->UseManualTime()->MinTime(0.2);
BENCHMARK(WindowSaveToArchive)->Name("Window/SaveToArchive/256MiB")->UseManualTime()->Iterations(2);
BENCHMARK(WindowOpenFromArchive)
    ->Name("Window/OpenFromArchive/256MiB")
    ->UseManualTime()
    ->MinTime(0.2);
BENCHMARK(CoreOpenFromArchive)->Name("LoadFontFromArchive/256MiB")->UseManualTime()->MinTime(0.2);

}  // namespace orvex::bench
