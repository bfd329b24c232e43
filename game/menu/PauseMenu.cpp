// Pause panel of a match.
#include "game/menu/PauseMenu.h"

namespace sk {

// not yet: placeholders.
void PauseMenu::OnEnable() {}
void PauseMenu::MusicClicked() {}
void PauseMenu::SoundsClicked() {}

}  // namespace sk
