// Where each body part lies on the player's 512 x 512 texture. The player rig maps its parts
// to these rectangles; the texture tool (tools/make_textures.py) reads this file, so the base
// textures, the clothing mask and the grand slam outfits always follow it.
//
// Rectangles are in pixels from the lower-left corner of the texture (texture coordinates
// count from the bottom). A part that goes round (head, cap crown, limbs, bands) wraps its
// rectangle once around itself: u starts and ends at the back, so the middle of the rectangle
// faces forward (for the arms and legs: outward-forward), and v runs from the lower end of the
// part to the upper. Flat parts (torso, shorts, brim, shoes) lay their front or top face over
// the whole rectangle. Keep texture coordinates at least two pixels inside a rectangle: the
// texture is filtered, and its neighbours are other parts.
#pragma once

#include <glm/glm.hpp>

namespace sk::BodyUV {

inline constexpr int SIZE = 512;

struct UVRect {
    int x, y, width, height;

    // (u0, v0, u1, v1) in 0 … 1.
    constexpr glm::vec4 uv() const {
        return {static_cast<float>(x) / SIZE, static_cast<float>(y) / SIZE,
                static_cast<float>(x + width) / SIZE, static_cast<float>(y + height) / SIZE};
    }
    // The texture coordinate of the point (s, t) of the rectangle, both 0 … 1.
    constexpr glm::vec2 At(float s, float t) const {
        return {(static_cast<float>(x) + s * static_cast<float>(width)) / SIZE,
                (static_cast<float>(y) + t * static_cast<float>(height)) / SIZE};
    }
    constexpr bool Contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

// The comment after each rectangle names the clothing area it carries.

// Head and cap. The head has the face in the middle and hair on top and at the back; the
// cap's peak has its top face in the left half and its underside in the right half.
inline constexpr UVRect HEAD{0, 384, 256, 128};       // skin
inline constexpr UVRect CAP{256, 416, 128, 96};       // cap: the crown, from the band up
inline constexpr UVRect CAP_BRIM{256, 384, 128, 32};  // cap
inline constexpr UVRect NECK{384, 448, 64, 64};       // skin
inline constexpr UVRect HANDS{448, 448, 64, 64};      // skin, both hands

// Bands round the lower forearms: the first on the racket arm (right), the second on the left.
inline constexpr UVRect WRISTBAND_1{384, 416, 128, 32};  // first wristband
inline constexpr UVRect WRISTBAND_2{384, 384, 128, 32};  // second wristband

// Shirt and arms. The sleeves go round the top of the upper arms; the trim holds the collar
// ring in its left half and the two sleeve cuffs in its right half.
inline constexpr UVRect TORSO_FRONT{0, 224, 128, 160};      // shirt: chest and belly
inline constexpr UVRect TORSO_BACK{128, 224, 128, 160};     // shirt
inline constexpr UVRect SLEEVE_LEFT{256, 320, 64, 64};      // shirt
inline constexpr UVRect SLEEVE_RIGHT{320, 320, 64, 64};     // shirt
inline constexpr UVRect SHIRT_TRIM{384, 352, 128, 32};      // second shirt area
inline constexpr UVRect UPPER_ARM_LEFT{256, 224, 64, 96};   // skin, below the sleeve
inline constexpr UVRect UPPER_ARM_RIGHT{320, 224, 64, 96};  // skin
inline constexpr UVRect FOREARM_LEFT{384, 224, 64, 128};    // skin
inline constexpr UVRect FOREARM_RIGHT{448, 224, 64, 128};   // skin

// Shorts and legs. The shorts' legs go round the top of the thighs; socks round the ankles.
inline constexpr UVRect SHORTS_FRONT{0, 128, 128, 96};       // shorts: pelvis front
inline constexpr UVRect SHORTS_BACK{128, 128, 128, 96};      // shorts
inline constexpr UVRect SHORTS_LEG_LEFT{256, 160, 64, 64};   // shorts
inline constexpr UVRect SHORTS_LEG_RIGHT{320, 160, 64, 64};  // shorts
inline constexpr UVRect THIGH_LEFT{384, 128, 64, 96};        // skin, below the shorts
inline constexpr UVRect THIGH_RIGHT{448, 128, 64, 96};       // skin
inline constexpr UVRect SHIN_LEFT{256, 32, 64, 128};         // skin, knee to ankle
inline constexpr UVRect SHIN_RIGHT{320, 32, 64, 128};        // skin
inline constexpr UVRect SOCK_LEFT{384, 64, 64, 64};          // socks
inline constexpr UVRect SOCK_RIGHT{448, 64, 64, 64};         // socks

// Shoes: the upper above, the sole (never recoloured) in the lowest quarter.
inline constexpr UVRect SHOE_LEFT{0, 0, 128, 128};     // shoes
inline constexpr UVRect SHOE_RIGHT{128, 0, 128, 128};  // shoes

// Everything else (x 256 … 384 below y 32, x 384 … 512 below y 64) is unused.

}  // namespace sk::BodyUV
