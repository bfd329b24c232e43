// The coin-toss panel: the player calls heads or tails, the coin spins on real time, and the
// winner serves first.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Engine;
class GameController;
class Label;

class CoinToss : public Component {
public:
    static constexpr float TOSS_DURATION = 1.7f;  // real seconds of spin

    Ref<GameObject> coin;
    Ref<Label> txt1;
    Ref<GameObject> btn1;
    Ref<GameObject> btn2;
    int side = 0;  // the player's call: 0 heads, 1 tails
    bool tossing = false;

    void Awake() override;  // "CHOOSE_SIDE"

    void Heads();
    void Tails();
    // The toss result before the tutorial rule: a fair draw that, one time in three, is
    // forced to the opposite of the last result. Stores "LastCoinSide".
    static int DrawCoinSide();
    // The same draw with a given game's random source and store.
    static int DrawCoinSide(Engine& engine);

private:
    void StartToss();
    Task SpinSequence();
    // The match this panel belongs to.
    GameController* Match() const;
};

}  // namespace sk
