// Player looks: painting areas by the mask, grand slam outfits, the opponent's random outfit,
// the menu preview's repaint rule and badges.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/BadgePictures.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerBadge.h"
#include "game/actors/PlayerVisual.h"
#include "game/actors/PlayerVisualMenu.h"
#include "tests/game/state/StateFixture.h"

namespace sk {
namespace {

constexpr int N = 8;  // fixture textures are 8 x 8

// Mask bytes of the areas: (id + 1) × 15, the skin 0.
constexpr std::uint8_t kShirt = 90, kCap = 120, kShorts = 45, kShoes = 75, kSkin = 0;
// 91 is one above the shirt's 90, so a mask comparison with any tolerance would spill paint into
// that row. 255 stands for an area that none of the painting calls here may touch.
constexpr std::uint8_t kNone = 255, kNearShirt = 91;

// The callback runs once per pixel with that pixel's coordinates, so a fixture texture can be
// flat, striped by row or different at each position.
std::shared_ptr<Texture> Filled(std::function<Color32(int x, int y)> colour) {
    auto t = std::make_shared<Texture>(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) t->SetPixel32(x, y, colour(x, y));
    return t;
}

// Row y of the mask marks one area: 0 shirt, 1 cap, 2 shorts, 3 shoes, 4 skin, 5 unused,
// 6 a value next to the shirt's, 7 shirt again.
std::uint8_t MaskRow(int y) {
    // The whole row shares one mask value, so moving along x changes the base colour but not the
    // area. The shirt sits in rows 0 and 7, which makes it an area of two separate pieces.
    const std::uint8_t rows[N] = {kShirt, kCap, kShorts, kShoes, kSkin, kNone, kNearShirt, kShirt};
    return rows[y];
}

// Many tests sample x = 0, in the white half, because white times a colour is that colour and the
// expected value can be written down directly.
Color32 Base(int x, int y) {
    // Left half white, right half a grey with varied alpha, so products are easy to state.
    if (x < N / 2) return {255, 255, 255, 255};
    // Blue climbs from 0 in row 0 to 70 in row 7, so it fits a byte and gives each row its own
    // grey. Alpha 200 shows whether alpha is carried through the multiplication.
    return {128, 64, static_cast<std::uint8_t>(10 * y), 200};
}

struct PlayerVisualTest : ::testing::Test {
    Engine engine;

    // A painter set up before its creation, as a template would: two races, one outfit.
    PlayerVisual& MakeVisual(GameObject** objectOut = nullptr) {
        // The build callback fills this pointer while it creates the component. Textures, mask and
        // size are set inside the callback too, so they are already in place when Build returns
        // and the painter is used.
        PlayerVisual* made = nullptr;
        GameObject* root = engine.Build([&](Engine& e, GameObject* parent) -> GameObject& {
            GameObject& g = e.CreateObject("player", parent);
            PlayerVisual& pv = g.AddComponent<PlayerVisual>();
            pv.textureSize = N;
            // Race 0 gets the two-halved base and race 1 a flat grey of 100, so a single pixel
            // tells which base is loaded. A race index of 2 or more has no texture here.
            pv.textureSkinTone = {Filled(Base), Filled([](int, int) {
                                      return Color32{100, 100, 100, 255};
                                  })};
            pv.playerMask = Filled([](int, int y) { return Color32{MaskRow(y), 0, 0, 255}; });
            // Each outfit pixel holds its own coordinates, with 7 as blue, so a copied pixel
            // proves both that it came from the outfit and that it kept its position. Index 0 is
            // the sole outfit in the list.
            pv.textureDress = {Filled([](int x, int y) {
                return Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255};
            })};
            made = &pv;
            return g;
        });
        if (objectOut) *objectOut = root;
        return *made;
    }
    // Reads the texture's pixels directly, which is why a test can check paint without calling
    // ApplyVisual first.
    static Color32 At(const PlayerVisual& pv, int x, int y) {
        return pv.playerTexture->GetPixel32(x, y);
    }
};

TEST_F(PlayerVisualTest, ColourGoesExactlyIntoTheMaskedAreaOverTheBase) {
    PlayerVisual& pv = MakeVisual();
    ASSERT_EQ(pv.playerTexture->width(), N);
    pv.LoadBaseTexture(0);
    pv.SetClothColor(PlayerVisual::MASK_TRICKO, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            if (MaskRow(y) != kShirt) {
                EXPECT_EQ(At(pv, x, y), Base(x, y));  // the near value 91 included
            } else if (x < N / 2) {
                // Green is 255 × 0.5 = 127.5, which has to round up to 128; cutting off the
                // fraction would give 127 and fail.
                EXPECT_EQ(At(pv, x, y), (Color32{255, 128, 0, 255}));
            } else {
                // base × colour, alpha included
                EXPECT_EQ(At(pv, x, y), (Color32{128, 32, 0, 200}));
            }
        }
}

TEST_F(PlayerVisualTest, RecolourStartsFromTheBaseAndKeepsOtherAreas) {
    PlayerVisual& pv = MakeVisual();
    pv.LoadBaseTexture(0);
    pv.SetClothColor(PlayerVisual::MASK_CAP, glm::vec4(0, 0, 1, 1));
    pv.SetClothColor(PlayerVisual::MASK_TRICKO, glm::vec4(1, 0, 0, 1));
    // Painting over the current pixels instead of the base would multiply red by green, (255, 0,
    // 0) × (0, 1, 0), and leave the shirt black.
    pv.SetClothColor(PlayerVisual::MASK_TRICKO, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(At(pv, 0, 0), (Color32{0, 255, 0, 255}));  // second shirt colour, not a mix
    EXPECT_EQ(At(pv, 0, 1), (Color32{0, 0, 255, 255}));  // cap painted earlier stays
    pv.SetClothColor(PlayerVisual::MASK_SKIN, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(At(pv, 0, 4), (Color32{128, 128, 128, 255}));  // skin is mask value 0
    EXPECT_EQ(At(pv, 0, 5), Base(0, 5));                     // unused stays

    // A new base wipes the outfit.
    pv.LoadBaseTexture(1);
    EXPECT_EQ(At(pv, 0, 0), (Color32{100, 100, 100, 255}));
    // A race without a base texture changes nothing.
    pv.LoadBaseTexture(5);
    // Index 5 lies past the two skin tones. The call has to leave the grey of race 1 standing
    // instead of clearing the texture or reading outside the list.
    EXPECT_EQ(At(pv, 0, 0), (Color32{100, 100, 100, 255}));
}

TEST_F(PlayerVisualTest, GrandSlamItemCopiesItsOutfitWhateverItsColour) {
    PlayerVisual& pv = MakeVisual();
    pv.LoadBaseTexture(0);
    // The 0 after the colour picks the first outfit texture, while -1 in the next call marks a
    // plain item. The red is there to be ignored: tinting would turn pixel (0, 2) into (255, 0,
    // 0), but the copy gives (0, 2, 7).
    pv.SetClothColor(PlayerVisual::MASK_GATE, CustomizeItem(glm::vec4(1, 0, 0, 1), 0, 12));
    pv.SetClothColor(PlayerVisual::MASK_TOPANKY, CustomizeItem(glm::vec4(0, 0, 1, 1), -1, -1));
    for (int x = 0; x < N; ++x) {
        EXPECT_EQ(At(pv, x, 2), (Color32{static_cast<std::uint8_t>(x), 2, 7, 255}));
        EXPECT_EQ(At(pv, x, 1), Base(x, 1));  // the outfit's other areas are not copied
    }
    EXPECT_EQ(At(pv, 0, 3), (Color32{0, 0, 255, 255}));  // a plain item paints its colour
    // An outfit texture that is missing leaves the area alone.
    pv.SetClothColor(PlayerVisual::MASK_CAP, CustomizeItem(glm::vec4(1), 3, 15));
    EXPECT_EQ(At(pv, 0, 1), Base(0, 1));
}

TEST_F(PlayerVisualTest, PaintingIsShownOnlyByApplyVisualOnEachRenderersOwnMaterial) {
    GameObject* object = nullptr;
    PlayerVisual& pv = MakeVisual(&object);
    auto shared = std::make_shared<Material>("rig");
    // The renderer is attached to a child after the painter has been built, so ApplyVisual must
    // still reach renderers that were added below the player later on.
    auto& body = engine.CreateObject("body", object).AddComponent<MeshRenderer>(nullptr, shared);
    pv.LoadBaseTexture(0);
    // The version number stands for what the renderer has been told about. Painting several areas
    // leaves it alone, so a whole outfit can be put together before one ApplyVisual publishes it.
    const auto before = pv.playerTexture->version();
    pv.SetClothColor(PlayerVisual::MASK_TRICKO, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(pv.playerTexture->version(), before);  // not uploaded yet
    pv.ApplyVisual();
    EXPECT_GT(pv.playerTexture->version(), before);
    ASSERT_NE(body.material(), nullptr);
    EXPECT_EQ(body.material()->mainTexture, pv.playerTexture);
    EXPECT_EQ(shared->mainTexture, nullptr);  // the other player's material is untouched
}

TEST_F(PlayerVisualTest, OpponentOutfitTakesColourZeroAndOneDrawnColour) {
    // The eight colours all differ, so a painted pixel can be traced back to one index. At x = 0
    // the base is white and the result equals the palette entry after conversion to bytes.
    const std::vector<glm::vec4> palette = {{1, 1, 1, 1},       {0, 0, 1, 1}, {1, 0, 0, 1},
                                            {0, 1, 0, 1},       {1, 1, 0, 1}, {0, 1, 1, 1},
                                            {0.5f, 0, 0.5f, 1}, {1, 0, 1, 1}};
    PlayerVisual& pv = MakeVisual();
    bool sawHeads = false, sawTails = false, sawTwoColours = false;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // The draws in their order: the colour index, then the coin.
        Random expected(seed);
        // The result indexes the palette, so the upper bound of 8 has to be exclusive. Swapping
        // this draw with the coin below would consume the same stream differently and predict the
        // wrong outfit.
        const int a = expected.Range(0, static_cast<int>(palette.size()));
        const bool heads = expected.Range(0, 2) == 0;
        // A second generator with the same seed replays the stream just read, so the painter
        // should meet the same index and coin as the prediction.
        Random random(seed);
        pv.GenerateRandomVisual(0, palette, random);

        const Color32 zero = ToColor32(palette[0]), drawn = ToColor32(palette[a]);
        // The coin decides which pair wears colour zero: on heads the cap and shorts take it and
        // the shirt and shoes take the drawn colour, on tails the other way round.
        const Color32 capShorts = heads ? zero : drawn, shirtShoes = heads ? drawn : zero;
        EXPECT_EQ(At(pv, 0, 1), capShorts);               // cap
        EXPECT_EQ(At(pv, 0, 2), capShorts);               // shorts
        EXPECT_EQ(At(pv, 0, 0), shirtShoes);              // shirt
        EXPECT_EQ(At(pv, 0, 3), shirtShoes);              // shoes
        EXPECT_EQ(At(pv, 0, 4), Base(0, 4));              // skin keeps the base
        // Equal next values show that both generators stand at the same place. An extra or missing
        // draw would shift whatever uses the same generator afterwards.
        EXPECT_EQ(random.NextU32(), expected.NextU32());  // exactly two draws
        (heads ? sawHeads : sawTails) = true;
        sawTwoColours = sawTwoColours || a != 0;
    }
    // When the drawn index is 0 both pairs look alike and the coin leaves no trace. These flags
    // make sure the seeds covered both coin sides and at least one outfit with two different
    // colours.
    EXPECT_TRUE(sawHeads && sawTails && sawTwoColours);
}

// The menu preview repaints only for a new race.
struct PlayerVisualMenuTest : test::StateTest {};

TEST_F(PlayerVisualMenuTest, PreviewRepaintsWhenTheRaceChangedNotTheOutfit) {
    CommonScript& cmn = Boot();
    cmn.player.race = 0;
    cmn.capSelected = cmn.shirtSelected = cmn.shortsSelected = cmn.shoesSelected = 2;
    int repaints = 0;
    PlayerVisual* pv = nullptr;
    PlayerVisualMenu* menu = nullptr;
    GameObject* preview = engine->Build([&](Engine& e, GameObject* parent) -> GameObject& {
        GameObject& g = e.CreateObject("preview", parent);
        pv = &g.AddComponent<PlayerVisual>();
        pv->textureSize = N;
        pv->textureSkinTone = {Filled(Base), Filled([](int, int) {
                                   return Color32{100, 100, 100, 255};
                               })};
        pv->playerMask = Filled([](int, int y) { return Color32{MaskRow(y), 0, 0, 255}; });
        menu = &g.AddComponent<PlayerVisualMenu>();
        // The callback is set before the object is finished, so the repaint made on first showing
        // is counted and the counter reads 1 right after Build.
        menu->onRepainted = [&] { ++repaints; };
        return g;
    });
    ASSERT_NE(preview, nullptr);
    // The expected pixel is worked out as the painter does it: base times item colour in floating
    // point, then one conversion to bytes.
    const Color32 shirt2 = ToColor32(ToColor(Base(0, 0)) * cmn.customizeData[2].color);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(menu->lastRace, 0);
    EXPECT_EQ(pv->playerTexture->GetPixel32(0, 0), shirt2);

    // The outfit screen changed the shirt (and painted it itself): showing again keeps it.
    cmn.shirtSelected = 3;
    // Switching the object off and on is how the menu shows the preview again. The race still
    // equals lastRace, so the texture keeps item 2's colour although item 3 is now selected.
    preview->SetActive(false);
    preview->SetActive(true);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(pv->playerTexture->GetPixel32(0, 0), shirt2);

    // A new face: the new base and the worn outfit.
    cmn.player.race = 1;
    // Race 1 now differs from the remembered 0, so this showing repaints. It also picks up shirt
    // 3, which was selected earlier without causing a repaint.
    preview->SetActive(false);
    preview->SetActive(true);
    EXPECT_EQ(repaints, 2);
    EXPECT_EQ(menu->lastRace, 1);
    const Color32 grey{100, 100, 100, 255};
    EXPECT_EQ(pv->playerTexture->GetPixel32(0, 0),
              ToColor32(ToColor(grey) * cmn.customizeData[3].color));
    EXPECT_EQ(pv->playerTexture->GetPixel32(0, 4), grey);
}

TEST_F(PlayerVisualMenuTest, MatchPlayersGetTheirLookAtTheStart) {
    CommonScript& cmn = Boot();
    cmn.player.race = 1;
    cmn.capSelected = 4;
    cmn.shirtSelected = 11;  // a grand slam shirt
    cmn.shortsSelected = 2;
    cmn.shoesSelected = 0;
    auto make = [&](bool ai) {
        PlayerVisual* pv = nullptr;
        engine->Build([&](Engine& e, GameObject* parent) -> GameObject& {
            GameObject& g = e.CreateObject(ai ? "enemy" : "player", parent);
            // The player component is added before its visual, and the AI flag is set before
            // Start, which must choose between the profile's outfit and a random one.
            g.AddComponent<Player>().AI = ai;
            pv = &g.AddComponent<PlayerVisual>();
            pv->textureSize = N;
            pv->textureSkinTone = {Filled(Base), Filled([](int, int) {
                                       return Color32{100, 100, 100, 255};
                                   })};
            pv->playerMask = Filled([](int, int y) { return Color32{MaskRow(y), 0, 0, 255}; });
            // The two outfits are flat and different, so one pixel names the outfit used: (1, 2,
            // 3) for index 0 and (4, 5, 6) for index 1, which is the one shirt 11 must select.
            pv->textureDress = {Filled([](int, int) {
                                    return Color32{1, 2, 3, 255};
                                }),
                                Filled([](int, int) {
                                    return Color32{4, 5, 6, 255};
                                })};
            return g;
        });
        EXPECT_EQ(pv->GetComponent<Player>()->playerVisual.get(), pv);
        pv->Start();  // as the first frame would, without running a match
        return pv;
    };
    const Color32 grey{100, 100, 100, 255};
    // Race 1 has a flat base of 100 in every channel, so a worn plain item must show as that grey
    // multiplied by the item's colour.
    auto times = [&](int item) { return ToColor32(ToColor(grey) * cmn.customizeData[item].color); };
    PlayerVisual* human = make(false);
    EXPECT_EQ(human->playerTexture->GetPixel32(0, 1), times(4));                 // cap
    EXPECT_EQ(human->playerTexture->GetPixel32(0, 0), (Color32{4, 5, 6, 255}));  // slam 11
    EXPECT_EQ(human->playerTexture->GetPixel32(0, 2), times(2));                 // shorts
    EXPECT_EQ(human->playerTexture->GetPixel32(0, 3), times(0));                 // shoes
    EXPECT_EQ(human->playerTexture->GetPixel32(0, 4), grey);                     // skin

    // The opponent: race 0 whatever the profile, one of its two colours shirtColors[0].
    PlayerVisual* enemy = make(true);
    const Color32 zero = ToColor32(cmn.shirtColors[0]);
    const Color32 cap = enemy->playerTexture->GetPixel32(0, 1);
    const Color32 shirt = enemy->playerTexture->GetPixel32(0, 0);
    EXPECT_EQ(enemy->playerTexture->GetPixel32(0, 2), cap);
    EXPECT_EQ(enemy->playerTexture->GetPixel32(0, 3), shirt);
    // The coin is not fixed here, so either pair may wear colour zero. The two checks above tie
    // shorts to cap and shoes to shirt, which leaves these two pixels to stand for the whole
    // outfit.
    EXPECT_TRUE(cap == zero || shirt == zero);
    // Row 4 is skin and white on the race 0 base; had the opponent followed the profile's race 1,
    // it would be grey 100.
    EXPECT_EQ(enemy->playerTexture->GetPixel32(0, 4), Base(0, 4));
}

// A menu root holding the badge pictures, as the menu's controller does.
struct FakeMenuRoot : Component, BadgePictures {};

// The members are initialised from top to bottom, and each object needs the engine or the parent
// declared above it, so their order must be kept.
struct PlayerBadgeTest : ::testing::Test {
    Engine engine;
    GameObject& root = engine.CreateObject("menu");
    // The fixture does not hand these pictures to the badge, which has to find them for itself.
    FakeMenuRoot& pictures = root.AddComponent<FakeMenuRoot>();
    GameObject& badgeObject = engine.CreateObject("badge", &root);
    PlayerBadge& badge = badgeObject.AddComponent<PlayerBadge>();
    Image& frame = engine.CreateObject("frame", &badgeObject).AddComponent<Image>();
    Image& mask = engine.CreateObject("mask", &badgeObject).AddComponent<Image>();
    Image& portrait = engine.CreateObject("portrait", &badgeObject).AddComponent<Image>();
    Label& name = engine.CreateObject("name", &badgeObject).AddComponent<Label>();

    // The sprites carry no image. Their names are enough to tell which list and which index the
    // badge chose.
    static std::shared_ptr<Sprite> Named(std::string n) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(n);
        return s;
    }
    void SetUp() override {
        pictures.badgeSprites = {Named("frame0"), Named("frame1"), Named("frame2")};
        pictures.playerSprites = {Named("p0"), Named("p1")};
        pictures.playerSprite_silhouette = Named("silhouette");
        badge.sprBadge = &frame;
        badge.badgeMask = &mask;
        badge.sprPlayer = &portrait;
        badge.txtName = &name;
    }
};

TEST_F(PlayerBadgeTest, ShowsFramePortraitAndBoldSurname) {
    badge.SetValues(2, 1, "Milan", "KOV");
    EXPECT_EQ(frame.sprite->name, "frame2");
    EXPECT_EQ(mask.sprite->name, "frame2");
    EXPECT_EQ(portrait.sprite->name, "p1");
    EXPECT_EQ(name.text(), "Milan <b>KOV</b>");
    EXPECT_EQ(name.plainText(), "Milan KOV");

    // Portrait -1 is no index into the two pictures and has to select the silhouette. Going from
    // frame 2 back to 0 also shows that a badge can be filled again.
    badge.SetValues(0, -1, "Round 3", "");
    EXPECT_EQ(frame.sprite->name, "frame0");
    EXPECT_EQ(portrait.sprite->name, "silhouette");
    EXPECT_EQ(name.text(), "Round 3 <b></b>");
}

TEST_F(PlayerBadgeTest, ShadeGreysPictureFrameAndName) {
    // The name is dimmed less than the pictures, 0.8 against 0.5. Removing the shade puts all
    // three back to full white.
    badge.ToggleShade(true);
    EXPECT_EQ(portrait.color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(frame.color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(name.color, glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    badge.ToggleShade(false);
    EXPECT_EQ(portrait.color, glm::vec4(1.0f));
    EXPECT_EQ(frame.color, glm::vec4(1.0f));
    EXPECT_EQ(name.color, glm::vec4(1.0f));
}

TEST_F(PlayerBadgeTest, HighlightSweepsToTwiceTheHeightAndEndsSmaller) {
    auto& box = badgeObject.AddComponent<RectTransform>();
    box.SetSize(200, 100);
    Image& stripe = engine.CreateObject("light", &badgeObject).AddComponent<Image>();
    // The odd start of x = 5 makes the later reset to 0 visible, and y = 50 shows that the stripe
    // rests during the wait.
    stripe.transform().localPosition = glm::vec3(5, 50, 0);
    badge.light = &stripe;
    TaskHandle h = badge.StartCoroutine(badge.AnimateMask());
    // 119 steps of 1/60 s make about 1.98 s, just short of the wait.
    for (int i = 0; i < 119; ++i) engine.Step(1 / 60.f);  // still in the 2 s wait
    EXPECT_EQ(stripe.transform().localPosition.y, 50.0f);
    engine.Step(1 / 60.f);
    // The second step brings the time to about 2.02 s, so the check does not depend on 120 rounded
    // float steps adding up to exactly 2 s.
    engine.Step(1 / 60.f);
    EXPECT_EQ(stripe.transform().localPosition.x, 0.0f);  // reset to the badge's origin
    // The sweep has barely begun, so the stripe must still be well below its end at 200 and not
    // have jumped there.
    EXPECT_LT(stripe.transform().localPosition.y, 180.0f);
    // The limit of 600 frames, about 10 s, turns a coroutine that does not finish into a failed
    // check instead of an endless loop.
    for (int i = 0; i < 600 && h.running(); ++i) engine.Step(1 / 60.f);
    EXPECT_FALSE(h.running());
    // The end is twice the badge's height, 2 × 100 = 200. The exact comparison needs the sweep to
    // land on that value, not stop at the last frame's position near it.
    EXPECT_EQ(stripe.transform().localPosition.y, 200.0f);
    EXPECT_EQ(stripe.transform().localScale, glm::vec3(0.8f));
}

}  // namespace
}  // namespace sk
