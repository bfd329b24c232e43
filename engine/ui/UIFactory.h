// Small builders for UI templates: each makes one named element with its box set, so a
// screen's template reads as a list of what is on it and where.
#pragma once

#include <glm/glm.hpp>
#include <string>

namespace sk {

class Button;
class CanvasGroup;
class Engine;
class GameObject;
class Image;
class Label;
class RectTransform;
class ScrollRect;

// A root canvas (Canvas + stretched RectTransform) in reference units of 1920x1080.
GameObject& CreateCanvas(Engine& engine, std::string name, int sortingOrder = 0,
                         GameObject* parent = nullptr);

// A child of parent with a RectTransform: anchors as fractions of the parent's box, the
// pivot's offset from the anchors, and the size (added to the anchor span when stretched).
RectTransform& CreateRect(Engine& engine, GameObject& parent, std::string name, glm::vec2 anchorMin,
                          glm::vec2 anchorMax, glm::vec2 anchoredPos, glm::vec2 size,
                          glm::vec2 pivot = {0.5f, 0.5f});

// A plain box of colour, or of a sprite once one is set on it.
Image& CreateImage(Engine& engine, GameObject& parent, std::string name, glm::vec2 anchorMin,
                   glm::vec2 anchorMax, glm::vec2 anchoredPos, glm::vec2 size,
                   glm::vec4 colour = {1.0f, 1.0f, 1.0f, 1.0f}, glm::vec2 pivot = {0.5f, 0.5f});

// A label; it does not catch the pointer.
Label& CreateLabel(Engine& engine, GameObject& parent, std::string name, glm::vec2 anchorMin,
                   glm::vec2 anchorMax, glm::vec2 anchoredPos, glm::vec2 size, std::string text,
                   float fontSize = 36.0f, glm::vec4 colour = {1.0f, 1.0f, 1.0f, 1.0f},
                   glm::vec2 pivot = {0.5f, 0.5f});

// An Image that catches the pointer, a Button on it, and a child label "Label" filling it.
Button& CreateButton(Engine& engine, GameObject& parent, std::string name, glm::vec2 anchorMin,
                     glm::vec2 anchorMax, glm::vec2 anchoredPos, glm::vec2 size,
                     std::string labelText, float fontSize = 36.0f,
                     glm::vec4 colour = {1.0f, 1.0f, 1.0f, 1.0f},
                     glm::vec4 labelColour = {0.0f, 0.0f, 0.0f, 1.0f});

// The object's CanvasGroup, added when it has none.
CanvasGroup& AddGroup(GameObject& object);

// A scroll view: this element (catching the pointer) with a masked child "Viewport" filling
// it and, inside, a "Content" holder anchored at the top-left corner of the given size.
// Scrolls vertically unless told otherwise.
ScrollRect& CreateScrollView(Engine& engine, GameObject& parent, std::string name,
                             glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPos,
                             glm::vec2 size, glm::vec2 contentSize, bool horizontal = false,
                             bool vertical = true);

}  // namespace sk
