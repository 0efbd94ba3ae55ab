// The File menu's archive commands: the font entry of the game's archive read into the table
// and written back.
#include <QCoreApplication>
#include <array>

#include "archive/FontEntry.h"
#include "archive/SourceIdentity.h"
#include "ui/common/FontDocument.h"
#include "ui/common/FsPath.h"
#include "ui/main/frmMain.h"

namespace orvex {

namespace {

// Temporary files go to the program's folder, or to the user's temporary folder when the
// program's folder cannot be written.
std::array<std::filesystem::path, 2> TempFolders(FolderService& folders) {
    return {FsPath(folders.ProgramFolder()), FsPath(folders.TempFolder())};
}

}  // namespace

void frmMain::mnuFileOpenAr_Click() {
    if (FileCommandRunning()) return;
    FileCommandScope scope(*this);
    CommonDialog.Filter = kArchiveFilter;
    if (!CommonDialog.ShowOpen(this)) return;
    OpenArchive(CommonDialog.FileName);
}

Result<GlyphTable> frmMain::ReadArchiveFont(const QString& archive) {
    // The window stays responsive while a large entry is read; the caller keeps the other
    // file commands off until the font is in.
    return LoadFontFromArchive(FsPath(archive), TempFolders(platform_.folders),
                               [] { QCoreApplication::processEvents(); });
}

bool frmMain::OpenArchive(const QString& archive) {
    const std::filesystem::path file = std::filesystem::absolute(FsPath(archive));
    // The archive as it stands before its font is read: a change made meanwhile shows later.
    Result<FileIdentity> identity = ReadIdentity(FontSource::Kind::ArchiveEntry, file);
    Result<GlyphTable> font = ReadArchiveFont(archive);
    if (!font) {
        ShowError(tr("Cannot open the font from the archive \"%1\": %2.")
                      .arg(ShownName(archive), QString::fromStdString(font.error())));
        return false;
    }
    OpenFont(std::move(font).value(), FontSource::Kind::ArchiveEntry, file, identity,
             tr("Open From Archive"));
    return true;
}

void frmMain::mnuFileSaveAr_Click() {
    if (FileCommandRunning()) return;
    FileCommandScope scope(*this);
    CommonDialog.Filter = kArchiveFilter;
    if (!CommonDialog.ShowOpen(this)) return;
    const QString archive = CommonDialog.FileName;
    // A change of another entry needs no question: the rebuild keeps every other entry.
    if (SourceChangedElsewhere(archive, FontSource::Kind::ArchiveEntry) &&
        !AskReplaceChangedSource(archive))
        return;
    SaveNotes notes;
    Result<std::filesystem::path> backup =
        SaveFontToArchive(FsPath(archive), document_.Table(), TempFolders(platform_.folders),
                          SaveProgress().get(), platform_.archiveLockWait, &notes);
    if (backup) {
        // The font entry now holds the font's bytes as the font file stores them.
        const std::filesystem::path file = std::filesystem::absolute(FsPath(archive));
        const Result<std::vector<std::uint8_t>> bytes = EncodeFont(document_.Table());
        const std::optional<FileStamp> stamp = StampOfPath(file);
        document_.MarkSaved(
            FontSource{FontSource::Kind::ArchiveEntry,
                       file,
                       {},
                       FileIdentity{stamp.value_or(FileStamp{}),
                                    bytes ? HashBytes(bytes.value()) : ContentHash{}}});
    }
    ShowSaveNotes(notes);
    if (!backup) {
        const QString reason = backup.kind() == ErrorKind::Busy
                                   ? tr("another program is saving into it")
                                   : QString::fromStdString(backup.error());
        // An archive that another program changed or removed during the save is not
        // unchanged.
        ShowError(ArchiveUnchangedAfter(backup.failure())
                      ? tr("Cannot save the font to the archive \"%1\": %2. The archive is "
                           "unchanged.")
                            .arg(ShownName(archive), reason)
                      : tr("Cannot save the font to the archive \"%1\": %2.")
                            .arg(ShownName(archive), reason));
    }
}

}  // namespace orvex
