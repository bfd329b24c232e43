// The match interface's building blocks (cards with shadows and sheen, raised buttons, bold
// labels), the canvas fit for any screen shape, the scoreboard's frame and the pop-in.
#include <algorithm>
#include <cmath>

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

namespace sk::match_ui {

namespace {
const V2 kAll0{0.0f, 0.0f};
const V2 kAll1{1.0f, 1.0f};
}  // namespace

std::shared_ptr<Sprite> Picture(Engine& e, const std::string& name, glm::vec4 uv) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->uv = uv;
    if (auto file = e.resources.Resolve(name + ".png")) s->file = *file;
    return s;
}

GameObject& Shadow(Engine& e, GameObject& parent, float radius, float strength, float drop) {
    RectTransform& holder = CreateRect(e, parent, "shadow", kAll0, kAll1, {0, 0}, {0, 0});
    // Wider and fainter layers make a soft edge without a blurred picture.
    const float spread[4] = {2.0f, 7.0f, 13.0f, 21.0f};
    const float alpha[4] = {0.2f, 0.12f, 0.07f, 0.04f};
    for (int k = 0; k < 4; ++k) {
        V4 c = colour::kShadow;
        c.a = alpha[k] * strength;
        Image& img = CreateImage(e, holder.gameObject(), "layer" + std::to_string(k), kAll0, kAll1,
                                 {0.0f, -drop}, {2.0f * spread[k], 2.0f * spread[k]}, c);
        img.cornerRadius = radius + spread[k];
        img.raycastTarget = false;
    }
    return holder.gameObject();
}

Card MakeCard(Engine& e, GameObject& parent, const std::string& name, V2 anchorMin, V2 anchorMax,
              V2 pos, V2 size, V4 faceColour, float radius, V2 pivot, float shadow) {
    RectTransform& box = CreateRect(e, parent, name, anchorMin, anchorMax, pos, size, pivot);
    GameObject& b = box.gameObject();
    if (shadow > 0.0f) Shadow(e, b, radius, shadow);
    Image& face = CreateImage(e, b, "bg", kAll0, kAll1, {0, 0}, {0, 0}, faceColour);
    face.cornerRadius = radius;
    Image& gloss = CreateImage(e, face.gameObject(), "gloss", kAll0, kAll1, {0, 0}, {0, 0});
    gloss.sprite = Picture(e, kGloss);
    gloss.cornerRadius = radius;
    gloss.raycastTarget = false;
    return {&b, &face};
}

Label& Text(Engine& e, GameObject& parent, const std::string& name, V2 anchorMin, V2 anchorMax,
            V2 pos, V2 size, const std::string& text, float fontSize, V4 colour, bool bold) {
    Label& l =
        CreateLabel(e, parent, name, anchorMin, anchorMax, pos, size, text, fontSize, colour);
    l.bold = bold;
    l.autoSize = true;
    l.fontSizeMin = std::min(fontSize, 28.0f);
    return l;
}

Button& RaisedButton(Engine& e, GameObject& parent, const std::string& name, V2 anchorMin,
                     V2 anchorMax, V2 pos, V2 size, const std::string& key,
                     std::function<void()> action, const ButtonStyle& style) {
    // The edge is the part that catches the finger; the face sits on it, raised.
    Image& edge = CreateImage(e, parent, name, anchorMin, anchorMax, pos, size, style.edge);
    edge.cornerRadius = style.radius;
    GameObject& g = edge.gameObject();
    Shadow(e, g, style.radius, 0.6f, 6.0f);
    Image& face = CreateImage(e, g, "face", kAll0, kAll1, {0.0f, 4.0f}, {0.0f, -8.0f}, style.face);
    face.cornerRadius = style.radius;
    face.raycastTarget = false;
    Image& gloss = CreateImage(e, face.gameObject(), "gloss", kAll0, kAll1, {0, 0}, {0, 0});
    gloss.sprite = Picture(e, kGloss);
    gloss.cornerRadius = style.radius;
    gloss.raycastTarget = false;
    Label& caption = Text(e, g, "Label", kAll0, kAll1, {0.0f, 4.0f}, {-40.0f, -8.0f}, "",
                          style.fontSize, style.text);
    if (!key.empty()) {
        auto& loc = caption.gameObject().AddComponent<SetLocalizedText>();
        loc.StringID = key;
        loc.caseType = CASE_TYPE::UPPER;
    }
    auto& button = g.AddComponent<Button>();
    g.AddComponent<ButtonTween>();
    if (action) button.onClick.AddListener(std::move(action));
    return button;
}

void MatchCanvasFit::Fit() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    const Device& d = engine().device;
    const float w = static_cast<float>(std::max(1, d.screenWidth));
    const float h = static_cast<float>(std::max(1, d.screenHeight));
    if (w / h * 1080.0f >= minWidth) {
        // Wide enough: 1080 units high, the extra width goes to the sides.
        canvas->referenceResolution = {1920.0f, 1080.0f};
        canvas->matchWidthOrHeight = 1.0f;
    } else {
        // Narrow or portrait: minWidth units across, the extra height above and below.
        canvas->referenceResolution = {minWidth, 1080.0f};
        canvas->matchWidthOrHeight = 0.0f;
    }
}

void ScoreFrame::LateUpdate() {
    RectTransform* f = frame.get();
    RectTransform* own = GetComponent<RectTransform>();
    if (!f || !own) return;
    // The right edge of the cells that show, in the board's own units.
    const Rect board = own->CanvasRect();
    const float scale = std::max(1e-4f, own->canvasScale().x);
    float right = 0.0f;
    for (const auto& child : gameObject().children()) {
        if (child.get() == &f->gameObject() || !child->activeSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) {
            if (!child->GetComponent<Image>()) continue;
            const Rect r = rt->CanvasRect();
            right = std::max(right, (r.x + r.width - board.x) / scale);
        }
    }
    f->sizeDelta.x = right + 2.0f * padding;
}

void PopIn::OnEnable() {
    if (!watch) Play();
}

void PopIn::LateUpdate() {
    if (CanvasGroup* g = watch.get()) {
        const float a = CanvasGroup::EffectiveAlpha(g->gameObject());
        if (lastAlpha_ <= 0.001f && a > 0.001f) Play();
        lastAlpha_ = a;
    }
    if (t_ < 0.0f) return;
    t_ += time().unscaledDeltaTime;
    const float u = std::clamp(t_ / std::max(duration, 1e-3f), 0.0f, 1.0f);
    // Ease out with a little overshoot, settling exactly on 1.
    const float c = 1.7f;
    const float k = 1.0f + (c + 1.0f) * std::pow(u - 1.0f, 3.0f) + c * std::pow(u - 1.0f, 2.0f);
    const float s = from + (1.0f - from) * k;
    transform().localScale = glm::vec3(s, s, 1.0f);
    if (u >= 1.0f) {
        transform().localScale = glm::vec3(1.0f);
        t_ = -1.0f;
    }
}

}  // namespace sk::match_ui
