#include "app/Vaskrel4Decision.h"

#include "app/Settings.h"
#include "resources/ui/Texts.h"
#include "resources/ui/UserMessages.h"

namespace morvalen {
namespace {

constexpr int kVaskrel4Card = 14;
constexpr int kVaskrel4CardAlt = 16;

}  // namespace

bool DecideVaskrel4Mode(CSettings& settings, const std::function<bool()>& askIsVaskrel4) {
    const std::optional<int> card = settings.HardwareCard();
    if (card) {
        if (*card == kVaskrel4Card || *card == kVaskrel4CardAlt) {
            return true;
        }
        // 0 and 6 mean the hardware type was never settled; every other type is not Vaskrel4.
        if (*card != 0 && *card != 6) {
            return false;
        }
    }
    if (!askIsVaskrel4()) {
        return false;
    }
    settings.SetHardwareCard(kVaskrel4Card);
    return true;
}

bool AskIsVaskrel4System(Language language, QWidget* parent) {
    // The question is kept in this one language for both user interfaces.
    return UserMessages().Question(parent, Text(language, kIdsAppName),
                                   QStringLiteral("Is Vaskrel4 System?"));
}

}  // namespace morvalen
