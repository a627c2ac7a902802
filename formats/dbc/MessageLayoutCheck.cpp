#include "formats/dbc/MessageLayoutCheck.h"

#include <algorithm>

namespace morvalen::dbc {
namespace {

// Bytes past any CAN frame's are not checked for shared bits: a damaged length must not cost
// memory.
constexpr int kLargestCheckedBytes = 64;

bool Shares(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    for (std::size_t k = 0; k < a.size(); ++k)
        if ((a[k] & b[k]) != 0)
            return true;
    return false;
}

void Join(std::vector<uint64_t>& into, const std::vector<uint64_t>& bits) {
    for (std::size_t k = 0; k < into.size(); ++k)
        into[k] |= bits[k];
}

}  // namespace

void MessageLayoutCheck::Start(int bytes, bool placed) {
    m_bytes = bytes;
    m_placed = placed;
    const std::size_t words =
        (static_cast<std::size_t>(std::clamp(bytes, 0, kLargestCheckedBytes)) * 8 + 63) / 64;
    m_signal.assign(words, 0);
    m_always.assign(words, 0);
    m_anyMultiplexed.assign(words, 0);
    m_byValue.clear();
    m_names.clear();
}

std::vector<uint64_t>& MessageLayoutCheck::BitsOfValue(uint64_t value) {
    for (auto& [known, bits] : m_byValue)
        if (known == value)
            return bits;
    return m_byValue.emplace_back(value, std::vector<uint64_t>(m_always.size(), 0)).second;
}

MessageLayoutCheck::Findings MessageLayoutCheck::Add(std::string_view bareName, int64_t lsbPosition,
                                                     int64_t length, BitOrder order,
                                                     const Multiplexing& mux) {
    Findings findings;
    std::vector<Multiplexing>& sameName = m_names[std::string(bareName)];
    findings.nameAgain = std::any_of(sameName.begin(), sameName.end(),
                                     [&](const Multiplexing& other) { return ShownTogether(other, mux); });
    sameName.push_back(mux);
    if (!m_placed)
        return findings;
    std::fill(m_signal.begin(), m_signal.end(), 0);
    findings.outside = ReachesOutside(lsbPosition, length, order, m_bytes);
    MarkBits(lsbPosition, length, order, std::min(m_bytes, kLargestCheckedBytes), m_signal);
    if (mux.multiplexed) {
        std::vector<uint64_t>& sameValue = BitsOfValue(mux.value);
        findings.overlaps = Shares(m_signal, m_always) || Shares(m_signal, sameValue);
        Join(sameValue, m_signal);
        Join(m_anyMultiplexed, m_signal);
    } else {
        findings.overlaps = Shares(m_signal, m_always) || Shares(m_signal, m_anyMultiplexed);
        Join(m_always, m_signal);
    }
    return findings;
}

}  // namespace morvalen::dbc
