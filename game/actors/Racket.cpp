// Racket parts on the 3D racket.
#include "game/actors/Racket.h"

namespace sk {

// not yet: placeholders.
void Racket::OnEnable() {}
void Racket::CollectParts() {}
void Racket::SetStats(int, int, int, int) {}
void Racket::SetGrip(int) {}
void Racket::SetFrame(int) {}
void Racket::SetStrings(int) {}
void Racket::SetDampener(int) {}

}  // namespace sk
