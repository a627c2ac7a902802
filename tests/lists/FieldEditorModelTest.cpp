/*
 * Tests the field editor's dialog geometry and its model. LayoutFieldEditor places one edit per
 * field plus the OK and Cancel buttons. FieldEditorModel::FromRow pairs names with a row's values.
 * Accept trims, converts and checks the typed texts and replaces the values only when all of them
 * pass. StoreInto then writes the values back into a row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/FieldEditorModel.h"

namespace morvalen {
namespace {

// Below the base row count, every edit slot is still laid out; only the buttons move. For a count
// of 6, ok.y is edits[6].y + 8, just below the first unused field.
TEST(LayoutFieldEditor, ButtonsMoveBelowTheFirstUnusedField) {
    const FieldEditorLayout full = LayoutFieldEditor(16);
    for (const std::size_t count : {0u, 1u, 6u, 15u}) {
        const FieldEditorLayout layout = LayoutFieldEditor(count);
        ASSERT_EQ(layout.edits.size(), kFieldEditorRows);
        EXPECT_EQ(layout.shownEdits, count);
        // edits[count] must exist, so the largest count checked here is 15.
        EXPECT_EQ(layout.ok.y, layout.edits[count].y + 8) << count;
        EXPECT_EQ(layout.cancel.y, layout.ok.y);
        // Horizontal place and size stay; so does the dialog's size.
        EXPECT_EQ(layout.ok.x, full.ok.x);
        EXPECT_EQ(layout.cancel.x, full.cancel.x);
        EXPECT_EQ(layout.ok.width, full.ok.width);
        EXPECT_EQ(layout.ok.height, full.ok.height);
        EXPECT_EQ(layout.height, full.height);
        EXPECT_EQ(layout.width, full.width);
    }
}

// With sixteen fields there is no unused slot, so the buttons stay below the last edit, inside the
// dialog, with OK to the left of Cancel.
TEST(LayoutFieldEditor, SixteenFieldsKeepTheButtonsAtTheBottom) {
    const FieldEditorLayout layout = LayoutFieldEditor(16);
    EXPECT_EQ(layout.shownEdits, 16u);
    EXPECT_GT(layout.ok.y, layout.edits[15].y + layout.edits[15].height);
    EXPECT_LE(layout.ok.y + layout.ok.height, layout.height);
    EXPECT_LT(layout.ok.x + layout.ok.width, layout.cancel.x);
}

// Past sixteen fields the edit and label lists grow to one per field, stacked without overlap, and
// the dialog gets taller.
TEST(LayoutFieldEditor, MoreThanSixteenFieldsGrowTheDialog) {
    const FieldEditorLayout sixteen = LayoutFieldEditor(16);
    const FieldEditorLayout wide = LayoutFieldEditor(25);
    ASSERT_EQ(wide.edits.size(), 25u);
    ASSERT_EQ(wide.labels.size(), 25u);
    EXPECT_EQ(wide.shownEdits, 25u);
    EXPECT_GT(wide.edits[24].y, wide.edits[23].y + wide.edits[23].height);
    EXPECT_GT(wide.ok.y, wide.edits[24].y + wide.edits[24].height);
    EXPECT_GT(wide.height, sixteen.height);
    for (std::size_t i = 1; i < wide.edits.size(); ++i)
        EXPECT_GE(wide.edits[i].y, wide.edits[i - 1].y + wide.edits[i - 1].height) << i;
}

TEST(FieldEditorModel, FromRowTakesOneValuePerName) {
    const ListRow row = {"a", "b"};
    // The row has fewer values than names, so the third field starts empty.
    const auto model = FieldEditorModel::FromRow({"A", "B", "C"}, row);
    EXPECT_EQ(model.labels, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(model.values, (std::vector<std::string>{"a", "b", ""}));
}

// field and refused are checked only when a fault is expected; values only when none is.
struct AcceptCase {
    const char* name;
    std::vector<std::string> typed;
    FieldEditorCheck::Fault fault;
    std::size_t field;
    std::vector<std::string> values;  // after a confirmed OK
    std::string refused;
};

TEST(FieldEditorModel, AcceptTrimsAndRefuses) {
    using Fault = FieldEditorCheck::Fault;
    // Taken together, the cases say: outer whitespace is trimmed, inner blanks stay, and typed
    // text is stored as Windows-1252 bytes. Only the first field must not be empty, and its
    // emptiness is reported before an unstorable character in a later field. An inner tab or line
    // break is refused and reported in escaped form.
    const AcceptCase cases[] = {
        {"trimmed", {" a ", "\tb\r\n", "c\v\f"}, Fault::None, 0, {"a", "b", "c"}, ""},
        {"inner blanks stay", {"a b", "x", "y"}, Fault::None, 0, {"a b", "x", "y"}, ""},
        {"umlaut to 1252",
         {"Polarit\u00E4t", "\u20AC", "x"},
         Fault::None,
         0,
         {"Polarit\xE4t", "\x80", "x"},
         ""},
        {"later fields may be empty", {"a", "   ", ""}, Fault::None, 0, {"a", "", ""}, ""},
        {"first field empty", {"", "b", "c"}, Fault::Empty, 0, {}, ""},
        {"first field blanks only", {" \t ", "b", ""}, Fault::Empty, 0, {}, ""},
        {"empty first field before unstorable", {"", "\u03A9", "c"}, Fault::Empty, 0, {}, ""},
        {"unstorable after an empty field", {"a", "", "\u03A9"}, Fault::Refused, 2, {}, "\u03A9"},
        {"character outside 1252", {"a", "b\u03A9c", "c"}, Fault::Refused, 1, {}, "\u03A9"},
        {"inner tab", {"a\tb", "b", "c"}, Fault::Refused, 0, {}, "\\t"},
        {"inner line break", {"a", "b", "c\nd"}, Fault::Refused, 2, {}, "\\n"},
    };
    for (const AcceptCase& c : cases) {
        FieldEditorModel model = FieldEditorModel::FromRow({"A", "B", "C"}, ListRow{"old1", "old2", "old3"});
        const FieldEditorCheck check = model.Accept(c.typed);
        EXPECT_EQ(check.fault, c.fault) << c.name;
        if (c.fault == Fault::None) {
            EXPECT_EQ(model.values, c.values) << c.name;
        } else {
            EXPECT_EQ(check.field, c.field) << c.name;
            EXPECT_EQ(check.refused, c.refused) << c.name;
            // On any fault the model keeps the values it had before Accept.
            EXPECT_EQ(model.values, (std::vector<std::string>{"old1", "old2", "old3"})) << c.name;
        }
    }
}

// A field typed back unchanged keeps its stored bytes, including outer blanks, instead of being
// trimmed; the typed UTF-8 is compared against the stored Windows-1252 form.
TEST(FieldEditorModel, UntouchedFieldsKeepTheirStoredBytes) {
    FieldEditorModel model =
        FieldEditorModel::FromRow({"A", "B", "C"}, ListRow{"P1", " 3.04.2024", "Ma\xDF "});
    ASSERT_EQ(model.Accept({"P1", " 3.04.2024", "Ma\u00DF "}).fault, FieldEditorCheck::Fault::None);
    EXPECT_EQ(model.values, (std::vector<std::string>{"P1", " 3.04.2024", "Ma\xDF "}));
    ASSERT_EQ(model.Accept({"P1", " 4.04.2024", "Ma\u00DF "}).fault, FieldEditorCheck::Fault::None);
    // The third field is still unchanged here, so its trailing blank stays as well.
    EXPECT_EQ(model.values[1], "4.04.2024");  // changed: trimmed like any typed text
}

// "abc" typed as a measurement range is refused; a number in the usual forms, an empty field
// and a value the file already held (shown and left untouched) are taken.
TEST(FieldEditorModel, ANumericFieldTakesOnlyANumber) {
    // The third argument to FromRow gives each column a sort kind, and only the Real column "von"
    // is judged below.
    const ColumnSet columns = {{"MNr", SortKind::Integer}, {"Name", SortKind::Text}, {"von", SortKind::Real}};
    struct Case {
        const char* typed;
        bool taken;
    } const cases[] = {
        {"-40", true},    {"0,5", true},    {" 1.5e-3 ", true}, {"+7", true},  {"", true},    {"abc", false},
        {"1.2.3", false}, {"1,5 V", false}, {"-", false},       {"e5", false}, {"1e", false},
    };
    for (const Case& c : cases) {
        FieldEditorModel model =
            FieldEditorModel::FromRow({"MNr", "Name", "von"}, ListRow{"1", "A", "0"}, columns);
        const FieldEditorCheck check = model.Accept({"1", "A", c.typed});
        EXPECT_EQ(check.fault == FieldEditorCheck::Fault::None, c.taken) << c.typed;
        if (!c.taken) {
            // The fault names the index of the offending field, here the third.
            EXPECT_EQ(check.fault, FieldEditorCheck::Fault::NotANumber) << c.typed;
            EXPECT_EQ(check.field, 2u) << c.typed;
        }
    }
    // Text columns and a value already in the file, shown as it is, are never judged.
    FieldEditorModel model =
        FieldEditorModel::FromRow({"MNr", "Name", "von"}, ListRow{"x", "A", "n/a"}, columns);
    // "x" stays in the Integer column MNr because it is typed back unchanged, and "abc" lands in a
    // Text column.
    EXPECT_EQ(model.Accept({"x", "abc", "n/a"}).fault, FieldEditorCheck::Fault::None);
    EXPECT_EQ(model.values[2], "n/a");
}

// The row has more slots than the model has names, so StoreInto overwrites only the first two and
// leaves "3" and "extra" in place.
TEST(FieldEditorModel, StoreIntoKeepsTheOtherSlots) {
    ListRow row = {"1", "2", "3", "extra"};
    FieldEditorModel model = FieldEditorModel::FromRow({"A", "B"}, row);
    ASSERT_EQ(model.Accept({"x", "y"}).fault, FieldEditorCheck::Fault::None);
    model.StoreInto(row);
    EXPECT_EQ(row, (ListRow{"x", "y", "3", "extra"}));
}

TEST(FieldEditorModel, EditsAllFieldsOfAWideList) {
    std::vector<std::string> names;
    std::vector<std::string> typed;
    for (int i = 0; i < 22; ++i) {
        names.push_back("N" + std::to_string(i));
        typed.push_back("v" + std::to_string(i));
    }
    ListRow row;
    // FromRow takes an empty row here, so every value starts empty.
    FieldEditorModel model = FieldEditorModel::FromRow(names, row);
    ASSERT_EQ(model.Accept(typed).fault, FieldEditorCheck::Fault::None);
    // StoreInto grows the empty row to one slot per field.
    model.StoreInto(row);
    ASSERT_EQ(row.size(), 22u);
    EXPECT_EQ(row[21], "v21");
}

}  // namespace
}  // namespace morvalen
