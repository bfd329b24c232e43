/*
 * Runs layout groups and the content size fitter in a small UI world and compares the resulting
 * boxes with hand-computed numbers. The main test walks a table: for each case a new Bed builds a
 * canvas, a group and its children, the case's setup function changes the group, and Arrange is
 * called before two frames are run. Boxes are then read back relative to the group's top-left
 * corner, so the expected numbers do not depend on where the group sits on the canvas. The
 * remaining tests build their own Bed for a stretched child and for fitted groups.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/ui/UiWorld.h"

namespace sk {
namespace {

using test::UiWorld;

enum class Kind { Row, Column, Grid };
using Kids = std::vector<RectTransform*>;

// A child's box measured from the group's top-left corner, y downwards.
struct Place {
    float left, top, width, height;
};

// The setup function runs after the group and children exist and before the first Arrange. It may
// edit the child list, which must end up matching `expected` in length and order. Being a plain
// function pointer, it accepts only lambdas without captures.
struct LayoutCase {
    const char* name;
    Kind kind;
    glm::vec2 box;
    void (*setup)(LayoutGroup&, Kids&);
    std::vector<Place> expected;  // one per child taking part, in sibling order
};

// Row and column cases: padding l10 r20 t5 b15, spacing 10, children 100x50, 150x60, 50x40.
void Padded(LayoutGroup& g) {
    // The order is left, right, top, bottom, so a 600x100 row keeps an inner area of 570x80.
    g.padding = {10, 20, 5, 15};
    if (auto* hv = dynamic_cast<HorizontalOrVerticalLayoutGroup*>(&g)) hv->spacing = 10;
}
// The reference form of the cast throws std::bad_cast for the wrong kind of group, so a case wired
// to the wrong `Kind` fails instead of skipping its settings.
HorizontalOrVerticalLayoutGroup& HV(LayoutGroup& g) {
    return dynamic_cast<HorizontalOrVerticalLayoutGroup&>(g);
}
GridLayoutGroup& Grid(LayoutGroup& g) {
    return dynamic_cast<GridLayoutGroup&>(g);
}

const glm::vec2 kRow{600, 100}, kColumn{200, 400}, kGridBox{400, 300};
// The row's children and gaps take 100 + 150 + 50 + 2 * 10 = 320 of the 570 inner units. The 250
// left over, split between three children, gives this share.
const float third = 250.0f / 3.0f;

const LayoutCase kCases[] = {
    {"row: sizes kept, packed from the top-left",
     Kind::Row,
     kRow,
     [](LayoutGroup& g, Kids&) { Padded(g); },
     {{10, 5, 100, 50}, {120, 5, 150, 60}, {280, 5, 50, 40}}},
    {"row: centred both ways",
     Kind::Row,
     kRow,
     [](LayoutGroup& g, Kids&) {
         Padded(g);
         // Half of the spare 250 goes in front: 10 + 125 = 135. Vertically each child is centred
         // by itself in the inner 80, so the first sits at 5 + (80 - 50) / 2 = 20.
         g.childAlignment = ChildAlignment::MiddleCenter;
     },
     {{135, 20, 100, 50}, {245, 15, 150, 60}, {405, 25, 50, 40}}},
    {"row: lower right",
     Kind::Row,
     kRow,
     [](LayoutGroup& g, Kids&) {
         Padded(g);
         // The whole surplus goes in front, 10 + 250 = 260, and the bottoms line up at 100 - 15 =
         // 85, which puts the 50-high child at 35.
         g.childAlignment = ChildAlignment::LowerRight;
     },
     {{260, 35, 100, 50}, {370, 25, 150, 60}, {530, 45, 50, 40}}},
    {"row: controlled and expanded widths share the surplus",
     Kind::Row,
     kRow,
     [](LayoutGroup& g, Kids&) {
         Padded(g);
         HV(g).childControlWidth = HV(g).childForceExpandWidth = true;
     },
     {{10, 5, 100 + third, 50},
      {120 + third, 5, 150 + third, 60},
      {280 + 2 * third, 5, 50 + third, 40}}},
    {"row: expanded slots, own widths, centred in them",
     Kind::Row,
     kRow,
     [](LayoutGroup& g, Kids&) {
         Padded(g);
         // Without width control the slots grow but the children do not. The second slot starts at
         // 120 + third, and centring the child adds half a share, hence 1.5 shares.
         HV(g).childForceExpandWidth = true;
         g.childAlignment = ChildAlignment::MiddleCenter;
     },
     {{10 + third / 2, 20, 100, 50},
      {120 + third * 1.5f, 15, 150, 60},
      {280 + third * 2.5f, 25, 50, 40}}},
    {"row: controlled heights fill when expanded",
     Kind::Row,
     kRow,
     [](LayoutGroup& g, Kids&) {
         Padded(g);
         HV(g).childControlHeight = HV(g).childForceExpandHeight = true;
     },
     {{10, 5, 100, 80}, {120, 5, 150, 80}, {280, 5, 50, 80}}},
    {"row: a preferred width counts when the group controls widths",
     Kind::Row,
     kRow,
     [](LayoutGroup& g, Kids& kids) {
         Padded(g);
         // Control without expansion gives the preferred width and leaves the remaining surplus
         // unused. The third child therefore starts at 120 + 200 + 10 = 330.
         HV(g).childControlWidth = true;
         kids[1]->gameObject().AddComponent<LayoutElement>().preferredWidth = 200;
     },
     {{10, 5, 100, 50}, {120, 5, 200, 60}, {330, 5, 50, 40}}},
    {"row: reversed",
     Kind::Row,
     kRow,
     [](LayoutGroup& g, Kids&) {
         Padded(g);
         // The last child is now leftmost: 10, then 10 + 50 + 10 = 70, then 70 + 150 + 10 = 230.
         // The expected list stays in sibling order, so it reads from right to left.
         HV(g).reverseArrangement = true;
     },
     {{230, 5, 100, 50}, {70, 5, 150, 60}, {10, 5, 50, 40}}},
    {"row: ignored and inactive children leave no gap",
     Kind::Row,
     kRow,
     [](LayoutGroup& g, Kids& kids) {
         Padded(g);
         kids[1]->gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
         // The ignored child is not placed by the group, so it leaves the list to keep the
         // remaining indices in step with `expected`.
         kids.erase(kids.begin() + 1);
         GameObject& off = g.engine().CreateObject("Off", &g.gameObject());
         off.AddComponent<RectTransform>();
         off.SetActive(false);
         // As first sibling, the inactive object would push the first child away from 10 if it
         // were given even an empty slot with spacing.
         off.SetSiblingIndex(0);
     },
     {{10, 5, 100, 50}, {120, 5, 50, 40}}},
    {"row: short of room, controlled widths shrink towards their minimum",
     Kind::Row,
     {200, 100},
     [](LayoutGroup& g, Kids& kids) {
         HV(g).spacing = 10;
         // After two gaps 180 units remain, between the minimum total of 120 and the preferred
         // total of 300. A third of that range is available, so each width is 40 + 60 / 3 = 60.
         HV(g).childControlWidth = true;
         for (auto* k : kids) {
             auto& e = k->gameObject().AddComponent<LayoutElement>();
             e.minWidth = 40;
             e.preferredWidth = 100;
         }
     },
     {{0, 0, 60, 50}, {70, 0, 60, 60}, {140, 0, 60, 40}}},
    {"column: packed from the top",
     Kind::Column,
     kColumn,
     [](LayoutGroup& g, Kids&) { Padded(g); },
     {{10, 5, 100, 50}, {10, 65, 150, 60}, {10, 135, 50, 40}}},
    {"column: widths controlled and expanded",
     Kind::Column,
     kColumn,
     [](LayoutGroup& g, Kids&) {
         Padded(g);
         HV(g).childControlWidth = HV(g).childForceExpandWidth = true;
     },
     {{10, 5, 170, 50}, {10, 65, 170, 60}, {10, 135, 170, 40}}},
    {"column: bottom-centred",
     Kind::Column,
     kColumn,
     [](LayoutGroup& g, Kids&) {
         Padded(g);
         // The content is 50 + 60 + 40 + 20 = 170 high and ends at 400 - 15 = 385, so it starts at
         // 215. Each child is centred separately in the inner width of 170.
         g.childAlignment = ChildAlignment::LowerCenter;
     },
     {{45, 215, 100, 50}, {20, 275, 150, 60}, {70, 345, 50, 40}}},
    {"grid: free, as many columns as fit",
     Kind::Grid,
     kGridBox,
     [](LayoutGroup& g, Kids&) {
         // Three cells need 320 of the 400 units and four would need 430, so the fourth cell wraps
         // to the second row.
         Grid(g).spacing = {10, 10};
     },
     {{0, 0, 100, 50}, {110, 0, 100, 50}, {220, 0, 100, 50}, {0, 60, 100, 50}, {110, 60, 100, 50}}},
    {"grid: two columns",
     Kind::Grid,
     kGridBox,
     [](LayoutGroup& g, Kids&) {
         Grid(g).spacing = {10, 10};
         // The count is not set here, so the two expected columns rest on the default
         // `constraintCount`.
         Grid(g).constraint = GridLayoutGroup::Constraint::FixedColumnCount;
     },
     {{0, 0, 100, 50}, {110, 0, 100, 50}, {0, 60, 100, 50}, {110, 60, 100, 50}, {0, 120, 100, 50}}},
    {"grid: one row",
     Kind::Grid,
     kGridBox,
     [](LayoutGroup& g, Kids&) {
         Grid(g).spacing = {10, 10};
         Grid(g).constraint = GridLayoutGroup::Constraint::FixedRowCount;
         // Five cells in one row need 540 units. The constraint wins over the 400-wide box, and
         // the last cells run past its right edge.
         Grid(g).constraintCount = 1;
     },
     {{0, 0, 100, 50}, {110, 0, 100, 50}, {220, 0, 100, 50}, {330, 0, 100, 50}, {440, 0, 100, 50}}},
    {"grid: two columns centred, with padding",
     Kind::Grid,
     kGridBox,
     [](LayoutGroup& g, Kids&) {
         Grid(g).spacing = {10, 10};
         Grid(g).constraint = GridLayoutGroup::Constraint::FixedColumnCount;
         g.padding = {20, 0, 10, 0};
         // The block of cells, 210x170, is centred as a whole in the inner 380x290: left is 20 +
         // 85 = 105 and top is 10 + 60 = 70. The lone fifth cell stays in the first column.
         g.childAlignment = ChildAlignment::MiddleCenter;
     },
     {{105, 70, 100, 50},
      {215, 70, 100, 50},
      {105, 130, 100, 50},
      {215, 130, 100, 50},
      {105, 190, 100, 50}}},
};

// `w` must stay declared before `ui`, whose initialiser uses the engine inside it.
struct Bed {
    UiWorld w;
    GameObject& ui = CreateCanvas(w.engine, "UI");
    RectTransform* group = nullptr;
    std::vector<RectTransform*> kids;

    // Children start at centre anchors with an arbitrary offset, so a correct result has to come
    // from the group. Grid children start at 1x1 to show that the cell size replaces their own.
    // The group component is added last, when the children are already there.
    LayoutGroup& Make(Kind kind, glm::vec2 box, int children) {
        group = &CreateRect(w.engine, ui, "Group", {0, 1}, {0, 1}, {0, 0}, box, {0, 1});
        const glm::vec2 sizes[] = {{100, 50}, {150, 60}, {50, 40}};
        for (int i = 0; i < children; ++i)
            kids.push_back(&CreateRect(w.engine, group->gameObject(), "Child" + std::to_string(i),
                                       {0.5f, 0.5f}, {0.5f, 0.5f}, {33, 44},
                                       kind == Kind::Grid ? glm::vec2(1, 1) : sizes[i % 3]));
        GameObject& g = group->gameObject();
        switch (kind) {
            case Kind::Row:
                return g.AddComponent<HorizontalLayoutGroup>();
            case Kind::Column:
                return g.AddComponent<VerticalLayoutGroup>();
            case Kind::Grid: {
                auto& grid = g.AddComponent<GridLayoutGroup>();
                grid.cellSize = {100, 50};
                return grid;
            }
        }
        throw std::logic_error("kind");
    }

    // Canvas rectangles have y upwards, so the top distance is the group's upper edge minus the
    // child's upper edge. With edges at 1080 and 1075 it is 5.
    Place PlaceOf(const RectTransform& child) const {
        Rect g = group->CanvasRect(), r = child.CanvasRect();
        return {r.x - g.x, (g.y + g.height) - (r.y + r.height), r.width, r.height};
    }
};

TEST(LayoutGroupTest, PlacesChildrenByTheTable) {
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Bed bed;
        LayoutGroup& group = bed.Make(c.kind, c.box, c.kind == Kind::Grid ? 5 : 3);
        c.setup(group, bed.kids);
        // This stops the test before the loop below could index past the shorter list.
        ASSERT_EQ(bed.kids.size(), c.expected.size());
        // Arranged at once, and again every frame without drifting.
        group.Arrange();
        bed.w.Frames(2);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            Place got = bed.PlaceOf(*bed.kids[i]), want = c.expected[i];
            EXPECT_NEAR(got.left, want.left, 1e-3f);
            EXPECT_NEAR(got.top, want.top, 1e-3f);
            EXPECT_NEAR(got.width, want.width, 1e-3f);
            EXPECT_NEAR(got.height, want.height, 1e-3f);
            // The children were created with centre anchors, so this shows that the group moved
            // them to its top-left corner.
            EXPECT_EQ(bed.kids[i]->anchorMin, glm::vec2(0, 1));
            EXPECT_EQ(bed.kids[i]->anchorMax, glm::vec2(0, 1));
        }
    }
}

TEST(LayoutGroupTest, AStretchedChildKeepsItsSizeWhenAnchoredToTheCorner) {
    Bed bed;
    LayoutGroup& group = bed.Make(Kind::Column, {300, 400}, 1);
    // A stretched box stores its size relative to its parent, so moving the anchors alone would
    // not preserve it. The group has to write the resolved size back.
    bed.kids[0]->Stretch(50);  // 200 x 300
    group.Arrange();
    Place p = bed.PlaceOf(*bed.kids[0]);
    EXPECT_NEAR(p.width, 200, 1e-3f);
    EXPECT_NEAR(p.height, 300, 1e-3f);
    EXPECT_NEAR(p.left, 0, 1e-3f);
}

TEST(ContentSizeFitterTest, SizesTheElementToItsLayout) {
    Bed bed;
    auto& column = dynamic_cast<VerticalLayoutGroup&>(bed.Make(Kind::Column, {200, 10}, 3));
    Padded(column);
    auto& fitter = bed.group->gameObject().AddComponent<ContentSizeFitter>();
    // Width fitting stays off, which is why the width must still be 200 while the height grows
    // from 10 to 190.
    fitter.fitHeight = true;
    column.Arrange();
    EXPECT_NEAR(bed.group->rect().height, 5 + 50 + 10 + 60 + 10 + 40 + 15, 1e-3f);
    EXPECT_NEAR(bed.group->rect().width, 200, 1e-3f);
    // A row added later is taken in by the next frame, and the top edge stays put.
    CreateRect(bed.w.engine, bed.group->gameObject(), "Late", {0, 1}, {0, 1}, {0, 0}, {10, 100});
    bed.w.Frame();
    // The new row adds its 100 and one more gap of 10 to 190. Its top is 300 - 15 - 100 = 185.
    EXPECT_NEAR(bed.group->rect().height, 300, 1e-3f);
    EXPECT_NEAR(
        bed.PlaceOf(*bed.group->gameObject().Find("Late")->GetComponent<RectTransform>()).top, 185,
        1e-3f);
    // The group's pivot is on its top edge, so a change of height moves the bottom edge.
    EXPECT_NEAR(bed.group->CanvasRect().max().y, 1080, 1e-3f);

    // A grid of two columns: three rows of 50 with 10 between.
    Bed gridBed;
    auto& grid = dynamic_cast<GridLayoutGroup&>(gridBed.Make(Kind::Grid, {400, 10}, 5));
    grid.spacing = {10, 10};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    auto& gridFitter = gridBed.group->gameObject().AddComponent<ContentSizeFitter>();
    gridFitter.fitWidth = gridFitter.fitHeight = true;
    // Arrange is not called here: the frame has to do both the placing and the fitting. Two
    // columns give a width of 100 + 10 + 100 = 210.
    gridBed.w.Frame();
    EXPECT_NEAR(gridBed.group->rect().height, 170, 1e-3f);
    EXPECT_NEAR(gridBed.group->rect().width, 210, 1e-3f);
}

}  // namespace
}  // namespace sk
