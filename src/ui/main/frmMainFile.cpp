// The File menu's New, Open, Save and Exit, and the font file reader and writer behind them.
#include <QApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QStringList>
#include <QUndoStack>
#include <QWindow>
#include <utility>

#include "archive/SourceIdentity.h"
#include "formats/FileKind.h"
#include "ui/common/FontDocument.h"
#include "ui/common/FramePacedDisplay.h"
#include "ui/common/FsPath.h"
#include "ui/main/FormatFilters.h"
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
    const std::filesystem::path file = std::filesystem::absolute(FsPath(path));
    // The file as it stands before it is read: a change made while it is read shows later.
    Result<FileIdentity> identity = ReadIdentity(FontSource::Kind::FontFile, file);
    Result<GlyphTable> font = LoadFontFile(file);
    if (!font) {
        if (KindOfFile(file).kind == FileKind::Kind::Archive)
            ShowError(tr("Cannot open the font file \"%1\": it is the game's archive; Open From "
                         "Archive opens the font in it.")
                          .arg(path));
        else
            ShowOpenError(path, font.error());
        return false;
    }
    OpenFont(std::move(font).value(), FontSource::Kind::FontFile, file, identity, tr("Open"));
    return true;
}

void frmMain::OpenFont(GlyphTable font, FontSource::Kind kind, const std::filesystem::path& file,
                       const Result<FileIdentity>& identity, const QString& step) {
    document_.Open(std::move(font),
                   FontSource{kind, file, {}, identity ? identity.value() : FileIdentity{}}, step);
}

void frmMain::ShowOpenError(const QString& path, const std::string& why) {
    ShowError(tr("Cannot open the font file \"%1\": %2.")
                  .arg(ShownName(path), QString::fromStdString(why)));
}

Status frmMain::WriteFontFile(const QString& path, SaveNotes* notes, ContentHash* savedHash) {
    std::vector<std::uint8_t> saved;
    Status written = SaveFontFile(FsPath(path), document_.Table(), SaveProgress().get(), notes,
                                  savedHash ? &saved : nullptr);
    if (written && savedHash) *savedHash = HashBytes(saved);
    return written;
}

void frmMain::document_CleanChanged(bool) {
    ShowUnsavedMark();
}

// The caption keeps its own text; only the frame's title carries the mark of unsaved changes,
// put where Qt puts it for a "[*]" caption. Qt's own mark would need "[*]" in the caption,
// which would then no longer read as it is written.
void frmMain::ShowUnsavedMark() {
    if (QWindow* frame = windowHandle())
        frame->setTitle(document_.HasUnsavedChanges() ? QStringLiteral("*") + windowTitle()
                                                      : windowTitle());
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
    // The new font belongs to no file, whatever the one it replaces came from. New on a font
    // that is blank already changes nothing the user could see or save, so it is no step and
    // leaves the font saved or not as it was.
    document_.DropSource();
    if (IsBlankFont(document_.Table())) {
        document_.PutAlike(std::move(blank));
        return;
    }
    document_.ReplaceFont(std::move(blank), tr("New"));
}

void frmMain::mnuFileOpen_Click() {
    if (fileCommandRunning_) return;
    CommonDialog.Filter = kFontFileFilter;
    if (!CommonDialog.ShowOpen(this)) return;
    ReadFontFile(CommonDialog.FileName);
}

bool frmMain::MayWriteOver(const QString& path, FontFormat format) {
    const FileKind existing = KindOfFile(FsPath(path));
    const QString name = FsName(FsPath(path).filename());
    QString what;
    switch (OverwriteOf(existing, format)) {
        case Overwrite::Archive:
            ShowError(tr("%1 is the game's archive, not a font file; Save To Archive puts the font "
                         "into it.")
                          .arg(name));
            return false;
        case Overwrite::OtherKind:
            what = tr("%1 is %2, not %3.")
                       .arg(name, FromStd(existing.Description()), FromStd(DescriptionOf(format)));
            break;
        case Overwrite::Usual:
        case Overwrite::None:
            break;
    }
    // A format of several files (a BMFont's pages) replaces each of them: one question names
    // those that exist when any besides the chosen one does.
    QStringList others;
    const std::vector<std::filesystem::path> files = FilesWrittenAs(format, FsPath(path));
    for (std::size_t at = 1; at < files.size(); ++at) {
        const QFileInfo info(FsName(files[at]));
        if (info.exists() || info.isSymLink()) others << info.fileName();
    }
    // A link to no file yet is a name taken all the same.
    const bool chosenTaken =
        existing.kind != FileKind::Kind::Missing || QFileInfo(path).isSymLink();
    if (!others.isEmpty()) {
        if (chosenTaken) others.prepend(QFileInfo(path).fileName());
        if (Ask(tr("These files already exist: %1. Replace them?").arg(others.join(", ")),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No, {}, what) != QMessageBox::Yes)
            return false;
    } else if (!chosenTaken) {
        return true;
    } else if (Ask(tr("File already exists. Replace it?"), QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::No, {}, what) != QMessageBox::Yes) {
        return false;
    }
    return format != FontFormat::Ldc || !SourceChangedElsewhere(path, FontSource::Kind::FontFile) ||
           AskReplaceChangedSource(path);
}

void frmMain::mnuFileSave_Click() {
    SaveFont();
}

QString frmMain::SaveName() const {
    const QString name = CommonDialog.FileName;
    if (name.isEmpty()) return name;
    const std::filesystem::path file = FsPath(name);
    if (!IsArchiveName(file) && KindOfFile(file).kind != FileKind::Kind::Archive) return name;
    return FsName(std::filesystem::path(file).replace_extension(".ldc"));
}

bool frmMain::SaveFont() {
    if (fileCommandRunning_) return false;
    CommonDialog.Filter = kFontFileFilter;
    // Only the Save dialog is offered the font file beside an archive; cancelled, the name
    // chosen last stays for the next dialog.
    const QString lastChosen = std::exchange(CommonDialog.FileName, SaveName());
    if (!CommonDialog.ShowSave(this)) {
        CommonDialog.FileName = lastChosen;
        return false;
    }
    const QString path = CommonDialog.FileName;
    if (!MayWriteOver(path, FontFormat::Ldc)) return false;
    // The old file is replaced only by a complete new one, so it is never lost.
    SaveNotes notes;
    ContentHash saved{};
    if (Status written = WriteFontFile(path, &notes, &saved); !written) {
        ShowError(tr("Cannot save the font file \"%1\": %2.")
                      .arg(ShownName(path), QString::fromStdString(written.error())));
        return false;
    }
    // The file holds the bytes just written and hashed: only its stamp is read back.
    const std::filesystem::path file = std::filesystem::absolute(FsPath(path));
    const std::optional<FileStamp> stamp = StampOfPath(file);
    document_.MarkSaved(FontSource{FontSource::Kind::FontFile,
                                   file,
                                   {},
                                   stamp ? FileIdentity{*stamp, saved} : FileIdentity{}});
    ShowSaveNotes(notes);
    return true;
}

// Closing asks about unsaved changes first (closeEvent); the program ends only once the
// window has closed.
void frmMain::mnuFileExit_Click() {
    if (close()) QApplication::quit();
}

}  // namespace orvex
