#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "views/list/Dump.h"

namespace morvalen {

// The text of a dump, collected and handed on to write in pieces of about 64 KB, so that a list
// of a million rows never stands in memory as one text. Fields are escaped as the dump writes
// them: tab, line feed, carriage return and backslash as \t, \n, \r, \\.
class DumpOutput {
  public:
    explicit DumpOutput(const DumpWrite& write);
    DumpOutput(const DumpOutput&) = delete;
    DumpOutput& operator=(const DumpOutput&) = delete;

    void Append(char c) {
        if (m_used == m_buffer.size())
            Flush();
        m_buffer[m_used++] = c;
    }
    void Append(std::string_view bytes);
    void AppendEscaped(std::string_view field);
    // Appends field escaped when all its bytes are ASCII (it shows so in every encoding) and
    // returns true; false, appending nothing, otherwise.
    bool AppendAsciiEscaped(std::string_view field);

    // Hands on what was collected.
    void Flush();

  private:
    char* Room(std::size_t bytes);

    const DumpWrite& m_write;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
};

}  // namespace morvalen
