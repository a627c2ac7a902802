#include "formats/fibex/FibexResolve.h"

#include <optional>
#include <string_view>
#include <unordered_map>

#include "formats/fibex/FibexScaling.h"

namespace morvalen {
namespace {

constexpr uint32_t kNone = UINT32_MAX;
// The PDU path's placement search over the triggerings of every cluster.
constexpr int32_t kAnyCluster = INT32_MIN;

// Every record position that holds an identifier, in array order, as a chain per identifier.
class PositionIndex {
  public:
    void Add(std::string_view id, uint32_t position, uint32_t detail = 0) {
        const auto [it, inserted] = m_chains.try_emplace(id, Chain{static_cast<uint32_t>(m_links.size()), 0});
        if (!inserted)
            m_links[it->second.last].next = static_cast<uint32_t>(m_links.size());
        it->second.last = static_cast<uint32_t>(m_links.size());
        m_links.push_back({position, detail, kNone});
    }

    struct Link {
        uint32_t position;
        uint32_t detail;
        uint32_t next;
    };

    // The first link of the identifier's chain, nullptr when none holds it.
    const Link* First(std::string_view id) const {
        const auto found = m_chains.find(id);
        return found == m_chains.end() ? nullptr : &m_links[found->second.first];
    }
    const Link* Next(const Link* link) const { return link->next == kNone ? nullptr : &m_links[link->next]; }

  private:
    struct Chain {
        uint32_t first;
        uint32_t last;
    };
    std::unordered_map<std::string_view, Chain> m_chains;
    std::vector<Link> m_links;
};

// Signal reference -> (owner position, first instance of the signal in that owner), owners in order.
template <typename Owner>
PositionIndex IndexFirstInstances(const std::vector<Owner>& owners) {
    PositionIndex index;
    std::unordered_map<std::string_view, uint32_t> lastOwner;
    for (uint32_t owner = 0; owner < owners.size(); ++owner) {
        const auto& instances = owners[owner].signalInstances;
        for (uint32_t i = 0; i < instances.size(); ++i) {
            const auto [it, inserted] = lastOwner.try_emplace(instances[i].signalRef, owner);
            if (!inserted && it->second == owner)
                continue;
            it->second = owner;
            index.Add(instances[i].signalRef, owner, i);
        }
    }
    return index;
}

// What the codings of one reference give a row: the last coding's data, the unit of the last
// coding whose unit is found.
struct CodingResult {
    int32_t bitLength = -1;
    std::string baseDataType;
    std::string lowerLimit;
    std::string upperLimit;
    FibexScaling scaling;
    std::optional<std::string_view> unit;
};

// Where a signal is placed and by which triggering it is sent; the same for every signal of
// one identifier, so it is worked out once per identifier.
struct Placement {
    bool placed = false;  // some frame or PDU holds the signal
    int32_t byteLength = -1;
    int32_t bitPosition = -1;
    bool highLowByteOrder = true;
    int32_t pduPosition = -1;  // PDU path: where the frame holds the PDU
    bool pduPositionSet = false;
    uint32_t triggering = kNone;
};

class Resolver {
  public:
    explicit Resolver(const FibexModel& model) : m_model(model) {
        for (uint32_t i = 0; i < model.codings.size(); ++i)
            m_codings.Add(model.codings[i].id, i);
        for (uint32_t i = 0; i < model.units.size(); ++i)
            m_firstUnit.try_emplace(model.units[i].id, i);
        for (uint32_t i = 0; i < model.frameTriggerings.size(); ++i)
            m_triggeringsOfFrame[model.frameTriggerings[i].frameRef].push_back(i);
    }

    int32_t FramePath(int32_t clusterIndex, std::vector<FibexSignalRow>& rows) {
        const PositionIndex instances = IndexFirstInstances(m_model.frames);
        std::unordered_map<std::string_view, Placement> placements;
        for (const FibexSignal& signal : m_model.signals) {
            FibexSignalRow row = NamedRow(signal);
            if (ApplyCodings(signal, row)) {
                const auto [it, inserted] = placements.try_emplace(signal.id);
                if (inserted)
                    it->second = PlaceInFrames(signal.id, instances);
                ApplyPlacement(it->second, true, row);
            }
            if (row.clusterIndex == clusterIndex)
                rows.push_back(std::move(row));
        }
        return static_cast<int32_t>(m_model.signals.size());
    }

    // A row for every signal that a frame triggering of the cluster sends, and for every signal
    // that no cluster sends: it is shown under each cluster and under kNoCluster, so that it can
    // be found whichever node is chosen.
    int32_t PduPath(int32_t clusterIndex, std::vector<FibexSignalRow>& rows) {
        const PositionIndex instances = IndexFirstInstances(m_model.pdus);
        m_anySendings = IndexPduSendings(kAnyCluster);
        if (clusterIndex != kNoCluster)
            m_clusterSendings = IndexPduSendings(clusterIndex);
        std::unordered_map<std::string_view, std::optional<Placement>> placements;
        for (const FibexSignal& signal : m_model.signals) {
            const auto [it, inserted] = placements.try_emplace(signal.id);
            if (inserted)
                it->second = PlaceForCluster(signal.id, instances, clusterIndex);
            if (!it->second)
                continue;
            FibexSignalRow row = NamedRow(signal);
            if (ApplyCodings(signal, row))
                ApplyPlacement(*it->second, false, row);
            row.clusterIndex = clusterIndex;
            rows.push_back(std::move(row));
        }
        return static_cast<int32_t>(m_model.signals.size());
    }

  private:
    static FibexSignalRow NamedRow(const FibexSignal& signal) {
        FibexSignalRow row;
        row.shortName = signal.shortName;
        row.longName = signal.longName;
        row.description = signal.description;
        return row;
    }

    // Every coding with the signal's reference, in order; false when there is none. The frame or
    // PDU search gives the same result for each of them, so the callers run it once.
    bool ApplyCodings(const FibexSignal& signal, FibexSignalRow& row) {
        const auto [it, inserted] = m_codingResults.try_emplace(signal.codingRef);
        if (inserted)
            it->second = ResolveCoding(signal.codingRef);
        if (!it->second)
            return false;
        const CodingResult& coding = *it->second;
        row.bitLength = coding.bitLength;
        row.baseDataType = coding.baseDataType;
        row.lowerLimit = coding.lowerLimit;
        row.upperLimit = coding.upperLimit;
        row.offset = coding.scaling.offset;
        row.factor = coding.scaling.factor;
        if (coding.unit)
            row.unit = *coding.unit;
        return true;
    }

    std::optional<CodingResult> ResolveCoding(std::string_view codingRef) const {
        const PositionIndex::Link* link = m_codings.First(codingRef);
        if (!link)
            return std::nullopt;
        CodingResult result;
        for (; link; link = m_codings.Next(link)) {
            const FibexCoding& coding = m_model.codings[link->position];
            result.bitLength = coding.bitLength;
            result.baseDataType = coding.baseDataType;
            result.lowerLimit = coding.lowerLimit;
            result.upperLimit = coding.upperLimit;
            result.scaling = ScalingOf(coding);
            if (coding.unitRef.empty())
                continue;
            const auto unit = m_firstUnit.find(coding.unitRef);
            if (unit != m_firstUnit.end())
                result.unit = UnitText(m_model.units[unit->second]);
        }
        return result;
    }

    static std::string_view UnitText(const FibexUnit& unit) {
        return unit.hasDisplayName ? unit.displayName : unit.shortName;
    }

    void ApplyPlacement(const Placement& placement, bool framePath, FibexSignalRow& row) const {
        if (!placement.placed)
            return;
        row.byteLength = placement.byteLength;
        row.bitPosition = placement.bitPosition;
        row.highLowByteOrder = placement.highLowByteOrder;
        if (placement.pduPositionSet)
            row.pduPosition = placement.pduPosition;
        if (placement.triggering == kNone)
            return;
        const FibexFrameTriggering& sent = m_model.frameTriggerings[placement.triggering];
        if (framePath) {
            row.clusterIndex = sent.clusterIndex;
            row.pduPosition = sent.pduPosition;
        }
        row.slotId = sent.slotId;
        row.identifier = sent.identifier;
        row.baseCycle = sent.baseCycle;
        row.cycleRepetition = sent.cycleRepetition;
    }

    // The last triggering of the frame in the cluster (kAnyCluster: in any), or kNone.
    uint32_t LastTriggering(std::string_view frameId, int32_t clusterIndex) const {
        const auto found = m_triggeringsOfFrame.find(frameId);
        if (found == m_triggeringsOfFrame.end())
            return kNone;
        for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
            if (clusterIndex == kAnyCluster || m_model.frameTriggerings[*it].clusterIndex == clusterIndex)
                return *it;
        }
        return kNone;
    }

    bool SentInACluster(std::string_view frameId) const {
        const auto found = m_triggeringsOfFrame.find(frameId);
        if (found == m_triggeringsOfFrame.end())
            return false;
        for (uint32_t triggering : found->second) {
            if (m_model.frameTriggerings[triggering].clusterIndex >= 0)
                return true;
        }
        return false;
    }

    // The first frame in order that holds the signal and is sent decides; a frame that holds it
    // but is not sent leaves its data until a later frame overwrites it.
    Placement PlaceInFrames(std::string_view signalId, const PositionIndex& instances) const {
        Placement placement;
        for (const auto* link = instances.First(signalId); link; link = instances.Next(link)) {
            const FibexFrame& frame = m_model.frames[link->position];
            Hold(frame.byteLength, frame.signalInstances[link->detail], placement);
            placement.triggering = LastTriggering(frame.id, kAnyCluster);
            if (placement.triggering != kNone)
                break;
        }
        return placement;
    }

    static void Hold(int32_t byteLength, const FibexSignalInstance& instance, Placement& placement) {
        placement.placed = true;
        placement.byteLength = byteLength;
        placement.bitPosition = instance.bitPosition;
        placement.highLowByteOrder = instance.highLowByteOrder;
    }

    struct PduSending {
        int32_t pduPosition = -1;
        uint32_t triggering = kNone;
        bool inACluster = false;  // some frame holding the PDU is sent by a cluster
    };
    using SendingIndex = std::unordered_map<std::string_view, PduSending>;

    // How frames send each PDU in the cluster (kAnyCluster: in any): the last frame that holds
    // the PDU and is sent there gives the position and its last triggering there. Over all
    // clusters, every frame holding the PDU gives its position, sent or not.
    SendingIndex IndexPduSendings(int32_t clusterIndex) const {
        SendingIndex sendings;
        for (const FibexFrame& frame : m_model.frames) {
            if (frame.pduInstances.empty())
                continue;
            const uint32_t triggering = LastTriggering(frame.id, clusterIndex);
            const bool inACluster = SentInACluster(frame.id);
            for (const FibexPduInstance& instance : frame.pduInstances) {
                if (clusterIndex != kAnyCluster && triggering == kNone)
                    continue;
                PduSending& sending = sendings[instance.pduRef];
                sending.pduPosition = instance.bitPosition;
                sending.inACluster = sending.inACluster || inACluster;
                if (triggering != kNone)
                    sending.triggering = triggering;
            }
        }
        return sendings;
    }

    // The placement a cluster's row shows, nullopt when the signal has no row there: for a
    // signal that no cluster sends, the placement over all triggerings (under every node); else
    // for a cluster that sends it, the first PDU holding it that a frame of the cluster sends.
    std::optional<Placement> PlaceForCluster(std::string_view signalId, const PositionIndex& instances,
                                             int32_t clusterIndex) const {
        bool inACluster = false;
        Placement any = PlaceInPdus(signalId, instances, m_anySendings, inACluster);
        if (!inACluster)
            return any;
        if (clusterIndex == kNoCluster)
            return std::nullopt;
        Placement inCluster = PlaceInPdus(signalId, instances, m_clusterSendings, inACluster);
        if (inCluster.triggering == kNone)
            return std::nullopt;
        return inCluster;
    }

    // The PDUs holding the signal in order, until one that the index has sent; inACluster tells
    // whether a cluster sends any of them.
    Placement PlaceInPdus(std::string_view signalId, const PositionIndex& instances,
                          const SendingIndex& sendings, bool& inACluster) const {
        Placement placement;
        for (const auto* link = instances.First(signalId); link; link = instances.Next(link)) {
            const FibexPdu& pdu = m_model.pdus[link->position];
            const auto anySending = m_anySendings.find(pdu.id);
            inACluster = inACluster || (anySending != m_anySendings.end() && anySending->second.inACluster);
            if (placement.triggering != kNone)
                continue;
            Hold(pdu.byteLength, pdu.signalInstances[link->detail], placement);
            const auto sending = sendings.find(pdu.id);
            if (sending == sendings.end())
                continue;
            placement.pduPosition = sending->second.pduPosition;
            placement.pduPositionSet = true;
            placement.triggering = sending->second.triggering;
        }
        return placement;
    }

    const FibexModel& m_model;
    PositionIndex m_codings;
    std::unordered_map<std::string_view, uint32_t> m_firstUnit;
    std::unordered_map<std::string_view, std::vector<uint32_t>> m_triggeringsOfFrame;
    SendingIndex m_anySendings;
    SendingIndex m_clusterSendings;
    std::unordered_map<std::string_view, std::optional<CodingResult>> m_codingResults;
};

}  // namespace

bool UsesFrameLayout(const FibexModel& model) {
    if (model.hasVersion)
        return UsesFrameLayout(model.version);
    bool frameInstances = false;
    for (const FibexFrame& frame : model.frames) {
        if (!frame.pduInstances.empty())
            return false;
        frameInstances = frameInstances || !frame.signalInstances.empty();
    }
    if (frameInstances)
        return true;
    for (const FibexPdu& pdu : model.pdus) {
        if (!pdu.signalInstances.empty())
            return false;
    }
    return true;
}

int32_t ResolveSignals(const FibexModel& model, int32_t clusterIndex, std::vector<FibexSignalRow>& rows) {
    if (model.version < 200)
        return 0;
    Resolver resolver(model);
    return UsesFrameLayout(model) ? resolver.FramePath(clusterIndex, rows)
                                  : resolver.PduPath(clusterIndex, rows);
}

}  // namespace morvalen
