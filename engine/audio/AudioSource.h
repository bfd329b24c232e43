// A sound emitter on an object: one voice for its clip, plus one-shots.
#pragma once

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace sk {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;  // kept for the game's calls; the mixer plays at normal pitch
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause() { Stop(); }
    bool isPlaying() const;
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    void Awake() override;
    void Update() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    int voice_ = 0;
    float sentVolume_ = -1.0f;
};

}  // namespace sk
