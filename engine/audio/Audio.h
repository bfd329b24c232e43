// Sound output: clips loaded by path, voices played by a backend. Headless the silent
// backend keeps track of what would be playing, so the game behaves the same without sound.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

class Resources;

struct AudioClip {
    std::string name;   // resource path
    std::string file;   // full file name, empty for a silent placeholder
    double length = 0;  // seconds
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Returns a voice id > 0, or 0 when nothing could be played.
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual void Update(double realSeconds) = 0;
};

// Plays nothing but knows how long each voice would last.
class SilentAudioBackend final : public AudioBackend {
public:
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int, float) override {}
    void Stop(int voice) override { voices_.erase(voice); }
    bool IsPlaying(int voice) const override { return voices_.count(voice) > 0; }
    void SetMasterVolume(float) override {}
    void Update(double realSeconds) override;

private:
    struct Voice {
        double remaining;
        bool loop;
    };
    std::map<int, Voice> voices_;
    int next_ = 1;
};

class Audio {
public:
    Audio();
    ~Audio();

    // A clip by resource path ("sounds/click"); a missing file gives a silent clip with
    // the same name, so a missing sound never stops the game.
    std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    void SetResources(const Resources* resources) { resources_ = resources; }

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    float masterVolume() const { return master_; }
    void SetMasterVolume(float v);

    void Update(double realSeconds) { backend_->Update(realSeconds); }

    // The names of the clips started, oldest first (tests and automation read it).
    const std::vector<std::string>& played() const { return played_; }
    void NotePlayed(const std::string& name);

private:
    const Resources* resources_ = nullptr;
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
    float master_ = 1.0f;
    std::vector<std::string> played_;
};

}  // namespace sk
