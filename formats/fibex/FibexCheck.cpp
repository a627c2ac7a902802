#include "formats/fibex/FibexCheck.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_set>
#include <utility>

#include "formats/fibex/XmlText.h"

namespace morvalen {
namespace {

// A problem found at a byte offset; its line and column are worked out once all are known.
struct Placed {
    std::size_t offset;
    ProblemKind kind;
    std::string text;
    std::size_t row = Problem::kNoRow;
};

// Identifiers in one open-addressed block, however many records have them: a lookup hashes
// once and compares mostly once, where a sorted list would compare long common prefixes many
// times. Every identifier is a view into a string of the model, so its data is never null; a
// slot without one is free.
class IdSet {
  public:
    explicit IdSet(const std::vector<std::string_view>& ids) {
        std::size_t slots = 16;
        while (slots < ids.size() * 2)
            slots *= 2;
        m_slots.resize(slots);
        for (std::string_view id : ids) {
            std::string_view& slot = m_slots[SlotOf(id)];
            if (slot.data() == nullptr)
                slot = id;
        }
    }
    bool Has(std::string_view id) const { return m_slots[SlotOf(id)].data() != nullptr; }

  private:
    // The slot holding id, or the free slot where it would go.
    std::size_t SlotOf(std::string_view id) const {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = std::hash<std::string_view>()(id) & mask;; i = (i + 1) & mask) {
            if (m_slots[i].data() == nullptr || m_slots[i] == id)
                return i;
        }
    }

    std::vector<std::string_view> m_slots;
};

template <typename Records>
IdSet IdsOf(const Records& records) {
    std::vector<std::string_view> ids;
    ids.reserve(records.size());
    for (const auto& record : records)
        ids.push_back(record.id);
    return IdSet(ids);
}

// Whether a frame or PDU holds a signal the file has.
template <typename Owner>
bool HoldsSignal(const Owner& owner, const IdSet& signals) {
    return std::any_of(owner.signalInstances.begin(), owner.signalInstances.end(),
                       [&](const FibexSignalInstance& instance) { return signals.Has(instance.signalRef); });
}

// A UTF-16 file: by its byte order mark, or without one by the zero bytes between the
// characters of its XML declaration.
bool IsUtf16(std::string_view document) {
    using namespace std::string_view_literals;
    return document.starts_with("\xFF\xFE"sv) || document.starts_with("\xFE\xFF"sv) ||
           document.starts_with("<\0?\0x\0m\0l\0"sv) || document.starts_with("\0<\0?\0x\0m\0l"sv);
}

class Finder {
  public:
    Finder(const FibexModel& model, const std::vector<std::size_t>* rowOfSignal)
        : m_model(model), m_rowOfSignal(rowOfSignal) {}

    void Add(std::size_t offset, ProblemKind kind, std::string text, std::size_t row = Problem::kNoRow) {
        m_found.push_back({offset, kind, std::move(text), row});
    }

    // A reference the reader follows to an identifier that no record of the kind has.
    void Reference(const IdSet& ids, std::string_view ref, std::size_t place, std::string_view element,
                   std::size_t row = Problem::kNoRow) {
        if (place == kNoPlace || ids.Has(ref))
            return;
        std::string text(element);
        text += " ID-REF=\"";
        text += ref;
        text += '"';
        Add(place, ProblemKind::UnknownReference, std::move(text), row);
    }

    void Contents() {
        if (m_model.clusters.empty() && m_model.signals.empty())
            Add(m_model.rootPlace, ProblemKind::NoClusters, {});
        const IdSet signals = IdsOf(m_model.signals);
        Clusters(signals);
        const IdSet frames = IdsOf(m_model.frames);
        for (const FibexFrameTriggering& triggering : m_model.frameTriggerings)
            Reference(frames, triggering.frameRef, triggering.frameRefPlace, "FRAME-REF");
        if (UsesFrameLayout(m_model)) {
            SignalInstances(signals, m_model.frames);
        } else {
            SignalInstances(signals, m_model.pdus);
            PduReferences();
        }
        const IdSet units = IdsOf(m_model.units);
        for (const FibexCoding& coding : m_model.codings) {
            // A unit reference without an identifier is not followed.
            if (!coding.unitRef.empty())
                Reference(units, coding.unitRef, coding.unitRefPlace, "UNIT-REF");
        }
        Signals();
    }

    // Adds the problems in the order of their places, with lines and columns counted in one pass.
    void Deliver(std::string_view document, ProblemList& problems) {
        if (m_found.empty())
            return;
        std::stable_sort(m_found.begin(), m_found.end(),
                         [](const Placed& a, const Placed& b) { return a.offset < b.offset; });
        const std::size_t from = problems.size();
        std::size_t line = 1;
        std::size_t lineStart = 0;
        std::size_t counted = 0;
        for (const Placed& found : m_found) {
            const std::size_t offset = std::min(found.offset, document.size());
            while (counted < offset) {
                const void* feed = std::memchr(document.data() + counted, '\n', offset - counted);
                if (!feed) {
                    counted = offset;
                    break;
                }
                counted = static_cast<std::size_t>(static_cast<const char*>(feed) - document.data()) + 1;
                ++line;
                lineStart = counted;
            }
            problems.Add(found.kind, line, offset - lineStart + 1, found.text, found.row);
        }
        problems.SortByPlace(from);
    }

  private:
    // Whether each cluster sends a signal its node shows as sent there, as the rows' rule has it:
    // a triggering of the cluster sends a frame that holds a signal of the file, or in the PDU
    // layout places a PDU that holds one, or a multiplexer PDU one of whose parts does.
    std::vector<bool> SendingClusters(const IdSet& signals) const {
        std::vector<std::string_view> carrying;  // the frames sending a signal
        if (UsesFrameLayout(m_model)) {
            for (const FibexFrame& frame : m_model.frames) {
                if (HoldsSignal(frame, signals))
                    carrying.push_back(frame.id);
            }
        } else {
            const IdSet pdus = CarryingPdus(signals);
            for (const FibexFrame& frame : m_model.frames) {
                if (std::any_of(frame.pduInstances.begin(), frame.pduInstances.end(),
                                [&](const FibexPduInstance& instance) { return pdus.Has(instance.pduRef); }))
                    carrying.push_back(frame.id);
            }
        }
        const IdSet frames(carrying);
        std::vector<bool> sends(m_model.clusters.size(), false);
        for (const FibexFrameTriggering& triggering : m_model.frameTriggerings) {
            const auto cluster = static_cast<std::size_t>(triggering.clusterIndex);
            if (triggering.clusterIndex >= 0 && cluster < sends.size() && frames.Has(triggering.frameRef))
                sends[cluster] = true;
        }
        return sends;
    }

    // The PDUs that hold a signal of the file, and the multiplexer PDUs whose parts do (the first
    // multiplexer of a PDU is the one that sends).
    IdSet CarryingPdus(const IdSet& signals) const {
        std::vector<std::string_view> holding;
        for (const FibexPdu& pdu : m_model.pdus) {
            if (HoldsSignal(pdu, signals))
                holding.push_back(pdu.id);
        }
        const IdSet holders(holding);
        std::vector<std::string_view> carrying = std::move(holding);
        std::unordered_set<std::string_view> multiplexed;
        for (const FibexMultiplexer& multiplexer : m_model.multiplexers) {
            if (!multiplexed.insert(multiplexer.pduId).second)
                continue;
            const bool sendsPart =
                holders.Has(multiplexer.staticPduRef) ||
                std::any_of(multiplexer.switchedPdus.begin(), multiplexer.switchedPdus.end(),
                            [&](const FibexSwitchedPdu& switched) { return holders.Has(switched.pduRef); });
            if (sendsPart)
                carrying.push_back(multiplexer.pduId);
        }
        return IdSet(carrying);
    }

    void Clusters(const IdSet& signals) {
        const std::vector<bool> sends = SendingClusters(signals);
        const IdSet keys(
            std::vector<std::string_view>(m_model.channelKeys.begin(), m_model.channelKeys.end()));
        for (std::size_t i = 0; i < m_model.clusters.size(); ++i) {
            const FibexCluster& cluster = m_model.clusters[i];
            if (!sends[i])
                Add(cluster.place, ProblemKind::ClusterWithoutSignals, cluster.shortName);
            for (std::size_t j = 0; j < cluster.channelRefs.size(); ++j) {
                const std::string& ref = cluster.channelRefs[j];
                if (!keys.Has(ref)) {
                    Add(cluster.channelRefPlaces[j], ProblemKind::UnknownReference,
                        "CHANNEL-REF ID-REF=\"" + ref + '"');
                }
            }
        }
    }

    template <typename Owners>
    void SignalInstances(const IdSet& signals, const Owners& owners) {
        for (const auto& owner : owners) {
            for (const FibexSignalInstance& instance : owner.signalInstances)
                Reference(signals, instance.signalRef, instance.signalRefPlace, "SIGNAL-REF");
        }
    }

    void PduReferences() {
        const IdSet pdus = IdsOf(m_model.pdus);
        for (const FibexFrame& frame : m_model.frames) {
            for (const FibexPduInstance& instance : frame.pduInstances)
                Reference(pdus, instance.pduRef, instance.pduRefPlace, "PDU-REF");
        }
        for (const FibexMultiplexer& multiplexer : m_model.multiplexers) {
            for (const FibexSwitchedPdu& switched : multiplexer.switchedPdus)
                Reference(pdus, switched.pduRef, switched.pduRefPlace, "PDU-REF");
            Reference(pdus, multiplexer.staticPduRef, multiplexer.staticPduRefPlace, "PDU-REF");
        }
    }

    // A signal without a coding, or whose coding reference finds none: the latter is told as
    // the reference, once.
    void Signals() {
        const IdSet codings = IdsOf(m_model.codings);
        for (std::size_t i = 0; i < m_model.signals.size(); ++i) {
            std::size_t row = Problem::kNoRow;
            if (m_rowOfSignal) {
                row = i < m_rowOfSignal->size() ? (*m_rowOfSignal)[i] : Problem::kNoRow;
                if (row == Problem::kNoRow)
                    continue;
            }
            const FibexSignal& signal = m_model.signals[i];
            if (signal.codingRefPlace == kNoPlace) {
                Add(signal.place, ProblemKind::SignalWithoutCoding,
                    signal.shortName.empty() ? signal.id : signal.shortName, row);
            } else {
                Reference(codings, signal.codingRef, signal.codingRefPlace, "CODING-REF", row);
            }
        }
    }

    const FibexModel& m_model;
    const std::vector<std::size_t>* m_rowOfSignal;
    std::vector<Placed> m_found;
};

}  // namespace

void AddFibexProblems(std::string_view document, const CFibexReader& reader, const XmlParseResult& parsed,
                      const std::vector<std::size_t>* rowOfSignal, ProblemList& problems) {
    const FibexModel& model = reader.Model();
    Finder finder(model, rowOfSignal);
    if (document.empty()) {
        finder.Add(0, ProblemKind::EmptyFile, {});
        finder.Deliver(document, problems);
        return;
    }
    // What the reader made of UTF-16 bytes means nothing.
    if (IsUtf16(document)) {
        finder.Add(0, ProblemKind::EncodingNotSupported, "UTF-16");
        finder.Deliver(document, problems);
        return;
    }
    std::size_t nameOffset = 0;
    const std::string_view encoding = DeclaredEncodingName(document, &nameOffset);
    if (!encoding.empty() && !ReadsEncoding(encoding))
        finder.Add(nameOffset, ProblemKind::EncodingNotSupported, std::string(encoding));
    if (!parsed.fault.empty())
        finder.Add(parsed.faultOffset, ProblemKind::XmlNotWellFormed, parsed.fault);
    // A file of an old version is not shown: what it holds is not looked at. Nor is what the
    // reader made of a document that breaks off or breaks the rules of nesting: records after
    // the break are missing or misplaced, and references to them would be blamed wrongly.
    if (model.version < 200) {
        finder.Add(model.rootPlace, ProblemKind::FibexVersionTooOld, model.versionText);
    } else if (parsed.fault.empty()) {
        finder.Contents();
    }
    finder.Deliver(document, problems);
}

void CheckFibexBytes(std::string_view bytes, ProblemList& problems) {
    CFibexReader reader;
    reader.Reset();
    reader.CheckWellFormed(true);
    const XmlParseResult parsed = reader.ParseBytes(bytes, {});
    AddFibexProblems(bytes, reader, parsed, nullptr, problems);
}

text::FileResult CheckFibexFile(const std::string& path, ProblemList& problems) {
    std::string bytes;
    const text::FileResult read = text::ReadWholeFile(path, bytes);
    if (read.ok())
        CheckFibexBytes(bytes, problems);
    return read;
}

}  // namespace morvalen
