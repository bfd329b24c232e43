/*
 * Recolours a button's edge, face and caption, skipping a part whose reference is empty. SetStyle
 * resolves a style name against the theme and passes its three colours to SetColours.
 */
#include "game/ui/kit/ButtonLook.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/Widgets.h"

namespace sk {

void ButtonLook::SetColours(glm::vec4 faceColour, glm::vec4 edgeColour, glm::vec4 textColour) {
    if (Image* f = face.get()) f->color = faceColour;
    if (Image* e = edge.get()) e->color = edgeColour;
    if (Label* c = caption.get()) c->color = textColour;
}

void ButtonLook::SetStyle(const Theme& theme, const std::string& style) {
    const kit::ButtonStyle s = kit::ButtonStyle::Named(theme, style);
    SetColours(s.face, s.edge, s.text);
}

}  // namespace sk
