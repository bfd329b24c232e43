/*
 * Finds clips by path, caches them and hands playback to a replaceable backend. The silent backend
 * stands in for real output: it gives each voice its clip's length, and Update counts that down in
 * real seconds. WavLength supplies the length, so voices end on time without sound.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/resources/Resources.h"
#include "engine/services/Log.h"

namespace sk {

namespace {
// Length of a PCM WAV from its header; 0 when it can't tell.
double WavLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char hdr[12];
    if (!in.read(hdr, 12) || std::memcmp(hdr, "RIFF", 4) != 0 ||
        std::memcmp(hdr + 8, "WAVE", 4) != 0)
        return 0;
    std::uint32_t byteRate = 0, dataSize = 0;
    char id[4];
    std::uint32_t size;
    while (in.read(id, 4) && in.read(reinterpret_cast<char*>(&size), 4)) {
        if (std::memcmp(id, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return 0;
            std::memcpy(&byteRate, fmt + 8, 4);
            // The first 16 bytes are already read, and chunks are padded to an even size: size 18
            // skips 2 more bytes, size 16 none.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(id, "data", 4) == 0) {
            dataSize = size;
            break;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    // For example, 352800 data bytes at 176400 bytes per second give 2 s. Data met before any
    // format chunk leaves the rate at 0.
    return byteRate ? static_cast<double>(dataSize) / byteRate : 0;
}
}  // namespace

int SilentAudioBackend::Play(const AudioClip& clip, float, bool loop) {
    int id = next_++;
    voices_[id] = Voice{clip.length, loop};
    return id;
}

void SilentAudioBackend::Update(double realSeconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->second.loop) {
            // Looping voices are not counted down and last until Stop. A zero-length placeholder
            // ends at the next Update.
            it->second.remaining -= realSeconds;
            if (it->second.remaining <= 0) {
                it = voices_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

Audio::Audio() : backend_(std::make_unique<SilentAudioBackend>()) {}
Audio::~Audio() = default;

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // A new backend doesn't know the current master volume, so it is sent again.
    backend_->SetMasterVolume(master_);
}

void Audio::SetMasterVolume(float v) {
    master_ = std::clamp(v, 0.0f, 1.0f);
    backend_->SetMasterVolume(master_);
}

std::shared_ptr<AudioClip> Audio::LoadClip(std::string_view path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(path);
    if (resources_) {
        if (auto file = resources_->Resolve(path)) {
            clip->file = *file;
            clip->length = WavLength(*file);
            if (clip->length <= 0) clip->length = 1.0;  // compressed: the backend knows better
        }
    }
    if (clip->file.empty()) Log::Warn("sound not found, playing silence: " + clip->name);
    // Misses are cached too, so each path warns once and keeps its silent clip.
    clips_.emplace(clip->name, clip);
    return clip;
}

void Audio::NotePlayed(const std::string& name) {
    played_.push_back(name);
    // The 2001st name drops the oldest 1000 and leaves 1001, so positions in the list shift.
    if (played_.size() > 2000) played_.erase(played_.begin(), played_.begin() + 1000);
}

}  // namespace sk
