// Screen-to-world helpers for placing world objects at screen edges (menu backdrop).
#pragma once

namespace sk {

class Camera;

struct Ext {
    // The camera the helpers use: the main camera taken by Init (the menu root calls it when
    // it starts). nullptr before Init or once that camera is gone.
    static Camera* cam();
    static void Init();
    // World x of the screen point (x, 0), world y of (0, y), at depth 0 in front of cam;
    // 0 without a camera.
    static float ScreenToWorldX(float x);
    static float ScreenToWorldY(float y);
};

}  // namespace sk
