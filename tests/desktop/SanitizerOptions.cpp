// Settings every GL test process starts with, also handed to the game binaries they run.
#include <cstdlib>
#include <string>

// The GL driver is loaded and unloaded at run time and keeps small allocations the leak
// checker can no longer name; memory errors and undefined behaviour are still caught.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {
struct DesktopTestEnvironment {
    DesktopTestEnvironment() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const char* asan = std::getenv("ASAN_OPTIONS");
        std::string options = asan ? asan : "";
        if (options.find("detect_leaks") == std::string::npos)
            setenv("ASAN_OPTIONS",
                   (options.empty() ? "" : options + ":").append("detect_leaks=0").c_str(), 1);
    }
} environment;
}  // namespace
