// The sample text line: the typed text set with the font.
#include <QCheckBox>
#include <QLineEdit>

#include "render/ScriptText.h"
#include "ui/common/DrawingSurface.h"
#include "ui/main/DrawGlyph.h"
#include "ui/main/frmMain.h"

namespace orvex {

namespace {
constexpr unsigned char kSpace = 32;
constexpr unsigned char kLineBreak = 64;  // "@"
constexpr int kSpaceAdvance = 8;
constexpr int kGlyphGap = 2;
constexpr int kLineSpacing = 38;
}  // namespace

void frmMain::RepaintSampleText() {
    picTest->Clear();
    int penX = ArabicMode ? kGlyphGap : 0;
    int penY = 0;
    // Characters without a code in the chosen script's code page have no glyph and draw
    // nothing.
    for (unsigned char code : ScriptCodes(SampleCharSet, txtTest->text())) {
        if (code == kSpace) {
            penX += kSpaceAdvance;
        } else if (code == kLineBreak) {
            penY += kLineSpacing;
            penX = 0;
        } else {
            const Glyph& glyph = table_[code];
            if (!ArabicMode) penX += kGlyphGap;
            penX += glyph.ScreenX;
            DrawGlyph(*picTest, penX, penY + glyph.ScreenY, glyph);
            penX += glyph.Width;
        }
    }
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
