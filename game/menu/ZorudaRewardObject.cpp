/*
 * Shows one reward tile, whose values, reached state, highlight and paid graphics are set
 * separately. The reached state and the highlight are kept apart so that the win bar can count a
 * tile as reached before its highlight fades in. ConfirmReward brings up the paid graphics, and
 * ResetGraphics takes them away again. Every bound part is checked before use, so a tile that
 * lacks one still shows the rest.
 */
#include "game/menu/ZorudaRewardObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/state/DigitPattern.h"
#include "game/ui/BetterCG.h"
#include "game/ui/kit/Screens.h"

namespace sk {

const ScreenBinding<ZorudaRewardObject> ZorudaRewardObject::kBinding{
    Field("reward1", &ZorudaRewardObject::reward1),
    Field("reward2", &ZorudaRewardObject::reward2),
    Field("imgReached", &ZorudaRewardObject::imgReached),
    Field("fade", &ZorudaRewardObject::fade),
    Field("checkmark", &ZorudaRewardObject::checkmark),
    Field("line1", &ZorudaRewardObject::line1),
    Field("line2", &ZorudaRewardObject::line2),
    Field("reward2Transform", &ZorudaRewardObject::reward2Transform),
};

namespace {

const ScreenClass<ZorudaRewardObject> kRewardObjectClass{"ZorudaRewardObject"};

// Passes null through, so callers can hand over an unset part without a check of their own.
RectTransform* RectOf(Component* c) {
    return c ? c->gameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void ZorudaRewardObject::SetValues(int b, int m) {
    bottles = b;
    money = m;
    const std::string moneyText = "<sprite=0> " + FormatDigitPattern(m, "### ###");
    Label* r1 = reward1.get();
    Label* r2 = reward2.get();
    if (b > 0) {
        if (r1) r1->SetText(moneyText);
        if (r2) r2->SetText("<sprite=1>  " + std::to_string(b));
    } else {
        // Money alone goes into the second label, which is moved to the first line's place below.
        // The first label is emptied so that no text of an earlier call stays.
        if (r1) r1->SetText("");
        if (r2) r2->SetText(moneyText);
    }
    // The second line moves between its own place and the first line's.
    if (RectTransform* rt2 = RectOf(r2)) {
        // The place is set in both cases, so a tile that showed money alone gets its second line
        // back when it is given bottles.
        RectTransform* target = b > 0 ? reward2Transform.get() : RectOf(line1.get());
        if (target) rt2->anchoredPosition = target->anchoredPosition;
    }
    for (Image* line : {line1.get(), line2.get()})
        if (line) line->gameObject().SetActive(b > 0);
}

void ZorudaRewardObject::SetReached(bool b) {
    // ZorudaProgressBar::ReachedCount reads this flag; the highlight is not touched here.
    Reached = b;
    const glm::vec4 text = b ? glm::vec4(0, 0, 0, 1) : glm::vec4(1, 1, 1, 1);
    if (Label* l = reward1.get()) l->color = text;
    if (Label* l = reward2.get()) l->color = text;
    if (Image* l = line1.get()) l->color = b ? line1Color2 : line1Color1;
    if (Image* l = line2.get()) l->color = b ? line2Color2 : line2Color1;
}

void ZorudaRewardObject::SetSprite(bool won) {
    if (BetterCG* cg = imgReached.get()) cg->SetAlpha(won ? 1.0f : 0.0f);
}

void ZorudaRewardObject::ResetGraphics() {
    if (GameObject* g = fade.get()) g->SetActive(false);
    if (GameObject* g = checkmark.get()) {
        g->SetActive(false);
        // A pop that was cut short leaves the mark at some partial size, so its scale is restored
        // along with hiding it.
        g->transform().localScale = glm::vec3(1.0f);
    }
}

Task ZorudaRewardObject::ConfirmReward() {
    if (GameObject* g = fade.get()) g->SetActive(true);
    // The coroutine keeps its own reference and tests it after each wait, since the object can be
    // gone by the next frame.
    Ref<GameObject> mark = checkmark;
    if (!mark) co_return;
    mark->SetActive(true);
    // A pop: from nothing past full size and back, in 0.35 s of real time.
    const float duration = 0.35f;
    for (float t = 0.0f; t < duration && mark; t += engine().time.unscaledDeltaTime) {
        const float u = t / duration;
        // Two straight pieces that meet at 1.25. The scale grows to 0.625 at u = 0.35 and 1.25 at
        // u = 0.7, then falls through 1.125 at u = 0.85 towards 1.
        const float s = u < 0.7f ? 1.25f * u / 0.7f : 1.25f - 0.25f * (u - 0.7f) / 0.3f;
        mark->transform().localScale = glm::vec3(std::max(s, 0.0f));
        co_await NextFrame();
    }
    // The loop ends before a frame with u = 1 is shown, so the final size is set here.
    if (mark) mark->transform().localScale = glm::vec3(1.0f);
}

}  // namespace sk
