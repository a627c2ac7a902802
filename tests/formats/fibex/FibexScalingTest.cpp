/*
 * Tests how CFibexReader turns a coding's compu methods into the offset and factor texts of a
 * resolved row, and which unit that row shows. Each case parses a one-signal document from memory,
 * resolves cluster 0 and reads the single row. The expected values show that offset and factor
 * come from the first and second numerator V of the first rational scale. They are divided by the
 * first denominator V, except when it is absent, empty, zero or 1, in which case the file's text
 * is kept as written.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats/fibex/FibexReader.h"

namespace morvalen {
namespace {

// An empty denominator argument leaves the COMPU-DENOMINATOR element out entirely, which differs
// from an element holding an empty V.
std::string Rational(const std::string& numerator, const std::string& denominator) {
    std::string coefficients =
        "<ho:COMPU-RATIONAL-COEFFS><ho:COMPU-NUMERATOR>" + numerator + "</ho:COMPU-NUMERATOR>";
    if (!denominator.empty())
        coefficients += "<ho:COMPU-DENOMINATOR>" + denominator + "</ho:COMPU-DENOMINATOR>";
    return "<ho:COMPU-SCALE>" + coefficients + "</ho:COMPU-RATIONAL-COEFFS></ho:COMPU-SCALE>";
}

// A scale with a constant text value and no rational coefficients, used to show that such scales
// are passed over for a later linear one.
const std::string kTextScale =
    "<ho:COMPU-SCALE><ho:LOWER-LIMIT>0</ho:LOWER-LIMIT><ho:COMPU-CONST><ho:VT>off</ho:VT></ho:COMPU-CONST>"
    "</ho:COMPU-SCALE>";

// One signal whose coding converts with the given COMPU-INTERNAL-TO-PHYS content (none when empty).
std::string Document(const std::string& scales) {
    // Empty scales leave the compu method with no COMPU-INTERNAL-TO-PHYS element at all.
    const std::string conversion = scales.empty() ? std::string()
                                                  : "<ho:COMPU-INTERNAL-TO-PHYS><ho:COMPU-SCALES>" + scales +
                                                        "</ho:COMPU-SCALES></ho:COMPU-INTERNAL-TO-PHYS>";
    // Unlike the other tests, this document uses fx and ho prefixes on every element.
    return "<fx:FIBEX VERSION=\"3.1.0\"><fx:ELEMENTS><fx:SIGNALS><fx:SIGNAL ID=\"S\">"
           "<fx:CODING-REF ID-REF=\"C\"/></fx:SIGNAL></fx:SIGNALS></fx:ELEMENTS><fx:PROCESSING-INFORMATION>"
           "<fx:CODINGS><fx:CODING ID=\"C\"><ho:COMPU-METHODS><ho:COMPU-METHOD>" +
           conversion +
           "</ho:COMPU-METHOD></ho:COMPU-METHODS></fx:CODING></fx:CODINGS></fx:PROCESSING-INFORMATION>"
           "</fx:FIBEX>";
}

TEST(FibexScaling, OffsetAndFactorOfTheCoding) {
    // For example, -400/10 and 1/10 give -40 and 0.1, and 3/2 and 0.5/2 give 1.5 and 0.25. With
    // denominators 3 and 7, only the 3 divides, so 3 and 6 give 1 and 2. With no conversion at
    // all, the row shows 0 and 1.
    const struct {
        const char* label;
        std::string scales;
        const char* offset;
        const char* factor;
    } cases[] = {
        {"denominator divides", Rational("<V>0</V><V>1</V>", "<V>100000</V>"), "0", "1e-005"},
        {"denominator divides offset too", Rational("<V>-400</V><V>1</V>", "<V>10</V>"), "-40", "0.1"},
        // A quotient shows every digit it needs to read back as the same double.
        {"quotient to the last digit", Rational("<V>0</V><V>90</V>", "<V>32768</V>"), "0",
         "0.00274658203125"},
        {"offset quotient to the last digit", Rational("<V>1</V><V>2</V>", "<V>3</V>"), "0.3333333333333333",
         "0.6666666666666666"},
        {"quotient with seven digits", Rational("<V>0</V><V>1234567</V>", "<V>1000</V>"), "0", "1234.567"},
        {"large quotient", Rational("<V>0</V><V>3E20</V>", "<V>3</V>"), "0", "1e+020"},
        {"whole quotient", Rational("<V>0</V><V>1000000</V>", "<V>10</V>"), "0", "100000"},
        {"numbers from the file stay as written", Rational("<V>0.00274658203125</V><V>2.50</V>", "<V>1</V>"),
         "0.00274658203125", "2.50"},
        // An empty V is a coefficient of 0 in its place, not a gap the next V moves into.
        {"empty offset V", Rational("<V></V><V>2</V>", ""), "0", "2"},
        {"self-closing offset V", Rational("<V/><V>3</V>", "<V>2</V>"), "0", "1.5"},
        {"empty factor V", Rational("<V>4</V><V/>", ""), "4", "0"},
        {"empty first denominator V counts as 1", Rational("<V>3</V><V>6</V>", "<V></V><V>3</V>"), "3", "6"},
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
        // With no cluster or triggering in the document, cluster 0 still shows the one signal.
        reader.ResolveSignals(0);
        ASSERT_EQ(reader.SignalRows().size(), 1u) << c.label;
        EXPECT_EQ(reader.SignalRows()[0].offset, c.offset) << c.label;
        EXPECT_EQ(reader.SignalRows()[0].factor, c.factor) << c.label;
    }
}

// A coding with several compu methods shows the unit of the method whose scaling it shows.
TEST(FibexScaling, UnitAndScalingComeFromTheSameCompuMethod) {
    // A conversion with factor 2 and no denominator.
    const std::string linear = "<ho:COMPU-INTERNAL-TO-PHYS><ho:COMPU-SCALES>" +
                               Rational("<V>0</V><V>2</V>", "") +
                               "</ho:COMPU-SCALES></ho:COMPU-INTERNAL-TO-PHYS>";
    // Builds one compu method, with an optional unit ref placed before its content.
    const auto method = [](const std::string& unit, const std::string& content) {
        const std::string unitRef = unit.empty() ? std::string() : "<ho:UNIT-REF ID-REF=\"" + unit + "\"/>";
        return "<ho:COMPU-METHOD>" + unitRef + content + "</ho:COMPU-METHOD>";
    };
    // The unit comes from the method that holds the scaling, even when that method names no unit.
    // Without any scaling, the last unit found wins, and a later method with no unit ref does not
    // clear it.
    const struct {
        const char* label;
        std::string methods;
        const char* unit;
        const char* factor;
    } cases[] = {
        {"one method", method("V", linear), "volt", "2"},
        {"scaling first, unit of a later method", method("V", linear) + method("A", ""), "volt", "2"},
        {"scaling second", method("A", "") + method("V", linear), "volt", "2"},
        {"scaling method without a unit", method("", linear) + method("A", ""), "", "2"},
        {"no scaling: the last unit", method("V", "") + method("A", ""), "ampere", "1"},
        {"no scaling, last method without a unit", method("V", "") + method("", ""), "volt", "1"},
    };
    for (const auto& c : cases) {
        CFibexReader reader;
        reader.Reset();
        // In this document unit V displays as volt and unit A as ampere.
        reader.ParseBytes(
            "<FIBEX VERSION=\"3.1.0\"><ELEMENTS><SIGNALS><SIGNAL ID=\"S\"><CODING-REF ID-REF=\"C\"/></SIGNAL>"
            "</SIGNALS></ELEMENTS><PROCESSING-INFORMATION><UNIT-SPEC><UNIT ID=\"V\"><DISPLAY-NAME>volt"
            "</DISPLAY-NAME></UNIT><UNIT ID=\"A\"><DISPLAY-NAME>ampere</DISPLAY-NAME></UNIT></UNIT-SPEC>"
            "<CODINGS><CODING ID=\"C\"><COMPU-METHODS>" +
                c.methods + "</COMPU-METHODS></CODING></CODINGS></PROCESSING-INFORMATION></FIBEX>",
            "t.xml");
        reader.ResolveSignals(0);
        ASSERT_EQ(reader.SignalRows().size(), 1u) << c.label;
        EXPECT_EQ(reader.SignalRows()[0].unit, c.unit) << c.label;
        EXPECT_EQ(reader.SignalRows()[0].factor, c.factor) << c.label;
    }
}

// A signal whose coding is not found keeps empty scaling texts: there is no coding to tell.
TEST(FibexScaling, SignalWithoutCodingHasNoScaling) {
    // The signal has no CODING-REF at all. Its offset and factor stay empty, not the 0 and 1 shown
    // for a coding with no conversion.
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
