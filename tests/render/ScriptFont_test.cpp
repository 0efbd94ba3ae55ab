// Which character a code draws in each script, and the codes of typed symbols.
#include <QFontInfo>
#include <QtTest>

#include "charset/Scripts.h"
#include "render/ScriptFont.h"
#include "ui/common/DrawingSurface.h"

using orvex::ScriptFont;
using orvex::ScriptWithCharSet;

namespace {
// Without antialiasing the glyph edges are not smoothed to grey. Without font merging Qt does not
// borrow a missing character from another font, which the Thai cases depend on. The cast is needed
// because joining the two enumerators gives an int.
QFont CaptureFont(const QString& family) {
    QFont font(family, 12);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    return font;
}

const QString kDejaVu = QStringLiteral("DejaVu Sans");
const QString kSymbolFont = QStringLiteral("Standard Symbols PS");

// Counts the pixels that are not pure white, so grey would count as ink too.
int InkPixels(const orvex::DrawingSurface& surface) {
    int ink = 0;
    for (int y = 0; y < surface.InnerHeight(); ++y)
        for (int x = 0; x < surface.InnerWidth(); ++x) ink += surface.PixelAt(x, y) != 0xFFFFFFu;
    return ink;
}
}  // namespace

class ScriptFontTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void codeDrawsTheScriptsCharacter_data();
    void codeDrawsTheScriptsCharacter();
    void symbolsTakeTheirCodeInTheScript_data();
    void symbolsTakeTheirCodeInTheScript();
    void aMissingCharacterDrawsNothing();
};

void ScriptFontTest::codeDrawsTheScriptsCharacter_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("charSet");
    QTest::addColumn<int>("code");
    QTest::addColumn<uint>("character");  // 0: draws nothing

    QTest::newRow("Western A") << kDejaVu << 0 << 0x41 << 0x41u;
    // The Western set is the Windows-1252 layout, which leaves 0x81 without a character.
    QTest::newRow("Western unassigned 0x81") << kDejaVu << 0 << 0x81 << 0u;
    QTest::newRow("unknown set reads as Western") << kDejaVu << 99 << 0xE9 << 0xE9u;
    // The same byte means different letters by set: 0xC1 is U+0391 here, but would be an accented
    // Latin A in the Western set.
    QTest::newRow("Greek capital alpha") << kDejaVu << 161 << 0xC1 << 0x391u;
    QTest::newRow("Cyrillic capital A") << kDejaVu << 204 << 0xC0 << 0x410u;
    QTest::newRow("Central European S caron") << kDejaVu << 238 << 0x8A << 0x160u;
    QTest::newRow("Turkish dotless i") << kDejaVu << 162 << 0xFD << 0x131u;
    QTest::newRow("Mac e acute") << kDejaVu << 77 << 0x8E << 0xE9u;
    QTest::newRow("DOS box corner") << kDejaVu << 255 << 0xC9 << 0x2554u;
    // 0x81 is only the first half of a two-byte character, so a single code cannot draw anything
    // with it.
    QTest::newRow("Shift-JIS lead byte") << kDejaVu << 128 << 0x81 << 0u;
    QTest::newRow("Shift-JIS ASCII") << kDejaVu << 128 << 0x41 << 0x41u;
    // The font has no Thai: nothing stands in for it.
    QTest::newRow("Thai ko kai, not in the font") << kDejaVu << 222 << 0xA1 << 0u;
    // A plain font has no Symbol layout, so the code is translated to the Unicode character on the
    // chart: 0x61 becomes alpha, U+03B1. The Symbol font further down takes 0x61 unchanged.
    QTest::newRow("Symbol chart in a plain font") << kDejaVu << 2 << 0x61 << 0x3B1u;
    QTest::newRow("Symbol chart greater-or-equal") << kDejaVu << 2 << 0xB3 << 0x2265u;
    QTest::newRow("Symbol font's own code") << kSymbolFont << 2 << 0x61 << 0x61u;
    QTest::newRow("Symbol font outside its codes") << kSymbolFont << 2 << 0x81 << 0u;
}

void ScriptFontTest::codeDrawsTheScriptsCharacter() {
    QFETCH(QString, family);
    QFETCH(int, charSet);
    QFETCH(int, code);
    QFETCH(uint, character);
    const QFont font = CaptureFont(family);
    // QFont silently falls back to another family when the one asked for is absent; QFontInfo
    // tells which was really matched. Without this check the rows could fail, or pass, on a
    // different font.
    QVERIFY2(QFontInfo(font).family().startsWith(family), "the font is not installed");
    const ScriptFont scriptFont(font, ScriptWithCharSet(charSet));

    const std::optional<char32_t> drawn = scriptFont.CharacterFor(static_cast<unsigned char>(code));
    // An expected 0 stands for an empty optional, so presence is compared first and the value only
    // when there is one.
    QCOMPARE(drawn.has_value(), character != 0);
    if (drawn) QCOMPARE(uint(*drawn), character);
}

void ScriptFontTest::symbolsTakeTheirCodeInTheScript_data() {
    QTest::addColumn<int>("charSet");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("Western") << 0 << QStringLiteral("A\u00e9\u20ac")
                             << QList<int>{0x41, 0xE9, 0x80};
    // The e acute has no place in the Greek set and is left out, so two typed characters give one
    // code.
    QTest::newRow("Greek") << 161 << QStringLiteral("\u03a9\u00e9") << QList<int>{0xD9};
    QTest::newRow("Cyrillic") << 204 << QStringLiteral("\u0416A") << QList<int>{0xC6, 0x41};
    QTest::newRow("two-byte characters skipped")
        << 128 << QStringLiteral("\u4e2dA") << QList<int>{0x41};
    // The escape takes four hex digits, so the text is alpha, greater-or-equal, U+F041 and a plain
    // "a". U+F041 gives its low byte 0x41, and both alpha and "a" give 0x61.
    QTest::newRow("Symbol") << 2 << QStringLiteral("\u03b1\u2265\uf041a")
                            << QList<int>{0x61, 0xB3, 0x41, 0x61};
}

void ScriptFontTest::symbolsTakeTheirCodeInTheScript() {
    QFETCH(int, charSet);
    QFETCH(QString, text);
    QFETCH(QList<int>, codes);
    const ScriptFont scriptFont(CaptureFont(kDejaVu), ScriptWithCharSet(charSet));
    QList<int> actual;
    for (unsigned char code : scriptFont.CodesOf(text)) actual << code;
    QCOMPARE(actual, codes);
}

void ScriptFontTest::aMissingCharacterDrawsNothing() {
    orvex::DrawingSurface surface(nullptr, 1);
    // The one-pixel border on each side leaves a canvas of 167 x 79, the size the import draws on.
    surface.SetOuterSize(169, 81);
    surface.SetSurfaceFont(CaptureFont(kDejaVu));
    const ScriptFont thai(surface.SurfaceFont(), ScriptWithCharSet(222));
    // A stray black pixel is planted first, so a count of 0 afterwards shows that DrawCode clears
    // the canvas even when the character is missing.
    surface.Canvas().setPixel(50, 50, 0xFF000000u);
    thai.DrawCode(surface.Canvas(), 0xA1);
    QCOMPARE(InkPixels(surface), 0);
    // Drawing "A" with the same font and set proves that the 0 above came from the missing
    // character and not from a canvas that takes no ink.
    thai.DrawCode(surface.Canvas(), 'A');
    QVERIFY(InkPixels(surface) > 0);
}

QTEST_MAIN(ScriptFontTest)
#include "ScriptFont_test.moc"
