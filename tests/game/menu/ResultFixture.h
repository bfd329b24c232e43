// A booted game state and a result window of its own, built the way a match template lays
// one out, so the window's decisions can be checked without playing a match.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextCase.h"
#include "game/menu/Result.h"
#include "game/menu/ResultIcon.h"
#include "game/state/CommonScript.h"
#include "game/templates/MatchTemplates.h"
#include "game/templates/StateScenes.h"
#include "game/ui/BetterCG.h"
#include "game/ui/TextParent.h"

namespace sk::test {

// Boots a fresh game for each case and hangs a hand-built result window in it. Boot creates the
// engine, registers the scenes and match templates, loads the main scene, runs one frame and then
// calls BuildWindow; the other helpers rely on the pointers this fills, so Boot comes first in a
// test. A second Boot discards the earlier engine, and references taken from it must not be used
// again. Step, StepSeconds and RunCount move time on in sixtieths of a second, and the small
// readers fetch texts, stored numbers and the icon for the checks.
class ResultTest : public ::testing::Test {
protected:
    // Quiet logging still keeps the recent records, which the tests search with Log::Contains.
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { engine.reset(); }

    // A fresh game with the main scene loaded and its first frame run. With tutorialDone the
    // menu opens first, otherwise the first-run match.
    CommonScript& Boot(bool tutorialDone = true, DateTime now = {2026, 3, 1, 14, 0, 0}) {
        // The old engine is destroyed before the new one is made, so two games never exist at once
        // within a test.
        engine.reset();
        // Without this, a test that boots several times could find an analytics line left by its
        // previous case.
        Log::ClearRecent();
        engine = std::make_unique<Engine>(EngineConfig{});
        engine->clock.Set(now);
        RegisterStateScenes(*engine);
        RegisterMatchTemplates(*engine);  // the real match root
        // Must be stored before the scene loads, since start-up chooses between the menu and the
        // first-run match from it.
        if (tutorialDone) engine->store().SetInt("tutorial_1", 1);
        engine->LoadScene(kMainScene);
        cmn = CommonScript::i();
        // An EXPECT, because the ASSERT macros return without a value and do not compile in a
        // function that returns a reference.
        EXPECT_NE(cmn, nullptr);
        Step();
        BuildWindow();
        return *cmn;
    }

    void Step(int frames = 1) {
        for (int k = 0; k < frames; ++k) engine->Step(1.0f / 60.0f);
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame: 1.3 s becomes 78 frames and
    // 0.05 s becomes 3.
    void StepSeconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }

    static std::shared_ptr<Sprite> Picture(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        return s;
    }

    BetterCG& Group(GameObject& parent, const std::string& name) {
        auto& rt =
            CreateRect(*engine, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
        return rt.gameObject().AddComponent<BetterCG>();
    }

    void BuildWindow() {
        GameObject& canvas = CreateCanvas(*engine, "ResultCanvas", 10);
        auto& box = CreateRect(*engine, canvas, "Result", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        window = &box.gameObject();
        // Switched off before any component is added, so the components wake only when the window
        // is first shown, with their fields already filled in.
        window->SetActive(false);  // the match shows it at the end
        window->AddComponent<BetterCG>();
        Result& r = window->AddComponent<Result>();
        result = &r;

        BetterCG& title = Group(*window, "title");
        CreateLabel(*engine, title.gameObject(), "txtTitle", {0, 0}, {1, 1}, {0, 0}, {0, 0}, "");
        r.alphaTitle = &title;
        BetterCG& buttons = Group(*window, "buttons");
        r.alphaButtons = &buttons;
        r.btnRetry = &CreateRect(*engine, buttons.gameObject(), "btnRetry", {0, 0}, {0, 0}, {0, 0},
                                 {100, 50})
                          .gameObject();
        BetterCG& iconGroup = Group(*window, "icon");
        iconGroup.gameObject().AddComponent<Image>();
        // Sits on the same object as the Image added just above, whose picture decides whether the
        // light shows; the light itself is a child that starts hidden.
        ResultIcon& light = iconGroup.gameObject().AddComponent<ResultIcon>();
        BetterCG& glow = Group(iconGroup.gameObject(), "light");
        glow.gameObject().SetActive(false);
        light.light = &glow;
        r.icon = &iconGroup;
        r.alphaWhiteBg = &Group(*window, "whiteBg");
        r.icon_SlamEnded = &Group(*window, "iconSlamEnded");
        r.icon_SlamEnded->gameObject().SetActive(false);
        r.text_SlamEnded = &Group(*window, "textSlamEnded").gameObject();
        r.text_SlamEnded->SetActive(false);
        r.message_Congratulations = &Group(*window, "congratulations").gameObject();
        r.message_EndedPerfectRun = &Group(*window, "perfectRun").gameObject();
        GameObject& slam = Group(*window, "slamEnded").gameObject();
        TextParent& tp = slam.AddComponent<TextParent>();
        // The label is a child of the message object, so showing or hiding that object carries the
        // text with it.
        tp.text = &CreateLabel(*engine, slam, "txt", {0, 0}, {1, 1}, {0, 0}, {0, 0}, "");
        r.message_SlamEnded = &tp;
        r.perfectRunIcon =
            &CreateImage(*engine, *window, "perfectRunIcon", {0, 0}, {0, 0}, {0, 0}, {50, 50});
        r.txtMoneyWin =
            &CreateLabel(*engine, *window, "txtMoneyWin", {0, 0}, {0, 0}, {0, 0}, {300, 50}, "");
        r.txtPointsWin =
            &CreateLabel(*engine, *window, "txtPointsWin", {0, 0}, {0, 0}, {0, 0}, {300, 50}, "");
        r.txtZorudaProgress = &CreateLabel(*engine, *window, "txtZorudaProgress", {0, 0}, {0, 0},
                                           {0, 0}, {300, 50}, "");
        // Starts hidden; the league result is what brings it up in place of the money text.
        r.txtZorudaProgress->gameObject().SetActive(false);
        // Starts in a yellow tone, which lets the league test see the label turn white.
        r.labelMoneyWin = &CreateLabel(*engine, *window, "labelMoneyWin", {0, 0}, {0, 0}, {0, 0},
                                       {300, 50}, "", 36.0f, {1, 0.8f, 0, 1});
        // The tests compare the icon's sprite with these shared pointers, so each picture must be
        // a separate object, whereas ResultIcon's test uses fresh sprites that match only by name.
        r.icon_match_won = Picture("icon_match_won");
        r.icon_match_lost = Picture("icon_match_lost");
        r.icon_slam_won = Picture("icon_slam_won");
    }

    std::string Text(const std::string& key) { return LocalizationManager::i().GetText(key); }
    std::string Money() { return result->txtMoneyWin->text(); }
    int Stored(const std::string& key) { return engine->store().GetInt(key); }
    // Dereferences without a check, so it may be used only after Boot has built the window.
    Image& IconImage() { return *result->icon->GetComponent<Image>(); }
    // Runs the window's appearance and the count to their end.
    void RunCount() { StepSeconds(3.0); }

    std::unique_ptr<Engine> engine;
    CommonScript* cmn = nullptr;
    GameObject* window = nullptr;
    Result* result = nullptr;
};

}  // namespace sk::test
