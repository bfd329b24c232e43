// The parts of a raised button a screen recolours (a chosen option lit, the others quiet):
// the edge that catches the finger, the face on it and the caption. Every kit button has one.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Image;
class Label;
class Theme;

class ButtonLook : public Component {
public:
    Ref<Image> edge;
    Ref<Image> face;
    Ref<Label> caption;

    void SetColours(glm::vec4 faceColour, glm::vec4 edgeColour, glm::vec4 textColour);
    // The colours of a theme style ("button.primary", "button.quiet" …).
    void SetStyle(const Theme& theme, const std::string& style);
};

}  // namespace sk
