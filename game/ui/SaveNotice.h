// A short notice over whatever screen is up when the saves are in trouble: the save was
// moved aside, is read-only, lives in memory only, failed to be written or lost some
// values. Each kind is shown once a session, in the player's language, and does not catch
// the pointer. Lives on the long-lived "Common" object, so a root switch does not cut it.
#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/store/KeyValueStore.h"

namespace sk {

class CanvasGroup;
class GameObject;
class Label;

class SaveNotice : public Component {
public:
    // Seconds a notice stays fully shown, and of its fade in and out (real time).
    static constexpr float kShown = 5.0f;
    static constexpr float kFade = 0.4f;
    // Above every screen and the loading overlay.
    static constexpr int kSortingOrder = 30000;

    // The text key of a notice.
    static const char* TextKey(KeyValueStore::Notice notice);

    void Update() override;
    // The text on screen now, empty when none is.
    std::string shownText() const;

private:
    void Build();
    void Show(KeyValueStore::Notice notice);

    std::deque<KeyValueStore::Notice> queue_;
    Ref<GameObject> canvas_;
    Ref<CanvasGroup> group_;
    Ref<Label> label_;
    float age_ = -1.0f;  // real seconds the current notice has been up; < 0: none
};

}  // namespace sk
