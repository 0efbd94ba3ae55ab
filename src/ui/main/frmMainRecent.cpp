// File > Recent Files: the last font files and archives the font was read from or saved to,
// kept in the user's settings, each opened again as Open or Open From Archive opens it.
#include <QAction>
#include <QMenu>
#include <algorithm>
#include <filesystem>

#include "ui/common/FontDocument.h"
#include "ui/common/FsPath.h"
#include "ui/main/frmMain.h"

namespace orvex {

namespace {

// Each entry is kept under its own key as its kind, a blank and the path's bytes escaped,
// so that any file name survives the settings file.
QString RecentKey(int index) {
    return QStringLiteral("RecentFiles/%1").arg(index + 1);
}

const char* KindWord(FontSource::Kind kind) {
    return kind == FontSource::Kind::ArchiveEntry ? "archive" : "font";
}

bool IsRecentKind(FontSource::Kind kind) {
    return kind == FontSource::Kind::FontFile || kind == FontSource::Kind::ArchiveEntry;
}

}  // namespace

std::vector<frmMain::RecentFile> frmMain::RecentFiles() {
    std::vector<RecentFile> files;
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString entry = platform_.settings.Value(RecentKey(i));
        const qsizetype blank = entry.indexOf(u' ');
        if (blank <= 0) continue;
        const QString kind = entry.left(blank);
        const QByteArray path = QByteArray::fromPercentEncoding(entry.mid(blank + 1).toLatin1());
        if (path.isEmpty()) continue;
        if (kind == QLatin1String("archive"))
            files.push_back({FontSource::Kind::ArchiveEntry, path.toStdString()});
        else if (kind == QLatin1String("font"))
            files.push_back({FontSource::Kind::FontFile, path.toStdString()});
    }
    return files;
}

void frmMain::KeepRecentFiles(const std::vector<RecentFile>& files) {
    for (int i = 0; i < kRecentFileCount; ++i) {
        QString entry;
        if (std::size_t(i) < files.size())
            entry = QString::fromLatin1(KindWord(files[i].kind)) + u' ' +
                    QString::fromLatin1(
                        QByteArray::fromStdString(files[i].path.native()).toPercentEncoding());
        platform_.settings.SetValue(RecentKey(i), entry);
    }
    ShowRecentFiles();
}

void frmMain::RememberRecentFile() {
    const FontSource& source = document_.Source();
    if (!IsRecentKind(source.kind)) return;
    const std::vector<RecentFile> kept = RecentFiles();
    std::vector<RecentFile> files{{source.kind, source.path.lexically_normal()}};
    for (const RecentFile& file : kept)
        if (file.path != files.front().path && files.size() < std::size_t(kRecentFileCount))
            files.push_back(file);
    // Saving again the file that heads the list changes neither the settings nor the menu.
    const auto same = [](const RecentFile& a, const RecentFile& b) {
        return a.kind == b.kind && a.path == b.path;
    };
    if (std::equal(files.begin(), files.end(), kept.begin(), kept.end(), same)) return;
    KeepRecentFiles(files);
}

void frmMain::ShowRecentFiles() {
    const std::vector<RecentFile> files = RecentFiles();
    for (int i = 0; i < mnuFileRecentItems.size(); ++i) {
        QAction* item = mnuFileRecentItems[i];
        item->setVisible(std::size_t(i) < files.size());
        if (std::size_t(i) >= files.size()) continue;
        const RecentFile& file = files[std::size_t(i)];
        // The path reads as messages name it (a line break escaped, not a second line), and
        // an ampersand in it is shown, not taken as an access key.
        const QString path = ShownName(FsName(file.path)).replace(u'&', QStringLiteral("&&"));
        item->setText(QStringLiteral("&%1 %2 (%3)")
                          .arg(i + 1)
                          .arg(path, file.kind == FontSource::Kind::ArchiveEntry
                                         ? tr("archive")
                                         : tr("font file")));
    }
    mnuFileRecent->setEnabled(!files.empty() && !fileCommandRunning_);
}

void frmMain::mnuFileRecentItem_Click(int index) {
    if (fileCommandRunning_) return;
    const std::vector<RecentFile> files = RecentFiles();
    if (index < 0 || std::size_t(index) >= files.size()) return;
    const RecentFile file = files[std::size_t(index)];
    const QString path = FsName(file.path);
    // The file dialogs open with it next, as after Open.
    CommonDialog.FileName = path;
    bool opened = false;
    if (file.kind == FontSource::Kind::ArchiveEntry) {
        FileCommandScope scope(*this);
        opened = OpenArchive(path);
    } else {
        opened = ReadFontFile(path);
    }
    // A file that is gone is no longer offered; one that failed otherwise stays.
    std::error_code error;
    if (!opened && !std::filesystem::exists(file.path, error) && !error) {
        std::vector<RecentFile> kept;
        for (const RecentFile& each : RecentFiles())
            if (each.path != file.path) kept.push_back(each);
        KeepRecentFiles(kept);
    }
}

}  // namespace orvex
