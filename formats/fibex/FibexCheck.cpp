#include "formats/fibex/FibexCheck.h"

#include <algorithm>
#include <cstring>

#include "formats/fibex/FibexResolve.h"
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

// The identifiers of one kind of record, sorted: one block for all, however many records.
class IdSet {
  public:
    template <typename Records, typename IdOf>
    IdSet(const Records& records, const IdOf& idOf) {
        m_ids.reserve(records.size());
        for (const auto& record : records)
            m_ids.push_back(idOf(record));
        std::sort(m_ids.begin(), m_ids.end());
    }
    bool Has(std::string_view id) const { return std::binary_search(m_ids.begin(), m_ids.end(), id); }

  private:
    std::vector<std::string_view> m_ids;
};

template <typename Records>
IdSet IdsOf(const Records& records) {
    return IdSet(records, [](const auto& record) { return std::string_view(record.id); });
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
        Clusters();
        const IdSet frames = IdsOf(m_model.frames);
        for (const FibexFrameTriggering& triggering : m_model.frameTriggerings)
            Reference(frames, triggering.frameRef, triggering.frameRefPlace, "FRAME-REF");
        const IdSet signals = IdsOf(m_model.signals);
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
    void Clusters() {
        const std::vector<bool> sends = ClustersSendingSignals(m_model);
        std::vector<std::string_view> keys(m_model.channelKeys.begin(), m_model.channelKeys.end());
        std::sort(keys.begin(), keys.end());
        for (std::size_t i = 0; i < m_model.clusters.size(); ++i) {
            const FibexCluster& cluster = m_model.clusters[i];
            if (!sends[i])
                Add(cluster.place, ProblemKind::ClusterWithoutSignals, cluster.shortName);
            for (std::size_t j = 0; j < cluster.channelRefs.size(); ++j) {
                const std::string& ref = cluster.channelRefs[j];
                if (!std::binary_search(keys.begin(), keys.end(), std::string_view(ref))) {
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
