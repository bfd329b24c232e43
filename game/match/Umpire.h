// The chair umpire: looks at the ball and moves his lips while a call plays.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Animator;

class Umpire : public Component {
public:
    float m_LookWeight = 0.4f;
    float m_BodyWeight = 0.05f;
    float m_HeadWeight = 0.9f;
    float m_EyesWeight = 0.0f;
    float m_ClampWeight = 0.8f;
    Ref<GameObject> IKTarget;
    Ref<Animator> animator;

    void Awake() override;
    void LateUpdate() override;  // look-at pass

    // Speaking animation for duration game seconds; restarts one still running.
    void Speak(float duration);
    void SetIKTarget(GameObject* target);

private:
    Task SpeakSequence(float duration);
    TaskHandle speaking_;
};

}  // namespace sk
