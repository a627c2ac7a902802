/*
 * Builds small one-cluster FIBEX documents from FileParts, reads each one with CFibexReader and
 * checks the single row that signal S produces. The cases cover frame and PDU names with the CAN
 * identifier, cycle time and slot from the frame triggering's timings, text-table value
 * descriptions beside the factor, and limits taken from the physical constraints. Every case goes
 * through RowOfS, which calls Reset, ParseBytes and ResolveSignals in that order and then reads
 * SignalRows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/fibex/FibexReader.h"

namespace morvalen {
namespace {

// Nanoseconds in one millisecond; rows give cycle times in nanoseconds.
constexpr int64_t kMs = 1'000'000;

// The parts of a one-cluster file that the tests below vary.
struct FileParts {
    // Version 3.1.0 is the PDU layout, where frames place PDUs. Tests that switch to 2.0.1 also
    // replace frames so that the frame places S directly.
    std::string version = "3.1.0";
    std::string timings;  // content of the frame triggering's TIMINGS
    // By default frame F, named Engine, places PDU P at bit 8.
    std::string frames =
        "<FRAME ID=\"F\"><SHORT-NAME>Engine</SHORT-NAME><PDU-INSTANCES><PDU-INSTANCE>"
        "<PDU-REF ID-REF=\"P\"/><BIT-POSITION>8</BIT-POSITION></PDU-INSTANCE></PDU-INSTANCES>"
        "</FRAME>";
    // PDU P, named EngineStatus, places signal S at bit 4.
    std::string pdus =
        "<PDU ID=\"P\"><SHORT-NAME>EngineStatus</SHORT-NAME><SIGNAL-INSTANCES><SIGNAL-INSTANCE>"
        "<BIT-POSITION>4</BIT-POSITION><SIGNAL-REF ID-REF=\"S\"/></SIGNAL-INSTANCE>"
        "</SIGNAL-INSTANCES></PDU>";
    // Empty by default, so coding C has no content and the row keeps its default factor and empty
    // descriptions and limits.
    std::string coding;  // content of the CODING of signal S
};

// Cluster CAN refers to channel CH, whose one frame triggering carries identifier 291 and refers
// to frame F; signal S refers to coding C. The FileParts strings are spliced in unprefixed, so the
// tests expect elements to be matched by local name whatever their prefix.
std::string Document(const FileParts& parts) {
    return "<fx:FIBEX xmlns:fx=\"f\" xmlns:ho=\"h\" VERSION=\"" + parts.version +
           "\"><fx:ELEMENTS><fx:CLUSTERS><fx:CLUSTER><ho:SHORT-NAME>CAN</ho:SHORT-NAME><fx:CHANNEL-REFS>"
           "<fx:CHANNEL-REF ID-REF=\"CH\"/></fx:CHANNEL-REFS></fx:CLUSTER></fx:CLUSTERS><fx:CHANNELS>"
           "<fx:CHANNEL ID=\"CH\"><fx:FRAME-TRIGGERINGS><fx:FRAME-TRIGGERING><fx:TIMINGS>" +
           parts.timings +
           "</fx:TIMINGS><fx:IDENTIFIER><fx:IDENTIFIER-VALUE>291</fx:IDENTIFIER-VALUE></fx:IDENTIFIER>"
           "<fx:FRAME-REF "
           "ID-REF=\"F\"/></fx:FRAME-TRIGGERING></fx:FRAME-TRIGGERINGS></fx:CHANNEL></fx:CHANNELS>"
           "<fx:PDUS>" +
           parts.pdus + "</fx:PDUS><fx:FRAMES>" + parts.frames +
           "</fx:FRAMES><fx:SIGNALS><fx:SIGNAL ID=\"S\"><ho:SHORT-NAME>Speed</ho:SHORT-NAME>"
           "<fx:CODING-REF ID-REF=\"C\"/></fx:SIGNAL></fx:SIGNALS></fx:ELEMENTS><fx:PROCESSING-INFORMATION>"
           "<fx:CODINGS><fx:CODING ID=\"C\">" +
           parts.coding + "</fx:CODING></fx:CODINGS></fx:PROCESSING-INFORMATION></fx:FIBEX>";
}

// The row of signal S under the file's cluster; a default row when there is none.
FibexSignalRow RowOfS(const FileParts& parts) {
    // A fresh reader per call keeps cases independent of one another.
    CFibexReader reader;
    reader.Reset();
    reader.ParseBytes(Document(parts), "t.xml");
    // Index 0 is the document's only cluster, CAN.
    reader.ResolveSignals(0);
    // S is the only signal, so exactly one row is expected.
    EXPECT_EQ(reader.SignalRows().size(), 1u);
    // A failing case gets a default row instead of an out-of-range access, so its other checks
    // still report.
    return reader.SignalRows().empty() ? FibexSignalRow{} : reader.SignalRows()[0];
}

TEST(FibexContext, FrameAndPduNames) {
    FileParts pduLayout;
    FileParts frameLayout;
    // The frame layout case: frame Doors places S itself, so there is no PDU name.
    frameLayout.version = "2.0.1";
    frameLayout.frames =
        "<FRAME ID=\"F\"><SHORT-NAME>Doors</SHORT-NAME><SIGNAL-INSTANCES><SIGNAL-INSTANCE>"
        "<SIGNAL-REF ID-REF=\"S\"/></SIGNAL-INSTANCE></SIGNAL-INSTANCES></FRAME>";
    FileParts unnamed;
    // No SHORT-NAME on frame or PDU gives empty names, while the identifier still comes through
    // the triggering.
    unnamed.frames =
        "<FRAME ID=\"F\"><PDU-INSTANCES><PDU-INSTANCE><PDU-REF ID-REF=\"P\"/></PDU-INSTANCE>"
        "</PDU-INSTANCES></FRAME>";
    unnamed.pdus =
        "<PDU ID=\"P\"><SIGNAL-INSTANCES><SIGNAL-INSTANCE><SIGNAL-REF ID-REF=\"S\"/></SIGNAL-INSTANCE>"
        "</SIGNAL-INSTANCES></PDU>";
    FileParts inNoFrame;
    // With no FRAME element, frame F does not exist: the row keeps its PDU name but has no frame
    // name and identifier -1.
    inNoFrame.frames = "";
    const struct {
        const char* label;
        // A reference is enough because the FileParts objects above outlive the loop.
        const FileParts& parts;
        const char* frame;
        const char* pdu;
        // 291 comes from the triggering's IDENTIFIER-VALUE; -1 stands for no frame.
        int32_t identifier;
    } cases[] = {
        {"PDU layout", pduLayout, "Engine", "EngineStatus", 291},
        {"frame layout: no PDU", frameLayout, "Doors", "", 291},
        {"without short names", unnamed, "", "", 291},
        {"PDU in no frame", inNoFrame, "", "EngineStatus", -1},
    };
    for (const auto& c : cases) {
        const FibexSignalRow row = RowOfS(c.parts);
        EXPECT_EQ(row.frameName, c.frame) << c.label;
        EXPECT_EQ(row.pduName, c.pdu) << c.label;
        EXPECT_EQ(row.identifier, c.identifier) << c.label;
    }
}

// The cycle time is the repetition of the triggering's cyclic timing; other timings give none.
TEST(FibexContext, CycleTimeOfTheFrameTriggering) {
    // PT0.1S is 0.1 s, which is 100 ms or 100'000'000 ns.
    const std::string cyclic =
        "<fx:CYCLIC-TIMING><fx:REPEATING-TIME-RANGE><fx:VALUE>PT0.1S</fx:VALUE>"
        "</fx:REPEATING-TIME-RANGE></fx:CYCLIC-TIMING>";
    // An absolutely scheduled timing gives slot 7 but no cycle time; BASE-CYCLE and
    // CYCLE-REPETITION do not turn into a cycle time.
    const std::string scheduled =
        "<fx:ABSOLUTELY-SCHEDULED-TIMING><fx:SLOT-ID>7</fx:SLOT-ID><fx:BASE-CYCLE>0"
        "</fx:BASE-CYCLE><fx:CYCLE-REPETITION>4</fx:CYCLE-REPETITION>"
        "</fx:ABSOLUTELY-SCHEDULED-TIMING>";
    // Only a cyclic timing's REPEATING-TIME-RANGE value gives a cycle time: its starting time and
    // tolerance are ignored, so PT0.0125S gives 12'500'000 ns. A cycle time of -1 means none,
    // either because no repetition exists or because the value is not an ISO duration. A slot of
    // -2 means no absolutely scheduled timing, and the FlexRay case shows both timings read side
    // by side.
    const struct {
        const char* label;
        std::string version;
        std::string timings;
        int64_t cycleTime;
        int32_t slotId;
    } cases[] = {
        {"cyclic", "3.1.0", cyclic, 100 * kMs, -2},
        {"cyclic, frame layout", "2.0.1", cyclic, 100 * kMs, -2},
        {"starting time and tolerance around it", "3.1.0",
         "<CYCLIC-TIMING><STARTING-TIME-RANGE><VALUE>PT5S</VALUE></STARTING-TIME-RANGE><REPEATING-TIME-RANGE>"
         "<VALUE>PT0.0125S</VALUE><TOLERANCE><MIN-VALUE>PT0.01S</MIN-VALUE></TOLERANCE></"
         "REPEATING-TIME-RANGE>"
         "</CYCLIC-TIMING>",
         12'500'000, -2},
        {"FlexRay schedule and cyclic", "3.1.0", scheduled + cyclic, 100 * kMs, 7},
        {"FlexRay schedule only", "3.1.0", scheduled, -1, 7},
        {"event controlled", "3.1.0",
         "<EVENT-CONTROLLED-TIMING><DEBOUNCE-TIME-RANGE><VALUE>PT0.02S</VALUE></DEBOUNCE-TIME-RANGE>"
         "</EVENT-CONTROLLED-TIMING>",
         -1, -2},
        {"no repetition", "3.1.0",
         "<CYCLIC-TIMING><STARTING-TIME-RANGE><VALUE>PT1S</VALUE>"
         "</STARTING-TIME-RANGE></CYCLIC-TIMING>",
         -1, -2},
        {"not a duration", "3.1.0",
         "<CYCLIC-TIMING><REPEATING-TIME-RANGE><VALUE>100ms</VALUE>"
         "</REPEATING-TIME-RANGE></CYCLIC-TIMING>",
         -1, -2},
        {"no timings", "3.1.0", "", -1, -2},
    };
    for (const auto& c : cases) {
        FileParts parts;
        parts.version = c.version;
        parts.timings = c.timings;
        // The 2.0.1 case also needs a frame that holds S directly, or it would give no row.
        if (c.version == "2.0.1") {
            parts.frames =
                "<FRAME ID=\"F\"><SIGNAL-INSTANCES><SIGNAL-INSTANCE><SIGNAL-REF ID-REF=\"S\"/>"
                "</SIGNAL-INSTANCE></SIGNAL-INSTANCES></FRAME>";
        }
        const FibexSignalRow row = RowOfS(parts);
        EXPECT_EQ(row.cycleTime, c.cycleTime) << c.label;
        EXPECT_EQ(row.slotId, c.slotId) << c.label;
    }
}

// Lower and upper limit are the same value, so each scale stands for one raw value; the constant
// is passed as written, either text in VT or a number in V.
std::string TextScale(const std::string& lower, const std::string& constant) {
    return "<ho:COMPU-SCALE><ho:LOWER-LIMIT>" + lower + "</ho:LOWER-LIMIT><ho:UPPER-LIMIT>" + lower +
           "</ho:UPPER-LIMIT><ho:COMPU-CONST>" + constant + "</ho:COMPU-CONST></ho:COMPU-SCALE>";
}

// A TEXTTABLE compu method with its scales under COMPU-INTERNAL-TO-PHYS.
std::string Method(const std::string& scales) {
    return "<ho:COMPU-METHOD><ho:CATEGORY>TEXTTABLE</"
           "ho:CATEGORY><ho:COMPU-INTERNAL-TO-PHYS><ho:COMPU-SCALES>" +
           scales + "</ho:COMPU-SCALES></ho:COMPU-INTERNAL-TO-PHYS></ho:COMPU-METHOD>";
}

std::string Methods(const std::string& methods) {
    return "<ho:COMPU-METHODS>" + methods + "</ho:COMPU-METHODS>";
}

TEST(FibexContext, ValueDescriptionsOfATextTable) {
    // A linear scale whose numerator coefficients are 0 and 5; the expected factor 5 is the second
    // coefficient, and cases without it expect factor 1.
    const std::string linear =
        "<ho:COMPU-SCALE><ho:LOWER-LIMIT>3</ho:LOWER-LIMIT><ho:COMPU-RATIONAL-COEFFS>"
        "<ho:COMPU-NUMERATOR><ho:V>0</ho:V><ho:V>5</ho:V></ho:COMPU-NUMERATOR>"
        "</ho:COMPU-RATIONAL-COEFFS></ho:COMPU-SCALE>";
    // Descriptions are "lower=text" pairs joined by "; " in the file's order, with the lower limit
    // as written ("0.0" stays "0.0") and XML entities decoded. An empty VT still gives "3=", a
    // missing lower limit gives "=Idle", and a V constant gives no pair. Only the first method
    // that has texts is used, so B is dropped, while the factor still comes from the linear method
    // before it. Scales under COMPU-PHYS-TO-INTERNAL are not read.
    const struct {
        const char* label;
        std::string coding;
        const char* descriptions;
        const char* factor;
    } cases[] = {
        {"in the order of the file",
         Methods(Method(TextScale("2", "<ho:VT>Error</ho:VT>") + TextScale("0", "<ho:VT>Off</ho:VT>") +
                        TextScale("1", "<ho:VT>On</ho:VT>"))),
         "2=Error; 0=Off; 1=On", "1"},
        {"lower limit as written", Methods(Method(TextScale("0.0", "<ho:VT>Off</ho:VT>"))), "0.0=Off", "1"},
        {"entities decoded", Methods(Method(TextScale("1", "<ho:VT>Open &amp; locked</ho:VT>"))),
         "1=Open & locked", "1"},
        {"empty text", Methods(Method(TextScale("3", "<ho:VT/>"))), "3=", "1"},
        {"a numeric constant is no text", Methods(Method(TextScale("3", "<ho:V>7</ho:V>"))), "", "1"},
        {"scale without lower limit",
         Methods(
             Method("<ho:COMPU-SCALE><ho:COMPU-CONST><ho:VT>Idle</ho:VT></ho:COMPU-CONST></ho:COMPU-SCALE>")),
         "=Idle", "1"},
        {"linear and text scales", Methods(Method(linear + TextScale("255", "<ho:VT>Invalid</ho:VT>"))),
         "255=Invalid", "5"},
        {"the first method with texts",
         Methods(Method(linear) + Method(TextScale("0", "<ho:VT>A</ho:VT>")) +
                 Method(TextScale("0", "<ho:VT>B</ho:VT>"))),
         "0=A", "5"},
        {"physical to internal is not read",
         Methods("<ho:COMPU-METHOD><ho:COMPU-PHYS-TO-INTERNAL><ho:COMPU-SCALES>" +
                 TextScale("0", "<ho:VT>Off</ho:VT>") +
                 "</ho:COMPU-SCALES></ho:COMPU-PHYS-TO-INTERNAL>"
                 "</ho:COMPU-METHOD>"),
         "", "1"},
    };
    for (const auto& c : cases) {
        FileParts parts;
        parts.coding = c.coding;
        const FibexSignalRow row = RowOfS(parts);
        EXPECT_EQ(row.valueDescriptions, c.descriptions) << c.label;
        EXPECT_EQ(row.factor, c.factor) << c.label;
    }
}

// The limits are the physical constraints' only: a text table's scale limits are values, not limits.
TEST(FibexContext, LimitsComeFromThePhysicalConstraints) {
    // Physical limits -10 and 10.5; the row keeps them as the file's text.
    const std::string constraints =
        "<ho:PHYS-CONSTRS><ho:SCALE-CONSTR><ho:LOWER-LIMIT>-10</ho:LOWER-LIMIT>"
        "<ho:UPPER-LIMIT>10.5</ho:UPPER-LIMIT></ho:SCALE-CONSTR></ho:PHYS-CONSTRS>";
    // Internal constraints of 255 must not show up as the row's limits.
    const std::string internal =
        "<ho:INTERNAL-CONSTRS><ho:SCALE-CONSTR><ho:LOWER-LIMIT>255</ho:LOWER-LIMIT>"
        "<ho:UPPER-LIMIT>255</ho:UPPER-LIMIT></ho:SCALE-CONSTR></ho:INTERNAL-CONSTRS>";
    const std::string scales = "<ho:COMPU-INTERNAL-TO-PHYS><ho:COMPU-SCALES>" +
                               TextScale("0", "<ho:VT>Off</ho:VT>") + TextScale("1", "<ho:VT>On</ho:VT>") +
                               "</ho:COMPU-SCALES></ho:COMPU-INTERNAL-TO-PHYS>";
    // The order of constraints and scales does not matter; without physical constraints both
    // limits are empty, even though the scales have limits of their own.
    const struct {
        const char* label;
        std::string method;
        const char* lower;
        const char* upper;
    } cases[] = {
        {"constraints before the scales", constraints + scales, "-10", "10.5"},
        {"constraints after the scales", scales + constraints, "-10", "10.5"},
        {"scales only", scales, "", ""},
        {"internal constraints are not the limits", internal + scales, "", ""},
    };
    for (const auto& c : cases) {
        FileParts parts;
        // The method has no CATEGORY element, yet descriptions are still expected, so the text
        // table is recognized from its VT constants.
        parts.coding = Methods("<ho:COMPU-METHOD>" + c.method + "</ho:COMPU-METHOD>");
        const FibexSignalRow row = RowOfS(parts);
        EXPECT_EQ(row.lowerLimit, c.lower) << c.label;
        EXPECT_EQ(row.upperLimit, c.upper) << c.label;
        // The limits must not take the texts away: both scales stay as descriptions in every case.
        EXPECT_EQ(row.valueDescriptions, "0=Off; 1=On") << c.label;
    }
}

}  // namespace
}  // namespace morvalen
