/*
 * Turns a coding's rational coefficients into the offset and factor texts a row shows, dividing
 * each numerator by the denominator only when that denominator reads as neither 1 nor zero.
 */
#include "formats/fibex/FibexScaling.h"

#include "text/NumberFormat.h"
#include "text/NumberRead.h"

namespace morvalen {
namespace {

std::string Coefficient(const FibexCoding& coding, std::size_t i, double denominator) {
    if (i >= coding.numerators.size())
        return "0";
    const std::string& numerator = coding.numerators[i];
    if (denominator == 1.0)
        return numerator.empty() ? "0" : numerator;
    // Example: numerators "5" and "3" over denominator "2" give offset 2.5 and factor 1.5.
    return text::FormatShortestG(text::ReadReal(numerator) / denominator);
}

}  // namespace

FibexScaling ScalingOf(const FibexCoding& coding) {
    if (!coding.rational)
        return {};
    double denominator = text::ReadReal(coding.denominator);
    // A zero denominator is treated as 1, so the numerator texts pass through as written instead
    // of dividing by zero.
    if (denominator == 0.0)
        denominator = 1.0;
    return {Coefficient(coding, 0, denominator), Coefficient(coding, 1, denominator)};
}

}  // namespace morvalen
