// The File menu's New, Open, Save and Exit, and the font file reader and writer behind them.
#include <QApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QUndoStack>
#include <QWindow>
#include <utility>

#include "ui/common/FramePacedDisplay.h"
#include "ui/common/FsPath.h"
#include "ui/main/frmMain.h"

namespace orvex {

namespace {

// Shows the writer's progress on a bar. The writer sets a value for every row of every glyph;
// the bar is handed the latest of them, and drawn on screen, only once a frame and at the end.
// A range whose maximum is not above its minimum (a glyph of one row or none) shows as an
// empty bar rather than as a busy indicator.
class ProgressBarProgress final : public FontWriteProgress {
public:
    explicit ProgressBarProgress(QProgressBar& bar)
        : bar_(bar),
          min_(bar.minimum()),
          max_(bar.maximum()),
          value_(bar.value()),
          display_(bar, [this] { return Present(); }) {}
    void SetMin(float value) override { min_ = int(value), display_.Changed(); }
    void SetMax(float value) override { max_ = int(value), display_.Changed(); }
    void SetValue(float value) override { value_ = int(value), display_.Changed(); }

private:
    bool Present() {
        const int shown = bar_.value();
        bar_.setRange(min_, std::max(max_, min_ + 1));
        bar_.setValue(std::clamp(value_, min_, std::max(max_, min_)));
        return bar_.value() != shown;
    }
    QProgressBar& bar_;
    int min_;
    int max_;
    int value_;
    FramePacedDisplay display_;
};

// Whether every glyph is empty in one of the two ways a font starts: the table at start holds
// no grids yet, the blank font one transparent cell each. Both show and save alike.
bool IsBlankFont(const GlyphTable& table) {
    GlyphTable blank;
    blank.MakeBlank();
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code)
        if (!(table[code] == Glyph{}) && !(table[code] == blank[code])) return false;
    return true;
}

}  // namespace

std::unique_ptr<FontWriteProgress> frmMain::SaveProgress() {
    return std::make_unique<ProgressBarProgress>(*ProgressBar1);
}

bool frmMain::ReadFontFile(const QString& path) {
    Result<GlyphTable> font = LoadFontFile(FsPath(path));
    if (!font) {
        ShowOpenError(path, font.error());
        return false;
    }
    OpenFont(std::move(font).value(), tr("Open"), path);
    return true;
}

void frmMain::ShowOpenError(const QString& path, const std::string& why) {
    ShowError(tr("Cannot open the font file \"%1\": %2.").arg(path, QString::fromStdString(why)));
}

Status frmMain::WriteFontFile(const QString& path, SaveNotes* notes) {
    return SaveFontFile(FsPath(path), table_, SaveProgress().get(), notes);
}

void frmMain::ReplaceFont(GlyphTable font, const QString& step) {
    const GlyphTable before = std::exchange(table_, std::move(font));
    RecordChange(before, step.isEmpty() ? tr("Open") : step);
    RepaintGlyphView();
}

void frmMain::OpenFont(GlyphTable font, const QString& step, const QString& file) {
    ReplaceFont(std::move(font), step);
    MarkSaved();
    FollowFontFile(file, FileUse::Read);
}

void frmMain::MarkSaved() {
    undoStack->setClean();
}

bool frmMain::HasUnsavedChanges() const {
    return !undoStack->isClean();
}

void frmMain::undoStack_CleanChanged(bool) {
    ShowUnsavedMark();
}

// The caption keeps its own text; only the frame's title carries the mark of unsaved changes,
// put where Qt puts it for a "[*]" caption. Qt's own mark would need "[*]" in the caption,
// which would then no longer read as it is written.
void frmMain::ShowUnsavedMark() {
    if (QWindow* frame = windowHandle())
        frame->setTitle(HasUnsavedChanges() ? QStringLiteral("*") + windowTitle() : windowTitle());
}

// Making the native window gives it the caption alone.
void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    ShowUnsavedMark();
}

void frmMain::mnuFileNew_Click() {
    if (fileCommandRunning_) return;
    GlyphTable blank;
    blank.MakeBlank();
    // New on a font that is blank already changes nothing the user could see or save, so it
    // is no step and leaves the font saved or not as it was.
    FollowFontFile({}, FileUse::Read);
    if (IsBlankFont(table_)) {
        table_ = std::move(blank);
        RepaintGlyphView();
        return;
    }
    ReplaceFont(std::move(blank), tr("New"));
}

void frmMain::mnuFileOpen_Click() {
    if (fileCommandRunning_) return;
    CommonDialog.Filter = kFontFileFilter;
    if (!CommonDialog.ShowOpen(this)) return;
    ReadFontFile(CommonDialog.FileName);
}

bool frmMain::MayReplace(const QString& path) {
    const QFileInfo existing(path);
    if (!existing.exists() && !existing.isSymLink()) return true;
    const auto answer = platform_.messages.Show(
        this,
        MessageRequest{windowTitle(), tr("File already exists. Replace it?"), QMessageBox::Question,
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No});
    return answer == QMessageBox::Yes;
}

void frmMain::mnuFileSave_Click() {
    SaveFont();
}

bool frmMain::SaveFont() {
    if (fileCommandRunning_) return false;
    CommonDialog.Filter = kFontFileFilter;
    if (!CommonDialog.ShowSave(this)) return false;
    const QString path = CommonDialog.FileName;
    if (!MayReplace(path)) return false;
    // The old file is replaced only by a complete new one, so it is never lost.
    SaveNotes notes;
    if (Status saved = WriteFontFile(path, &notes); !saved) {
        ShowError(tr("Cannot save the font file \"%1\": %2.")
                      .arg(path, QString::fromStdString(saved.error())));
        return false;
    }
    MarkSaved();
    FollowFontFile(path, FileUse::Saved);
    ShowSaveNotes(notes);
    return true;
}

// Closing asks about unsaved changes first (closeEvent); the program ends only once the
// window has closed.
void frmMain::mnuFileExit_Click() {
    if (close()) QApplication::quit();
}

}  // namespace orvex
