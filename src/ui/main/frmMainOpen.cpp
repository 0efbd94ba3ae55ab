// A file given at start or dropped on the window: a font file opens as Open would, an archive
// as Open From Archive would, and a font of another tool's format as Import From File would.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "formats/FontFormats.h"
#include "ui/common/FsPath.h"
#include "ui/main/frmMain.h"

namespace orvex {

namespace {

// The one local file a drag carries, or nothing.
std::optional<QString> DraggedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return std::nullopt;
    return url.toLocalFile();
}

}  // namespace

void frmMain::OpenFile(const QString& path) {
    if (FileCommandRunning()) return;
    FileCommandScope scope(*this);
    const std::optional<FontFormat> named = FontFormatOf(FsPath(path));
    if (named && *named != FontFormat::Ldc) {
        ImportFontFile(path);
        return;
    }
    // The font file commands' dialogs open with this name from now on, as if it was chosen
    // in one of them.
    CommonDialog.FileName = path;
    if (IsArchiveName(FsPath(path))) {
        OpenArchive(path);
        return;
    }
    Result<GlyphTable> font = ReadFontFileAs(FontFormat::Ldc, FsPath(path));
    if (font) {
        OpenFont(std::move(font).value(), tr("Open"));
        return;
    }
    // A file that names no other format and is no font file may still be an archive, such
    // as a backup the archive save left beside the game's archive.
    if (Result<GlyphTable> fromArchive = ReadArchiveFont(path)) {
        OpenFont(std::move(fromArchive).value(), tr("Open From Archive"));
        return;
    }
    ShowOpenError(path, font.error());
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!FileCommandRunning() && DraggedFile(event->mimeData())) event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event) {
    const std::optional<QString> file = DraggedFile(event->mimeData());
    if (!file || FileCommandRunning()) return;
    event->acceptProposedAction();
    OpenFile(*file);
}

}  // namespace orvex
