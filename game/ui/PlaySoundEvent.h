// A sound played from an animation's key frame, through the interface sound player.
#pragma once

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace sk {

class PlaySoundEvent : public Component {
public:
    std::shared_ptr<AudioClip> clip;

    // Key-frame event: plays clip at the listener's volume.
    void Event_PlaySound();
};

}  // namespace sk
