#include "formats/dbc/DbcReader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "formats/dbc/DbcLineText.h"
#include "formats/dbc/SignalChanges.h"
#include "text/CodePage.h"
#include "text/LineReader.h"
#include "text/NumberFormat.h"
#include "text/NumberRead.h"

namespace morvalen {
namespace {

using dbc::Find;
using dbc::kNone;
using dbc::LinePos;
using dbc::Take;

constexpr std::string_view kUnsignedIntel = "Unsigned Intel";
constexpr std::string_view kSignedIntel = "Signed Intel";
constexpr std::string_view kUnsignedMotorola = "Unsigned Motorola";
constexpr std::string_view kSignedMotorola = "Signed Motorola";

constexpr std::string_view kValueTypeKeyword = "SIG_VALTYPE_";

// The message whose signals the following signal lines describe, with its cells formatted once.
struct CurrentMessage {
    uint32_t source = 0;  // the file's source in the table: how its rows are decoded
    int32_t id = 0;
    std::string idText = "0";
    std::string_view idWidth;  // empty until the first message line of the file
    std::string dataLengthText = "0";
};

// Whether the whole file is valid UTF-8; plain ASCII, most of any DBC file, is passed over
// eight bytes at a time.
bool IsUtf8File(std::string_view bytes) {
    std::size_t k = 0;
    for (; k + 8 <= bytes.size(); k += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + k, 8);
        if (word & 0x8080808080808080ull)
            break;
    }
    return text::IsValidUtf8(bytes.substr(k));
}

// The lines that start, after white space, with "SG_": an upper bound of the rows the bytes add,
// so that the table and the index are sized once instead of growing (and copying) in steps.
std::size_t CountSignalLines(std::string_view bytes) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        while (pos < bytes.size() && dbc::IsDbcSpace(bytes[pos]))
            ++pos;
        if (bytes.compare(pos, 3, "SG_") == 0)
            ++count;
        const void* lineFeed = std::memchr(bytes.data() + pos, '\n', bytes.size() - pos);
        if (!lineFeed)
            break;
        pos = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - bytes.data()) + 1;
    }
    return count;
}

int32_t Wrap32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

void ReadMessageLine(std::string_view line, CurrentMessage& message) {
    const dbc::CanId id = dbc::NormaliseId(dbc::ReadIntegerAt(line, 4));
    message.id = id.id;
    message.idText = text::FormatInt(id.id);
    message.idWidth = id.extended ? "29" : "11";
    message.dataLengthText = text::FormatInt(dbc::ReadIntegerAt(line, Find(line, ':', 3) + 1));
}

// The format text of the byte order and sign pair after '@'; empty for any other pair.
std::string_view FormatOfPair(std::string_view pair) {
    if (pair == "1+")
        return kUnsignedIntel;
    if (pair == "1-")
        return kSignedIntel;
    if (pair == "0+")
        return kUnsignedMotorola;
    if (pair == "0-")
        return kSignedMotorola;
    return {};
}

// The bytes between the quote at open and its closing quote inside line; empty when not closed.
std::string_view QuotedInLine(std::string_view line, LinePos open) {
    if (open == kNone)
        return {};
    const std::size_t first = static_cast<std::size_t>(open) + 1;
    const std::size_t close = dbc::FindClosingQuote(line, first);
    return close == std::string_view::npos ? std::string_view() : line.substr(first, close - first);
}

// The four format texts, stored once per file and shared by the rows that show them.
class FormatCells {
  public:
    void Set(RowTable& rows, std::size_t row, std::string_view format) {
        std::size_t& first = m_firstRow[Of(format)];
        if (first == kNoRow) {
            rows.SetCell(row, kCanSlotFormat, format);
            first = row;
        } else {
            rows.ShareCell(row, kCanSlotFormat, first, kCanSlotFormat);
        }
    }

  private:
    static constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

    static std::size_t Of(std::string_view format) {
        return format == kUnsignedIntel      ? 0
               : format == kSignedIntel      ? 1
               : format == kUnsignedMotorola ? 2
                                             : 3;
    }

    std::size_t m_firstRow[4] = {kNoRow, kNoRow, kNoRow, kNoRow};
};

void ReadSignalLine(std::string_view line, const CurrentMessage& message, FormatCells& formats,
                    RowTable& rows, CanRowIndex& index) {
    const std::string_view format = FormatOfPair(Take(line, Find(line, '@', 3) + 1, 2));
    if (format.empty())
        return;
    // The name with its multiplexer indicator: every word between the keyword and the colon.
    const LinePos colon = Find(line, ':', 3);
    const std::string_view name =
        colon == kNone ? std::string_view() : dbc::TrimBlanks(Take(line, 3, colon - 3));
    // The index slot of this signal is far away in memory; fetch it while the numbers are read.
    index.Prefetch(message.id, name);
    const int32_t length = dbc::ReadIntegerAt(line, Find(line, '|', 3) + 1);
    int32_t startBit = dbc::ReadIntegerAt(line, colon + 1);
    if (format == kUnsignedMotorola || format == kSignedMotorola)
        startBit = MotorolaStartBit(startBit, length);
    const double factor = dbc::ReadRealAt(line, Find(line, '(', 3) + 1);
    const LinePos comma = Find(line, ',', 3);
    const double offset = dbc::ReadRealAt(line, comma + 1);

    const std::size_t row = rows.AppendRow(kCanRowSlots, message.source);
    std::string scratch;
    rows.SetCell(row, kCanSlotName, dbc::Words(name, scratch));
    rows.SetCell(row, kCanSlotUnit, dbc::StringText(QuotedInLine(line, Find(line, '"', comma)), scratch));
    rows.SetCell(row, kCanSlotId, message.idText);
    rows.SetCell(row, kCanSlotIdWidth, message.idWidth);
    rows.SetCell(row, kCanSlotDataLength, message.dataLengthText);
    rows.SetCell(row, kCanSlotStartBit, text::FormatInt(startBit));
    rows.SetCell(row, kCanSlotLength, text::FormatInt(length));
    formats.Set(rows, row, format);
    rows.SetCell(row, kCanSlotFactor, text::FormatG(factor));
    rows.SetCell(row, kCanSlotOffset, text::FormatG(offset));
    index.AddNext(rows, message.id);
}

// The text of a comment string that is not closed on its line but on a later one, and where
// reading goes on then: just past the line that closes it (the lines between are its text).
struct SpanningString {
    std::string_view quoted;
    std::size_t resume = std::string_view::npos;  // npos: the string is closed on its line or never
};

// The whole file, and from where on no quote of it can close a string (once a search found none,
// later searches would only walk the same bytes again: many unclosed strings must not cost n^2).
struct FileBytes {
    std::string_view bytes;
    std::size_t noCloseFrom;
};

SpanningString FindSpanningString(FileBytes& file, std::string_view line, LinePos open) {
    const std::size_t first = static_cast<std::size_t>(open) + 1;
    if (dbc::FindClosingQuote(line, first) != std::string_view::npos)
        return {};
    const std::string_view bytes = file.bytes;
    const std::size_t lineStart = static_cast<std::size_t>(line.data() - bytes.data());
    const std::size_t lineEnd = lineStart + line.size();
    const std::size_t close =
        lineEnd >= file.noCloseFrom ? std::string_view::npos : dbc::FindClosingQuote(bytes, lineEnd);
    if (close == std::string_view::npos)
        file.noCloseFrom = std::min(file.noCloseFrom, lineEnd);
    // The string ends at its first unescaped quote; where that is no end of the statement the
    // file is malformed there, and the one-line reading (empty text, the next lines read as
    // lines) loses least.
    if (close == std::string_view::npos || !dbc::EndsStatement(bytes, close))
        return {};
    const std::size_t lineFeed = bytes.find('\n', close);
    return {bytes.substr(lineStart + first, close - lineStart - first),
            lineFeed == std::string_view::npos ? bytes.size() : lineFeed + 1};
}

// The message id read at pos and where its digits end; none when no digit follows.
struct IdRead {
    int32_t id = 0;
    std::size_t end = 0;
    bool found = false;
};

IdRead ReadIdAt(std::string_view line, std::size_t pos) {
    IdRead read;
    read.id = dbc::NormaliseId(text::ReadInteger(line, pos, &read.end)).id;
    read.found = read.end > pos;
    return read;
}

// Handles a comment line and returns where reading goes on: SpanningString::resume.
std::size_t ReadCommentLine(FileBytes& file, std::string_view line, const RowTable& rows, CanRowIndex& index,
                            SignalChanges& changes) {
    // The first quote opens the comment's string, whatever kind of comment it is.
    const LinePos open = Find(line, '"', 3);
    if (open == kNone)
        return std::string_view::npos;
    const SpanningString spanning = FindSpanningString(file, line, open);

    // A signal comment: "SG_", the message id and the signal name before the string.
    const LinePos signal = Find(line, "SG_", 3);
    if (signal == kNone || signal > open)
        return spanning.resume;
    const IdRead id = ReadIdAt(line, static_cast<std::size_t>(signal) + 3);
    const LinePos idEnd = static_cast<LinePos>(id.end);
    const std::string_view name = dbc::TrimBlanks(Take(line, idEnd, open - idEnd));
    if (!id.found || name.empty())
        return spanning.resume;
    const std::string_view quoted =
        spanning.resume != std::string_view::npos ? spanning.quoted : QuotedInLine(line, open);
    const uint32_t group = index.GroupOf(rows, id.id, name);
    if (group != CanRowIndex::kNoGroup)
        changes.Comment(group, quoted, rows.size());
    return spanning.resume;
}

void ReadValueTypeLine(std::string_view line, const RowTable& rows, CanRowIndex& index,
                       SignalChanges& changes) {
    if (line.size() < 15)
        return;
    const IdRead id = ReadIdAt(line, kValueTypeKeyword.size());
    const LinePos idEnd = static_cast<LinePos>(id.end);
    const LinePos colon = Find(line, ':', idEnd);
    const std::string_view name = dbc::TrimBlanks(Take(line, idEnd, colon - idEnd));
    std::size_t digitsEnd = 0;
    const std::size_t afterColon = static_cast<std::size_t>(colon) + 1;
    const int32_t valueType = text::ReadInteger(line, afterColon, &digitsEnd);
    if (!id.found || colon == kNone || name.empty() || digitsEnd == afterColon)
        return;
    const uint32_t group = index.GroupOf(rows, id.id, name);
    if (group != CanRowIndex::kNoGroup)
        changes.ValueType(group, valueType, rows.size());
}

}  // namespace

int32_t MotorolaStartBit(int32_t start, int32_t length) {
    const int64_t x = Wrap32(8 * (int64_t{start} / 8) - int64_t{start} % 8 + length + 6);
    return Wrap32(8 * (x / 8) - x % 8 + 7);
}

void ReadDbcBytes(std::string_view bytes, RowTable& rows, CanRowIndex& index) {
    index.CatchUp(rows);
    const std::size_t signalLines = CountSignalLines(bytes);
    rows.reserve(rows.size() + signalLines, kCanRowSlots);
    index.Reserve(signalLines);
    CurrentMessage message;
    message.source = rows.AddSource(IsUtf8File(bytes) ? SourceEncoding::PerCell : SourceEncoding::Cp1252File);
    FormatCells formats;
    SignalChanges changes(index);
    FileBytes file{bytes, bytes.size() + 1};
    text::LineReader reader(bytes);
    std::string_view line;
    while (reader.Next(line)) {
        line = dbc::TrimLeft(line);
        if (line.size() < 3)
            continue;
        const std::string_view keyword = line.substr(0, 3);
        if (keyword == "BO_") {
            ReadMessageLine(line, message);
        } else if (keyword == "SG_") {
            ReadSignalLine(line, message, formats, rows, index);
        } else if (keyword == "CM_") {
            const std::size_t resume = ReadCommentLine(file, line, rows, index, changes);
            if (resume != std::string_view::npos)
                reader = text::LineReader(bytes.substr(resume));
        } else if (line.starts_with(kValueTypeKeyword)) {
            ReadValueTypeLine(line, rows, index, changes);
        }
    }
    changes.Apply(rows);
}

text::FileResult ReadDbcFile(const std::string& path, RowTable& rows, CanRowIndex& index) {
    // A folder or a device in the catalogue is passed over like a file that cannot be opened.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!error && status.type() != std::filesystem::file_type::regular)
        return {text::FileStatus::CannotOpen, "not a regular file"};
    std::string bytes;
    text::FileResult result = text::ReadWholeFile(path, bytes);
    // The table keeps the file's bytes: names, units and comments are referenced where they stand.
    if (result.ok())
        ReadDbcBytes(rows.Hold(std::move(bytes)), rows, index);
    return result;
}

}  // namespace morvalen
