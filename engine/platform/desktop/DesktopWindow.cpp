/*
 * Opens an SDL window with an OpenGL context, reports on it and tears it down again. Open closes
 * any earlier window, settles the software rasteriser's thread count, then tries two context
 * profiles in turn and keeps the first that works. The window and context pointers are the shared
 * state: while they are null, the size, swap and name methods do nothing or return zeros and empty
 * strings.
 */
#include "engine/platform/desktop/DesktopWindow.h"

#include <cstdlib>
#include <string>

#include "engine/platform/desktop/Gl.h"
#include "engine/services/Log.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace sk {

int SoftwareRasterThreads(int cores) {
    // One core gives 0, so no raster thread runs beside the game's; 2 cores and 16 cores both give
    // 2.
    return cores > 1 ? 2 : 0;
}

void ChooseSoftwareRasterThreads() {
    if (std::getenv("LP_NUM_THREADS")) return;
    int cores = SDL_GetCPUCount();
#if defined(__linux__)
    // The cores this process may use (taskset), as llvmpipe counts them.
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask can be smaller than SDL's count: pinned to one core of eight, this turns 8
    // into 1 and the result from 2 into 0. If the call fails, SDL's count stands.
    if (sched_getaffinity(0, sizeof(set), &set) == 0) cores = CPU_COUNT(&set);
#endif
    setenv("LP_NUM_THREADS", std::to_string(SoftwareRasterThreads(cores)).c_str(), 0);
}

namespace {
void RequestContext(bool es) {
    // Clears what the previous attempt asked for. SDL reads these attributes when it creates the
    // window as well as the context, so this must run before both.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // No stencil: nothing uses it, and a software rasteriser keeping stencil bits beside
    // the depth pays for it in every clear and depth write.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}
}  // namespace

bool DesktopWindow::Open(const WindowOptions& o, std::string& error) {
    Close();
    ChooseSoftwareRasterThreads();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Try the desktop profile first, then the phone one.
    for (bool es : {o.preferGles, !o.preferGles}) {
        RequestContext(es);
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   o.width, o.height, flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            es_ = es;
            break;
        }
        error = std::string("no OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError();
        // The window was made for the profile that just failed, so the next attempt needs a new
        // one.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) return false;
    SDL_GL_MakeCurrent(window_, context_);
    SDL_SetWindowMinimumSize(window_, 320, 180);
    SetVsync(o.vsync);
    return true;
}

void DesktopWindow::Close() {
    // The context goes before the window it was created for. Nulling both pointers lets Open and
    // the destructor call this again without harm.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

void DesktopWindow::DrawableSize(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
}

void DesktopWindow::WindowSize(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
}

bool DesktopWindow::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopWindow::ToggleFullscreen() {
    if (window_) SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void DesktopWindow::SetVsync(bool on) {
    // Needs the context to be current. vsync_ becomes true only if the driver accepted the
    // interval, so it tells what was obtained and not what was asked.
    vsync_ = on && SDL_GL_SetSwapInterval(1) == 0;
    if (!on) SDL_GL_SetSwapInterval(0);
}

std::string DesktopWindow::rendererName() const {
    const GLubyte* s = context_ ? glGetString(GL_RENDERER) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}

std::string DesktopWindow::versionName() const {
    const GLubyte* s = context_ ? glGetString(GL_VERSION) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace sk
