// The capture keeps the character as the font draws it: in black on any desktop, in the face
// chosen, and with no column or row of ink lost at the canvas's corner.
#include <QFontDatabase>
#include <QGuiApplication>
#include <QtTest>

#include "charset/Scripts.h"
#include "font/GlyphTable.h"
#include "render/GlyphCapture.h"
#include "render/ImportRun.h"
#include "render/ScriptFont.h"

using namespace orvex;

namespace {

// The glyph of "A" that the import captures from a font chosen for it.
Glyph ImportedA(const QFont& chosen) {
    QImage canvas = NewImportCanvas();
    ScriptFont(CaptureFont(chosen), Scripts().front()).DrawCode(canvas, 'A');
    return CaptureCanvasGlyph(canvas, Placement::Standard);
}

int InkCount(const Glyph& glyph) {
    int ink = 0;
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = 0; x < glyph.Width; ++x) ink += glyph.Pixels.IsInk(x, y);
    return ink;
}

constexpr QRgb kWhite = 0xFFFFFFFFu;
const QFont kBook(QStringLiteral("DejaVu Sans"), 12);

}  // namespace

class CaptureFaithfulTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void inkIsBlackWhateverThePalette();
    void theChosenFaceIsKeptWhole_data();
    void theChosenFaceIsKeptWhole();
    void noInkFallsOnTheCornersRowOrColumn();
};

void CaptureFaithfulTest::inkIsBlackWhateverThePalette() {
    const Glyph usual = ImportedA(kBook);
    const QPalette before = QGuiApplication::palette();
    QPalette dark = before;
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, Qt::white);
    QGuiApplication::setPalette(dark);
    const Glyph onDark = ImportedA(kBook);
    QGuiApplication::setPalette(before);
    QVERIFY(InkCount(usual) > 10);
    QVERIFY(onDark == usual);
}

void CaptureFaithfulTest::theChosenFaceIsKeptWhole_data() {
    QTest::addColumn<QString>("style");
    QTest::newRow("ExtraLight") << "ExtraLight";
    QTest::newRow("Condensed") << "Condensed";
    QTest::newRow("Bold") << "Bold";
}

void CaptureFaithfulTest::theChosenFaceIsKeptWhole() {
    QFETCH(QString, style);
    const QFont chosen = QFontDatabase::font(QStringLiteral("DejaVu Sans"), style, 12);
    QVERIFY(QFontInfo(chosen).styleName() == style);
    const Glyph face = ImportedA(chosen);
    const Glyph book = ImportedA(kBook);
    QVERIFY(InkCount(face) > 0);
    QVERIFY2(!(face == book), "the import drew the Book face");
}

void CaptureFaithfulTest::noInkFallsOnTheCornersRowOrColumn() {
    const ScriptFont font(CaptureFont(kBook), Scripts().front());
    QImage canvas = NewImportCanvas();
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        font.DrawCode(canvas, static_cast<unsigned char>(code));
        bool cornerClear = true;
        for (int x = 0; x < canvas.width(); ++x) cornerClear &= canvas.pixel(x, 0) == kWhite;
        for (int y = 0; y < canvas.height(); ++y) cornerClear &= canvas.pixel(0, y) == kWhite;
        QVERIFY2(cornerClear, qPrintable(QString::number(code)));
    }
    // The capital A keeps its left foot: ink in its first column, on its bottom row.
    const Glyph a = ImportedA(kBook);
    QVERIFY(a.Pixels.IsInk(0, a.Height - 1));
}

QTEST_MAIN(CaptureFaithfulTest)
#include "CaptureFaithful_test.moc"
