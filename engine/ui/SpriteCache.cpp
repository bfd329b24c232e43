/*
 * Hands out one shared Sprite per path and uv from a map kept as an engine service.
 */
#include "engine/ui/SpriteCache.h"

#include <map>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace sk {

namespace {

struct Cache {
    std::map<std::tuple<std::string, float, float, float, float>, std::shared_ptr<Sprite>> sprites;
};

}  // namespace

std::shared_ptr<Sprite> LoadSprite(Engine& engine, const std::string& path, glm::vec4 uv) {
    auto& cache = engine.Service<Cache>().sprites;
    auto key = std::make_tuple(path, uv.x, uv.y, uv.z, uv.w);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto s = std::make_shared<Sprite>();
    s->name = path;
    s->uv = uv;
    // A sprite whose file is not found is cached as well, so later calls do not search again.
    if (auto file = engine.resources.Resolve(path + ".png")) s->file = *file;
    cache.emplace(std::move(key), s);
    return s;
}

}  // namespace sk
