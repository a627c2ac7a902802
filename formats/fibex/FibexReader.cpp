#include "formats/fibex/FibexReader.h"

#include <fstream>

#include "formats/fibex/FibexResolve.h"
#include "text/NumberRead.h"

namespace morvalen {
namespace {

// The value of the first attribute of this local name, without its quotes; empty without one.
std::string_view AttributeValue(std::span<const XmlAttribute> attributes, std::string_view name) {
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name != name)
            continue;
        std::string_view value = attribute.value;
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

std::string_view Id(std::span<const XmlAttribute> attributes) {
    return AttributeValue(attributes, "ID");
}

std::string_view IdRef(std::span<const XmlAttribute> attributes) {
    return AttributeValue(attributes, "ID-REF");
}

// An XML boolean: "true" or "1", white space around it allowed.
bool XmlTrue(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return false;
    text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
    return text == "true" || text == "1";
}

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
// BASE-DATA-TYPE counts among a tag's first ten attributes only.
constexpr std::size_t kBaseDataTypeReach = 10;

int32_t Number(std::string_view text) {
    return text::ReadInteger(text);
}

// One part of a dotted version; pos moves one character past the part's end.
uint32_t VersionPart(std::string_view text, std::size_t& pos) {
    if (pos > text.size())
        return 0;
    std::size_t end = pos;
    const auto part = static_cast<uint32_t>(text::ReadInteger(text, pos, &end));
    pos = end + 1;
    return part;
}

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
    m_cluster = {};
    m_channel = {};
    m_clusterByChannel.clear();
    m_readingCoefficients = false;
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

void CFibexReader::Run(FibexAction action, Event event, std::span<const XmlAttribute> attributes,
                       std::string_view text) {
    const bool start = event == Event::Start;
    const bool end = event == Event::End;
    const bool isText = event == Event::Text;
    switch (action) {
        case FibexAction::None:
            break;
        case FibexAction::ReadVersion:
            if (start)
                ReadVersion(attributes);
            break;
        case FibexAction::ProjectShortName:
            if (isText)
                m_model.projectName = text;
            break;
        case FibexAction::Clusters:
            // The tree needs the clusters only; a file without them needs to show a signal.
            if (end && m_scanning && !m_model.clusters.empty())
                StopScan();
            break;
        case FibexAction::Cluster:
            if (end)
                AppendCluster();
            break;
        case FibexAction::ClusterShortName:
            if (isText)
                m_cluster.shortName = text;
            break;
        case FibexAction::ClusterProtocol:
            if (isText)
                m_cluster.protocol = text;
            break;
        case FibexAction::ClusterChannelRef:
            if (start)
                m_cluster.channelRefs.emplace_back(IdRef(attributes));
            break;
        case FibexAction::Channel:
            if (start) {
                m_channel.id = Id(attributes);
                FindChannelCluster(m_channel.id);
            }
            break;
        case FibexAction::ChannelShortName:
            // Some conversion tools write no ID on the channel and name it in CHANNEL-REF instead.
            if (isText && m_channel.id.empty())
                FindChannelCluster(text);
            break;
        case FibexAction::FrameTriggering:
            if (end) {
                m_triggering.clusterIndex = m_channel.clusterIndex;
                m_model.frameTriggerings.push_back(std::move(m_triggering));
                m_triggering = {};
            }
            break;
        case FibexAction::SlotId:
            if (isText)
                m_triggering.slotId = Number(text);
            break;
        case FibexAction::PduPosition:
            // Bytes to bits, wrapping like every other number read.
            if (isText)
                m_triggering.pduPosition = static_cast<int32_t>(static_cast<uint32_t>(Number(text)) * 8u);
            break;
        case FibexAction::BaseCycle:
            if (isText)
                m_triggering.baseCycle = Number(text);
            break;
        case FibexAction::CycleRepetition:
            if (isText)
                m_triggering.cycleRepetition = Number(text);
            break;
        case FibexAction::Identifier:
            if (isText)
                m_triggering.identifier = Number(text);
            break;
        case FibexAction::FrameRef:
            if (start)
                m_triggering.frameRef = IdRef(attributes);
            break;
        case FibexAction::Pdu:
            if (start)
                m_pdu.id = Id(attributes);
            if (end) {
                m_model.pdus.push_back(std::move(m_pdu));
                m_pdu = {};
            }
            break;
        case FibexAction::PduByteLength:
            if (isText)
                m_pdu.byteLength = Number(text);
            break;
        case FibexAction::PduSignalInstance:
            if (end) {
                m_pdu.signalInstances.push_back(std::move(m_signalInstance));
                m_signalInstance = {};
            }
            break;
        case FibexAction::InstanceBitPosition:
            if (isText)
                m_signalInstance.bitPosition = Number(text);
            break;
        case FibexAction::InstanceByteOrder:
            if (isText)
                m_signalInstance.highLowByteOrder = XmlTrue(text);
            break;
        case FibexAction::InstanceSignalRef:
            if (start)
                m_signalInstance.signalRef = IdRef(attributes);
            break;
        case FibexAction::Frame:
            if (start)
                m_frame.id = Id(attributes);
            if (end) {
                m_model.frames.push_back(std::move(m_frame));
                m_frame = {};
            }
            break;
        case FibexAction::FrameByteLength:
            if (isText)
                m_frame.byteLength = Number(text);
            break;
        case FibexAction::FrameSignalInstance:
            if (end) {
                m_frame.signalInstances.push_back(std::move(m_signalInstance));
                m_signalInstance = {};
            }
            break;
        case FibexAction::FramePduInstance:
            if (end) {
                m_frame.pduInstances.push_back(std::move(m_pduInstance));
                m_pduInstance = {};
            }
            break;
        case FibexAction::PduInstancePduRef:
            if (start)
                m_pduInstance.pduRef = IdRef(attributes);
            break;
        case FibexAction::PduInstanceBitPosition:
            if (isText)
                m_pduInstance.bitPosition = Number(text);
            break;
        case FibexAction::Signal:
            // A file without clusters shows its signals under one node: the first one tells.
            if (start && m_scanning && m_model.clusters.empty())
                StopScan();
            if (start)
                m_signal.id = Id(attributes);
            if (end) {
                m_model.signals.push_back(std::move(m_signal));
                m_signal = {};
            }
            break;
        case FibexAction::SignalShortName:
            if (isText)
                m_signal.shortName = text;
            break;
        case FibexAction::SignalLongName:
            if (isText)
                m_signal.longName = text;
            break;
        case FibexAction::SignalDescription:
            if (isText)
                m_signal.description = text;
            break;
        case FibexAction::SignalCodingRef:
            if (start)
                m_signal.codingRef = IdRef(attributes);
            break;
        case FibexAction::Coding:
            if (start) {
                m_coding.id = Id(attributes);
                m_readingCoefficients = false;
            }
            if (end) {
                m_model.codings.push_back(std::move(m_coding));
                m_coding = {};
            }
            break;
        case FibexAction::CodedType:
            if (start)
                ReadBaseDataType(attributes);
            break;
        case FibexAction::CodingBitLength:
            if (isText)
                m_coding.bitLength = Number(text);
            break;
        case FibexAction::CodingUnitRef:
            if (start)
                m_coding.unitRef = IdRef(attributes);
            break;
        case FibexAction::CodingLowerLimit:
            if (isText)
                m_coding.lowerLimit = text;
            break;
        case FibexAction::CodingUpperLimit:
            if (isText)
                m_coding.upperLimit = text;
            break;
        case FibexAction::CodingRationalCoeffs:
            // Offset, factor and denominator all come from the first scale that has them.
            if (start) {
                m_readingCoefficients = !m_coding.rational;
                m_coding.rational = true;
            }
            if (end)
                m_readingCoefficients = false;
            break;
        case FibexAction::CodingNumerator:
            if (isText && m_readingCoefficients)
                m_coding.numerators.emplace_back(text);
            break;
        case FibexAction::CodingDenominator:
            if (isText && m_readingCoefficients && m_coding.denominator.empty())
                m_coding.denominator = text;
            break;
        case FibexAction::Unit:
            if (start)
                m_unit.id = Id(attributes);
            if (end) {
                m_model.units.push_back(std::move(m_unit));
                m_unit = {};
            }
            break;
        case FibexAction::UnitShortName:
            if (isText)
                m_unit.shortName = text;
            break;
        case FibexAction::UnitDisplayName:
            // An empty DISPLAY-NAME is a display name: the unit shows as nothing.
            if (start)
                m_unit.hasDisplayName = true;
            if (isText)
                m_unit.displayName = text;
            break;
    }
}

void CFibexReader::ReadVersion(std::span<const XmlAttribute> attributes) {
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name != "VERSION")
            continue;
        // The first character is the opening quote; a later VERSION overwrites an earlier one.
        const std::string_view digits = attribute.value.empty() ? attribute.value : attribute.value.substr(1);
        std::size_t pos = 0;
        const uint32_t major = VersionPart(digits, pos);
        const uint32_t minor = VersionPart(digits, pos);
        const uint32_t patch = VersionPart(digits, pos);
        m_model.version = static_cast<int32_t>(100u * major + 10u * minor + patch);
        m_model.hasVersion = true;
    }
}

void CFibexReader::ReadBaseDataType(std::span<const XmlAttribute> attributes) {
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name != "BASE-DATA-TYPE" || attribute.position >= kBaseDataTypeReach)
            continue;
        std::string_view value = attribute.value;
        while (value.starts_with('"'))
            value.remove_prefix(1);
        while (value.ends_with('"'))
            value.remove_suffix(1);
        m_coding.baseDataType = value;
        return;
    }
}

void CFibexReader::FindChannelCluster(std::string_view channel) {
    const auto found = m_clusterByChannel.find(std::string(channel));
    m_channel.clusterIndex = found == m_clusterByChannel.end() ? -1 : found->second;
}

void CFibexReader::AppendCluster() {
    const auto position = static_cast<int32_t>(m_model.clusters.size());
    for (const std::string& channel : m_cluster.channelRefs)
        m_clusterByChannel.try_emplace(channel, position);
    m_model.clusters.push_back(std::move(m_cluster));
    m_cluster = {};
}

}  // namespace morvalen
