// One tennis player on court, the human or the computer opponent (scene flag AI): walking and
// running to the ball through the locomotion controller, choosing and timing the swing,
// striking, serving and reading the human's aim from touch drags.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/actors/BallFlight.h"
#include "game/actors/BallType.h"
#include "game/actors/FieldPos.h"
#include "game/actors/ShotAnim.h"
#include "game/match/CourtRect.h"

namespace sk {

class Animator;
class Ball;
class CommonScript;
class GameController;
class Locomotion;
class PlayerVisual;
class Racket;
class Motion;

class Player : public Component {
public:
    // Player states.
    static constexpr int STATE_GO_SERVE = 0;
    static constexpr int STATE_WAIT_FOR_SERVE_INPUT = 1;
    static constexpr int STATE_IDLE = 2;
    static constexpr int STATE_WAITING_FOR_RETURN = 3;
    static constexpr int STATE_RECEIVING_RETURN = 4;
    static constexpr int STATE_RECEIVING_SERVE = 5;
    static constexpr int STATE_SERVING = 6;
    static constexpr int STATE_GO_TOSS = 7;

    // Shot-motion phase numbers.
    static constexpr int PHASE_FOREHAND = 88500;
    static constexpr int PHASE_FOREHAND_MEDIUM = 88501;
    static constexpr int PHASE_FOREHAND_SHORT = 88502;
    static constexpr int PHASE_BACKHAND = 88600;
    static constexpr int PHASE_BACKHAND_MEDIUM = 88601;
    static constexpr int PHASE_BACKHAND_SHORT = 88602;
    static constexpr int PHASE_SERVE_START = 88700;
    static constexpr int PHASE_SERVE_SHOT = 88710;

    // Scene values.
    bool AI = false;
    Ref<GameObject> hitPoint;     // point on the racket; contact within ballDistanceHit of it
    Ref<GameObject> attachPoint;  // hand point holding the ball before a serve
    Ref<Racket> racket;

    // Links.
    Ref<GameController> gameController;  // set by the match controller
    CommonScript* cmn = nullptr;
    Ref<Locomotion> locomotion;
    Motion* walkRunStrafe = nullptr;
    Motion* walkRunPivot = nullptr;
    Motion* tennisShotsBaseLayer = nullptr;  // shot motion, layer 0
    Motion* tennisShots = nullptr;           // shot motion, layer 1
    Ref<PlayerVisual> playerVisual;
    Ref<GameObject> playerShadow;  // child "shadow"
    Ref<GameObject> playerHips;    // "Armature/Pelvis/Spine1"
    Ref<GameObject> ballTarget;    // ground marker of this player's next landing point
    Ref<GameObject> focusTarget;   // what the head looks at

    // State.
    int playerState = STATE_IDLE;
    FieldPos fieldPos = FieldPos::BASELINE;
    bool canPlay = false;              // a ball is coming and no swing has started yet
    bool inputEnabled = true;          // touch input is read (human)
    bool recaluteShotPredict = false;  // recompute the aim point next frame
    CourtRect activeRect;              // where this player aims its next shot
    int animationLayer = 0;
    float timeToShot = 0.0f;
    float animHitDuration = 1.0f;
    bool shotPossible = false;     // hit window open (clip events)
    float servePower = -1.0f;      // toss grade; -1 not yet measured
    bool isInput = false;          // a finger was down last frame
    bool animBugReported = false;  // the refused-swing warning was logged for this ball
    bool swingTimed = false;       // a stroke is under way and its contact is still ahead
    // Height above the feet at which the stroke meets the ball: the ball's own at the contact
    // frame, within the strokes' reach. Fixed when a swing starts, refined gently while its
    // contact is ahead; the pose reaches to it ("ContactHeight").
    float contactHeight = 1.0f;

    // Court lines where this player meets incoming balls.
    float baseLineReceiveZ = 0.0f;
    float serveLineReceiveZ = 0.0f;
    float netReceiveZ = 0.0f;

    // Stats.
    float playerPower = 0.0f;
    float shotBoost = 1.0f;
    float serveBoost = 1.0f;
    float runSpeed = 0.8f;
    float boostAdd = 0.5f;

    // Tuning.
    float ballDistanceHit = 1.2f;
    float runDistance = 2.5f;
    float defaultShotHeight = 1.9f;
    float playerSideOffset = 0.7f;

    // Aim (pixels; screen y up).
    float aimX = 0.0f;
    float aimY = 0.0f;
    glm::vec2 touchPos{-1.0f, -1.0f};
    glm::vec2 lastTouchPos{-1.0f, -1.0f};
    glm::vec2 lastGesture{0.0f};  // the drag as fractions of the screen size

    // Head look-at.
    float focusWeigh = 0.0f;
    float startFocusWeigh = 0.0f;
    float targetFocusWeigh = 0.0f;
    float focusWeighAnim = 1.0f;
    float m_BodyWeight = 0.7f;
    float m_HeadWeight = 0.2f;
    float m_EyesWeight = 1.0f;
    float m_ClampWeight = 1.0f;

    glm::vec3 playerTarget{0.0f};  // last movement target

    // Shot clips in the order they are tried.
    std::vector<ShotAnim> forehands{{88500, 2.16f, 0}, {88501, 0.9f, 0}, {88501, 0.94f, 1}};
    std::vector<ShotAnim> backhands{
        {88600, 2.62f, 0}, {88601, 1.55f, 0}, {88602, 1.1f, 0}, {88602, 1.14f, 1}};

    // Lifecycle: Start runs InitPlayer, InitAnimator, SetPlayerTargets; Update the fixed
    // per-frame order; LateUpdate the look-at pass.
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Set-up (movement and positioning).
    void InitPlayer();        // look, stats
    void InitAnimator();      // motions, "RunSpeedMultiplier"
    void SetPlayerTargets();  // markers and meeting lines by side
    // Walk to pos at normalised speed nSpeed (1 run, 0.5 walk), stopping within 0.3 / stopDist.
    void SetPlayerTarget(glm::vec3 pos, float nSpeed);
    void SetPlayerTarget(glm::vec3 pos, float nSpeed, float stopDist);
    // Snap onto the movement target (when one is set) facing euler degrees.
    void MoveToTarget(glm::vec3 eulerTarget);
    // One-second blend of the look-at weight toward weight, looking at target (kept when none).
    void SetFocusWeight(float weight, GameObject* target = nullptr);
    // Boosted or normal stats (human formulas).
    void ActivateBoost(bool activate);
    void UpdateStrafePriority();
    void UpdateFocus();
    void UpdateShadow();

    // Shot prediction and hitting.
    void ReceiveBall(glm::vec3 landing, glm::vec3 ballDirection, float ballSpeed);
    // Phase number of the clip to swing with now, or -1 (shotType is ignored).
    int GetPossibleAnimationID(BallType shotType);
    void UpdateShotAnimationStart();
    void UpdateShot();
    void PredictShot();
    void EnableShotPossible() { shotPossible = true; }
    void DisableShotPossible() { shotPossible = false; }
    // Strike the ball (shotID is ignored).
    void BallHit(int shotID);
    // Not interrupted, receiving (4, 5) or serving (6), and both aim values non-zero.
    bool CanRecalculatePredict() const;

    // Serving.
    void HandleServing();
    void PreparePlayerForServe();
    void CalculateServingAngles();
    void StartPlayerServe();
    // Clip event at the toss; elevation is the upward toss speed.
    void BallThrow(float elevation);
    // Clip event at the racket contact.
    void BallServe();
    void TutorialServeInput();

    // Touch gestures and aiming.
    void UpdateInput();
    void UpdatePlayerControl();
    // (aimX / W, aimY / H), or (0, 0) when both are 0.
    glm::vec2 GetInputGesture() const;
    void CropGesture();
    void ResetGesture();
    void UpdateTutorialStep();
    // Whether a gesture (screen fractions, y up) is the swipe the tutorial asks for at step:
    // the serve's diagonal at step 1, the rally's prompts at 6, 10, 15 and 18.
    static bool TutorialGestureAnswers(int step, glm::vec2 g);
    void NextTutorialStep();
    void TutorialBallHit(CourtRect aimRect, BallType bType);

    // Keeps a started stroke's contact frame on the ball: until the racket reaches its contact,
    // the clip's speed follows the ball's own flight to the contact point.
    void UpdateSwingTiming();
    // Frames from now (at this frame's length) until the ball, on its current flight, passes
    // nearest to point; -1 when it has passed it or the point ends first. at, when given,
    // gets the ball's position in that frame.
    int BallFramesToPoint(glm::vec3 point, glm::vec3* at = nullptr) const;
    // Where the strings meet the ball for the chosen stroke side, in world space, with the
    // player on its spot, at contactHeight.
    glm::vec3 StrokeContactPoint() const;
    // The contact height the ball's flight asks for: its height above the feet when it passes
    // the stroke's contact point, within the strokes' reach; NaN when it never comes there.
    float ContactHeightAhead() const;

    // Training hook: the opponent ignores incoming balls in a drill.
    bool InTraining() const;

    // The current touch began on an interface element (pause, boost): it is not an aim.
    bool touchOverUI = false;

private:
    Ball* MatchBall() const;
    // The tutorial's step, or -1 when it is not running.
    int TutorialStep() const;
    void ShowTutorialPanel(bool show) const;
    // Screen size in pixels (never zero).
    glm::vec2 ScreenSize() const;
    // Step sound: clip index, pitch range, volume (nothing without clips or sound).
    void PlayStep(int clip, float pitchMax, float volume) const;
    void PlayBallHitSound() const;
    // Moves a ground marker to (p.x, its own y, p.z).
    static void MoveMarker(GameObject* marker, glm::vec3 p);
    // The landing marker of the human's aim is showing.
    bool PredictMarkerVisible() const;
    // Starts phase on a shot motion; keepRunning leaves it alone when it already plays it.
    void PlayShotPhase(Motion* motion, int phase, bool keepRunning = false);
    void SetAnimatorFloat(const char* name, float value) const;
    // Speed term of the human's running speed above the base 0.8, from racket and profile.
    float HumanSpeedTerm() const;
    // Racket and profile values the human's stats come from.
    int RacketStat(int stat) const;
    int ProfileStat(int stat) const;

    // The ball's flight run ahead from one state, frame by frame, kept while the ball's state
    // stays the same: the swing asks several points of one flight in a frame.
    struct FlightAhead {
        bool valid = false;
        BallFlight start;
        glm::vec3 startPos{0.0f};
        float dt = 0.0f;
        BallFlight flight;  // as of the last position worked out
        glm::vec3 pos{0.0f};
        std::vector<glm::vec3> positions;  // the ball's position after 1, 2, ... frames
        bool ended = false;                // the point is over after the last of them
    };
    // The flight ahead of the ball's current state, started afresh when that changed.
    FlightAhead& Ahead(const BallFlight& ball, const glm::vec3& pos, float dt) const;
    mutable FlightAhead ahead_;
};

}  // namespace sk
