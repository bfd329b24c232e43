// How a surface looks: a colour, an optional texture, a specular tint and how it blends.
// Materials are shared between renderers by pointer; MeshRenderer::material() gives a
// renderer its own copy when one object must change alone (a fading temporary ball).
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace sk {

class Material {
public:
    Material() = default;
    explicit Material(std::string materialName, const glm::vec4& tint = glm::vec4(1.0f))
        : name(std::move(materialName)), color(tint) {}

    std::string name;
    glm::vec4 color{1.0f};                 // alpha counts only when transparent
    std::shared_ptr<Texture> mainTexture;  // null: plain colour
    glm::vec2 mainTextureScale{1.0f};
    glm::vec2 mainTextureOffset{0.0f};
    glm::vec4 specColor{0.0f, 0.0f, 0.0f, 1.0f};  // black: no highlight
    float shininess = 24.0f;
    bool transparent = false;  // blended, drawn after all opaque surfaces, back to front
    bool unlit = false;        // colour as it stands, no light
    bool doubleSided = false;
    // Lower draws first within its pass (opaque or transparent). Large background
    // surfaces such as the ground go late among the opaque ones, so nearer objects hide
    // their pixels before they are shaded.
    int renderQueue = 0;

    // The art pipeline's property names: "_Color", "_SpecColor". Unknown names are ignored.
    void SetColor(std::string_view property, const glm::vec4& value);
    glm::vec4 GetColor(std::string_view property) const;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

inline void Material::SetColor(std::string_view property, const glm::vec4& value) {
    if (property == "_Color")
        color = value;
    else if (property == "_SpecColor")
        specColor = value;
}

inline glm::vec4 Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color;
    if (property == "_SpecColor") return specColor;
    return glm::vec4(0.0f);
}

}  // namespace sk
