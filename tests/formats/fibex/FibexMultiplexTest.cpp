/*
 * Checks how CFibexReader places signals of a multiplexed CAN frame. The one frame places Header
 * at bit 0 and the multiplexer MuxPdu at bit 8. Rows fills the switch's and the static part's bit
 * positions into the document, reads it and resolves one cluster's rows. The tests expect "M" on
 * the static-part signal whose position inside MuxPdu equals the switch's, "mN" on the signals of
 * the PDU selected by switch code N, and an empty mark otherwise.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/fibex/FibexReader.h"

namespace morvalen {
namespace {

// Frame MuxFrame (CAN id 768, every 50 ms) places PDU Header at bit 0 and the multiplexer PDU
// MuxPdu at bit 8. MuxPdu's switch is described by signal MuxSelector of its static part; its
// dynamic part, from bit 16 of MuxPdu, holds Mode1, Mode2 or Mode5 by switch codes 1, 2 and 5.
// The switch's and the static part's positions are filled in by the test.
const char kMultiplexedFile[] = R"(<fx:FIBEX xmlns:fx="f" xmlns:ho="h" VERSION="3.1.0">
<fx:ELEMENTS>
  <fx:CLUSTERS><fx:CLUSTER><ho:SHORT-NAME>CAN</ho:SHORT-NAME>
    <fx:CHANNEL-REFS><fx:CHANNEL-REF ID-REF="CH"/></fx:CHANNEL-REFS></fx:CLUSTER></fx:CLUSTERS>
  <fx:CHANNELS><fx:CHANNEL ID="CH"><fx:FRAME-TRIGGERINGS><fx:FRAME-TRIGGERING>
    <fx:TIMINGS><fx:CYCLIC-TIMING><fx:REPEATING-TIME-RANGE><fx:VALUE>PT0.05S</fx:VALUE>
    </fx:REPEATING-TIME-RANGE></fx:CYCLIC-TIMING></fx:TIMINGS>
    <fx:IDENTIFIER><fx:IDENTIFIER-VALUE>768</fx:IDENTIFIER-VALUE></fx:IDENTIFIER>
    <fx:FRAME-REF ID-REF="F_MUX"/>
  </fx:FRAME-TRIGGERING></fx:FRAME-TRIGGERINGS></fx:CHANNEL></fx:CHANNELS>
  <fx:PDUS>
    <fx:PDU ID="P_HEADER"><ho:SHORT-NAME>Header</ho:SHORT-NAME><fx:BYTE-LENGTH>1</fx:BYTE-LENGTH>
      <fx:SIGNAL-INSTANCES><fx:SIGNAL-INSTANCE><fx:BIT-POSITION>0</fx:BIT-POSITION>
        <fx:SIGNAL-REF ID-REF="S_COUNTER"/></fx:SIGNAL-INSTANCE></fx:SIGNAL-INSTANCES></fx:PDU>
    <fx:PDU ID="P_MUX"><ho:SHORT-NAME>MuxPdu</ho:SHORT-NAME><fx:BYTE-LENGTH>7</fx:BYTE-LENGTH>
      <fx:PDU-TYPE>MULTIPLEXED</fx:PDU-TYPE>
      <fx:MULTIPLEXER>
        <fx:SWITCH ID="SW"><ho:SHORT-NAME>Selector</ho:SHORT-NAME>SWITCH_POSITION
          <fx:IS-HIGH-LOW-BYTE-ORDER>false</fx:IS-HIGH-LOW-BYTE-ORDER><ho:BIT-LENGTH>4</ho:BIT-LENGTH></fx:SWITCH>
        <fx:DYNAMIC-PART ID="DP">
          <fx:SEGMENT-POSITIONS>
            <fx:SEGMENT-POSITION><fx:BIT-POSITION>16</fx:BIT-POSITION><ho:BIT-LENGTH>40</ho:BIT-LENGTH>
            </fx:SEGMENT-POSITION>
            <fx:SEGMENT-POSITION><fx:BIT-POSITION>99</fx:BIT-POSITION></fx:SEGMENT-POSITION>
          </fx:SEGMENT-POSITIONS>
          <fx:SWITCHED-PDU-INSTANCES>
            <fx:SWITCHED-PDU-INSTANCE ID="SPI1"><fx:PDU-REF ID-REF="P_M1"/><fx:SWITCH-CODE>1</fx:SWITCH-CODE>
            </fx:SWITCHED-PDU-INSTANCE>
            <fx:SWITCHED-PDU-INSTANCE ID="SPI2"><fx:SWITCH-CODE>2</fx:SWITCH-CODE><fx:PDU-REF ID-REF="P_M2"/>
            </fx:SWITCHED-PDU-INSTANCE>
            <fx:SWITCHED-PDU-INSTANCE ID="SPI5"><fx:PDU-REF ID-REF="P_M5"/><fx:SWITCH-CODE>5</fx:SWITCH-CODE>
            </fx:SWITCHED-PDU-INSTANCE>
          </fx:SWITCHED-PDU-INSTANCES>
        </fx:DYNAMIC-PART>
        <fx:STATIC-PART ID="SP">
          <fx:SEGMENT-POSITIONS><fx:SEGMENT-POSITION>STATIC_POSITION<ho:BIT-LENGTH>16</ho:BIT-LENGTH>
          </fx:SEGMENT-POSITION></fx:SEGMENT-POSITIONS>
          <fx:STATIC-PDU-INSTANCE ID="SPI"><fx:PDU-REF ID-REF="P_STATIC"/></fx:STATIC-PDU-INSTANCE>
        </fx:STATIC-PART>
      </fx:MULTIPLEXER>
    </fx:PDU>
    <fx:PDU ID="P_STATIC"><ho:SHORT-NAME>MuxStatic</ho:SHORT-NAME><fx:BYTE-LENGTH>2</fx:BYTE-LENGTH>
      <fx:SIGNAL-INSTANCES>
        <fx:SIGNAL-INSTANCE><fx:BIT-POSITION>0</fx:BIT-POSITION><fx:SIGNAL-REF ID-REF="S_SELECTOR"/>
        </fx:SIGNAL-INSTANCE>
        <fx:SIGNAL-INSTANCE><fx:BIT-POSITION>4</fx:BIT-POSITION><fx:SIGNAL-REF ID-REF="S_STATUS"/>
        </fx:SIGNAL-INSTANCE>
      </fx:SIGNAL-INSTANCES></fx:PDU>
    <fx:PDU ID="P_M1"><ho:SHORT-NAME>Mode1</ho:SHORT-NAME><fx:BYTE-LENGTH>5</fx:BYTE-LENGTH>
      <fx:SIGNAL-INSTANCES>
        <fx:SIGNAL-INSTANCE><fx:BIT-POSITION>0</fx:BIT-POSITION><fx:SIGNAL-REF ID-REF="S_TEMP1"/>
        </fx:SIGNAL-INSTANCE>
        <fx:SIGNAL-INSTANCE><fx:BIT-POSITION>16</fx:BIT-POSITION><fx:SIGNAL-REF ID-REF="S_TEMP2"/>
        </fx:SIGNAL-INSTANCE>
      </fx:SIGNAL-INSTANCES></fx:PDU>
    <fx:PDU ID="P_M2"><ho:SHORT-NAME>Mode2</ho:SHORT-NAME><fx:BYTE-LENGTH>5</fx:BYTE-LENGTH>
      <fx:SIGNAL-INSTANCES>
        <fx:SIGNAL-INSTANCE><fx:BIT-POSITION>0</fx:BIT-POSITION><fx:SIGNAL-REF ID-REF="S_PRESSURE"/>
        </fx:SIGNAL-INSTANCE>
        <fx:SIGNAL-INSTANCE><fx:BIT-POSITION>16</fx:BIT-POSITION><fx:SIGNAL-REF ID-REF="S_FLOW"/>
        </fx:SIGNAL-INSTANCE>
        <fx:SIGNAL-INSTANCE><fx:BIT-POSITION>32</fx:BIT-POSITION><fx:SIGNAL-REF ID-REF="S_LEVEL"/>
        </fx:SIGNAL-INSTANCE>
      </fx:SIGNAL-INSTANCES></fx:PDU>
    <fx:PDU ID="P_M5"><ho:SHORT-NAME>Mode5</ho:SHORT-NAME><fx:BYTE-LENGTH>5</fx:BYTE-LENGTH>
      <fx:SIGNAL-INSTANCES>
        <fx:SIGNAL-INSTANCE><fx:BIT-POSITION>8</fx:BIT-POSITION><fx:SIGNAL-REF ID-REF="S_VOLTAGE"/>
        </fx:SIGNAL-INSTANCE>
      </fx:SIGNAL-INSTANCES></fx:PDU>
  </fx:PDUS>
  <fx:FRAMES>
    <fx:FRAME ID="F_MUX"><ho:SHORT-NAME>MuxFrame</ho:SHORT-NAME><fx:BYTE-LENGTH>8</fx:BYTE-LENGTH>
      <fx:PDU-INSTANCES>
        <fx:PDU-INSTANCE><fx:PDU-REF ID-REF="P_HEADER"/><fx:BIT-POSITION>0</fx:BIT-POSITION></fx:PDU-INSTANCE>
        <fx:PDU-INSTANCE><fx:PDU-REF ID-REF="P_MUX"/><fx:BIT-POSITION>8</fx:BIT-POSITION></fx:PDU-INSTANCE>
      </fx:PDU-INSTANCES></fx:FRAME>
  </fx:FRAMES>
  <fx:SIGNALS>
    <fx:SIGNAL ID="S_COUNTER"><ho:SHORT-NAME>Counter</ho:SHORT-NAME><fx:CODING-REF ID-REF="C"/></fx:SIGNAL>
    <fx:SIGNAL ID="S_SELECTOR"><ho:SHORT-NAME>MuxSelector</ho:SHORT-NAME><fx:CODING-REF ID-REF="C"/></fx:SIGNAL>
    <fx:SIGNAL ID="S_STATUS"><ho:SHORT-NAME>Status</ho:SHORT-NAME><fx:CODING-REF ID-REF="C"/></fx:SIGNAL>
    <fx:SIGNAL ID="S_TEMP1"><ho:SHORT-NAME>Temp1</ho:SHORT-NAME><fx:CODING-REF ID-REF="C"/></fx:SIGNAL>
    <fx:SIGNAL ID="S_TEMP2"><ho:SHORT-NAME>Temp2</ho:SHORT-NAME><fx:CODING-REF ID-REF="C"/></fx:SIGNAL>
    <fx:SIGNAL ID="S_PRESSURE"><ho:SHORT-NAME>Pressure</ho:SHORT-NAME><fx:CODING-REF ID-REF="C"/></fx:SIGNAL>
    <fx:SIGNAL ID="S_FLOW"><ho:SHORT-NAME>Flow</ho:SHORT-NAME><fx:CODING-REF ID-REF="C"/></fx:SIGNAL>
    <fx:SIGNAL ID="S_LEVEL"><ho:SHORT-NAME>Level</ho:SHORT-NAME><fx:CODING-REF ID-REF="C"/></fx:SIGNAL>
    <fx:SIGNAL ID="S_VOLTAGE"><ho:SHORT-NAME>Voltage</ho:SHORT-NAME><fx:CODING-REF ID-REF="C"/></fx:SIGNAL>
  </fx:SIGNALS>
</fx:ELEMENTS>
<fx:PROCESSING-INFORMATION><fx:CODINGS><fx:CODING ID="C"><ho:CODED-TYPE>
  <ho:BIT-LENGTH>4</ho:BIT-LENGTH></ho:CODED-TYPE></fx:CODING></fx:CODINGS></fx:PROCESSING-INFORMATION>
</fx:FIBEX>
)";

// Replaces only the first occurrence of mark; each mark appears once in the document.
std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
    text.replace(text.find(mark), mark.size(), by);
    return text;
}

std::string BitPosition(int32_t bit) {
    return "<fx:BIT-POSITION>" + std::to_string(bit) + "</fx:BIT-POSITION>";
}

// The file's rows under its cluster, with the switch's and the static part's positions given
// (a negative switch position leaves the switch without one).
std::vector<FibexSignalRow> Rows(int32_t switchBit, int32_t staticBit, int32_t cluster = 0) {
    // SWITCH_POSITION stands inside the SWITCH element and STATIC_POSITION inside the static
    // part's segment position. A negative switchBit removes the marker without giving a position.
    const std::string document =
        Replaced(Replaced(kMultiplexedFile, "SWITCH_POSITION", switchBit < 0 ? "" : BitPosition(switchBit)),
                 "STATIC_POSITION", BitPosition(staticBit));
    CFibexReader reader;
    reader.Reset();
    // The document must read without a problem, or the row checks below mean nothing.
    EXPECT_EQ(reader.ParseBytes(document, "multiplexed.xml").problem, "");
    // Cluster 0 is CAN; kNoCluster asks for the node of no cluster.
    reader.ResolveSignals(cluster);
    return reader.SignalRows();
}

// Every signal of the frame is placed: the switched PDUs travel in the multiplexer's frame, each
// where the dynamic part begins, with the code that selects it.
TEST(FibexMultiplex, EverySignalOfTheFrameIsPlaced) {
    // bit is the signal's position inside its own PDU, and pduPosition is that PDU's start in the
    // frame. MuxStatic starts at 8 + 0 = 8. Every switched PDU starts at 8 + 16 = 24, the dynamic
    // part's first segment, and the second segment at bit 99 is not used.
    const struct {
        const char* name;
        int32_t bit;
        int32_t pduPosition;  // bits from the frame's start
        const char* pdu;
        const char* multiplexing;
    } expected[] = {
        {"Counter", 0, 0, "Header", ""},   {"MuxSelector", 0, 8, "MuxStatic", "M"},
        {"Status", 4, 8, "MuxStatic", ""}, {"Temp1", 0, 24, "Mode1", "m1"},
        {"Temp2", 16, 24, "Mode1", "m1"},  {"Pressure", 0, 24, "Mode2", "m2"},
        {"Flow", 16, 24, "Mode2", "m2"},   {"Level", 32, 24, "Mode2", "m2"},
        {"Voltage", 8, 24, "Mode5", "m5"},
    };
    // The switch and the static part both sit at bit 0 of MuxPdu, so MuxSelector at bit 0 of
    // MuxStatic is the switch.
    const std::vector<FibexSignalRow> rows = Rows(0, 0);
    // Nine rows come in the order listed: Header, the static part, then the switched PDUs by
    // switch code.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FibexSignalRow& row = rows[i];
        SCOPED_TRACE(row.shortName);
        EXPECT_EQ(row.shortName, expected[i].name);
        EXPECT_EQ(row.identifier, 768);
        // PT0.05S gives 50 ms, and every signal inherits the one triggering's cycle.
        EXPECT_EQ(row.cycleTime, 50'000'000);
        EXPECT_EQ(row.frameName, "MuxFrame");
        EXPECT_EQ(row.pduName, expected[i].pdu);
        EXPECT_EQ(row.bitPosition, expected[i].bit);
        EXPECT_EQ(row.pduPosition, expected[i].pduPosition);
        EXPECT_EQ(row.multiplexing, expected[i].multiplexing);
        // All signals share coding C, whose coded type has 4 bits.
        EXPECT_EQ(row.bitLength, 4);
    }
    // The multiplexed signals are the cluster's: the node of no cluster does not show them.
    EXPECT_TRUE(Rows(0, 0, kNoCluster).empty());
}

// The signal at the switch's bits, counted from the multiplexer PDU's start, is the switch.
TEST(FibexMultiplex, TheSignalAtTheSwitchIsTheSwitch) {
    // The switch's bit is compared with staticBit plus the signal's bit in MuxStatic. With 16 and
    // 16, MuxSelector is at 16 + 0, so it is the switch. With 4 and 0, Status is at 0 + 4. A
    // switch at 12 matches neither signal (0 and 4), and with no position no signal is marked.
    // staticPosition is 8 + staticBit.
    const struct {
        const char* label;
        int32_t switchBit;
        int32_t staticBit;
        const char* selector;
        const char* status;
        int32_t staticPosition;
    } cases[] = {
        {"both at the start", 0, 0, "M", "", 8},
        {"static part further in", 16, 16, "M", "", 24},
        {"switch at the second signal", 4, 0, "", "M", 8},
        {"switch beside the static part's signals", 12, 0, "", "", 8},
        {"switch without position", -1, 0, "", "", 8},
    };
    for (const auto& c : cases) {
        const std::vector<FibexSignalRow> rows = Rows(c.switchBit, c.staticBit);
        ASSERT_EQ(rows.size(), 9u) << c.label;
        EXPECT_EQ(rows[1].multiplexing, c.selector) << c.label;
        EXPECT_EQ(rows[2].multiplexing, c.status) << c.label;
        EXPECT_EQ(rows[1].pduPosition, c.staticPosition) << c.label;
        // The switched PDUs' marks depend only on their switch codes, not on where the switch is.
        EXPECT_EQ(rows[3].multiplexing, "m1") << c.label;
    }
}

}  // namespace
}  // namespace morvalen
