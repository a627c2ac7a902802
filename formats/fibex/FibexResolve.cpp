#include "formats/fibex/FibexResolve.h"

#include <string_view>
#include <unordered_map>

namespace morvalen {
namespace {

constexpr uint32_t kNone = UINT32_MAX;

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

    void Reserve(std::size_t count) {
        m_chains.reserve(count);
        m_links.reserve(count);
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

class Resolver {
  public:
    explicit Resolver(const FibexModel& model) : m_model(model) {
        for (uint32_t i = 0; i < model.codings.size(); ++i)
            m_codings.Add(model.codings[i].id, i);
        for (uint32_t i = 0; i < model.units.size(); ++i)
            m_firstUnit.try_emplace(model.units[i].id, i);
        // A later triggering of the same frame overwrites an earlier one.
        for (uint32_t i = 0; i < model.frameTriggerings.size(); ++i) {
            m_lastTriggering[model.frameTriggerings[i].frameRef] = i;
        }
    }

    int32_t FramePath(int32_t clusterIndex, std::vector<FibexSignalRow>& rows) {
        const PositionIndex instances = IndexFirstInstances(m_model.frames);
        for (const FibexSignal& signal : m_model.signals) {
            FibexSignalRow row = NamedRow(signal);
            if (ApplyCodings(signal, row))
                PlaceInFrames(signal, instances, row);
            if (row.clusterIndex == clusterIndex)
                rows.push_back(std::move(row));
        }
        return static_cast<int32_t>(m_model.signals.size());
    }

    int32_t PduPath(std::vector<FibexSignalRow>& rows) {
        const PositionIndex instances = IndexFirstInstances(m_model.pdus);
        IndexPduPlacements();
        for (const FibexSignal& signal : m_model.signals) {
            FibexSignalRow row = NamedRow(signal);
            if (ApplyCodings(signal, row))
                PlaceInPdus(signal, instances, row);
            rows.push_back(std::move(row));
        }
        return static_cast<int32_t>(m_model.signals.size());
    }

  private:
    // Where frames place a PDU: the last instance's bit position and the triggering that the
    // last sent frame holding an instance of it gives (the last triggering of that frame).
    struct Placement {
        int32_t pduPosition = 0;
        uint32_t triggering = kNone;
    };

    static FibexSignalRow NamedRow(const FibexSignal& signal) {
        FibexSignalRow row;
        row.shortName = signal.shortName;
        row.longName = signal.longName;
        row.description = signal.description;
        return row;
    }

    // Every coding with the signal's reference, in order; false when there is none. The frame or
    // PDU search gives the same result for each of them, so the callers run it once.
    bool ApplyCodings(const FibexSignal& signal, FibexSignalRow& row) const {
        const PositionIndex::Link* link = m_codings.First(signal.codingRef);
        if (!link)
            return false;
        for (; link; link = m_codings.Next(link)) {
            const FibexCoding& coding = m_model.codings[link->position];
            row.bitLength = coding.bitLength;
            row.baseDataType = coding.baseDataType;
            row.lowerLimit = coding.lowerLimit;
            row.upperLimit = coding.upperLimit;
            row.factor = coding.secondCoefficient;
            row.offset = coding.firstCoefficient;
            if (coding.unitRef.empty())
                continue;
            const auto unit = m_firstUnit.find(coding.unitRef);
            if (unit != m_firstUnit.end())
                row.unit = m_model.units[unit->second].displayName;
        }
        return true;
    }

    uint32_t LastTriggering(std::string_view frameId) const {
        const auto found = m_lastTriggering.find(frameId);
        return found == m_lastTriggering.end() ? kNone : found->second;
    }

    void PlaceInFrames(const FibexSignal& signal, const PositionIndex& instances, FibexSignalRow& row) const {
        for (const auto* link = instances.First(signal.id); link; link = instances.Next(link)) {
            const FibexFrame& frame = m_model.frames[link->position];
            const FibexSignalInstance& instance = frame.signalInstances[link->detail];
            row.byteLength = frame.byteLength;
            row.bitPosition = instance.bitPosition;
            row.highLowByteOrder = instance.highLowByteOrder;
            const uint32_t triggering = LastTriggering(frame.id);
            if (triggering == kNone)
                continue;
            const FibexFrameTriggering& sent = m_model.frameTriggerings[triggering];
            row.clusterIndex = sent.clusterIndex;
            row.slotId = sent.slotId;
            row.identifier = sent.identifier;
            row.pduPosition = sent.pduPosition;
            row.baseCycle = sent.baseCycle;
            row.cycleRepetition = sent.cycleRepetition;
            return;
        }
    }

    void IndexPduPlacements() {
        for (const FibexFrame& frame : m_model.frames) {
            const uint32_t triggering = LastTriggering(frame.id);
            for (const FibexPduInstance& instance : frame.pduInstances) {
                Placement& placement = m_placements[instance.pduRef];
                placement.pduPosition = instance.bitPosition;
                if (triggering != kNone)
                    placement.triggering = triggering;
            }
        }
    }

    void PlaceInPdus(const FibexSignal& signal, const PositionIndex& instances, FibexSignalRow& row) const {
        for (const auto* link = instances.First(signal.id); link; link = instances.Next(link)) {
            const FibexPdu& pdu = m_model.pdus[link->position];
            const FibexSignalInstance& instance = pdu.signalInstances[link->detail];
            row.byteLength = pdu.byteLength;
            row.bitPosition = instance.bitPosition;
            row.highLowByteOrder = instance.highLowByteOrder;
            const auto placed = m_placements.find(pdu.id);
            if (placed == m_placements.end())
                continue;
            row.pduPosition = placed->second.pduPosition;
            if (placed->second.triggering == kNone)
                continue;
            const FibexFrameTriggering& sent = m_model.frameTriggerings[placed->second.triggering];
            row.slotId = sent.slotId;
            row.identifier = sent.identifier;
            row.baseCycle = sent.baseCycle;
            row.cycleRepetition = sent.cycleRepetition;
            return;
        }
    }

    const FibexModel& m_model;
    PositionIndex m_codings;
    std::unordered_map<std::string_view, uint32_t> m_firstUnit;
    std::unordered_map<std::string_view, uint32_t> m_lastTriggering;
    std::unordered_map<std::string_view, Placement> m_placements;
};

}  // namespace

int32_t ResolveSignals(const FibexModel& model, int32_t clusterIndex, std::vector<FibexSignalRow>& rows) {
    if (model.version < 200)
        return 0;
    Resolver resolver(model);
    return UsesFrameLayout(model.version) ? resolver.FramePath(clusterIndex, rows) : resolver.PduPath(rows);
}

}  // namespace morvalen
