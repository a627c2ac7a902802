#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/BrenaDoc.h"
#include "document/SessionMode.h"
#include "text/FileIo.h"

namespace morvalen {

// Commands of the category menus that add existing files or create a new list.
inline constexpr int kCmdAddMslLists = 32773;
inline constexpr int kCmdNewMslList = 32782;
inline constexpr int kCmdAddCanFiles = 32783;
inline constexpr int kCmdAddSensorLists = 32784;
inline constexpr int kCmdNewSensorList = 32785;
inline constexpr int kCmdAddFibexFiles = 32788;

// The file dialog of a command: its category, whether it creates a file (save dialog) or
// adds existing ones (open dialog, several files), default extension, filter (string id,
// or the fixed text when the id is 0) and title string id.
struct CatalogueCommandInfo {
    int command = 0;
    Category category = Category::Can;
    bool createsFile = false;
    std::string_view defaultExtension;
    int filterId = 0;
    std::string_view fixedFilter;
    int titleId = 0;
};

// The dialog description of one of the six commands; nullptr for any other id.
const CatalogueCommandInfo* FindCatalogueCommand(int command);

// A filter text "description|pattern|...||" as a dialog name filter: one
// "description (pattern)" entry per pair (the description alone when it already ends with
// ')'), entries joined by ";;".
std::string NameFilterFromFilterText(std::string_view filterText);

// Appends the paths to the category's list in order, each setting the last location to its
// folder part, then sends hint 1. No paths (a cancelled dialog): nothing changes, no hint.
void AddExistingFiles(CBrenaDoc& doc, Category category, const std::vector<std::string>& paths);

// The category a file is catalogued in by its extension (any letter case): "dbc" CAN, "xml"
// FIBEX, "msl" measurement point lists, "snl" sensor lists; nothing for any other file.
std::optional<Category> CategoryByExtension(std::string_view path);

// The header of a new measurement point list (UTF-8): six column names, no line end.
inline constexpr std::string_view kMslListHeader = "MNr\tMessstelle\tEinheit\tPolarit\xC3\xA4t\tvon\tbis";

// The string id of a new sensor list's header: the long layout with its tag line in
// Vaskrel4 mode, else the short layout.
int SensorListHeaderId(const SessionMode& mode);

// The bytes of a new list file from its header text: code page 1252, every "\n" as CR LF.
std::string NewListFileBytes(std::string_view headerUtf8);

// Sets the category's last location to the whole path, writes the bytes to the file
// atomically and, when that worked, appends the path and sends hint 1. A file that cannot
// be written is not catalogued; the result names the reason.
text::FileResult CreateNewListFile(CBrenaDoc& doc, Category category, const std::string& path,
                                   std::string_view bytes);

}  // namespace morvalen
