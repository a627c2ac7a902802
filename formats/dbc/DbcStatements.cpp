#include "formats/dbc/DbcStatements.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "formats/dbc/ContextLines.h"
#include "formats/dbc/DbcLineText.h"
#include "formats/dbc/DbcReader.h"
#include "table/CanSlots.h"
#include "text/CodePage.h"
#include "text/LineReader.h"
#include "text/NumberFormat.h"
#include "text/NumberRead.h"

namespace morvalen {
namespace {

using dbc::Find;
using dbc::IdRead;
using dbc::kNone;
using dbc::LinePos;
using dbc::ReadIdAt;
using dbc::Take;

constexpr std::string_view kValueTypeKeyword = "SIG_VALTYPE_";

// Read() returns this from a line that needs bytes past the ones it was given.
constexpr std::size_t kNeedsMore = std::string_view::npos - 1;

// Whether bytes are valid UTF-8; plain ASCII, most of any DBC file, is passed over 32 bytes at
// a time.
bool IsUtf8(std::string_view bytes) {
    std::size_t k = 0;
#if defined(__SSE2__)
    for (; k + 32 <= bytes.size(); k += 32) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + k));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + k + 16));
        if (_mm_movemask_epi8(_mm_or_si128(first, second)) != 0)
            break;
    }
#else
    for (; k + 32 <= bytes.size(); k += 32) {
        uint64_t words[4];
        std::memcpy(words, bytes.data() + k, 32);
        if ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull)
            break;
    }
#endif
    return text::IsValidUtf8(bytes.substr(k));
}

// The text of a comment string that is not closed on its line but on a later one, and where
// reading goes on then: just past the line that closes it (the lines between are its text).
struct SpanningString {
    std::string_view quoted;
    std::size_t resume = std::string_view::npos;  // npos: closed on its line or never; kNeedsMore
};

// Whether only white space follows the quote at quote up to the end of bytes: whether the
// string ends the statement there then depends on bytes not given yet.
bool OnlySpaceAfter(std::string_view bytes, std::size_t quote) {
    std::size_t k = quote + 1;
    while (k < bytes.size() && dbc::IsDbcSpace(bytes[k]))
        ++k;
    return k == bytes.size();
}

// For a string not closed on its line. bytes: all bytes given, line among them. noCloseFrom: where, once a
// search up to the file's end found none, no quote can close a string any more (later searches would only
// walk the same bytes again: many unclosed strings must not cost n^2).
SpanningString FindSpanningString(std::string_view bytes, bool atEnd, std::string_view line, LinePos open,
                                  std::size_t& noCloseFrom) {
    const std::size_t first = static_cast<std::size_t>(open) + 1;
    const std::size_t lineStart = static_cast<std::size_t>(line.data() - bytes.data());
    const std::size_t lineEnd = lineStart + line.size();
    const std::size_t close =
        lineEnd >= noCloseFrom ? std::string_view::npos : dbc::FindClosingQuote(bytes, lineEnd);
    const std::size_t lineFeed = close == std::string_view::npos ? close : bytes.find('\n', close);
    if (!atEnd && (lineFeed == std::string_view::npos || OnlySpaceAfter(bytes, close)))
        return {{}, kNeedsMore};
    if (close == std::string_view::npos)
        noCloseFrom = std::min(noCloseFrom, lineEnd);
    // The string ends at its first unescaped quote; where that is no end of the statement the
    // file is malformed there, and the one-line reading (empty text, the next lines read as
    // lines) loses least.
    if (close == std::string_view::npos || !dbc::EndsStatement(bytes, close))
        return {};
    return {bytes.substr(lineStart + first, close - lineStart - first),
            lineFeed == std::string_view::npos ? bytes.size() : lineFeed + 1};
}

}  // namespace

DbcStatements::DbcStatements(RowTable& rows, CanRowIndex& index, ProblemList* problems, DbcChecks checks)
    : m_rows(rows),
      m_index(index),
      m_problems(problems),
      m_firstProblem(problems != nullptr ? problems->size() : 0),
      m_firstRow(rows.size()),
      m_changes(index, rows.size()),
      m_messages(index),
      m_values(index, rows.size()),
      m_checkLayout(problems != nullptr && checks == DbcChecks::All) {
    m_message.source = rows.AddSource(SourceEncoding::PerCell);
}

std::size_t DbcStatements::Read(std::string_view bytes, bool atEnd) {
    if (m_utf16)
        return bytes.size();
    if (m_atFileStart && text::LooksLikeUtf16(bytes)) {
        // Read as bytes, UTF-16 would give rows of garbage or none at all: the file is named
        // instead, and nothing of it is read.
        m_utf16 = true;
        m_sawBytes = true;
        m_where = {1, 0};
        Report(ProblemKind::Utf16Text, 0, {});
        return bytes.size();
    }
    // Some editors begin a UTF-8 file with a byte order mark; in front of a first-line BO_ it
    // would hide the message.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const std::size_t skipped =
        m_atFileStart && bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    const std::size_t used = ReadLines(bytes.substr(skipped), atEnd);
    // Without a whole line yet, the start is looked at again with more bytes.
    if (used == 0 && !atEnd)
        return 0;
    m_atFileStart = false;
    return skipped + used;
}

std::size_t DbcStatements::ReadLines(std::string_view bytes, bool atEnd) {
    m_needsMore = false;
    // Only whole lines are read before the end: the last one may go on in the next bytes.
    const std::size_t whole = atEnd ? bytes.size() : bytes.rfind('\n') + 1;  // 0 without one
    std::size_t noCloseFrom = bytes.size() + 1;
    std::size_t base = 0;
    text::LineReader reader(bytes.substr(0, whole));
    std::size_t lineStart = 0;
    const std::size_t firstLineNumber = m_lineNumber;
    std::string_view line;
    while (true) {
        lineStart = base + reader.Offset();
        if (!reader.Next(line))
            break;
        const std::string_view statement = dbc::TrimLeft(line);
        // Lines are counted only where problems are asked for: a fill does without.
        if (m_problems != nullptr)
            m_where = {m_lineNumber++, static_cast<std::size_t>(statement.data() - line.data())};
        line = statement;
        if (line.size() < 3)
            continue;
        const std::string_view keyword = line.substr(0, 3);
        if (keyword == "BO_") {
            ReadMessage(line);
        } else if (keyword == "SG_") {
            // Other keywords begin with these letters too (SG_MUL_VAL_): only a signal line is
            // a fault when it gives no row.
            dbc::SignalPlace place;
            if (dbc::ReadSignalLine(line, m_message, m_cells, m_rows, m_index,
                                    m_checkLayout ? &place : nullptr))
                CheckSignalPlace(line, place);
            else if (line.size() == 3 || dbc::IsDbcSpace(line[3]))
                Report(ProblemKind::SignalLineNotRead, 0, line);
        } else if (keyword == "CM_") {
            const std::size_t resume = ReadCommentLine(bytes, line, atEnd, noCloseFrom);
            if (resume == kNeedsMore) {
                m_lineNumber = m_where.line;
                m_needsMore = true;
                break;
            }
            if (resume != std::string_view::npos) {
                // The string went on over the lines up to resume.
                if (m_problems != nullptr)
                    m_lineNumber =
                        m_where.line + text::CountLineFeeds(bytes.substr(lineStart, resume - lineStart));
                base = resume;
                reader = text::LineReader(bytes.substr(base, std::max(whole, base) - base));
            }
        } else if (keyword == "VAL") {
            ReadValues(line);
        } else if (keyword == "BA_") {
            ReadAttribute(line);
        } else if (line.starts_with(kValueTypeKeyword)) {
            ReadValueTypeLine(line);
        }
    }
    if (m_utf8 && !IsUtf8(bytes.substr(0, lineStart))) {
        m_utf8 = false;
        if (m_problems != nullptr)
            ReportFirstNonUtf8(bytes.substr(0, lineStart), firstLineNumber);
    }
    m_sawBytes = m_sawBytes || lineStart > 0;
    return lineStart;
}

void DbcStatements::Report(ProblemKind kind, std::size_t offset, std::string_view text, std::size_t row) {
    if (m_problems != nullptr)
        m_problems->Add(kind, m_where.line, m_where.indent + offset + 1, text, row);
}

// A line naming signal name (a part of line) that no row has: the line up to the name.
void DbcStatements::ReportUnknownSignal(std::string_view line, std::string_view name) {
    const auto at = static_cast<std::size_t>(name.data() - line.data());
    Report(ProblemKind::UnknownSignal, at, line.substr(0, at + name.size()));
}

void DbcStatements::CheckSignalPlace(std::string_view line, const dbc::SignalPlace& place) {
    if (!m_checkLayout)
        return;
    const std::size_t row = m_rows.size() - 1;
    const dbc::MessageLayoutCheck::Findings findings =
        m_layout.Add(place.bareName, place.lsbPosition, place.length, place.order, place.mux);
    if (findings.nameAgain)
        Report(ProblemKind::SignalNameAgain, 0, line, row);
    if (findings.outside)
        Report(ProblemKind::SignalOutsideMessage, 0, line, row);
    if (findings.overlaps)
        Report(ProblemKind::SignalsShareBits, 0, line, row);
}

void DbcStatements::NoteReference(int32_t id, std::string_view signal, std::string_view line) {
    if (m_problems == nullptr || Defined(id, signal))
        return;
    Where where = m_where;
    std::string_view text = line;
    if (!signal.empty()) {
        // At the name, the line up to it.
        const auto at = static_cast<std::size_t>(signal.data() - line.data());
        where.indent += at;
        text = line.substr(0, at + signal.size());
    }
    m_references.push_back({id, std::string(signal), where, std::string(text)});
}

bool DbcStatements::Defined(int32_t id, std::string_view signal) {
    return signal.empty() ? m_messageIds.Contains(id) : m_index.Find(m_rows, id, signal).found();
}

// The references to messages and signals that the whole file did not define.
void DbcStatements::ReportUnknownReferences() {
    for (const Reference& reference : m_references) {
        if (!Defined(reference.id, reference.signal)) {
            m_where = reference.where;
            Report(reference.signal.empty() ? ProblemKind::UnknownMessage : ProblemKind::UnknownSignal, 0,
                   reference.text);
        }
    }
}

// Where the first byte that is no UTF-8 stands in bytes, whose first line has the number first.
void DbcStatements::ReportFirstNonUtf8(std::string_view bytes, std::size_t first) {
    const std::size_t bad = text::FirstInvalidUtf8(bytes);
    if (bad == std::string_view::npos)
        return;
    const std::size_t lineStart = bytes.rfind('\n', bad) + 1;  // 0 without one
    m_where = {first + text::CountLineFeeds(bytes.substr(0, bad)), 0};
    const std::string_view line = bytes.substr(lineStart, bytes.find('\n', bad) - lineStart);
    Report(ProblemKind::NotUtf8, bad - lineStart, line);
}

// Handles a comment line (inside bytes, all bytes of this read) and returns where reading goes
// on: SpanningString::resume.
std::size_t DbcStatements::ReadCommentLine(std::string_view bytes, std::string_view line, bool atEnd,
                                           std::size_t& noCloseFrom) {
    // The first quote opens the comment's string, whatever kind of comment it is.
    const LinePos open = Find(line, '"', 3);
    if (open == kNone)
        return std::string_view::npos;
    const std::size_t first = static_cast<std::size_t>(open) + 1;
    const std::size_t close = dbc::FindClosingQuote(line, first);
    SpanningString spanning;
    if (close == std::string_view::npos) {
        spanning = FindSpanningString(bytes, atEnd, line, open, noCloseFrom);
        if (spanning.resume == kNeedsMore)
            return kNeedsMore;
        if (spanning.resume == std::string_view::npos)
            Report(ProblemKind::StringNotClosed, static_cast<std::size_t>(open), line);
    }

    const std::string_view quoted =
        close != std::string_view::npos ? line.substr(first, close - first) : spanning.quoted;
    // A signal comment: "SG_", the message id and the signal name before the string.
    const LinePos signal = Find(line, "SG_", 3);
    if (signal == kNone || signal > open) {
        ReadMessageComment(line, open, quoted);
        return spanning.resume;
    }
    const IdRead id = ReadIdAt(line, static_cast<std::size_t>(signal) + 3);
    const LinePos idEnd = static_cast<LinePos>(id.end);
    const std::string_view name = dbc::TrimBlanks(Take(line, idEnd, open - idEnd));
    if (!id.found || name.empty())
        return spanning.resume;
    const CanRowIndex::Group group = m_index.Find(m_rows, id.id, name);
    if (group.found())
        m_changes.Comment(m_rows, id.id, group, quoted, m_rows.size());
    else
        ReportUnknownSignal(line, name);
    return spanning.resume;
}

// A message comment: "BO_" and the message id, alone between the keyword and the string.
void DbcStatements::ReadMessageComment(std::string_view line, LinePos open, std::string_view quoted) {
    const std::size_t kind = dbc::SkipSpace(line, 3);
    if (!line.substr(kind).starts_with("BO_"))
        return;
    const IdRead id = ReadIdAt(line, kind + 3);
    if (id.found && dbc::SkipSpace(line, id.end) == static_cast<std::size_t>(open)) {
        m_messages.SetComment(id.id, dbc::StringText(quoted, m_scratch));
        NoteReference(id.id, {}, line.substr(0, id.end));
    }
}

void DbcStatements::ReadMessage(std::string_view line) {
    if (!dbc::ReadMessageLine(line, m_message))
        Report(ProblemKind::MessageLineNotRead, 0, line);
    if (m_problems != nullptr && !line.starts_with("BO_TX_BU_")) {
        if (m_checkLayout)
            m_layout.Start(text::ReadInteger(m_message.dataLengthText),
                           m_message.name != dbc::kUnplacedSignals);
        if (!m_messageIds.Insert(m_message.id))
            Report(ProblemKind::MessageIdAgain, 0, line);
    }
    m_messages.StartBlock(m_message.id, m_rows.size());
    const dbc::SendersLine senders = dbc::ReadSendersLine(line);
    if (senders.found)
        m_messages.AddSenders(senders.id, senders.senders);
}

void DbcStatements::ReadValues(std::string_view line) {
    if (line.starts_with("VAL_TABLE_")) {
        m_values.DefineTable(dbc::ReadValueTableLine(line, m_scratch));
        return;
    }
    const dbc::ValueLine values = dbc::ReadValueLine(line, m_scratch);
    if (!m_values.Describe(m_rows, values) && values.found)
        NoteReference(values.id, values.signal, line);
}

void DbcStatements::ReadAttribute(std::string_view line) {
    const std::string_view cycleTimeDefault = dbc::ReadCycleTimeDefault(line);
    if (!cycleTimeDefault.empty()) {
        m_messages.SetDefaultCycleTime(cycleTimeDefault);
        return;
    }
    const dbc::AttributeLine attribute = dbc::ReadAttributeLine(line);
    if (attribute.kind == dbc::AttributeLine::Kind::CycleTime) {
        m_messages.SetCycleTime(attribute.id, attribute.value);
        NoteReference(attribute.id, {}, line);
    } else if (attribute.kind == dbc::AttributeLine::Kind::ValueTable) {
        m_values.NameTable(attribute.id, attribute.signal, attribute.value);
        NoteReference(attribute.id, attribute.signal, line);
    }
}

void DbcStatements::ReadValueTypeLine(std::string_view line) {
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
    const CanRowIndex::Group group = m_index.Find(m_rows, id.id, name);
    if (group.found())
        m_changes.ValueType(m_rows, id.id, group, valueType, m_rows.size());
    else
        ReportUnknownSignal(line, name);
}

void DbcStatements::Finish() {
    if (!m_sawBytes) {
        m_where = {1, 0};
        Report(ProblemKind::EmptyFile, 0, {});
    }
    if (m_problems != nullptr) {
        ReportUnknownReferences();
        m_problems->SortByPlace(m_firstProblem);
    }
    m_changes.Apply(m_rows, m_utf8);
    m_messages.Apply(m_rows, m_rows.size());
    m_values.Apply(m_rows, m_messages);
    if (!m_utf8)
        m_rows.SetSourceEncoding(m_message.source, SourceEncoding::Cp1252File);
}

void DbcStatements::Abandon() {
    while (m_rows.size() > m_firstRow)
        m_rows.pop_back();
    m_index.CatchUp(m_rows);
}

}  // namespace morvalen
