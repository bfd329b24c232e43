// The match root's interface, laid out for touch in canvas units 1080 high (at least 1200
// wide on narrow and portrait screens): the scoreboard with its frame and the deuce tab, the
// boost button, bar and vignette, the pause button, the game messages' ribbon, the intro's
// name plate, the coin toss with its 3D coin, the drills' panels, the tutorial's hint, the
// pause panel, the forfeit question, the result window and the full-screen cover. Buttons
// call the match's own operations; the look comes from MatchInterfaceStyle.cpp.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/localization/SetLocalizedText.h"
#include "game/match/CoinToss.h"
#include "game/match/GameController.h"
#include "game/match/Tutorial.h"
#include "game/menu/PauseMenu.h"
#include "game/menu/Result.h"
#include "game/menu/ResultIcon.h"
#include "game/templates/MatchInterfaceParts.h"
#include "game/templates/MatchTemplateParts.h"
#include "game/ui/AnimatedUI.h"
#include "game/ui/BetterCG.h"
#include "game/ui/ButtonToggle.h"
#include "game/ui/GameLogoAnim.h"
#include "game/ui/Rotate.h"
#include "game/ui/TextParent.h"
#include "game/ui/kit/Screens.h"

namespace sk::match_templates {

namespace {

using namespace match_ui;

// The builders pass two anchor points and then a position and a size. Where both anchors are the
// same point, the size is absolute. Where they differ, as with kAll0 and kAll1, the size is added
// to the parent's: {-40, 0} means 40 units narrower than the parent, and {0, 0} fills it.
const V2 kMid{0.5f, 0.5f};
const V2 kAll0{0.0f, 0.0f};
const V2 kAll1{1.0f, 1.0f};
const V2 kTopLeft{0.0f, 1.0f};
const V2 kTop{0.5f, 1.0f};
const V2 kBottom{0.5f, 0.0f};

constexpr float kEdge = 28.0f;  // margin to the screen's edges

// A label whose text is a localization key.
Label& Localized(Engine& e, GameObject& parent, const std::string& name, V2 aMin, V2 aMax, V2 pos,
                 V2 size, const std::string& key, float fontSize,
                 CASE_TYPE caseType = CASE_TYPE::UPPER, V4 c = V4(1.0f), bool bold = true) {
    // The label starts with an empty string; its words come from the SetLocalizedText added below,
    // so a caller that needs to change the text has to go through the key and not the label alone.
    Label& l = Text(e, parent, name, aMin, aMax, pos, size, "", fontSize, c, bold);
    auto& loc = l.gameObject().AddComponent<SetLocalizedText>();
    loc.StringID = key;
    loc.caseType = caseType;
    return l;
}

// Calls op on the match once it is clicked (the controller may be gone by then).
std::function<void()> On(GameController& gc, void (GameController::*op)()) {
    // The handler keeps the Ref and the member pointer by value, so it depends on nothing local to
    // this call and turns into a no-op once the Ref yields null.
    Ref<GameController> ref(&gc);
    return [ref, op] {
        if (GameController* g = ref.get()) (g->*op)();
    };
}

// Decoration only: a box never takes a touch, so it can lie on a button without stealing its
// clicks. Anything that must be pressed or must block is made with CreateImage instead. A radius
// of half the height gives a pill, or a disc when the sides are equal.
Image& Box(Engine& e, GameObject& parent, const std::string& name, V2 aMin, V2 aMax, V2 pos,
           V2 size, V4 c, float radius, V2 pivot = {0.5f, 0.5f}) {
    Image& img = CreateImage(e, parent, name, aMin, aMax, pos, size, c, pivot);
    img.cornerRadius = radius;
    img.raycastTarget = false;
    return img;
}

// A dimmed full-screen layer that catches every touch behind a window.
GameObject& Dim(Engine& e, GameObject& parent, const std::string& name) {
    // CreateImage is used here and not Box because Box turns raycastTarget off, and the layer
    // would then let touches through to the controls behind the window.
    return CreateImage(e, parent, name, kAll0, kAll1, {0, 0}, {0, 0}, Pal(e).dim).gameObject();
}

// A coloured band across the top of a card, square where it meets the card's face.
void HeaderBand(Engine& e, GameObject& card, float height, V4 c, float radius) {
    // The first box is rounded on all four corners; the second covers its lower half with square
    // ones, hiding the bottom curves. With a height of 130 the base runs from 65 to 130 below the
    // top. This works while radius is at most half of height, and radius should match the card's
    // own so that the top corners coincide.
    Box(e, card, "band", {0, 1}, {1, 1}, {0, 0}, {0, height}, c, radius, {0.5f, 1.0f});
    Box(e, card, "bandBase", {0, 1}, {1, 1}, {0, -height * 0.5f}, {0, height * 0.5f}, c, 0.0f,
        {0.5f, 1.0f});
}

// ---- Scoreboard ------------------------------------------------------------------------------

constexpr float kRowHeight = 64.0f;
// The name width, cells and gaps below also fix the table's size: 318 + 6 * (72 + 6) = 786 wide
// and 2 * 64 + 6 = 134 high. A change to the number of columns has to be made both there and in
// the cell loop.
constexpr float kRowGap = 6.0f;
constexpr float kNameWidth = 318.0f;
constexpr float kCellWidth = 72.0f;
constexpr float kCellGap = 6.0f;

// Builds two rows of one name plate and six score cells. Only the table itself is handed to the
// match; the plates, balls and cells are identified by their object names, such as name_1,
// serving_2 or score_2_3, so renaming one breaks whatever looks it up by name.
void BuildScoreTable(Engine& e, GameObject& canvas, GameController& gc) {
    RectTransform& table =
        CreateRect(e, canvas, "scoreTable", kTopLeft, kTopLeft, {kEdge, -kEdge},
                   {kNameWidth + 6 * (kCellWidth + kCellGap), 2 * kRowHeight + kRowGap}, kTopLeft);
    // It waits off screen and slides in after the toss.
    table.transform().localPosition.x = -980.0f;
    GameObject& t = table.gameObject();

    // The dark frame behind the cells; ScoreFrame keeps it as wide as the cells that show.
    constexpr float pad = 8.0f;
    // Made before the rows so that it draws behind them. It reaches 8 units past the table on each
    // side: it starts at (-8, 8) and is 134 + 16 = 150 high. Its first width, 318 + 16 = 334,
    // covers the name plates alone.
    RectTransform& frame =
        CreateRect(e, t, "frame", kTopLeft, kTopLeft, {-pad, pad},
                   {kNameWidth + 2 * pad, 2 * kRowHeight + kRowGap + 2 * pad}, kTopLeft);
    Shadow(e, frame.gameObject(), 22.0f);
    Box(e, frame.gameObject(), "bg", kAll0, kAll1, {0, 0}, {0, 0}, Pal(e).inkGlass, 22.0f);
    auto& fit = t.AddComponent<ScoreFrame>();
    fit.frame = &frame;
    fit.padding = pad;

    for (int r = 1; r <= 2; ++r) {
        // Heights count downwards from the table's top edge, hence the minus: row 1 is at 0 and
        // row 2 at -70.
        const float y = -(kRowHeight + kRowGap) * static_cast<float>(r - 1);
        const std::string row = std::to_string(r);
        Image& name = Box(e, t, "name_" + row, kTopLeft, kTopLeft, {0, y}, {kNameWidth, kRowHeight},
                          Pal(e).inkRaised, 14.0f, kTopLeft);
        Image& sheen =
            Box(e, name.gameObject(), "gloss", kAll0, kAll1, {0, 0}, {0, 0}, Pal(e).white, 14.0f);
        sheen.sprite = Picture(e, kGloss);
        // The text is 318 - 80 = 238 wide and shifted 20 to the left, so it spans 20 to 258 on the
        // plate. The ball spans 268 to 304, which leaves 10 units between a long name and the
        // ball.
        Label& nl = Text(e, name.gameObject(), "Text", kAll0, kAll1, {-20, 0}, {-80, 0}, "", 40.0f);
        nl.alignment = Label::Align::Left;
        // The player's own row (the top one) carries a gold edge.
        if (r == 1)
            Box(e, name.gameObject(), "you", {0, 0}, {0, 1}, {6, 0}, {8, -18}, Pal(e).gold, 4.0f,
                {0.0f, 0.5f});
        // The server's ball, at the end of the name.
        Image& ball = Box(e, name.gameObject(), "serving_" + row, {1, 0.5f}, {1, 0.5f}, {-32, 0},
                          {36, 36}, Pal(e).gold, 0.0f);
        ball.sprite = Picture(e, kBall);
        // Cells start one gap after the name plate and step by 78: column 1 is at 324, column 2 at
        // 402 and column 6 at 714, whose right edge, 786, is the table's width.
        for (int c = 1; c <= 6; ++c) {
            const std::string cell = "score_" + row + "_" + std::to_string(c);
            Image& img = Box(
                e, t, cell, kTopLeft, kTopLeft,
                {kNameWidth + kCellGap + (kCellWidth + kCellGap) * static_cast<float>(c - 1), y},
                {kCellWidth, kRowHeight}, Pal(e).inkRaised, 14.0f, kTopLeft);
            Text(e, img.gameObject(), "Text", kAll0, kAll1, {0, 0}, {-8, 0}, "", 42.0f);
        }
    }
    gc.scoreTable = &t;

    // The deuce tab under the board.
    Image& tab = Box(e, canvas, "scoreMessage", kTopLeft, kTopLeft, {kEdge, -kEdge - 164.0f},
                     {236, 62}, Pal(e).inkRaised, 31.0f, kTopLeft);
    // The tab's top is 28 + 164 = 192 below the screen's edge. The board ends at 162 and its frame
    // at 170, so 22 units stay free between the frame and the tab.
    Image& tabSheen =
        Box(e, tab.gameObject(), "gloss", kAll0, kAll1, {0, 0}, {0, 0}, Pal(e).white, 31.0f);
    tabSheen.sprite = Picture(e, kGloss);
    Box(e, tab.gameObject(), "dot", {0, 0.5f}, {0, 0.5f}, {30, 0}, {16, 16}, Pal(e).gold, 8.0f);
    // The tab comes in from 60 units to the left while it fades in. Unlike the message ribbon, it
    // leaves fadeOut and moveOnHide at their defaults.
    auto& tabUI = tab.gameObject().AddComponent<AnimatedUI>();
    tabUI.hidePos = {-60.0f, 0.0f, 0.0f};
    tabUI.fadeIn = true;
    tabUI.duration = 0.3f;
    gc.scoreMessage = &tabUI;
    // The text area is 236 - 60 = 176 wide and moved 14 to the right, so it begins at 44, just
    // past the gold dot that ends at 38.
    gc.scoreMessageTxt = &Text(e, tab.gameObject(), "scoreMessageTxt", kAll0, kAll1, {14, 0},
                               {-60, 0}, "DEUCE", 36.0f);
}

// The ribbon and its text are siblings on the canvas, not parent and child, and each has its own
// AnimatedUI. The match therefore has to show and hide messageBg and messageTxt together.
void BuildMessages(Engine& e, GameObject& canvas, GameController& gc) {
    // One set of values serves both objects; if their duration or offset differed, the text would
    // drift off the ribbon while they move.
    auto animate = [](GameObject& o) -> AnimatedUI& {
        auto& ui = o.AddComponent<AnimatedUI>();
        ui.hidePos = {0.0f, 80.0f, 0.0f};
        ui.fadeIn = true;
        ui.fadeOut = true;
        ui.moveOnHide = true;
        ui.duration = 0.3f;
        return ui;
    };
    // A ribbon with a gold rim over the court's upper half.
    RectTransform& ribbon = CreateRect(e, canvas, "messageBg", kMid, kMid, {0, 262}, {840, 124});
    GameObject& r = ribbon.gameObject();
    Shadow(e, r, 62.0f);
    Box(e, r, "rim", kAll0, kAll1, {0, 0}, {0, 0}, Pal(e).gold, 62.0f);
    // The inner face is 12 smaller in both directions, which leaves a 6 unit rim of gold. Its
    // radius drops by the same 6, from 62 to 56, so the rim keeps an even width round the ends.
    Box(e, r, "bg", kAll0, kAll1, {0, 0}, {-12, -12}, {0.05f, 0.1f, 0.21f, 1.0f}, 56.0f);
    Image& sheen = Box(e, r, "gloss", kAll0, kAll1, {0, 0}, {-12, -12}, Pal(e).white, 56.0f);
    sheen.sprite = Picture(e, kGloss);
    gc.messageBg = &animate(r);
    // Created after the ribbon so that it draws on top, and centred at the same height, 262;
    // moving one means moving the other.
    Label& txt = Text(e, canvas, "messageTxt", kMid, kMid, {0, 262}, {780, 110}, "", 62.0f);
    gc.messageTxt = &animate(txt.gameObject());
}

// ---- Boost -----------------------------------------------------------------------------------

// One look of the boost button: a round raised face with the bottle on it.
GameObject& BoostFace(Engine& e, GameObject& button, const std::string& name, V4 face, V4 edge,
                      bool grey) {
    // The holder fills the button and groups all the parts of one look, so a single SetActive on
    // the returned object swaps the whole look.
    RectTransform& holder = CreateRect(e, button, name, kAll0, kAll1, {0, 0}, {0, 0});
    GameObject& h = holder.gameObject();
    Box(e, h, "edge", kAll0, kAll1, {0, 0}, {0, 0}, edge, 95.0f);
    // The face is 180 by 178 on the 190 disc and raised by 6. It meets the disc's top and leaves
    // 12 units of the darker edge at the bottom, which is what makes the button look raised.
    Box(e, h, "face", kAll0, kAll1, {0, 6}, {-10, -12}, face, 90.0f);
    Image& sheen = Box(e, h, "gloss", kAll0, kAll1, {0, 6}, {-10, -12}, Pal(e).white, 90.0f);
    sheen.sprite = Picture(e, kGloss);
    Image& bottle = Box(e, h, "bottle", kMid, kMid, {0, 6}, {92, 126}, Pal(e).white, 0.0f);
    bottle.sprite = Picture(e, kBottle);
    bottle.preserveAspect = true;
    // Both looks share one bottle picture; the unavailable one is drawn without colour and needs
    // no second sprite.
    bottle.greyscale = grey;
    return h;
}

void BuildBoost(Engine& e, GameObject& canvas, GameController& gc) {
    // A gold glow round the screen's edges while a bottle is being spent.
    Image& vignette =
        Box(e, canvas, "vignette", kAll0, kAll1, {0, 0}, {0, 0}, {1.0f, 0.78f, 0.2f, 0.6f}, 0.0f);
    // Although the glow covers the whole screen, it was made with Box, so touches still reach the
    // court and buttons beneath it.
    vignette.sprite = Picture(e, kVignette);
    vignette.gameObject().SetActive(false);
    // The match keeps a list of vignette objects, so this one is appended and not assigned.
    gc.objVignette.emplace_back(&vignette.gameObject());

    // The button catches the finger over its whole disc; its two looks lie on it.
    Image& disc = CreateImage(e, canvas, "boostBtn", {1, 0}, {1, 0}, {-kEdge - 8, kEdge + 8},
                              {190, 190}, {0, 0, 0, 0}, {1.0f, 0.0f});
    // The disc is fully transparent but, coming from CreateImage, it keeps its role as touch
    // target. The two faces and the badge above it are boxes and let the touch through to it.
    disc.cornerRadius = 95.0f;
    GameObject& b = disc.gameObject();
    b.transform().localPosition.x = 420.0f;  // slides in with the scoreboard
    Shadow(e, b, 95.0f, 1.0f, 8.0f);
    auto& btn = b.AddComponent<Button>();
    btn.onClick.AddListener(On(gc, &GameController::ApplyBoost));
    // Both faces are built at full size in the same place and neither is switched off here. The
    // match holds a pointer to each, so that one can be shown at a time.
    GameObject& on = BoostFace(e, b, "boostActive", Pal(e).gold, Pal(e).goldDeep, false);
    GameObject& off = BoostFace(e, b, "boostInactive", {0.55f, 0.58f, 0.64f, 1.0f},
                                {0.3f, 0.33f, 0.38f, 1.0f}, true);
    // The number of bottles, on a red badge with a white rim.
    Image& badge = Box(e, b, "badge", {1, 1}, {1, 1}, {-20, -20}, {78, 78}, Pal(e).white, 39.0f);
    // The red disc is 78 - 10 = 68 wide, leaving a 5 unit white rim. The badge's centre is 75
    // right of and 75 above the button's centre, about 106 away, so it straddles the edge of the
    // disc, whose radius is 95.
    Box(e, badge.gameObject(), "disc", kAll0, kAll1, {0, 0}, {-10, -10}, Pal(e).red, 34.0f);
    Label& count =
        Text(e, badge.gameObject(), "boostCount", kAll0, kAll1, {0, 0}, {-10, -10}, "0", 38.0f);
    gc.boostBtn = &b;
    gc.boostActive = &on;
    gc.boostInactive = &off;
    gc.boostCount = &count;

    // The time left, beside the button.
    RectTransform& barRect = CreateRect(e, canvas, "boostBar", {1, 0}, {1, 0},
                                        {-260, kEdge + 8 + 95}, {330, 46}, {1.0f, 0.5f});
    // The bar's middle is at 28 + 8 + 95 = 131, the height of the button's centre. Its right end
    // is 260 from the screen's edge and the button begins at 226, so there are 34 units between
    // them.
    GameObject& bar = barRect.gameObject();
    Shadow(e, bar, 23.0f, 0.8f, 5.0f);
    Box(e, bar, "track", kAll0, kAll1, {0, 0}, {0, 0}, Pal(e).ink, 23.0f);
    // The fill sits 7 units inside the track: 330 - 14 = 316 wide and 46 - 14 = 32 high. Its pivot
    // is the middle of its left end, so when it is shortened that end stays put and the right one
    // moves in.
    Image& fill = Box(e, bar, "boostProgressBar", {0.0f, 0.5f}, {0.0f, 0.5f}, {7, 0}, {316, 32},
                      Pal(e).gold, 16.0f, {0.0f, 0.5f});
    // The sheen is a child stretched over the fill, so it shrinks along with it.
    Image& sheen =
        Box(e, fill.gameObject(), "gloss", kAll0, kAll1, {0, 0}, {0, 0}, Pal(e).white, 16.0f);
    sheen.sprite = Picture(e, kGloss);
    gc.boostBar = &bar;
    gc.boostProgressBar = &fill.gameObject();
}

void BuildPauseButton(Engine& e, GameObject& canvas, GameController& gc) {
    // The disc comes from CreateImage because it is what takes the press; the ring, the face and
    // the bars are boxes that pass it on. Its pivot is its top right corner, so the margin of 28
    // is measured to its outer edges.
    Image& disc = CreateImage(e, canvas, "btnPause", {1, 1}, {1, 1}, {-kEdge, -kEdge}, {112, 112},
                              Pal(e).inkGlass, {1.0f, 1.0f});
    disc.cornerRadius = 56.0f;
    GameObject& g = disc.gameObject();
    // The ring and face are nested discs of 104 and 98 units, so each radius is half of the
    // shrunken size: 52 and 49. Changing an inset without its radius spoils the circle.
    Box(e, g, "ring", kAll0, kAll1, {0, 0}, {-8, -8}, Pal(e).inkLine, 52.0f);
    Box(e, g, "face", kAll0, kAll1, {0, 0}, {-14, -14}, Pal(e).ink, 49.0f);
    // Each bar is 16 wide and centred 13 from the middle, so they span -21 to -5 and 5 to 21, with
    // a gap of 10.
    for (float x : {-13.0f, 13.0f})
        Box(e, g, "bar", kMid, kMid, {x, 0}, {16, 46}, Pal(e).white, 5.0f);
    auto& btn = g.AddComponent<Button>();
    btn.onClick.AddListener(On(gc, &GameController::Pause));
    g.SetActive(false);  // shown at the first serve set-up
    gc.btnPause = &g;
}

// ---- Intro -----------------------------------------------------------------------------------

void BuildIntro(Engine& e, GameObject& canvas, GameController& gc) {
    // Heights inside the panel are measured from its bottom edge, which stands 40 above the
    // screen's. The plates and texts are placed separately on this one scale, so they must be
    // moved together.
    RectTransform& panel =
        CreateRect(e, canvas, "introTable", kBottom, kBottom, {0, 40}, {1100, 320}, kBottom);
    GameObject& t = panel.gameObject();
    t.AddComponent<BetterCG>();
    auto& anim = t.AddComponent<GameLogoAnim>();
    // It rises into place as it shows.
    auto& rise = t.AddComponent<AnimatedUI>();
    // The rise is tied to the object being enabled: the match only has to activate introTable, and
    // no separate call starts the movement.
    rise.animateOnEnable = true;
    rise.hidePos = {0.0f, -90.0f, 0.0f};
    rise.duration = 0.45f;

    // The name plate, the location tab on its top edge and the round tab under it.
    Card plate =
        MakeCard(e, t, "bg1", kBottom, kBottom, {0, 44}, {1100, 164}, Pal(e).ink, 30.0f, kBottom);
    Box(e, *plate.box, "accent2", {0, 0.5f}, {0, 0.5f}, {30, 0}, {10, 92}, Pal(e).gold, 5.0f);
    Box(e, *plate.box, "accent1", {1, 0.5f}, {1, 0.5f}, {-30, 0}, {10, 92}, Pal(e).red, 5.0f);
    // The main plate spans 44 to 208. This tab spans 184 to 254 and the lower one 0 to 62, so they
    // overlap the plate by 24 and 18 units and, being made later, lie over its edges.
    MakeCard(e, t, "bg2", kBottom, kBottom, {0, 184}, {780, 70}, Pal(e).blue, 35.0f, kBottom, 0.7f);
    Card tier = MakeCard(e, t, "bg3", kBottom, kBottom, {0, 0}, {520, 62}, Pal(e).gold, 31.0f,
                         kBottom, 0.7f);
    anim.bg3 = tier.box;

    // The logo fills the panel, so its children use the panel's own coordinates. With its own
    // BetterCG, the texts and the VS disc can fade apart from the plates beneath them; the two
    // names stay outside it in groups of their own.
    RectTransform& logo = CreateRect(e, t, "logo", kAll0, kAll1, {0, 0}, {0, 0});
    GameObject& l = logo.gameObject();
    l.AddComponent<BetterCG>();
    // Each text is centred on its plate: 184 + 35 = 219 for the location, 62 / 2 = 31 for the
    // round, and 44 + 82 = 126 for the VS disc and both names.
    gc.txtIntroLocation =
        &Text(e, l, "txtIntroLocation", kBottom, kBottom, {0, 219}, {740, 60}, "", 38.0f);
    gc.txtIntroMatchTier = &Text(e, l, "txtIntroMatchTier", kBottom, kBottom, {0, 31}, {480, 54},
                                 "", 32.0f, Pal(e).textDark);
    Image& vs = Box(e, l, "vs", kBottom, kBottom, {0, 126}, {120, 120}, Pal(e).gold, 60.0f);
    Box(e, vs.gameObject(), "face", kAll0, kAll1, {0, 0}, {-12, -12}, {0.98f, 0.84f, 0.3f, 1.0f},
        54.0f);
    Text(e, vs.gameObject(), "txtVs", kAll0, kAll1, {0, 0}, {0, 0}, "VS", 46.0f, Pal(e).textDark);

    // The human on the left, the opponent on the right, both reading towards the middle.
    RectTransform& title2 = CreateRect(e, t, "title2", kBottom, kBottom, {-310, 126}, {440, 110});
    // In the intro the number 2 marks the human and 1 the opponent, the reverse of the score
    // table, where row 1 is the player's own. Mixing them up swaps the names.
    anim.introTitle2 = &title2.gameObject().AddComponent<BetterCG>();
    Label& n2 = Text(e, title2.gameObject(), "txtIntroName2", kAll0, kAll1, {0, 0}, {0, 0}, "",
                     50.0f, Pal(e).white, false);
    // The box spans -530 to -90 and the VS disc -60 to 60, so a right-aligned name ends 30 units
    // before the disc. The opponent's box mirrors this with left alignment.
    n2.alignment = Label::Align::Right;
    RectTransform& title1 = CreateRect(e, t, "title1", kBottom, kBottom, {310, 126}, {440, 110});
    anim.introTitle1 = &title1.gameObject().AddComponent<BetterCG>();
    Label& n1 = Text(e, title1.gameObject(), "txtIntroName1", kAll0, kAll1, {0, 0}, {0, 0}, "",
                     50.0f, Pal(e).white, false);
    n1.alignment = Label::Align::Left;
    // The animation and the match point at the same two labels, so a label that is replaced has to
    // be set in both.
    anim.name1 = &n1;
    anim.name2 = &n2;
    gc.txtIntroName1 = &n1;
    gc.txtIntroName2 = &n2;
    gc.introTable = &t;
    t.SetActive(false);
}

// ---- Coin toss -------------------------------------------------------------------------------

// A toss button: the face of the coin it calls, then the word.
GameObject& CallButton(Engine& e, GameObject& parent, const std::string& name, float x,
                       const std::string& key, bool heads, std::function<void()> action) {
    // The two buttons differ in place, key, coin face and action only. At x = -216 and 216 with a
    // width of 392, they span -412 to -20 and 20 to 412, leaving 40 between them.
    Button& b = RaisedButton(e, parent, name, kBottom, kBottom, {x, 82}, {392, 124}, key,
                             std::move(action));
    GameObject& g = b.gameObject();
    Image& icon =
        Box(e, g, "coinIcon", {0, 0.5f}, {0, 0.5f}, {62, 4}, {84, 84}, Pal(e).white, 0.0f);
    // One texture holds both faces side by side. The rectangle picks the left half for heads, u
    // from 0 to 0.5, and the right half for tails, u from 0.5 to 1.
    icon.sprite =
        Picture(e, kCoinTexture,
                heads ? glm::vec4(0.0f, 0.0f, 0.5f, 1.0f) : glm::vec4(0.5f, 0.0f, 1.0f, 1.0f));
    // The word is a child that RaisedButton names "Label". Were that name to change, this step
    // would be skipped without an error and the word would stay in its default place, under the
    // icon.
    if (GameObject* label = g.Find("Label"))
        if (auto* rt = label->GetComponent<RectTransform>()) {
            // The icon spans 20 to 104. The label becomes 392 - 140 = 252 wide and moves 48 to the
            // right, so it spans 118 to 370 and clears the icon by 14. The lift of 4 matches the
            // icon's.
            rt->anchoredPosition = {48, 4};
            rt->sizeDelta = {-140, -8};
        }
    return g;
}

void BuildCoinToss(Engine& e, GameObject& canvas, GameController& gc) {
    RectTransform& holder = CreateRect(e, canvas, "coinToss", kAll0, kAll1, {0, 0}, {0, 0});
    GameObject& w = holder.gameObject();
    // The toss logic and the view below sit on the same holder, so both are activated and
    // deactivated with it.
    CoinToss& toss = w.AddComponent<CoinToss>();

    Card title = MakeCard(e, w, "title", kMid, kMid, {0, 396}, {560, 100}, Pal(e).ink, 50.0f);
    Localized(e, *title.box, "txtTitle", kAll0, kAll1, {0, 0}, {-40, 0}, "COIN_TOSS", 54.0f,
              CASE_TYPE::UPPER, Pal(e).gold);
    // The coin itself is 3D, drawn over this open slot.
    RectTransform& slot = CreateRect(e, w, "coinSlot", kMid, kMid, {0, 118}, {320, 320});

    // The card's top is at -262 + 150 = -112, while the coin's slot ends at 118 - 160 = -42. The
    // 70 units between them keep the coin clear of the card.
    Card card = MakeCard(e, w, "card", kMid, kMid, {0, -262}, {900, 300}, Pal(e).ink, 34.0f);
    toss.txt1 = &Text(e, *card.box, "txt1", kTop, kTop, {0, -62}, {820, 70}, "", 46.0f);
    // The button handlers hold this Ref and not the reference itself, so a click that comes after
    // the toss is gone does nothing.
    Ref<CoinToss> ref(&toss);
    toss.btn1 = &CallButton(e, *card.box, "btn1", -216, "HEADS", true, [ref] {
        if (CoinToss* c = ref.get()) c->Heads();
    });
    toss.btn2 = &CallButton(e, *card.box, "btn2", 216, "TAILS", false, [ref] {
        if (CoinToss* c = ref.get()) c->Tails();
    });

    // CoinView ties the layout to the 3D coin: it gets the toss it follows, the slot the coin
    // should appear in and the caption it moves.
    auto& view = w.AddComponent<CoinView>();
    view.toss = &toss;
    view.slot = &slot;
    view.caption = toss.txt1->GetComponent<RectTransform>();
    // The resting place is read back from the label, so it follows any change to the caption's
    // layout and has to be read after the caption is placed. The other place, 150 below the card's
    // top, is the middle of the 300 high card.
    view.captionRest = view.caption->anchoredPosition;
    view.captionToss = {0.0f, -150.0f};
    // The coin is built on the camera's object, so it keeps its place in view when the camera
    // moves. Without a rig, or with a rig that has no Camera, no coin is built and toss.coin keeps
    // its default value.
    if (Camera* cam = gc.cameraRig ? gc.cameraRig->GetComponent<Camera>() : nullptr)
        toss.coin = &BuildCoin(e, cam->gameObject(), view);
    gc.coinToss = &w;
    w.SetActive(false);
}

// ---- Drills ----------------------------------------------------------------------------------

void BuildTraining(Engine& e, GameObject& canvas, GameController& gc) {
    // The instructions and the completion card are both centred on the canvas and would cover each
    // other; all three drill panels start hidden for the match to show in turn.
    Card instr = MakeCard(e, canvas, "trainingInstructions", kMid, kMid, {0, 0}, {1000, 580},
                          Pal(e).ink, 34.0f);
    GameObject& i = *instr.box;
    // The radius repeats the card's 34, and the title below is centred at -65, half of the band's
    // 130. These numbers have to change together.
    HeaderBand(e, i, 130.0f, Pal(e).inkRaised, 34.0f);
    gc.txtTrainingType =
        &Text(e, i, "txtTrainingType", kTop, kTop, {0, -65}, {900, 90}, "", 56.0f, Pal(e).gold);
    Localized(e, i, "txtInstructions", kMid, kMid, {0, 30}, {860, 200}, "HIT_ALL_GREEN_BOXES",
              42.0f, CASE_TYPE::UPPER_FIRST, Pal(e).white, false);
    RaisedButton(e, i, "btnStart", kBottom, kBottom, {0, 92}, {400, 124}, "PLAY",
                 On(gc, &GameController::StartTraining));
    gc.trainingInstructions = &i;
    i.SetActive(false);

    // The pivot is the card's top middle, so it hangs 28 below the screen's top edge whatever its
    // height.
    Card progress = MakeCard(e, canvas, "trainingProgress", kTop, kTop, {0, -kEdge}, {300, 100},
                             Pal(e).ink, 50.0f, {0.5f, 1.0f});
    gc.txtTrainingProgress = &Text(e, *progress.box, "txtTrainingProgress", kAll0, kAll1, {0, 0},
                                   {-40, 0}, "0/0", 52.0f, Pal(e).gold);
    gc.trainingProgress = progress.box;
    progress.box->SetActive(false);

    Card done = MakeCard(e, canvas, "trainingCompleted", kMid, kMid, {0, 0}, {1000, 620},
                         Pal(e).ink, 34.0f);
    GameObject& d = *done.box;
    HeaderBand(e, d, 130.0f, Pal(e).inkRaised, 34.0f);
    Localized(e, d, "txtTitle", kTop, kTop, {0, -65}, {900, 90}, "TRAINING_COMPLETED", 56.0f,
              CASE_TYPE::UPPER, Pal(e).gold);
    // This line and the next carry the drill's outcome. Both start empty and are filled by the
    // match, unlike the title, which comes from a fixed key.
    gc.txtTrainingCompletedStat = &Text(e, d, "txtTrainingCompletedStat", kMid, kMid, {0, 70},
                                        {880, 90}, "", 50.0f, Pal(e).gold);
    gc.txtTrainingStatResult =
        &Text(e, d, "txtTrainingStatResult", kMid, kMid, {0, -30}, {880, 80}, "", 42.0f);
    RaisedButton(e, d, "btnFinish", kBottom, kBottom, {0, 92}, {400, 124}, "CONTINUE",
                 On(gc, &GameController::FinishTraining));
    gc.trainingCompleted = &d;
    d.SetActive(false);
}

void BuildTutorial(Engine& e, GameObject& canvas, GameController& gc) {
    // The panel has no image of its own; it only groups the hint's parts so that they can be
    // switched on and off at once.
    RectTransform& panel = CreateRect(e, canvas, "tutorial", kAll0, kAll1, {0, 0}, {0, 0});
    GameObject& p = panel.gameObject();
    Tutorial& tut = p.AddComponent<Tutorial>();
    // The prompt's bar sits under the scoreboard, clear of it when the screen is too narrow
    // for the two side by side.
    Image& back = CreateImage(e, p, "txtBg", {0.5f, 1}, {0.5f, 1}, {0, -214}, {1300, 150},
                              {0.04f, 0.07f, 0.14f, 0.92f}, {0.5f, 1});
    // Like the trail, ball and hand below, the bar ignores touches: the player has to swipe while
    // the hint is on screen, and the swipe must pass through it.
    back.cornerRadius = 24.0f;
    back.raycastTarget = false;
    tut.txt = &CreateLabel(e, back.gameObject(), "txt", kAll0, kAll1, {0, 0}, {-40, 0}, "", 44.0f);
    // The swipe the hand shows is a share of the screen, like the shares the prompts accept
    // (a fifth of the width across, two fifths of the height up or down), with room to spare.
    RectTransform& bounds =
        CreateRect(e, p, "bounds", {0.35f, 0.14f}, {0.65f, 0.66f}, {0, 0}, {0, 0});
    // The rectangle is 0.30 of the width and 0.52 of the height. On a canvas of 1920 by 1080 that
    // is 576 by about 562 units, against the 384 across and 432 up or down that the prompts ask
    // for.
    tut.bounds = &bounds;
    // The trail starts with no length. Its pivot is the middle of its bottom edge, so it grows
    // away from that end, and a rotation would turn it about the same point.
    Image& trail =
        CreateImage(e, p, "trail", kMid, kMid, {0, 0}, {40, 0}, {1, 1, 1, 0.5f}, {0.5f, 0});
    trail.raycastTarget = false;
    trail.gameObject().AddComponent<BetterCG>();
    tut.trail = &trail;
    Image& ball =
        CreateImage(e, p, "ball", kMid, kMid, {0, 0}, {70, 70}, {0.85f, 0.95f, 0.2f, 1.0f});
    ball.cornerRadius = 35.0f;
    ball.raycastTarget = false;
    tut.ball = &ball;
    // The ball's group is handed to the tutorial so that it can fade the ball on its own.
    tut.ballAlpha = &ball.gameObject().AddComponent<BetterCG>();
    // Made last, so the hand is drawn over the trail and the ball.
    Image& hand = CreateImage(e, p, "sprHand", kMid, kMid, {0, 0}, {110, 140}, Pal(e).white);
    hand.cornerRadius = 40.0f;
    hand.raycastTarget = false;
    tut.sprHand = &hand;
    gc.tutorial = &tut;
    p.SetActive(false);
}

// ---- Pause and forfeit -----------------------------------------------------------------------

// The pause panel and the forfeit question are layout files (resources/ui/match/).
void BuildPauseMenu(Engine& e, GameObject& canvas, GameController& gc) {
    // The loader returns the PauseMenu component of the new screen; the match keeps only the
    // object it sits on, which is enough to show and hide it.
    PauseMenu& menu = LoadScreen<PauseMenu>(e, canvas, "ui/match/PauseMenu.xml");
    gc.pauseMenu = &menu.gameObject();
    menu.gameObject().SetActive(false);
}

void BuildForfeit(Engine& e, GameObject& canvas, GameController& gc) {
    (void)e;
    // Here the match itself is passed to the loader, while the pause menu has a component class of
    // its own. The engine argument is unused and keeps the signature the same as the other
    // builders'.
    GameObject& dim = LoadScreenFor(gc, canvas, "ui/match/ForfeitConfirm.xml");
    gc.forfeitConfirmWindow = &dim;
    dim.SetActive(false);
}

// ---- Result ----------------------------------------------------------------------------------

BetterCG& Group(Engine& e, GameObject& parent, const std::string& name, V2 pos, V2 size) {
    // Makes an invisible holder placed from its parent's centre that fades as one piece. Callers
    // keep the BetterCG where the alpha matters and take its gameObject() where they only switch
    // it on and off.
    RectTransform& rt = CreateRect(e, parent, name, kMid, kMid, pos, size);
    return rt.gameObject().AddComponent<BetterCG>();
}

void BuildResult(Engine& e, GameObject& canvas, GameController& gc) {
    // The result logic and a fading group sit on the dimmed layer, the parent of the window, so
    // the backdrop and the card appear and vanish together.
    GameObject& dim = Dim(e, canvas, "result");
    dim.AddComponent<BetterCG>();
    Result& r = dim.AddComponent<Result>();
    Card window = MakeCard(e, dim, "window", kMid, kMid, {0, 0}, {1080, 840}, Pal(e).ink, 40.0f);
    GameObject& w = *window.box;
    w.AddComponent<PopIn>().from = 0.8f;
    // The window's top is 420 above its centre, so the band spans 420 to 270, and the title at 345
    // lies in its middle.
    HeaderBand(e, w, 150.0f, Pal(e).inkRaised, 40.0f);

    BetterCG& title = Group(e, w, "title", {0, 345}, {980, 120});
    // Result receives the title's group and not this label, so the text has to be reached through
    // the group. The cast to void only quiets the unused variable warning.
    Label& titleText = Text(e, title.gameObject(), "txtTitle", kAll0, kAll1, {0, 0}, {0, 0}, "",
                            72.0f, Pal(e).gold);
    (void)titleText;
    title.gameObject().AddComponent<PopIn>().watch = title.cg();
    r.alphaTitle = &title;

    // The light turns slowly behind the icon; grand-slam pictures switch it on.
    BetterCG& glow = Group(e, w, "iconLight", {0, 100}, {600, 600});
    // The light shares the icon's centre and, being made first, lies behind it. At 600 units
    // against 330 it shows all round.
    Image& glowImage = glow.gameObject().AddComponent<Image>();
    glowImage.sprite = Picture(e, kLight);
    glowImage.color = {1.0f, 0.85f, 0.4f, 0.8f};
    glowImage.raycastTarget = false;
    glow.gameObject().AddComponent<Rotate>().rotateSpeed = {0.0f, 0.0f, 18.0f};
    glow.gameObject().SetActive(false);

    // The icon has no sprite yet; the candidate pictures are given to Result at the end of this
    // function.
    BetterCG& icon = Group(e, w, "icon", {0, 100}, {330, 330});
    Image& iconImage = icon.gameObject().AddComponent<Image>();
    iconImage.preserveAspect = true;
    iconImage.raycastTarget = false;
    // The component gets both the picture and the light, so that the light can follow which
    // picture is shown. The light starts inactive and stays so until then.
    ResultIcon& light = icon.gameObject().AddComponent<ResultIcon>();
    light.image = &iconImage;
    light.light = &glow;
    auto& iconPop = icon.gameObject().AddComponent<PopIn>();
    iconPop.watch = icon.cg();
    iconPop.from = 0.5f;
    r.icon = &icon;
    // A second icon in exactly the same place, with a fixed picture, so it and the ordinary icon
    // must not be visible together. It starts hidden.
    BetterCG& slamIcon = Group(e, w, "iconSlamEnded", {0, 100}, {330, 330});
    Image& slamImage = slamIcon.gameObject().AddComponent<Image>();
    slamImage.sprite = Picture(e, "sprites/match/icon_match_lost");
    slamImage.preserveAspect = true;
    slamImage.raycastTarget = false;
    slamIcon.gameObject().SetActive(false);
    r.icon_SlamEnded = &slamIcon;
    GameObject& slamText = Group(e, w, "textSlamEnded", {0, -94}, {900, 56}).gameObject();
    Localized(e, slamText, "txt", kAll0, kAll1, {0, 0}, {0, 0}, "YOU_ENDED_IN", 38.0f,
              CASE_TYPE::UPPER_FIRST, Pal(e).textSoft, false);
    slamText.SetActive(false);
    r.text_SlamEnded = &slamText;

    // This message, the perfect run's and the ended slam's text all stand at -94, right under the
    // icon, which ends at -65. They are alternatives, so each starts hidden and only one should be
    // switched on.
    GameObject& congrats = Group(e, w, "message_Congratulations", {0, -94}, {900, 64}).gameObject();
    Localized(e, congrats, "txt", kAll0, kAll1, {0, 0}, {0, 0}, "CONGRATULATION", 44.0f);
    congrats.SetActive(false);
    r.message_Congratulations = &congrats;
    GameObject& perfect = Group(e, w, "message_EndedPerfectRun", {0, -94}, {700, 64}).gameObject();
    // The text gives up 100 units on the right, ending at 250 from the centre; the icon spans 265
    // to 355, so the two do not touch.
    Localized(e, perfect, "txt", kAll0, kAll1, {-50, 0}, {-100, 0}, "PERFECT_RUN", 44.0f);
    r.perfectRunIcon = &Box(e, perfect, "perfectRunIcon", {1, 0.5f}, {1, 0.5f}, {-40, 0}, {90, 90},
                            Pal(e).white, 0.0f);
    perfect.SetActive(false);
    r.message_EndedPerfectRun = &perfect;
    GameObject& slamEnded = Group(e, w, "message_SlamEnded", {0, -140}, {900, 60}).gameObject();
    // Result holds the TextParent and not the label, so through one pointer it can both set the
    // words and switch the whole line on.
    TextParent& tp = slamEnded.AddComponent<TextParent>();
    tp.text = &Text(e, slamEnded, "txt", kAll0, kAll1, {0, 0}, {0, 0}, "", 46.0f, Pal(e).gold);
    slamEnded.SetActive(false);
    r.message_SlamEnded = &tp;

    // The money earned, on its own plate.
    constexpr float moneyY = -212.0f;
    // The plate, coin, caption and amount take their height from moneyY, so the row moves as a
    // whole when that one number changes.
    Box(e, w, "moneyPlate", kMid, kMid, {0, moneyY}, {760, 112}, Pal(e).inkRaised, 56.0f);
    Image& coinIcon =
        Box(e, w, "moneyCoin", kMid, kMid, {-322, moneyY}, {80, 80}, Pal(e).white, 0.0f);
    coinIcon.sprite = Picture(e, kCoinTexture, {0.0f, 0.0f, 0.5f, 1.0f});
    r.labelMoneyWin = &Localized(e, w, "labelMoneyWin", kMid, kMid, {-98, moneyY}, {330, 70},
                                 "MONEY_WON", 36.0f, CASE_TYPE::UPPER, Pal(e).gold);
    r.labelMoneyWin->alignment = Label::Align::Left;
    r.txtMoneyWin = &Text(e, w, "txtMoneyWin", kMid, kMid, {196, moneyY}, {300, 80}, "0", 60.0f);
    r.txtMoneyWin->alignment = Label::Align::Right;
    // Points are not shown by this window; the label stays for the result's bookkeeping.
    r.txtPointsWin =
        &Text(e, w, "txtPointsWin", kMid, kMid, {196, moneyY - 60}, {300, 40}, "0", 30.0f);
    // Hidden but still created, so that Result's pointer is valid when it writes the points.
    r.txtPointsWin->gameObject().SetActive(false);
    // This label has the same place and size as the money amount, so whoever shows it has to hide
    // the amount first. It starts hidden.
    Label& league =
        Text(e, w, "txtZorudaProgress", kMid, kMid, {196, moneyY}, {300, 80}, "", 60.0f);
    league.alignment = Label::Align::Right;
    league.gameObject().SetActive(false);
    r.txtZorudaProgress = &league;

    BetterCG& buttons = Group(e, w, "buttons", {0, -334}, {1000, 130});
    // The row places the buttons itself, so the anchors and positions given to them below do not
    // matter. Together they take 400 + 44 + 400 = 844 of the 1000 units, centred.
    auto& row = buttons.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.spacing = 44.0f;
    row.childAlignment = ChildAlignment::MiddleCenter;
    Ref<Result> ref(&r);
    // Result keeps the retry button's object so that it can be hidden when there is nothing to
    // retry. The next button is not kept anywhere, as it belongs to the window throughout.
    r.btnRetry =
        &RaisedButton(
             e, buttons.gameObject(), "btnRetry", kTopLeft, kTopLeft, {0, 0}, {400, 126}, "RETRY",
             [ref] {
                 if (Result* res = ref.get()) res->Retry();
             },
             Secondary(e))
             .gameObject();
    RaisedButton(e, buttons.gameObject(), "btnNext", kTopLeft, kTopLeft, {0, 0}, {400, 126}, "NEXT",
                 [ref] {
                     if (Result* res = ref.get()) res->Next();
                 });
    r.alphaButtons = &buttons;

    // The flash the window appears with, over all of it: a light sheen the card reads
    // through, never a blank white card.
    BetterCG& white = Group(e, w, "whiteBg", {0, 0}, {1080, 840});
    // The white carries an alpha of 0.4 of its own, which the group's alpha multiplies: even at
    // full strength the flash is 40 percent opaque, and at half strength 20. As a box it does not
    // block the buttons beneath.
    Box(e, white.gameObject(), "flash", kAll0, kAll1, {0, 0}, {0, 0},
        glm::vec4(glm::vec3(Pal(e).white), 0.4f), 40.0f);
    r.alphaWhiteBg = &white;

    r.icon_match_won = Picture(e, "sprites/match/icon_match_won");
    r.icon_match_lost = Picture(e, "sprites/match/icon_match_lost");
    r.icon_slam_won = Picture(e, "sprites/match/icon_slam_won");
    gc.result = &r;
    dim.SetActive(false);  // the match shows it at the end
}

}  // namespace

// Builds everything under one canvas and fills the controller's pointers on the way. The order of
// the calls is the drawing order: play controls first, then the pause menu and forfeit question
// over them, then the result. A new panel belongs after whatever it has to cover.
void BuildMatchInterface(Engine& e, GameObject& root, GameController& gc) {
    GameObject& canvas = CreateCanvas(e, "Canvas", 10, &root);
    canvas.AddComponent<MatchCanvasFit>();
    BuildScoreTable(e, canvas, gc);
    BuildBoost(e, canvas, gc);
    BuildPauseButton(e, canvas, gc);
    BuildMessages(e, canvas, gc);
    BuildIntro(e, canvas, gc);
    BuildCoinToss(e, canvas, gc);
    BuildTraining(e, canvas, gc);
    BuildTutorial(e, canvas, gc);
    BuildPauseMenu(e, canvas, gc);
    BuildForfeit(e, canvas, gc);
    BuildResult(e, canvas, gc);
    // Takes the controller and not the canvas: it deals with objects the match already holds, so
    // its place among the interface layers does not matter.
    StyleWorldSprites(gc);

    // The full-screen cover of the match's own cuts; it never catches the pointer.
    Image& cover = CreateImage(e, canvas, "foreground", kAll0, kAll1, {0, 0}, {0, 0},
                               {0.02f, 0.03f, 0.06f, 1.0f});
    // Built after all the panels so that it can hide every one of them, which is also why it must
    // ignore touches: even while transparent, it lies over all the buttons.
    cover.raycastTarget = false;
    BetterCG& fg = cover.gameObject().AddComponent<BetterCG>();
    // The image's colour is opaque, so the group's alpha alone decides how much is hidden. It
    // starts at 0, leaving the screen uncovered until the match raises it through gc.foreground.
    AddGroup(cover.gameObject()).alpha = 0.0f;
    gc.foreground = &fg;
}

}  // namespace sk::match_templates
