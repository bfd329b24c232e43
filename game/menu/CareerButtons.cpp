/*
 * Moves the strip with the two career pages and keeps the menu root informed of the page. Update
 * lets the player drag while the button is held, picks a page through FindClosestScreen and
 * JumpToScreen on release, and otherwise glides towards scrollLerpToX, which JumpToScreen sets.
 * Awake puts the component in a slot kept by the engine, where Instance finds it, and OnDestroy
 * empties that slot. The menu root may be absent, so each use of it is checked.
 */
#include "game/menu/CareerButtons.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/menu/MenuController.h"
#include "game/ui/kit/Screens.h"

namespace sk {

namespace {

// One scroller per game: the menu root is rebuilt after every match.
struct CareerButtonsSlot {
    Ref<CareerButtons> live;
};

const ScreenClass<CareerButtons> kCareerButtonsClass{"CareerButtons"};

}  // namespace

const ScreenBinding<CareerButtons> CareerButtons::kBinding{
    Field("careerView", &CareerButtons::careerView),
    Field("marksFor0", &CareerButtons::screenMarksFor0),
    Field("marksFor1", &CareerButtons::screenMarksFor1),
    Field("cupParent", &CareerButtons::cupParent),
    Field("slamParent", &CareerButtons::slamParent),
    Field("cupButtons", &CareerButtons::cupButtons),
    Field("careerLockBanner", &CareerButtons::careerLockBanner),
    Field("txtCareerLockBanner", &CareerButtons::txtCareerLockBanner),
};

// Null without a running engine as well as without a live scroller.
CareerButtons* CareerButtons::Instance() {
    Engine* e = Engine::Current();
    return e ? e->Service<CareerButtonsSlot>().live.get() : nullptr;
}

MenuController* CareerButtons::menu() const {
    return MenuController::i();
}

void CareerButtons::Awake() {
    if (!scrollCG) scrollCG = GetComponent<CanvasGroup>();
    if (!scrollCG) scrollCG = &gameObject().AddComponent<CanvasGroup>();
    if (ScrollRect* view = careerView.get()) {
        if (!content) content = view->content;
        // The strip glides by itself once let go.
        view->inertia = false;
    }
    engine().Service<CareerButtonsSlot>().live = this;
}

void CareerButtons::HandOverParts(MenuController& menu) const {
    // Only empty places are filled, so parts the menu root already holds stay.
    if (!menu.cupParent) menu.cupParent = cupParent;
    if (!menu.slamParent) menu.slamParent = slamParent;
    if (!menu.cupButtons) menu.cupButtons = cupButtons;
    if (!menu.careerLockBanner) menu.careerLockBanner = careerLockBanner;
    if (!menu.txtCareerLockBanner) menu.txtCareerLockBanner = txtCareerLockBanner;
}

void CareerButtons::OnDestroy() {
    auto& slot = engine().Service<CareerButtonsSlot>();
    // A rebuilt menu may have put its own scroller in the slot before this one is destroyed; that
    // newer entry must stay.
    if (slot.live.get() == this) slot.live = {};
}

void CareerButtons::DisableScrollForSeconds(float secs) {
    // uiAnimation also stops Update from placing the lock banner, leaving it to the running
    // sequence. Unblock takes back both settings together.
    if (MenuController* m = menu()) m->uiAnimation = true;
    if (CanvasGroup* g = scrollCG.get()) g->blocksRaycasts = false;
    StartCoroutine(Unblock(secs));
}

Task CareerButtons::Unblock(float secs) {
    co_await Seconds(secs);
    if (MenuController* m = menu()) m->uiAnimation = false;
    if (CanvasGroup* g = scrollCG.get()) g->blocksRaycasts = true;
}

// Compares the markers' centres with the middle of the screen, across only. On a screen 1080 wide
// the middle is 540, so markers at 300 and 1380 are 240 and 840 away and index 0 wins. A tie goes
// to the lower index, and 0 is also the answer when there are no markers.
int CareerButtons::FindClosestScreen() const {
    const MenuController* m = menu();
    const auto& marks = m && m->careerPage == 1 ? screenMarksFor1 : screenMarksFor0;
    const float middle = static_cast<float>(engine().device.screenWidth / 2);
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t k = 0; k < marks.size(); ++k) {
        const RectTransform* mark = marks[k].get();
        if (!mark) continue;
        const float d = std::abs(mark->ScreenRect().center().x - middle);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(k);
        }
    }
    return best;
}

void CareerButtons::JumpToScreen(int cardIndex, bool force) {
    // The strip's width is read below, so it must fit the view first.
    FitStrip();
    if (MenuController* m = menu()) m->SetCareerPage(cardIndex, force);
    RectTransform* strip = content.get();
    const float width = strip ? strip->rect().width : 0.0f;
    // Half the strip is one page: on a strip 2000 wide, page 1 lies at -1000. Without force,
    // Update glides there.
    scrollLerpToX = width * -0.5f * static_cast<float>(cardIndex);
    if (force && strip) strip->anchoredPosition = {scrollLerpToX, 0.0f};
}

void CareerButtons::FitStrip() {
    // Two pages, each as wide as the view.
    if (ScrollRect* view = careerView.get())
        if (RectTransform* strip = content.get())
            if (RectTransform* port = view->viewport.get()) {
                const Rect box = port->rect();
                strip->sizeDelta = {2.0f * box.width, box.height};
            }
}

void CareerButtons::Update() {
    FitStrip();
    // The banner follows its row as the screen changes shape (not while a sequence moves it).
    if (MenuController* m = menu(); m && !m->uiAnimation) m->PositionCareerLockBanner();
    const Input& in = engine().input;
    if (in.GetMouseButtonUp(0)) {
        // The order of these branches matters: release chooses the target, holding only updates
        // the page graphic so the glide does not fight the finger, and the glide runs when neither
        // applies.
        JumpToScreen(FindClosestScreen(), false);
    } else if (in.GetMouseButton(0)) {
        if (MenuController* m = menu()) m->UpdateCareerScrollGraphic(FindClosestScreen());
    } else if (RectTransform* strip = content.get()) {
        // Covers a share of the remaining way each frame, about 0.083 at 60 frames a second. The
        // cap at 1 keeps a frame longer than 0.2 seconds from overshooting the target.
        const float k = std::min(1.0f, 5.0f * time().deltaTime);
        glm::vec2& p = strip->anchoredPosition;
        p = p + (glm::vec2(scrollLerpToX, 0.0f) - p) * k;
    }
}

}  // namespace sk
