// The officials and speed boards of a court, driven by the match.
#include "game/match/CourtController.h"

#include "engine/core/Engine.h"
#include "game/actors/Ball.h"
#include "game/match/BallBoy.h"
#include "game/match/GameController.h"
#include "game/match/Linesman.h"
#include "game/match/SpeedMeter.h"
#include "game/match/Umpire.h"
#include "game/state/CommonScript.h"

namespace sk {

namespace {
// Passes the events of a match on to the judges, umpire, ball kids and speed boards of one court
// model. Start gives out roles and look-at targets; later calls bring in serve speeds, line
// checkers and bounces. SetLineCheckers stores which judges watch the two side lines, and
// HandleBallContact reads those indices to choose who signals, so the checkers must be set before
// the bounces they are to judge.
GameController* MatchOf(const CourtController& court) {
    // The court model lies under the match root; the menu's court has none above it.
    if (auto* gc = court.gameObject().GetComponentInParent<GameController>()) return gc;
    if (CommonScript* cmn = CommonScript::i()) return cmn->gameController();
    return nullptr;
}
}  // namespace

bool CourtController::Inactive() const {
    // Looked up on each call, so no pointer to a match root that has gone is kept here.
    GameController* gc = MatchOf(*this);
    return !gc || gc->training;
}

void CourtController::Start() {
    if (Inactive() || linesman.empty()) return;
    GameController* gc = MatchOf(*this);
    // Both halves of the list repeat the same three roles, so SwitchSides can swap them without
    // giving out new ones.
    static constexpr int roles[6] = {LM_LEFT, LM_MID, LM_RIGHT, LM_LEFT, LM_MID, LM_RIGHT};
    for (std::size_t i = 0; i < linesman.size() && i < 6; ++i)
        if (Linesman* l = linesman[i].get()) l->fieldPos = roles[i];
    GameObject* ballObj = gc->ball ? &gc->ball->gameObject() : nullptr;
    GameObject* shadow = gc->gameObject().Find("ballShadow");
    for (std::size_t i = 0; i < linesman.size() && i < 3; ++i)
        if (Linesman* l = linesman[i].get()) l->SetIKTarget(ballObj);
    if (Umpire* u = umpire.get()) u->SetIKTarget(ballObj);
    for (auto& kid : ballBoy)
        if (BallBoy* b = kid.get()) b->SetIKTarget(shadow);
    for (std::size_t i : {std::size_t(2), std::size_t(5)})
        if (i < linesman.size())
            if (Linesman* l = linesman[i].get()) l->SetMirroring(true);
}

void CourtController::SetServeSpeed(int value) {
    if (Inactive()) return;
    for (auto& m : speedMeter)
        if (SpeedMeter* s = m.get()) s->SetValue(value);
}

void CourtController::SetLinesmanState(int id, int state) {
    // An id of -1 or one past the list is dropped, so a short list is no error.
    if (Inactive() || id < 0 || id >= 6 || id >= static_cast<int>(linesman.size())) return;
    if (Linesman* l = linesman[static_cast<std::size_t>(id)].get()) l->SetState(state);
}

void CourtController::SetLineCheckers(int _left, int _right) {
    if (Inactive()) return;
    LEFT_CHECK = _left;
    RIGHT_CHECK = _right;
    SetLinesmanState(_left, Linesman::STATE_FOCUS);
    SetLinesmanState(_right, Linesman::STATE_FOCUS);
    // Mirrored only while the middle judge is the right-hand checker; any other pairing turns it
    // back.
    if (LM_MID < static_cast<int>(linesman.size()))
        if (Linesman* mid = linesman[LM_MID].get()) mid->SetMirroring(_right == LM_MID);
}

CourtController::LineCall CourtController::JudgeContact(const CourtRect& area, glm::vec2 contact,
                                                        BallType type, int leftCheck,
                                                        int rightCheck) {
    LineCall call;
    if (area.Contains(contact)) {
        // Set for any serve that lands in, even one too far from the side lines for a signal.
        call.midStands = type == BallType::SERVE;
        // Only a close call gets a signal: within a unit of a side line.
        if (contact.x - area.xMin() < 1.0f) {
            call.judge = leftCheck;
            call.state = Linesman::STATE_IN;
        } else if (area.xMax() - contact.x < 1.0f) {
            call.judge = rightCheck;
            call.state = Linesman::STATE_IN;
        }
        return call;
    }
    if (contact.x < area.xMin()) {
        call.judge = leftCheck;
        call.state = Linesman::STATE_OUT;
    } else if (contact.x >= area.xMax()) {
        call.judge = rightCheck;
        call.state = Linesman::STATE_OUT;
    }
    // A ball that is long or short but between the side lines leaves judge at -1, so nobody
    // signals.
    return call;
}

void CourtController::HandleBallContact(CourtRect _targetArea, glm::vec2 _contactPos,
                                        bool _playerShot, BallType _ballType) {
    if (!_playerShot || Inactive()) return;
    const LineCall call =
        JudgeContact(_targetArea, _contactPos, _ballType, LEFT_CHECK, RIGHT_CHECK);
    if (call.midStands) SetLinesmanState(LM_MID, Linesman::STATE_STAND);
    // Comes after the stand, so a middle judge who is also a side checker ends with the line call.
    if (call.judge >= 0) SetLinesmanState(call.judge, call.state);
}

void CourtController::SwitchSides() {
    if (Inactive() || linesman.size() < 6) return;
    for (std::size_t i = 0; i < 3; ++i) std::swap(linesman[i], linesman[i + 3]);
}

void CourtController::HeadsDown(bool down) {
    if (Inactive()) return;
    // Each kid draws for itself, so one may move while the other does not.
    for (auto& kid : ballBoy)
        if (BallBoy* b = kid.get())
            if (engine().random.Range(0, 2) == 0) b->HeadDown(down);
}

}  // namespace sk
