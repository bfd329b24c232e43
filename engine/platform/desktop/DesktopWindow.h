// The game's window and its OpenGL context: 3.3 core where the driver has it, else
// GLES 3.0. High-DPI aware: the drawable may hold more pixels than the window's size.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace sk {

struct WindowOptions {
    std::string title = "Skorvell Tennis";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;
    bool preferGles = false;  // ask for GLES 3.0 first (the phones' profile)
};

// Mesa's software GL (llvmpipe) starts a raster thread per core unless LP_NUM_THREADS
// says otherwise, and more than two threads cost a quarter more CPU a frame for a few
// milliseconds that a 60 Hz display does not show; on one core a thread beside the game's
// only adds switching. The count for so many usable cores:
int SoftwareRasterThreads(int cores);
// Sets LP_NUM_THREADS to that for the cores this process may run on, unless the user has
// set it. Hardware drivers ignore it; Open calls it before the context exists, which is
// when llvmpipe reads it.
void ChooseSoftwareRasterThreads();

class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow() { Close(); }
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // SDL's video subsystem must be up. False with a message when no window or context
    // can be made.
    bool Open(const WindowOptions& options, std::string& error);
    void Close();

    SDL_Window* sdl() const { return window_; }
    void DrawableSize(int& w, int& h) const;
    void WindowSize(int& w, int& h) const;
    void ToggleFullscreen();
    bool fullscreen() const;
    void Swap();
    // Waits for the display between frames when the driver allows it.
    void SetVsync(bool on);
    bool vsync() const { return vsync_; }
    bool isEs() const { return es_; }
    // GL_RENDERER and GL_VERSION of the context.
    std::string rendererName() const;
    std::string versionName() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
    bool es_ = false;
};

}  // namespace sk
