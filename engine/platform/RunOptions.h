// The command line of the game, shared by the headless and the desktop backends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

    // The longest run --seconds asks for (a year).
    static constexpr double kMaxSeconds = 365.0 * 24 * 3600;

    // Parses argv; on error returns false with a message in error and exitCode 2 (help and
    // version too, with exitCode 0). Checks what the paths are: a script that is a file, a
    // data folder that is or can be a folder, a screenshot into an existing folder.
    bool Parse(int argc, char** argv, std::string& error, int& exitCode);
    bool Check(std::string& error) const;
    static std::string Usage();
};

}  // namespace sk
