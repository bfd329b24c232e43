/*
 * Plays the engine's clips through SDL_mixer, with tunes streamed on the single music channel and
 * other clips decoded whole and played on a fixed set of mixing channels. Play hands out a voice
 * id that SetVolume, Stop and IsPlaying later look up in channels_, while the one music voice has
 * a fixed id of its own. Open must succeed before anything sounds, and Update has to run regularly
 * to release the ids of finished channels. StartSdlAudio brings up SDL's audio, opens a backend
 * and gives it to the engine.
 */
#include "engine/platform/desktop/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"

namespace sk {

namespace {
// Maps 0..1 onto the mixer's 0..128, rounding to nearest: 0.3 gives 38.4 and so 38, and 1.5 is
// clamped to 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Tunes stream on the music channel: clips under "music/" and ones named "..._music".
bool IsMusic(const AudioClip& clip) {
    const std::string& n = clip.name;
    // The size test must come first: for a name shorter than six characters size() - 6 would wrap
    // round and compare would throw.
    return n.rfind("music/", 0) == 0 ||
           (n.size() >= 6 && n.compare(n.size() - 6, 6, "_music") == 0);
}
}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
    Close();
}

bool SdlAudioBackend::Open(std::string& message, bool acceptSilentDriver) {
    if (open_) return true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver) {
        message = "no sound device";
        return false;
    }
    // These two SDL drivers open without trouble yet reach no speaker, so they count as no sound
    // unless the caller accepts them.
    if (!acceptSilentDriver &&
        (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0)) {
        message = std::string("sound driver '") + driver + "' plays nothing";
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // Every sound of the game is mono, so the mixer is too: each decoded clip takes half the
    // memory of a stereo copy and mixing does half the work; SDL plays the one channel on
    // both speakers.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        message = std::string("sound device could not be opened: ") + Mix_GetError();
        Mix_Quit();
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // Entry i describes mixer channel i, so this size must match the number allocated above.
    channels_.assign(kChannels, Channel{});
    open_ = true;
    message = std::string("sound on '") + driver + "'";
    return true;
}

void SdlAudioBackend::Close() {
    if (!open_) return;
    // Playback halts before anything is freed, and chunks and music are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    chunks_.clear();
    decodedBytes_ = 0;
    Mix_CloseAudio();
    Mix_Quit();
    open_ = false;
}

Mix_Chunk* SdlAudioBackend::Chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(clip.file.c_str());  // decodes OGG as well
    if (!c) Log::Warn("sound could not be decoded: " + clip.name + " (" + Mix_GetError() + ")");
    if (c) decodedBytes_ += c->alen;
    // A failed load is stored as null too, so a broken file is warned about once and not decoded
    // again at each Play.
    chunks_.emplace(clip.file, c);
    return c;
}

void SdlAudioBackend::ApplyVolume(int ch) {
    // The clip's own volume is kept unscaled and multiplied by the master here: 0.5 under a master
    // of 0.5 sets 32 of 128.
    Mix_Volume(ch, MixVolume(channels_[static_cast<std::size_t>(ch)].volume * master_));
}

int SdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    if (!open_ || clip.file.empty()) return 0;
    if (IsMusic(clip)) {
        // The same tune again reuses the loaded stream and merely restarts; another file replaces
        // it, since only one is held.
        if (!music_ || musicFile_ != clip.file) {
            if (music_) {
                Mix_HaltMusic();
                Mix_FreeMusic(music_);
            }
            music_ = Mix_LoadMUS(clip.file.c_str());
            musicFile_ = clip.file;
            if (!music_) {
                Log::Warn("music could not be decoded: " + clip.name + " (" + Mix_GetError() + ")");
                return 0;
            }
        }
        musicVolume_ = volume;
        Mix_VolumeMusic(MixVolume(musicVolume_ * master_));
        // The music call counts plays and the channel call below counts extra repeats, so playing
        // once is 1 here but 0 there.
        if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) return 0;
        musicOn_ = true;
        return kMusicVoice;
    }
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return 0;
    // Volume first, so the first samples already play at it.
    int ch = -1;
    for (int i = 0; i < kChannels; ++i)
        if (!Mix_Playing(i)) {
            ch = i;
            break;
        }
    if (ch < 0) return 0;  // every channel busy: this one-shot is dropped
    // A fresh id for each start means an old id can't reach whatever plays on this channel later.
    channels_[static_cast<std::size_t>(ch)] = Channel{nextVoice_++, volume};
    ApplyVolume(ch);
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        // Voice 0 marks a channel as idle, and 0 is also what Play returns for no sound.
        channels_[static_cast<std::size_t>(ch)].voice = 0;
        return 0;
    }
    return channels_[static_cast<std::size_t>(ch)].voice;
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (!open_) return;
    if (voice == kMusicVoice) {
        musicVolume_ = volume;
        Mix_VolumeMusic(MixVolume(musicVolume_ * master_));
        return;
    }
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[static_cast<std::size_t>(ch)].voice == voice) {
            channels_[static_cast<std::size_t>(ch)].volume = volume;
            ApplyVolume(ch);
        }
}

void SdlAudioBackend::Stop(int voice) {
    // Without this test, voice 0 would match every idle channel.
    if (!open_ || voice <= 0) return;
    if (voice == kMusicVoice) {
        Mix_HaltMusic();
        musicOn_ = false;
        return;
    }
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[static_cast<std::size_t>(ch)].voice == voice) {
            Mix_HaltChannel(ch);
            channels_[static_cast<std::size_t>(ch)].voice = 0;
        }
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    if (!open_ || voice <= 0) return false;
    if (voice == kMusicVoice) return musicOn_ && Mix_PlayingMusic();
    // The mixer is asked as well, because a channel that has just finished keeps its id until the
    // next Update.
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[static_cast<std::size_t>(ch)].voice == voice) return Mix_Playing(ch) != 0;
    return false;
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    // Kept even while closed, so sounds started after a later Open use it.
    master_ = std::clamp(volume, 0.0f, 1.0f);
    if (!open_) return;
    for (int ch = 0; ch < kChannels; ++ch) ApplyVolume(ch);
    Mix_VolumeMusic(MixVolume(musicVolume_ * master_));
}

void SdlAudioBackend::Update(double) {
    if (!open_) return;
    // Finished channels forget their voice, so a stale id never stops a newer sound.
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[static_cast<std::size_t>(ch)].voice && !Mix_Playing(ch))
            channels_[static_cast<std::size_t>(ch)].voice = 0;
    if (musicOn_ && !Mix_PlayingMusic()) musicOn_ = false;
}

int SdlAudioBackend::playingChannels() const {
    if (!open_) return 0;
    // With -1 the mixer returns how many channels are playing; music isn't among them.
    return Mix_Playing(-1);
}

bool StartSdlAudio(Engine& engine) {
    // Must precede Open, which asks SDL for the current driver's name. When Open fails, the
    // subsystem is shut down again to balance this call.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("no sound: ") + SDL_GetError());
        return false;
    }
    auto backend = std::make_unique<SdlAudioBackend>();
    std::string message;
    if (!backend->Open(message)) {
        Log::Info("no sound: " + message);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Log::Info(message);
    engine.audio.SetBackend(std::move(backend));
    return true;
}

}  // namespace sk
