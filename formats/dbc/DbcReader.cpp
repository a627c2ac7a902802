#include "formats/dbc/DbcReader.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "formats/dbc/DbcStatements.h"

namespace morvalen {
namespace {

// Bytes read from a file at a time: small enough to stay in the cache while they are parsed.
constexpr std::size_t kPiece = std::size_t{1} << 20;

// Room for the rows a file of this size can hold, so that the table does not grow (and copy) in
// steps. A signal line takes more than this many bytes; the room is reserved, not filled.
constexpr std::size_t kFewestBytesPerSignal = 24;

void ReserveRowsFor(RowTable& rows, std::size_t bytes) {
    rows.reserve(rows.size() + bytes / kFewestBytesPerSignal + 1, kCanRowSlots);
}

}  // namespace

text::FileResult ReadDbcInPieces(const DbcPieceRead& read, std::size_t expectedBytes, std::size_t pieceSize,
                                 RowTable& rows, CanRowIndex& index) {
    index.CatchUp(rows);
    ReserveRowsFor(rows, expectedBytes);
    DbcStatements statements(rows, index);
    // The bytes not read yet by the statements stay at the front of the buffer, the next piece
    // is read behind them; a string that spans many lines doubles what is read until it closes.
    std::string buffer;
    std::size_t got = 0;
    do {
        const std::size_t kept = buffer.size();
        buffer.resize(kept + (statements.NeedsMore() ? std::max(pieceSize, kept) : pieceSize));
        const text::FileResult result = read(buffer.data() + kept, buffer.size() - kept, got);
        buffer.resize(kept + got);
        if (!result.ok()) {
            statements.Abandon();
            return result;
        }
        buffer.erase(0, statements.Read(buffer, got == 0));
    } while (got > 0);
    statements.Finish();
    return {};
}

void ReadDbcBytes(std::string_view bytes, RowTable& rows, CanRowIndex& index) {
    index.CatchUp(rows);
    ReserveRowsFor(rows, bytes.size());
    DbcStatements statements(rows, index);
    statements.Read(bytes, true);
    statements.Finish();
}

text::FileResult ReadDbcFile(const std::string& path, RowTable& rows, CanRowIndex& index) {
    // A folder or a device in the catalogue is passed over like a file that cannot be opened.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!error && status.type() != std::filesystem::file_type::regular)
        return {text::FileStatus::CannotOpen, "not a regular file"};
    text::FileReader file;
    text::FileResult result = file.Open(path);
    if (!result.ok())
        return result;
    return ReadDbcInPieces(
        [&](char* data, std::size_t size, std::size_t& got) { return file.Read(data, size, got); },
        file.SizeAtOpen(), kPiece, rows, index);
}

}  // namespace morvalen
