/*
 * Fills a player's badge with frame, portrait and name, shades it, and runs its light effect. The
 * pictures come from a shared BadgePictures, and an index without a picture leaves the current one
 * in place. AnimateMask is a coroutine that alternates waits, two light sweeps and animator
 * states, all on real time. The sweeps move the same stripe, so its scale and position are reset
 * before each one.
 */
#include "game/actors/PlayerBadge.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/BadgePictures.h"
#include "game/ui/Tween.h"

namespace sk {

namespace {

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kShadedPicture{0.5f, 0.5f, 0.5f, 1.0f};
constexpr glm::vec4 kShadedName{0.8f, 0.8f, 0.8f, 1.0f};

// A negative or too large index gives null, which callers take as "keep what is shown".
template <class T>
std::shared_ptr<Sprite> At(const std::vector<std::shared_ptr<Sprite>>& list, T index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

// A set of pictures on a parent wins over one found elsewhere in the engine.
BadgePictures* PlayerBadge::Pictures() const {
    if (auto* p = gameObject().GetComponentInParent<BadgePictures>()) return p;
    return engine().FindComponent<BadgePictures>();
}

void PlayerBadge::SetValues(int badge, int playerID, const std::string& forename,
                            const std::string& surename) {
    if (const BadgePictures* pictures = Pictures()) {
        if (auto frame = At(pictures->badgeSprites, badge)) {
            if (Image* img = sprBadge.get()) img->sprite = frame;
            if (Image* img = badgeMask.get()) img->sprite = frame;
        }
        // A playerID of -1 asks for the silhouette; other ids index the portraits.
        auto portrait = playerID == -1 ? pictures->playerSprite_silhouette
                                       : At(pictures->playerSprites, playerID);
        if (Image* img = sprPlayer.get(); img && portrait) img->sprite = portrait;
    }
    if (Label* name = txtName.get()) name->SetText(forename + " <b>" + surename + "</b>");
}

void PlayerBadge::ToggleShade(bool tgl) {
    if (Image* img = sprPlayer.get()) img->color = tgl ? kShadedPicture : kWhite;
    if (Image* img = sprBadge.get()) img->color = tgl ? kShadedPicture : kWhite;
    if (Label* name = txtName.get()) name->color = tgl ? kShadedName : kWhite;
}

void PlayerBadge::PlayAnimation(const char* state) {
    if (Animator* a = anim.get()) {
        // AnimateMask switches the animator off, so it has to be enabled again before a state is
        // played.
        a->SetEnabled(true);
        a->Play(state);
    }
}

Task PlayerBadge::SweepLight(float top, float margin, float rate) {
    // The stripe is fetched anew after every wait, so the sweep simply ends if it has gone.
    while (Image* stripe = light.get()) {
        glm::vec3& p = stripe->transform().localPosition;
        // The margin ends the sweep just short of the top and snaps the rest: with a box 100 high,
        // top is 200 and the first sweep jumps there from 180, the second from 199.
        if (p.y >= top - margin) {
            p.y = top;
            break;
        }
        p.y = Tween::SmoothStep(p.y, top, time().unscaledDeltaTime * rate, 1.0f);
        co_await NextFrame();
    }
}

// An interface animation: it runs on real time like the menus' fades.
Task PlayerBadge::AnimateMask() {
    if (Animator* a = anim.get()) a->SetEnabled(false);
    const RectTransform* box = GetComponent<RectTransform>();
    // Without a RectTransform top is 0, and both sweeps finish at once.
    const float top = 2.0f * (box ? box->rect().height : 0.0f);
    co_await RealSeconds(2.0);

    if (Image* stripe = light.get()) {
        stripe->color = kWhite;
        stripe->transform().localScale = glm::vec3(1.0f);
        stripe->transform().localPosition = glm::vec3(0.0f);
    }
    co_await SweepLight(top, 20.0f, 10.0f);
    PlayAnimation("Bounce");
    co_await RealSeconds(0.5);

    if (Image* stripe = light.get()) {
        stripe->transform().localScale = glm::vec3(0.8f);
        stripe->transform().localPosition = glm::vec3(0.0f);
    }
    co_await SweepLight(top, 1.0f, 5.0f);
    PlayAnimation("LightLooop");
}

}  // namespace sk
