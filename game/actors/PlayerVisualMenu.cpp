#include "game/actors/PlayerVisualMenu.h"

#include "game/actors/PlayerVisual.h"
#include "game/state/CommonScript.h"

namespace sk {

void PlayerVisualMenu::Awake() {
    if (!pv) pv = gameObject().GetComponentInChildren<PlayerVisual>(true);
}

void PlayerVisualMenu::OnEnable() {
    if (!pv) pv = gameObject().GetComponentInChildren<PlayerVisual>(true);
    PlayerVisual* visual = pv.get();
    const CommonScript* cmn = CommonScript::i();
    if (!visual || !cmn) return;
    // Outfit changes are painted by the outfit screen itself; only a new face needs a new base.
    const int race = cmn->player.race;
    if (race == lastRace) return;
    lastRace = race;
    visual->LoadBaseTexture(race);
    visual->SetProfileOutfit(*cmn);
    if (onRepainted)
        onRepainted();
    else
        visual->ApplyVisual();
}

}  // namespace sk
