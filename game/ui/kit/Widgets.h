// The interface kit: the building blocks every screen is made of (cards with a shadow and
// sheen, raised buttons, two-state switches, pills, counters, localized labels), placed by
// one Place each and coloured from the theme. Layout files build the same widgets by type
// name (see KitLayout.h); code that builds a screen by hand calls these.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/ui/Place.h"
#include "game/localization/SetLocalizedText.h"

namespace sk {

class Button;
class ButtonToggle;
class Engine;
class GameObject;
class Image;
class Label;
class Theme;
struct Sprite;

namespace kit {

// A child of parent with a RectTransform placed by place.
GameObject& Placed(Engine& e, GameObject& parent, const std::string& name, const Place& place);

// A picture by resource path (without ".png"); uv picks a part of it.
std::shared_ptr<Sprite> Picture(Engine& e, const std::string& name,
                                glm::vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f});

// A box that never catches the pointer: colour, corner radius.
Image& Box(Engine& e, GameObject& parent, const std::string& name, const Place& place,
           glm::vec4 colour, float radius);

// A soft shadow under a box: stacked translucent rounded boxes, offset downwards. Made as a
// child of parent filling it, so it must come before the box it darkens.
GameObject& Shadow(Engine& e, GameObject& parent, float radius, float strength = 1.0f,
                   float drop = 10.0f);

// A card: an empty box (what a screen shows and hides) holding, in draw order, its shadow,
// its face (named "bg") with a sheen, and whatever is added after.
struct CardStyle {
    glm::vec4 face{0.035f, 0.075f, 0.16f, 1.0f};
    float radius = 36.0f;
    float shadow = 1.0f;  // 0: none
};
struct Card {
    GameObject* box = nullptr;
    Image* face = nullptr;
};
Card MakeCard(Engine& e, GameObject& parent, const std::string& name, const Place& place,
              const CardStyle& style);
// The same on an object already placed (layouts).
Card BuildCard(Engine& e, GameObject& box, const CardStyle& style);

// A bold label; autoSize shrinks long texts down to 28 units.
Label& Text(Engine& e, GameObject& parent, const std::string& name, const Place& place,
            const std::string& text, float fontSize, glm::vec4 colour = glm::vec4(1.0f),
            bool bold = true);
// A label showing a localization key's text, relabelled when the language changes.
Label& Localized(Engine& e, GameObject& parent, const std::string& name, const Place& place,
                 const std::string& key, float fontSize, CASE_TYPE caseType = CASE_TYPE::UPPER,
                 glm::vec4 colour = glm::vec4(1.0f), bool bold = true);
// Makes label show key (adds or reuses its SetLocalizedText).
SetLocalizedText& Localize(Label& label, const std::string& key,
                           CASE_TYPE caseType = CASE_TYPE::UPPER);

// A raised button: a deeper edge (which catches the finger) under a face with a sheen, a
// caption "Label" (a localization key unless empty), press feedback, and a ButtonLook to
// recolour it by.
struct ButtonStyle {
    glm::vec4 face{1.0f, 0.78f, 0.17f, 1.0f};
    glm::vec4 edge{0.78f, 0.5f, 0.04f, 1.0f};
    glm::vec4 text{0.06f, 0.07f, 0.12f, 1.0f};
    float fontSize = 44.0f;
    float radius = 26.0f;
    CASE_TYPE caseType = CASE_TYPE::UPPER;
    // Where the caption sits on the button.
    Place caption = Place::At(Anchor::Full, {0.0f, 4.0f}, {-40.0f, -8.0f});
    // A theme style by name ("button.primary", "switch"), over the button type's default.
    static ButtonStyle Named(const Theme& theme, const std::string& style);
};
Button& RaisedButton(Engine& e, GameObject& parent, const std::string& name, const Place& place,
                     const std::string& key, std::function<void()> action,
                     const ButtonStyle& style);
Button& BuildRaisedButton(Engine& e, GameObject& self, const std::string& key,
                          const ButtonStyle& style);

// An on/off switch: its word on the left, a track with a knob on the right. A tap flips it
// first, then runs action (which reads the new status).
struct SwitchStyle {
    ButtonStyle button;
    glm::vec4 on{0.24f, 0.82f, 0.46f, 1.0f};
    glm::vec4 off{0.42f, 0.46f, 0.53f, 1.0f};
    glm::vec4 knob{1.0f};
    static SwitchStyle Named(const Theme& theme, const std::string& style);
};
ButtonToggle& Switch(Engine& e, GameObject& parent, const std::string& name, const Place& place,
                     const std::string& key, std::function<void()> action,
                     const SwitchStyle& style);
ButtonToggle& BuildSwitch(Engine& e, GameObject& self, const std::string& key,
                          const SwitchStyle& style);

// A pill: a fully rounded plate with an optional icon on the left and a label ("Text").
struct PillStyle {
    glm::vec4 face{0.075f, 0.15f, 0.28f, 1.0f};
    glm::vec4 text{1.0f};
    float fontSize = 34.0f;
    static PillStyle Named(const Theme& theme, const std::string& style);
};
Label& BuildPill(Engine& e, GameObject& self, float height, std::shared_ptr<Sprite> icon,
                 const PillStyle& style);

}  // namespace kit
}  // namespace sk
