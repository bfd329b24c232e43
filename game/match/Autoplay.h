// A built-in human player for automation, tests and soak runs. It plays only through the
// engine's input, fed from an input hook as a finger would be: it skips the intro, calls the
// coin toss, swipes up to serve, taps during the toss with a chosen timing error and drags
// toward a chosen landing point while a ball comes. Its skill runs from 0 (wild) to 1 (best).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/services/Random.h"
#include "game/actors/BallType.h"
#include "game/match/CourtRect.h"

namespace sk {

class Ball;
class Engine;
class GameController;
class Input;
class Player;

// Whether the running game has the built-in player, and how well it plays. One per engine.
struct AutoplaySettings {
    bool on = false;
    float skill = 0.8f;
    std::uint64_t seed = 0;  // 0: drawn from the game's random source at each match
    bool hookInstalled = false;
    int matchesStarted = 0;  // matches the built-in player joined, for its seeds
};

class Autoplay : public Component {
public:
    // What the built-in player did in this match.
    struct Counts {
        int serveSwipes = 0;
        int tossTaps = 0;
        int aimDrags = 0;
        int missedOnPurpose = 0;  // balls or tosses it let go, as a wild player does
        int coinCalls = 0;
        int promptSwipes = 0;  // the tutorial's demonstrated swipes copied
        int riskyShots = 0;    // aimed at the lines after a long rally
        int passingShots = 0;  // aimed past an opponent at the net
    };

    float skill = 0.8f;
    // Game seconds of rally after which it goes for the lines, as an impatient player does;
    // after half as long again its winner goes wide (short, when it stands too near the middle
    // to reach a side line). An opponent at the net it tries to pass, at the line after half
    // of patience and as wide as it can after patience. Without it the best player and the
    // opponent, who meet every ball at the strings, can rally for minutes.
    float patience = 14.0f;
    Counts counts;

    static AutoplaySettings& Settings(Engine& engine);
    // Adds the input hook that lets the built-in player join every match root while it is on.
    // Safe to call more than once.
    static void Install(Engine& engine);
    // Turns the built-in player on (skill clamped to 0 … 1) or off; a finger it holds lifts.
    static void Enable(Engine& engine, bool on, float skill = 0.8f, std::uint64_t seed = 0);
    // The built-in player of the live match root, or none.
    static Autoplay* Live(Engine& engine);

    void Awake() override;
    void OnDisable() override;
    void Seed(std::uint64_t seed) { rng_.Seed(seed); }

    // One frame of play, from the input stage: reads the match and feeds the input.
    void Feed();
    // Lifts a finger it holds, at once.
    void Release();
    bool fingerDown() const { return stroke_.active && stroke_.frame > 0; }

    // The drag (pixels, screen y up) that aims a rally shot at target from where the player
    // will stand (standX), for a screen of the given size and the target rectangle R. Short
    // targets may take a drop shot's downward drag only when allowShort is set.
    static glm::vec2 AimForTarget(glm::vec2 target, float standX, const CourtRect& R,
                                  glm::vec2 screen, bool allowShort = false);
    // Where to pass a volleyer at otherAt from me (standing at standX): margin inside the side
    // line it can be run to slowest (a negative margin goes out, as far as the drag reaches),
    // deep and flat or short and angled. baseApex and gravity are the player's shot height
    // and the ball's gravity with its shot coefficient.
    static glm::vec2 PassingTarget(glm::vec3 me, float standX, glm::vec3 otherAt,
                                   const CourtRect& R, glm::vec2 screen, float margin,
                                   float baseApex, float gravity);
    // Where a drill's target area will lie after ahead game seconds: the stage's area, or
    // where a moving target will have carried it by then.
    static CourtRect DrillTargetAhead(const GameController& gc, const CourtRect& area, float ahead);

private:
    struct Stroke {
        bool active = false;
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        int frames = 1;  // frames of movement after the press
        int hold = 1;    // frames resting at the end before the finger lifts
        int frame = 0;   // 0: not pressed yet
    };
    enum class Phase { Idle, WaitServe, WaitToss };
    // What tells one shot of the ball from the next.
    struct ShotMark {
        glm::vec3 start{0.0f};
        glm::vec3 target{0.0f};
        BallType type = BallType::SERVE;
        bool playerShot = false;
        int contacts = 0;
    };

    void Continue(Input& in);
    void Start(glm::vec2 from, glm::vec2 to, int frames, int hold);
    void Tap(glm::vec2 at);
    bool TapObject(GameObject* object);
    glm::vec2 Screen() const;
    // A free point near want, off the interface, inside the screen.
    glm::vec2 FreePoint(glm::vec2 want) const;
    float Normal();
    float Lerp(float wild, float best) const { return wild + (best - wild) * skill; }

    // The tutorial's prompts: while its panel asks for a swipe, copies the hand's swipe after
    // a moment of reading, and again if the first did not take. True while a prompt is up.
    bool AnswerTutorial(GameController& gc);
    void PlayServe(GameController& gc, Player& human, Ball& ball);
    void PlayReturn(GameController& gc, Player& human, Ball& ball);
    // The ball is on a shot other than the one last seen (a bounce is the same shot).
    bool NewShot(const Ball& ball);
    // Where to put a drill's ball: inside the target it must land in, when it will land.
    glm::vec2 DrillTarget(const GameController& gc, const Player& human, const Ball& ball,
                          float untilContact);

    Random rng_;
    Stroke stroke_;
    bool introTapped_ = false;
    double coinAt_ = -1.0;  // real time at which it calls the toss
    bool instructionsTapped_ = false;
    double promptAt_ = -1.0;  // real time of the next answer to a tutorial prompt
    double nextAt_ = -1.0;    // real time it goes on from the tutorial's result
    // Serve.
    Phase serve_ = Phase::Idle;
    double serveAt_ = 0.0;
    float tossTarget_ = 0.75f;  // the toss grade it goes for
    bool tossRising_ = false;   // tap before the top of the toss
    bool tossSkip_ = false;
    float tossDrift_ = 0.0f;  // sideways drift of the tap, in screen widths
    // Return.
    bool ballComing_ = false;   // a ball is on its way to the human
    double rallySince_ = -1.0;  // game time the rally of this point began
    double returnAt_ = -1.0;    // game time of the answering drag; -1 once made
    bool returnSkip_ = false;
    ShotMark shot_;
};

}  // namespace sk
