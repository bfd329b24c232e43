// Position, rotation and scale of an object relative to its parent. The world matrix and
// rotation are kept from one read to the next while neither this transform's own values nor
// anything above it changes (checked bit for bit on read, so a write to the public fields
// needs no call), and worked out again, the same way, once one does.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sk {

class GameObject;

// Finishes the local pose of the objects below a transform when something first reads one of
// them (a figure nobody draws is posed only when play looks at its hands).
class TransformSettler {
public:
    virtual void SettleTransforms() = 0;

protected:
    ~TransformSettler() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    ~Transform() { SetSettler(nullptr); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    // Euler angles in degrees, applied z, x, then y (yaw last), as a character turns.
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }

    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    // Turns about the world up axis by the given degrees.
    void RotateY(float degrees);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // While set, reading a world position, rotation or matrix of anything below this
    // transform first has the settler finish their local values (once: it is then cleared).
    void SetSettler(TransformSettler* settler);
    TransformSettler* settler() const { return settler_; }

private:
    // Settles whatever waits above this transform; a no-op while nothing waits anywhere.
    void SettleAbove() const;
    const glm::mat4& WorldMatrix() const;
    const glm::quat& WorldRotation() const;

    GameObject& owner_;
    TransformSettler* settler_ = nullptr;

    // The world matrix as last worked out, from these local values and the parent's matrix
    // of that stamp; a new stamp every time it is worked out again.
    struct MatrixCache {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0;  // 0: never worked out
        glm::mat4 world{1.0f};
    };
    struct RotationCache {
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0;
        glm::quat world{1.0f, 0.0f, 0.0f, 0.0f};
    };
    mutable MatrixCache matrix_;
    mutable RotationCache rotation_;
};

// Rotation from Euler angles in degrees (z, then x, then y).
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace sk
