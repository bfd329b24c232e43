// Player: running to an incoming ball, choosing and timing the swing, the racket contact, the
// shot that follows (the opponent's aim and the human's swipe), and the human's aim point.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Locomotion.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/actors/Ball.h"
#include "game/actors/HumanoidClips.h"
#include "game/actors/Player.h"
#include "game/match/CourtController.h"
#include "game/match/GameController.h"
#include "game/match/Tutorial.h"
#include "game/state/CommonScript.h"

namespace sk {

namespace {

// How fast (m/s) a swing's reach may follow a change in the ball's expected height.
constexpr float kReachRate = 1.5f;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Random draws include both ends, but a rectangle's far edges are out: a draw that lands
// exactly on one is pulled back inside, so the opponent never aims out.
glm::vec3 KeepInside(const CourtRect& r, glm::vec3 p) {
    if (r.width != 0.0f && p.x >= r.xMax()) p.x = std::nextafter(r.xMax(), r.xMin());
    if (r.height != 0.0f && p.z >= r.yMax()) p.z = std::nextafter(r.yMax(), r.yMin());
    return p;
}

}  // namespace

void Player::ReceiveBall(glm::vec3 landing, glm::vec3, float) {
    if (AI && InTraining()) return;  // the drill's machine feeds the human only
    Ball* ball = MatchBall();
    if (!ball) return;
    animBugReported = false;
    swingTimed = false;

    const glm::vec3 pos = transform().position();
    const float x0 = ball->IntersectionOnLineZ(pos.z).x;
    // The ball passes on the left-hand side: backhand.
    const bool backhand = AI ? x0 > pos.x : x0 < pos.x;
    if (tennisShots) tennisShots->SelectPhase(backhand ? PHASE_BACKHAND : PHASE_FOREHAND);
    if (backhand)
        playerSideOffset = AI ? 0.7f : -0.7f;
    else
        playerSideOffset = AI ? -0.6f : 0.6f;

    float line = netReceiveZ;
    if (fieldPos == FieldPos::BASELINE)
        line = ball->ballType == BallType::DROP_SHOT ? serveLineReceiveZ : baseLineReceiveZ;

    // Stand beside the ball's line so that it passes on the racket side.
    glm::vec3 meet = ball->IntersectionOnLineZ(line) + glm::vec3(-playerSideOffset, 0.0f, 0.0f);
    if (!Finite(meet)) meet = glm::vec3(landing.x - playerSideOffset, 0.0f, line);
    SetPlayerTarget(meet, 1.0f);
}

int Player::GetPossibleAnimationID(BallType) {
    Ball* ball = MatchBall();
    // Only a ball on its way to this player.
    if (!canPlay || !ball || ball->playerShot != AI) return -1;
    timeToShot = ball->TimeToDistance(ball->DistanceToPoint(playerTarget));
    if (std::isnan(timeToShot)) timeToShot = INFINITY;  // a ball at rest, already here

    if (!tennisShots) return -1;
    const std::vector<ShotAnim>* table = nullptr;
    if (tennisShots->selectedPhase() == PHASE_BACKHAND)
        table = &backhands;
    else if (tennisShots->selectedPhase() == PHASE_FOREHAND)
        table = &forehands;
    if (!table) return -1;

    const Locomotion* loco = locomotion.get();
    const bool moving = loco && loco->hasTarget();
    for (const ShotAnim& s : *table) {
        bool qualifies = false;
        if (s.layer == 0)  // full body: only standing
            qualifies = !moving && 0.03f * s.duration < timeToShot && timeToShot <= s.duration;
        else
            qualifies = timeToShot <= 0.5f * s.duration;
        if (qualifies) {
            animationLayer = s.layer;
            animHitDuration = s.duration;
            return s.animID;
        }
    }
    return -1;
}

void Player::UpdateShotAnimationStart() {
    Ball* ball = MatchBall();
    const int id = GetPossibleAnimationID(ball ? ball->ballType : BallType::FOREHAND);
    if (id < 0 || !ball) return;
    const float m = animHitDuration / timeToShot;
    if (m <= 0.0f) {  // the ball is moving away (a net cord)
        // Said once per incoming ball: the check repeats every frame until the rally ends.
        if (!animBugReported) Log::Warn("ANIM BUG PREVENTED");
        animBugReported = true;
        return;
    }
    canPlay = false;        // one swing per incoming ball
    if (m > 30.0f) return;  // too late to swing at all

    // Stretch the clip so that its contact frame meets the ball.
    SetAnimatorFloat("ShotSpeedMultiplier", ball->ballType == BallType::SERVE ? 1.1f * m : m);
    if (animationLayer == 1) {
        PlayShotPhase(tennisShots, id);
    } else {
        PlayShotPhase(tennisShotsBaseLayer, id);
        PlayStep(timeToShot < 1.0f ? 0 : engine().random.Range(1, 3), 1.5f, AI ? 0.001f : 0.005f);
    }
    // The swing starts from the ready stance at any height, so its reach is set outright here
    // and only refined while the racket is on its way.
    const float h = ContactHeightAhead();
    contactHeight = std::isfinite(h) ? h : FOREHAND_CONTACT.y;
    SetAnimatorFloat(PARAM_CONTACT_HEIGHT, contactHeight);
    swingTimed = true;
}

glm::vec3 Player::StrokeContactPoint() const {
    const bool backhand = tennisShots && tennisShots->selectedPhase() == PHASE_BACKHAND;
    glm::vec3 c = backhand ? BACKHAND_CONTACT : FOREHAND_CONTACT;
    c.y = contactHeight;
    // The opponent faces the other way: its right is the court's -x.
    if (AI) c = {-c.x, c.y, -c.z};
    const Locomotion* loco = locomotion.get();
    const glm::vec3 at = loco && loco->hasTarget() ? playerTarget : transform().position();
    return {at.x + c.x, transform().position().y + c.y, at.z + c.z};
}

float Player::ContactHeightAhead() const {
    const float feet = transform().position().y;
    glm::vec3 point = StrokeContactPoint(), at{0.0f};
    // The frame nearest the point moves with the point's height: once more from the height
    // the first pass found.
    for (int pass = 0; pass < 2; ++pass) {
        if (BallFramesToPoint(point, &at) < 1) return NAN;
        point.y = feet + StrokeContactHeight(at.y - feet);
    }
    return point.y - feet;
}

int Player::BallFramesToPoint(glm::vec3 point, glm::vec3* at) const {
    Ball* ball = MatchBall();
    const float dt = time().deltaTime;
    if (!ball || !ball->simulateBall || !(dt > 0.0f)) return -1;
    // The ball's flight run ahead frame by frame, as the ball itself runs it, to the frame in
    // which it passes nearest to the point.
    const BallFlight& now = *ball;
    const glm::vec3 dir = now.direction;
    auto past = [&](const glm::vec3& p) {
        return (p.x - point.x) * dir.x + (p.z - point.z) * dir.z > 0.0f;
    };
    glm::vec3 pos = ball->transform().position();
    if (past(pos)) return -1;
    FlightAhead& ahead = Ahead(now, pos, dt);
    int nearest = -1;
    float best = INFINITY;
    for (int k = 1; k <= 600; ++k) {
        if (static_cast<std::size_t>(k) > ahead.positions.size()) {
            if (ahead.ended) break;
            BallFlight& f = ahead.flight;
            f.shotDuration += dt;
            if (f.LandingDue()) {
                f.Bounce();
                if (++f.contacts >= 2) {  // the point is over before then
                    ahead.ended = true;
                    break;
                }
            }
            ahead.pos = f.SimulateNewPos(ahead.pos, dt);
            ahead.positions.push_back(ahead.pos);
        }
        pos = ahead.positions[static_cast<std::size_t>(k) - 1];
        const float d = glm::distance(pos, point);
        if (d < best) {
            best = d;
            nearest = k;
            if (at) *at = pos;
        } else if (past(pos)) {
            break;
        }
    }
    return nearest;
}

Player::FlightAhead& Player::Ahead(const BallFlight& ball, const glm::vec3& pos, float dt) const {
    FlightAhead& a = ahead_;
    if (a.valid && std::memcmp(&a.start, &ball, sizeof(BallFlight)) == 0 &&
        std::memcmp(&a.startPos, &pos, sizeof pos) == 0 && std::memcmp(&a.dt, &dt, sizeof dt) == 0)
        return a;
    a.valid = true;
    // The key byte for byte, as it is compared (padding included).
    std::memcpy(static_cast<void*>(&a.start), &ball, sizeof(BallFlight));
    a.flight = ball;
    a.startPos = pos;
    a.pos = pos;
    a.dt = dt;
    a.positions.clear();
    a.ended = false;
    return a;
}

void Player::UpdateSwingTiming() {
    if (!swingTimed) return;
    Locomotion* loco = locomotion.get();
    Animator* a = loco ? loco->animator() : nullptr;
    if (!a) {
        swingTimed = false;
        return;
    }
    const AnimatorStateInfo s = a->GetCurrentStateInfo(animationLayer);
    const float left = animHitDuration - s.normalizedTime * s.length;  // clip seconds to contact
    const bool stroke = s.valid && s.phase / 100 != PHASE_SERVE_START / 100 && s.phase > 0;
    if (!stroke || left <= 0.0f) {
        swingTimed = false;
        return;
    }
    // The reach follows the ball's height gently: the pose never jumps mid-swing.
    const float h = ContactHeightAhead();
    if (std::isfinite(h)) {
        const float step = kReachRate * time().deltaTime;
        contactHeight = std::clamp(h, contactHeight - step, contactHeight + step);
        SetAnimatorFloat(PARAM_CONTACT_HEIGHT, contactHeight);
    }
    const int frames = BallFramesToPoint(StrokeContactPoint());
    if (frames < 1) return;
    // The contact frame falls inside the frame in which the ball passes nearest, whatever
    // the rounding of the frame times.
    const float t = (static_cast<float>(frames) - 0.5f) * time().deltaTime;
    SetAnimatorFloat("ShotSpeedMultiplier", std::clamp(left / t, 0.05f, 30.0f));
}

void Player::UpdateShot() {
    if (!shotPossible) return;
    Ball* ball = MatchBall();
    GameObject* hp = hitPoint.get();
    if (!ball || !hp) return;
    if (glm::distance(hp->transform().position(), ball->transform().position()) < ballDistanceHit) {
        BallHit(0);
        shotPossible = false;
    }
}

void Player::BallHit(int) {
    PlayBallHitSound();
    GameController* gc = gameController.get();
    Ball* ball = MatchBall();
    GameObject* hp = hitPoint.get();
    if (!gc || !ball || !ball->simulateBall || gc->gameInterrupted) return;
    const glm::vec3 B = ball->transform().position();
    if (hp && glm::distance(hp->transform().position(), B) > ballDistanceHit) return;
    swingTimed = false;

    const BallType incoming = ball->ballType;
    Player* human = gc->player.get();
    Player* opponent = gc->playerAI.get();
    const int step = TutorialStep();

    if (AI) {
        const CourtRect R = activeRect;
        if (incoming == BallType::DROP_SHOT) fieldPos = FieldPos::NET;
        glm::vec3 target{0.0f};
        float apex = defaultShotHeight;
        float coef = shotBoost;
        BallType kind = BallType::FOREHAND;
        Random& rnd = engine().random;
        if (fieldPos == FieldPos::BASELINE) {
            if (incoming != BallType::SERVE && rnd.Range(0, 10) == 0 && step < 0) {
                target =
                    KeepInside(R, {R.x + rnd.Range(0.0f, R.width), 0.0f, R.y + 0.65f * R.height});
                kind = BallType::DROP_SHOT;
            } else if (step == 4 || step == 8 || step == 11 || step == 13) {
                if (step == 11) {
                    GameObject* bt = ballTarget.get();
                    target = bt ? bt->transform().position()
                                : glm::vec3(R.x + 0.5f * R.width, 0.0f, R.y);
                } else {
                    const float t = step == 4 ? 0.15f : step == 8 ? 0.85f : 0.5f;
                    target = {R.x + t * R.width, 0.0f, R.y + 0.2f * R.height};
                }
                coef = shotBoost - 0.2f;
                if (Tutorial* tut = gc->tutorial.get()) tut->NextStep();
            } else {
                target =
                    KeepInside(R, {R.x + rnd.Range(0.0f, R.width), 0.0f,
                                   R.y + 0.15f * R.height - rnd.Range(0.0f, 0.15f * R.height)});
            }
        } else if (step == 16) {
            target = {R.x + 0.5f * R.width, 0.0f, R.y + 0.01f * R.height};
            if (Tutorial* tut = gc->tutorial.get()) tut->NextStep();
            apex = B.y + 0.9f;
        } else {
            target = KeepInside(R, {R.x + rnd.Range(0.0f, R.width), 0.0f,
                                    R.y + 0.15f * R.height - rnd.Range(0.0f, 0.15f * R.height)});
            if (B.y > 1.4f) {  // high enough to smash down from where it is
                kind = BallType::SMATCH;
                apex = B.y;
            } else {
                apex = B.y + 0.5f;
            }
        }
        MoveMarker(ballTarget.get(), target);
        ball->SetTarget(B, target, apex, kind, R, coef);
        MoveMarker(gc->groundSelector.get(), target);
        if (human) {
            human->canPlay = true;
            human->playerState = STATE_RECEIVING_RETURN;
            if (!gc->training) human->activeRect = gc->courtRect[GameController::RECT_PLAYER];
        }
        playerState = STATE_WAITING_FOR_RETURN;
    } else {
        if (aimX == 0.0f && aimY == 0.0f) return;  // no swipe, no shot: the ball passes
        if (CourtController* cc = gc->courtController.get())
            cc->SetLineCheckers(CourtController::LM_LEFT, CourtController::LM_RIGHT);
        if (incoming == BallType::DROP_SHOT) fieldPos = FieldPos::NET;
        CropGesture();
        const glm::vec2 screen = ScreenSize();
        const BallType kind = aimY <= -0.25f * screen.y ? BallType::DROP_SHOT : BallType::FOREHAND;
        GameObject* bt = ballTarget.get();
        const glm::vec3 aimed = bt ? bt->transform().position() : B;
        if (fieldPos == FieldPos::NET) {
            ball->SetTarget(B, aimed, 1.5f, BallType::SMATCH, activeRect, 1.5f * shotBoost);
        } else if (step >= 0) {
            TutorialBallHit(gc->training ? gc->courtRect[GameController::RECT_PLAYER] : activeRect,
                            kind);
        } else {
            // A downward swipe lifts the ball, an upward one flattens it.
            const float apex = defaultShotHeight + (-2.0f * aimY / screen.y) * 0.2f;
            ball->SetTarget(B, aimed, apex, kind, activeRect, shotBoost);
        }
        if (GameObject* b = ballTarget.get())
            MoveMarker(gc->groundSelector.get(), b->transform().position());
        if (fieldPos == FieldPos::BASELINE) SetPlayerTarget({0.0f, 0.0f, baseLineReceiveZ}, 1.0f);
        if (opponent) {
            opponent->canPlay = true;
            opponent->playerState = STATE_RECEIVING_RETURN;
            if (!gc->training) opponent->activeRect = gc->courtRect[GameController::RECT_AI];
        }
        playerState = STATE_WAITING_FOR_RETURN;
    }

    ball->ResetTrail();
    ball->UpdateBall();  // leave the racket on the new arc this frame
    ResetGesture();
}

bool Player::CanRecalculatePredict() const {
    GameController* gc = gameController.get();
    if (gc && gc->gameInterrupted) return false;
    const bool receivingOrServing = playerState == STATE_RECEIVING_RETURN ||
                                    playerState == STATE_RECEIVING_SERVE ||
                                    playerState == STATE_SERVING;
    return receivingOrServing && aimX != 0.0f && aimY != 0.0f;
}

void Player::PredictShot() {
    if (!recaluteShotPredict) return;
    const int step = TutorialStep();
    if (step >= 0 && PredictMarkerVisible()) return;
    recaluteShotPredict = false;
    GameController* gc = gameController.get();
    if (AI || !gc) return;

    CropGesture();
    const glm::vec2 screen = ScreenSize();
    CourtRect R = activeRect;
    glm::vec3 target{0.0f};
    if (playerState == STATE_SERVING) {
        if (step == 1) return;
        if (gc->training)
            R = gc->courtRect[gc->servingSide == 0 ? GameController::RECT_PLAYER_SERVE_LEFT
                                                   : GameController::RECT_PLAYER_SERVE_RIGHT];
        if (step < 0)
            target = {R.x + 0.5f * R.width + R.width * lastGesture.x, 0.0f,
                      R.y + 0.5f * R.height + 0.5f * R.height * servePower};
        else if (step == 2)
            target = {R.x + 0.1f, 0.0f, R.y + R.height - 0.1f};
        else
            target = {R.x + 0.3f * R.width, 0.0f, R.y + 0.9f * R.height};
    } else {
        if (step == 6 || step == 10 || step == 15 || step == 18) return;
        if (gc->training) R = gc->courtRect[GameController::RECT_PLAYER];
        switch (step) {
            case 7:
                target = {R.x + 0.1f, 0.0f, R.y + R.height - 0.1f};
                break;
            case 11:
                target = {R.x + R.width - 0.1f, 0.0f, R.y + 0.5f * R.height};
                break;
            case 16:
                target = {R.x + 0.7f * R.width, 0.0f, R.y + 0.3f * R.height};
                break;
            case 19:
                target = {R.x + 0.1f, 0.0f, R.y + 0.9f * R.height};
                break;
            default:
                // Sideways from where the player stands (a wide swipe can go out); the depth
                // always stays inside the rectangle.
                target = {playerTarget.x + (2.0f * aimX / screen.x) * 0.5f * R.width, 0.0f,
                          R.y + 0.5f * R.height + engine().random.Range(0.0f, 0.25f * R.height) +
                              (2.0f * aimY / screen.y) * 0.25f * R.height};
                break;
        }
    }
    MoveMarker(ballTarget.get(), target);
    if (GameObject* marker = gc->ballPredict.get()) {
        marker->SetActive(true);
        MoveMarker(marker, target);
    }
    MoveMarker(gc->groundSelector.get(), target);
}

}  // namespace sk
