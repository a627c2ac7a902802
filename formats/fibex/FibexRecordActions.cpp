// The dispatch actions of CFibexReader: each element event fills the record it belongs to and
// hands the finished record to the model.
#include "formats/fibex/FibexDuration.h"
#include "formats/fibex/FibexReader.h"
#include "formats/fibex/FibexValues.h"
#include "text/NumberRead.h"

namespace morvalen {
namespace {

using fibex::Id;
using fibex::IdRef;
using fibex::Number;
using fibex::XmlTrue;

// One part of a dotted version; pos moves one character past the part's end.
uint32_t VersionPart(std::string_view text, std::size_t& pos) {
    // Once a part ends at the last character, pos lands past the text, so every later part reads
    // as 0; "3.1" thus gives a patch of 0.
    if (pos > text.size())
        return 0;
    std::size_t end = pos;
    const auto part = static_cast<uint32_t>(text::ReadInteger(text, pos, &end));
    // Stepping one character past where the integer stopped skips the separating dot, so the next
    // call starts on the next part's first digit.
    pos = end + 1;
    return part;
}

}  // namespace

void CFibexReader::Run(FibexAction action, Event event, std::span<const XmlAttribute> attributes,
                       std::string_view text) {
    // Most elements only lead to others.
    if (action == FibexAction::None)
        return;
    // Every action belongs to exactly one kind of record: the first step that knows it reads it.
    // The steps come in the order of how many events their records bring in a file.
    using Step = bool (CFibexReader::*)(FibexAction, const ActionInput&);
    // The array is built once for all calls. Each action is claimed by only one step, so the order
    // changes how soon a step matches, not which step reads the action.
    static constexpr Step kSteps[] = {
        &CFibexReader::ReadCompuMethod, &CFibexReader::ReadCoding,
        &CFibexReader::ReadSignal,      &CFibexReader::ReadPdu,
        &CFibexReader::ReadFrame,       &CFibexReader::ReadFrameTriggering,
        &CFibexReader::ReadUnit,        &CFibexReader::ReadProjectAndClusters,
        &CFibexReader::ReadMultiplexer,
    };
    // Bundling the event lets every step share one signature and test the event kind only for the
    // actions it owns.
    const ActionInput input{event, attributes, text};
    // An action that no step claims falls through the loop and is ignored.
    for (const Step step : kSteps) {
        if ((this->*step)(action, input))
            return;
    }
}

bool CFibexReader::ReadProjectAndClusters(FibexAction action, const ActionInput& in) {
    switch (action) {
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
            // The cluster records where its element starts in the document; AppendCluster moves
            // the record into the model at the end, so fields read in between land in it.
            if (in.IsStart())
                m_cluster.place = CurrentOffset();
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
            if (in.IsStart()) {
                // channelRefs and channelRefPlaces are appended together, so they stay the same
                // length and index i of one matches index i of the other.
                m_cluster.channelRefs.emplace_back(IdRef(in.attributes));
                m_cluster.channelRefPlaces.push_back(CurrentOffset());
            }
            return true;
        case FibexAction::Channel:
            // The lookup only finds clusters already appended, so a channel resolves to a cluster
            // only when that cluster's element ended earlier in the file; otherwise clusterIndex
            // is -1.
            if (in.IsStart()) {
                m_channel.id = Id(in.attributes);
                m_channel.shortName.clear();
                FindChannelCluster(m_channel.id);
            }
            if (in.IsEnd())
                m_model.channelKeys.push_back(m_channel.id.empty() ? m_channel.shortName : m_channel.id);
            return true;
        case FibexAction::ChannelShortName:
            // Some conversion tools write no ID on the channel and name it in CHANNEL-REF instead.
            if (in.IsText())
                m_channel.shortName = in.text;
            // Without an ID the short name replaces the cluster index found at the channel's
            // start.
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
                // The triggering takes the cluster of the channel read most recently, -1 when that
                // channel's cluster was not found. m_channel is not cleared at the channel's end.
                m_triggering.clusterIndex = m_channel.clusterIndex;
                m_model.frameTriggerings.push_back(std::move(m_triggering));
                // Resetting after the move gives the next triggering default values instead of
                // whatever the moved-from record holds; every record below follows the same
                // pattern.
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
            if (in.IsStart()) {
                m_triggering.frameRef = IdRef(in.attributes);
                m_triggering.frameRefPlace = CurrentOffset();
            }
            return true;
        case FibexAction::CycleTime:
            if (in.IsText())
                m_triggering.cycleTime = DurationNanoseconds(in.text).value_or(-1);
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
        case FibexAction::PduShortName:
            if (in.IsText())
                m_pdu.shortName = in.text;
            return true;
        case FibexAction::PduByteLength:
            if (in.IsText())
                m_pdu.byteLength = Number(in.text);
            return true;
        case FibexAction::PduSignalInstance:
            if (in.IsEnd()) {
                // m_signalInstance is shared by PDUs and frames: whichever instance element closes
                // takes the fields read since the last one closed.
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
            if (in.IsStart()) {
                m_signalInstance.signalRef = IdRef(in.attributes);
                m_signalInstance.signalRefPlace = CurrentOffset();
            }
            return true;
        default:
            return false;
    }
}

bool CFibexReader::ReadMultiplexer(FibexAction action, const ActionInput& in) {
    switch (action) {
        case FibexAction::Multiplexer:
            if (in.IsStart())
                m_multiplexer.pduId = m_pdu.id;
            if (in.IsEnd()) {
                m_model.multiplexers.push_back(std::move(m_multiplexer));
                m_multiplexer = {};
            }
            return true;
        case FibexAction::SwitchBitPosition:
            if (in.IsText()) {
                m_multiplexer.hasSwitch = true;
                m_multiplexer.switchBitPosition = Number(in.text);
            }
            return true;
        case FibexAction::MultiplexerPart:
            if (in.IsStart())
                m_segmentRead = false;
            return true;
        case FibexAction::SegmentPosition:
            // A part's PDUs start in its first segment.
            if (in.IsEnd())
                m_segmentRead = true;
            return true;
        case FibexAction::DynamicBitPosition:
            // Positions are taken only until the first segment ends. With segments at bits 8 and
            // 40, dynamicBitPosition stays 8.
            if (in.IsText() && !m_segmentRead)
                m_multiplexer.dynamicBitPosition = Number(in.text);
            return true;
        case FibexAction::StaticBitPosition:
            if (in.IsText() && !m_segmentRead)
                m_multiplexer.staticBitPosition = Number(in.text);
            return true;
        case FibexAction::SwitchedPduInstance:
            if (in.IsEnd()) {
                m_multiplexer.switchedPdus.push_back(std::move(m_switchedPdu));
                m_switchedPdu = {};
            }
            return true;
        case FibexAction::SwitchedPduRef:
            if (in.IsStart()) {
                // The reference and the document offset of its element are stored together, as for
                // every reference read here.
                m_switchedPdu.pduRef = IdRef(in.attributes);
                m_switchedPdu.pduRefPlace = CurrentOffset();
            }
            return true;
        case FibexAction::SwitchCode:
            if (in.IsText())
                m_switchedPdu.switchCode = Number(in.text);
            return true;
        case FibexAction::StaticPduRef:
            if (in.IsStart()) {
                m_multiplexer.staticPduRef = IdRef(in.attributes);
                m_multiplexer.staticPduRefPlace = CurrentOffset();
            }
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
        case FibexAction::FrameShortName:
            if (in.IsText())
                m_frame.shortName = in.text;
            return true;
        case FibexAction::FrameByteLength:
            if (in.IsText())
                m_frame.byteLength = Number(in.text);
            return true;
        case FibexAction::FrameSignalInstance:
            if (in.IsEnd()) {
                // A signal instance directly in a frame; instances inside a PDU go to the PDU
                // instead.
                m_frame.signalInstances.push_back(std::move(m_signalInstance));
                m_signalInstance = {};
            }
            return true;
        case FibexAction::FramePduInstance:
            if (in.IsEnd()) {
                // PDU instances let a frame carry PDUs; UsesFrameLayout treats any of them as a
                // sign of the PDU layout.
                m_frame.pduInstances.push_back(std::move(m_pduInstance));
                m_pduInstance = {};
            }
            return true;
        case FibexAction::PduInstancePduRef:
            if (in.IsStart()) {
                m_pduInstance.pduRef = IdRef(in.attributes);
                m_pduInstance.pduRefPlace = CurrentOffset();
            }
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
            if (in.IsStart()) {
                m_signal.id = Id(in.attributes);
                // The signal's place is the offset where its element starts. The scan check above
                // runs before this, on the first SIGNAL start while no cluster has been appended.
                m_signal.place = CurrentOffset();
            }
            if (in.IsEnd()) {
                // Signals are appended in file order; ResolveSignals later numbers rows by this
                // position.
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
            if (in.IsStart()) {
                m_signal.codingRef = IdRef(in.attributes);
                m_signal.codingRefPlace = CurrentOffset();
            }
            return true;
        default:
            return false;
    }
}

void CFibexReader::ReadVersion(std::span<const XmlAttribute> attributes) {
    for (const XmlAttribute& attribute : attributes) {
        // Other attributes of the element are skipped; with several VERSION attributes, the last
        // one decides.
        if (attribute.name != "VERSION")
            continue;
        // The first character is the opening quote; a later VERSION overwrites an earlier one.
        const std::string_view digits = attribute.value.empty() ? attribute.value : attribute.value.substr(1);
        std::string_view written = digits;
        if (written.ends_with('"') || written.ends_with('\''))
            written.remove_suffix(1);
        // digits still ends in the closing quote, which only the stored text drops.
        m_model.versionText = written;
        std::size_t pos = 0;
        const uint32_t major = VersionPart(digits, pos);
        const uint32_t minor = VersionPart(digits, pos);
        const uint32_t patch = VersionPart(digits, pos);
        // Each part is weighted by a fixed decimal place: "3.1.0" gives 310 and "2.0" gives 200.
        // ResolveSignals returns no rows for values below 200.
        m_model.version = static_cast<int32_t>(100u * major + 10u * minor + patch);
        m_model.hasVersion = true;
    }
}

void CFibexReader::FindChannelCluster(std::string_view channel) {
    // The map is keyed by std::string, so the view is copied into a string for the lookup; a
    // channel that no cluster lists gives -1.
    const auto found = m_clusterByChannel.find(std::string(channel));
    m_channel.clusterIndex = found == m_clusterByChannel.end() ? -1 : found->second;
}

void CFibexReader::AppendCluster() {
    // The index the cluster gets once pushed, so clusters are numbered in file order starting at
    // 0.
    const auto position = static_cast<int32_t>(m_model.clusters.size());
    for (const std::string& channel : m_cluster.channelRefs)
        m_clusterByChannel.try_emplace(channel, position);
    m_model.clusters.push_back(std::move(m_cluster));
    m_cluster = {};
}

}  // namespace morvalen
