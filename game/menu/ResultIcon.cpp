// Light effect of the result icon.
#include "game/menu/ResultIcon.h"

namespace sk {

// not yet: placeholders.
void ResultIcon::Awake() {}
void ResultIcon::ShowLight() {}

}  // namespace sk
