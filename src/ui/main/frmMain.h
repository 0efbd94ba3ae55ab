#pragma once

#include <QList>
#include <QMainWindow>
#include <memory>

#include "charset/Scripts.h"
#include "font/FontFile.h"
#include "font/GlyphTable.h"
#include "formats/FontReadNotes.h"
#include "ui/common/CommonDialog.h"
#include "ui/common/Platform.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QUndoStack;

namespace orvex {

class DrawingSurface;

// The main window: the glyph browser, the sample text line, the file commands and the menus.
// It works on the one GlyphTable that main() made.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    frmMain(GlyphTable& table, Platform platform, QWidget* parent = nullptr);
    ~frmMain() override;

    // The code of the glyph on show, 0 to 255.
    int CurrentEntry = 0;
    // True while "Font is for Arabic" is ticked: glyphs of the sample line follow each other
    // with no gap.
    bool ArabicMode = false;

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
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditEditThisItem = nullptr;
    QAction* mnuEditImport = nullptr;
    QAction* mnuEditBar1 = nullptr;
    QAction* mnuEditUndo = nullptr;
    QAction* mnuEditRedo = nullptr;
    QAction* mnuEditBar2 = nullptr;
    QAction* mnuEditCopyGlyph = nullptr;
    QAction* mnuEditPasteGlyph = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpVisitHomePage = nullptr;
    QAction* mnuHelpCheckForUpdates = nullptr;
    QAction* mnuHelpAbout = nullptr;

    // Edit menu additions: stepping through the codes from the keyboard, and the script of
    // the sample line.
    QAction* mnuEditBarBrowse = nullptr;
    QMenu* mnuEditGoTo = nullptr;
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
    QActionGroup* mnuEditSampleScriptGroup = nullptr;

    // The history of changes to the font. It keeps the last kUndoLimit steps.
    static constexpr int kUndoLimit = 100;
    QUndoStack* undoStack = nullptr;

    // The filters of the font file, archive, Export and Import From File dialogs.
    static const QString kFontFileFilter;
    static const QString kArchiveFilter;
    static const QString kExportFilter;
    static const QString kImportFilter;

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

    // --- A file given at start or dropped on the window (frmMainOpen.cpp) ---
    // Opens a font file as Open does, an archive (an .hqr file, or a file that reads as no
    // font) as Open From Archive does, and a font of another tool's format as Import From
    // File does. Nothing happens while a file command runs.
    void OpenFile(const QString& path);
    // OpenFile once the window is on screen, so that a message about the file stands over it.
    void OpenFileWhenShown(const QString& path);
    // Whether the font differs from what was last opened or saved (the history's clean state).
    bool HasUnsavedChanges() const;

    // Commands that tests and benchmarks run without the event that starts them.
    GlyphTable& Table() { return table_; }
    // The main window's refresh: the glyph view, the label, the strip and the sample line.
    void RepaintGlyphView();
    // Puts a whole new font into the table as one undo step named `step` ("Open" when
    // empty) and repaints. Every command that replaces the whole font comes through here.
    void ReplaceFont(GlyphTable font, const QString& step = {});
    // Stores one glyph as an undo step named `step`; storing the glyph already there is none.
    void StoreGlyph(int code, const Glyph& glyph, const QString& step);
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileOpenAr_Click();
    void mnuFileSaveAr_Click();
    void mnuEditImport_Click();
    void cmdEdit_Click();
    void cmdNext_Click();

protected:
    // The close box and Exit ask about unsaved changes first.
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A warning with the window's caption as its title (frmMain.cpp).
    void ShowError(const QString& text);
    // Tells what a save that succeeded could not keep of the file it replaced.
    void ShowSaveNotes(const SaveNotes& notes);
    bool FileCommandRunning() const { return fileCommandRunning_; }

    void Form_Load();

    // --- File menu: the font file (frmMainFile.cpp) ---
    // Reads a font file into the table and repaints. All or nothing: on failure the table and
    // the views stay as they were, a message names the file and the fault, and false returns.
    bool ReadFontFile(const QString& path);
    // Says that the font file at `path` could not be opened, and why.
    void ShowOpenError(const QString& path, const std::string& why);
    // Writes the table as a font file, driving ProgressBar1. The file is put in place only when
    // complete; a refused or failed save leaves a former file as it was.
    Status WriteFontFile(const QString& path, SaveNotes* notes = nullptr);
    // ProgressBar1 as the font writer reports to it, for one save: the bar takes the writer's
    // latest values and is shown at most once a frame, and in its final state when this is
    // dropped.
    std::unique_ptr<FontWriteProgress> SaveProgress();
    // True when no file of that name exists, or the user answered Yes to replacing it.
    bool MayReplace(const QString& path);

    void mnuFileNew_Click();
    void mnuFileExit_Click();

    // --- File menu: fonts in the formats of other tools (frmMainExport.cpp) ---
    void mnuFileExport_Click();
    // The file type Export's dialog was left with last, which the next one opens with.
    int exportFilter_ = 0;
    void mnuFileImportFromFile_Click();

    // --- File menu: glyphs merged from a font file (frmMainMerge.cpp) ---
    static const QString kMergeFilter;
    void mnuFileMergeFromFile_Click();
    // Says how many glyphs a merge took, and what it left out or changed.
    void ShowMergeReport(const QString& path, const std::vector<unsigned char>& codes,
                         const std::vector<unsigned char>& kept, const FontReadNotes& notes);

    // --- File menu: the game's archive (frmMainArchive.cpp) ---
    // Reads the font of an archive, letting window events run meanwhile.
    Result<GlyphTable> ReadArchiveFont(const QString& archive);
    // Opens the font of an archive as Open From Archive does: it replaces the table, or a
    // message names the archive and the fault and the table stays as it was.
    bool OpenArchive(const QString& archive);

    // --- Edit menu: the glyph editor and the import (frmMainEdit.cpp) ---
    void mnuEditEditThisItem_Click();

    // --- Undo and the clipboard (frmMainEdit.cpp) ---
    // Records what changed in the table since `before` as one undo step named `step`.
    void RecordChange(const GlyphTable& before, const QString& step);
    void mnuEditUndo_Click();
    void mnuEditRedo_Click();
    void mnuEditCopyGlyph_Click();
    void mnuEditPasteGlyph_Click();
    // Repaints after every undo, redo and new step, and names the steps in the menu.
    void undoStack_IndexChanged();

    // --- The glyph browser (frmMainBrowser.cpp) ---
    void RepaintStrip();
    void cmdPrevious_Click();
    void picPreview_Paint();
    void picScroll_Paint();
    void picScroll_MouseDown(Qt::MouseButtons buttons, QPointF position);
    void picScroll_MouseMove(Qt::MouseButtons buttons, QPointF position);
    // Shows the glyph of a code, clamped to 0 to 255 (frmMainKeyboard.cpp).
    void GoToEntry(int code);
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
    // The character set whose code page turns the sample text into codes.
    int SampleCharSet = kWesternCharSet;
    void mnuEditSampleScript_Click(int charSet);
    // Sets the sample line in a script, its menu item checked, and remembers it for the
    // font's file.
    void SetSampleScript(const Script& script);
    // The font now belongs to the font file or archive at `path` (empty: to none). A font
    // read from it takes the sample script remembered for it; a font saved to it leaves the
    // script on show remembered for it, for this run and the next.
    enum class FileUse { Read, Saved };
    void FollowFontFile(const QString& path, FileUse use);
    // The settings key of the sample script of the font's file; empty when it has none.
    QString sampleScriptKey_;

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
    // File > Save; true when the font was written.
    bool SaveFont();
    // Puts a font read from a font file or an archive, `file`, into the table: the font then
    // matches what is stored, and counts as saved.
    void OpenFont(GlyphTable font, const QString& step, const QString& file);
    // The font now matches a stored file: the history's clean state.
    void MarkSaved();
    // Shows whether the font has unsaved changes in the window's frame.
    void undoStack_CleanChanged(bool clean);
    void ShowUnsavedMark();
    void showEvent(QShowEvent* event) override;
    // Import From File once the file is chosen; a font file of another tool's format given
    // at start or dropped comes here too.
    void ImportFontFile(const QString& path);
    // The same, placing a font labelled by characters at their codes in the script.
    void ImportFontFile(const QString& path, const Script& script);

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

    GlyphTable& table_;
    Platform platform_;
    bool fileCommandRunning_ = false;
};

}  // namespace orvex
