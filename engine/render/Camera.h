// The eye the scene is drawn from: field of view, clip distances and what the screen is
// cleared to. It looks along its transform's forward (+z), y up.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace sk {

class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, DepthOnly, Nothing };

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    bool orthographic = false;
    float orthographicSize = 5.0f;            // half the view height in world units
    int depth = 0;                            // cameras draw from low to high depth
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: objects on layer n are drawn
    // Drawn after the interface, over it (the menus' 3D previews); clears depth only.
    bool overUI = false;

    // Width over height of the screen.
    float aspect() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspectRatio) const;
    glm::mat4 projectionMatrix() const { return ProjectionMatrix(aspect()); }

    // Screen points are pixels from the bottom-left corner; z is the distance in front of
    // the camera along its forward axis.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // The camera tagged "MainCamera", else the enabled camera of lowest depth; null when
    // there is none.
    static Camera* main(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sk
