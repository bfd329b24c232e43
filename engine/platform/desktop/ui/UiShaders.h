// The shader programs of the interface. The bodies compile as GLSL 3.30 core and as
// GLSL ES 3.00: the renderer puts the matching version line in front, then the defines of
// the variant a batch needs. A software rasteriser runs every line of a fragment shader for
// every pixel, branches or not, so a plain box must not pay for a picture's sampling.
#pragma once

namespace sk::ui_shaders {

inline constexpr const char* kDesktopHeader = "#version 330 core\n";
inline constexpr const char* kEmbeddedHeader = "#version 300 es\nprecision highp float;\n";

// What a batch's fragments need; a variant is any mix of these.
inline constexpr unsigned kGlyph = 1;   // coverage from the glyph atlas
inline constexpr unsigned kSprite = 2;  // colours from a picture
inline constexpr unsigned kRound = 4;   // rounded corners on some of its quads
inline constexpr unsigned kGrey = 8;    // greyscale on some of its quads
inline constexpr unsigned kVariantCount = 16;
inline constexpr unsigned kKindMask = kGlyph | kSprite;
// Not a shader: a batch of fully opaque quads, drawn without blending.
inline constexpr unsigned kOpaque = 16;

// Every quad has one colour, size, radius and flags at all its corners, so those are flat:
// nothing to interpolate per pixel.
// aPos: framebuffer pixels. aUv: atlas texels for glyphs and boxes, 0..1 for sprites.
// aShape: position from the element's centre and its half size, in pixels (rounded
// corners). aParams: corner radius in pixels, and flags (1 sprite texture, 2 greyscale).
inline constexpr const char* kVertex = R"(
uniform vec2 uViewportScale;
uniform vec2 uAtlasTexel;
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aParams;
out vec2 vUv;
flat out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec2 vParams;
void main() {
    float sprite = mod(aParams.y, 2.0);
    vUv = sprite > 0.5 ? aUv : aUv * uAtlasTexel;
    vColor = aColor;
    vLocal = aShape.xy;
    vHalf = aShape.zw;
    vParams = vec2(aParams.x, step(1.5, aParams.y));
    gl_Position = vec4(aPos * uViewportScale - 1.0, 0.0, 1.0);
}
)";

// Greyscale and corners stay per quad inside a variant that has them, since a batch may
// mix quads with and without.
inline constexpr const char* kFragment = R"(
#if defined(SPRITE)
uniform sampler2D uSprite;
#elif defined(GLYPH)
uniform sampler2D uAtlas;
#endif
in vec2 vUv;
flat in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec2 vParams;
layout(location = 0) out vec4 fragColor;
void main() {
#if defined(SPRITE)
    vec4 c = texture(uSprite, vUv) * vColor;
#elif defined(GLYPH)
    vec4 c = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
#else
    vec4 c = vColor;
#endif
#if defined(GREY)
    if (vParams.y > 0.5) {
        float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
        c.rgb = vec3(grey);
    }
#endif
#if defined(ROUND)
    float radius = vParams.x;
    if (radius > 0.0) {
        vec2 q = abs(vLocal) - vHalf + radius;
        float d = length(max(q, 0.0)) - radius;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
#endif
    fragColor = c;
}
)";

}  // namespace sk::ui_shaders
