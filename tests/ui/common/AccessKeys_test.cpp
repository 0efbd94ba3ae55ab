#include <QTest>

#include "ui/common/AccessKeys.h"

using namespace orvex;

// Captions from data get letters of their own: a word's first letter where it is free,
// another letter of the caption where it is not, none where the caption has no free letter.
class AccessKeysTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachCaptionGetsAFreeLetter_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QStringList>("keyed");
        QTest::newRow("first letters")
            << QStringList{"Western", "Greek"} << QString() << QStringList{"&Western", "&Greek"};
        QTest::newRow("a later word's first letter")
            << QStringList{"Cyrillic", "Central European"} << QString()
            << QStringList{"&Cyrillic", "Central &European"};
        QTest::newRow("any free letter") << QStringList{"Turkish", "Hebrew", "Thai"} << QString()
                                         << QStringList{"&Turkish", "&Hebrew", "Th&ai"};
        QTest::newRow("letters taken before, in any case")
            << QStringList{"File", "Font"} << QStringLiteral("f") << QStringList{"F&ile", "F&ont"};
        QTest::newRow("an ampersand is shown")
            << QStringList{"R&D"} << QStringLiteral("R") << QStringList{"R&&&D"};
        QTest::newRow("no letter free")
            << QStringList{"Ab", "Ba", "ab"} << QString() << QStringList{"&Ab", "&Ba", "ab"};
    }
    void eachCaptionGetsAFreeLetter() {
        QFETCH(QStringList, captions);
        QFETCH(QString, taken);
        QFETCH(QStringList, keyed);
        QCOMPARE(WithAccessKeys(captions, taken), keyed);
    }
};

QTEST_MAIN(AccessKeysTest)
#include "AccessKeys_test.moc"
