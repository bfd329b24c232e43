// Sizing helpers for UI boxes that work whatever the anchors are.
#pragma once

#include "engine/ui/RectTransform.h"

namespace sk::RectSize {

// Makes the box width wide (canvas units) and keeps its height, stretched anchors or not.
inline void SetWidth(RectTransform& rt, float width) {
    rt.sizeDelta.x += width - rt.rect().width;
}

}  // namespace sk::RectSize
