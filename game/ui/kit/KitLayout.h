// Gives the game's layouts the kit: its element types (card, button, switch, pill, counter,
// band, progress, dots, stars), the extra attributes any element takes (pop, fader, tween), the
// theme's palette, numbers and styles, and the localizer for text keys. Installed once per
// game, on first use.
#pragma once

#include <string>

#include "engine/ui/LayoutLoader.h"

namespace sk {

class Engine;
class GameObject;

void InstallKit(Engine& engine);
// LoadLayout with the kit installed.
LayoutResult LoadKitLayout(Engine& engine, GameObject& parent, const std::string& path);

}  // namespace sk
