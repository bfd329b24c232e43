// Coin toss panel.
#include "game/match/CoinToss.h"

namespace sk {

// not yet: the call, the spin and the hand-over to the first serve are placeholders.
void CoinToss::Awake() {}
void CoinToss::Heads() {}
void CoinToss::Tails() {}
int CoinToss::DrawCoinSide() {
    return 0;
}
void CoinToss::StartToss() {}
Task CoinToss::SpinSequence() {
    co_return;
}

}  // namespace sk
