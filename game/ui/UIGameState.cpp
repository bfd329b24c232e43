/*
 * Forwards the widgets' questions to CommonScript. With no controller, the root checks answer
 * false and the click sound is null, while the two sound switches are asked through static calls
 * that need no instance here.
 */
#include "game/ui/UIGameState.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "game/state/CommonScript.h"

namespace sk::UIGameState {

bool SoundsOn() {
    return CommonScript::sounds();
}
bool MenuSoundsOn() {
    return CommonScript::menuSounds();
}

bool MenuRootExists() {
    CommonScript* c = CommonScript::i();
    return c && c->menuRoot();
}

bool MatchRootExists() {
    CommonScript* c = CommonScript::i();
    return c && c->gameRoot();
}

std::shared_ptr<AudioClip> ClickSound() {
    CommonScript* c = CommonScript::i();
    return c ? c->sndClick : nullptr;
}

Component* Controller() {
    return CommonScript::i();
}

}  // namespace sk::UIGameState
