// The mixer backend on SDL's dummy sound driver: voices start, loop, change volume and
// stop; and without a real device the game keeps its silent backend.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/platform/desktop/SdlAudioBackend.h"
#include "engine/resources/Resources.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace sk {
namespace {

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        audio.SetResources(&resources);
    }
    void TearDown() override {
        backend.Close();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Resources resources;
    Audio audio;
    SdlAudioBackend backend;
};

TEST_F(SdlAudioBackendTest, DummyDriverMeansSilence) {
    std::string message;
    EXPECT_FALSE(backend.Open(message));
    EXPECT_NE(message.find("dummy"), std::string::npos);
    auto click = audio.LoadClip("sounds/click");
    EXPECT_EQ(backend.Play(*click, 1.0f, false), 0);  // closed: plays nothing, fails nothing
}

TEST_F(SdlAudioBackendTest, VoicesPlayLoopAndStop) {
    std::string message;
    ASSERT_TRUE(backend.Open(message, /*acceptSilentDriver=*/true)) << message;
    auto click = audio.LoadClip("sounds/click");
    ASSERT_FALSE(click->file.empty());
    EXPECT_NEAR(click->length, 0.035, 0.005);

    int once = backend.Play(*click, 0.5f, false);
    int loop = backend.Play(*click, 1.0f, true);
    ASSERT_GT(once, 0);
    ASSERT_GT(loop, 0);
    EXPECT_NE(once, loop);
    EXPECT_TRUE(backend.IsPlaying(loop));
    backend.SetVolume(loop, 0.2f);
    backend.SetMasterVolume(0.5f);

    // The one-shot is over well within half a second; the loop goes on until stopped.
    for (int i = 0; i < 50 && backend.IsPlaying(once); ++i) SDL_Delay(10);
    backend.Update(0.5);
    EXPECT_FALSE(backend.IsPlaying(once));
    EXPECT_TRUE(backend.IsPlaying(loop));
    backend.Stop(loop);
    EXPECT_FALSE(backend.IsPlaying(loop));
    EXPECT_EQ(backend.playingChannels(), 0);

    auto missing = audio.LoadClip("sounds/no_such_sound");
    EXPECT_EQ(backend.Play(*missing, 1.0f, false), 0);
}

// The game's sounds are mono and so is the mixer: a clip is decoded once, at two bytes a
// sample of the mixer's rate, however often it plays (a stereo mixer held twice as much).
TEST_F(SdlAudioBackendTest, ClipsAreDecodedOnceInMono) {
    std::string message;
    ASSERT_TRUE(backend.Open(message, /*acceptSilentDriver=*/true)) << message;
    auto call = audio.LoadClip("sounds/umpire/fault");  // recorded at 22,050 Hz
    ASSERT_FALSE(call->file.empty());
    ASSERT_GT(backend.Play(*call, 1.0f, false), 0);
    const double expected = call->length * 44100.0 * 2.0;
    EXPECT_NEAR(static_cast<double>(backend.decodedBytes()), expected, expected * 0.02);
    const std::size_t once = backend.decodedBytes();
    ASSERT_GT(backend.Play(*call, 0.5f, false), 0);
    EXPECT_EQ(backend.decodedBytes(), once);
}

TEST_F(SdlAudioBackendTest, MusicStreamsOnItsOwnChannel) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("skorvell_music_" + std::to_string(::getpid()));
    fs::create_directories(dir / "music");
    fs::copy_file(fs::path(resources.root()) / "sounds" / "click.wav", dir / "music" / "theme.wav",
                  fs::copy_options::overwrite_existing);
    Resources own;
    own.SetRoot(dir.string());
    Audio music;
    music.SetResources(&own);
    std::string message;
    ASSERT_TRUE(backend.Open(message, /*acceptSilentDriver=*/true)) << message;
    auto theme = music.LoadClip("music/theme");
    int voice = backend.Play(*theme, 0.7f, true);
    ASSERT_GT(voice, 0);
    EXPECT_TRUE(backend.IsPlaying(voice));
    EXPECT_EQ(backend.playingChannels(), 0);  // not on a sound-effect channel
    backend.SetVolume(voice, 0.3f);
    backend.Stop(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));

    // The menu's tune is found by its name.
    auto menu = audio.LoadClip("sounds/menu_music");
    if (!menu->file.empty()) {
        int m = backend.Play(*menu, 0.5f, true);
        EXPECT_GT(m, 0);
        EXPECT_EQ(backend.playingChannels(), 0);
        backend.Stop(m);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sk
