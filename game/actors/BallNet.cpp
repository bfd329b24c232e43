// The ball's default net queries: the court's net detection box and the net colliders.
// Kept apart from Ball.cpp because the physics queries and the renderer each bring their own
// Bounds and Ray types.
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/actors/Ball.h"

namespace sk {

void Ball::InstallNetQueries() {
    if (!netBoxContains)
        netBoxContains = [this](const glm::vec3& p) {
            GameObject* box = netDetection.get();
            if (!box) {
                box = FindBeside("court/colliders/net_detection");
                netDetection = box;
            }
            BoxCollider* c = box ? box->GetComponent<BoxCollider>() : nullptr;
            return c && c->isActiveAndEnabled() && c->bounds().Contains(p);
        };
    if (!netRaycast)
        netRaycast = [this](const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                            glm::vec3& hit) {
            RaycastHit h;
            // The detection box is a trigger around the net; only the net itself stops the ball.
            if (!Physics::Raycast(engine(), Ray{origin, dir}, maxDistance, netMask, h,
                                  QueryTriggers::Ignore))
                return false;
            hit = h.point;
            return true;
        };
}

}  // namespace sk
