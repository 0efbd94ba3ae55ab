// The progress an import shows after each glyph.
#include <QtTest>

#include "render/ImportPlan.h"

using namespace orvex;

namespace {

// Percentages by the step's number from 0.
using Percentages = QMap<int, int>;

// The percentages of a plan.
Percentages Percents(const ImportInput& input) {
    const std::optional<ImportPlan> plan = PlanImport(input, 0);
    Percentages percents;
    // A refused plan gives an empty map, which the test then reports as a wrong number of steps.
    if (!plan) return percents;
    for (std::size_t i = 0; i < plan->steps.size(); ++i) percents[int(i)] = plan->steps[i].percent;
    return percents;
}

}  // namespace

class ImportPlanTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The share done is worked out in double precision, divided first and then multiplied,
    // and its whole part shown, so that 29 of 100 shows 28 rather than 29.
    void progressIsTheWholePartOfTheShareInDoublePrecision_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        QTest::addColumn<Percentages>("expected");
        // A range counts from 0 to its last step: step 29 is 29 / 100 * 100, which comes out just
        // under 29 in double precision and shows 28.
        QTest::newRow("range 0 to 100") << int(ImportMode::Range) << 101
                                        << Percentages{{0, 0},   {28, 28}, {29, 28}, {30, 30},
                                                       {57, 56}, {58, 57}, {59, 59}, {100, 100}};
        // Symbols count the step itself as done, so step 0 of 50 already shows 2. Step 28 is 29 /
        // 50 * 100, just under 58, and shows 57.
        QTest::newRow("50 symbols")
            << int(ImportMode::Symbols) << 50 << Percentages{{0, 2}, {27, 56}, {28, 57}, {49, 100}};
        // Here the share is the step over 255: step 26 gives 10.19 and shows 10, and only the last
        // step reaches 100.
        QTest::newRow("everything")
            << int(ImportMode::Everything) << 256
            << Percentages{{0, 0}, {26, 10}, {95, 37}, {254, 99}, {255, 100}};
        // The only step is also the last, so its share would be 0 / 0; it has to show 100.
        QTest::newRow("range of one code") << int(ImportMode::Range) << 1 << Percentages{{0, 100}};
    }
    void progressIsTheWholePartOfTheShareInDoublePrecision() {
        QFETCH(int, mode);
        QFETCH(int, count);
        QFETCH(Percentages, expected);
        // One input serves the three modes: the range fields span `count` codes and the symbol
        // list holds `count` codes, so the mode alone decides which of them matters.
        ImportInput input;
        input.mode = ImportMode(mode);
        input.rangeFirst = QStringLiteral("0");
        // The last code is included in the range: a count of 101 runs from 0 to 100.
        input.rangeLast = QString::number(count - 1);
        input.symbolCodes.assign(std::size_t(count), 'A');
        const Percentages percents = Percents(input);
        // Checked before the percentages because looking up a missing step in a const QMap yields
        // 0, which would pass for an expected 0.
        QCOMPARE(percents.size(), count);
        for (auto [step, percent] : expected.asKeyValueRange())
            QVERIFY2(percents[step] == percent, qPrintable(QStringLiteral("step %1: %2%, not %3%")
                                                               .arg(step)
                                                               .arg(percents[step])
                                                               .arg(percent)));
    }
};

QTEST_MAIN(ImportPlanTest)
#include "ImportPlan_test.moc"
