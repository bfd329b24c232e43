/*
 * Drives two optional title groups through one shared fade, after Awake has hidden them.
 */
#include "game/ui/GameLogoAnim.h"

#include "game/ui/BetterCG.h"

namespace sk {

void GameLogoAnim::Awake() {
    if (introTitle1) introTitle1->SetAlpha(0);
    if (introTitle2) introTitle2->SetAlpha(0);
}

TaskHandle GameLogoAnim::FadeBoth(float from, float to) {
    // Ends up as the first title's handle when the second is missing, and stays empty when both
    // are.
    TaskHandle last;
    if (introTitle1) last = introTitle1->Fade(from, to, FADE_TIME);
    if (introTitle2) last = introTitle2->Fade(from, to, FADE_TIME);
    return last;
}

TaskHandle GameLogoAnim::FadeIn() {
    return FadeBoth(0, 1);
}
TaskHandle GameLogoAnim::FadeOut() {
    return FadeBoth(1, 0);
}

}  // namespace sk
