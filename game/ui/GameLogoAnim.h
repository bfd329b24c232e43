// The match intro's logo: its two title groups fade in and out together.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class BetterCG;
class Label;

class GameLogoAnim : public Component {
public:
    static constexpr float FADE_TIME = 0.5f;  // real seconds

    Ref<BetterCG> introTitle1;
    Ref<BetterCG> introTitle2;
    Ref<Label> name1;     // not used by the logo itself
    Ref<Label> name2;     // not used by the logo itself
    Ref<GameObject> bg3;  // third background, hidden by the match for league matches

    // Both titles start invisible.
    void Awake() override;
    // Fade both titles 0 -> 1 (FadeIn) or 1 -> 0 (FadeOut); the handle is the second title's.
    TaskHandle FadeIn();
    TaskHandle FadeOut();

private:
    TaskHandle FadeBoth(float from, float to);
};

}  // namespace sk
