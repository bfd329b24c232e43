// The command line of the game, shared by the headless and the desktop backends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sk {

struct RunOptions {
    bool headless = false;
    bool demo = false;  // the engine's demo scene instead of the game
    bool autoplay = false;
    float autoplaySkill = 0.8f;
    bool memoryStore = false;  // keep saves in memory only
    bool quiet = false;
    bool fullscreen = false;
    std::string dataDir;       // empty: the user's data folder
    std::string resourcesDir;  // empty: the build's resources folder
    std::string script;
    std::string screenshot;
    std::optional<std::string> now;  // ISO date-time for the virtual clock
    std::uint64_t seed = 0;
    int fps = 60;
    std::optional<double> seconds;
    int width = 1280;
    int height = 720;
    std::vector<std::string> extra;  // unrecognised words, for the game

    // Parses argv; on error returns false with a message in error (help/version too, with
    // exitCode 0).
    bool Parse(int argc, char** argv, std::string& error, int& exitCode);
    static std::string Usage();
};

}  // namespace sk
