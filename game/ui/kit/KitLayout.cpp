/*
 * Turns the attributes of a layout element into kit widgets. The builders registered here read an
 * element's attributes through the LayoutContext, mostly with the kit style's own values as
 * fallbacks, then create the parts on the element with the kit's Build functions or Box. Builders
 * whose widget has a state (switch, progress, dots, stars) apply it last, once the parts it acts
 * on exist. InstallKit has to run before a layout that uses these types is loaded, which
 * LoadKitLayout sees to.
 */
#include "game/ui/kit/KitLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BetterCG.h"
#include "game/ui/ButtonToggle.h"
#include "game/ui/ButtonTween.h"
#include "game/ui/kit/PageDots.h"
#include "game/ui/kit/PopIn.h"
#include "game/ui/kit/ProgressBar.h"
#include "game/ui/kit/StarRating.h"
#include "game/ui/kit/Theme.h"
#include "game/ui/kit/Widgets.h"

namespace sk {

namespace {

// Marks the kit as installed. It is held as a service of the engine, not as a static, so the mark
// belongs to that engine.
struct Installed {
    bool done = false;
};

// Shared by the localizer hook and the button type, so both read "case" the same way and both fall
// back to UPPER_FIRST.
CASE_TYPE CaseOf(LayoutContext& c) {
    return c.Choice<CASE_TYPE>("case",
                               {{"upper", CASE_TYPE::UPPER},
                                {"upper-first", CASE_TYPE::UPPER_FIRST},
                                {"lower", CASE_TYPE::LOWER},
                                {"none", CASE_TYPE::UNFORMATTED}},
                               CASE_TYPE::UPPER_FIRST);
}

// Overrides only what the layout names: s arrives by value with the caller's defaults, and each
// attribute falls back to the value already there. That lets a button start from the plain style
// and a switch from its own.
kit::ButtonStyle ButtonLook(LayoutContext& c, kit::ButtonStyle s) {
    s.face = c.Colour("face", s.face);
    s.edge = c.Colour("edge", s.edge);
    s.text = c.Colour("textColour", s.text);
    s.fontSize = c.Number("fontSize", s.fontSize);
    s.radius = c.Number("radius", s.radius);
    return s;
}

// The caption's text: a key through the localizer, or a literal.
void Caption(LayoutContext& c, GameObject& self) {
    // The widget must be built before this runs, because the label is looked up as the child named
    // "Label". Without one the element's text and alignment attributes go unread.
    GameObject* label = self.Find("Label");
    Label* l = label ? label->GetComponent<Label>() : nullptr;
    if (!l) return;
    // The fallback is the alignment the builder chose, so an element without "align" keeps its
    // widget's look.
    l->alignment = c.Choice<Label::Align>("align",
                                          {{"left", Label::Align::Left},
                                           {"centre", Label::Align::Center},
                                           {"center", Label::Align::Center},
                                           {"right", Label::Align::Right}},
                                          l->alignment);
    c.TextOf(*l);
}

// The element's own height in units, when its place gives one.
float HeightOf(GameObject& self, float fallback) {
    // sizeDelta.y is a height only while both vertical anchors coincide. On a stretched element it
    // is the difference from the parent's span, so the caller's fallback is used instead.
    auto* rt = self.GetComponent<RectTransform>();
    if (!rt || rt->anchorMin.y != rt->anchorMax.y) return fallback;
    return rt->sizeDelta.y;
}

}  // namespace

void InstallKit(Engine& engine) {
    Installed& installed = engine.Service<Installed>();
    if (installed.done) return;
    // Set before the registrations, so a repeated call returns at the check above and registers
    // nothing twice.
    installed.done = true;
    LayoutRegistry& r = LayoutRegistry::Of(engine);
    Theme::Of(engine).Install(r);

    // The case is read from the element being localized, so two labels with the same key can be
    // shown in different cases.
    r.localize = [](LayoutContext& c, Label& label, const std::string& key) {
        kit::Localize(label, key, CaseOf(c));
    };

    r.AddType("card", [](LayoutContext& c, GameObject& self) -> GameObject* {
        kit::CardStyle s;
        s.face = c.Colour("face", s.face);
        s.radius = c.Number("radius", s.radius);
        s.shadow = c.Number("shadow", s.shadow);
        kit::BuildCard(c.engine, self, s);
        return nullptr;
    });
    // A coloured band across the top of a card, square where it meets the card's face.
    r.AddType("band", [](LayoutContext& c, GameObject& self) -> GameObject* {
        const glm::vec4 colour = c.Colour("colour", glm::vec4(1.0f));
        const float radius = c.Number("radius", 0.0f);
        // The corner radius rounds the band at the bottom as well as at the top. The box added
        // below, in the same colour and with radius 0, covers the lower half to square it off: a
        // band 120 high gets a base 60 high, and one stretched vertically counts as 100 and gets
        // 50.
        Image& band = self.AddComponent<Image>();
        band.color = colour;
        band.cornerRadius = radius;
        // Clicks pass through the band to whatever lies under it.
        band.raycastTarget = false;
        const float h = HeightOf(self, 100.0f);
        kit::Box(c.engine, self, "bandBase",
                 Place::At(Anchor::BottomStretch, {0.0f, 0.0f}, {0.0f, h * 0.5f}), colour, 0.0f);
        return nullptr;
    });
    r.AddType("button", [](LayoutContext& c, GameObject& self) -> GameObject* {
        kit::ButtonStyle s = ButtonLook(c, {});
        s.caseType = CaseOf(c);
        // Built with an empty text; Caption then fills the label from the layout, so it has to
        // come second.
        kit::BuildRaisedButton(c.engine, self, "", s);
        Caption(c, self);
        return nullptr;
    });
    r.AddType("switch", [](LayoutContext& c, GameObject& self) -> GameObject* {
        kit::SwitchStyle s;
        s.button = ButtonLook(c, s.button);
        // The caption is 152 units narrower than the button and shifted 46 to the left, which
        // leaves most of the free room on the right. It is set after ButtonLook and no attribute
        // changes it.
        s.button.caption = Place::At(Anchor::Full, {-46.0f, 4.0f}, {-152.0f, -8.0f});
        s.on = c.Colour("on", s.on);
        s.off = c.Colour("off", s.off);
        s.knob = c.Colour("knob", s.knob);
        ButtonToggle& t = kit::BuildSwitch(c.engine, self, "", s);
        Caption(c, self);
        // Without a "status" attribute the toggle keeps the state BuildSwitch gave it. Event()
        // follows the assignment so that it works from the final status.
        t.status = c.Bool("status", t.status);
        t.Event();
        return nullptr;
    });
    // One builder serves both "pill" and "counter", so a change here reaches both types.
    auto pill = [](LayoutContext& c, GameObject& self) -> GameObject* {
        kit::PillStyle s;
        s.face = c.Colour("face", s.face);
        s.text = c.Colour("textColour", s.text);
        s.fontSize = c.Number("fontSize", s.fontSize);
        Label& l = kit::BuildPill(c.engine, self, HeightOf(self, 60.0f), c.Picture("icon"), s);
        l.alignment = c.Choice<Label::Align>("align",
                                             {{"left", Label::Align::Left},
                                              {"centre", Label::Align::Center},
                                              {"center", Label::Align::Center},
                                              {"right", Label::Align::Right}},
                                             l.alignment);
        c.TextOf(l);
        return nullptr;
    };
    r.AddType("pill", pill);
    r.AddType("counter", pill);
    r.AddType("progress", [](LayoutContext& c, GameObject& self) -> GameObject* {
        const float radius = c.Number("radius", 16.0f);
        Image& track = self.AddComponent<Image>();
        track.color = c.Colour("track", track.color);
        track.cornerRadius = radius;
        track.raycastTarget = false;
        const float inset = c.Number("inset", 6.0f);
        // The fill lies inside the track's rim, so its radius shrinks by the inset to keep the two
        // curves parallel: 16 - 6 = 10. An inset larger than the radius gives square corners, not
        // a negative radius.
        Image& fill =
            kit::Box(c.engine, self, "fill", Place::Fill({inset, inset}),
                     c.Colour("fillColour", glm::vec4(1.0f)), std::max(0.0f, radius - inset));
        auto& bar = self.AddComponent<ProgressBar>();
        // The fill and the inset must be in place before SetValue, which sizes the fill from them.
        // With no fill it would only store the number.
        bar.fill = fill.GetComponent<RectTransform>();
        bar.inset = inset;
        bar.SetValue(c.Number("value", 0.0f));
        return nullptr;
    });
    r.AddType("dots", [](LayoutContext& c, GameObject& self) -> GameObject* {
        auto& dots = self.AddComponent<PageDots>();
        dots.on = c.Colour("on", dots.on);
        dots.off = c.Colour("off", dots.off);
        // A count of zero or less still gives one dot.
        const int count = std::max(1, c.Int("count", 2));
        const float size = c.Number("dot", 24.0f);
        const float gap = c.Number("gap", 16.0f);
        // The row is centred on the element. Two dots of 24 with a gap of 16 span 64, so their
        // centres fall at -32 + 12 = -20 and at +20.
        const float span = static_cast<float>(count) * size + static_cast<float>(count - 1) * gap;
        for (int k = 0; k < count; ++k) {
            const float x = -span * 0.5f + size * 0.5f + static_cast<float>(k) * (size + gap);
            dots.dots.emplace_back(&kit::Box(c.engine, self, "dot" + std::to_string(k),
                                             Place::At(Anchor::Centre, {x, 0.0f}, {size, size}),
                                             dots.off, size * 0.5f));
        }
        // Colours the dots, so it comes after the loop that adds them. A page outside the row
        // leaves them all dim.
        dots.SetPage(c.Int("page", 0));
        return nullptr;
    });

    r.AddType("stars", [](LayoutContext& c, GameObject& self) -> GameObject* {
        auto& rating = self.AddComponent<StarRating>();
        rating.on = c.Picture("onSprite");
        rating.off = c.Picture("offSprite");
        const int count = std::max(1, c.Int("count", 5));
        const float size = c.Number("star", 48.0f);
        const float gap = c.Number("gap", 8.0f);
        // Same centring as the dots: five stars of 48 with gaps of 8 span 272, so the centres run
        // from -112 to 112 in steps of 56.
        const float span = static_cast<float>(count) * size + static_cast<float>(count - 1) * gap;
        for (int k = 0; k < count; ++k) {
            const float x = -span * 0.5f + size * 0.5f + static_cast<float>(k) * (size + gap);
            Image& star =
                kit::Box(c.engine, self, "star" + std::to_string(k),
                         Place::At(Anchor::Centre, {x, 0.0f}, {size, size}), glm::vec4(1.0f), 0.0f);
            // A picture that isn't square keeps its proportions inside the square box.
            star.preserveAspect = true;
            rating.stars.emplace_back(&star);
        }
        rating.SetValue(c.Int("value", 0));
        return nullptr;
    });

    // Extras any element can take.
    r.AddAttribute("pop", [](LayoutContext& c, GameObject& self) {
        // "true" pops from PopIn's default scale, "false" adds nothing, and a number such as 0.5
        // is the scale to start from. Setting from after AddComponent is early enough, since PopIn
        // reads it only in LateUpdate.
        const std::string v = c.String("pop");
        if (v == "false") return;
        auto& pop = self.AddComponent<PopIn>();
        if (v != "true") pop.from = c.Number("pop", pop.from);
    });
    r.AddAttribute("fader", [](LayoutContext& c, GameObject& self) {
        // An element that already has the component keeps it and gets no second one.
        if (c.Bool("fader", false) && !self.GetComponent<BetterCG>()) self.AddComponent<BetterCG>();
    });
    r.AddAttribute("tween", [](LayoutContext& c, GameObject& self) {
        if (c.Bool("tween", false) && !self.GetComponent<ButtonTween>())
            self.AddComponent<ButtonTween>();
    });
}

LayoutResult LoadKitLayout(Engine& engine, GameObject& parent, const std::string& path) {
    // Cheap to repeat on every load, as the installed mark ends it early after the first.
    InstallKit(engine);
    return LoadLayout(engine, parent, path);
}

}  // namespace sk
