/*
 * Identifies list rows by their contents and by how many equal rows come before them. Each
 * function groups what it looks for in a hash map keyed by a hash of all cells, walks the table,
 * and compares full contents only where a row's hash hits a bucket, so a collision costs a
 * comparison but never a wrong match. RecordRefsOf counts the equal rows before each position,
 * FindRecords counts them again until each ordinal is reached, and RowsNotIn pairs the rows of two
 * tables one to one.
 */
#include "views/list/RecordIdentity.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace morvalen {
namespace {

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, std::string_view bytes) {
    for (const char c : bytes) {
        // Each byte is xored in and then multiplied by the prime, the FNV-1a step.
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
}

// Lengths go in as well, so that cells split differently never hash alike by construction.
std::uint64_t HashCells(std::size_t count, auto cell) {
    // The cell count enters first, so a row and the same row with one more empty cell start from
    // different seeds.
    std::uint64_t hash = kFnvOffset ^ count;
    for (std::size_t slot = 0; slot < count; ++slot) {
        const std::string_view text = cell(slot);
        hash = (hash ^ text.size()) * kFnvPrime;
        Mix(hash, text);
    }
    return hash;
}

// Both overloads feed the same cell texts to HashCells, so a ListRow and a RowView with equal
// cells fall into the same bucket, which FindRecords relies on.
std::uint64_t HashOf(RowView row) {
    return HashCells(row.size(), [&](std::size_t slot) { return row[slot]; });
}

std::uint64_t HashOf(const ListRow& row) {
    return HashCells(row.size(), [&](std::size_t slot) { return std::string_view(row[slot]); });
}

// Indices into a list of wanted things, grouped by the hash of their contents.
using Buckets = std::unordered_map<std::uint64_t, std::vector<std::size_t>>;

}  // namespace

std::vector<RecordRef> RecordRefsOf(const RowTable& rows, const std::vector<std::size_t>& positions) {
    std::vector<RecordRef> refs;
    std::vector<std::size_t> at;
    Buckets wanted;
    std::size_t last = 0;
    for (const std::size_t position : positions) {
        if (position >= rows.size())
            continue;
        wanted[HashOf(rows[position])].push_back(refs.size());
        refs.push_back({rows.Row(position), 0});
        at.push_back(position);
        // Only rows before the largest wanted position can raise an ordinal, so the scan below
        // stops there.
        last = std::max(last, position);
    }
    if (refs.empty())
        return refs;
    for (std::size_t r = 0; r < last; ++r) {
        const auto bucket = wanted.find(HashOf(rows[r]));
        if (bucket == wanted.end())
            continue;
        for (const std::size_t k : bucket->second) {
            // Equal rows at or after the wanted position do not count: for rows A, B, A, A and
            // position 3, rows 0 and 2 give ordinal 2.
            if (r < at[k] && rows[r] == refs[k].row)
                ++refs[k].ordinal;
        }
    }
    return refs;
}

std::vector<std::optional<std::size_t>> FindRecords(const RowTable& rows,
                                                    const std::vector<RecordRef>& refs) {
    std::vector<std::optional<std::size_t>> found(refs.size());
    if (refs.empty())
        return found;
    Buckets wanted;
    for (std::size_t k = 0; k < refs.size(); ++k)
        wanted[HashOf(refs[k].row)].push_back(k);
    std::vector<std::size_t> seen(refs.size(), 0);
    std::size_t missing = refs.size();
    for (std::size_t r = 0; r < rows.size() && missing > 0; ++r) {
        const auto bucket = wanted.find(HashOf(rows[r]));
        if (bucket == wanted.end())
            continue;
        for (const std::size_t k : bucket->second) {
            if (found[k] || !(rows[r] == refs[k].row))
                continue;
            // seen counts equal rows met so far, from 0; the ordinal-th one is the record, so {A,
            // 2} in A, B, A, A is found at row 3, and with fewer equal rows it stays none.
            if (seen[k]++ == refs[k].ordinal) {
                found[k] = r;
                --missing;
            }
        }
    }
    return found;
}

std::vector<std::size_t> RowsNotIn(const RowTable& now, const RowTable& before) {
    // An edit changes a stretch of the list: the equal rows at both ends need no hashing.
    std::size_t head = 0;
    while (head < now.size() && head < before.size() && now[head] == before[head])
        ++head;
    std::size_t tail = 0;
    // tail is bounded by what head left of each table, so the two ends never overlap: before A, B,
    // C and now A, X, B, C give head 1 and tail 2, leaving only row 1 of now to match, and it is
    // returned.
    while (tail < now.size() - head && tail < before.size() - head &&
           now[now.size() - 1 - tail] == before[before.size() - 1 - tail])
        ++tail;
    // Rows of equal contents are matched in order, so a bucket skips its matched front once:
    // a list of many equal rows costs linear time.
    struct Earlier {
        std::vector<std::size_t> rows;
        std::size_t next = 0;
    };
    std::unordered_map<std::uint64_t, Earlier> earlier;
    for (std::size_t r = head; r < before.size() - tail; ++r)
        earlier[HashOf(before[r])].rows.push_back(r);
    std::vector<bool> matched(before.size(), false);
    std::vector<std::size_t> extra;
    for (std::size_t r = head; r < now.size() - tail; ++r) {
        bool found = false;
        const auto bucket = earlier.find(HashOf(now[r]));
        if (bucket != earlier.end()) {
            Earlier& candidates = bucket->second;
            while (candidates.next < candidates.rows.size() && matched[candidates.rows[candidates.next]])
                ++candidates.next;
            // Each row of now takes the first unmatched equal row of before, so of n equal rows in
            // now against m in before the last n - m are reported.
            for (std::size_t k = candidates.next; k < candidates.rows.size() && !found; ++k) {
                const std::size_t b = candidates.rows[k];
                if (!matched[b] && now[r] == before[b]) {
                    matched[b] = true;
                    found = true;
                }
            }
        }
        if (!found)
            extra.push_back(r);
    }
    return extra;
}

}  // namespace morvalen
