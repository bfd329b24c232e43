// Match root: creation, intro, per-frame work, pause, forfeit, leaving. The point flow is in
// GameControllerPoint.cpp, the score in GameControllerScore.cpp, the drills in
// GameControllerTraining.cpp.
#include "game/match/GameController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/CameraRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui2d/Sprite2D.h"
#include "game/actors/Ball.h"
#include "game/actors/Player.h"
#include "game/actors/Racket.h"
#include "game/localization/LocalizationManager.h"
#include "game/match/CourtController.h"
#include "game/match/Tutorial.h"
#include "game/menu/Result.h"
#include "game/state/CommonScript.h"
#include "game/ui/AnimatedUI.h"
#include "game/ui/BetterCG.h"
#include "game/ui/GameLogoAnim.h"
#include "game/ui/kit/Screens.h"

namespace sk {

namespace {

// Builds a match from the game state and carries it from the opening camera to leaving. Awake
// copies the settings, finds the actors, reads the court markers and loads the court; Start then
// sets the score, places a drill or sends the players to the toss, and starts the intro cameras.
// That intro can end by its own sequence or by the skip, which share intro, CR_skipIntro and
// introTask_ so that the next panel opens once. Update handles input before it stops for a pause.
// Leaving covers the screen first, then destroys the court and ball and hands over to the game
// state.
std::string Text(const std::string& key) {
    return LocalizationManager::i().GetText(key);
}

void Show(GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

template <class T>
void Show(const Ref<T>& component, bool show) {
    if (T* c = component.get()) c->gameObject().SetActive(show);
}

// Asks about the whole hierarchy, so a button under a hidden parent counts as hidden too; Pause
// relies on this.
bool Visible(const GameObject* object) {
    return object && object->activeInHierarchy();
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->SetText(text);
}

// A camera takes the view by its priority: a switch lowers the old one to 1 and raises the new one
// to 10.
void SetPriority(const std::array<Ref<VirtualCamera>, 3>& vc, int index, int priority) {
    if (VirtualCamera* cam = vc[static_cast<std::size_t>(index)].get()) cam->priority = priority;
}

// Career cups: the cup index decides the opponent's strength and the match length.
struct CupRules {
    int difficulty, games, sets;
};

// Cups up to index 3 are easy with one game, 4 to 11 medium with three, and from 12 on hard with
// three games and two sets. InitIntro uses the same limit of 11 to tell local cups from grand
// slams, so the two must change together.
CupRules RulesForCup(int cup) {
    if (cup <= 3) return {CommonScript::DIFFICULTY_EASY, 1, 1};
    if (cup <= 11) return {CommonScript::DIFFICULTY_MEDIUM, 3, 1};
    return {CommonScript::DIFFICULTY_HARD, 3, 2};
}

}  // namespace

// ---- Creation -------------------------------------------------------------------------------

void GameController::Awake() {
    // A match root needs the game state for its settings; without one (a component on its own
    // in a test) only the parts a caller drives run.
    cmn = CommonScript::i();
    if (!cmn) return;
    // Read before SetMatchValues, which forces a short quick match while this is true. A stored
    // value other than 1 keeps the tutorial on.
    tutorialActive = engine().store().GetInt("tutorial_1") != 1;

    InitBoost();
    SetMatchValues();
    // LeaveMatch hands startMode to the menu, so 0 is what it gets unless something sets another
    // mode during the match.
    cmn->startMode = 0;

    // Only references still empty are looked up here and below; ones already set are kept.
    if (!ambientCrowd) ambientCrowd = GetComponent<AudioSource>();
    if (GameObject* table = introTable.get()) {
        if (!introTableAlpha) introTableAlpha = table->GetComponent<BetterCG>();
        if (GameObject* logo = table->Find("logo"))
            if (!introLogoAlpha) introLogoAlpha = logo->GetComponent<BetterCG>();
        if (!gameLogoAnim) gameLogoAnim = table->GetComponentInChildren<GameLogoAnim>(true);
    }

    // While this is set, input can skip the intro and Pause refuses to open; the sequence that
    // ends the intro clears it.
    intro = true;
    // Needs activeCourt from SetMatchValues, since the banner colours are picked by it.
    Init();
    LoadCourt(activeCourt);
    if (CourtController* cc = courtController.get()) cc->SetServeSpeed(0);

    // The overlay the menu left on screen goes once the court is up.
    if (BetterCG* content = cmn->loadingContent.get()) content->SetAlpha(1.0f);
    if (BetterCG* fg = cmn->loadingForeground.get()) {
        fg->SetAlpha(1.0f);
        fg->gameObject().SetActive(true);
        fg->Fade(1.0f, 0.0f, 1.0f, 1.0f);
    }

    SetCrowdVolume(1.0f);

    // Counted at creation, so a forfeited match still counts as played. The tutorial counts as a
    // quick match, because SetMatchValues has changed its type.
    cmn->AddStatistic("TOTAL_MATCHES_PLAYED");
    if (gameType == CommonScript::GAME_QUICK) cmn->AddStatistic("QUICKPLAY_MATCHES_PLAYED");
    if (gameType == CommonScript::GAME_CAREER) cmn->AddStatistic("CAREER_MATCHES_PLAYED");
}

// Works on the shared game state first, with the cup rules and then the tutorial's, and copies the
// outcome into this match's own fields at the end. A later change to the game state therefore does
// not reach those fields by itself.
void GameController::SetMatchValues() {
    if (!cmn) return;
    CommonScript& c = *cmn;
    if (c.gameType == CommonScript::GAME_CAREER && c.activeCup >= 0) {
        const CupRules rules = RulesForCup(c.activeCup);
        c.difficulty = rules.difficulty;
        c.games = rules.games;
        c.sets = rules.sets;
    }
    // Comes after the cup rules so that its single game and set win over theirs; a difficulty set
    // by the cup stays.
    if (tutorialActive) {
        c.gameType = CommonScript::GAME_QUICK;
        c.games = 1;
        c.sets = 1;
    } else if (c.gameType == CommonScript::GAME_CAREER && !c.training && c.activeCup >= 0 &&
               c.activeCup < CommonScript::CUP_COUNT) {
        // The opponent drawn for the round the player has reached.
        const int round = c.cupData[static_cast<std::size_t>(c.activeCup)].PlayStatus;
        // A PlayStatus of 2 reads the key "rosterID2".
        c.enemyID = engine().store().GetInt("rosterID" + std::to_string(round));
    }

    gameType = c.gameType;
    games = c.games;
    sets = c.sets;
    training = c.training;
    trainingType = c.trainingType;
    // The court colour tables are indexed with this value without a further check, so it has to
    // stay within 0 to 3.
    activeCourt = std::clamp(c.activeCourt, 0, 3);
}

void GameController::Init() {
    if (cmn) {
        const auto& roster = cmn->uniquePlayers;
        // An id outside the roster gives an empty name instead of a read past the list.
        auto surname = [&roster](int id) -> std::string {
            return id >= 0 && id < static_cast<int>(roster.size())
                       ? roster[static_cast<std::size_t>(id)].surename
                       : std::string();
        };
        // Entry 0 is the opponent's name and entry 1 the human's; the tutorial takes two fixed
        // roster entries instead of the chosen players.
        if (tutorialActive)
            playerName = {surname(19), surname(21)};
        else
            playerName = {surname(cmn->enemyID), cmn->player.surename};
    }

    targetTimeScale = defaultTimeScale;
    time().timeScale = defaultTimeScale;

    if (Ball* b = ball.get()) b->gameController = this;
    // A player found by name under the root replaces the reference; if there is none, the earlier
    // reference stays.
    if (GameObject* p = gameObject().Find("player"))
        if (Player* human = p->GetComponent<Player>()) player = human;
    if (Player* human = player.get()) {
        human->gameController = this;
        if (Racket* r = human->racket.get())
            if (cmn)
                r->SetStats(cmn->gripSelected, cmn->frameSelected, cmn->stringsSelected,
                            cmn->dampenerSelected);
    }
    if (GameObject* p = gameObject().Find("playerAI"))
        if (Player* opponent = p->GetComponent<Player>()) playerAI = opponent;
    if (Player* opponent = playerAI.get()) opponent->gameController = this;

    ReadCourtGeometry();
    InitScoreTable();

    Show(sprBallGlow, false);
    Show(messageBg, false);
    Show(messageTxt, false);
    if (AnimatedUI* banner = scoreMessage.get()) {
        const auto court = static_cast<std::size_t>(activeCourt);
        if (Image* bg = banner->GetComponent<Image>()) bg->color = colMessageBg[court];
        if (Label* l = scoreMessageTxt.get()) l->color = colMessageTxt[court];
        banner->gameObject().SetActive(false);
    }

    InitIntro();
}

// Takes world positions from the marker objects under the match root. A missing marker leaves its
// field as it was, so the rectangles are still built, from the earlier value.
void GameController::ReadCourtGeometry() {
    GameObject& root = gameObject();
    auto read = [&root](const char* path, glm::vec3& into) {
        if (GameObject* marker = root.Find(path)) into = marker->transform().position();
    };
    read("court/BaseLine1", baseLine1);
    read("court/BaseLine2", baseLine2);
    read("court/ServiceLine1", serviceLine1);
    read("court/ServiceLine2", serviceLine2);
    read("court/LeftSideLine", leftSideLine);
    read("court/RightSideLine", rightSideLine);
    read("court/RightCenterLine", rightCenterLine);
    read("court/LeftCenterLine", leftCenterLine);
    // The receive lines are only a depth; their markers are not part of the picture.
    auto readZ = [&root](const char* path, float& into) {
        GameObject* marker = root.Find(path);
        if (!marker) return;
        into = marker->transform().position().z;
        if (auto* r = marker->GetComponent<MeshRenderer>()) r->SetEnabled(false);
    };
    readZ("court/BaseReceiveLine1", baseReceiveLineZ1);
    readZ("court/BaseReceiveLine2", baseReceiveLineZ2);

    // Has to come after the reads, as the rectangles are worked out from these positions.
    courtRect = BuildCourtRects(baseLine1, baseLine2, serviceLine1, serviceLine2, leftSideLine,
                                rightSideLine, rightCenterLine);
}

void GameController::LoadCourt(int _id) {
    if (GameObject* old = activeCourtObj.get()) engine().Destroy(old);
    // Both references are cleared before the early returns, so a court that fails to load leaves
    // none to the destroyed one.
    activeCourtObj.reset();
    courtController.reset();
    if (!cmn) return;
    GameObject* court = cmn->LoadCourt(_id);
    if (!court) return;
    // The court belongs to this match: it goes when the match root goes.
    court->SetParent(&gameObject(), false);
    activeCourtObj = court;

    // The colours follow activeCourt while the model follows _id, so a caller has to keep the two
    // equal.
    const auto c = static_cast<std::size_t>(activeCourt);
    for (const char* n : {"serving_1", "serving_2"})
        if (auto it = bgScore.find(n); it != bgScore.end() && it->second)
            it->second->color = colServe[c];
    for (const char* n : {"name_1", "name_2"}) {
        if (auto it = bgScore.find(n); it != bgScore.end() && it->second)
            it->second->color = colNameBg[c];
        if (auto it = txtScore.find(n); it != txtScore.end() && it->second)
            it->second->color = colNameTxt[c];
    }
    courtController = court->GetComponentInChildren<CourtController>(true);
}

void GameController::InitIntro() {
    if (!cmn) return;
    const CommonScript& c = *cmn;
    const auto& roster = c.uniquePlayers;
    const PlayerData* opponent = c.enemyID >= 0 && c.enemyID < static_cast<int>(roster.size())
                                     ? &roster[static_cast<std::size_t>(c.enemyID)]
                                     : nullptr;
    if (opponent)
        SetText(txtIntroName1,
                opponent->forename + " <font-weight=800>" + opponent->surename + "</font-weight>");
    SetText(txtIntroName2, c.player.forename + " <font-weight=800>" + c.player.surename);

    if (gameType == CommonScript::GAME_CAREER && !training) {
        // Cups from index 12 on are grand slams with six rounds; the others have five.
        const bool slam = c.activeCup > 11;
        if (c.activeCup >= 0 && c.activeCup < CommonScript::CUP_COUNT) {
            const CupData& cup = c.cupData[static_cast<std::size_t>(c.activeCup)];
            SetText(txtIntroLocation,
                    Text(slam ? "GRAND_SLAM" : "LOCAL_CUP") + " - <b>" + cup.Title);
            if (slam)
                matchTier = {Text("ROUND_1"),          Text("ROUND_2"),
                             Text("ROUND_3"),          Text("ROUND_QUARTER_FINAL"),
                             Text("ROUND_SEMI_FINAL"), Text("ROUND_FINAL")};
            else
                matchTier = {Text("ROUND_1"), Text("ROUND_2"), Text("ROUND_QUARTER_FINAL"),
                             Text("ROUND_SEMI_FINAL"), Text("ROUND_FINAL")};
            // PlayStatus counts rounds from 0 and may lie past the last one: 6, as TestWinFull
            // sets it, becomes 4 in a local cup, which is the final.
            const int round = std::clamp(cup.PlayStatus, 0, static_cast<int>(matchTier.size()) - 1);
            SetText(txtIntroMatchTier, matchTier[static_cast<std::size_t>(round)]);
        }
    } else if (gameType == CommonScript::GAME_QUICK) {
        SetText(txtIntroLocation, Text("QUICK_MATCH"));
        SetText(txtIntroMatchTier, Text("FRIENDLY_MATCH"));
    } else if (gameType == CommonScript::GAME_ZORUDA) {
        SetText(txtIntroLocation, "TENNIS ZORUDA 2020");
        SetText(txtIntroMatchTier, "");
        if (GameLogoAnim* logo = gameLogoAnim.get()) Show(logo->bg3.get(), false);
    }
}

// ---- Start and intro ------------------------------------------------------------------------

void GameController::Start() {
    if (!cmn) return;
    if (Player* human = player.get()) human->gameObject().SetActive(true);
    // The score first: a drill's serve set-up below already needs its server.
    StartNewMatch();
    if (training) {
        // In the power drill the human serves, so the ball machine is hidden; the other drills
        // keep it.
        if (trainingType == CommonScript::TRAINING_POWER)
            if (GameObject* court = activeCourtObj.get())
                Show(court->FindDeep("ball_machine"), false);
        if (Player* opponent = playerAI.get()) opponent->gameObject().SetActive(false);
        SetText(txtTrainingType, Text("TRAINING_" + std::to_string(trainingType + 1)));
        if (CameraRig* rig = cameraRig.get()) rig->defaultBlendTime = 5.0f;
        // A drill has no toss to wait for, so its serve set-up is done at once, while the intro
        // cameras run.
        PreparePlayersForServe();
        MovePlayersToTargetPositions();
    } else {
        if (Player* opponent = playerAI.get()) opponent->gameObject().SetActive(true);
        GoToss();
    }
    // The handle is kept so that SkipIntro can stop the cameras midway.
    introTask_ = StartCoroutine(IntroCameras());
}

// Sends the two players to the umpire's chair, the human to z = -1 and the opponent to z = 1, so
// they meet on either side of the net.
void GameController::GoToss() {
    Player* human = player.get();
    Player* opponent = playerAI.get();
    if (activeCourt == COURT_US) {
        // The umpire's chair stands on the other side of this court.
        if (human) human->SetPlayerTarget({-5.7f, 0.0f, -1.0f}, 0.5f);
        if (opponent) opponent->SetPlayerTarget({-5.7f, 0.0f, 1.0f}, 0.5f);
        // The target's x has changed sign, so the starting x does too and the walk keeps its
        // length: a start at x = 2 becomes -2.
        for (Player* p : {human, opponent}) {
            if (!p) continue;
            glm::vec3 pos = p->transform().position();
            pos.x = -pos.x;
            p->transform().SetPosition(pos);
        }
    } else {
        if (human) human->SetPlayerTarget({5.7f, 0.0f, -1.0f}, 0.5f, 0.1f);
        if (opponent) opponent->SetPlayerTarget({5.7f, 0.0f, 1.0f}, 0.5f, 0.1f);
    }
    if (human) human->playerState = Player::STATE_GO_TOSS;
    if (opponent) opponent->playerState = Player::STATE_GO_TOSS;
}

void GameController::StartNewMatch() {
    ResetScore();
    // A drill fixes its server and side here. In a match the coin toss decides the server later,
    // and in the tutorial IntroCameras does.
    if (training) {
        servingPlayer = trainingType == CommonScript::TRAINING_POWER ? PLAYER : AI;
        servingSide = LEFT;
    }
    UpdateScoreTxt();
}

Task GameController::IntroCameras() {
    co_await NextFrame();

    // The rig blends from the opening view to the second intro camera.
    SetPriority(vc, VC_1, 1);
    SetPriority(vc, VC_2, 10);
    co_await Seconds(1.5);

    // The skip flag is tested after the wait, because a skip may have begun meanwhile and the
    // titles must not open behind its cover.
    if (!training && !CR_skipIntro && !tutorialActive) {
        Show(introTable.get(), true);
        if (Player* opponent = playerAI.get()) opponent->gameObject().SetActive(true);
        if (BetterCG* logo = introLogoAlpha.get()) logo->Fade(0.0f, 1.0f, 0.5f);
        // The titles start invisible; they come in with the logo and go with it below.
        if (GameLogoAnim* anim = gameLogoAnim.get()) anim->FadeIn();
    }
    // A match thus holds the intro view for 1.5 + 5.0 = 6.5 seconds, plus 2.5 more if titles have
    // to fade; a drill takes 1.5 + 2.5 = 4.
    co_await Seconds(training ? 2.5 : 5.0);

    // If the titles never came up, both the fade and its extra wait are left out.
    if (Visible(introTable.get())) {
        if (BetterCG* table = introTableAlpha.get()) table->Fade(1.0f, 0.0f, 0.5f);
        if (BetterCG* logo = introLogoAlpha.get()) logo->Fade(1.0f, 0.0f, 0.5f);
        if (GameLogoAnim* anim = gameLogoAnim.get()) anim->FadeOut();
        if (!training) co_await Seconds(2.5);
    }

    // On to the match camera.
    if (CameraRig* rig = cameraRig.get()) rig->defaultBlendTime = 3.0f;
    SetPriority(vc, VC_2, 1);
    SetPriority(vc, VC_GAME, 10);

    if (tutorialActive) {
        // The tutorial has no toss: the human serves first.
        co_await Seconds(1.5);
        // Must be set before PreparePlayersForServe, which needs to know the server.
        servingPlayer = PLAYER;
        // Waits until the foreground covers the view, so the players' jump to their serve
        // positions is not seen.
        if (BetterCG* fg = foreground.get()) co_await WaitFor(fg->Fade(0.0f, 1.0f, 0.3f));
        PreparePlayersForServe();
        MovePlayersToTargetPositions();
        if (BetterCG* fg = foreground.get()) fg->Fade(1.0f, 0.0f, 0.3f);
        StartCoroutine(ShowScoreTable());
        UpdateScoreTxt();
    } else if (intro && !training) {
        // Reached only while intro still holds; if the skip has ended the intro, it has opened
        // this panel already.
        Show(coinToss.get(), true);
    }

    if (intro && training) Show(trainingInstructions.get(), true);
    // From here input no longer starts a skip, and the match can be paused.
    intro = false;
    CR_skipIntro = false;
}

Task GameController::SkipIntro() {
    // Raised before the first wait, so that Update and UpdateInput, which test it, start no second
    // skip while the cover fades in.
    CR_skipIntro = true;
    if (BetterCG* fg = foreground.get()) co_await WaitFor(fg->Fade(0.0f, 1.0f, 0.3f));

    // Behind the cover: players on their spots, straight to the match camera.
    MovePlayersToTargetPositions();
    Show(introTable.get(), false);
    // Until this point the camera sequence keeps running and may even end the intro itself, which
    // is why intro is tested again below.
    introTask_.Stop();
    // The skip can come at any stage of the camera sequence, so all three priorities are set
    // whatever they were.
    SetPriority(vc, VC_1, 1);
    SetPriority(vc, VC_2, 1);
    SetPriority(vc, VC_GAME, 10);
    // With no blend time the change to the match camera is a cut, made while the foreground still
    // covers it.
    if (CameraRig* rig = cameraRig.get()) rig->defaultBlendTime = 0.0f;
    if (BetterCG* fg = foreground.get()) co_await WaitFor(fg->Fade(1.0f, 0.0f, 0.3f));

    // Whichever of the two sequences ends the intro first opens the next step, once.
    if (intro) {
        Show(training ? trainingInstructions.get() : coinToss.get(), true);
        intro = false;
    }
}

// ---- Every frame ----------------------------------------------------------------------------

void GameController::Update() {
    if (!cmn) return;
    if (cmn->isInput && intro && !CR_skipIntro && !tutorialActive) StartCoroutine(SkipIntro());
    UpdateInput();
    const Input& in = engine().input;
    // Leaving and returning both lead to a pause, so a match whose departure went unnoticed still
    // stops on return. OnApplicationPause ignores the second call if the first one paused.
    if (in.wentToBackground() || in.cameToForeground()) OnApplicationPause();
    // Input is handled above this return; below it, the back key could not resume a paused match.
    if (paused) return;

    UpdateTimeScale();
    UpdateGameMessage();
    UpdateTrainingAnim();
    // Each frame closes a share of the gap equal to the frame time, so the volume eases toward its
    // target: with a gap of 0.5 and a frame of 0.02 seconds it moves by 0.01.
    if (AudioSource* crowd = ambientCrowd.get())
        crowd->volume += (crowdVolume - crowd->volume) * time().deltaTime;
    UpdateBoost();
}

void GameController::LateUpdate() {
    if (!cmn) return;
    UpdateBallGlow();
}

// The back key means one thing at a time: skip the intro, nothing in the tutorial, then resume or
// pause. Pressed again while a skip is running it falls through to Pause, which refuses because
// intro is still set.
void GameController::UpdateInput() {
    if (!engine().input.backPressed()) return;
    if (intro && !CR_skipIntro && !tutorialActive)
        StartCoroutine(SkipIntro());
    else if (tutorialActive)
        return;
    else if (paused)
        Resume();
    else
        Pause();
}

// ---- Pause, forfeit, retry, leaving ---------------------------------------------------------

bool GameController::ResultShown() const {
    Result* r = result.get();
    return r && r->gameObject().activeInHierarchy();
}

void GameController::Pause() {
    // The tutorial freezes the match itself and lets no touch pause it; a pause and resume
    // there would set the frozen match running again.
    if (intro || matchEnded || tutorialActive || !Visible(btnPause.get()) || ResultShown()) return;
    paused = true;
    time().timeScale = 0.0f;
    Show(pauseMenu.get(), true);
}

void GameController::Resume() {
    if (tutorialActive) return;  // only the tutorial's own steps end its freeze
    paused = false;
    time().timeScale = 1.0f;
    Show(pauseMenu.get(), false);
}

void GameController::OnApplicationPause() {
    if (paused || tutorialActive || ResultShown()) return;
    Pause();
}

void GameController::Forfeit() {
    Show(forfeitConfirmWindow.get(), true);
}

const ScreenBinding<GameController> GameController::kBinding{
    Op("Forfeit_Yes", &GameController::Forfeit_Yes),
    Op("Forfeit_No", &GameController::Forfeit_No),
};

namespace {
// The match root is made by its template; its panels' layouts bind to the live one.
const ScreenClass<GameController> kGameControllerClass{"GameController", ScreenAttach::Existing};
}  // namespace

void GameController::Forfeit_No() {
    Show(forfeitConfirmWindow.get(), false);
}

void GameController::Forfeit_Yes() {
    // Lifts the pause directly instead of through Resume, which does nothing in the tutorial.
    paused = false;
    time().timeScale = 1.0f;
    Show(pauseMenu.get(), false);
    Show(forfeitConfirmWindow.get(), false);
    // Drills and quick matches have no result to record here, so they go straight to the menu;
    // other types show the lost result first.
    if (gameType == CommonScript::GAME_TRAINING || gameType == CommonScript::GAME_QUICK) {
        // The sequence runs on the match the game state holds as live, and on this one only if it
        // holds none.
        GameController* live = cmn ? cmn->gameController() : nullptr;
        if (!live) live = this;
        live->StartCoroutine(live->LoadMenu());
    } else if (Result* r = result.get()) {
        // A forfeited match is lost; it is not played out, so nothing counts as won.
        r->ShowResult(false);
    }
}

void GameController::Retry() {
    paused = false;
    time().timeScale = 1.0f;
    StartCoroutine(RetryGame());
}

// The common end of LoadMenu and RetryGame; the flag only decides which call the game state gets
// last.
Task GameController::LeaveMatch(bool retry) {
    if (!cmn) co_return;
    if (BetterCG* content = cmn->loadingContent.get()) content->SetAlpha(1.0f);
    if (BetterCG* fg = cmn->loadingForeground.get()) {
        fg->gameObject().SetActive(true);
        co_await WaitFor(fg->Fade(0.0f, 1.0f, 0.3f));
    }
    // Done only after the fade has finished, so the court and ball are not seen to vanish.
    if (GameObject* court = activeCourtObj.get()) engine().Destroy(court);
    if (Ball* b = ball.get()) engine().Destroy(&b->gameObject());
    // The fade took several frames, so the game state is fetched again, and the sequence ends here
    // if it has gone.
    CommonScript* c = CommonScript::i();
    if (!c) co_return;
    if (retry) {
        c->RetryGame();
    } else {
        // The menu runs at the normal speed.
        time().timeScale = 1.0f;
        c->LoadMenu(c->startMode);
    }
}

Task GameController::LoadMenu() {
    return LeaveMatch(false);
}

Task GameController::RetryGame() {
    return LeaveMatch(true);
}

// Closes play without showing a result; TestWin and TestLost show it themselves afterwards. Only
// wins are counted here, since Awake has already counted the match as played.
void GameController::EndMatch(bool playerWin) {
    DeactivateBoost();
    Show(boostBtn.get(), false);
    Show(btnPause.get(), false);
    if (playerWin && cmn) {
        cmn->AddStatistic("TOTAL_MATCHES_WON");
        if (gameType == CommonScript::GAME_QUICK) cmn->AddStatistic("QUICKPLAY_MATCHES_WON");
        if (gameType == CommonScript::GAME_CAREER) cmn->AddStatistic("CAREER_MATCHES_WON");
    }
    // Keeps Pause from opening during the walk to the net.
    matchEnded = true;
    gameInterrupted = false;
    // Both walk to the net to shake hands; nobody swings at a ball still in the air.
    if (Player* human = player.get()) {
        human->canPlay = false;
        human->playerState = Player::STATE_GO_SERVE;
        human->SetPlayerTarget(glm::vec3(0.0f), 0.5f);
    }
    if (Player* opponent = playerAI.get()) {
        opponent->canPlay = false;
        opponent->playerState = Player::STATE_IDLE;
        opponent->SetPlayerTarget(glm::vec3(0.0f), 0.5f);
    }
    UpdateScoreTxt();
}

// Clears the target along with the current volume; otherwise Update would ease the crowd back up.
void GameController::StopSounds() {
    if (AudioSource* crowd = ambientCrowd.get()) crowd->volume = 0.0f;
    crowdVolume = 0.0f;
}

void GameController::TestWin() {
    EndMatch(true);
    if (Result* r = result.get()) r->ShowResult(true);
}

void GameController::TestLost() {
    EndMatch(false);
    if (Result* r = result.get()) r->ShowResult(false);
}

void GameController::TestWinFull() {
    if (gameType == CommonScript::GAME_ZORUDA) {
        for (int k = 0; k < 10; ++k) TestWin();
        return;
    }
    // The value 6 lies past the last round index of both cup sizes, 4 for local cups and 5 for
    // grand slams.
    if (cmn && cmn->activeCup >= 0 && cmn->activeCup < CommonScript::CUP_COUNT)
        cmn->cupData[static_cast<std::size_t>(cmn->activeCup)].PlayStatus = 6;
    TestWin();
}

// ---- Small pieces ---------------------------------------------------------------------------

int GameController::TutorialStep() const {
    Tutorial* t = tutorial.get();
    return tutorialActive && t ? t->step : -1;
}

bool GameController::InMachineDrill() const {
    return training && trainingType != CommonScript::TRAINING_POWER;
}

// Takes the net as z = 0, the first lines at negative z and the second at positive z. RECT_PLAYER
// and its serve boxes start at 0 and reach up to the second lines; RECT_AI and its boxes start at
// the first lines and reach up to 0. Base lines at -12 and 12 give z ranges of 0 to 12 and -12 to
// 0. The left side line must have the smaller x, as the widths are measured from it.
std::array<CourtRect, 7> GameController::BuildCourtRects(
    glm::vec3 baseLine1, glm::vec3 baseLine2, glm::vec3 serviceLine1, glm::vec3 serviceLine2,
    glm::vec3 leftSideLine, glm::vec3 rightSideLine, glm::vec3 rightCenterLine) {
    const float width = std::abs(rightSideLine.x - leftSideLine.x);
    // The left boxes end at the x of rightCenterLine, while the right ones start at 0. With the
    // left side line at -4 and rightCenterLine at 0.05, the left box is 4.05 wide and the two
    // overlap by 0.05.
    const float boxWidth = std::abs(rightCenterLine.x - leftSideLine.x);
    std::array<CourtRect, 7> r{};
    r[RECT_PLAYER] = {leftSideLine.x, 0.0f, width, std::abs(baseLine2.z)};
    r[RECT_AI] = {leftSideLine.x, baseLine1.z, width, std::abs(baseLine1.z)};
    r[RECT_PLAYER_SERVE_LEFT] = {leftSideLine.x, 0.0f, boxWidth, std::abs(serviceLine2.z)};
    r[RECT_PLAYER_SERVE_RIGHT] = {0.0f, 0.0f, std::abs(rightSideLine.x), std::abs(serviceLine2.z)};
    r[RECT_AI_SERVE_LEFT] = {leftSideLine.x, serviceLine1.z, boxWidth, std::abs(serviceLine1.z)};
    r[RECT_AI_SERVE_RIGHT] = {0.0f, serviceLine1.z, std::abs(rightSideLine.x),
                              std::abs(serviceLine1.z)};
    // Fixed and centred on the origin, 24 wide and 40 deep, whatever the markers say.
    r[RECT_ACTIVE_COURT] = {-12.0f, -20.0f, 24.0f, 40.0f};
    return r;
}

}  // namespace sk
