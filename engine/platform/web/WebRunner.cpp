#include "engine/platform/web/WebRunner.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/desktop/DesktopInput.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/FramePacer.h"
#include "engine/platform/desktop/FrameRenderer.h"
#include "engine/platform/desktop/Locale.h"
#include "engine/platform/desktop/Screenshot.h"
#include "engine/platform/desktop/SdlAudioBackend.h"
#include "engine/services/Log.h"
#include "engine/services/UrlOpener.h"

// The page's side (web/pre.js and the browser).
EM_JS(void, sk_web_offer_download, (const char* path, const char* name), {
    const file = UTF8ToString(path);
    const bytes = FS.readFile(file);
    FS.unlink(file);
    const url = URL.createObjectURL(new Blob([bytes], {
        type:
            'image/png'
    }));
    const a = document.createElement('a');
    a.href = url;
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(
        function() { URL.revokeObjectURL(url); }, 10000);
});

EM_JS(void, sk_web_open_url, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener'); });

EM_JS(void, sk_web_ended, (int code), {
    if (Module['onGameEnded']) Module['onGameEnded'](code);
});

EM_JS(void, sk_web_show_error, (const char* message), {
    if (Module['showError']) Module['showError'](UTF8ToString(message));
});

EM_JS(int, sk_web_hidden, (), { return document.hidden ? 1 : 0; });

// web/library.js: pulls in the helpers SDL2's browser code needs.
extern "C" void sk_web_link_sdl_helpers();

namespace sk {

namespace {

double Now() {
    return emscripten_get_now() / 1000.0;
}

bool WebUrlOpener(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warn("not opening address " + url);
        return false;
    }
    sk_web_open_url(url.c_str());
    return true;
}

// Writes the frame on screen to a PNG in the page's memory and offers it as a download.
void DownloadScreenshot(const std::string& name, int width, int height) {
    const std::string file = "/tmp/" + name;
    std::string error;
    if (!SaveScreenshot(file, width, height, error)) {
        Log::Warn("screenshot failed: " + error);
        return;
    }
    sk_web_offer_download(file.c_str(), name.c_str());
    Log::Info("screenshot " + name + " offered as a download");
}

std::string ScreenshotName() {
    // The name the desktop would give it, without the folder.
    return std::filesystem::path(NextScreenshotName("/tmp")).filename().string();
}

// Everything the frame callback needs: it outlives main's frame.
struct WebLoop {
    Engine* engine = nullptr;
    RunOptions options;
    ScriptRunner* script = nullptr;
    DesktopWindow window;
    FrameRenderer renderer;
    DesktopInput input;
    FramePacer pacer{1.0 / 60.0, 4};
    double step = 1.0 / 60.0;
    double limit = -1.0;
    bool capture = false;
    bool automated = false;
    bool audioStarted = false;
    bool keyboardOpen = false;
    bool drawThisStep = false;
    bool drew = false;
    bool forceDraw = true;  // the canvas was resized or shown again: redraw it
    bool shotRequested = false;
    bool quitIgnored = false;
    bool ended = false;
    int drawW = 0, drawH = 0;

    void RefreshSizes() {
        int ww = 0, wh = 0;
        window.WindowSize(ww, wh);
        window.DrawableSize(drawW, drawH);
        input.SetSizes(ww, wh, drawW, drawH);
        engine->device.screenWidth = std::max(1, drawW);
        engine->device.screenHeight = std::max(1, drawH);
    }
};

void End(WebLoop& loop) {
    loop.ended = true;
    emscripten_cancel_main_loop();
    Engine& engine = *loop.engine;
    int code = engine.exitCode();
    if (loop.capture) {
        // The state after the last step, drawn once.
        loop.RefreshSizes();
        loop.drawThisStep = true;
        loop.forceDraw = true;
        engine.Render();
        loop.drawThisStep = false;
        DownloadScreenshot(std::filesystem::path(loop.options.screenshot).filename().string(),
                           loop.drawW, loop.drawH);
    } else {
        Log::Info("frames drawn " + std::to_string(loop.renderer.drawnFrames()) +
                  ", unchanged and skipped " + std::to_string(loop.renderer.skippedFrames()));
    }
    ScriptRunner* script = loop.script;
    if (script && !script->finished() && !loop.options.seconds) script->TimedOut(loop.limit);
    if (script && script->failed()) {
        std::cerr << script->failure() << std::endl;
        code = 1;
    }
    engine.audio.SetBackend(nullptr);  // silence; the last picture stays on the page
    if (loop.keyboardOpen) SDL_StopTextInput();
    std::cout << "game ended with exit code " << code << std::endl;
    sk_web_ended(code);
}

void Frame(void* arg) {
    WebLoop& loop = *static_cast<WebLoop*>(arg);
    if (loop.ended) return;
    Engine& engine = *loop.engine;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // F11 is the page's (fullscreen must be asked for inside the key's own handler);
        // the window's close is the tab's.
        if (ev.type == SDL_QUIT) continue;
        if (ev.type == SDL_KEYDOWN && !ev.key.repeat && ev.key.keysym.scancode == SDL_SCANCODE_F12)
            loop.shotRequested = true;
        if (ev.type == SDL_WINDOWEVENT && (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                           ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                           ev.window.event == SDL_WINDOWEVENT_RESIZED ||
                                           ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                                           ev.window.event == SDL_WINDOWEVENT_RESTORED))
            loop.forceDraw = true;
        loop.input.Handle(ev);
    }
    loop.RefreshSizes();

    // A capture runs as fast as the page allows, a slice of each animation frame at a time.
    const double sliceEnd = Now() + 0.03;
    int steps = 1;
    if (!loop.capture) {
        steps = loop.pacer.Due(Now());
        if (steps == 0) return;
    }
    bool done = false;
    const bool hidden = sk_web_hidden() != 0;
    for (int i = 0; !done && (loop.capture ? Now() < sliceEnd : i < steps); ++i) {
        if (loop.limit >= 0 && engine.time.unscaledTime + 1e-9 >= loop.limit) {
            done = true;
            break;
        }
        // Catch-up steps simulate only; the last one of the batch is drawn.
        loop.drawThisStep = !loop.capture && !hidden && i == steps - 1;
        engine.Step(static_cast<float>(loop.step));
        loop.drawThisStep = false;
        if (engine.input.keyboardOpen() != loop.keyboardOpen) {
            loop.keyboardOpen = engine.input.keyboardOpen();
            if (loop.keyboardOpen)
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
        }
        if (engine.quitRequested()) {
            if (loop.automated || engine.exitCode() != 0) {
                done = true;
            } else if (!loop.quitIgnored) {
                loop.quitIgnored = true;
                Log::Info("a page is closed by the player: the game's quit is ignored");
            }
        }
        if (loop.script && loop.script->finished()) done = true;
    }
    // The browser shows what was drawn when this callback returns.
    loop.drew = false;
    if (done) End(loop);
}

}  // namespace

void PrepareWebDevice(Engine& engine) {
    if (engine.device.languageName.empty()) engine.device.languageName = PreferredLanguageName();
    engine.device.openUrl = WebUrlOpener;
    // CSS pixels are 96 to the inch; a phone has two or three device pixels to each.
    engine.device.dpi = static_cast<float>(96.0 * emscripten_get_device_pixel_ratio());
}

int RunWeb(Engine& engine, const RunOptions& options, ScriptRunner* script) {
    // One touch reaches the game once, as a finger, never as a mouse too.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "cannot start the window system: " << SDL_GetError() << std::endl;
        return 3;
    }
    PrepareWebDevice(engine);
    sk_web_link_sdl_helpers();

    // Lives as long as the page: the loop's callback owns it from here on.
    auto* loop = new WebLoop;
    loop->engine = &engine;
    loop->options = options;
    loop->script = script;
    loop->capture = !options.screenshot.empty();
    loop->automated = script || options.seconds || options.autoplay || loop->capture;

    WindowOptions wo;
    wo.width = options.width;  // the page's layout sizes the canvas in the end
    wo.height = options.height;
    wo.preferGles = true;
    wo.vsync = false;  // the page's animation frames pace the loop
    std::string error;
    if (!loop->window.Open(wo, error)) {
        std::cerr << error << std::endl;
        ShowWebError("This browser cannot show the game: " + error);
        return 3;
    }
    Log::Info("GL: " + loop->window.rendererName() + " | " + loop->window.versionName());
    if (!loop->renderer.Init(error)) {
        std::cerr << "renderer: " << error << std::endl;
        ShowWebError("The game cannot draw in this browser: " + error);
        return 3;
    }
    loop->audioStarted = StartSdlAudio(engine);
    SDL_StopTextInput();
    loop->RefreshSizes();

    engine.AddInputHook([loop](Engine& e) {
        if (!loop->ended) loop->input.Flush(e.input);
    });
    engine.SetRenderHook([loop](Engine& e) {
        if (!loop->drawThisStep) return;
        if (!loop->renderer.DrawIfChanged(e, loop->drawW, loop->drawH, Now(),
                                          loop->forceDraw || loop->shotRequested))
            return;
        loop->forceDraw = false;
        loop->drew = true;
        if (loop->shotRequested) {
            loop->shotRequested = false;
            DownloadScreenshot(ScreenshotName(), loop->drawW, loop->drawH);
        }
    });

    loop->step = 1.0 / static_cast<double>(options.fps);
    loop->pacer = FramePacer(loop->step, 4);
    loop->pacer.Start(Now());
    // A scenario that never ends must not keep a test waiting for ever.
    loop->limit = options.seconds ? *options.seconds : (script ? 3600.0 : -1.0);
    // requestAnimationFrame; does not return (main's locals stay where they are).
    emscripten_set_main_loop_arg(Frame, loop, 0, 1);
    return 0;
}

void ShowWebError(const std::string& message) {
    sk_web_show_error(message.c_str());
}

}  // namespace sk
