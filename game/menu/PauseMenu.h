// The pause panel of a match: resume, retry and forfeit (the match's own operations) and the
// music and sound switches.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class ButtonToggle;
class GameController;
class VerticalLayoutGroup;

class PauseMenu : public Component {
public:
    Ref<GameObject> btnResume;
    Ref<GameObject> btnRetry;
    Ref<GameObject> btnForfeit;
    Ref<ButtonToggle> btnSounds;
    Ref<ButtonToggle> btnMusic;
    Ref<VerticalLayoutGroup> vlgroup;  // button column with top and bottom margins

    // Each time it shows: margins, which buttons a tutorial or drill offers, switch states.
    void OnEnable() override;

    void MusicClicked();
    void SoundsClicked();

    // The match the panel belongs to (its resume, retry and forfeit are the match's).
    GameController* match() const;

    static const ScreenBinding<PauseMenu> kBinding;
};

}  // namespace sk
