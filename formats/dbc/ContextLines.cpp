#include "formats/dbc/ContextLines.h"

#include <algorithm>

#include "formats/dbc/DbcLineText.h"

namespace morvalen::dbc {
namespace {

constexpr std::string_view kValueKeyword = "VAL_";
constexpr std::string_view kValueTableKeyword = "VAL_TABLE_";
constexpr std::string_view kAttributeKeyword = "BA_";
constexpr std::string_view kAttributeDefaultKeyword = "BA_DEF_DEF_";
constexpr std::string_view kSendersKeyword = "BO_TX_BU_";
constexpr std::string_view kCycleTime = "GenMsgCycleTime";
constexpr std::string_view kValueTableName = "GenSigVtName";
// Names and numbers end at white space and at these.
constexpr std::string_view kWordStops = ";\"";

// Whether line starts with keyword followed by white space (or one of also).
bool StartsStatement(std::string_view line, std::string_view keyword, std::string_view also = {}) {
    return line.size() > keyword.size() && line.starts_with(keyword) &&
           (IsDbcSpace(line[keyword.size()]) || also.find(line[keyword.size()]) != std::string_view::npos);
}

// The word after the white space at pos, and where it ends.
struct Word {
    std::string_view text;
    std::size_t end = 0;
};

Word WordAt(std::string_view line, std::size_t pos) {
    const std::size_t first = SkipSpace(line, pos);
    const std::size_t end = WordEnd(line, first, kWordStops);
    return {line.substr(first, end - first), end};
}

// The string after the white space at pos (its bytes between the quotes, as written) and where it
// ends; none when no string closed on the line stands there.
struct Quoted {
    std::string_view text;
    std::size_t end = 0;
    bool found = false;
};

Quoted QuotedAt(std::string_view line, std::size_t pos) {
    const std::size_t open = SkipSpace(line, pos);
    if (open >= line.size() || line[open] != '"')
        return {};
    const std::size_t close = FindClosingQuote(line, open + 1);
    if (close == std::string_view::npos)
        return {};
    return {line.substr(open + 1, close - open - 1), close + 1, true};
}

// The "VALUE=TEXT" pairs from pos on, joined in scratch.
std::string_view ReadPairs(std::string_view line, std::size_t pos, std::string& scratch) {
    // A pair takes no more room than the line gives it plus one byte, and takes three bytes at
    // least: written in place, with no allocation or check per byte.
    const std::size_t rest = line.size() - std::min(pos, line.size());
    scratch.resize(rest + rest / 3 + 1);
    char* const begin = scratch.data();
    char* out = begin;
    while (true) {
        const Word value = WordAt(line, pos);
        const std::size_t open = SkipSpace(line, value.end);
        if (value.text.empty() || open == line.size() || line[open] != '"')
            break;
        char* const pair = out;
        if (out != begin) {
            *out++ = ';';
            *out++ = ' ';
        }
        out = std::copy(value.text.begin(), value.text.end(), out);
        *out++ = '=';
        out = CopyQuoted(line, open, out, pos);
        if (pos == std::string_view::npos) {
            out = pair;
            break;
        }
    }
    scratch.resize(static_cast<std::size_t>(out - begin));
    return scratch;
}

// The id after a keyword and the word after it, as an attribute names a message or a signal.
struct NamedObject {
    IdRead id;
    Word signal;
};

NamedObject ObjectAt(std::string_view line, std::size_t pos, std::string_view kind) {
    const std::size_t start = SkipSpace(line, pos);
    if (!line.substr(start).starts_with(kind))
        return {};
    NamedObject object;
    object.id = ReadIdAt(line, start + kind.size());
    object.signal = WordAt(line, object.id.end);
    return object;
}

}  // namespace

ValueLine ReadValueLine(std::string_view line, std::string& scratch) {
    if (!StartsStatement(line, kValueKeyword))
        return {};
    const IdRead id = ReadIdAt(line, kValueKeyword.size());
    const Word signal = WordAt(line, id.end);
    if (!id.found || signal.text.empty())
        return {};
    ValueLine read{true, id.id, signal.text, {}};
    // A single word before the end of the statement names a table; pairs have strings.
    const Word first = WordAt(line, signal.end);
    const std::size_t after = SkipSpace(line, first.end);
    if (!first.text.empty() && (after == line.size() || line[after] == ';'))
        read.values.tableName = first.text;
    else
        read.values.pairs = ReadPairs(line, signal.end, scratch);
    return read;
}

ValueTableLine ReadValueTableLine(std::string_view line, std::string& scratch) {
    if (!StartsStatement(line, kValueTableKeyword))
        return {};
    const Word name = WordAt(line, kValueTableKeyword.size());
    if (name.text.empty())
        return {};
    return {name.text, ReadPairs(line, name.end, scratch)};
}

AttributeLine ReadAttributeLine(std::string_view line) {
    if (!StartsStatement(line, kAttributeKeyword))
        return {};
    const Quoted name = QuotedAt(line, kAttributeKeyword.size());
    if (name.text == kCycleTime) {
        const NamedObject message = ObjectAt(line, name.end, "BO_");
        // The value is the word after the id: what ObjectAt reads as a signal name.
        if (message.id.found && !message.signal.text.empty())
            return {AttributeLine::Kind::CycleTime, message.id.id, {}, message.signal.text};
    } else if (name.text == kValueTableName) {
        const NamedObject signal = ObjectAt(line, name.end, "SG_");
        const Quoted table = QuotedAt(line, signal.signal.end);
        if (signal.id.found && !signal.signal.text.empty() && !table.text.empty())
            return {AttributeLine::Kind::ValueTable, signal.id.id, signal.signal.text, table.text};
    }
    return {};
}

std::string_view ReadCycleTimeDefault(std::string_view line) {
    if (!StartsStatement(line, kAttributeDefaultKeyword, "\""))
        return {};
    const Quoted name = QuotedAt(line, kAttributeDefaultKeyword.size());
    return name.text == kCycleTime ? WordAt(line, name.end).text : std::string_view();
}

SendersLine ReadSendersLine(std::string_view line) {
    if (!line.starts_with(kSendersKeyword))
        return {};
    const IdRead id = ReadIdAt(line, kSendersKeyword.size());
    const std::size_t colon = line.find(':', id.end);
    if (!id.found || colon == std::string_view::npos)
        return {};
    const std::size_t end = std::min(line.find(';', colon), line.size());
    return {true, id.id, line.substr(colon + 1, end - colon - 1)};
}

}  // namespace morvalen::dbc
