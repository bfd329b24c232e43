// Match root, the referee's side in the scene: rally ends, scoring, umpire calls, the
// scoreboard, game messages and the change of ends.
#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/actors/Ball.h"
#include "game/actors/Player.h"
#include "game/match/CourtController.h"
#include "game/match/GameController.h"
#include "game/match/Tutorial.h"
#include "game/match/Umpire.h"
#include "game/menu/Result.h"
#include "game/state/CommonScript.h"
#include "game/ui/AnimatedUI.h"
#include "game/ui/BetterCG.h"

namespace sk {

namespace {

Label* LabelOf(GameObject* cell) {
    return cell ? cell->GetComponentInChildren<Label>(true) : nullptr;
}

Label* LabelOf(AnimatedUI* ui) {
    return ui ? LabelOf(&ui->gameObject()) : nullptr;
}

// Smoothstep from one value to the other: t is clamped to 0..1, and t = 0.25 gives 0.0625 * 2.5,
// about 16% of the way. From t = 1 on the factor is exactly 1, which ShowScoreTable relies on to
// end its loop.
float Smooth(float from, float to, float t) {
    const float u = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * (u * u * (3.0f - 2.0f * u));
}

// Row and column count from 1, so the names run from score_1_1 to score_2_6; UpdateScoreTxt adds 1
// to its zero-based indices before calling this.
std::string CellName(int row, int column) {
    return "score_" + std::to_string(row) + "_" + std::to_string(column);
}

}  // namespace

// Holds play for the given delay and only then counts the rally, so the scoreboard changes at the
// end of the pause. gameInterrupted goes up before the wait and comes down only once the next ball
// is prepared, so the flag covers the whole sequence.
Task GameController::GameInterruption(float delay, int interruption) {
    if (CourtController* cc = courtController.get()) cc->HeadsDown(true);
    if (!training && sndCrowd.size() > 1)
        if (CommonScript* c = CommonScript::i()) c->playSound(sndCrowd[1], 0.1f);
    gameInterrupted = true;
    if (interruption == INT_FAULT) PlayRefereeSounds(SND_FAULT);

    co_await Seconds(delay);

    AddScore(interruption);
    PrepareForNextBall();
    gameInterrupted = false;
    if (CourtController* cc = courtController.get()) cc->HeadsDown(false);
}

void GameController::AddScore(int interruption) {
    // The point's statistics and, at the last point, the match's result, money and cups
    // are one event of the store.
    KeyValueStore::Transaction event(engine().store());
    // Everything from here to the training check also runs in drills, which need the same clean-up
    // after a ball but keep no match score.
    LinesmenRelax();
    if (GameObject* marker = ballPredict.get()) marker->SetActive(false);
    if (Player* p = player.get()) {
        p->ResetGesture();
        p->recaluteShotPredict = false;
    }
    SetCrowdVolume(1.0f);
    if (training) return;

    Ball* b = ball.get();
    // Taken before ScoreRally changes them, because the tutorial check below compares old with
    // new: a rise in the opponent's points or games means the human lost the point.
    const int opponentPoints = score[AI];
    const int opponentGames = setScore[AI][static_cast<std::size_t>(std::clamp(actualSet, 0, 5))];
    // Without a ball the rally is scored as if the human had not hit it, with a forehand as the
    // shot type.
    ScoreRally(interruption, b && b->playerShot, b ? b->ballType : BallType::FOREHAND);
    UpdateScoreTxt();
    if (tutorialActive)
        if (Tutorial* t = tutorial.get()) {
            const int games = setScore[AI][static_cast<std::size_t>(std::clamp(actualSet, 0, 5))];
            t->PointEnded(!(score[AI] > opponentPoints || games > opponentGames));
        }
}

// Silent in training, and a clip number outside refereeVoice is ignored. The umpire is told the
// clip's length so that speaking matches the sound; an empty slot gives a length of 0.
void GameController::PlayRefereeSounds(int clip) {
    if (training) return;
    if (clip < 0 || clip >= static_cast<int>(refereeVoice.size())) return;
    const auto& sound = refereeVoice[static_cast<std::size_t>(clip)];
    if (CommonScript* c = CommonScript::i()) c->playSound(sound, 1.0f);
    if (CourtController* cc = courtController.get())
        if (Umpire* u = cc->umpire.get())
            u->Speak(sound ? static_cast<float>(sound->length) : 0.0f);
}

void GameController::SetGameMessage(std::string _msg) {
    // Push returns true only when the queue was empty. Otherwise another message is still showing,
    // and UpdateGameMessage brings this one up when its turn comes.
    if (!messages.Push(std::move(_msg))) return;
    if (Label* l = LabelOf(messageTxt.get())) l->SetText(*messages.Current());
    if (AnimatedUI* t = messageTxt.get()) t->Show();
    if (AnimatedUI* bg = messageBg.get()) bg->Show();
}

void GameController::UpdateGameMessage() {
    AnimatedUI* bg = messageBg.get();
    // The background's active state gates the clock: while it is inactive the queue does not
    // advance. Its duration also serves as the hide time, so the message is not dropped before the
    // background's own animation time has passed.
    if (!bg || !bg->gameObject().activeInHierarchy()) return;
    AnimatedUI* txt = messageTxt.get();
    switch (messages.Update(time().deltaTime, messageShowDuration, bg->duration)) {
        case GameMessageQueue::Step::None:
            break;
        case GameMessageQueue::Step::Hide:
            if (txt) txt->Hide();
            bg->Hide();
            break;
        case GameMessageQueue::Step::Next:
        case GameMessageQueue::Step::Empty:
            // Next and Empty share this path. Both objects are switched off first, then Current()
            // decides: it is null after the last message, so they stay off and the check at the
            // top stops further updates.
            if (txt) txt->gameObject().SetActive(false);
            bg->gameObject().SetActive(false);
            if (const std::string* next = messages.Current()) {
                if (Label* l = LabelOf(txt)) l->SetText(*next);
                if (txt) txt->Show();
                bg->Show();
            }
            break;
    }
}

// Looks up the cells by name once and caches their images and labels, so UpdateScoreTxt need not
// search the table again. It clears the old entries first and can therefore be run again; a cell
// the table lacks is skipped.
void GameController::InitScoreTable() {
    GameObject* table = scoreTable.get();
    if (!table) return;
    txtScore.clear();
    bgScore.clear();
    auto registerCell = [&](const std::string& name, bool withLabel) {
        GameObject* cell = table->FindDeep(name);
        if (!cell) return;
        if (auto* img = cell->GetComponent<Image>()) bgScore[name] = img;
        if (withLabel)
            if (Label* l = LabelOf(cell)) txtScore[name] = l;
    };
    registerCell("name_1", true);
    registerCell("name_2", true);
    registerCell("serving_1", false);
    registerCell("serving_2", false);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 6; ++c) registerCell(CellName(r, c), true);

    const auto court = static_cast<std::size_t>(std::clamp(activeCourt, 0, 3));
    // Indexing with [] adds an empty entry when a cell was not found, which is why UpdateScoreTxt
    // tests the stored reference as well as the lookup.
    for (const char* n : {"serving_1", "serving_2"})
        if (Image* img = bgScore[n].get()) img->color = colServe[court];
    for (const char* n : {"name_1", "name_2"}) {
        if (Image* img = bgScore[n].get()) img->color = colNameBg[court];
        if (Label* l = txtScore[n].get()) l->color = colNameTxt[court];
    }
    // The rows are crossed: row 1 shows playerName[1] and row 2 shows playerName[0].
    if (Label* l = txtScore["name_1"].get()) l->SetText(playerName[1]);
    if (Label* l = txtScore["name_2"].get()) l->SetText(playerName[0]);
}

// Redraws the whole board from a fresh BuildScoreboard result, so it needs no knowledge of what
// changed. Cells missing from the caches are passed over.
void GameController::UpdateScoreTxt() {
    const Scoreboard board = BuildScoreboard();
    const auto court = static_cast<std::size_t>(std::clamp(activeCourt, 0, 3));
    if (auto it = bgScore.find("serving_1"); it != bgScore.end() && it->second)
        it->second->gameObject().SetActive(board.serving1);
    if (auto it = bgScore.find("serving_2"); it != bgScore.end() && it->second)
        it->second->gameObject().SetActive(board.serving2);

    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c) {
            const ScoreCell& cell =
                board.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            const std::string name = CellName(r + 1, c + 1);
            Image* bg = nullptr;
            Label* txt = nullptr;
            if (auto it = bgScore.find(name); it != bgScore.end()) bg = it->second.get();
            if (auto it = txtScore.find(name); it != txtScore.end()) txt = it->second.get();
            if (bg) bg->gameObject().SetActive(cell.visible);
            if (txt) txt->SetText(cell.text);
            glm::vec4 bgColor{1.0f}, txtColor{1.0f};
            switch (cell.style) {
                case ScoreCellStyle::None:
                    // Moves on to the next cell, leaving this one's colours as they were; its
                    // visibility and text have already been applied.
                    continue;
                case ScoreCellStyle::SetActive:
                    bgColor = colSetActiveBg[court];
                    txtColor = colSetActiveTxt[court];
                    break;
                case ScoreCellStyle::SetFinishedWin:
                    bgColor = colSetFinishedBg[court];
                    txtColor = colSetFinishedTxtWin[court];
                    break;
                case ScoreCellStyle::SetFinishedLos:
                    bgColor = colSetFinishedBg[court];
                    txtColor = colSetFinishedTxtLos[court];
                    break;
                case ScoreCellStyle::Game:
                    bgColor = colGameBg[court];
                    txtColor = colGameTxt[court];
                    break;
            }
            if (bg) bg->color = bgColor;
            if (txt) txt->color = txtColor;
        }
}

// Slides the table and the boost button from their current x to 0 in about one second of game
// time. Both start positions are read once, because Smooth needs fixed end points: from -400 the
// table stands at -200 after half a second.
Task GameController::ShowScoreTable() {
    GameObject* table = scoreTable.get();
    if (!table) co_return;
    const float tableX = table->transform().localPosition.x;
    float buttonX = 0.0f;
    if (GameObject* btn = boostBtn.get()) {
        buttonX = btn->transform().localPosition.x;
        btn->SetActive(true);
    }
    float t = 0.0f;
    while (true) {
        // Fetched again on each pass, since the object may have gone while the coroutine waited
        // for the next frame.
        GameObject* tab = scoreTable.get();
        if (!tab || tab->transform().localPosition.x == 0.0f) break;
        t += time().deltaTime;
        tab->transform().localPosition.x = Smooth(tableX, 0.0f, t);
        if (GameObject* btn = boostBtn.get())
            btn->transform().localPosition.x = Smooth(buttonX, 0.0f, t);
        co_await NextFrame();
    }
}

// The court turns and the sides switch between the two fades, so the change happens while the
// foreground is fully faded in. Without a foreground the switch takes place at once.
Task GameController::ChangePlayerSides() {
    if (BetterCG* fg = foreground.get()) co_await WaitFor(fg->Fade(0.0f, 1.0f, 0.5f));
    if (GameObject* court = activeCourtObj.get()) court->transform().RotateY(180.0f);
    if (CourtController* cc = courtController.get()) cc->SwitchSides();
    if (BetterCG* fg = foreground.get()) co_await WaitFor(fg->Fade(1.0f, 0.0f, 0.5f));
}

void GameController::OnScoreMessage(const std::string& msg) {
    SetGameMessage(msg);
}

void GameController::OnRefereeCall(int clip) {
    PlayRefereeSounds(clip);
}

void GameController::OnStatistic(const std::string& key) {
    if (CommonScript* c = CommonScript::i()) c->AddStatistic(key);
}

void GameController::OnDeuceBanner(bool show) {
    AnimatedUI* banner = scoreMessage.get();
    if (!banner) return;
    if (show) {
        if (Label* l = scoreMessageTxt.get()) l->SetText("DEUCE");
        banner->Show();
    } else {
        // Taken down at once by deactivating the object, without a hide animation.
        banner->gameObject().SetActive(false);
    }
}

void GameController::OnShowResult(bool playerWin) {
    if (Result* r = result.get()) r->ShowResult(playerWin);
}

void GameController::OnEndMatch(bool playerWin) {
    EndMatch(playerWin);
}

void GameController::OnNewSet() {
    // Started as a coroutine so that the scoring code that reports the new set does not wait for
    // the fades.
    StartCoroutine(ChangePlayerSides());
}

}  // namespace sk
