/*
 * Maps profile sections and keys to QSettings keys and reads the language and hardware values,
 * opening a new QSettings at a fixed place for each call. Numbers are read through ReadNumber, so
 * an absent value and one that is not a number both give none.
 */
#include "app/Settings.h"

#include <memory>

#include "resources/ui/QtText.h"

namespace morvalen {
namespace {

// QSettings reads the slash as a group separator: "Settings", "Language" becomes group Settings,
// key Language.
QString ProfileKey(const std::string& section, const std::string& key) {
    return FromUtf8(section) + QLatin1Char('/') + FromUtf8(key);
}

// The temporary QSettings is destroyed at the end of the caller's expression, which writes pending
// changes.
std::unique_ptr<QSettings> LanguageStore() {
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Orvel\\Lang"),
                                       QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QStringLiteral("Orvel"), QStringLiteral("Lang"));
#endif
}

std::unique_ptr<QSettings> HardwareStore() {
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Orvel\\Tovar\\Hardware"),
                                       QSettings::NativeFormat);
#else
    // The group makes the key "Card" stand as "Hardware/Card" in Tovar.conf.
    auto settings = std::make_unique<QSettings>(QStringLiteral("Orvel"), QStringLiteral("Tovar"));
    settings->beginGroup(QStringLiteral("Hardware"));
    return settings;
#endif
}

std::optional<int> ReadNumber(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    if (!value.isValid()) {
        return std::nullopt;
    }
    bool ok = false;
    const int number = value.toInt(&ok);
    // A stored "12" gives 12; "abc" gives none.
    return ok ? std::optional<int>(number) : std::nullopt;
}

}  // namespace

CSettingsProfileStore::CSettingsProfileStore()
    : m_settings(QStringLiteral("Orvel"), QStringLiteral("Morvalen")) {}

int CSettingsProfileStore::GetInt(const std::string& section, const std::string& key,
                                  int defaultValue) const {
    return ReadNumber(m_settings, ProfileKey(section, key)).value_or(defaultValue);
}

void CSettingsProfileStore::SetInt(const std::string& section, const std::string& key, int value) {
    m_settings.setValue(ProfileKey(section, key), value);
}

std::string CSettingsProfileStore::GetString(const std::string& section, const std::string& key,
                                             const std::string& defaultValue) const {
    const QVariant value = m_settings.value(ProfileKey(section, key));
    // Any stored value is turned into text, with no check of its type.
    return value.isValid() ? ToUtf8(value.toString()) : defaultValue;
}

void CSettingsProfileStore::SetString(const std::string& section, const std::string& key,
                                      const std::string& value) {
    m_settings.setValue(ProfileKey(section, key), FromUtf8(value));
}

std::optional<int> CSettings::LanguageValue() const {
    return ReadNumber(*LanguageStore(), QStringLiteral("Lang"));
}

void CSettings::SetLanguageValue(int value) {
    LanguageStore()->setValue(QStringLiteral("Lang"), value);
}

std::optional<int> CSettings::HardwareCard() const {
    return ReadNumber(*HardwareStore(), QStringLiteral("Card"));
}

void CSettings::SetHardwareCard(int value) {
    HardwareStore()->setValue(QStringLiteral("Card"), value);
}

}  // namespace morvalen
