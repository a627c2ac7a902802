// List files: read, write, read again must give the same header names and rows, and writing
// those again the same bytes. Checking them names only places inside the file and rows it gave.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lists/ListFile.h"
#include "lists/ListProblems.h"

namespace {

using morvalen::RowTable;

// Slots past a row's end read as empty, so trailing empty fields carry no meaning.
bool SameRows(const RowTable& a, const RowTable& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t r = 0; r < a.size(); ++r) {
        const std::size_t slots = std::max(a[r].size(), b[r].size());
        for (std::size_t s = 0; s < slots; ++s) {
            if (morvalen::SlotText(a[r], s) != morvalen::SlotText(b[r], s))
                return false;
        }
    }
    return true;
}

// Whether every problem stands on a line of bytes, at most one byte past that line's end, and
// names no row beyond rowCount.
bool InsideFile(const morvalen::ProblemList& problems, std::string_view bytes, std::size_t rowCount) {
    if (bytes.starts_with(morvalen::kByteOrderMark))
        bytes.remove_prefix(morvalen::kByteOrderMark.size());
    for (const morvalen::Problem& problem : problems.Items()) {
        if (problem.line == 0 || problem.column == 0 ||
            problem.text.size() > morvalen::ProblemList::kTextBytes)
            return false;
        if (problem.row != morvalen::Problem::kNoRow && problem.row >= rowCount)
            return false;
        std::size_t start = 0;
        for (std::size_t line = 1; line < problem.line; ++line) {
            // The empty line a CR ending the file gives follows a line feed too.
            const std::size_t lf = bytes.find('\n', start);
            if (lf == std::string_view::npos)
                return false;
            start = lf + 1;
        }
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        if (problem.column - 1 > end - start)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the mode and the UI language.
    const bool vaskrel4 = data[0] & 1;
    const auto language = data[0] & 2 ? morvalen::Language::English : morvalen::Language::German;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    morvalen::ListHeader first;
    RowTable firstRows;
    morvalen::ProblemList parseProblems;
    morvalen::ParseListFile(bytes, vaskrel4, language, first, firstRows, &parseProblems);
    if (!InsideFile(parseProblems, bytes, firstRows.size()))
        std::abort();
    // Bytes that are not text give nothing to show or to write back.
    if (parseProblems.HasErrors() && (!first.names.empty() || !firstRows.empty()))
        std::abort();
    const std::string written = morvalen::SerializeListFile(first, firstRows, vaskrel4);
    morvalen::ListHeader second;
    RowTable secondRows;
    morvalen::ParseListFile(written, vaskrel4, language, second, secondRows);
    if (second.names != first.names || second.byteOrderMark != first.byteOrderMark ||
        !SameRows(firstRows, secondRows))
        std::abort();
    if (morvalen::SerializeListFile(second, secondRows, vaskrel4) != written)
        std::abort();
    for (const morvalen::Category category : {morvalen::Category::Msl, morvalen::Category::Sensor}) {
        morvalen::ProblemList problems;
        morvalen::CheckListFileBytes(bytes, category, vaskrel4, problems);
        if (!InsideFile(problems, bytes, firstRows.size()) ||
            problems.HasErrors() != parseProblems.HasErrors())
            std::abort();
    }
    return 0;
}
