// Match root, the point flow: the serve set-up and the players' walk to their spots, the next
// ball, the time scale and its eased changes, the boost bottle, the serve glow, the line judges
// and the crowd between points, and the temporary ball that carries a finished rally's motion.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Locomotion.h"
#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui2d/Sprite2D.h"
#include "game/actors/Ball.h"
#include "game/actors/Player.h"
#include "game/match/CourtController.h"
#include "game/match/GameController.h"
#include "game/match/Linesman.h"
#include "game/match/TempBall.h"
#include "game/state/CommonScript.h"

namespace sk {

namespace {

// Accepts null, so callers can pass scene references that are not set without testing each one
// first.
void Show(GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->SetText(text);
}

// Measures on the x/z plane and ignores height, so a player's root and a baseline marker at
// different heights still compare correctly. Offsets of 0.2 in x and 0.2 in z give about 0.28.
float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Prefers the animator that the locomotion drives and falls back to the one on the player's own
// object. Either source may be missing, so the result can be null and callers must check it.
Animator* AnimatorOf(Player& p) {
    if (Locomotion* loco = p.locomotion.get())
        if (Animator* a = loco->animator()) return a;
    return p.GetComponent<Animator>();
}

}  // namespace

// Needs servingPlayer and servingSide already settled for the coming point, because the spots, the
// states and the ball's holder all follow from them. It only assigns targets;
// MovePlayersToTargetPositions does the walking.
void GameController::PreparePlayersForServe() {
    if (!training && btnPause && !btnPause->activeSelf()) btnPause->SetActive(true);
    Player* human = player.get();
    Player* opponent = playerAI.get();
    Ball* b = ball.get();
    if (human) human->fieldPos = FieldPos::BASELINE;
    if (opponent) opponent->fieldPos = FieldPos::BASELINE;

    const ServeSpots spots =
        GetServeSpots(servingPlayer, servingSide, baseLine1, baseLine2, TutorialStep() == 0);
    if (servingPlayer == PLAYER) {
        if (b && human) b->PlaceBall(human->attachPoint.get());
        if (human) {
            human->playerState = Player::STATE_GO_SERVE;
            if (Animator* a = AnimatorOf(*human)) a->SetInteger("playerState", 0);
        }
        if (opponent) opponent->playerState = Player::STATE_IDLE;
        if (human) human->SetPlayerTarget(spots.server, 1.0f, 0.3f);
        if (opponent) opponent->SetPlayerTarget(spots.receiver, 1.0f, 0.3f);
        // Already on the spot: no walk will end, so the stance starts now.
        if (human && GroundDistance(human->transform().position(), spots.server) <= 0.3f) {
            // Only the human serving gets this shortcut. Its 0.3 limit equals the last argument
            // given to SetPlayerTarget above, so a human 0.28 from the spot starts the stance
            // here, while one 0.5 away has to walk first.
            human->PreparePlayerForServe();
            if (human->tennisShotsBaseLayer)
                human->tennisShotsBaseLayer->SelectPhase(Player::PHASE_SERVE_START);
        }
    } else {
        // In a drill the opponent's hand gets no ball, though the states and targets below are
        // still assigned.
        if (!training && b && opponent) b->PlaceBall(opponent->attachPoint.get());
        if (opponent) opponent->playerState = Player::STATE_GO_SERVE;
        if (human) human->playerState = Player::STATE_IDLE;
        if (opponent) opponent->SetPlayerTarget(spots.server, 1.0f, 0.3f);
        if (human) human->SetPlayerTarget(spots.receiver, 1.0f, 0.3f);
    }
}

void GameController::MovePlayersToTargetPositions() {
    if (Player* human = player.get()) human->MoveToTarget({0.0f, 1.0f, 0.0f});
    if (!training)
        if (Player* opponent = playerAI.get()) opponent->MoveToTarget({0.0f, 180.0f, 0.0f});
}

void GameController::PrepareForNextBall() {
    // Once the match is over, the serving side and the players' states stay as the last point left
    // them.
    if (matchEnded) return;
    // This also stops the boost clock, since UpdateBoost counts down only while simulateBall is
    // set.
    if (Ball* b = ball.get()) b->simulateBall = false;
    // A first fault is served again from the same half.
    if (faults == 0 && !training) servingSide = servingSide == LEFT ? RIGHT : LEFT;
    PreparePlayersForServe();
}

// Because 1 is replaced by defaultTimeScale, a call with (1, 0) gives 1.2 with the default
// setting. With a duration, nothing changes here: UpdateTimeScale does the easing on later frames.
void GameController::SetTimeScale(float _scale, float _animDuration) {
    // 1 stands for the normal game speed.
    if (_scale == 1.0f) _scale = defaultTimeScale;
    // Set before the duration test so that an immediate change also moves the target. Otherwise
    // the next UpdateTimeScale would pull the scale back to the old one.
    targetTimeScale = _scale;
    if (_animDuration == 0.0f) {
        time().timeScale = _scale;
        return;
    }
    timeScaleAnimDuration = 0.0f;
    timeScaleTargetAnimDuration = _animDuration;
    // Easing starts from the scale in force now, so a change requested in the middle of another
    // continues without a jump.
    originalTimeScale = time().timeScale;
}

void GameController::UpdateTimeScale() {
    Time& t = time();
    if (t.timeScale == targetTimeScale) return;
    const float d = timeScaleTargetAnimDuration;
    if (d <= 0.0f) {
        t.timeScale = targetTimeScale;
        return;
    }
    // The progress grows by real time / D and is read as a share of D: the change takes D²
    // seconds of real time.
    timeScaleAnimDuration += t.unscaledDeltaTime / d;
    // With D = 2 the progress gains 0.5 per real second and u reaches 1 after 4 seconds; with D =
    // 0.5 it takes 0.25 seconds.
    const float u = std::clamp(timeScaleAnimDuration / d, 0.0f, 1.0f);
    // Smoothstep: slow at both ends, with w = 0.5 at the midpoint. Going from 0.2 to 1.2, the
    // scale is 0.7 there.
    const float w = u * u * (3.0f - 2.0f * u);
    t.timeScale = originalTimeScale + (targetTimeScale - originalTimeScale) * w;
    // Assigns the exact target, so that rounding in the blend cannot defeat the equality test at
    // the top.
    if (u >= 1.0f) t.timeScale = targetTimeScale;
}

void GameController::InitBoost() {
    Show(boostBar.get(), false);
    if (cmn) SetText(boostCount, std::to_string(cmn->bigBottle));
    Show(boostBtn.get(), false);
    DeactivateBoost();
}

void GameController::ApplyBoost() {
    // A bottle cannot be opened while another still has time left, so a repeated press costs
    // nothing.
    if (!cmn || cmn->bigBottle <= 0 || boostActiveTime > 0.0f) return;
    ShowVignette(true);
    cmn->bigBottle -= 1;
    boostActiveTime = boostTargetDuration;
    Show(boostBar.get(), true);
    SetText(boostCount, std::to_string(cmn->bigBottle));
    Show(boostInactive.get(), true);
    Show(boostActive.get(), false);
    boostRunning_ = true;
    if (Player* human = player.get()) human->ActivateBoost(true);
}

void GameController::UpdateBoost() {
    // The time stays negative after expiry, which keeps this method idle until ApplyBoost sets it
    // again. Exactly 0 still passes and ends with the next ball in play.
    if (boostActiveTime < 0.0f) return;
    // Only ball-in-play time counts: between rallies the bottle keeps its time.
    if (Ball* b = ball.get(); b && b->simulateBall) boostActiveTime -= time().deltaTime;
    GameObject* bar = boostProgressBar.get();
    if (bar) {
        // With 6 of 15 seconds left the fill is scaled to 0.4. The last step can go below zero,
        // which is why x is set to 0 after expiry.
        const float share = boostTargetDuration > 0.0f ? boostActiveTime / boostTargetDuration : 0;
        bar->transform().localScale = {share, bar->transform().localScale.y, 1.0f};
    }
    if (boostActiveTime < 0.0f) {
        DeactivateBoost();
        if (bar) bar->transform().localScale.x = 0.0f;
    }
}

void GameController::DeactivateBoost() {
    Show(boostBar.get(), false);
    ShowVignette(false);
    const bool bottles = cmn && cmn->bigBottle > 0;
    Show(boostActive.get(), bottles);
    Show(boostInactive.get(), !bottles);
    // InitBoost also comes through here with no bottle in use; the flag ensures that the human's
    // boost is switched off only after ApplyBoost switched it on.
    if (boostRunning_) {
        boostRunning_ = false;
        if (Player* human = player.get()) human->ActivateBoost(false);
    }
}

void GameController::ShowVignette(bool show) {
    for (auto& v : objVignette) Show(v.get(), show);
}

void GameController::UpdateBallGlow() {
    Sprite2D* glow = sprBallGlow.get();
    Ball* b = ball.get();
    if (!glow || !b) return;
    glow->transform().SetPosition(b->transform().position());
    // 1 at the top of the toss, where a serve would be strongest.
    glowStrength =
        b->throwSpeed > 0.0f ? 1.0f - std::abs(b->velocityVector.y) / b->throwSpeed : 0.0f;
    glow->color = serveGlow.Evaluate(glowStrength);
}

void GameController::LinesmenRelax() {
    if (CourtController* cc = courtController.get())
        for (int id :
             {CourtController::LM_LEFT, CourtController::LM_MID, CourtController::LM_RIGHT})
            cc->SetLinesmanState(id, Linesman::STATE_STAND);
}

void GameController::LinesmenReady() {
    if (CourtController* cc = courtController.get())
        for (int id :
             {CourtController::LM_LEFT, CourtController::LM_MID, CourtController::LM_RIGHT})
            cc->SetLinesmanState(id, Linesman::STATE_FOCUS);
}

void GameController::SetCrowdVolume(float value) {
    // Drills and muted sound store 0 whatever the request. The sound setting is read at the moment
    // of the call.
    crowdVolume = (training || !CommonScript::sounds()) ? 0.0f : value;
}

GameController::ServeSpots GameController::GetServeSpots(int servingPlayer, int servingSide,
                                                         glm::vec3 baseLine1, glm::vec3 baseLine2,
                                                         bool tutorialStep0) {
    // Server 0.3 behind its baseline and 2 to one side; receiver 1 behind and 3 to the other,
    // so every serve crosses the court.
    ServeSpots s;
    // LEFT puts the server at positive x at both ends. The z offsets take baseLine1 as the low-z
    // end: with baselines at z -12 and 12 and x 0, PLAYER serving LEFT stands at (2, -12.3) and
    // the receiver at (-3, 13).
    if (servingPlayer == PLAYER) {
        if (servingSide == LEFT) {
            s.server = baseLine1 + glm::vec3(2.0f, 0.0f, -0.3f);
            // The tutorial's first step brings the receiver 1.5 closer to the middle, for this
            // serve only.
            s.receiver = baseLine2 + (tutorialStep0 ? glm::vec3(-1.5f, 0.0f, 1.0f)
                                                    : glm::vec3(-3.0f, 0.0f, 1.0f));
        } else {
            s.server = baseLine1 + glm::vec3(-2.0f, 0.0f, -0.3f);
            s.receiver = baseLine2 + glm::vec3(3.0f, 0.0f, 1.0f);
        }
    } else {
        if (servingSide == LEFT) {
            s.server = baseLine2 + glm::vec3(2.0f, 0.0f, 0.3f);
            s.receiver = baseLine1 + glm::vec3(-3.0f, 0.0f, -1.0f);
        } else {
            s.server = baseLine2 + glm::vec3(-2.0f, 0.0f, 0.3f);
            s.receiver = baseLine1 + glm::vec3(3.0f, 0.0f, -1.0f);
        }
    }
    return s;
}

// The copy takes its place, rotation and shot values before Interrupt is called on the real ball,
// so it carries on from the rally's last state. Without a template the ball is just interrupted.
void GameController::AddTempBall(Ball* ballScript) {
    if (!ballScript) return;
    if (tempBall) {
        const Transform& bt = ballScript->transform();
        if (GameObject* copy = engine().Instantiate(*tempBall, &gameObject())) {
            copy->transform().SetPosition(bt.position());
            copy->transform().SetRotation(bt.rotation());
            _tmpBall = copy;
            if (auto* tb = copy->GetComponent<TempBall>())
                tb->SetValues(glm::vec3(0.0f, 3.0f * ballScript->sinMax, 0.0f),
                              ballScript->shotDirection, ballScript->shotSpeed);
        }
    }
    ballScript->Interrupt();
}

}  // namespace sk
