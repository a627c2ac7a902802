#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "table/BitPlacement.h"
#include "table/Multiplexing.h"

namespace morvalen::dbc {

// The message of length 0 some tools write to hold the signals that belong to no message.
inline constexpr std::string_view kUnplacedSignals = "VECTOR__INDEPENDENT_SIG_MSG";

// The signals of one message as their lines are read, checked against the message and each
// other: bits outside the message, bits or a name that a signal sent at the same time has already
// (see ShownTogether; one name for several switch values is one quantity multiplexed).
class MessageLayoutCheck {
  public:
    // A new message of bytes data bytes; placed false for a message whose signals lie nowhere (see
    // kUnplacedSignals), whose names only are checked.
    void Start(int bytes, bool placed = true);

    struct Findings {
        bool outside = false;
        bool overlaps = false;
        bool nameAgain = false;
    };
    Findings Add(std::string_view bareName, int64_t lsbPosition, int64_t length, BitOrder order,
                 const Multiplexing& mux);

  private:
    std::vector<uint64_t>& BitsOfValue(uint64_t value);

    int m_bytes = 0;
    bool m_placed = true;
    std::vector<uint64_t> m_signal;          // the signal being added
    std::vector<uint64_t> m_always;          // the bits of the signals sent always
    std::vector<uint64_t> m_anyMultiplexed;  // the bits of the signals sent for some switch value
    std::vector<std::pair<uint64_t, std::vector<uint64_t>>> m_byValue;  // by switch value
    std::unordered_map<std::string, std::vector<Multiplexing>> m_names;
};

}  // namespace morvalen::dbc
