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

#include "formats/FileKind.h"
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

void frmMain::StartWhenShown(const QString& file) {
    auto start = [this, file] {
        if (OfferRecovery() || file.isEmpty()) return;
        OpenFile(file);
    };
    winId();  // makes the window's handle, to watch it
    if (windowHandle()->isExposed())
        QTimer::singleShot(0, this, start);
    else
        new WhenExposed(*windowHandle(), start);
}

void frmMain::OpenFile(const QString& given) {
    if (FileCommandRunning()) return;
    FileCommandScope scope(*this);
    const QString path = FsName(std::filesystem::absolute(FsPath(given)));
    const std::optional<FontFormat> named = FontFormatOf(FsPath(path));
    if (named && *named != FontFormat::Ldc) {
        ImportFontFile(path);
        return;
    }
    // The font file commands' dialogs open with this name from now on, as if it was chosen
    // in one of them.
    CommonDialog.FileName = path;
    // A file that names no other format and is no font file may still be an archive, such
    // as a backup the archive save left beside the game's archive.
    if (IsArchiveName(FsPath(path)) || KindOfFile(FsPath(path)).kind == FileKind::Kind::Archive)
        OpenArchive(path);
    else
        ReadFontFile(path);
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
