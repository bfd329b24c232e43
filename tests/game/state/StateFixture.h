// A fresh game per test: an engine with an in-memory store and a fixed clock, the game
// state's scenes registered, and helpers to boot the main scene and step frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/state/CommonScript.h"
#include "game/templates/MatchTemplates.h"
#include "game/templates/StateScenes.h"

namespace sk::test {

class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        NewEngine();
    }
    void TearDown() override { engine.reset(); }

    void NewEngine(DateTime now = {2026, 3, 1, 10, 0, 0}) {
        engine.reset();
        engine = std::make_unique<Engine>(EngineConfig{});
        engine->clock.Set(now);
        RegisterStateScenes(*engine);
        RegisterMatchTemplates(*engine);  // the real match root
    }
    KeyValueStore& store() { return engine->store(); }

    // Loads the main scene: the controller has run its creation, not yet its start.
    CommonScript& Boot() {
        engine->LoadScene(kMainScene);
        CommonScript* cmn = CommonScript::i();
        EXPECT_NE(cmn, nullptr);
        return *cmn;
    }
    // Boots and runs the first frame, so the first root is open.
    CommonScript& BootAndStart() {
        CommonScript& cmn = Boot();
        Step();
        return cmn;
    }
    void Step(int frames = 1) {
        for (int k = 0; k < frames; ++k) engine->Step(1.0f / 60.0f);
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    std::string Value(const std::string& name) {
        const Automation::Value* v = engine->automation.FindValue(name);
        if (!v) return "(no value " + name + ")";
        auto got = (*v)(*engine);
        return got ? *got : "(none)";
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace sk::test
