#pragma once

#include <cstdint>
#include <vector>

namespace morvalen::dbc {

// The message ids a file defined so far, for telling a second message of one id. One flat table
// (open addressing): a node allocated per message would scatter the heap a big file's rows grow in.
class MessageIdSet {
  public:
    // Adds id; false when it was there already.
    bool Insert(int32_t id);
    bool Contains(int32_t id) const;

  private:
    std::size_t SlotOf(uint32_t key) const;

    std::vector<uint64_t> m_slots;  // an id as its bits + 1 (0: free)
    std::size_t m_size = 0;
};

}  // namespace morvalen::dbc
