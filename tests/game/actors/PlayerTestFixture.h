// A minimal match for the player tests: the game state, a match root whose controller only
// holds the court (its own frame work is switched off), the court markers and rectangles of
// a singles court, the ball, and the two players with their animation and locomotion, as the
// match template lays them out. Input is fed inside the frame, the way a backend does.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Locomotion.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/actors/Ball.h"
#include "game/actors/Player.h"
#include "game/match/GameController.h"
#include "game/state/CommonScript.h"

namespace sk::test {

// Singles court: baselines at z = ±11.885, side lines at x = ±4.115, service lines at ±6.4;
// players meet baseline rallies 1.1 behind the baseline.
struct Court {
    static constexpr float kBase = 11.885f;
    static constexpr float kSide = 4.115f;
    static constexpr float kService = 6.4f;
    static constexpr float kReceive = 13.0f;

    static std::array<CourtRect, 7> Rects() {
        std::array<CourtRect, 7> r{};
        r[GameController::RECT_PLAYER] = {-kSide, 0.0f, 2 * kSide, kBase};
        r[GameController::RECT_AI] = {-kSide, -kBase, 2 * kSide, kBase};
        r[GameController::RECT_PLAYER_SERVE_LEFT] = {-kSide, 0.0f, kSide, kService};
        r[GameController::RECT_PLAYER_SERVE_RIGHT] = {0.0f, 0.0f, kSide, kService};
        r[GameController::RECT_AI_SERVE_LEFT] = {-kSide, -kService, kSide, kService};
        r[GameController::RECT_AI_SERVE_RIGHT] = {0.0f, -kService, kSide, kService};
        r[GameController::RECT_ACTIVE_COURT] = {-12.0f, -20.0f, 24.0f, 40.0f};
        return r;
    }
};

inline bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Stands in for the animated racket: headless there are no bones, so the hit point is moved to
// the side of the stroke the player has chosen (forehand to its right, backhand to its left)
// and to the height its swing reaches to, where the racket would be when it meets the ball.
class RacketSide : public Component {
public:
    Ref<Player> player;
    float forehandX = 0.6f;
    float backhandX = -0.7f;
    void Update() override {
        Player* p = player.get();
        GameObject* hp = p ? p->hitPoint.get() : nullptr;
        if (!hp || !p->tennisShots) return;
        const bool backhand = p->tennisShots->selectedPhase() / 100 == Player::PHASE_BACKHAND / 100;
        hp->transform().localPosition.x = backhand ? backhandX : forehandX;
        hp->transform().localPosition.y = p->contactHeight;
    }
};

class PlayerFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;
    // Where the racket meets the ball, relative to the player: in front of the chest.
    static constexpr glm::vec3 kHitPoint{0.0f, 1.0f, 0.4f};
    static constexpr glm::vec3 kHand{0.3f, 1.2f, 0.3f};

    void SetUp() override {
        Log::SetQuiet(true);
        Build(1);
    }
    void TearDown() override { engine.reset(); }

    void Build(std::uint64_t seed, int difficulty = 1) {
        engine.reset();
        EngineConfig config;
        config.seed = seed;
        engine = std::make_unique<Engine>(std::move(config));
        engine->AddInputHook([this](Engine& e) {
            auto actions = std::move(fingers);
            fingers.clear();
            for (auto& a : actions) a(e.input);
        });
        cmn = &engine->CreateObject("Common").AddComponent<CommonScript>();
        cmn->SetEnabled(false);  // the state only: no root of its own
        cmn->difficulty = difficulty;

        root = &engine->CreateObject("GameController");
        gc = &root->AddComponent<GameController>();
        gc->SetEnabled(false);  // the court only: no intro, no toss, no per-frame match work
        gc->cmn = cmn;
        gc->courtRect = Court::Rects();
        gc->baseReceiveLineZ1 = -Court::kReceive;
        gc->baseReceiveLineZ2 = Court::kReceive;
        gc->baseLine1 = {0.0f, 0.0f, -Court::kBase};
        gc->baseLine2 = {0.0f, 0.0f, Court::kBase};
        GameObject& court = engine->CreateObject("court", root);
        engine->CreateObject("ballTarget", &court);
        engine->CreateObject("enemyTarget", &court);
        gc->groundSelector = &engine->CreateObject("groundSelector", root);
        gc->ballPredict = &engine->CreateObject("ballPredict", root);
        gc->ballPredict->SetActive(false);
        gc->playerTarget = &engine->CreateObject("playerTarget", root);
        gc->playerAITarget = &engine->CreateObject("playerAITarget", root);

        GameObject& ballObj = engine->CreateObject("ball", root);
        ball = &ballObj.AddComponent<Ball>();
        ball->gameController = gc;
        gc->ball = ball;

        human = &MakePlayer("player", false, {2.0f, 0.0f, -12.185f});
        opponent = &MakePlayer("playerAI", true, {-3.0f, 0.0f, 12.885f});
        gc->player = human;
        gc->playerAI = opponent;
        engine->time.timeScale = gc->defaultTimeScale;
        Step();  // players start: stats, motions, court lines
    }

    Player& MakePlayer(const char* name, bool ai, glm::vec3 pos) {
        GameObject& go = engine->CreateObject(name, root);
        go.transform().localPosition = pos;
        if (ai)
            go.transform().localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
        go.AddComponent<Animator>("animation/player");
        Locomotion& loco = go.AddComponent<Locomotion>();
        engine->CreateObject("shadow", &go);
        GameObject& arm = engine->CreateObject("Armature", &go);
        GameObject& pelvis = engine->CreateObject("Pelvis", &arm);
        engine->CreateObject("Spine1", &pelvis).transform().localPosition = {0.0f, 1.0f, 0.0f};
        GameObject& hit = engine->CreateObject("hitPoint", &go);
        hit.transform().localPosition = kHitPoint;
        GameObject& hand = engine->CreateObject("hand", &go);
        hand.transform().localPosition = kHand;
        Player& p = go.AddComponent<Player>();
        p.AI = ai;
        p.gameController = gc;
        p.hitPoint = &hit;
        p.attachPoint = &hand;
        p.locomotion = &loco;
        if (racketSide) go.AddComponent<RacketSide>().player = &p;
        return p;
    }

    void Step(int frames = 1) {
        for (int k = 0; k < frames; ++k) engine->Step(kStep);
    }
    // Queues a pointer action for the next frame's input.
    void Finger(std::function<void(Input&)> action) { fingers.push_back(std::move(action)); }
    glm::vec2 Screen() const {
        return {static_cast<float>(engine->device.screenWidth),
                static_cast<float>(engine->device.screenHeight)};
    }
    // A mouse drag by `delta` pixels over `frames` frames, then the release.
    void Drag(glm::vec2 from, glm::vec2 delta, int frames = 4) {
        Finger([from](Input& in) { in.PointerDown(from); });
        Step();
        for (int k = 1; k <= frames; ++k) {
            const glm::vec2 p = from + delta * (static_cast<float>(k) / static_cast<float>(frames));
            Finger([p](Input& in) { in.PointerMove(p); });
            Step();
        }
        Finger([p = from + delta](Input& in) { in.PointerUp(p); });
        Step();
    }
    Animator& AnimatorOf(Player& p) { return *p.GetComponent<Animator>(); }

    bool racketSide = false;  // the hit point follows the stroke side (rallies)
    std::unique_ptr<Engine> engine;
    std::vector<std::function<void(Input&)>> fingers;
    CommonScript* cmn = nullptr;
    GameObject* root = nullptr;
    GameController* gc = nullptr;
    Ball* ball = nullptr;
    Player* human = nullptr;
    Player* opponent = nullptr;
};

}  // namespace sk::test
