// Whole rallies between the two players and the ball on a small court: the serve, the
// returns, baseline exchanges, drop shots and play at the net. Every swing a player starts
// must meet the ball within reach while the clip's hit window is open, at the strings and at
// the ball's height, for every opponent difficulty, with and without the human's boost.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "game/actors/HumanoidClips.h"
#include "tests/game/actors/PlayerTestFixture.h"

namespace sk::test {
namespace {

struct RallyLog {
    int shots = 0;         // strikes, the serve included
    int swings = 0;        // clips started at an incoming ball
    int missedSwings = 0;  // a clip started, the player was in place, the racket missed
    int lateSwings = 0;    // a clip started but the player never got to the ball's line
    int lateAtNet = 0;     // ... of them while playing at the net
    int dropShots = 0;
    int smashes = 0;
    // Strikes by a player on its spot, and the farthest the ball was from the hit point along
    // its line at any of them: the swing's contact frame brings the ball to the strings (its
    // height is the ball's own).
    int strikesOnSpot = 0;
    float worstOnSpot = 0.0f;
    // ... and the farthest the strings were above or below a ball within the strokes' reach
    // then: the swing reaches to the ball's height.
    float worstHeightOnSpot = 0.0f;
    // The largest change of a swing's reach from one frame to the next once it started.
    float largestReachStep = 0.0f;
    std::string end;  // how the rally ended
    std::string trace;
};

class PlayerRallyTest : public PlayerFixture {
protected:
    void SetUp() override {
        racketSide = true;
        PlayerFixture::SetUp();
    }
    // Puts both players on their spots with the ball in the server's hand.
    void SetUpPoint(bool humanServes, int side) {
        gc->servingPlayer = humanServes ? GameController::PLAYER : GameController::AI;
        gc->servingSide = side;
        const float sx = side == GameController::LEFT ? 1.0f : -1.0f;
        Player& server = humanServes ? *human : *opponent;
        Player& receiver = humanServes ? *opponent : *human;
        const float zs = humanServes ? -1.0f : 1.0f;
        server.transform().SetPosition({2.0f * sx, 0.0f, zs * (Court::kBase + 0.3f)});
        receiver.transform().SetPosition({-3.0f * sx, 0.0f, -zs * (Court::kBase + 1.0f)});
        for (Player* p : {human, opponent}) {
            p->locomotion->ClearTarget();
            p->fieldPos = FieldPos::BASELINE;
            p->canPlay = false;
            p->shotPossible = false;
            p->playerTarget = p->transform().position();
        }
        ball->PlaceBall(server.attachPoint.get());
        server.playerState = Player::STATE_GO_SERVE;
        receiver.playerState = Player::STATE_IDLE;
    }

    // Plays one point to its end or to maxShots strikes. The human swipes up to serve and
    // aims every return toward the middle of the court; every dropEvery-th return is a drop
    // shot.
    RallyLog PlayPoint(bool humanServes, int side, int maxShots, int dropEvery) {
        RallyLog log;
        SetUpPoint(humanServes, side);
        const glm::vec2 S = Screen();
        const CourtRect aimRect = gc->courtRect[GameController::RECT_PLAYER];
        if (humanServes) {
            Step();  // the stance
            // Swipe up a third of the screen and keep the finger down through the toss.
            Finger([](Input& in) { in.PointerDown({900.0f, 200.0f}); });
            Step();
            for (int k = 1; k <= 4; ++k) {
                const glm::vec2 p{900.0f, 200.0f + 90.0f * static_cast<float>(k)};
                Finger([p](Input& in) { in.PointerMove(p); });
                Step();
            }
        }

        int prevState[2] = {human->playerState, opponent->playerState};
        bool swinging[2] = {false, false};
        bool decided[2] = {true, true};
        float closest[2] = {1e9f, 1e9f};  // ball to hit point during the swing
        float offSpot[2] = {0.0f, 0.0f};  // player to its meeting point at that moment
        float along[2] = {0.0f, 0.0f};    // ball to hit point along the ball's line then
        float above[2] = {0.0f, 0.0f};    // strings above (or below) a reachable ball then
        float reach[2] = {0.0f, 0.0f};    // the swing's reach last frame
        bool fingerDown = humanServes;
        int dragFrame = -1;  // frames into the human's aiming drag
        glm::vec2 dragFrom{0.0f}, dragBy{0.0f};
        int returns = 0;
        bool wasIn = true;
        int lastContacts = 0;
        std::ostringstream trace;

        for (int frame = 0; frame < 60 * 40; ++frame) {
            // The human aims as soon as a ball comes to him.
            if (dragFrame >= 0) {
                if (dragFrame == 0) {
                    Finger([p = dragFrom](Input& in) { in.PointerDown(p); });
                } else if (dragFrame <= 4) {
                    const glm::vec2 p = dragFrom + dragBy * (static_cast<float>(dragFrame) / 4.0f);
                    Finger([p](Input& in) { in.PointerMove(p); });
                } else {
                    Finger([p = dragFrom + dragBy](Input& in) { in.PointerUp(p); });
                    dragFrame = -2;
                }
                ++dragFrame;
            }
            Step();

            Player* players[2] = {human, opponent};
            for (int s = 0; s < 2; ++s) {
                Player& p = *players[s];
                const bool receiving = prevState[s] == Player::STATE_RECEIVING_RETURN ||
                                       prevState[s] == Player::STATE_RECEIVING_SERVE;
                const bool receivingNow = p.playerState == Player::STATE_RECEIVING_RETURN ||
                                          p.playerState == Player::STATE_RECEIVING_SERVE;
                if (receivingNow && !receiving) decided[s] = false;  // a new ball for p
                // The swing was decided: canPlay dropped, with a clip unless it was too late.
                if (receivingNow && !decided[s] && !p.canPlay) {
                    decided[s] = true;
                    const float m = p.animHitDuration / p.timeToShot;
                    const bool clip = m > 0.0f && m <= 30.0f;
                    if (clip) {
                        ++log.swings;
                        swinging[s] = true;
                        closest[s] = 1e9f;
                        reach[s] = p.contactHeight;
                    }
                    trace << (s ? "opponent" : "human") << (clip ? " swings" : " cannot swing")
                          << " t=" << p.timeToShot << " layer " << p.animationLayer << " at "
                          << p.transform().position().x << ", " << p.transform().position().z
                          << (p.locomotion->hasTarget() ? " running" : "") << "\n";
                }
                if (swinging[s]) {
                    log.largestReachStep =
                        std::max(log.largestReachStep, std::abs(p.contactHeight - reach[s]));
                    reach[s] = p.contactHeight;
                    const float d = glm::distance(p.hitPoint->transform().position(),
                                                  ball->transform().position());
                    if (d < closest[s]) {
                        closest[s] = d;
                        const glm::vec3 at = p.transform().position();
                        offSpot[s] = std::hypot(at.x - p.playerTarget.x, at.z - p.playerTarget.z);
                        const glm::vec3 gap =
                            ball->transform().position() - p.hitPoint->transform().position();
                        along[s] = std::abs(gap.x * ball->direction.x + gap.z * ball->direction.z);
                        const float ballY = ball->transform().position().y - at.y;
                        above[s] = p.hitPoint->transform().position().y - at.y -
                                   StrokeContactHeight(ballY);
                    }
                }
                if (receiving && p.playerState == Player::STATE_WAITING_FOR_RETURN) {
                    ++log.shots;
                    if (swinging[s] && offSpot[s] <= 0.31f) {
                        ++log.strikesOnSpot;
                        log.worstOnSpot = std::max(log.worstOnSpot, along[s]);
                        log.worstHeightOnSpot = std::max(log.worstHeightOnSpot, std::abs(above[s]));
                    }
                    swinging[s] = false;
                    if (ball->ballType == BallType::DROP_SHOT) ++log.dropShots;
                    if (ball->ballType == BallType::SMATCH) ++log.smashes;
                    trace << (s ? "opponent" : "human") << " hits "
                          << static_cast<int>(ball->ballType) << " from "
                          << ball->transform().position().z << ", " << along[s]
                          << " along the ball's line from the hit point, " << above[s]
                          << " above it\n";
                }
                if ((prevState[s] == Player::STATE_SERVING ||
                     prevState[s] == Player::STATE_WAIT_FOR_SERVE_INPUT) &&
                    p.playerState == Player::STATE_WAITING_FOR_RETURN) {
                    ++log.shots;
                    trace << (s ? "opponent" : "human") << " serves\n";
                    if (s == 0 && fingerDown) {
                        Finger([](Input& in) { in.PointerUp(in.mousePosition()); });
                        fingerDown = false;
                    }
                }
            }
            // A new ball for the human: plan a well-aimed swipe toward the middle.
            const bool humanReceives = human->playerState == Player::STATE_RECEIVING_RETURN ||
                                       human->playerState == Player::STATE_RECEIVING_SERVE;
            const bool humanReceived = prevState[0] == Player::STATE_RECEIVING_RETURN ||
                                       prevState[0] == Player::STATE_RECEIVING_SERVE;
            if (humanReceives && !humanReceived) {
                ++returns;
                // At the net the swipe is a smash whatever its kind, and a short one bounces
                // twice before an opponent on its baseline can reach it: drops are played from
                // the back.
                const bool drop =
                    dropEvery > 0 && returns % dropEvery == 0 && human->fieldPos != FieldPos::NET;
                float ax = -human->playerTarget.x / aimRect.width * S.x;
                ax = std::clamp(ax, -0.5f * S.x, 0.5f * S.x) + 5.0f;
                dragFrom = {0.5f * S.x, 0.5f * S.y};
                dragBy = {ax, (drop ? -0.3f : 0.1f) * S.y};
                dragFrame = 0;
            }
            for (int s = 0; s < 2; ++s) {
                prevState[s] = players[s]->playerState;
            }

            // The end of the rally, as the ball judges it.
            if (ball->contacts == 0) wasIn = ball->LandedIn();
            if (ball->contacts != lastContacts && ball->contacts == 1 && !wasIn) log.end = "out";
            lastContacts = ball->contacts;
            if (ball->contacts >= 2 && ball->ballType != BallType::SERVE) log.end = "missed";
            if (!gc->courtRect[GameController::RECT_ACTIVE_COURT].Contains(
                    ball->transform().position()))
                log.end = "left the court";
            if (!log.end.empty() || log.shots >= maxShots) break;
        }
        if (log.end.empty() && log.shots < maxShots) log.end = "time";
        if (log.end.empty()) log.end = "rally";
        // A swing started at the ball that ended the rally never met it: a fault of the timing
        // if the player stood on its spot (within the stop distance) when the ball passed.
        if (log.end != "rally")
            for (int s = 0; s < 2; ++s) {
                if (!swinging[s]) continue;
                Player& p = s ? *opponent : *human;
                (offSpot[s] <= 0.31f ? log.missedSwings : log.lateSwings) += 1;
                if (offSpot[s] > 0.31f && p.fieldPos == FieldPos::NET) ++log.lateAtNet;
                trace << (s ? "opponent" : "human") << " missed by " << closest[s] << ", "
                      << offSpot[s] << " off the spot, reaching to " << p.contactHeight << "\n";
            }
        log.trace = trace.str();
        return log;
    }
};

TEST_F(PlayerRallyTest, EverySwingMeetsTheBall) {
    struct Case {
        int difficulty;
        bool strong;  // the human at the top level with the best racket
        bool boost;
        int dropEvery;
    };
    const Case cases[] = {
        {0, false, false, 0}, {1, false, false, 0}, {2, false, false, 0}, {1, false, true, 0},
        {0, false, false, 3}, {1, false, false, 3}, {2, false, false, 3}, {2, false, true, 4},
        {2, true, false, 0},  {2, true, true, 0},   {0, true, true, 3},
    };
    // A ball struck as it enters the 1.2 reach is visibly short of the racket; one met in the
    // contact frame is at most half a frame of its flight from the strings.
    constexpr float kContactReach = 0.7f;
    // A ball passing a third of a metre over or under the strings looks missed; the ball's
    // height moves within the frame, and the reach follows a changed flight at a set rate.
    constexpr float kHeightGap = 0.15f;
    // A swing refines its reach gently (1.5 m/s at the most): no visible jump.
    constexpr float kReachStep = 0.04f;
    int rallies = 0, fullRallies = 0, dropShots = 0, smashes = 0, strikesOnSpot = 0;
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            Build(seed * 7919 + static_cast<std::uint64_t>(c.difficulty), c.difficulty);
            if (c.strong) {
                cmn->player.stats = {5, 5, 5, 5};
                cmn->frameSelected = cmn->gripSelected = cmn->stringsSelected =
                    cmn->dampenerSelected = 6;
                human->InitPlayer();
            }
            if (c.boost) human->ActivateBoost(true);
            const bool humanServes = seed % 2 == 0;
            const int side = static_cast<int>(seed / 2) % 2;
            const RallyLog log = PlayPoint(humanServes, side, 16, c.dropEvery);
            SCOPED_TRACE(testing::Message()
                         << "difficulty " << c.difficulty << " strong " << c.strong << " boost "
                         << c.boost << " drops " << c.dropEvery << " seed " << seed << " ended "
                         << log.end << "\n"
                         << log.trace);
            // Standing on its spot, a player always meets the ball; only at the net can it
            // fail to get forward in time, and that is the only way a rally ends early: the
            // opponent's shots and the human's well-aimed ones all land in.
            EXPECT_EQ(log.missedSwings, 0);
            EXPECT_EQ(log.lateSwings, log.lateAtNet);
            EXPECT_TRUE(log.end == "rally" || log.lateSwings > 0);
            EXPECT_LT(log.worstOnSpot, kContactReach);
            EXPECT_LT(log.worstHeightOnSpot, kHeightGap);
            EXPECT_LE(log.largestReachStep, kReachStep);
            strikesOnSpot += log.strikesOnSpot;
            ++rallies;
            fullRallies += log.end == "rally" ? 1 : 0;
            dropShots += log.dropShots;
            smashes += log.smashes;
        }
    }
    EXPECT_GE(4 * fullRallies, 3 * rallies);
    EXPECT_GT(dropShots, 0);
    EXPECT_GT(smashes, 0);
    EXPECT_GT(strikesOnSpot, rallies);
}

}  // namespace
}  // namespace sk::test
