#include "formats/fibex/FibexScaling.h"

#include "text/NumberFormat.h"
#include "text/NumberRead.h"

namespace morvalen {
namespace {

std::string Coefficient(const FibexCoding& coding, std::size_t i, double denominator) {
    if (i >= coding.numerators.size())
        return "0";
    if (denominator == 1.0)
        return coding.numerators[i];
    return text::FormatG(text::ReadReal(coding.numerators[i]) / denominator);
}

}  // namespace

FibexScaling ScalingOf(const FibexCoding& coding) {
    if (!coding.rational)
        return {};
    double denominator = text::ReadReal(coding.denominator);
    if (denominator == 0.0)
        denominator = 1.0;
    return {Coefficient(coding, 0, denominator), Coefficient(coding, 1, denominator)};
}

}  // namespace morvalen
