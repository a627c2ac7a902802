/*
 * Turns one listing of element rows into lookup tables that drive a state machine over the XML
 * tree. A row says that element E met in state S runs an action and makes N the state its content
 * is read in. The constructor keeps the rows marked for one layout and indexes their positions
 * both by S and by N, in listing order. FindStart matches a start tag against the state on top,
 * FindEnd matches an end tag against the state its row pushed, and FindText picks the row for
 * character data by that state alone. Each of the three tables is built once, on first use.
 */
#include "formats/fibex/FibexDispatch.h"

#include <iterator>

namespace morvalen {
namespace {

// Bit flags: kBoth sets both bits, so a row marked kBoth passes the test of any table, and a table
// asking for kBoth takes every row.
enum Layouts : uint8_t { kFrame = 1, kPdu = 2, kBoth = kFrame | kPdu };

// A row with the layouts it belongs to; only the row itself is copied into a table.
struct ListedRow {
    FibexDispatchRow row;
    uint8_t layouts;
};

using A = FibexAction;

// Both layouts' rows in one listing, in table order; each table takes the rows marked for it.
constexpr ListedRow kListing[] = {
    {{2, "FIBEX", A::ReadVersion, 3}, kBoth},
    {{3, "PROJECT", A::None, 79}, kBoth},
    {{79, "SHORT-NAME", A::ProjectShortName, 80}, kBoth},
    {{3, "ELEMENTS", A::None, 4}, kBoth},
    {{4, "CLUSTERS", A::Clusters, 5}, kBoth},
    {{5, "CLUSTER", A::Cluster, 6}, kBoth},
    {{6, "SHORT-NAME", A::ClusterShortName, 10}, kBoth},
    {{6, "PROTOCOL", A::ClusterProtocol, 9}, kBoth},
    {{6, "CHANNEL-REFS", A::None, 11}, kBoth},
    {{11, "CHANNEL-REF", A::ClusterChannelRef, 12}, kBoth},
    {{4, "CHANNELS", A::None, 13}, kBoth},
    {{13, "CHANNEL", A::Channel, 14}, kBoth},
    {{14, "SHORT-NAME", A::ChannelShortName, 75}, kBoth},
    {{14, "FRAME-TRIGGERINGS", A::None, 15}, kBoth},
    {{15, "FRAME-TRIGGERING", A::FrameTriggering, 16}, kBoth},
    {{16, "TIMINGS", A::None, 17}, kBoth},
    {{17, "ABSOLUTELY-SCHEDULED-TIMING", A::None, 18}, kBoth},
    {{18, "SLOT-ID", A::SlotId, 19}, kBoth},
    {{18, "MANUFACTURER-EXTENSION", A::None, 22}, kFrame},
    {{22, "PDU-POSITION", A::PduPosition, 23}, kFrame},
    {{18, "BASE-CYCLE", A::BaseCycle, 20}, kBoth},
    {{18, "CYCLE-REPETITION", A::CycleRepetition, 21}, kBoth},
    {{16, "IDENTIFIER", A::None, 24}, kBoth},
    {{24, "IDENTIFIER-VALUE", A::Identifier, 25}, kBoth},
    {{16, "FRAME-REF", A::FrameRef, 26}, kBoth},
    {{17, "CYCLIC-TIMING", A::None, 81}, kBoth},
    {{81, "REPEATING-TIME-RANGE", A::None, 82}, kBoth},
    {{82, "VALUE", A::CycleTime, 83}, kBoth},
    {{4, "PDUS", A::None, 39}, kPdu},
    {{39, "PDU", A::Pdu, 40}, kPdu},
    {{40, "SHORT-NAME", A::PduShortName, 85}, kPdu},
    {{40, "BYTE-LENGTH", A::PduByteLength, 41}, kPdu},
    {{40, "SIGNAL-INSTANCES", A::None, 42}, kPdu},
    {{42, "SIGNAL-INSTANCE", A::PduSignalInstance, 43}, kPdu},
    {{43, "BIT-POSITION", A::InstanceBitPosition, 44}, kPdu},
    {{43, "IS-HIGH-LOW-BYTE-ORDER", A::InstanceByteOrder, 45}, kPdu},
    {{43, "SIGNAL-REF", A::InstanceSignalRef, 46}, kPdu},
    {{40, "MULTIPLEXER", A::Multiplexer, 86}, kPdu},
    {{86, "SWITCH", A::None, 87}, kPdu},
    {{87, "BIT-POSITION", A::SwitchBitPosition, 88}, kPdu},
    {{86, "DYNAMIC-PART", A::MultiplexerPart, 89}, kPdu},
    {{89, "SEGMENT-POSITIONS", A::None, 90}, kPdu},
    {{90, "SEGMENT-POSITION", A::SegmentPosition, 91}, kPdu},
    {{91, "BIT-POSITION", A::DynamicBitPosition, 92}, kPdu},
    {{89, "SWITCHED-PDU-INSTANCES", A::None, 93}, kPdu},
    {{93, "SWITCHED-PDU-INSTANCE", A::SwitchedPduInstance, 94}, kPdu},
    {{94, "PDU-REF", A::SwitchedPduRef, 95}, kPdu},
    {{94, "SWITCH-CODE", A::SwitchCode, 96}, kPdu},
    {{86, "STATIC-PART", A::MultiplexerPart, 97}, kPdu},
    {{97, "SEGMENT-POSITIONS", A::None, 98}, kPdu},
    {{98, "SEGMENT-POSITION", A::SegmentPosition, 99}, kPdu},
    {{99, "BIT-POSITION", A::StaticBitPosition, 100}, kPdu},
    {{97, "STATIC-PDU-INSTANCE", A::None, 101}, kPdu},
    {{101, "PDU-REF", A::StaticPduRef, 102}, kPdu},
    {{4, "FRAMES", A::None, 27}, kBoth},
    {{27, "FRAME", A::Frame, 28}, kBoth},
    {{28, "SHORT-NAME", A::FrameShortName, 84}, kBoth},
    {{28, "BYTE-LENGTH", A::FrameByteLength, 29}, kFrame},
    {{28, "SIGNAL-INSTANCES", A::None, 30}, kFrame},
    {{30, "SIGNAL-INSTANCE", A::FrameSignalInstance, 31}, kFrame},
    {{31, "BIT-POSITION", A::InstanceBitPosition, 32}, kFrame},
    {{31, "IS-HIGH-LOW-BYTE-ORDER", A::InstanceByteOrder, 33}, kFrame},
    {{31, "SIGNAL-REF", A::InstanceSignalRef, 34}, kFrame},
    {{28, "PDU-INSTANCES", A::None, 35}, kPdu},
    {{35, "PDU-INSTANCE", A::FramePduInstance, 36}, kPdu},
    {{36, "PDU-REF", A::PduInstancePduRef, 37}, kPdu},
    {{36, "BIT-POSITION", A::PduInstanceBitPosition, 38}, kPdu},
    {{4, "SIGNALS", A::None, 47}, kBoth},
    {{47, "SIGNAL", A::Signal, 48}, kBoth},
    {{48, "SHORT-NAME", A::SignalShortName, 49}, kBoth},
    {{48, "LONG-NAME", A::SignalLongName, 50}, kBoth},
    {{48, "DESC", A::SignalDescription, 51}, kBoth},
    {{48, "CODING-REF", A::SignalCodingRef, 51}, kBoth},
    {{3, "PROCESSING-INFORMATION", A::None, 53}, kBoth},
    // Some conversion tools write the processing information inside ELEMENTS.
    {{4, "PROCESSING-INFORMATION", A::None, 53}, kBoth},
    {{53, "CODINGS", A::None, 54}, kBoth},
    {{54, "CODING", A::Coding, 55}, kBoth},
    {{55, "CODED-TYPE", A::CodedType, 56}, kBoth},
    {{56, "BIT-LENGTH", A::CodingBitLength, 57}, kBoth},
    {{55, "COMPU-METHODS", A::None, 58}, kBoth},
    {{58, "COMPU-METHOD", A::CompuMethod, 59}, kBoth},
    {{59, "UNIT-REF", A::CodingUnitRef, 60}, kBoth},
    {{59, "PHYS-CONSTRS", A::None, 61}, kBoth},
    {{61, "SCALE-CONSTR", A::None, 62}, kBoth},
    {{62, "LOWER-LIMIT", A::CodingLowerLimit, 63}, kBoth},
    {{62, "UPPER-LIMIT", A::CodingUpperLimit, 64}, kBoth},
    {{59, "COMPU-INTERNAL-TO-PHYS", A::None, 65}, kBoth},
    {{65, "COMPU-SCALES", A::None, 66}, kBoth},
    {{66, "COMPU-SCALE", A::CompuScale, 67}, kBoth},
    {{67, "LOWER-LIMIT", A::ScaleLowerLimit, 103}, kBoth},
    {{67, "COMPU-CONST", A::None, 104}, kBoth},
    {{104, "VT", A::ScaleText, 105}, kBoth},
    {{67, "COMPU-RATIONAL-COEFFS", A::CodingRationalCoeffs, 68}, kBoth},
    {{68, "COMPU-NUMERATOR", A::None, 69}, kBoth},
    {{69, "V", A::CodingNumerator, 70}, kBoth},
    {{68, "COMPU-DENOMINATOR", A::None, 76}, kBoth},
    {{76, "V", A::CodingDenominator, 77}, kBoth},
    {{53, "UNIT-SPEC", A::None, 71}, kBoth},
    {{71, "UNITS", A::None, 72}, kBoth},
    {{71, "UNIT", A::Unit, 73}, kBoth},  // units written without the UNITS level
    {{72, "UNIT", A::Unit, 73}, kBoth},
    {{73, "SHORT-NAME", A::UnitShortName, 78}, kBoth},
    {{73, "DISPLAY-NAME", A::UnitDisplayName, 74}, kBoth},
};

// States index vectors of kStateCount entries; a state outside 0 to 105 finds no row instead of
// reading past them.
bool InRange(int32_t state) {
    return state >= 0 && state < kStateCount;
}

}  // namespace

// Every state and next in the listing must stay below kStateCount, because both index the
// per-state vectors directly.
FibexDispatchTable::FibexDispatchTable(Layout layout) : m_byState(kStateCount), m_byNext(kStateCount) {
    // Either maps to kBoth, so its table holds the whole listing; with Frames, the
    // MANUFACTURER-EXTENSION row (kFrame) is kept and the PDUS row (kPdu) is skipped.
    const uint8_t wanted = layout == Layout::Frames ? kFrame : layout == Layout::Pdus ? kPdu : kBoth;
    for (const ListedRow& listed : kListing) {
        if (!(listed.layouts & wanted))
            continue;
        // Taken before the push, so it is the index the row gets in m_rows.
        const auto position = static_cast<uint16_t>(m_rows.size());
        m_rows.push_back(listed.row);
        // Appending in listing order keeps each per-state list in table order, which the Find
        // methods rely on for "first row wins".
        m_byState[static_cast<std::size_t>(listed.row.state)].push_back(position);
        m_byNext[static_cast<std::size_t>(listed.row.next)].push_back(position);
    }
}

// Only rows of the current state are scanned, and the first whose element matches wins; in state 6
// SHORT-NAME gives the row moving to 10, in state 14 the one moving to 75.
const FibexDispatchRow* FibexDispatchTable::FindStart(int32_t state, std::string_view element) const {
    if (!InRange(state))
        return nullptr;
    for (uint16_t position : m_byState[static_cast<std::size_t>(state)]) {
        if (m_rows[position].element == element)
            return &m_rows[position];
    }
    return nullptr;
}

// When an end tag arrives, the state on top is the one its start row pushed, so the row is found
// through its next state; the element check tells apart rows sharing a next, such as DESC and
// CODING-REF, which both move to 51.
const FibexDispatchRow* FibexDispatchTable::FindEnd(int32_t state, std::string_view element) const {
    if (!InRange(state))
        return nullptr;
    for (uint16_t position : m_byNext[static_cast<std::size_t>(state)]) {
        if (m_rows[position].element == element)
            return &m_rows[position];
    }
    return nullptr;
}

// No element is compared: text in state 10 runs the cluster SHORT-NAME row's action, and where
// rows share a next state only the first in table order is returned.
const FibexDispatchRow* FibexDispatchTable::FindText(int32_t state) const {
    // A state no row moves to, such as the document state 2 or the skip state 1, has no text row.
    if (!InRange(state) || m_byNext[static_cast<std::size_t>(state)].empty())
        return nullptr;
    return &m_rows[m_byNext[static_cast<std::size_t>(state)].front()];
}

// A function-local static: the table is built on the first call, with initialisation thread-safe
// since C++11, and every later call returns the same object.
const FibexDispatchTable& FrameLayoutTable() {
    static const FibexDispatchTable table(FibexDispatchTable::Layout::Frames);
    return table;
}

const FibexDispatchTable& PduLayoutTable() {
    static const FibexDispatchTable table(FibexDispatchTable::Layout::Pdus);
    return table;
}

const FibexDispatchTable& EitherLayoutTable() {
    static const FibexDispatchTable table(FibexDispatchTable::Layout::Either);
    return table;
}

}  // namespace morvalen
