#pragma once

#include <QDialog>
#include <cstdint>

#include "ui/common/KeyStore.h"
#include "ui/common/Platform.h"

class QFrame;
class QLabel;
class QPushButton;

namespace orvex {

// The About box: the program's name, version and terms, and a way to the desktop's system
// information program.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    frmAbout(Platform& platform, QWidget* parent = nullptr);

    static const QString kSysInfoUnavailable;

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    // The etched separator: a grey line over a white one.
    QFrame* Line1_1 = nullptr;
    QFrame* Line1_0 = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

    // Starts the system information program named by the platform's settings, else the first one of
    // the usual desktop programs found on the search path; says so when there is none.
    void StartSysInfo();
    // Reads one value into KeyVal, a number as decimal text. On failure KeyVal is emptied
    // and false returns.
    bool GetKeyValue(std::uint32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                     QString& KeyVal) const;

    // Event handlers.
    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void ConnectEvents();
    bool StartFromSettings();
    bool StartDesktopProgram();

    Platform& platform_;
};

}  // namespace orvex
