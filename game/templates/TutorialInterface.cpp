// The tutorial's hint panel, completed: the hand points with a finger at the touch point.
// Also the panel's values for scenarios.
#include "game/templates/TutorialInterface.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/actors/Player.h"
#include "game/match/GameController.h"
#include "game/match/Tutorial.h"
#include "game/state/CommonScript.h"

namespace sk::match_templates {

namespace {

constexpr float kFingerX = 0.3f;  // where the finger leaves the palm, across its width
constexpr float kReach = 0.2f;    // the fingertip above the palm, in palm heights
constexpr float kFingerWidth = 36.0f;
constexpr float kFingerOverlap = 20.0f;

Tutorial* LiveTutorial() {
    CommonScript* cmn = CommonScript::i();
    GameController* gc = cmn ? cmn->gameController() : nullptr;
    return gc ? gc->tutorial.get() : nullptr;
}

// The hand points: its palm hangs below and to the right of the touch point (its pivot),
// with the index finger reaching up to it, so the ball under the fingertip stays in sight
// and the press scales about the point.
void ShapeHand(Engine& e, Image& hand) {
    RectTransform* palm = hand.GetComponent<RectTransform>();
    if (!palm) return;
    palm->pivot = {kFingerX, 1.0f + kReach};
    const float reach = kReach * palm->sizeDelta.y;
    Image& finger = CreateImage(
        e, hand.gameObject(), "finger", {kFingerX, 1.0f}, {kFingerX, 1.0f}, {0, -kFingerOverlap},
        {kFingerWidth, reach + kFingerOverlap + kFingerWidth * 0.5f}, hand.color, {0.5f, 0.0f});
    finger.cornerRadius = kFingerWidth * 0.5f;
    finger.raycastTarget = false;
}

void RegisterValues(Engine& e) {
    using Value = std::optional<std::string>;
    e.automation.RegisterValue("tutorial.step", [](Engine&) -> Value {
        Tutorial* t = LiveTutorial();
        if (!t) return std::nullopt;
        return std::to_string(t->step);
    });
    e.automation.RegisterValue("tutorial.shown", [](Engine&) -> Value {
        Tutorial* t = LiveTutorial();
        if (!t) return std::nullopt;
        return t->gameObject().activeInHierarchy() ? "1" : "0";
    });
    e.automation.RegisterValue("tutorial.note", [](Engine&) -> Value {
        Tutorial* t = LiveTutorial();
        TutorialNote* n = t ? t->note.get() : nullptr;
        if (!n) return std::nullopt;
        if (!n->Showing()) return std::string("");
        Label* l = n->txt.get();
        return l ? l->plainText() : std::string("");
    });
    // What the match waits for from the player: "prompt" while the panel asks for a swipe,
    // "serve" while the player stands ready to serve, else "play".
    e.automation.RegisterValue("tutorial.awaiting", [](Engine&) -> Value {
        Tutorial* t = LiveTutorial();
        if (!t) return std::nullopt;
        if (t->gameObject().activeInHierarchy()) return std::string("prompt");
        CommonScript* cmn = CommonScript::i();
        GameController* gc = cmn ? cmn->gameController() : nullptr;
        Player* human = gc ? gc->player.get() : nullptr;
        if (human && human->playerState == Player::STATE_WAIT_FOR_SERVE_INPUT)
            return std::string("serve");
        return std::string("play");
    });
}

}  // namespace

// A bar across the top as wide as it was laid out, or as the screen allows with a margin.
class BarFit : public Component {
public:
    float width = 1300.0f;
    float margin = 24.0f;
    void Awake() override { LateUpdate(); }
    void LateUpdate() override {
        RectTransform* rt = GetComponent<RectTransform>();
        RectTransform* parent = rt ? rt->parentRect() : nullptr;
        if (!parent) return;
        rt->sizeDelta.x = std::min(width, parent->rect().width - 2.0f * margin);
    }
};

void FitBar(GameObject& bar) {
    auto* rt = bar.GetComponent<RectTransform>();
    if (!rt) return;
    bar.AddComponent<BarFit>().width = rt->sizeDelta.x;
}

// The note line: where the prompt's bar shows, in the same look, when there is no prompt.
void BuildNote(Engine& e, GameObject& panel, Tutorial& tut) {
    GameObject* canvas = panel.parent();
    GameObject* bar = panel.Find("txtBg");
    auto* barRect = bar ? bar->GetComponent<RectTransform>() : nullptr;
    auto* barImage = bar ? bar->GetComponent<Image>() : nullptr;
    if (!canvas || !barRect || !barImage) return;
    Image& back =
        CreateImage(e, *canvas, "tutorialNote", barRect->anchorMin, barRect->anchorMax,
                    barRect->anchoredPosition, barRect->sizeDelta, barImage->color, barRect->pivot);
    back.cornerRadius = barImage->cornerRadius;
    back.raycastTarget = false;
    FitBar(*bar);
    FitBar(back.gameObject());
    AddGroup(back.gameObject());
    auto& note = back.gameObject().AddComponent<TutorialNote>();
    Label& text =
        CreateLabel(e, back.gameObject(), "txt", {0, 0}, {1, 1}, {0, 0}, {-60, 0}, "", 38.0f);
    note.txt = &text;
    tut.note = &note;
    back.gameObject().SetActive(false);
}

void BuildTutorialInterface(Engine& e, GameObject& root) {
    RegisterValues(e);
    GameObject* panel = root.Find("Canvas/tutorial");
    Tutorial* tut = panel ? panel->GetComponent<Tutorial>() : nullptr;
    if (!tut) {
        Log::Warn("tutorial panel missing");
        return;
    }
    if (Image* hand = tut->sprHand.get()) ShapeHand(e, *hand);
    BuildNote(e, *panel, *tut);
}

}  // namespace sk::match_templates
