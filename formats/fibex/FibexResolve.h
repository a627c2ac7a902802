#pragma once

#include <cstdint>
#include <vector>

#include "formats/fibex/FibexModel.h"

namespace morvalen {

// Joins every signal of the model with its coding, unit, frame or PDU and frame triggering and
// appends the rows the node of the cluster index shows, in both layouts by one rule: a signal
// that some cluster sends shows under each cluster that sends it, any other under every node.
// Returns the number of signals gone through (0 below version 200).
int32_t ResolveSignals(const FibexModel& model, int32_t clusterIndex, std::vector<FibexSignalRow>& rows);

}  // namespace morvalen
