// The drawable components of one engine that are switched on right now, kept up to date
// by their OnEnable / OnDisable hooks, so a renderer never has to search the scene.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sk {

class Engine;
class MeshRenderer;
class Camera;
class Light;
class BlobShadow;
class TrailRenderer;
class ParticleEmitter;
class VirtualCamera;

template <class T>
class RenderList {
public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<T*> items_;
};

struct RenderRegistry {
    RenderList<MeshRenderer> renderers;
    RenderList<Camera> cameras;
    RenderList<Light> lights;
    RenderList<BlobShadow> shadows;
    RenderList<TrailRenderer> trails;
    RenderList<ParticleEmitter> emitters;
    RenderList<VirtualCamera> virtualCameras;
    // Counts switch-ons, so the most recently enabled of equal candidates can win.
    std::uint64_t enableCounter = 0;

    static RenderRegistry& Of(Engine& engine);
};

}  // namespace sk
