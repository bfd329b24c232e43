// The court's furniture: the umpire's chair, the side judges' chairs and the practice court's
// ball machine.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/ui2d/Text2D.h"
#include "game/match/CourtController.h"
#include "game/match/Linesman.h"
#include "game/match/SpeedMeter.h"
#include "game/match/Umpire.h"
#include "game/templates/CourtBuild.h"
#include "game/templates/CourtData.h"
#include "game/templates/CourtFile.h"

namespace sk::court_build {

// The umpire's chair: legs, a platform at the umpire's feet, rails, a backrest, a ladder.
void AddUmpireChair(Builder& b, glm::vec3 at, float height, float facingX, glm::vec4 colour) {
    const glm::vec3 f{facingX, 0, 0}, up{0, 1, 0};
    const glm::vec3 r = glm::cross(up, f);
    const glm::vec4 dark = Shade(colour, 0.7f), light = Shade(colour, 1.25f);
    auto box = [&](glm::vec3 local, glm::vec3 half, glm::vec4 c, const char* faces = "FBLRT") {
        b.Box(at + r * local.x + up * local.y + f * local.z, r, up, f, half, c, faces);
    };
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            box({sx * 0.36f, height * 0.5f, sz * 0.36f}, {0.035f, height * 0.5f, 0.035f}, colour);
    for (float y : {0.5f, height * 0.55f})
        for (float s : {-1.0f, 1.0f}) {
            box({s * 0.36f, y, 0.0f}, {0.02f, 0.025f, 0.36f}, dark);
            box({0.0f, y, s * 0.36f}, {0.36f, 0.025f, 0.02f}, dark);
        }
    box({0, height - 0.04f, 0}, {0.46f, 0.04f, 0.46f}, light, "FBLRTU");
    // The front board in front of the umpire's knees, side rails and the backrest.
    box({0, height + 0.28f, 0.43f}, {0.42f, 0.28f, 0.025f}, colour, "FBLRT");
    for (float s : {-1.0f, 1.0f})
        box({s * 0.43f, height + 0.3f, 0.0f}, {0.025f, 0.025f, 0.43f}, dark);
    box({0, height + 0.55f, -0.43f}, {0.42f, 0.55f, 0.025f}, colour, "FBLRT");
    // The ladder at the back.
    for (float s : {-1.0f, 1.0f})
        box({s * 0.22f, height * 0.5f, -0.75f}, {0.025f, height * 0.5f, 0.025f}, dark);
    for (int k = 1; k <= 5; ++k)
        box({0, height * static_cast<float>(k) / 6.0f, -0.75f}, {0.22f, 0.018f, 0.03f}, dark);
}

// A line judge's chair, turned to face the court.
void AddJudgeChair(Builder& b, glm::vec3 at, float yaw, glm::vec4 colour) {
    const float a = glm::radians(yaw);
    const glm::vec3 f{std::sin(a), 0.0f, std::cos(a)}, up{0, 1, 0};
    const glm::vec3 r = glm::cross(up, f);
    auto box = [&](glm::vec3 local, glm::vec3 half, glm::vec4 c, const char* faces = "FBLRT") {
        b.Box(at + r * local.x + up * local.y + f * local.z, r, up, f, half, c, faces);
    };
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            box({sx * 0.2f, 0.22f, sz * 0.2f}, {0.02f, 0.22f, 0.02f}, Shade(colour, 0.6f), "FBLR");
    box({0, 0.46f, 0}, {0.23f, 0.03f, 0.23f}, colour, "FBLRT");
    box({0, 0.75f, -0.21f}, {0.23f, 0.26f, 0.02f}, colour, "FBLRT");
}

// The ball machine: a box on two wheels with a hopper of balls on top and its mouth, at the
// spawn, in the front face.
void AddBallMachine(Builder& b, glm::vec3 spawn) {
    const glm::vec4 body{0.16f, 0.2f, 0.28f, 1.0f}, dark{0.08f, 0.08f, 0.09f, 1.0f};
    const glm::vec4 ball{0.82f, 0.92f, 0.22f, 1.0f}, hopper{0.55f, 0.58f, 0.6f, 1.0f};
    const glm::vec3 c{spawn.x, 0.0f, spawn.z + 0.45f};
    const float top = spawn.y + 0.08f, bottom = 0.28f;
    b.Box(c + glm::vec3(0, (top + bottom) * 0.5f, 0), {0.56f, top - bottom, 0.7f}, body, "FBLRT");
    // Wheels at the back, a foot at the front.
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec3 hub = c + glm::vec3(s * 0.31f, 0.17f, 0.18f);
        constexpr int n = 8;
        for (int k = 0; k < n; ++k) {
            const float a0 = 6.2831853f * static_cast<float>(k) / n;
            const float a1 = 6.2831853f * static_cast<float>(k + 1) / n;
            const glm::vec3 d0{0, std::cos(a0), std::sin(a0)}, d1{0, std::cos(a1), std::sin(a1)};
            const glm::vec3 w{0.03f, 0, 0};
            b.Quad(hub - w + d0 * 0.17f, hub + w + d0 * 0.17f, hub + w + d1 * 0.17f,
                   hub - w + d1 * 0.17f, glm::normalize(d0 + d1), dark);
            b.Tri(hub + w * s, hub + w * s + d0 * 0.17f, hub + w * s + d1 * 0.17f, {s, 0, 0}, dark);
        }
    }
    b.Box(c + glm::vec3(0, 0.14f, -0.28f), {0.1f, 0.28f, 0.1f}, dark, "FBLR");
    // The hopper widens upwards; balls heaped inside.
    b.Prism(c + glm::vec3(0, top, 0), 0.0f, 0.36f, 0.36f, 0.52f, 4, hopper, false, 0.785398f);
    for (int k = 0; k < 14; ++k) {
        const float a = static_cast<float>(k) * 2.4f,
                    rr = 0.08f + 0.03f * static_cast<float>(k % 4);
        b.Box(c + glm::vec3(std::cos(a) * rr, top + 0.3f + 0.02f * static_cast<float>(k % 3),
                            std::sin(a) * rr),
              {0.07f, 0.07f, 0.07f}, ball, "FBLRT");
    }
    // The mouth: a short barrel out of the front face.
    const float front = c.z - 0.35f;
    b.Box({spawn.x, spawn.y, (spawn.z + front) * 0.5f}, {0.14f, 0.14f, std::abs(front - spawn.z)},
          dark, "FBLRT");
}

}  // namespace sk::court_build
