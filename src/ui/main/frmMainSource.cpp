// The font's own file on disk: a save onto it never replaces silently what another program
// put there meanwhile, and such a change is told as editors tell it, with the choice to
// reload the file or to keep the font on show.
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include "archive/SourceIdentity.h"
#include "formats/ScriptGlyphs.h"
#include "ui/common/FontDocument.h"
#include "ui/common/FsPath.h"
#include "ui/main/frmMain.h"

namespace orvex {

namespace {

// Another program writes a file in several steps; the check waits until they are likely done.
constexpr int kSettleMs = 300;

}  // namespace

bool frmMain::IsSource(const QString& path, FontSource::Kind kind) const {
    const FontSource& source = document_.Source();
    if (source.kind != kind) return false;
    const std::filesystem::path target = std::filesystem::absolute(FsPath(path));
    std::error_code error;
    return target.lexically_normal() == source.path.lexically_normal() ||
           (std::filesystem::equivalent(target, source.path, error) && !error);
}

bool frmMain::SourceChangedElsewhere(const QString& path, FontSource::Kind kind) const {
    // A file that is gone holds nothing to replace.
    return IsSource(path, kind) && StampOfPath(FsPath(path)) &&
           FontChangedAtSource(document_.Source());
}

bool frmMain::AskReplaceChangedSource(const QString& path) {
    return Ask(tr("%1 was changed by another program since you opened it. Replace its font "
                  "with yours?")
                   .arg(FsName(FsPath(path).filename())),
               QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel,
               {{QMessageBox::Yes, tr("&Replace")}}) == QMessageBox::Yes;
}

void frmMain::WatchSource() {
    if (!sourceWatcher_) {
        sourceWatcher_ = new QFileSystemWatcher(this);
        sourceCheck_ = new QTimer(this);
        sourceCheck_->setSingleShot(true);
        sourceCheck_->setInterval(kSettleMs);
        connect(sourceCheck_, &QTimer::timeout, this, &frmMain::CheckSourceOnDisk);
        connect(sourceWatcher_, &QFileSystemWatcher::fileChanged, this,
                [this](const QString& file) {
                    // A file replaced by another (as every careful save does) is no longer watched:
                    // the new one is.
                    if (!sourceWatcher_->files().contains(file) && QFileInfo::exists(file))
                        sourceWatcher_->addPath(file);
                    sourceCheck_->start();
                });
    }
    if (const QStringList watched = sourceWatcher_->files(); !watched.isEmpty())
        sourceWatcher_->removePaths(watched);
    sourceToldAbout_.reset();
    if (document_.Source().HasFile() && StampOfPath(document_.Source().path))
        sourceWatcher_->addPath(FsName(document_.Source().path));
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // After the activation is done, so that a question comes over the window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, &frmMain::CheckSourceOnDisk);
}

void frmMain::CheckSourceOnDisk() {
    if (fileCommandRunning_ || askingAboutSource_ || quittingOnSignal_) return;
    const FontSource& source = document_.Source();
    if (!source.HasFile()) return;
    const Result<FileIdentity> now = CurrentIdentity(source);
    if (now && now->fontHash == source.identity.fontHash) {
        // The file was written anew, or another entry of the archive changed: the font in it
        // is the one on show.
        document_.KeepSourceIdentity(now.value());
        return;
    }
    if (!now && now.kind() == ErrorKind::NotFound) return;
    // Each state of the file is asked about once.
    const std::optional<FileStamp> stamp = now ? now->stamp : StampOfPath(source.path);
    if (sourceToldAbout_ && *sourceToldAbout_ == stamp) return;
    sourceToldAbout_ = stamp;
    askingAboutSource_ = true;
    const auto answer =
        Ask(tr("%1 was changed by another program since you opened it. Reload it?")
                .arg(FsName(source.path.filename())),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
            {{QMessageBox::Yes, tr("&Reload")}, {QMessageBox::No, tr("&Keep Mine")}});
    askingAboutSource_ = false;
    if (answer == QMessageBox::Yes)
        ReloadSource();
    else
        // The font on show is no longer what its file holds.
        document_.MarkUnsaved();
}

void frmMain::ReloadSource() {
    const FontSource source = document_.Source();
    const QString path = FsName(source.path);
    switch (source.kind) {
        case FontSource::Kind::FontFile:
            ReadFontFile(path);
            break;
        case FontSource::Kind::ArchiveEntry: {
            if (FileCommandRunning()) return;
            FileCommandScope scope(*this);
            OpenArchive(path);
            break;
        }
        case FontSource::Kind::OtherFormat: {
            const Script* script = source.script.empty() ? nullptr : ScriptNamed(source.script);
            ImportFontFile(path, script ? *script : WesternScript());
            break;
        }
        case FontSource::Kind::None:
            break;
    }
}

}  // namespace orvex
