/*
 * Builds, for one cluster or for all of them, a map from each PDU identifier to how frames send
 * it. IndexPduSendings walks frames in model order and lets SendingIndexer record each PDU
 * instance; a later frame overwrites an earlier one's position. When the PDU has a multiplexer,
 * the PDUs of its dynamic and static parts are recorded too, offset from it. Those PDUs are
 * entered directly, without looking up multiplexers of their own.
 */
#include "formats/fibex/FibexPduSendings.h"

namespace morvalen {
namespace {

// A frame that places PDUs, with its last triggering in the cluster looked at.
struct FrameSending {
    uint32_t frame;
    uint32_t triggering;
    bool inACluster;
};

// Positions add up like every number read: wrapping to 32 bits, never overflowing.
int32_t Wrapped(int64_t position) {
    // Wraps modulo 2^32: 2147483647 + 1 becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(position));
}

PduSending& Send(std::string_view pduRef, int32_t position, const FrameSending& by,
                 PduSendingIndex& sendings) {
    // operator[] creates an empty sending on first mention; references survive later inserts, so
    // callers may hold the one returned.
    PduSending& sending = sendings[pduRef];
    sending.pduPosition = position;
    sending.inACluster = sending.inACluster || by.inACluster;
    // The row names the frame whose identifier it shows.
    if (by.triggering != kNoRecord || sending.triggering == kNoRecord)
        sending.frame = by.frame;
    if (by.triggering != kNoRecord)
        sending.triggering = by.triggering;
    // Cleared so codes from an earlier frame do not stick; SendPdu sets them again afterwards.
    sending.switchCode.reset();
    sending.switchBit.reset();
    return sending;
}

class SendingIndexer {
  public:
    explicit SendingIndexer(const FibexModel& model) : m_model(model) {
        // try_emplace keeps the first multiplexer listed for a PDU; the keys view the model's
        // strings.
        for (uint32_t i = 0; i < model.multiplexers.size(); ++i)
            m_multiplexerOfPdu.try_emplace(model.multiplexers[i].pduId, i);
    }

    // The frame sends the PDU at the position, and a multiplexer PDU the PDUs of its parts.
    void SendPdu(std::string_view pduRef, int32_t position, const FrameSending& by,
                 PduSendingIndex& sendings) const {
        PduSending& sending = Send(pduRef, position, by, sendings);
        const auto found = m_multiplexerOfPdu.find(pduRef);
        if (found == m_multiplexerOfPdu.end())
            return;
        const FibexMultiplexer& multiplexer = m_model.multiplexers[found->second];
        if (multiplexer.hasSwitch)
            sending.switchBit = multiplexer.switchBitPosition;
        for (const FibexSwitchedPdu& switched : multiplexer.switchedPdus) {
            // Switched PDUs sit where the dynamic part begins: a PDU at bit 16 with its dynamic
            // part at 8 places them at 24.
            Send(switched.pduRef, Wrapped(int64_t{position} + multiplexer.dynamicBitPosition), by, sendings)
                .switchCode = switched.switchCode;
        }
        if (multiplexer.staticPduRef.empty())
            return;
        PduSending& part = Send(multiplexer.staticPduRef,
                                Wrapped(int64_t{position} + multiplexer.staticBitPosition), by, sendings);
        if (multiplexer.hasSwitch)
            part.switchBit = Wrapped(int64_t{multiplexer.switchBitPosition} - multiplexer.staticBitPosition);
    }

  private:
    const FibexModel& m_model;
    std::unordered_map<std::string_view, uint32_t> m_multiplexerOfPdu;  // the first of each PDU
};

}  // namespace

PduSendingIndex IndexPduSendings(const FibexModel& model, const FrameTriggeringIndex& triggerings,
                                 int32_t clusterIndex) {
    const SendingIndexer indexer(model);
    PduSendingIndex sendings;
    for (uint32_t f = 0; f < model.frames.size(); ++f) {
        const FibexFrame& frame = model.frames[f];
        if (frame.pduInstances.empty())
            continue;
        const FrameSending by{f, triggerings.Last(frame.id, clusterIndex),
                              triggerings.SentInACluster(frame.id)};
        // For one cluster, a frame never triggered there is skipped; over all clusters every frame
        // with PDU instances counts.
        if (clusterIndex != kAnyCluster && by.triggering == kNoRecord)
            continue;
        for (const FibexPduInstance& instance : frame.pduInstances)
            indexer.SendPdu(instance.pduRef, instance.bitPosition, by, sendings);
    }
    return sendings;
}

}  // namespace morvalen
