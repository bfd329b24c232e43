// Routes the primary pointer and touches to the topmost UI element under them. A press
// goes to the first handler found on the hit element or its ancestors; a click is a
// release over the element that was pressed.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace sk {

class Engine;
class Graphic;

struct PointerEvent {
    int pointerId = -1;          // -1 the mouse, otherwise a finger id
    glm::vec2 position{0.0f};    // screen pixels, origin bottom-left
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
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& e) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

class EventSystem {
public:
    // Hooks pointer routing into the engine's input stage and the tap target lookup and
    // label reading into automation. Call once per engine.
    static void Install(Engine& engine);

    // The topmost raycast target under a screen point, or nullptr.
    static Graphic* Raycast(Engine& engine, glm::vec2 screen);
    // Every raycast target under the point, topmost first.
    static std::vector<Graphic*> RaycastAll(Engine& engine, glm::vec2 screen);
    // True when the pointer (or finger) is over an interactable UI element this frame; the
    // match input ignores such touches.
    static bool IsPointerOverUI(Engine& engine, int pointerId = -1);
};

}  // namespace sk
