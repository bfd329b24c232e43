/*
 * Answers ray casts and point tests by walking a list of enabled boxes, plus one optional ground
 * plane. Boxes join and leave the list through OnEnable and OnDisable, and the list lives in a
 * service of the engine. Each query filters boxes by state, layer and trigger setting, then lets
 * the box test itself in its own space and report back in world space. The ground is tested after
 * the boxes.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace sk {

namespace {

// The colliders that are switched on, and the ground plane, of one running game.
struct PhysicsScene {
    std::vector<Ref<BoxCollider>> boxes;
    bool ground = false;
    float groundHeight = 0.0f;
    int groundLayer = 0;

    void Add(BoxCollider* c) {
        // Drops references that have gone null, then ignores a box already listed, so a box cannot
        // be reported twice by one query.
        std::erase_if(boxes, [](const Ref<BoxCollider>& r) { return !r; });
        for (auto& r : boxes)
            if (r.get() == c) return;
        boxes.emplace_back(c);
    }
    void Remove(BoxCollider* c) {
        std::erase_if(boxes, [c](const Ref<BoxCollider>& r) { return !r || r.get() == c; });
    }
};

bool Usable(const BoxCollider& c, int layerMask, QueryTriggers triggers) {
    // LayerBit gives 0 for a layer outside 0 to 31, so such a box matches no mask, not even
    // kAllLayers.
    return c.isActiveAndEnabled() && (layerMask & Physics::LayerBit(c.layer())) &&
           !(c.isTrigger && triggers == QueryTriggers::Ignore);
}

bool UnitDirection(const Ray& ray, glm::vec3& dir) {
    // Scaling to length 1 makes ray parameters world distances. A zero, NaN or infinite length is
    // refused before the division.
    float len = glm::length(ray.direction);
    if (!std::isfinite(len) || len < 1e-12f) return false;
    dir = ray.direction / len;
    return std::isfinite(ray.origin.x) && std::isfinite(ray.origin.y) &&
           std::isfinite(ray.origin.z);
}

bool Invertible(const glm::mat4& m) {
    // The determinant is the product of the scales, so a zero on one axis is enough to fail, while
    // a uniform 0.001 gives 1e-9 and passes.
    return std::fabs(glm::determinant(glm::mat3(m))) > 1e-12f;
}

}  // namespace

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

// --- BoxCollider ------------------------------------------------------------------------

int BoxCollider::layer() const {
    return gameObject().layer;
}

void BoxCollider::OnEnable() {
    engine().Service<PhysicsScene>().Add(this);
}
void BoxCollider::OnDisable() {
    engine().Service<PhysicsScene>().Remove(this);
}

ColliderBounds BoxCollider::bounds() const {
    glm::mat4 m = transform().localToWorldMatrix();
    // A negative size describes the same box as a positive one.
    glm::vec3 half = 0.5f * glm::abs(size);
    ColliderBounds b{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the signs: 5 is binary 101, giving +x, -y, +z. Once the box is
        // turned, any corner may be the extreme one, so all eight are tried.
        glm::vec3 corner = center + glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                              i & 4 ? half.z : -half.z);
        glm::vec3 w(m * glm::vec4(corner, 1.0f));
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

bool BoxCollider::ContainsPoint(const glm::vec3& worldPoint) const {
    glm::mat4 m = transform().localToWorldMatrix();
    if (!Invertible(m)) return false;
    glm::vec3 p(glm::inverse(m) * glm::vec4(worldPoint, 1.0f));
    glm::vec3 half = 0.5f * glm::abs(size);
    glm::vec3 d = glm::abs(p - center);
    // Keeps surface points inside despite rounding. It is in the box's own units, so at scale 100
    // it allows 1e-3 in the world.
    constexpr float eps = 1e-5f;
    return d.x <= half.x + eps && d.y <= half.y + eps && d.z <= half.z + eps;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    glm::vec3 dir;
    // Written as a negated comparison so that a NaN distance fails as well as a negative one.
    if (!UnitDirection(ray, dir) || !(maxDistance >= 0.0f)) return false;
    glm::mat4 m = transform().localToWorldMatrix();
    if (!Invertible(m)) return false;
    glm::mat4 inv = glm::inverse(m);
    // In the box's own space the ray keeps its parameter: t stays a world distance.
    glm::vec3 o(inv * glm::vec4(ray.origin, 1.0f));
    // w = 0 keeps translation out of the direction. It must not be normalized again: for a box
    // scaled by 2, d has length 0.5, which is what keeps t in world units.
    glm::vec3 d(inv * glm::vec4(dir, 0.0f));
    glm::vec3 half = 0.5f * glm::abs(size);
    glm::vec3 lo = center - half, hi = center + half;
    float tEnter = -INFINITY, tExit = INFINITY;
    int axis = -1;
    float side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it is between them for its
        // whole length or misses the box.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        float s = -1.0f;  // entering through the low face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        // The ray is inside only once it has entered all three slabs, so the latest entry counts
        // and its axis names the face. For a box from -1 to 1 and a ray from (0, 0, -5) along +z,
        // z gives 4 and 6: the hit is at 4 with normal -z.
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
            side = s;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // A negative entry means the ray starts inside the box or has already passed it.
    if (axis < 0 || tEnter < 0.0f || tEnter > maxDistance) return false;
    glm::vec3 n(0.0f);
    n[axis] = side;
    hit.point = ray.origin + dir * tEnter;
    // The inverse transpose keeps the normal perpendicular to its face under uneven scale.
    hit.normal = glm::normalize(glm::transpose(glm::mat3(inv)) * n);
    hit.distance = tEnter;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.ground = false;
    return true;
}

// --- queries ----------------------------------------------------------------------------

namespace Physics {

namespace {

bool GroundHit(const PhysicsScene& scene, const Ray& ray, float maxDistance, int layerMask,
               RaycastHit& hit) {
    if (!scene.ground || !(layerMask & LayerBit(scene.groundLayer))) return false;
    glm::vec3 dir;
    if (!UnitDirection(ray, dir) || std::fabs(dir.y) < 1e-12f) return false;
    // From 10 above the plane with dir.y = -0.5, t is -10 / -0.5 = 20. A ray heading away from the
    // plane gets a negative t and is dropped below.
    float t = (scene.groundHeight - ray.origin.y) / dir.y;
    if (!(t >= 0.0f) || t > maxDistance) return false;
    hit.point = ray.origin + dir * t;
    // Removes the rounding left by the multiplication, so the point lies exactly at the plane's
    // height.
    hit.point.y = scene.groundHeight;
    hit.normal = glm::vec3(0.0f, dir.y < 0.0f ? 1.0f : -1.0f, 0.0f);
    hit.distance = t;
    hit.collider = nullptr;
    hit.ground = true;
    return true;
}

}  // namespace

bool Raycast(Engine& engine, const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
             QueryTriggers triggers) {
    auto& scene = engine.Service<PhysicsScene>();
    bool found = false;
    RaycastHit h;
    for (auto& ref : scene.boxes) {
        BoxCollider* c = ref.get();
        if (!c || !Usable(*c, layerMask, triggers)) continue;
        // The best distance so far becomes the limit for later boxes, and the strict comparison
        // lets the earlier box win a tie. Results go through h, so hit stays untouched when
        // nothing is found.
        if (c->Raycast(ray, found ? hit.distance : maxDistance, h) &&
            (!found || h.distance < hit.distance)) {
            hit = h;
            found = true;
        }
    }
    // Tested last, so a box at exactly the same distance wins over the ground.
    if (GroundHit(scene, ray, found ? hit.distance : maxDistance, layerMask, h) &&
        (!found || h.distance < hit.distance)) {
        hit = h;
        found = true;
    }
    return found;
}

std::vector<RaycastHit> RaycastAll(Engine& engine, const Ray& ray, float maxDistance, int layerMask,
                                   QueryTriggers triggers) {
    auto& scene = engine.Service<PhysicsScene>();
    std::vector<RaycastHit> hits;
    RaycastHit h;
    for (auto& ref : scene.boxes) {
        BoxCollider* c = ref.get();
        if (c && Usable(*c, layerMask, triggers) && c->Raycast(ray, maxDistance, h))
            hits.push_back(h);
    }
    if (GroundHit(scene, ray, maxDistance, layerMask, h)) hits.push_back(h);
    // Stable, so equal distances keep list order, with the ground after the boxes.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

BoxCollider* OverlapPoint(Engine& engine, const glm::vec3& point, int layerMask,
                          QueryTriggers triggers) {
    // The list is in the order boxes were enabled, so where boxes overlap the one enabled earliest
    // is returned.
    for (auto& ref : engine.Service<PhysicsScene>().boxes) {
        BoxCollider* c = ref.get();
        if (c && Usable(*c, layerMask, triggers) && c->ContainsPoint(point)) return c;
    }
    return nullptr;
}

void SetGroundPlane(Engine& engine, bool enabled, float height, int layer) {
    auto& scene = engine.Service<PhysicsScene>();
    scene.ground = enabled;
    scene.groundHeight = std::isfinite(height) ? height : 0.0f;
    scene.groundLayer = layer;
}

}  // namespace Physics

}  // namespace sk
