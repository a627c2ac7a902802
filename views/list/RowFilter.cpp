#include "views/list/RowFilter.h"

#include <algorithm>

#include "text/LargeMemory.h"
#include "text/Prefetch.h"
#include "views/list/CellText.h"
#include "views/list/SearchFold.h"
#include "views/list/SubstringFind.h"

namespace morvalen {
namespace {

constexpr char kCellEnd = '\n';
constexpr std::size_t kByteCountStride = 7;
// How far ahead of the row searched the next rows are asked for, and how much of each.
constexpr std::size_t kRowsAhead = 32;
constexpr std::size_t kCacheLine = 64;
constexpr std::size_t kPrefetchBytes = 4 * kCacheLine;

bool IsPrintableAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80;
    });
}

void AppendLowerAscii(std::string& out, std::string_view bytes) {
    const std::size_t start = out.size();
    out.append(bytes);
    for (auto it = out.begin() + static_cast<std::ptrdiff_t>(start); it != out.end(); ++it) {
        if (*it >= 'A' && *it <= 'Z')
            *it = static_cast<char>(*it + ('a' - 'A'));
    }
}

}  // namespace

void RowFilter::RowsChanged() {
    m_foldedCurrent = false;
    m_folded.clear();
    m_rowStart.clear();
    const std::size_t rows = m_shown.rows.size();
    std::erase_if(m_kept, [rows](int row) { return static_cast<std::size_t>(row) >= rows; });
    if (Active())
        Apply(false);
}

void RowFilter::ListReplaced() {
    m_kept.clear();
    RowsChanged();
}

bool RowFilter::SetText(std::string_view utf8) {
    if (utf8 == m_text)
        return false;
    const std::string needle = SearchFolded(utf8);
    const bool wasActive = Active();
    // Any row holding the longer text holds the shorter one it contains.
    const bool narrowing = wasActive && needle.find(m_needle) != std::string::npos;
    const bool sameNeedle = needle == m_needle;
    m_text = std::string(utf8);
    if (sameNeedle)
        return false;
    m_needle = needle;
    m_kept.clear();
    if (Active())
        Apply(narrowing);
    else
        m_shownRows.clear();
    return true;
}

void RowFilter::Prepare() {
    if (!m_foldedCurrent)
        BuildFoldedCopy();
}

std::size_t RowFilter::ShownCount() const {
    return Active() ? m_shownRows.size() : m_shown.rows.size();
}

int RowFilter::TableRow(int shownRow) const {
    return Active() ? m_shownRows[static_cast<std::size_t>(shownRow)] : shownRow;
}

int RowFilter::ShownRow(int tableRow) const {
    if (tableRow < 0 || static_cast<std::size_t>(tableRow) >= m_shown.rows.size())
        return -1;
    if (!Active())
        return tableRow;
    const auto found = std::lower_bound(m_shownRows.begin(), m_shownRows.end(), tableRow);
    return found != m_shownRows.end() && *found == tableRow ? static_cast<int>(found - m_shownRows.begin())
                                                            : -1;
}

void RowFilter::KeepShown(int tableRow) {
    if (tableRow < 0 || static_cast<std::size_t>(tableRow) >= m_shown.rows.size())
        return;
    if (std::find(m_kept.begin(), m_kept.end(), tableRow) == m_kept.end())
        m_kept.push_back(tableRow);
    if (Active())
        AddKeptRows();
}

void RowFilter::BuildFoldedCopy() {
    const std::size_t columns = m_shown.columns.size();
    m_folded.clear();
    m_rowStart.clear();
    m_rowStart.reserve(m_shown.rows.size() + 1);
    std::size_t bytes = 0;
    for (RowView row : m_shown.rows) {
        for (std::size_t c = 0; c < columns; ++c)
            bytes += SlotText(row, SlotOfColumn(m_shown.columns, c)).size() + 1;
    }
    m_folded.reserve(bytes);
    // Huge pages for the store: filling it faults once per 2 MB instead of once per 4 KB, which
    // halves the wait for the first key of a million rows.
    text::AdviseHugePages(m_folded.data(), m_folded.capacity());
    for (RowView row : m_shown.rows) {
        m_rowStart.push_back(m_folded.size());
        for (std::size_t c = 0; c < columns; ++c) {
            const std::size_t slot = SlotOfColumn(m_shown.columns, c);
            const std::string_view cell = SlotText(row, slot);
            // Most cells are ASCII, which every encoding shows as it is: no decoding copy.
            if (IsPrintableAscii(cell))
                AppendLowerAscii(m_folded, cell);
            else
                AppendSearchFolded(m_folded, CellUtf8(row, slot, m_shown.encoding));
            m_folded += kCellEnd;
        }
    }
    m_rowStart.push_back(m_folded.size());
    // A sample tells rare bytes from frequent ones as well as a full count, at a fraction of it.
    m_byteCounts.fill(0);
    for (std::size_t i = 0; i < m_folded.size(); i += kByteCountStride)
        ++m_byteCounts[static_cast<unsigned char>(m_folded[i])];
    m_foldedCurrent = true;
}

// The needle's rarest byte in the folded copy is looked for with memchr speed; only its hits
// are compared whole. Typed texts rarely consist of only frequent bytes.
std::size_t RowFilter::RarestNeedleByte() const {
    std::size_t rarest = 0;
    for (std::size_t i = 1; i < m_needle.size(); ++i) {
        if (m_byteCounts[static_cast<unsigned char>(m_needle[i])] <
            m_byteCounts[static_cast<unsigned char>(m_needle[rarest])])
            rarest = i;
    }
    return rarest;
}

// The first position in [from, to) of the folded copy where the needle starts, or to.
std::size_t RowFilter::Find(std::size_t from, std::size_t to, std::size_t rarest) const {
    const std::string_view folded(m_folded);
    const char key = m_needle[rarest];
    std::size_t at = from + rarest;
    while (at + (m_needle.size() - rarest) <= to) {
        at = folded.find(key, at);
        if (at == std::string_view::npos || at + (m_needle.size() - rarest) > to)
            return to;
        const std::size_t start = at - rarest;
        if (folded.compare(start, m_needle.size(), m_needle) == 0)
            return start;
        ++at;
    }
    return to;
}

void RowFilter::Apply(bool narrowing) {
    Prepare();
    if (narrowing)
        SearchShown();
    else
        SearchAll();
    AddKeptRows();
}

// One pass over the whole store; a hit skips the rest of its row.
void RowFilter::SearchAll() {
    m_shownRows.clear();
    const std::size_t rarest = RarestNeedleByte();
    const std::size_t end = m_folded.size();
    std::size_t from = 0;
    std::size_t row = 0;
    while (from < end) {
        const std::size_t hit = Find(from, end, rarest);
        if (hit == end)
            break;
        row = static_cast<std::size_t>(std::upper_bound(m_rowStart.begin() + static_cast<std::ptrdiff_t>(row),
                                                        m_rowStart.end(), hit) -
                                       m_rowStart.begin()) -
              1;
        m_shownRows.push_back(static_cast<int>(row));
        from = m_rowStart[row + 1];
    }
}

// The shown rows lie far apart in the store: the rows a few steps ahead are asked for while one
// is searched, so that their reads overlap instead of each row waiting for its own.
void RowFilter::SearchShown() {
    const std::string_view folded(m_folded);
    const std::size_t count = m_shownRows.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kRowsAhead < count)
            PrefetchRow(static_cast<std::size_t>(m_shownRows[i + kRowsAhead]));
        const auto row = static_cast<std::size_t>(m_shownRows[i]);
        const std::string_view cells = folded.substr(m_rowStart[row], m_rowStart[row + 1] - m_rowStart[row]);
        if (FindSubstring(cells, m_needle) != std::string_view::npos)
            m_shownRows[kept++] = m_shownRows[i];
    }
    m_shownRows.resize(kept);
}

void RowFilter::PrefetchRow(std::size_t row) const {
    const std::size_t end = std::min(m_rowStart[row + 1], m_rowStart[row] + kPrefetchBytes);
    for (std::size_t at = m_rowStart[row]; at < end; at += kCacheLine)
        text::Prefetch(m_folded.data() + at);
}

void RowFilter::AddKeptRows() {
    bool added = false;
    for (const int row : m_kept) {
        if (!std::binary_search(m_shownRows.begin(), m_shownRows.end(), row)) {
            m_shownRows.push_back(row);
            added = true;
        }
    }
    if (added)
        std::sort(m_shownRows.begin(), m_shownRows.end());
}

}  // namespace morvalen
