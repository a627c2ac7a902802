/*
 * Checks the German and English string tables: the exact bytes of chosen texts, the column counts
 * of the sensor list headers, that both tables hold the same ids in strictly ascending order, that
 * each entry is found by its own id, is not empty and fits code page 1252, and that unknown ids
 * give empty text. The id comparison walk depends on the sort order that another test checks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "resources/Strings.h"
#include "text/CodePage.h"

namespace morvalen {
namespace {

constexpr Language kBothLanguages[] = {Language::German, Language::English};

// Any language other than German is labelled English.
const char* LanguageName(Language language) {
    return language == Language::German ? "German" : "English";
}

// Splits at every tab and keeps empty pieces, so "a\t\tb" gives three names. A trailing tab gives
// an empty last name, which the header test then reports.
std::vector<std::string_view> SplitAtTabs(std::string_view text) {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    for (std::size_t tab = text.find('\t'); tab != std::string_view::npos; tab = text.find('\t', start)) {
        names.push_back(text.substr(start, tab - start));
        start = tab + 1;
    }
    names.push_back(text.substr(start));
    return names;
}

// Umlauts are spelled as UTF-8 bytes here, so the check holds whatever the source encoding.
struct ExactCase {
    const char* what;
    Language language;
    int id;
    // Compared as raw bytes with ==, so a single differing byte fails the case.
    std::string_view expected;
};

const ExactCase kExactCases[] = {
    // Typing errors mended: no file or transfer record holds these texts.
    {"one blank in the new measurement point list item", Language::German, kIdsMenuNewMslList,
     "Neue leere Messstellenliste anlegen"},
    {"one blank and an umlaut in the add CAN item", Language::German, kIdsMenuAddCanFiles,
     "CAN dbc hinzuf\xC3\xBC"
     "gen"},
    {"no closing blank in the English add CAN item", Language::English, kIdsMenuAddCanFiles, "Add CAN dbc"},
    {"doubled ampersand, German", Language::German, kIdsMenuCopyAndEditRow, "&Kopieren && edit"},
    {"doubled ampersand, English", Language::English, kIdsMenuCopyAndEditRow, "&Copy && edit"},
    {"accelerator in the About item, German", Language::German, kIdsMenuAbout,
     "Inf&o \xC3\xBC"
     "ber Morvalen..."},
    {"accelerator in the About item, English", Language::English, kIdsMenuAbout, "Inf&o about Morvalen..."},
    {"edit item is the same in both", Language::German, kIdsMenuEditRow, "&Edit"},
    {"umlaut in the delete item", Language::German, kIdsMenuDeleteRows,
     "L\xC3\xB6"
     "schen"},
    {"umlaut in delete from view", Language::German, kIdsMenuDeleteFromView,
     "Aus Ansicht l\xC3\xB6"
     "schen"},
    {"umlauts in the delete question", Language::German, kIdsDeleteSelectedQuestion,
     "Alle selektierten Eintr\xC3\xA4ge l\xC3\xB6"
     "schen?"},
    {"umlaut in the fill-all message", Language::German, kIdsFillAllFields,
     "Bitte f\xC3\xBCllen Sie alle Dialogfelder aus."},
    {"capital umlaut in the open error", Language::German, kIdsFailedToOpenDocument,
     "Fehler beim \xC3\x96"
     "ffnen des Dokuments."},
    {"placeholder in the length message", Language::German, kIdsTooManyCharacters,
     "Geben Sie bitte nicht mehr als %1 Zeichen ein."},
    {"umlaut in the length header", Language::German, kIdsColLength, "L\xC3\xA4nge [Bit]"},
    {"one point in serial number header", Language::English, kIdsCanColSerialNumber, "Serial no."},
    {"data type header", Language::English, kIdsFibexColDataType, "Data type"},
    {"new location list title", Language::English, kIdsNewMslListTitle,
     "Enter name of new sensor location list."},
    {"German measurement point filter", Language::German, kIdsMslFilter, "Messstellenliste (*.msl)|*.msl||"},
    {"English measurement point filter", Language::English, kIdsMslFilter,
     "Sensor location list (*.msl)|*.msl||"},
    {"German sensor filter", Language::German, kIdsSensorFilter, "Sensorliste snl (*.snl)|*.snl||"},
    {"English sensor filter", Language::English, kIdsSensorFilter, "Sensor list snl (*.snl)|*.snl||"},
    {"German open title with parentheses", Language::German, kIdsSelectMslListsTitle,
     "Messstellenliste(n) aussuchen"},
    {"English CAN open title", Language::English, kIdsSelectCanFilesTitle, "Select CAN-file(s)"},
    {"document template with empty second part", Language::English, kIdsDocumentTemplate,
     "Morvalen\n\nMorvalen\nDateityp Morvalen (*.kdx)\n.kdx\nMorvalen.Document\nMorvalen Document"},
    {"German language letter", Language::German, kIdsLanguageLetter, "D"},
    {"English language letter", Language::English, kIdsLanguageLetter, "E"},
    {"German help file name", Language::German, kIdsHelpFileName, "Morvalen.hlp"},
    {"English help file name", Language::English, kIdsHelpFileName, "MorvalenE.hlp"},
    {"German help page", Language::German, kIdsHelpPage, "Morvalen.html"},
    {"English help page", Language::English, kIdsHelpPage, "MorvalenE.html"},
    {"German short sensor header", Language::German, kIdsSensorHeaderShort,
     "Sensortyp\tBezeichnung\tSN\tKal.datum\tSensorsignal mV\tNennwert\tEinheit\tOffset mV\tUeVon V\t"
     "PhysVon\tUeBis V\tPhysBis\tVersorgung V\n"},
    {"English short sensor header", Language::English, kIdsSensorHeaderShort,
     "Sensortyp\tBezeichnung\tSN\tKal.datum\tSensor signal mV\tNominal value\tUnit\tOffset mV\tV from V\t"
     "EU from\tV to V\tEU to\tSupply V\n"},
    {"German long sensor header", Language::German, kIdsSensorHeaderLong,
     "Sen:Vaskrel2\nSensortyp\tBezeichnung\tSN\tKal.datum\tVerst\xC3\xA4rker\tSensorsignal\tNennwert\t"
     "Einheit\tOffset V\tUE/V von\tPhys von\tUE/V bis\tPhys bis\tKopplung\tEingangstyp\tFilter\tBr.Typ\t"
     "Br.Vers.\tActive\n"},
    {"English long sensor header", Language::English, kIdsSensorHeaderLong,
     "Sen:Vaskrel2\nSensor type\tComment\tSN\tCal.date\tAmplifier\tSensor signal\tNom. value\tUnit\t"
     "Offset V\tV from V\tEU from\tV to\tEU to\tCoupling\tInput type\tFilter\tBr. type\tBr. pow.\tActive\n"},
    {"umlaut in a sensor dialog label", Language::German, kIdsSensorDlgBridgePower,
     "Br\xC3\xBC"
     "ckenversorgung:"},
    {"English keeps the German group caption", Language::English, kIdsSensorDlgGroupCharacteristics,
     "Kennwerte"},
};

// The case text and the id in the message point to the entry that differs.
TEST(StringTables, TextsAreByteExact) {
    for (const ExactCase& c : kExactCases) {
        EXPECT_EQ(LoadString(c.language, c.id), c.expected) << c.what << " (id " << c.id << ")";
    }
}

struct HeaderCase {
    int id;
    std::string_view tagLine;  // lines before the header names, each with its line end
    std::size_t names;
};

// Only the long header has a tag line before the names; 13 and 19 are the column counts of the two
// sensor record forms.
const HeaderCase kHeaderCases[] = {
    {kIdsSensorHeaderShort, "", 13},
    {kIdsSensorHeaderLong, "Sen:Vaskrel2\n", 19},
};

// Strips the tag line and exactly one final line end, then requires that no other line end is
// left, so the names form one line. Each tab-separated name must be non-empty.
TEST(StringTables, SensorHeadersHaveTheRecordColumnCounts) {
    for (const HeaderCase& c : kHeaderCases) {
        for (Language language : kBothLanguages) {
            std::string_view text = LoadString(language, c.id);
            SCOPED_TRACE(std::string(LanguageName(language)) + " id " + std::to_string(c.id));
            ASSERT_TRUE(text.starts_with(c.tagLine));
            text.remove_prefix(c.tagLine.size());
            ASSERT_TRUE(text.ends_with('\n'));
            text.remove_suffix(1);
            EXPECT_EQ(text.find('\n'), std::string_view::npos);
            const std::vector<std::string_view> names = SplitAtTabs(text);
            EXPECT_EQ(names.size(), c.names);
            for (std::string_view name : names) {
                EXPECT_FALSE(name.empty());
            }
        }
    }
}

// A merge walk over two tables sorted by id. The smaller current id is missing from the other
// table, so only that side advances; equal ids advance both. With unsorted tables it would report
// false gaps.
TEST(StringTables, BothTablesHoldTheSameIds) {
    const std::span<const StringEntry> german = GermanStringTable();
    const std::span<const StringEntry> english = EnglishStringTable();
    ASSERT_FALSE(german.empty());
    std::size_t g = 0;
    std::size_t e = 0;
    while (g < german.size() || e < english.size()) {
        if (e == english.size() || (g < german.size() && german[g].id < english[e].id)) {
            ADD_FAILURE() << "id " << german[g++].id << " has no English text";
        } else if (g == german.size() || english[e].id < german[g].id) {
            ADD_FAILURE() << "id " << english[e++].id << " has no German text";
        } else {
            ++g;
            ++e;
        }
    }
}

TEST(StringTables, TablesAreSortedAndUnique) {
    EXPECT_TRUE(IsStrictlyAscending(GermanStringTable()));
    EXPECT_TRUE(IsStrictlyAscending(EnglishStringTable()));
}

// An empty table counts as ascending, and an equal pair fails just as a swapped pair does.
TEST(StringTables, SortCheckCatchesDisorderAndDuplicates) {
    const StringEntry ascending[] = {{1, "a"}, {5, "b"}, {9, "c"}};
    const StringEntry swapped[] = {{1, "a"}, {9, "c"}, {5, "b"}};
    const StringEntry duplicate[] = {{1, "a"}, {5, "b"}, {5, "c"}};
    EXPECT_TRUE(IsStrictlyAscending(ascending));
    EXPECT_TRUE(IsStrictlyAscending({}));
    EXPECT_FALSE(IsStrictlyAscending(swapped));
    EXPECT_FALSE(IsStrictlyAscending(duplicate));
}

// Comparing pointers shows that LoadString returns a view of the table's own text, not a copy, and
// that it finds the entry for its own id.
TEST(StringTables, EveryEntryIsFoundByItsId) {
    for (Language language : kBothLanguages) {
        for (const StringEntry& entry : StringTable(language)) {
            EXPECT_EQ(LoadString(language, entry.id).data(), entry.text.data())
                << LanguageName(language) << " id " << entry.id;
        }
    }
}

// Utf8ToCp1252 returns false for any text the code page cannot hold.
TEST(StringTables, EveryTextIsNonEmptyAndFitsCodePage1252) {
    for (Language language : kBothLanguages) {
        for (const StringEntry& entry : StringTable(language)) {
            std::string bytes;
            EXPECT_FALSE(entry.text.empty()) << LanguageName(language) << " id " << entry.id;
            EXPECT_TRUE(text::Utf8ToCp1252(entry.text, bytes))
                << LanguageName(language) << " id " << entry.id;
        }
    }
}

// The umlaut, stored in the table as two UTF-8 bytes, must become a single byte after conversion.
TEST(StringTables, GermanHeaderIsWrittenWithOneByteUmlaut) {
    std::string bytes;
    ASSERT_TRUE(text::Utf8ToCp1252(LoadString(Language::German, kIdsSensorHeaderLong), bytes));
    EXPECT_NE(bytes.find("\tVerst\xE4rker\t"), std::string::npos);
}

// Ids absent from both tables, including the int extremes, must give an empty view and not fail.
TEST(StringTables, UnknownIdGivesEmptyText) {
    const int unknown[] = {INT_MIN, -1, 0, 127, 129, 3000, 3010, 3029, 3144, 32787, 61717, INT_MAX};
    for (Language language : kBothLanguages) {
        for (int id : unknown) {
            EXPECT_TRUE(LoadString(language, id).empty()) << LanguageName(language) << " id " << id;
        }
    }
}

}  // namespace
}  // namespace morvalen
