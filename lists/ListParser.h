#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "lists/ListFile.h"
#include "resources/Strings.h"
#include "table/ColumnSet.h"
#include "table/Problem.h"
#include "table/RowTable.h"
#include "text/LineReader.h"

namespace morvalen {

// Whether field reads as a number of kind where the list sorts by it: blanks around it, an
// empty field and a Text kind are fine; an integer must fit in 32 bits.
bool FieldReadsAsNumber(std::string_view field, SortKind kind);

// Reads the bytes of a list file in one pass, the header first, then its data lines, counting
// lines as it goes; problems (when given) get what is wrong, in the order of the lines.
class ListParser {
  public:
    ListParser(std::string_view bytes, bool vaskrel4, Language language, ProblemList* problems);

    // Replaces header with the file's. Bytes that are not text (a NUL byte anywhere, a control
    // byte in the header line, UTF-16) leave header empty and false, and no rows to read.
    bool ReadHeader(ListHeader& header);

    // Appends one row per data line to rows (only checks them when rows is null). With problems,
    // names lines with more fields than the header and fields whose entry in numberFields is not
    // Text that do not read as such a number.
    void ReadRows(RowTable* rows, std::span<const SortKind> numberFields = {});

  private:
    bool NextLine(std::string_view& line);
    void Report(ProblemKind kind, std::string_view line, std::string_view at, std::string_view text,
                std::size_t row = Problem::kNoRow);

    std::string_view m_bytes;
    bool m_vaskrel4;
    Language m_language;
    ProblemList* m_problems;
    text::LineReader m_reader{std::string_view()};
    std::size_t m_lineNumber = 0;  // of the line read last
    bool m_emptyLastLine = false;
    bool m_text = false;           // the header was read: there are rows to read
    std::size_t m_fieldCount = 0;  // of the header line
    std::size_t m_nameCount = 0;   // of the header, bridge names included
    std::vector<std::string_view> m_fields;
};

}  // namespace morvalen
