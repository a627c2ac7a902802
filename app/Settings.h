#pragma once

#include <QSettings>
#include <optional>
#include <string>

#include "document/ProfileStore.h"

namespace morvalen {

// The profile of the program, QSettings("Orvel", "Morvalen"): HKCU\Software\Orvel\Morvalen on
// Windows, <config>/Orvel/Morvalen.conf elsewhere. Section and key map to "Section/key".
class CSettingsProfileStore final : public CProfileStore {
  public:
    CSettingsProfileStore();

    int GetInt(const std::string& section, const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& section, const std::string& key, int value) override;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const override;
    void SetString(const std::string& section, const std::string& key, const std::string& value) override;

  private:
    mutable QSettings m_settings;
};

// Every QSettings use of the program. Besides the profile, two values outside it:
//   language value "Lang": Windows HKCU\Software\Orvel\Lang, value Lang;
//                          elsewhere <config>/Orvel/Lang.conf, key "Lang".
//   hardware value "Card": Windows HKCU\SOFTWARE\Orvel\Tovar\Hardware, value Card;
//                          elsewhere <config>/Orvel/Tovar.conf, key "Hardware/Card".
class CSettings {
  public:
    CProfileStore& Profile() { return m_profile; }

    // The language value (0 German, 1 English, others as stored); none when absent or not a number.
    std::optional<int> LanguageValue() const;
    void SetLanguageValue(int value);

    // The hardware type value; none when absent or not a number.
    std::optional<int> HardwareCard() const;
    void SetHardwareCard(int value);

  private:
    CSettingsProfileStore m_profile;
};

}  // namespace morvalen
