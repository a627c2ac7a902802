#include "lists/ListFile.h"

#include <algorithm>
#include <cstring>

#include "table/LongSensorSlots.h"
#include "text/LineReader.h"

namespace morvalen {
namespace {

constexpr std::string_view kTagPrefix = "Sen:";
constexpr std::string_view kLongVariantName = "Vaskrel2";
// An untagged long-layout header without its bridge columns (its last three) has this many names.
constexpr std::size_t kNamesWithoutBridge = kSensorSlotBridgeType;

constexpr std::string_view kBridgeNamesGerman[] = {"Br.Typ", "Br.Vers.", "Active"};
constexpr std::string_view kBridgeNamesEnglish[] = {"Br. type", "Br. pow.", "Active"};

std::string_view StripQuotes(std::string_view name) {
    while (!name.empty() && name.front() == '"')
        name.remove_prefix(1);
    while (!name.empty() && name.back() == '"')
        name.remove_suffix(1);
    return name;
}

std::string_view DropLeadingBlanks(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

// The lines of a list file. A CR that ends the file ends its last line as the CR of a CR LF
// would; the line it ends may be empty.
class ListLines {
  public:
    explicit ListLines(std::string_view bytes) : m_reader(WithoutFinalCr(bytes)) {
        m_emptyLastLine = bytes.ends_with('\r') && (bytes.size() == 1 || bytes[bytes.size() - 2] == '\n');
    }

    bool Next(std::string_view& line) {
        if (m_reader.Next(line))
            return true;
        if (!m_emptyLastLine)
            return false;
        m_emptyLastLine = false;
        line = {};
        return true;
    }

  private:
    static std::string_view WithoutFinalCr(std::string_view bytes) {
        if (bytes.ends_with('\r'))
            bytes.remove_suffix(1);
        return bytes;
    }

    text::LineReader m_reader;
    bool m_emptyLastLine = false;
};

// The line feeds in bytes: about the rows a list file holds, so the table is sized once.
std::size_t LineFeeds(std::string_view bytes) {
    std::size_t count = 0;
    for (const char *p = bytes.data(), *end = p + bytes.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr;
         ++p)
        ++count;
    return count;
}

void AppendRow(RowView row, std::size_t nameCount, std::string& out) {
    const std::size_t count = std::max(row.size(), nameCount);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            out += '\t';
        out += SlotText(row, i);
    }
    // Reading drops the tab that ends a line, so an empty last field past the columns needs one
    // more tab to come back.
    if (row.size() > nameCount && row[row.size() - 1].empty())
        out += '\t';
}

std::string Serialize(bool byteOrderMark, const std::vector<std::string>& headerNames, const RowTable& rows,
                      bool vaskrel4) {
    std::size_t size = kByteOrderMark.size() + kLongVariantTag.size() + 2;
    for (const std::string& name : headerNames)
        size += name.size() + 3;
    for (RowView row : rows) {
        size += 3 + std::max(row.size(), headerNames.size());
        for (std::size_t slot = 0; slot < row.size(); ++slot)
            size += row[slot].size();
    }
    std::string out;
    out.reserve(size);
    if (byteOrderMark)
        out += kByteOrderMark;
    if (vaskrel4) {
        out += kLongVariantTag;
        out += "\r\n";
    }
    for (std::size_t i = 0; i < headerNames.size(); ++i) {
        if (i > 0)
            out += '\t';
        out += '"';
        out += headerNames[i];
        out += '"';
    }
    out += "\r\n";
    for (RowView row : rows) {
        AppendRow(row, headerNames.size(), out);
        out += "\r\n";
    }
    return out;
}

}  // namespace

void SplitListLine(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t pos = 0;
    while (pos < line.size()) {
        // A plain loop: find_first_of probes the whole set for every byte.
        std::size_t stop = pos;
        while (stop < line.size() && line[stop] != '\t' && line[stop] != '\n')
            ++stop;
        if (stop == line.size()) {
            fields.push_back(line.substr(pos));
            return;
        }
        fields.push_back(line.substr(pos, stop - pos));
        pos = stop + 1;
    }
    // A line that is empty from the start, or ends right after a separator, adds nothing.
}

void ParseListFile(std::string_view bytes, bool vaskrel4, Language language, ListHeader& header,
                   RowTable& rows) {
    header.names.clear();
    header.longVariant = false;
    header.byteOrderMark = bytes.starts_with(kByteOrderMark);
    if (header.byteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    ListLines reader(bytes);
    std::string_view line;
    if (!reader.Next(line))
        return;
    if (line.starts_with(kTagPrefix)) {
        header.longVariant = line.substr(kTagPrefix.size()).starts_with(kLongVariantName);
        if (!reader.Next(line))
            line = {};
    }
    std::vector<std::string_view> fields;
    SplitListLine(line, fields);
    header.names.reserve(fields.size() + std::size(kBridgeNamesGerman));
    for (const std::string_view name : fields)
        header.names.emplace_back(StripQuotes(name));
    if (vaskrel4 && !header.longVariant && fields.size() == kNamesWithoutBridge) {
        const auto& bridge = language == Language::English ? kBridgeNamesEnglish : kBridgeNamesGerman;
        header.names.insert(header.names.end(), std::begin(bridge), std::end(bridge));
    }
    // Data lines of 16 fields need no bridge fields of their own: slots past a row's end read
    // as empty and are written as empty fields.
    rows.reserve(rows.size() + LineFeeds(bytes) + 1, fields.size());
    while (reader.Next(line)) {
        SplitListLine(DropLeadingBlanks(line), fields);
        rows.AppendRow(fields);
    }
}

text::FileResult ReadListFile(const std::string& path, bool vaskrel4, Language language, ListHeader& header,
                              RowTable& rows) {
    std::string bytes;
    text::FileResult result = text::ReadWholeFile(path, bytes);
    if (!result.ok()) {
        header = ListHeader();
        return result;
    }
    ParseListFile(bytes, vaskrel4, language, header, rows);
    return result;
}

std::string SerializeListFile(const std::vector<std::string>& headerNames, const RowTable& rows,
                              bool vaskrel4) {
    return Serialize(false, headerNames, rows, vaskrel4);
}

std::string SerializeListFile(const ListHeader& header, const RowTable& rows, bool vaskrel4) {
    return Serialize(header.byteOrderMark, header.names, rows, vaskrel4);
}

text::FileResult WriteListFile(const std::string& path, const std::vector<std::string>& headerNames,
                               const RowTable& rows, bool vaskrel4) {
    return text::WriteFileAtomically(path, SerializeListFile(headerNames, rows, vaskrel4));
}

text::FileResult WriteListFile(const std::string& path, const ListHeader& header, const RowTable& rows,
                               bool vaskrel4) {
    return text::WriteFileAtomically(path, SerializeListFile(header, rows, vaskrel4));
}

}  // namespace morvalen
