// The interface sound player: one per game, plays through its own source.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/state/CommonScript.h"
#include "game/ui/ButtonTween.h"
#include "game/ui/PlaySoundEvent.h"
#include "game/ui/UIAudioManager.h"

namespace sk {
namespace {

// Checks how the interface sound player is found, kept single and silenced, by reading the
// engine's list of played clips. Sounds reach it directly through Play, from a PlaySoundEvent, or
// from a Button click with a ButtonTween beside it. The later fixture adds a CommonScript with
// bare menu and match roots: the live root decides whether menuSounds or sounds applies, and after
// LoadGame a Step has to pass before the match's rule is tested.
struct UIAudioManagerTest : ::testing::Test {
    Engine engine;
    std::shared_ptr<AudioClip> click = engine.audio.LoadClip("sounds/click");
};

TEST_F(UIAudioManagerTest, InstanceIsCreatedOnceAndPlays) {
    UIAudioManager& m = UIAudioManager::Instance();
    EXPECT_EQ(m.gameObject().name, "UIAudioManager");
    EXPECT_EQ(&UIAudioManager::Instance(), &m);
    ASSERT_TRUE(m.audioSrc);
    EXPECT_FALSE(m.audioSrc->playOnAwake);
    // A second argument of -1 still plays the clip, while a null clip is passed over, so the list
    // holds one entry and not two.
    m.Play(click, -1);
    m.Play(nullptr, 1);
    EXPECT_EQ(engine.audio.played(), (std::vector<std::string>{"sounds/click"}));
}

TEST_F(UIAudioManagerTest, ASecondPlayerRemovesItself) {
    UIAudioManager& first = engine.CreateObject("ui").AddComponent<UIAudioManager>();
    GameObject& other = engine.CreateObject("other");
    other.AddComponent<UIAudioManager>();
    // The second player gets a frame in which to go. Its object stays and is queried on the next
    // line; only the component is gone.
    engine.Step(1 / 60.f);
    EXPECT_EQ(other.GetComponent<UIAudioManager>(), nullptr);
    EXPECT_EQ(&UIAudioManager::Instance(), &first);
    // A key-frame sound goes through the same player.
    GameObject& anim = engine.CreateObject("anim");
    anim.AddComponent<PlaySoundEvent>().clip = click;
    anim.GetComponent<PlaySoundEvent>()->Event_PlaySound();
    EXPECT_EQ(engine.audio.played().size(), 1u);
}

TEST_F(UIAudioManagerTest, FoundInTheSceneWhenNoneIsRemembered) {
    // Deactivated before the component is added, so Awake has not run and the player has had no
    // chance to announce itself there. Instance has to find it by a search that includes inactive
    // objects, instead of creating another.
    GameObject& inactive = engine.CreateObject("sounds");
    inactive.SetActive(false);
    UIAudioManager& placed = inactive.AddComponent<UIAudioManager>();  // not yet awake
    EXPECT_EQ(&UIAudioManager::Instance(), &placed);
}

// The game state controller with stand-in roots, to switch between menu and match.
struct UIAudioWithRootsTest : UIAudioManagerTest {
    CommonScript* common = nullptr;
    UIAudioWithRootsTest() {
        // Makes a template builder for a given name. The inner lambda copies the name pointer, so
        // it stays usable after root has returned.
        auto root = [](const char* name) {
            return [name](Engine& e, GameObject* parent) -> GameObject& {
                return e.CreateObject(name, parent);
            };
        };
        engine.resources.RegisterTemplate("MenuController", root("MenuController"));
        engine.resources.RegisterTemplate("GameController", root("GameController"));
        common = &engine.CreateObject("Common").AddComponent<CommonScript>();
        common->sndClick = click;
    }
};

TEST_F(UIAudioWithRootsTest, MenuSoundsSwitchSilencesTheMenuOnly) {
    CommonScript::menuSounds() = false;
    common->LoadMenu(0);
    UIAudioManager::Instance().Play(click, 1);
    EXPECT_TRUE(engine.audio.played().empty());
    common->LoadGame();
    engine.Step(1 / 60.f);  // the menu root goes at the end of the frame
    UIAudioManager::Instance().Play(click, 1);
    EXPECT_EQ(engine.audio.played().size(), 1u);
}

// The count of played clips goes 1, 1, 1, 2: menu with its switch on, menu with it off, match with
// sounds still off from the start of the test, match with sounds on.
TEST_F(UIAudioWithRootsTest, ButtonClickSoundFollowsTheSwitchOfTheLiveRoot) {
    GameObject& g = engine.CreateObject("button");
    Button& button = g.AddComponent<Button>();
    g.AddComponent<ButtonTween>();
    common->LoadMenu(0);
    CommonScript::sounds() = false;  // game sounds do not matter in the menu
    button.Click();
    EXPECT_EQ(engine.audio.played().size(), 1u);
    CommonScript::menuSounds() = false;
    button.Click();
    EXPECT_EQ(engine.audio.played().size(), 1u);
    common->LoadGame();
    engine.Step(1 / 60.f);
    button.Click();  // in a match the game sounds switch decides
    EXPECT_EQ(engine.audio.played().size(), 1u);
    CommonScript::sounds() = true;
    button.Click();
    EXPECT_EQ(engine.audio.played().size(), 2u);
}

}  // namespace
}  // namespace sk
