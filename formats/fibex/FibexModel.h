#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/fibex/FibexClusterScan.h"

namespace morvalen {

// Records of a parsed FIBEX file. Identifiers and references are the values of the ID and
// ID-REF attributes without their quotes, compared byte for byte; a missing one is empty.
// Places are byte offsets in the document of the '<' of an element, kept so that a problem
// found once the file is read can still be shown where it stands.

// The place of an element the document does not have.
inline constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);

struct FibexCluster {
    std::string shortName;
    std::string protocol;
    std::vector<std::string> channelRefs;  // every CHANNEL-REF: each of these channels is the cluster's
    std::size_t place = kNoPlace;
    std::vector<std::size_t> channelRefPlaces;  // one per channel reference
};

// Only the current channel is kept: it gives its cluster index to the triggerings inside it.
struct FibexChannel {
    std::string id;
    std::string shortName;
    int32_t clusterIndex = -1;  // -1: no cluster names the channel
};

struct FibexFrameTriggering {
    int32_t clusterIndex = -1;
    int32_t slotId = -2;
    int32_t identifier = -2;
    int32_t pduPosition = 0;  // bits
    int32_t baseCycle = -1;
    int32_t cycleRepetition = -1;
    int64_t cycleTime = -1;  // nanoseconds of its cyclic timing's repetition, -1 without one
    std::string frameRef;
    std::size_t frameRefPlace = kNoPlace;
};

struct FibexSignalInstance {
    std::string signalRef;
    int32_t bitPosition = 0;
    bool highLowByteOrder = false;
    std::size_t signalRefPlace = kNoPlace;
};

struct FibexPduInstance {
    std::string pduRef;
    int32_t bitPosition = 0;
    std::size_t pduRefPlace = kNoPlace;
};

struct FibexFrame {
    std::string id;
    int32_t byteLength = 0;
    std::vector<FibexSignalInstance> signalInstances;
    std::vector<FibexPduInstance> pduInstances;
    std::string shortName;
};

// A PDU that a multiplexer PDU carries in its dynamic part, sent while the switch holds the code.
struct FibexSwitchedPdu {
    std::string pduRef;
    int32_t switchCode = 0;
    std::size_t pduRefPlace = kNoPlace;
};

// The MULTIPLEXER of a PDU, positions in bits from that PDU's start: the first segment of each
// part is where the part's PDUs sit.
struct FibexMultiplexer {
    std::string pduId;  // the PDU that holds it
    bool hasSwitch = false;
    int32_t switchBitPosition = 0;
    int32_t dynamicBitPosition = 0;
    int32_t staticBitPosition = 0;
    std::vector<FibexSwitchedPdu> switchedPdus;
    std::string staticPduRef;  // empty without a static part
    std::size_t staticPduRefPlace = kNoPlace;
};

struct FibexPdu {
    std::string id;
    int32_t byteLength = 0;
    std::vector<FibexSignalInstance> signalInstances;
    std::string shortName;
};

struct FibexSignal {
    std::string id;
    std::string shortName;
    std::string longName;
    std::string description;
    std::string codingRef;
    std::size_t place = kNoPlace;
    std::size_t codingRefPlace = kNoPlace;  // kNoPlace: the signal has no CODING-REF
};

struct FibexCoding {
    std::string id;
    std::string baseDataType;
    int32_t bitLength = 0;
    std::string unitRef;  // of the compu method that gives the scaling; without one the last UNIT-REF
    std::size_t unitRefPlace = kNoPlace;
    std::string lowerLimit;
    std::string upperLimit;
    // The rational coefficients of the first compu scale that has them.
    bool rational = false;
    std::vector<std::string> numerators;  // the V texts of its numerator, in order (empty V: "")
    std::string denominator;              // the first V of its denominator, empty without one
    // "LOWER=TEXT" of each compu scale with a text constant, joined by "; ", of the first compu
    // method that has such scales.
    std::string valueDescriptions;
};

struct FibexUnit {
    std::string id;
    std::string shortName;
    std::string displayName;
    bool hasDisplayName = false;
};

// Everything a parse collects, in file order.
struct FibexModel {
    int32_t version = 200;  // 100 x major + 10 x minor + patch of the root's VERSION
    bool hasVersion = false;
    std::string versionText;           // the root's VERSION as written
    std::size_t rootPlace = kNoPlace;  // the document's first element
    std::string projectName;           // SHORT-NAME of the PROJECT
    std::vector<FibexCluster> clusters;
    std::vector<FibexFrame> frames;
    std::vector<FibexPdu> pdus;
    std::vector<FibexMultiplexer> multiplexers;
    std::vector<FibexFrameTriggering> frameTriggerings;
    std::vector<FibexSignal> signals;
    std::vector<FibexCoding> codings;
    std::vector<FibexUnit> units;
    // What a CHANNEL-REF finds each channel by: its ID, or without one its SHORT-NAME.
    std::vector<std::string> channelKeys;
};

// True when a file of this version keeps its signal instances directly in frames; false when
// frames place PDUs.
inline bool UsesFrameLayout(int32_t version) {
    return version >= 200 && version <= 299;
}

// The layout of a parsed file: by its VERSION, or without one by what it holds (PDU instances
// in frames, or signal instances only in PDUs, make it the PDU layout).
bool UsesFrameLayout(const FibexModel& model);

// One signal joined with its coding, unit, frame or PDU and frame triggering.
struct FibexSignalRow {
    int32_t clusterIndex = -1;
    int32_t slotId = -1;
    int32_t identifier = -1;
    int32_t pduPosition = -1;  // bits
    int32_t baseCycle = -1;
    int32_t cycleRepetition = -1;
    std::string shortName;
    std::string longName;
    std::string description;
    std::string unit;
    std::string lowerLimit;
    std::string upperLimit;
    int32_t byteLength = -1;
    int32_t bitPosition = -1;
    int32_t bitLength = -1;
    bool highLowByteOrder = true;
    std::string baseDataType;
    std::string offset;  // the coding's scaling: n0 / d0, "0" without rational coefficients
    std::string factor;  // n1 / d0, "1" without rational coefficients
    // The signal's context.
    std::string frameName;
    std::string pduName;       // empty in the frame layout
    std::string multiplexing;  // "m3" in a PDU switched by code 3, "M" for the switch, else empty
    std::string valueDescriptions;
    int64_t cycleTime = -1;  // nanoseconds, -1 when the frame triggering gives none
    int32_t signal = -1;     // the position of the signal in the model's signals
};

}  // namespace morvalen
