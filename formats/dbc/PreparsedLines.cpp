#include "formats/dbc/PreparsedLines.h"

#include "formats/dbc/DbcLineText.h"

namespace morvalen::dbc {

void PreparsedLines::ReadPiece(std::string_view bytes, uint64_t offset) {
    Batch batch;
    // A line that began in the piece before is not whole here; the file's first line is.
    std::size_t start = 0;
    if (offset > 0) {
        start = bytes.find('\n');
        if (start == std::string_view::npos)
            return;
        ++start;
    }
    // Room for the lines of a piece of signal lines, which take 40 bytes at least.
    constexpr std::size_t kFewestBytesPerLine = 40;
    batch.lines.reserve(bytes.size() / kFewestBytesPerLine + 1);
    ParsedSignal signal;
    ParsedComment comment;
    ParsedValueLine values;
    std::string scratch;
    std::string_view receiversBefore;
    // Lines as the statements read them: ending at a line feed, a carriage return before it
    // dropped, white space before the keyword passed over. A last line without a line feed is
    // not known to be whole.
    for (std::size_t end = bytes.find('\n', start); end != std::string_view::npos;
         start = end + 1, end = bytes.find('\n', start)) {
        std::string_view line = bytes.substr(start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const std::string_view statement = TrimLeft(line);
        const uint64_t at = offset + static_cast<uint64_t>(statement.data() - bytes.data());
        if (statement.starts_with("SG_")) {
            if (ParseSignalLine(statement, receiversBefore, batch.made, signal)) {
                batch.lines.push_back({at, signal});
                receiversBefore =
                    statement.substr(signal.receiversWritten.offset, signal.receiversWritten.length);
            }
        } else if (statement.starts_with("CM_")) {
            if (ParseSignalComment(statement, comment))
                batch.lines.push_back({at, comment});
        } else if (statement.starts_with("VAL_") && !statement.starts_with("VAL_TABLE_")) {
            if (ParseValueLine(statement, scratch, batch.made, values))
                batch.lines.push_back({at, values});
        }
    }
    if (batch.lines.empty())
        return;
    const std::lock_guard lock(m_mutex);
    m_ready.push_back(std::move(batch));
}

const PreparsedLines::Line* PreparsedLines::Take(uint64_t offset) {
    while (true) {
        const std::vector<Line>& lines = m_taking.lines;
        while (m_taking.next < lines.size() && lines[m_taking.next].offset < offset)
            ++m_taking.next;
        if (m_taking.next < lines.size())
            return lines[m_taking.next].offset == offset ? &lines[m_taking.next++] : nullptr;
        const std::lock_guard lock(m_mutex);
        if (m_ready.empty())
            return nullptr;
        m_taking = std::move(m_ready.front());
        m_ready.pop_front();
    }
}

template <class Parsed>
const Parsed* PreparsedLines::TakeOf(uint64_t offset, std::string_view* made) {
    const Line* line = Take(offset);
    const Parsed* parsed = line != nullptr ? std::get_if<Parsed>(&line->parsed) : nullptr;
    if (parsed != nullptr && made != nullptr)
        *made = m_taking.made;
    return parsed;
}

const ParsedSignal* PreparsedLines::TakeSignal(uint64_t offset, std::string_view& made) {
    return TakeOf<ParsedSignal>(offset, &made);
}

const ParsedComment* PreparsedLines::TakeComment(uint64_t offset) {
    return TakeOf<ParsedComment>(offset, nullptr);
}

const ParsedValueLine* PreparsedLines::TakeValues(uint64_t offset, std::string_view& made) {
    return TakeOf<ParsedValueLine>(offset, &made);
}

}  // namespace morvalen::dbc
