#include "formats/dbc/DbcReader.h"

#include <algorithm>
#include <memory>
#include <string>

#include "formats/dbc/DbcStatements.h"
#include "text/ReadAhead.h"

namespace morvalen {
namespace {

// Bytes read from a file at a time: small enough to stay in the processor's second-level cache
// while they are parsed (on the machines measured, 256 KB read faster than 1 MB or 4 MB).
constexpr std::size_t kPiece = std::size_t{1} << 18;

// Room for the rows a file of this size can hold, so that the table does not grow (and copy) in
// steps. A signal line takes more than this many bytes; the room is reserved, not filled.
constexpr std::size_t kFewestBytesPerSignal = 24;

void ReserveRowsFor(RowTable& rows, std::size_t bytes) {
    rows.reserve(rows.size() + bytes / kFewestBytesPerSignal + 1, kCanSignalSlots);
}

}  // namespace

text::FileResult ReadDbcInPieces(const DbcPieceRead& read, std::size_t expectedBytes, std::size_t pieceSize,
                                 RowTable& rows, CanRowIndex& index, ProblemList* problems,
                                 DbcChecks checks) {
    index.CatchUp(rows);
    ReserveRowsFor(rows, expectedBytes);
    DbcStatements statements(rows, index, problems, checks);
    // The bytes not read yet by the statements stay at the front of the buffer, the next piece
    // is read behind them. A string that spans many lines, or a line longer than a piece (a file
    // without line feeds), doubles what is read until it ends: the statements scan the kept
    // bytes again each round, so growing by a piece only would cost the square of the length.
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    std::size_t kept = 0;
    std::size_t got = 0;
    do {
        const bool longStatement = statements.NeedsMore() || kept >= pieceSize;
        const std::size_t wanted = longStatement ? std::max(pieceSize, kept) : pieceSize;
        if (kept + wanted > capacity) {
            capacity = kept + wanted;
            auto grown = std::make_unique_for_overwrite<char[]>(capacity);
            std::copy_n(buffer.get(), kept, grown.get());
            buffer = std::move(grown);
        }
        const text::FileResult result = read(buffer.get() + kept, wanted, got);
        if (!result.ok()) {
            statements.Abandon();
            return result;
        }
        const std::size_t filled = kept + got;
        const std::size_t used = statements.Read(std::string_view(buffer.get(), filled), got == 0);
        kept = filled - used;
        std::copy(buffer.get() + used, buffer.get() + filled, buffer.get());
    } while (got > 0);
    statements.Finish();
    return {};
}

void ReadDbcBytes(std::string_view bytes, RowTable& rows, CanRowIndex& index, ProblemList* problems) {
    index.CatchUp(rows);
    ReserveRowsFor(rows, bytes.size());
    DbcStatements statements(rows, index, problems);
    statements.Read(bytes, true);
    statements.Finish();
}

text::FileResult ReadDbcFile(const std::string& path, RowTable& rows, CanRowIndex& index,
                             ProblemList* problems, DbcChecks checks) {
    // A folder or a device in the catalogue cannot be opened: FileReader takes regular files only.
    text::FileReader file;
    text::FileResult result = file.Open(path);
    if (!result.ok())
        return result;
    const auto readFrom = [&](auto& source) {
        return ReadDbcInPieces(
            [&](char* data, std::size_t size, std::size_t& got) { return source.Read(data, size, got); },
            file.SizeAtOpen(), kPiece, rows, index, problems, checks);
    };
    if (file.SizeAtOpen() <= kPiece)
        return readFrom(file);
    // A larger file is read on while its statements are: a thread is worth its start then.
    text::ReadAhead ahead(
        [&](char* data, std::size_t size, std::size_t& got) { return file.Read(data, size, got); }, kPiece);
    return readFrom(ahead);
}

}  // namespace morvalen
