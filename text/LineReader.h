#pragma once

#include <cstddef>
#include <string_view>

namespace morvalen::text {

// The line feeds in bytes: how many lines a LineReader reads before the last one.
std::size_t CountLineFeeds(std::string_view bytes);

// Splits bytes into lines without copying: a line ends at LF, a CR just before the LF is
// dropped, a last line without LF still counts, lines have no length limit.
class LineReader {
  public:
    explicit LineReader(std::string_view bytes) : m_bytes(bytes) {}

    // The next line, or false at the end.
    bool Next(std::string_view& line);

    // Byte offset of the next unread line.
    std::size_t Offset() const { return m_pos; }

  private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

}  // namespace morvalen::text
