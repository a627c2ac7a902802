#pragma once

#include <cstddef>
#include <string>

namespace morvalen::bench {

// Where a generated file's signals sit: directly in frames (version 2.0.1) or in PDUs that
// frames place (version 3.1.0).
enum class FibexLayout { Frames, Pdus };

// A well-formed FIBEX document of about targetBytes: four clusters with their channels, one
// triggering per frame, eight signals per frame (or per PDU), a coding per signal and ten units.
// Frames are spread over the clusters in turn, so each cluster resolves a quarter of the signals.
// Every second triggering also repeats by a cyclic timing; one coding in eight has a text table
// and one in four a denominator; in the PDU layout one frame in sixteen sends its PDU through a
// multiplexer PDU.
std::string GenerateFibex(FibexLayout layout, std::size_t targetBytes);

// A frame-layout document whose identifiers repeat: count signals all named S and all coded by
// C, count codings all named C, count frames each holding S, and only the last frame sent.
std::string GenerateRepeatedIdFibex(std::size_t count);

// A document with one leaf element whose text is count '&' bytes.
std::string GenerateAmpersandLeaf(std::size_t count);

// A document whose one start tag carries count attributes before its ID.
std::string GenerateManyAttributes(std::size_t count);

}  // namespace morvalen::bench
