#include "formats/dbc/SignalPreparse.h"

#include "formats/dbc/DbcLineText.h"

namespace morvalen::dbc {

void SignalPreparse::ReadPiece(std::string_view bytes, uint64_t offset) {
    Batch batch;
    // A line that began in the piece before is not whole here; the file's first line is.
    std::size_t start = 0;
    if (offset > 0) {
        start = bytes.find('\n');
        if (start == std::string_view::npos)
            return;
        ++start;
    }
    ParsedSignal parsed;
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
        if (!statement.starts_with("SG_"))
            continue;
        if (ParseSignalLine(statement, receiversBefore, batch.made, parsed)) {
            batch.signals.emplace_back(offset + static_cast<uint64_t>(statement.data() - bytes.data()),
                                       parsed);
            receiversBefore =
                statement.substr(parsed.receiversWritten.offset, parsed.receiversWritten.length);
        }
    }
    if (batch.signals.empty())
        return;
    const std::lock_guard lock(m_mutex);
    m_ready.push_back(std::move(batch));
}

const ParsedSignal* SignalPreparse::Take(uint64_t offset, std::string_view& made) {
    while (true) {
        std::vector<std::pair<uint64_t, ParsedSignal>>& signals = m_taking.signals;
        while (m_taking.next < signals.size() && signals[m_taking.next].first < offset)
            ++m_taking.next;
        if (m_taking.next < signals.size()) {
            if (signals[m_taking.next].first != offset)
                return nullptr;
            made = m_taking.made;
            return &signals[m_taking.next++].second;
        }
        const std::lock_guard lock(m_mutex);
        if (m_ready.empty())
            return nullptr;
        m_taking = std::move(m_ready.front());
        m_ready.pop_front();
    }
}

}  // namespace morvalen::dbc
