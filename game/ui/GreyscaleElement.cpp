/*
 * Switches an image between its captured normal look and a grey one, changing either the tint or
 * the sprite according to type.
 */
#include "game/ui/GreyscaleElement.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace sk {

void GreyscaleElement::Awake() {
    Capture();
}

void GreyscaleElement::Capture() {
    Image* image = GetComponent<Image>();
    // Leaves captured_ false, so a later SetGreyscale tries again.
    if (!image) return;
    oldSprite = image->sprite;
    oldColor = image->color;
    captured_ = true;
}

void GreyscaleElement::SetGreyscale(bool s) {
    if (!captured_) Capture();
    Image* image = GetComponent<Image>();
    if (!image) return;
    if (type == GreyscaleType::Color)
        image->color = s ? color : oldColor;
    else
        image->sprite = s ? sprite : oldSprite;
}

}  // namespace sk
