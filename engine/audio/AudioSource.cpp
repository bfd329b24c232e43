/*
 * Plays a clip through the engine's audio backend, keeping the voice id so that the sound can be
 * stopped, queried or changed in volume; id 0 means no voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"

namespace sk {

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    auto& audio = engine().audio;
    // Stopping first keeps the source to one voice, and silences it even when the clip is null.
    Stop();
    if (!clip) return;
    sentVolume_ = mute ? 0.0f : volume;
    voice_ = audio.backend().Play(*clip, sentVolume_, loop);
    audio.NotePlayed(clip->name);
}

void AudioSource::Stop() {
    if (voice_) engine().audio.backend().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ && engine().audio.backend().IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    auto& audio = engine().audio;
    // The id is not kept, so Stop and later volume or mute changes don't reach a one-shot.
    audio.backend().Play(*oneShot, mute ? 0.0f : volume * volumeScale, false);
    audio.NotePlayed(oneShot->name);
}

void AudioSource::Update() {
    // Looping sources (crowd, footsteps) change volume every frame.
    float want = mute ? 0.0f : volume;
    if (voice_ && want != sentVolume_) {
        engine().audio.backend().SetVolume(voice_, want);
        sentVolume_ = want;
    }
}

}  // namespace sk
