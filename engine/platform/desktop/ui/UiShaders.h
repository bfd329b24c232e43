// The one shader program of the interface. The bodies compile as GLSL 3.30 core and as
// GLSL ES 3.00: the renderer puts the matching version line in front.
#pragma once

namespace sk::ui_shaders {

inline constexpr const char* kDesktopHeader = "#version 330 core\n";
inline constexpr const char* kEmbeddedHeader = "#version 300 es\nprecision highp float;\n";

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
out vec4 vColor;
out vec4 vShape;
out vec3 vParams;
void main() {
    float sprite = mod(aParams.y, 2.0);
    vUv = sprite > 0.5 ? aUv : aUv * uAtlasTexel;
    vColor = aColor;
    vShape = aShape;
    vParams = vec3(aParams.x, sprite, step(1.5, aParams.y));
    gl_Position = vec4(aPos * uViewportScale - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kFragment = R"(
uniform sampler2D uAtlas;
uniform sampler2D uSprite;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec3 vParams;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c;
    if (vParams.y > 0.5) {
        c = texture(uSprite, vUv) * vColor;
    } else {
        c = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
    }
    if (vParams.z > 0.5) {
        float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
        c.rgb = vec3(grey);
    }
    float radius = vParams.x;
    if (radius > 0.0) {
        vec2 q = abs(vShape.xy) - vShape.zw + radius;
        float d = length(max(q, 0.0)) - radius;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = c;
}
)";

}  // namespace sk::ui_shaders
