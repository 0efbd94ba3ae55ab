#include <QTest>

#include "charset/CodePage.h"
#include "charset/Scripts.h"

using namespace orvex;

// The Western page gives every byte a character, as the system's own page does: the five
// positions that iconv leaves empty stand for the control characters of the same number.
class CodePageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void westernGivesEveryByteACharacter_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<uint>("character");
        for (int gap : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
            QTest::addRow("0x%X", gap) << gap << uint(gap);
        QTest::newRow("0x80 euro") << 0x80 << 0x20ACu;
        QTest::newRow("0x8E Z caron") << 0x8E << 0x17Du;
        QTest::newRow("0x41 A") << 0x41 << 0x41u;
    }
    void westernGivesEveryByteACharacter() {
        QFETCH(int, code);
        QFETCH(uint, character);
        for (const CodePage* page :
             {&CodePage::Windows1252(), CodePageOf(ScriptWithCharSet(kWesternCharSet))}) {
            QCOMPARE(page->Decode(static_cast<unsigned char>(code)), char32_t(character));
            QCOMPARE(page->Encode(char32_t(character)), static_cast<unsigned char>(code));
        }
    }

    void westernEncodesTheGapsInText() {
        QCOMPARE(ScriptCodes(ScriptWithCharSet(kWesternCharSet), U"\u0081A\u009D"),
                 (std::basic_string<unsigned char>{0x81, 'A', 0x9D}));
    }

    void otherPagesKeepTheirGaps() {
        // Greek leaves 0xAA unassigned; only the Western page is filled.
        QCOMPARE(CodePageOf(ScriptWithCharSet(161))->Decode(0xAA), std::nullopt);
    }
};

QTEST_MAIN(CodePageTest)
#include "CodePage_test.moc"
