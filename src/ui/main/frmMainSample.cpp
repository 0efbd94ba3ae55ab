// The sample text line: the typed text set with the font.
#include <QCheckBox>
#include <QLineEdit>

#include "charset/Scripts.h"
#include "font/SampleLine.h"
#include "ui/common/DrawingSurface.h"
#include "ui/main/DrawGlyph.h"
#include "ui/main/frmMain.h"

namespace orvex {

void frmMain::RepaintSampleText() {
    picTest->Clear();
    // Characters without a code in the chosen script's code page have no glyph and draw
    // nothing.
    const std::basic_string<unsigned char> codes =
        ScriptCodes(ScriptWithCharSet(SampleCharSet), txtTest->text().toStdU32String());
    for (const GlyphPlacement& placed : LayOutSampleLine(table_, codes, ArabicMode).glyphs)
        DrawGlyph(*picTest, placed.x, placed.y, table_[placed.code]);
}

void frmMain::picTest_Paint() {
    RepaintSampleText();
}

void frmMain::txtTest_Change() {
    RepaintSampleText();
}

void frmMain::Check1_Click() {
    ArabicMode = !ArabicMode;
    RepaintSampleText();
}

void frmMain::mnuEditSampleScript_Click(int charSet) {
    SampleCharSet = charSet;
    RepaintSampleText();
}

}  // namespace orvex
