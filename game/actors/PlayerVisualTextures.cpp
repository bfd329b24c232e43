// The game's own player textures. Apart from PlayerVisual.cpp: only the model builders, which
// really read the files, pull in the image decoder.
#include <map>

#include "engine/core/Engine.h"
#include "game/actors/PlayerVisual.h"

namespace sk {

namespace {

// Painting only ever reads these, so every painter of a game shares one decoded copy.
struct PlayerTextureCache {
    std::map<std::string, std::shared_ptr<Texture>> loaded;

    std::shared_ptr<Texture> Get(Engine& engine, const std::string& path) {
        auto it = loaded.find(path);
        if (it == loaded.end())
            it = loaded.emplace(path, Texture::Load(engine.resources, path)).first;
        return it->second;
    }
};

}  // namespace

std::string PlayerVisual::BaseTexturePath(int race) {
    return "textures/player/base_" + std::to_string(race);
}

std::string PlayerVisual::DressTexturePath(int textureID) {
    return "textures/player/slam_" + std::to_string(textureID);
}

void PlayerVisual::LoadGameTextures() {
    Engine& e = engine();
    auto& cache = e.Service<PlayerTextureCache>();
    if (textureSkinTone.empty()) textureSkinTone.resize(RACE_COUNT);
    if (textureDress.empty()) textureDress.resize(DRESS_COUNT);
    if (!loadTexture)
        loadTexture = [&e, &cache](const std::string& path) { return cache.Get(e, path); };
    if (!playerMask) {
        playerMask = cache.Get(e, MASK_PATH);
        if (created_) ReadMask();
    }
}

}  // namespace sk
