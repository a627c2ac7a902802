/*
 * Turns list files into header and rows and back. Serialize writes the optional byte order mark,
 * the tag line in Vaskrel4 mode, the quoted names and then each row through AppendRow, every line
 * ending in CR LF. SplitListLine splits one line into fields. ParseListFile leaves the reading to
 * ListParser, and ReadListFile and WriteListFile wrap it and SerializeListFile in whole-file
 * reading and atomic writing.
 */
#include "lists/ListFile.h"

#include <algorithm>

#include "lists/ListParser.h"

namespace morvalen {
namespace {

// Writes max(row size, nameCount) tab-separated fields, empty text for missing slots. Example:
// nameCount 2 and row {"a","b",""} give count 3 and "a\tb\t", and the extra tab below makes it
// "a\tb\t\t".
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
    // An estimate of the output size, made so out can be reserved once: the mark, the tag and its
    // CR LF, then per name two quotes and a separator, and per row its separators, CR LF and the
    // bytes of its slots.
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
        // The last field has no separator after it and ends the split.
        if (stop == line.size()) {
            fields.push_back(line.substr(pos));
            return;
        }
        fields.push_back(line.substr(pos, stop - pos));
        // A separator at the very end leaves pos equal to the size, so no empty field follows it.
        pos = stop + 1;
    }
    // A line that is empty from the start, or ends right after a separator, adds nothing.
}

void ParseListFile(std::string_view bytes, bool vaskrel4, Language language, ListHeader& header,
                   RowTable& rows, ProblemList* problems) {
    ListParser parser(bytes, vaskrel4, language, problems);
    // Rows are appended only when the header reads; otherwise rows stay as they were.
    if (parser.ReadHeader(header))
        parser.ReadRows(&rows);
}

text::FileResult ReadListFile(const std::string& path, bool vaskrel4, Language language, ListHeader& header,
                              RowTable& rows, ProblemList* problems) {
    std::string bytes;
    text::FileResult result = text::ReadWholeFile(path, bytes);
    if (!result.ok()) {
        // Only header is cleared on a failed read; rows keep what they held.
        header = ListHeader();
        return result;
    }
    ParseListFile(bytes, vaskrel4, language, header, rows, problems);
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
