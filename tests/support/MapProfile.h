/*
 * Implements the profile store interface in memory with two maps keyed by section and key, one for
 * integers and one for texts, so tests can preset and inspect values directly. Each integer write
 * is also appended to writes in call order, repeats included; text writes are not recorded.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "document/ProfileStore.h"

namespace morvalen::test {

// A profile in memory that also records the order of integer writes.
class MapProfile : public CProfileStore {
  public:
    // A missing key gives defaultValue; a stored value is returned even if it equals the default.
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const override {
        const auto found = values.find({section, key});
        return found == values.end() ? defaultValue : found->second;
    }
    void SetInt(const std::string& section, const std::string& key, int value) override {
        values[{section, key}] = value;
        writes.emplace_back(section, key);
    }
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const override {
        const auto found = texts.find({section, key});
        return found == texts.end() ? defaultValue : found->second;
    }
    void SetString(const std::string& section, const std::string& key, const std::string& value) override {
        texts[{section, key}] = value;
    }

    std::map<std::pair<std::string, std::string>, int> values;
    std::map<std::pair<std::string, std::string>, std::string> texts;
    // One entry per SetInt call, so a test can check both the order and the number of writes.
    std::vector<std::pair<std::string, std::string>> writes;
};

}  // namespace morvalen::test
