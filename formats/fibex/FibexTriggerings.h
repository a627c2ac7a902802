#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/fibex/FibexModel.h"

namespace morvalen {

// A position no record of the model has.
inline constexpr uint32_t kNoRecord = UINT32_MAX;
// A search over the triggerings of every cluster, and of channels in none.
inline constexpr int32_t kAnyCluster = INT32_MIN;

// The frame triggerings of a model by the frame they send. Valid while the model is.
class FrameTriggeringIndex {
  public:
    explicit FrameTriggeringIndex(const FibexModel& model);

    // The last triggering of the frame in the cluster (kAnyCluster: in any), or kNoRecord.
    uint32_t Last(std::string_view frameId, int32_t clusterIndex) const;
    // True when a triggering of a channel that a cluster names sends the frame.
    bool SentInACluster(std::string_view frameId) const;

  private:
    const FibexModel& m_model;
    std::unordered_map<std::string_view, std::vector<uint32_t>> m_triggeringsOfFrame;
};

}  // namespace morvalen
