// Player stat formulas from racket points and profile levels, and the racket showing its parts.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/PlayerStats.h"
#include "game/actors/Racket.h"

namespace sk {
namespace {

// Checks the player's numbers and the racket's looks against values worked out by hand. The stat
// tests call PlayerStats directly and need no engine. The racket tests share a fixture that builds
// a small object tree and fills the racket's part lists; each then calls SetStats and reads the
// result back from the scene objects and renderers.
TEST(PlayerStatsTest, OpponentByDifficulty) {
    struct Case {
        int difficulty;
        float power, serve, shot, run;
    } cases[] = {{0, 0.7f, 0.7f, 0.7f, 0.8f}, {1, 1, 1, 1, 1}, {2, 1.1f, 1.1f, 1.1f, 1}};
    for (const auto& c : cases) {
        const PlayerStats s = PlayerStats::Enemy(c.difficulty);
        EXPECT_FLOAT_EQ(s.playerPower, c.power);
        EXPECT_FLOAT_EQ(s.serveBoost, c.serve);
        EXPECT_FLOAT_EQ(s.shotBoost, c.shot);
        EXPECT_FLOAT_EQ(s.runSpeed, c.run);
    }
}

// Six racket points weigh as much as one profile level, fractions kept. A level adds 0.035 power:
// 12 points and level 10 give (12 / 6 + 10) * 0.035 = 0.42. The shot is 1 plus that, the serve 1
// plus half of it, 1.21. Running starts at 0.8 and gains 0.024 a level.
TEST(PlayerStatsTest, HumanFromRacketAndProfile) {
    struct Case {
        int racketPower, racketSpeed, power, speed;
        bool boosted;
        float playerPower, shotBoost, serveBoost, runSpeed;
    } cases[] = {
        {0, 0, 0, 0, false, 0, 1, 1, 0.8f},
        {12, 0, 10, 0, false, 0.42f, 1.42f, 1.21f, 0.8f},
        {63, 59, 0, 0, false, 0.3675f, 1.3675f, 1.18375f, 0.8f + 59 / 6.0f * 0.024f},
        {0, 6, 0, 2, false, 0, 1, 1, 0.8f + 3 * 0.024f},
        // The boost adds 0.5 to the shot, a quarter of it to the serve, half of it to running.
        {12, 6, 10, 2, true, 0.42f, 1.92f, 1.335f, 0.8f + 0.25f + 3 * 0.024f},
    };
    for (const auto& c : cases) {
        const PlayerStats s =
            PlayerStats::Human(c.racketPower, c.racketSpeed, c.power, c.speed, c.boosted);
        EXPECT_NEAR(s.playerPower, c.playerPower, 1e-6f) << c.racketPower;
        EXPECT_NEAR(s.shotBoost, c.shotBoost, 1e-6f) << c.racketPower;
        EXPECT_NEAR(s.serveBoost, c.serveBoost, 1e-6f) << c.racketPower;
        EXPECT_NEAR(s.runSpeed, c.runSpeed, 1e-6f) << c.racketPower;
    }
}

// The first argument picks the stat and so the base: 3, 5, 2 and 4 for 0 to 3. Racket points count
// in full here, not as sixths: stat 1 with 63 points at level 5 gives 63 + 5 * 6 + 5 = 98.
TEST(PlayerStatsTest, ShopBarAddsSixPerLevelAndTheStatsBase) {
    EXPECT_EQ(PlayerStats::ShopBarValue(0, 0, 0), 3);
    EXPECT_EQ(PlayerStats::ShopBarValue(1, 63, 5), 63 + 30 + 5);
    EXPECT_EQ(PlayerStats::ShopBarValue(2, 59, 5), 59 + 30 + 2);
    EXPECT_EQ(PlayerStats::ShopBarValue(3, 59, 5), 59 + 30 + 4);
}

struct RacketScene : ::testing::Test {
    // Must stay the first member: root and racket are initialised from it in declaration order.
    Engine engine;
    GameObject& root = engine.CreateObject("racket_holder");
    Racket& racket = root.AddComponent<Racket>();
    MeshRenderer* frame = nullptr;
    MeshRenderer* strings = nullptr;
    MeshRenderer* strings2 = nullptr;
    std::vector<GameObject*> grips;
    std::vector<GameObject*> dampeners;

    RacketScene() {
        GameObject& model = engine.CreateObject("Racket_Model", &root);
        frame = &model.AddComponent<MeshRenderer>();
        GameObject& s = engine.CreateObject("Strings", &model);
        strings = &s.AddComponent<MeshRenderer>();
        // Nested inside the first Strings object, as both renderers have to take the strings
        // material.
        strings2 = &engine.CreateObject("Strings", &s).AddComponent<MeshRenderer>();
        GameObject& holder = engine.CreateObject("uchiti", &model);
        for (int i = 0; i < 7; ++i) {
            grips.push_back(&engine.CreateObject("grip" + std::to_string(i), &holder));
            dampeners.push_back(&engine.CreateObject("damp" + std::to_string(i), &root));
            // Dampeners are handed to the racket, while grips are only placed in the tree, so the
            // racket has to find those itself.
            racket.dampeners.emplace_back(dampeners.back());
            racket.matRacket.push_back(std::make_shared<Material>("frame" + std::to_string(i)));
            racket.matStrings.push_back(std::make_shared<Material>("strings" + std::to_string(i)));
        }
        engine.CreateObject("handle", &root);  // not a racket child: ignored
    }
    int ActiveIndex(const std::vector<GameObject*>& objs) const {
        int found = -1;
        for (int i = 0; i < static_cast<int>(objs.size()); ++i)
            if (objs[static_cast<std::size_t>(i)]->activeSelf()) found = found < 0 ? i : -2;
        return found;
    }
};

TEST_F(RacketScene, ShowsExactlyTheChosenParts) {
    // The order is grip, frame, strings, dampener; four different values make a mix-up show.
    racket.SetStats(2, 5, 3, 6);
    EXPECT_EQ(ActiveIndex(grips), 2);
    EXPECT_EQ(ActiveIndex(dampeners), 6);
    EXPECT_EQ(frame->sharedMaterial()->name, "frame5");
    EXPECT_EQ(strings->sharedMaterial()->name, "strings3");
    EXPECT_EQ(strings2->sharedMaterial()->name, "strings3");

    racket.SetStats(0, 0, 0, 0);
    EXPECT_EQ(ActiveIndex(grips), 0);
    EXPECT_EQ(ActiveIndex(dampeners), 0);
    EXPECT_EQ(frame->sharedMaterial()->name, "frame0");
    EXPECT_EQ(racket.grips.size(), 7u);  // collected afresh, not appended
    EXPECT_EQ(racket.rendFrame.size(), 1u);
}

TEST_F(RacketScene, GripOutOfRangeShowsNoGrip) {
    racket.SetStats(9, 0, 0, 0);
    EXPECT_EQ(ActiveIndex(grips), -1);
}

TEST_F(RacketScene, ShopRacketGetsAGreyHighlightOnItsOwnMaterial) {
    // Set before SetStats, the call expected to apply the highlight.
    racket.inShop = true;
    racket.SetStats(0, 4, 0, 0);
    EXPECT_EQ(frame->material()->specColor, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(racket.matRacket[4]->specColor, glm::vec4(0, 0, 0, 1));  // shared one untouched
}

}  // namespace
}  // namespace sk
