#include "formats/fibex/FibexResolve.h"

#include <optional>
#include <string_view>
#include <unordered_map>

#include "formats/fibex/FibexPduSendings.h"
#include "formats/fibex/FibexScaling.h"
#include "formats/fibex/FibexTriggerings.h"
#include "text/NumberFormat.h"

namespace morvalen {
namespace {

// Every record position that holds an identifier, in array order, as a chain per identifier.
class PositionIndex {
  public:
    void Add(std::string_view id, uint32_t position, uint32_t detail = 0) {
        const auto [it, inserted] = m_chains.try_emplace(id, Chain{static_cast<uint32_t>(m_links.size()), 0});
        if (!inserted)
            m_links[it->second.last].next = static_cast<uint32_t>(m_links.size());
        it->second.last = static_cast<uint32_t>(m_links.size());
        m_links.push_back({position, detail, kNoRecord});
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
    const Link* Next(const Link* link) const {
        return link->next == kNoRecord ? nullptr : &m_links[link->next];
    }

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
    std::string valueDescriptions;
    std::optional<std::string_view> unit;
};

// How a signal takes part in a multiplexed PDU.
enum class MultiplexRole : uint8_t { None, Switch, Switched };

// Where a signal is placed and by which triggering it is sent; the same for every signal of
// one identifier, so it is worked out once per identifier.
struct Placement {
    bool placed = false;          // some frame or PDU holds the signal
    bool sentInACluster = false;  // some frame holding it, or its PDU, is sent by a cluster
    int32_t byteLength = -1;
    int32_t bitPosition = -1;
    bool highLowByteOrder = true;
    int32_t pduPosition = -1;  // frame layout: the triggering's; PDU layout: where the frame holds the PDU
    bool pduPositionSet = false;
    uint32_t triggering = kNoRecord;
    uint32_t frame = kNoRecord;  // the frame whose name the row shows
    uint32_t pdu = kNoRecord;    // PDU layout: the PDU holding the signal
    MultiplexRole role = MultiplexRole::None;
    int32_t switchCode = 0;
};

// The rule both layouts share for the nodes a signal's row shows under. placeOver(cluster) places
// the signal by the triggerings of that cluster (kAnyCluster: by all of them). A signal that no
// cluster sends shows under every node, placed over all triggerings; one that a cluster sends
// shows under each cluster that sends it, placed by that cluster's triggerings, and nowhere else.
template <typename PlaceOver>
std::optional<Placement> PlacementForNode(int32_t clusterIndex, const PlaceOver& placeOver) {
    Placement any = placeOver(kAnyCluster);
    if (!any.sentInACluster)
        return any;
    if (clusterIndex == kNoCluster)
        return std::nullopt;
    Placement inCluster = placeOver(clusterIndex);
    if (inCluster.triggering == kNoRecord)
        return std::nullopt;
    return inCluster;
}

std::string MultiplexingText(const Placement& placement) {
    switch (placement.role) {
        case MultiplexRole::Switch:
            return "M";
        case MultiplexRole::Switched:
            return "m" + text::FormatInt(placement.switchCode);
        case MultiplexRole::None:
            break;
    }
    return {};
}

class Resolver {
  public:
    explicit Resolver(const FibexModel& model) : m_model(model), m_triggerings(model) {
        for (uint32_t i = 0; i < model.codings.size(); ++i)
            m_codings.Add(model.codings[i].id, i);
        for (uint32_t i = 0; i < model.units.size(); ++i)
            m_firstUnit.try_emplace(model.units[i].id, i);
    }

    int32_t FramePath(int32_t clusterIndex, std::vector<FibexSignalRow>& rows) {
        const PositionIndex instances = IndexFirstInstances(m_model.frames);
        return Rows(
            clusterIndex,
            [&](std::string_view signalId, int32_t cluster) {
                return PlaceInFrames(signalId, instances, cluster);
            },
            rows);
    }

    int32_t PduPath(int32_t clusterIndex, std::vector<FibexSignalRow>& rows) {
        const PositionIndex instances = IndexFirstInstances(m_model.pdus);
        m_anySendings = IndexPduSendings(m_model, m_triggerings, kAnyCluster);
        if (clusterIndex != kNoCluster)
            m_clusterSendings = IndexPduSendings(m_model, m_triggerings, clusterIndex);
        return Rows(
            clusterIndex,
            [&](std::string_view signalId, int32_t cluster) {
                return PlaceInPdus(signalId, instances,
                                   cluster == kAnyCluster ? m_anySendings : m_clusterSendings);
            },
            rows);
    }

  private:
    // A row for every signal that PlacementForNode shows under the node, in the order of the file.
    template <typename PlaceOver>
    int32_t Rows(int32_t clusterIndex, const PlaceOver& placeOver, std::vector<FibexSignalRow>& rows) {
        std::unordered_map<std::string_view, std::optional<Placement>> placements;
        for (std::size_t position = 0; position < m_model.signals.size(); ++position) {
            const FibexSignal& signal = m_model.signals[position];
            const auto [it, inserted] = placements.try_emplace(signal.id);
            if (inserted) {
                it->second = PlacementForNode(clusterIndex,
                                              [&](int32_t cluster) { return placeOver(signal.id, cluster); });
            }
            if (!it->second)
                continue;
            FibexSignalRow row = NamedRow(signal);
            if (ApplyCodings(signal, row))
                ApplyPlacement(*it->second, row);
            row.clusterIndex = clusterIndex;
            row.signal = static_cast<int32_t>(position);
            rows.push_back(std::move(row));
        }
        return static_cast<int32_t>(m_model.signals.size());
    }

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
        row.valueDescriptions = coding.valueDescriptions;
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
            result.valueDescriptions = coding.valueDescriptions;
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

    void ApplyPlacement(const Placement& placement, FibexSignalRow& row) const {
        if (!placement.placed)
            return;
        row.byteLength = placement.byteLength;
        row.bitPosition = placement.bitPosition;
        row.highLowByteOrder = placement.highLowByteOrder;
        if (placement.pduPositionSet)
            row.pduPosition = placement.pduPosition;
        if (placement.frame != kNoRecord)
            row.frameName = m_model.frames[placement.frame].shortName;
        if (placement.pdu != kNoRecord)
            row.pduName = m_model.pdus[placement.pdu].shortName;
        row.multiplexing = MultiplexingText(placement);
        if (placement.triggering == kNoRecord)
            return;
        const FibexFrameTriggering& sent = m_model.frameTriggerings[placement.triggering];
        row.slotId = sent.slotId;
        row.identifier = sent.identifier;
        row.baseCycle = sent.baseCycle;
        row.cycleRepetition = sent.cycleRepetition;
        row.cycleTime = sent.cycleTime;
    }

    // The first frame in order that holds the signal and is sent in the cluster decides; a frame
    // that holds it but is not sent there leaves its data until a later frame overwrites it.
    Placement PlaceInFrames(std::string_view signalId, const PositionIndex& instances,
                            int32_t clusterIndex) const {
        Placement placement;
        for (const auto* link = instances.First(signalId); link; link = instances.Next(link)) {
            const FibexFrame& frame = m_model.frames[link->position];
            placement.sentInACluster = placement.sentInACluster || m_triggerings.SentInACluster(frame.id);
            if (placement.triggering != kNoRecord)
                continue;
            Hold(frame.byteLength, frame.signalInstances[link->detail], placement);
            placement.frame = link->position;
            placement.triggering = m_triggerings.Last(frame.id, clusterIndex);
            if (placement.triggering != kNoRecord) {
                placement.pduPosition = m_model.frameTriggerings[placement.triggering].pduPosition;
                placement.pduPositionSet = true;
            }
        }
        return placement;
    }

    static void Hold(int32_t byteLength, const FibexSignalInstance& instance, Placement& placement) {
        placement.placed = true;
        placement.byteLength = byteLength;
        placement.bitPosition = instance.bitPosition;
        placement.highLowByteOrder = instance.highLowByteOrder;
    }

    // The PDUs holding the signal in order, until one that the index has sent; sentInACluster
    // tells whether a cluster sends any of them.
    Placement PlaceInPdus(std::string_view signalId, const PositionIndex& instances,
                          const PduSendingIndex& sendings) const {
        Placement placement;
        for (const auto* link = instances.First(signalId); link; link = instances.Next(link)) {
            const FibexPdu& pdu = m_model.pdus[link->position];
            const auto anySending = m_anySendings.find(pdu.id);
            placement.sentInACluster = placement.sentInACluster ||
                                       (anySending != m_anySendings.end() && anySending->second.inACluster);
            if (placement.triggering != kNoRecord)
                continue;
            const FibexSignalInstance& instance = pdu.signalInstances[link->detail];
            Hold(pdu.byteLength, instance, placement);
            placement.pdu = link->position;
            const auto sending = sendings.find(pdu.id);
            if (sending == sendings.end())
                continue;
            placement.pduPosition = sending->second.pduPosition;
            placement.pduPositionSet = true;
            placement.triggering = sending->second.triggering;
            placement.frame = sending->second.frame;
            TakeRole(sending->second, instance, placement);
        }
        return placement;
    }

    // A signal of a switched PDU shows its code; the signal at the switch's own bits is the switch.
    static void TakeRole(const PduSending& sending, const FibexSignalInstance& instance,
                         Placement& placement) {
        placement.role = MultiplexRole::None;
        if (sending.switchCode) {
            placement.role = MultiplexRole::Switched;
            placement.switchCode = *sending.switchCode;
        } else if (sending.switchBit == instance.bitPosition) {
            placement.role = MultiplexRole::Switch;
        }
    }

    const FibexModel& m_model;
    PositionIndex m_codings;
    std::unordered_map<std::string_view, uint32_t> m_firstUnit;
    FrameTriggeringIndex m_triggerings;
    PduSendingIndex m_anySendings;
    PduSendingIndex m_clusterSendings;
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
