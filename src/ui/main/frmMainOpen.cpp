// A file given at start or dropped on the window: a font file opens as Open would, an archive
// as Open From Archive would, and a font of another tool's format as Import From File would.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <functional>
#include <utility>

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
    return FsNameOfUrl(url);
}

// Runs a task once a window is on screen, after the events already waiting: by then the
// desktop has placed the window, so what the task shows can stand over it.
class WhenExposed final : public QObject {
public:
    WhenExposed(QWindow& window, std::function<void()> task)
        : QObject(&window), window_(window), task_(std::move(task)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_.isExposed() && task_) {
            QTimer::singleShot(0, &window_, std::exchange(task_, {}));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWindow& window_;
    std::function<void()> task_;
};

}  // namespace

void frmMain::OpenFileWhenShown(const QString& path) {
    auto open = [this, path] { OpenFile(path); };
    winId();  // makes the window's handle, to watch it
    if (windowHandle()->isExposed())
        QTimer::singleShot(0, this, open);
    else
        new WhenExposed(*windowHandle(), open);
}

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
        OpenFont(std::move(font).value(), tr("Open"), path);
        return;
    }
    // A file that names no other format and is no font file may still be an archive, such
    // as a backup the archive save left beside the game's archive.
    if (Result<GlyphTable> fromArchive = ReadArchiveFont(path)) {
        OpenFont(std::move(fromArchive).value(), tr("Open From Archive"), path);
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
