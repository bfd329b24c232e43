// Settings every GL test process starts with, also handed to the game binaries they run.
// Leaks are checked here as everywhere: the GL driver stays loaded to the end of the process
// (KeepGlDriversLoaded.cpp), so what it keeps is either still reachable or named by a
// suppression of tests/lsan.supp.
#include <cstdlib>

namespace {
struct DesktopTestEnvironment {
    DesktopTestEnvironment() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
} environment;
}  // namespace
