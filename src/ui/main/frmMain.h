#pragma once

#include <QList>
#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/FileIdentity.h"
#include "charset/Scripts.h"
#include "font/FontFile.h"
#include "font/FontSource.h"
#include "font/GlyphTable.h"
#include "formats/FontFormats.h"
#include "formats/FontReadNotes.h"
#include "formats/PngSheet.h"
#include "ops/CodeSet.h"
#include "ops/GlyphChanges.h"
#include "ui/common/CommonDialog.h"
#include "ui/common/FontDocument.h"
#include "ui/common/Platform.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QFileSystemWatcher;
class QPushButton;
class QTimer;

namespace orvex {

class DrawingSurface;
class RecoveryKeeper;
class frmGlyphTable;

// The main window: the glyph browser, the sample text line, the file commands and the menus.
// It shows a document, and its commands act on it.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    frmMain(FontDocument& document, Platform platform, QWidget* parent = nullptr);
    ~frmMain() override;

    // The code of the glyph on show, 0 to 255.
    int CurrentEntry = 0;

    // Controls, each named as its objectName.
    QWidget* client = nullptr;
    DrawingSurface* picPreview = nullptr;
    QLabel* lblInfo = nullptr;
    DrawingSurface* picScroll = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdPreview = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtTest = nullptr;
    DrawingSurface* picTest = nullptr;
    CommonDialogControl CommonDialog;
    // The file chooser of Export and Import From File. It keeps a name of its own, so a font
    // exported elsewhere does not become the name the font file commands offer.
    CommonDialogControl FormatDialog;

    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileBar1 = nullptr;
    QAction* mnuFileOpenAr = nullptr;
    QAction* mnuFileSaveAr = nullptr;
    QAction* mnuFileBar2 = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuFileBar3 = nullptr;
    QAction* mnuFileExport = nullptr;
    QAction* mnuFileImportFromFile = nullptr;
    QAction* mnuFileMergeFromFile = nullptr;
    QAction* mnuFileBar4 = nullptr;
    // The files opened or saved last, newest first, each with its kind: "&1 /games/ress.hqr
    // (archive)". Items past those remembered are hidden; with none the menu is disabled.
    QMenu* mnuFileRecent = nullptr;
    QList<QAction*> mnuFileRecentItems;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditEditThisItem = nullptr;
    QAction* mnuEditImport = nullptr;
    QAction* mnuEditBar1 = nullptr;
    QAction* mnuEditUndo = nullptr;
    QAction* mnuEditRedo = nullptr;
    QAction* mnuEditBar2 = nullptr;
    QAction* mnuEditCopyGlyph = nullptr;
    QAction* mnuEditPasteGlyph = nullptr;
    // The Glyphs menu: the Glyph Table, and the transforms of the glyphs chosen in it (or of
    // the glyph on show).
    QMenu* mnuGlyphs = nullptr;
    QAction* mnuGlyphsTable = nullptr;
    QAction* mnuGlyphsBar1 = nullptr;
    QMenu* mnuGlyphsMove = nullptr;
    QAction* mnuGlyphsMoveUp = nullptr;
    QAction* mnuGlyphsMoveDown = nullptr;
    QAction* mnuGlyphsMoveLeft = nullptr;
    QAction* mnuGlyphsMoveRight = nullptr;
    QAction* mnuGlyphsAlignBaseline = nullptr;
    QAction* mnuGlyphsBar2 = nullptr;
    QAction* mnuGlyphsBold = nullptr;
    QAction* mnuGlyphsItalic = nullptr;
    QMenu* mnuGlyphsScale = nullptr;
    QAction* mnuGlyphsScale2 = nullptr;
    QAction* mnuGlyphsScale3 = nullptr;
    QAction* mnuGlyphsScaleHalf = nullptr;
    QAction* mnuGlyphsCrop = nullptr;
    QAction* mnuGlyphsExpand = nullptr;
    QAction* mnuGlyphsBar3 = nullptr;
    QMenu* mnuGlyphsFlip = nullptr;
    QAction* mnuGlyphsFlipHorizontal = nullptr;
    QAction* mnuGlyphsFlipVertical = nullptr;
    QAction* mnuGlyphsInvert = nullptr;
    QAction* mnuGlyphsClear = nullptr;
    QAction* mnuGlyphsSetWidth = nullptr;
    // The Glyph Table window, made when first opened; it lives as long as this window.
    frmGlyphTable* GlyphTableWindow = nullptr;

    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpVisitHomePage = nullptr;
    QAction* mnuHelpCheckForUpdates = nullptr;
    QAction* mnuHelpAbout = nullptr;

    // Edit menu additions: stepping through the codes from the keyboard, and the script of
    // the sample line.
    QAction* mnuEditBarBrowse = nullptr;
    QMenu* mnuEditGoTo = nullptr;
    QAction* mnuEditGoToCode = nullptr;
    QAction* mnuEditGoToPrevious = nullptr;
    QAction* mnuEditGoToNext = nullptr;
    QAction* mnuEditGoToFirst = nullptr;
    QAction* mnuEditGoToLast = nullptr;
    QAction* mnuEditGoToBack16 = nullptr;
    QAction* mnuEditGoToForward16 = nullptr;
    QAction* mnuEditGoToEditor = nullptr;
    QMenu* mnuEditSampleScript = nullptr;
    // One checkable item per script of the import's list, in its order; Western at start.
    QList<QAction*> mnuEditSampleScriptItems;
    // After the list: a code table read from a file, checked while one is on show.
    QAction* mnuEditSampleScriptFromFile = nullptr;
    QActionGroup* mnuEditSampleScriptGroup = nullptr;

    // The filters of the font file, archive, Export and Import From File dialogs.
    static const QString kFontFileFilter;
    static const QString kArchiveFilter;
    static const QString kExportFilter;
    static const QString kImportFilter;

    // What the program does at start once the window is on screen, so that what it shows
    // stands over the window: it offers back the unsaved changes of a window that closed
    // without saving them, then opens the file given on the command line (none: nothing),
    // unless changes were recovered.
    void StartWhenShown(const QString& file = {});

protected:
    // The close box and Exit ask about unsaved changes first.
    void closeEvent(QCloseEvent* event) override;
    // Coming back to the window checks whether another program changed the font's file.
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // While a file command runs (an archive command lets window events run), no other file
    // command can start: their menu items are disabled and their handlers return at once.
    class FileCommandScope {
    public:
        explicit FileCommandScope(frmMain& window);
        ~FileCommandScope();
        FileCommandScope(const FileCommandScope&) = delete;
        FileCommandScope& operator=(const FileCommandScope&) = delete;

    private:
        frmMain& window_;
    };

    // A warning with the window's caption as its title (frmMain.cpp).
    void ShowError(const QString& text);
    // A question with the window's caption as its title, and a further sentence under it
    // when detail is given; the answer.
    QMessageBox::StandardButton Ask(
        const QString& text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton,
        QList<std::pair<QMessageBox::StandardButton, QString>> captions = {},
        const QString& detail = {});
    // Tells what a save that succeeded could not keep of the file it replaced.
    void ShowSaveNotes(const SaveNotes& notes);
    bool FileCommandRunning() const { return fileCommandRunning_; }

    void Form_Load();
    // Shows what the document holds whenever it changes.
    void document_FontChanged();

    // --- A file given at start or dropped on the window (frmMainOpen.cpp) ---
    // Opens a font file as Open does, an archive (an .hqr file, or a file that reads as no
    // font) as Open From Archive does, and a font of another tool's format as Import From
    // File does. Nothing happens while a file command runs.
    void OpenFile(const QString& path);

    // --- File menu: the font file (frmMainFile.cpp) ---
    // Reads a font file into the document and repaints. All or nothing: on failure the font
    // and the views stay as they were, a message names the file and the fault, and false
    // returns.
    bool ReadFontFile(const QString& path);
    // Puts a font read from a font file or an archive into the document as the step named
    // `step`: the font then matches its source, taken as it stood before the read, and the
    // sample script kept for the file comes back.
    void OpenFont(GlyphTable font, FontSource::Kind kind, const std::filesystem::path& file,
                  const Result<FileIdentity>& identity, const QString& step);
    // Says that the font file at `path` could not be opened, and why.
    void ShowOpenError(const QString& path, const std::string& why);
    // Writes the font as a font file, driving ProgressBar1. The file is put in place only when
    // complete; a refused or failed save leaves a former file as it was.
    Status WriteFontFile(const QString& path, SaveNotes* notes = nullptr,
                         ContentHash* savedHash = nullptr);
    // ProgressBar1 as the font writer reports to it, for one save: the bar takes the writer's
    // latest values and is shown at most once a frame, and in its final state when this is
    // dropped.
    std::unique_ptr<FontWriteProgress> SaveProgress();
    // Whether the font may be written in `format` at `path`: never over the game's archive
    // (a message says why), over a file of another kind or over the font's own file changed
    // by another program only when the user agrees, over any other file when the user
    // answered Yes, and at once where no file is. For a format of several files (a BMFont's
    // pages) the question names every one of them that exists.
    bool MayWriteOver(const QString& path, FontFormat format);
    // File > Save; true when the font was written.
    bool SaveFont();
    // The name Save's dialog opens with: the last one chosen, but for the game's archive a
    // font file beside it.
    QString SaveName() const;

    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileExit_Click();

    // --- File menu: fonts in the formats of other tools (frmMainExport.cpp) ---
    void mnuFileExport_Click();
    // The file type Export's dialog was left with last, which the next one opens with.
    int exportFilter_ = 0;
    void mnuFileImportFromFile_Click();
    // Import From File once the file is chosen; a font file of another tool's format given
    // at start or dropped comes here too.
    void ImportFontFile(const QString& path);
    // The same, placing a font labelled by characters at their codes in the script.
    void ImportFontFile(const QString& path, const Script& script,
                        const PngSheetReading& sheet = {});
    // For an image of glyphs from elsewhere, asks its layout (frmGrid) into `sheet`; false
    // when the user cancels. Other files, our own sheets among them, need none.
    bool AskSheetLayout(const QString& path, PngSheetReading& sheet);

    // --- File menu: glyphs merged from a font file (frmMainMerge.cpp) ---
    static const QString kMergeFilter;
    void mnuFileMergeFromFile_Click();
    // Says how many glyphs a merge took, and what it left out or changed.
    void ShowMergeReport(const QString& path, const std::vector<unsigned char>& codes,
                         const std::vector<unsigned char>& kept, const FontReadNotes& notes);

    // --- File menu: the files opened or saved last (frmMainRecent.cpp) ---
    static constexpr int kRecentFileCount = 8;
    struct RecentFile {
        FontSource::Kind kind;
        std::filesystem::path path;
    };
    // The files remembered in the settings, newest first; entries that do not read are
    // skipped.
    std::vector<RecentFile> RecentFiles();
    void KeepRecentFiles(const std::vector<RecentFile>& files);
    // A font file or archive the font was read from or saved to goes to the top of the list.
    void RememberRecentFile();
    void ShowRecentFiles();
    void CreateRecentFilesMenu();
    void mnuFileRecentItem_Click(int index);

    // --- File menu: the game's archive (frmMainArchive.cpp) ---
    void mnuFileOpenAr_Click();
    void mnuFileSaveAr_Click();
    // Reads the font of an archive, letting window events run meanwhile.
    Result<GlyphTable> ReadArchiveFont(const QString& archive);
    // Opens the font of an archive as Open From Archive does: it replaces the font, or a
    // message names the archive and the fault and the font stays as it was.
    bool OpenArchive(const QString& archive);

    // --- The font's own file on disk (frmMainSource.cpp) ---
    // Whether path names the font's own file (where it came from or was last saved), of
    // that kind.
    bool IsSource(const QString& path, FontSource::Kind kind) const;
    // Whether path is the font's own file, of that kind, and another program changed the
    // font's bytes in it since.
    bool SourceChangedElsewhere(const QString& path, FontSource::Kind kind) const;
    // Asks whether to replace the font another program put into the font's own file; true
    // for Replace.
    bool AskReplaceChangedSource(const QString& path);
    // Follows the font's file: watched for changes, and looked at when the window is
    // activated. When another program changed its font, asks whether to reload it.
    void WatchSource();
    void CheckSourceOnDisk();
    void ReloadSource();

    // --- Unsaved changes kept for recovery (frmMainRecovery.cpp) ---
    // Where every window keeps its recovery file: the user's state folder.
    std::filesystem::path RecoveryFolder();
    // Offers back, one at a time, the unsaved changes that windows no longer running left;
    // true when changes were recovered.
    bool OfferRecovery();
    // SIGTERM or SIGHUP: the changes are kept for recovery and the program quits without a
    // question.
    void QuitSignal_Received();
    void recovery_Failed(const QString& reason);

    // --- Edit menu: the glyph editor and the import (frmMainEdit.cpp) ---
    void cmdEdit_Click();
    void mnuEditEditThisItem_Click();
    void mnuEditImport_Click();

    // --- Undo and the clipboard (frmMainEdit.cpp) ---
    void mnuEditUndo_Click();
    void mnuEditRedo_Click();
    void mnuEditCopyGlyph_Click();
    void mnuEditPasteGlyph_Click();
    // Names the steps in the menu after every undo, redo and new step.
    void undoStack_IndexChanged();

    // --- The Glyphs menu and the Glyph Table (frmMainGlyphs.cpp) ---
    void mnuGlyphsTable_Click();
    void mnuGlyphsMoveUp_Click();
    void mnuGlyphsMoveDown_Click();
    void mnuGlyphsMoveLeft_Click();
    void mnuGlyphsMoveRight_Click();
    void mnuGlyphsAlignBaseline_Click();
    void mnuGlyphsBold_Click();
    void mnuGlyphsItalic_Click();
    void mnuGlyphsScale2_Click();
    void mnuGlyphsScale3_Click();
    void mnuGlyphsScaleHalf_Click();
    void mnuGlyphsCrop_Click();
    void mnuGlyphsExpand_Click();
    void mnuGlyphsFlipHorizontal_Click();
    void mnuGlyphsFlipVertical_Click();
    void mnuGlyphsInvert_Click();
    void mnuGlyphsClear_Click();
    void mnuGlyphsSetWidth_Click();
    void GlyphTableWindow_EntryChosen(int code);
    void GlyphTableWindow_EditRequested(int code);
    // The codes the Glyphs menu and the clipboard work on: those chosen in the Glyph Table
    // while it is on screen, else the glyph on show.
    CodeSet ChosenCodes() const;
    // A transform of the chosen glyphs as one step, named with its count ("Bold (64
    // glyphs)"). A result the font file cannot hold is refused whole: a message names the
    // first such glyph, and nothing changes.
    using GlyphTransform = std::function<Result<GlyphChanges>(const GlyphTable&, const CodeSet&)>;
    void TransformChosen(const QString& name, const GlyphTransform& transform);
    // Asks for the numbers a transform needs.
    std::optional<QList<int>> AskNumbers(const QString& title, const QString& text,
                                         QList<NumberField> fields);
    // A step over glyphs, named with how many: "Bold (1 glyph)", "Bold (64 glyphs)".
    static QString StepName(const QString& name, int count);
    void CreateGlyphsMenu();

    // --- The glyph browser (frmMainBrowser.cpp) ---
    // The main window's refresh: the glyph view, the label, the strip and the sample line.
    void RepaintGlyphView();
    void RepaintStrip();
    // The code on show in decimal and hexadecimal, with its character in the sample script,
    // as the tooltip of the glyph view and the label: the Part's "Entry:" texts stay as they
    // are.
    void ShowCodeTitle();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void picPreview_Paint();
    void picScroll_Paint();
    void picScroll_MouseDown(Qt::MouseButtons buttons, QPointF position);
    void picScroll_MouseMove(Qt::MouseButtons buttons, QPointF position);
    // Shows the glyph of a code, clamped to 0 to 255 (frmMainKeyboard.cpp).
    void GoToEntry(int code);
    // Asks for a code: a decimal number, 0x and a hexadecimal one, or a character of the
    // sample script.
    void mnuEditGoToCode_Click();
    void mnuEditGoToPrevious_Click();
    void mnuEditGoToNext_Click();
    void mnuEditGoToFirst_Click();
    void mnuEditGoToLast_Click();
    void mnuEditGoToBack16_Click();
    void mnuEditGoToForward16_Click();
    void mnuEditGoToEditor_Click();

    // --- The sample text line (frmMainSample.cpp) ---
    void RepaintSampleText();
    void picTest_Paint();
    void txtTest_Change();
    void Check1_Click();
    // True while "Font is for Arabic" is ticked: glyphs of the sample line follow each other
    // with no gap.
    bool ArabicMode = false;
    // The character set whose code page turns the sample text into codes.
    int SampleCharSet = kWesternCharSet;
    // The script on show, whose charSet SampleCharSet is: one of the list, or a code table.
    Script sampleScript_ = ScriptWithCharSet(kWesternCharSet);
    void mnuEditSampleScript_Click(int charSet);
    void mnuEditSampleScriptFromFile_Click();
    // The menu's check on the item of the script on show.
    void CheckSampleScriptItem();
    // Sets the sample line in a script, its menu item checked, and remembers it for the
    // font's file.
    void SetSampleScript(const Script& script);
    // The font's file changed (FontDocument::Source): the sample script remembered for a file
    // the font was read from comes back, and the one on show is remembered for a file it was
    // saved to, for this run and the next.
    void FollowSampleScriptOfSource(FontDocument::SourceUse use);
    // The settings key of the sample script of the font's file; empty when it has none.
    QString sampleScriptKey_;
    // The file of the code table on show, whose absolute path the settings keep after this
    // prefix.
    QString codeTablePath_;
    static const QString kCodeTableSetting;

    // --- Help menu and the font preview (frmMainHelp.cpp) ---
    // Hands a web address to the desktop's browser.
    void OpenUrl(const QString& address);
    void mnuHelpVisitHomePage_Click();
    void mnuHelpCheckForUpdates_Click();
    void mnuHelpAbout_Click();
    void cmdPreview_Click();

    // True when the font has no unsaved changes, or the user chose to save them (and they
    // were saved) or to discard them.
    bool MayDiscardChanges();
    // Shows whether the font has unsaved changes in the window's frame.
    void document_CleanChanged(bool clean);
    void ShowUnsavedMark();
    void showEvent(QShowEvent* event) override;
    void CreateControls();
    void CreateMenus();
    void CreateGoToMenu();
    void CreateSampleScriptMenu();
    void KeepControlKeysInControls();
    void ConnectEvents();
    void CreateEditCommands();
    void CreateFormatCommands();
    void SetFileCommandsEnabled(bool enabled);
    void SelectEntryAt(Qt::MouseButtons buttons, QPointF position);

    FontDocument& document_;
    Platform platform_;
    bool fileCommandRunning_ = false;
    RecoveryKeeper* recovery_ = nullptr;
    // The window ends on a signal: nothing is asked, and the changes stay for recovery.
    bool quittingOnSignal_ = false;
    QFileSystemWatcher* sourceWatcher_ = nullptr;
    QTimer* sourceCheck_ = nullptr;
    // The state of the font's file last asked about, so that a change is asked about once.
    std::optional<FileStamp> sourceToldAbout_;
    bool askingAboutSource_ = false;
    bool recoveryFailureShown_ = false;
};

}  // namespace orvex
