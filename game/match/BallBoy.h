// A ball kid: follows the ball's shadow with its eyes, and sometimes looks down between rallies.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Animator;

class BallBoy : public Component {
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

    void SetIKTarget(GameObject* target);
    // Animation flag "headDown".
    void HeadDown(bool down);
};

}  // namespace sk
