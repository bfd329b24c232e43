// Pictures by resource path, found on disk once per game and shared by every image that
// shows them (a sprite is never changed once made).
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace sk {

class Engine;
struct Sprite;

// The picture at resources/<path>.png with the part uv of it; a missing file gives a sprite
// with an empty file (drawn as the plain box).
std::shared_ptr<Sprite> LoadSprite(Engine& engine, const std::string& path,
                                   glm::vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f});

}  // namespace sk
