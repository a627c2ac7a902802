#include "formats/fibex/FibexReader.h"

#include <algorithm>

#include "formats/fibex/FibexResolve.h"
#include "text/NumberRead.h"

namespace morvalen {
namespace {

std::string_view FirstValue(std::span<const XmlAttribute> attributes) {
    return attributes.empty() ? std::string_view() : attributes.front().value;
}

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
    m_model = FibexModel{};
    m_model.version = version;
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
    m_channel.clusterIndex = -1;
    m_clusterByChannel.clear();
}

std::vector<std::string> CFibexReader::ScanClusters(const std::string& path, XmlParseResult* result) {
    Reset();
    XmlParseResult parsed = ParseFile(path);
    std::vector<std::string> names;
    names.reserve(m_model.clusters.size());
    for (const FibexCluster& cluster : m_model.clusters)
        names.push_back(cluster.shortName);
    if (result)
        *result = std::move(parsed);
    return names;
}

int32_t CFibexReader::ResolveSignals(int32_t clusterIndex) {
    return morvalen::ResolveSignals(m_model, clusterIndex, m_rows);
}

const FibexDispatchTable& CFibexReader::Table() const {
    return UsesFrameLayout(m_model.version) ? FrameLayoutTable() : PduLayoutTable();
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
        case FibexAction::Cluster:
            // The current cluster is not cleared: what the next one leaves out carries over.
            if (end) {
                m_clusterByChannel.try_emplace(m_cluster.channelRef,
                                               static_cast<int32_t>(m_model.clusters.size()));
                m_model.clusters.push_back(m_cluster);
            }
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
                m_cluster.channelRef = FirstValue(attributes);
            break;
        case FibexAction::Channel:
            if (start) {
                m_channel.id = FirstValue(attributes);
                FindChannelCluster();
            }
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
                m_triggering.frameRef = FirstValue(attributes);
            break;
        case FibexAction::Pdu:
            if (start)
                m_pdu.id = FirstValue(attributes);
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
            // The current instance is kept: a field the next instance leaves out carries over.
            if (end)
                m_pdu.signalInstances.push_back(m_signalInstance);
            break;
        case FibexAction::InstanceBitPosition:
            if (isText)
                m_signalInstance.bitPosition = Number(text);
            break;
        case FibexAction::InstanceByteOrder:
            if (isText)
                m_signalInstance.highLowByteOrder = text == "true";
            break;
        case FibexAction::InstanceSignalRef:
            if (start)
                m_signalInstance.signalRef = FirstValue(attributes);
            break;
        case FibexAction::Frame:
            if (start)
                m_frame.id = FirstValue(attributes);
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
            if (end)
                m_frame.signalInstances.push_back(m_signalInstance);
            break;
        case FibexAction::FramePduInstance:
            if (end)
                m_frame.pduInstances.push_back(m_pduInstance);
            break;
        case FibexAction::PduInstancePduRef:
            if (start)
                m_pduInstance.pduRef = FirstValue(attributes);
            break;
        case FibexAction::PduInstanceBitPosition:
            if (isText)
                m_pduInstance.bitPosition = Number(text);
            break;
        case FibexAction::Signal:
            if (start)
                m_signal.id = FirstValue(attributes);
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
                m_signal.codingRef = FirstValue(attributes);
            break;
        case FibexAction::Coding:
            if (start) {
                m_coding.id = FirstValue(attributes);
                m_coding.coefficientCount = 0;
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
                m_coding.unitRef = FirstValue(attributes);
            break;
        case FibexAction::CodingLowerLimit:
            if (isText)
                m_coding.lowerLimit = text;
            break;
        case FibexAction::CodingUpperLimit:
            if (isText)
                m_coding.upperLimit = text;
            break;
        case FibexAction::CodingCoefficient:
            if (!isText)
                break;
            if (m_coding.coefficientCount == 0) {
                m_coding.firstCoefficient = text;
                m_coding.coefficientCount = 1;
            } else {
                m_coding.secondCoefficient = text;
            }
            break;
        case FibexAction::Unit:
            if (start)
                m_unit.id = FirstValue(attributes);
            if (end) {
                m_model.units.push_back(std::move(m_unit));
                m_unit = {};
            }
            break;
        case FibexAction::UnitDisplayName:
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
    }
}

void CFibexReader::ReadBaseDataType(std::span<const XmlAttribute> attributes) {
    const std::size_t considered = std::min<std::size_t>(attributes.size(), 10);
    for (const XmlAttribute& attribute : attributes.first(considered)) {
        if (attribute.name != "BASE-DATA-TYPE")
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

void CFibexReader::FindChannelCluster() {
    const auto found = m_clusterByChannel.find(m_channel.id);
    if (found != m_clusterByChannel.end())
        m_channel.clusterIndex = found->second;
}

}  // namespace morvalen
