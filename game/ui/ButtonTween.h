// Press feedback of a button: it shrinks while held, springs back on release, and clicks.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace sk {

class ButtonTween : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    float scaleSpeed = 20.0f;
    float scaleTarget = 0.9f;
    bool clicked = false;
    bool needToScale = false;

    // Hooks the click sound to the button on this object.
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void OnPointerDown();
    void OnPointerUp();
    void OnPointerDown(const PointerEvent&) override { OnPointerDown(); }
    void OnPointerUp(const PointerEvent&) override { OnPointerUp(); }
    // The click sound, when the live root has its sounds on.
    void PlayClick();
};

}  // namespace sk
