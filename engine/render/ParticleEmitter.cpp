/*
 * Ages and moves live particles on each Update and adds new ones at a set rate. Expired particles
 * are dropped before emission, so they free places under maxParticles, and new ones start unaged.
 * Bursts and steady emission both end in the Emit that takes EmitParams, which holds the limits.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace sk {

void ParticleEmitter::Emit(const EmitParams& p) {
    if (static_cast<int>(particles_.size()) >= maxParticles || p.lifetime <= 0.0f) return;
    particles_.push_back({p.position, p.velocity, p.color, p.size, p.lifetime, 0.0f});
}

void ParticleEmitter::Emit(int count) {
    glm::vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        // A uniform direction on the sphere.
        float z = random_.Range(-1.0f, 1.0f);
        float a = random_.Range(0.0f, 6.2831853f);
        // An even z gives equal areas of the sphere equal chances; r is the circle's radius at
        // that height (z = 0.6 gives 0.8). The max keeps rounding from putting a negative under
        // the root.
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        glm::vec3 dir{r * std::cos(a), z, r * std::sin(a)};
        Emit(EmitParams{origin, dir * startSpeed, startSize, startLifetime, startColor});
    }
}

glm::vec4 ParticleEmitter::CurrentColor(const Particle& p) const {
    glm::vec4 c = p.color;
    if (fadeOut && p.lifetime > 0.0f) c.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
    return c;
}

void ParticleEmitter::Update() {
    const float dt = time().deltaTime;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emissionRate > 0.0f) {
        pending_ += emissionRate * dt;
        int n = static_cast<int>(pending_);
        // The fraction carries over: rate 25 with dt 0.1 makes 2.5, so 2 go out and 0.5 waits.
        pending_ -= static_cast<float>(n);
        Emit(n);
    }
}

void ParticleEmitter::OnEnable() {
    RenderRegistry::Of(engine()).emitters.Add(this);
}
void ParticleEmitter::OnDisable() {
    RenderRegistry::Of(engine()).emitters.Remove(this);
}

}  // namespace sk
