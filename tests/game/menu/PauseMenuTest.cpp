// The pause panel: which buttons each kind of match offers, and the two sound switches.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "game/menu/PauseMenu.h"
#include "game/ui/ButtonToggle.h"
#include "tests/game/menu/ResultFixture.h"

namespace sk::test {
namespace {

// Builds the panel in code and leaves it hidden. A test sets the game state first and then
// activates the panel, since showing it is what picks the buttons, the margins and the state of
// the switches.
class PauseMenuTest : public ResultTest {
protected:
    PauseMenu& BuildPanel() {
        GameObject& canvas = CreateCanvas(*engine, "PauseCanvas", 20);
        auto& box = CreateRect(*engine, canvas, "pauseMenu", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        panel = &box.gameObject();
        // Hidden before the component is added, so the panel is not shown while its buttons are
        // still missing.
        panel->SetActive(false);
        PauseMenu& p = panel->AddComponent<PauseMenu>();
        auto& column =
            CreateRect(*engine, *panel, "buttons", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 600});
        p.vlgroup = &column.gameObject().AddComponent<VerticalLayoutGroup>();
        auto button = [&](const char* name) {
            return &CreateButton(*engine, column.gameObject(), name, {0, 0}, {0, 0}, {0, 0},
                                 {400, 100}, name)
                        .gameObject();
        };
        p.btnResume = button("btnResume");
        p.btnRetry = button("btnRetry");
        p.btnForfeit = button("btnForfeit");
        p.btnSounds = &button("btnSounds")->AddComponent<ButtonToggle>();
        p.btnMusic = &button("btnMusic")->AddComponent<ButtonToggle>();
        return p;
    }
    GameObject* panel = nullptr;
};

TEST_F(PauseMenuTest, EachKindOfMatchOffersItsButtons) {
    struct Case {
        const char* name;
        bool tutorialDone;
        bool drill;
        bool retry, forfeit;
        float margin;
    };
    // A drill is the one case with a margin: it loses the retry button but keeps forfeit, and gets
    // 50 above and below the column. The tutorial loses both buttons and still expects 0.
    for (Case c : {Case{"match", true, false, true, true, 0.0f},
                   Case{"tutorial", false, false, false, false, 0.0f},
                   Case{"drill", true, true, false, true, 50.0f}}) {
        SCOPED_TRACE(c.name);
        CommonScript& s = Boot(c.tutorialDone);
        // Has to be set before the panel is activated below, which is when the buttons are chosen.
        s.training = c.drill;
        PauseMenu& p = BuildPanel();
        // With 17 in place, the cases that expect 0 pass only if the panel writes the margin
        // itself on showing.
        p.vlgroup->padding.top = p.vlgroup->padding.bottom = 17.0f;  // left from an earlier showing
        panel->SetActive(true);
        EXPECT_TRUE(p.btnResume->activeSelf());
        EXPECT_EQ(p.btnRetry->activeSelf(), c.retry);
        EXPECT_EQ(p.btnForfeit->activeSelf(), c.forfeit);
        EXPECT_FLOAT_EQ(p.vlgroup->padding.top, c.margin);
        EXPECT_FLOAT_EQ(p.vlgroup->padding.bottom, c.margin);
    }
}

TEST_F(PauseMenuTest, SwitchesShowAndStoreTheSoundSettings) {
    Boot();
    // The two settings start out different, so switches wired the wrong way round would be
    // noticed.
    CommonScript::music() = false;
    CommonScript::sounds() = true;
    PauseMenu& p = BuildPanel();
    panel->SetActive(true);
    EXPECT_FALSE(p.btnMusic->status);
    EXPECT_TRUE(p.btnSounds->status);

    // A tap flips the switch, then the panel reads it.
    p.btnSounds->Toggle();
    // The handler takes the switch's new status, so Toggle has to come first: sounds go from on to
    // off and 0 is stored.
    p.SoundsClicked();
    EXPECT_FALSE(CommonScript::sounds());
    EXPECT_EQ(Stored("sounds"), 0);
    p.btnMusic->Toggle();
    p.MusicClicked();
    EXPECT_TRUE(CommonScript::music());
    EXPECT_EQ(Stored("music"), 1);
    // Back again, to see that the same switch also stores 1.
    p.btnSounds->Toggle();
    p.SoundsClicked();
    EXPECT_TRUE(CommonScript::sounds());
    EXPECT_EQ(Stored("sounds"), 1);
}

}  // namespace
}  // namespace sk::test
