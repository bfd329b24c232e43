/*
 * Keeps one camera per running engine, as an engine service, and converts screen coordinates
 * through it. Init has to run first, and again when the main camera is replaced, because cam()
 * does not look for one itself.
 */
#include "game/ui/Ext.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace sk {

namespace {

// The camera remembered by the running game.
struct ExtState {
    Ref<Camera> cam;
};

// nullptr while no engine is running.
ExtState* State() {
    Engine* e = Engine::Current();
    return e ? &e->Service<ExtState>() : nullptr;
}

}  // namespace

Camera* Ext::cam() {
    ExtState* s = State();
    return s ? s->cam.get() : nullptr;
}

void Ext::Init() {
    if (ExtState* s = State()) s->cam = Camera::main(*Engine::Current());
}

float Ext::ScreenToWorldX(float x) {
    Camera* c = cam();
    return c ? c->ScreenToWorldPoint({x, 0.0f, 0.0f}).x : 0.0f;
}

float Ext::ScreenToWorldY(float y) {
    Camera* c = cam();
    return c ? c->ScreenToWorldPoint({0.0f, y, 0.0f}).y : 0.0f;
}

}  // namespace sk
