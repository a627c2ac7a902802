#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace morvalen {

// What a dispatch row does with the events of its element.
enum class FibexAction : uint8_t {
    None,
    ReadVersion,
    ProjectShortName,
    Clusters,
    Cluster,
    ClusterShortName,
    ClusterProtocol,
    ClusterChannelRef,
    Channel,
    ChannelShortName,
    FrameTriggering,
    SlotId,
    PduPosition,
    BaseCycle,
    CycleRepetition,
    Identifier,
    FrameRef,
    CycleTime,
    Pdu,
    PduShortName,
    PduByteLength,
    PduSignalInstance,
    InstanceBitPosition,
    InstanceByteOrder,
    InstanceSignalRef,
    Frame,
    FrameByteLength,
    FrameSignalInstance,
    FramePduInstance,
    PduInstancePduRef,
    PduInstanceBitPosition,
    FrameShortName,
    Multiplexer,
    SwitchBitPosition,
    MultiplexerPart,
    SegmentPosition,
    DynamicBitPosition,
    StaticBitPosition,
    SwitchedPduInstance,
    SwitchedPduRef,
    SwitchCode,
    StaticPduRef,
    Signal,
    SignalShortName,
    SignalLongName,
    SignalDescription,
    SignalCodingRef,
    Coding,
    CodedType,
    CodingBitLength,
    CodingUnitRef,
    CodingLowerLimit,
    CodingUpperLimit,
    CompuMethod,
    CompuScale,
    ScaleLowerLimit,
    ScaleText,
    CodingRationalCoeffs,
    CodingNumerator,
    CodingDenominator,
    Unit,
    UnitShortName,
    UnitDisplayName,
};

// Inside an element no row names for its state: everything below it is skipped.
inline constexpr int32_t kSkipState = 1;
// The state of the document level, below the root element.
inline constexpr int32_t kDocumentState = 2;
// Real rows use states below this.
inline constexpr int32_t kStateCount = 106;

// An element recognised in a state: its action and the state its content is read in.
struct FibexDispatchRow {
    int32_t state;
    std::string_view element;  // compared with the local name, case-sensitive
    FibexAction action;
    int32_t next;
};

// One layout's rows in table order, with per-state lookups that keep "first row in table order".
class FibexDispatchTable {
  public:
    enum class Layout { Frames, Pdus, Either };

    // Rows of the combined listing that belong to the layout; Either takes every row, for a
    // file whose layout is known only once it has been read.
    explicit FibexDispatchTable(Layout layout);

    // The first row with this state and element, or nullptr.
    const FibexDispatchRow* FindStart(int32_t state, std::string_view element) const;
    // The first row whose next state is this state and whose element matches, or nullptr.
    const FibexDispatchRow* FindEnd(int32_t state, std::string_view element) const;
    // The first row whose next state is this state, whatever its element, or nullptr.
    const FibexDispatchRow* FindText(int32_t state) const;

    const std::vector<FibexDispatchRow>& Rows() const { return m_rows; }

  private:
    std::vector<FibexDispatchRow> m_rows;
    std::vector<std::vector<uint16_t>> m_byState;  // row positions per state, in table order
    std::vector<std::vector<uint16_t>> m_byNext;   // row positions per next state, in table order
};

// The table for signal instances in frames (version 200 to 299), for PDUs placed by frames, and
// for a file without VERSION (both layouts' rows: no element is named differently by the two).
const FibexDispatchTable& FrameLayoutTable();
const FibexDispatchTable& PduLayoutTable();
const FibexDispatchTable& EitherLayoutTable();

}  // namespace morvalen
