// A small scene that shows the engine at work before there is a game to show: a lit
// court with its lines, the net and a few objects with soft shadows, a bouncing ball with
// a trail and dust, two virtual cameras the rig blends between, and an interface panel
// with rich text in English and Russian, an inline icon, a fading group and a button
// that clicks.
#pragma once

#include <glm/glm.hpp>

namespace sk {

class Engine;

constexpr int kDemoScene = 9;
// What the renderer tests look for.
constexpr glm::vec4 kDemoCourtColor{0.20f, 0.36f, 0.62f, 1.0f};
constexpr glm::vec4 kDemoSkyColor{0.62f, 0.76f, 0.90f, 1.0f};
constexpr glm::vec4 kDemoSwatchColor{1.0f, 0.45f, 0.0f, 1.0f};
// The wide camera looks here: the middle of the picture is court, clear of the lines.
constexpr glm::vec3 kDemoLookAt{-2.5f, 0.0f, -1.5f};
constexpr float kDemoBallRadius = 0.033f;
constexpr int kDemoIconSprite = 99;  // resources/sprites/icons/99.png
// The side camera takes over after this many real seconds, and hands back after as many.
constexpr float kDemoCameraSwitchSeconds = 5.0f;

// Opacity of the fading swatch at a real time.
float DemoPulseAlpha(double realSeconds);

void RegisterDemoScene(Engine& engine);

}  // namespace sk
