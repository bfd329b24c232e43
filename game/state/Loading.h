// The loading scene: settles the language on the very first run, fades its label and ball in
// and loads the main scene in the background.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/state/BallSpinner.h"
#include "game/ui/BetterCG.h"

namespace sk {

class Loading : public Component {
public:
    static constexpr int LOADING_SCENE = 0;
    static constexpr int MAIN_SCENE = 1;

    Ref<Label> txtLoading;
    Ref<BetterCG> loading;
    int language = 0;
    Ref<BallSpinner> ballAnimator;

    // Normalised time of the loading ball, read by the main scene's overlay ball.
    static float& AnimationStep();

    void Awake() override;
    void Start() override;
    void Update() override;
    // Index 0..6 selects that language; any other index changes nothing.
    void SetLanguage(int _lang);

private:
    Task LoadMainScene();
};

}  // namespace sk
