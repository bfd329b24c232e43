// Temporary ball after a rally end: it flies on, bounces, rebounds off the arena walls and
// fades out, while the real ball waits out of sight for the next serve.
#include "game/match/TempBall.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/match/GameController.h"
#include "game/state/CommonScript.h"

namespace sk {

namespace {
constexpr float kFloor = 0.03f;  // the ball's radius above the ground
}

void TempBall::Awake() {
    gravity = 5.0f;
    if (!meshRenderer) meshRenderer = GetComponent<MeshRenderer>();
    GameController* gc = gameObject().GetComponentInParent<GameController>();
    if (!gc)
        if (CommonScript* cmn = CommonScript::i()) gc = cmn->gameController();
    if (gc)
        courtBounds = gc->courtBounds[static_cast<std::size_t>(std::clamp(gc->activeCourt, 0, 3))];
    lastPos = transform().position();
    StartCoroutine(FadeSequence());
}

void TempBall::SetValues(glm::vec3 _velocityVector, glm::vec3 _shotDirection, float _shotSpeed) {
    velocityVector = _velocityVector;
    shotDirection = _shotDirection;
    shotSpeed = _shotSpeed;
}

glm::vec3 TempBall::Step(glm::vec3 position, float dt) {
    // The real ball's free-flight rule: gravity on the velocity, the shot's ground motion on top.
    velocityVector += glm::vec3(0.0f, -gravity, 0.0f) * dt;
    position += (velocityVector - shotDirection * shotSpeed) * dt;
    if (position.y <= kFloor) {
        position.y = kFloor;
        velocityVector = -0.8f * velocityVector;
        shotSpeed *= 0.95f;
    }
    newPos = position;
    return position;
}

glm::vec3 TempBall::ApplyBounds(glm::vec3 position) {
    // Walls without a size (no arena given) stop nothing.
    if (courtBounds.width == 0.0f || courtBounds.height == 0.0f) return position;
    bool hit = false;
    if (position.z <= courtBounds.yMin() || position.z >= courtBounds.yMax()) {
        shotDirection.z *= -0.2f;
        hit = true;
    }
    if (position.x <= courtBounds.xMin() || position.x >= courtBounds.xMax()) {
        shotDirection.x *= -0.2f;
        hit = true;
    }
    // Back to where it was last inside, so it never sinks into a wall.
    return hit ? lastPos : position;
}

void TempBall::Update() {
    glm::vec3 p = Step(transform().position(), time().deltaTime);
    p = ApplyBounds(p);
    transform().SetPosition(p);
    lastPos = p;
}

Task TempBall::FadeSequence() {
    co_await Seconds(3.0);
    fade = 1.0f;
    while (true) {
        fade -= 0.05f;
        if (MeshRenderer* r = meshRenderer.get())
            if (Material* m = r->material()) {
                // The tint stays (a plain-coloured ball has no texture to carry its colour).
                m->transparent = true;
                m->color.a = std::max(fade, 0.0f);
            }
        co_await Seconds(0.03);
        if (fade <= 0.0f) break;
    }
    engine().Destroy(&gameObject());
}

}  // namespace sk
