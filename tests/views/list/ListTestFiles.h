#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "text/FileIo.h"

namespace morvalen::test {

// A folder of its own under the system's temporary folder, removed with the object.
class TempFolder {
  public:
    TempFolder() {
        // A random tag keeps test programs that run at the same time apart.
        static const unsigned tag = std::random_device()();
        static int counter = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("morvalen_listview_" + std::to_string(tag) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes bytes to a file of the folder and gives its path.
    std::string Write(const std::string& name, std::string_view bytes) const {
        const std::string path = (m_path / name).string();
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::string Path(const std::string& name) const { return (m_path / name).string(); }

  private:
    std::filesystem::path m_path;
};

// A file that opens but cannot be read (the memory file of this process refuses reading at
// offset 0), or an empty text where the platform has none.
inline std::string UnreadableFile() {
    const std::string path = "/proc/self/mem";
    std::string bytes;
    return text::ReadWholeFile(path, bytes).status == text::FileStatus::ReadError ? path : std::string();
}

// A DBC file with a standard and an extended message; signal names sort as Speed, Zeta, alpha.
inline constexpr std::string_view kTwoMessageDbc =
    "VERSION \"\"\n"
    "\n"
    "BO_ 100 Engine: 8 Node\n"
    " SG_ Speed : 0|16@1+ (0.25,0) [0|0] \"km/h\" Node\n"
    " SG_ alpha : 16|8@1+ (1,-40) [0|0] \"deg\" Node\n"
    "\n"
    "BO_ 2147484000 Extended: 8 Node\n"
    " SG_ Zeta : 8|8@1- (1,0) [0|0] \"\" Node\n";

// A measurement point list: header in quotes, CR LF, a backslash in a field.
inline constexpr std::string_view kMeasurementPointList =
    "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\t\"Polarit\xE4t\"\t\"von\"\t\"bis\"\r\n"
    "10\tDruck\tbar\tpositiv\t0\t16\r\n"
    "2\tTemp C:\\x\t\xB0"
    "C\tpositiv\t-40\t150\r\n"
    "7\tA\r\n";

}  // namespace morvalen::test
