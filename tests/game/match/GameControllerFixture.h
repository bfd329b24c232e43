// A whole game with the real match templates: the main scene booted on an in-memory store,
// the menu open, and helpers to open a match root of a given kind and to step it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/actors/Ball.h"
#include "game/actors/Player.h"
#include "game/match/GameController.h"
#include "game/state/CommonScript.h"
#include "game/templates/MatchTemplates.h"
#include "game/templates/StateScenes.h"

namespace sk::test {

class MatchRootTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { engine.reset(); }

    // A fresh game on the main scene. With tutorialDone the menu opens first, otherwise the
    // first-run match.
    CommonScript& Boot(bool tutorialDone = true, std::uint64_t seed = 1,
                       glm::ivec2 screen = {1920, 1080}) {
        engine.reset();
        EngineConfig config;
        config.seed = seed;
        config.screenWidth = screen.x;
        config.screenHeight = screen.y;
        engine = std::make_unique<Engine>(std::move(config));
        engine->clock.Set({2026, 3, 1, 14, 0, 0});
        // Input is fed inside the frame, the way a backend does.
        engine->AddInputHook([this](Engine& e) {
            auto actions = std::move(inputs);
            inputs.clear();
            for (auto& a : actions) a(e.input);
        });
        RegisterStateScenes(*engine);
        RegisterMatchTemplates(*engine);
        if (tutorialDone) {
            engine->store().SetInt("tutorial_1", 1);
            engine->store().SetInt("CharacterCreated", 1);
            for (const char* key : {"music", "sounds", "menuSounds"})
                engine->store().SetInt(key, 1);
        }
        engine->LoadScene(kMainScene);
        cmn = CommonScript::i();
        EXPECT_NE(cmn, nullptr);
        Step();
        return *cmn;
    }

    // Opens a match root with the settings given; runs its first frame (its start).
    GameController& Open(int gameType = CommonScript::GAME_QUICK, int court = 0) {
        cmn->gameType = gameType;
        cmn->activeCourt = court;
        cmn->LoadGame();
        gc = cmn->gameController();
        EXPECT_NE(gc, nullptr);
        Step();
        return *gc;
    }

    void Step(int frames = 1) {
        for (int k = 0; k < frames; ++k) engine->Step(kStep);
    }
    void StepSeconds(double realSeconds) { Step(static_cast<int>(realSeconds * 60.0 + 0.5)); }
    // Steps until pred holds or maxSeconds of real time have passed; true when it held.
    template <class P>
    bool RunUntil(P pred, double maxSeconds = 30.0) {
        for (int k = 0; k < static_cast<int>(maxSeconds * 60.0) && !pred(); ++k) Step();
        return pred();
    }
    // Queues an input action for the next frame.
    void Feed(std::function<void(Input&)> action) { inputs.push_back(std::move(action)); }
    void PressBack() {
        Feed([](Input& in) { in.PressKey(Key::Back); });
        Step();
    }
    void SendToBackground() {
        Feed([](Input& in) { in.SendToBackground(); });
        Step();
    }
    int Stored(const std::string& key) { return engine->store().GetInt(key); }
    // The intro run to its end without a touch: the cameras reach the match view.
    void RunIntro() {
        ASSERT_TRUE(RunUntil([this] { return !gc->intro; }, 20.0));
    }

    std::unique_ptr<Engine> engine;
    std::vector<std::function<void(Input&)>> inputs;
    CommonScript* cmn = nullptr;
    GameController* gc = nullptr;
};

}  // namespace sk::test
