/*
 * Shows a fixed-size box with the program's title, version and terms, and starts a system
 * information program on request. The constructor creates the controls, connects them and then
 * fills in their texts. A click on cmdSysInfo runs StartSysInfo, which tries the paths held in the
 * key store first and the desktop programs next, and shows a message when both fail. GetKeyValue
 * does the key store lookups. The platform object does the finding, starting and message showing;
 * it is held by reference, so it must outlive the box.
 */
#include "ui/main/frmAbout.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <vector>

#include "app/AppInfo.h"
#include "ui/common/Controls.h"
#include "ui/main/AppIcon.h"

namespace orvex {

const QString frmAbout::kSysInfoUnavailable =
    QStringLiteral("System Information Is Unavailable At This Time");

namespace {

// A desktop program that shows the machine's system information, and what it needs on its
// command line to open at that page.
struct SystemInfoProgram {
    QString name;
    QStringList arguments;
};

// The usual ones, in the order they are tried.
const std::vector<SystemInfoProgram>& SystemInfoPrograms() {
    static const std::vector<SystemInfoProgram> programs = {
        {QStringLiteral("kinfocenter"), {}},
        {QStringLiteral("hardinfo2"), {}},
        {QStringLiteral("hardinfo"), {}},
        {QStringLiteral("gnome-control-center"), {QStringLiteral("info-overview")}},
        {QStringLiteral("xfce4-about"), {}},
    };
    return programs;
}

// A value and its closing zero byte must fit the buffer a lookup reads into.
constexpr int kValueBufferBytes = 1024;

const QString kSysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kSysInfoPathValue = QStringLiteral("PATH");
const QString kToolsLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kToolsLocationValue = QStringLiteral("MSINFO");
const QString kSysInfoProgramName = QStringLiteral("MSINFO32.EXE");

QLabel* Label(QWidget* parent, const char* name, QRect geometry) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Black whatever the desktop's colours are.
QLabel* BlackLabel(QWidget* parent, const char* name, QRect geometry) {
    QLabel* label = Label(parent, name, geometry);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QFrame* Rule(QWidget* parent, const char* name, QRect geometry, const QColor& color) {
    auto* rule = new QFrame(parent);
    rule->setObjectName(QString::fromLatin1(name));
    rule->setGeometry(geometry);
    rule->setFrameShape(QFrame::NoFrame);
    // A frame without a shape draws nothing itself, so the colour shows only because the
    // background is filled from the palette's Window colour.
    rule->setAutoFillBackground(true);
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, color);
    rule->setPalette(palette);
    return rule;
}

}  // namespace

frmAbout::frmAbout(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(kFixedDialogFrame);
    setFixedSize(382, 237);
    CreateControls();
    ConnectEvents();
    // Runs last, since it writes into the labels and buttons that CreateControls makes.
    Form_Load();
}

void frmAbout::CreateControls() {
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(16, 16, 32, 32);
    picIcon->setPixmap(AppPicture());

    lblTitle = BlackLabel(this, "lblTitle", QRect(70, 16, 259, 32));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    // A title in a 10 point font comes out at 15 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    lblTitle->setFont(titleFont);
    // Replaces the top alignment that Label set, so that the title sits level with the middle of
    // the icon; both span y 16 to 47.
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    lblVersion = Label(this, "lblVersion", QRect(70, 52, 259, 15));
    lblDescription = BlackLabel(this, "lblDescription", QRect(70, 75, 259, 78));

    // Drawn from (6, 163) and (7, 164) to x = 377: a grey line over a white one two pixels
    // high, which reads as a groove.
    Line1_1 = Rule(this, "Line1_1", QRect(6, 163, 372, 1), QColor(0x80, 0x80, 0x80));
    Line1_0 = Rule(this, "Line1_0", QRect(7, 164, 371, 2), QColor(0xFF, 0xFF, 0xFF));

    lblDisclaimer = BlackLabel(this, "lblDisclaimer", QRect(17, 175, 258, 55));
    lblDisclaimer->setWordWrap(true);

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(283, 175, 84, 23);
    cmdOK->setDefault(true);

    cmdSysInfo = new QPushButton(tr("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(284, 205, 83, 23);
}

void frmAbout::ConnectEvents() {
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::Form_Load() {
    setWindowTitle(QStringLiteral("About ") + QString::fromStdString(AppInfo::Title()));
    lblVersion->setText(QStringLiteral("Version ") +
                        QString::fromStdString(AppInfo::DottedVersion()));
    lblTitle->setText(QString::fromStdString(AppInfo::Title()));
    lblDescription->setText(QStringList{
        QString::fromStdString(AppInfo::Title()), tr("A program to edit Orvex 1 and 2 font files."),
        tr("Free software, as is, without warranty."),
        tr("More at %1").arg(QString::fromStdString(AppInfo::SiteAddress())),
        tr("By the OrvexFont developers.")}
                                .join(QStringLiteral("\r\n")));
    lblDisclaimer->setText(
        tr("%1 is free software: you may use, copy and pass it on freely. It is provided as "
           "is, without warranty of any kind.")
            .arg(QString::fromStdString(AppInfo::Title())));
    cmdOK->setFocus();
}

void frmAbout::cmdOK_Click() {
    accept();
}

void frmAbout::cmdSysInfo_Click() {
    StartSysInfo();
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // OK is the cancel button too: Esc presses it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog's own handling of Esc would reject the box; pressing the button makes it accept,
        // as a click does.
        cmdOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmAbout::StartSysInfo() {
    // The second way is tried only when the first started nothing.
    if (StartFromSettings() || StartDesktopProgram()) return;
    platform_.messages.Show(
        this, MessageRequest{QString::fromStdString(AppInfo::Title()), kSysInfoUnavailable,
                             QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok});
}

bool frmAbout::StartFromSettings() {
    // Only absolute names are started, so that no program is picked up from whatever the
    // current folder happens to be.
    QString program;
    // The first value holds a program's whole path. If it is missing, relative or fails to start,
    // the lookup goes on to the folder below instead of giving up.
    if (GetKeyValue(KeyStore::kLocalMachine, kSysInfoKey, kSysInfoPathValue, program) &&
        QFileInfo(program).isAbsolute() && platform_.programs.Start(program, {}))
        return true;
    QString folder;
    // The second value holds only a folder, to which the fixed program name is added; a missing or
    // relative one ends this way of starting.
    if (!GetKeyValue(KeyStore::kLocalMachine, kToolsLocationKey, kToolsLocationValue, folder) ||
        !QFileInfo(folder).isAbsolute())
        return false;
    program = QDir(folder).filePath(kSysInfoProgramName);
    // Checks for the file first, because the folder setting alone doesn't say that the program is
    // there.
    return QFileInfo(program).isFile() && platform_.programs.Start(program, {});
}

bool frmAbout::StartDesktopProgram() {
    QStringList names;
    for (const SystemInfoProgram& candidate : SystemInfoPrograms()) names << candidate.name;
    const QString found = platform_.programs.Find(names);
    if (found.isEmpty()) return false;
    // The arguments are looked up by the file name of what was found: a path ending in
    // gnome-control-center is started with info-overview.
    const QString foundName = QFileInfo(found).fileName();
    for (const SystemInfoProgram& candidate : SystemInfoPrograms())
        if (candidate.name == foundName)
            return platform_.programs.Start(found, candidate.arguments);
    // Reached when the file name matches no candidate, so there are no arguments to pass.
    return platform_.programs.Start(found, {});
}

bool frmAbout::GetKeyValue(std::uint32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                           QString& KeyVal) const {
    const std::optional<KeyStore::Value> value = platform_.keys.Find(KeyRoot, KeyName, SubKeyRef);
    if (value && value->type == KeyStore::ValueType::Number) {
        KeyVal = QString::number(value->number);
        return true;
    }
    if (value && value->type == KeyStore::ValueType::String) {
        QString text = value->text;
        // Takes off one closing zero character, which would otherwise become part of the path made
        // from the text.
        if (text.endsWith(QChar(0))) text.chop(1);
        // Measured in UTF-8 bytes, not characters: 1023 bytes pass and 1024 fail, since the
        // closing zero needs one. A text of 600 two-byte characters takes 1200 bytes and fails.
        if (text.toUtf8().size() < kValueBufferBytes) {
            KeyVal = text;
            return true;
        }
    }
    // Emptied so that a caller who ignores the result doesn't go on with an old value.
    KeyVal.clear();
    return false;
}

}  // namespace orvex
