/*
 * Describes the six category-menu file commands in one table and does the document side of them.
 * FindCatalogueCommand looks a command up, NameFilterFromFilterText turns its '|'-separated filter
 * text into a dialog filter, and AddExistingFiles or NewListFileBytes with CreateNewListFile
 * change the category's list. CategoryByExtension reads the same table the other way, from a
 * file's extension to its category. A list change ends in one kHintFilesChanged update, sent only
 * when a path was appended.
 */
#include "document/CatalogueCommands.h"

#include "resources/StringIds.h"
#include "text/CodePage.h"

namespace morvalen {
namespace {

// Each category has one entry with createsFile false, so a search over those entries maps each
// extension to one category. A filterId of 0 selects fixedFilter instead.
constexpr CatalogueCommandInfo kCommands[] = {
    {kCmdAddMslLists, Category::Msl, false, "msl", kIdsMslFilter, "", kIdsSelectMslListsTitle},
    {kCmdNewMslList, Category::Msl, true, "msl", kIdsMslFilter, "", kIdsNewMslListTitle},
    {kCmdAddSensorLists, Category::Sensor, false, "snl", kIdsSensorFilter, "", kIdsSelectSensorListsTitle},
    {kCmdNewSensorList, Category::Sensor, true, "snl", kIdsSensorFilter, "", kIdsNewSensorListTitle},
    // Both interfaces show these two filters in the same words.
    {kCmdAddCanFiles, Category::Can, false, "dbc", 0, "CAN dbc (*.dbc)|*.dbc||", kIdsSelectCanFilesTitle},
    {kCmdAddFibexFiles, Category::Fibex, false, "xml", 0, "FIBEX (*.xml)|*.xml||", kIdsSelectFibexFilesTitle},
};

// Takes the text up to the next '|' (or the end) and moves past it.
std::string_view NextField(std::string_view& rest) {
    const size_t bar = rest.find('|');
    const std::string_view field = rest.substr(0, bar);
    // With no '|' left, the whole rest is the last field and rest becomes empty, which ends the
    // caller's loop.
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    return field;
}

}  // namespace

const CatalogueCommandInfo* FindCatalogueCommand(int command) {
    for (const CatalogueCommandInfo& info : kCommands) {
        if (info.command == command) {
            return &info;
        }
    }
    return nullptr;
}

std::string NameFilterFromFilterText(std::string_view filterText) {
    std::string filter;
    std::string_view rest = filterText;
    while (!rest.empty()) {
        const std::string_view description = NextField(rest);
        if (description.empty()) {
            break;  // the closing "||"
        }
        const std::string_view pattern = NextField(rest);
        if (!filter.empty()) {
            filter += ";;";
        }
        filter += description;
        // A description already ending in ')' carries its pattern, as in "CAN dbc (*.dbc)".
        // Otherwise the pattern is appended with its ';' turned into blanks, so
        // "Lists|*.msl;*.snl||" gives "Lists (*.msl *.snl)".
        if (description.back() != ')' && !pattern.empty()) {
            filter += " (";
            for (const char c : pattern) {
                filter += c == ';' ? ' ' : c;
            }
            filter += ')';
        }
    }
    return filter;
}

void AddExistingFiles(CBrenaDoc& doc, Category category, const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return;
    }
    CatalogueList& list = doc.List(category);
    for (const std::string& path : paths) {
        // After the loop the last location is the folder of the last path.
        list.lastLocation = std::string(text::FolderPart(path));
        list.files.push_back(path);
    }
    doc.UpdateAllViews(kHintFilesChanged);
}

std::optional<Category> CategoryByExtension(std::string_view path) {
    // Only the file name is searched, so a dot in a folder name never counts; a name without a dot
    // or ending in one matches no entry.
    const std::string_view name = text::FileNamePart(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    std::string extension(name.substr(dot + 1));
    // Only ASCII letters are lowered, so "A.DBC" gives "dbc" and Category::Can.
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const CatalogueCommandInfo& info : kCommands) {
        if (!info.createsFile && extension == info.defaultExtension)
            return info.category;
    }
    return std::nullopt;
}

int SensorListHeaderId(const SessionMode& mode) {
    return mode.vaskrel4 ? kIdsSensorHeaderLong : kIdsSensorHeaderShort;
}

std::string NewListFileBytes(std::string_view headerUtf8) {
    std::string crlf;
    crlf.reserve(headerUtf8.size() + 4);
    for (const char c : headerUtf8) {
        // Each LF gets a CR before it: "a\nb" becomes "a\r\nb".
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    std::string bytes;
    // The headers are our own table texts, all within code page 1252; should one ever hold
    // a character outside it, writing its UTF-8 beats writing a truncated header.
    if (!text::Utf8ToCp1252(crlf, bytes)) {
        return crlf;
    }
    return bytes;
}

text::FileResult CreateNewListFile(CBrenaDoc& doc, Category category, const std::string& path,
                                   std::string_view bytes) {
    CatalogueList& list = doc.List(category);
    // Set before writing, so even after a failed write the next dialog starts from this path.
    list.lastLocation = path;
    text::FileResult result = text::WriteFileAtomically(path, bytes);
    if (result.ok()) {
        list.files.push_back(path);
        doc.UpdateAllViews(kHintFilesChanged);
    }
    return result;
}

}  // namespace morvalen
