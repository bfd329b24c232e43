/*
 * Chooses one virtual camera per refresh and writes its pose to this object's transform and, if
 * there is one, its Camera. A change of choice stores the present pose as the start of a blend,
 * and later refreshes mix from it towards the new shot. The target is read anew each time, so a
 * blend follows a moving virtual camera and ends exactly on it.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/VirtualCamera.h"

namespace sk {

VirtualCamera* CameraRig::PickLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : RenderRegistry::Of(engine()).virtualCameras) {
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->enabledOrder() > best->enabledOrder()))
            best = v;
    }
    return best;
}

CameraRig::Pose CameraRig::CurrentPose() const {
    Pose p;
    p.position = transform().position();
    p.rotation = transform().rotation();
    // Without a Camera on the object, the field of view stays at the Pose default of 60.
    if (auto* cam = GetComponent<Camera>()) p.fieldOfView = cam->fieldOfView;
    return p;
}

void CameraRig::Apply(const Pose& pose) {
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    if (auto* cam = GetComponent<Camera>()) cam->fieldOfView = pose.fieldOfView;
}

float CameraRig::blendProgress() const {
    if (!blending_ || blendDuration_ <= 0.0f) return 1.0f;
    double t = (engine().time.unscaledTime - blendStart_) / blendDuration_;
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

void CameraRig::Refresh() {
    VirtualCamera* want = PickLive();
    // With no virtual camera the Camera stays where it is. Clearing hasLive_ makes the next one to
    // appear a cut rather than a blend.
    if (!want) {
        live_.reset();
        hasLive_ = false;
        blending_ = false;
        return;
    }
    if (want != live_.get()) {
        // From wherever the camera is now, mid-blend included, towards the new shot. The
        // very first live camera is a cut: there is nothing to blend from.
        blending_ = hasLive_ && defaultBlendTime > 0.0f;
        // Must be taken before any Apply below, which overwrites the pose it reads.
        from_ = CurrentPose();
        blendStart_ = engine().time.unscaledTime;
        // Copied, so changing defaultBlendTime affects the next blend and not the one running.
        blendDuration_ = defaultBlendTime;
        live_ = want;
        hasLive_ = true;
    }
    Pose target{want->position(), want->rotation(), want->fieldOfView};
    if (!blending_) {
        Apply(target);
        return;
    }
    float u = blendProgress();
    if (u >= 1.0f) {
        blending_ = false;
        Apply(target);
        return;
    }
    // Smooth step, with zero speed at both ends: u = 0.25 gives w = 0.156, and u = 0.5 gives 0.5.
    float w = u * u * (3.0f - 2.0f * u);
    Pose p;
    p.position = glm::mix(from_.position, target.position, w);
    p.rotation = glm::slerp(from_.rotation, target.rotation, w);
    p.fieldOfView = from_.fieldOfView + (target.fieldOfView - from_.fieldOfView) * w;
    Apply(p);
}

}  // namespace sk
