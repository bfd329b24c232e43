/*
 * Paints a player's outfit in memory and puts the result on the model. LoadBaseTexture copies a
 * race's base texture into playerPix and the working texture, the SetClothColor overloads lead
 * into PaintArea, which rewrites the pixels whose mask red value matches the area, and
 * UpdateMaterials uploads the texture and hands it to the renderers. The base has to be loaded
 * first, since it overwrites earlier painting and supplies the pixels that recolouring multiplies.
 * Start runs this chain for either a random opponent or the stored profile.
 */
#include "game/actors/PlayerVisual.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "game/actors/Player.h"
#include "game/state/CommonScript.h"

namespace sk {

bool PlayerVisual::FitsWorkingTexture(const Texture* t) const {
    return t && t->width() == textureSize && t->height() == textureSize;
}

void PlayerVisual::Awake() {
    EnsureCreated();
    if (Player* player = GetComponent<Player>()) player->playerVisual = this;
}

void PlayerVisual::Start() {
    const Player* player = GetComponent<Player>();
    if (!player) return;
    if (player->AI) {
        GenerateRandomVisual(0);
        return;
    }
    const CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    LoadBaseTexture(cmn->player.race);
    SetProfileOutfit(*cmn);
    ApplyVisual();
}

void PlayerVisual::EnsureCreated() {
    if (created_) return;
    created_ = true;
    // The stored value is the marker as a fraction of 255. Area 2 gets 3/17, which is 45 as a
    // byte; neighbouring areas lie 15 apart.
    for (int id = 0; id < MASK_COUNT; ++id)
        clothMask[id] = id == MASK_SKIN ? 0.0f : static_cast<float>(id + 1) * maskStep;

    playerTexture = std::make_shared<Texture>(textureSize, textureSize);
    playerTexture->name = gameObject().name + " look";
    playerTexture->wrap = Texture::Wrap::Clamp;
    ReadMask();
}

void PlayerVisual::ReadMask() {
    // If the mask does not fit, pixMask keeps its old contents. While it is empty, PaintArea's
    // size check turns painting into a no-op.
    if (FitsWorkingTexture(playerMask.get()))
        pixMask = playerMask->GetPixels32();
    else
        Log::Warn("player mask missing or not " + std::to_string(textureSize) + " square");
}

namespace {
const Texture* Slot(std::vector<std::shared_ptr<Texture>>& slots, int index,
                    const std::function<std::shared_ptr<Texture>(const std::string&)>& load,
                    const std::string& path) {
    if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
    std::shared_ptr<Texture>& slot = slots[static_cast<std::size_t>(index)];
    // A load that returns null leaves the slot empty, so the next request tries again.
    if (!slot && load) slot = load(path);
    return slot.get();
}
}  // namespace

const Texture* PlayerVisual::SkinToneTexture(int race) {
    return Slot(textureSkinTone, race, loadTexture, BaseTexturePath(race));
}

const Texture* PlayerVisual::DressTexture(int textureID) {
    return Slot(textureDress, textureID, loadTexture, DressTexturePath(textureID));
}

void PlayerVisual::LoadBaseTexture(int race) {
    EnsureCreated();
    const Texture* base = SkinToneTexture(race);
    if (!FitsWorkingTexture(base)) {
        Log::Warn("no base texture for race " + std::to_string(race));
        return;
    }
    // playerPix stays unpainted while playerTexture collects the outfit, so a second recolouring
    // of an area replaces the first colour instead of multiplying with it.
    playerPix = base->GetPixels32();
    playerTexture->SetPixels32(playerPix);
}

void PlayerVisual::SetClothColor(int id, const glm::vec4& color) {
    EnsureCreated();
    SetClothColor(id, color, *playerTexture);
}

void PlayerVisual::SetClothColor(int id, const CustomizeItem& item) {
    EnsureCreated();
    SetClothColor(id, item, *playerTexture);
}

void PlayerVisual::SetClothColor(int id, const glm::vec4& color, Texture& target) {
    EnsureCreated();
    PaintArea(id, color, nullptr, target);
}

void PlayerVisual::SetClothColor(int id, const CustomizeItem& item, Texture& target) {
    EnsureCreated();
    if (item.slamID <= 0) {
        PaintArea(id, item.color, nullptr, target);
        return;
    }
    const Texture* dress = DressTexture(item.textureID);
    // Without a fitting outfit texture the area keeps its present pixels.
    if (!FitsWorkingTexture(dress)) return;
    PaintArea(id, item.color, dress, target);
}

void PlayerVisual::PaintArea(int id, const glm::vec4& color, const Texture* dress,
                             Texture& target) {
    if (id < 0 || id >= MASK_COUNT) return;
    const std::size_t count =
        static_cast<std::size_t>(target.width()) * static_cast<std::size_t>(target.height());
    // Recolouring starts from the base pixels, so it needs a base of the same size.
    if (pixMask.size() != count || (!dress && playerPix.size() != count)) return;
    // Rounding matters here: 3/17 * 255 can land just under 45 in float, and truncation would then
    // match no pixel of the area.
    const auto marker = static_cast<std::uint8_t>(std::lround(clothMask[id] * 255.0f));
    // The whole target is copied first because the whole buffer is written back below; pixels
    // outside the area must carry their current values.
    pix = target.GetPixels32();
    if (dress) {
        const std::vector<Color32>& from = dress->GetPixels32();
        for (std::size_t i = 0; i < count; ++i)
            if (pixMask[i].r == marker) pix[i] = from[i];
    } else {
        // Each channel of base × colour depends on that channel alone: a table of the 256
        // results per channel, made the same way, paints the area without a float per pixel.
        std::array<Color32, 256> tint;
        // The counter is an int because a byte could not reach 256 to end the loop.
        for (int v = 0; v < 256; ++v) {
            const auto b = static_cast<std::uint8_t>(v);
            tint[static_cast<std::size_t>(v)] = ToColor32(ToColor(Color32{b, b, b, b}) * color);
        }
        for (std::size_t i = 0; i < count; ++i)
            if (pixMask[i].r == marker) {
                const Color32 p = playerPix[i];
                pix[i] = {tint[p.r].r, tint[p.g].g, tint[p.b].b, tint[p.a].a};
            }
    }
    target.SetPixels32(pix);
}

void PlayerVisual::UpdateMaterials() {
    EnsureCreated();
    playerTexture->Apply();
    // The search runs only while the list is empty, so once it is filled, renderers added to the
    // model later are not picked up.
    if (playerRenderer.empty())
        for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true))
            playerRenderer.emplace_back(r);
    for (const Ref<MeshRenderer>& r : playerRenderer)
        if (MeshRenderer* renderer = r.get())
            if (Material* m = renderer->material()) m->mainTexture = playerTexture;
}

void PlayerVisual::GenerateRandomVisual(int race) {
    static const std::vector<glm::vec4> none;
    const CommonScript* cmn = CommonScript::i();
    GenerateRandomVisual(race, cmn ? cmn->shirtColors : none, engine().random);
}

void PlayerVisual::GenerateRandomVisual(int race, const std::vector<glm::vec4>& shirtColors,
                                        Random& random) {
    // The result indexes shirtColors directly, so this relies on Range leaving out its upper
    // bound. Swapping this draw with the one below would change which looks a given random
    // sequence produces.
    const int a = random.Range(0, static_cast<int>(shirtColors.size()));
    LoadBaseTexture(race);
    if (!shirtColors.empty()) {
        // With a = 3 and heads true, cap and shorts take colour 0 and shirt and shoes colour 3;
        // heads false swaps them. With a = 0 all four areas share colour 0.
        const bool heads = random.Range(0, 2) == 0;
        const glm::vec4& plain = shirtColors.front();
        const glm::vec4& drawn = shirtColors[static_cast<std::size_t>(a)];
        const glm::vec4& capAndShorts = heads ? plain : drawn;
        const glm::vec4& shirtAndShoes = heads ? drawn : plain;
        SetClothColor(MASK_CAP, capAndShorts);
        SetClothColor(MASK_GATE, capAndShorts);
        SetClothColor(MASK_TRICKO, shirtAndShoes);
        SetClothColor(MASK_TOPANKY, shirtAndShoes);
    }
    UpdateMaterials();
}

// A selection outside customizeData is skipped, leaving that area as the base texture shows it.
void PlayerVisual::SetProfileOutfit(const CommonScript& cmn) {
    const std::pair<int, int> worn[] = {{MASK_CAP, cmn.capSelected},
                                        {MASK_TRICKO, cmn.shirtSelected},
                                        {MASK_GATE, cmn.shortsSelected},
                                        {MASK_TOPANKY, cmn.shoesSelected}};
    for (auto [area, item] : worn)
        if (item >= 0 && item < static_cast<int>(cmn.customizeData.size()))
            SetClothColor(area, cmn.customizeData[static_cast<std::size_t>(item)]);
}

}  // namespace sk
