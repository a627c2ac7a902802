// Window placement: the "Rechteck" text, the profile values, the round trip of the three
// window states through the profile, and stored rectangles that no screen shows.
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "app/Settings.h"
#include "app/WindowPlacement.h"
#include "tests/support/MapProfile.h"
#include "tests/ui/TestSettings.h"

using namespace morvalen;

using test::MapProfile;

class PlacementTest : public QObject {
    Q_OBJECT

  private slots:
    // Points the settings at the temporary directory before any test runs, so the CSettings
    // objects made in roundTripThroughProfile read and write there.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        test::PointSettingsAt(m_dir.path());
    }

    void formatRechteck_data() {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        // The text holds left, top, left + width and top + height, each padded to four characters:
        // 10 + 490 gives 0500 and 10 + 390 gives 0400.
        QTest::newRow("default") << QRect(10, 10, 490, 390) << "0010 0010 0500 0400";
        QTest::newRow("four digits") << QRect(1200, 300, 800, 700) << "1200 0300 2000 1000";
        // A minus sign takes one of the four characters, so -8 is written -008; the far edges are
        // -8 + 1936 = 1928 and -8 + 1096 = 1088.
        QTest::newRow("negative left") << QRect(-8, -8, 1936, 1096) << "-008 -008 1928 1088";
    }

    void formatRechteck() {
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(FormatRechteck(rect)), text);
        // Parsing the text back must give the same rectangle, so the format loses nothing for
        // these values.
        QCOMPARE(ParseRechteck(text.toStdString()), rect);
    }

    void parseRechteckFaults_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("rect");
        // Missing numbers read as 0; the reads start at fixed positions whatever the text holds.
        QTest::newRow("two numbers") << "0100 0200" << QRect(100, 200, -100, -200);
        QTest::newRow("one digit") << "7" << QRect(7, 0, -7, 0);
        QTest::newRow("letters") << "abcd efgh" << QRect(0, 0, 0, 0);
        // The five-digit left value is still read whole, and the width follows as 500 - 10000.
        QTest::newRow("five-digit left") << "10000 0010 0500 0400" << QRect(10000, 10, 500 - 10000, 400 - 10);
    }

    void parseRechteckFaults() {
        QFETCH(QString, text);
        QFETCH(QRect, rect);
        QCOMPARE(ParseRechteck(text.toStdString()), rect);
    }

    void missingProfileGivesDefault() {
        MapProfile profile;
        const WindowPlacement placement = ReadWindowPlacement(profile);
        // The default is the same rectangle as QRect(10, 10, 490, 390), written by its corners,
        // with the window neither minimised nor maximised.
        QCOMPARE(placement.normal, QRect(QPoint(10, 10), QPoint(499, 399)));
        QVERIFY(!placement.icon);
        QVERIFY(!placement.maximized);
        // An empty stored text still gives the default, although parsing text without digits gives
        // a zero rectangle.
        profile.SetString("Window size", "Rechteck", "");
        QCOMPARE(ReadWindowPlacement(profile).normal, QRect(10, 10, 490, 390));
    }

    void profileValues() {
        MapProfile profile;
        // The braces fill the normal rectangle, then the minimised flag, then the maximised flag.
        WriteWindowPlacement(profile, WindowPlacement{QRect(20, 30, 400, 300), true, true});
        QCOMPARE(profile.GetString("Window size", "Rechteck", ""), std::string("0020 0030 0420 0330"));
        // The fallback of -1 tells a stored value from a missing one; both flags are stored as 1.
        QCOMPARE(profile.GetInt("Window size", "icon", -1), 1);
        QCOMPARE(profile.GetInt("Window size", "maximized", -1), 1);
    }

    void roundTripThroughProfile_data() {
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("normal") << false << false;
        QTest::newRow("maximised") << false << true;
        QTest::newRow("minimised from normal") << true << false;
        QTest::newRow("minimised from maximised") << true << true;
    }

    void roundTripThroughProfile() {
        QFETCH(bool, icon);
        QFETCH(bool, maximized);
        const QRect normal(40, 50, 600, 420);
        {
            QWidget window;
            ApplyWindowPlacement(window, WindowPlacement{normal, icon, maximized});
            QCOMPARE(window.windowState().testFlag(Qt::WindowMinimized), icon);
            QCOMPARE(window.windowState().testFlag(Qt::WindowMaximized), maximized);
            CSettings settings;
            WriteWindowPlacement(settings.Profile(), CaptureWindowPlacement(window));
        }
        // The next run reads what the last one stored.
        CSettings settings;
        const WindowPlacement stored = ReadWindowPlacement(settings.Profile());
        QCOMPARE(stored, (WindowPlacement{normal, icon, maximized}));

        QWidget window;
        ApplyWindowPlacement(window, stored);
        // The normal rectangle comes back while the window is still minimised or maximised.
        QCOMPARE(window.normalGeometry(), normal);
        // Restoring leaves the minimised state for the one it was minimised from.
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        QCOMPARE(window.isMaximized(), maximized);
        // Clearing every state must give back exactly the stored rectangle.
        window.setWindowState(Qt::WindowNoState);
        QCOMPARE(window.geometry(), normal);
    }

    void placementOnScreens_data() {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("screenCount");
        QTest::addColumn<bool>("kept");
        // Screen 1 is 1920 x 1080 at the origin, screen 2 a 1280 x 1024 one to its right.
        QTest::newRow("inside") << QRect(100, 100, 800, 600) << 1 << true;
        // From -700 the 800-pixel width reaches 100, so 100 pixels show on screen 1, and that is
        // enough to keep it.
        QTest::newRow("partly off to the left, 100 shown") << QRect(-700, 100, 800, 600) << 1 << true;
        QTest::newRow("on the second screen") << QRect(2000, 100, 800, 600) << 2 << true;
        // With only screen 1, which ends at x 1920, a window at x 2000 shows nothing.
        QTest::newRow("where a second screen was") << QRect(2000, 100, 800, 600) << 1 << false;
        QTest::newRow("far right") << QRect(9000, 100, 800, 600) << 2 << false;
        QTest::newRow("above") << QRect(100, -2000, 800, 600) << 1 << false;
        // Only 1920 - 1900 = 20 by 1080 - 1060 = 20 pixels show, which is too little.
        QTest::newRow("only a corner shows") << QRect(1900, 1060, 800, 600) << 1 << false;
        QTest::newRow("zero width") << QRect(100, 100, 0, 600) << 1 << false;
        // The parsed left of 500 lies right of the 100 read as the right edge, which gives a width
        // of -400.
        QTest::newRow("right before left") << ParseRechteck("0500 0100 0100 0400") << 1 << false;
        QTest::newRow("two numbers only") << ParseRechteck("0100 0200") << 1 << false;
        QTest::newRow("too small to grab") << QRect(100, 100, 20, 600) << 1 << false;
        QTest::newRow("no screen at all") << QRect(100, 100, 800, 600) << 0 << false;
    }

    void placementOnScreens() {
        QFETCH(QRect, rect);
        QFETCH(int, screenCount);
        QFETCH(bool, kept);
        const QList<QRect> screens =
            QList<QRect>{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)}.mid(0, screenCount);
        // A kept rectangle keeps the maximised flag too, and a dropped one gives a default
        // WindowPlacement whichever the flag was.
        for (const bool maximized : {false, true}) {
            const WindowPlacement stored{rect, false, maximized};
            QCOMPARE(PlacementOnScreens(stored, screens), kept ? stored : WindowPlacement{});
        }
    }

    void firstStartRectangleIsTwoThirdsCentred_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("expected");
        // Two thirds of 1920 by 1080 is 1280 by 720, centred at (1920 - 1280) / 2 = 320 and (1080
        // - 720) / 2 = 180.
        QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << QRect(320, 180, 1280, 720);
        // The division truncates: 1040 * 2 / 3 = 693, and (1040 - 693) / 2 = 173.5 becomes 173.
        QTest::newRow("with a task bar") << QRect(0, 0, 1920, 1040) << QRect(320, 173, 1280, 693);
        // The offset adds the screen's left edge: 1920 + (1280 - 853) / 2 = 2133, and (1024 - 682)
        // / 2 = 171.
        QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QRect(2133, 171, 853, 682);
    }

    void firstStartRectangleIsTwoThirdsCentred() {
        QFETCH(QRect, screen);
        QFETCH(QRect, expected);
        QCOMPARE(FirstStartRectangle(screen), expected);
    }

    void offScreenRectangleOpensAsAtTheFirstStart() {
        // The test platform has one screen at the origin, smaller than 5000 pixels.
        QWidget window;
        ApplyWindowPlacement(window, WindowPlacement{QRect(5000, 5000, 600, 400), false, false});
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // A rectangle that no screen shows is replaced by the first-start one for the primary
        // screen's available area, and the window is shown.
        QCOMPARE(window.normalGeometry(), FirstStartRectangle(screen));
        QVERIFY(window.isVisible());
    }

    void nothingStoredOpensTwoThirdsOfTheScreenCentred() {
        QWidget window;
        ApplyWindowPlacement(window, ReadWindowPlacement(MapProfile()));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Even the default read from an empty profile opens as two thirds of the available area,
        // centred.
        QCOMPARE(window.normalGeometry().center(), FirstStartRectangle(screen).center());
        QCOMPARE(window.normalGeometry().width(), screen.width() * 2 / 3);
        QCOMPARE(window.normalGeometry().height(), screen.height() * 2 / 3);
    }

  private:
    // Lives as long as the test object, so the settings stay in place for every test function.
    QTemporaryDir m_dir;
};

QTEST_MAIN(PlacementTest)
#include "app_placement_test.moc"
