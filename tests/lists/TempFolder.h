/*
 * Gives one test a freshly created folder under the system temporary directory, named with a
 * random number, and removes it with everything in it when the object is destroyed. File builds
 * paths inside the folder, and Write and Read go through the text file helpers.
 */
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "text/FileIo.h"

namespace morvalen::testing {

// A folder of its own for one test, removed with everything in it at the end.
class TempFolder {
  public:
    TempFolder() {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() / ("morvalen-lists-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    // Removal errors land in ec, so the destructor does not throw.
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // Copying is deleted, so two objects can never both remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(std::string_view name) const { return (m_path / name).string(); }

    // Returns the full path, so the test can hand it straight to the code under test.
    std::string Write(std::string_view name, std::string_view bytes) const {
        const std::string path = File(name);
        text::WriteFileAtomically(path, bytes);
        return path;
    }

    static std::string Read(const std::string& path) {
        std::string bytes;
        text::ReadWholeFile(path, bytes);
        return bytes;
    }

    const std::filesystem::path& Path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

}  // namespace morvalen::testing
