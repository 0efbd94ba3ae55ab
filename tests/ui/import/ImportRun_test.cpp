// The Import button: its checks, the codes it draws, where they go and the progress shown.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "font/GlyphTable.h"
#include "support/FakePlatform.h"
#include "ui/common/DrawingSurface.h"
#include "ui/import/frmImport.h"

using orvex::frmImport;
using orvex::Glyph;
using orvex::GlyphTable;

namespace {

const QFont kDejaVu(QStringLiteral("DejaVu Sans"), 12);

// Every entry of a table that no import makes: 99 columns wide.
GlyphTable MarkedTable() {
    GlyphTable table;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) table[code].Width = 99;
    return table;
}

// Lists the codes whose marker width is gone, in rising order, so the result can be compared
// directly with Codes(). A glyph imported at exactly 99 columns would go unnoticed.
QList<int> ChangedEntries(const GlyphTable& table) {
    QList<int> changed;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code)
        if (table[code].Width != 99) changed << code;
    return changed;
}

// Both ends are included: Codes(65, 90) has 26 entries. The list is empty if last is below first.
QList<int> Codes(int first, int last) {
    QList<int> codes;
    for (int code = first; code <= last; ++code) codes << code;
    return codes;
}

// Looks only within the glyph's own width and height, so a glyph of no size has no ink.
bool HasInk(const Glyph& glyph) {
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = 0; x < glyph.Width; ++x)
            if (glyph.Pixels.IsInk(x, y)) return true;
    return false;
}

// A dialog on its own table with DejaVu Sans chosen through Change...
struct Session {
    explicit Session(GlyphTable start = MarkedTable()) : table(std::move(start)) {
        // Has to be queued before the click on Change... below, which takes it as the user's
        // choice. With an empty queue the choice would count as cancelled.
        fake.fontReplies.push_back(kDejaVu);
        dialog = new frmImport(table, platform);
        dialog->show();
        dialog->cmdChange->click();
    }
    // A test may already have deleted the dialog. The QPointer is null then, and deleting null
    // does nothing.
    ~Session() { delete dialog; }

    // Sets the boxes of a mode; the texts go in as they would be typed or pasted.
    void Range(const QString& first, const QString& last, const QString& start) {
        dialog->Option1->click();
        dialog->Text1->setText(first);
        dialog->Text2->setText(last);
        dialog->Text3->setText(start);
    }
    void Symbols(const QString& symbols, const QString& start) {
        dialog->opImportOnlySelected->click();
        dialog->txtSymb->setText(symbols);
        dialog->Text4->setText(start);
    }

    // Presses Import, recording each new status text while the import yields; `onYield` may
    // act on the dialog in between glyphs.
    QStringList Import(const std::function<void(const QString&)>& onYield = {}) {
        QStringList shown;
        QTimer watcher;
        // Runs inside the import whenever it lets events through, so what `onYield` does, such as
        // cancelling or deleting the dialog, happens in the middle of the click.
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            // The dialog may have been deleted by an earlier call while the timer is still
            // running.
            if (!dialog) return;
            const QString text = dialog->lblStatus->text();
            // The timer fires far more often than the text changes, so a text is recorded only
            // when it differs from the last one.
            if (shown.isEmpty() || shown.back() != text) {
                shown << text;
                if (onYield) onYield(text);
            }
        });
        // An interval of zero makes the timer fire each time events are processed. It must be
        // running before the click, which returns only when the import has ended.
        watcher.start(0);
        dialog->cmdImport->click();
        // Added without comparing, so the list is never empty while the dialog lives. An import
        // that is refused before it yields gives exactly one entry, "Ready".
        if (dialog) shown << dialog->lblStatus->text();
        return shown;
    }

    // The dialog works on this table and on platform. The destructor deletes the dialog before
    // these members go, so it never outlasts them.
    GlyphTable table;
    orvex::testing::FakePlatform fake;
    orvex::Platform platform = fake.platform();
    QPointer<frmImport> dialog;
};

// What a full standard import from DejaVu Sans 12 gives, for comparing partial imports with.
const GlyphTable& Reference() {
    // Made once, at the first call, and then shared by the tests that compare with it, hence
    // const. The table is copied out because the session ends with the lambda.
    static const GlyphTable reference = [] {
        Session session;
        session.Import();
        return session.table;
    }();
    return reference;
}

}  // namespace

// Each test makes its own Session, so no table, fake or dialog is shared between tests. Only
// Reference() is, and it is read-only.
class ImportRunTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everythingFromAnInstalledFont_data();
    void everythingFromAnInstalledFont();
    void rangeGoesToItsTargets_data();
    void rangeGoesToItsTargets();
    void invalidInputIsRefused_data();
    void invalidInputIsRefused();
    void symbolsGoToTheirCodes_data();
    void symbolsGoToTheirCodes();
    void fullRangeShowsItsProgress();
    void cancelStopsAfterTheGlyphInHand();
    void importNeverOutlivesItsDialog();
};

void ImportRunTest::everythingFromAnInstalledFont_data() {
    QTest::addColumn<bool>("professional");
    QTest::newRow("standard") << false;
    QTest::newRow("professional") << true;
}

void ImportRunTest::everythingFromAnInstalledFont() {
    QFETCH(bool, professional);
    Session session;
    if (professional) session.dialog->optImpPro->click();
    session.Import();

    QVERIFY(!session.dialog->isVisible());
    QCOMPARE(session.dialog->result(), int(QDialog::Accepted));
    // Every one of the 256 entries is written, including those of codes that draw nothing.
    QCOMPARE(ChangedEntries(session.table), Codes(0, 255));
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code)
        QCOMPARE(int(session.table[code].ScreenX), 0);
    const Glyph& space = session.table[' '];
    // A glyph without ink still gets a size: one column, with one row in the standard mode and
    // eight in the professional one.
    QCOMPARE(int(space.Width), 1);
    QCOMPARE(int(space.Height), professional ? 8 : 1);
    QVERIFY(!HasInk(space));
    QVERIFY(HasInk(session.table['A']));
    QVERIFY(HasInk(session.table[0xC9]));  // É
    // Codes that are no character of the Western code page draw nothing.
    QVERIFY(!HasInk(session.table[0x81]));
    if (professional) {
        // The blank rows above a capital are cut off and counted instead.
        QVERIFY(session.table['A'].ScreenY > 0);
        // The rows counted in ScreenY are no longer part of the glyph, so it is lower than the
        // same letter from a standard import.
        QVERIFY(session.table['A'].Height < Reference()['A'].Height);
    } else {
        QVERIFY(session.table['A'] == Reference()['A']);
        QCOMPARE(int(session.table['A'].ScreenY), 0);
    }
}

void ImportRunTest::rangeGoesToItsTargets_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("firstTarget");
    QTest::newRow("own codes") << QString() << 65;
    QTest::newRow("to 0") << QStringLiteral("0") << 0;
    // The range 65 to 90 has 26 codes, so from 230 the last one lands on 230 + 25 = 255.
    QTest::newRow("to 230, the last that fits") << QStringLiteral("230") << 230;
}

void ImportRunTest::rangeGoesToItsTargets() {
    QFETCH(QString, start);
    QFETCH(int, firstTarget);
    Session session;
    session.Range(QStringLiteral("65"), QStringLiteral("90"), start);
    session.Import();

    QVERIFY(!session.dialog->isVisible());
    // Nothing outside the 26 targets may change, which also shows that the source codes stay
    // untouched when a start code moves the glyphs elsewhere.
    QCOMPARE(ChangedEntries(session.table), Codes(firstTarget, firstTarget + 25));
    for (int code = 65; code <= 90; ++code)
        QVERIFY(session.table[firstTarget + code - 65] == Reference()[code]);
    // Holds the first code written: the range's own first code, 65, if the start box is empty,
    // otherwise the start code.
    QCOMPARE(int(session.dialog->initChar), firstTarget);
}

void ImportRunTest::invalidInputIsRefused_data() {
    QTest::addColumn<bool>("symbols");
    QTest::addColumn<QStringList>("boxes");
    // The range's boxes take only digits, and their refusals stay silent; a start code for
    // the symbols is typed freely, and its refusal says why.
    QTest::addColumn<QString>("said");
    // Each number is valid alone, but 240 + 25 = 265 lies past the end of the table.
    QTest::newRow("range past 255") << false << QStringList{"65", "90", "240"} << "";
    QTest::newRow("last before first") << false << QStringList{"90", "65", ""} << "";
    QTest::newRow("first of 256") << false << QStringList{"256", "256", ""} << "";
    QTest::newRow("last of 256") << false << QStringList{"0", "256", ""} << "";
    QTest::newRow("start of 256") << false << QStringList{"0", "0", "256"} << "";
    // Twenty nines do not fit in 64 bits. The conversion has to fail here and not wrap round to
    // some small code.
    QTest::newRow("huge first") << false << QStringList{"99999999999999999999", "1", ""} << "";
    QTest::newRow("first empty") << false << QStringList{"", "90", ""} << "";
    QTest::newRow("last empty") << false << QStringList{"65", "", ""} << "";
    QTest::newRow("no symbols") << true << QStringList{"", "7"} << "";
    QTest::newRow("symbol start above 255")
        << true << QStringList{"A", "256"}
        << "The symbols cannot start at code \"256\": give a whole number from 0 to 255.";
    // The last of three symbols from 254 goes to 254 + 2 = 256, one too far. The message counts
    // the symbols and names that code.
    QTest::newRow("symbols past 255")
        << true << QStringList{"ABC", "254"}
        << "The 3 symbols cannot start at code 254: the last would go to code 256, past 255.";
    QTest::newRow("symbol start no number")
        << true << QStringList{"A", "x"}
        << "The symbols cannot start at code \"x\": give a whole number from 0 to 255.";
    QTest::newRow("symbol start negative")
        << true << QStringList{"A", "-1"}
        << "The symbols cannot start at code \"-1\": give a whole number from 0 to 255.";
    // The symbol has no code in the Western code page and is skipped. That leaves nothing to
    // import, which is refused like an empty box.
    QTest::newRow("only symbols without a code") << true << QStringList{"\u4e2d", ""} << "";
}

void ImportRunTest::invalidInputIsRefused() {
    QFETCH(bool, symbols);
    QFETCH(QStringList, boxes);
    QFETCH(QString, said);
    Session session;
    if (symbols)
        session.Symbols(boxes[0], boxes[1]);
    else
        session.Range(boxes[0], boxes[1], boxes[2]);
    const GlyphTable before = session.table;
    const QStringList shown = session.Import();

    QVERIFY(session.dialog->isVisible());
    QVERIFY(session.table == before);
    // A single "Ready" means more than an unchanged label: the watcher saw no other text, so no
    // progress was shown before the refusal.
    QCOMPARE(shown, QStringList{"Ready"});
    // Import is disabled while it runs, so after a refusal it must be usable for another try.
    QVERIFY(session.dialog->cmdImport->isEnabled());
    if (said.isEmpty()) {
        QVERIFY(session.fake.messages.empty());
        return;
    }
    QCOMPARE(session.fake.messages.size(), std::size_t(1));
    QCOMPARE(session.fake.messages.front().text, said);
    QCOMPARE(session.fake.messages.front().icon, QMessageBox::Warning);
    // The focus goes to the box at fault, ready for correction.
    QCOMPARE(session.dialog->focusWidget(), session.dialog->Text4);
}

void ImportRunTest::symbolsGoToTheirCodes_data() {
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QList<int>>("targets");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("own codes") << QStringLiteral("AB") << QString() << QList<int>{65, 66}
                               << QList<int>{65, 66} << QStringList{"50%", "100%", "Ready"};
    // The symbols are placed in the order typed, not by code: B, 66, goes to 200 and A, 65, to
    // 201.
    QTest::newRow("from a start code")
        << QStringLiteral("BA") << QStringLiteral("200") << QList<int>{200, 201}
        << QList<int>{66, 65} << QStringList{"50%", "100%", "Ready"};
    QTest::newRow("up to 255") << QStringLiteral("AB") << QStringLiteral("254")
                               << QList<int>{254, 255} << QList<int>{65, 66}
                               << QStringList{"50%", "100%", "Ready"};
    // A symbol with no one-byte code is skipped; é is 233 in the Western code page.
    QTest::newRow("skipping what has no code")
        << QStringLiteral("\u4e2d\u00e9") << QString() << QList<int>{233} << QList<int>{233}
        << QStringList{"100%", "Ready"};
}

void ImportRunTest::symbolsGoToTheirCodes() {
    QFETCH(QString, symbols);
    QFETCH(QString, start);
    QFETCH(QList<int>, targets);
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, shown);
    Session session;
    session.Symbols(symbols, start);
    QCOMPARE(session.Import(), shown);

    QVERIFY(!session.dialog->isVisible());
    // ChangedEntries() gives rising codes, while the targets follow the order of the symbols. A
    // copy is sorted, because targets[i] must still pair with codes[i] below.
    QList<int> sortedTargets = targets;
    std::sort(sortedTargets.begin(), sortedTargets.end());
    QCOMPARE(ChangedEntries(session.table), sortedTargets);
    for (int i = 0; i < targets.size(); ++i)
        QVERIFY(session.table[targets[i]] == Reference()[codes[i]]);
}

void ImportRunTest::fullRangeShowsItsProgress() {
    Session session;
    session.Range(QStringLiteral("0"), QStringLiteral("255"), QString());
    const QStringList shown = session.Import();
    // More than three texts means that at least one step was seen between "0%", "100%" and
    // "Ready".
    QVERIFY(shown.size() > 3);
    QCOMPARE(shown.front(), QStringLiteral("0%"));
    QCOMPARE(shown[shown.size() - 2], QStringLiteral("100%"));
    QCOMPARE(shown.back(), QStringLiteral("Ready"));
    QVERIFY(shown.contains(QStringLiteral("37%")));
    QVERIFY(!session.dialog->isVisible());

    Session single;
    // First and last are equal, so their difference is zero. Progress must not be worked out by
    // dividing by it: one glyph goes straight to 100%.
    single.Range(QStringLiteral("7"), QStringLiteral("7"), QString());
    QCOMPARE(single.Import(), (QStringList{"100%", "Ready"}));
    QCOMPARE(ChangedEntries(single.table), QList<int>{7});
}

void ImportRunTest::cancelStopsAfterTheGlyphInHand() {
    Session session;
    bool disabledMeanwhile = false;
    const QStringList shown = session.Import([&](const QString& text) {
        // Overwritten at each new text, so it tells the button's state at the last one seen.
        disabledMeanwhile = !session.dialog->cmdImport->isEnabled();
        if (text == QStringLiteral("10%")) session.dialog->cmdCancel->click();
    });
    QVERIFY(disabledMeanwhile);
    QVERIFY(!session.dialog->isVisible());
    QCOMPARE(session.dialog->result(), int(QDialog::Rejected));
    // A cancelled import leaves its last progress in the label, where a finished one returns to
    // "Ready".
    QCOMPARE(shown.back(), QStringLiteral("10%"));
    // 10% is shown after code 26 and before code 28 is drawn; the import stops there.
    const QList<int> changed = ChangedEntries(session.table);
    // Guards the calls of back() below, which need a list that is not empty.
    QVERIFY(!changed.isEmpty());
    // Cancelling takes nothing back: the glyphs drawn so far stay in the table, as an unbroken run
    // from code 0, although the result is Rejected.
    QCOMPARE(changed, Codes(0, changed.back()));
    QVERIFY(changed.back() >= 26 && changed.back() <= 27);
}

void ImportRunTest::importNeverOutlivesItsDialog() {
    Session session;
    session.Import([&](const QString& text) {
        // Deletes the dialog while its own Import click is still running further up the stack. The
        // import has to notice this and not touch the dialog again.
        if (text == QStringLiteral("5%")) delete session.dialog;
    });
    QVERIFY(session.dialog.isNull());
    const QList<int> changed = ChangedEntries(session.table);
    // 5% of 256 codes is about 13, so an entry of 20 or more would mean that drawing went on after
    // the dialog was gone.
    QVERIFY(!changed.isEmpty() && changed.back() < 20);
}

QTEST_MAIN(ImportRunTest)
#include "ImportRun_test.moc"
