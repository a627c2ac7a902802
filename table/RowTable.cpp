/*
 * Stores a table's rows compactly. Each cell is an 8-byte CellRef in one shared m_cells vector,
 * and each row owns a contiguous span of it. A text too long to sit inside its reference lives in
 * append-only blocks. A row may belong to a group whose cells supply the slots past the row's own
 * span. Edits never free memory in place: they add to m_deadBytes, and CompactIfWasteful rebuilds
 * the table through CopyFrom once the waste is large.
 */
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
// Block capacities start at 64 KiB and double with each new block, e.g. 64, 128, 256 KiB, up to
// kLargestOwnBlock.
constexpr std::size_t kFirstOwnBlock = 64 * 1024;
// The offset of a text in its block has kOffsetBits.
constexpr std::size_t kLargestOwnBlock = std::size_t{1} << kOffsetBits;
// Dead bytes are collected once they outweigh this and half of what the table holds.
constexpr std::size_t kCompactAtLeast = 1 << 20;

// Rows are equal when they hold the same number of slots with the same texts.
template <class Row>
bool SameCells(RowView a, const Row& b) {
    // Slot counts must match exactly, so ["a"] and ["a", ""] are unequal even though a missing
    // slot reads as empty.
    if (a.size() != b.size())
        return false;
    for (std::size_t slot = 0; slot < a.size(); ++slot)
        if (a[slot] != std::string_view(b[slot]))
            return false;
    return true;
}

// The bytes of a text of up to 7 bytes as a little-endian number, read without a loop: two
// loads that may overlap cover 4 to 7 bytes, three single bytes cover 1 to 3.
uint64_t InlineBytes(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    if (size >= 4) {
        uint32_t low = 0;
        uint32_t high = 0;
        std::memcpy(&low, bytes, 4);
        std::memcpy(&high, bytes + size - 4, 4);
        // For 6 bytes, low holds bytes 0 to 3 and high holds bytes 2 to 5 shifted up 16 bits;
        // bytes 2 and 3 land in the same place twice, so OR-ing them changes nothing.
        return uint64_t{low} | (uint64_t{high} << (8 * (size - 4)));
    }
    if (size == 0)
        return 0;
    // For 1 byte all three terms are byte 0, for 2 they are bytes 0, 1, 1, and for 3 they are
    // bytes 0, 1, 2.
    return uint64_t{bytes[0]} | (uint64_t{bytes[size / 2]} << (8 * (size / 2))) |
           (uint64_t{bytes[size - 1]} << (8 * (size - 1)));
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

// Copies the rows and groups of other, every text into this table's store (a text cells share
// is copied for each).
void RowTable::CopyFrom(const RowTable& other) {
    clear();
    // Groups are copied before rows and in their order, and the source list is copied whole, so
    // each row's link keeps naming the same group or source index.
    m_sources = other.m_sources;
    // Reserves the source's average number of cells per row; max(1, ...) avoids a division by zero
    // for an empty table.
    reserve(other.size(), other.m_cells.size() / std::max<std::size_t>(1, other.size()));
    const auto copyCells = [&](CellSpan from, CellSpan to) {
        for (std::size_t k = 0; k < from.count; ++k) {
            const CellRef& ref = other.m_cells[from.first + k];
            // Inline references carry their text and are copied as they are. Stored texts are
            // copied into this table's blocks, which leaves behind bytes no cell reaches any more.
            m_cells[to.first + k] =
                IsInline(ref.bytes) || other.Text(ref).empty() ? ref : StoreCopy(other.Text(ref));
        }
    };
    m_groups.reserve(other.m_groups.size());
    for (const Group& group : other.m_groups) {
        m_groups.push_back({NewCells(group.cells.count), group.firstSlot, group.source});
        copyCells(group.cells, m_groups.back().cells);
    }
    for (const RowCells& r : other.m_rows) {
        m_rows.push_back({NewCells(r.cells.count), r.link});
        copyCells(r.cells, m_rows.back().cells);
    }
}

void RowTable::clear() {
    m_rows.clear();
    m_cells.clear();
    m_groups.clear();
    m_blocks.clear();
    m_sources.assign(1, SourceEncoding::PerCell);
    m_ownBlock = SIZE_MAX;
    m_deadBytes = 0;
}

void RowTable::reserve(std::size_t rows, std::size_t cellsPerRow) {
    m_rows.reserve(rows);
    m_cells.reserve(rows * cellsPerRow);
}

std::size_t RowTable::SlotCount(std::size_t row) const {
    const RowCells& r = m_rows[row];
    // Own cells cover slots below count, and the group covers slots from firstSlot on. A row with
    // 3 own cells in a group of 9 cells from slot 14 has max(3, 23) = 23 slots.
    if ((r.link & kGroupLink) == 0)
        return r.cells.count;
    const Group& group = m_groups[r.link & ~kGroupLink];
    return std::max<std::size_t>(r.cells.count, group.firstSlot + group.cells.count);
}

RowTable::CellRef RowTable::GroupRef(uint32_t group, std::size_t slot) const {
    if (group == kNoGroup)
        return {};
    const Group& g = m_groups[group];
    // Unsigned, so a slot below firstSlot wraps to a huge k and reads as the default CellRef, as a
    // slot past the group's end does.
    const std::size_t k = slot - g.firstSlot;
    return k < g.cells.count ? m_cells[g.cells.first + k] : CellRef{};
}

RowTable::CellRef RowTable::RefAt(std::size_t row, std::size_t slot) const {
    const RowCells& r = m_rows[row];
    return slot < r.cells.count ? m_cells[r.cells.first + slot] : GroupRef(RowGroup(row), slot);
}

std::string_view RowTable::LongText(const char* text) {
    uint64_t length = 0;
    // A long text is stored as an 8-byte length followed by its bytes; its reference holds
    // kLongLength in place of the length.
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
        // A text larger than the capped size gets a block of exactly its own size; the unused tail
        // of the previous block stays unused.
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
    // Short texts keep their length in the reference; from kLongLength bytes on, the length moves
    // into an 8-byte prefix in the block.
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
    // Texts of up to kInlineBytes bytes live in the reference itself, with kInlineFlag and the
    // length in its top byte; no block is touched.
    if (text.size() <= kInlineBytes) {
        // Assembled in a register and stored once: bytes stored one by one and then read as one
        // word stall the processor (the store cannot be forwarded), and most cells are inline.
        const uint64_t value = InlineBytes(text) | (uint64_t{kInlineFlag | text.size()} << 56);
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
    // A row's link holds either a source index or kGroupLink plus a group index, so sources must
    // stay below kGroupLink.
    if (m_sources.size() >= kGroupLink)
        throw std::length_error("row table sources exhausted");
    m_sources.push_back(encoding);
    return static_cast<uint32_t>(m_sources.size() - 1);
}

// The place of count cells to be appended to m_cells.
RowTable::CellSpan RowTable::CellsAtEnd(std::size_t count) const {
    const std::size_t first = m_cells.size();
    if (first + count > UINT32_MAX)
        throw std::length_error("row table cells exhausted");
    return {static_cast<uint32_t>(first), static_cast<uint32_t>(count)};
}

// Empty cells at the end of m_cells.
RowTable::CellSpan RowTable::NewCells(std::size_t count) {
    const CellSpan span = CellsAtEnd(count);
    m_cells.resize(m_cells.size() + count);
    return span;
}

std::size_t RowTable::AppendRow(std::size_t slots, uint32_t source) {
    m_rows.push_back({NewCells(slots), source});
    return m_rows.size() - 1;
}

std::size_t RowTable::AppendRow(std::span<const std::string_view> cells, uint32_t source) {
    // Appended one by one rather than made empty and then set: the fill of a big file appends
    // a row at a time.
    const CellSpan span = CellsAtEnd(cells.size());
    for (const std::string_view cell : cells)
        m_cells.push_back(Store(cell));
    m_rows.push_back({span, source});
    return m_rows.size() - 1;
}

std::size_t RowTable::AppendGroupRow(std::span<const std::string_view> cells, uint32_t group,
                                     std::span<const SharedCell> shared) {
    const std::size_t row = AppendRow(cells);
    // The shared cells then take the same references as other rows' cells, so one stored text
    // serves both.
    m_rows[row].link = kGroupLink | group;
    for (const SharedCell& cell : shared)
        ShareCell(row, cell.slot, cell.fromRow, cell.fromSlot);
    return row;
}

std::size_t RowTable::AppendRow(const ListRow& cells, uint32_t source) {
    const std::size_t row = AppendRow(cells.size(), source);
    for (std::size_t slot = 0; slot < cells.size(); ++slot)
        m_cells[m_rows[row].cells.first + slot] = Store(cells[slot]);
    return row;
}

RowTable::CellRef* RowTable::MakeRoom(CellSpan& span, std::size_t slots) {
    if (slots > span.count) {
        // A span already at the end grows in place; otherwise it is copied to the end. A row of 4
        // cells asked for 6 moves there as 6 cells and leaves 4 dead references. A request for no
        // more than count returns the span unchanged.
        if (span.first + span.count == m_cells.size()) {
            NewCells(slots - span.count);
        } else {
            // The cells move to the end; their old places are dead.
            const CellSpan moved = NewCells(slots);
            std::copy_n(m_cells.begin() + span.first, span.count, m_cells.begin() + moved.first);
            m_deadBytes += span.count * sizeof(CellRef);
            span.first = moved.first;
        }
        span.count = static_cast<uint32_t>(slots);
    }
    return &m_cells[span.first];
}

// The row's new cells take the texts its group gave those slots, so that it reads as before.
RowTable::CellRef* RowTable::MakeRoom(std::size_t row, std::size_t slots) {
    const std::size_t before = m_rows[row].cells.count;
    CellRef* cells = MakeRoom(m_rows[row].cells, slots);
    const uint32_t group = RowGroup(row);
    // Without this, a slot that read from the group would read as a default cell once the row's
    // own span covered it.
    if (group != kNoGroup)
        for (std::size_t slot = before; slot < slots; ++slot)
            cells[slot] = GroupRef(group, slot);
    return cells;
}

// The row holds every slot itself from then on.
void RowTable::LeaveGroup(std::size_t row) {
    MakeRoom(row, SlotCount(row));
    m_rows[row].link = RowSource(row);
}

void RowTable::SetCell(std::size_t row, std::size_t slot, std::string_view text) {
    CellRef* cells = MakeRoom(row, slot + 1);
    const CellRef fresh = Store(text);
    // The new text is stored before the old one counts as dead, so a Store that throws leaves the
    // count unchanged; after compaction, cells must not be used.
    Forget(cells[slot]);
    // Store never touches m_cells, so cells still points at the row.
    cells[slot] = fresh;
    CompactIfWasteful();
}

void RowTable::ShareCell(std::size_t row, std::size_t slot, std::size_t fromRow, std::size_t fromSlot) {
    // The reference is read before MakeRoom, whose growth of m_cells could move the source cell.
    const CellRef from = RefAt(fromRow, fromSlot);
    CellRef* cells = MakeRoom(row, slot + 1);
    Forget(cells[slot]);
    cells[slot] = from;
}

uint32_t RowTable::AddGroup(std::size_t firstSlot, std::span<const std::string_view> cells, uint32_t source) {
    if (m_groups.size() >= kGroupLink)
        throw std::length_error("row table groups exhausted");
    m_groups.push_back({NewCells(cells.size()), static_cast<uint32_t>(firstSlot), source});
    CellRef* own = &m_cells[m_groups.back().cells.first];
    for (std::size_t k = 0; k < cells.size(); ++k)
        own[k] = Store(cells[k]);
    return static_cast<uint32_t>(m_groups.size() - 1);
}

void RowTable::SetGroupCell(uint32_t group, std::size_t slot, std::string_view text) {
    Group& g = m_groups[group];
    // A slot before the group's first slot is ignored. A set cell changes what every row of the
    // group reads, unless the row has its own cell at that slot.
    if (slot < g.firstSlot)
        return;
    const CellRef fresh = Store(text);
    CellRef* cells = MakeRoom(g.cells, slot - g.firstSlot + 1);
    Forget(cells[slot - g.firstSlot]);
    cells[slot - g.firstSlot] = fresh;
    CompactIfWasteful();
}

void RowTable::ShareGroupCell(uint32_t group, std::size_t slot, uint32_t fromGroup) {
    Group& g = m_groups[group];
    if (slot < g.firstSlot)
        return;
    const CellRef from = GroupRef(fromGroup, slot);
    CellRef* cells = MakeRoom(g.cells, slot - g.firstSlot + 1);
    Forget(cells[slot - g.firstSlot]);
    cells[slot - g.firstSlot] = from;
}

bool RowTable::SetRow(std::size_t row, const ListRow& cells) {
    if (row >= size())
        return false;
    RowCells& r = m_rows[row];
    for (std::size_t slot = 0; slot < r.cells.count; ++slot)
        Forget(m_cells[r.cells.first + slot]);
    // A longer row moves to a new span and abandons its old references; a shorter or equal one
    // reuses the front of its span.
    if (cells.size() > r.cells.count) {
        m_deadBytes += r.cells.count * sizeof(CellRef);
        r.cells = NewCells(cells.size());
    }
    r.cells.count = static_cast<uint32_t>(cells.size());
    // Resetting the link takes the row out of its group, so slots past the new cells read as a
    // default reference, not as the group's.
    r.link = RowSource(row);
    for (std::size_t slot = 0; slot < cells.size(); ++slot)
        m_cells[r.cells.first + slot] = Store(cells[slot]);
    CompactIfWasteful();
    return true;
}

bool RowTable::InsertRow(std::size_t at, const ListRow& cells) {
    if (at > size())
        return false;
    AppendRow(cells);
    // The row is appended, then rotated into place, which moves only row entries, never cells;
    // when at equals size(), the row stays last.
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

// keep needs one entry per row. Kept rows keep their order, and dropped rows' texts and references
// count as dead. Groups stay even when no row uses them.
void RowTable::KeepRows(const std::vector<bool>& keep) {
    std::size_t kept = 0;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        if (keep[r]) {
            m_rows[kept++] = m_rows[r];
        } else {
            const CellSpan cells = m_rows[r].cells;
            for (std::size_t slot = 0; slot < cells.count; ++slot)
                Forget(m_cells[cells.first + slot]);
            m_deadBytes += cells.count * sizeof(CellRef);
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
    // The slots after it move: no row reads them from a group any more.
    for (std::size_t row = 0; row < size(); ++row)
        if (RowGroup(row) != kNoGroup)
            LeaveGroup(row);
    const CellRef inserted = Store(text);
    decltype(m_cells) cells;
    cells.reserve(m_cells.size() + m_rows.size() * (slot + 1));
    for (RowCells& r : m_rows) {
        const std::size_t first = cells.size();
        const auto begin = m_cells.begin() + r.cells.first;
        const std::size_t before = std::min<std::size_t>(slot, r.cells.count);
        cells.insert(cells.end(), begin, begin + static_cast<std::ptrdiff_t>(before));
        // A row shorter than slot is padded with default cells. A row of 3 cells with slot 5
        // becomes 3 copied, 2 padded and the new cell: 6 in all. A row of 8 with slot 2 becomes 9.
        cells.resize(first + slot);
        cells.push_back(inserted);
        cells.insert(cells.end(), begin + static_cast<std::ptrdiff_t>(before), begin + r.cells.count);
        if (cells.size() > UINT32_MAX)
            throw std::length_error("row table cells exhausted");
        r.cells = {static_cast<uint32_t>(first), static_cast<uint32_t>(cells.size() - first)};
    }
    // The rebuilt vector drops the references of abandoned spans; the groups go because no row
    // links to them any more.
    m_cells = std::move(cells);
    m_groups.clear();
}

void RowTable::CompactIfWasteful() {
    // Compacts only when dead bytes reach 1 MiB and at least half of what references and used
    // block space hold. 3 MiB dead of 5 MiB owned compacts; 2 MiB of 5 MiB does not.
    if (m_deadBytes < kCompactAtLeast)
        return;
    std::size_t owned = m_cells.size() * sizeof(CellRef);
    for (const Block& block : m_blocks)
        owned += block.used;
    if (m_deadBytes * 2 < owned)
        return;
    // Every text moves to fresh blocks.
    RowTable compact;
    // The copy takes only live texts, a shared text once per cell, in fresh blocks; pointers into
    // the old cells are void afterwards.
    compact.CopyFrom(*this);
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
