// Short-lived coloured points (the shot preview dots, dust). Particles live in world
// space, move with their velocity and gravity in game time and fade out as they age.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/services/Random.h"

namespace sk {

class ParticleEmitter : public Component {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec4 color{1.0f};
        float size = 0.1f;      // world units across
        float lifetime = 1.0f;  // game seconds
        float age = 0.0f;
    };
    struct EmitParams {
        glm::vec3 position{0.0f};  // world space
        glm::vec3 velocity{0.0f};
        float size = 0.1f;
        float lifetime = 1.0f;
        glm::vec4 color{1.0f};
    };

    int maxParticles = 1000;    // further emits are dropped
    float emissionRate = 0.0f;  // particles per game second from the object's position
    float startSize = 0.1f;
    float startLifetime = 1.0f;
    float startSpeed = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec3 gravity{0.0f};
    bool fadeOut = true;                 // alpha falls to zero over the lifetime
    std::shared_ptr<Material> material;  // null: unlit round dots

    void Emit(const EmitParams& p);
    // count particles from the object's position in random directions at startSpeed.
    void Emit(int count);
    void Clear() { particles_.clear(); }
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Colour of a particle as drawn now (with the fade).
    glm::vec4 CurrentColor(const Particle& p) const;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Particle> particles_;
    float pending_ = 0.0f;
    Random random_{0x5eed};  // its own draws: effects must not shift the game's random stream
};

}  // namespace sk
