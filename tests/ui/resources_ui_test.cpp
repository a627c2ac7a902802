// What every Qt part shares: the crossing between bytes and Qt text, and the one place every
// message and question goes through.
#include <QtTest>
#include <string>

#include "resources/ui/GroupedNumber.h"
#include "resources/ui/QtText.h"
#include "resources/ui/UserMessages.h"
#include "tests/ui/RecordedMessages.h"

using namespace morvalen;

class ResourcesUiTest : public QObject {
    Q_OBJECT

  private slots:
    // Counts in the UI language's grouping, whatever the system's locale.
    void groupedNumber() {
        QCOMPARE(GroupedNumber(Language::German, 1234567), QStringLiteral("1.234.567"));
        QCOMPARE(GroupedNumber(Language::English, 1234567), QStringLiteral("1,234,567"));
        QCOMPARE(GroupedNumber(Language::German, 999), QStringLiteral("999"));
        QCOMPARE(GroupedNumber(Language::English, 0), QStringLiteral("0"));
    }

    void utf8RoundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("umlaut and euro")
            << QByteArray("Polarit\xC3\xA4t \xE2\x82\xAC") << QStringLiteral("Polarität €");
        QTest::newRow("NUL inside") << QByteArray("a\0b", 3)
                                    << QString(QStringLiteral("a") + QChar::Null + "b");
    }

    void utf8RoundTrip() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const std::string utf8 = bytes.toStdString();
        QCOMPARE(FromUtf8(utf8), text);
        QCOMPARE(ToUtf8(text), utf8);
    }

    void pathRoundTrip_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QByteArray("/lists/a.msl") << QStringLiteral("/lists/a.msl");
        QTest::newRow("umlaut") << QByteArray("/Messstellen/\xC3\xBC.msl")
                                << QStringLiteral("/Messstellen/ü.msl");
        QTest::newRow("Windows separators")
            << QByteArray("C:\\lists\\b.snl") << QStringLiteral("C:\\lists\\b.snl");
    }

    void pathRoundTrip() {
        QFETCH(QByteArray, path);
        QFETCH(QString, text);
        const std::string bytes = path.toStdString();
        QCOMPARE(FromPath(bytes), text);
        QCOMPARE(ToPath(text), bytes);
    }

    void systemTextIsTheLocalesText() {
        // The reason as the C library words it; the locale of the test run is UTF-8 or plain C.
        QCOMPARE(FromSystemText("No such file or directory"), QStringLiteral("No such file or directory"));
        QCOMPARE(FromSystemText(""), QString());
    }

    // A replacement holds while it lives; an inner one gives way to the outer one again.
    void scopedMessagesNestAndRestore() {
        test::RecordedMessages outer;
        {
            test::RecordedMessages inner;
            inner.answer = [] { return true; };
            QVERIFY(UserMessages().Question(nullptr, "t", "inner?"));
            UserMessages().Warning(nullptr, "t", "to inner");
            QCOMPARE(inner.Texts(), (QStringList{"inner?", "to inner"}));
        }
        QVERIFY(!UserMessages().Question(nullptr, "Morvalen", "outer?"));
        QCOMPARE(outer.Texts(), QStringList{"outer?"});
        QCOMPARE(outer.shown[0].kind, test::RecordedMessages::Kind::Question);
        QCOMPARE(outer.shown[0].title, QStringLiteral("Morvalen"));
    }
};

QTEST_GUILESS_MAIN(ResourcesUiTest)
#include "resources_ui_test.moc"
