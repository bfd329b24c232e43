/*
 * Runs a match in a local engine with fixed time steps until the result shows, the match root
 * disappears or game time runs out. The human side is played either by Autoplay or by a Novice
 * that feeds touches through an input hook. After each step the loop compares the ball with the
 * snapshot in ShotWatch to notice new strokes. It then watches gameInterrupted switch on and off
 * to find where a point ends and who won it, and from both it counts the balls to return and those
 * returned.
 */
#include "game/match/MatchTrial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Ball.h"
#include "game/match/Autoplay.h"
#include "game/match/CoinToss.h"
#include "game/match/GameController.h"
#include "game/match/MatchAutomation.h"
#include "game/menu/Result.h"
#include "game/state/CommonScript.h"
#include "game/templates/MatchTemplates.h"
#include "game/templates/StateScenes.h"

namespace sk {

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kFinger = 0;

// The scripted novice: one finger, swipes at its own pace, blind to the ball.
class Novice {
public:
    // The novice has its own generator, so its swipes depend on the trial seed and not on how many
    // random numbers the game draws.
    explicit Novice(std::uint64_t seed) { rng_.Seed(seed * 7919u + 17u); }

    void Feed(Engine& e) {
        Input& in = e.input;
        const glm::vec2 screen(static_cast<float>(std::max(1, e.device.screenWidth)),
                               static_cast<float>(std::max(1, e.device.screenHeight)));
        // A gesture under way is finished before anything else is looked at, so the finger is
        // lifted even if the result window opens meanwhile.
        if (frame_ >= 0) {
            Continue(in);
            return;
        }
        CommonScript* cmn = CommonScript::i();
        GameController* gc = cmn ? cmn->gameController() : nullptr;
        if (!gc || gc->intro) return;
        if (Result* r = gc->result.get(); r && r->shown()) return;
        if (GameObject* panel = gc->coinToss.get(); panel && panel->activeInHierarchy()) {
            // The toss asks for a call: a tap on the first button, now and then.
            CoinToss* toss = panel->GetComponentInChildren<CoinToss>(true);
            GameObject* button = toss ? toss->btn1.get() : nullptr;
            auto* rt = button ? button->GetComponent<RectTransform>() : nullptr;
            // The wait only counts down while the coin is not in the air. Zero frames make a tap:
            // down on the next call, up on the one after.
            if (rt && !toss->tossing && --wait_ <= 0) {
                Start(rt->ScreenRect().center(), rt->ScreenRect().center(), 0);
                wait_ = 60;
            }
            return;
        }
        if (--wait_ > 0) return;
        // A swipe of a player's length, mostly up, from the lower middle of the screen.
        const glm::vec2 from{screen.x * rng_.Range(0.35f, 0.65f),
                             screen.y * rng_.Range(0.12f, 0.3f)};
        const bool down = rng_.value() < 0.12f;
        const float angle = glm::radians(rng_.Range(-30.0f, 30.0f));
        const float length = screen.y * rng_.Range(0.22f, 0.42f);
        // The angle is measured from straight up, so 0 gives (0, length) and the sign tilts the
        // swipe to one side.
        glm::vec2 d{std::sin(angle) * length, std::cos(angle) * length};
        if (down) d = glm::vec2(d.x, -0.6f * d.y);
        // Keeps the end 2 pixels inside the screen. A downward swipe often needs it: from y = 100
        // with length 200, straight down ends at 100 - 120 = -20 and becomes 2.
        glm::vec2 to = glm::clamp(from + d, glm::vec2(2.0f), screen - 2.0f);
        Start(from, to, static_cast<int>(rng_.Range(9.0f, 20.0f)));
        ++swipes;
        // Counted in Feed calls, and only once the swipe is over, because a running gesture
        // returns before the countdown.
        wait_ = static_cast<int>(rng_.Range(36.0f, 96.0f));  // the pause after it
    }

    int swipes = 0;

private:
    void Start(glm::vec2 from, glm::vec2 to, int frames) {
        from_ = from;
        to_ = to;
        frames_ = frames;
        frame_ = 0;
    }
    // Sends one stage per call, as mouse and touch alike. With frames_ = 9 that is a press, nine
    // moves with the last one at to_, and a release: 11 calls. With frames_ = 0 the division is
    // never reached.
    void Continue(Input& in) {
        if (frame_ == 0) {
            in.PointerMove(from_);
            in.PointerDown(from_);
            in.TouchDown(kFinger, from_);
        } else if (frame_ <= frames_) {
            const glm::vec2 p = from_ + (to_ - from_) * (float(frame_) / float(frames_));
            in.PointerMove(p);
            in.TouchMove(kFinger, p);
        } else {
            in.PointerUp(to_);
            in.TouchUp(kFinger, to_);
            frame_ = -1;
            return;
        }
        ++frame_;
    }

    Random rng_;
    glm::vec2 from_{0.0f}, to_{0.0f};
    int frames_ = 0;
    int frame_ = -1;  // -1: the finger is up
    int wait_ = 30;
};

// Who hit the ball last, and whether the human's last stroke was a serve.
struct ShotWatch {
    glm::vec3 start{0.0f}, target{0.0f};
    BallType type = BallType::SERVE;
    bool playerShot = false;
    int contacts = 0;
    enum class Last { None, Opponent, HumanServe, HumanRally } last = Last::None;
};

// Point balance of side 0 against side 1: rises when the human wins a point.
int Lead(const GameController& gc) {
    int games = 0, other = 0;
    for (int s = 0; s < 6; ++s) {
        games += gc.setScore[0][static_cast<std::size_t>(s)];
        other += gc.setScore[1][static_cast<std::size_t>(s)];
    }
    return 100 * (games - other) + (gc.score[0] - gc.score[1]);
}

}  // namespace

void BootHeadlessGame(Engine& engine, float step) {
    // A fixed date, so the game clock starts the same whenever the trial is run.
    engine.clock.Set({2026, 3, 1, 10, 0, 0});
    EventSystem::Install(engine);
    RegisterStateScenes(engine);
    RegisterMatchTemplates(engine);
    RegisterMatchAutomation(engine);
    engine.store().SetInt("tutorial_1", 1);
    engine.LoadScene(kMainScene);
    engine.Step(step);
}

TrialOutcome PlayTrialMatch(const TrialSettings& t) {
    TrialOutcome out;
    EngineConfig config;
    config.seed = t.seed;
    config.screenWidth = t.screenWidth;
    config.screenHeight = t.screenHeight;
    Engine engine(std::move(config));
    BootHeadlessGame(engine, kStep);

    std::shared_ptr<Novice> novice;
    if (t.player == TrialPlayer::Autoplay) {
        Autoplay::Enable(engine, true, t.skill, t.seed);
    } else {
        novice = std::make_shared<Novice>(t.seed);
        // The hook shares ownership of the novice, whose swipe count is read after the loop.
        engine.AddInputHook([novice](Engine& e) { novice->Feed(e); });
    }
    const int court = t.court >= 0 ? t.court : static_cast<int>(t.seed % 4);
    out.fault =
        StartMatch(engine, {"quick", "difficulty=" + std::to_string(t.difficulty),
                            "games=" + std::to_string(t.games), "sets=" + std::to_string(t.sets),
                            "court=" + std::to_string(court)});
    if (!out.fault.empty()) return out;

    CommonScript* cmn = CommonScript::i();
    ShotWatch watch;
    bool wasInterrupted = false;
    int leadBefore = 0;
    ShotWatch::Last lastAtEnd = ShotWatch::Last::None;
    while (engine.time.time < t.limitSeconds) {
        engine.Step(kStep);
        GameController* gc = cmn ? cmn->gameController() : nullptr;
        if (!gc) {
            out.fault = "the match root went away";
            break;
        }
        Result* r = gc->result.get();
        const bool over = r && r->shown();
        if (Ball* b = gc->ball.get(); b && !over) {
            // A stroke is recognised by a lower contact count, or by an equal count with a changed
            // start, target, type or hitter. A higher count alone is not a new stroke.
            const bool fresh = b->contacts < watch.contacts ||
                               (b->contacts == watch.contacts &&
                                (b->startPos != watch.start || b->targetPos != watch.target ||
                                 b->ballType != watch.type || b->playerShot != watch.playerShot));
            // Refreshed on each look, even when the change is not counted below, so that one
            // change is not taken for a stroke twice.
            watch.start = b->startPos;
            watch.target = b->targetPos;
            watch.type = b->ballType;
            watch.playerShot = b->playerShot;
            watch.contacts = b->contacts;
            if (fresh && b->simulateBall && b->ballType != BallType::THROW &&
                !gc->gameInterrupted) {
                if (b->playerShot) {
                    watch.last = b->ballType == BallType::SERVE ? ShotWatch::Last::HumanServe
                                                                : ShotWatch::Last::HumanRally;
                } else {
                    // The opponent answered the human's rally shot: that one came back in.
                    if (watch.last == ShotWatch::Last::HumanRally) {
                        ++out.toReturn;
                        ++out.returned;
                    }
                    watch.last = ShotWatch::Last::Opponent;
                }
            }
        }
        // A point ends: it is scored once the rally's wait is over.
        if (gc->gameInterrupted && !wasInterrupted) {
            ++out.points;
            // The balance is taken before the point is scored, to be compared once the
            // interruption ends.
            leadBefore = Lead(*gc);
            lastAtEnd = watch.last;
        }
        // The second case is for the last point, where the result may show while the interruption
        // still stands.
        const bool scored = (!gc->gameInterrupted && wasInterrupted) || (over && wasInterrupted);
        if (scored) {
            const bool humanWon = over ? r->win : Lead(*gc) > leadBefore;
            // If the human's rally shot goes out, toReturn rises alone; if it wins the point,
            // returned rises too. A human serve counts for neither, as no ball had come to be
            // returned.
            if (lastAtEnd == ShotWatch::Last::HumanRally) {
                ++out.toReturn;  // in and unanswered, or out and lost
                if (humanWon) ++out.returned;
            } else if (lastAtEnd == ShotWatch::Last::Opponent && !humanWon) {
                ++out.toReturn;  // it came in and was not sent back
            }
            // Forgets the old rally, so the next stroke isn't taken as an answer to it.
            watch.last = ShotWatch::Last::None;
        }
        wasInterrupted = gc->gameInterrupted;
        if (over) {
            out.ended = true;
            out.won = r->win;
            break;
        }
    }
    out.gameSeconds = engine.time.time;
    if (novice) out.swipes = novice->swipes;
    if (t.player == TrialPlayer::Autoplay) Autoplay::Enable(engine, false);
    // Keeps an earlier fault, such as the lost match root, instead of blaming the time limit.
    if (!out.ended && out.fault.empty()) out.fault = "no result within the time limit";
    return out;
}

}  // namespace sk
