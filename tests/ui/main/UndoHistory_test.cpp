// Edit > Undo and Redo over every kind of change to the font, the history's length and what
// it keeps.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>
#include <functional>
#include <map>

#include "font/FontFile.h"
#include "support/ArchiveBuilder.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDialog.h"
#include "support/SampleFont.h"
#include "support/TempDir.h"
#include "ui/common/FontChange.h"
#include "ui/editor/frmEdit.h"
#include "ui/import/frmImport.h"

using namespace orvex;
using orvex::testing::GlyphFromRows;
using orvex::testing::MainWindowFixture;

namespace {

// Glyph 65 is 3 wide, which is the width the label must show again after an undo.
GlyphTable StartFont() {
    GlyphTable table;
    table.MakeBlank();
    table[65] = GlyphFromRows({".#.", "#.#", "###"}, 1, 2);
    table[66] = GlyphFromRows({"##", "#."}, 0, 3);
    return table;
}

// Fills each code, so no blank start is needed. The last two arguments repeat as a pair only after
// 35 codes, so neighbouring glyphs differ and one restored to the wrong code is noticed.
GlyphTable OtherFont() {
    GlyphTable table;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code)
        table[code] = GlyphFromRows({"#.", ".#", "##"}, code % 5, code % 7);
    return table;
}

testing::Bytes FontFileBytes(const GlyphTable& table) {
    return EncodeFont(table).value();
}

}  // namespace

class UndoHistoryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    QString Path(const QString& name) const { return folder_->filePath(name); }
    // The file is closed when this returns, so the bytes are on disk before the window opens it. A
    // failed QVERIFY leaves only this helper, and the caller goes on.
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Each kind of step, as a user takes it through the window.
    std::map<QString, std::function<void(MainWindowFixture&)>> Steps() {
        // The keys serve twice: as data row names and as the text expected after "&Undo " and
        // "&Redo ".
        return {
            {"New", [](MainWindowFixture& f) { f.window->mnuFileNew->trigger(); }},
            {"Open",
             [this](MainWindowFixture& f) {
                 Write("other.ldc", testing::QBytes(FontFileBytes(OtherFont())));
                 f.desktop.fileReplies.push_back(Path("other.ldc"));
                 f.window->mnuFileOpen->trigger();
             }},
            {"Open From Archive",
             [this](MainWindowFixture& f) {
                 Write("ress.hqr", testing::QBytes(testing::BuildArchive(
                                       {testing::TestEntry{testing::SampleBytes(300, 1)},
                                        testing::TestEntry{FontFileBytes(OtherFont())}})));
                 f.desktop.fileReplies.push_back(Path("ress.hqr"));
                 f.window->mnuFileOpenAr->trigger();
             }},
            {"Edit Glyph",
             [](MainWindowFixture& f) {
                 // Set up before the click, because the click does not return until the modal
                 // editor has closed.
                 testing::OnNextModal<frmEdit>([](frmEdit* editor) {
                     QVERIFY(editor);
                     editor->WorkGlyph = GlyphFromRows({"####", "#..#"}, 4, 5);
                     editor->cmdOK->click();
                 });
                 f.window->cmdEdit->click();
             }},
            {"Import",
             [](MainWindowFixture& f) {
                 // Queued before the dialog opens, as the click on cmdChange inside it asks for a
                 // font.
                 f.desktop.fontReplies.push_back(QFont(QStringLiteral("DejaVu Sans"), 12));
                 testing::OnNextModal<frmImport>([](frmImport* dialog) {
                     QVERIFY(dialog);
                     dialog->cmdChange->click();
                     dialog->Option1->click();
                     dialog->Text1->setText("65");
                     dialog->Text2->setText("70");
                     dialog->Text3->setText("65");
                     dialog->cmdImport->click();
                 });
                 f.window->mnuEditImport->trigger();
             }},
            {"Paste Glyph",
             [](MainWindowFixture& f) {
                 QImage image(3, 2, QImage::Format_RGB32);
                 image.fill(Qt::black);
                 QGuiApplication::clipboard()->setImage(image);
                 f.window->mnuEditPasteGlyph->trigger();
             }},
        };
    }

private Q_SLOTS:
    void init() { folder_ = std::make_unique<QTemporaryDir>(orvex::testing::TestTempRoot()); }

    void eachStepUndoesAndRedoesExactly_data() {
        QTest::addColumn<QString>("step");
        // Only the names are used here. The actions run later, once init() has made a fresh folder
        // for the row.
        for (const auto& [name, action] : Steps()) QTest::newRow(qPrintable(name)) << name;
    }
    void eachStepUndoesAndRedoesExactly() {
        QFETCH(QString, step);
        MainWindowFixture f;
        f.Load(StartFont());
        f.window->CurrentEntry = 65;
        // The temporary map lives until the end of this statement, so the action may safely run
        // from it.
        Steps().at(step)(f);
        // Taken from the table instead of spelled out, so the redo check works for steps whose
        // exact result depends on the system, such as an import from a font.
        const GlyphTable after = f.table;
        // Without this, a step that did nothing would pass the comparisons of the table below.
        QVERIFY(!(after == StartFont()));
        QVERIFY(f.desktop.messages.empty());
        // One step however many glyphs changed; it also shows that Load() left nothing in the
        // history.
        QCOMPARE(f.document.History().count(), 1);
        QCOMPARE(f.window->mnuEditUndo->text(), "&Undo " + step);
        QVERIFY(f.window->mnuEditUndo->isEnabled());
        QVERIFY(!f.window->mnuEditRedo->isEnabled());

        f.window->mnuEditUndo->trigger();
        QVERIFY(f.table == StartFont());
        // Compares what a save would write, beside the equality of the tables.
        QVERIFY(FontFileBytes(f.table) == FontFileBytes(StartFont()));
        QVERIFY(f.window->lblInfo->text().contains("Width: 3"));
        QCOMPARE(f.window->mnuEditRedo->text(), "&Redo " + step);
        QCOMPARE(f.window->mnuEditUndo->text(), QString("&Undo"));
        QVERIFY(!f.window->mnuEditUndo->isEnabled());

        f.window->mnuEditRedo->trigger();
        QVERIFY(f.table == after);
        QVERIFY(
            f.window->lblInfo->text().contains(QStringLiteral("Width: %1").arg(after[65].Width)));
        QCOMPARE(f.window->CurrentEntry, 65);
    }

    // A step that changes nothing is not worth undoing.
    void nothingChangedIsNoStep() {
        MainWindowFixture f;
        f.Load(StartFont());
        // OK on an untouched editor stores an equal glyph, which must not count as a change.
        testing::OnNextModal<frmEdit>([](frmEdit* editor) { editor->cmdOK->click(); });
        f.window->cmdEdit->click();
        // An empty reply stands for a file dialog closed without a choice.
        f.desktop.fileReplies.push_back(std::nullopt);
        f.window->mnuFileOpen->trigger();
        QCOMPARE(f.document.History().count(), 0);
        QCOMPARE(f.window->mnuEditUndo->text(), QString("&Undo"));
    }

    // The history holds the last hundred steps, each undone and redone exactly.
    void keepsTheLastHundredSteps() {
        MainWindowFixture f;
        GlyphTable large;
        for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
            large[code].Width = large[code].Height = 200;
            large[code].Pixels = PixelGrid(200, 200);
        }
        // This is a step too, so 151 are made in all. The states begin after it, with states[0]
        // the large font.
        f.document.ReplaceFont(large, QStringLiteral("Open"));
        std::vector<GlyphTable> states{f.table};
        for (int i = 0; i < 150; ++i) {
            Glyph glyph = f.table[i % 256];
            // i stays below 150, so each pass changes a different glyph. Pass 149, for example,
            // inks column 149 of row 2 in glyph 149 and sets its ScreenX to 149.
            glyph.Pixels.Set(i % 200, i % 7, PixelGrid::kInk);
            glyph.ScreenX = std::int16_t(i);
            f.document.StoreGlyph(i % 256, glyph, "Edit Glyph");
            states.push_back(f.table);
        }
        QUndoStack& stack = f.document.History();
        QVERIFY(FontDocument::kUndoLimit >= 100);
        QCOMPARE(stack.count(), FontDocument::kUndoLimit);

        // Undoing everything kept goes back, state by state, to the one before the oldest
        // step kept.
        for (int undone = 1; undone <= FontDocument::kUndoLimit; ++undone) {
            f.window->mnuEditUndo->trigger();
            // There are 151 states, so the first undo must give states[149]. With a limit of 100
            // the last gives states[50]. The index is unsigned, so a limit above 150 would wrap
            // it.
            QVERIFY(f.table == states[states.size() - 1 - undone]);
        }
        QVERIFY(!stack.canUndo());
        while (stack.canRedo()) f.window->mnuEditRedo->trigger();
        QVERIFY(f.table == states.back());
    }

    // A step keeps only the glyphs it changed, so a one-glyph step costs one glyph twice
    // however large the font, and undoing it leaves every other glyph as it is.
    void aStepTouchesOnlyItsOwnGlyphs() {
        // Works on a bare table without a document. The change writes to this table on undo and
        // redo, so the table is declared first and outlives it.
        GlyphTable table = StartFont();
        const GlyphTable before = table;
        table[65] = GlyphFromRows({"#"});
        table[200] = GlyphFromRows({"##"});
        std::unique_ptr<FontChange> change = FontChange::Since(table, before, "Edit Glyphs");
        QVERIFY(change);
        // Equal tables give a null pointer instead of an empty step.
        QVERIFY(!FontChange::Since(table, table, "Nothing"));

        // Another glyph changed after the step (as a later step would) is not the step's.
        table[66] = GlyphFromRows({"###"});
        // Undo must put back 65 and 200 but keep the new 66. A step that restored a whole copy of
        // the font would lose it.
        GlyphTable expected = before;
        expected[66] = table[66];
        change->undo();
        QVERIFY(table == expected);
        // Changed between undo and redo, this glyph must survive the redo in the same way.
        table[67] = GlyphFromRows({"#", "#"});
        expected[67] = table[67];
        expected[65] = GlyphFromRows({"#"});
        expected[200] = GlyphFromRows({"##"});
        change->redo();
        QVERIFY(table == expected);
    }

    // A new step after an undo drops the undone one, as in any editor.
    void aNewStepDropsTheRedo() {
        // No font is loaded, so the document starts equal to a default GlyphTable, which the last
        // check relies on.
        MainWindowFixture f;
        f.document.StoreGlyph(10, GlyphFromRows({"#"}), "Edit Glyph");
        f.window->mnuEditUndo->trigger();
        f.document.StoreGlyph(20, GlyphFromRows({"##"}), "Edit Glyph");
        QVERIFY(!f.window->mnuEditRedo->isEnabled());
        f.window->mnuEditUndo->trigger();
        // One undo is enough to reach the start, since the change to glyph 10 was undone earlier
        // and its step is gone.
        QVERIFY(f.table == GlyphTable());
    }
};

// Supplies the application object that the widgets and the clipboard need. The moc include below
// is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(UndoHistoryTest)
#include "UndoHistory_test.moc"
