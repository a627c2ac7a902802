#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "resources/Strings.h"
#include "table/Problem.h"
#include "table/RowTable.h"
#include "text/FileIo.h"

namespace morvalen {

// The first line of a list file written in Vaskrel4 mode.
inline constexpr std::string_view kLongVariantTag = "Sen:Vaskrel2";
// The UTF-8 byte order mark some editors put at the start of a file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Column names of a list file (quotes removed, code page 1252 bytes), whether its tag line
// marked the long sensor layout and whether the file began with a byte order mark.
struct ListHeader {
    std::vector<std::string> names;
    bool longVariant = false;
    bool byteOrderMark = false;
};

// Replaces fields with the tab-separated fields of line: a trailing tab adds no field, an
// empty line has none. The views point into line.
void SplitListLine(std::string_view line, std::vector<std::string_view>& fields);

// Parses list file bytes: replaces header, appends one row per data line to rows (a row holds
// every field of its line, however many, empty ones at its end too). A byte order mark at the
// start is noted in header, not read as text; a CR that ends the file ends its last line. In
// Vaskrel4 mode an untagged 16-name header gets the three bridge names in the UI language.
// Bytes that are not text (a NUL byte, a control byte in the header line, UTF-16) leave header
// empty and append no row. problems, when given, gets those and the lines with more fields than
// the header names, each with the row it belongs to.
void ParseListFile(std::string_view bytes, bool vaskrel4, Language language, ListHeader& header,
                   RowTable& rows, ProblemList* problems = nullptr);

// ParseListFile over a file's contents; a file that cannot be read leaves header empty and rows
// as they were.
text::FileResult ReadListFile(const std::string& path, bool vaskrel4, Language language, ListHeader& header,
                              RowTable& rows, ProblemList* problems = nullptr);

// The file text for header names and rows: tag line in Vaskrel4 mode, quoted names, every row
// with at least one field per name and every field it holds beyond them, lines ended by CR LF.
std::string SerializeListFile(const std::vector<std::string>& headerNames, const RowTable& rows,
                              bool vaskrel4);
// The same, starting with the byte order mark when the file read into header began with one.
std::string SerializeListFile(const ListHeader& header, const RowTable& rows, bool vaskrel4);

// Replaces the file atomically with SerializeListFile; a failure leaves the old file.
text::FileResult WriteListFile(const std::string& path, const std::vector<std::string>& headerNames,
                               const RowTable& rows, bool vaskrel4);
text::FileResult WriteListFile(const std::string& path, const ListHeader& header, const RowTable& rows,
                               bool vaskrel4);

}  // namespace morvalen
