// The dispatch actions of CFibexReader: each element event fills the record it belongs to and
// hands the finished record to the model.
#include "formats/fibex/FibexReader.h"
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

void CFibexReader::Run(FibexAction action, Event event, std::span<const XmlAttribute> attributes,
                       std::string_view text) {
    // Every action belongs to exactly one kind of record: the first step that knows it reads it.
    using Step = bool (CFibexReader::*)(FibexAction, const ActionInput&);
    static constexpr Step kSteps[] = {
        &CFibexReader::ReadProjectAndClusters,
        &CFibexReader::ReadFrameTriggering,
        &CFibexReader::ReadPdu,
        &CFibexReader::ReadFrame,
        &CFibexReader::ReadSignal,
        &CFibexReader::ReadCoding,
        &CFibexReader::ReadUnit,
    };
    const ActionInput input{event, attributes, text};
    for (const Step step : kSteps) {
        if ((this->*step)(action, input))
            return;
    }
}

bool CFibexReader::ReadProjectAndClusters(FibexAction action, const ActionInput& in) {
    switch (action) {
        case FibexAction::None:
            return true;
        case FibexAction::ReadVersion:
            if (in.IsStart())
                ReadVersion(in.attributes);
            return true;
        case FibexAction::ProjectShortName:
            if (in.IsText())
                m_model.projectName = in.text;
            return true;
        case FibexAction::Clusters:
            // The tree needs the clusters only; a file without them needs to show a signal.
            if (in.IsEnd() && m_scanning && !m_model.clusters.empty())
                StopScan();
            return true;
        case FibexAction::Cluster:
            if (in.IsEnd())
                AppendCluster();
            return true;
        case FibexAction::ClusterShortName:
            if (in.IsText())
                m_cluster.shortName = in.text;
            return true;
        case FibexAction::ClusterProtocol:
            if (in.IsText())
                m_cluster.protocol = in.text;
            return true;
        case FibexAction::ClusterChannelRef:
            if (in.IsStart())
                m_cluster.channelRefs.emplace_back(IdRef(in.attributes));
            return true;
        case FibexAction::Channel:
            if (in.IsStart()) {
                m_channel.id = Id(in.attributes);
                FindChannelCluster(m_channel.id);
            }
            return true;
        case FibexAction::ChannelShortName:
            // Some conversion tools write no ID on the channel and name it in CHANNEL-REF instead.
            if (in.IsText() && m_channel.id.empty())
                FindChannelCluster(in.text);
            return true;
        default:
            return false;
    }
}

bool CFibexReader::ReadFrameTriggering(FibexAction action, const ActionInput& in) {
    switch (action) {
        case FibexAction::FrameTriggering:
            if (in.IsEnd()) {
                m_triggering.clusterIndex = m_channel.clusterIndex;
                m_model.frameTriggerings.push_back(std::move(m_triggering));
                m_triggering = {};
            }
            return true;
        case FibexAction::SlotId:
            if (in.IsText())
                m_triggering.slotId = Number(in.text);
            return true;
        case FibexAction::PduPosition:
            // Bytes to bits, wrapping like every other number read.
            if (in.IsText())
                m_triggering.pduPosition = static_cast<int32_t>(static_cast<uint32_t>(Number(in.text)) * 8u);
            return true;
        case FibexAction::BaseCycle:
            if (in.IsText())
                m_triggering.baseCycle = Number(in.text);
            return true;
        case FibexAction::CycleRepetition:
            if (in.IsText())
                m_triggering.cycleRepetition = Number(in.text);
            return true;
        case FibexAction::Identifier:
            if (in.IsText())
                m_triggering.identifier = Number(in.text);
            return true;
        case FibexAction::FrameRef:
            if (in.IsStart())
                m_triggering.frameRef = IdRef(in.attributes);
            return true;
        default:
            return false;
    }
}

bool CFibexReader::ReadPdu(FibexAction action, const ActionInput& in) {
    switch (action) {
        case FibexAction::Pdu:
            if (in.IsStart())
                m_pdu.id = Id(in.attributes);
            if (in.IsEnd()) {
                m_model.pdus.push_back(std::move(m_pdu));
                m_pdu = {};
            }
            return true;
        case FibexAction::PduByteLength:
            if (in.IsText())
                m_pdu.byteLength = Number(in.text);
            return true;
        case FibexAction::PduSignalInstance:
            if (in.IsEnd()) {
                m_pdu.signalInstances.push_back(std::move(m_signalInstance));
                m_signalInstance = {};
            }
            return true;
        case FibexAction::InstanceBitPosition:
            if (in.IsText())
                m_signalInstance.bitPosition = Number(in.text);
            return true;
        case FibexAction::InstanceByteOrder:
            if (in.IsText())
                m_signalInstance.highLowByteOrder = XmlTrue(in.text);
            return true;
        case FibexAction::InstanceSignalRef:
            if (in.IsStart())
                m_signalInstance.signalRef = IdRef(in.attributes);
            return true;
        default:
            return false;
    }
}

bool CFibexReader::ReadFrame(FibexAction action, const ActionInput& in) {
    switch (action) {
        case FibexAction::Frame:
            if (in.IsStart())
                m_frame.id = Id(in.attributes);
            if (in.IsEnd()) {
                m_model.frames.push_back(std::move(m_frame));
                m_frame = {};
            }
            return true;
        case FibexAction::FrameByteLength:
            if (in.IsText())
                m_frame.byteLength = Number(in.text);
            return true;
        case FibexAction::FrameSignalInstance:
            if (in.IsEnd()) {
                m_frame.signalInstances.push_back(std::move(m_signalInstance));
                m_signalInstance = {};
            }
            return true;
        case FibexAction::FramePduInstance:
            if (in.IsEnd()) {
                m_frame.pduInstances.push_back(std::move(m_pduInstance));
                m_pduInstance = {};
            }
            return true;
        case FibexAction::PduInstancePduRef:
            if (in.IsStart())
                m_pduInstance.pduRef = IdRef(in.attributes);
            return true;
        case FibexAction::PduInstanceBitPosition:
            if (in.IsText())
                m_pduInstance.bitPosition = Number(in.text);
            return true;
        default:
            return false;
    }
}

bool CFibexReader::ReadSignal(FibexAction action, const ActionInput& in) {
    switch (action) {
        case FibexAction::Signal:
            // A file without clusters shows its signals under one node: the first one tells.
            if (in.IsStart() && m_scanning && m_model.clusters.empty())
                StopScan();
            if (in.IsStart())
                m_signal.id = Id(in.attributes);
            if (in.IsEnd()) {
                m_model.signals.push_back(std::move(m_signal));
                m_signal = {};
            }
            return true;
        case FibexAction::SignalShortName:
            if (in.IsText())
                m_signal.shortName = in.text;
            return true;
        case FibexAction::SignalLongName:
            if (in.IsText())
                m_signal.longName = in.text;
            return true;
        case FibexAction::SignalDescription:
            if (in.IsText())
                m_signal.description = in.text;
            return true;
        case FibexAction::SignalCodingRef:
            if (in.IsStart())
                m_signal.codingRef = IdRef(in.attributes);
            return true;
        default:
            return false;
    }
}

bool CFibexReader::ReadCoding(FibexAction action, const ActionInput& in) {
    switch (action) {
        case FibexAction::Coding:
            if (in.IsStart()) {
                m_coding.id = Id(in.attributes);
                m_readingCoefficients = false;
            }
            if (in.IsEnd()) {
                m_model.codings.push_back(std::move(m_coding));
                m_coding = {};
            }
            return true;
        case FibexAction::CodedType:
            if (in.IsStart())
                ReadBaseDataType(in.attributes);
            return true;
        case FibexAction::CodingBitLength:
            if (in.IsText())
                m_coding.bitLength = Number(in.text);
            return true;
        case FibexAction::CodingUnitRef:
            if (in.IsStart())
                m_coding.unitRef = IdRef(in.attributes);
            return true;
        case FibexAction::CodingLowerLimit:
            if (in.IsText())
                m_coding.lowerLimit = in.text;
            return true;
        case FibexAction::CodingUpperLimit:
            if (in.IsText())
                m_coding.upperLimit = in.text;
            return true;
        case FibexAction::CodingRationalCoeffs:
            // Offset, factor and denominator all come from the first scale that has them.
            if (in.IsStart()) {
                m_readingCoefficients = !m_coding.rational;
                m_coding.rational = true;
            }
            if (in.IsEnd())
                m_readingCoefficients = false;
            return true;
        case FibexAction::CodingNumerator:
            if (in.IsText() && m_readingCoefficients)
                m_coding.numerators.emplace_back(in.text);
            return true;
        case FibexAction::CodingDenominator:
            if (in.IsText() && m_readingCoefficients && m_coding.denominator.empty())
                m_coding.denominator = in.text;
            return true;
        default:
            return false;
    }
}

bool CFibexReader::ReadUnit(FibexAction action, const ActionInput& in) {
    switch (action) {
        case FibexAction::Unit:
            if (in.IsStart())
                m_unit.id = Id(in.attributes);
            if (in.IsEnd()) {
                m_model.units.push_back(std::move(m_unit));
                m_unit = {};
            }
            return true;
        case FibexAction::UnitShortName:
            if (in.IsText())
                m_unit.shortName = in.text;
            return true;
        case FibexAction::UnitDisplayName:
            // An empty DISPLAY-NAME is a display name: the unit shows as nothing.
            if (in.IsStart())
                m_unit.hasDisplayName = true;
            if (in.IsText())
                m_unit.displayName = in.text;
            return true;
        default:
            return false;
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
