// Scene 0: a dark screen with the "LOADING" label and the spinning ball.
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/state/BallSpinner.h"
#include "game/state/Loading.h"
#include "game/ui/BetterCG.h"

namespace sk {

void BuildLoadingScene(Engine& engine) {
    const glm::vec2 all0{0.0f}, all1{1.0f}, mid{0.5f};
    GameObject& canvas = CreateCanvas(engine, "Loading");
    CreateImage(engine, canvas, "Background", all0, all1, {0, 0}, {0, 0},
                {0.05f, 0.09f, 0.16f, 1.0f});
    // The label and ball sit in a group of their own, so fading it leaves the dark background in
    // place.
    RectTransform& group = CreateRect(engine, canvas, "Group", all0, all1, {0, 0}, {0, 0});
    auto& fade = group.gameObject().AddComponent<BetterCG>();
    // The group starts fully transparent, so at first only the background shows, until something
    // raises the alpha through the pointer handed to Loading.
    fade.SetAlpha(0.0f);
    Label& label = CreateLabel(engine, group.gameObject(), "txtLoading", mid, mid, {0, -150},
                               {900, 90}, "", 54.0f);
    label.bold = true;
    Image& ball = CreateImage(engine, group.gameObject(), "Ball", mid, mid, {0, 40}, {120, 120},
                              {0.85f, 0.95f, 0.25f, 1.0f});
    // Half of the 120 side, which rounds the square image into a circle.
    ball.cornerRadius = 60.0f;
    auto& spinner = ball.gameObject().AddComponent<BallSpinner>();

    // Loading sits on the canvas, outside the group it fades, and is wired last because it needs
    // pointers to the finished label, fade and spinner.
    auto& loading = canvas.AddComponent<Loading>();
    loading.txtLoading = &label;
    loading.loading = &fade;
    loading.ballAnimator = &spinner;
}

}  // namespace sk
