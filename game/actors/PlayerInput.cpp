// Player: the human's touch sampling and aim accumulation, the gesture value, and the
// player's tutorial hooks (gesture prompts while receiving, the guided shots).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/actors/Ball.h"
#include "game/actors/Player.h"
#include "game/match/GameController.h"
#include "game/match/Tutorial.h"

namespace sk {

void Player::UpdateInput() {
    lastTouchPos = touchPos;
    const Input& in = engine().input;
    glm::vec2 p{-1.0f, -1.0f};
    bool began = false;
    if (in.GetMouseButton(0)) {
        p = in.mousePosition();
        began = in.GetMouseButtonDown(0);
    } else if (in.touchCount() > 0) {
        p = in.GetTouch(0).position;
        began = in.GetTouch(0).phase == Touch::Began;
    }
    // A press on a button (pause, boost) belongs to the interface until it lifts; otherwise it
    // would start a new aim and throw away the one the player has just swiped.
    if (p.x < 0.0f)
        touchOverUI = false;
    else if (began)
        touchOverUI = EventSystem::IsPointerOverUI(engine());
    touchPos = touchOverUI ? glm::vec2(-1.0f, -1.0f) : p;
    UpdatePlayerControl();
}

void Player::UpdatePlayerControl() {
    if (touchPos.x < 0.0f) {
        // The finger lifted: the aim is applied once, by the prediction later this frame.
        if (isInput && CanRecalculatePredict()) recaluteShotPredict = true;
        isInput = false;
        return;
    }
    isInput = true;
    if (lastTouchPos.x < 0.0f) {  // every new touch starts a new aim
        ResetGesture();
        return;
    }
    aimX += touchPos.x - lastTouchPos.x;
    aimY += touchPos.y - lastTouchPos.y;
    lastGesture = GetInputGesture();
}

glm::vec2 Player::GetInputGesture() const {
    if (aimX == 0.0f && aimY == 0.0f) return {0.0f, 0.0f};
    const glm::vec2 screen = ScreenSize();
    return {aimX / screen.x, aimY / screen.y};
}

void Player::CropGesture() {
    const glm::vec2 half = ScreenSize() * 0.5f;
    aimX = std::clamp(aimX, -half.x, half.x);
    aimY = std::clamp(aimY, -half.y, half.y);
}

void Player::ResetGesture() {
    lastGesture = {0.0f, 0.0f};
    aimX = 0.0f;
    aimY = 0.0f;
}

bool Player::TutorialGestureAnswers(int step, glm::vec2 g) {
    switch (step) {
        case 1:
        case 18:
            return g.x < -0.2f && g.y > 0.4f;  // up and to the left
        case 6:
            return std::abs(g.x) < 0.1f && g.y > 0.4f;  // straight up
        case 10:
            return std::abs(g.x) < 0.2f && g.y < -0.4f;  // straight down: drop shot
        case 15:
            return std::abs(g.x) < 0.1f && g.y < -0.4f;  // straight down
        default:
            return false;
    }
}

void Player::UpdateTutorialStep() {
    if (AI || playerState != STATE_RECEIVING_RETURN) return;
    const int step = TutorialStep();
    if (step == 6 || step == 10 || step == 15 || step == 18)
        if (TutorialGestureAnswers(step, GetInputGesture())) NextTutorialStep();
}

void Player::NextTutorialStep() {
    GameController* gc = gameController.get();
    if (!gc) return;
    gc->paused = false;
    gc->SetTimeScale(1.0f, 0.3f);
    if (Tutorial* tut = gc->tutorial.get()) tut->NextStep();
    ShowTutorialPanel(false);
}

void Player::TutorialBallHit(CourtRect aimRect, BallType bType) {
    GameController* gc = gameController.get();
    Ball* ball = MatchBall();
    if (!gc || !ball) return;
    const int step = TutorialStep();
    Log::Info("tutorial ball hit " + std::to_string(step));
    if (GameObject* marker = gc->ballPredict.get()) marker->SetActive(false);
    recaluteShotPredict = true;
    PredictShot();

    const glm::vec3 B = ball->transform().position();
    const float apex = defaultShotHeight + (-2.0f * aimY / ScreenSize().y) * 0.2f;
    const CourtRect& R = aimRect;
    GameObject* bt = ballTarget.get();
    glm::vec3 target = bt ? bt->transform().position() : B;
    float shotApex = apex;
    float coef = shotBoost;
    switch (step) {
        case 7:
            target = {R.x + 0.1f, 0.0f, R.y + R.height - 0.1f};
            coef = shotBoost + 0.3f;
            break;
        case 11:
            target = {R.x + R.width - 0.1f, 0.0f, R.y + 0.5f * R.height};
            coef = shotBoost + 0.5f;
            break;
        case 16:
            target = {R.x + 0.7f * R.width, 0.0f, R.y + 0.3f * R.height};
            coef = shotBoost + 0.3f;
            break;
        case 19:
            target = {R.x + 0.1f, 0.0f, R.y + 0.9f * R.height};
            shotApex = defaultShotHeight;
            coef = shotBoost + 0.3f;
            break;
        default:
            break;
    }
    MoveMarker(bt, target);
    ball->SetTarget(B, target, shotApex, bType, activeRect, coef);
    if (step == 7 || step == 11 || step == 19)
        if (Tutorial* tut = gc->tutorial.get()) tut->NextStep();
}

}  // namespace sk
