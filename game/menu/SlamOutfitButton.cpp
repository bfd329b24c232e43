// A grand slam outfit button.
#include "game/menu/SlamOutfitButton.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/state/CommonScript.h"
#include "game/ui/kit/ScreenBinding.h"
#include "game/ui/kit/Screens.h"
#include "game/ui/kit/Widgets.h"

namespace sk {

// Refreshes the outfit button from the player's state each time the component is enabled. Refresh
// picks the trophy picture, asks Unlocked about the slam, then sets the lock, the ribbon and the
// lock's text from the answer. Nothing is cached, so a slam completed while the button was
// disabled shows at the next enable.
const ScreenBinding<SlamOutfitButton> SlamOutfitButton::kBinding{
    Field("locked", &SlamOutfitButton::locked),
    Field("ribbon_use", &SlamOutfitButton::ribbon_use),
    Field("ribbon_using", &SlamOutfitButton::ribbon_using),
    Field("selected0", &SlamOutfitButton::selected0).Optional(),
    Field("txtLocked", &SlamOutfitButton::txtLocked),
    Field("trophy", &SlamOutfitButton::trophy),
};

namespace {
const ScreenClass<SlamOutfitButton> kSlamOutfitButtonClass{"SlamOutfitButton"};

// Indexed by slamID - 12, so the order is fixed: 12 reads LOCATION_AUS and 15 reads LOCATION_US.
constexpr const char* kLocation[4] = {"LOCATION_AUS", "LOCATION_FR", "LOCATION_GB", "LOCATION_US"};
}  // namespace

bool SlamOutfitButton::Unlocked() const {
    // The deal is tested before the ID, so the VIP coach unlocks the outfit whatever slamID holds.
    // Without the deal, the range test has to pass before cupData is indexed.
    const CommonScript* c = CommonScript::i();
    if (!c) return false;
    if (c->deals[CommonScript::VIP_COACH]) return true;
    return slamID >= 0 && slamID < CommonScript::CUP_COUNT &&
           c->cupData[static_cast<std::size_t>(slamID)].Completition > 0;
}

void SlamOutfitButton::Refresh() {
    // Each kit shows its own slam's trophy.
    if (Image* t = trophy.get())
        t->sprite = kit::Picture(engine(), "sprites/menu/career/trophy_slam_" +
                                               std::to_string(std::clamp(slamID - 12, 0, 3)));
    const bool open = Unlocked();
    if (GameObject* l = locked.get()) l->SetActive(!open);
    if (open) {
        if (GameObject* r = ribbon_use.get()) r->SetActive(true);
    }
    if (Label* t = txtLocked.get()) {
        auto& loc = LocalizationManager::i();
        std::string text = loc.GetText("WIN_SLAM_UNLOCK");
        const int k = std::clamp(slamID - 12, 0, 3);
        // Only the first "[X]" is filled in; a translation without the mark is shown as it stands.
        const auto at = text.find("[X]");
        if (at != std::string::npos) text.replace(at, 3, loc.GetText(kLocation[k]));
        t->SetText(text);
    }
}

}  // namespace sk
