#include "table/RowTable.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace morvalen {
namespace {

static_assert(std::endian::native == std::endian::little,
              "cell references are read as little-endian numbers");

using namespace cell_ref;

constexpr std::size_t kMaxBlocks = std::size_t{1} << kBlockBits;
constexpr std::size_t kFirstOwnBlock = 64 * 1024;
// The offset of a text in its block has kOffsetBits.
constexpr std::size_t kLargestOwnBlock = std::size_t{1} << kOffsetBits;
// Dead bytes are collected once they outweigh this and half of what the table holds.
constexpr std::size_t kCompactAtLeast = 1 << 20;

// Rows are equal when they hold the same number of slots with the same texts.
template <class Row>
bool SameCells(RowView a, const Row& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t slot = 0; slot < a.size(); ++slot)
        if (a[slot] != std::string_view(b[slot]))
            return false;
    return true;
}

}  // namespace

ListRow RowView::ToListRow() const {
    ListRow row(size());
    for (std::size_t slot = 0; slot < row.size(); ++slot)
        row[slot] = (*this)[slot];
    return row;
}

SourceEncoding RowView::Encoding() const {
    return m_table->RowEncoding(m_row);
}

bool operator==(RowView a, RowView b) {
    return SameCells(a, b);
}

bool operator==(RowView a, const ListRow& b) {
    return SameCells(a, b);
}

RowTable::RowTable() : m_sources{SourceEncoding::PerCell} {}

RowTable::RowTable(std::initializer_list<ListRow> rows) : RowTable() {
    for (const ListRow& row : rows)
        push_back(row);
}

RowTable::RowTable(const RowTable& other) : RowTable() {
    CopyFrom(other);
}

RowTable::RowTable(RowTable&& other) noexcept = default;
RowTable& RowTable::operator=(RowTable&& other) noexcept = default;
RowTable::~RowTable() = default;

RowTable& RowTable::operator=(const RowTable& other) {
    if (this != &other) {
        RowTable copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void RowTable::CopyFrom(const RowTable& other) {
    clear();
    m_sources = other.m_sources;
    reserve(other.size(), other.m_cells.size() / std::max<std::size_t>(1, other.size()));
    for (std::size_t r = 0; r < other.size(); ++r) {
        const std::size_t row = AppendRow(other.SlotCount(r), other.m_rows[r].source);
        CellRef* cells = &m_cells[m_rows[row].first];
        for (std::size_t slot = 0; slot < other.SlotCount(r); ++slot)
            cells[slot] = Store(other.Cell(r, slot));
    }
}

void RowTable::clear() {
    m_rows.clear();
    m_cells.clear();
    m_blocks.clear();
    m_sources.assign(1, SourceEncoding::PerCell);
    m_ownBlock = SIZE_MAX;
    m_deadBytes = 0;
}

void RowTable::reserve(std::size_t rows, std::size_t cellsPerRow) {
    m_rows.reserve(rows);
    m_cells.reserve(rows * cellsPerRow);
}

std::string_view RowTable::LongText(const char* text) {
    uint64_t length = 0;
    std::memcpy(&length, text, 8);
    return std::string_view(text + 8, length);
}

RowTable::CellRef RowTable::StoredRef(uint64_t block, uint64_t offset, uint64_t length) const {
    const uint64_t value = offset | (block << kOffsetBits) | (length << kLengthShift);
    CellRef ref;
    std::memcpy(ref.bytes, &value, 8);
    return ref;
}

char* RowTable::Allocate(std::size_t bytes, uint64_t& block, uint64_t& offset) {
    if (m_ownBlock == SIZE_MAX || m_blocks[m_ownBlock].capacity - m_blocks[m_ownBlock].used < bytes) {
        const std::size_t previous = m_ownBlock == SIZE_MAX ? 0 : m_blocks[m_ownBlock].capacity;
        std::size_t capacity = std::clamp(previous * 2, kFirstOwnBlock, kLargestOwnBlock);
        capacity = std::max(capacity, bytes);
        if (m_blocks.size() >= kMaxBlocks)
            throw std::length_error("row table store exhausted");
        Block fresh;
        fresh.own = text::AllocateLargeBytes(capacity);
        fresh.capacity = capacity;
        m_blocks.push_back(std::move(fresh));
        m_ownBlock = m_blocks.size() - 1;
    }
    Block& own = m_blocks[m_ownBlock];
    block = m_ownBlock;
    offset = own.used;
    own.used += bytes;
    return own.own.get() + offset;
}

RowTable::CellRef RowTable::StoreCopy(std::string_view text) {
    uint64_t block = 0;
    uint64_t offset = 0;
    if (text.size() < kLongLength) {
        std::memcpy(Allocate(text.size(), block, offset), text.data(), text.size());
        return StoredRef(block, offset, text.size());
    }
    char* place = Allocate(text.size() + 8, block, offset);
    const uint64_t length = text.size();
    std::memcpy(place, &length, 8);
    std::memcpy(place + 8, text.data(), text.size());
    return StoredRef(block, offset, kLongLength);
}

RowTable::CellRef RowTable::Store(std::string_view text) {
    if (text.size() <= kInlineBytes) {
        // Assembled in a register and stored once: bytes stored one by one and then read as one
        // word stall the processor (the store cannot be forwarded), and most cells are inline.
        uint64_t value = uint64_t{kInlineFlag | text.size()} << 56;
        for (std::size_t k = 0; k < text.size(); ++k)
            value |= uint64_t{static_cast<unsigned char>(text[k])} << (8 * k);
        CellRef ref;
        std::memcpy(ref.bytes, &value, 8);
        return ref;
    }
    return StoreCopy(text);
}

void RowTable::Forget(const CellRef& ref) {
    if (!IsInline(ref.bytes))
        m_deadBytes += Text(ref).size();
}

uint32_t RowTable::AddSource(SourceEncoding encoding) {
    m_sources.push_back(encoding);
    return static_cast<uint32_t>(m_sources.size() - 1);
}

std::size_t RowTable::AppendRow(std::size_t slots, uint32_t source) {
    m_rows.push_back({m_cells.size(), static_cast<uint32_t>(slots), source});
    m_cells.resize(m_cells.size() + slots);
    return m_rows.size() - 1;
}

std::size_t RowTable::AppendRow(std::span<const std::string_view> cells, uint32_t source) {
    m_rows.push_back({m_cells.size(), static_cast<uint32_t>(cells.size()), source});
    for (const std::string_view cell : cells)
        m_cells.push_back(Store(cell));
    return m_rows.size() - 1;
}

std::size_t RowTable::AppendRow(const ListRow& cells, uint32_t source) {
    const std::size_t row = AppendRow(cells.size(), source);
    for (std::size_t slot = 0; slot < cells.size(); ++slot)
        m_cells[m_rows[row].first + slot] = Store(cells[slot]);
    return row;
}

RowTable::CellRef* RowTable::MakeRoom(std::size_t row, std::size_t slots) {
    RowCells& r = m_rows[row];
    if (slots > r.count) {
        if (r.first + r.count == m_cells.size()) {
            m_cells.resize(r.first + slots);
        } else {
            // The row's cells move to the end; their old places are dead.
            const std::size_t first = m_cells.size();
            m_cells.resize(first + slots);
            std::copy_n(m_cells.begin() + static_cast<std::ptrdiff_t>(r.first), r.count,
                        m_cells.begin() + static_cast<std::ptrdiff_t>(first));
            m_deadBytes += r.count * sizeof(CellRef);
            r.first = first;
        }
        r.count = static_cast<uint32_t>(slots);
    }
    return &m_cells[r.first];
}

void RowTable::SetCell(std::size_t row, std::size_t slot, std::string_view text) {
    CellRef* cells = MakeRoom(row, slot + 1);
    const CellRef fresh = Store(text);
    Forget(cells[slot]);
    // Store never touches m_cells, so cells still points at the row.
    cells[slot] = fresh;
    CompactIfWasteful();
}

void RowTable::ShareCell(std::size_t row, std::size_t slot, std::size_t fromRow, std::size_t fromSlot) {
    const CellRef from =
        fromSlot < m_rows[fromRow].count ? m_cells[m_rows[fromRow].first + fromSlot] : CellRef{};
    CellRef* cells = MakeRoom(row, slot + 1);
    Forget(cells[slot]);
    cells[slot] = from;
}

bool RowTable::SetRow(std::size_t row, const ListRow& cells) {
    if (row >= size())
        return false;
    RowCells& r = m_rows[row];
    for (std::size_t slot = 0; slot < r.count; ++slot)
        Forget(m_cells[r.first + slot]);
    if (cells.size() > r.count) {
        m_deadBytes += r.count * sizeof(CellRef);
        r.first = m_cells.size();
        m_cells.resize(m_cells.size() + cells.size());
    }
    r.count = static_cast<uint32_t>(cells.size());
    for (std::size_t slot = 0; slot < cells.size(); ++slot)
        m_cells[r.first + slot] = Store(cells[slot]);
    CompactIfWasteful();
    return true;
}

bool RowTable::InsertRow(std::size_t at, const ListRow& cells) {
    if (at > size())
        return false;
    AppendRow(cells);
    std::rotate(m_rows.begin() + static_cast<std::ptrdiff_t>(at), m_rows.end() - 1, m_rows.end());
    return true;
}

bool RowTable::EraseRow(std::size_t at) {
    if (at >= size())
        return false;
    std::vector<bool> keep(size(), true);
    keep[at] = false;
    KeepRows(keep);
    return true;
}

void RowTable::KeepRows(const std::vector<bool>& keep) {
    std::size_t kept = 0;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        if (keep[r]) {
            m_rows[kept++] = m_rows[r];
        } else {
            for (std::size_t slot = 0; slot < m_rows[r].count; ++slot)
                Forget(m_cells[m_rows[r].first + slot]);
            m_deadBytes += m_rows[r].count * sizeof(CellRef);
        }
    }
    m_rows.resize(kept);
    CompactIfWasteful();
}

void RowTable::Reorder(std::span<const uint32_t> order) {
    // Into a second list: reading the rows in their new order and writing them one after the
    // other is faster than following the permutation's cycles in place.
    decltype(m_rows) rows;
    rows.reserve(order.size());
    for (const uint32_t row : order)
        rows.push_back(m_rows[row]);
    m_rows = std::move(rows);
}

void RowTable::InsertSlotInEveryRow(std::size_t slot, std::string_view text) {
    const CellRef inserted = Store(text);
    decltype(m_cells) cells;
    cells.reserve(m_cells.size() + m_rows.size() * (slot + 1));
    for (RowCells& r : m_rows) {
        const std::size_t first = cells.size();
        const auto begin = m_cells.begin() + static_cast<std::ptrdiff_t>(r.first);
        const std::size_t before = std::min<std::size_t>(slot, r.count);
        cells.insert(cells.end(), begin, begin + static_cast<std::ptrdiff_t>(before));
        cells.resize(first + slot);
        cells.push_back(inserted);
        cells.insert(cells.end(), begin + static_cast<std::ptrdiff_t>(before), begin + r.count);
        r.first = first;
        r.count = static_cast<uint32_t>(cells.size() - first);
    }
    m_cells = std::move(cells);
}

void RowTable::CompactIfWasteful() {
    if (m_deadBytes < kCompactAtLeast)
        return;
    std::size_t owned = m_cells.size() * sizeof(CellRef);
    for (const Block& block : m_blocks)
        owned += block.used;
    if (m_deadBytes * 2 < owned)
        return;
    // Every text moves to fresh blocks, in row order (a text cells share is copied for each).
    RowTable compact;
    compact.m_sources = m_sources;
    compact.reserve(size(), m_cells.size() / std::max<std::size_t>(1, size()));
    for (std::size_t r = 0; r < size(); ++r) {
        const std::size_t row = compact.AppendRow(m_rows[r].count, m_rows[r].source);
        for (std::size_t slot = 0; slot < m_rows[r].count; ++slot) {
            const CellRef& ref = m_cells[m_rows[r].first + slot];
            CellRef& target = compact.m_cells[compact.m_rows[row].first + slot];
            target = IsInline(ref.bytes) || Text(ref).empty() ? ref : compact.StoreCopy(Text(ref));
        }
    }
    *this = std::move(compact);
}

bool operator==(const RowTable& a, const RowTable& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t r = 0; r < a.size(); ++r)
        if (!(a[r] == b[r]))
            return false;
    return true;
}

}  // namespace morvalen
