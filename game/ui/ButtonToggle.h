// A two-state button (on/off switches of the settings screen): flips its status on a tap
// and shows the matching text, picture or object.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Label;
struct Sprite;

class ButtonToggle : public Component {
public:
    bool status = true;
    bool addEventAutomatically = true;
    // The object swap: go1 shows while status is true, go0 while it is false.
    bool changeObject = false;
    Ref<GameObject> go0;
    Ref<GameObject> go1;
    bool changeText = false;
    bool isLocalized = true;  // text0 / text1 are keys for the label's localizer
    std::string text0;
    std::string text1;
    bool changeSprite = false;
    std::shared_ptr<Sprite> sprite0;
    std::shared_ptr<Sprite> sprite1;
    Ref<Label> text;  // found among the children

    void Awake() override;

    void Toggle();
    void SetStatus(bool st);
    // Applies the look of the current status.
    void Event();
};

}  // namespace sk
