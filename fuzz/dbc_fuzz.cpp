#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/dbc/DbcReader.h"

// The bytes read twice as two files of one fill, so comment lines also reach an earlier file's rows.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    morvalen::RowTable rows;
    morvalen::CanRowIndex index;
    morvalen::ReadDbcBytes(bytes, rows, index);
    morvalen::ReadDbcBytes(bytes, rows, index);
    return 0;
}
