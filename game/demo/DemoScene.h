// A small scene that shows the engine at work before there is a game to show.
#pragma once

namespace sk {

class Engine;

constexpr int kDemoScene = 9;
void RegisterDemoScene(Engine& engine);

}  // namespace sk
