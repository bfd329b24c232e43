// The message hub: a panel that slides down from the top of the main menu and back, showing
// the big bottles the player holds with a button that drinks one (a boost for the next three
// matches) and a way to rate the game.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class CommonScript;
class Label;
class RectTransform;

class MessageHub : public Component {
public:
    // How far above its shown place the hidden panel waits, in canvas units (3.5 scene units
    // of 100 canvas units each).
    static constexpr float HIDE_RISE = 350.0f;

    glm::vec2 showPos{0.0f}, hidePos{0.0f}, startPos{0.0f}, targetPos{0.0f};
    float animDuration = 0.0f;
    float animTargetTime = 0.25f;
    bool isShowed = false;
    // The sliding panel (the hub's tab stays where it is) and what it shows.
    Ref<RectTransform> panel;
    Ref<Label> txtBottles;
    Ref<GameObject> btnUse, boostRunning;
    // The clear layer behind the shown panel that hides it when tapped.
    Ref<GameObject> closer;

    void HubClicked();
    void Show();
    void Hide();
    // Drinks a big bottle when no boost is running and one is held.
    void Activate3();
    // Opens the rating window and slides the hub away.
    void OpenRating();
    // The rules of Activate3 on the game state, apart from the screen. True when it drank.
    static bool ActivateBigBottle(CommonScript& cmn);
    // Smooth step of the slide, 3t² - 2t³ with t clamped to 0 … 1.
    static float SlideHeight(float from, float to, float elapsed, float duration);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static const ScreenBinding<MessageHub> kBinding;

private:
    void RefreshBottles();
    bool created_ = false;
};

}  // namespace sk
