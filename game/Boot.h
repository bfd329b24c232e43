// Puts the game into a fresh engine: templates, scenes and automation hooks, then the
// first scene.
#pragma once

namespace sk {

class Engine;
struct RunOptions;

void BootGame(Engine& engine, const RunOptions& options);

}  // namespace sk
