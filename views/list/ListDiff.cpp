#include "views/list/ListDiff.h"

#include <string_view>
#include <unordered_map>

#include "formats/dbc/CanRowIndex.h"
#include "table/CanSlots.h"
#include "text/FileIo.h"
#include "views/list/CellText.h"
#include "views/list/FillRequest.h"
#include "views/list/ListFill.h"

namespace morvalen {
namespace {

// What identifies the record in its list, and how a reader names it.
struct Identity {
    std::string key;
    std::string name;
};

Identity IdentityOf(const ShownList& shown, RowView row) {
    if (shown.category != Category::Can) {
        std::string name = CellUtf8(row, 0, shown.encoding);
        return {std::string(row[0]), std::move(name)};
    }
    const std::string_view bareName = CanRowIndex::BareName(row[kCanSlotName]);
    const std::string_view hex = row[kCanSlotIdHex];
    std::string name = std::string(hex.empty() ? row[kCanSlotId] : hex) + " " + std::string(bareName);
    return {std::string(row[kCanSlotId]) + '\t' + std::string(bareName), std::move(name)};
}

// The key of each row with the number of rows of the same identity before it.
std::vector<Identity> Identities(const ShownList& shown) {
    std::vector<Identity> identities;
    identities.reserve(shown.rows.size());
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t row = 0; row < shown.rows.size(); ++row) {
        Identity identity = IdentityOf(shown, shown.rows[row]);
        const std::size_t before = seen[identity.key]++;
        if (before > 0) {
            identity.key += '\n' + std::to_string(before);
            identity.name += " #" + std::to_string(before + 1);
        }
        identities.push_back(std::move(identity));
    }
    return identities;
}

// The slot each column title shows in shown; none for a title it lacks.
std::unordered_map<std::string, std::size_t> SlotsByTitle(const ShownList& shown) {
    std::unordered_map<std::string, std::size_t> slots;
    for (std::size_t c = 0; c < shown.columns.size(); ++c)
        slots.emplace(shown.columns[c].title, SlotOfColumn(shown.columns, c));
    return slots;
}

struct ColumnPair {
    std::string title;
    std::ptrdiff_t before;  // slot in the first list, -1 for none
    std::ptrdiff_t after;
};

std::vector<ColumnPair> PairColumns(const ShownList& before, const ShownList& after) {
    const auto slotsBefore = SlotsByTitle(before);
    const auto slotsAfter = SlotsByTitle(after);
    const auto slotIn = [](const std::unordered_map<std::string, std::size_t>& slots,
                           const std::string& title) {
        const auto found = slots.find(title);
        return found == slots.end() ? std::ptrdiff_t{-1} : static_cast<std::ptrdiff_t>(found->second);
    };
    std::vector<ColumnPair> pairs;
    for (const ColumnSpec& column : before.columns)
        pairs.push_back({column.title, slotIn(slotsBefore, column.title), slotIn(slotsAfter, column.title)});
    for (const ColumnSpec& column : after.columns)
        if (!slotsBefore.contains(column.title))
            pairs.push_back({column.title, -1, slotIn(slotsAfter, column.title)});
    return pairs;
}

std::string_view CellBytes(RowView row, std::ptrdiff_t slot) {
    return slot < 0 ? std::string_view() : row[static_cast<std::size_t>(slot)];
}

std::string CellShown(const ShownList& shown, RowView row, std::ptrdiff_t slot) {
    return slot < 0 ? std::string() : CellUtf8(row, static_cast<std::size_t>(slot), shown.encoding);
}

// The columns of the table: the second list's, then those only the first has.
std::vector<ColumnPair> TableColumns(const ShownList& before, const ShownList& after) {
    std::vector<ColumnPair> columns;
    const auto slotsBefore = SlotsByTitle(before);
    const auto slotsAfter = SlotsByTitle(after);
    for (const ColumnSpec& column : after.columns) {
        const auto found = slotsBefore.find(column.title);
        columns.push_back(
            {column.title,
             found == slotsBefore.end() ? std::ptrdiff_t{-1} : static_cast<std::ptrdiff_t>(found->second),
             static_cast<std::ptrdiff_t>(slotsAfter.at(column.title))});
    }
    for (const ColumnSpec& column : before.columns)
        if (!slotsAfter.contains(column.title))
            columns.push_back({column.title, static_cast<std::ptrdiff_t>(slotsBefore.at(column.title)), -1});
    return columns;
}

}  // namespace

bool FillToCompare(const std::string& path, Category category, int32_t cluster, SessionMode mode,
                   ShownList& shown, std::string& err) {
    if (!text::CanOpenRegularFile(path)) {
        err = "cannot open " + path;
        return false;
    }
    ListViewState state;
    const FillOutcome outcome = FillList(FillRequestForFile(category, path, cluster), mode, state, shown,
                                         FillOrder::ReadingOrder, ProblemCollection::Skip);
    // A FIBEX file with an XML problem still gives the rows read up to it.
    if (outcome.problem && category != Category::Fibex) {
        err = "cannot read " + path + ": " + outcome.problem->reason;
        return false;
    }
    return true;
}

CompareTable MakeCompareTable(const ShownList& before, const ShownList& after,
                              const std::vector<RecordChange>& changes) {
    CompareTable table;
    const std::vector<ColumnPair> columns = TableColumns(before, after);
    for (const ColumnPair& column : columns)
        table.columns.push_back(column.title);
    for (const RecordChange& change : changes) {
        CompareRow row{change.kind, change.record, {}};
        const bool removed = change.kind == RecordChangeKind::Removed;
        const ShownList& shown = removed ? before : after;
        const RowView cells = shown.rows[removed ? change.rowBefore : change.rowAfter];
        for (const ColumnPair& column : columns)
            row.cells.push_back({CellShown(shown, cells, removed ? column.before : column.after), false, {}});
        for (const FieldChange& field : change.fields) {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                if (columns[c].title == field.column) {
                    row.cells[c].changed = true;
                    row.cells[c].before = field.before;
                }
            }
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::vector<RecordChange> CompareLists(const ShownList& before, const ShownList& after) {
    const std::vector<Identity> identitiesBefore = Identities(before);
    const std::vector<Identity> identitiesAfter = Identities(after);
    std::unordered_map<std::string_view, std::size_t> rowAfter;
    rowAfter.reserve(identitiesAfter.size());
    for (std::size_t row = 0; row < identitiesAfter.size(); ++row)
        rowAfter.emplace(identitiesAfter[row].key, row);
    // Cells of one encoding compare as bytes; across encodings only the texts shown tell.
    const bool sameBytes = before.encoding == after.encoding;
    const std::vector<ColumnPair> columns = PairColumns(before, after);

    std::vector<RecordChange> changes;
    std::vector<bool> matched(identitiesAfter.size(), false);
    for (std::size_t row = 0; row < identitiesBefore.size(); ++row) {
        const auto found = rowAfter.find(identitiesBefore[row].key);
        if (found == rowAfter.end()) {
            changes.push_back({RecordChangeKind::Removed, identitiesBefore[row].name, row, 0, {}});
            continue;
        }
        matched[found->second] = true;
        const RowView a = before.rows[row];
        const RowView b = after.rows[found->second];
        RecordChange change{RecordChangeKind::Changed, identitiesBefore[row].name, row, found->second, {}};
        for (const ColumnPair& column : columns) {
            if (sameBytes && CellBytes(a, column.before) == CellBytes(b, column.after))
                continue;
            std::string old = CellShown(before, a, column.before);
            std::string now = CellShown(after, b, column.after);
            if (old != now)
                change.fields.push_back({column.title, std::move(old), std::move(now)});
        }
        if (!change.fields.empty())
            changes.push_back(std::move(change));
    }
    for (std::size_t row = 0; row < identitiesAfter.size(); ++row)
        if (!matched[row])
            changes.push_back({RecordChangeKind::Added, identitiesAfter[row].name, 0, row, {}});
    return changes;
}

}  // namespace morvalen
