/*
 * Fades a tree of sprites and texts as one. Awake gathers the elements and records each one's
 * alpha as its full value; setAlpha then writes that value times the group's opacity, so the
 * elements keep their relative transparency. Fade and DelayedFade start detached coroutines that
 * hold a Ref to the fader and stop once it is gone. Element lists and default-alpha lists are
 * matched by index.
 */
#include "game/ui/AlphaGroupFader.h"

#include "engine/core/Engine.h"
#include "engine/ui2d/Sprite2D.h"
#include "engine/ui2d/Text2D.h"
#include "game/ui/Tween.h"

namespace sk {

void AlphaGroupFader::Awake() {
    initLists();
}

// An object carrying both kinds counts as a sprite only; its text is not collected.
void AlphaGroupFader::AddElementOf(GameObject& g) {
    if (auto* sprite = g.GetComponent<Sprite2D>())
        baseSpriteList.emplace_back(sprite);
    else if (auto* text = g.GetComponent<Text2D>())
        textMeshList.emplace_back(text);
}

// Call again after elements are added or removed, and at full opacity: the alphas found now become
// the new defaults, so a half-faded group would keep half as its maximum.
void AlphaGroupFader::initLists() {
    baseSpriteList.clear();
    textMeshList.clear();
    AddElementOf(gameObject());
    getComponentsFromChildren(transform());
    setDefaultAlphaValues();
}

void AlphaGroupFader::getComponentsFromChildren(Transform& t) {
    for (auto& child : t.gameObject().children()) {
        if (child->GetComponent<AlphaGroupFader>()) continue;  // that fader owns the subtree
        AddElementOf(*child);
        getComponentsFromChildren(child->transform());
    }
}

void AlphaGroupFader::setDefaultAlphaValues() {
    baseSpriteDefaulAlpha.clear();
    textMeshDefaulAlpha.clear();
    // A vanished element still gets an entry, so that the indices of both lists stay in step.
    for (auto& s : baseSpriteList) baseSpriteDefaulAlpha.push_back(s ? s->color.a : 1.0f);
    for (auto& t : textMeshList) textMeshDefaulAlpha.push_back(t ? t->color.a : 1.0f);
}

void AlphaGroupFader::setAlpha(float a) {
    _alpha = a;
    for (std::size_t i = 0; i < textMeshList.size() && i < textMeshDefaulAlpha.size(); ++i) {
        Text2D* text = textMeshList[i].get();
        if (!text) continue;
        tmpColor = text->color;
        // Scales the recorded default, not the current alpha, so repeated calls don't compound: a
        // default of 0.5 at a = 0.4 gives 0.2 every time.
        tmpColor.a = textMeshDefaulAlpha[i] * a;
        text->color = tmpColor;
        if (text->useGradient) text->color2.a = textMeshDefaulAlpha[i] * a;
    }
    for (std::size_t i = 0; i < baseSpriteList.size() && i < baseSpriteDefaulAlpha.size(); ++i) {
        Sprite2D* sprite = baseSpriteList[i].get();
        if (!sprite) continue;
        tmpColor = sprite->color;
        tmpColor.a = baseSpriteDefaulAlpha[i] * a;
        sprite->color = tmpColor;
    }
}

TaskHandle AlphaGroupFader::Fade(float startA, float targetA, float duration) {
    return Tween::StartDetached(
        engine(), FadeSequence(Ref<AlphaGroupFader>(this), startA, targetA, duration));
}

TaskHandle AlphaGroupFader::DelayedFade(float startA, float targetA, float duration, float delay) {
    // Set here already, so IsAnimated also covers the waiting time.
    isAnimated = true;
    return Tween::StartDetached(engine(), DelayedFadeSequence(Ref<AlphaGroupFader>(this), startA,
                                                              targetA, duration, delay));
}

Task AlphaGroupFader::FadeSequence(Ref<AlphaGroupFader> self, float startA, float targetA,
                                   float duration) {
    self->isAnimated = true;
    float t = 0.0f;
    while (t < duration) {
        self->setAlpha(Tween::SmoothStep(startA, targetA, t, duration));
        co_await NextFrame();
        if (!self) co_return;
        t += self->time().deltaTime;  // game time: a paused match holds the fade
    }
    // Lands exactly on the target, since the last step in the loop falls short of duration. A
    // duration of 0 comes straight here.
    self->setAlpha(targetA);
    self->isAnimated = false;
}

Task AlphaGroupFader::DelayedFadeSequence(Ref<AlphaGroupFader> self, float startA, float targetA,
                                          float duration, float delay) {
    co_await RealSeconds(delay);
    // Fade runs detached and is not awaited, so the handle from DelayedFade ends when the fade
    // starts.
    if (self) self->Fade(startA, targetA, duration);
}

}  // namespace sk
