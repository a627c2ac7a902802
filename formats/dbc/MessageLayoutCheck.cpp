/*
 * Checks a message's signals one by one: Start resets the state for a message, and each Add
 * reports a repeated name shown together with an earlier one, bits reaching outside the message,
 * and bits overlapping earlier signals' bits. Taken bits are kept per group (always sent, sent for
 * any switch value, sent for each value), so a multiplexed signal meets only always-sent bits and
 * those of its own value.
 */
#include "formats/dbc/MessageLayoutCheck.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace morvalen::dbc {
namespace {

// A hash of a name from its first and last eight bytes and its size: names of one message differ
// mostly at their end (Sig_12_3, Sig_12_4), and two names of one hash are compared whole anyway.
uint64_t NameHash(std::string_view name) {
    // Long names fill head and tail by memcpy, the two overlapping when under 16 bytes; shorter
    // ones are packed into head, tail staying 0.
    uint64_t head = 0;
    uint64_t tail = 0;
    if (name.size() >= 8) {
        std::memcpy(&head, name.data(), 8);
        std::memcpy(&tail, name.data() + name.size() - 8, 8);
    } else {
        for (const char c : name)
            head = (head << 8) | static_cast<unsigned char>(c);
    }
    return (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ name.size();
}

}  // namespace

void MessageLayoutCheck::Start(int bytes, bool placed) {
    m_bytes = bytes;
    m_placed = placed;
    // The 64-bit words the checked bytes take, with bytes clamped to 0..64: 8 bytes give
    // (64+63)/64 = 1 word, 12 give 2.
    m_words = (static_cast<std::size_t>(std::clamp(bytes, 0, kLargestCheckedBytes)) * 8 + 63) / 64;
    m_always.fill(0);
    m_anyMultiplexed.fill(0);
    m_values = 0;
    m_names.clear();
    m_nameBytes.clear();
    if (!m_namesByHash.empty())
        m_namesByHash.clear();
}

// Linear scan for the value's bits; a new value takes the next entry, reusing kept storage before
// appending, and starts zeroed.
MessageLayoutCheck::Bits& MessageLayoutCheck::BitsOfValue(uint64_t value) {
    for (std::size_t k = 0; k < m_values; ++k)
        if (m_byValue[k].first == value)
            return m_byValue[k].second;
    if (m_values == m_byValue.size())
        m_byValue.emplace_back();
    m_byValue[m_values] = {value, Bits{}};
    return m_byValue[m_values++].second;
}

bool MessageLayoutCheck::SameName(const Name& name, uint64_t hash, std::string_view bareName) const {
    return name.hash == hash && std::string_view(m_nameBytes).substr(name.offset, name.size) == bareName;
}

bool MessageLayoutCheck::NameAgain(std::string_view bareName, const Multiplexing& mux) {
    const uint64_t hash = NameHash(bareName);
    bool again = false;
    const auto check = [&](const Name& name) {
        again = again || (SameName(name, hash, bareName) && ShownTogether(name.mux, mux));
    };
    if (m_names.size() < kNamesScanned) {
        // Names of one message rarely share a hash: the scan compares hashes only.
        for (const Name& name : m_names)
            if (name.hash == hash)
                check(name);
    } else {
        // Built on first need from all names so far; each later name is added to it too.
        if (m_namesByHash.empty())
            for (uint32_t k = 0; k < m_names.size(); ++k)
                m_namesByHash.emplace(m_names[k].hash, k);
        const auto [first, last] = m_namesByHash.equal_range(hash);
        for (auto it = first; it != last; ++it)
            check(m_names[it->second]);
        m_namesByHash.emplace(hash, static_cast<uint32_t>(m_names.size()));
    }
    m_names.push_back(
        {hash, static_cast<uint32_t>(m_nameBytes.size()), static_cast<uint32_t>(bareName.size()), mux});
    m_nameBytes += bareName;
    return again;
}

MessageLayoutCheck::Findings MessageLayoutCheck::Add(std::string_view bareName, int64_t lsbPosition,
                                                     int64_t length, BitOrder order,
                                                     const Multiplexing& mux) {
    Findings findings;
    findings.nameAgain = NameAgain(bareName, mux);
    if (!m_placed)
        return findings;
    // Most signals are Intel ones inside their message and inside one word of its bits: their
    // bits are one mask of one word.
    std::size_t first = 0;
    std::size_t last = m_words;  // the words of the signal's bits, [first, last)
    Bits signal;
    const int64_t end = lsbPosition + length;
    // Fast path for an Intel signal of 1 to 64 bits inside the checked bytes and one word: start
    // 10, length 8 gives end 18, word 0, mask 0xFF << 10.
    if (order == BitOrder::Intel && length >= 1 && length <= 64 && lsbPosition >= 0 &&
        end <= int64_t{std::min(m_bytes, kLargestCheckedBytes)} * 8 && lsbPosition / 64 == (end - 1) / 64) {
        first = static_cast<std::size_t>(lsbPosition / 64);
        last = first + 1;
        // Shifting by 64 is undefined, so a full word is set to all ones directly.
        const uint64_t ones = length == 64 ? ~uint64_t{0} : (uint64_t{1} << length) - 1;
        signal[first] = ones << (lsbPosition % 64);
    } else {
        // Otherwise it is checked against the real size and marked within the checked bytes over
        // all m_words.
        findings.outside = ReachesOutside(lsbPosition, length, order, m_bytes);
        signal.fill(0);
        MarkBits(lsbPosition, length, order, std::min(m_bytes, kLargestCheckedBytes), std::span(signal));
    }
    const auto shares = [first, last, &signal](const Bits& bits) {
        for (std::size_t k = first; k < last; ++k)
            if ((signal[k] & bits[k]) != 0)
                return true;
        return false;
    };
    const auto join = [first, last, &signal](Bits& into) {
        for (std::size_t k = first; k < last; ++k)
            into[k] |= signal[k];
    };
    // A multiplexed signal meets always-sent bits and its own value's only, then joins its value
    // and the any-value set that later always-sent signals meet.
    if (mux.multiplexed) {
        Bits& sameValue = BitsOfValue(mux.value);
        findings.overlaps = shares(m_always) || shares(sameValue);
        join(sameValue);
        join(m_anyMultiplexed);
    } else {
        findings.overlaps = shares(m_always) || shares(m_anyMultiplexed);
        join(m_always);
    }
    return findings;
}

}  // namespace morvalen::dbc
