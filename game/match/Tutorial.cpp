// Tutorial hint panel and step counter: the instruction of each prompt, and a hand that keeps
// demonstrating the swipe on real time while the match stands frozen.
#include "game/match/Tutorial.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/LString.h"
#include "game/localization/LocalizationManager.h"
#include "game/state/CommonScript.h"
#include "game/ui/BetterCG.h"

namespace sk {

namespace {

constexpr float kSwipeScale = 1.0f;    // the finger presses down while it swipes
constexpr float kReturnScale = 1.22f;  // and lifts while it goes back
constexpr float kScaleSpeed = 20.0f;
constexpr float kBallFade = 0.1f;

// A UI element's local position: its layout position plus the offset tweens put on top.
glm::vec2 LocalPos(GameObject& g) {
    const glm::vec2 offset(g.transform().localPosition);
    if (RectTransform* rt = g.GetComponent<RectTransform>()) return rt->anchoredPosition + offset;
    return offset;
}

void SetLocalPos(GameObject& g, glm::vec2 p) {
    if (RectTransform* rt = g.GetComponent<RectTransform>())
        rt->anchoredPosition = p - glm::vec2(g.transform().localPosition);
    else
        g.transform().localPosition = {p.x, p.y, g.transform().localPosition.z};
}

// Length of the trail stripe: its height, the width kept. The stripe grows from its pivot,
// which sits on p1, and its turn points it along the swipe.
void SetTrailLength(Image* trail, float length) {
    if (!trail) return;
    if (RectTransform* rt = trail->GetComponent<RectTransform>()) rt->sizeDelta.y = length;
}

void SetText(Label* label, const char* key) {
    if (label) label->SetText(LocalizationManager::i().GetText(key));
}

}  // namespace

void Tutorial::Awake() {
    Init();
}

void Tutorial::Init() {
    if (initialised_) return;
    initialised_ = true;
    if (!trailAlpha)
        if (Image* t = trail.get()) trailAlpha = t->GetComponent<BetterCG>();
    SetText(txt.get(), LString::TUTORIAL_1);
    FitBounds();
    SetGesture({0.0f, -1.0f}, {0.0f, 1.0f});  // a swipe upward
    ResetHand();
}

void Tutorial::FitBounds() {
    RectTransform* b = bounds.get();
    if (!b) return;
    // The centre of the box in its parent's units, measured from the parent's middle (where
    // the hand, the ball and the trail are anchored), whatever the box's own anchors.
    glm::vec2 pos = LocalPos(b->gameObject());
    if (RectTransform* parent = b->parentRect()) {
        const glm::vec2 scale = glm::max(b->parentCanvasScale(), glm::vec2(1e-6f));
        pos = (b->CanvasRect().center() - parent->CanvasRect().center()) / scale;
    }
    defaulPos = {pos.x, pos.y, b->transform().localPosition.z};
    const Rect r = b->rect();
    boundsSize = glm::vec2(r.width, r.height) * 0.5f;
}

void Tutorial::OnEnable() {
    FitBounds();
    SetGesture(from_, to_);
    ResetHand();
}

void Tutorial::SetGesture(glm::vec2 from, glm::vec2 to) {
    from_ = from;
    to_ = to;
    const glm::vec2 centre(defaulPos);
    p1 = centre + from * boundsSize;
    p2 = centre + to * boundsSize;
}

std::pair<glm::vec2, glm::vec2> Tutorial::ScreenSwipe() const {
    // The hand moves in the panel's units about the panel's middle.
    const RectTransform* panel = GetComponent<RectTransform>();
    if (!panel) return {p1, p2};
    const Rect box = panel->ScreenRect();
    const glm::vec2 perUnit = panel->canvasScale() * (panel->ScreenRect().width /
                                                      std::max(1e-6f, panel->CanvasRect().width));
    return {box.center() + p1 * perUnit, box.center() + p2 * perUnit};
}

float Tutorial::TrailAngle() const {
    return glm::degrees(std::atan2(p2.y - p1.y, p2.x - p1.x)) - 90.0f;
}

float Tutorial::HandProgress() const {
    if (targetAnimDuration <= 0.0f) return 1.0f;
    return std::clamp(animDuration / targetAnimDuration, 0.0f, 1.0f);
}

void Tutorial::ResetHand() {
    animDuration = 0.0f;
    if (Image* hand = sprHand.get()) SetLocalPos(hand->gameObject(), p1);
    if (Image* b = ball.get()) SetLocalPos(b->gameObject(), p1);
    if (Image* t = trail.get()) {
        SetLocalPos(t->gameObject(), p1);
        SetTrailLength(t, 0.0f);
        t->transform().localRotation =
            glm::angleAxis(glm::radians(TrailAngle()), glm::vec3(0.0f, 0.0f, 1.0f));
    }
}

void Tutorial::Update() {
    const float dt = time().unscaledDeltaTime;
    animDuration += dt * static_cast<float>(animDir);
    if (animDir == -1) animDuration += dt * static_cast<float>(animDir);  // back at twice the speed

    const glm::vec2 handPos = p1 + (p2 - p1) * HandProgress();
    if (Image* hand = sprHand.get()) {
        SetLocalPos(hand->gameObject(), handPos);
        const float target = animDir == 1 ? kSwipeScale : kReturnScale;
        glm::vec3& s = hand->transform().localScale;
        s += (glm::vec3(target) - s) * std::min(1.0f, kScaleSpeed * dt);
    }

    if (animDir == 1 && animDuration > targetAnimDuration) {
        animDir = -1;
        FadeBall(1.0f, 0.0f);
    } else if (animDir == -1 && animDuration < 0.0f) {
        animDir = 1;
        FadeBall(0.0f, 1.0f);
    }

    if (animDir == 1) {
        if (Image* b = ball.get()) SetLocalPos(b->gameObject(), handPos);
        if (Image* t = trail.get()) {
            SetTrailLength(t, glm::distance(p1, p2) * HandProgress());
            t->transform().localRotation =
                glm::angleAxis(glm::radians(TrailAngle()), glm::vec3(0.0f, 0.0f, 1.0f));
        }
    }
}

void Tutorial::FadeBall(float from, float to) {
    if (BetterCG* a = ballAlpha.get())
        a->Fade(from, to, kBallFade, 0.0f, trailAlpha.get(), 0.0f);
    else if (BetterCG* t = trailAlpha.get())
        t->Fade(from, to, kBallFade);
}

void Tutorial::NextStep() {
    Init();
    animDuration = 0.0f;
    animDir = 1;
    step += 1;
    FadeBall(0.0f, 1.0f);
    switch (step) {
        case 1:
            CommonScript::CustomAnal("TutorialStep1Completed");
            SetText(txt.get(), LString::TUTORIAL_2);
            SetGesture({1.0f, -1.0f}, {-1.0f, 1.0f});  // up and to the left
            break;
        case 5:
            CommonScript::CustomAnal("TutorialStep2Completed");
            SetText(txt.get(), LString::TUTORIAL_3);
            SetGesture({0.0f, -1.0f}, {0.0f, 1.0f});  // up
            break;
        case 10:
            CommonScript::CustomAnal("TutorialStep3Completed");
            SetText(txt.get(), LString::TUTORIAL_4);
            SetGesture({0.0f, 1.0f}, {0.0f, -1.0f});  // down
            break;
        case 13:
            CommonScript::CustomAnal("TutorialStep4Completed");
            SetText(txt.get(), LString::TUTORIAL_5);
            break;
        case 17:
            CommonScript::CustomAnal("TutorialStep5Completed");
            SetText(txt.get(), LString::TUTORIAL_3);
            SetGesture({1.0f, -1.0f}, {-1.0f, 1.0f});  // up and to the left
            break;
        case 20:
            Tell(LString::TUTORIAL_6);  // the guided rally is over: the rest is a real game
            break;
        default:
            break;
    }
}

void TutorialNote::Show(const std::string& text, float seconds, float delay) {
    if (Label* l = txt.get()) l->SetText(text);
    remaining = seconds;
    waiting = delay;
    gameObject().SetActive(true);
    if (CanvasGroup* g = gameObject().GetComponent<CanvasGroup>()) g->alpha = waiting > 0 ? 0 : 1;
}

void TutorialNote::Hide() {
    remaining = 0.0f;
    waiting = 0.0f;
    gameObject().SetActive(false);
}

void TutorialNote::Update() {
    const float dt = time().unscaledDeltaTime;
    if (waiting > 0.0f) {
        waiting -= dt;
        if (waiting > 0.0f) return;
        if (CanvasGroup* g = gameObject().GetComponent<CanvasGroup>()) g->alpha = 1.0f;
    }
    remaining -= dt;
    if (remaining <= 0.0f) Hide();
}

bool TutorialNote::Showing() const {
    return gameObject().activeInHierarchy() && waiting <= 0.0f;
}

void Tutorial::Tell(const char* key, float delay) {
    if (TutorialNote* n = note.get())
        n->Show(LocalizationManager::i().GetText(key), kNoteSeconds, delay);
}

void Tutorial::PointEnded(bool playerWon) {
    // The first serve's point has no prompt: an opponent who returns it wins it from a player
    // who does not know yet that a swipe plays the ball back. Say so before the next serve.
    if (step == 3 && !playerWon) Tell(LString::TUTORIAL_FIRST_POINT, kNoteDelay);
}

void Tutorial::ShowPanel(bool show) {
    if (show)
        if (TutorialNote* n = note.get()) n->Hide();  // the prompt says what to do now
    if (show && gameObject().activeSelf()) {
        // Shown again while still up: the hand starts over all the same.
        FitBounds();
        SetGesture(from_, to_);
        ResetHand();
        return;
    }
    gameObject().SetActive(show);
}

}  // namespace sk
