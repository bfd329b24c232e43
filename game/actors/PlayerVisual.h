// A player's look: one 512 x 512 texture painted at run time from the base texture of the
// player's race, with the clothing areas the mask marks recoloured or copied from a grand slam
// outfit. Serves the two match players and the menu's preview model.
#pragma once

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "game/state/CustomizeItem.h"

namespace sk {

class CommonScript;
class MeshRenderer;
class Random;

class PlayerVisual : public Component {
public:
    // Clothing areas; the mask's red value marks area id with (id + 1) / 17, the skin with 0.
    static constexpr int MASK_POTITKO_1 = 0;  // first wristband
    static constexpr int MASK_POTITKO_2 = 1;  // second wristband
    static constexpr int MASK_GATE = 2;       // shorts
    static constexpr int MASK_TRICKO_2 = 3;   // second shirt area (collar, cuffs)
    static constexpr int MASK_TOPANKY = 4;    // shoes
    static constexpr int MASK_TRICKO = 5;     // shirt
    static constexpr int MASK_PONOZKY = 6;    // socks
    static constexpr int MASK_CAP = 7;
    static constexpr int MASK_SKIN = 8;
    static constexpr int MASK_COUNT = 9;

    static constexpr int TEXTURE_SIZE = 512;
    static constexpr int RACE_COUNT = 6;
    static constexpr int DRESS_COUNT = 4;

    // Scene values; LoadGameTextures fills in the game's own. An empty slot is decoded on
    // first use through loadTexture, when there is one.
    std::vector<std::shared_ptr<Texture>> textureSkinTone;  // base textures by race
    std::shared_ptr<Texture> playerMask;
    std::vector<std::shared_ptr<Texture>> textureDress;  // grand slam outfits by textureID
    std::function<std::shared_ptr<Texture>(const std::string& path)> loadTexture;
    // The model's renderers; when none are given, those under this object at the first show.
    std::vector<Ref<MeshRenderer>> playerRenderer;

    // Width and height of the working texture; base, mask and outfit textures must match it.
    int textureSize = TEXTURE_SIZE;

    // The working texture, made at creation.
    std::shared_ptr<Texture> playerTexture;
    std::vector<Color32> pixMask;    // the mask, read once at creation
    std::vector<Color32> playerPix;  // the base texture in use
    std::vector<Color32> pix;        // scratch
    float maskStep = 1.0f / 17.0f;
    std::array<float, MASK_COUNT> clothMask{};

    // Creation; on a match player also links itself as the player's playerVisual.
    void Awake() override;
    // On a match player the look of its set-up: the opponent's random outfit (race 0), or the
    // profile's race and the four worn outfit items for the human.
    void Start() override;

    // Starts the look over from the base texture of race (a race without a texture is skipped).
    void LoadBaseTexture(int race);
    // Paints area id with base × color (alpha too); other pixels keep what they show. Written
    // to the working texture, shown on the model only by ApplyVisual.
    void SetClothColor(int id, const glm::vec4& color);
    // Plain items (slamID ≤ 0) paint their colour; grand slam outfits copy the area from their
    // outfit texture.
    void SetClothColor(int id, const CustomizeItem& item);
    // The same into another texture of the working texture's size.
    void SetClothColor(int id, const glm::vec4& color, Texture& target);
    void SetClothColor(int id, const CustomizeItem& item, Texture& target);
    void ApplyVisual() { UpdateMaterials(); }
    // Uploads the working texture and makes it the main texture of each renderer's first
    // material (each renderer's own copy, so two players never share a look).
    void UpdateMaterials();

    // The opponent's look: base texture of race, then cap and shorts in one colour, shirt and
    // shoes in the other, one of the two always shirtColors[0]; then shown.
    void GenerateRandomVisual(int race);
    void GenerateRandomVisual(int race, const std::vector<glm::vec4>& shirtColors, Random& random);
    // Cap, shirt, shorts and shoes of the profile's four outfit selections (not shown yet).
    void SetProfileOutfit(const CommonScript& cmn);

    // Fills whatever of textureSkinTone, playerMask and textureDress is still empty with the
    // game's textures ("textures/player/base_<race>", "textures/player/mask",
    // "textures/player/slam_<textureID>"), decoded once per game and shared by all painters.
    // The mask is read now; a race or outfit only when a look first wears it (six races and
    // four outfits at 1 MiB each, of which a match wears two or three).
    // For the builders of the player models; kept apart because it needs the image decoder.
    void LoadGameTextures();
    // The base texture of race and the outfit texture of textureID, decoded on first use;
    // null when there is none.
    const Texture* SkinToneTexture(int race);
    const Texture* DressTexture(int textureID);

    static std::string BaseTexturePath(int race);
    static std::string DressTexturePath(int textureID);
    static constexpr const char* MASK_PATH = "textures/player/mask";

private:
    // Creation on first use: another component may paint before this one has been created.
    void EnsureCreated();
    void PaintArea(int id, const glm::vec4& color, const Texture* dress, Texture& target);
    bool FitsWorkingTexture(const Texture* t) const;
    void ReadMask();

    bool created_ = false;
};

}  // namespace sk
