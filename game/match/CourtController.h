// The officials and displays around play on one court model: six line judges, the umpire, two
// ball kids and the speed boards. Does nothing in drills and on a court without a match.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/actors/BallType.h"
#include "game/match/CourtRect.h"

namespace sk {

class BallBoy;
class GameController;
class Linesman;
class SpeedMeter;
class Umpire;

class CourtController : public Component {
public:
    static constexpr int LM_LEFT = 0;
    static constexpr int LM_MID = 1;
    static constexpr int LM_RIGHT = 2;

    std::vector<Ref<SpeedMeter>> speedMeter;
    std::vector<Ref<Linesman>> linesman;  // 0-2 call now, 3-5 at the other end
    Ref<Umpire> umpire;
    std::vector<Ref<BallBoy>> ballBoy;
    int LEFT_CHECK = 0;
    int RIGHT_CHECK = 2;

    void Start() override;  // roles, look-at targets, mirroring

    void SetServeSpeed(int value);
    void SetLinesmanState(int id, int state);
    void SetLineCheckers(int _left, int _right);
    // Line calls for a bounce at _contactPos (x, z) judged against _targetArea.
    void HandleBallContact(CourtRect _targetArea, glm::vec2 _contactPos, bool _playerShot,
                           BallType _ballType);
    // After the court model turned: the judges at the calling end are 0-2 again.
    void SwitchSides();
    void HeadsDown(bool down);

    // Who signals a bounce (pure): judge index and state, or -1 for nobody.
    struct LineCall {
        int judge = -1;  // LEFT_CHECK / RIGHT_CHECK value, or -1
        int state = 0;
        bool midStands = false;  // the middle judge relaxes (a serve in)
    };
    static LineCall JudgeContact(const CourtRect& area, glm::vec2 contact, BallType type,
                                 int leftCheck, int rightCheck);

private:
    // In a drill or without a match controller every operation does nothing.
    bool Inactive() const;
};

}  // namespace sk
