// Fits a match camera to the screen it is seen on. The play view keeps the whole court, the
// human and the far baseline in sight on any shape of window, from ultra-wide to portrait;
// the intro shots keep their width on narrow screens and the side shot finds the umpire's
// chair the players meet at.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class GameController;
class VirtualCamera;

class MatchCameraFraming : public Component {
public:
    enum class Shot {
        Play,          // behind and above the human, the whole court in view
        Establishing,  // the opening view over the stadium: its own pose, wider when narrow
        Side,          // low beside the umpire's chair, following the players to the toss
    };

    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
    };

    Shot shot = Shot::Play;
    Ref<GameController> gameController;
    // Share of the ball's x the play view drifts by, and the most it ever drifts (m).
    float followBall = 0.25f;
    float maxFollow = 1.5f;
    // Side shot: the height it looks at between the players. It stands where the template
    // put it for a chair at +x, mirrored where the chair stands at -x.
    float sideAimHeight = 1.0f;

    // Width over height from the device; 16:9 when the screen size is not known.
    static float ScreenAspect(int width, int height);
    // A vertical field of view, `base` or more, that shows on narrow screens the width
    // `base` shows at 16:9 as far as `widest` allows.
    static float FieldOfViewFor(float aspect, float base, float widest);
    // The play view for that aspect: the court from behind the human's baseline to the far
    // one (with the opponent's height over it) and every point of `extra` inside the
    // picture, moved sideways by `followX` as far as that allows.
    static Pose PlayView(float aspect, const std::vector<glm::vec3>& extra = {},
                         float followX = 0.0f);

    void Awake() override;
    void Start() override;   // snaps to the first framing
    void Update() override;  // before the rig reads the pose in its LateUpdate

private:
    Pose Target(float aspect);
    void Apply(const Pose& pose);

    Ref<VirtualCamera> vc_;
    Pose base_;  // the pose the template gave the object
    Pose current_;
    float follow_ = 0.0f;
    glm::vec3 aim_{0.0f};
    float chairSide_ = 0.0f;  // -1 or +1 once the court's chair is found
    bool snapped_ = false;
};

}  // namespace sk
