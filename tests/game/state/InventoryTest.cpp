// Outfit table and ownership, racket storage and the move of racket data saved by 1.0.5.
#include "tests/game/state/StateFixture.h"

namespace sk::test {
namespace {

using InventoryTest = StateTest;

// A returning player's save from an older version with model 5 of each kind in use.
void OldSave(KeyValueStore& store, const std::string& version) {
    store.SetInt("CharacterCreated", 1);
    store.SetString("LastVersion", version);
    // A part's value is 0 when not owned, 1 when owned and 2 when in use. The selection is stored
    // a second time under its own key, such as "player.frame", so a save must keep the two in
    // step.
    for (const char* kind : {"playerFrames", "playerGrips", "playerStrings", "playerDampeners"}) {
        store.SetInt(std::string(kind) + "[0]", 1);
        store.SetInt(std::string(kind) + "[5]", 2);
    }
    store.SetInt("player.frame", 5);
    store.SetInt("player.grip", 5);
    store.SetInt("player.strings", 5);
    store.SetInt("player.dampener", 5);
}

// The move touches three things for each kind: the value 2 goes from index 5 to 6, index 5 is
// cleared in the store too, and the selection follows. Boot also replaces LastVersion, so the old
// version has to be read before that.
TEST_F(InventoryTest, SaveOf105MovesTheTopModelToIndexSix) {
    OldSave(store(), "1.0.5");
    CommonScript& cmn = Boot();
    EXPECT_TRUE(Log::Contains("migrate from v <= 105"));
    EXPECT_EQ(cmn.frameSelected, 6);
    EXPECT_EQ(cmn.gripSelected, 6);
    EXPECT_EQ(cmn.stringsSelected, 6);
    EXPECT_EQ(cmn.dampenerSelected, 6);
    EXPECT_EQ(cmn.playerFrames, (std::array<int, 7>{1, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(cmn.playerDampeners, (std::array<int, 7>{1, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(store().GetInt("playerStrings[5]"), 0);
    EXPECT_EQ(store().GetString("LastVersion"), engine->device.appVersion);
}

TEST_F(InventoryTest, OwnedButUnusedModelMovesWithoutChangingTheSelection) {
    OldSave(store(), "1.0.4");
    // Grip 5 is merely owned and grip 0 is in use. The 1 moves to index 6 as it is, and since the
    // selection was not 5 it stays at 0.
    store().SetInt("playerGrips[5]", 1);
    store().SetInt("playerGrips[0]", 2);
    store().SetInt("player.grip", 0);
    CommonScript& cmn = Boot();
    EXPECT_EQ(cmn.gripSelected, 0);
    EXPECT_EQ(cmn.playerGrips, (std::array<int, 7>{2, 0, 0, 0, 0, 0, 1}));
}

TEST_F(InventoryTest, SaveOf110IsNotMigrated) {
    OldSave(store(), "1.1.0");
    // Drops messages left by earlier boots, which could otherwise make the check for an absent
    // message fail.
    Log::ClearRecent();
    CommonScript& cmn = Boot();
    EXPECT_FALSE(Log::Contains("migrate from v <= 105"));
    EXPECT_EQ(cmn.frameSelected, 5);
    EXPECT_EQ(cmn.playerFrames[5], 2);
    EXPECT_EQ(cmn.playerFrames[6], 0);
}

// A version turns into a number by reading its digits without the dots, so "1.0.6" is 106. An
// empty or missing LastVersion gives 0. The device's version is read at the call, as it changes
// here after Boot.
TEST_F(InventoryTest, VersionNumbers) {
    CommonScript& cmn = Boot();
    engine->device.appVersion = "1.0.6";
    EXPECT_EQ(cmn.GetCurrentVersion(), 106);
    store().SetString("LastVersion", "");
    EXPECT_EQ(cmn.GetLastVersion(), 0);
    store().DeleteKey("LastVersion");
    EXPECT_EQ(cmn.GetLastVersion(), 0);
    store().SetString("LastVersion", "1.1.0");
    EXPECT_EQ(cmn.GetLastVersion(), 110);
}

TEST_F(InventoryTest, OutfitTable) {
    CommonScript& cmn = Boot();
    ASSERT_GE(cmn.shirtColors.size(), 10u);
    // The first ten items are plain colours, with -1 for no texture and no slam. Textured items
    // such as 12 carry real ids, and item 10 shows that their colour is white.
    for (int k = 0; k < 10; ++k) {
        const CustomizeItem& item = cmn.customizeData[static_cast<std::size_t>(k)];
        EXPECT_EQ(item.color, cmn.shirtColors[static_cast<std::size_t>(k)]);
        EXPECT_EQ(item.textureID, -1);
        EXPECT_EQ(item.slamID, -1);
    }
    EXPECT_EQ(cmn.customizeData[12].textureID, 2);
    EXPECT_EQ(cmn.customizeData[12].slamID, 14);
    EXPECT_EQ(cmn.customizeData[10].color, glm::vec4(1.0f));
    EXPECT_EQ(cmn.caps, CommonScript::INITIAL_OUTFITS);
}

TEST_F(InventoryTest, OutfitsFromAStoreWithoutOutfitKeysAreAllUnowned) {
    CommonScript& cmn = Boot();
    // Keys returns a list of its own, so deleting from the store does not disturb the loop.
    for (const std::string& key : store().Keys())
        if (key.find("caps[") == 0 || key.find("shoes[") == 0) store().DeleteKey(key);
    cmn.LoadCustomizeData();
    for (int owned : cmn.caps) EXPECT_EQ(owned, 0);
    for (int owned : cmn.shoes) EXPECT_EQ(owned, 0);
    EXPECT_EQ(cmn.shirts, CommonScript::INITIAL_OUTFITS);  // still stored from the first run
}

TEST_F(InventoryTest, RacketDataRoundTrip) {
    CommonScript& cmn = Boot();
    cmn.playerStrings = {1, 0, 0, 2, 0, 1, 0};
    cmn.stringsSelected = 3;
    cmn.SaveRacketData();
    // Memory is wiped between saving and loading, so the values checked below can only come from
    // the store.
    cmn.playerStrings.fill(0);
    cmn.stringsSelected = 0;
    cmn.LoadRacketData();
    EXPECT_EQ(cmn.playerStrings, (std::array<int, 7>{1, 0, 0, 2, 0, 1, 0}));
    EXPECT_EQ(cmn.stringsSelected, 3);
    EXPECT_EQ(store().GetInt("player.strings"), 3);
}

}  // namespace
}  // namespace sk::test
