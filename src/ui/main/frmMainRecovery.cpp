// Unsaved changes kept for recovery: offered back at start when the window that kept them is
// no longer running, and kept when the program is told to end (a logout, SIGTERM, SIGHUP).
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QLocale>

#include "base/RecoveryFile.h"
#include "font/RecoveryRecord.h"
#include "ui/common/FontDocument.h"
#include "ui/common/FsPath.h"
#include "ui/common/RecoveryKeeper.h"
#include "ui/main/frmMain.h"

namespace orvex {

namespace {

// "12:41" for today, with the date before it for another day.
QString KeptTime(std::int64_t secondsSinceEpoch) {
    const QDateTime kept = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch);
    const QString time = kept.toString(QStringLiteral("HH:mm"));
    if (kept.date() == QDate::currentDate()) return time;
    return QLocale().toString(kept.date(), QLocale::ShortFormat) + QLatin1Char(' ') + time;
}

}  // namespace

std::filesystem::path frmMain::RecoveryFolder() {
    const QString state = platform_.folders.StateFolder();
    return state.isEmpty() ? std::filesystem::path() : FsPath(state) / "recovery";
}

bool frmMain::OfferRecovery() {
    for (RecoveryFile& left : RecoveryFile::FindLeftOver(RecoveryFolder())) {
        const Result<std::vector<std::uint8_t>> bytes = left.Read();
        Result<RecoveryRecord> record = bytes ? DecodeRecovery(bytes.value()) : bytes.failure();
        if (!record) {
            // Nothing is made of a damaged file, and nothing of it is lost unasked.
            if (Ask(tr("Orvex Font closed without saving changes, but the file that keeps them, "
                       "%1, cannot be read: %2. Delete it?")
                        .arg(FsName(left.path()), QString::fromStdString(record.error())),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
                left.Remove();
            continue;
        }
        const FontSource& source = record->source;
        const QString changed =
            source.HasFile() ? FsName(source.path.filename()) : tr("a new font");
        const auto answer =
            Ask(tr("Orvex Font closed without saving the changes to %1 (%2). "
                   "Recover them?")
                    .arg(changed, KeptTime(record->keptAt)),
                QMessageBox::Yes | QMessageBox::Discard, QMessageBox::Yes,
                {{QMessageBox::Yes, tr("&Recover")}, {QMessageBox::Discard, tr("&Discard")}});
        if (answer == QMessageBox::Discard) left.Remove();
        if (answer != QMessageBox::Yes) continue;
        document_.Load(std::move(record->font), source, false);
        // The changes are this window's now: they are in its own recovery file before the
        // one they came from goes.
        recovery_->KeepNow();
        left.Remove();
        return true;
    }
    return false;
}

void frmMain::QuitSignal_Received() {
    if (quittingOnSignal_) return;
    quittingOnSignal_ = true;
    recovery_->KeepAndStop();
    // An open dialog ends without its own questions (the editor's about its session, whose
    // work is kept already), so that nothing stops the program.
    for (QDialog* dialog : findChildren<QDialog*>())
        if (dialog->isVisible()) dialog->done(QDialog::Rejected);
    close();
    QApplication::quit();
}

void frmMain::recovery_Failed(const QString& reason) {
    if (recoveryFailureShown_) return;
    recoveryFailureShown_ = true;
    ShowError(tr("Orvex Font cannot keep the unsaved changes for recovery: %1.").arg(reason));
}

}  // namespace orvex
