/*
 * Sets the width once per enable: a reference 400 wide with divident 2 gives 205.5.
 */
#include "game/ui/SetWidthOfObject.h"

#include "game/ui/RectSize.h"

namespace sk {

void SetWidthOfObject::OnEnable() {
    auto* own = GetComponent<RectTransform>();
    if (!rt || !own || divident == 0.0f) return;
    RectSize::SetWidth(*own, rt->rect().width / divident + 5.5f);
}

}  // namespace sk
