// The match's pictures in the world: the drills' target as a framed area.
#include "engine/core/Engine.h"
#include "engine/ui2d/Sprite2D.h"
#include "game/match/GameController.h"
#include "game/templates/MatchInterfaceParts.h"

namespace sk::match_ui {

void StyleWorldSprites(GameController& gc) {
    if (Sprite2D* target = gc.trainingTarget.get()) {
        target->spriteName = std::string(kTarget) + ".png";
        target->color = {0.35f, 1.0f, 0.5f, 0.95f};
    }
}

}  // namespace sk::match_ui
