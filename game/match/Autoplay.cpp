// The built-in player: watches the match like a player watches the screen and answers with
// presses, drags and releases on the engine's input, nothing else.
#include "game/match/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Ball.h"
#include "game/actors/Player.h"
#include "game/match/CoinToss.h"
#include "game/match/GameController.h"
#include "game/match/Tutorial.h"
#include "game/menu/Result.h"
#include "game/state/CommonScript.h"

namespace sk {

namespace {

constexpr int kFinger = 0;

bool Showing(const GameObject* g) {
    return g && g->activeInHierarchy();
}

}  // namespace

AutoplaySettings& Autoplay::Settings(Engine& engine) {
    return engine.Service<AutoplaySettings>();
}

void Autoplay::Install(Engine& engine) {
    AutoplaySettings& s = Settings(engine);
    if (s.hookInstalled) return;
    s.hookInstalled = true;
    engine.AddInputHook([](Engine& e) {
        AutoplaySettings& settings = Settings(e);
        if (!settings.on) return;
        CommonScript* cmn = CommonScript::i();
        GameController* gc = cmn ? cmn->gameController() : nullptr;
        if (!gc || gc->destroying() || !gc->isActiveAndEnabled()) return;
        Autoplay* a = gc->GetComponent<Autoplay>();
        if (!a) {
            a = &gc->gameObject().AddComponent<Autoplay>();
            // Each match gets draws of its own; a fixed seed gives the same matches again.
            const std::uint64_t base = settings.seed ? settings.seed : e.random.NextU32();
            a->Seed(base * 1000003ull + static_cast<std::uint64_t>(settings.matchesStarted));
            ++settings.matchesStarted;
        }
        a->skill = settings.skill;
        a->Feed();
    });
}

void Autoplay::Enable(Engine& engine, bool on, float skill, std::uint64_t seed) {
    AutoplaySettings& s = Settings(engine);
    Install(engine);
    s.on = on;
    s.skill = std::clamp(std::isfinite(skill) ? skill : 0.8f, 0.0f, 1.0f);
    if (seed) s.seed = seed;
    if (!on)
        if (Autoplay* a = Live(engine)) a->Release();
}

Autoplay* Autoplay::Live(Engine&) {
    CommonScript* cmn = CommonScript::i();
    GameController* gc = cmn ? cmn->gameController() : nullptr;
    return gc ? gc->GetComponent<Autoplay>() : nullptr;
}

void Autoplay::Awake() {
    rng_.Seed(1);
}

void Autoplay::OnDisable() {
    // The match root goes: a finger it held must not stay down for the menu.
    Release();
}

glm::vec2 Autoplay::Screen() const {
    const Device& d = engine().device;
    return {static_cast<float>(std::max(1, d.screenWidth)),
            static_cast<float>(std::max(1, d.screenHeight))};
}

float Autoplay::Normal() {
    // Box-Muller from two draws of our own generator.
    const float u1 = std::max(1e-6f, rng_.value());
    const float u2 = rng_.value();
    return std::sqrt(-2.0f * std::log(u1)) * std::cos(6.2831853f * u2);
}

glm::vec2 Autoplay::FreePoint(glm::vec2 want) const {
    const glm::vec2 screen = Screen();
    const glm::vec2 margin = screen * 0.04f;
    auto inside = [&](glm::vec2 p) { return glm::clamp(p, margin, screen - margin); };
    auto overUI = [&](glm::vec2 p) {
        Graphic* g = EventSystem::Raycast(engine(), p);
        return g && CanvasGroup::EffectiveInteractable(g->gameObject());
    };
    const glm::vec2 first = inside(want);
    if (!overUI(first)) return first;
    // Look around for a spot of open court, nearest first.
    for (int ring = 1; ring <= 6; ++ring)
        for (int k = 0; k < 8; ++k) {
            const float a = 0.785398f * static_cast<float>(k);
            const glm::vec2 p =
                inside(want + glm::vec2(std::cos(a), std::sin(a)) * (screen.y * 0.06f * ring));
            if (!overUI(p)) return p;
        }
    return first;
}

void Autoplay::Start(glm::vec2 from, glm::vec2 to, int frames, int hold) {
    stroke_ = Stroke{true, from, to, std::max(0, frames), std::max(0, hold), 0};
    Continue(engine().input);
}

void Autoplay::Tap(glm::vec2 at) {
    Start(at, at, 0, 1);
}

bool Autoplay::TapObject(GameObject* object) {
    if (!Showing(object)) return false;
    auto* rt = object->GetComponent<RectTransform>();
    if (!rt) return false;
    Tap(rt->ScreenRect().center());
    return true;
}

void Autoplay::Continue(Input& in) {
    Stroke& s = stroke_;
    if (!s.active) return;
    if (s.frame == 0) {
        in.PointerMove(s.from);
        in.PointerDown(s.from);
        in.TouchDown(kFinger, s.from);
        s.frame = 1;
        return;
    }
    if (s.frame <= s.frames) {
        const float t = static_cast<float>(s.frame) / static_cast<float>(s.frames);
        const glm::vec2 p = s.from + (s.to - s.from) * t;
        in.PointerMove(p);
        in.TouchMove(kFinger, p);
        ++s.frame;
        return;
    }
    if (s.frame <= s.frames + s.hold) {
        ++s.frame;  // resting: the finger stays where it is
        return;
    }
    // The finger lifts on a frame of its own, so the last movement is read first.
    in.PointerUp(s.to);
    in.TouchUp(kFinger, s.to);
    s.active = false;
}

void Autoplay::Release() {
    if (!stroke_.active) return;
    if (stroke_.frame > 0) {
        const float t = stroke_.frames > 0 ? std::min(1.0f, static_cast<float>(stroke_.frame - 1) /
                                                                static_cast<float>(stroke_.frames))
                                           : 0.0f;
        const glm::vec2 p = stroke_.from + (stroke_.to - stroke_.from) * t;
        if (Engine* e = Engine::Current()) {
            e->input.PointerUp(p);
            e->input.TouchUp(kFinger, p);
        }
    }
    stroke_.active = false;
}

glm::vec2 Autoplay::AimForTarget(glm::vec2 target, float standX, const CourtRect& R,
                                 glm::vec2 screen, bool allowShort) {
    // The rally aim, solved backwards: x = standX + (2 aimX / W) * R.w / 2 and
    // z = R.y + R.h / 2 + U(0, R.h / 4) + (2 aimY / H) * R.h / 4, taking the draw's mean.
    const float w = std::max(0.01f, std::abs(R.width));
    const float h = std::max(0.01f, std::abs(R.height));
    float aimX = (target.x - standX) * screen.x / w;
    float aimY = (target.y - (R.y + 0.625f * h)) / (0.25f * h) * (0.5f * screen.y);
    aimX = std::clamp(aimX, -0.5f * screen.x + 2.0f, 0.5f * screen.x - 2.0f);
    // Never a drop shot by accident (a quarter screen down), never past the back edge.
    aimY = std::clamp(aimY, allowShort ? -0.49f * screen.y : -0.24f * screen.y, 0.45f * screen.y);
    // Both components must move for the aim to count.
    if (std::abs(aimX) < 1.0f) aimX = aimX < 0.0f ? -1.0f : 1.0f;
    if (std::abs(aimY) < 1.0f) aimY = aimY < 0.0f ? -1.0f : 1.0f;
    return {aimX, aimY};
}

void Autoplay::Feed() {
    Input& in = engine().input;
    if (stroke_.active) {
        Continue(in);
        return;
    }
    GameController* gc = GetComponent<GameController>();
    if (!gc) return;
    // The tutorial freezes the match while it waits for a swipe: answer it first.
    if (gc->tutorialActive && AnswerTutorial(*gc)) return;
    if (gc->paused) return;
    const double realNow = time().unscaledTime;
    if (Result* r = gc->result.get(); r && r->shown()) {
        // The first launch goes on by itself to character creation, once the reward has been
        // counted up and read; any other result waits for its caller.
        if (!gc->tutorialActive || !r->countDone()) return;
        if (nextAt_ < 0.0) nextAt_ = realNow + Lerp(2.0f, 1.0f);
        if (realNow < nextAt_) return;
        nextAt_ = realNow + 1.5;  // again, if the tap did not take
        TapObject(r->gameObject().Find("window/buttons/btnNext"));
        return;
    }
    const glm::vec2 screen = Screen();

    if (gc->intro) {
        // A tap skips the camera intro, as an impatient player does.
        if (!introTapped_ && !gc->CR_skipIntro && !gc->tutorialActive) {
            introTapped_ = true;
            Tap(FreePoint(screen * glm::vec2(0.5f, 0.4f)));
        }
        return;
    }
    if (GameObject* panel = gc->coinToss.get(); Showing(panel)) {
        CoinToss* toss = panel->GetComponent<CoinToss>();
        if (!toss) toss = panel->GetComponentInChildren<CoinToss>(true);
        if (toss && !toss->tossing) {
            if (coinAt_ < 0.0)
                coinAt_ = realNow + Lerp(1.2f, 0.4f) * rng_.Range(0.7f, 1.3f);
            else if (realNow >= coinAt_) {
                GameObject* choice = rng_.value() < 0.5f ? toss->btn1.get() : toss->btn2.get();
                if (TapObject(choice)) ++counts.coinCalls;
                coinAt_ = realNow + 1.0;  // called again if the tap did not take
            }
        }
        return;
    }
    if (GameObject* panel = gc->trainingInstructions.get(); Showing(panel)) {
        if (!instructionsTapped_)
            for (Button* b : panel->GetComponentsInChildren<Button>())
                if (b->IsInteractable() && TapObject(&b->gameObject())) {
                    instructionsTapped_ = true;
                    break;
                }
        return;
    }
    if (gc->matchEnded) return;
    if (gc->gameInterrupted) rallySince_ = -1.0;  // the next point's rally starts afresh
    Player* human = gc->player.get();
    Ball* ball = gc->ball.get();
    if (!human || !ball) return;
    PlayServe(*gc, *human, *ball);
    if (!stroke_.active) PlayReturn(*gc, *human, *ball);
}

void Autoplay::PlayServe(GameController& gc, Player& human, Ball& ball) {
    const double now = time().time;
    const glm::vec2 screen = Screen();
    const bool ourServe = gc.servingPlayer == GameController::PLAYER || gc.training;
    if (human.playerState == Player::STATE_WAIT_FOR_SERVE_INPUT && ourServe &&
        !gc.gameInterrupted) {
        if (serve_ != Phase::WaitServe) {
            serve_ = Phase::WaitServe;
            serveAt_ = now + Lerp(1.0f, 0.35f) * rng_.Range(0.7f, 1.3f);
            return;
        }
        if (now < serveAt_) return;
        // An upward swipe of a third of the screen; a swipe already made waits for the
        // opponent to reach its spot.
        if (human.lastGesture.y > 0.25f) return;
        const glm::vec2 from = FreePoint(screen * glm::vec2(0.5f, 0.25f));
        const glm::vec2 to =
            from + glm::vec2(screen.x * 0.02f * Normal(), screen.y * rng_.Range(0.3f, 0.4f));
        Start(from, glm::min(to, screen - 2.0f), static_cast<int>(std::lround(Lerp(7, 4))), 1);
        ++counts.serveSwipes;
        serveAt_ = now + 2.0;  // swipes again if this one did not start the serve
        // How this serve's toss will be met. The grade rises from about 0.49 as the ball
        // leaves the hand to 1 at the top; the racket meets the ball soon after the top, so
        // a tap meant for after the top can come too late and leave the serve ungraded.
        // The drill's serve goes for the target: the drift moves it across the box by the
        // box's width, the grade from the middle of the box to its far line.
        glm::vec2 want{0.0f, 0.88f};
        if (gc.training) {
            const CourtRect box = gc.courtRect[gc.servingSide == GameController::LEFT
                                                   ? GameController::RECT_PLAYER_SERVE_LEFT
                                                   : GameController::RECT_PLAYER_SERVE_RIGHT];
            const CourtRect& T = human.activeRect;
            const glm::vec2 mid{0.5f * (T.xMin() + T.xMax()), 0.5f * (T.yMin() + T.yMax())};
            if (box.width != 0.0f && box.height != 0.0f)
                want = {(mid.x - box.x - 0.5f * box.width) / box.width,
                        (mid.y - box.y - 0.5f * box.height) / (0.5f * box.height)};
        }
        tossTarget_ = std::clamp(want.y + Normal() * Lerp(0.25f, 0.03f), 0.5f, 0.995f);
        tossRising_ = rng_.value() >= Lerp(0.4f, 0.05f);
        tossSkip_ = rng_.value() < Lerp(0.08f, 0.0f);
        tossDrift_ = want.x + Normal() * Lerp(0.3f, 0.03f);
        return;
    }
    const bool tossing = human.playerState == Player::STATE_SERVING && ourServe &&
                         ball.ballType == BallType::THROW && human.servePower == -1.0f;
    if (!tossing) {
        if (human.playerState != Player::STATE_SERVING) serve_ = Phase::Idle;
        return;
    }
    if (serve_ == Phase::Idle) return;  // a toss it did not swipe for
    if (serve_ == Phase::WaitServe) {
        serve_ = Phase::WaitToss;
        if (tossSkip_) ++counts.missedOnPurpose;
    }
    if (tossSkip_ || ball.throwSpeed <= 0.0f) return;
    // The grade the toss will have when the press is read, later in this frame.
    const float dt = time().deltaTime > 0.0f ? time().deltaTime : time().timeScale / 60.0f;
    const float vy = ball.velocityVector.y - ball.gravity * ball.gravityCoef * dt;
    const float grade = 1.0f - std::abs(vy) / ball.throwSpeed;
    const bool press =
        tossRising_ ? (vy <= 0.0f || grade >= tossTarget_) : (vy < 0.0f && grade <= tossTarget_);
    if (!press) return;
    const glm::vec2 at = FreePoint(screen * glm::vec2(0.5f, 0.45f));
    // A tap with a little drift: the drift moves the serve across the box.
    Start(at, at + glm::vec2(tossDrift_ * screen.x, 0.0f), 2, 1);
    ++counts.tossTaps;
    tossSkip_ = true;  // once per toss
}

bool Autoplay::AnswerTutorial(GameController& gc) {
    Tutorial* tut = gc.tutorial.get();
    if (!tut || !tut->gameObject().activeInHierarchy()) {
        promptAt_ = -1.0;
        return false;
    }
    const double realNow = time().unscaledTime;
    if (promptAt_ < 0.0) {
        // Reads the instruction and watches the hand once before copying it.
        promptAt_ = realNow + Lerp(1.8f, 0.7f) * rng_.Range(0.8f, 1.2f);
        return true;
    }
    if (realNow < promptAt_) return true;
    // The hand's swipe as a hand copies it: a little off its start, a little short or long,
    // a little off its line, never so far off that it stops being the swipe shown.
    const glm::vec2 screen = Screen();
    auto [from, to] = tut->ScreenSwipe();
    glm::vec2 along = to - from;
    const float length = std::clamp(1.0f + Normal() * Lerp(0.06f, 0.02f), 0.92f, 1.12f);
    const float off = std::clamp(Normal() * Lerp(0.03f, 0.01f), -0.05f, 0.05f);
    const glm::vec2 side = glm::length(along) > 0.0f
                               ? glm::vec2(-along.y, along.x) / glm::length(along)
                               : glm::vec2(1.0f, 0.0f);
    along = along * length + side * (off * screen.x);
    from += glm::vec2(Normal(), Normal()) * screen * Lerp(0.02f, 0.005f);
    const glm::vec2 margin = screen * 0.03f;
    from = glm::clamp(from, margin - glm::min(along, glm::vec2(0.0f)),
                      screen - margin - glm::max(along, glm::vec2(0.0f)));
    const int frames = static_cast<int>(std::lround(Lerp(26.0f, 16.0f)));
    Start(from, from + along, frames, 2);
    ++counts.promptSwipes;
    // The swipe answers this ball: no second drag may start a new aim over it.
    if (Ball* ball = gc.ball.get()) NewShot(*ball);
    ballComing_ = true;
    returnAt_ = -1.0;
    // Tries again once the swipe is over, if the prompt is still up.
    promptAt_ = realNow + (frames + 3) / 60.0 + 1.2;
    return true;
}

bool Autoplay::NewShot(const Ball& ball) {
    const ShotMark now{ball.startPos, ball.targetPos, ball.ballType, ball.playerShot,
                       ball.contacts};
    // A bounce moves the arc but counts a contact; a new shot starts the count again. The
    // drill's machine feeds the same shot every time, so the count tells those apart.
    const bool fresh = now.contacts < shot_.contacts ||
                       (now.contacts == shot_.contacts &&
                        (now.start != shot_.start || now.target != shot_.target ||
                         now.type != shot_.type || now.playerShot != shot_.playerShot));
    shot_ = now;
    return fresh;
}

void Autoplay::PlayReturn(GameController& gc, Player& human, Ball& ball) {
    const int state = human.playerState;
    const bool newShot = NewShot(ball);
    // A ball on its way to the human. Not canPlay: a player standing still starts its swing,
    // and clears canPlay, on the very frame the ball is hit toward it. A drill's ball taken
    // off court waits for the machine's next one.
    const bool coming =
        (state == Player::STATE_RECEIVING_RETURN || state == Player::STATE_RECEIVING_SERVE) &&
        !gc.gameInterrupted && ball.simulateBall && !ball.playerShot &&
        ball.ballType != BallType::THROW && ball.contacts < 2 && !(gc.training && ball.interrupted);
    if (!coming) {
        ballComing_ = false;
        return;
    }
    const double now = time().time;
    if (rallySince_ < 0.0) rallySince_ = now;
    if (!ballComing_ || newShot) {
        // A new ball on its way (its bounce is the same ball: a second drag would start a new
        // aim from zero): decide when to answer it, or to let it go. The machine's next ball
        // can follow an unanswered one on the same frame; it is new all the same.
        ballComing_ = true;
        returnSkip_ = rng_.value() < Lerp(0.12f, 0.0f);
        if (returnSkip_) ++counts.missedOnPurpose;
        returnAt_ = now + Lerp(0.45f, 0.08f) * rng_.Range(0.6f, 1.4f);
        return;
    }
    if (returnSkip_ || returnAt_ < 0.0) return;
    // Game seconds before the ball reaches the player: answer at once when short of time.
    const float speed = std::max(0.1f, ball.shotSpeed);
    const glm::vec3 me = human.transform().position();
    const float left = ball.DistanceToPoint(me) / speed;
    int frames = static_cast<int>(std::lround(Lerp(14, 6)));
    const float perFrame = std::max(1e-3f, time().timeScale) / 60.0f;
    if (now < returnAt_ && left > (frames + 4) * perFrame + 0.15f) return;
    frames = std::clamp(static_cast<int>((left - 0.05f) / perFrame) - 3, 2, frames);
    returnAt_ = -1.0;

    const glm::vec2 screen = Screen();
    const CourtRect R = gc.training ? gc.courtRect[GameController::RECT_PLAYER] : human.activeRect;
    const float w = std::abs(R.width), h = std::abs(R.height);
    glm::vec2 target{0.0f};
    bool dropShot = false;
    if (gc.training) {
        // A drill has no opponent to beat: the ball goes into the drill's target, with the
        // hand's error.
        target = DrillTarget(gc, human, ball, left);
    } else {
        // A good player sends the ball deep to the corner away from the opponent; the others
        // put it anywhere in the half. A long rally makes anyone impatient: then it goes for
        // the lines. Then the hand's error.
        const Player* other = gc.playerAI.get();
        const glm::vec3 otherAt = other ? other->transform().position() : glm::vec3(0.0f);
        const bool openLeft = otherAt.x > R.xMin() + 0.5f * w;
        const bool otherAtNet = std::abs(otherAt.z - R.y) < 0.6f * h;
        float across = rng_.Range(0.15f, 0.85f);
        float deep = rng_.Range(0.6f, 0.88f);
        dropShot = rng_.value() < Lerp(0.1f, 0.0f);  // a wild one
        const double rally = now - rallySince_;
        // A drag reaches half the rectangle's width either side of where the player stands,
        // so a line it goes for must be one it can reach.
        const float standX = human.playerTarget.x;
        const float reach = 0.5f * w - 0.05f;
        const bool leftReachable = standX - reach < R.xMin() + 0.04f * w;
        const bool rightReachable = standX + reach > R.xMin() + 0.96f * w;
        const bool goLeft = openLeft ? leftReachable || !rightReachable : !rightReachable;
        // An opponent at the net takes nearly every ball it can run to, a wide or short one
        // as readily as a deep one: it has to be passed, and a volleyer wears anyone out sooner.
        // A good player tries at once, anyone once the rally drags on: at the line, then, worn
        // out, as wide as the drag reaches, in or out.
        const bool otherVolleys = other && std::abs(otherAt.z - R.y) < 0.35f * h;
        if (otherVolleys && (rally > 0.5 * patience || rng_.value() < skill)) {
            const float margin = rally > patience         ? -w
                                 : rally > 0.5 * patience ? 0.0f
                                                          : Lerp(1.2f, 0.35f);
            const glm::vec2 pass = PassingTarget(
                human.transform().position(), standX, otherAt, R, screen, margin,
                human.defaultShotHeight, ball.gravity * 1.1f * std::max(0.1f, human.shotBoost));
            across = (pass.x - R.xMin()) / w;
            deep = (pass.y - R.y) / h;
            dropShot = false;
            ++counts.passingShots;
            if (rally > 0.5 * patience) ++counts.riskyShots;
        } else if (rally > 1.5 * patience) {
            // Worn out: the winner it tries goes wide, past the side line nearest to it, or,
            // standing too near the middle to reach either, short.
            const float out = standX < R.xMin() + 0.5f * w ? R.xMin() - 1.0f : R.xMax() + 1.0f;
            const float x = std::clamp(out, standX - reach, standX + reach);
            across = (x - R.xMin()) / w;
            if (x > R.xMin() - 0.3f && x < R.xMax() + 0.3f) dropShot = true;
            ++counts.riskyShots;
        } else if (rally > patience) {
            across = goLeft ? rng_.Range(-0.02f, 0.04f) : rng_.Range(0.96f, 1.02f);
            deep = rng_.Range(0.92f, 1.0f);
            ++counts.riskyShots;
        } else if (rng_.value() < skill) {
            // An opponent at the net is passed deep; one at the back is drawn in now and then.
            across = openLeft ? rng_.Range(0.08f, 0.22f) : rng_.Range(0.78f, 0.92f);
            if (otherAtNet)
                deep = rng_.Range(0.82f, 0.92f);
            else
                dropShot = rng_.value() < 0.3f;
        }
        target = {R.xMin() + w * across + Normal() * Lerp(3.0f, 0.25f),
                  R.y + h * deep + Normal() * Lerp(2.0f, 0.3f)};
    }
    glm::vec2 aim = AimForTarget(target, human.playerTarget.x, R, screen, gc.training);
    if (dropShot) aim.y = -0.3f * screen.y;  // a quarter screen down or more: short
    // Start where the whole drag stays on screen.
    const glm::vec2 margin = screen * 0.03f;
    glm::vec2 from = screen * glm::vec2(0.5f, 0.4f) - aim * 0.5f;
    from = glm::clamp(from, margin - glm::min(aim, glm::vec2(0.0f)),
                      screen - margin - glm::max(aim, glm::vec2(0.0f)));
    from = FreePoint(from);
    Start(from, from + aim, frames, 1);
    ++counts.aimDrags;
}

glm::vec2 Autoplay::PassingTarget(glm::vec3 me, float standX, glm::vec3 otherAt, const CourtRect& R,
                                  glm::vec2 screen, float margin, float baseApex, float gravity) {
    // Each side line within the drag's reach, deep and flat or short and angled: the one the
    // volleyer would have to run to fastest, judged where the ball crosses its line.
    const float w = std::abs(R.width), h = std::abs(R.height);
    const float reach = 0.5f * w - 0.05f;
    const float g = std::max(0.1f, gravity);
    glm::vec2 best{std::clamp(R.xMin() + 0.5f * w, standX - reach, standX + reach),
                   R.y + 0.85f * h};
    float bestScore = -1e9f;
    for (const float side : {R.xMin() + margin, R.xMax() - margin})
        for (const float deep : {0.5f, 0.7f, 0.9f}) {
            const glm::vec2 t{std::clamp(side, standX - reach, standX + reach), R.y + deep * h};
            const float along = t.y - me.z;
            if (std::abs(along) < 0.1f) continue;
            const float k = std::clamp((otherAt.z - me.z) / along, 0.0f, 1.0f);
            const float crossX = standX + (t.x - standX) * k;
            // The flatter the drag the quicker the ball: the apex the drag gives, from about
            // hip height.
            const glm::vec2 aim = AimForTarget(t, standX, R, screen);
            const float apex = baseApex - 2.0f * aim.y / screen.y * 0.2f;
            const float flight =
                std::sqrt(2.0f * apex / g) + std::sqrt(2.0f * std::max(0.0f, apex - 1.0f) / g);
            // The run it needs beyond its racket's reach, per second the ball leaves it.
            const float score = (std::abs(crossX - otherAt.x) - 1.0f) / std::max(0.05f, k * flight);
            if (score > bestScore) {
                bestScore = score;
                best = t;
            }
        }
    return best;
}

glm::vec2 Autoplay::DrillTarget(const GameController& gc, const Player& human, const Ball& ball,
                                float untilContact) {
    // The target is judged where it is when the ball lands: the ball's flight to it, from
    // about hip height over the default apex, comes after the contact.
    const float g = std::max(0.1f, ball.gravity * 1.1f * std::max(0.1f, human.shotBoost));
    const float apex = std::max(1.2f, human.defaultShotHeight);
    const float flight = std::sqrt(2.0f * apex / g) + std::sqrt(2.0f * (apex - 1.0f) / g);
    const CourtRect T = DrillTargetAhead(gc, human.activeRect, untilContact + flight);
    const float tw = T.xMax() - T.xMin(), th = T.yMax() - T.yMin();
    // The middle of the area, with the hand's error: at its best never out of the area, a
    // wild player wide of it now and then.
    const float reach = Lerp(1.5f, 0.45f);
    const glm::vec2 error{std::clamp(Normal() * Lerp(1.5f, 0.15f), -reach * tw, reach * tw),
                          std::clamp(Normal() * Lerp(1.5f, 0.15f), -reach * th, reach * th)};
    return glm::vec2(T.xMin() + 0.5f * tw, T.yMin() + 0.5f * th) + error;
}

CourtRect Autoplay::DrillTargetAhead(const GameController& gc, const CourtRect& area, float ahead) {
    if (!gc.animatedTarget || gc.targetAnimations.empty()) return area;
    // The moving target's legs as the match root runs them: a fixed time per leg, eased
    // toward the leg's point at the lerp speed.
    constexpr float kLeg = 3.0f;
    const std::size_t n = gc.targetAnimations.size();
    std::size_t id = static_cast<std::size_t>(std::max(0, gc.animTargetID)) % n;
    glm::vec3 from = gc.trainAnimStartPos;
    float t = gc.targetAnimDuration + std::max(0.0f, ahead);
    const float speed = gc.trainingAnimSpeed;
    auto at = [&](float u) {
        const float k = speed > 0.0f ? std::clamp(u / speed, 0.0f, 1.0f) : 1.0f;
        return from + (gc.targetAnimations[id] - from) * k;
    };
    for (int legs = 0; t >= kLeg && legs < 64; ++legs) {
        from = at(kLeg);
        id = (id + 1) % n;
        t -= kLeg;
    }
    const glm::vec3 p = at(t);
    CourtRect moved = area;
    moved.x = p.x;
    moved.y = p.z;
    return moved;
}

}  // namespace sk
