// The shipped player textures against the body layout: every rectangle carries its clothing
// area in the mask, and the base textures are painted for it. (Here with the desktop tests:
// reading the files needs the image decoder.)
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/actors/BodyUV.h"
#include "game/actors/PlayerVisual.h"

namespace sk {
namespace {

TEST(PlayerTexturesTest, ShippedTexturesFollowTheBodyLayout) {
    Log::SetQuiet(true);
    Engine engine;
    PlayerVisual* made = nullptr;
    engine.Build([&](Engine& e, GameObject* parent) -> GameObject& {
        GameObject& g = e.CreateObject("player", parent);
        made = &g.AddComponent<PlayerVisual>();
        made->LoadGameTextures();
        return g;
    });
    ASSERT_NE(made, nullptr);
    PlayerVisual& pv = *made;
    ASSERT_EQ(pv.textureSkinTone.size(), 6u);
    ASSERT_EQ(pv.textureDress.size(), 4u);
    // Races and outfits are decoded when first worn, not up front.
    for (const auto& t : pv.textureSkinTone) EXPECT_EQ(t, nullptr);
    for (const auto& t : pv.textureDress) EXPECT_EQ(t, nullptr);
    for (int race = 0; race < PlayerVisual::RACE_COUNT; ++race) {
        const Texture* t = pv.SkinToneTexture(race);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), 512);
    }
    for (int d = 0; d < PlayerVisual::DRESS_COUNT; ++d) ASSERT_NE(pv.DressTexture(d), nullptr);
    EXPECT_EQ(pv.SkinToneTexture(PlayerVisual::RACE_COUNT), nullptr);
    ASSERT_EQ(pv.pixMask.size(), 512u * 512u);

    using namespace BodyUV;
    constexpr std::uint8_t kSkin = 0, kShirt = 90, kCap = 120, kShorts = 45, kShoes = 75;
    constexpr std::uint8_t kSocks = 105, kNone = 255;
    const std::pair<UVRect, std::uint8_t> areas[] = {{CAP, kCap},
                                                     {CAP_BRIM, kCap},
                                                     {NECK, kSkin},
                                                     {HANDS, kSkin},
                                                     {WRISTBAND_1, 15},
                                                     {WRISTBAND_2, 30},
                                                     {TORSO_FRONT, kShirt},
                                                     {TORSO_BACK, kShirt},
                                                     {SLEEVE_LEFT, kShirt},
                                                     {SLEEVE_RIGHT, kShirt},
                                                     {SHIRT_TRIM, 60},
                                                     {UPPER_ARM_LEFT, kSkin},
                                                     {FOREARM_RIGHT, kSkin},
                                                     {SHORTS_FRONT, kShorts},
                                                     {SHORTS_LEG_LEFT, kShorts},
                                                     {THIGH_RIGHT, kSkin},
                                                     {SHIN_LEFT, kSkin},
                                                     {SOCK_LEFT, kSocks},
                                                     {SOCK_RIGHT, kSocks},
                                                     {SHOE_LEFT, kShoes},
                                                     {SHOE_RIGHT, kShoes}};
    for (const auto& [rect, value] : areas) {
        SCOPED_TRACE(testing::Message() << "rectangle at " << rect.x << "," << rect.y);
        EXPECT_EQ(pv.playerMask->GetPixel32(rect.x + rect.width / 2, rect.y + rect.height / 2).r,
                  value);
    }
    // The cheek is skin; the hair on top and the shoe sole are never painted.
    EXPECT_EQ(pv.playerMask->GetPixel32(HEAD.x + 100, HEAD.y + 40).r, kSkin);
    EXPECT_EQ(pv.playerMask->GetPixel32(HEAD.x + 128, HEAD.y + 124).r, kNone);
    EXPECT_EQ(pv.playerMask->GetPixel32(SHOE_LEFT.x + 64, SHOE_LEFT.y + 4).r, kNone);

    // Base clothing is a neutral near-white, so a painted colour reads as itself.
    const Color32 chest = pv.textureSkinTone[0]->GetPixel32(64, TORSO_FRONT.y + 80);
    EXPECT_GE(chest.r, 220);
    EXPECT_EQ(chest.r, chest.g);
    EXPECT_EQ(chest.g, chest.b);
    // The races differ in their skin.
    EXPECT_NE(pv.textureSkinTone[0]->GetPixel32(NECK.x + 32, NECK.y + 32),
              pv.textureSkinTone[5]->GetPixel32(NECK.x + 32, NECK.y + 32));

    // A grand slam shirt comes from its outfit texture, which has one there.
    pv.LoadBaseTexture(0);
    pv.SetClothColor(PlayerVisual::MASK_TRICKO, CustomizeItem(glm::vec4(1.0f), 0, 12));
    EXPECT_EQ(pv.playerTexture->GetPixel32(64, TORSO_FRONT.y + 80),
              pv.textureDress[0]->GetPixel32(64, TORSO_FRONT.y + 80));
    EXPECT_EQ(pv.textureDress[0]->GetPixel32(64, TORSO_FRONT.y + 80).a, 255);
}

}  // namespace
}  // namespace sk
