/*
 * Update drains the store's notices into a queue and shows them one after another. The clock age_
 * doubles as the state: negative means idle, otherwise it drives the fade in, the hold and the
 * fade out. The canvas is built when the first notice is shown, then switched off and reused
 * between notices.
 */
#include "game/ui/SaveNotice.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIFactory.h"
#include "game/localization/LocalizationManager.h"

namespace sk {

const char* SaveNotice::TextKey(KeyValueStore::Notice notice) {
    using N = KeyValueStore::Notice;
    switch (notice) {
        case N::MovedAside:
            return "SAVE_MOVED_ASIDE";
        case N::ReadOnly:
            return "SAVE_READ_ONLY";
        case N::MemoryOnly:
            return "SAVE_MEMORY_ONLY";
        case N::WriteFailed:
            return "SAVE_WRITE_FAILED";
        case N::RowsSkipped:
            return "SAVE_ROWS_SKIPPED";
    }
    // Reached only by a value outside the listed kinds, since the switch has no default.
    return "SAVE_WRITE_FAILED";
}

void SaveNotice::Build() {
    Engine& e = engine();
    GameObject& canvas = CreateCanvas(e, "SaveNotice", kSortingOrder, &gameObject());
    CanvasGroup& group = AddGroup(canvas);
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    group.interactable = false;
    // A dark band across the top, clear of the score and the back button's corner.
    Image& band = CreateImage(e, canvas, "Band", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f},
                              {1300.0f, 150.0f}, {0.05f, 0.07f, 0.12f, 0.88f}, {0.5f, 1.0f});
    Label& label = CreateLabel(e, band.gameObject(), "Text", {0.0f, 0.0f}, {1.0f, 1.0f},
                               {0.0f, 0.0f}, {-60.0f, -24.0f}, "", 40.0f);
    // Lets a long translation shrink, down to size 24, to fit the band.
    label.autoSize = true;
    label.fontSizeMin = 24.0f;
    canvas_ = &canvas;
    group_ = &group;
    label_ = &label;
}

void SaveNotice::Show(KeyValueStore::Notice notice) {
    if (!canvas_.get()) Build();
    // The text is looked up when the notice appears, not when it was queued, so it follows the
    // language of that moment.
    if (Label* l = label_.get()) l->SetText(LocalizationManager::i().GetText(TextKey(notice)));
    if (GameObject* c = canvas_.get()) c->SetActive(true);
    age_ = 0.0f;
}

void SaveNotice::Update() {
    // Drained on every update, also while a notice is up; later ones wait their turn in order.
    for (KeyValueStore::Notice n : engine().store().TakeNotices()) queue_.push_back(n);
    if (age_ < 0.0f) {
        if (queue_.empty()) return;
        Show(queue_.front());
        queue_.pop_front();
    } else {
        // Unscaled time, so a paused game does not leave the notice hanging.
        age_ += time().unscaledDeltaTime;
    }
    // 5.8 s in all: alpha is 0.5 at 0.2 s, 1 from 0.4 s to 5.4 s, and 0.5 again at 5.6 s.
    const float total = kFade + kShown + kFade;
    float alpha = 1.0f;
    if (age_ < kFade)
        alpha = age_ / kFade;
    else if (age_ > kFade + kShown)
        alpha = std::max(0.0f, (total - age_) / kFade);
    if (CanvasGroup* g = group_.get()) g->alpha = alpha;
    if (age_ >= total) {
        // Back to idle; a waiting notice starts on the next update.
        age_ = -1.0f;
        if (GameObject* c = canvas_.get()) c->SetActive(false);
    }
}

std::string SaveNotice::shownText() const {
    const Label* l = label_.get();
    return age_ >= 0.0f && l ? l->text() : std::string();
}

}  // namespace sk
