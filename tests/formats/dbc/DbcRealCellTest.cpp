#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "formats/dbc/DbcRealCell.h"
#include "text/NumberFormat.h"
#include "text/NumberRead.h"

namespace morvalen {
namespace {

// Whatever the line writes, the cell is what reading and formatting the number gives: every
// mantissa with every exponent and every ending, against the slow path as the oracle.
TEST(DbcRealCell, EqualsTheFormattedRealRead) {
    const std::string_view mantissas[] = {
        "0",       "-0",      "1",       "-40",      "999999",  "1000000", "0.5", "-0.125", "0.0001",
        "0.00001", "12345.6", "1.23456", "1.234567", "9.99999", "0.10",    "1.",  ".5",     "00.5",
        "2.5",     "-7.25",   "10",      "1.50",     "+3",      "-",       "",    "x"};
    const std::string_view exponents[] = {"",    "e-05",   "E+06",   "e5",   "e-4",   "e6",   "e+00",
                                          "e-5", "e-300",  "e-320",  "e300", "e308",  "e400", "e",
                                          "e+",  "e-0005", "e00006", "E-7",  "e12345"};
    const std::string_view endings[] = {"", ",7)", ") [0|1]", ".5", "e", "x"};
    for (const std::string_view mantissa : mantissas) {
        for (const std::string_view exponent : exponents) {
            for (const std::string_view ending : endings) {
                const std::string line =
                    " (" + std::string(mantissa) + std::string(exponent) + std::string(ending);
                std::string formatted;
                const std::string expected = text::FormatG(text::ReadReal(line, 2));
                EXPECT_EQ(dbc::RealCell(line, 2, formatted), expected) << line;
            }
        }
    }
}

}  // namespace
}  // namespace morvalen
