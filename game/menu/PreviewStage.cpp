// The preview stage: the slot's centre carried to the stage distance in front of its camera
// and the mount scaled so `height` metres fill the slot, whatever the screen's shape.
#include "game/menu/PreviewStage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace sk {

PreviewStage& PreviewStage::Build(Engine& e, const char* name, glm::vec3 at) {
    GameObject& set = e.CreateObject(name);
    set.transform().localPosition = at;
    GameObject& camObj = e.CreateObject("PreviewCamera", &set);
    Camera& cam = camObj.AddComponent<Camera>();
    cam.overUI = true;
    cam.clearFlags = Camera::ClearFlags::DepthOnly;
    cam.nearClipPlane = 0.1f;
    cam.farClipPlane = 12.0f;
    cam.depth = 50;
    GameObject& mount = e.CreateObject("mount", &camObj);
    PreviewStage& stage = set.AddComponent<PreviewStage>();
    stage.mount = &mount;
    cam.fieldOfView = stage.fieldOfView;
    set.SetActive(false);
    return stage;
}

void PreviewStage::LateUpdate() {
    RectTransform* s = slot.get();
    GameObject* m = mount.get();
    Camera* cam = m && m->parent() ? m->parent()->GetComponent<Camera>() : nullptr;
    if (!s || !m || !cam) return;
    cam->fieldOfView = fieldOfView;
    const Device& d = engine().device;
    const float sw = static_cast<float>(std::max(1, d.screenWidth));
    const float sh = static_cast<float>(std::max(1, d.screenHeight));
    const Rect box = s->ScreenRect();
    const float halfH = distance * std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec2 ndc = box.center() / glm::vec2(sw, sh) * 2.0f - 1.0f;
    // Fill the slot's height, unless the slot is too narrow for the thing's width.
    const float fill = std::min(box.height, box.width * 1.6f) / sh;
    m->transform().localPosition = {ndc.x * halfH * (sw / sh), ndc.y * halfH, distance};
    m->transform().localScale = glm::vec3(std::max(1e-3f, fill * 2.0f * halfH * 0.92f / height));
}

// Side by side on a wide screen, the preview over the card on a tall one: the card at the
// left (or the foot), the slot filling the rest below the menu's top bar.
void PreviewStage::Split(RectTransform& root, RectTransform& window, RectTransform& slot) {
    const Rect box = root.rect();
    RectTransform& w = window;
    RectTransform& s = slot;
    s.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    s.pivot = {0.5f, 0.5f};
    if (box.height > box.width) {
        w.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        w.pivot = {0.5f, 0.0f};
        w.anchoredPosition = {0.0f, 40.0f};
        const float top = 170.0f, bottom = w.sizeDelta.y + 60.0f;
        s.sizeDelta = {-80.0f, -(top + bottom)};
        s.anchoredPosition = {0.0f, (bottom - top) * 0.5f};
    } else {
        w.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        w.pivot = {0.0f, 0.5f};
        w.anchoredPosition = {60.0f, -50.0f};
        const float left = 60.0f + w.sizeDelta.x + 20.0f;
        s.sizeDelta = {-(left + 40.0f), -260.0f};
        s.anchoredPosition = {(left - 40.0f) * 0.5f, -50.0f};
    }
}

}  // namespace sk
