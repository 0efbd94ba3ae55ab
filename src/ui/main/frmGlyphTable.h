#pragma once

#include <QFont>
#include <QWidget>
#include <optional>

#include "charset/Scripts.h"
#include "ui/main/GlyphTablePainter.h"
#include "ui/main/GlyphTableSelection.h"

class QAction;
class QLabel;
class QMenu;
class QKeyEvent;
class QMouseEvent;
class QRadioButton;
class QScrollArea;

namespace orvex {

class DrawingSurface;
class FontDocument;

// The Glyph Table: all 256 glyphs of the document at once, 16 to a row, at 1:1 or 2:1, each
// under its code in hexadecimal. Its current code follows the main window's and the main
// window follows its clicks; the glyphs chosen in it are what the Glyphs menu works on. The
// window only reads the font: it draws the document anew after every step.
class frmGlyphTable : public QWidget {
    Q_OBJECT

public:
    explicit frmGlyphTable(FontDocument& document, QWidget* parent = nullptr);
    ~frmGlyphTable() override;

    // Controls, each named as its objectName. picTable sits inside picTableArea, which
    // scrolls it when the window is small.
    QRadioButton* optScale1 = nullptr;
    QRadioButton* optScale2 = nullptr;
    QScrollArea* picTableArea = nullptr;
    DrawingSurface* picTable = nullptr;
    QLabel* lblChosen = nullptr;
    // The context menu of the glyphs: Select All, then what the main window adds (the
    // clipboard and the transforms).
    QMenu* mnuContext = nullptr;
    QAction* mnuContextSelectAll = nullptr;

    const GlyphTableSelection& Selection() const { return selection_; }
    const GlyphTableLayout& Layout() const { return layout_; }
    const GlyphTableLabels& Labels() const { return labels_; }
    // The main window went to a code.
    void FollowEntry(int code);
    // Chooses these codes, as after a paste.
    void ChooseCodes(const CodeSet& codes);
    // The script whose characters the tooltips name; Western until set.
    void SetSampleScript(const Script& script);

    // Event handlers.
    void picTable_Paint();
    void optScale_Click();
    void mnuContextSelectAll_Click();
    void document_FontChanged();

Q_SIGNALS:
    // The user went to a code: a click, a drag or a key.
    void EntryChosen(int code);
    // A double click or Return on a code: its glyph is to be edited.
    void EditRequested(int code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void ConnectEvents();
    // Lays the grid out anew for the font and the scale, and draws it.
    void RepaintTable();
    // Draws the cells on show that are not drawn yet: only what is seen of a large grid is
    // drawn, and the rest as scrolling brings it into view.
    void DrawShownCells();
    // Draws the cells whose look changed since `before`, and shows the current code.
    void ShowSelectionChange(const GlyphTableLook& before);
    GlyphTableLook Look() const;
    void ShowChosenCount();
    std::optional<int> CodeUnder(const QPointF& position) const;
    bool picTable_MousePress(QMouseEvent* event);
    bool picTable_MouseMove(QMouseEvent* event);
    bool picTable_KeyPress(QKeyEvent* event);
    void ShowCurrent();

    FontDocument& document_;
    GlyphTableSelection selection_;
    GlyphTableLayout layout_;
    GlyphTableLabels labels_;
    // The cells the canvas does not show as they are now.
    CodeSet undrawn_ = CodeSet::All();
    Script script_;
    // The font changed while the window was hidden: it is drawn when shown.
    bool stale_ = false;
};

}  // namespace orvex
