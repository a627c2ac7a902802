#pragma once

namespace morvalen {

// The four kinds of catalogued files. The numbers index per-category column widths.
enum class Category : int { Can = 0, Msl = 1, Sensor = 2, Fibex = 3 };
inline constexpr int kCategoryCount = 4;

}  // namespace morvalen
