// Opacity of a hierarchy of world-space 2D sprites and texts, by scaling each element's own
// alpha. A child carrying its own fader is left to it, with everything below it.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Sprite2D;
class Text2D;
class Transform;

class AlphaGroupFader : public Component {
public:
    std::vector<Ref<Sprite2D>> baseSpriteList;
    std::vector<Ref<Text2D>> textMeshList;
    std::vector<float> baseSpriteDefaulAlpha;
    std::vector<float> textMeshDefaulAlpha;
    glm::vec4 tmpColor{1.0f};
    float _alpha = 1.0f;
    bool isAnimated = false;

    // Collects the elements when the object comes alive.
    void Awake() override;

    void initLists();
    void getComponentsFromChildren(Transform& t);
    void setDefaultAlphaValues();
    float GetAlpha() const { return _alpha; }
    void setAlpha(float a);
    // Fades from startA to targetA over duration seconds of game time (smooth step).
    TaskHandle Fade(float startA, float targetA, float duration);
    // Waits delay real seconds, then starts Fade on its own.
    TaskHandle DelayedFade(float startA, float targetA, float duration, float delay);
    bool IsAnimated() const { return isAnimated; }

private:
    void AddElementOf(GameObject& g);
    static Task FadeSequence(Ref<AlphaGroupFader> self, float startA, float targetA,
                             float duration);
    static Task DelayedFadeSequence(Ref<AlphaGroupFader> self, float startA, float targetA,
                                    float duration, float delay);
};

}  // namespace sk
