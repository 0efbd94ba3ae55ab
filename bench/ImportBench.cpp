// Figure 1: the import of all 256 codes from DejaVu Sans at 12 points in the standard
// placement, against otf2bdf rasterising the same codes of the same font file. Figure 9: the
// same import as the user waits for it, from the main window's Edit menu through the modal
// import dialog, from the Import button to the dialog closed and the main window redrawn.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFontDatabase>

#include <filesystem>
#include <string>

#include "BenchFont.h"
#include "ChildProcess.h"
#include "Scratch.h"
#include "ShownWindow.h"
#include "Stopwatch.h"
#include "font/GlyphTable.h"
#include "support/FakePlatform.h"
#include "support/ModalDialog.h"
#include "ui/common/FontDocument.h"
#include "ui/common/QtPlatform.h"
#include "ui/import/frmImport.h"
#include "ui/main/frmMain.h"

namespace orvex::bench {

namespace {

// Answers the import dialog's font chooser with the font file's family.
class ChosenFont final : public FontDialogService {
public:
    ChosenFont() {
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(BenchFontFile()));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) font_ = QFont(families.front(), kBenchPoints);
    }
    bool ok() const { return !font_.family().isEmpty(); }
    std::optional<QFont> ChooseFont(QWidget*) override { return font_; }

private:
    QFont font_{QString()};
};

void Import(benchmark::State& state) {
    ChosenFont fonts;
    if (!fonts.ok()) {
        state.SkipWithError(("cannot load the font " + BenchFontFile()).c_str());
        return;
    }
    QtPlatform desktop;
    Platform platform{desktop, desktop, fonts, desktop, desktop, desktop, desktop.platform().keys,
                      desktop, desktop};
    GlyphTable table;
    for (auto _ : state) {
        state.PauseTiming();
        {
            frmImport dialog(table, platform);
            dialog.show();
            dialog.cmdChange_Click();
            QCoreApplication::processEvents();
            state.ResumeTiming();
            dialog.cmdImport_Click();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(table['A'].Width);
}

void WindowImport(benchmark::State& state) {
    ChosenFont fonts;
    if (!fonts.ok()) {
        state.SkipWithError(("cannot load the font " + BenchFontFile()).c_str());
        return;
    }
    testing::FakePlatform desktop;
    FontDocument document;
    frmMain window(document, Platform{desktop, desktop, fonts, desktop, desktop, desktop,
                                      desktop.keys, desktop, desktop});
    if (!ShowAndWait(window)) return state.SkipWithError("the main window is not shown");
    for (auto _ : state) {
        Clock::time_point start;
        bool imported = false;
        testing::OnNextModal<frmImport>([&](frmImport* dialog) {
            if (!dialog) return;
            dialog->cmdChange_Click();
            RunPendingEvents();
            start = Clock::now();
            dialog->cmdImport_Click();
            imported = dialog->result() == QDialog::Accepted;
        });
        window.mnuEditImport->trigger();
        RunPendingEvents();
        state.SetIterationTime(SecondsSince(start));
        if (!imported) return state.SkipWithError("the import dialog did not import");
    }
    benchmark::DoNotOptimize(document.Table()['A'].Width);
}

void Otf2bdf(benchmark::State& state) {
    RunOtf2bdf(state, ScratchFolder() / "dejavu.bdf");
}

}  // namespace

BENCHMARK(Import)->Name("Import/DejaVuSans12pt")->UseRealTime()->MinTime(0.5);
BENCHMARK(WindowImport)->Name("Window/Import/DejaVuSans12pt")->UseManualTime()->MinTime(0.5);
BENCHMARK(Otf2bdf)->Name("Otf2bdf/DejaVuSans12pt")->UseRealTime()->MinTime(0.5);

}  // namespace orvex::bench
