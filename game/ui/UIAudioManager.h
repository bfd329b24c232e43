// The interface sound player: clicks and jingles of the menus, one per running game.
#pragma once

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class AudioSource;

class UIAudioManager : public Component {
public:
    Ref<AudioSource> audioSrc;

    // The remembered player; else one found in the scene; else a new object
    // "UIAudioManager" carrying one.
    static UIAudioManager& Instance();

    void Awake() override;
    void OnDestroy() override;

    // Plays clip once, unless the menu is up with its sounds switched off. A volume of -1
    // means the listener's master volume.
    void Play(const std::shared_ptr<AudioClip>& clip, float volume);

private:
    void TakeAudioSource();
};

}  // namespace sk
