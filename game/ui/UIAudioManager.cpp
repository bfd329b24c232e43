/*
 * Keeps one interface sound player per engine in a service slot and plays clips through its audio
 * source. Instance and Awake can each fill the slot, whichever runs first, and OnDestroy empties
 * it. Instance needs a running engine.
 */
#include "game/ui/UIAudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/ui/UIGameState.h"

namespace sk {

namespace {

// The instance remembered by the running game.
struct UIAudioManagerSlot {
    Ref<UIAudioManager> instance;
};

UIAudioManagerSlot& Slot(Engine& engine) {
    return engine.Service<UIAudioManagerSlot>();
}

}  // namespace

UIAudioManager& UIAudioManager::Instance() {
    Engine& engine = *Engine::Current();
    UIAudioManagerSlot& slot = Slot(engine);
    // A player already marked for destruction can still be reachable here, so it is passed over.
    if (UIAudioManager* m = slot.instance.get(); m && !m->destroying()) return *m;
    for (UIAudioManager* m : engine.FindComponents<UIAudioManager>())
        if (!m->destroying()) {
            slot.instance = m;
            // The player found may not have had its Awake yet; taking the source twice does no
            // harm.
            m->TakeAudioSource();
            return *m;
        }
    UIAudioManager& made = engine.CreateObject("UIAudioManager").AddComponent<UIAudioManager>();
    slot.instance = &made;
    made.TakeAudioSource();
    return made;
}

void UIAudioManager::Awake() {
    UIAudioManagerSlot& slot = Slot(engine());
    UIAudioManager* remembered = slot.instance.get();
    // A second player removes only its own component and leaves the slot alone.
    if (remembered && remembered != this && !remembered->destroying()) {
        engine().Destroy(this);
        return;
    }
    slot.instance = this;
    TakeAudioSource();
}

void UIAudioManager::OnDestroy() {
    UIAudioManagerSlot& slot = Slot(engine());
    // A duplicate going away must not clear the slot of the player that stays.
    if (slot.instance.get() == this) slot.instance.reset();
}

void UIAudioManager::TakeAudioSource() {
    if (audioSrc) return;
    AudioSource* src = GetComponent<AudioSource>();
    if (!src) {
        src = &gameObject().AddComponent<AudioSource>();
        src->playOnAwake = false;
    }
    audioSrc = src;
}

void UIAudioManager::Play(const std::shared_ptr<AudioClip>& clip, float volume) {
    // The menu switch counts only while the menu root exists; without one, clips play even with
    // menu sounds off.
    if (!UIGameState::MenuSoundsOn() && UIGameState::MenuRootExists()) return;
    if (!clip) return;
    TakeAudioSource();
    if (volume == -1.0f) volume = engine().audio.masterVolume();
    audioSrc->PlayOneShot(clip, volume);
}

}  // namespace sk
