/*
 * Composes local poses into world matrices and rotations, and converts world values given by
 * callers back into local ones. A world read first runs the settlers waiting on ancestors, then
 * recurses to the root and works its way back down, reusing each level's cached result while its
 * inputs are unchanged. The matrix and the rotation have separate caches but draw their stamps
 * from one counter. Writes touch only the local fields; the next read notices the difference.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace sk {

namespace {
// Transforms with a settler waiting, over every engine: while none waits a world read walks
// nothing extra.
int gWaitingSettlers = 0;
// Stamps of worked-out world values: never repeat, so a parent's stamp names one result.
std::uint64_t gStamps = 0;

// Bitwise on purpose: a NaN equals itself here, so it does not force a recompute on each read,
// while 0 and -0 differ, which costs one extra recompute at most.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::SetSettler(TransformSettler* settler) {
    // The count moves only when a settler appears or goes away; swapping one for another leaves it
    // alone. The destructor clears through here too, so a destroyed transform is not counted.
    if ((settler_ != nullptr) != (settler != nullptr)) gWaitingSettlers += settler ? 1 : -1;
    settler_ = settler;
}

void Transform::SettleAbove() const {
    if (gWaitingSettlers == 0) return;
    for (Transform* p = parent(); p; p = p->parent())
        if (TransformSettler* s = p->settler_) {
            // Cleared before the call, so world reads made inside SettleTransforms do not start
            // the same settler again.
            p->SetSettler(nullptr);
            s->SettleTransforms();
        }
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
    // A point is scaled first, then turned, then moved.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    m = glm::scale(m, localScale);
    return m;
}

const glm::mat4& Transform::WorldMatrix() const {
    Transform* p = parent();
    MatrixCache& c = matrix_;
    const glm::mat4* above = p ? &p->WorldMatrix() : nullptr;
    // Read after the parent's WorldMatrix call, which may renew the stamp. If the parent goes from
    // stamp 5 to 9, a child holding 5 recomputes. Stamps start at 1, so 0 can stand for no parent,
    // and gaining or losing a parent also misses the cache.
    const std::uint64_t parentStamp = p ? p->matrix_.stamp : 0;
    if (c.stamp != 0 && c.parentStamp == parentStamp && Same(c.position, localPosition) &&
        Same(c.rotation, localRotation) && Same(c.scale, localScale))
        return c.world;
    c.world = above ? *above * localMatrix() : localMatrix();
    c.position = localPosition;
    c.rotation = localRotation;
    c.scale = localScale;
    c.parentStamp = parentStamp;
    c.stamp = ++gStamps;
    return c.world;
}

// Multiplies rotations alone, so uneven scale up the chain cannot skew the result as it would in
// the matrix.
const glm::quat& Transform::WorldRotation() const {
    Transform* p = parent();
    RotationCache& c = rotation_;
    const glm::quat* above = p ? &p->WorldRotation() : nullptr;
    const std::uint64_t parentStamp = p ? p->rotation_.stamp : 0;
    if (c.stamp != 0 && c.parentStamp == parentStamp && Same(c.rotation, localRotation))
        return c.world;
    c.world = above ? *above * localRotation : localRotation;
    c.rotation = localRotation;
    c.parentStamp = parentStamp;
    c.stamp = ++gStamps;
    return c.world;
}

glm::mat4 Transform::localToWorldMatrix() const {
    SettleAbove();
    return WorldMatrix();
}

glm::vec3 Transform::position() const {
    Transform* p = parent();
    if (!p) return localPosition;
    SettleAbove();
    // Its own rotation and scale do not move its origin, so the parent's matrix is enough.
    return glm::vec3(p->WorldMatrix() * glm::vec4(localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
    Transform* p = parent();
    if (!p) {
        localPosition = world;
        return;
    }
    // Settling comes before the write: a settler run later could overwrite the new local value.
    SettleAbove();
    localPosition = glm::vec3(glm::inverse(p->WorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::quat Transform::rotation() const {
    Transform* p = parent();
    if (!p) return localRotation;
    SettleAbove();
    return p->WorldRotation() * localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    Transform* p = parent();
    if (!p) {
        localRotation = world;
        return;
    }
    SettleAbove();
    // World is parent times local, so local is the parent's inverse times world. Normalizing keeps
    // rounding error from growing over repeated turns.
    localRotation = glm::normalize(glm::inverse(p->WorldRotation()) * world);
}

glm::quat EulerToQuat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    // An angle of 0 turns by the identity, which changes nothing in the product: left out
    // (most joints bend about one or two axes only).
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    bool any = false;
    auto turn = [&](float angle, const glm::vec3& axis) {
        if (angle == 0.0f) return;
        const glm::quat t = glm::angleAxis(angle, axis);
        q = any ? q * t : t;
        any = true;
    };
    // The rightmost factor acts first on a vector, hence y, x, z here for z, x, y in effect. (0,
    // 90, 0) takes only the first turn and points +z at +x.
    turn(r.y, glm::vec3(0, 1, 0));
    turn(r.x, glm::vec3(1, 0, 0));
    turn(r.z, glm::vec3(0, 0, 1));
    return q;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // Inverse of y * x * z.
    glm::mat3 m = glm::mat3_cast(q);
    // glm indexes column first: this is column 2, row 1, which holds -sin(x).
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.8 degrees of x = 90 or -90, y and z turn about nearly the same axis and
        // cannot be told apart, so y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // Brings angles into 0 to 360: -30 becomes 330.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0) deg[i] += 360.0f;
    return deg;
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& d) {
    SetRotation(EulerToQuat(d));
}
glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
    localRotation = EulerToQuat(d);
}

glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::RotateY(float degrees) {
    // Multiplying on the left turns about the world's y axis, not the object's own.
    SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // Closer than about 1e-6 there is no usable direction, so the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    if (std::fabs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // glm::quatLookAt looks down -z; the game's forward is +z.
    SetRotation(glm::quatLookAtLH(dir, up));
}

}  // namespace sk
