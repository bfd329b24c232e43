// A line judge: relaxes, crouches to watch a line, and signals a ball in or out after a short
// human reaction delay.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Animator;

class Linesman : public Component {
public:
    static constexpr int STATE_STAND = 0;
    static constexpr int STATE_HALF_STAND = 10;  // not requested by the game
    static constexpr int STATE_FOCUS = 20;
    static constexpr int STATE_IN = 30;
    static constexpr int STATE_OUT = 40;

    int fieldPos = 0;  // role: CourtController::LM_LEFT, LM_MID or LM_RIGHT
    float m_LookWeight = 0.8f;
    float m_BodyWeight = 0.1f;
    float m_HeadWeight = 0.8f;
    float m_EyesWeight = 0.0f;
    float m_ClampWeight = 1.0f;
    Ref<GameObject> IKTarget;  // what it looks at; none: looks ahead
    Ref<Animator> animator;
    int state = STATE_STAND;
    int targetState = STATE_STAND;
    // Longest reaction delay (seconds) per state / 10.
    std::array<float, 5> delayRange{0.4f, 0.4f, 0.3f, 0.2f, 0.2f};
    bool settingState = false;  // a state change is in progress

    void Awake() override;       // finds its animator
    void LateUpdate() override;  // look-at pass

    // Changes state after the reaction delay; a change already in progress only retargets.
    void SetState(int _state);
    void SetIKTarget(GameObject* target);
    void SetMirroring(bool _value);

private:
    Task SetStateSequence(int s);
};

}  // namespace sk
