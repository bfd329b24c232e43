// A booted game state and a league screen of its own with every widget the league drives,
// over a short calendar around the test's clock, so runs, claims and venue changes can be
// played without the menu.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/actors/PlayerBadge.h"
#include "game/menu/MenuController.h"
#include "game/menu/Zoruda.h"
#include "game/menu/ZorudaProgressBar.h"
#include "game/menu/ZorudaRemainingTime.h"
#include "game/menu/ZorudaRewardObject.h"
#include "game/state/CommonScript.h"
#include "game/state/DigitPattern.h"
#include "game/templates/StateScenes.h"
#include "game/ui/BetterCG.h"
#include "game/ui/kit/Screens.h"

namespace sk::test {

class ZorudaTest : public ::testing::Test {
protected:
    static constexpr DateTime kNow{2026, 3, 4, 12, 0, 0};
    // Venue 1 (Lisbon) holds kNow; Kyoto starts in 30 s.
    static constexpr const char* kCalendar =
        "Bratislava;\nLisbon;\nKyoto;\nVienna;\n"
        "23. 2. 2026;\n2. 3. 2026;\n4. 3. 2026 12:00:30;\n11. 3. 2026;\n";

    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { engine.reset(); }

    // A fresh game (menu open) and the screen; the store holds what the test sets first.
    CommonScript& Boot(const std::function<void(KeyValueStore&)>& before = {}) {
        engine.reset();
        z = nullptr;
        bar = nullptr;
        engine = std::make_unique<Engine>(EngineConfig{});
        engine->clock.Set(kNow);
        RegisterStateScenes(*engine);
        // The screen under test is the only league: the menu root is built without its own.
        engine->resources.RegisterTemplate(
            "MenuController", [](Engine& e, GameObject* p) -> GameObject& {
                GameObject& root = MenuController::BuildTemplate(e, p);
                root.GetComponent<MenuController>()->ZorudaEnabled = false;
                return root;
            });
        engine->store().SetInt("tutorial_1", 1);
        engine->store().SetInt("menuSounds", 1);
        if (before) before(engine->store());
        engine->LoadScene(kMainScene);
        cmn = CommonScript::i();
        EXPECT_NE(cmn, nullptr);
        Step();
        return *cmn;
    }

    // Builds the league's layout, initialises it as the menu does (over the test's
    // calendar), then shows it.
    Zoruda& Open(bool show = true) {
        GameObject& canvas = CreateCanvas(*engine, "Canvas");
        std::vector<LayoutFault> faults;
        z = &LoadScreen<Zoruda>(*engine, canvas, "ui/menu/Zoruda.xml", &faults);
        for (const LayoutFault& f : faults) ADD_FAILURE() << f.ToString();
        GameObject& screen = z->gameObject();
        screen.SetActive(false);
        z->venuesAsset = kCalendar;
        z->Init();
        bar = z->progressBar.get();
        EXPECT_NE(bar, nullptr);
        if (show) screen.SetActive(true);
        return *z;
    }

    // Frames, each with the countdown tick the menu root gives the league.
    void Step(int frames = 1) {
        for (int k = 0; k < frames; ++k) {
            engine->Step(1.0f / 60.0f);
            if (z) z->UpdateRemainingTime();
        }
    }
    void StepSeconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }
    // A touch anywhere, held for a few frames.
    void Touch() {
        engine->input.PointerDown({10, 10});
        Step(3);
        engine->input.PointerUp({10, 10});
        Step();
    }

    int Stored(const std::string& key, int fallback = 0) {
        return engine->store().GetInt(key, fallback);
    }
    bool Shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }
    // A clip started since the first `from` sounds.
    bool Played(const std::string& clip, std::size_t from = 0) {
        const auto& played = engine->audio.played();
        for (std::size_t k = from; k < played.size(); ++k)
            if (played[k].find(clip) != std::string::npos) return true;
        return false;
    }

    GameObject& Object(GameObject& parent, const std::string& name) {
        return CreateRect(*engine, parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject();
    }
    BetterCG& Group(GameObject& parent, const std::string& name) {
        return Object(parent, name).AddComponent<BetterCG>();
    }
    Label& Text(GameObject& parent, const std::string& name) {
        return CreateLabel(*engine, parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0}, "", 30.0f);
    }

    std::unique_ptr<Engine> engine;
    CommonScript* cmn = nullptr;
    Zoruda* z = nullptr;
    ZorudaProgressBar* bar = nullptr;
};

}  // namespace sk::test
