#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/fibex/FibexDispatch.h"
#include "formats/fibex/FibexModel.h"
#include "formats/fibex/XmlTokenizer.h"

namespace morvalen {

// Reads a FIBEX file into flat record arrays through the dispatch tables, then joins them into
// one row per signal. Use: construct, Reset, ParseFile or ParseBytes, then ResolveSignals and
// SignalRows (or just ScanClusters).
class CFibexReader final : public CXmlTokenizer {
  public:
    CFibexReader();

    // Empties the arrays and rows, clears the current records, leaves the version number.
    void Reset() override;

    // Reset, then read just enough of the file for the nodes the tree shows under it: its
    // clusters in file order (the position is the cluster index), or for a file without
    // clusters that has signals one node for all of them; a file that cannot be read has none.
    FibexClusterScan ScanClusters(const std::string& path);
    // The same over bytes held in memory.
    FibexClusterScan ScanClusterBytes(std::string_view document, std::string_view fileName);

    // The nodes the tree shows under the file parsed (see ScanClusters), of the whole file once
    // ParseFile or ParseBytes read it.
    FibexClusterScan ClusterScan(XmlParseResult parsed) const;

    // Appends the joined rows for the cluster index to SignalRows; the number of signals gone through.
    int32_t ResolveSignals(int32_t clusterIndex);

    const std::vector<FibexSignalRow>& SignalRows() const { return m_rows; }
    // True when the file is resolved in the frame layout (VERSION, or without it the content).
    bool FrameLayout() const { return UsesFrameLayout(m_model); }
    const FibexModel& Model() const { return m_model; }
    int32_t Version() const { return m_model.version; }

  protected:
    void OnStartElement(std::string_view prefix, std::string_view name,
                        std::span<const XmlAttribute> attributes) override;
    void OnCharacterData(std::string_view text) override;
    void OnEndElement(std::string_view prefix, std::string_view name) override;
    bool KeepsAttribute(std::string_view name, std::size_t kept) const override;

  private:
    enum class Event { Start, End, Text };
    // One element event as an action reads it: its attributes on Start, its text on Text.
    struct ActionInput {
        Event event;
        std::span<const XmlAttribute> attributes;
        std::string_view text;
        bool IsStart() const { return event == Event::Start; }
        bool IsEnd() const { return event == Event::End; }
        bool IsText() const { return event == Event::Text; }
    };

    const FibexDispatchTable& Table() const;
    // Carries out the action of a dispatch row for one event of its element.
    void Run(FibexAction action, Event event, std::span<const XmlAttribute> attributes,
             std::string_view text);
    // The steps of Run, one per kind of record: each reads the actions of its record into it
    // and hands the finished record to the model; false for an action of another record.
    bool ReadProjectAndClusters(FibexAction action, const ActionInput& in);
    bool ReadFrameTriggering(FibexAction action, const ActionInput& in);
    bool ReadPdu(FibexAction action, const ActionInput& in);
    bool ReadMultiplexer(FibexAction action, const ActionInput& in);
    bool ReadFrame(FibexAction action, const ActionInput& in);
    bool ReadSignal(FibexAction action, const ActionInput& in);
    bool ReadCoding(FibexAction action, const ActionInput& in);
    bool ReadCompuMethod(FibexAction action, const ActionInput& in);
    bool ReadUnit(FibexAction action, const ActionInput& in);
    void ReadVersion(std::span<const XmlAttribute> attributes);
    void ReadBaseDataType(std::span<const XmlAttribute> attributes);
    void FindChannelCluster(std::string_view channel);
    void AppendCluster();
    void EndCompuScale();
    void EndCompuMethod();

    FibexModel m_model;
    std::vector<FibexSignalRow> m_rows;
    std::vector<int32_t> m_states;  // bottom entry: the document level

    FibexCluster m_cluster;
    FibexChannel m_channel;
    FibexFrame m_frame;
    FibexPdu m_pdu;
    FibexFrameTriggering m_triggering;
    FibexSignalInstance m_signalInstance;
    FibexPduInstance m_pduInstance;
    FibexMultiplexer m_multiplexer;
    FibexSwitchedPdu m_switchedPdu;
    FibexSignal m_signal;
    FibexCoding m_coding;
    FibexUnit m_unit;

    // What a compu method and one of its scales give their coding is known at their end.
    struct CompuMethodRead {
        std::string unitRef;
        std::size_t unitRefPlace = kNoPlace;
        bool hasUnitRef = false;
        bool givesScaling = false;  // its scale's rational coefficients are the coding's
        std::string valueDescriptions;
    };
    struct CompuScaleRead {
        std::string lowerLimit;
        std::string text;
        bool hasText = false;  // it has a COMPU-CONST with a VT
    };
    CompuMethodRead m_compuMethod;
    CompuScaleRead m_compuScale;

    // Channel reference -> position of the first cluster that holds it.
    std::unordered_map<std::string, int32_t> m_clusterByChannel;
    bool m_readingCoefficients = false;  // inside the compu scale whose coefficients count
    int32_t m_denominatorValues = 0;     // V elements of its denominator so far
    bool m_unitOfScaling = false;        // the coding's unit is that of the method with its scaling
    bool m_segmentRead = false;          // the first segment position of a multiplexer part is read
    bool m_scanning = false;             // ScanClusters: stop once the nodes are known
};

}  // namespace morvalen
