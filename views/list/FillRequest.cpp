#include "views/list/ShownFiles.h"

#include <system_error>

namespace morvalen {
namespace {

std::vector<std::string> SelectedFileOf(const CBrenaDoc& doc, Category category) {
    const std::string* path = doc.SelectedFile(category);
    return path != nullptr ? std::vector<std::string>{*path} : std::vector<std::string>{};
}

}  // namespace

std::vector<std::string> ShownFiles(const CBrenaDoc& doc, FillKind kind) {
    switch (kind) {
        case FillKind::Can:
            if (doc.SelectionIndex(Category::Can) == kAllFiles)
                return doc.List(Category::Can).files;
            return SelectedFileOf(doc, Category::Can);
        case FillKind::Fibex:
            return SelectedFileOf(doc, Category::Fibex);
        case FillKind::Msl:
            return SelectedFileOf(doc, Category::Msl);
        case FillKind::Sensor:
            return SelectedFileOf(doc, Category::Sensor);
        case FillKind::None:
            break;
    }
    return {};
}

FileStamp StampOf(const std::string& path) {
    std::error_code error;
    const std::filesystem::path file(path);
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(file, error);
    if (error)
        return {};
    stamp.modified = std::filesystem::last_write_time(file, error);
    if (error)
        return {};
    stamp.exists = true;
    return stamp;
}

}  // namespace morvalen
