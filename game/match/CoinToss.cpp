// Coin toss panel: the call, the spin on real time, then the first serve set-up under cover.
#include "game/match/CoinToss.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/match/GameController.h"
#include "game/state/CommonScript.h"
#include "game/ui/BetterCG.h"

namespace sk {

namespace {
constexpr float kPi = 3.14159265f;

void SetLabel(const Ref<Label>& label, const std::string& key) {
    if (Label* l = label.get()) l->SetText(LocalizationManager::i().GetText(key));
}
}  // namespace

void CoinToss::Awake() {
    SetLabel(txt1, "CHOOSE_SIDE");
}

GameController* CoinToss::Match() const {
    if (GameController* gc = gameObject().GetComponentInParent<GameController>()) return gc;
    CommonScript* cmn = CommonScript::i();
    return cmn ? cmn->gameController() : nullptr;
}

void CoinToss::Heads() {
    if (tossing) return;
    side = 0;
    StartToss();
}

void CoinToss::Tails() {
    if (tossing) return;
    side = 1;
    StartToss();
}

int CoinToss::DrawCoinSide() {
    Engine* engine = Engine::Current();
    return engine ? DrawCoinSide(*engine) : 0;
}

int CoinToss::DrawCoinSide(Engine& engine) {
    int c = engine.random.Range(0, 2);
    const int last = engine.store().GetInt("LastCoinSide");
    // One toss in three is the opposite of the last one, so long runs of one side are rare.
    if (engine.random.Range(0, 3) == 1) c = last == 0 ? 1 : 0;
    engine.store().SetInt("LastCoinSide", c);
    return c;
}

void CoinToss::StartToss() {
    tossing = true;
    if (GameController* gc = Match())
        if (CommonScript* cmn = CommonScript::i()) cmn->playSound(gc->sndCoinSpin, 1.0f);
    StartCoroutine(SpinSequence());
}

Task CoinToss::SpinSequence() {
    if (GameObject* b = btn1.get()) b->SetActive(false);
    if (GameObject* b = btn2.get()) b->SetActive(false);
    GameObject* coinObj = coin.get();
    const float r0 = coinObj ? coinObj->transform().localEulerAngles().y : 0.0f;
    const float s0 = coinObj ? coinObj->transform().localScale.x : 1.0f;
    const float s1 = 1.4f * s0;

    int c = DrawCoinSide(engine());
    GameController* gc = Match();
    if (gc && gc->tutorialActive) c = side;  // the first match is always won at the toss

    // 25 or 26 half turns, rising to 1.4 times its size halfway.
    const float T = TOSS_DURATION;
    float t = 0.0f;
    while (t < T) {
        if (GameObject* co = coin.get()) {
            const float s = s0 + std::sin(kPi * t / T) * (s1 - s0);
            co->transform().localScale = glm::vec3(s);
            co->transform().SetLocalEulerAngles(
                {180.0f, r0 + (t / T) * static_cast<float>(c + 25) * 180.0f, 0.0f});
        }
        co_await NextFrame();
        t += time().unscaledDeltaTime;
    }

    const bool won = c == side;
    gc = Match();
    if (gc) gc->servingPlayer = won ? GameController::PLAYER : GameController::AI;
    SetLabel(txt1, won ? "SERVING" : "RECEIVING");
    if (GameObject* co = coin.get()) {
        // The last frame fell short of T; the coin lands on the turn it reaches at T, with
        // the tossed face up.
        co->transform().localScale = glm::vec3(s0);
        co->transform().SetLocalEulerAngles(
            {180.0f, r0 + static_cast<float>(c + 25) * 180.0f, 0.0f});
    }
    co_await RealSeconds(1.0);

    gc = Match();
    if (!gc) co_return;
    if (BetterCG* fg = gc->foreground.get()) co_await WaitFor(fg->Fade(0.0f, 1.0f, 0.3f));

    // Hiding the panel ends this sequence at its next wait; the rest of this step runs now.
    gameObject().SetActive(false);
    gc = Match();
    if (!gc) co_return;
    gc->PreparePlayersForServe();
    gc->MovePlayersToTargetPositions();
    if (BetterCG* fg = gc->foreground.get()) fg->Fade(1.0f, 0.0f, 0.3f);
    gc->StartCoroutine(gc->ShowScoreTable());
    gc->UpdateScoreTxt();
}

}  // namespace sk
