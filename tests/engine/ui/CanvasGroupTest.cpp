/*
 * Checks how settings on nested canvas groups combine on the way up from an image, when a graphic
 * counts as visible, and how a label turns markup into plain text and runs. The group and
 * visibility tests build the same small tree and then change it step by step, so an expectation
 * depends on the state the earlier lines left behind.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/ui/UiWorld.h"

namespace sk {
namespace {

using test::UiWorld;

// UI / Panel (group) / Row (group) / Icon (image)
struct GroupTree {
    // The world comes first because members are initialised in declaration order: the references
    // below are built through w.engine, and a parent must exist before its child.
    UiWorld w;
    GameObject& ui = CreateCanvas(w.engine, "UI");
    GameObject& panel =
        CreateRect(w.engine, ui, "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject();
    GameObject& row =
        CreateRect(w.engine, panel, "Row", {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject();
    Image& icon = CreateImage(w.engine, row, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    CanvasGroup& panelGroup = AddGroup(panel);
    CanvasGroup& rowGroup = AddGroup(row);
};

TEST(CanvasGroupTest, AlphaMultipliesUpToAGroupThatIgnoresItsParents) {
    GroupTree t;
    t.panelGroup.alpha = 0.5f;
    t.rowGroup.alpha = 0.4f;
    t.icon.color.a = 0.5f;
    // Both groups multiply, 0.5 * 0.4 = 0.2. The image's own alpha stays out of this figure and
    // enters in EffectiveColor, 0.2 * 0.5 = 0.1.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(t.icon.gameObject()), 0.2f);
    EXPECT_FLOAT_EQ(t.icon.EffectiveColor().a, 0.1f);

    // Cuts the chain above Row: its own 0.4 still counts, Panel's 0.5 no longer does.
    t.rowGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(t.icon.gameObject()), 0.4f);

    // A switched-off group has no say.
    t.rowGroup.ignoreParentGroups = false;
    t.rowGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(t.icon.gameObject()), 0.5f);
    EXPECT_EQ(&AddGroup(t.row), &t.rowGroup);  // never a second group
}

TEST(CanvasGroupTest, InteractableAndRaycastsFollowTheSameChain) {
    GroupTree t;
    const GameObject& icon = t.icon.gameObject();
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(icon));
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(icon));
    t.panelGroup.interactable = false;
    t.panelGroup.blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(icon));
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(icon));
    // Row's own flags are still true, so cutting off Panel restores both answers.
    t.rowGroup.ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(icon));
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(icon));
    t.rowGroup.interactable = false;
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(icon));
}

TEST(GraphicTest, VisibleNeedsACanvasActivityAndSomeAlpha) {
    GroupTree t;
    EXPECT_TRUE(t.icon.Visible());
    t.panelGroup.alpha = 0.0f;
    EXPECT_FALSE(t.icon.Visible());
    t.panelGroup.alpha = 1.0f;
    t.row.SetActive(false);
    EXPECT_FALSE(t.icon.Visible());
    // Each condition is restored before the next is broken, so that a single cause explains each
    // false result.
    t.row.SetActive(true);
    t.icon.SetEnabled(false);
    EXPECT_FALSE(t.icon.Visible());
    t.icon.SetEnabled(true);
    t.ui.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(t.icon.Visible());
    t.ui.GetComponent<Canvas>()->SetEnabled(true);

    // Outside any canvas nothing is drawn.
    GameObject& loose = t.w.engine.CreateObject("Loose");
    EXPECT_FALSE(loose.AddComponent<Image>().Visible());
}

TEST(LabelTest, PlainTextAndRunsFollowTheText) {
    UiWorld w;
    Label& label = CreateLabel(w.engine, CreateCanvas(w.engine, "UI"), "Title", {0.5f, 0.5f},
                               {0.5f, 0.5f}, {0, 0}, {400, 80}, "<b>Play</b> now");
    EXPECT_FALSE(label.raycastTarget);
    EXPECT_EQ(label.plainText(), "Play now");
    ASSERT_EQ(label.runs().size(), 2u);
    EXPECT_EQ(label.runs()[0].style.weight, kBoldWeight);
    unsigned before = label.revision();
    label.SetText("Line<br>two");
    EXPECT_EQ(label.plainText(), "Line\ntwo");
    // The style never changes in this text, so the count of three comes from the break splitting
    // it.
    EXPECT_EQ(label.runs().size(), 3u);
    EXPECT_GT(label.revision(), before);
}

}  // namespace
}  // namespace sk
