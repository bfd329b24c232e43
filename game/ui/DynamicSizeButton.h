// A button whose width follows its label, with a border on either side.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Label;
class RectTransform;

class DynamicSizeButton : public Component {
public:
    Ref<Label> text;
    float border = 50.0f;
    std::string lastString;
    Ref<RectTransform> rect;  // none: this object's box

    void Start() override;
    void Update() override;

    // Width of the label's text as drawn, in canvas units.
    static float TextWidth(const Label& label);

private:
    void ApplyWidth();
};

}  // namespace sk
