/*
 * Hands the clip to the shared player; -1 selects the master volume.
 */
#include "game/ui/PlaySoundEvent.h"

#include "game/ui/UIAudioManager.h"

namespace sk {

void PlaySoundEvent::Event_PlaySound() {
    UIAudioManager::Instance().Play(clip, -1);
}

}  // namespace sk
