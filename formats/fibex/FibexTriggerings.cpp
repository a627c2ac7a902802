/*
 * Indexes the model's frame triggerings by the frame they reference, so the triggerings of a frame
 * are found without scanning every record. The positions of each frame are stored in model order,
 * which is what lets Last walk them backwards.
 */
#include "formats/fibex/FibexTriggerings.h"

namespace morvalen {

FrameTriggeringIndex::FrameTriggeringIndex(const FibexModel& model) : m_model(model) {
    for (uint32_t i = 0; i < model.frameTriggerings.size(); ++i)
        m_triggeringsOfFrame[model.frameTriggerings[i].frameRef].push_back(i);
}

uint32_t FrameTriggeringIndex::Last(std::string_view frameId, int32_t clusterIndex) const {
    const auto found = m_triggeringsOfFrame.find(frameId);
    if (found == m_triggeringsOfFrame.end())
        return kNoRecord;
    // Walking from the back makes the latest matching triggering in model order win.
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
        if (clusterIndex == kAnyCluster || m_model.frameTriggerings[*it].clusterIndex == clusterIndex)
            return *it;
    }
    return kNoRecord;
}

bool FrameTriggeringIndex::SentInACluster(std::string_view frameId) const {
    const auto found = m_triggeringsOfFrame.find(frameId);
    if (found == m_triggeringsOfFrame.end())
        return false;
    for (uint32_t triggering : found->second) {
        // A negative cluster index marks a triggering of a channel that no cluster names.
        if (m_model.frameTriggerings[triggering].clusterIndex >= 0)
            return true;
    }
    return false;
}

}  // namespace morvalen
