// FIBEX: tokenizer, reader and resolution on any bytes; the frame and PDU paths both run,
// since the first bytes choose the cluster index and the document's VERSION (or without it, its
// content) the path. The tree's scan for cluster nodes, which stops early, runs as well, and so
// does the check for problems, whose places must lie in the document.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/fibex/FibexCheck.h"
#include "formats/fibex/FibexReader.h"

namespace {

// Whether line and column name a byte of the document, or the place just past its end.
bool InDocument(std::string_view document, std::size_t line, std::size_t column) {
    if (line < 1 || column < 1)
        return false;
    std::size_t lineStart = 0;
    for (std::size_t i = 1; i < line; ++i) {
        const std::size_t feed = document.find('\n', lineStart);
        if (feed == std::string_view::npos)
            return false;
        lineStart = feed + 1;
    }
    return lineStart + column - 1 <= document.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    morvalen::CFibexReader reader;
    reader.Reset();
    reader.ParseBytes(document, "fuzz.xml");
    const int32_t clusterIndex = size > 0 ? static_cast<int32_t>(data[0] % 4) - 1 : 0;
    reader.ResolveSignals(clusterIndex);
    morvalen::CFibexReader scanner;
    scanner.ScanClusterBytes(document, "fuzz.xml");

    morvalen::ProblemList problems;
    morvalen::CheckFibexBytes(document, problems);
    for (const morvalen::Problem& problem : problems.Items()) {
        if (!InDocument(document, problem.line, problem.column) || problem.row != morvalen::Problem::kNoRow)
            __builtin_trap();
    }
    return 0;
}
