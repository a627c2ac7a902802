#pragma once

#include <string>

#include "formats/fibex/FibexModel.h"

namespace morvalen {

// The linear scaling a row shows for a coding: physical = offset + factor x raw.
struct FibexScaling {
    std::string offset = "0";
    std::string factor = "1";
};

// Offset n0 / d0 and factor n1 / d0 of the coding's rational coefficients. A missing, empty,
// zero or unit denominator leaves the numerator texts as written (an empty one as "0"); any
// other is divided out and the quotients written with every digit they need to read back as the
// same double (text::FormatShortestG). A coding without rational coefficients scales by 1 with
// offset 0; a numerator without a second coefficient has factor 0.
FibexScaling ScalingOf(const FibexCoding& coding);

}  // namespace morvalen
