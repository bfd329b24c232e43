// The kit's building blocks.
#include "game/ui/kit/Widgets.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCache.h"
#include "game/ui/ButtonToggle.h"
#include "game/ui/ButtonTween.h"
#include "game/ui/kit/ButtonLook.h"
#include "game/ui/kit/Theme.h"

namespace sk::kit {

namespace {
constexpr const char* kGloss = "sprites/match/gloss";
}  // namespace

// Creates the child and places its RectTransform before the caller adds anything visible; the
// other builders that make a new child go through here.
GameObject& Placed(Engine& e, GameObject& parent, const std::string& name, const Place& place) {
    GameObject& g = e.CreateObject(name, &parent);
    Apply(g.AddComponent<RectTransform>(), place);
    return g;
}

std::shared_ptr<Sprite> Picture(Engine& e, const std::string& name, glm::vec4 uv) {
    return LoadSprite(e, name, uv);
}

// For decoration: raycastTarget is off, so a box laid over a button does not take the press from
// the object that should receive it.
Image& Box(Engine& e, GameObject& parent, const std::string& name, const Place& place,
           glm::vec4 colour, float radius) {
    Image& img = Placed(e, parent, name, place).AddComponent<Image>();
    img.color = colour;
    img.cornerRadius = radius;
    img.raycastTarget = false;
    return img;
}

// Stacks four boxes under one holder. A positive drop moves them down, and strength scales their
// opacity: at 0.6 the innermost layer has alpha 0.2 * 0.6 = 0.12.
GameObject& Shadow(Engine& e, GameObject& parent, float radius, float strength, float drop) {
    GameObject& holder = Placed(e, parent, "shadow", Place::Fill());
    // Wider and fainter layers make a soft edge without a blurred picture.
    const float spread[4] = {2.0f, 7.0f, 13.0f, 21.0f};
    const float alpha[4] = {0.2f, 0.12f, 0.07f, 0.04f};
    const glm::vec4 shadow = Theme::Of(e).Colour("shadow");
    for (int k = 0; k < 4; ++k) {
        glm::vec4 c = shadow;
        // Replaces the theme colour's own alpha; only its red, green and blue are used.
        c.a = alpha[k] * strength;
        // Growing the size by twice the spread adds the spread on each side, and adding it to the
        // radius keeps the corners concentric: radius 20 with spread 7 becomes 27.
        Box(e, holder, "layer" + std::to_string(k),
            Place::At(Anchor::Full, {0.0f, -drop}, {2.0f * spread[k], 2.0f * spread[k]}), c,
            radius + spread[k]);
    }
    return holder;
}

// Builds the card on an object that already exists; MakeCard creates one first. With shadow at 0
// no shadow objects are made. The face skips Box and so keeps Image's default raycastTarget.
Card BuildCard(Engine& e, GameObject& b, const CardStyle& style) {
    if (style.shadow > 0.0f) Shadow(e, b, style.radius, style.shadow);
    Image& face = Placed(e, b, "bg", Place::Fill()).AddComponent<Image>();
    face.color = style.face;
    face.cornerRadius = style.radius;
    Image& gloss = Box(e, face.gameObject(), "gloss", Place::Fill(), glm::vec4(1.0f), style.radius);
    gloss.sprite = Picture(e, kGloss);
    return {&b, &face};
}

Card MakeCard(Engine& e, GameObject& parent, const std::string& name, const Place& place,
              const CardStyle& style) {
    return BuildCard(e, Placed(e, parent, name, place), style);
}

Label& Text(Engine& e, GameObject& parent, const std::string& name, const Place& place,
            const std::string& text, float fontSize, glm::vec4 colour, bool bold) {
    Label& l = Placed(e, parent, name, place).AddComponent<Label>();
    l.SetText(text);
    l.fontSize = fontSize;
    l.color = colour;
    l.bold = bold;
    l.autoSize = true;
    // The floor for shrinking never exceeds the requested size: 40 may shrink to 28, while 20
    // stays at 20.
    l.fontSizeMin = std::min(fontSize, 28.0f);
    return l;
}

// Reuses a component already on the label, so a second call changes the key instead of adding a
// rival that writes the same text.
SetLocalizedText& Localize(Label& label, const std::string& key, CASE_TYPE caseType) {
    auto* loc = label.GetComponent<SetLocalizedText>();
    if (!loc) loc = &label.gameObject().AddComponent<SetLocalizedText>();
    loc->StringID = key;
    loc->caseType = caseType;
    // On a live object Awake has filled it already with the empty key.
    loc->LocalizeText();
    return *loc;
}

Label& Localized(Engine& e, GameObject& parent, const std::string& name, const Place& place,
                 const std::string& key, float fontSize, CASE_TYPE caseType, glm::vec4 colour,
                 bool bold) {
    Label& l = Text(e, parent, name, place, "", fontSize, colour, bold);
    Localize(l, key, caseType);
    return l;
}

namespace {

// An unknown word, or the empty text of a missing attribute, keeps the fallback, which lets styles
// be layered.
CASE_TYPE CaseOf(const std::string& word, CASE_TYPE fallback) {
    if (word == "upper") return CASE_TYPE::UPPER;
    if (word == "upper-first") return CASE_TYPE::UPPER_FIRST;
    if (word == "lower") return CASE_TYPE::LOWER;
    if (word == "none") return CASE_TYPE::UNFORMATTED;
    return fallback;
}

}  // namespace

// Reads "button" first and the named style second, each value serving as the fallback for the
// next. If "button" sets radius 24 and the named style sets only face, the radius stays 24.
ButtonStyle ButtonStyle::Named(const Theme& theme, const std::string& style) {
    ButtonStyle s;
    for (const std::string& name : {std::string("button"), style}) {
        s.face = theme.StyleColour(name, "face", s.face);
        s.edge = theme.StyleColour(name, "edge", s.edge);
        s.text = theme.StyleColour(name, "textColour", s.text);
        s.fontSize = theme.StyleNumber(name, "fontSize", s.fontSize);
        s.radius = theme.StyleNumber(name, "radius", s.radius);
        s.caseType = CaseOf(theme.StyleValue(name, "case"), s.caseType);
    }
    return s;
}

Button& BuildRaisedButton(Engine& e, GameObject& g, const std::string& key,
                          const ButtonStyle& style) {
    // The edge is the part that catches the finger; the face sits on it, raised.
    Image& edge = g.AddComponent<Image>();
    edge.color = style.edge;
    edge.cornerRadius = style.radius;
    Shadow(e, g, style.radius, 0.6f, 6.0f);
    // The face is 8 shorter than the edge and moved up 4, so the tops line up and 8 units of edge
    // show below: at height 100 it covers 8 to 100.
    Image& face = Box(e, g, "face", Place::At(Anchor::Full, {0.0f, 4.0f}, {0.0f, -8.0f}),
                      style.face, style.radius);
    Image& gloss = Box(e, face.gameObject(), "gloss", Place::Fill(), glm::vec4(1.0f), style.radius);
    gloss.sprite = Picture(e, kGloss);
    Label& caption = Text(e, g, "Label", style.caption, "", style.fontSize, style.text);
    // With an empty key the caption stays blank and gets no localising component, leaving the text
    // to the caller.
    if (!key.empty()) Localize(caption, key, style.caseType);
    auto& button = g.AddComponent<Button>();
    g.AddComponent<ButtonTween>();
    auto& look = g.AddComponent<ButtonLook>();
    look.edge = &edge;
    look.face = &face;
    look.caption = &caption;
    return button;
}

Button& RaisedButton(Engine& e, GameObject& parent, const std::string& name, const Place& place,
                     const std::string& key, std::function<void()> action,
                     const ButtonStyle& style) {
    Button& button = BuildRaisedButton(e, Placed(e, parent, name, place), key, style);
    // An empty std::function throws when called, so it is never added as a listener.
    if (action) button.onClick.AddListener(std::move(action));
    return button;
}

SwitchStyle SwitchStyle::Named(const Theme& theme, const std::string& style) {
    SwitchStyle s;
    // This already layers "button" and then "switch", which is why the loop skips the button
    // values on its "switch" pass and reads only the track and knob colours there.
    s.button = ButtonStyle::Named(theme, "switch");
    for (const std::string& name : {std::string("switch"), style}) {
        if (name != "switch") {
            ButtonStyle b = s.button;
            b.face = theme.StyleColour(name, "face", b.face);
            b.edge = theme.StyleColour(name, "edge", b.edge);
            b.text = theme.StyleColour(name, "textColour", b.text);
            b.fontSize = theme.StyleNumber(name, "fontSize", b.fontSize);
            b.radius = theme.StyleNumber(name, "radius", b.radius);
            s.button = b;
        }
        s.on = theme.StyleColour(name, "on", s.on);
        s.off = theme.StyleColour(name, "off", s.off);
        s.knob = theme.StyleColour(name, "knob", s.knob);
    }
    // The word on the left, the track on the right.
    s.button.caption = Place::At(Anchor::Full, {-46.0f, 4.0f}, {-152.0f, -8.0f});
    return s;
}

ButtonToggle& BuildSwitch(Engine& e, GameObject& g, const std::string& key,
                          const SwitchStyle& style) {
    Button& b = BuildRaisedButton(e, g, key, style.button);
    // Depends on the name BuildRaisedButton gives its caption; rename both together.
    if (Label* l = g.Find("Label")->GetComponent<Label>()) l->alignment = Label::Align::Left;
    auto& toggle = g.AddComponent<ButtonToggle>();
    toggle.addEventAutomatically = false;  // flipped below, before any other listener
    toggle.changeObject = true;
    // Each track carries its own knob at a fixed spot, so nothing has to slide. The radii are half
    // the heights, 24 of 48 and 19 of 38, giving a rounded track and a round knob.
    auto track = [&](const std::string& n, glm::vec4 c, float knobX) -> GameObject& {
        Image& tr = Box(
            e, g, n, Place::At(Anchor::Right, {-70.0f, 4.0f}, {88.0f, 48.0f}).Pivot({0.5f, 0.5f}),
            c, 24.0f);
        Box(e, tr.gameObject(), "knob", Place::At(Anchor::Centre, {knobX, 0.0f}, {38.0f, 38.0f}),
            style.knob, 19.0f);
        return tr.gameObject();
    };
    // Shifted by 20, a knob of radius 19 reaches 39 of the track's half width of 44, leaving 5 at
    // the end, the same as above and below it.
    toggle.go1 = &track("on", style.on, 20.0f);
    toggle.go0 = &track("off", style.off, -20.0f);
    // The listener holds a Ref, not a raw pointer, so a click after the toggle is gone does
    // nothing.
    Ref<ButtonToggle> self(&toggle);
    b.onClick.AddListener([self] {
        if (ButtonToggle* t = self.get()) t->Toggle();
    });
    return toggle;
}

ButtonToggle& Switch(Engine& e, GameObject& parent, const std::string& name, const Place& place,
                     const std::string& key, std::function<void()> action,
                     const SwitchStyle& style) {
    ButtonToggle& t = BuildSwitch(e, Placed(e, parent, name, place), key, style);
    // Added after the listener from BuildSwitch, so the action comes after the flip and can read
    // the new state.
    if (action) t.GetComponent<Button>()->onClick.AddListener(std::move(action));
    return t;
}

// Layers "pill" and then the named style, as ButtonStyle::Named does.
PillStyle PillStyle::Named(const Theme& theme, const std::string& style) {
    PillStyle s;
    for (const std::string& name : {std::string("pill"), style}) {
        s.face = theme.StyleColour(name, "face", s.face);
        s.text = theme.StyleColour(name, "textColour", s.text);
        s.fontSize = theme.StyleNumber(name, "fontSize", s.fontSize);
    }
    return s;
}

// The caller passes the height because the corners, icon and margins are all worked out from it.
// The returned label is empty until the caller sets its text.
Label& BuildPill(Engine& e, GameObject& g, float height, std::shared_ptr<Sprite> icon,
                 const PillStyle& style) {
    Image& plate = g.AddComponent<Image>();
    plate.color = style.face;
    plate.cornerRadius = height * 0.5f;
    plate.raycastTarget = false;
    float left = height * 0.5f;
    if (icon) {
        const float size = height * 0.8f;
        Image& img = Box(e, g, "icon", Place::At(Anchor::Left, {height * 0.1f, 0.0f}, {size, size}),
                         glm::vec4(1.0f), 0.0f);
        img.sprite = std::move(icon);
        img.preserveAspect = true;
        // At height 50 the icon is 40 wide and starts at 5, so the text starts at 5 + 40 + 10 =
        // 55; without an icon it starts at 25.
        left = height * 0.1f + size + 10.0f;
    }
    const float right = height * 0.5f;
    // Unequal margins shift the centre by half their difference: with 55 and 25 the text is 80
    // narrower than the pill and moved 15 to the right.
    Place text = Place::At(Anchor::Full, {(left - right) * 0.5f, 0.0f}, {-(left + right), 0.0f});
    return Text(e, g, "Text", text, "", style.fontSize, style.text);
}

}  // namespace sk::kit
