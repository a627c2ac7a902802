#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "formats/dbc/CanRowIndex.h"
#include "formats/dbc/DbcChecks.h"
#include "table/CanSlots.h"
#include "table/Problem.h"
#include "table/RowTable.h"
#include "text/FileIo.h"

namespace morvalen {

// Reads the DBC file at path as ReadDbcBytes reads bytes, a piece at a time (the file is never
// in memory whole). A file that cannot be opened or read gives its status and reason and
// changes no row.
text::FileResult ReadDbcFile(const std::string& path, RowTable& rows, CanRowIndex& index,
                             ProblemList* problems = nullptr, DbcChecks checks = DbcChecks::All);

// Appends one row per signal line of bytes to rows, all of one new source of the table that
// decodes them as the bytes as a whole are encoded, and completes the matching rows of the
// whole table (this file's and earlier files' of the same fill) from comment and value-type
// lines; index must be the fill's index, used for nothing else (it catches up with rows first).
// The lines it cannot use, and the file's other faults, go to problems where given.
void ReadDbcBytes(std::string_view bytes, RowTable& rows, CanRowIndex& index,
                  ProblemList* problems = nullptr);

// Reads a DBC file's bytes as read(data, size, got) hands them out (got 0 at the end), asking
// for pieceSize bytes at a time (more while a string spans lines), as ReadDbcBytes reads them
// whole; expectedBytes: the file's size as far as known. A failing read gives its result and
// changes no row.
using DbcPieceRead = std::function<text::FileResult(char* data, std::size_t size, std::size_t& got)>;
text::FileResult ReadDbcInPieces(const DbcPieceRead& read, std::size_t expectedBytes, std::size_t pieceSize,
                                 RowTable& rows, CanRowIndex& index, ProblemList* problems = nullptr,
                                 DbcChecks checks = DbcChecks::All);

// The least significant bit of a big-endian signal given by its most significant bit, both
// counted byte x 8 + bit; 32-bit arithmetic, division truncating towards zero.
int32_t MotorolaStartBit(int32_t start, int32_t length);

}  // namespace morvalen
