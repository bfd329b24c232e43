// Scene queries: ray casts and point tests against the active box colliders, and an optional
// infinite ground plane. Layer masks are bit masks of GameObject::layer (bit 1 << layer).
#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Ray.h"

namespace sk {

class Engine;
class GameObject;

// Ray casts take any direction length (zero hits nothing); distances are in metres along it.

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    BoxCollider* collider = nullptr;  // null for the ground plane
    bool ground = false;
    GameObject* gameObject() const;
};

enum class QueryTriggers { Collide, Ignore };

namespace Physics {

constexpr int kAllLayers = ~0;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr int LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1 << layer) : 0;
}

// Nearest hit first.
bool Raycast(Engine& engine, const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
             QueryTriggers triggers = QueryTriggers::Collide);
// Every hit, nearest first.
std::vector<RaycastHit> RaycastAll(Engine& engine, const Ray& ray, float maxDistance = kInfinity,
                                   int layerMask = kAllLayers,
                                   QueryTriggers triggers = QueryTriggers::Collide);
// First active box (in the mask) that contains the point, or null.
BoxCollider* OverlapPoint(Engine& engine, const glm::vec3& point, int layerMask = kAllLayers,
                          QueryTriggers triggers = QueryTriggers::Collide);

// An infinite horizontal plane at y = height on the given layer, hit from either side.
void SetGroundPlane(Engine& engine, bool enabled, float height = 0.0f, int layer = 0);

}  // namespace Physics

}  // namespace sk
