// Keeps a canvas's panels on screen whatever the window's shape: wide screens are laid out
// 1080 units high, narrow and portrait ones at least minWidth units wide.
#pragma once

#include "engine/core/Component.h"

namespace sk {

class CanvasFit : public Component {
public:
    float minWidth = 1200.0f;
    void Awake() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
};

}  // namespace sk
