/*
 * Start launches a coroutine that waits in real time, then destroys whichever of the fitter and
 * layout group it finds, and itself last.
 */
#include "game/ui/DisableLG.h"

#include "engine/core/Engine.h"
#include "engine/ui/LayoutGroup.h"

namespace sk {

void DisableLG::Start() {
    StartCoroutine(RemoveLayout());
}

Task DisableLG::RemoveLayout() {
    co_await RealSeconds(DELAY);
    if (auto* fitter = GetComponent<ContentSizeFitter>()) engine().Destroy(fitter);
    if (auto* group = GetComponent<LayoutGroup>()) engine().Destroy(group);
    engine().Destroy(this);
}

}  // namespace sk
