// The layout loader: places from presets and shares, parts repeated with indexed ids and
// click arguments, styles under the element's own attributes, and faults that name the
// file, the line and the attribute.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/ui/UiWorld.h"

namespace sk {
namespace {

using test::ExpectRect;

// Parses and builds one layout under a new canvas. The world is declared before the result, so it
// is destroyed after it, and the object pointers in the result stay usable for the whole test.
struct Built {
    test::UiWorld world;
    GameObject* canvas = nullptr;
    LayoutResult result;
    explicit Built(const std::string& xml) {
        canvas = &CreateCanvas(world.engine, "Canvas");
        auto doc = ParseLayout(xml, "test.xml");
        result = BuildLayout(world.engine, *canvas, *doc);
    }
    // The path is made of object names below the layout root. An element that has an id but no
    // name is found under its id, as in "list/Viewport/Content".
    RectTransform& Rt(const char* path) {
        GameObject* g = result.root->Find(path);
        EXPECT_NE(g, nullptr) << path;
        return *g->GetComponent<RectTransform>();
    }
};

TEST(LayoutLoaderTest, PlacesByPresetOffsetSizeShareAndPivot) {
    // The root is 1000 x 500 in the middle of the 1920 x 1080 canvas: x 460 … 1460, y 290 … 790.
    Built b(R"(<screen size="1000,500">
      <group name="tl" anchor="top-left" offset="10,-20" size="100,50"/>
      <group name="top" anchor="top" offset="0,-24" size="200,40"/>
      <group name="br" anchor="bottom-right" size="100,50"/>
      <group name="mid" size="86%,50%"/>
      <group name="topShare" anchor="top" size="50%,100"/>
      <group name="bar" anchor="top-stretch" height="60"/>
      <group name="inset" anchor="full" size="-40,-20"/>
      <group name="pivoted" anchor="top" offset="0,-70" size="640,96" pivot="0.5,0.5"/>
      <group name="left" anchor="left-stretch" width="30%"/>
    </screen>)");
    // The streamed message is evaluated only when the assertion fails, so `faults[0]` is not read
    // from an empty list.
    ASSERT_TRUE(b.result.ok()) << b.result.faults[0].ToString();
    // A corner preset also puts the pivot in that corner: the left edge is 460 + 10 and the upper
    // edge 790 - 20, so the bottom is 770 - 50 = 720.
    ExpectRect(b.Rt("tl").ScreenRect(), 470, 720, 100, 50);
    ExpectRect(b.Rt("top").ScreenRect(), 860, 726, 200, 40);
    ExpectRect(b.Rt("br").ScreenRect(), 1360, 290, 100, 50);
    // The shares are taken from the parent: 86% of 1000 and 50% of 500. The 860x250 box is then
    // centred on (960, 540).
    ExpectRect(b.Rt("mid").ScreenRect(), 530, 415, 860, 250);
    ExpectRect(b.Rt("topShare").ScreenRect(), 710, 690, 500, 100);
    ExpectRect(b.Rt("bar").ScreenRect(), 460, 730, 1000, 60);
    // With the full preset the size is added to the parent's size, so -40,-20 leaves 960x480 with
    // margins of 20 and 10 on each side.
    ExpectRect(b.Rt("inset").ScreenRect(), 480, 300, 960, 480);
    // The explicit pivot replaces the preset's, so the offset places the box's centre at 790 - 70
    // = 720 and the bottom is 720 - 48 = 672. With the pivot on the top edge the bottom would be
    // 624.
    ExpectRect(b.Rt("pivoted").ScreenRect(), 640, 672, 640, 96);
    ExpectRect(b.Rt("left").ScreenRect(), 460, 290, 300, 500);
}

TEST(LayoutLoaderTest, BaseTypesTakeTheirAttributes) {
    test::UiWorld w;
    // The registry is looked up by engine, and its colours, numbers and styles have to be in place
    // before BuildLayout resolves the names that refer to them.
    LayoutRegistry& r = LayoutRegistry::Of(w.engine);
    r.AddColour("gold", {1.0f, 0.8f, 0.2f, 1.0f});
    r.AddNumber("font.title", 64.0f);
    // Style values may be registered names: the font size goes through "font.title" to 64, and the
    // colour goes through "gold".
    r.AddStyle("title",
               {{{"fontSize", "font.title"}, {"colour", "gold"}, {"bold", "true"}}, "t", 1});
    GameObject& canvas = CreateCanvas(w.engine, "Canvas");
    auto doc = ParseLayout(R"(<screen anchor="full">
      <image id="img" colour="#FF000080" radius="12" raycast="false"/>
      <label id="title" style="title" literal="Hello" colour="1,1,1"/>
      <column id="col" gap="12" padding="5,6,7,8" align="top">
        <button id="b1" literal="One" onClick="Go"/>
        <button id="b2" literal="Two" onClick="Go" arg="7" active="false"/>
      </column>
      <grid id="grid" cell="50,40" gap="4,6" columns="3"/>
      <scroll id="list" content="400,900"><label name="inside" literal="x"/></scroll>
    </screen>)",
                           "t.xml");
    LayoutResult res = BuildLayout(w.engine, canvas, *doc);
    ASSERT_TRUE(res.ok()) << res.faults[0].ToString();
    const LayoutScope& s = res.scopes[0];
    auto* img = s.FindId("img")->object->GetComponent<Image>();
    // The last two hex digits are the alpha: 80 in hexadecimal is 128 out of 255.
    EXPECT_NEAR(img->color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(img->raycastTarget);
    EXPECT_EQ(img->cornerRadius, 12.0f);
    auto* title = s.FindId("title")->object->GetComponent<Label>();
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(title->fontSize, 64.0f);
    EXPECT_EQ(title->color, glm::vec4(1.0f));  // its own colour wins over the style's
    EXPECT_TRUE(title->bold);
    auto* col = s.FindId("col")->object->GetComponent<VerticalLayoutGroup>();
    EXPECT_EQ(col->spacing, 12.0f);
    // The four padding values are read as left, right, top, bottom, so the bottom is the last one,
    // 8.
    EXPECT_EQ(col->padding.bottom, 8.0f);
    EXPECT_EQ(col->childAlignment, ChildAlignment::UpperCenter);
    ASSERT_EQ(s.clicks.size(), 2u);
    // A click without an `arg` attribute carries -1, which keeps it distinct from an explicit 0.
    // The clicks are listed in document order.
    EXPECT_EQ(s.clicks[0].arg, -1);
    EXPECT_EQ(s.clicks[1].arg, 7);
    // An inactive element is still built and registered: its id can be found and its click is in
    // the list above.
    EXPECT_FALSE(s.FindId("b2")->object->activeSelf());
    auto* grid = s.FindId("grid")->object->GetComponent<GridLayoutGroup>();
    // Giving `columns` is enough to switch the grid from free flow to a fixed column count.
    EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->cellSize, glm::vec2(50, 40));
    // Children of a scroll element go under its generated Viewport/Content objects, not directly
    // under the element.
    EXPECT_NE(s.FindId("list")->object->Find("Viewport/Content/inside"), nullptr);
}

TEST(LayoutLoaderTest, AScrollListGrowsWithItsItems) {
    Built b(R"(<screen size="600,400">
      <scroll id="list" anchor="full" list="column" gap="10" padding="0,20">
        <group size="600,100"/><group size="600,100"/><group size="600,100"/>
      </scroll>
    </screen>)");
    ASSERT_TRUE(b.result.ok()) << b.result.faults[0].ToString();
    // The content's height is read after a frame, which gives the list a chance to lay itself out
    // and fit the content.
    b.world.Frame();
    RectTransform& content = b.Rt("list/Viewport/Content");
    // Two padding values mean horizontal and vertical, so 20 counts at both top and bottom: 300 +
    // 20 + 40 = 360. That is less than the 400-high list, so the content is not stretched to fill
    // it.
    EXPECT_FLOAT_EQ(content.rect().height, 3 * 100 + 2 * 10 + 2 * 20);
    EXPECT_FLOAT_EQ(content.rect().width, 600.0f);
}

TEST(LayoutLoaderTest, RepeatedPartsGetIndexedIdsNamesAndArguments) {
    test::UiWorld w;
    GameObject& canvas = CreateCanvas(w.engine, "Canvas");
    LayoutRegistry& reg = LayoutRegistry::Of(w.engine);
    // Parts are registered under their full path, while `src` leaves out the "ui/" prefix. It is
    // resolved from there and not from the folder of the screen, which is "ui/menu".
    reg.AddDocument("ui/parts/Tile.xml",
                    ParseLayout(R"(<button id="tile" size="80,80" onClick="Pick">
        <label id="caption" literal="t"/></button>)",
                                "ui/parts/Tile.xml"));
    reg.AddDocument("ui/parts/Card.xml", ParseLayout(R"(<group behaviour="Card" id="card">
        <label id="txtName" literal="n"/><button id="btnBuy" onClick="Buy"/></group>)",
                                                     "ui/parts/Card.xml"));
    auto screen = ParseLayout(R"(<screen id="root">
      <row id="tiles" gap="8">
        <part src="parts/Tile.xml" repeat="3" size="90,90"/>
      </row>
      <part src="parts/Card.xml" repeat="2" id="cards"/>
    </screen>)",
                              "ui/menu/Tiles.xml");
    LayoutResult res = BuildLayout(w.engine, canvas, *screen);
    ASSERT_TRUE(res.ok()) << res.faults[0].ToString();
    ASSERT_EQ(res.scopes.size(), 3u);  // the screen, and each card with its own behaviour
    const LayoutScope& s = res.scopes[0];
    std::vector<std::string> ids;
    for (const auto& i : s.ids) ids.push_back(i.id);
    // Ids come in document order, parents before children. A tile has no behaviour, so its inner
    // ids join the screen's scope and take the index. A card adds just its root, under the part
    // element's id "cards" instead of its own "card".
    EXPECT_EQ(ids, (std::vector<std::string>{"root", "tiles", "tile[0]", "caption[0]", "tile[1]",
                                             "caption[1]", "tile[2]", "caption[2]", "cards[0]",
                                             "cards[1]"}));
    // The part element's size replaces the part's own; names carry the index too.
    GameObject* tile1 = res.root->Find("tiles/tile[1]");
    ASSERT_NE(tile1, nullptr);
    EXPECT_EQ(tile1->GetComponent<RectTransform>()->sizeDelta, glm::vec2(90, 90));
    // Five buttons are built, but the two inside the cards report to their own scopes, leaving the
    // three tiles here.
    ASSERT_EQ(s.clicks.size(), 3u);
    EXPECT_EQ(s.clicks[2].op, "Pick");
    // The repeat index counts from zero and becomes the click argument, so the third tile passes
    // 2.
    EXPECT_EQ(s.clicks[2].arg, 2);
    // A part with a behaviour keeps its inner ids and clicks to itself.
    EXPECT_EQ(res.scopes[2].behaviour, "Card");
    EXPECT_EQ(res.scopes[2].root->name, "cards[1]");
    ASSERT_EQ(res.scopes[2].ids.size(), 2u);
    // Inner ids of a part with a behaviour carry no index, since each copy has a scope of its own
    // and the names cannot clash.
    EXPECT_EQ(res.scopes[2].ids[0].id, "txtName");
    // The repeat index still reaches the click inside the card, so the second card passes 1
    // although its ids are plain.
    EXPECT_EQ(res.scopes[2].clicks[0].arg, 1);
}

// Each body holds one mistake, and the full fault text is compared, so changing a message's
// wording means changing this table.
TEST(LayoutLoaderTest, FaultsNameFileLineAndAttribute) {
    struct Case {
        const char* body;  // on line 2 of the file
        const char* fault;
    } cases[] = {
        {R"(<widget/>)", "f.xml:2: unknown element <widget>"},
        {R"(<group anchr="top"/>)", "f.xml:2: anchr: not an attribute of <group>"},
        {R"(<group anchor="middle"/>)", "f.xml:2: anchor: \"middle\" is not an anchor preset"},
        {R"(<group size="12"/>)", "f.xml:2: size: expected width,height"},
        {R"(<group size="a,3"/>)",
         "f.xml:2: size: \"a\" is not a size in units or a share like 86%"},
        {R"(<image style="nope"/>)", "f.xml:2: style: no style \"nope\" in the theme"},
        {R"(<image sprite="sprites/none"/>)",
         "f.xml:2: sprite: no picture \"sprites/none\" (resources/sprites/none.png)"},
        {R"(<image colour="purple"/>)",
         "f.xml:2: colour: \"purple\" is not a palette colour, #RRGGBB or r,g,b,a"},
        {R"(<label onClick="Go"/>)", "f.xml:2: onClick: <label> is not a button"},
        {R"(<group active="no"/>)", "f.xml:2: active: expected true or false, not \"no\""},
        {R"(<part src="parts/Nowhere.xml"/>)", "f.xml:2: src: no part file ui/parts/Nowhere.xml"},
        {R"(<group behaviour="X"/>)",
         "f.xml:2: behaviour: only the root of a layout or part may name a behaviour"},
        {R"(<group></screen>)", "f.xml:2: Start-end tags mismatch"},
    };
    for (const Case& c : cases) {
        test::UiWorld w;
        GameObject& canvas = CreateCanvas(w.engine, "Canvas");
        auto doc = ParseLayout(std::string("<screen>\n") + c.body + "\n</screen>", "f.xml");
        LayoutResult res = BuildLayout(w.engine, canvas, *doc);
        // Exactly one fault is required, so a mistake must not set off follow-on reports. The
        // assertion also guards the index below.
        ASSERT_EQ(res.faults.size(), 1u) << c.body;
        EXPECT_EQ(res.faults[0].ToString(), c.fault);
    }
}

}  // namespace
}  // namespace sk
