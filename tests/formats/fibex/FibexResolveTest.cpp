/*
 * Tests ResolveSignals, which turns a FibexModel into rows of FibexSignalRow for one requested
 * cluster, and the CFibexReader path that parses XML and then resolves it. The builder helpers
 * derive their values from their arguments, so each expected field can be traced back to the entry
 * it came from. The models cover the frame layout, where frames hold signal instances directly,
 * and the PDU layout, where frames place PDUs that hold them. The version, or the content when
 * there is no version, picks the layout. The last tests parse hand-made XML with two clusters and
 * check which signals each cluster shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "formats/fibex/FibexReader.h"
#include "formats/fibex/FibexResolve.h"

namespace morvalen {
namespace {

// The names and description are the id behind a fixed prefix, so id S gives shortS, longS and
// descS in the row.
FibexSignal Signal(const std::string& id, const std::string& codingRef) {
    return FibexSignal{id, "short" + id, "long" + id, "desc" + id, codingRef};
}

// The type and limits are fixed. The rows show the first numerator as offset 0.5 and the second as
// factor 2.
FibexCoding Coding(const std::string& id, const std::string& unitRef, int32_t bitLength) {
    FibexCoding coding;
    coding.id = id;
    coding.unitRef = unitRef;
    coding.bitLength = bitLength;
    coding.baseDataType = "A_UINT8";
    coding.lowerLimit = "0";
    coding.upperLimit = "255";
    coding.rational = true;
    coding.numerators = {"0.5", "2"};
    return coding;
}

// Identifier and cycle time follow the slot. Slot 21 gives identifier 121 and cycle time
// 21,000,000, so a test can tell from the row's numbers alone which triggering it took.
FibexFrameTriggering Triggering(const std::string& frameRef, int32_t cluster, int32_t slot) {
    FibexFrameTriggering triggering;
    triggering.frameRef = frameRef;
    triggering.clusterIndex = cluster;
    triggering.slotId = slot;
    triggering.identifier = slot + 100;
    triggering.pduPosition = 0;
    triggering.baseCycle = 1;
    triggering.cycleRepetition = 2;
    triggering.cycleTime = int64_t{slot} * 1'000'000;
    return triggering;
}

// Builds a frame that holds one signal instance at the given bit, with the given byte order. Its
// short name is the id behind "name".
FibexFrame Frame(const std::string& id, int32_t bytes, const std::string& signalRef, int32_t bit,
                 bool highLow) {
    FibexFrame frame;
    frame.id = id;
    frame.shortName = "name" + id;
    frame.byteLength = bytes;
    frame.signalInstances.push_back({signalRef, bit, highLow});
    return frame;
}

// Keeps the row order, so a case checks both which signals a node shows and the order it shows
// them in.
std::vector<std::string> ShortNames(const std::vector<FibexSignalRow>& rows) {
    std::vector<std::string> names;
    for (const FibexSignalRow& row : rows)
        names.push_back(row.shortName);
    return names;
}

// Signal S in frames F1 (no triggering), F2 (clusters 0 and 1) and F3 (cluster 0); T and V in no
// frame, T without a coding.
FibexModel FrameModel() {
    FibexModel model;
    // Version 201 lies in the 200 to 299 range that PathChoiceByVersion shows selects the frame
    // layout.
    model.version = 201;
    model.hasVersion = true;
    model.signals = {Signal("S", "K"), Signal("T", "missing"), Signal("V", "K")};
    model.codings = {Coding("K", "U", 12)};
    // Two units share id U, and the rows show km/h, so the first unit with a matching id is the
    // one used.
    model.units = {{"U", "", "km/h", true}, {"U", "", "second unit with the same id", true}};
    model.frames = {Frame("F1", 1, "S", 5, false), Frame("F2", 2, "S", 6, true),
                    Frame("F3", 3, "S", 7, false)};
    model.frames[1].signalInstances.push_back({"S", 99, false});  // a second instance: the first wins
    // F2 is sent on cluster 0 (slot 20) and on cluster 1 (slot 21), and F3 only on cluster 0. F1
    // has no triggering, so it is not sent.
    model.frameTriggerings = {Triggering("F3", 0, 30), Triggering("F2", 0, 20), Triggering("F2", 1, 21)};
    return model;
}

// Cluster 1 sends only F2, so S takes F2's byte length 2, its first instance at bit 6 with
// high-low order, and the slot 21 triggering. The frame layout leaves the PDU name and
// multiplexing empty.
TEST(FibexResolve, FramePathFirstSentFrameWinsAndLastTriggeringWins) {
    const FibexModel model = FrameModel();
    std::vector<FibexSignalRow> rows;
    // The return is 3, but the PDU cases below show it stays 3 when fewer rows come back, so it is
    // not the row count.
    EXPECT_EQ(ResolveSignals(model, 1, rows), 3);
    ASSERT_EQ(rows.size(), 3u);
    const FibexSignalRow& row = rows[0];
    EXPECT_EQ(row.shortName, "shortS");
    EXPECT_EQ(row.longName, "longS");
    EXPECT_EQ(row.description, "descS");
    EXPECT_EQ(row.unit, "km/h");
    EXPECT_EQ(row.bitLength, 12);
    EXPECT_EQ(row.baseDataType, "A_UINT8");
    EXPECT_EQ(row.lowerLimit, "0");
    EXPECT_EQ(row.upperLimit, "255");
    EXPECT_EQ(row.offset, "0.5");
    EXPECT_EQ(row.factor, "2");
    EXPECT_EQ(row.byteLength, 2);
    EXPECT_EQ(row.bitPosition, 6);
    EXPECT_TRUE(row.highLowByteOrder);
    // The cluster index is the requested node, not a value copied from the triggering.
    EXPECT_EQ(row.clusterIndex, 1);
    EXPECT_EQ(row.slotId, 21);
    EXPECT_EQ(row.identifier, 121);
    EXPECT_EQ(row.pduPosition, 0);
    EXPECT_EQ(row.baseCycle, 1);
    EXPECT_EQ(row.cycleRepetition, 2);
    EXPECT_EQ(row.cycleTime, 21'000'000);
    EXPECT_EQ(row.frameName, "nameF2");
    EXPECT_EQ(row.pduName, "");
    EXPECT_EQ(row.multiplexing, "");
}

// A frame sent on two clusters shows under both, each with its own triggering; T and V, which no
// frame holds, show under every node.
TEST(FibexResolve, FramePathShowsASignalUnderEachClusterThatSendsIt) {
    const std::vector<std::string> all = {"shortS", "shortT", "shortV"};
    // Clusters 1 and 0 each show S with their own slot. kNoCluster and cluster 7 send nothing, and
    // S is sent elsewhere, so they show only T and V.
    const struct {
        int32_t requested;
        std::vector<std::string> names;
        int32_t slotOfS;
    } cases[] = {
        {1, all, 21}, {0, all, 20}, {kNoCluster, {"shortT", "shortV"}, 0}, {7, {"shortT", "shortV"}, 0}};
    for (const auto& c : cases) {
        std::vector<FibexSignalRow> rows;
        EXPECT_EQ(ResolveSignals(FrameModel(), c.requested, rows), 3);
        EXPECT_EQ(ShortNames(rows), c.names) << c.requested;
        for (const FibexSignalRow& row : rows)
            EXPECT_EQ(row.clusterIndex, c.requested);
        // slotOfS is only meaningful when S is shown, which is when all three rows come back.
        if (rows.size() == 3) {
            EXPECT_EQ(rows[0].slotId, c.slotOfS) << c.requested;
        }
    }
}

// Without a triggering no cluster sends anything: every node shows every signal, with slot and
// identifier -1.
TEST(FibexResolve, FramePathUnsentSignalShowsUnderEveryNode) {
    FibexModel model = FrameModel();
    model.frameTriggerings.clear();
    for (const int32_t requested : {kNoCluster, 0, 1}) {
        std::vector<FibexSignalRow> rows;
        EXPECT_EQ(ResolveSignals(model, requested, rows), 3);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].byteLength, 3);  // the last frame holding it
        EXPECT_EQ(rows[0].bitPosition, 7);
        EXPECT_EQ(rows[0].frameName, "nameF3");
        // With no triggering, slot, identifier, PDU position and cycle time all stay at -1.
        EXPECT_EQ(rows[0].slotId, -1);
        EXPECT_EQ(rows[0].identifier, -1);
        EXPECT_EQ(rows[0].pduPosition, -1);
        EXPECT_EQ(rows[0].cycleTime, -1);
        EXPECT_EQ(rows[1].shortName, "shortT");
        // T refers to coding "missing", which does not exist, so its bit length is -1 and its unit
        // is empty.
        EXPECT_EQ(rows[1].bitLength, -1);
        EXPECT_EQ(rows[1].unit, "");
        // V has a coding but no frame, so its coding fields are filled while its frame fields stay
        // at -1 or empty.
        EXPECT_EQ(rows[2].bitLength, 12);
        EXPECT_EQ(rows[2].byteLength, -1);
        EXPECT_EQ(rows[2].frameName, "");
    }
}

// Both later codings reuse id K. The last one, bit length 4, sets the bit length, but the unit
// refs "nothing" and "" match no unit, so the km/h of the first coding stays.
TEST(FibexResolve, LaterCodingWithSameIdOverwritesButUnitOnlyWhenFound) {
    FibexModel model = FrameModel();
    model.codings.push_back(Coding("K", "nothing", 3));
    model.codings.push_back(Coding("K", "", 4));
    std::vector<FibexSignalRow> rows;
    ResolveSignals(model, 1, rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].bitLength, 4);
    EXPECT_EQ(rows[0].unit, "km/h");
}

// A and B sit in PDUs P1 and P2 that frame F places and cluster 5 sends; P2 also sits in frame G,
// which nothing sends. C has no coding.
FibexModel PduModel(int32_t sendingCluster = 5) {
    FibexModel model;
    // Version 310 selects the PDU layout; PathChoiceByVersion shows that 300 already does.
    model.version = 310;
    model.hasVersion = true;
    model.signals = {Signal("A", "K"), Signal("B", "K"), Signal("C", "none")};
    model.codings = {Coding("K", "", 8)};
    // The fields are id, byte length, the signal instances (signal ref, bit, high-low) and short
    // name. A is at bit 3 and B is at bit 9 with high-low order.
    FibexPdu sent{"P1", 8, {{"A", 3, false}}, "PduOne"};
    FibexPdu unsent{"P2", 4, {{"B", 9, true}}, "PduTwo"};
    model.pdus = {sent, unsent};
    // F places P1 at PDU position 64 and P2 at 0. G places P2 at 32 and is only sent if a test
    // adds a triggering for it.
    FibexFrame frame{"F", 16, {}, {{"P1", 64}, {"P2", 0}}, "FrameF"};
    FibexFrame unsentFrame{"G", 16, {}, {{"P2", 32}}, "FrameG"};
    model.frames = {frame, unsentFrame};
    // The only triggering sends F on the given cluster with slot 10. Passing kNoCluster puts the
    // sending channel in no cluster.
    model.frameTriggerings = {Triggering("F", sendingCluster, 10)};
    return model;
}

// A cluster shows the signals whose PDU a frame of the cluster sends; a signal that no cluster
// sends (C, in no PDU; all of them when the sending channel is in no cluster) shows everywhere.
TEST(FibexResolve, PduPathShowsEachSignalUnderTheClusterThatSendsIt) {
    const std::vector<std::string> all = {"shortA", "shortB", "shortC"};
    // When cluster 5 sends, nodes 7 and kNoCluster see only C. When the sender is in no cluster, A
    // and B count as sent by no cluster, so every node shows all three.
    const struct {
        int32_t sendingCluster;
        int32_t requested;
        std::vector<std::string> names;
    } cases[] = {
        {5, 5, all},          {5, 7, {"shortC"}}, {5, kNoCluster, {"shortC"}}, {kNoCluster, kNoCluster, all},
        {kNoCluster, 0, all},
    };
    for (const auto& c : cases) {
        std::vector<FibexSignalRow> rows;
        // The count stays 3 even in the cases where only one row comes back.
        EXPECT_EQ(ResolveSignals(PduModel(c.sendingCluster), c.requested, rows), 3);
        EXPECT_EQ(ShortNames(rows), c.names) << c.sendingCluster << " " << c.requested;
        for (const FibexSignalRow& row : rows)
            EXPECT_EQ(row.clusterIndex, c.requested);
    }
}

// Under cluster 5, A takes P1's position 64 in F, its own bit 3, P1's byte length 8 rather than
// F's 16, and F's slot 10 with identifier 110.
TEST(FibexResolve, PduPathRowOfACluster) {
    std::vector<FibexSignalRow> rows;
    ResolveSignals(PduModel(), 5, rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].pduPosition, 64);
    EXPECT_EQ(rows[0].bitPosition, 3);
    EXPECT_EQ(rows[0].byteLength, 8);
    EXPECT_EQ(rows[0].slotId, 10);
    EXPECT_EQ(rows[0].identifier, 110);
    EXPECT_EQ(rows[0].baseCycle, 1);
    EXPECT_EQ(rows[0].cycleRepetition, 2);
    EXPECT_FALSE(rows[0].highLowByteOrder);
    // B's PDU sits in F (sent by the cluster) and last in G (not sent): the cluster's row takes F.
    EXPECT_EQ(rows[1].pduPosition, 0);
    EXPECT_EQ(rows[1].slotId, 10);
    EXPECT_EQ(rows[1].byteLength, 4);
}

// A PDU that frames of two clusters send shows under each with that cluster's frame.
TEST(FibexResolve, PduPathSignalSentByTwoClustersShowsUnderBoth) {
    FibexModel model = PduModel();
    // Sending G on cluster 6 with slot 20 makes P2, and so B, appear on cluster 6 as well.
    model.frameTriggerings.push_back(Triggering("G", 6, 20));
    for (const auto& [cluster, position, slot] : {std::tuple{5, 0, 10}, std::tuple{6, 32, 20}}) {
        std::vector<FibexSignalRow> rows;
        ResolveSignals(model, cluster, rows);
        // Cluster 6 sends only G, which places P2 alone, so it shows B and C. Cluster 5 shows A, B
        // and C. In both cases B is the second-to-last row.
        ASSERT_EQ(rows.size(), cluster == 5 ? 3u : 2u);
        const FibexSignalRow& row = rows[rows.size() - 2];
        EXPECT_EQ(row.shortName, "shortB");
        EXPECT_EQ(row.pduPosition, position);
        EXPECT_EQ(row.slotId, slot);
    }
}

TEST(FibexResolve, PduPathRowsOfSignalsNoClusterSends) {
    std::vector<FibexSignalRow> rows;
    // The sender is in no cluster and the request is for kNoCluster, so the signals are matched
    // across all frames.
    ResolveSignals(PduModel(kNoCluster), kNoCluster, rows);
    ASSERT_EQ(rows.size(), 3u);
    // Over all frames: B's position from G (the last frame holding its PDU), triggering from F.
    EXPECT_EQ(rows[1].pduPosition, 32);
    EXPECT_EQ(rows[1].slotId, 10);
    EXPECT_EQ(rows[2].shortName, "shortC");
    // C is in no PDU and has no coding, so its triggering fields and lengths are -1 and its byte
    // order defaults to high-low.
    EXPECT_EQ(rows[2].slotId, -1);
    EXPECT_EQ(rows[2].identifier, -1);
    EXPECT_EQ(rows[2].byteLength, -1);
    EXPECT_EQ(rows[2].bitLength, -1);
    EXPECT_TRUE(rows[2].highLowByteOrder);
}

// Dropping G and F's P2 instance leaves B's PDU in no frame. B then gets -1 for its triggering
// fields and position but keeps bit 9 from P2, and A's slot 10 does not carry over into B's row.
TEST(FibexResolve, PduPathUnsentSignalShowsDefaultsAfterASentOne) {
    FibexModel model = PduModel(kNoCluster);
    model.frames.pop_back();
    model.frames[0].pduInstances.pop_back();
    std::vector<FibexSignalRow> rows;
    ResolveSignals(model, kNoCluster, rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].slotId, 10);
    EXPECT_EQ(rows[1].slotId, -1);
    EXPECT_EQ(rows[1].identifier, -1);
    EXPECT_EQ(rows[1].baseCycle, -1);
    EXPECT_EQ(rows[1].cycleRepetition, -1);
    EXPECT_EQ(rows[1].pduPosition, -1);
    EXPECT_EQ(rows[1].bitPosition, 9);
}

// The frame layout places S in its frames; read as the PDU layout, S sits in no PDU.
TEST(FibexResolve, PathChoiceByVersion) {
    // Versions below 200 resolve nothing (count 0, no rows). Versions 200 to 299 give S the byte
    // length 2 of F2. Version 300 reads the same model in the PDU layout, where S has byte length
    // -1.
    const struct {
        int32_t version;
        int32_t count;
        std::size_t rows;
        int32_t bytesOfS;
    } cases[] = {{120, 0, 0, 0}, {199, 0, 0, 0}, {200, 3, 3, 2}, {299, 3, 3, 2}, {300, 3, 3, -1}};
    for (const auto& c : cases) {
        FibexModel model = FrameModel();
        model.version = c.version;
        model.hasVersion = true;
        std::vector<FibexSignalRow> rows;
        EXPECT_EQ(ResolveSignals(model, 1, rows), c.count) << c.version;
        ASSERT_EQ(rows.size(), c.rows) << c.version;
        if (!rows.empty()) {
            EXPECT_EQ(rows[0].byteLength, c.bytesOfS) << c.version;
        }
    }
}

// One signal S, held by frame F directly (frame layout) or by PDU P that F places (PDU layout),
// with the triggerings of F given as (cluster, slot) pairs.
FibexModel OneSignalModel(bool frameLayout, const std::vector<std::pair<int32_t, int32_t>>& triggerings) {
    // Both variants name the frame nameF and put S at bit 4, so the same checks hold in either
    // layout.
    FibexModel model;
    model.version = frameLayout ? 201 : 310;
    model.hasVersion = true;
    model.signals = {Signal("S", "K")};
    model.codings = {Coding("K", "", 8)};
    if (frameLayout) {
        model.frames = {Frame("F", 8, "S", 4, false)};
    } else {
        model.pdus = {FibexPdu{"P", 8, {{"S", 4, false}}, "nameP"}};
        model.frames = {FibexFrame{"F", 8, {}, {{"P", 0}}, "nameF"}};
    }
    for (const auto& [cluster, slot] : triggerings)
        model.frameTriggerings.push_back(Triggering("F", cluster, slot));
    return model;
}

// Both layouts decide by one rule which nodes show a signal and by which triggering.
TEST(FibexResolve, BothLayoutsShareTheClusterRule) {
    // kHidden marks a node that must show no row at all.
    constexpr int32_t kHidden = INT32_MIN;
    // Within one cluster the last triggering wins (slot 12 over 10). A triggering from no cluster
    // shows the signal everywhere only when no cluster triggering exists.
    const struct {
        const char* label;
        std::vector<std::pair<int32_t, int32_t>> triggerings;
        int32_t slotUnderCluster0;
        int32_t slotUnderCluster1;
        int32_t slotUnderNoCluster;
    } cases[] = {
        {"not sent: everywhere", {}, -1, -1, -1},
        {"sent by cluster 0", {{0, 10}}, 10, kHidden, kHidden},
        {"sent by both clusters", {{0, 10}, {1, 11}}, 10, 11, kHidden},
        {"last triggering in the cluster", {{0, 10}, {1, 11}, {0, 12}}, 12, 11, kHidden},
        {"sent by a channel in no cluster: everywhere", {{kNoCluster, 13}}, 13, 13, 13},
        {"a cluster's triggering outweighs one in no cluster",
         {{0, 10}, {kNoCluster, 13}},
         10,
         kHidden,
         kHidden},
    };
    for (const bool frameLayout : {true, false}) {
        for (const auto& c : cases) {
            const FibexModel model = OneSignalModel(frameLayout, c.triggerings);
            const std::pair<int32_t, int32_t> nodes[] = {
                {0, c.slotUnderCluster0}, {1, c.slotUnderCluster1}, {kNoCluster, c.slotUnderNoCluster}};
            for (const auto& [node, slot] : nodes) {
                std::vector<FibexSignalRow> rows;
                ResolveSignals(model, node, rows);
                SCOPED_TRACE(std::string(c.label) + (frameLayout ? ", frames" : ", PDUs") + ", node " +
                             std::to_string(node));
                ASSERT_EQ(rows.size(), slot == kHidden ? 0u : 1u);
                if (rows.empty())
                    continue;
                EXPECT_EQ(rows[0].slotId, slot);
                // The identifier follows Triggering's slot + 100, except that it is -1 when
                // nothing sends the signal.
                EXPECT_EQ(rows[0].identifier, slot == -1 ? -1 : slot + 100);
                EXPECT_EQ(rows[0].bitPosition, 4);
                EXPECT_EQ(rows[0].frameName, "nameF");
                EXPECT_EQ(rows[0].pduName, frameLayout ? "" : "nameP");
            }
        }
    }
}

// Without VERSION the content decides: PDU instances in frames, or signal instances in PDUs
// only, make it the PDU layout.
TEST(FibexResolve, LayoutWithoutVersionFollowsTheContent) {
    // pduOnly has a PDU that holds a signal and no frames. empty has nothing placed and is
    // expected to fall back to the frame layout.
    FibexModel pduOnly;
    pduOnly.pdus = {FibexPdu{"P", 8, {{"S", 0, true}}, "P"}};
    FibexModel empty;
    const struct {
        const char* label;
        FibexModel model;
        bool frameLayout;
    } cases[] = {
        {"signal instances in frames", FrameModel(), true},
        {"PDU instances in frames", PduModel(), false},
        {"signal instances in PDUs only", pduOnly, false},
        {"nothing placed", empty, true},
    };
    for (auto c : cases) {
        // Version 200 would pick the frame layout if it counted. PduModel must still come out as
        // the PDU layout, so with hasVersion false the version is ignored.
        c.model.hasVersion = false;
        c.model.version = 200;
        EXPECT_EQ(UsesFrameLayout(c.model), c.frameLayout) << c.label;
    }
}

// Every signal has its own coding, PDU, frame and triggering. The last row checks that the right
// entries were joined: slot 19999 and bit length 19999 % 64 = 31.
TEST(FibexResolve, ManySignalsResolveThroughIndexes) {
    FibexModel model;
    model.version = 310;
    model.hasVersion = true;
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        model.signals.push_back(Signal("S" + n, "K" + n));
        model.codings.push_back(Coding("K" + n, "", i % 64));
        model.pdus.push_back(FibexPdu{"P" + n, 8, {{"S" + n, i % 64, true}}, "Pdu" + n});
        model.frames.push_back(FibexFrame{"F" + n, 8, {}, {{"P" + n, 0}}, "Frame" + n});
        model.frameTriggerings.push_back(Triggering("F" + n, 0, i));
    }
    std::vector<FibexSignalRow> rows;
    EXPECT_EQ(ResolveSignals(model, 0, rows), count);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(rows[count - 1].slotId, count - 1);
    EXPECT_EQ(rows[count - 1].bitLength, (count - 1) % 64);
}

// The files are read from the source tree. Sample3's checks (three rows, Gear at PDU position 64,
// bit 3, slot 5, offset -40) depend on that file's content.
TEST(FibexResolve, ReaderEndToEndOnSampleFiles) {
    CFibexReader reader;
    reader.Reset();
    ASSERT_TRUE(reader.ParseFile(MORVALEN_SOURCE_DIR "/examples/Sample2.xml").opened);
    reader.ResolveSignals(1);
    ASSERT_FALSE(reader.SignalRows().empty());
    for (const FibexSignalRow& row : reader.SignalRows())
        EXPECT_EQ(row.clusterIndex, 1);

    CFibexReader pduReader;
    pduReader.Reset();
    ASSERT_TRUE(pduReader.ParseFile(MORVALEN_SOURCE_DIR "/examples/Sample3.xml").opened);
    EXPECT_EQ(pduReader.ResolveSignals(0), 3);
    const auto& rows = pduReader.SignalRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].shortName, "Gear");
    EXPECT_EQ(rows[2].pduPosition, 64);
    EXPECT_EQ(rows[2].bitPosition, 3);
    EXPECT_EQ(rows[2].slotId, 5);
    EXPECT_EQ(rows[1].unit,
              "\xC2\xB0"
              "C");
    EXPECT_EQ(rows[1].offset, "-40");
}

// Builds a channel with one frame triggering that refers to the given frame, with no slot or cycle
// elements.
std::string Triggered(const std::string& channel, const std::string& frame) {
    return "<CHANNEL ID=\"" + channel + "\"><FRAME-TRIGGERINGS><FRAME-TRIGGERING><FRAME-REF ID-REF=\"" +
           frame + "\"/></FRAME-TRIGGERING></FRAME-TRIGGERINGS></CHANNEL>";
}

// Cluster A with channels A1 and A2, cluster B with channel B1.
const std::string kTwoClusters =
    "<CLUSTERS><CLUSTER><SHORT-NAME>A</SHORT-NAME><CHANNEL-REFS><CHANNEL-REF ID-REF=\"A1\"/>"
    "<CHANNEL-REF ID-REF=\"A2\"/></CHANNEL-REFS></CLUSTER><CLUSTER><SHORT-NAME>B</SHORT-NAME>"
    "<CHANNEL-REFS><CHANNEL-REF ID-REF=\"B1\"/></CHANNEL-REFS></CLUSTER></CLUSTERS>";

// Every signal refers to coding C, which RowsOf declares, so each signal has a coding.
std::string Signals(std::initializer_list<const char*> names) {
    std::string signals = "<SIGNALS>";
    for (const char* name : names) {
        signals += std::string("<SIGNAL ID=\"") + name + "\"><SHORT-NAME>" + name +
                   "</SHORT-NAME><CODING-REF ID-REF=\"C\"/></SIGNAL>";
    }
    return signals + "</SIGNALS>";
}

std::string Instance(const char* signal) {
    return std::string("<SIGNAL-INSTANCE><SIGNAL-REF ID-REF=\"") + signal + "\"/></SIGNAL-INSTANCE>";
}

// Signal instances in frames: S1 in a frame sent on A1, S2 on A2, S3 on B1, S4 in an unsent frame.
const std::string kFrameLayout =
    kTwoClusters + "<CHANNELS>" + Triggered("A1", "F1") + Triggered("A2", "F2") + Triggered("B1", "F3") +
    "</CHANNELS><FRAMES><FRAME ID=\"F1\"><SIGNAL-INSTANCES>" + Instance("S1") +
    "</SIGNAL-INSTANCES></FRAME><FRAME ID=\"F2\"><SIGNAL-INSTANCES>" + Instance("S2") +
    "</SIGNAL-INSTANCES></FRAME><FRAME ID=\"F3\"><SIGNAL-INSTANCES>" + Instance("S3") +
    "</SIGNAL-INSTANCES></FRAME><FRAME ID=\"F4\"><SIGNAL-INSTANCES>" + Instance("S4") +
    "</SIGNAL-INSTANCES></FRAME></FRAMES>" + Signals({"S1", "S2", "S3", "S4"});

// Signal instances in PDUs: P1 (S1) sent on A2 only, P2 (S2) on B1, P3 (S3) in both frames, P4 (S4)
// in no sent frame.
const std::string kPduLayout =
    kTwoClusters + "<CHANNELS>" + Triggered("A2", "F1") + Triggered("B1", "F2") +
    "</CHANNELS><PDUS><PDU ID=\"P1\"><SIGNAL-INSTANCES>" + Instance("S1") +
    "</SIGNAL-INSTANCES></PDU><PDU ID=\"P2\"><SIGNAL-INSTANCES>" + Instance("S2") +
    "</SIGNAL-INSTANCES></PDU><PDU ID=\"P3\"><SIGNAL-INSTANCES>" + Instance("S3") +
    "</SIGNAL-INSTANCES></PDU><PDU ID=\"P4\"><SIGNAL-INSTANCES>" + Instance("S4") +
    "</SIGNAL-INSTANCES></PDU></PDUS><FRAMES><FRAME ID=\"F1\"><PDU-INSTANCES>"
    "<PDU-INSTANCE><PDU-REF ID-REF=\"P1\"/></PDU-INSTANCE><PDU-INSTANCE><PDU-REF "
    "ID-REF=\"P3\"/></PDU-INSTANCE>"
    "</PDU-INSTANCES></FRAME><FRAME ID=\"F2\"><PDU-INSTANCES><PDU-INSTANCE><PDU-REF ID-REF=\"P2\"/>"
    "</PDU-INSTANCE><PDU-INSTANCE><PDU-REF ID-REF=\"P3\"/></PDU-INSTANCE></PDU-INSTANCES></FRAME>"
    "<FRAME ID=\"F3\"><PDU-INSTANCES><PDU-INSTANCE><PDU-REF ID-REF=\"P4\"/></PDU-INSTANCE></PDU-INSTANCES>"
    "</FRAME></FRAMES>" +
    Signals({"S1", "S2", "S3", "S4"});

// Clusters are numbered in their order under CLUSTERS, so cluster A is node 0 and B is node 1. An
// empty version string leaves the VERSION attribute out.
std::vector<std::string> RowsOf(const std::string& version, const std::string& elements, int32_t cluster) {
    CFibexReader reader;
    reader.Reset();
    reader.ParseBytes("<FIBEX " + version + "><ELEMENTS>" + elements +
                          "</ELEMENTS><PROCESSING-INFORMATION><CODINGS><CODING ID=\"C\"/></CODINGS>"
                          "</PROCESSING-INFORMATION></FIBEX>",
                      "t.xml");
    reader.ResolveSignals(cluster);
    return ShortNames(reader.SignalRows());
}

// Hand-made files with two clusters, one of them with two channels, in both layouts, with and
// without VERSION: each cluster shows the signals it sends and those that no cluster sends.
TEST(FibexResolve, RowsPerClusterOfHandMadeFiles) {
    // In the frame layout, A shows S1 and S2 through its two channels and kNoCluster shows only
    // S4. In the PDU layout, P3 sits in frames sent by both clusters, so S3 shows under A and B.
    const struct {
        const char* label;
        std::string version;
        const std::string& elements;
        int32_t cluster;
        std::vector<std::string> names;
    } cases[] = {
        {"frames, A", "VERSION=\"2.0.1\"", kFrameLayout, 0, {"S1", "S2", "S4"}},
        {"frames, B", "VERSION=\"2.0.1\"", kFrameLayout, 1, {"S3", "S4"}},
        {"frames without VERSION, A", "", kFrameLayout, 0, {"S1", "S2", "S4"}},
        {"frames, no cluster", "VERSION=\"2.0.1\"", kFrameLayout, kNoCluster, {"S4"}},
        {"PDUs, A", "VERSION=\"3.1.0\"", kPduLayout, 0, {"S1", "S3", "S4"}},
        {"PDUs, B", "VERSION=\"3.1.0\"", kPduLayout, 1, {"S2", "S3", "S4"}},
        {"PDUs without VERSION, B", "", kPduLayout, 1, {"S2", "S3", "S4"}},
        {"PDUs, no cluster", "", kPduLayout, kNoCluster, {"S4"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowsOf(c.version, c.elements, c.cluster), c.names) << c.label;
}

}  // namespace
}  // namespace morvalen
