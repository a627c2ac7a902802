#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvalen {

// Records of a parsed FIBEX file. Identifiers and references are raw attribute values,
// quote characters included, so they compare equal byte for byte; a missing one is empty.

struct FibexCluster {
    std::string shortName;
    std::string protocol;
    std::string channelRef;  // the last CHANNEL-REF of the cluster
};

// Only the current channel is kept: it gives its cluster index to the triggerings inside it.
struct FibexChannel {
    std::string id;
    int32_t clusterIndex = -1;
};

struct FibexFrameTriggering {
    int32_t clusterIndex = -1;
    int32_t slotId = -2;
    int32_t identifier = -2;
    int32_t pduPosition = 0;  // bits
    int32_t baseCycle = -1;
    int32_t cycleRepetition = -1;
    std::string frameRef;
};

struct FibexSignalInstance {
    std::string signalRef;
    int32_t bitPosition = 0;
    bool highLowByteOrder = false;
};

struct FibexPduInstance {
    std::string pduRef;
    int32_t bitPosition = 0;
};

struct FibexFrame {
    std::string id;
    int32_t byteLength = 0;
    std::vector<FibexSignalInstance> signalInstances;
    std::vector<FibexPduInstance> pduInstances;
};

struct FibexPdu {
    std::string id;
    int32_t byteLength = 0;
    std::vector<FibexSignalInstance> signalInstances;
};

struct FibexSignal {
    std::string id;
    std::string shortName;
    std::string longName;
    std::string description;
    std::string codingRef;
};

struct FibexCoding {
    std::string id;
    std::string baseDataType;
    int32_t bitLength = 0;
    std::string unitRef;
    std::string lowerLimit;
    std::string upperLimit;
    int32_t coefficientCount = 0;  // 1 once the first coefficient is read
    std::string firstCoefficient;
    std::string secondCoefficient;  // the last one after the first
};

struct FibexUnit {
    std::string id;
    std::string displayName;
};

// Everything a parse collects, in file order.
struct FibexModel {
    int32_t version = 200;  // 100 x major + 10 x minor + patch of the root's VERSION
    std::vector<FibexCluster> clusters;
    std::vector<FibexFrame> frames;
    std::vector<FibexPdu> pdus;
    std::vector<FibexFrameTriggering> frameTriggerings;
    std::vector<FibexSignal> signals;
    std::vector<FibexCoding> codings;
    std::vector<FibexUnit> units;
};

// True when signal instances sit directly in frames; false when frames place PDUs.
inline bool UsesFrameLayout(int32_t version) {
    return version >= 200 && version <= 299;
}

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
    std::string offset;  // the coding's first coefficient
    std::string factor;  // the coding's second coefficient
};

}  // namespace morvalen
