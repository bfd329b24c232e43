#include "engine/platform/desktop/DesktopRunner.h"

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/desktop/DesktopInput.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/FramePacer.h"
#include "engine/platform/desktop/FrameRenderer.h"
#include "engine/platform/desktop/Gl.h"
#include "engine/platform/desktop/Locale.h"
#include "engine/platform/desktop/Screenshot.h"
#include "engine/platform/desktop/SdlAudioBackend.h"
#include "engine/services/Log.h"
#include "engine/services/UrlOpener.h"
#include "engine/store/SqliteStore.h"

namespace sk {

void PrepareDesktopDevice(Engine& engine) {
    if (engine.device.languageName.empty()) engine.device.languageName = PreferredLanguageName();
    engine.device.openUrl = SystemUrlOpener;
}

namespace {

// Milestones waiting for the next presented frame, and those already logged.
struct LaunchMilestones {
    std::vector<std::string> pending;
    std::set<std::string> seen;
    bool firstFrameLogged = false;
};

// Seconds since the process started (the kernel's start time, in its clock ticks); the
// time since the first call where that cannot be read.
double SecondsSinceProcessStart() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double bootNow =
        static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    static const double start = [bootNow] {
        std::ifstream in("/proc/self/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The command name may hold spaces: the fields are counted after its ')'.
        const std::size_t close = stat.rfind(')');
        const long ticks = sysconf(_SC_CLK_TCK);
        if (close == std::string::npos || ticks <= 0) return bootNow;
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        for (int i = 3; i < 22 && fields >> field; ++i) {
        }
        unsigned long long startTicks = 0;
        if (!(fields >> startTicks)) return bootNow;
        return static_cast<double>(startTicks) / static_cast<double>(ticks);
    }();
    return bootNow - start;
}

void LogPresented(Engine& engine) {
    LaunchMilestones& m = engine.Service<LaunchMilestones>();
    if (m.firstFrameLogged && m.pending.empty()) return;
    char when[32];
    std::snprintf(when, sizeof when, "%.3f", SecondsSinceProcessStart());
    if (!m.firstFrameLogged) {
        m.firstFrameLogged = true;
        Log::Info(std::string("launch: first frame on screen after ") + when + " s");
    }
    for (const std::string& name : m.pending)
        Log::Info("launch: " + name + " on screen after " + when + " s");
    m.pending.clear();
}

// Software GL compiles the code that builds a texture's smaller copies the first time it
// meets each kind of picture (each side a power of two or not): a fifth of a second, which
// the menu's first frame would otherwise spend. Behind the loading screen one tiny picture
// of each kind goes through it, one every other frame, so the loading screen's clock loses
// nothing (its stalls are replayed). Hardware drivers do this in no time.
constexpr int kMipmapWarmUps = 4;
void WarmUpMipmaps(int kind) {
    static const int sizes[kMipmapWarmUps][2] = {{8, 8}, {7, 5}, {8, 5}, {7, 8}};
    GLint previous = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const unsigned char pixels[8 * 8 * 4] = {};
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sizes[kind][0], sizes[kind][1], 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glDeleteTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// What the frame hooks share with the loop; the hooks hold it weakly, so they go quiet
// once the window is gone even if the engine keeps running.
struct Session {
    DesktopInput input;
    bool drawThisStep = false;
    bool drew = false;
    bool forceDraw = true;  // the window was exposed or resized: its picture must be redrawn
    bool shotRequested = false;
    std::string shotFolder;
};

}  // namespace

void MarkLaunchMilestone(Engine& engine, const std::string& name) {
    LaunchMilestones& m = engine.Service<LaunchMilestones>();
    if (m.seen.insert(name).second) m.pending.push_back(name);
}

int RunDesktop(Engine& engine, const RunOptions& options, ScriptRunner* script) {
    // One physical touch or click must reach the game once, not as both kinds.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Subsystems, not SDL_Init/SDL_Quit: they count their users, so a test process that
    // keeps its own window open survives a run of the game.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "cannot start the window system: " << SDL_GetError() << std::endl;
        return 3;
    }
    PrepareDesktopDevice(engine);
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) engine.device.dpi = dpi;

    const bool capture = !options.screenshot.empty();
    DesktopWindow window;
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.vsync = !capture;
    std::string error;
    if (!window.Open(wo, error)) {
        std::cerr << error << std::endl;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 3;
    }
    Log::Info("GL: " + window.rendererName() + " | " + window.versionName());
    // The first screen is the flat loading screen: only the interface starts before it.
    // The 3D scene's shaders and the sound device start once it is on screen (or at once
    // when a camera is there before that).
    FrameRenderer renderer;
    if (!renderer.Init(error, true)) {
        std::cerr << "renderer: " << error << std::endl;
        window.Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 3;
    }
    bool audioStarted = false;
    bool lateStarted = false;
    int warmUps = 0, sinceWarmUp = 0, owedSteps = 0;
    SDL_StopTextInput();  // SDL starts with text input on; the game opens it when it needs it

    auto session = std::make_shared<Session>();
    session->shotFolder = options.dataDir.empty() ? SqliteStore::DefaultDataDir() : options.dataDir;
    int drawW = 0, drawH = 0;
    auto refreshSizes = [&] {
        int ww = 0, wh = 0;
        window.WindowSize(ww, wh);
        window.DrawableSize(drawW, drawH);
        session->input.SetSizes(ww, wh, drawW, drawH);
        engine.device.screenWidth = std::max(1, drawW);
        engine.device.screenHeight = std::max(1, drawH);
    };
    refreshSizes();

    std::weak_ptr<Session> weak = session;
    engine.AddInputHook([weak](Engine& e) {
        if (auto s = weak.lock()) s->input.Flush(e.input);
    });
    engine.SetRenderHook([weak, &renderer, &drawW, &drawH](Engine& e) {
        auto s = weak.lock();
        if (!s || !s->drawThisStep) return;
        // A frame that would look like the one on screen is neither drawn nor presented.
        if (!renderer.DrawIfChanged(e, drawW, drawH, Now(), s->forceDraw || s->shotRequested))
            return;
        s->forceDraw = false;
        s->drew = true;
        if (s->shotRequested) {
            s->shotRequested = false;
            std::string file = NextScreenshotName(s->shotFolder), err;
            if (SaveScreenshot(file, drawW, drawH, err))
                Log::Info("screenshot " + file);
            else
                Log::Warn("screenshot failed: " + err);
        }
    });

    const double step = 1.0 / static_cast<double>(options.fps);
    // A scenario that never ends must not keep a test waiting for ever.
    const double limit = options.seconds ? *options.seconds : (script ? 3600.0 : -1.0);
    FramePacer pacer(step, 4);
    // The first screen's sequence waits in real time: while it is up, a stall (software GL
    // compiling what a first draw needs, what starts behind it) is replayed in undrawn
    // steps, up to a second, instead of being dropped, so it ends on time all the same.
    FramePacer firstScreenPacer(step, 60);
    const int firstScene = engine.activeScene();
    bool onFirstScreen = !capture;
    pacer.Start(Now());
    firstScreenPacer.Start(Now());
    bool keyboardOpen = false;
    bool windowClosed = false;
    bool done = false;
    while (!done) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_QUIT) windowClosed = true;
            if (ev.type == SDL_KEYDOWN && !ev.key.repeat) {
                if (ev.key.keysym.scancode == SDL_SCANCODE_F11) window.ToggleFullscreen();
                if (ev.key.keysym.scancode == SDL_SCANCODE_F12) session->shotRequested = true;
            }
            if (ev.type == SDL_WINDOWEVENT && (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                               ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                               ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                                               ev.window.event == SDL_WINDOWEVENT_RESTORED))
                session->forceDraw = true;
            session->input.Handle(ev);
        }
        if (windowClosed) break;
        refreshSizes();

        int steps = 1;
        if (onFirstScreen && engine.activeScene() != firstScene) {
            onFirstScreen = false;
            pacer.Start(Now());
        }
        FramePacer& due = onFirstScreen ? firstScreenPacer : pacer;
        if (!capture) {
            steps = due.Due(Now()) + owedSteps;
            owedSteps = 0;
            if (steps == 0) {
                // Sleep, never spin: the next step is not due yet.
                std::this_thread::sleep_for(std::chrono::duration<double>(due.SleepTime(Now())));
                continue;
            }
        }
        const int batchScene = engine.activeScene();
        for (int i = 0; i < steps && !done; ++i) {
            // Time replayed for one screen is not handed on to the next.
            if (engine.activeScene() != batchScene) break;
            if (limit >= 0 && engine.time.unscaledTime + 1e-9 >= limit) {
                done = true;
                break;
            }
            // Catch-up steps simulate only; the last one of the batch is drawn, unless
            // nobody can see it.
            const bool minimised = (SDL_GetWindowFlags(window.sdl()) & SDL_WINDOW_MINIMIZED) != 0;
            session->drawThisStep = !capture && !minimised && i == steps - 1;
            engine.Step(static_cast<float>(step));
            session->drawThisStep = false;
            if (engine.input.keyboardOpen() != keyboardOpen) {
                keyboardOpen = engine.input.keyboardOpen();
                if (keyboardOpen)
                    SDL_StartTextInput();
                else
                    SDL_StopTextInput();
            }
            if (engine.quitRequested() || (script && script->finished())) done = true;
        }
        // Unswapped steps do not wait on vsync; the pacer's sleep above keeps them from
        // running ahead of the clock.
        if (session->drew) {
            window.Swap();
            session->drew = false;
            LogPresented(engine);
        }
        if (renderer.sceneFailed()) break;
        // What starts behind the first screen stalls the loop once; the game's clock is
        // given that time back in steps (not drawn), as for the first screen's own stalls.
        const double stallStart = Now();
        bool stalled = false;
        if (!lateStarted) {
            lateStarted = stalled = true;
            if (!renderer.InitScene(error)) break;
            audioStarted = StartSdlAudio(engine);
        } else if (!capture && warmUps < kMipmapWarmUps && ++sinceWarmUp >= 2) {
            WarmUpMipmaps(warmUps++);
            sinceWarmUp = 0;
            stalled = true;
        }
        if (stalled && !capture && !onFirstScreen) {
            owedSteps = static_cast<int>((Now() - stallStart) / step);
            pacer.Start(Now());
        }
    }
    auto closeAll = [&] {
        session.reset();  // the hooks go quiet
        engine.SetRenderHook(nullptr);
        engine.audio.SetBackend(nullptr);  // back to silence before the mixer closes
        if (keyboardOpen) SDL_StopTextInput();
        renderer.Shutdown();
        window.Close();
        if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    };
    if (renderer.sceneFailed()) {
        std::cerr << "renderer: " << renderer.sceneError() << std::endl;
        closeAll();
        return 3;
    }
    // A capture draws once, after the loop.
    if (!capture)
        Log::Info("frames drawn " + std::to_string(renderer.drawnFrames()) +
                  ", unchanged and skipped " + std::to_string(renderer.skippedFrames()));

    int code = engine.exitCode();
    if (capture) {
        // The state after the last step, drawn once.
        refreshSizes();
        session->drawThisStep = true;
        session->shotRequested = false;
        session->forceDraw = true;
        engine.Render();
        session->drawThisStep = false;
        if (!SaveScreenshot(options.screenshot, drawW, drawH, error)) {
            std::cerr << "screenshot: " << error << std::endl;
            code = 1;
        } else {
            Log::Info("screenshot " + options.screenshot);
        }
    }
    if (script && !script->finished() && !options.seconds && !windowClosed) script->TimedOut(limit);
    if (script && script->failed()) {
        std::cerr << script->failure() << std::endl;
        code = 1;
    }

    closeAll();
    return code;
}

bool ShowDesktopError(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                    nullptr) == 0;
}

}  // namespace sk
