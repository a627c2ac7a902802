#include "formats/fibex/FibexReader.h"

#include <fstream>

#include "formats/fibex/FibexResolve.h"

namespace morvalen {
namespace {

// What a scan for the clusters reads first.
constexpr std::size_t kScanHeadBytes = 256 * 1024;

enum class HeadRead { Unreadable, Part, WholeFile };

// Up to limit bytes from the start of the file; WholeFile when that is all of it.
HeadRead ReadFileHead(const std::string& path, std::size_t limit, std::string& head) {
    head.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return HeadRead::Unreadable;
    head.resize(limit + 1);
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(file.gcount()));
    if (file.bad())
        return HeadRead::Unreadable;
    return head.size() > limit ? HeadRead::Part : HeadRead::WholeFile;
}

// The attributes any action reads, and how many of them a tag may bring.
constexpr std::string_view kReadAttributes[] = {"ID", "ID-REF", "VERSION", "BASE-DATA-TYPE"};
constexpr std::size_t kMaxKeptAttributes = 16;

}  // namespace

CFibexReader::CFibexReader() {
    Reset();
}

void CFibexReader::Reset() {
    const int32_t version = m_model.version;
    const bool hasVersion = m_model.hasVersion;
    m_model = FibexModel{};
    m_model.version = version;
    m_model.hasVersion = hasVersion;
    m_rows.clear();
    m_states.assign(1, kDocumentState);
    m_frame = {};
    m_pdu = {};
    m_triggering = {};
    m_signal = {};
    m_coding = {};
    m_unit = {};
    m_signalInstance = {};
    m_pduInstance = {};
    m_multiplexer = {};
    m_switchedPdu = {};
    m_compuMethod = {};
    m_compuScale = {};
    m_cluster = {};
    m_channel = {};
    m_clusterByChannel.clear();
    m_readingCoefficients = false;
    m_denominatorValues = 0;
    m_unitOfScaling = false;
    m_segmentRead = false;
}

FibexClusterScan CFibexReader::ScanClusters(const std::string& path) {
    // The clusters stand near the start of a file: its head is read first, and the whole file
    // only when the head does not hold all they need.
    std::string head;
    const HeadRead read = ReadFileHead(path, kScanHeadBytes, head);
    if (read == HeadRead::WholeFile)
        return ScanClusterBytes(head, path);
    if (read == HeadRead::Part) {
        FibexClusterScan scan = ScanClusterBytes(head, path);
        if (Stopped())
            return scan;
    }
    Reset();
    m_scanning = true;
    XmlParseResult parsed = ParseFile(path);
    m_scanning = false;
    return ClusterScan(std::move(parsed));
}

FibexClusterScan CFibexReader::ScanClusterBytes(std::string_view document, std::string_view fileName) {
    Reset();
    m_scanning = true;
    XmlParseResult parsed = ParseBytes(document, fileName);
    m_scanning = false;
    return ClusterScan(std::move(parsed));
}

FibexClusterScan CFibexReader::ClusterScan(XmlParseResult parsed) const {
    FibexClusterScan scan;
    scan.encoding = parsed.encoding;
    for (std::size_t i = 0; i < m_model.clusters.size(); ++i)
        scan.nodes.push_back({m_model.clusters[i].shortName, static_cast<int32_t>(i)});
    // Without clusters, the file's signals would have no node to be selected by.
    // The scan of such a file stops at its first signal, before the signal is complete.
    if (scan.nodes.empty() && (Stopped() || !m_model.signals.empty()) && m_model.version >= 200)
        scan.nodes.push_back({m_model.projectName, kNoCluster});
    scan.problem = std::move(parsed.problem);
    return scan;
}

int32_t CFibexReader::ResolveSignals(int32_t clusterIndex) {
    return morvalen::ResolveSignals(m_model, clusterIndex, m_rows);
}

const FibexDispatchTable& CFibexReader::Table() const {
    if (!m_model.hasVersion)
        return EitherLayoutTable();
    return UsesFrameLayout(m_model.version) ? FrameLayoutTable() : PduLayoutTable();
}

bool CFibexReader::KeepsAttribute(std::string_view name, std::size_t kept) const {
    if (kept >= kMaxKeptAttributes)
        return false;
    for (std::string_view read : kReadAttributes) {
        if (name == read)
            return true;
    }
    return false;
}

void CFibexReader::OnStartElement(std::string_view, std::string_view name,
                                  std::span<const XmlAttribute> attributes) {
    const int32_t state = m_states.back();
    if (m_states.size() == 1 && m_model.rootPlace == kNoPlace)
        m_model.rootPlace = CurrentOffset();
    const FibexDispatchRow* row = state == kSkipState ? nullptr : Table().FindStart(state, name);
    if (!row) {
        m_states.push_back(kSkipState);
        return;
    }
    Run(row->action, Event::Start, attributes, {});
    m_states.push_back(row->next);
}

void CFibexReader::OnCharacterData(std::string_view text) {
    const int32_t state = m_states.back();
    if (state == kSkipState)
        return;
    if (const FibexDispatchRow* row = Table().FindText(state))
        Run(row->action, Event::Text, {}, text);
}

void CFibexReader::OnEndElement(std::string_view, std::string_view name) {
    // An end tag with nothing open has no state to close.
    if (m_states.size() == 1)
        return;
    const int32_t state = m_states.back();
    if (state != kSkipState) {
        if (const FibexDispatchRow* row = Table().FindEnd(state, name))
            Run(row->action, Event::End, {}, {});
    }
    m_states.pop_back();
}

}  // namespace morvalen
