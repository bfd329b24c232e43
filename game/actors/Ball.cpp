// The match ball in the scene: shots, the toss, landings and line calls, the net, leaving the
// court, the shadow, the landing marker, the preview and the tutorial's pauses.
#include "game/actors/Ball.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/services/Log.h"
#include "game/actors/Player.h"
#include "game/localization/LocalizationManager.h"
#include "game/match/CourtController.h"
#include "game/match/GameController.h"
#include "game/match/Tutorial.h"
#include "game/state/CommonScript.h"

namespace sk {

namespace {
// The one training type in which a failed shot still interrupts the game; InMachineDrill leaves it
// out.
constexpr int kTrainingPower = CommonScript::TRAINING_POWER;
}

// Leaves the ball at rest: with simulateBall off, Update only hides the shadow. The trail is
// looked up before ResetBall, which clears it.
void Ball::Awake() {
    gravity = 5.0f;
    gravityCoef = 1.0f;
    serveStart = 0.5f;
    simulateMove = true;
    simulateBall = false;
    if (!trail) trail = GetComponent<TrailRenderer>();
    ResetBall();
}

// Fills in only the references that are still unset, so ones assigned beforehand are kept.
void Ball::Start() {
    if (!trail) trail = GetComponent<TrailRenderer>();
    if (!particles) particles = GetComponent<ParticleEmitter>();
    if (!meshRenderer) meshRenderer = GetComponent<MeshRenderer>();
    InstallNetQueries();
}

// Zeroing contacts makes the next landing count as the first one, which is the landing
// HandleContact judges as in or out.
void Ball::ResetBall() {
    contacts = 0;
    startPos = transform().position();
    velocityVector = glm::vec3(0.0f, 3.0f, -15.0f);
    if (trail) trail->Clear();
}

GameObject* Ball::FindBeside(const char* path) const {
    // The ball starts as a child of the match root; later it may sit in a hand, so the
    // match root is asked first.
    if (GameController* gc = gameController.get())
        if (GameObject* g = gc->gameObject().Find(path)) return g;
    if (GameObject* p = gameObject().parent()) return p->Find(path);
    return nullptr;
}

bool Ball::InTraining() const {
    GameController* gc = gameController.get();
    return gc && gc->training;
}

// In these drills the failure paths below skip GameInterruption and go on with a new or repeated
// target instead.
bool Ball::InMachineDrill() const {
    GameController* gc = gameController.get();
    return gc && gc->training && gc->trainingType != kTrainingPower;
}

bool Ball::Interrupted() const {
    GameController* gc = gameController.get();
    return gc && gc->gameInterrupted;
}

void Ball::SetTarget(glm::vec3 hitPoint, glm::vec3 target, float maxHeight, BallType type,
                     CourtRect rect, float coef) {
    // Comes first because the speed display, the receiver and the preview below all work from the
    // shot's fields.
    SetupShot(hitPoint, target, maxHeight, type, rect, coef);
    sinceLanding_ = 0.0f;
    if (trail && !trail->enabled()) trail->SetEnabled(true);
    if (trail) trail->emitting = true;
    // The trail is cleared in the next UpdateBall, right before the ball moves, so no streak is
    // drawn from its old place.
    resetTrail = true;
    simulateMove = true;

    GameController* gc = gameController.get();
    if (type == BallType::SERVE && gc)
        if (CourtController* cc = gc->courtController.get())
            cc->SetServeSpeed(ServeSpeedDisplay(gc->activeCourt));
    if (gc) {
        // The receiver is the side that did not hit: the AI for a player's shot, the player
        // otherwise.
        Player* receiver = playerShot ? gc->playerAI.get() : gc->player.get();
        if (receiver) receiver->ReceiveBall(target, shotDirection, shotSpeed);
    }
    DrawTrajectory(true);
}

// Ends any flight and puts the ball at the parent's origin; with a null parent it stays where it
// is. Also undoes Interrupt by showing the mesh and clearing the flag.
void Ball::PlaceBall(GameObject* parent) {
    if (parent) {
        gameObject().SetParent(parent, false);
        transform().localPosition = glm::vec3(0.0f);
    }
    if (meshRenderer) meshRenderer->SetEnabled(true);
    interrupted = false;
    sinceLanding_ = 0.0f;
    if (trail) {
        trail->Clear();
        trail->emitting = false;
    }
    shotSpeed = 0.0f;
    simulateBall = false;
    shotDirection = glm::vec3(0.0f);
    velocityVector = glm::vec3(0.0f);
    Log::Info("place ball " + (parent ? parent->name : std::string()));
}

// Puts the ball back under the match root, or under no parent when there is no controller.
void Ball::Release() {
    GameController* gc = gameController.get();
    gameObject().SetParent(gc ? &gc->gameObject() : nullptr, true);
}

// Hides the ball and freezes it, since Update returns at once while the flag is set.
void Ball::Interrupt() {
    interrupted = true;
    if (meshRenderer) meshRenderer->SetEnabled(false);
}

void Ball::ResetTrail() {
    if (trail) trail->Clear();
}

bool Ball::IsBallInRect(const CourtRect& rect) const {
    return rect.Contains(transform().position());
}

// Distance over the ground, height ignored: a ball at (3, 2, 4) is 5 from the origin.
float Ball::DistanceToPoint(const glm::vec3& p) const {
    const glm::vec3 b = transform().position();
    return glm::length(glm::vec2(b.x - p.x, b.z - p.z));
}

glm::vec3 Ball::IntersectionOnLineZ(float lineZ) const {
    return BallFlight::IntersectionOnLineZ(transform().position(), lineZ);
}

void Ball::Update() {
    if (interrupted) return;
    shotDuration += time().deltaTime;
    if (!simulateBall) {
        // A resting ball shows no shadow. The found object is stored, so the search by name is not
        // repeated while it exists.
        if (GameObject* s = shadow.get() ? shadow.get() : FindBeside("ballShadow")) {
            shadow = s;
            s->SetActive(false);
        }
        return;
    }
    if (simulateMove) UpdateBall();
    UpdateShadow();
    UpdateMarker();
    CheckLeftCourt();
    CheckLongFlight();
}

// Backstop for a ball that does not come down. sinceLanding_ restarts with each shot, placement
// and landing, and once it passes kLongestFlight the point ends.
void Ball::CheckLongFlight() {
    if (!simulateMove) return;
    sinceLanding_ += time().deltaTime;
    GameController* gc = gameController.get();
    if (!gc || interrupted || gc->gameInterrupted) return;
    const glm::vec3 p = transform().position();
    // A non-finite position fails ordinary comparisons, so it is tested by itself and ends the
    // point without waiting for the time limit.
    const bool lost = !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z);
    if (!lost && sinceLanding_ <= kLongestFlight) return;
    Log::Warn("ball not landed after " + std::to_string(sinceLanding_) + " s: the point ends");
    // A ball without a usable position is only hidden; one that is merely late goes to AddTempBall
    // like other finished balls.
    if (lost)
        Interrupt();
    else
        gc->AddTempBall(this);
    if (!InMachineDrill()) gc->StartCoroutine(gc->GameInterruption(1.0f, GameController::INT_MISS));
    if (InTraining() && !playerShot) gc->StartCoroutine(gc->RetryTrainingTarget());
}

void Ball::UpdateBall() {
    if (resetTrail) {
        if (trail) trail->Clear();
        resetTrail = false;
    }
    // A due landing is handled before the step, so the new position is already computed from the
    // bounce.
    if (LandingDue()) HandleContact();

    newPos = SimulateNewPos(transform().position(), time().deltaTime);
    glm::vec3 hit{0.0f};
    bool netHit = false;
    // The net is tested only once the previous point lies inside the net's box. The ray needs a
    // unit direction, hence the length check before dividing.
    if (netBoxContains && netRaycast && netBoxContains(lastPos)) {
        const glm::vec3 step = newPos - lastPos;
        const float len = glm::length(step);
        if (len > 0.0f) netHit = netRaycast(lastPos, step / len, 10.0f, hit);
    }
    if (netHit)
        BallNetHit(hit);
    else
        transform().SetPosition(newPos);
    lastPos = newPos;

    GameController* gc = gameController.get();
    if (gc && gc->tutorialActive) UpdateTutorial();
}

// Reports the contact to the court, judges the first landing, bounces the ball, and then ends the
// point if this was a second landing.
void Ball::HandleContact() {
    GameController* gc = gameController.get();
    if (gc)
        if (CourtController* cc = gc->courtController.get())
            cc->HandleBallContact(targetRect, glm::vec2(targetPos.x, targetPos.z), playerShot,
                                  ballType);

    if (contacts == 0 && gc) {
        const bool in = LandedIn();
        const bool training = InTraining();
        // A good landing in a match changes nothing here and play goes on. In training the
        // player's own good shot completes the target and brings the next one.
        if (in) {
            if (training && playerShot) {
                gc->SetGameMessage(LocalizationManager::i().GetText("PERFECT"));
                Log::Info(std::string("interruption on hit ") +
                          (gc->gameInterrupted ? "True" : "False"));
                gc->StartCoroutine(gc->SetNextTrainingTarget());
                Log::Info("adding temp ball b");
                gc->AddTempBall(this);
            }
        } else if (!gc->gameInterrupted && !(training && !playerShot)) {
            if (ballType != BallType::SERVE) {
                if (!training && !gc->sndCrowd.empty())
                    if (CommonScript* cmn = CommonScript::i())
                        cmn->playSound(gc->sndCrowd[0], 0.1f);
                gc->SetGameMessage("OUT");
                if (!InMachineDrill())
                    gc->StartCoroutine(gc->GameInterruption(0.5f, GameController::INT_OUT));
                Log::Info("adding temp ball OUT");
                gc->AddTempBall(this);
                if (training)
                    gc->StartCoroutine(gc->RetryTrainingTarget());
                else
                    gc->PlayRefereeSounds(GameController::SND_OUT);
            } else {
                // A serve that lands out is a fault rather than an out, and this branch starts no
                // training retry.
                if (!InMachineDrill())
                    gc->StartCoroutine(gc->GameInterruption(0.5f, GameController::INT_FAULT));
                GameObject* p = gameObject().parent();
                Log::Info(std::string("adding temp ball a ") + (simulateBall ? "True" : "False") +
                          " " + (interrupted ? "True" : "False") + " " + (p ? p->name : "null"));
                gc->AddTempBall(this);
                if (training && gc->trainingType == kTrainingPower) gc->SetGameMessage("OUT");
            }
        }
    }

    BallBounce();
    // Counted after the judgement, so contacts is 0 during the first landing and becomes 1 only
    // here.
    contacts += 1;
    sinceLanding_ = 0.0f;

    // A second landing means nobody returned the ball. Serves are left out of this rule.
    if (gc && contacts >= 2 && ballType != BallType::SERVE && !gc->gameInterrupted) {
        if (!InMachineDrill())
            gc->StartCoroutine(gc->GameInterruption(0.2f, GameController::INT_MISS));
        Log::Info("adding temp ball c");
        gc->AddTempBall(this);
    }
}

// The landing marker has done its job once the player's shot comes down, so it is hidden before
// the bounce.
void Ball::BallBounce() {
    GameController* gc = gameController.get();
    if (playerShot && gc)
        if (GameObject* marker = gc->ballPredict.get()) marker->SetActive(false);
    Bounce();
    DrawTrajectory(false);
    if (gc && !gc->ballDrop.empty())
        if (CommonScript* cmn = CommonScript::i()) {
            // Picks one of the bounce sounds at random; an empty list was ruled out above, so the
            // range has at least one entry.
            const int n = static_cast<int>(gc->ballDrop.size());
            cmn->playSound(gc->ballDrop[engine().random.Range(0, n)], 1.0f);
        }
}

// The ball is moved to the impact point even if the point is already over; the rebound and the
// call need a running one.
void Ball::BallNetHit(glm::vec3 impact) {
    Log::Info("NETTTTT");
    transform().SetPosition(impact);
    GameController* gc = gameController.get();
    if (!gc || gc->gameInterrupted) return;
    // Sends the ball back at a tenth of its speed: 20 becomes -2. The new sinMax follows the
    // impact height, so a hit at 0.9 gives 1.08.
    shotSpeed *= -0.1f;
    sinMax = 1.2f * impact.y;
    if (!InMachineDrill())
        gc->StartCoroutine(gc->GameInterruption(0.5f, ballType == BallType::SERVE
                                                          ? GameController::INT_FAULT
                                                          : GameController::INT_NET));
    Log::Info("adding temp ball d");
    gc->AddTempBall(this);
    if (InTraining()) {
        // HandleContact passes targetRect to the court, so it is emptied to keep a later landing
        // from being reported with the old target.
        targetRect = CourtRect{};
        gc->StartCoroutine(gc->RetryTrainingTarget());
    }
}

void Ball::UpdateShadow() {
    GameObject* s = shadow.get();
    if (!s) {
        s = FindBeside("ballShadow");
        shadow = s;
    }
    if (!s) return;
    if (!s->activeSelf()) s->SetActive(true);
    const glm::vec3 b = transform().position();
    // The shadow slides away as the ball rises and meets it near the ground. At height 2.03 the
    // lift is 2, so the shadow lies 2 along x and 1 along z from the ball, keeping its own height.
    const float lift = b.y - 0.03f;
    const glm::vec3 sp = s->transform().position();
    s->transform().SetPosition({b.x + lift, sp.y, b.z + 0.5f * lift});
}

void Ball::UpdateMarker() {
    GameController* gc = gameController.get();
    GameObject* marker = gc ? gc->ballPredict.get() : nullptr;
    if (!marker || !marker->activeInHierarchy()) return;
    const float d = glm::distance(marker->transform().position(), transform().position());
    // The marker shrinks as the ball closes in: 3 units away gives scale 1.5, and from 4 units on
    // it stays at 2.
    marker->transform().localScale = glm::vec3(std::min(0.5f * d, 2.0f));
}

// Ends the point as a miss once the ball is outside the active court's rect. The gameInterrupted
// check keeps a ball rolling on after a call from ending the point again.
void Ball::CheckLeftCourt() {
    GameController* gc = gameController.get();
    if (!gc || interrupted) return;
    if (gc->courtRect[GameController::RECT_ACTIVE_COURT].Contains(transform().position())) return;
    if (gc->gameInterrupted) return;
    Log::Info("booool");
    gc->AddTempBall(this);
    if (!InMachineDrill()) gc->StartCoroutine(gc->GameInterruption(1.0f, GameController::INT_MISS));
    if (InTraining() && !playerShot) gc->StartCoroutine(gc->RetryTrainingTarget());
}

void Ball::UpdateTutorial() {
    GameController* gc = gameController.get();
    Tutorial* tut = gc ? gc->tutorial.get() : nullptr;
    if (!tut) return;
    Player* human = gc->player.get();
    // Freezes the toss at its top, the first frame in which it no longer rises, and then lets the
    // player make the gesture.
    if (ballType == BallType::THROW && tut->step == 0 && velocityVector.y <= 0.0f) {
        gc->SetTimeScale(0.0f, 0.0f);
        gc->paused = true;
        tut->NextStep();
        tut->ShowPanel(true);
        if (human) {
            human->ResetGesture();
            human->inputEnabled = true;
        }
        // Leaves before the step check below, which would otherwise see the step NextStep has just
        // set.
        return;
    }
    const int s = tut->step;
    // At these steps the game halts as soon as the ball is at negative z, with the marker hidden
    // and the player's shot prediction due for renewal.
    if (newPos.z < 0.0f && (s == 5 || s == 9 || s == 14 || s == 17)) {
        if (human) human->recaluteShotPredict = true;
        if (GameObject* marker = gc->ballPredict.get()) marker->SetActive(false);
        tut->NextStep();
        tut->ShowPanel(true);
        gc->paused = true;
        gc->SetTimeScale(0.0f, 0.0f);
    }
}

void Ball::DrawTrajectory(bool draw) {
    ParticleEmitter* emitter = particles.get();
    const bool emit = draw && playerShot && emitter && (drawCurve || drawLine);
    // The points are walked even when nothing is to be drawn; the callback then returns at once.
    ForEachPreviewPoint([&](const PreviewPoint& pt) {
        if (!emit) return;
        // Both marks fade with the point's fraction: at 0.4 the white curve has alpha 0.2 and the
        // green line, laid flat at height 0.1, has 0.4.
        if (drawCurve)
            emitter->Emit({pt.position, glm::vec3(0.0f), 0.2f, 1.0f,
                           glm::vec4(1.0f, 1.0f, 1.0f, 0.5f * pt.fraction)});
        if (drawLine)
            emitter->Emit({glm::vec3(pt.position.x, 0.1f, pt.position.z), glm::vec3(0.0f), 0.2f,
                           1.0f, glm::vec4(0.0f, 1.0f, 0.0f, pt.fraction)});
    });
}

}  // namespace sk
