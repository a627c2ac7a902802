#pragma once

#include <string>

namespace morvalen {

// The application's profile: integers and texts by section and key; a missing value gives
// the caller's default. The Qt layer provides it over QSettings; tests use a map.
class CProfileStore {
  public:
    virtual ~CProfileStore() = default;
    virtual int GetInt(const std::string& section, const std::string& key, int defaultValue) const = 0;
    virtual void SetInt(const std::string& section, const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) const = 0;
    virtual void SetString(const std::string& section, const std::string& key, const std::string& value) = 0;
};

}  // namespace morvalen
