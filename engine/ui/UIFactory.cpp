/*
 * Builds UI objects in layers: CreateRect makes the object and its box, CreateImage and
 * CreateLabel add a graphic to it, and CreateButton and CreateScrollView combine those. Each
 * returns a reference to the component a caller is likely to adjust next, and its gameObject()
 * leads to the element itself.
 */
#include "engine/ui/UIFactory.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace sk {

GameObject& CreateCanvas(Engine& engine, std::string name, int sortingOrder, GameObject* parent) {
    GameObject& g = engine.CreateObject(std::move(name), parent);
    g.AddComponent<RectTransform>().Stretch();
    g.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return g;
}

// The other element builders go through here, so a change to how the box is set reaches images,
// labels, buttons and scroll views alike.
RectTransform& CreateRect(Engine& engine, GameObject& parent, std::string name, glm::vec2 anchorMin,
                          glm::vec2 anchorMax, glm::vec2 anchoredPos, glm::vec2 size,
                          glm::vec2 pivot) {
    GameObject& g = engine.CreateObject(std::move(name), &parent);
    auto& rt = g.AddComponent<RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.anchoredPosition = anchoredPos;
    rt.sizeDelta = size;
    rt.pivot = pivot;
    return rt;
}

Image& CreateImage(Engine& engine, GameObject& parent, std::string name, glm::vec2 anchorMin,
                   glm::vec2 anchorMax, glm::vec2 anchoredPos, glm::vec2 size, glm::vec4 colour,
                   glm::vec2 pivot) {
    RectTransform& rt =
        CreateRect(engine, parent, std::move(name), anchorMin, anchorMax, anchoredPos, size, pivot);
    auto& image = rt.gameObject().AddComponent<Image>();
    image.color = colour;
    return image;
}

Label& CreateLabel(Engine& engine, GameObject& parent, std::string name, glm::vec2 anchorMin,
                   glm::vec2 anchorMax, glm::vec2 anchoredPos, glm::vec2 size, std::string text,
                   float fontSize, glm::vec4 colour, glm::vec2 pivot) {
    RectTransform& rt =
        CreateRect(engine, parent, std::move(name), anchorMin, anchorMax, anchoredPos, size, pivot);
    auto& label = rt.gameObject().AddComponent<Label>();
    label.SetText(std::move(text));
    label.fontSize = fontSize;
    label.color = colour;
    return label;
}

Button& CreateButton(Engine& engine, GameObject& parent, std::string name, glm::vec2 anchorMin,
                     glm::vec2 anchorMax, glm::vec2 anchoredPos, glm::vec2 size,
                     std::string labelText, float fontSize, glm::vec4 colour,
                     glm::vec4 labelColour) {
    // The Image and the Button share one object, and the label becomes its child.
    Image& image = CreateImage(engine, parent, std::move(name), anchorMin, anchorMax, anchoredPos,
                               size, colour);
    GameObject& g = image.gameObject();
    auto& button = g.AddComponent<Button>();
    // Anchors 0..1 with a size of 0 add nothing to the parent's span, so on a 300x80 button the
    // label is also 300x80 and follows later resizes.
    Label& label = CreateLabel(engine, g, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                               {0.0f, 0.0f}, std::move(labelText), fontSize, labelColour);
    (void)label;
    return button;
}

// Safe to call repeatedly on the same object: an existing group comes back with its settings
// untouched.
CanvasGroup& AddGroup(GameObject& object) {
    if (auto* group = object.GetComponent<CanvasGroup>()) return *group;
    return object.AddComponent<CanvasGroup>();
}

ScrollRect& CreateScrollView(Engine& engine, GameObject& parent, std::string name,
                             glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPos,
                             glm::vec2 size, glm::vec2 contentSize, bool horizontal,
                             bool vertical) {
    // Clear, yet it catches drags between the items: alpha never stops the pointer.
    Image& back = CreateImage(engine, parent, std::move(name), anchorMin, anchorMax, anchoredPos,
                              size, {1.0f, 1.0f, 1.0f, 0.0f});
    GameObject& g = back.gameObject();
    RectTransform& viewport =
        CreateRect(engine, g, "Viewport", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The mask sits on the viewport rather than on the outer element, so it clips the content
    // below while the background image stays outside its reach.
    viewport.gameObject().AddComponent<Mask>().showMaskGraphic = false;
    // Both anchors meet at the viewport's top-left corner and the pivot is the content's own
    // top-left, so contentSize is the exact size and growth goes right and down. The pivot also
    // makes ScrollRect rest short content at the top.
    RectTransform& content = CreateRect(engine, viewport.gameObject(), "Content", {0.0f, 1.0f},
                                        {0.0f, 1.0f}, {0.0f, 0.0f}, contentSize, {0.0f, 1.0f});
    auto& scroll = g.AddComponent<ScrollRect>();
    // ScrollRect does nothing without content, and its edges are measured against this viewport.
    scroll.content = &content;
    scroll.viewport = &viewport;
    scroll.horizontal = horizontal;
    scroll.vertical = vertical;
    return scroll;
}

}  // namespace sk
