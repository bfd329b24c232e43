// The menu root's career operations: the cup cards, the pages, the lock banner and the draw.
// Stand-ins until the career screens come: the career button opens the (empty) career page.
#include "engine/core/GameObject.h"
#include "game/menu/MenuController.h"
#include "game/state/CommonScript.h"

namespace sk {

void MenuController::InitCareer() {}

void MenuController::ShowCareer(bool fromMenu) {
    (void)fromMenu;
    UpdateCareerMenu();
    if (GameObject* g = menuBtns.get()) g->SetActive(false);
    if (GameObject* g = careerBtns.get()) g->SetActive(true);
    if (GameObject* g = careerScroll.get()) g->SetActive(true);
    if (GameObject* g = btnBack.get()) g->SetActive(true);
    SetMode(MODE_CAREER);
}

void MenuController::UpdateCareerMenu() {
    uiAnimation = false;
    completedCupsIDS.clear();
}

int MenuController::GetFinishedCups(int _tier) const {
    CommonScript* cmn = CommonScript::i();
    if (!cmn || _tier < 0 || _tier > 3) return 0;
    int n = 0;
    for (int k = _tier * 4; k < _tier * 4 + 4; ++k)
        n += cmn->cupData[static_cast<std::size_t>(k)].Completition > 0;
    return n;
}

int MenuController::GetFinishedSlams() const {
    return GetFinishedCups(3);
}

Task MenuController::UnlockTier0() {
    co_return;
}

Task MenuController::UnlockTier(int _tier) {
    (void)_tier;
    co_return;
}

void MenuController::CupAnimationEnded() {
    uiAnimation = false;
}

void MenuController::ShowCareerRoster() {
    if (GameObject* g = careerBtns.get()) g->SetActive(false);
    if (GameObject* g = careerScroll.get()) g->SetActive(false);
    if (GameObject* g = careerRoster.get()) g->SetActive(true);
    SetMode(MODE_CAREER_ROSTER);
}

void MenuController::PositionCareerLockBanner() {}

void MenuController::UpdateLockBanner() {}

void MenuController::SetCareerPage(int p, bool force) {
    (void)force;
    careerPage = p;
    UpdateCareerScrollGraphic(p);
}

void MenuController::UpdateCareerScrollGraphic(int page) {
    (void)page;
}

}  // namespace sk
