// Skorvell Tennis: parses the command line, picks a backend and boots the game.
#include <iostream>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/desktop/DesktopNotifications.h"
#include "engine/platform/desktop/DesktopRunner.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebRunner.h"
#endif
#include "engine/platform/headless/HeadlessRunner.h"
#include "engine/services/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/EventSystem.h"
#include "game/Boot.h"
#include "game/state/CommonScript.h"
#include "game/templates/StateScenes.h"

int main(int argc, char** argv) {
    sk::RunOptions options;
    std::string message;
    int code = 0;
    if (!options.Parse(argc, argv, message, code)) {
        (code == 0 ? std::cout : std::cerr) << message << std::endl;
        return code;
    }
    if (options.quiet || options.headless) sk::Log::SetQuiet(true);

    sk::ScriptRunner script;
    if (!options.script.empty()) {
        std::string error;
        if (!script.LoadFile(options.script, error)) {
            std::cerr << error << std::endl;
            return 2;
        }
    }

    sk::EngineConfig config;
    config.headless = options.headless;
    config.seed = options.seed;
    config.resourcesDir = options.resourcesDir;
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    std::string dataDir =
        options.dataDir.empty() ? sk::SqliteStore::DefaultDataDir() : options.dataDir;
    if (!options.memoryStore) config.store = std::make_unique<sk::SqliteStore>(dataDir);
    sk::Engine engine(std::move(config));
    if (options.now)
        engine.clock.Set(*sk::DateTime::ParseIso(*options.now));
    else if (options.headless)
        engine.clock.Set(engine.clock.Now());
    engine.time.targetFrameRate = options.fps;

    if (!options.script.empty()) script.Attach(engine);  // scripted input comes first in a frame
    sk::EventSystem::Install(engine);
    // The first scene reads the device language and screen: learn them before it is built.
#ifdef __EMSCRIPTEN__
    if (!options.headless) sk::PrepareWebDevice(engine);
#else
    if (!options.headless) sk::PrepareDesktopDevice(engine);
#endif
    sk::BootGame(engine, options);
    if (engine.quitRequested() && engine.exitCode() != 0) {
        // The game's data is broken: the log has said why; a window shows it too and the
        // exit code is not 0, never a silent black window.
        const std::string& error = sk::LoadGameConfiguration(engine);
        const std::string message = error.empty() ? "the game could not start" : error;
        const bool interactive = !options.headless && options.script.empty() && !options.seconds &&
                                 options.screenshot.empty();
#ifdef __EMSCRIPTEN__
        (void)interactive;
        sk::ShowWebError(message);
#else
        if (interactive) sk::ShowDesktopError("Skorvell Tennis", message);
#endif
        return engine.exitCode();
    }

    sk::ScriptRunner* runner = options.script.empty() ? nullptr : &script;
    if (options.headless) return sk::RunHeadless(engine, options, runner);
    // The log times the launch: when the first root of the game (the menu, or the match of
    // a first run) is built; the runner logs it with the next frame on screen.
    if (!options.demo)
        engine.AddLateInputHook([logged = false](sk::Engine& e) mutable {
            if (logged) return;
            const sk::CommonScript* common = sk::CommonScript::i();
            if (!common) return;
            if (common->menuRoot()) sk::MarkLaunchMilestone(e, "menu ready");
            if (common->gameRoot()) sk::MarkLaunchMilestone(e, "match ready");
            logged = common->menuRoot() || common->gameRoot();
        });
#ifdef __EMSCRIPTEN__
    // The page's frames run the game from here; main's locals stay alive for them.
    return sk::RunWeb(engine, options, runner);
#else
    // Reminders the device shows; headless runs only record them.
    if (!options.memoryStore) sk::InstallDesktopNotifications(engine, dataDir);
    return sk::RunDesktop(engine, options, runner);
#endif
}
