// A file given at start or dropped on the window: a font file of any format opens as Open
// would, an archive as Open From Archive would.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "formats/FontFormats.h"
#include "ui/common/FsPath.h"
#include "ui/main/frmMain.h"

namespace orvex {

namespace {

bool IsArchiveName(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("hqr"), Qt::CaseInsensitive) == 0;
}

// The one local file a drag carries, or nothing.
std::optional<QString> DraggedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return std::nullopt;
    return FsNameOfUrl(url);
}

}  // namespace

void frmMain::OpenFile(const QString& path) {
    if (FileCommandRunning()) return;
    FileCommandScope scope(*this);
    if (IsArchiveName(path)) {
        OpenArchive(path);
        return;
    }
    const std::optional<FontFormat> named = FontFormatOf(FsPath(path));
    Result<GlyphTable> font = ReadFontFileAs(named.value_or(FontFormat::Ldc), FsPath(path));
    if (font) {
        ReplaceFont(std::move(font).value());
        return;
    }
    // A file that names no other format and is no font file may still be an archive, such
    // as a backup the archive save left beside the game's archive.
    if (!named || *named == FontFormat::Ldc) {
        if (Result<GlyphTable> fromArchive = ReadArchiveFont(path)) {
            ReplaceFont(std::move(fromArchive).value(), tr("Open From Archive"));
            return;
        }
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
