// Player: the serve, from arriving at the serve spot through the stance, the start swipe, the
// toss and its timing grade, to the racket contact and the hand-over to the receiver.
#include <cmath>

#include "engine/anim/Locomotion.h"
#include "engine/core/Engine.h"
#include "engine/ui2d/Sprite2D.h"
#include "game/actors/Ball.h"
#include "game/actors/Player.h"
#include "game/match/CourtController.h"
#include "game/match/GameController.h"
#include "game/match/Tutorial.h"
#include "game/state/CommonScript.h"

namespace sk {

namespace {

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// A null player or one without locomotion counts as having no target, so the serve does not wait
// for it.
bool HasTarget(const Player* p) {
    const Locomotion* loco = p ? p->locomotion.get() : nullptr;
    return loco && loco->hasTarget();
}

}  // namespace

// Takes one step of the serve per call, chosen by playerState. PreparePlayerForServe leaves
// STATE_GO_SERVE at once, so it runs once per serve; the move to STATE_SERVING comes from
// BallThrow, not from here.
void Player::HandleServing() {
    GameController* gc = gameController.get();
    if (playerState == STATE_GO_SERVE) {
        PreparePlayerForServe();  // arrived at the serve spot
    } else if (playerState == STATE_WAIT_FOR_SERVE_INPUT) {
        if (!AI) {
            StartPlayerServe();
        } else if (gc && gc->servingPlayer == GameController::AI && !HasTarget(gc->player.get())) {
            // The receiver is in place.
            CalculateServingAngles();
            PlayShotPhase(tennisShotsBaseLayer, PHASE_SERVE_SHOT, true);
        }
    } else if (playerState == STATE_SERVING && !AI) {
        // -1 means the toss is not graded yet. The first pass with a finger down fixes the grade:
        // with throwSpeed 5 and a vertical speed of 1 either way it is 1 - 1/5 = 0.8, and at the
        // top it is 1. A finger still down from the start swipe counts too, and then grades the
        // toss early and low.
        if (servePower == -1.0f) {
            Ball* ball = MatchBall();
            if (isInput && ball && ball->throwSpeed > 0.0f)
                servePower = 1.0f - std::fabs(ball->velocityVector.y) / ball->throwSpeed;
        } else {
            TutorialServeInput();
        }
    }
}

void Player::PreparePlayerForServe() {
    GameController* gc = gameController.get();
    if (gc) gc->LinesmenReady();
    // The old swipe and grade must go before the wait begins, or StartPlayerServe could take a
    // leftover upward swipe for the start of this serve.
    ResetGesture();
    servePower = -1.0f;
    PlayShotPhase(tennisShotsBaseLayer, PHASE_SERVE_START);
    playerState = STATE_WAIT_FOR_SERVE_INPUT;
    CalculateServingAngles();
    if (!gc) return;
    // Both face the net squarely.
    if (Player* human = gc->player.get())
        if (Locomotion* loco = human->locomotion.get()) {
            loco->SetRotation(Yaw(0.0f));
            loco->ClearTargetRotation();
        }
    if (Player* opponent = gc->playerAI.get())
        if (Locomotion* loco = opponent->locomotion.get()) {
            loco->SetRotation(Yaw(180.0f));
            loco->ClearTargetRotation();
        }
    gc->SetCrowdVolume(0.1f);
    if (TutorialStep() == 0) ShowTutorialPanel(true);
}

// Sets rectangles rather than angles: each player's activeRect is the area its own next shot aims
// into. Both get a serve box whoever serves; BallServe and BallHit swap in the full court for the
// player about to return.
void Player::CalculateServingAngles() {
    GameController* gc = gameController.get();
    if (!gc || gc->training) return;  // a drill sets its own rectangle
    const bool left = gc->servingSide == GameController::LEFT;
    if (Player* opponent = gc->playerAI.get())
        opponent->activeRect = gc->courtRect[left ? GameController::RECT_AI_SERVE_LEFT
                                                  : GameController::RECT_AI_SERVE_RIGHT];
    if (Player* human = gc->player.get())
        human->activeRect = gc->courtRect[left ? GameController::RECT_PLAYER_SERVE_LEFT
                                               : GameController::RECT_PLAYER_SERVE_RIGHT];
}

// Tests lastGesture, which outlives the touch until a new one starts, so a swipe made while the
// opponent is still walking starts the serve once it arrives. Training does not wait for the
// opponent.
void Player::StartPlayerServe() {
    if (tennisShotsBaseLayer) tennisShotsBaseLayer->priority = 20;
    GameController* gc = gameController.get();
    const bool opponentReady = !(gc && HasTarget(gc->playerAI.get()));
    // An upward swipe of more than a quarter of the screen.
    if (!(lastGesture.y > 0.25f && (opponentReady || InTraining()))) return;
    PlayShotPhase(tennisShotsBaseLayer, PHASE_SERVE_SHOT, true);
    if (TutorialStep() == 0) {
        ShowTutorialPanel(false);
        inputEnabled = false;  // the ball gives it back at the top of the toss
    }
}

void Player::BallThrow(float elevation) {
    playerState = STATE_SERVING;
    GameController* gc = gameController.get();
    if (Ball* ball = MatchBall()) {
        ball->Release();
        ball->SetupThrow(elevation);
        ball->simulateBall = true;
        // The toss starts with lastPos at the release point, not at a position from before it.
        ball->lastPos = ball->transform().position();
    }
    if (!gc) return;
    if (CourtController* cc = gc->courtController.get()) {
        // These two lines hold for the serve; BallHit switches to the left and right ones when the
        // human hits a return.
        if (gc->servingSide == GameController::RIGHT)
            cc->SetLineCheckers(CourtController::LM_MID, CourtController::LM_RIGHT);
        else
            cc->SetLineCheckers(CourtController::LM_LEFT, CourtController::LM_MID);
    }
    if (!AI) {
        if (Sprite2D* glow = gc->sprBallGlow.get()) glow->gameObject().SetActive(true);
        gc->SetTimeScale(0.8f, 0.2f);  // a little slow motion for the toss
    }
}

// Aims inside the server's activeRect, launches the ball, then arms the receiver. canPlay lets the
// receiver pick one swing, and UpdateShotAnimationStart clears it again.
void Player::BallServe() {
    PlayBallHitSound();
    PlayStep(0, 1.3f, AI ? 0.01f : 0.03f);
    GameController* gc = gameController.get();
    Ball* ball = MatchBall();
    if (!gc || !ball) return;
    const glm::vec3 B = ball->transform().position();
    Player* human = gc->player.get();
    Player* opponent = gc->playerAI.get();
    Random& rnd = engine().random;

    if (AI) {
        const CourtRect R = activeRect;
        // Deep in the box, in the quarter nearest the service line.
        glm::vec3 target{R.x + rnd.Range(0.0f, R.width), 0.0f,
                         R.y + rnd.Range(0.0f, 0.25f * R.height)};
        // Range can return the far edge, which counts as out, so x steps back to the next float
        // inside. Depth needs no such step, as it stops at a quarter of the height.
        if (R.width != 0.0f && target.x >= R.xMax()) target.x = std::nextafter(R.xMax(), R.xMin());
        // The apex equals the contact height, so the serve has no rise above the racket.
        ball->SetTarget(B, target, B.y, BallType::SERVE, R, serveBoost);
        MoveMarker(gc->groundSelector.get(), target);
        SetPlayerTarget({0.0f, 0.0f, baseLineReceiveZ}, 1.0f);
        if (human) {
            human->canPlay = true;
            human->playerState = STATE_RECEIVING_SERVE;
            if (!gc->training) human->activeRect = gc->courtRect[GameController::RECT_PLAYER];
        }
        playerState = STATE_WAITING_FOR_RETURN;
    } else {
        CourtRect R = activeRect;
        if (gc->training)
            R = gc->courtRect[gc->servingSide == GameController::LEFT
                                  ? GameController::RECT_PLAYER_SERVE_LEFT
                                  : GameController::RECT_PLAYER_SERVE_RIGHT];
        const int step = TutorialStep();
        // Outside the tutorial, R.x -4, width 4, swipe 0.25 and grade 0.8 give x = -4 + 2 + 1 = -1
        // and a depth of 0.9 of the height. An ungraded toss (-1) gives depth 0, the edge at R.y.
        // A sideways swipe beyond half the screen aims outside the box.
        glm::vec3 target{0.0f};
        float coef = serveBoost;
        // The fixed tutorial targets repeat those in PredictShot; change both together, or the
        // marker and the serve will disagree.
        if (step == 2) {
            target = {R.x + 0.1f, 0.0f, R.y + R.height - 0.1f};
            coef = serveBoost + 0.2f;
        } else if (step >= 0) {
            if (!PredictMarkerVisible()) {
                // PredictShot returns at once without this flag. It also picks its serve branch by
                // playerState, which must still be STATE_SERVING here.
                recaluteShotPredict = true;
                PredictShot();
            }
            target = {R.x + 0.3f * R.width, 0.0f, R.y + 0.9f * R.height};
            coef = serveBoost - 0.2f;
        } else {
            // Sideways from the swipe; depth from the toss timing (1 at the top of the toss).
            target = {R.x + 0.5f * R.width + R.width * lastGesture.x, 0.0f,
                      R.y + 0.5f * R.height + 0.5f * R.height * servePower};
        }
        // Takes activeRect, not R: in training the aim uses the serve box while the ball gets the
        // drill's own rectangle.
        ball->SetTarget(B, target, B.y, BallType::SERVE, activeRect, coef);
        if (step == 2 || step == 3 || step == 12)
            if (Tutorial* tut = gc->tutorial.get()) tut->NextStep();
        MoveMarker(gc->groundSelector.get(), target);
        const bool powerDrill = gc->training && gc->trainingType == CommonScript::TRAINING_POWER;
        // In the power drill the server is not sent back to the baseline.
        if (!powerDrill) SetPlayerTarget({0.0f, 0.0f, baseLineReceiveZ}, 1.0f);
        if (opponent) {
            opponent->canPlay = true;
            opponent->playerState = STATE_RECEIVING_SERVE;
            if (!gc->training) opponent->activeRect = gc->courtRect[GameController::RECT_AI];
        }
        playerState = STATE_WAITING_FOR_RETURN;
        // Undoes what BallThrow set for the toss: the glow and the slow motion.
        if (Sprite2D* glow = gc->sprBallGlow.get()) {
            glow->gameObject().SetActive(false);
            glow->color = glm::vec4(0.0f, 1.0f, 0.0f, 0.0f);
        }
        gc->SetTimeScale(1.0f, 0.1f);
    }

    ball->ResetTrail();
    // Comes after the aim has been read. Without it the serve's swipe would still be there at the
    // next contact, where BallHit takes any nonzero aim as a shot.
    ResetGesture();
}

// Reached only once the toss is graded. Reads the live swipe: on a 1000 by 2000 screen, 250 left
// and 900 up give (-0.25, 0.45), which passes the limits of -0.2 and 0.4.
void Player::TutorialServeInput() {
    if (TutorialStep() != 1) return;
    if (!TutorialGestureAnswers(1, GetInputGesture())) return;  // up and to the left
    GameController* gc = gameController.get();
    gc->paused = false;
    gc->SetTimeScale(1.0f, 1.0f);
    if (Tutorial* tut = gc->tutorial.get()) tut->NextStep();
    ShowTutorialPanel(false);
}

}  // namespace sk
