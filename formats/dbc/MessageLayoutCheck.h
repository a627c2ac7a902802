#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "table/BitPlacement.h"
#include "table/Multiplexing.h"

namespace morvalen::dbc {

// The message of length 0 some tools write to hold the signals that belong to no message.
inline constexpr std::string_view kUnplacedSignals = "VECTOR__INDEPENDENT_SIG_MSG";

// The signals of one message as their lines are read, checked against the message and each
// other: bits outside the message, bits or a name that a signal sent at the same time has already
// (see ShownTogether; one name for several switch values is one quantity multiplexed). Nothing is
// allocated per message or signal once the first messages were read: every signal of a big file
// passes through here.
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
    // Bytes past any CAN frame's are not checked for shared bits: a damaged length must not cost
    // memory.
    static constexpr int kLargestCheckedBytes = 64;
    using Bits = std::array<uint64_t, kLargestCheckedBytes * 8 / 64>;
    // A message of more signals than this finds names again through a hash index.
    static constexpr std::size_t kNamesScanned = 32;

    struct Name {
        uint64_t hash;
        uint32_t offset;  // of its bytes in m_nameBytes
        uint32_t size;
        Multiplexing mux;
    };

    Bits& BitsOfValue(uint64_t value);
    bool SameName(const Name& name, uint64_t hash, std::string_view bareName) const;
    bool NameAgain(std::string_view bareName, const Multiplexing& mux);

    int m_bytes = 0;
    std::size_t m_words = 0;  // of a Bits the message covers
    bool m_placed = true;
    Bits m_always{};                                   // the bits of the signals sent always
    Bits m_anyMultiplexed{};                           // the bits of the signals sent for some switch value
    std::vector<std::pair<uint64_t, Bits>> m_byValue;  // by switch value
    std::size_t m_values = 0;                          // of m_byValue in use
    std::vector<Name> m_names;
    std::string m_nameBytes;
    std::unordered_multimap<uint64_t, uint32_t> m_namesByHash;  // past kNamesScanned names only
};

}  // namespace morvalen::dbc
