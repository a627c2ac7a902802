/*
 * Tests CFibexReader, which parses FIBEX bytes or files into a FibexModel of clusters, frame
 * triggerings, frames, PDUs, signals, codings and units, and which can scan a file for the cluster
 * nodes of a tree. Root wraps element and processing content in a FIBEX document with a chosen
 * version attribute. Parse resets the reader and parses a string, after which tests inspect Model,
 * Version and the result's problem text. The version decides which fields are read, and elements
 * are read by local name within the expected parent, so many cases check what is skipped or reset
 * to defaults. ScanClusters and ScanClusterBytes are tested separately, on missing, sample, small
 * and large files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/fibex/FibexReader.h"

namespace morvalen {
namespace {

// ELEMENTS and PROCESSING-INFORMATION are always present. versionAttribute is pasted raw into the
// FIBEX start tag, so it may be empty or hold several attributes.
std::string Root(const std::string& versionAttribute, const std::string& elements,
                 const std::string& processing = "") {
    return "<?xml version=\"1.0\"?>\n<fx:FIBEX xmlns:fx=\"http://x\" " + versionAttribute +
           ">\n<fx:ELEMENTS>" + elements + "</fx:ELEMENTS>\n<fx:PROCESSING-INFORMATION>" + processing +
           "</fx:PROCESSING-INFORMATION></fx:FIBEX>\n";
}

// Keeps the reader and the last parse result together so a test can read the model after parsing.
struct Parsed {
    CFibexReader reader;
    XmlParseResult result;
};

// Reset comes first so each parse starts from an empty model. Without it ParseBytes adds to what
// is already there, as EndTagsWithNothingOpenAreIgnored shows.
void Parse(Parsed& parsed, const std::string& document) {
    parsed.reader.Reset();
    parsed.result = parsed.reader.ParseBytes(document, "test.xml");
}

// The expected numbers follow major×100 + minor×10 + patch: 2.9.9 gives 299 and 3.1.0 gives 310. A
// missing attribute counts as 200 and "3" as 300. The unprefixed VERSION gives 210 even with an
// fx:VERSION before it. Here the frame's BYTE-LENGTH is read only for versions 200 to 299, and the
// oversized major number gives -100 with no problem text.
TEST(FibexReader, VersionNumberAndTableChoice) {
    const std::string frameWithLength =
        "<fx:FRAMES><fx:FRAME ID=\"F\"><fx:BYTE-LENGTH>8</fx:BYTE-LENGTH></fx:FRAME></fx:FRAMES>";
    const struct {
        std::string attribute;
        int32_t version;
        int32_t frameBytes;  // read only with the frame-layout table
    } cases[] = {
        {"VERSION=\"2.0.1\"", 201, 8},
        {"VERSION=\"3.1.0\"", 310, 0},
        {"VERSION=\"1.2.0\"", 120, 0},
        {"", 200, 8},
        {"VERSION=\"3\"", 300, 0},
        {"VERSION=\"2.9.9\"", 299, 8},
        {"VERSION=\"2.9.8\"", 298, 8},
        {"fx:VERSION=\"3.0.0\" VERSION=\"2.1.0\"", 210, 8},
        {"VERSION=\"4294967295.0.0\"", -100, 0},
    };
    for (const auto& c : cases) {
        Parsed parsed;
        Parse(parsed, Root(c.attribute, frameWithLength));
        EXPECT_EQ(parsed.reader.Version(), c.version) << c.attribute;
        ASSERT_EQ(parsed.reader.Model().frames.size(), 1u) << c.attribute;
        EXPECT_EQ(parsed.reader.Model().frames[0].byteLength, c.frameBytes) << c.attribute;
        EXPECT_EQ(parsed.result.problem, "");
    }
}

// Reset empties the model but leaves the version at 310 from the last parse.
TEST(FibexReader, ResetKeepsTheVersionNumber) {
    Parsed parsed;
    Parse(parsed, Root("VERSION=\"3.1.0\"", ""));
    parsed.reader.Reset();
    EXPECT_EQ(parsed.reader.Version(), 310);
}

// Only the local name after any prefix counts, and case matters, so lowercase frame is not a
// frame. The FRAME inside the unknown OTHER is not read either, which leaves A, B and C.
TEST(FibexReader, ElementsMatchByLocalNameOnly) {
    Parsed parsed;
    Parse(parsed, Root("VERSION=\"2.0.0\"",
                       "<FRAMES><fx:FRAME ID=\"A\"/><FRAME ID=\"B\"/><abc:FRAME ID=\"C\"/><frame ID=\"D\"/>"
                       "<fx:OTHER><fx:FRAME ID=\"E\"/></fx:OTHER></FRAMES>"));
    const auto& frames = parsed.reader.Model().frames;
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].id, "A");
    EXPECT_EQ(frames[1].id, "B");
    EXPECT_EQ(frames[2].id, "C");
}

// An unknown element is skipped with everything inside it. BYTE-LENGTH under X leaves the frame's
// length at 0, and SIGNALS under UNKNOWN adds no signal.
TEST(FibexReader, ElementsInUnexpectedPlacesAreSkippedWithTheirContent) {
    Parsed parsed;
    Parse(parsed, Root("",
                       "<fx:FRAMES><fx:FRAME ID=\"F\"><ho:SHORT-NAME>n</ho:SHORT-NAME>"
                       "<fx:X><fx:BYTE-LENGTH>5</fx:BYTE-LENGTH></fx:X></fx:FRAME></fx:FRAMES>"
                       "<fx:UNKNOWN><fx:SIGNALS><fx:SIGNAL ID=\"S\"/></fx:SIGNALS></fx:UNKNOWN>"));
    ASSERT_EQ(parsed.reader.Model().frames.size(), 1u);
    EXPECT_EQ(parsed.reader.Model().frames[0].byteLength, 0);
    EXPECT_TRUE(parsed.reader.Model().signals.empty());
}

// Version 3.1.0 selects the PDU layout. BYTE-LENGTH counts in a PDU but not in a frame, and the
// frame's PDU instance keeps its reference and bit position.
TEST(FibexReader, PduLayoutReadsByteLengthInPduButNotInFrame) {
    Parsed parsed;
    Parse(parsed, Root("VERSION=\"3.1.0\"",
                       "<fx:PDUS><fx:PDU ID=\"P\"><fx:BYTE-LENGTH>4</fx:BYTE-LENGTH></fx:PDU></fx:PDUS>"
                       "<fx:FRAMES><fx:FRAME ID=\"F\"><fx:BYTE-LENGTH>8</fx:BYTE-LENGTH>"
                       "<fx:PDU-INSTANCES><fx:PDU-INSTANCE><fx:PDU-REF ID-REF=\"P\"/>"
                       "<fx:BIT-POSITION>64</fx:BIT-POSITION></fx:PDU-INSTANCE></fx:PDU-INSTANCES>"
                       "</fx:FRAME></fx:FRAMES>"));
    const FibexModel& model = parsed.reader.Model();
    ASSERT_EQ(model.pdus.size(), 1u);
    EXPECT_EQ(model.pdus[0].byteLength, 4);
    ASSERT_EQ(model.frames.size(), 1u);
    EXPECT_EQ(model.frames[0].byteLength, 0);
    ASSERT_EQ(model.frames[0].pduInstances.size(), 1u);
    EXPECT_EQ(model.frames[0].pduInstances[0].pduRef, "P");
    EXPECT_EQ(model.frames[0].pduInstances[0].bitPosition, 64);
}

// Two clusters, the first on C1 and C2 and the second on C3. Six channels, each with one empty
// triggering: C1, C3, a second C1, C2, an unreferenced C9, and one without ID whose SHORT-NAME is
// C3.
const char kClustersAndChannels[] =
    "<fx:CLUSTERS>"
    "<fx:CLUSTER><ho:SHORT-NAME>One</ho:SHORT-NAME><fx:PROTOCOL>CAN</fx:PROTOCOL>"
    "<fx:CHANNEL-REFS><fx:CHANNEL-REF ID-REF=\"C1\"/><fx:CHANNEL-REF "
    "ID-REF=\"C2\"/></fx:CHANNEL-REFS></fx:CLUSTER>"
    "<fx:CLUSTER><fx:CHANNEL-REFS><fx:CHANNEL-REF ID-REF=\"C3\"/></fx:CHANNEL-REFS></fx:CLUSTER>"
    "</fx:CLUSTERS><fx:CHANNELS>"
    "<fx:CHANNEL ID=\"C1\"><fx:FRAME-TRIGGERINGS><fx:FRAME-TRIGGERING/></fx:FRAME-TRIGGERINGS></fx:CHANNEL>"
    "<fx:CHANNEL ID=\"C3\"><fx:FRAME-TRIGGERINGS><fx:FRAME-TRIGGERING/></fx:FRAME-TRIGGERINGS></fx:CHANNEL>"
    "<fx:CHANNEL ID=\"C1\"><fx:FRAME-TRIGGERINGS><fx:FRAME-TRIGGERING/></fx:FRAME-TRIGGERINGS></fx:CHANNEL>"
    "<fx:CHANNEL ID=\"C2\"><fx:FRAME-TRIGGERINGS><fx:FRAME-TRIGGERING/></fx:FRAME-TRIGGERINGS></fx:CHANNEL>"
    "<fx:CHANNEL ID=\"C9\"><fx:FRAME-TRIGGERINGS><fx:FRAME-TRIGGERING/></fx:FRAME-TRIGGERINGS></fx:CHANNEL>"
    "<fx:CHANNEL><ho:SHORT-NAME>C3</ho:SHORT-NAME>"
    "<fx:FRAME-TRIGGERINGS><fx:FRAME-TRIGGERING/></fx:FRAME-TRIGGERINGS></fx:CHANNEL>"
    "</fx:CHANNELS>";

// The second cluster has no SHORT-NAME or PROTOCOL and gets empty strings, not the first cluster's
// values. Both references of the first cluster are kept, in file order.
TEST(FibexReader, ClustersKeepEveryChannelRefAndStartFromDefaults) {
    Parsed parsed;
    Parse(parsed, Root("VERSION=\"2.0.1\"", kClustersAndChannels));
    const auto& clusters = parsed.reader.Model().clusters;
    ASSERT_EQ(clusters.size(), 2u);
    EXPECT_EQ(clusters[0].shortName, "One");
    EXPECT_EQ(clusters[0].protocol, "CAN");
    EXPECT_EQ(clusters[0].channelRefs, (std::vector<std::string>{"C1", "C2"}));
    EXPECT_EQ(clusters[1].shortName, "");
    EXPECT_EQ(clusters[1].protocol, "");
    EXPECT_EQ(clusters[1].channelRefs, (std::vector<std::string>{"C3"}));
}

// Every channel a cluster names is that cluster's, in both layouts and without VERSION; a
// channel no cluster names belongs to none, and one without ID is known by its SHORT-NAME.
TEST(FibexReader, ChannelsGiveTheirClusterIndexToTriggerings) {
    // Indices follow channel order. C1 and C3 give 0 and 1, the repeated C1 and C2 give 0, C9
    // gives -1, and the channel named C3 only by SHORT-NAME gives 1.
    for (const char* version : {"VERSION=\"2.0.1\"", "VERSION=\"3.0.0\"", ""}) {
        Parsed parsed;
        Parse(parsed, Root(version, kClustersAndChannels));
        std::vector<int32_t> clusterIndices;
        for (const auto& triggering : parsed.reader.Model().frameTriggerings)
            clusterIndices.push_back(triggering.clusterIndex);
        EXPECT_EQ(clusterIndices, (std::vector<int32_t>{0, 1, 0, 0, -1, 1})) << version;
    }
}

// The first triggering exercises number parsing: a space before 2 and an x after 4 still give 2
// and 4, and PDU-POSITION 3 under the manufacturer extension comes out as 24. The empty second
// triggering shows the defaults each triggering starts from: -2 for slot and identifier, -1 for
// both cycles, and 0 or empty for the rest.
TEST(FibexReader, FrameTriggeringFieldsAndResetAfterEach) {
    Parsed parsed;
    Parse(parsed,
          Root("VERSION=\"2.0.1\"",
               "<fx:CHANNELS><fx:CHANNEL ID=\"C\"><fx:FRAME-TRIGGERINGS>"
               "<fx:FRAME-TRIGGERING><fx:TIMINGS><fx:ABSOLUTELY-SCHEDULED-TIMING>"
               "<fx:SLOT-ID>7</fx:SLOT-ID><fx:BASE-CYCLE> 2</fx:BASE-CYCLE>"
               "<fx:CYCLE-REPETITION>4x</fx:CYCLE-REPETITION>"
               "<fx:MANUFACTURER-EXTENSION><fx:PDU-POSITION>3</fx:PDU-POSITION></fx:MANUFACTURER-EXTENSION>"
               "</fx:ABSOLUTELY-SCHEDULED-TIMING></fx:TIMINGS>"
               "<fx:IDENTIFIER><fx:IDENTIFIER-VALUE>291</fx:IDENTIFIER-VALUE></fx:IDENTIFIER>"
               "<fx:FRAME-REF ID-REF=\"F\"/></fx:FRAME-TRIGGERING>"
               "<fx:FRAME-TRIGGERING/></fx:FRAME-TRIGGERINGS></fx:CHANNEL></fx:CHANNELS>"));
    const auto& triggerings = parsed.reader.Model().frameTriggerings;
    ASSERT_EQ(triggerings.size(), 2u);
    EXPECT_EQ(triggerings[0].slotId, 7);
    EXPECT_EQ(triggerings[0].baseCycle, 2);
    EXPECT_EQ(triggerings[0].cycleRepetition, 4);
    EXPECT_EQ(triggerings[0].pduPosition, 24);
    EXPECT_EQ(triggerings[0].identifier, 291);
    EXPECT_EQ(triggerings[0].frameRef, "F");
    EXPECT_EQ(triggerings[1].slotId, -2);
    EXPECT_EQ(triggerings[1].identifier, -2);
    EXPECT_EQ(triggerings[1].pduPosition, 0);
    EXPECT_EQ(triggerings[1].baseCycle, -1);
    EXPECT_EQ(triggerings[1].cycleRepetition, -1);
    EXPECT_EQ(triggerings[1].frameRef, "");
}

// Byte order is read as an XML Schema boolean. true or 1 is true, with white space around it
// allowed; TRUE, false, 0 and empty text are false. Every instance after the first has no bit
// position or reference, so nothing may carry over from the one before. Frame G likewise starts
// with no instances and length 0.
TEST(FibexReader, SignalInstancesStartFromDefaultsAndByteOrderIsAnXmlBoolean) {
    const struct {
        const char* text;
        bool highLow;
    } orders[] = {{"true", true},   {"1", true},  {" \n true\t", true}, {"TRUE", false},
                  {"false", false}, {"0", false}, {"", false}};
    std::string instances;
    for (const auto& order : orders) {
        instances += std::string("<fx:SIGNAL-INSTANCE><fx:IS-HIGH-LOW-BYTE-ORDER>") + order.text +
                     "</fx:IS-HIGH-LOW-BYTE-ORDER></fx:SIGNAL-INSTANCE>";
    }
    Parsed parsed;
    Parse(parsed,
          Root("VERSION=\"2.0.1\"",
               "<fx:FRAMES><fx:FRAME ID=\"F\"><fx:SIGNAL-INSTANCES>"
               "<fx:SIGNAL-INSTANCE><fx:BIT-POSITION>12</fx:BIT-POSITION><fx:SIGNAL-REF ID-REF=\"S\"/>"
               "<fx:IS-HIGH-LOW-BYTE-ORDER>true</fx:IS-HIGH-LOW-BYTE-ORDER></fx:SIGNAL-INSTANCE>" +
                   instances + "</fx:SIGNAL-INSTANCES></fx:FRAME><fx:FRAME ID=\"G\"/></fx:FRAMES>"));
    const auto& frames = parsed.reader.Model().frames;
    ASSERT_EQ(frames.size(), 2u);
    const auto& placed = frames[0].signalInstances;
    // One fully filled instance, then one per entry in orders.
    ASSERT_EQ(placed.size(), std::size(orders) + 1);
    EXPECT_EQ(placed[0].bitPosition, 12);
    EXPECT_EQ(placed[0].signalRef, "S");
    EXPECT_TRUE(placed[0].highLowByteOrder);
    for (std::size_t i = 0; i < std::size(orders); ++i) {
        SCOPED_TRACE(orders[i].text);
        EXPECT_EQ(placed[i + 1].bitPosition, 0);
        EXPECT_EQ(placed[i + 1].signalRef, "");
        EXPECT_EQ(placed[i + 1].highLowByteOrder, orders[i].highLow);
    }
    EXPECT_TRUE(frames[1].signalInstances.empty());
    EXPECT_EQ(frames[1].byteLength, 0);
}

// An empty PDU-INSTANCE after a full one gets an empty reference and bit position 0.
TEST(FibexReader, PduInstancesStartFromDefaults) {
    Parsed parsed;
    Parse(parsed, Root("VERSION=\"3.1.0\"",
                       "<fx:FRAMES><fx:FRAME ID=\"F\"><fx:PDU-INSTANCES>"
                       "<fx:PDU-INSTANCE><fx:PDU-REF ID-REF=\"P\"/><fx:BIT-POSITION>64</fx:BIT-POSITION>"
                       "</fx:PDU-INSTANCE><fx:PDU-INSTANCE/></fx:PDU-INSTANCES></fx:FRAME></fx:FRAMES>"));
    const auto& instances = parsed.reader.Model().frames.at(0).pduInstances;
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(instances[1].pduRef, "");
    EXPECT_EQ(instances[1].bitPosition, 0);
}

// Identifiers come from the attribute named ID or ID-REF, wherever it stands, without quotes.
TEST(FibexReader, IdentifiersComeFromTheirAttributeWithoutQuotes) {
    // Single quotes and an unquoted value both give the identifier, and ID-REF is found after
    // another attribute. A frame with only NAME, or with ID="", gets an empty id.
    Parsed parsed;
    Parse(parsed,
          Root("VERSION=\"2.0.1\"",
               "<fx:FRAMES><fx:FRAME xsi:type=\"fx:FRAME-TYPE\" ID='F1'><fx:SIGNAL-INSTANCES>"
               "<fx:SIGNAL-INSTANCE ID=\"I\"><fx:SIGNAL-REF a=\"x\" ID-REF=\"S1\"/></fx:SIGNAL-INSTANCE>"
               "</fx:SIGNAL-INSTANCES></fx:FRAME><fx:FRAME NAME=\"N\"/><fx:FRAME ID=\"\"/>"
               "<fx:FRAME ID=F4/></fx:FRAMES>"));
    const auto& frames = parsed.reader.Model().frames;
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].id, "F1");
    EXPECT_EQ(frames[0].signalInstances.at(0).signalRef, "S1");
    EXPECT_EQ(frames[1].id, "");
    EXPECT_EQ(frames[2].id, "");
    EXPECT_EQ(frames[3].id, "F4");
}

// Five thousand attributes on each side of ID check that the identifier is still found among them.
TEST(FibexReader, IdentifierAfterManyOtherAttributesIsFound) {
    std::string attributes;
    for (int i = 0; i < 5000; ++i)
        attributes += " a" + std::to_string(i) + "=\"v\"";
    Parsed parsed;
    Parse(parsed,
          Root("", "<fx:SIGNALS><fx:SIGNAL" + attributes + " ID=\"S\"" + attributes + "/></fx:SIGNALS>"));
    ASSERT_EQ(parsed.reader.Model().signals.size(), 1u);
    EXPECT_EQ(parsed.reader.Model().signals[0].id, "S");
}

// SHORT-NAME has its entity decoded, so a&amp;b becomes a&b. The description comes out as the
// CODING-REF text, not DESC's d. S2 has no children and keeps an empty name and reference.
TEST(FibexReader, SignalsAndTheTextOfCodingRef) {
    Parsed parsed;
    Parse(parsed, Root("",
                       "<fx:SIGNALS><fx:SIGNAL ID=\"S1\"><ho:SHORT-NAME>a&amp;b</ho:SHORT-NAME>"
                       "<ho:LONG-NAME>Long</ho:LONG-NAME><ho:DESC>d</ho:DESC>"
                       "<fx:CODING-REF ID-REF=\"K\">text</fx:CODING-REF></fx:SIGNAL>"
                       "<fx:SIGNAL ID=\"S2\"/></fx:SIGNALS>"));
    const auto& signals = parsed.reader.Model().signals;
    ASSERT_EQ(signals.size(), 2u);
    EXPECT_EQ(signals[0].id, "S1");
    EXPECT_EQ(signals[0].shortName, "a&b");
    EXPECT_EQ(signals[0].longName, "Long");
    EXPECT_EQ(signals[0].description, "text");
    EXPECT_EQ(signals[0].codingRef, "K");
    EXPECT_EQ(signals[1].shortName, "");
    EXPECT_EQ(signals[1].codingRef, "");
}

// Coding K has a prefixed BASE-DATA-TYPE, a 16-bit length, a unit, limits and two rational scales.
// Coding L puts BASE-DATA-TYPE eleventh among its attributes. There are three units: one with a
// display name, one without, and one with an empty one.
const char kCoding[] =
    "<fx:CODINGS><fx:CODING ID=\"K\">"
    "<ho:CODED-TYPE ho:BASE-DATA-TYPE=\"A_UINT16\" CATEGORY=\"STANDARD-LENGTH-TYPE\">"
    "<ho:BIT-LENGTH>16</ho:BIT-LENGTH></ho:CODED-TYPE>"
    "<ho:COMPU-METHODS><ho:COMPU-METHOD><ho:UNIT-REF ID-REF=\"U\"/>"
    "<ho:PHYS-CONSTRS><ho:SCALE-CONSTR><ho:LOWER-LIMIT>-5</ho:LOWER-LIMIT>"
    "<ho:UPPER-LIMIT>100.5</ho:UPPER-LIMIT></ho:SCALE-CONSTR></ho:PHYS-CONSTRS>"
    "<ho:COMPU-INTERNAL-TO-PHYS><ho:COMPU-SCALES>"
    "<ho:COMPU-SCALE><ho:COMPU-RATIONAL-COEFFS><ho:COMPU-NUMERATOR><ho:V>1</ho:V><ho:V>2</ho:V>"
    "</ho:COMPU-NUMERATOR><ho:COMPU-DENOMINATOR><ho:V>9</ho:V></ho:COMPU-DENOMINATOR>"
    "</ho:COMPU-RATIONAL-COEFFS></ho:COMPU-SCALE>"
    "<ho:COMPU-SCALE><ho:COMPU-RATIONAL-COEFFS><ho:COMPU-NUMERATOR><ho:V>3</ho:V>"
    "</ho:COMPU-NUMERATOR></ho:COMPU-RATIONAL-COEFFS></ho:COMPU-SCALE>"
    "</ho:COMPU-SCALES></ho:COMPU-INTERNAL-TO-PHYS></ho:COMPU-METHOD></ho:COMPU-METHODS></fx:CODING>"
    "<fx:CODING ID=\"L\"><ho:CODED-TYPE a=\"1\" b=\"1\" c=\"1\" d=\"1\" e=\"1\" f=\"1\" g=\"1\" h=\"1\" "
    "i=\"1\" j=\"1\" BASE-DATA-TYPE=\"A_INT8\"/></fx:CODING></fx:CODINGS>"
    "<fx:UNIT-SPEC><fx:UNITS><fx:UNIT ID=\"U\"><ho:SHORT-NAME>KMH</ho:SHORT-NAME>"
    "<ho:DISPLAY-NAME>km/h</ho:DISPLAY-NAME></fx:UNIT>"
    "<fx:UNIT ID=\"V\"><ho:SHORT-NAME>Volt</ho:SHORT-NAME></fx:UNIT>"
    "<fx:UNIT "
    "ID=\"W\"><ho:SHORT-NAME>None</ho:SHORT-NAME><ho:DISPLAY-NAME/></fx:UNIT></fx:UNITS></fx:UNIT-SPEC>";

// Limits stay as text. Only the first COMPU-SCALE's coefficients count, so the numerators are 1
// and 2 with denominator 9, and the second scale's 3 is dropped. L starts cleared, with no unit,
// scale or numerators carried over from K. hasDisplayName tells an empty DISPLAY-NAME apart from
// none.
TEST(FibexReader, CodingsTakeTheFirstRationalScaleAndClearAfterEach) {
    Parsed parsed;
    Parse(parsed, Root("", "", kCoding));
    const auto& codings = parsed.reader.Model().codings;
    ASSERT_EQ(codings.size(), 2u);
    EXPECT_EQ(codings[0].id, "K");
    EXPECT_EQ(codings[0].baseDataType, "A_UINT16");
    EXPECT_EQ(codings[0].bitLength, 16);
    EXPECT_EQ(codings[0].unitRef, "U");
    EXPECT_EQ(codings[0].lowerLimit, "-5");
    EXPECT_EQ(codings[0].upperLimit, "100.5");
    EXPECT_TRUE(codings[0].rational);
    EXPECT_EQ(codings[0].numerators, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(codings[0].denominator, "9");
    // Only the first ten attributes are looked at for the data type.
    EXPECT_EQ(codings[1].baseDataType, "");
    EXPECT_EQ(codings[1].unitRef, "");
    EXPECT_FALSE(codings[1].rational);
    EXPECT_TRUE(codings[1].numerators.empty());
    const auto& units = parsed.reader.Model().units;
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0].id, "U");
    EXPECT_EQ(units[0].shortName, "KMH");
    EXPECT_EQ(units[0].displayName, "km/h");
    EXPECT_TRUE(units[0].hasDisplayName);
    EXPECT_EQ(units[1].shortName, "Volt");
    EXPECT_FALSE(units[1].hasDisplayName);
    EXPECT_TRUE(units[2].hasDisplayName);
    EXPECT_EQ(units[2].displayName, "");
}

// A thousand instances are followed by 5000 nested unknown D elements, which are skipped. Frame G
// is still read after them, so the parser came back out of the nesting.
TEST(FibexReader, NoFixedLimitsOnInstancesOrNesting) {
    std::string instances;
    for (int i = 0; i < 1000; ++i) {
        instances += "<fx:SIGNAL-INSTANCE><fx:BIT-POSITION>" + std::to_string(i) +
                     "</fx:BIT-POSITION></fx:SIGNAL-INSTANCE>";
    }
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<D>";
    for (int i = 0; i < 5000; ++i)
        deep += "</D>";
    Parsed parsed;
    Parse(parsed, Root("", "<fx:FRAMES><fx:FRAME ID=\"F\"><fx:SIGNAL-INSTANCES>" + instances + deep +
                               "</fx:SIGNAL-INSTANCES></fx:FRAME><fx:FRAME ID=\"G\"/></fx:FRAMES>"));
    const auto& frames = parsed.reader.Model().frames;
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_EQ(frames[0].signalInstances.size(), 1000u);
    EXPECT_EQ(frames[0].signalInstances[999].bitPosition, 999);
}

// Stray end tags before the root and after it are dropped and do not affect the signal that is
// read.
TEST(FibexReader, EndTagsWithNothingOpenAreIgnored) {
    Parsed parsed;
    Parse(parsed,
          "</x></y>" + Root("", "<fx:SIGNALS><fx:SIGNAL ID=\"S\"/></fx:SIGNALS>") + "</z></fx:FIBEX>");
    EXPECT_EQ(parsed.reader.Model().signals.size(), 1u);
    // The state stack is back at the document level: a second root reads as a root again.
    parsed.result =
        parsed.reader.ParseBytes(Root("", "<fx:SIGNALS><fx:SIGNAL ID=\"T\"/></fx:SIGNALS>"), "t.xml");
    // No Reset ran between the two parses, so T is appended next to S.
    EXPECT_EQ(parsed.reader.Model().signals.size(), 2u);
}

// A path that cannot be opened gives no nodes.
TEST(FibexReader, ScanClustersOfMissingFileIsEmpty) {
    CFibexReader reader;
    EXPECT_TRUE(reader.ScanClusters("no/such/file.xml").nodes.empty());
}

// Each node pairs a name with its cluster index. The samples are read from the examples folder
// under MORVALEN_SOURCE_DIR.
TEST(FibexReader, ScanClustersOfSampleFiles) {
    CFibexReader reader;
    EXPECT_EQ(reader.ScanClusters(MORVALEN_SOURCE_DIR "/examples/Sample2.xml").nodes,
              (std::vector<FibexClusterNode>{{"Body CAN", 0}, {"Chassis FlexRay", 1}}));
    EXPECT_EQ(reader.ScanClusters(MORVALEN_SOURCE_DIR "/examples/Sample3.xml").nodes,
              (std::vector<FibexClusterNode>{{"Powertrain", 0}}));
}

// The tree's nodes under a file: its clusters, else one node for its signals named after the
// project; a file without both, or of a version below 2, has none.
TEST(FibexReader, ScanClustersGivesANodeToAFileWithoutClusters) {
    const std::string project = "<fx:PROJECT ID=\"P\"><ho:SHORT-NAME>Eth</ho:SHORT-NAME></fx:PROJECT>";
    const std::string signals = "<fx:SIGNALS><fx:SIGNAL ID=\"S\"/></fx:SIGNALS>";
    const std::string clusters =
        "<fx:CLUSTERS><fx:CLUSTER><ho:SHORT-NAME>A</ho:SHORT-NAME></fx:CLUSTER></fx:CLUSTERS>";
    // Inserts PROJECT between the FIBEX start tag and ELEMENTS, so the project's SHORT-NAME is
    // there to name the node.
    const auto withProject = [&](const std::string& version, const std::string& elements) {
        const std::string root = Root(version, elements);
        const std::size_t elementsAt = root.find("<fx:ELEMENTS>");
        return root.substr(0, elementsAt) + project + root.substr(elementsAt);
    };
    const struct {
        const char* label;
        std::string document;
        std::vector<FibexClusterNode> nodes;
    } cases[] = {
        {"clusters", withProject("", clusters + signals), {{"A", 0}}},
        {"no cluster", withProject("", signals), {{"Eth", kNoCluster}}},
        {"no project", Root("VERSION=\"3.1.0\"", signals), {{"", kNoCluster}}},
        {"no signal", withProject("", ""), {}},
        {"old version", withProject("VERSION=\"1.2.0\"", signals), {}},
    };
    // A fresh reader per case, since the version survives Reset and could otherwise carry over.
    for (const auto& c : cases) {
        CFibexReader reader;
        EXPECT_EQ(reader.ScanClusterBytes(c.document, "t.xml").nodes, c.nodes) << c.label;
    }
}

// The scan stops once it knows the nodes: what follows the clusters is not read.
TEST(FibexReader, ScanClustersReadsNoFurtherThanTheClusters) {
    const std::string document =
        Root("",
             "<fx:CLUSTERS><fx:CLUSTER><ho:SHORT-NAME>A</ho:SHORT-NAME></fx:CLUSTER></fx:CLUSTERS>"
             "<fx:SIGNALS><fx:SIGNAL ID=\"S\"/></fx:SIGNALS>");
    CFibexReader reader;
    EXPECT_EQ(reader.ScanClusterBytes(document, "t.xml").nodes, (std::vector<FibexClusterNode>{{"A", 0}}));
    // The model holds no signal, so reading stopped once the clusters were known.
    EXPECT_TRUE(reader.Model().signals.empty());
}

// Files larger than the head the scan reads first: clusters within it and clusters past it.
TEST(FibexReader, ScanClustersOfLargeFiles) {
    // A 300 KiB comment pushes later content past the head that the scan reads first.
    const std::string padding = "<!--" + std::string(300 * 1024, ' ') + "-->";
    const std::string cluster = "<fx:CLUSTER><ho:SHORT-NAME>A</ho:SHORT-NAME></fx:CLUSTER>";
    const std::string signals = "<fx:SIGNALS><fx:SIGNAL ID=\"S\"/></fx:SIGNALS>";
    // "clusters across the head" must count a cluster before the padding and one after it. "no
    // clusters" still gives one node, for the signals found past the padding.
    const struct {
        const char* label;
        std::string elements;
        std::size_t nodes;
    } cases[] = {
        {"clusters first", "<fx:CLUSTERS>" + cluster + "</fx:CLUSTERS>" + padding + signals, 1},
        {"clusters past the head", padding + "<fx:CLUSTERS>" + cluster + cluster + "</fx:CLUSTERS>" + signals,
         2},
        {"clusters across the head", "<fx:CLUSTERS>" + cluster + padding + cluster + "</fx:CLUSTERS>", 2},
        {"no clusters", padding + signals, 1},
    };
    // The name uses the gtest random seed. The same file is rewritten for each case and removed at
    // the end.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("morvalen_scan_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".xml");
    for (const auto& c : cases) {
        // Binary mode writes the bytes exactly as given.
        std::ofstream(file, std::ios::binary) << Root("", c.elements);
        CFibexReader reader;
        const FibexClusterScan scan = reader.ScanClusters(file.string());
        EXPECT_EQ(scan.nodes.size(), c.nodes) << c.label;
        EXPECT_EQ(scan.problem, "") << c.label;
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace morvalen
