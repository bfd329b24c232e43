// One card of the deals screen: the free daily bottle ("ONE_SHOT") or a bonus flag. The
// front says what it is and whether it is active; the back explains it. A flip turns the
// card edge-on and shows the other face.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/services/Clock.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class AudioClip;
class GameObject;
class Image;
class Label;

class BtnDeal : public Component {
public:
    static constexpr int DEAL_OWNED = 0;
    static constexpr int DEAL_FREE = 2;
    static constexpr int DEAL_NA = 4;
    static constexpr const char* ONE_SHOT = "ONE_SHOT";

    static const ScreenBinding<BtnDeal> kBinding;

    std::string IAPName;
    Ref<GameObject> front, back;
    Ref<Label> txt_backInfo;
    // The front's state line ("Active", "Not active", "Tap to claim").
    Ref<Label> txtState;
    Ref<GameObject> statePill;
    // The front's picture, name and one line on what the bonus does.
    Ref<Image> picture;
    Ref<Label> txtTitle, txtSubtitle;
    bool showingInfo = false;
    bool animating = false;
    int btnState = DEAL_NA;
    float animTargetDuration = 0.15f;
    float xScale30FramesInPast = 1.0f;
    std::shared_ptr<AudioClip> sndFlip;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void DealClicked();
    void ClaimFree();
    void UpdateOneShot();
    void ToggleInfo();
    bool FlipIfOwned();

    bool isOneShot() const { return IAPName == ONE_SHOT; }
    // Index of the bonus flag the card stands for, -1 for the free bottle or an unknown name.
    static int FlagIndex(const std::string& name);
    // The text of the back: the bonus' own lines and the line every bonus shares.
    static std::string BackText(const std::string& name);
    // The keys of the front's name and line ("DOUBLE_REWARD_1", "DOUBLE_REWARD_2").
    static std::string FrontKey(const std::string& name, int line);
    // The free bottle can be claimed once a calendar day: a claim on 5 March leaves
    // nothing on 5 March, and a claim a year ago counts as another day.
    static bool FreeBoostAvailableAt(const DateTime& lastBoost, const DateTime& now);
    bool FreeBoostAvailable() const;

private:
    Task Flip(bool toBack);
    void SetFaceScale(const Ref<GameObject>& face, float x);
    float FaceScale(const Ref<GameObject>& face) const;
    void SetFrontFeedback(bool on);
    GameObject* Claim(const char* path) const;
    TaskHandle flip_;
};

}  // namespace sk
