// The match interface's building blocks in the match's own terms (made by the kit), and the
// scoreboard's frame.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/localization/SetLocalizedText.h"
#include "game/templates/MatchInterfaceParts.h"
#include "game/ui/ButtonTween.h"
#include "game/ui/kit/Theme.h"
#include "game/ui/kit/Widgets.h"

namespace sk::match_ui {

// Turns theme entries into the match's palette and button styles, passes the match's anchor-based
// builder calls on to the kit, and keeps the scoreboard's frame as wide as its cells. The palette
// is read on the first request and kept in an engine service, so later calls return the same
// object. Button styles are looked up in the theme at each call instead, and copied into the kit's
// style when a button is built. The frame's component works its width out again only when a
// recorded input has changed.
const Palette& Pal(Engine& e) {
    struct Loaded {
        bool done = false;
        Palette p;
    };
    Loaded& l = e.Service<Loaded>();
    if (!l.done) {
        const Theme& t = Theme::Of(e);
        // Filled by position, so the order must follow Palette's fields; they share one type, and
        // a swapped pair would still compile.
        l.p = {t.Colour("ink"),      t.Colour("inkGlass"), t.Colour("inkRaised"),
               t.Colour("inkDeep"),  t.Colour("inkLine"),  t.Colour("shadow"),
               t.Colour("dim"),      t.Colour("white"),    t.Colour("textSoft"),
               t.Colour("textDark"), t.Colour("gold"),     t.Colour("goldDeep"),
               t.Colour("blue"),     t.Colour("blueDeep"), t.Colour("red"),
               t.Colour("redDeep"),  t.Colour("green"),    t.Colour("grey")};
        l.done = true;
    }
    return l.p;
}

namespace {
ButtonStyle FromTheme(Engine& e, const char* name) {
    const kit::ButtonStyle k = kit::ButtonStyle::Named(Theme::Of(e), name);
    return {k.face, k.edge, k.text, k.fontSize, k.radius};
}
}  // namespace

ButtonStyle Primary(Engine& e) {
    return FromTheme(e, "button.primary");
}
ButtonStyle Secondary(Engine& e) {
    return FromTheme(e, "button.secondary");
}
ButtonStyle Danger(Engine& e) {
    return FromTheme(e, "button.danger");
}

// The match's builders keep their anchor-by-anchor form; the kit does the building.
std::shared_ptr<Sprite> Picture(Engine& e, const std::string& name, glm::vec4 uv) {
    return kit::Picture(e, name, uv);
}

GameObject& Shadow(Engine& e, GameObject& parent, float radius, float strength, float drop) {
    return kit::Shadow(e, parent, radius, strength, drop);
}

Card MakeCard(Engine& e, GameObject& parent, const std::string& name, V2 anchorMin, V2 anchorMax,
              V2 pos, V2 size, V4 faceColour, float radius, V2 pivot, float shadow) {
    kit::Card c =
        kit::MakeCard(e, parent, name, Place::Anchors(anchorMin, anchorMax, pos, size, pivot),
                      {faceColour, radius, shadow});
    return {c.box, c.face};
}

Label& Text(Engine& e, GameObject& parent, const std::string& name, V2 anchorMin, V2 anchorMax,
            V2 pos, V2 size, const std::string& text, float fontSize, V4 colour, bool bold) {
    return kit::Text(e, parent, name, Place::Anchors(anchorMin, anchorMax, pos, size), text,
                     fontSize, colour, bold);
}

Button& RaisedButton(Engine& e, GameObject& parent, const std::string& name, V2 anchorMin,
                     V2 anchorMax, V2 pos, V2 size, const std::string& key,
                     std::function<void()> action, const ButtonStyle& style) {
    // Copied by name, so any other field of the kit's style keeps its default.
    kit::ButtonStyle k;
    k.face = style.face;
    k.edge = style.edge;
    k.text = style.text;
    k.fontSize = style.fontSize;
    k.radius = style.radius;
    return kit::RaisedButton(e, parent, name, Place::Anchors(anchorMin, anchorMax, pos, size), key,
                             std::move(action), k);
}

void ScoreFrame::LateUpdate() {
    RectTransform* f = frame.get();
    RectTransform* own = GetComponent<RectTransform>();
    if (!f || !own) return;
    // The board's own box and place on the canvas, and each cell's own layout values: a
    // cell's canvas box follows from these alone.
    std::vector<std::uint32_t>& in = scratch_;
    in.clear();
    // Appends a value's raw bytes, rounded up to whole words with the tail zeroed, so equal values
    // compare equal: a one-byte bool takes (1 + 3) / 4 = 1 word. Values must be trivially
    // copyable.
    auto add = [&in](const auto& value) {
        const std::size_t at = in.size();
        in.resize(at + (sizeof(value) + 3) / 4, 0u);
        std::memcpy(in.data() + at, &value, sizeof(value));
    };
    add(own->CanvasPlacement());
    add(f);
    add(padding);
    for (const auto& child : gameObject().children()) {
        // Recorded before the skip, so adding, removing or reordering children changes the key; a
        // hidden child leaves only this pointer, so showing or hiding one changes it too.
        add(child.get());
        if (child.get() == &f->gameObject() || !child->activeSelf()) continue;
        const auto* rt = child->GetComponent<RectTransform>();
        add(rt);
        if (!rt) continue;
        // Only children with an Image count towards the width below, so gaining or losing one must
        // change the key. Anything else the width comes to depend on has to be added here, or a
        // stale width stays.
        add(child->GetComponent<Image>() != nullptr);
        add(rt->anchorMin);
        add(rt->anchorMax);
        add(rt->pivot);
        add(rt->sizeDelta);
        add(rt->anchoredPosition);
        add(child->transform().localPosition);
        add(child->transform().localScale);
    }
    // The first pass never matches, as inputs_ starts empty and the key does not. The width is
    // written even on a match, which restores it if something else set it.
    if (in == inputs_) {
        f->sizeDelta.x = width_;
        return;
    }
    // From here `in` holds the previous key, kept for its storage, and must not be read as the
    // current one.
    inputs_.swap(in);
    // The right edge of the cells that show, in the board's own units.
    const Rect board = own->CanvasRect();
    // The floor keeps the division below finite when the board is scaled to zero.
    const float scale = std::max(1e-4f, own->canvasScale().x);
    float right = 0.0f;
    for (const auto& child : gameObject().children()) {
        // The frame is left out because its width is the result; counting it would make the board
        // grow from its own size.
        if (child.get() == &f->gameObject() || !child->activeSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) {
            if (!child->GetComponent<Image>()) continue;
            const Rect r = rt->CanvasRect();
            // With the board at x 100, scale 2 and a cell at 300 that is 60 wide, this gives (360
            // - 100) / 2 = 130, and a padding of 8 makes the frame 146.
            right = std::max(right, (r.x + r.width - board.x) / scale);
        }
    }
    // With no cell showing, right stays 0 and the frame is just the two paddings wide.
    width_ = right + 2.0f * padding;
    f->sizeDelta.x = width_;
}

}  // namespace sk::match_ui

namespace sk::match_ui {

Button& RaisedButton(Engine& e, GameObject& parent, const std::string& name, V2 anchorMin,
                     V2 anchorMax, V2 pos, V2 size, const std::string& key,
                     std::function<void()> action) {
    return RaisedButton(e, parent, name, anchorMin, anchorMax, pos, size, key, std::move(action),
                        Primary(e));
}

}  // namespace sk::match_ui
