#include <gtest/gtest.h>

#include <string>

#include "formats/fibex/FibexReader.h"

namespace morvalen {
namespace {

std::string Rational(const std::string& numerator, const std::string& denominator) {
    std::string coefficients =
        "<ho:COMPU-RATIONAL-COEFFS><ho:COMPU-NUMERATOR>" + numerator + "</ho:COMPU-NUMERATOR>";
    if (!denominator.empty())
        coefficients += "<ho:COMPU-DENOMINATOR>" + denominator + "</ho:COMPU-DENOMINATOR>";
    return "<ho:COMPU-SCALE>" + coefficients + "</ho:COMPU-RATIONAL-COEFFS></ho:COMPU-SCALE>";
}

const std::string kTextScale =
    "<ho:COMPU-SCALE><ho:LOWER-LIMIT>0</ho:LOWER-LIMIT><ho:COMPU-CONST><ho:VT>off</ho:VT></ho:COMPU-CONST>"
    "</ho:COMPU-SCALE>";

// One signal whose coding converts with the given COMPU-INTERNAL-TO-PHYS content (none when empty).
std::string Document(const std::string& scales) {
    const std::string conversion = scales.empty() ? std::string()
                                                  : "<ho:COMPU-INTERNAL-TO-PHYS><ho:COMPU-SCALES>" + scales +
                                                        "</ho:COMPU-SCALES></ho:COMPU-INTERNAL-TO-PHYS>";
    return "<fx:FIBEX VERSION=\"3.1.0\"><fx:ELEMENTS><fx:SIGNALS><fx:SIGNAL ID=\"S\">"
           "<fx:CODING-REF ID-REF=\"C\"/></fx:SIGNAL></fx:SIGNALS></fx:ELEMENTS><fx:PROCESSING-INFORMATION>"
           "<fx:CODINGS><fx:CODING ID=\"C\"><ho:COMPU-METHODS><ho:COMPU-METHOD>" +
           conversion +
           "</ho:COMPU-METHOD></ho:COMPU-METHODS></fx:CODING></fx:CODINGS></fx:PROCESSING-INFORMATION>"
           "</fx:FIBEX>";
}

TEST(FibexScaling, OffsetAndFactorOfTheCoding) {
    const struct {
        const char* label;
        std::string scales;
        const char* offset;
        const char* factor;
    } cases[] = {
        {"denominator divides", Rational("<V>0</V><V>1</V>", "<V>100000</V>"), "0", "1e-005"},
        {"denominator divides offset too", Rational("<V>-400</V><V>1</V>", "<V>10</V>"), "-40", "0.1"},
        {"no denominator: as written", Rational("<V>0.0100</V><V>1E-3</V>", ""), "0.0100", "1E-3"},
        {"unit denominator: as written", Rational("<V>0.0100</V><V>2</V>", "<V>1.0</V>"), "0.0100", "2"},
        {"empty denominator counts as 1", Rational("<V>5</V><V>2</V>", "<V></V>"), "5", "2"},
        {"zero denominator counts as 1", Rational("<V>5</V><V>2</V>", "<V>0</V>"), "5", "2"},
        {"only the first denominator V", Rational("<V>3</V><V>6</V>", "<V>3</V><V>7</V>"), "1", "2"},
        {"one numerator V: no factor", Rational("<V>7</V>", ""), "7", "0"},
        {"text table then linear", kTextScale + Rational("<V>3</V><V>0.5</V>", "<V>2</V>"), "1.5", "0.25"},
        {"first of two linear scales",
         Rational("<V>1</V><V>2</V>", "") + Rational("<V>5</V><V>6</V>", "<V>4</V>"), "1", "2"},
        {"text table only", kTextScale, "0", "1"},
        {"identical: no conversion", "", "0", "1"},
    };
    for (const auto& c : cases) {
        CFibexReader reader;
        reader.Reset();
        reader.ParseBytes(Document(c.scales), "t.xml");
        reader.ResolveSignals(0);
        ASSERT_EQ(reader.SignalRows().size(), 1u) << c.label;
        EXPECT_EQ(reader.SignalRows()[0].offset, c.offset) << c.label;
        EXPECT_EQ(reader.SignalRows()[0].factor, c.factor) << c.label;
    }
}

// A signal whose coding is not found keeps empty scaling texts: there is no coding to tell.
TEST(FibexScaling, SignalWithoutCodingHasNoScaling) {
    CFibexReader reader;
    reader.Reset();
    reader.ParseBytes(
        "<FIBEX VERSION=\"3.0.0\"><ELEMENTS><SIGNALS><SIGNAL ID=\"S\"/></SIGNALS></ELEMENTS></FIBEX>",
        "t.xml");
    reader.ResolveSignals(0);
    ASSERT_EQ(reader.SignalRows().size(), 1u);
    EXPECT_EQ(reader.SignalRows()[0].offset, "");
    EXPECT_EQ(reader.SignalRows()[0].factor, "");
}

}  // namespace
}  // namespace morvalen
