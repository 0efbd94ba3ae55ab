/*
 * Builds the main window and its menus, connects them to their handlers, and carries what the file
 * commands share: the question about unsaved changes, the message boxes and the scope that
 * switches the commands off while one runs. The constructor creates the controls and menus first,
 * then the recovery keeper, then the connections, and draws the font last. After that the window
 * follows signals of the FontDocument and its undo history, repainting when the font changes.
 * Closing passes through the unsaved-changes question unless the program is quitting on a signal.
 */
#include "ui/main/frmMain.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>

#include "app/AppInfo.h"
#include "ui/common/AccessKeys.h"
#include "ui/common/Controls.h"
#include "ui/common/DrawingSurface.h"
#include "ui/common/FitText.h"
#include "ui/common/FontDocument.h"
#include "ui/common/FsPath.h"
#include "ui/common/QuitSignals.h"
#include "ui/common/RecoveryKeeper.h"
#include "ui/main/AppIcon.h"

namespace orvex {

// Descriptions and patterns alternate between bars, here two pairs. This is not the form
// QFileDialog takes, which separates whole filters with two semicolons, so the string cannot be
// handed to it as it stands.
const QString frmMain::kFontFileFilter =
    QStringLiteral("Orvex font files(*.ldc)|*.LDC|All Files(*.*)|*.*");
const QString frmMain::kArchiveFilter =
    QStringLiteral("Orvex ress.hqr file(ress.hqr)|RESS.HQR|All Files(*.*)|*.*");

namespace {

// With autoDefault off, a button does not take over the Return key when it gains the focus inside
// a dialog.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* button = Placed(new QPushButton(caption, parent), name, geometry);
    button->setAutoDefault(false);
    return button;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    return Placed(new QLabel(caption, parent), name, geometry);
}

// Without a shortcut argument the action gets an empty key sequence, which Qt treats as having
// none.
QAction* Item(QMenu* menu, const char* name, const QString& caption,
              const QKeySequence& shortcut = {}) {
    QAction* action = Named(menu->addAction(caption), name);
    action->setShortcut(shortcut);
    return action;
}

QAction* Separator(QMenu* menu, const char* name) {
    return Named(menu->addSeparator(), name);
}

// A submenu whose item in its menu carries its name too.
QMenu* Submenu(QMenu* menu, const char* name, const QString& caption) {
    QMenu* submenu = Named(menu->addMenu(caption), name);
    Named(submenu->menuAction(), name);
    return submenu;
}

}  // namespace

// The document is kept by reference, so it has to outlive the window. Both dialog helpers work
// through the file and font services of the same platform, and the message boxes go through
// platform_ too.
frmMain::frmMain(FontDocument& document, Platform platform, QWidget* parent)
    : QMainWindow(parent),
      CommonDialog(platform.files, platform.fonts),
      FormatDialog(platform.files, platform.fonts),
      document_(document),
      platform_(platform) {
    setObjectName(QStringLiteral("frmMain"));
    // A fixed frame that can be minimised but not maximised or resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(AppIcon());
    // A font file or an archive dropped on the window opens (frmMainOpen.cpp).
    setAcceptDrops(true);
    // These three calls come before ConnectEvents, which uses the pointers they set.
    // CreateEditCommands also needs the Edit menu that CreateMenus makes, and appends to its end.
    CreateControls();
    CreateMenus();
    CreateEditCommands();
    // The window takes the size its layout asks for, which follows from the client's fixed size
    // and the menu bar, and the user cannot change it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Takes the fixed size now rather than on show: the native window is then made at its
    // final size, and the X server has no resize to report, and be asked about, before the
    // first paint.
    layout()->activate();
    // Made before ConnectEvents, which connects to its Failed signal. The window is its parent and
    // deletes it.
    recovery_ = new RecoveryKeeper(document_, RecoveryFolder(), this);
    // SourceChanged is not connected yet, so the source the document already has is taken up by
    // hand here, and its sample script two lines below. Later changes of source reach both methods
    // through the signal.
    WatchSource();
    ConnectEvents();
    FollowSampleScriptOfSource(FontDocument::SourceUse::Read);
    Form_Load();
}

// QObject's own destructor would drop these connections as well, but only after the members of
// frmMain are gone. A signal sent in between would run a handler on a window already half
// destroyed.
frmMain::~frmMain() {
    // The document outlives the window: nothing it says reaches the window any more.
    disconnect(&document_, nullptr, this, nullptr);
    // The history is an object of its own with its own signals, so disconnecting the document does
    // not cover it.
    disconnect(&document_.History(), nullptr, this, nullptr);
}

// Places the controls at fixed pixel positions inside the client, with no layout among them. A
// control that moves or grows must be checked against its neighbours and the client's size by
// hand.
void frmMain::CreateControls() {
    client = Named(new QWidget(this), "client");
    // The lowest and widest control, picTest, ends at 8 + 481 = 489 across and 224 + 89 = 313
    // down, which leaves a margin of 8 pixels on the right and at the bottom. The window's fixed
    // size follows from this one.
    client->setFixedSize(497, 321);
    setCentralWidget(client);

    picPreview = Named(new DrawingSurface(client), "picPreview");
    picPreview->SetBackColor(Qt::white);
    picPreview->Place(160, 0, 153, 113);
    // A click on the glyph view or the strip, or Tab, takes the keyboard there, to the browse
    // keys and the glyph commands, away from the text box.
    picPreview->setFocusPolicy(Qt::StrongFocus);
    picPreview->SetFocusMark(true);

    lblInfo = Label(client, "lblInfo", QString(), QRect(328, 8, 137, 73));
    lblInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // One pixel column per code, so the strip has no border to take columns away.
    picScroll = Named(new DrawingSurface(client, 0), "picScroll");
    picScroll->SetBackColor(QColor(0xFF, 0xFF, 0x80));
    picScroll->Place(112, 120, 257, 17);
    picScroll->setFocusPolicy(Qt::StrongFocus);
    picScroll->SetFocusMark(true);

    cmdPrevious = Button(client, "cmdPrevious", tr("< &Previous"), QRect(320, 88, 73, 25));
    cmdNext = Button(client, "cmdNext", tr("&Next >"), QRect(400, 88, 73, 25));
    cmdEdit = Button(client, "cmdEdit", tr("E&dit..."), QRect(160, 144, 73, 25));
    cmdPreview = Button(client, "cmdPreview", tr("P&review"), QRect(240, 144, 73, 25));

    Check1 = Named(new QCheckBox(tr("Font is for Arabic"), client), "Check1");
    Check1->setGeometry(320, 144, 153, 17);

    Label2 = Label(client, "Label2", tr("Progress:"), QRect(8, 176, 97, 17));
    ProgressBar1 = Named(new QProgressBar(client), "ProgressBar1");
    ProgressBar1->setGeometry(112, 176, 361, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    Label1 = Label(client, "Label1", tr("Enter your text here:"), QRect(8, 200, 105, 17));
    txtTest = Named(new QLineEdit(tr("This is a sample text..."), client), "txtTest");
    txtTest->setGeometry(112, 200, 361, 19);
    // The buddy also gives the text box its name for screen readers, which read the caption aloud
    // with it.
    Label1->setBuddy(txtTest);
    for (QLabel* caption : {Label1, Label2}) FitCaption(*caption);

    picTest = Named(new DrawingSurface(client), "picTest");
    picTest->SetBackColor(QColor(0xC0, 0xFF, 0xFF));
    picTest->Place(8, 224, 481, 89);

    // Tab goes through the controls as they are read, from the top left.
    QWidget* order[] = {picPreview, cmdPrevious, cmdNext, picScroll,
                        cmdEdit,    cmdPreview,  Check1,  txtTest};
    // Each call puts the second widget right after the first in the tab order, so the pairs must
    // be set from the front: eight controls make seven calls. A new control joins by its place in
    // the array.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // The window opens on the glyph view, so the browse keys step through the glyphs until
    // the user moves to a control.
    picPreview->setFocus();
}

// Items appear in the order they are created, so the helper methods are called at the point where
// their items belong. The numbers in the separators' names do not follow that order: from the top,
// the File menu holds bars 1, 3, 4 and 2.
void frmMain::CreateMenus() {
    mnuFile = Named(menuBar()->addMenu(tr("&File")), "mnuFile");
    mnuFileNew = Item(mnuFile, "mnuFileNew", tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = Item(mnuFile, "mnuFileOpen", tr("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileSave = Item(mnuFile, "mnuFileSave", tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileBar1 = Separator(mnuFile, "mnuFileBar1");
    mnuFileOpenAr = Item(mnuFile, "mnuFileOpenAr", tr("O&pen From Archive"));
    mnuFileSaveAr = Item(mnuFile, "mnuFileSaveAr", tr("S&ave To Archive"));
    CreateFormatCommands();
    CreateRecentFilesMenu();
    mnuFileBar2 = Separator(mnuFile, "mnuFileBar2");
    mnuFileExit = Item(mnuFile, "mnuFileExit", tr("&Exit"));

    mnuEdit = Named(menuBar()->addMenu(tr("&Edit")), "mnuEdit");
    mnuEditEditThisItem = Item(mnuEdit, "mnuEditEditThisItem", tr("&Edit this item"));
    mnuEditImport = Item(mnuEdit, "mnuEditImport", tr("&Import from font..."));
    mnuEditBarBrowse = Separator(mnuEdit, "mnuEditBarBrowse");
    CreateGoToMenu();
    CreateSampleScriptMenu();

    CreateGlyphsMenu();

    mnuHelp = Named(menuBar()->addMenu(tr("&Help")), "mnuHelp");
    mnuHelpVisitHomePage = Item(mnuHelp, "mnuHelpVisitHomePage", tr("&Visit our home page"));
    mnuHelpCheckForUpdates = Item(mnuHelp, "mnuHelpCheckForUpdates", tr("&Check for updates"));
    mnuHelpAbout = Item(mnuHelp, "mnuHelpAbout", tr("&About"));
}

// Access keys need to differ only within one menu, and each submenu has a set of its own: D is
// Down under Move and Double under Scale. The top level already uses T, M, A, B, I, S, R, E, F, V,
// L and W, so a new item there needs another letter.
void frmMain::CreateGlyphsMenu() {
    mnuGlyphs = Named(menuBar()->addMenu(tr("&Glyphs")), "mnuGlyphs");
    mnuGlyphsTable =
        Item(mnuGlyphs, "mnuGlyphsTable", tr("Glyph &Table"), QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuGlyphsBar1 = Separator(mnuGlyphs, "mnuGlyphsBar1");
    mnuGlyphsMove = Submenu(mnuGlyphs, "mnuGlyphsMove", tr("&Move"));
    // The moves are on Alt with an arrow because plain Left and Right belong to the browse items
    // of CreateGoToMenu. When two enabled actions share a key in the same window, Qt calls it
    // ambiguous and triggers neither.
    mnuGlyphsMoveUp =
        Item(mnuGlyphsMove, "mnuGlyphsMoveUp", tr("&Up"), QKeySequence(Qt::ALT | Qt::Key_Up));
    mnuGlyphsMoveDown =
        Item(mnuGlyphsMove, "mnuGlyphsMoveDown", tr("&Down"), QKeySequence(Qt::ALT | Qt::Key_Down));
    mnuGlyphsMoveLeft =
        Item(mnuGlyphsMove, "mnuGlyphsMoveLeft", tr("&Left"), QKeySequence(Qt::ALT | Qt::Key_Left));
    mnuGlyphsMoveRight = Item(mnuGlyphsMove, "mnuGlyphsMoveRight", tr("&Right"),
                              QKeySequence(Qt::ALT | Qt::Key_Right));
    mnuGlyphsAlignBaseline = Item(mnuGlyphs, "mnuGlyphsAlignBaseline", tr("&Align to Baseline"));
    mnuGlyphsBar2 = Separator(mnuGlyphs, "mnuGlyphsBar2");
    mnuGlyphsBold = Item(mnuGlyphs, "mnuGlyphsBold", tr("&Bold"));
    mnuGlyphsItalic = Item(mnuGlyphs, "mnuGlyphsItalic", tr("&Italic..."));
    mnuGlyphsScale = Submenu(mnuGlyphs, "mnuGlyphsScale", tr("&Scale"));
    mnuGlyphsScale2 = Item(mnuGlyphsScale, "mnuGlyphsScale2", tr("&Double (×2)"));
    mnuGlyphsScale3 = Item(mnuGlyphsScale, "mnuGlyphsScale3", tr("&Triple (×3)"));
    mnuGlyphsScaleHalf = Item(mnuGlyphsScale, "mnuGlyphsScaleHalf", tr("&Half (×½)"));
    // C is Copy Glyph's in the Glyph Table's context menu, which holds this one too.
    mnuGlyphsCrop = Item(mnuGlyphs, "mnuGlyphsCrop", tr("C&rop"));
    mnuGlyphsExpand = Item(mnuGlyphs, "mnuGlyphsExpand", tr("&Expand..."));
    mnuGlyphsBar3 = Separator(mnuGlyphs, "mnuGlyphsBar3");
    mnuGlyphsFlip = Submenu(mnuGlyphs, "mnuGlyphsFlip", tr("&Flip"));
    mnuGlyphsFlipHorizontal = Item(mnuGlyphsFlip, "mnuGlyphsFlipHorizontal", tr("&Horizontally"));
    mnuGlyphsFlipVertical = Item(mnuGlyphsFlip, "mnuGlyphsFlipVertical", tr("&Vertically"));
    mnuGlyphsInvert = Item(mnuGlyphs, "mnuGlyphsInvert", tr("In&vert"));
    mnuGlyphsClear = Item(mnuGlyphs, "mnuGlyphsClear", tr("C&lear"));
    mnuGlyphsSetWidth = Item(mnuGlyphs, "mnuGlyphsSetWidth", tr("Set &Width..."));
}

// Undo, redo and the glyph clipboard, after the Edit menu's own items.
void frmMain::CreateEditCommands() {
    mnuEditBar1 = Separator(mnuEdit, "mnuEditBar1");
    mnuEditUndo = Item(mnuEdit, "mnuEditUndo", tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The setShortcuts call below replaces the shortcut given here instead of adding to it, so
    // Ctrl+Shift+Z is listed again there. The first of the list is the one the menu shows.
    mnuEditRedo =
        Item(mnuEdit, "mnuEditRedo", tr("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // Ctrl+Y redoes too, as it does in the glyph editor.
    mnuEditRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    mnuEditUndo->setEnabled(false);
    mnuEditRedo->setEnabled(false);
    mnuEditBar2 = Separator(mnuEdit, "mnuEditBar2");
    mnuEditCopyGlyph =
        Item(mnuEdit, "mnuEditCopyGlyph", tr("&Copy Glyph"), QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuEditPasteGlyph =
        Item(mnuEdit, "mnuEditPasteGlyph", tr("&Paste Glyph"), QKeySequence(Qt::CTRL | Qt::Key_V));
}

// Export, Import From File and Merge From File, a group of their own after the archive
// commands: Exit stays the File menu's last item, as in every desktop program.
void frmMain::CreateFormatCommands() {
    mnuFileBar3 = Separator(mnuFile, "mnuFileBar3");
    mnuFileExport =
        Item(mnuFile, "mnuFileExport", tr("E&xport..."), QKeySequence(Qt::CTRL | Qt::Key_E));
    mnuFileImportFromFile = Item(mnuFile, "mnuFileImportFromFile", tr("&Import From File..."),
                                 QKeySequence(Qt::CTRL | Qt::Key_I));
    mnuFileMergeFromFile = Item(mnuFile, "mnuFileMergeFromFile", tr("&Merge From File..."),
                                QKeySequence(Qt::CTRL | Qt::Key_M));
}

// The entries are made once, without captions, and stay for the life of the window: ConnectEvents
// ties each to its position, so an entry created later would have no handler. ShowRecentFiles runs
// here and again whenever the file commands are switched on or off.
void frmMain::CreateRecentFilesMenu() {
    mnuFileBar4 = Separator(mnuFile, "mnuFileBar4");
    mnuFileRecent = Submenu(mnuFile, "mnuFileRecent", tr("Recent &Files"));
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* item = mnuFileRecent->addAction(QString());
        // Names count from 1 and positions from 0: mnuFileRecentItem1 is the entry whose click
        // calls mnuFileRecentItem_Click(0).
        item->setObjectName(QStringLiteral("mnuFileRecentItem%1").arg(i + 1));
        mnuFileRecentItems << item;
    }
    ShowRecentFiles();
}

void frmMain::CreateGoToMenu() {
    mnuEditGoTo = Named(mnuEdit->addMenu(tr("&Go To")), "mnuEditGoTo");
    mnuEditGoToCode =
        Item(mnuEditGoTo, "mnuEditGoToCode", tr("&Code..."), QKeySequence(Qt::CTRL | Qt::Key_G));
    mnuEditGoToPrevious =
        Item(mnuEditGoTo, "mnuEditGoToPrevious", tr("&Previous Glyph"), QKeySequence(Qt::Key_Left));
    mnuEditGoToNext =
        Item(mnuEditGoTo, "mnuEditGoToNext", tr("&Next Glyph"), QKeySequence(Qt::Key_Right));
    mnuEditGoToFirst =
        Item(mnuEditGoTo, "mnuEditGoToFirst", tr("&First Glyph"), QKeySequence(Qt::Key_Home));
    mnuEditGoToLast =
        Item(mnuEditGoTo, "mnuEditGoToLast", tr("&Last Glyph"), QKeySequence(Qt::Key_End));
    mnuEditGoToBack16 =
        Item(mnuEditGoTo, "mnuEditGoToBack16", tr("&Back 16 Glyphs"), QKeySequence(Qt::Key_PageUp));
    mnuEditGoToForward16 = Item(mnuEditGoTo, "mnuEditGoToForward16", tr("F&orward 16 Glyphs"),
                                QKeySequence(Qt::Key_PageDown));
    mnuEditGoToEditor = Item(mnuEditGoTo, "mnuEditGoToEditor", tr("Open in &Editor"));
    // Qt tells the Return of the main keyboard from the Enter of the keypad, so both are listed.
    // Item could set only one.
    mnuEditGoToEditor->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // The shortcuts above include bare keys such as Left, Home and Return, which a text box or a
    // button needs for itself when it has the focus.
    KeepControlKeysInControls();
}

// The script items and From File share one exclusive group, so ticking one clears the others. The
// separator stands between them in the menu but is not part of the group.
void frmMain::CreateSampleScriptMenu() {
    mnuEditSampleScript = Named(mnuEdit->addMenu(tr("Sample &Script")), "mnuEditSampleScript");
    mnuEditSampleScriptGroup = new QActionGroup(this);
    mnuEditSampleScriptGroup->setExclusive(true);
    // Each script gets a letter of its own; F stays From File's.
    QStringList captions;
    for (const Script& script : Scripts()) captions << tr(script.caption.c_str());
    // The letters are given to all captions in one go, since each choice depends on those already
    // taken. The result keeps the order of Scripts(), which the next loop relies on.
    const QStringList keyed = WithAccessKeys(captions, QStringLiteral("F"));
    for (const Script& script : Scripts()) {
        // The number of items made so far serves as the index: the first script finds an empty
        // list and takes keyed[0], the second takes keyed[1]. This holds as long as each pass
        // appends exactly one item.
        QAction* item = mnuEditSampleScript->addAction(keyed[mnuEditSampleScriptItems.size()]);
        // Named after the script: "mnuEditSampleScriptCyrillic", "mnuEditSampleScriptOEMDOS".
        QString name = QStringLiteral("mnuEditSampleScript");
        // Built from the untranslated caption, so the object name is the same in every language.
        // Spaces and punctuation are dropped.
        for (QChar c : QString::fromStdString(script.caption))
            if (c.isLetterOrNumber()) name += c;
        item->setObjectName(name);
        item->setCheckable(true);
        item->setChecked(script.charSet == SampleCharSet);
        // The character set travels with the action, and the connection made in ConnectEvents
        // reads it back as the argument of mnuEditSampleScript_Click.
        item->setData(script.charSet);
        mnuEditSampleScriptGroup->addAction(item);
        mnuEditSampleScriptItems << item;
    }
    mnuEditSampleScript->addSeparator();
    mnuEditSampleScriptFromFile =
        Item(mnuEditSampleScript, "mnuEditSampleScriptFromFile", tr("From &File..."));
    mnuEditSampleScriptFromFile->setCheckable(true);
    // A checkable action changes its tick before it sends triggered, so the tick has already moved
    // to From File when its handler starts, and the handler cannot tell from the ticks which
    // script was chosen before.
    mnuEditSampleScriptGroup->addAction(mnuEditSampleScriptFromFile);
}

// Runs once, after the controls, the menus and recovery_ exist: a connection from a null pointer
// is refused with no more than a warning at run time, and the command would then do nothing. A
// second run would connect everything twice, and each click would count double.
void frmMain::ConnectEvents() {
    connect(mnuFileNew, &QAction::triggered, this, &frmMain::mnuFileNew_Click);
    connect(mnuFileOpen, &QAction::triggered, this, &frmMain::mnuFileOpen_Click);
    connect(mnuFileSave, &QAction::triggered, this, &frmMain::mnuFileSave_Click);
    connect(mnuFileOpenAr, &QAction::triggered, this, &frmMain::mnuFileOpenAr_Click);
    connect(mnuFileSaveAr, &QAction::triggered, this, &frmMain::mnuFileSaveAr_Click);
    connect(mnuFileExit, &QAction::triggered, this, &frmMain::mnuFileExit_Click);
    connect(mnuEditEditThisItem, &QAction::triggered, this, &frmMain::mnuEditEditThisItem_Click);
    connect(mnuEditImport, &QAction::triggered, this, &frmMain::mnuEditImport_Click);
    connect(mnuHelpVisitHomePage, &QAction::triggered, this, &frmMain::mnuHelpVisitHomePage_Click);
    connect(mnuHelpCheckForUpdates, &QAction::triggered, this,
            &frmMain::mnuHelpCheckForUpdates_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmMain::cmdEdit_Click);
    connect(cmdPreview, &QPushButton::clicked, this, &frmMain::cmdPreview_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmMain::cmdNext_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmMain::cmdPrevious_Click);
    connect(picPreview, &DrawingSurface::Paint, this, &frmMain::picPreview_Paint);
    connect(picScroll, &DrawingSurface::Paint, this, &frmMain::picScroll_Paint);
    connect(picScroll, &DrawingSurface::MouseDown, this, &frmMain::picScroll_MouseDown);
    connect(picScroll, &DrawingSurface::MouseMove, this, &frmMain::picScroll_MouseMove);
    connect(picTest, &DrawingSurface::Paint, this, &frmMain::picTest_Paint);
    connect(txtTest, &QLineEdit::textChanged, this, &frmMain::txtTest_Change);
    // The clicked signal comes from the user and not from setChecked, so code can set the tick to
    // match a font without running Check1_Click. The toggled signal would fire for both.
    connect(Check1, &QCheckBox::clicked, this, &frmMain::Check1_Click);
    connect(mnuEditUndo, &QAction::triggered, this, &frmMain::mnuEditUndo_Click);
    connect(mnuEditRedo, &QAction::triggered, this, &frmMain::mnuEditRedo_Click);
    connect(mnuEditCopyGlyph, &QAction::triggered, this, &frmMain::mnuEditCopyGlyph_Click);
    connect(mnuEditPasteGlyph, &QAction::triggered, this, &frmMain::mnuEditPasteGlyph_Click);
    // The undo stack sends indexChanged when a step is pushed, undone or redone, so one handler
    // covers all three.
    connect(&document_.History(), &QUndoStack::indexChanged, this,
            &frmMain::undoStack_IndexChanged);
    connect(&document_, &FontDocument::FontChanged, this, &frmMain::document_FontChanged);
    connect(&document_, &FontDocument::CleanChanged, this, &frmMain::document_CleanChanged);
    // Slots connected to one signal run in the order of connection. A new source is therefore
    // watched first, then sets the sample script, and is remembered among the recent files last,
    // by the connection at the end of this method.
    connect(&document_, &FontDocument::SourceChanged, this, &frmMain::WatchSource);
    connect(&document_, &FontDocument::SourceChanged, this, &frmMain::FollowSampleScriptOfSource);
    connect(recovery_, &RecoveryKeeper::Failed, this, &frmMain::recovery_Failed);
    connect(&QuitSignals::Instance(), &QuitSignals::Received, this, &frmMain::QuitSignal_Received);
    connect(mnuFileExport, &QAction::triggered, this, &frmMain::mnuFileExport_Click);
    connect(mnuFileImportFromFile, &QAction::triggered, this,
            &frmMain::mnuFileImportFromFile_Click);
    connect(mnuFileMergeFromFile, &QAction::triggered, this, &frmMain::mnuFileMergeFromFile_Click);
    connect(mnuEditGoToCode, &QAction::triggered, this, &frmMain::mnuEditGoToCode_Click);
    connect(mnuEditGoToPrevious, &QAction::triggered, this, &frmMain::mnuEditGoToPrevious_Click);
    connect(mnuEditGoToNext, &QAction::triggered, this, &frmMain::mnuEditGoToNext_Click);
    connect(mnuEditGoToFirst, &QAction::triggered, this, &frmMain::mnuEditGoToFirst_Click);
    connect(mnuEditGoToLast, &QAction::triggered, this, &frmMain::mnuEditGoToLast_Click);
    connect(mnuEditGoToBack16, &QAction::triggered, this, &frmMain::mnuEditGoToBack16_Click);
    connect(mnuEditGoToForward16, &QAction::triggered, this, &frmMain::mnuEditGoToForward16_Click);
    connect(mnuEditGoToEditor, &QAction::triggered, this, &frmMain::mnuEditGoToEditor_Click);
    // The lambda holds its own copy of the item pointer, so each connection keeps its own script.
    // Passing the window as context ends the connection when the window goes.
    for (QAction* item : mnuEditSampleScriptItems)
        connect(item, &QAction::triggered, this,
                [this, item] { mnuEditSampleScript_Click(item->data().toInt()); });
    connect(mnuEditSampleScriptFromFile, &QAction::triggered, this,
            &frmMain::mnuEditSampleScriptFromFile_Click);
    // The handlers here all take no arguments, so one pointer type fits them and the loop below
    // connects the table. A new Glyphs command needs a row here besides its item in
    // CreateGlyphsMenu.
    const std::pair<QAction*, void (frmMain::*)()> glyphsItems[] = {
        {mnuGlyphsTable, &frmMain::mnuGlyphsTable_Click},
        {mnuGlyphsMoveUp, &frmMain::mnuGlyphsMoveUp_Click},
        {mnuGlyphsMoveDown, &frmMain::mnuGlyphsMoveDown_Click},
        {mnuGlyphsMoveLeft, &frmMain::mnuGlyphsMoveLeft_Click},
        {mnuGlyphsMoveRight, &frmMain::mnuGlyphsMoveRight_Click},
        {mnuGlyphsAlignBaseline, &frmMain::mnuGlyphsAlignBaseline_Click},
        {mnuGlyphsBold, &frmMain::mnuGlyphsBold_Click},
        {mnuGlyphsItalic, &frmMain::mnuGlyphsItalic_Click},
        {mnuGlyphsScale2, &frmMain::mnuGlyphsScale2_Click},
        {mnuGlyphsScale3, &frmMain::mnuGlyphsScale3_Click},
        {mnuGlyphsScaleHalf, &frmMain::mnuGlyphsScaleHalf_Click},
        {mnuGlyphsCrop, &frmMain::mnuGlyphsCrop_Click},
        {mnuGlyphsExpand, &frmMain::mnuGlyphsExpand_Click},
        {mnuGlyphsFlipHorizontal, &frmMain::mnuGlyphsFlipHorizontal_Click},
        {mnuGlyphsFlipVertical, &frmMain::mnuGlyphsFlipVertical_Click},
        {mnuGlyphsInvert, &frmMain::mnuGlyphsInvert_Click},
        {mnuGlyphsClear, &frmMain::mnuGlyphsClear_Click},
        {mnuGlyphsSetWidth, &frmMain::mnuGlyphsSetWidth_Click},
    };
    for (const auto& [item, handler] : glyphsItems)
        connect(item, &QAction::triggered, this, handler);
    // The position is captured by value: each entry keeps the number it had in its own pass, and
    // what stands at that position is looked up on the click.
    for (int i = 0; i < mnuFileRecentItems.size(); ++i)
        connect(mnuFileRecentItems[i], &QAction::triggered, this,
                [this, i] { mnuFileRecentItem_Click(i); });
    connect(&document_, &FontDocument::SourceChanged, this, &frmMain::RememberRecentFile);
}

// Last step of the constructor: the views, the menus and the connections are all in place by now.
// The title set here is also the title of the message boxes that ShowError, Ask and ShowSaveNotes
// put up.
void frmMain::Form_Load() {
    setWindowTitle(QStringLiteral("Orvex Font - Version ") +
                   QString::fromStdString(AppInfo::DottedVersion()) + QStringLiteral(" - ") +
                   QString::fromStdString(AppInfo::SiteAddress()));
    // The views are drawn from the font now, as their first paint would draw them.
    RepaintGlyphView();
    // The history has sent no signal to this window yet, so its handler is run by hand once to
    // take up the state the stack is in.
    undoStack_IndexChanged();
}

void frmMain::document_FontChanged() {
    RepaintGlyphView();
}

// Closing takes one of two ways. Normally the user may still refuse, and then the event is ignored
// and recovery goes on as before. When quittingOnSignal_ is set, nothing is asked and the recovery
// data is not discarded here.
void frmMain::closeEvent(QCloseEvent* event) {
    if (!quittingOnSignal_) {
        if (!MayDiscardChanges()) {
            event->ignore();
            return;
        }
        // A clean exit: nothing is left to recover.
        recovery_->DiscardAndStop();
    }
    event->accept();
    // Ends the program even when another of its windows, such as the Glyph Table, is still open.
    // Without it Qt would wait for the last window to close.
    QApplication::quit();
}

// True means the caller may drop the font. With no unsaved changes that is so without asking.
// Otherwise Discard gives true, Save gives whatever SaveFont returns, and Cancel gives false, so a
// caller has to stop on false and leave the document alone.
bool frmMain::MayDiscardChanges() {
    if (!document_.HasUnsavedChanges()) return true;
    // The window's caption is too long for a message box's title, which would cut it: the
    // question names the program instead.
    const auto answer = platform_.messages.Show(
        this, MessageRequest{QString::fromStdString(AppInfo::Title()),
                             tr("The font has changes that are not saved. Save them?"),
                             QMessageBox::Warning,
                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                             QMessageBox::Save,
                             {{QMessageBox::Save, tr("&Save")},
                              {QMessageBox::Discard, tr("&Discard")},
                              {QMessageBox::Cancel, tr("&Cancel")}}});
    if (answer == QMessageBox::Discard) return true;
    // A cancelled or failed save keeps the window and the font.
    return answer == QMessageBox::Save && SaveFont();
}

void frmMain::ShowError(const QString& text) {
    platform_.messages.Show(this, MessageRequest{windowTitle(), text, QMessageBox::Warning,
                                                 QMessageBox::Ok, QMessageBox::Ok});
}

// Returns the button pressed. The captions are taken by value and moved into the request, so the
// caller's list is not touched.
QMessageBox::StandardButton frmMain::Ask(
    const QString& text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton,
    QList<std::pair<QMessageBox::StandardButton, QString>> captions, const QString& detail) {
    return platform_.messages.Show(
        this, MessageRequest{windowTitle(), text, QMessageBox::Question, buttons, defaultButton,
                             std::move(captions), detail});
}

void frmMain::ShowSaveNotes(const SaveNotes& notes) {
    if (notes.empty()) return;
    QStringList lines;
    // Each note becomes a line of its own and gets its full stop here, so notes are written
    // without one: two notes A and B show as "A." above "B.".
    for (const std::string& note : notes) lines << QString::fromStdString(note) + '.';
    platform_.messages.Show(
        this, MessageRequest{windowTitle(), lines.join('\n'), QMessageBox::Information,
                             QMessageBox::Ok, QMessageBox::Ok});
}

// Lives as long as a file command runs: the constructor switches the commands off and the
// destructor switches them on again, whichever way the command returns. The flag is set first, so
// whatever SetFileCommandsEnabled calls already sees the new state. It is a plain bool and not a
// count, so scopes must not be nested: the end of the inner one would enable the commands while
// the outer still runs.
frmMain::FileCommandScope::FileCommandScope(frmMain& window) : window_(window) {
    window_.fileCommandRunning_ = true;
    window_.SetFileCommandsEnabled(false);
}

// The zero timer puts the check off until control is back in the event loop, so a question it
// raises does not open inside this destructor while the command is still returning. With the
// window as its context, the call is dropped if the window is destroyed first.
frmMain::FileCommandScope::~FileCommandScope() {
    window_.fileCommandRunning_ = false;
    window_.SetFileCommandsEnabled(true);
    // A change to the font's file seen while the command ran is asked about now.
    QTimer::singleShot(0, &window_, &frmMain::CheckSourceOnDisk);
}

// Covers the commands that read or write files. Exit is not in the list and stays available. A new
// file command must be added here, or it could be started while another is running.
void frmMain::SetFileCommandsEnabled(bool enabled) {
    for (QAction* action : {mnuFileNew, mnuFileOpen, mnuFileSave, mnuFileOpenAr, mnuFileSaveAr,
                            mnuFileExport, mnuFileImportFromFile, mnuFileMergeFromFile})
        action->setEnabled(enabled);
    // The recent files are not in the list above, so their menu is brought up to date by its own
    // method after each switch.
    ShowRecentFiles();
}

}  // namespace orvex
