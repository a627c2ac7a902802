#include "lists/ListProblems.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "lists/ListFill.h"
#include "lists/ListParser.h"
#include "table/LongSensorSlots.h"
#include "table/ShortSensorSlots.h"

namespace morvalen {
namespace {

// The long layout's slots of numbers.
constexpr std::size_t kLongSensorNumberSlots[] = {
    kSensorSlotSensorSignal,    kSensorSlotNominalValue,  kSensorSlotOffset,
    kSensorSlotLowerElectrical, kSensorSlotLowerPhysical, kSensorSlotUpperElectrical,
    kSensorSlotUpperPhysical,
};

// The fields checked as numbers: those the list sorts as numbers. The sensor list sorts by the
// short layout's positions in the long layout too, where comment, amplifier and unit stand at
// some of them: a header longer than the short layout checks only the fields of numbers there.
std::vector<SortKind> NumberFields(Category category, const ListHeader& header) {
    std::vector<SortKind> kinds = FieldSortKinds(category, header);
    if (category == Category::Sensor && header.names.size() > kShortSensorSlots) {
        for (std::size_t field = 0; field < kinds.size(); ++field) {
            if (std::ranges::find(kLongSensorNumberSlots, field) == std::end(kLongSensorNumberSlots))
                kinds[field] = SortKind::Text;
        }
    }
    return kinds;
}

void Check(std::string_view bytes, Category category, bool vaskrel4, Language language, ListHeader& header,
           RowTable* rows, ProblemList& problems) {
    const std::size_t from = problems.size();
    ListParser parser(bytes, vaskrel4, language, &problems);
    if (parser.ReadHeader(header))
        parser.ReadRows(rows, NumberFields(category, header));
    problems.SortByPlace(from);
}

}  // namespace

void CheckListFileBytes(std::string_view bytes, Category category, bool vaskrel4, ProblemList& problems) {
    // The language only names the bridge columns an old header gets, never how many.
    ListHeader header;
    Check(bytes, category, vaskrel4, Language::German, header, nullptr, problems);
}

void ParseAndCheckListFile(std::string_view bytes, Category category, bool vaskrel4, Language language,
                           ListHeader& header, RowTable& rows, ProblemList& problems) {
    Check(bytes, category, vaskrel4, language, header, &rows, problems);
}

text::FileResult CheckListFile(const std::string& path, Category category, bool vaskrel4,
                               ProblemList& problems) {
    std::string bytes;
    text::FileResult result = text::ReadWholeFile(path, bytes);
    if (result.ok())
        CheckListFileBytes(bytes, category, vaskrel4, problems);
    return result;
}

}  // namespace morvalen
