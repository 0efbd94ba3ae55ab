// Edit > Copy Glyph and Paste Glyph: between codes, from pictures of other programs, and
// never in place of the sample text box's own copy and paste.
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUndoStack>
#include <QtTest>

#include "support/MainWindowFixture.h"
#include "support/SampleFont.h"
#include "ui/common/GlyphClipboard.h"
#include "ui/main/frmGlyphTable.h"

Q_DECLARE_METATYPE(orvex::Glyph)

using namespace orvex;
using orvex::testing::GlyphFromRows;
using orvex::testing::MainWindowFixture;

namespace {

// A glyph whose grid reaches past its Width and Height, as the editor's Update leaves one.
Glyph OversizedGrid() {
    Glyph glyph = GlyphFromRows({"#..#", ".##.", "#..#"}, -3, 7);
    glyph.Width = 2;
    glyph.Height = 2;
    return glyph;
}

QImage ImageFromRows(std::initializer_list<QList<QRgb>> rows) {
    QImage image(int(rows.begin()->size()), int(rows.size()), QImage::Format_ARGB32);
    int y = 0;
    for (const QList<QRgb>& row : rows) {
        for (int x = 0; x < row.size(); ++x) image.setPixel(x, y, row[x]);
        ++y;
    }
    return image;
}

// The bytes of a PNG file whose header states the size; its pixels are those of one pixel, as
// the header is all a reader looks at before it decodes.
QByteArray PngStating(QSize size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage(1, 1, QImage::Format_RGB32).save(&buffer, "PNG");
    const auto bigEndian = [](quint32 value) {
        const char digits[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
        return QByteArray(digits, 4);
    };
    bytes.replace(16, 4, bigEndian(quint32(size.width())));
    bytes.replace(20, 4, bigEndian(quint32(size.height())));
    // The header chunk's check sum covers its type and its 13 bytes.
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : bytes.mid(12, 17)) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1u ? 0xEDB88320u : 0u);
    }
    return bytes.replace(29, 4, bigEndian(~crc));
}

}  // namespace

class GlyphClipboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void copyPastesTheSameGlyphIntoAnotherCode() {
        MainWindowFixture f;
        f.Put(65, GlyphFromRows({".#.", "#.#", "###"}, 2, -1));
        f.window->CurrentEntry = 65;
        f.window->mnuEditCopyGlyph->trigger();

        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat(glyphclipboard::kMimeType));
        const QImage image = qvariant_cast<QImage>(data->imageData());
        QCOMPARE(image.size(), QSize(3, 3));
        QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(1, 0), qRgb(0, 0, 0));

        f.window->CurrentEntry = 90;
        f.window->mnuEditPasteGlyph->trigger();
        QVERIFY(f.table[90] == f.table[65]);
        QVERIFY(f.window->lblInfo->text().contains("Screen Y: -1"));
        QCOMPARE(f.window->mnuEditUndo->text(), QString("&Undo Paste Glyph"));
        f.window->mnuEditUndo->trigger();
        QVERIFY(f.table[90] == Glyph());
    }

    // What another running editor reads back is the glyph itself, grid and metrics; a piece
    // of it, or bytes of some other kind, are not a glyph.
    void ourOwnDataCarriesTheWholeGlyph_data() {
        QTest::addColumn<Glyph>("glyph");
        QTest::newRow("ink and metrics") << GlyphFromRows({"#.#..#.#.", "..#######"}, 5, 255);
        QTest::newRow("grid past the size") << OversizedGrid();
        QTest::newRow("blank") << [] {
            GlyphTable blank;
            blank.MakeBlank();
            return blank[0];
        }();
        QTest::newRow("never filled") << Glyph();
    }
    void ourOwnDataCarriesTheWholeGlyph() {
        QFETCH(Glyph, glyph);
        const QByteArray bytes = glyphclipboard::Encode(glyph);
        QVERIFY(glyphclipboard::Decode(bytes) == glyph);
        for (qsizetype cut = 0; cut < bytes.size(); ++cut)
            QVERIFY2(!glyphclipboard::Decode(bytes.left(cut)), qPrintable(QString::number(cut)));
        QVERIFY(!glyphclipboard::Decode(bytes + '\0'));
        QByteArray otherMagic = bytes;
        otherMagic[0] = 'X';
        QVERIFY(!glyphclipboard::Decode(otherMagic));
    }

    // A range carries each glyph at its code's distance from the first; bytes cut short, and
    // distances that do not ascend from 0, are no range.
    void aRangeCarriesItsGlyphsAtTheirDistances() {
        const glyphclipboard::GlyphRange range{
            {0, GlyphFromRows({"#."}, 1, 2)}, {2, OversizedGrid()}, {255, Glyph()}};
        const QByteArray bytes = glyphclipboard::EncodeRange(range);
        QVERIFY(glyphclipboard::DecodeRange(bytes) == range);
        for (qsizetype cut = 0; cut < bytes.size(); ++cut)
            QVERIFY2(!glyphclipboard::DecodeRange(bytes.left(cut)),
                     qPrintable(QString::number(cut)));
        QVERIFY(!glyphclipboard::DecodeRange(bytes + '\0'));
        for (const glyphclipboard::GlyphRange& bad :
             {glyphclipboard::GlyphRange{{1, Glyph()}},
              glyphclipboard::GlyphRange{{0, Glyph()}, {3, Glyph()}, {3, Glyph()}},
              glyphclipboard::GlyphRange{{0, Glyph()}, {5, Glyph()}, {4, Glyph()}}})
            QVERIFY(!glyphclipboard::DecodeRange(glyphclipboard::EncodeRange(bad)));
        QVERIFY(!glyphclipboard::DecodeRange(glyphclipboard::EncodeRange({})));
    }

    // Glyphs chosen in the Glyph Table go to other codes, and into another running window, at
    // their distances, as one step; the first of them also goes as a glyph alone. A range
    // that would run past the last code is refused whole.
    void aRangeGoesBetweenCodesAndWindows() {
        MainWindowFixture f;
        f.Put('A', GlyphFromRows({"#"}, 1, 1));
        f.Put('C', GlyphFromRows({"##"}, 2, 2));
        f.window->show();
        f.window->mnuGlyphsTable->trigger();
        frmGlyphTable& table = *f.window->GlyphTableWindow;
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.ChooseCodes(CodeSet(std::vector<unsigned char>{'A', 'C'}));
        f.window->mnuEditCopyGlyph->trigger();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat(glyphclipboard::kRangeMimeType));
        QVERIFY(glyphclipboard::FromMimeData(data).value() == f.table['A']);

        table.ChooseCodes(CodeSet(std::vector<unsigned char>{0xF0, 0xF8}));
        f.window->mnuEditPasteGlyph->trigger();
        QVERIFY(f.table[0xF0] == f.table['A']);
        QVERIFY(f.table[0xF1] == Glyph());
        QVERIFY(f.table[0xF2] == f.table['C']);
        QCOMPARE(f.document.History().undoText(), QStringLiteral("Paste (2 glyphs)"));
        QCOMPARE(table.Selection().Codes(), CodeSet(std::vector<unsigned char>{0xF0, 0xF2}));

        MainWindowFixture other;
        other.window->CurrentEntry = 0x61;
        other.window->mnuEditPasteGlyph->trigger();
        QVERIFY(other.table[0x61] == f.table['A']);
        QVERIFY(other.table[0x63] == f.table['C']);
        QCOMPARE(other.document.History().count(), 1);

        other.window->CurrentEntry = 0xFE;
        other.window->mnuEditPasteGlyph->trigger();
        QCOMPARE(other.desktop.messages.size(), std::size_t(1));
        QVERIFY2(other.desktop.messages[0].text.contains(QStringLiteral("254 (0xFE)")),
                 qPrintable(other.desktop.messages[0].text));
        QVERIFY(other.table[0xFE] == Glyph());
        QCOMPARE(other.document.History().count(), 1);
    }

    // A grid too large for its bytes is refused before anything is made of it.
    void aHugeGridThatIsNotThereIsRefused() {
        QByteArray bytes = glyphclipboard::Encode(GlyphFromRows({"#"}));
        const QByteArray extent("\x00\x00\x7F\xFF", 4);  // 32767 columns and rows
        bytes.replace(12, 4, extent).replace(16, 4, extent);
        QVERIFY(!glyphclipboard::Decode(bytes));
    }

    void aPictureBecomesAGlyphOfItsDarkPixels() {
        const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
        const QRgb darkRed = qRgb(120, 0, 0), lightGrey = qRgb(200, 200, 200);
        const QRgb clear = qRgba(0, 0, 0, 0);
        QGuiApplication::clipboard()->setImage(ImageFromRows({
            {black, white, darkRed, clear},
            {lightGrey, black, clear, black},
        }));
        MainWindowFixture f;
        f.Put(7, GlyphFromRows({"##"}, 4, 4));
        f.window->CurrentEntry = 7;
        f.window->mnuEditPasteGlyph->trigger();
        QVERIFY(f.table[7] == GlyphFromRows({"#.#.", ".#.#"}));
    }

    // A picture larger than a glyph can be is refused with its size and the limit, never cut;
    // one at the limit is taken whole.
    void aPictureLargerThanAGlyphIsRefused_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("taken");
        QTest::newRow("at the limit") << QSize(255, 255) << true;
        QTest::newRow("too wide") << QSize(256, 10) << false;
        QTest::newRow("too tall") << QSize(10, 256) << false;
        QTest::newRow("huge") << QSize(2000, 2000) << false;
    }
    void aPictureLargerThanAGlyphIsRefused() {
        QFETCH(QSize, size);
        QFETCH(bool, taken);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::black);
        QGuiApplication::clipboard()->setImage(image);
        MainWindowFixture f;
        f.Put(3, GlyphFromRows({"#"}));
        f.window->CurrentEntry = 3;
        f.window->mnuEditPasteGlyph->trigger();
        if (taken) {
            QVERIFY(f.desktop.messages.empty());
            QCOMPARE(f.table[3].Width, std::int16_t(size.width()));
            QVERIFY(f.table[3].Pixels.IsInk(size.width() - 1, size.height() - 1));
            return;
        }
        QVERIFY(f.table[3] == GlyphFromRows({"#"}));
        QCOMPARE(f.document.History().count(), 0);
        QCOMPARE(f.desktop.messages.size(), std::size_t(1));
        const QString text = f.desktop.messages[0].text;
        QVERIFY2(text.contains(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())) &&
                     text.contains(QStringLiteral("255 x 255")),
                 qPrintable(text));
    }

    // A picture too large to decode in memory is refused as a large one is, with its size.
    void aPictureTooLargeToDecodeSaysItsSize() {
        auto* data = new QMimeData;
        const QByteArray png = PngStating(QSize(20000, 20000));
        QVERIFY(QImage::fromData(png).isNull());
        data->setData(QStringLiteral("image/png"), png);
        data->setData(QStringLiteral("application/x-qt-image"), png);
        QGuiApplication::clipboard()->setMimeData(data);
        MainWindowFixture f;
        f.window->mnuEditPasteGlyph->trigger();
        QCOMPARE(f.desktop.messages.size(), std::size_t(1));
        QCOMPARE(f.desktop.messages[0].text,
                 QStringLiteral("The picture on the clipboard is 20000 x 20000 pixels, larger "
                                "than a glyph can be: at most 255 x 255 pixels."));
        QCOMPARE(f.document.History().count(), 0);
    }

    void nothingToPasteSaysSoAndChangesNothing() {
        QGuiApplication::clipboard()->setText("not a glyph");
        MainWindowFixture f;
        f.Put(0, GlyphFromRows({"#"}));
        f.window->mnuEditPasteGlyph->trigger();
        QVERIFY(f.table[0] == GlyphFromRows({"#"}));
        QCOMPARE(f.desktop.messages.size(), std::size_t(1));
        QVERIFY(f.desktop.messages[0].text.contains("no glyph"));
        QCOMPARE(f.document.History().count(), 0);
    }

    // The keys copy, paste and undo glyphs, except in the sample text box, where they keep
    // working on its text.
    void theKeysLeaveTheSampleTextBoxItsOwn() {
        MainWindowFixture f;
        f.Put(65, GlyphFromRows({"#.", ".#"}));
        f.window->CurrentEntry = 65;
        f.window->show();
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));

        f.window->cmdNext->setFocus();  // Next steps to 66
        f.window->CurrentEntry = 65;
        QTest::keyClick(f.window->cmdNext, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(glyphclipboard::kMimeType));
        f.window->CurrentEntry = 66;
        QTest::keyClick(f.window->cmdNext, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(f.table[66] == f.table[65]);
        QTest::keyClick(f.window->cmdNext, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(f.table[66] == Glyph());
        QTest::keyClick(f.window->cmdNext, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(f.table[66] == f.table[65]);

        QGuiApplication::clipboard()->setText("pasted");
        f.window->txtTest->setFocus();
        f.window->txtTest->clear();
        QTest::keyClick(f.window->txtTest, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.window->txtTest->text(), QString("pasted"));
        QTest::keyClick(f.window->txtTest, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.window->txtTest->text(), QString());
        QVERIFY(f.table[66] == f.table[65]);
        QCOMPARE(f.document.History().index(), 1);
        QVERIFY(f.desktop.messages.empty());
    }
};

QTEST_MAIN(GlyphClipboardTest)
#include "GlyphClipboard_test.moc"
