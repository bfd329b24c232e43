// The match interface's own look and the small behaviours of its template: the palette, the
// builders of its cards, buttons and pills, the canvas that keeps every panel on any screen
// shape, the 3D coin of the toss, the drills' target picture, the scoreboard's frame and the
// pop of panels as they appear. Internal to game/templates.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/kit/CanvasFit.h"
#include "game/ui/kit/PopIn.h"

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

// The match's palette, from the theme (resources/ui/Theme.txt): deep navy glass, gold for
// what to press, red for what cannot be undone.
struct Palette {
    V4 ink, inkGlass, inkRaised, inkDeep, inkLine, shadow, dim, white, textSoft, textDark, gold,
        goldDeep, blue, blueDeep, red, redDeep, green, grey;
};
// The running game's palette, read from its theme once.
const Palette& Pal(Engine& e);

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
            V2 pos, V2 size, const std::string& text, float fontSize, V4 colour = V4(1.0f),
            bool bold = true);

// A raised button: a deeper edge under a face with a sheen, a caption "Label" (a
// localization key unless empty) and press feedback. The Button sits on the returned object.
struct ButtonStyle {
    V4 face, edge, text;
    float fontSize = 44.0f;
    float radius = 26.0f;
};
Button& RaisedButton(Engine& e, GameObject& parent, const std::string& name, V2 anchorMin,
                     V2 anchorMax, V2 pos, V2 size, const std::string& key,
                     std::function<void()> action, const ButtonStyle& style);
// The same in the primary look.
Button& RaisedButton(Engine& e, GameObject& parent, const std::string& name, V2 anchorMin,
                     V2 anchorMax, V2 pos, V2 size, const std::string& key,
                     std::function<void()> action);
// The theme's button.primary, button.secondary and button.danger.
ButtonStyle Primary(Engine& e);
ButtonStyle Secondary(Engine& e);
ButtonStyle Danger(Engine& e);

// The match canvas keeps its panels on any screen shape with the kit's fit.
using MatchCanvasFit = CanvasFit;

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

private:
    // Everything the width is worked out from, as of the last time: while it stays the same
    // the width does too, without laying out every cell again.
    std::vector<std::uint32_t> inputs_, scratch_;
    float width_ = 0.0f;
};

}  // namespace match_ui
}  // namespace sk
