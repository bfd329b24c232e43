// Game message queue.
#include "game/match/GameMessages.h"

namespace sk {

// not yet: placeholders.
bool GameMessageQueue::Push(std::string) { return false; }
GameMessageQueue::Step GameMessageQueue::Update(float, float, float) { return Step::None; }

}  // namespace sk
