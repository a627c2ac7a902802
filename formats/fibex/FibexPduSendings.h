#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "formats/fibex/FibexModel.h"
#include "formats/fibex/FibexTriggerings.h"

namespace morvalen {

// How frames send one PDU: where it sits in a frame, and by which triggering.
struct PduSending {
    int32_t pduPosition = -1;  // bits from the frame's start
    uint32_t triggering = kNoRecord;
    bool inACluster = false;            // some frame holding the PDU is sent by a cluster
    uint32_t frame = kNoRecord;         // the frame of the triggering, else the last one holding the PDU
    std::optional<int32_t> switchCode;  // the code under which a multiplexer sends the PDU
    std::optional<int32_t> switchBit;   // a multiplexer's switch, in bits from the PDU's start
};

// PDU identifier -> its sending; the views point into the model.
using PduSendingIndex = std::unordered_map<std::string_view, PduSending>;

// How frames send each PDU in the cluster (kAnyCluster: in any): the last frame that holds the
// PDU and is sent there gives the position and its last triggering there; over all clusters,
// every frame holding the PDU gives its position, sent or not. A multiplexer PDU sends the PDUs
// of its static and dynamic part with it, each where its part begins.
PduSendingIndex IndexPduSendings(const FibexModel& model, const FrameTriggeringIndex& triggerings,
                                 int32_t clusterIndex);

}  // namespace morvalen
