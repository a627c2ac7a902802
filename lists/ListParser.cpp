#include "lists/ListParser.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "table/LongSensorSlots.h"
#include "text/AsciiText.h"
#include "text/CodePage.h"

namespace morvalen {
namespace {

constexpr std::string_view kTagPrefix = "Sen:";
constexpr std::string_view kLongVariantName = "Vaskrel2";
// An untagged long-layout header without its bridge columns (its last three) has this many names.
constexpr std::size_t kNamesWithoutBridge = kSensorSlotBridgeType;

constexpr std::string_view kBridgeNamesGerman[] = {"Br.Typ", "Br.Vers.", "Active"};
constexpr std::string_view kBridgeNamesEnglish[] = {"Br. type", "Br. pow.", "Active"};

// Control bytes no text file has; tab, line ends and the form feed some editors write as a page
// break are text.
bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f';
}

std::string_view Trimmed(std::string_view field) {
    while (!field.empty() && text::IsAsciiSpace(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && text::IsAsciiSpace(field.back()))
        field.remove_suffix(1);
    return field;
}

// The digits of text from pos on; returns where they end.
std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text::IsAsciiDigit(text[pos]))
        ++pos;
    return pos;
}

// The integer read the list sorts by takes any digits modulo 2^32: only what fits in 32 bits
// sorts where its value belongs.
bool IsInteger(std::string_view text) {
    std::size_t pos = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-')
        ++pos;
    if (pos == text.size())
        return false;
    int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (!text::IsAsciiDigit(text[pos]))
            return false;
        value = std::min<int64_t>(value * 10 + (text[pos] - '0'), int64_t{1} << 40);
    }
    return value <= (negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1);
}

// The form the real read takes as a whole: sign, digits with at most one point, an exponent.
// A decimal comma is not one: "1,5" sorts as 1.
bool IsReal(std::string_view text) {
    std::size_t pos = text[0] == '+' || text[0] == '-' ? 1 : 0;
    const std::size_t integerEnd = SkipDigits(text, pos);
    std::size_t digits = integerEnd - pos;
    pos = integerEnd;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, pos + 1);
        digits += fractionEnd - pos - 1;
        pos = fractionEnd;
    }
    if (digits == 0)
        return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const std::size_t exponentEnd = SkipDigits(text, exponent);
        if (exponentEnd == exponent)
            return false;
        pos = exponentEnd;
    }
    return pos == text.size();
}

std::string_view StripQuotes(std::string_view name) {
    while (!name.empty() && name.front() == '"')
        name.remove_prefix(1);
    while (!name.empty() && name.back() == '"')
        name.remove_suffix(1);
    return name;
}

std::string_view DropLeadingBlanks(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.substr(line.size()) : line.substr(first);
}

}  // namespace

bool FieldReadsAsNumber(std::string_view field, SortKind kind) {
    field = Trimmed(field);
    if (field.empty())
        return true;
    switch (kind) {
        case SortKind::Integer:
            return IsInteger(field);
        case SortKind::Real:
            return IsReal(field);
        case SortKind::Text:
        case SortKind::IdAndStartBit:
        case SortKind::Hex:
            break;
    }
    return true;
}

ListParser::ListParser(std::string_view bytes, bool vaskrel4, Language language, ProblemList* problems)
    : m_bytes(bytes), m_vaskrel4(vaskrel4), m_language(language), m_problems(problems) {}

bool ListParser::NextLine(std::string_view& line) {
    if (m_reader.Next(line)) {
        ++m_lineNumber;
        return true;
    }
    if (!m_emptyLastLine)
        return false;
    m_emptyLastLine = false;
    line = m_bytes.substr(m_bytes.size());
    ++m_lineNumber;
    return true;
}

void ListParser::Report(ProblemKind kind, std::string_view line, std::string_view at, std::string_view text,
                        std::size_t row) {
    if (m_problems != nullptr)
        m_problems->Add(kind, m_lineNumber, static_cast<std::size_t>(at.data() - line.data()) + 1, text, row);
}

bool ListParser::ReadHeader(ListHeader& header) {
    header = ListHeader();
    m_text = false;
    if (text::LooksLikeUtf16(m_bytes)) {
        // Read as bytes, UTF-16 would give rows of garbage that saving writes back broken.
        if (m_problems != nullptr)
            m_problems->Add(ProblemKind::Utf16Text, 1, 1);
        return false;
    }
    const bool byteOrderMark = m_bytes.starts_with(kByteOrderMark);
    if (byteOrderMark)
        m_bytes.remove_prefix(kByteOrderMark.size());
    // No text holds a NUL byte; binary files nearly always do. Rows of them would be written
    // back as garbage, so nothing of such a file is read.
    if (const std::size_t nul = m_bytes.find('\0'); nul != std::string_view::npos) {
        if (m_problems != nullptr) {
            const std::string_view before = m_bytes.substr(0, nul);
            const std::size_t lineStart = before.rfind('\n') + 1;  // 0 on the first line
            m_problems->Add(ProblemKind::NotText,
                            1 + static_cast<std::size_t>(std::ranges::count(before, '\n')),
                            nul - lineStart + 1);
        }
        return false;
    }
    // A CR that ends the file ends its last line as the CR of a CR LF would; the line it ends
    // may be empty.
    m_emptyLastLine = m_bytes.ends_with('\r') && (m_bytes.size() == 1 || m_bytes[m_bytes.size() - 2] == '\n');
    m_reader = text::LineReader(m_bytes.ends_with('\r') ? m_bytes.substr(0, m_bytes.size() - 1) : m_bytes);
    m_lineNumber = 0;
    header.byteOrderMark = byteOrderMark;
    std::string_view line;
    if (!NextLine(line)) {
        m_text = true;
        return true;
    }
    if (line.starts_with(kTagPrefix)) {
        header.longVariant = line.substr(kTagPrefix.size()).starts_with(kLongVariantName);
        if (!NextLine(line))
            line = {};
    }
    // Binary bytes without a NUL still hold control bytes in the first line they give: a header
    // never holds one. Control bytes in data lines are kept, since saving writes them back as
    // they were.
    if (const auto control = std::ranges::find_if(line, IsControl); control != line.end()) {
        Report(ProblemKind::NotText, line, line.substr(static_cast<std::size_t>(control - line.begin())), {});
        header = ListHeader();
        return false;
    }
    SplitListLine(line, m_fields);
    m_fieldCount = m_fields.size();
    header.names.reserve(m_fields.size() + std::size(kBridgeNamesGerman));
    for (const std::string_view name : m_fields)
        header.names.emplace_back(StripQuotes(name));
    if (m_vaskrel4 && !header.longVariant && m_fields.size() == kNamesWithoutBridge) {
        const auto& bridge = m_language == Language::English ? kBridgeNamesEnglish : kBridgeNamesGerman;
        header.names.insert(header.names.end(), std::begin(bridge), std::end(bridge));
    }
    m_nameCount = header.names.size();
    m_text = true;
    return true;
}

void ListParser::ReadRows(RowTable* rows, std::span<const SortKind> numberFields) {
    if (!m_text)
        return;
    std::size_t row = 0;
    if (rows != nullptr) {
        // Data lines of 16 fields need no bridge fields of their own: slots past a row's end
        // read as empty and are written as empty fields.
        row = rows->size();
        // About the rows the file holds, so that the table is sized once.
        rows->reserve(rows->size() + text::CountLineFeeds(m_bytes.substr(m_reader.Offset())) + 1,
                      m_fieldCount);
    }
    std::string_view line;
    while (NextLine(line)) {
        SplitListLine(DropLeadingBlanks(line), m_fields);
        if (m_problems != nullptr) {
            const std::size_t checked = std::min(m_fields.size(), numberFields.size());
            for (std::size_t i = 0; i < checked; ++i) {
                if (!FieldReadsAsNumber(m_fields[i], numberFields[i]))
                    Report(ProblemKind::NotANumber, line, m_fields[i], m_fields[i], row);
            }
            if (m_fields.size() > m_nameCount)
                Report(ProblemKind::MoreFieldsThanHeader, line, m_fields[m_nameCount], line, row);
        }
        if (rows != nullptr)
            rows->AppendRow(m_fields);
        ++row;
    }
}

}  // namespace morvalen
