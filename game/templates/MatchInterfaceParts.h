// The match interface's own look and the small behaviours of its template: the palette, the
// builders of its cards, buttons and pills, the canvas that keeps every panel on any screen
// shape, the 3D coin of the toss, the drills' target picture, the scoreboard's frame and the
// pop of panels as they appear. Internal to game/templates.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Button;
class Camera;
class CanvasGroup;
class CoinToss;
class Engine;
class GameController;
class GameObject;
class Image;
class Label;
class Material;
class Mesh;
class RectTransform;
class Texture;
struct Sprite;

namespace match_ui {

using V2 = glm::vec2;
using V4 = glm::vec4;

// Palette: deep navy glass, gold for what to press, red for what cannot be undone.
namespace colour {
inline constexpr V4 kInk{0.035f, 0.075f, 0.16f, 1.0f};
inline constexpr V4 kInkGlass{0.035f, 0.075f, 0.16f, 0.9f};
inline constexpr V4 kInkRaised{0.075f, 0.15f, 0.28f, 1.0f};
inline constexpr V4 kInkLine{0.22f, 0.36f, 0.58f, 1.0f};
inline constexpr V4 kShadow{0.0f, 0.0f, 0.02f, 1.0f};
inline constexpr V4 kDim{0.01f, 0.02f, 0.05f, 0.62f};
inline constexpr V4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr V4 kTextSoft{0.72f, 0.79f, 0.9f, 1.0f};
inline constexpr V4 kTextDark{0.06f, 0.07f, 0.12f, 1.0f};
inline constexpr V4 kGold{1.0f, 0.78f, 0.17f, 1.0f};
inline constexpr V4 kGoldDeep{0.78f, 0.5f, 0.04f, 1.0f};
inline constexpr V4 kBlue{0.16f, 0.45f, 0.9f, 1.0f};
inline constexpr V4 kBlueDeep{0.07f, 0.24f, 0.56f, 1.0f};
inline constexpr V4 kRed{0.9f, 0.26f, 0.27f, 1.0f};
inline constexpr V4 kRedDeep{0.58f, 0.11f, 0.13f, 1.0f};
inline constexpr V4 kGreen{0.24f, 0.82f, 0.46f, 1.0f};
inline constexpr V4 kGrey{0.42f, 0.46f, 0.53f, 1.0f};
}  // namespace colour

// Pictures drawn by tools/make_match_art.py.
inline constexpr const char* kGloss = "sprites/match/gloss";
inline constexpr const char* kVignette = "sprites/match/vignette";
inline constexpr const char* kLight = "sprites/match/light";
inline constexpr const char* kBottle = "sprites/match/bottle";
inline constexpr const char* kBall = "sprites/match/ball";
inline constexpr const char* kTarget = "sprites/match/target";
inline constexpr const char* kCoinTexture = "textures/match/coin";
inline constexpr const char* kGlowTexture = "textures/match/glow";

// A texture of the match's 3D pictures, decoded once per game.
std::shared_ptr<Texture> MatchTexture(Engine& e, const std::string& path);

// A picture by resource path (without ".png"); uv picks a part of it.
std::shared_ptr<Sprite> Picture(Engine& e, const std::string& name,
                                glm::vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f});

// A soft shadow under a box: stacked translucent rounded boxes, offset downwards. Made as a
// child of parent filling it, so it must come before the box it darkens.
GameObject& Shadow(Engine& e, GameObject& parent, float radius, float strength = 1.0f,
                   float drop = 10.0f);

// A card: an empty box (what a template shows and hides) holding, in draw order, its
// shadow, its face (named "bg") with a sheen over its upper half, and whatever is added
// after. Returns the box.
struct Card {
    GameObject* box = nullptr;
    Image* face = nullptr;
};
Card MakeCard(Engine& e, GameObject& parent, const std::string& name, V2 anchorMin, V2 anchorMax,
              V2 pos, V2 size, V4 faceColour, float radius, V2 pivot = {0.5f, 0.5f},
              float shadow = 1.0f);

// A bold label; autoSize shrinks long texts down to 28 units, the smallest the match shows.
Label& Text(Engine& e, GameObject& parent, const std::string& name, V2 anchorMin, V2 anchorMax,
            V2 pos, V2 size, const std::string& text, float fontSize, V4 colour = colour::kWhite,
            bool bold = true);

// A raised button: a deeper edge under a face with a sheen, a caption "Label" (a
// localization key unless empty) and press feedback. The Button sits on the returned object.
struct ButtonStyle {
    V4 face = colour::kGold;
    V4 edge = colour::kGoldDeep;
    V4 text = colour::kTextDark;
    float fontSize = 44.0f;
    float radius = 26.0f;
};
Button& RaisedButton(Engine& e, GameObject& parent, const std::string& name, V2 anchorMin,
                     V2 anchorMax, V2 pos, V2 size, const std::string& key,
                     std::function<void()> action, const ButtonStyle& style = {});
inline ButtonStyle Primary() {
    return {};
}
inline ButtonStyle Secondary() {
    return {colour::kBlue, colour::kBlueDeep, colour::kWhite, 44.0f, 26.0f};
}
inline ButtonStyle Danger() {
    return {colour::kRed, colour::kRedDeep, colour::kWhite, 44.0f, 26.0f};
}

// Keeps the match canvas's panels on screen whatever the window's shape: wide screens are
// laid out 1080 units high, narrow and portrait ones at least minWidth units wide.
class MatchCanvasFit : public Component {
public:
    float minWidth = 1200.0f;
    void Awake() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
};

// The toss panel's coin: a gold disc with two faces in front of the match camera, over the
// panel's slot for it, with a dark veil behind it. CoinToss turns and scales `coin`; this
// places its mount each frame and rocks the mount gently while the coin waits for the call,
// easing it back square while the coin spins.
class CoinView : public Component {
public:
    Ref<CoinToss> toss;
    Ref<RectTransform> slot;  // where on the panel the coin stands
    Ref<GameObject> mount;    // child of the camera object
    Ref<GameObject> coin;     // CoinToss's coin, child of the mount
    Ref<GameObject> veil;     // darkening quad behind the coin, child of the camera object
    float distance = 2.0f;    // metres in front of the camera
    // The call's caption moves from over the buttons to the middle of the card once the
    // buttons have gone, where the toss's outcome then reads.
    Ref<RectTransform> caption;
    glm::vec2 captionRest{0.0f}, captionToss{0.0f};

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The disc: faces of diameter 1 in the x-y plane, heads towards -z, tails towards +z,
    // the rim as a second part. Heads reads upright at the rest turn (0, 0, 180), tails at
    // (180, 0, 0): the turns the toss ends on.
    static std::shared_ptr<Mesh> CoinMesh();

private:
    float idle_ = 0.0f;
};

// Builds the coin under the camera object and returns the object CoinToss turns.
GameObject& BuildCoin(Engine& e, GameObject& cameraObject, CoinView& view);

// Gives the drills' target its framed picture (see MatchInterfaceWorld.cpp).
void StyleWorldSprites(GameController& gc);

// Sizes the scoreboard's frame to the cells that show, so the board grows by a column at
// each new set.
class ScoreFrame : public Component {
public:
    Ref<RectTransform> frame;
    float padding = 8.0f;
    void LateUpdate() override;
};

// A panel that pops as it appears: it scales from `from` to 1 with a small overshoot, on
// real time. With a group to watch, it pops each time that group's opacity rises from 0
// (the result's title and icon fade in); otherwise each time it is switched on.
class PopIn : public Component {
public:
    Ref<CanvasGroup> watch;
    float from = 0.86f;
    float duration = 0.35f;
    void OnEnable() override;
    void LateUpdate() override;
    // Pops now.
    void Play() { t_ = 0.0f; }

private:
    float t_ = -1.0f;
    float lastAlpha_ = 0.0f;
};

}  // namespace match_ui
}  // namespace sk
