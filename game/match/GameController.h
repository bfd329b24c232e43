// The root of one match: creation and intro, the per-frame work, pause and forfeit, leaving;
// scoring, scoreboard and umpire calls (MatchScore and their scene side); the point flow
// between rallies (serve set-up, game speed, boost, serve glow, temporary ball); drills.
#pragma once

#include <array>
#include <deque>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/actors/BallType.h"
#include "game/match/ColorGradient.h"
#include "game/match/CourtRect.h"
#include "game/match/GameMessages.h"
#include "game/match/MatchScore.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

struct AudioClip;
struct Template;
class AnimatedUI;
class AudioSource;
class Ball;
class BetterCG;
class CameraRig;
class CommonScript;
class CourtController;
class GameLogoAnim;
class Image;
class Label;
class Player;
class Result;
class Sprite2D;
class Tutorial;
class VirtualCamera;

class GameController : public Component, public MatchScore {
public:
    // Court ids: CommonScript.activeCourt, index of every per-court table.
    static constexpr int COURT_AU = 0;
    static constexpr int COURT_GB = 1;
    static constexpr int COURT_FR = 2;
    static constexpr int COURT_US = 3;

    // Indices of courtRect.
    static constexpr int RECT_PLAYER = 0;  // where the human's rally shots must land
    static constexpr int RECT_AI = 1;      // where the opponent's rally shots must land
    static constexpr int RECT_PLAYER_SERVE_LEFT = 2;
    static constexpr int RECT_PLAYER_SERVE_RIGHT = 3;
    static constexpr int RECT_AI_SERVE_LEFT = 4;
    static constexpr int RECT_AI_SERVE_RIGHT = 5;
    static constexpr int RECT_ACTIVE_COURT = 6;  // the play area

    // Indices of vc (VC_2 is 2, VC_GAME 1).
    static constexpr int VC_1 = 0;
    static constexpr int VC_GAME = 1;
    static constexpr int VC_2 = 2;

    // ---- Scene references (set by the match root's template) ----
    Ref<Ball> ball;
    Ref<GameObject> groundSelector;
    Ref<GameObject> ballPredict;  // landing marker of the human's aim
    Ref<GameObject> scoreTable;   // scoreboard panel
    Ref<GameObject> machineBallSpawn;
    std::array<CourtRect, 4> courtBounds{};  // arena walls per court (temporary balls)
    Ref<GameObject> introTable;              // intro panel with a child "logo"
    Ref<GameObject> forfeitConfirmWindow;
    Ref<GameObject> pauseMenu;
    Ref<GameObject> btnPause;
    Ref<GameObject> boostBar;
    Ref<GameObject> boostProgressBar;  // the bar's scaled fill
    Ref<GameObject> boostBtn;
    Ref<GameObject> boostActive;
    Ref<GameObject> boostInactive;
    std::vector<Ref<GameObject>> objVignette;
    Ref<GameObject> coinToss;  // coin-toss panel
    Ref<GameObject> trainingInstructions;
    Ref<GameObject> trainingProgress;
    Ref<GameObject> trainingCompleted;
    const Template* tempBall = nullptr;  // temporary-ball template
    Ref<AnimatedUI> messageBg;
    Ref<AnimatedUI> messageTxt;
    Ref<AnimatedUI> scoreMessage;  // the "DEUCE" banner
    std::array<Ref<VirtualCamera>, 3> vc;
    Ref<CameraRig> cameraRig;
    Ref<Result> result;
    std::vector<std::shared_ptr<AudioClip>> refereeVoice;  // 25 umpire calls
    std::vector<std::shared_ptr<AudioClip>> ballHit;
    std::vector<std::shared_ptr<AudioClip>> ballDrop;
    std::vector<std::shared_ptr<AudioClip>> sndCrowd;  // [0] out reaction, [1] rally end
    std::vector<std::shared_ptr<AudioClip>> sndSteps;
    std::shared_ptr<AudioClip> sndCoinSpin;
    Ref<Sprite2D> trainingTarget;
    Ref<Sprite2D> sprBallGlow;
    Ref<Label> txtIntroName1;
    Ref<Label> txtIntroName2;
    Ref<Label> txtIntroLocation;
    Ref<Label> txtIntroMatchTier;
    Ref<Label> txtTrainingType;
    Ref<Label> boostCount;
    Ref<Label> txtTrainingProgress;
    Ref<Label> txtTrainingStatResult;
    Ref<Label> txtTrainingCompletedStat;
    Ref<Label> scoreMessageTxt;
    Ref<BetterCG> foreground;        // full-screen cover
    Ref<BetterCG> introTableAlpha;   // found at creation
    Ref<BetterCG> introLogoAlpha;    // found at creation
    Ref<GameLogoAnim> gameLogoAnim;  // found at creation
    ColorGradient serveGlow;
    Ref<Tutorial> tutorial;
    Ref<GameObject> playerTarget;    // the human's ground marker
    Ref<GameObject> playerAITarget;  // the opponent's ground marker
    Ref<AudioSource> ambientCrowd;   // the match root's own audio source

    // Per-court colours, indexed by activeCourt.
    using CourtColors = std::array<glm::vec4, 4>;
    CourtColors colServe{}, colNameBg{}, colNameTxt{}, colSetFinishedBg{}, colSetFinishedTxtLos{},
        colSetFinishedTxtWin{}, colSetActiveBg{}, colSetActiveTxt{}, colGameBg{}, colGameTxt{},
        colMessageBg{}, colMessageTxt{};

    // ---- Match state ----
    CommonScript* cmn = nullptr;
    Ref<Player> player;
    Ref<Player> playerAI;
    Ref<CourtController> courtController;
    Ref<GameObject> activeCourtObj;
    bool gameInterrupted = false;
    bool paused = false;
    bool tutorialActive = false;
    bool intro = false;
    bool CR_skipIntro = false;
    float defaultTimeScale = 1.2f;
    float messageShowDuration = 1.0f;
    float boostTargetDuration = 15.0f;
    float trainingAnimSpeed = 3.0f;
    int speedSide = 1;
    std::map<std::string, Ref<Label>> txtScore;  // scoreboard labels by cell name
    std::map<std::string, Ref<Image>> bgScore;   // scoreboard images by cell name
    GameMessageQueue messages;                   // listMessageTxt and messageDuration
    std::vector<std::string> matchTier;          // localized round names of the cup
    bool training = false;                       // copied from the game state: a drill
    int trainingType = 0;
    int activeCourt = 0;

    // Court geometry, read from the court markers at creation.
    glm::vec3 baseLine1{0.0f}, baseLine2{0.0f}, serviceLine1{0.0f}, serviceLine2{0.0f},
        leftSideLine{0.0f}, rightSideLine{0.0f}, rightCenterLine{0.0f}, leftCenterLine{0.0f};
    float baseReceiveLineZ1 = 0.0f;
    float baseReceiveLineZ2 = 0.0f;
    std::array<CourtRect, 7> courtRect{};

    // Point flow.
    float targetTimeScale = 1.2f;
    float originalTimeScale = 1.2f;
    float timeScaleAnimDuration = 0.0f;
    float timeScaleTargetAnimDuration = 0.0f;
    float boostActiveTime = 0.0f;
    float glowStrength = 0.0f;
    float crowdVolume = 0.0f;
    Ref<GameObject> _tmpBall;

    // Drills.
    int trainingStage = 0;
    int maxTrainingStage = 0;
    int playerStat = 0;
    bool animatedTarget = false;
    std::vector<glm::vec3> targetAnimations;
    int animTargetID = 0;
    float targetAnimDuration = 0.0f;
    glm::vec3 trainAnimStartPos{0.0f};

    // ---- Lifecycle ----
    // Without a game state controller (CommonScript::i() is null: unit tests that build a
    // match scene field by field) creation and start leave the fields as the test set them.
    void Awake() override;       // creation
    void Start() override;       // start: toss walk or drill set-up, intro
    void Update() override;      // per-frame work
    void LateUpdate() override;  // serve glow, after all per-frame work

    // ---- Match controller lifecycle ----
    void SetMatchValues();    // difficulty, games, sets and opponent for the match
    void Init();              // names, time scale, players, racket, court, scoreboard, intro texts
    void LoadCourt(int _id);  // instantiates the court model and colours the scoreboard
    void InitIntro();
    void GoToss();         // both players walk to the coin-toss spots
    void StartNewMatch();  // resets the score
    Task IntroCameras();
    Task SkipIntro();
    void UpdateInput();  // back key
    void Pause();
    void Resume();
    // App sent to the background or back: pause unless paused, tutorial or result showing.
    void OnApplicationPause();
    void Forfeit();
    void Forfeit_Yes();
    void Forfeit_No();
    void Retry();
    // The operations the match's panels (the forfeit question) call from their layouts.
    static const ScreenBinding<GameController> kBinding;
    Task LoadMenu();   // return to the menu
    Task RetryGame();  // restart the match
    void EndMatch(bool playerWin);
    void StopSounds();
    void TestWin();
    void TestLost();
    void TestWinFull();
    // Reads the court markers and builds courtRect.
    void ReadCourtGeometry();
    // courtRect from the markers (pure; also used by tests).
    static std::array<CourtRect, 7> BuildCourtRects(glm::vec3 baseLine1, glm::vec3 baseLine2,
                                                    glm::vec3 serviceLine1, glm::vec3 serviceLine2,
                                                    glm::vec3 leftSideLine, glm::vec3 rightSideLine,
                                                    glm::vec3 rightCenterLine);

    // ---- Scoring, scoreboard and umpire calls ----
    // The rally ended: freeze, wait delay game seconds, score, prepare the next ball.
    Task GameInterruption(float delay, int interruption);
    void AddScore(int interruption);
    void PlayRefereeSounds(int clip);
    void SetGameMessage(std::string _msg);
    void UpdateGameMessage();
    void InitScoreTable();
    void UpdateScoreTxt();
    Task ShowScoreTable();
    Task ChangePlayerSides();

    // ---- Point flow ----
    void PreparePlayersForServe();
    void MovePlayersToTargetPositions();
    void PrepareForNextBall();
    void SetTimeScale(float _scale, float _animDuration);
    void UpdateTimeScale();
    void InitBoost();
    void ApplyBoost();
    void UpdateBoost();
    void DeactivateBoost();
    void ShowVignette(bool show);
    void UpdateBallGlow();
    void AddTempBall(Ball* ballScript);
    void LinesmenRelax();
    void LinesmenReady();
    void SetCrowdVolume(float value);
    // Serve and receive spots for the server, side and tutorial step 0 (pure).
    struct ServeSpots {
        glm::vec3 server{0.0f};
        glm::vec3 receiver{0.0f};
    };
    static ServeSpots GetServeSpots(int servingPlayer, int servingSide, glm::vec3 baseLine1,
                                    glm::vec3 baseLine2, bool tutorialStep0);

    // ---- Training drills ----
    // Localization keys of the drills' stats, by drill kind; also the statistics' prefixes.
    static constexpr std::array<const char*, 4> TRAINING_PREFIX{"ACCURACY", "POWER", "ENDURANCE",
                                                                "SPEED"};
    void StartTraining();
    void SetTrainingTarget(int tType, int tStage);
    void SetTrainingAccuracyTarget(int statValue, int stageValue);
    void SetTrainingPowerTarget(int statValue, int stageValue);
    void SetTrainingSpeedTarget(int statValue, int stageValue);
    Task SetNextTrainingTarget();
    Task RetryTrainingTarget();
    void UpdateTrainingAnim();
    void FinishTraining();
    // The accuracy drill's top level: the stage's target and the corners it circles.
    void SetMovingTrainingTarget(int stage);

    // The tutorial's step, or -1 when it is not running.
    int TutorialStep() const;
    // A drill other than the power drill: the ball starts no rally end.
    bool InMachineDrill() const;

protected:
    // MatchScore notifications.
    void OnScoreMessage(const std::string& msg) override;
    void OnRefereeCall(int clip) override;
    void OnStatistic(const std::string& key) override;
    void OnDeuceBanner(bool show) override;
    void OnShowResult(bool playerWin) override;
    void OnEndMatch(bool playerWin) override;
    void OnNewSet() override;

private:
    // LoadMenu and RetryGame: cover the screen, drop the court and the ball, switch roots.
    Task LeaveMatch(bool retry);
    // The result window is on screen.
    bool ResultShown() const;
    // Drills: the stage's target becomes the ball's judging area.
    void SetTrainingRect(const CourtRect& rect);
    // The ball machine sends a forehand to aim, 2 high, judged against the ball's target.
    void FeedTrainingBall(glm::vec3 aim);
    // The last stage passed: statistics, panel, stat level, analytics.
    void CompleteTraining();
    void UpdateTrainingProgress();  // stage "/" stage count

    TaskHandle introTask_;
    glm::vec3 scoreTableStart_{0.0f};
    bool boostRunning_ = false;  // a bottle is being spent (the human's stats are boosted)
    CourtRect trainingRect_;     // the drill's current target, as last built
};

}  // namespace sk
