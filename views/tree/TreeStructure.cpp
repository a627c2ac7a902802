/*
 * Builds the tree shown for the document's catalogue as a flat vector of nodes, each naming its
 * parent by index, and computes the labels and tips of file nodes. TreeBuilder adds nodes in a
 * fixed order: the root, then the MSL, Sensor, CAN and FIBEX categories each followed by its file
 * nodes, the all-CAN node after the CAN files, the clusters of each FIBEX file under their file
 * node, and last the all-FIBEX node. Each add returns the node's index, which the per-category
 * lists and the cluster records keep for mapping nodes back to file positions.
 */
#include "views/tree/TreeStructure.h"

#include "resources/StringIds.h"
#include "text/CodePage.h"
#include "text/FileIo.h"
#include "views/list/CellText.h"

namespace morvalen {
namespace {

// These tips are kept in German in both interfaces.
constexpr std::string_view kMslTip = "Definition des Messortes";
constexpr std::string_view kSensorTip = "Definition der Sensoren";
constexpr std::string_view kCanTip = "Messages aus CAN DBC Dateien";
constexpr std::string_view kAllCanTip = "Zeige alle CAN Message Definitionen";
constexpr std::string_view kFibexTip = "Messages aus FIBEX Dateien";
constexpr std::string_view kAllFibexTip = "Zeige alle Signale aller FIBEX Cluster";
// A cluster's tip is one of these prefixes followed by its label, chosen by whether the scan gave
// a real cluster or kNoCluster.
constexpr std::string_view kClusterTipPrefix = "Cluster: ";
constexpr std::string_view kNoClusterTipPrefix = "Signale ohne Cluster: ";

class TreeBuilder {
  public:
    TreeBuilder(const CBrenaDoc& doc, Language language) : m_doc(doc), m_language(language) {}

    // Build moves the tree out, so a second call on the same builder would start from a moved-from
    // tree; BuildTree makes a fresh builder each time.
    TreeStructure Build(const ClusterLookup& clusterLookup) {
        const int root =
            Add({TreeNodeKind::Root, Category::Can, kNoNode, Text(kIdsTreeRoot), "", TreeImage::Root});
        AddCategory(root, Category::Msl, Text(kIdsTreeMslCategory), kMslTip, TreeImage::MslFile,
                    m_tree.mslNodes);
        AddCategory(root, Category::Sensor, Text(kIdsTreeSensorCategory), kSensorTip, TreeImage::SensorList,
                    m_tree.sensorNodes);
        const int can =
            AddCategory(root, Category::Can, "CAN dbc", kCanTip, TreeImage::Connector, m_tree.canNodes);
        // Appended after the file nodes, the all-CAN node is always the last entry of canNodes,
        // and the positions before it stay equal to file indices.
        m_tree.canNodes.push_back(Add({TreeNodeKind::AllCan, Category::Can, can, Text(kIdsTreeAllCan),
                                       std::string(kAllCanTip), TreeImage::AllFiles}));
        const int fibex =
            AddCategory(root, Category::Fibex, "FIBEX", kFibexTip, TreeImage::Connector, m_tree.fibexNodes);
        // Clusters need fibexNodes complete, so they follow the FIBEX category; the all-FIBEX node
        // comes after them and is the tree's last node.
        AddClusters(clusterLookup);
        m_tree.allFibexNode = Add({TreeNodeKind::AllFibex, Category::Fibex, fibex, Text(kIdsTreeAllCan),
                                   std::string(kAllFibexTip), TreeImage::AllFiles});
        // Categories are expanded in AddCategory; only the root, node 0, is set here.
        m_tree.nodes[root].expanded = true;
        return std::move(m_tree);
    }

  private:
    std::string Text(int id) const { return std::string(LoadString(m_language, id)); }

    // A node's index is its position in nodes; nodes are only ever appended, so indices already
    // handed out stay valid.
    int Add(TreeNode node) {
        m_tree.nodes.push_back(std::move(node));
        return static_cast<int>(m_tree.nodes.size()) - 1;
    }

    int AddCategory(int root, Category category, std::string label, std::string_view tip, TreeImage fileImage,
                    std::vector<int>& fileNodes) {
        TreeNode node{TreeNodeKind::Category, category,         root,
                      std::move(label),       std::string(tip), TreeImage::Category};
        node.expanded = true;
        const int categoryNode = Add(std::move(node));
        // categoryNodes is indexed by the Category's numeric value.
        m_tree.categoryNodes[static_cast<int>(category)] = categoryNode;
        const std::vector<std::string>& files = m_doc.List(category).files;
        for (size_t i = 0; i < files.size(); ++i) {
            TreeNode file{TreeNodeKind::File,    category, categoryNode, FileNodeLabel(files[i]),
                          FileNodeTip(files[i]), fileImage};
            // fileIndex keeps the position in the document's list, which is also the position in
            // fileNodes.
            file.fileIndex = static_cast<int32_t>(i);
            fileNodes.push_back(Add(std::move(file)));
        }
        return categoryNode;
    }

    void AddClusters(const ClusterLookup& clusterLookup) {
        const std::vector<std::string>& files = m_doc.List(Category::Fibex).files;
        for (size_t file = 0; file < files.size(); ++file) {
            // Relies on fibexNodes holding one node per FIBEX file in the list's order, as
            // AddCategory built it from the same list.
            const int fileNode = m_tree.fibexNodes[file];
            // When the scan gives no nodes, the file gets no child and selects as a FIBEX file
            // without clusters.
            const FibexClusterScan scan = clusterLookup(files[file]);
            for (const FibexClusterNode& cluster : scan.nodes) {
                // The node of a file without clusters is named after its project, else the file.
                const std::string label =
                    cluster.name.empty() ? FileNodeLabel(files[file]) : CellUtf8(cluster.name, scan.encoding);
                const std::string_view tipPrefix =
                    cluster.clusterIndex == kNoCluster ? kNoClusterTipPrefix : kClusterTipPrefix;
                TreeNode node{TreeNodeKind::Cluster,          Category::Fibex,     fileNode, label,
                              std::string(tipPrefix) + label, TreeImage::Connector};
                node.fileIndex = static_cast<int32_t>(file);
                const int clusterNode = Add(std::move(node));
                // The record keeps the raw cluster name, not the converted label, along with both
                // node indices.
                m_tree.clusters.push_back({fileNode, clusterNode, cluster.name, cluster.clusterIndex});
            }
        }
    }

    const CBrenaDoc& m_doc;
    Language m_language;
    TreeStructure m_tree;
};

// A separator at position 0 (a root-folder path) counts as none: the label is the path.
size_t LabelSeparator(std::string_view path) {
    // Example: a folder part 7 characters long puts the separator at position 7, and FileNodeLabel
    // starts the label at position 8.
    const size_t folderLength = text::FolderPart(path).size();
    return folderLength > 0 ? folderLength : std::string_view::npos;
}

}  // namespace

const std::vector<int>& TreeStructure::FileNodes(Category category) const {
    switch (category) {
        case Category::Msl:
            return mslNodes;
        case Category::Sensor:
            return sensorNodes;
        case Category::Fibex:
            return fibexNodes;
        case Category::Can:
            break;
    }
    // Can, and any value outside the listed ones, gives canNodes, which includes the all-CAN node
    // at its end.
    return canNodes;
}

TreeStructure BuildTree(const CBrenaDoc& doc, Language language, const ClusterLookup& clusterLookup) {
    return TreeBuilder(doc, language).Build(clusterLookup);
}

std::string FileNodeLabel(std::string_view path) {
    const size_t separator = LabelSeparator(path);
    // Label and tip are both converted for display; the tip keeps the whole path while the label
    // drops the folder part.
    return text::DisplayUtf8(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string FileNodeTip(std::string_view path) {
    return text::DisplayUtf8(path);
}

}  // namespace morvalen
