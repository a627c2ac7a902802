// The settings object: the profile store over QSettings, the language and hardware values at
// their own locations, and the language choice.
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "app/Settings.h"
#include "app/UiLanguage.h"
#include "tests/ui/TestSettings.h"

using namespace morvalen;

// Lets std::optional<int> and Language serve as data columns and QFETCH types in
// chooseUiLanguage_data.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(morvalen::Language)

class SettingsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        test::PointSettingsAt(m_dir.path());
    }

    // Clears all three stores before each slot, so a value written by one slot never reaches the
    // next; the language and hardware stores are separate from the Morvalen profile.
    void init() {
        for (const char* application : {"Morvalen", "Lang", "Tovar"}) {
            QSettings(QStringLiteral("Orvel"), QString::fromLatin1(application)).clear();
        }
    }

    // A profile section and key map to a QSettings group and key: section "Window size" with key
    // "Rechteck" reads back through plain QSettings as "Window size/Rechteck".
    void profileMapsSectionAndKey() {
        CSettings settings;
        settings.Profile().SetString("Window size", "Rechteck", "0010 0010 0500 0400");
        settings.Profile().SetInt("ColumWidthCAN", "col3", 77);
        const QSettings stored(QStringLiteral("Orvel"), QStringLiteral("Morvalen"));
        QCOMPARE(stored.value(QStringLiteral("Window size/Rechteck")).toString(),
                 QStringLiteral("0010 0010 0500 0400"));
        QCOMPARE(stored.value(QStringLiteral("ColumWidthCAN/col3")).toInt(), 77);
    }

    void profileRoundTripAndDefaults() {
        {
            // This CSettings is destroyed at the end of the inner scope before the second one
            // reads, so the values must have reached the store and not only the object.
            CSettings settings;
            settings.Profile().SetInt("Einstellung", "SortColumn", -3);
            // A value with multi-byte UTF-8 sequences must come back byte for byte as std::string.
            settings.Profile().SetString("Einstellung", "Text",
                                         "Gr\xC3\xB6\xC3\x9F"
                                         "e");
        }
        CSettings settings;
        const CProfileStore& profile = settings.Profile();
        QCOMPARE(profile.GetInt("Einstellung", "SortColumn", 0), -3);
        QCOMPARE(profile.GetString("Einstellung", "Text", ""), std::string("Gr\xC3\xB6\xC3\x9F"
                                                                           "e"));
        // A missing key gives the caller's default: 60 for the number and "dflt" for the text.
        QCOMPARE(profile.GetInt("Einstellung", "Missing", 60), 60);
        QCOMPARE(profile.GetString("Einstellung", "Missing", "dflt"), std::string("dflt"));
        // A value that is no number reads as the caller's default, like a missing one.
        QCOMPARE(profile.GetInt("Einstellung", "Text", 5), 5);
    }

    void languageAndHardwareValues() {
        CSettings settings;
        // Before anything is written both values are absent (nullopt), not 0.
        QCOMPARE(settings.LanguageValue(), std::nullopt);
        QCOMPARE(settings.HardwareCard(), std::nullopt);
        settings.SetLanguageValue(1);
        settings.SetHardwareCard(14);
        QCOMPARE(settings.LanguageValue(), std::optional<int>(1));
        QCOMPARE(settings.HardwareCard(), std::optional<int>(14));
        // Each value lives at its own place, outside the profile.
        QCOMPARE(
            QSettings(QStringLiteral("Orvel"), QStringLiteral("Lang")).value(QStringLiteral("Lang")).toInt(),
            1);
        QCOMPARE(QSettings(QStringLiteral("Orvel"), QStringLiteral("Tovar"))
                     .value(QStringLiteral("Hardware/Card"))
                     .toInt(),
                 14);
        // Setting the language must not add a "Lang" key to the profile store.
        QVERIFY(
            !QSettings(QStringLiteral("Orvel"), QStringLiteral("Morvalen")).contains(QStringLiteral("Lang")));
    }

    void unreadableValuesAreAbsent() {
        // Non-numeric text in both places: "x" for the language and "vierzehn" for the card must
        // read as absent, not as 0.
        QSettings(QStringLiteral("Orvel"), QStringLiteral("Lang"))
            .setValue(QStringLiteral("Lang"), QStringLiteral("x"));
        QSettings(QStringLiteral("Orvel"), QStringLiteral("Tovar"))
            .setValue(QStringLiteral("Hardware/Card"), QStringLiteral("vierzehn"));
        CSettings settings;
        QCOMPARE(settings.LanguageValue(), std::nullopt);
        QCOMPARE(settings.HardwareCard(), std::nullopt);
    }

    // A stored 0 gives German and a stored 1 English whatever the locale; with no value only an
    // English locale gives English, and French falls to German; a stored 2 is treated like no
    // value, so en_US gives English and de_AT German.
    void chooseUiLanguage_data() {
        QTest::addColumn<std::optional<int>>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Language>("expected");
        QTest::newRow("0 on an English system") << std::optional<int>(0) << "en_US" << Language::German;
        QTest::newRow("1 on a German system") << std::optional<int>(1) << "de_DE" << Language::English;
        QTest::newRow("none on a German system") << std::optional<int>() << "de_DE" << Language::German;
        QTest::newRow("none on an English system") << std::optional<int>() << "en_GB" << Language::English;
        QTest::newRow("none on a French system") << std::optional<int>() << "fr_FR" << Language::German;
        QTest::newRow("2 on an English system") << std::optional<int>(2) << "en_US" << Language::English;
        QTest::newRow("2 on a German system") << std::optional<int>(2) << "de_AT" << Language::German;
    }

    void chooseUiLanguage() {
        QFETCH(std::optional<int>, value);
        QFETCH(QString, locale);
        QFETCH(Language, expected);
        // The locale is built from the row's name, so the result does not depend on the machine's
        // own locale.
        QCOMPARE(ChooseUiLanguage(value, QLocale(locale)), expected);
    }

  private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(SettingsTest)
#include "app_settings_test.moc"
