// The Vaskrel4 decision at start-up: the hardware value, the question and what is stored.
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "app/Settings.h"
#include "app/Vaskrel4Decision.h"
#include "resources/ui/Texts.h"
#include "tests/ui/RecordedMessages.h"
#include "tests/ui/TestSettings.h"

using namespace morvalen;

class Vaskrel4Test : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // The folder must exist before settings are pointed at it, and because m_dir lives as long
        // as the test object, every test in the run uses the same folder.
        QVERIFY(m_dir.isValid());
        test::PointSettingsAt(m_dir.path());
    }

    // Each row gives whether a hardware value is set, its value, the answer the callback would
    // give, the expected mode, whether the callback runs, and the expected stored value. Values 14
    // and 16 give the mode without asking, and 5 and -1 refuse it without asking even when the
    // answer would be Yes. Values 0 and 6, or a missing value, ask the question. For example, row
    // "6, No" calls the callback once, gets false, returns no mode and keeps 6.
    void decision_data() {
        QTest::addColumn<bool>("hasCard");
        QTest::addColumn<int>("card");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("expectedMode");
        QTest::addColumn<bool>("expectedAsked");
        QTest::addColumn<bool>("expectedHasCard");
        QTest::addColumn<int>("expectedCard");
        QTest::newRow("14: mode, no question") << true << 14 << false << true << false << true << 14;
        QTest::newRow("16: mode, no question, value kept")
            << true << 16 << false << true << false << true << 16;
        QTest::newRow("5: no mode, no question") << true << 5 << true << false << false << true << 5;
        QTest::newRow("-1: no mode, no question") << true << -1 << true << false << false << true << -1;
        QTest::newRow("0, Yes: mode, 14 stored") << true << 0 << true << true << true << true << 14;
        QTest::newRow("6, Yes: mode, 14 stored") << true << 6 << true << true << true << true << 14;
        QTest::newRow("6, No: no mode, value kept") << true << 6 << false << false << true << true << 6;
        QTest::newRow("missing, Yes: mode, 14 stored") << false << 0 << true << true << true << true << 14;
        QTest::newRow("missing, No: nothing stored") << false << 0 << false << false << true << false << 0;
    }

    void decision() {
        QFETCH(bool, hasCard);
        QFETCH(int, card);
        QFETCH(bool, answerYes);
        QFETCH(bool, expectedMode);
        QFETCH(bool, expectedAsked);
        QFETCH(bool, expectedHasCard);
        QFETCH(int, expectedCard);

        // Both settings stores are cleared because a No is recorded apart from the hardware value.
        // A No left over from an earlier row would otherwise stop the question from being asked.
        QSettings(QStringLiteral("Orvel"), QStringLiteral("Tovar")).clear();
        QSettings(QStringLiteral("Orvel"), QStringLiteral("Morvalen")).clear();
        CSettings settings;
        if (hasCard) {
            settings.SetHardwareCard(card);
        }
        // Counting the calls separates "not asked" from "asked and answered No", since both can
        // give a false mode.
        int asked = 0;
        const bool mode = DecideVaskrel4Mode(settings, [&] {
            ++asked;
            return answerYes;
        });
        QCOMPARE(mode, expectedMode);
        QCOMPARE(asked, expectedAsked ? 1 : 0);
        // The stored number is compared only when a value is expected. A missing value answered
        // with No must stay missing.
        QCOMPARE(settings.HardwareCard().has_value(), expectedHasCard);
        if (expectedHasCard) {
            QCOMPARE(*settings.HardwareCard(), expectedCard);
        }
    }

    // No is kept in the user's own profile, the shared hardware value unwritten: the next start
    // does not ask again. The menu's answer Yes stores 14 as the start's does.
    void noIsKeptAndNotAskedAgain() {
        QSettings(QStringLiteral("Orvel"), QStringLiteral("Tovar")).clear();
        QSettings(QStringLiteral("Orvel"), QStringLiteral("Morvalen")).clear();
        CSettings settings;
        int asked = 0;
        const auto no = [&] {
            ++asked;
            return false;
        };
        QVERIFY(!DecideVaskrel4Mode(settings, no));
        // The second start with the same settings returns no mode without calling the callback
        // again, so asked stays 1.
        QVERIFY(!DecideVaskrel4Mode(settings, no));
        QCOMPARE(asked, 1);
        QVERIFY(!settings.HardwareCard().has_value());
        // The No is stored as 1 under Hardware/NotVaskrel4 in the second store, while HardwareCard
        // stays empty.
        QCOMPARE(QSettings(QStringLiteral("Orvel"), QStringLiteral("Morvalen"))
                     .value("Hardware/NotVaskrel4")
                     .toInt(),
                 1);
        // The question still counts as open after a No. Answering Yes through StoreVaskrel4Answer
        // stores 14 and closes it, and a later start then returns the mode without asking.
        QVERIFY(Vaskrel4QuestionOpen(settings));
        QVERIFY(StoreVaskrel4Answer(settings, true));
        QCOMPARE(settings.HardwareCard(), std::optional<int>(14));
        QVERIFY(!Vaskrel4QuestionOpen(settings));
        QVERIFY(DecideVaskrel4Mode(settings, no));
        QCOMPARE(asked, 1);
    }

    // Here -100 marks "no hardware value set", so the test skips SetHardwareCard for it. The
    // question is open for a missing value, 0 or 6, and it is closed for 5 even though 5 gives no
    // mode.
    void questionOpenOnlyWhileTheHardwareValueLeavesIt_data() {
        QTest::addColumn<int>("card");
        QTest::addColumn<bool>("open");
        QTest::newRow("missing") << -100 << true;
        QTest::newRow("0") << 0 << true;
        QTest::newRow("6") << 6 << true;
        QTest::newRow("14") << 14 << false;
        QTest::newRow("16") << 16 << false;
        QTest::newRow("5") << 5 << false;
    }

    void questionOpenOnlyWhileTheHardwareValueLeavesIt() {
        QFETCH(int, card);
        QFETCH(bool, open);
        QSettings(QStringLiteral("Orvel"), QStringLiteral("Tovar")).clear();
        CSettings settings;
        if (card != -100)
            settings.SetHardwareCard(card);
        QCOMPARE(Vaskrel4QuestionOpen(settings), open);
    }

    // The question is asked in the UI language and says what Yes changes.
    void questionIsInTheUiLanguage() {
        test::RecordedMessages messages;
        for (const Language language : {Language::German, Language::English}) {
            // The recorded list is emptied for each language, so Texts() holds only the question
            // shown for that language.
            messages.shown.clear();
            // The answer is not checked here, only the shown text and the title.
            AskIsVaskrel4System(language, nullptr);
            QCOMPARE(messages.Texts(), QStringList{Text(language, kIdsVaskrel4Question)});
            QCOMPARE(messages.shown[0].title, QStringLiteral("Morvalen"));
        }
        // The openings of both resource texts are fixed here, so the test fails if the question's
        // wording changes.
        QVERIFY(Text(Language::German, kIdsVaskrel4Question)
                    .startsWith(QString::fromUtf8("Ist dies ein Vaskrel4-System?")));
        QVERIFY(Text(Language::English, kIdsVaskrel4Question)
                    .startsWith(QStringLiteral("Is this a Vaskrel4 system?")));
    }

  private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(Vaskrel4Test)
#include "app_vaskrel4_test.moc"
