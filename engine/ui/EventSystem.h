// Routes the primary pointer and touches to the topmost UI element under them. A press
// goes to the first handler found on the hit element or its ancestors; a click is a
// release over the element that was pressed. Moving more than kDragThreshold pixels from
// the press starts a drag on the nearest drag handler above the hit element; the press is
// then released without a click.
//
// Only an element the player can see and use catches the pointer: one under a group that
// does not block raycasts, is not interactable or has faded to alpha 0 lets it through (a
// faded-out card that stays switched on is no dead zone). A button that is itself not
// interactable still covers what lies below.
//
// One finger must not act twice: when any touch is down in a frame, only the touches are
// routed and the mouse is ignored; otherwise the mouse is routed as pointer -1. (Automation
// taps feed the mouse and finger 0 at the same point, backends feed one or the other.)
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace sk {

class Engine;
class Graphic;

struct PointerEvent {
    int pointerId = -1;        // -1 the mouse, otherwise a finger id
    glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    GameObject* pressed = nullptr;  // element that got the press
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    // A press landed on this element or below it; a drag may follow (a scroll view stops
    // gliding here).
    virtual void OnPotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& e) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

class EventSystem {
public:
    static constexpr float kDragThreshold = 10.0f;  // screen pixels

    // Hooks pointer routing into the engine's input stage and the tap target lookup and
    // label reading into automation. Call once per engine.
    static void Install(Engine& engine);

    // The topmost raycast target under a screen point, or nullptr.
    static Graphic* Raycast(Engine& engine, glm::vec2 screen);
    // Every raycast target under the point, topmost first.
    static std::vector<Graphic*> RaycastAll(Engine& engine, glm::vec2 screen);
    // True when the pointer (or finger) is over an interactable UI element this frame; the
    // match input ignores such touches. pointerId -1 asks about the mouse, or about every
    // finger while any is down (the same sources the routing uses).
    static bool IsPointerOverUI(Engine& engine, int pointerId = -1);

    // Screen point to tap for an automation target: an object path, else the text of a
    // visible, interactable label (exact first, then ignoring case and line breaks), tapped
    // at the centre of the button or click handler it sits on.
    static std::optional<glm::vec2> Locate(Engine& engine, const std::string& target);
    // Plain text of the label on the object, else of its first label below.
    static std::optional<std::string> ReadText(GameObject& object);
};

}  // namespace sk
