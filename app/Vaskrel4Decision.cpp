#include "app/Vaskrel4Decision.h"

#include "app/Settings.h"
#include "resources/ui/Texts.h"
#include "resources/ui/UserMessages.h"

namespace morvalen {
namespace {

constexpr int kVaskrel4Card = 14;
constexpr int kVaskrel4CardAlt = 16;

// The user's No, in the program's own profile: the hardware value is shared with other programs.
const std::string kSection = "Hardware";
const std::string kDeclinedKey = "NotVaskrel4";

}  // namespace

bool Vaskrel4QuestionOpen(const CSettings& settings) {
    const std::optional<int> card = settings.HardwareCard();
    // 0 and 6 mean the hardware type was never settled; every other type is settled.
    return !card || *card == 0 || *card == 6;
}

bool DecideVaskrel4Mode(CSettings& settings, const std::function<bool()>& askIsVaskrel4) {
    if (!Vaskrel4QuestionOpen(settings)) {
        const int card = *settings.HardwareCard();
        return card == kVaskrel4Card || card == kVaskrel4CardAlt;
    }
    if (settings.Profile().GetInt(kSection, kDeclinedKey, 0) != 0) {
        return false;
    }
    return StoreVaskrel4Answer(settings, askIsVaskrel4());
}

bool StoreVaskrel4Answer(CSettings& settings, bool isVaskrel4) {
    if (isVaskrel4) {
        settings.SetHardwareCard(kVaskrel4Card);
    }
    settings.Profile().SetInt(kSection, kDeclinedKey, isVaskrel4 ? 0 : 1);
    return isVaskrel4;
}

bool AskIsVaskrel4System(Language language, QWidget* parent) {
    return UserMessages().Question(parent, Text(language, kIdsAppName), Text(language, kIdsVaskrel4Question));
}

}  // namespace morvalen
