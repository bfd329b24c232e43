// Sound through SDL2_mixer: WAV and OGG clips decoded once and played on mixer channels.
// A clip under "music/" or named "..._music" ("sounds/menu_music") streams on the single
// music channel instead (one tune at a time).
// Open() fails quietly when there is no sound device; the caller then keeps the silent
// backend, so the game runs the same without sound.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sk {

class Engine;

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;

    // Opens the sound device (SDL's audio subsystem must be up). False when there is none,
    // when the driver plays nothing (dummy, disk) unless acceptSilentDriver, or when the
    // mixer can't open it; message says why.
    bool Open(std::string& message, bool acceptSilentDriver = false);
    void Close();

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetMasterVolume(float volume) override;
    void Update(double realSeconds) override;

    // Mixer channels in use right now (tests read it).
    int playingChannels() const;
    // Bytes of decoded samples held for the clips played so far.
    std::size_t decodedBytes() const { return decodedBytes_; }

private:
    static constexpr int kChannels = 32;
    static constexpr int kMusicVoice = 1;  // ids above it are channel voices
    struct Channel {
        int voice = 0;
        float volume = 1.0f;
    };
    Mix_Chunk* Chunk(const AudioClip& clip);
    void ApplyVolume(int channel);

    bool open_ = false;
    float master_ = 1.0f;
    std::map<std::string, Mix_Chunk*> chunks_;  // by file; null: could not be decoded
    std::size_t decodedBytes_ = 0;
    std::vector<Channel> channels_;
    int nextVoice_ = kMusicVoice + 1;
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    float musicVolume_ = 1.0f;
    bool musicOn_ = false;
};

// Starts SDL's audio and hands the engine an open backend. True when the audio subsystem
// was started (and must be stopped again); false leaves the silent backend in place.
bool StartSdlAudio(Engine& engine);

}  // namespace sk
