// The glyph view, its information label, the entry strip and Next and Previous.
#include <QLabel>
#include <cmath>

#include "ui/common/CodeText.h"
#include "ui/common/DrawingSurface.h"
#include "ui/common/FontDocument.h"
#include "ui/main/DrawGlyph.h"
#include "ui/main/frmGlyphTable.h"
#include "ui/main/frmMain.h"

namespace orvex {

// Shows the glyph of one code, CurrentEntry, and lets the user change that code by the strip, Next
// and Previous. The handlers set CurrentEntry and then call RepaintGlyphView, which redraws the
// picture, label, tooltips, strip and sample text from it and passes it on to the Glyph Table if
// there is one. The code indexes the font's table directly, so the handlers keep it within 0 to
// 255 before they repaint.
void frmMain::RepaintGlyphView() {
    picPreview->Clear();
    picPreview->SetTextPosition({50, 10});
    picPreview->Print(QStringLiteral("Entry: %1").arg(CurrentEntry));
    const Glyph& glyph = document_.Table()[CurrentEntry];
    DrawGlyph(*picPreview, 50, 50, glyph);
    lblInfo->setText(QStringLiteral("Entry: %1\r\nWidth: %2\r\nHeight: %3\r\nScreen X: %4\r\n"
                                    "Screen Y: %5\r\n")
                         .arg(CurrentEntry)
                         .arg(glyph.Width)
                         .arg(glyph.Height)
                         .arg(glyph.ScreenX)
                         .arg(glyph.ScreenY));
    ShowCodeTitle();
    RepaintStrip();
    RepaintSampleText();
    if (GlyphTableWindow) GlyphTableWindow->FollowEntry(CurrentEntry);
}

void frmMain::ShowCodeTitle() {
    const QString title = CodeWithCharacter(CurrentEntry, sampleScript_);
    picPreview->setToolTip(title);
    lblInfo->setToolTip(title);
}

void frmMain::RepaintStrip() {
    picScroll->Clear();
    // One pixel column stands for one code, so entry 65 is a line at x = 65; SelectEntryAt reads a
    // click back by the same scale.
    picScroll->Line({CurrentEntry, 0}, {CurrentEntry, picScroll->InnerHeight() - 1},
                    QColor(0xFF, 0, 0));
}

void frmMain::picPreview_Paint() {
    RepaintGlyphView();
}

void frmMain::picScroll_Paint() {
    RepaintStrip();
}

void frmMain::picScroll_MouseDown(Qt::MouseButtons buttons, QPointF position) {
    SelectEntryAt(buttons, position);
}

void frmMain::picScroll_MouseMove(Qt::MouseButtons buttons, QPointF position) {
    SelectEntryAt(buttons, position);
}

void frmMain::SelectEntryAt(Qt::MouseButtons buttons, QPointF position) {
    // The test is for the left button alone: a move with no button down, or with a second one
    // held, changes nothing.
    if (buttons != Qt::LeftButton) return;
    // Halves go to the even neighbour; positions past either end pin the entry there.
    const double x = std::nearbyint(std::clamp(position.x(), -1.0, 256.0));
    // The position was clamped as a double first, as converting one too large for an int is
    // undefined. So 64.5 gives 64, 65.5 gives 66, and 256 gives 255.
    CurrentEntry = std::clamp(int(x), 0, 255);
    RepaintGlyphView();
}

void frmMain::cmdNext_Click() {
    // The last code does not wrap round to 0, and nothing is redrawn there.
    if (CurrentEntry >= 255) {
        CurrentEntry = 255;
        return;
    }
    ++CurrentEntry;
    RepaintGlyphView();
}

void frmMain::cmdPrevious_Click() {
    if (CurrentEntry <= 0) {
        CurrentEntry = 0;
        return;
    }
    --CurrentEntry;
    RepaintGlyphView();
}

}  // namespace orvex
