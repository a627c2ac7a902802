/*
 * Checks that ClusterNameCache parses a file again only when its size or modification time differs
 * from the cached key, and that a missing file yields an empty scan. Each test gets its own
 * temporary folder from SetUp, and TearDown deletes it. Write regenerates f.xml with one cluster
 * per character, so the file's size depends only on how many names it holds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/fibex/ClusterNameCache.h"

namespace morvalen {
namespace {

class ClusterNameCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        // Joining the run's random seed with the fixture object's address gives each live fixture
        // its own folder name, so tests never share a file.
        m_folder =
            std::filesystem::temp_directory_path() /
            ("morvalen_cluster_cache_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_folder);
        m_file = (m_folder / "f.xml").string();
    }
    // remove_all also deletes f.xml, so every test starts with no file and sees the missing-file
    // case first.
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Each character becomes one CLUSTER's SHORT-NAME, so "ab" gives clusters a and b.
    // Equal-length strings give files of equal size, which the first test needs to keep the cache
    // key unchanged.
    void Write(const std::string& names) {
        std::string document = "<FIBEX><ELEMENTS><CLUSTERS>";
        for (char name : names) {
            document += std::string("<CLUSTER><SHORT-NAME>") + name + "</SHORT-NAME></CLUSTER>";
        }
        document += "</CLUSTERS></ELEMENTS></FIBEX>";
        // Binary mode writes the bytes unchanged, so the size does not vary with platform line
        // endings.
        std::ofstream(m_file, std::ios::binary) << document;
    }

    std::filesystem::path m_folder;
    std::string m_file;
};

std::vector<std::string> Names(const FibexClusterScan& scan) {
    std::vector<std::string> names;
    for (const FibexClusterNode& node : scan.nodes)
        names.push_back(node.name);
    return names;
}

TEST_F(ClusterNameCacheTest, ParsesAgainOnlyWhenSizeOrTimeChanged) {
    ClusterNameCache cache;
    Write("ab");
    EXPECT_EQ(Names(cache.ClusterNames(m_file)), (std::vector<std::string>{"a", "b"}));
    // The address of the cached scan is kept so a later lookup can show that the same object comes
    // back and no new scan was made.
    const FibexClusterScan* first = &cache.ClusterNames(m_file);

    // Same size, same time: the cached names stay even though the content differs.
    const auto time = std::filesystem::last_write_time(m_file);
    Write("cd");
    // Putting back the old write time after the rewrite makes both size and time equal the cached
    // key, although the content now says c and d.
    std::filesystem::last_write_time(m_file, time);
    EXPECT_EQ(Names(cache.ClusterNames(m_file)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(&cache.ClusterNames(m_file), first);

    // A new modification time is a new key.
    std::filesystem::last_write_time(m_file, time + std::chrono::seconds(5));
    EXPECT_EQ(Names(cache.ClusterNames(m_file)), (std::vector<std::string>{"c", "d"}));

    // So is a new size.
    Write("efg");
    // Write gave the file a new time, so it is set back to the previous key's time; only the size,
    // three clusters instead of two, then differs.
    std::filesystem::last_write_time(m_file, time + std::chrono::seconds(5));
    EXPECT_EQ(Names(cache.ClusterNames(m_file)), (std::vector<std::string>{"e", "f", "g"}));
}

TEST_F(ClusterNameCacheTest, MissingFileHasNoNamesUntilItAppears) {
    ClusterNameCache cache;
    // A file that does not exist gives an empty scan, not an error.
    EXPECT_TRUE(cache.ClusterNames(m_file).nodes.empty());
    Write("x");
    EXPECT_EQ(Names(cache.ClusterNames(m_file)), (std::vector<std::string>{"x"}));
    std::filesystem::remove(m_file);
    // Once the file is gone, the earlier names of x are not returned.
    EXPECT_TRUE(cache.ClusterNames(m_file).nodes.empty());
}

}  // namespace
}  // namespace morvalen
