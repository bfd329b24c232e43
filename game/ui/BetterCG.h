// Opacity of a UI group, with the timed fade nearly every screen uses.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace sk {

class BetterCG : public Component {
public:
    // Fades the group from start to end over duration real seconds (smooth step), after
    // delay real seconds. With optionalObject, that group gets the same fade starting
    // optionalDelay seconds later. The fade runs on its own: it keeps going while the group
    // is switched off and ends when the group is destroyed. Wait for it with
    // co_await WaitFor(handle).
    TaskHandle Fade(float start, float end, float duration, float delay = 0,
                    BetterCG* optionalObject = nullptr, float optionalDelay = 0);

    void SetAlpha(float a);
    float alpha() const;
    // A fade is running on this group.
    bool IsAnimated() const { return animated_; }
    // The element's group-opacity component, added on first use when missing.
    CanvasGroup* cg();

private:
    static Task FadeSequence(Ref<BetterCG> self, float start, float end, float duration,
                             float delay);
    Ref<CanvasGroup> cg_;
    bool animated_ = false;
};

}  // namespace sk
