// Catalogue files: any bytes read without harm, and what is written reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/BrenaDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    morvalen::CBrenaDoc doc;
    doc.LoadCatalogue(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string written = doc.SerializeCatalogue();
    morvalen::CBrenaDoc again;
    again.LoadCatalogue(written);
    if (again.SerializeCatalogue() != written)
        std::abort();
    return 0;
}
