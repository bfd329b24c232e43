/*
 * Turns the camera's transform and lens settings into matrices, and converts between world points
 * and screen pixels with them. The screen size is read from the engine's device on each call, so
 * results follow a resize. Both directions go through the same view and projection matrices, which
 * keeps picking in step with what is drawn. Enabled cameras sit in the render registry, where
 * main() looks for one.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace sk {

// A screen height of zero gives 1, so the projection never divides by zero.
float Camera::aspect() const {
    const Device& d = engine().device;
    return d.screenHeight > 0
               ? static_cast<float>(d.screenWidth) / static_cast<float>(d.screenHeight)
               : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    // The scene's forward is +z; the eye space of the projection looks down -z.
    const Transform& t = transform();
    // Built from position and rotation alone: a scaled camera object does not distort the view.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

// The orthographic half width follows the aspect: size 5 on a 2:1 screen shows 20 by 10 units.
glm::mat4 Camera::ProjectionMatrix(float aspectRatio) const {
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspectRatio;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspectRatio, nearClipPlane, farClipPlane);
}

// The returned z is negative for a point behind the camera. Its x and y are then mirrored by the
// negative w, so check z before using them.
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Device& d = engine().device;
    glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * eye;
    // In perspective, w is zero for points level with the eye, which have no place on the screen;
    // x and y are returned as 0.
    if (std::abs(clip.w) < 1e-12f) return glm::vec3(0.0f, 0.0f, -eye.z);
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(d.screenWidth),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(d.screenHeight), -eye.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const Device& d = engine().device;
    float nx =
        d.screenWidth > 0 ? screen.x / static_cast<float>(d.screenWidth) * 2.0f - 1.0f : 0.0f;
    float ny =
        d.screenHeight > 0 ? screen.y / static_cast<float>(d.screenHeight) * 2.0f - 1.0f : 0.0f;
    // Unprojects the same pixel at the near (-1) and far (1) ends of the depth range. Joining the
    // two points gives the right ray for perspective and orthographic cameras alike.
    glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    glm::vec4 a = inv * glm::vec4(nx, ny, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(nx, ny, 1.0f, 1.0f);
    glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
    return {pa, glm::normalize(pb - pa)};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    Ray r = ScreenPointToRay(glm::vec2(screen));
    glm::vec3 fwd = transform().forward();
    // The ray starts on the near plane; walk on until the point lies `z` in front.
    float along = glm::dot(r.direction, fwd);
    float start = glm::dot(r.origin - transform().position(), fwd);
    // Dividing by along turns depth on the forward axis into length on a slanted ray. At the
    // screen centre with near plane 0.3 and z 10, start is 0.3, along is 1 and t is 9.7.
    float t = std::abs(along) > 1e-12f ? (screen.z - start) / along : 0.0f;
    return r.GetPoint(t);
}

// A tagged camera wins at once, whatever its depth. Among untagged ones of equal depth, the first
// in the registry is kept.
Camera* Camera::main(Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : RenderRegistry::Of(engine).cameras) {
        if (c->gameObject().tag == "MainCamera") return c;
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

void Camera::OnEnable() {
    RenderRegistry::Of(engine()).cameras.Add(this);
}
void Camera::OnDisable() {
    RenderRegistry::Of(engine()).cameras.Remove(this);
}

}  // namespace sk
