// The debug actions and the game state's automation: calls, the store verb and the dump.
#include "engine/store/MemoryStore.h"
#include "game/state/ResetPrefs.h"
#include "tests/game/state/StateFixture.h"

namespace sk::test {
namespace {

// Each action gets a fresh store holding just its own key, so a final size of one proves that the
// action wrote nowhere else.
TEST(ResetPrefsTest, EachActionWritesItsKey) {
    struct Case {
        const char* action;
        const char* key;
        int value;
    };
    const Case cases[] = {
        {"GiveMoney", "playerMoney", 50000000},
        {"Set0Money", "playerMoney", 0},
        {"ResetOnboarding", "MenuOnboardingCompleted", 0},
        {"SetGermanLanguage", "language", 1},
        {"Lock1stSlam", "cupData[12].locked", 1},
        {"Set20thDayReward", "reward", 20},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        // 777 differs from every expected value, the zeros included, so an action that does
        // nothing cannot pass.
        store.SetInt(c.key, 777);
        EXPECT_TRUE(ResetPrefs::Apply(store, c.action));
        EXPECT_EQ(store.GetInt(c.key), c.value) << c.action;
        EXPECT_EQ(store.Keys().size(), 1u) << c.action;
    }
    MemoryStore store;
    store.SetInt("playerMoney", 5);
    store.SetString("playerFN", "Ana");
    // Reset clears the whole store, whatever the type of the entry, while an unknown action name
    // is reported by returning false.
    EXPECT_TRUE(ResetPrefs::Apply(store, "Reset"));
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(ResetPrefs::Apply(store, "Explode"));
}

using AutomationTest = StateTest;

// The reset touches the store and leaves the running controller alone. The next load finds no
// CharacterCreated and no money, so it takes the first-run path with 200 coins and start mode 5.
TEST_F(AutomationTest, ResetTakesEffectAtTheNextLoad) {
    // The store has to be filled before booting, since the controller reads it while it is being
    // created.
    store().SetInt("CharacterCreated", 1);
    store().SetInt("playerMoney", 900);
    CommonScript& cmn = BootAndStart();
    const Automation::Operation* reset = engine->automation.FindCall("CommonScript.ResetPrefs");
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ((*reset)(*engine, {}), "");
    EXPECT_FALSE(store().HasKey("playerMoney"));
    EXPECT_EQ(cmn.playerMoney, 900);  // in memory until loaded again
    engine->LoadScene(kMainScene);
    EXPECT_EQ(CommonScript::i()->playerMoney, 200);
    EXPECT_EQ(CommonScript::i()->startMode, 5);
}

// Without a third argument the verb picks the type from the text: 12 becomes an int, 1.5 a float
// and anything else a string. A third argument forces the type, so "12" can be kept as text. A
// value that doesn't fit the forced type gives an error and writes nothing.
TEST_F(AutomationTest, StoreVerbTypesItsValue) {
    const Automation::Verb* set = engine->automation.FindVerb("set-store");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ((*set)(*engine, {"a", "12"}).error, "");
    EXPECT_EQ((*set)(*engine, {"b", "1.5"}).error, "");
    EXPECT_EQ((*set)(*engine, {"c", "Ana"}).error, "");
    EXPECT_EQ((*set)(*engine, {"d", "12", "string"}).error, "");
    EXPECT_NE((*set)(*engine, {"e", "x", "int"}).error, "");
    EXPECT_EQ(store().TypeOf("a"), KeyValueStore::Type::Int);
    EXPECT_EQ(store().TypeOf("b"), KeyValueStore::Type::Float);
    EXPECT_EQ(store().GetString("c"), "Ana");
    EXPECT_EQ(store().GetString("d"), "12");
    EXPECT_FALSE(store().HasKey("e"));
}

// A call returns an error text, and an empty one means success. The store starts empty, so this is
// a first run: the match root is open and the player has 200 coins, which EarnMoney raises to 250.
TEST_F(AutomationTest, CallsValuesAndDump) {
    BootAndStart();
    EXPECT_EQ(Value("root"), "match");
    const Automation::Operation* loadMenu = engine->automation.FindCall("CommonScript.LoadMenu");
    ASSERT_NE(loadMenu, nullptr);
    EXPECT_EQ((*loadMenu)(*engine, {"15"}), "");
    EXPECT_EQ(Value("root"), "menu");
    EXPECT_EQ(Value("menuMode"), "15");
    EXPECT_NE((*loadMenu)(*engine, {"x"}), "");
    EXPECT_EQ((*engine->automation.FindCall("CommonScript.EarnMoney"))(*engine, {"50"}), "");
    EXPECT_EQ(Value("playerMoney"), "250");
    const std::string dump = (*engine->automation.FindDump("state"))(*engine);
    // The leading spaces and the line break are part of the search, so a longer name or a value
    // such as 2500 would not match.
    EXPECT_NE(dump.find("  root = menu\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  playerMoney = 250\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("cupData[15] = \"UNITED STATES\" locked 1"), std::string::npos) << dump;
}

}  // namespace
}  // namespace sk::test
