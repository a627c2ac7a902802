#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "table/ListRow.h"
#include "text/LargeMemory.h"

namespace morvalen {

class RowTable;

// The layout of a cell reference (see RowTable): 8 bytes, read as a little-endian number.
namespace cell_ref {
static_assert(std::endian::native == std::endian::little,
              "cell references are read as little-endian numbers");
inline constexpr std::size_t kInlineBytes = 7;
inline constexpr unsigned char kInlineFlag = 0x80;
inline constexpr uint64_t kOffsetBits = 28;
inline constexpr uint64_t kBlockBits = 12;
inline constexpr uint64_t kLengthShift = kOffsetBits + kBlockBits;
inline constexpr uint64_t kOffsetMask = (uint64_t{1} << kOffsetBits) - 1;
inline constexpr uint64_t kBlockMask = (uint64_t{1} << kBlockBits) - 1;
inline constexpr uint64_t kLengthMask = (uint64_t{1} << 23) - 1;
// A length this large stands in front of the text instead.
inline constexpr uint64_t kLongLength = kLengthMask;

inline uint64_t Number(const char (&bytes)[8]) {
    uint64_t value = 0;
    std::memcpy(&value, bytes, 8);
    return value;
}

inline bool IsInline(const char (&bytes)[8]) {
    return (static_cast<unsigned char>(bytes[7]) & kInlineFlag) != 0;
}
}  // namespace cell_ref

// How the cells of a row are decoded for display, decided for the file the row came from.
enum class SourceEncoding : uint8_t {
    PerCell,     // each cell on its own (see CellEncoding)
    Cp1252File,  // the file was not UTF-8 as a whole: every cell is code page 1252
};

// One row of a RowTable, read in place. Valid while the table is not changed.
class RowView {
  public:
    RowView(const RowTable& table, std::size_t row) : m_table(&table), m_row(row) {}

    // The slots the row holds; a slot past the end reads as empty.
    std::size_t size() const;
    std::string_view operator[](std::size_t slot) const;
    bool empty() const { return size() == 0; }
    ListRow ToListRow() const;
    SourceEncoding Encoding() const;

    friend bool operator==(RowView a, RowView b);
    friend bool operator==(RowView a, const ListRow& b);

  private:
    const RowTable* m_table;
    std::size_t m_row;
};

inline std::string_view SlotText(RowView row, std::size_t slot) {
    return row[slot];
}

// The rows of a list, stored compactly: every cell is one 8-byte reference, either holding a
// text of up to 7 bytes itself or pointing into the table's byte store, a chain of blocks the
// table owns. No cell costs an allocation of its own. A changed cell gets its new text at the
// end of the store; the store is compacted when such dead bytes are many.
//
// Cells that many rows have alike (those of the message a signal is sent in) can be held once,
// by a group: a row of a group holds its first slots itself and reads the slots from the
// group's first slot on from the group.
class RowTable {
  public:
    static constexpr uint32_t kNoGroup = 0xFFFFFFFFu;

    RowTable();
    RowTable(std::initializer_list<ListRow> rows);
    RowTable(const RowTable& other);
    RowTable(RowTable&& other) noexcept;
    RowTable& operator=(const RowTable& other);
    RowTable& operator=(RowTable&& other) noexcept;
    ~RowTable();

    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    void clear();
    // Room for rows with about cellsPerRow cells each, so that a fill does not grow in steps.
    void reserve(std::size_t rows, std::size_t cellsPerRow = 0);

    RowView operator[](std::size_t row) const { return RowView(*this, row); }
    RowView front() const { return (*this)[0]; }

    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = RowView;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = RowView;

        Iterator(const RowTable& table, std::size_t row) : m_table(&table), m_row(row) {}
        RowView operator*() const { return RowView(*m_table, m_row); }
        Iterator& operator++() {
            ++m_row;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++m_row;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_row == other.m_row; }

      private:
        const RowTable* m_table;
        std::size_t m_row;
    };
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size()); }

    // The text of a cell; empty past the row's end. Valid while the table is not changed.
    std::string_view Cell(std::size_t row, std::size_t slot) const {
        const RowCells& r = m_rows[row];
        if (slot < r.cells.count)
            return Text(m_cells[r.cells.first + slot]);
        return (r.link & kGroupLink) == 0 ? std::string_view() : GroupCell(r.link & ~kGroupLink, slot);
    }
    std::size_t SlotCount(std::size_t row) const;
    // A copy of the row, for an editor to change and give back with SetRow; empty past the end.
    ListRow Row(std::size_t row) const { return row < size() ? (*this)[row].ToListRow() : ListRow(); }

    // Appends a row of slots empty cells from the given source (see AddSource); returns its position.
    std::size_t AppendRow(std::size_t slots, uint32_t source = 0);
    std::size_t AppendRow(std::span<const std::string_view> cells, uint32_t source = 0);
    std::size_t AppendRow(const ListRow& cells, uint32_t source = 0);
    // A cell of a row being appended that takes the text of another cell of the table, sharing
    // its bytes as ShareCell does.
    struct SharedCell {
        std::size_t slot;
        std::size_t fromRow;
        std::size_t fromSlot;
    };
    // Appends a row of group's source holding cells and reading the slots past them from group;
    // the shared cells take the texts they name instead of the ones cells give them.
    std::size_t AppendGroupRow(std::span<const std::string_view> cells, uint32_t group,
                               std::span<const SharedCell> shared = {});
    void push_back(const ListRow& row) { AppendRow(row); }
    void pop_back() { m_rows.pop_back(); }

    // Sets a cell, growing a row that holds fewer slots; its text is copied into the store. A row
    // grown into its group's slots keeps their texts as its own: the group's other rows keep theirs.
    void SetCell(std::size_t row, std::size_t slot, std::string_view text);
    // Gives a cell the text of another cell of this table, sharing its bytes.
    void ShareCell(std::size_t row, std::size_t slot, std::size_t fromRow, std::size_t fromSlot);

    // A group of rows from source holding cells for the slots from firstSlot on (a row of it
    // holds fewer slots itself); returns its number.
    uint32_t AddGroup(std::size_t firstSlot, std::span<const std::string_view> cells, uint32_t source = 0);
    std::size_t GroupCount() const { return m_groups.size(); }
    // The group a row reads its later slots from; kNoGroup for none.
    uint32_t RowGroup(std::size_t row) const {
        const uint32_t link = m_rows[row].link;
        return (link & kGroupLink) != 0 ? link & ~kGroupLink : kNoGroup;
    }
    // The text of a group's cell; empty outside its slots. Read in place, not through a copy of
    // the reference (GroupRef): a short text lives inside its reference.
    std::string_view GroupCell(uint32_t group, std::size_t slot) const {
        const Group& g = m_groups[group];
        const std::size_t k = slot - g.firstSlot;  // huge below the group's slots
        return k < g.cells.count ? Text(m_cells[g.cells.first + k]) : std::string_view();
    }
    // Sets a cell of a group, for every row of it; a group grows to hold slot.
    void SetGroupCell(uint32_t group, std::size_t slot, std::string_view text);
    // Gives a cell of a group the text of fromGroup's cell in the same slot, sharing its bytes.
    void ShareGroupCell(uint32_t group, std::size_t slot, uint32_t fromGroup);

    // Replaces a row's cells by row's, keeping its source and leaving its group. These three
    // change nothing and return false for a position past the table (an insert may go at its end).
    bool SetRow(std::size_t row, const ListRow& cells);
    bool InsertRow(std::size_t at, const ListRow& cells);
    bool EraseRow(std::size_t at);
    // Keeps the rows whose keep flag is set, in their order.
    void KeepRows(const std::vector<bool>& keep);
    // Puts the rows in the given order: row k becomes the row that was at order[k]. order is a
    // permutation of all rows.
    void Reorder(std::span<const uint32_t> order);
    // Inserts a cell holding text at slot in every row; a shorter row is first grown to slot cells.
    void InsertSlotInEveryRow(std::size_t slot, std::string_view text);

    // A source of rows (one per file read) and how its rows are decoded. Source 0, the default
    // of every row, decodes per cell.
    uint32_t AddSource(SourceEncoding encoding);
    SourceEncoding RowEncoding(std::size_t row) const { return m_sources[RowSource(row)]; }
    // The source a row came from: rows of one file read share it.
    uint32_t RowSource(std::size_t row) const {
        const uint32_t link = m_rows[row].link;
        return (link & kGroupLink) != 0 ? m_groups[link & ~kGroupLink].source : link;
    }
    // Decides afresh how the rows of source are decoded (a file is known to be UTF-8 only once
    // it was read to its end).
    void SetSourceEncoding(uint32_t source, SourceEncoding encoding) { m_sources[source] = encoding; }

    friend bool operator==(const RowTable& a, const RowTable& b);

  private:
    // Cells m_cells[first] to m_cells[first + count - 1]; positions in 32 bits keep a row small.
    struct CellSpan {
        uint32_t first;
        uint32_t count;
    };
    // A row's link is its source, or kGroupLink and its group, which knows the source: 12 bytes
    // a row.
    static constexpr uint32_t kGroupLink = 0x80000000u;
    struct RowCells {
        CellSpan cells;  // the slots the row holds itself, from slot 0 on
        uint32_t link;
    };
    struct Group {
        CellSpan cells;
        uint32_t firstSlot;  // the slot of its first cell
        uint32_t source;
    };
    // One cell: 8 bytes. The last byte has its high bit set when the cell holds its text (up to
    // 7 bytes, the length in the low bits of the last byte); otherwise the 8 bytes, read as a
    // little-endian number, hold offset (bits 0-27) and block (bits 28-39) of the text in the
    // store and its length (bits 40-62; all ones: the length stands in 8 bytes before the text).
    struct CellRef {
        char bytes[8] = {};
    };
    struct Block {
        text::LargeBytes own;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };

    std::string_view Text(const CellRef& ref) const;
    CellRef RefAt(std::size_t row, std::size_t slot) const;
    CellRef GroupRef(uint32_t group, std::size_t slot) const;
    static std::string_view LongText(const char* text);
    CellRef Store(std::string_view text);
    CellRef StoreCopy(std::string_view text);
    char* Allocate(std::size_t bytes, uint64_t& block, uint64_t& offset);
    CellRef StoredRef(uint64_t block, uint64_t offset, uint64_t length) const;
    CellSpan CellsAtEnd(std::size_t count) const;
    CellSpan NewCells(std::size_t count);
    CellRef* MakeRoom(CellSpan& span, std::size_t slots);
    CellRef* MakeRoom(std::size_t row, std::size_t slots);
    void LeaveGroup(std::size_t row);
    void Forget(const CellRef& ref);
    void CompactIfWasteful();
    void CopyFrom(const RowTable& other);

    text::LargeVector<RowCells> m_rows;
    text::LargeVector<CellRef> m_cells;
    std::vector<Group> m_groups;
    std::vector<Block> m_blocks;
    std::vector<SourceEncoding> m_sources;
    std::size_t m_ownBlock = SIZE_MAX;
    std::size_t m_deadBytes = 0;  // store bytes and cells no row refers to any more
};

// Read on every paint and every sort key: defined here so that callers inline them.
inline std::string_view RowTable::Text(const CellRef& ref) const {
    using namespace cell_ref;
    if (IsInline(ref.bytes))
        return std::string_view(ref.bytes, static_cast<unsigned char>(ref.bytes[7]) & ~kInlineFlag);
    const uint64_t value = Number(ref.bytes);
    const uint64_t length = (value >> kLengthShift) & kLengthMask;
    if (length == 0)
        return {};
    const char* text = m_blocks[(value >> kOffsetBits) & kBlockMask].own.get() + (value & kOffsetMask);
    return length != kLongLength ? std::string_view(text, length) : LongText(text);
}

inline std::size_t RowView::size() const {
    return m_table->SlotCount(m_row);
}

inline std::string_view RowView::operator[](std::size_t slot) const {
    return m_table->Cell(m_row, slot);
}

}  // namespace morvalen
