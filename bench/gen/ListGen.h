#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace morvalen::bench {

// A measurement point list file of dataLines lines: quoted six-name header, CR LF, code page
// 1252 texts, numbers in random order.
std::string GenerateMeasurementPointList(std::size_t dataLines, uint32_t seed);

// A long sensor list file ("Sen:Vaskrel2" tag, 19 columns) of dataLines lines.
std::string GenerateLongSensorList(std::size_t dataLines, uint32_t seed);

}  // namespace morvalen::bench
