/*
 * Drives the UI with simulated mouse, finger and scripted input and checks which object hears it.
 * Input goes through the world's frame helpers, the event system picks the topmost target that
 * accepts the pointer, and listeners count the presses, releases, clicks and drags that arrive.
 * Counters are not reset within a test, so later expectations include earlier taps. The last group
 * of tests covers automation, which finds tap points by path or label text, reads labels and runs
 * a small script.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/automation/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/ui/UiWorld.h"

namespace sk {
namespace {

using test::Centre;
using test::UiWorld;

// Counts what a button hears.
struct Probe {
    int clicks = 0, downs = 0, ups = 0;
    void Watch(Button& b) {
        // The listeners capture this, so a probe must stay at its address and outlive the last
        // event its button sends.
        b.onClick.AddListener([this] { ++clicks; });
        b.onPointerDown.AddListener([this] { ++downs; });
        b.onPointerUp.AddListener([this] { ++ups; });
    }
};

// Two buttons, B drawn over most of A: A spans x 700..1100, B 900..1300 (canvas units).
struct TwoButtons : testing::Test {
    UiWorld w;
    GameObject& ui = CreateCanvas(w.engine, "UI");
    Button& a =
        CreateButton(w.engine, ui, "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {-60, 0}, {400, 200}, "Alpha");
    Button& b =
        CreateButton(w.engine, ui, "B", {0.5f, 0.5f}, {0.5f, 0.5f}, {140, 0}, {400, 200}, "Beta");
    Probe pa, pb;
    // The canvas centre is at x 960, so A is centred on 900 and B on 1100, each reaching 200 to
    // either side. That puts x 1000 inside both, 750 in A alone and 1250 in B alone.
    glm::vec2 overlap{1000, 540}, onlyA{750, 540}, onlyB{1250, 540}, nowhere{100, 100};
    void SetUp() override {
        pa.Watch(a);
        pb.Watch(b);
    }
};

TEST_F(TwoButtons, ThePressGoesToTheTopmostTarget) {
    EXPECT_EQ(EventSystem::Raycast(w.engine, overlap), b.GetComponent<Image>());
    // The list runs from the topmost graphic down, so its first entry is the one Raycast returns.
    EXPECT_EQ(EventSystem::RaycastAll(w.engine, overlap),
              (std::vector<Graphic*>{b.GetComponent<Image>(), a.GetComponent<Image>()}));
    w.MouseTap(overlap);
    EXPECT_EQ(pb.clicks, 1);
    EXPECT_EQ(pb.downs, 1);
    EXPECT_EQ(pb.ups, 1);
    EXPECT_EQ(pa.clicks + pa.downs + pa.ups, 0);
    w.MouseTap(onlyA);
    EXPECT_EQ(pa.clicks, 1);
    w.MouseTap(nowhere);
    EXPECT_EQ(pa.clicks + pb.clicks, 2);

    // Drawing order decides: A moved last is now on top.
    a.gameObject().SetAsLastSibling();
    w.MouseTap(overlap);
    EXPECT_EQ(pa.clicks, 2);
}

TEST_F(TwoButtons, AHigherCanvasWinsWhateverTheSceneOrder) {
    GameObject& popup = CreateCanvas(w.engine, "Popup", 10);
    // First in the scene order would put the popup underneath if siblings decided between
    // canvases; its sort order of 10 has to outweigh that.
    popup.SetAsFirstSibling();
    Button& c = CreateButton(w.engine, popup, "C", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {2000, 2000},
                             "Cover");
    Probe pc;
    pc.Watch(c);
    w.MouseTap(overlap);
    EXPECT_EQ(pc.clicks, 1);
    EXPECT_EQ(pb.clicks, 0);

    // A switched-off receiver lets the pointer through its canvas.
    popup.AddComponent<CanvasRaycaster>().SetEnabled(false);
    w.MouseTap(overlap);
    EXPECT_EQ(pb.clicks, 1);
    EXPECT_FALSE(CanvasRaycaster::Receives(*popup.GetComponent<Canvas>()));
}

TEST_F(TwoButtons, AGroupThatDoesNotBlockRaycastsLetsThePressThrough) {
    AddGroup(b.gameObject()).blocksRaycasts = false;
    w.MouseTap(overlap);
    EXPECT_EQ(pa.clicks, 1);
    EXPECT_EQ(pb.clicks + pb.downs, 0);
    // AddGroup hands back the group made above instead of adding another, so this flips the same
    // flag back.
    AddGroup(b.gameObject()).blocksRaycasts = true;
    w.MouseTap(overlap);
    EXPECT_EQ(pb.clicks, 1);
}

// A card that has faded out, or been made non-interactable, but stays switched on: the pointer
// passes it, for clicks, drags and the match's own touch test alike, at any depth of groups.
TEST_F(TwoButtons, AFadedOrNonInteractableGroupLetsThePointerThrough) {
    struct Case {
        float alpha;
        bool interactable;
        bool passes;
    };
    GameObject& card =
        CreateRect(w.engine, ui, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {140, 0}, {400, 200})
            .gameObject();
    b.gameObject().SetParent(&card, false);
    // The card takes over B's old offset of 140 and B sits at its centre, so B still spans
    // 900..1300 and the shared test points stay valid.
    b.GetComponent<RectTransform>()->anchoredPosition = {0, 0};
    CanvasGroup& outer = AddGroup(card);
    CanvasGroup& inner = AddGroup(b.gameObject());
    // Alpha lets the pointer through at exactly zero; 0.001 still blocks it. A non-interactable
    // group lets it through at full alpha too.
    for (const Case c : {Case{1.0f, true, false}, Case{0.0f, true, true}, Case{0.001f, true, false},
                         Case{1.0f, false, true}, Case{0.0f, false, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "alpha " << c.alpha << " interactable " << c.interactable);
        for (bool onOuter : {true, false}) {
            CanvasGroup& g = onOuter ? outer : inner;
            CanvasGroup& other = onOuter ? inner : outer;
            // The other group goes back to its defaults, so the outcome hangs on one group at a
            // time, first the card's and then the button's own.
            other.alpha = 1.0f;
            other.interactable = true;
            g.alpha = c.alpha;
            g.interactable = c.interactable;
            // Clicks add up over all ten rounds, so each round compares against the counts it
            // started with.
            const int a0 = pa.clicks, b0 = pb.clicks;
            w.MouseTap(overlap);
            EXPECT_EQ(pa.clicks - a0, c.passes ? 1 : 0);
            EXPECT_EQ(pb.clicks - b0, c.passes ? 0 : 1);
            // This point lies off A, so the answer depends on B alone; over the overlap A would
            // keep it true.
            w.MouseMove(onlyB);
            EXPECT_EQ(EventSystem::IsPointerOverUI(w.engine), !c.passes);
        }
    }
}

TEST_F(TwoButtons, ANonInteractableButtonGetsNoClick) {
    // The button's own flag differs from a group's: B hears nothing but still stops the pointer,
    // while a non-interactable group would let it through to A.
    b.interactable = false;
    w.MouseTap(overlap);
    EXPECT_EQ(pb.clicks + pb.downs + pb.ups, 0);
    EXPECT_EQ(pa.clicks, 0);  // it still covers A
    b.interactable = true;
    AddGroup(ui).interactable = false;
    EXPECT_FALSE(b.IsInteractable());
    w.MouseTap(overlap);
    // Calling Click directly meets the same check as a tap, so the group on the canvas silences it
    // too.
    b.Click();
    EXPECT_EQ(pb.clicks, 0);
}

TEST_F(TwoButtons, PressOnOneReleaseOnAnotherClicksNeither) {
    w.MouseDown(onlyA);
    EXPECT_EQ(pa.downs, 1);
    EXPECT_TRUE(a.isPressed());
    // The release goes to the button that was pressed, wherever the pointer is by then, so A does
    // not stay stuck in its pressed state. B gets nothing, as it never saw the press.
    w.MouseUp(onlyB);
    EXPECT_EQ(pa.ups, 1);
    EXPECT_FALSE(a.isPressed());
    EXPECT_EQ(pa.clicks + pb.clicks + pb.downs, 0);
    // Released over an icon on the pressed button: still a click on it.
    Image& icon =
        CreateImage(w.engine, a.gameObject(), "Icon", {0, 0}, {0, 0}, {50, 100}, {60, 60});
    w.MouseDown(onlyA);
    w.MouseUp(Centre(*icon.rectTransform()));
    EXPECT_EQ(EventSystem::Raycast(w.engine, Centre(*icon.rectTransform())), &icon);
    EXPECT_EQ(pa.clicks, 1);
}

TEST_F(TwoButtons, ReleasingAfterTheButtonTurnedNonInteractableStillReleasesIt) {
    w.MouseDown(onlyA);
    a.interactable = false;
    // Turning the button off between press and release withholds the click but not the release.
    w.MouseUp(onlyA);
    EXPECT_EQ(pa.downs, 1);
    EXPECT_EQ(pa.ups, 1);
    EXPECT_EQ(pa.clicks, 0);
}

TEST_F(TwoButtons, AHandlerMayDestroyItsOwnObjectWhileClicked) {
    Ref<GameObject> gone(&b.gameObject());
    b.onClick.AddListener([&] { w.engine.Destroy(&b.gameObject()); });
    // This listener uses b after the one above has destroyed it, so the object has to remain
    // usable until the listeners are done; the reference reads as empty once the tap is over.
    b.onClick.AddListener([&] { b.gameObject().SetActive(false); });
    w.MouseTap(overlap);
    EXPECT_EQ(pb.clicks, 1);
    EXPECT_FALSE(gone);
    w.MouseTap(overlap);
    EXPECT_EQ(pa.clicks, 1);  // A is uncovered now
}

TEST_F(TwoButtons, AHandlerMayDestroyTheButtonOnRelease) {
    Ref<GameObject> target(&b.gameObject());
    // The release is sent before the click, so destroying the button here means the click has no
    // one left to go to.
    b.onPointerUp.AddListener([&] { w.engine.Destroy(&b.gameObject()); });
    w.MouseTap(overlap);
    EXPECT_EQ(pb.ups, 1);
    EXPECT_EQ(pb.clicks, 0);
    EXPECT_FALSE(target);
}

TEST_F(TwoButtons, AScriptedTapFeedsMouseAndFingerButClicksOnce) {
    w.ScriptTap(overlap);
    EXPECT_EQ(pb.clicks, 1);
    EXPECT_EQ(pb.downs, 1);
    // Fingers on their own, two at once, each on its own button.
    w.Frame([&](Input& in) {
        in.TouchDown(3, onlyA);
        in.TouchDown(4, onlyB);
    });
    w.Frame([&](Input& in) {
        in.TouchUp(3, onlyA);
        in.TouchUp(4, onlyB);
    });
    EXPECT_EQ(pa.clicks, 1);
    // One click from the scripted tap plus one from finger 4.
    EXPECT_EQ(pb.clicks, 2);
    // A finger down and up within one frame is still a tap.
    w.Frame([&](Input& in) {
        in.TouchDown(5, onlyA);
        in.TouchUp(5, onlyA);
    });
    EXPECT_EQ(pa.clicks, 2);
}

TEST_F(TwoButtons, IsPointerOverUIFollowsTheRoutedPointer) {
    w.MouseMove(onlyA);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(w.engine));
    w.MouseMove(nowhere);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(w.engine));
    w.Frame([&](Input& in) { in.TouchDown(2, onlyB); });
    EXPECT_TRUE(EventSystem::IsPointerOverUI(w.engine, 2));
    // The mouse was left at nowhere, so without an id the answer comes from the finger that is
    // down. An id with no pointer behind it, such as 7, gives false.
    EXPECT_TRUE(EventSystem::IsPointerOverUI(w.engine));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(w.engine, 7));
    // No frame runs between this change and the next check, so the answer has to reflect the
    // group's current state.
    AddGroup(ui).interactable = false;
    EXPECT_FALSE(EventSystem::IsPointerOverUI(w.engine, 2));
}

TEST(EventSystemTest, AMaskClipsThePointerToItsBox) {
    UiWorld w;
    GameObject& ui = CreateCanvas(w.engine, "UI");
    RectTransform& window =
        CreateRect(w.engine, ui, "Window", {0, 0}, {0, 0}, {0, 0}, {200, 200}, {0, 0});
    window.gameObject().AddComponent<Mask>();
    // Half of it sticks out to the right of the window.
    Button& wide = CreateButton(w.engine, window.gameObject(), "Wide", {0, 0}, {0, 0}, {100, 0},
                                {200, 100}, "W", 36.0f, glm::vec4(1), glm::vec4(1));
    // With the pivot at its lower left corner the button spans x 100..300, and the window ends at
    // 200. So 150 is inside both, while 250 is on the button but outside the mask. A centred pivot
    // would end the button at 200, and the last tap would miss it.
    wide.GetComponent<RectTransform>()->pivot = {0, 0};
    Probe p;
    p.Watch(wide);
    w.MouseTap({150, 50});
    EXPECT_EQ(p.clicks, 1);
    w.MouseTap({250, 50});
    EXPECT_EQ(p.clicks, 1);
    window.gameObject().GetComponent<Mask>()->SetEnabled(false);
    w.MouseTap({250, 50});
    EXPECT_EQ(p.clicks, 2);
}

// A drag handler that records what it hears.
struct DragProbe : Component, IDragHandler {
    int begins = 0, drags = 0, ends = 0;
    glm::vec2 moved{0.0f};
    void OnBeginDrag(const PointerEvent&) override { ++begins; }
    void OnDrag(const PointerEvent& e) override {
        ++drags;
        // Summing the deltas shows how much of the movement reached the handler, not just how many
        // calls did.
        moved += e.delta;
    }
    void OnEndDrag(const PointerEvent&) override { ++ends; }
};

TEST(EventSystemTest, MovingPastTheThresholdDragsTheNearestHandlerAndCancelsTheClick) {
    UiWorld w;
    GameObject& ui = CreateCanvas(w.engine, "UI");
    Image& strip = CreateImage(w.engine, ui, "Strip", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& drag = strip.gameObject().AddComponent<DragProbe>();
    // The item covers the press point but has no drag handler, so the drag has to be found on its
    // parent, the strip.
    Button& item = CreateButton(w.engine, strip.gameObject(), "Item", {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0, 0}, {300, 300}, "I");
    Probe p;
    p.Watch(item);
    glm::vec2 at(960, 540);
    w.MouseDown(at);
    w.MouseMove(at + glm::vec2(6, 0));  // within the threshold: nothing yet
    EXPECT_EQ(drag.begins, 0);
    w.MouseMove(at + glm::vec2(30, 0));
    EXPECT_EQ(drag.begins, 1);
    EXPECT_EQ(p.ups, 1);  // the button lets go when the drag takes over
    w.MouseMove(at + glm::vec2(50, 0));
    w.MouseUp(at + glm::vec2(50, 0));
    // The move that crosses the threshold counts as a begin and a drag; releasing at the same spot
    // adds no further drag.
    EXPECT_EQ(drag.drags, 2);
    EXPECT_EQ(drag.ends, 1);
    // The first 6 units, spent within the threshold, are not handed on: 30 - 6 = 24, then 50 - 30
    // = 20, 44 in all.
    EXPECT_NEAR(drag.moved.x, 44.0f, 1e-4f);
    EXPECT_EQ(p.clicks, 0);
    EXPECT_EQ(p.ups, 1);
}

// Menu canvas under a popup canvas, as the game's screens stack.
struct LocateWorld : testing::Test {
    UiWorld w;
    GameObject& menu = CreateCanvas(w.engine, "Menu");
    GameObject& popup = CreateCanvas(w.engine, "Popup", 5);
    Button& play =
        CreateButton(w.engine, menu, "PlayBtn", {0, 0}, {0, 0}, {300, 200}, {200, 100}, "Play");
    Button& shop = CreateButton(w.engine, menu, "ShopBtn", {0, 0}, {0, 0}, {600, 200}, {200, 100},
                                "<b>Shop</b>");
    Button& ok =
        CreateButton(w.engine, popup, "OkBtn", {1, 1}, {1, 1}, {-300, -200}, {200, 100}, "OK");
    // Anchored to the middle of the top edge with y pointing up, the title is centred on (960,
    // 1080 - 50) = (960, 1030).
    Label& title = CreateLabel(w.engine, popup, "Title", {0.5f, 1}, {0.5f, 1}, {0, -50}, {600, 80},
                               "Daily\nReward");
};

TEST_F(LocateWorld, ByPathOrByVisibleLabelText) {
    auto at = [&](const std::string& target) {
        return w.engine.automation.locate(w.engine, target);
    };
    // Stops the test here if nothing is found, because the next line dereferences the result.
    ASSERT_TRUE(at("Menu/PlayBtn"));
    EXPECT_EQ(*at("Menu/PlayBtn"), glm::vec2(300, 200));
    EXPECT_EQ(*at("Play"), glm::vec2(300, 200));  // the label's button centre
    EXPECT_EQ(*at("Shop"), glm::vec2(600, 200));  // markup is not part of the text
    EXPECT_EQ(*at("ok"), Centre(*ok.GetComponent<RectTransform>()));  // any case, if no exact match
    EXPECT_EQ(*at("daily reward"), glm::vec2(960, 1030));  // a label alone is tapped itself
    EXPECT_FALSE(at("Settings"));

    shop.interactable = false;
    EXPECT_FALSE(at("Shop"));
    // An invisible or non-interactable button is not offered by its text, since a tap there would
    // not reach it.
    AddGroup(play.gameObject()).alpha = 0.0f;
    EXPECT_FALSE(at("Play"));
    play.gameObject().SetActive(false);
    EXPECT_FALSE(at("Menu/PlayBtn"));
    EXPECT_TRUE(at("Popup/OkBtn/Label"));
}

TEST_F(LocateWorld, TheTopCanvasIsSearchedFirstAndExactCaseWins) {
    Button& menuOk =
        CreateButton(w.engine, menu, "MenuOk", {0, 0}, {0, 0}, {900, 200}, {200, 100}, "OK");
    Button& lowerOk =
        CreateButton(w.engine, popup, "LowerOk", {0, 0}, {0, 0}, {100, 100}, {100, 100}, "ok");
    (void)lowerOk;
    auto at = [&](const std::string& target) {
        // Dereferences without a check, so use this with targets that are known to exist.
        return *w.engine.automation.locate(w.engine, target);
    };
    EXPECT_EQ(at("OK"), Centre(*ok.GetComponent<RectTransform>()));
    EXPECT_EQ(at("ok"), glm::vec2(100, 100));
    ok.gameObject().SetActive(false);
    // The popup still holds "ok", which would match if case were ignored, yet the exact "OK" on
    // the lower canvas wins. Exact case is tried across the canvases before a looser match is
    // accepted.
    EXPECT_EQ(at("OK"), Centre(*menuOk.GetComponent<RectTransform>()));
}

TEST_F(LocateWorld, ReadTextGivesTheLabelOnTheObjectOrBelowIt) {
    auto read = [&](const char* path) {
        return w.engine.automation.readText(w.engine, *w.engine.Find(path));
    };
    EXPECT_EQ(read("Popup/Title"), "Daily\nReward");
    EXPECT_EQ(read("Menu/ShopBtn"), "Shop");
    play.gameObject().Find("Label")->SetActive(false);
    EXPECT_EQ(read("Menu/PlayBtn"), "Play");  // hidden labels still read
    // With no label on the object or below it the result is empty, which differs from a label
    // whose text is empty.
    EXPECT_FALSE(w.engine.automation.readText(w.engine, w.engine.CreateObject("Bare")));
}

TEST_F(LocateWorld, AScenarioTapsByTextAndChecksLabels) {
    int plays = 0;
    play.onClick.AddListener([&] {
        ++plays;
        title.SetText("Started");
    });
    ScriptRunner runner;
    std::ostringstream out;
    runner.SetOutput(&out);
    runner.LoadText(
        "ui",
        "tap Play\nframes 2\nexpect text Popup/Title == Started\ntap Menu/PlayBtn\nframes 2\n");
    runner.Attach(w.engine);
    // The cap of 30 frames turns a script that never ends into a failed expectation instead of a
    // hang.
    for (int i = 0; i < 30 && !runner.finished(); ++i) w.Frame();
    EXPECT_TRUE(runner.finished());
    EXPECT_FALSE(runner.failed()) << runner.failure();
    EXPECT_EQ(plays, 2);
}

}  // namespace
}  // namespace sk
