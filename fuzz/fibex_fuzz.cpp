// FIBEX: tokenizer, reader and resolution on any bytes; the frame and PDU paths both run,
// since the first bytes choose the cluster index and the document's VERSION (or without it, its
// content) the path. The tree's scan for cluster nodes, which stops early, runs as well.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/fibex/FibexReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    morvalen::CFibexReader reader;
    reader.Reset();
    reader.ParseBytes(document, "fuzz.xml");
    const int32_t clusterIndex = size > 0 ? static_cast<int32_t>(data[0] % 4) - 1 : 0;
    reader.ResolveSignals(clusterIndex);
    morvalen::CFibexReader scanner;
    scanner.ScanClusterBytes(document, "fuzz.xml");
    return 0;
}
