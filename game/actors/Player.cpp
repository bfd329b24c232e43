// Player: set-up, the per-frame order, walking and running to targets, the strafe/run switch,
// head look-at, shadow and the boost. Shots are in PlayerShot.cpp, the serve in
// PlayerServe.cpp, touch aiming and the tutorial hooks in PlayerInput.cpp.
#include "game/actors/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Locomotion.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/actors/Ball.h"
#include "game/actors/PlayerStats.h"
#include "game/match/GameController.h"
#include "game/match/Tutorial.h"
#include "game/state/CommonScript.h"
#include "game/state/PlayerData.h"

namespace sk {

namespace {

// Height is left out, so a target at another y than the player's feet counts only by its distance
// across the court.
float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Eases in and out, flat at both ends: from 0 to 0.9 at t = 0.25 the factor is 0.0625 * 2.5 =
// 0.156, giving about 0.14. A t outside 0..1 is clamped, so the result stays between from and to.
float SmoothStep(float from, float to, float t) {
    const float u = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * (u * u * (3.0f - 2.0f * u));
}

}  // namespace

// --- lifecycle ----------------------------------------------------------------------------

void Player::Start() {
    // InitPlayer must come before InitAnimator: it works out runSpeed, which InitAnimator copies
    // into the animator. The other way round the animator would start with the header's 0.8.
    InitPlayer();
    InitAnimator();
    SetPlayerTargets();
}

void Player::Update() {
    Locomotion* loco = locomotion.get();
    // Without an enabled locomotion the whole frame is skipped, including input, the look-at blend
    // and the shadow.
    if (!loco || !loco->enabled()) return;
    UpdateShotAnimationStart();
    UpdateSwingTiming();
    if (!AI && inputEnabled) UpdateInput();
    UpdateFocus();
    UpdateShadow();
    UpdateShot();
    UpdateTutorialStep();
    // A player with a movement target only chooses between running and sidestepping; HandleServing
    // is reached on frames without one. The test on the human applies to both sides, since
    // gc->player is the human even when this object is the opponent.
    if (loco->hasTarget()) {
        UpdateStrafePriority();
    } else if (GameController* gc = gameController.get()) {
        Player* human = gc->player.get();
        if (human && human->locomotion) HandleServing();
    }
    PredictShot();
}

void Player::LateUpdate() {
    // The head turns toward the other player; the opponent never turns its head this way.
    if (AI) return;
    Locomotion* loco = locomotion.get();
    // The animator on this object stands in only when there is no locomotion at all, the same
    // lookup as in SetAnimatorFloat.
    Animator* a = loco ? loco->animator() : GetComponent<Animator>();
    GameObject* target = focusTarget.get();
    if (!a || !target) return;
    // focusWeigh was blended earlier in the frame by UpdateFocus; the other four weights are fixed
    // tuning values.
    a->SetLookAtWeight(focusWeigh, m_BodyWeight, m_HeadWeight, m_EyesWeight, m_ClampWeight);
    a->SetLookAtPosition(target->transform().position());
}

// --- set-up -------------------------------------------------------------------------------

void Player::InitPlayer() {
    if (!cmn) cmn = CommonScript::i();
    playerShadow = gameObject().Find("shadow");
    playerHips = gameObject().Find("Armature/Pelvis/Spine1");
    // A figure with a racket in its hand strikes with the strings themselves, and holds the
    // ball for the serve in its free palm, from where the toss rises to the strings.
    if (GameObject* socket = gameObject().FindDeep("RacketSocket"))
        if (GameObject* strings = socket->Find("hitPoint")) hitPoint = strings;
    if (GameObject* palm = gameObject().FindDeep("BallHold"); palm && palm != attachPoint.get()) {
        GameObject* before = attachPoint.get();
        attachPoint = palm;
        // A serve set up before this player started has the ball in the old hand point.
        Ball* ball = MatchBall();
        if (ball && before && ball->gameObject().parent() == before) ball->PlaceBall(palm);
    }
    // The appearance component (random look for the opponent, the profile's outfit for the
    // human) is applied by PlayerVisual itself once it exists on the player object.

    if (AI) {
        // The opponent takes all four stats from the difficulty, or from difficulty 1 without a
        // CommonScript, and returns before the human formulas below.
        const PlayerStats s = PlayerStats::Enemy(cmn ? cmn->difficulty : 1);
        playerPower = s.playerPower;
        serveBoost = s.serveBoost;
        shotBoost = s.shotBoost;
        runSpeed = s.runSpeed;
        return;
    }

    if (cmn) {
        Log::Info("race " + std::to_string(cmn->player.race));
        Log::Info("capselected " + std::to_string(cmn->capSelected));
    }
    // These are the same formulas as the unboosted branch of ActivateBoost, so change both
    // together. A power of 0.4 gives shotBoost 1.4 and serveBoost 1.2.
    playerPower = PlayerStats::HumanPower(RacketStat(PlayerData::STAT_POWER),
                                          ProfileStat(PlayerData::STAT_POWER));
    shotBoost = playerPower + 1.0f;
    serveBoost = 0.5f * playerPower + 1.0f;
    runSpeed = HumanSpeedTerm() + 0.8f;
}

void Player::InitAnimator() {
    // A locomotion that is already linked is kept; otherwise this object is searched first, then
    // its children.
    if (!locomotion) locomotion = GetComponent<Locomotion>();
    if (!locomotion) locomotion = gameObject().GetComponentInChildren<Locomotion>(true);
    Locomotion* loco = locomotion.get();
    if (!loco) {
        Log::Error("player " + gameObject().name + ": no locomotion controller");
        return;
    }
    walkRunStrafe = loco->GetMotion("WalkRunStrafe", 0);
    walkRunPivot = loco->GetMotion("WalkRunPivot", 0);
    tennisShotsBaseLayer = loco->GetMotion("TennisShots", 0);
    tennisShots = loco->GetMotion("TennisShots", 1);
    // Leaving here also skips the speed multiplier and the clip events below, so the hit window,
    // the toss and the serve contact get no callback from the clips.
    if (!tennisShots) {
        Log::Error("player " + gameObject().name + ": no shot motion on layer 1");
        return;
    }
    tennisShots->SelectPhase(PHASE_BACKHAND);
    tennisShots->owner = this;
    if (tennisShotsBaseLayer) tennisShotsBaseLayer->owner = this;

    if (Animator* a = loco->animator()) {
        // The animator holds its own copy of the speed, so later changes to runSpeed must be
        // pushed again, as ActivateBoost does.
        a->SetFloat("RunSpeedMultiplier", runSpeed);
        // The shot and serve clips call back at their key frames.
        a->RegisterEvent("EnableShotPossible", [this](const AnimEvent&) { EnableShotPossible(); });
        a->RegisterEvent("DisableShotPossible",
                         [this](const AnimEvent&) { DisableShotPossible(); });
        // The toss speed is authored in the clip event itself and handed on as the elevation.
        a->RegisterEvent("BallThrow", [this](const AnimEvent& e) { BallThrow(e.floatParameter); });
        a->RegisterEvent("BallServe", [this](const AnimEvent&) { BallServe(); });
    }
}

// Both markers are looked up under the "court" sibling of the player. Without a game controller
// the baseline and service meeting lines keep their old values and no look-at blend starts; only
// the net line is still set.
void Player::SetPlayerTargets() {
    GameController* gc = gameController.get();
    GameObject* parent = gameObject().parent();
    if (AI) {
        ballTarget = parent ? parent->Find("court/enemyTarget") : nullptr;
        netReceiveZ = 1.0f;
        if (gc) {
            baseLineReceiveZ = gc->baseReceiveLineZ2;
            Player* human = gc->player.get();
            SetFocusWeight(0.9f, human ? &human->gameObject() : nullptr);
            serveLineReceiveZ = gc->courtRect[GameController::RECT_PLAYER_SERVE_LEFT].height;
        }
    } else {
        ballTarget = parent ? parent->Find("court/ballTarget") : nullptr;
        netReceiveZ = -2.0f;
        if (gc) {
            baseLineReceiveZ = gc->baseReceiveLineZ1;
            Player* opponent = gc->playerAI.get();
            // When the opponent is not linked yet, SetFocusWeight gets null and keeps the earlier
            // focus target while the weight still blends.
            SetFocusWeight(0.9f, opponent ? &opponent->gameObject() : nullptr);
            serveLineReceiveZ = gc->courtRect[GameController::RECT_AI_SERVE_LEFT].yMin();
        }
    }
}

// --- movement -----------------------------------------------------------------------------

void Player::SetPlayerTarget(glm::vec3 pos, float nSpeed) {
    Log::Info("set target nspeed " + std::to_string(nSpeed));
    SetPlayerTarget(pos, nSpeed, 0.3f);
}

void Player::SetPlayerTarget(glm::vec3 pos, float nSpeed, float stopDist) {
    GameController* gc = gameController.get();
    // The marker and playerTarget are updated before the near-spot return below, so they follow a
    // request even when it starts no walk.
    if (gc) MoveMarker(AI ? gc->playerAITarget.get() : gc->playerTarget.get(), pos);
    playerTarget = pos;

    const float d = GroundDistance(transform().position(), pos);
    // The power drill and an interrupted game are exempt from the near-spot return. In normal play
    // a request 0.15 away ends there; in these two cases it still reaches the locomotion.
    const bool powerDrill = gc && gc->training && gc->trainingType == CommonScript::TRAINING_POWER;
    // Asking again for the same spot must not jitter or step.
    if (d < 0.2f && !(gc && gc->gameInterrupted) && !powerDrill) return;

    if (Locomotion* loco = locomotion.get()) loco->SetTargetPosition(pos, nSpeed, stopDist);
    // Only runs make a step sound; a walk at 0.5 is silent. Under 2 units the clip is 0, further
    // away it is 1 or 2, and the opponent's steps play at a fifth of the human's volume.
    if (nSpeed > 0.9f) {
        const int clip = d < 2.0f ? 0 : engine().random.Range(1, 3);
        PlayStep(clip, 1.5f, AI ? 0.001f : 0.005f);
    }
}

void Player::MoveToTarget(glm::vec3 eulerTarget) {
    Locomotion* loco = locomotion.get();
    // The snap needs a target set earlier through the locomotion; without one neither position nor
    // rotation changes.
    if (!loco || !loco->hasTarget()) return;
    const glm::vec3 t = loco->targetPosition();
    // The character keeps its own height, as it does when it walks there.
    transform().SetPosition({t.x, transform().position().y, t.z});
    const glm::quat q = EulerToQuat(eulerTarget);
    // Target and current rotation are set together, so the character faces the new way at once and
    // no older target rotation is left to turn it back.
    loco->SetTargetRotation(q);
    loco->SetRotation(q);
}

void Player::UpdateStrafePriority() {
    Locomotion* loco = locomotion.get();
    if (!loco || !walkRunPivot || !walkRunStrafe) return;
    // Comparing the priorities makes each branch act only when the choice changes. With
    // runDistance 2.5, a target 3.0 away puts the pivot at 10 and the strafe at 5; once the
    // distance falls to 2.5 or less they swap. Walking to the toss spot does not start the run,
    // but the change back to sidestepping stays possible.
    const float d = GroundDistance(transform().position(), loco->targetPosition());
    if (d > runDistance && walkRunPivot->priority < walkRunStrafe->priority &&
        playerState != STATE_GO_TOSS) {
        // Far: turn and run.
        walkRunPivot->priority = 10;
        walkRunStrafe->priority = 5;
    } else if (d <= runDistance && walkRunPivot->priority > walkRunStrafe->priority) {
        // Near: sidestep facing the net.
        walkRunPivot->priority = 5;
        walkRunStrafe->priority = 10;
    }
}

// --- look-at and shadow -------------------------------------------------------------------

void Player::SetFocusWeight(float weight, GameObject* target) {
    // Starting from the present weight, not the old target, keeps the head from jumping when a new
    // blend begins before the last has ended.
    startFocusWeigh = focusWeigh;
    targetFocusWeigh = weight;
    focusWeighAnim = 0.0f;
    if (target) focusTarget = target;
}

void Player::UpdateFocus() {
    // focusWeighAnim counts the seconds since the blend began. The last step may overshoot, say
    // from 0.98 to 1.01, but SmoothStep clamps it, so the weight lands on its target before this
    // test stops further work.
    if (focusWeighAnim >= 1.0f) return;
    focusWeighAnim += time().deltaTime;
    focusWeigh = SmoothStep(startFocusWeigh, targetFocusWeigh, focusWeighAnim);
}

void Player::UpdateShadow() {
    // Only a drawn game shows the shadow; headless, following the hips would pose the figure
    // every frame for nothing.
    if (engine().headless()) return;
    GameObject* shadow = playerShadow.get();
    GameObject* hips = playerHips.get();
    if (!shadow || !hips) return;
    const glm::vec3 h = hips->transform().position();
    // Only x and z follow the hips; the shadow keeps its own height, so it doesn't bob with the
    // body.
    shadow->transform().SetPosition({h.x, shadow->transform().position().y, h.z});
}

// --- boost --------------------------------------------------------------------------------

void Player::ActivateBoost(bool activate) {
    // Each call works from playerPower afresh rather than adding to the last result, so repeated
    // activation doesn't stack. With power 0.4 and boostAdd 0.5, shotBoost goes from 1.4 to 1.9,
    // serveBoost from 1.2 to 1.325, and runSpeed gains 0.25.
    const float p = playerPower;
    const float b = boostAdd;
    const float speed = HumanSpeedTerm();
    if (activate) {
        shotBoost = p + b + 1.0f;
        serveBoost = 0.5f * (p + 0.5f * b) + 1.0f;
        runSpeed = 0.8f + 0.5f * b + speed;
    } else {
        shotBoost = p + 1.0f;
        serveBoost = 0.5f * p + 1.0f;
        runSpeed = 0.8f + speed;
    }
    SetAnimatorFloat("RunSpeedMultiplier", runSpeed);
}

// --- helpers ------------------------------------------------------------------------------

bool Player::InTraining() const {
    GameController* gc = gameController.get();
    return gc && gc->training;
}

Ball* Player::MatchBall() const {
    GameController* gc = gameController.get();
    return gc ? gc->ball.get() : nullptr;
}

int Player::TutorialStep() const {
    GameController* gc = gameController.get();
    if (!gc || !gc->tutorialActive) return -1;
    Tutorial* t = gc->tutorial.get();
    return t ? t->step : -1;
}

void Player::ShowTutorialPanel(bool show) const {
    GameController* gc = gameController.get();
    if (Tutorial* t = gc ? gc->tutorial.get() : nullptr) t->ShowPanel(show);
}

glm::vec2 Player::ScreenSize() const {
    const Device& d = engine().device;
    // A side reported as zero counts as one pixel, so callers can divide by either side.
    return {static_cast<float>(std::max(1, d.screenWidth)),
            static_cast<float>(std::max(1, d.screenHeight))};
}

void Player::PlayStep(int clip, float pitchMax, float volume) const {
    GameController* gc = gameController.get();
    // cmn is filled in by InitPlayer; the fallback lets a sound play before that.
    CommonScript* c = cmn ? cmn : CommonScript::i();
    if (!gc || !c || clip < 0 || clip >= static_cast<int>(gc->sndSteps.size())) return;
    c->playSound(gc->sndSteps[static_cast<std::size_t>(clip)],
                 engine().random.Range(1.0f, pitchMax), volume);
}

void Player::PlayBallHitSound() const {
    GameController* gc = gameController.get();
    CommonScript* c = cmn ? cmn : CommonScript::i();
    if (!gc || !c || gc->ballHit.empty()) return;
    // The empty list must be ruled out above, because the random index needs at least one clip to
    // choose from.
    const int n = static_cast<int>(gc->ballHit.size());
    c->playSound(gc->ballHit[static_cast<std::size_t>(engine().random.Range(0, n))], 1.0f);
}

void Player::MoveMarker(GameObject* marker, glm::vec3 p) {
    if (!marker) return;
    marker->transform().SetPosition({p.x, marker->transform().position().y, p.z});
}

bool Player::PredictMarkerVisible() const {
    GameController* gc = gameController.get();
    GameObject* marker = gc ? gc->ballPredict.get() : nullptr;
    return marker && marker->activeInHierarchy();
}

void Player::PlayShotPhase(Motion* motion, int phase, bool keepRunning) {
    Locomotion* loco = locomotion.get();
    if (!loco || !motion) return;
    // With keepRunning a caller may ask every frame without starting the clip over. Without it,
    // the same phase is selected and activated again.
    if (keepRunning && motion->active() && motion->activePhase() == phase) return;
    motion->SelectPhase(phase);
    loco->ActivateMotion(motion);
}

void Player::SetAnimatorFloat(const char* name, float value) const {
    Locomotion* loco = locomotion.get();
    Animator* a = loco ? loco->animator() : GetComponent<Animator>();
    if (a) a->SetFloat(name, value);
}

float Player::HumanSpeedTerm() const {
    return PlayerStats::HumanSpeedTerm(RacketStat(PlayerData::STAT_SPEED),
                                       ProfileStat(PlayerData::STAT_SPEED));
}

int Player::RacketStat(int stat) const {
    return cmn ? cmn->GetRacketStat(stat) : 0;
}

int Player::ProfileStat(int stat) const {
    // A missing CommonScript or a stat outside the profile's list reads as 0, so the stat formulas
    // still get a number.
    if (!cmn || stat < 0 || stat >= static_cast<int>(cmn->player.stats.size())) return 0;
    return cmn->player.stats[static_cast<std::size_t>(stat)];
}

}  // namespace sk
