/*
 * Hands out the career's sprites by name, each made once and then shared from a cache that the
 * engine keeps. Get finds the file and reads its size straight from the PNG header, without
 * decoding the picture. Fill uses Get to complete the menu root's sets and leaves alone those that
 * already have something in them.
 */
#include "game/menu/CareerPictures.h"

#include <cstdio>
#include <fstream>
#include <map>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/menu/MenuController.h"

namespace sk::CareerPictures {

namespace {

// Width and height from a PNG's header, zero when it cannot be read.
glm::vec2 PngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    // A missing file, or one shorter than 24 bytes, ends here.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return glm::vec2(0.0f);
    // PNG stores its numbers with the highest byte first: 0, 0, 1, 0 is 256. Width starts at byte
    // 16 and height at byte 20.
    auto be = [&](int at) {
        return (static_cast<unsigned>(head[at]) << 24) |
               (static_cast<unsigned>(head[at + 1]) << 16) |
               (static_cast<unsigned>(head[at + 2]) << 8) | static_cast<unsigned>(head[at + 3]);
    };
    return {static_cast<float>(be(16)), static_cast<float>(be(20))};
}

// One sprite per picture for the game's life: every card shares it.
struct Cache {
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
};

}  // namespace

std::shared_ptr<Sprite> Get(Engine& engine, const std::string& name) {
    auto& cache = engine.Service<Cache>().sprites;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = FOLDER + name;
    if (auto file = engine.resources.Resolve(sprite->name + ".png")) {
        sprite->file = *file;
        sprite->size = PngSize(*file);
    }
    // A name without a file is kept too, so it is not searched for again.
    cache[name] = sprite;
    return sprite;
}

void Fill(Engine& engine, MenuController& menu) {
    if (menu.playerSprites.empty()) {
        char name[32];
        for (int k = 0; k < 26; ++k) {
            // The position in the list is the number in the name: index 3 is "portrait_03".
            std::snprintf(name, sizeof name, "portrait_%02d", k);
            menu.playerSprites.push_back(Get(engine, name));
        }
    }
    if (!menu.playerSprite_silhouette)
        menu.playerSprite_silhouette = Get(engine, "portrait_silhouette");
    if (menu.badgeSprites.empty())
        for (int k = 0; k < 6; ++k)
            menu.badgeSprites.push_back(Get(engine, "badge_" + std::to_string(k)));
    if (!menu.careerScrollSprite0) menu.careerScrollSprite0 = Get(engine, "dot_active");
    if (!menu.careerScrollSprite1) menu.careerScrollSprite1 = Get(engine, "dot_inactive");
}

}  // namespace sk::CareerPictures
