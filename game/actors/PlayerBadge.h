// The small player card of the roster and league screens: portrait, badge frame and name,
// shaded for opponents already beaten, with a highlight stripe that sweeps over it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace sk {

class Animator;
class BadgePictures;
class Image;
class Label;

class PlayerBadge : public Component {
public:
    Ref<Image> sprBadge;   // badge frame
    Ref<Image> sprPlayer;  // portrait
    Ref<Label> txtName;
    Ref<Image> badgeMask;  // clips the portrait to the frame's shape
    Ref<Image> light;      // highlight stripe
    Ref<Animator> anim;    // the badge's own animation ("Bounce", "LightLooop")

    // Frame and mask = frame number badge; portrait = roster portrait playerID, the silhouette
    // for -1; name = forename and the surname in bold.
    void SetValues(int badge, int playerID, const std::string& forename,
                   const std::string& surename);
    // Greys the portrait, frame and name (an opponent already beaten).
    void ToggleShade(bool tgl);
    // The highlight: after 2 s the stripe sweeps up over the badge, the badge bounces, then
    // the stripe sweeps again and the highlight loops.
    Task AnimateMask();

    // The pictures of the menu root above the badge, else of any holder in the scene.
    BadgePictures* Pictures() const;

private:
    // Eases the stripe's height towards top each frame at rate, until it is within margin.
    Task SweepLight(float top, float margin, float rate);
    void PlayAnimation(const char* state);
};

}  // namespace sk
