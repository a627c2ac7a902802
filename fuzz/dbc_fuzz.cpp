#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "formats/dbc/DbcReader.h"

// The bytes read twice as two files of one fill, so comment lines also reach an earlier file's
// rows; the second time in pieces (of a size the first byte picks), which must give the table
// and the problems the whole bytes give.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    morvalen::RowTable whole;
    morvalen::CanRowIndex wholeIndex;
    morvalen::ReadDbcBytes(bytes, whole, wholeIndex);
    morvalen::RowTable pieces = whole;
    morvalen::CanRowIndex piecesIndex;
    morvalen::ProblemList wholeProblems;
    morvalen::ReadDbcBytes(bytes, whole, wholeIndex, &wholeProblems);

    const std::size_t pieceSize = size > 0 ? 1 + data[0] % 64 : 1;
    std::size_t position = 0;
    const auto read = [&](char* out, std::size_t wanted, std::size_t& got) {
        got = std::min(wanted, size - position);
        if (got > 0)
            std::memcpy(out, data + position, got);
        position += got;
        return morvalen::text::FileResult{};
    };
    morvalen::ProblemList piecesProblems;
    morvalen::ReadDbcInPieces(read, size, pieceSize, pieces, piecesIndex, &piecesProblems);
    if (!(pieces == whole) || wholeProblems.Items().size() != piecesProblems.Items().size())
        std::abort();
    for (std::size_t k = 0; k < wholeProblems.Items().size(); ++k) {
        const morvalen::Problem& a = wholeProblems.Items()[k];
        const morvalen::Problem& b = piecesProblems.Items()[k];
        if (a.kind != b.kind || a.line != b.line || a.column != b.column || a.text != b.text)
            std::abort();
    }
    for (std::size_t r = 0; r < whole.size(); ++r)
        if (pieces.RowEncoding(r) != whole.RowEncoding(r))
            std::abort();
    return 0;
}
