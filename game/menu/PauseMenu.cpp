// Pause panel of a match.
#include "game/menu/PauseMenu.h"

#include "engine/core/Engine.h"
#include "engine/ui/LayoutGroup.h"
#include "game/match/GameController.h"
#include "game/state/CommonScript.h"
#include "game/ui/ButtonToggle.h"
#include "game/ui/kit/Screens.h"

namespace sk {

namespace {

// Looks for the match above the panel first, then asks CommonScript for its current controller.
// The result is null when neither knows a match, so callers test it.
GameController* MatchOf(const GameObject& panel) {
    if (GameController* gc = panel.GetComponentInParent<GameController>()) return gc;
    CommonScript* cmn = CommonScript::i();
    return cmn ? cmn->gameController() : nullptr;
}

void SetMargins(VerticalLayoutGroup* group, float margin) {
    if (!group) return;
    group->padding.top = margin;
    group->padding.bottom = margin;
}

}  // namespace

// Resume, Retry and Forfeit run on the controller that match() finds, while the two switch clicks
// come to this panel's own handlers.
const ScreenBinding<PauseMenu> PauseMenu::kBinding{
    Field("btnResume", &PauseMenu::btnResume),
    Field("btnRetry", &PauseMenu::btnRetry),
    Field("btnForfeit", &PauseMenu::btnForfeit),
    Field("btnSounds", &PauseMenu::btnSounds),
    Field("btnMusic", &PauseMenu::btnMusic),
    Field("vlgroup", &PauseMenu::vlgroup),
    Op("Resume", &PauseMenu::match, &GameController::Resume),
    Op("Retry", &PauseMenu::match, &GameController::Retry),
    Op("Forfeit", &PauseMenu::match, &GameController::Forfeit),
    Op("SoundsClicked", &PauseMenu::SoundsClicked),
    Op("MusicClicked", &PauseMenu::MusicClicked),
};

namespace {
const ScreenClass<PauseMenu> kPauseMenuClass{"PauseMenu"};
}  // namespace

GameController* PauseMenu::match() const {
    return MatchOf(gameObject());
}

void PauseMenu::OnEnable() {
    GameController* gc = MatchOf(gameObject());
    CommonScript* cmn = CommonScript::i();
    // Without a match root, the test the match root makes at its creation.
    const bool tutorial = gc ? gc->tutorialActive : engine().store().GetInt("tutorial_1") != 1;
    // Either side may know about a drill: the match root if there is one, or CommonScript when the
    // panel has no match above it.
    const bool drill = (gc && gc->training) || (cmn && cmn->training);
    // Cleared on each show, so that the 50 set below for a drill does not stay on for a later
    // match.
    SetMargins(vlgroup.get(), 0.0f);
    // The tutorial can only be resumed; a drill can be left but not replayed.
    if (GameObject* b = btnRetry.get()) b->SetActive(!tutorial && !drill);
    if (GameObject* b = btnForfeit.get()) b->SetActive(!tutorial);
    if (drill) SetMargins(vlgroup.get(), 50.0f);
    if (ButtonToggle* t = btnMusic.get()) t->SetStatus(CommonScript::music());
    if (ButtonToggle* t = btnSounds.get()) t->SetStatus(CommonScript::sounds());
}

// Reads the status the switch already holds and does not flip it. The static flag is set first,
// because the test and the stored value both read it.
void PauseMenu::SoundsClicked() {
    if (!btnSounds) return;
    CommonScript::sounds() = btnSounds->status;
    // Switching off also cuts what the match is playing now; switching on starts nothing here.
    if (!CommonScript::sounds())
        if (GameController* gc = MatchOf(gameObject())) gc->StopSounds();
    engine().store().SetInt("sounds", CommonScript::sounds() ? 1 : 0);
}

void PauseMenu::MusicClicked() {
    if (!btnMusic) return;
    // The flag serves the running game and the store entry, 1 or 0, keeps the choice. OnEnable
    // sets the switch from the flag.
    CommonScript::music() = btnMusic->status;
    engine().store().SetInt("music", CommonScript::music() ? 1 : 0);
}

}  // namespace sk
