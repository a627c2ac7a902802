/*
 * Finds line ends with memchr, one search per LF, both to count line feeds and to hand out lines
 * as views into the bytes.
 */
#include "text/LineReader.h"

#include <cstring>

namespace morvalen::text {

std::size_t CountLineFeeds(std::string_view bytes) {
    std::size_t count = 0;
    for (const char *p = bytes.data(), *end = p + bytes.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr;
         ++p)
        ++count;
    return count;
}

bool LineReader::Next(std::string_view& line) {
    if (m_pos >= m_bytes.size())
        return false;
    const char* begin = m_bytes.data() + m_pos;
    const std::size_t rest = m_bytes.size() - m_pos;
    const void* lf = std::memchr(begin, '\n', rest);
    std::size_t length = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : rest;
    // Moved on before the CR is dropped, so for "a\r\nb" the line is "a" and Offset becomes 3; a
    // CR with no LF after it stays in the line.
    m_pos += lf ? length + 1 : length;
    if (lf && length > 0 && begin[length - 1] == '\r')
        --length;
    line = std::string_view(begin, length);
    return true;
}

}  // namespace morvalen::text
