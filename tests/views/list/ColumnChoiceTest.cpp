/*
 * Checks which list columns are shown, and under which names their visibility is stored.
 * ColumnProfileName maps column indexes to stored names, and IsColumnShown combines the
 * ListViewState choices made for the list's category with whether the ShownList rows give a column
 * any content.
 */
#include <gtest/gtest.h>

#include "resources/Strings.h"
#include "table/CanSlots.h"
#include "views/list/CanFill.h"
#include "views/list/ColumnChoice.h"

namespace morvalen {
namespace {

// Two CAN rows of kCanRowSlots slots, both named A, and only the second has a message name. So the
// Message column has content in one row and Id hex in none.
ShownList CanListWithOneMessageName() {
    ShownList shown;
    shown.category = Category::Can;
    shown.columns = CanColumnSet(Language::English, false);
    ListRow first(kCanRowSlots);
    first[kCanSlotName] = "A";
    ListRow second = first;
    second[kCanSlotMessage] = "Engine";
    shown.rows = {first, second};
    return shown;
}

TEST(ColumnChoice, ProfileNamesAreKeysOrNumbers) {
    // Indexes 0 and 11 get col plus their index, while 12 and 21 get keys, and the keys stay in
    // English even with German titles.
    const ColumnSet columns = CanColumnSet(Language::German, true);
    EXPECT_EQ(ColumnProfileName(columns, 0), "col0");
    EXPECT_EQ(ColumnProfileName(columns, 11), "col11");
    EXPECT_EQ(ColumnProfileName(columns, 12), "Message");
    EXPECT_EQ(ColumnProfileName(columns, 21), "File");
}

TEST(ColumnChoice, AddedColumnsShowWhereTheyHaveContentUntilChosen) {
    const ShownList shown = CanListWithOneMessageName();
    ListViewState state;
    // Before any choice, a column is shown by its content; index 99 lies past the set and is not
    // shown.
    EXPECT_TRUE(IsColumnShown(state, shown, 0));
    EXPECT_TRUE(IsColumnShown(state, shown, 2));    // an empty column every CAN list has had
    EXPECT_TRUE(IsColumnShown(state, shown, 12));   // Message: one row has one
    EXPECT_FALSE(IsColumnShown(state, shown, 13));  // Id hex: empty everywhere
    EXPECT_FALSE(IsColumnShown(state, shown, 99));

    // Choices are stored by profile name under Category::Can and, once made, win over content.
    // Hiding col0 is expected to have no effect.
    state.ChooseVisibility(Category::Can, "IdHex", true);
    state.ChooseVisibility(Category::Can, "Message", false);
    state.ChooseVisibility(Category::Can, "col2", false);
    state.ChooseVisibility(Category::Can, "col0", false);  // the name column stays
    EXPECT_TRUE(IsColumnShown(state, shown, 13));
    EXPECT_FALSE(IsColumnShown(state, shown, 12));
    EXPECT_FALSE(IsColumnShown(state, shown, 2));
    EXPECT_TRUE(IsColumnShown(state, shown, 0));
    // Choices belong to their category.
    ShownList fibex = shown;
    // The same state leaves column 2 of a FIBEX list shown.
    fibex.category = Category::Fibex;
    EXPECT_TRUE(IsColumnShown(state, fibex, 2));
}

}  // namespace
}  // namespace morvalen
