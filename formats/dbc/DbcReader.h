#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/dbc/CanRowIndex.h"
#include "table/CanSlots.h"
#include "table/RowTable.h"
#include "text/FileIo.h"

namespace morvalen {

// Reads the DBC file at path with ReadDbcBytes. A file that cannot be opened or read gives
// its status and reason and appends nothing.
text::FileResult ReadDbcFile(const std::string& path, RowTable& rows, CanRowIndex& index);

// Appends one row per signal line of bytes to rows, all of one new source of the table that
// decodes them as the bytes as a whole are encoded, and completes the matching rows of the
// whole table (this file's and earlier files' of the same fill) from comment and value-type
// lines; index must be the fill's index, used for nothing else (it catches up with rows first).
void ReadDbcBytes(std::string_view bytes, RowTable& rows, CanRowIndex& index);

// The least significant bit of a big-endian signal given by its most significant bit, both
// counted byte x 8 + bit; 32-bit arithmetic, division truncating towards zero.
int32_t MotorolaStartBit(int32_t start, int32_t length);

}  // namespace morvalen
