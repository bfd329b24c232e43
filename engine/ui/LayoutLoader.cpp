// Reading layout files into nodes, and building nodes into objects.
#include "engine/ui/LayoutLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteCache.h"

namespace sk {

// Yields "file:line: what", with "attribute: " put before what only when the fault belongs to one
// attribute, so a fault on a whole element has no empty field.
std::string LayoutFault::ToString() const {
    std::string s = file + ":" + std::to_string(line) + ": ";
    if (!attribute.empty()) s += attribute + ": ";
    return s + what;
}

// Linear search in file order, giving the first match. The pointer goes into this node's own
// vector, so it holds only while the node and its attributes stay unchanged.
const std::string* LayoutNode::Find(std::string_view name) const {
    for (const auto& [k, v] : attributes)
        if (k == name) return &v;
    return nullptr;
}

// Matches the id as stored, including any repeat suffix such as "card[2]"; if an id occurs twice,
// the one recorded first is returned.
const LayoutId* LayoutScope::FindId(std::string_view id) const {
    for (const auto& i : ids)
        if (i.id == id) return &i;
    return nullptr;
}

// ---- Parsing ---------------------------------------------------------------------------------

namespace {

// pugixml tells offsets; people read lines.
struct Lines {
    // Stores the offset just after each newline, in rising order, which the binary search in At
    // relies on.
    explicit Lines(std::string_view text) {
        for (std::size_t k = 0; k < text.size(); ++k)
            if (text[k] == '\n') starts.push_back(k + 1);
    }
    int At(std::ptrdiff_t offset) const {
        auto it = std::upper_bound(starts.begin(), starts.end(), static_cast<std::size_t>(offset));
        return static_cast<int>(it - starts.begin());
    }
    // Begins with 0 because the first line has no newline before it; without that entry each line
    // number would be one too low.
    std::vector<std::size_t> starts{0};
};

// Copies the pugixml tree into plain nodes by recursion, depth first. Names and values are copied
// as strings, so the nodes outlive the xml_document they came from.
void Convert(const pugi::xml_node& x, const Lines& lines, const std::string& file,
             LayoutNode& out) {
    out.type = x.name();
    out.file = file;
    out.line = lines.At(x.offset_debug());
    for (const auto& a : x.attributes()) out.attributes.emplace_back(a.name(), a.value());
    for (const auto& c : x.children()) {
        // Text, comments and other non-element nodes are dropped here, so character data between
        // tags never reaches a builder.
        if (c.type() != pugi::node_element) continue;
        out.children.emplace_back();
        // The reference to the new child stays good during the recursion, since the call only
        // grows the child's own vector and not this one.
        Convert(c, lines, file, out.children.back());
    }
}

}  // namespace

// Never returns null: a failure comes back as a document with an empty root type and one fault,
// which LayoutDocument::ok() and BuildLayout both test for.
std::shared_ptr<LayoutDocument> ParseLayout(std::string_view text, std::string file) {
    auto doc = std::make_shared<LayoutDocument>();
    doc->path = file;
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed = xml.load_buffer(text.data(), text.size());
    const Lines lines(text);
    if (!parsed) {
        // Returning before Convert keeps the root empty, so a half-parsed tree is never built.
        doc->faults.push_back({file, lines.At(parsed.offset), "", parsed.description()});
        return doc;
    }
    // Well-formed input can still hold no element, so this is checked apart from the parse result.
    pugi::xml_node root = xml.document_element();
    if (!root) {
        doc->faults.push_back({file, 1, "", "no element"});
        return doc;
    }
    Convert(root, lines, file, doc->root);
    return doc;
}

// ---- Reading attributes ----------------------------------------------------------------------

LayoutContext::LayoutContext(Engine& e, LayoutRegistry& r, const LayoutNode& n, LayoutResult& res,
                             int scope, int repeatIndex)
    : engine(e), registry(r), node(n), result(res), scope_(scope), repeatIndex_(repeatIndex) {}

// Searches the node's own attributes first, then styles_ in the order they were pushed. from stays
// null for an own attribute and names the style otherwise, which Fault uses to say where the value
// came from.
const std::string* LayoutContext::Lookup(std::string_view name, const LayoutStyle** from) {
    *from = nullptr;
    if (const std::string* v = node.Find(name)) {
        // Only the node's own attributes are tracked, once each. Style attributes are not, because
        // one style may serve several element types that don't all read the same names.
        if (std::find(read_.begin(), read_.end(), name) == read_.end()) read_.emplace_back(name);
        return v;
    }
    for (const LayoutStyle* s : styles_)
        for (const auto& [k, v] : s->attributes)
            if (k == name) {
                *from = s;
                return &v;
            }
    return nullptr;
}

std::optional<std::string> LayoutContext::Raw(std::string_view name) {
    const LayoutStyle* from = nullptr;
    if (const std::string* v = Lookup(name, &from)) return *v;
    return std::nullopt;
}

// Goes through Raw, so merely asking counts as reading: an attribute tested here will no longer
// turn up in Unread. A value given by a style counts as present too.
bool LayoutContext::Has(std::string_view name) {
    return Raw(name).has_value();
}

std::string LayoutContext::String(std::string_view name, std::string fallback) {
    auto v = Raw(name);
    return v ? *v : std::move(fallback);
}

namespace {

// Accepts one finite number with spaces or tabs around it and nothing else: " 12 " passes, while
// "12px" and "" fail. out is written only on success, so callers can preload it with a fallback.
bool ParseFloat(std::string_view text, float& out) {
    std::string s(text);
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return false;
    const char* begin = s.c_str() + b;
    char* end = nullptr;
    const float v = std::strtof(begin, &end);
    // strtof also accepts "inf" and "nan" and returns infinity on overflow; the finite test keeps
    // all of these out of the layout.
    if (end == begin || !std::isfinite(v)) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return false;
    out = v;
    return true;
}

// Keeps empty parts, so the count of parts is one more than the count of commas: "1, ,2" gives
// "1", "" and "2", and an empty string gives one empty part. Callers check the count and then fail
// on the empty ones.
std::vector<std::string> SplitCommas(const std::string& s) {
    std::vector<std::string> out;
    std::string part;
    for (char c : s) {
        if (c == ',') {
            out.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no comma after it, so it is pushed here.
    out.push_back(part);
    for (auto& p : out) {
        const auto b = p.find_first_not_of(" \t");
        const auto e = p.find_last_not_of(" \t");
        p = b == std::string::npos ? std::string() : p.substr(b, e - b + 1);
    }
    return out;
}

}  // namespace

// A literal number is tried before the theme, so a theme number whose name reads as a number can't
// be reached from here.
float LayoutContext::Number(std::string_view name, float fallback) {
    auto v = Raw(name);
    if (!v) return fallback;
    float out = fallback;
    if (ParseFloat(*v, out)) return out;
    if (auto n = registry.FindNumber(*v)) return *n;
    Fault(name, "\"" + *v + "\" is neither a number nor a theme number");
    return fallback;
}

// Built on Number, so theme numbers work here as well, provided they are whole. An unreadable
// value has already been reported by Number and comes back as the whole fallback, so it isn't
// reported a second time.
int LayoutContext::Int(std::string_view name, int fallback) {
    const float f = Number(name, static_cast<float>(fallback));
    if (f != std::floor(f)) {
        Fault(name, "expected a whole number");
        return fallback;
    }
    return static_cast<int>(f);
}

bool LayoutContext::Bool(std::string_view name, bool fallback) {
    auto v = Raw(name);
    if (!v) return fallback;
    if (*v == "true") return true;
    if (*v == "false") return false;
    Fault(name, "expected true or false, not \"" + *v + "\"");
    return fallback;
}

// Each part may be a number or a theme number on its own, so "12,gap.small" can mix the two. One
// bad part rejects the whole value, and the fallback is returned rather than a half-filled vector.
glm::vec2 LayoutContext::Vec2(std::string_view name, glm::vec2 fallback) {
    auto v = Raw(name);
    if (!v) return fallback;
    const auto parts = SplitCommas(*v);
    glm::vec2 out = fallback;
    bool ok = parts.size() == 1 || parts.size() == 2;
    for (std::size_t k = 0; ok && k < parts.size(); ++k) {
        float f = 0.0f;
        if (ParseFloat(parts[k], f)) {
            out[static_cast<int>(k)] = f;
        } else if (auto n = registry.FindNumber(parts[k])) {
            out[static_cast<int>(k)] = *n;
        } else {
            ok = false;
        }
    }
    if (!ok) {
        Fault(name, "expected x,y, not \"" + *v + "\"");
        return fallback;
    }
    // A single value serves both axes: "8" gives (8, 8).
    if (parts.size() == 1) out.y = out.x;
    return out;
}

// Tries a palette name, then hex, then a comma list. A hex string that fails falls through to the
// comma test, so it ends in the one fault at the bottom.
glm::vec4 LayoutContext::Colour(std::string_view name, glm::vec4 fallback) {
    auto v = Raw(name);
    if (!v) return fallback;
    if (auto c = registry.FindColour(*v)) return *c;
    if (!v->empty() && (*v)[0] == '#' && (v->size() == 7 || v->size() == 9)) {
        // Starting from 1 leaves alpha opaque when only red, green and blue are given.
        glm::vec4 c{1.0f};
        bool ok = true;
        // k steps over pairs of digits and k + 1 skips the '#'. In "#FF8000" k takes 0, 2 and 4,
        // reading FF, 80 and 00 into channels 0, 1 and 2 as 1.0, about 0.5 and 0.0.
        for (std::size_t k = 0; k + 1 < v->size(); k += 2) {
            char* end = nullptr;
            const std::string byte = v->substr(k + 1, 2);
            const long b = std::strtol(byte.c_str(), &end, 16);
            // strtol stops at the first character that isn't a hex digit, so the end must be
            // reached for both digits to count.
            ok = ok && end && *end == '\0';
            c[static_cast<int>(k / 2)] = static_cast<float>(b) / 255.0f;
        }
        if (ok) return c;
    }
    const auto parts = SplitCommas(*v);
    if (parts.size() == 3 || parts.size() == 4) {
        glm::vec4 c{1.0f};
        bool ok = true;
        for (std::size_t k = 0; k < parts.size(); ++k)
            ok = ok && ParseFloat(parts[k], c[static_cast<int>(k)]);
        if (ok) return c;
    }
    Fault(name, "\"" + *v + "\" is not a palette colour, #RRGGBB or r,g,b,a");
    return fallback;
}

// An absent or empty value means no picture and is no fault, so an element can clear its style's
// sprite with sprite="".
std::shared_ptr<Sprite> LayoutContext::Picture(std::string_view name) {
    auto v = Raw(name);
    if (!v || v->empty()) return nullptr;
    auto s = LoadSprite(engine, *v);
    // LoadSprite's result is judged by its file field: an empty one is taken as a picture that
    // wasn't found.
    if (s->file.empty()) {
        Fault(name, "no picture \"" + *v + "\" (resources/" + *v + ".png)");
        return nullptr;
    }
    return s;
}

// The key is recorded before the label is filled, so texts lists it whether or not a localizer is
// set.
void LayoutContext::Text(Label& label, const std::string& key) {
    result.texts.push_back({key, node.file, node.line});
    if (registry.localize) {
        registry.localize(*this, label, key);
    } else {
        label.SetText(key);
    }
}

// literal is applied after text, so it wins when both are given; the key is still recorded in that
// case.
void LayoutContext::TextOf(Label& label) {
    if (auto key = Raw("text")) {
        if (key->empty()) {
            Fault("text", "empty key");
        } else {
            Text(label, *key);
        }
    }
    if (auto literal = Raw("literal")) label.SetText(*literal);
}

// Looks the attribute up again to learn whether a style supplied the value, and if so adds the
// place of the style. The lookup also marks an own attribute as read, so it won't be reported a
// second time as unknown.
void LayoutContext::Fault(std::string_view attribute, std::string what) {
    const LayoutStyle* from = nullptr;
    Lookup(attribute, &from);
    if (from)
        what += " (from a style defined at " + from->file + ":" + std::to_string(from->line) + ")";
    result.faults.push_back({node.file, node.line, std::string(attribute), std::move(what)});
}

// Meaningful only once all reading is done, so Element calls it after the builder, the handlers
// and its own reads.
std::vector<std::string> LayoutContext::Unread() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : node.attributes)
        if (std::find(read_.begin(), read_.end(), k) == read_.end()) out.push_back(k);
    return out;
}

// ---- Registry --------------------------------------------------------------------------------

namespace {

// Both spellings of the centre word map to the same value. The attribute name is a parameter so
// that an element with several texts can give each its own.
Label::Align AlignOf(LayoutContext& c, std::string_view attr, Label::Align fallback) {
    using A = Label::Align;
    return c.Choice<A>(attr,
                       {{"top-left", A::TopLeft},
                        {"top", A::Top},
                        {"top-right", A::TopRight},
                        {"left", A::Left},
                        {"centre", A::Center},
                        {"center", A::Center},
                        {"right", A::Right},
                        {"bottom-left", A::BottomLeft},
                        {"bottom", A::Bottom},
                        {"bottom-right", A::BottomRight}},
                       fallback);
}

ChildAlignment ChildAlignOf(LayoutContext& c, ChildAlignment fallback) {
    using A = ChildAlignment;
    return c.Choice<A>("align",
                       {{"top-left", A::UpperLeft},
                        {"top", A::UpperCenter},
                        {"top-right", A::UpperRight},
                        {"left", A::MiddleLeft},
                        {"centre", A::MiddleCenter},
                        {"center", A::MiddleCenter},
                        {"right", A::MiddleRight},
                        {"bottom-left", A::LowerLeft},
                        {"bottom", A::LowerCenter},
                        {"bottom-right", A::LowerRight}},
                       fallback);
}

// Gives left, right, top, bottom. "8" sets all four, "8,4" gives 8 left and right and 4 top and
// bottom, and four numbers are taken in that order. Anything else is a fault and leaves the
// default padding.
Padding PaddingOf(LayoutContext& c) {
    Padding p;
    auto v = c.Raw("padding");
    if (!v) return p;
    const auto parts = SplitCommas(*v);
    std::vector<float> n;
    for (const auto& s : parts) {
        float f = 0.0f;
        if (!ParseFloat(s, f)) {
            c.Fault("padding", "expected 1, 2 or 4 numbers");
            return p;
        }
        n.push_back(f);
    }
    if (n.size() == 1) {
        p = {n[0], n[0], n[0], n[0]};
    } else if (n.size() == 2) {
        p = {n[0], n[0], n[1], n[1]};
    } else if (n.size() == 4) {
        p = {n[0], n[1], n[2], n[3]};
    } else {
        c.Fault("padding", "expected 1, 2 or 4 numbers (left, right, top, bottom)");
    }
    return p;
}

// Adds a fitter only when the attribute is present, so elements without it keep the size from
// their placement.
void FitOf(LayoutContext& c, GameObject& self) {
    auto fit = c.Raw("fit");
    if (!fit) return;
    auto& f = self.AddComponent<ContentSizeFitter>();
    if (*fit == "width" || *fit == "both") f.fitWidth = true;
    if (*fit == "height" || *fit == "both") f.fitHeight = true;
    if (!f.fitWidth && !f.fitHeight) c.Fault("fit", "expected width, height or both");
}

// Passes the component's current values as fallbacks, so an attribute that isn't given leaves its
// field alone.
void ImageLook(LayoutContext& c, Image& img) {
    img.color = c.Colour("colour", img.color);
    // The exception to that: without a sprite attribute this stores null, replacing any sprite the
    // caller had set before.
    img.sprite = c.Picture("sprite");
    img.cornerRadius = c.Number("radius", img.cornerRadius);
    img.preserveAspect = c.Bool("preserveAspect", img.preserveAspect);
    img.raycastTarget = c.Bool("raycast", img.raycastTarget);
    img.greyscale = c.Bool("greyscale", img.greyscale);
    img.type = c.Choice<Image::Type>("imageType",
                                     {{"simple", Image::Type::Simple},
                                      {"sliced", Image::Type::Sliced},
                                      {"filled", Image::Type::Filled}},
                                     img.type);
    img.fillMethod = c.Choice<Image::FillMethod>("fillMethod",
                                                 {{"horizontal", Image::FillMethod::Horizontal},
                                                  {"vertical", Image::FillMethod::Vertical},
                                                  {"radial", Image::FillMethod::Radial360}},
                                                 img.fillMethod);
    img.fillOrigin = c.Int("fillOrigin", img.fillOrigin);
    img.fillAmount = c.Number("fill", img.fillAmount);
}

}  // namespace

void ReadImageLook(LayoutContext& c, Image& img) {
    ImageLook(c, img);
}

// colourAttr lets an element that also has an image keep "colour" for the image and use another
// name for its text.
void ReadLabelLook(LayoutContext& c, Label& l, const char* colourAttr) {
    l.fontSize = c.Number("fontSize", l.fontSize);
    l.color = c.Colour(colourAttr, l.color);
    l.alignment = AlignOf(c, "align", l.alignment);
    l.bold = c.Bool("bold", l.bold);
    l.autoSize = c.Bool("autoSize", l.autoSize);
    // Needs fontSize to be read already, as the minimum is capped by it: fontSize 12 with minSize
    // 18 gives a minimum of 12.
    l.fontSizeMin = std::min(c.Number("minSize", l.fontSizeMin), l.fontSize);
    l.wrap = c.Bool("wrap", l.wrap);
    l.lineSpacing = c.Number("lineSpacing", l.lineSpacing);
}

LayoutRegistry::LayoutRegistry() {
    // These types have no look of their own; the object and its placement, made by the builder
    // before this call, are all they need.
    auto group = [](LayoutContext&, GameObject&) -> GameObject* { return nullptr; };
    AddType("group", group);
    AddType("rect", group);
    AddType("screen", group);
    AddType("image", [](LayoutContext& c, GameObject& self) -> GameObject* {
        ImageLook(c, self.AddComponent<Image>());
        return nullptr;
    });
    AddType("label", [](LayoutContext& c, GameObject& self) -> GameObject* {
        Label& l = self.AddComponent<Label>();
        ReadLabelLook(c, l, "colour");
        c.TextOf(l);
        return nullptr;
    });
    // The caption is a child object stretched over the button. Returning null still sends the
    // children from the layout file to the button itself, beside the caption and not inside it.
    auto plainButton = [](LayoutContext& c, GameObject& self) -> GameObject* {
        ImageLook(c, self.AddComponent<Image>());
        self.AddComponent<Button>();
        GameObject& text = c.engine.CreateObject("Label", &self);
        text.AddComponent<RectTransform>().Stretch();
        Label& l = text.AddComponent<Label>();
        // Set before ReadLabelLook, which takes the current colour as its fallback, so black holds
        // unless textColour is given.
        l.color = {0.0f, 0.0f, 0.0f, 1.0f};
        ReadLabelLook(c, l, "textColour");
        c.TextOf(l);
        return nullptr;
    };
    AddType("button", plainButton);
    AddType("plainButton", plainButton);
    // Makes the builder for a row or a column. Both groups share one base class, so after the
    // choice of component all the settings are read by the same code.
    auto line = [](bool horizontal) {
        return [horizontal](LayoutContext& c, GameObject& self) -> GameObject* {
            HorizontalOrVerticalLayoutGroup* g =
                horizontal ? static_cast<HorizontalOrVerticalLayoutGroup*>(
                                 &self.AddComponent<HorizontalLayoutGroup>())
                           : &self.AddComponent<VerticalLayoutGroup>();
            g->spacing = c.Number("gap", 0.0f);
            g->padding = PaddingOf(c);
            g->childAlignment = ChildAlignOf(c, g->childAlignment);
            g->childControlWidth = c.Bool("controlWidth", false);
            g->childControlHeight = c.Bool("controlHeight", false);
            g->childForceExpandWidth = c.Bool("expandWidth", false);
            g->childForceExpandHeight = c.Bool("expandHeight", false);
            g->reverseArrangement = c.Bool("reverse", false);
            FitOf(c, self);
            return nullptr;
        };
    };
    AddType("row", line(true));
    AddType("column", line(false));
    AddType("grid", [](LayoutContext& c, GameObject& self) -> GameObject* {
        auto& g = self.AddComponent<GridLayoutGroup>();
        g.cellSize = c.Vec2("cell", g.cellSize);
        g.spacing = c.Vec2("gap", g.spacing);
        g.padding = PaddingOf(c);
        g.childAlignment = ChildAlignOf(c, g.childAlignment);
        // columns takes precedence. When both are given, rows is never read, so Element reports it
        // as an unknown attribute if the element itself carries it.
        if (c.Has("columns")) {
            g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
            // The count is held at 1 or more, so columns="0" gives one column.
            g.constraintCount = std::max(1, c.Int("columns", 1));
        } else if (c.Has("rows")) {
            g.constraint = GridLayoutGroup::Constraint::FixedRowCount;
            g.constraintCount = std::max(1, c.Int("rows", 1));
        }
        FitOf(c, self);
        return nullptr;
    });
    // Builds three levels: self with the ScrollRect, a masked viewport stretched over it, and the
    // content inside that. The content is returned, so the children from the file land there and
    // scroll.
    AddType("scroll", [](LayoutContext& c, GameObject& self) -> GameObject* {
        // Clear, yet it catches drags between the items: alpha never stops the pointer.
        Image& back = self.AddComponent<Image>();
        back.color = {1.0f, 1.0f, 1.0f, 0.0f};
        GameObject& view = c.engine.CreateObject("Viewport", &self);
        auto& viewRect = view.AddComponent<RectTransform>();
        viewRect.Stretch();
        view.AddComponent<Mask>().showMaskGraphic = false;
        GameObject& content = c.engine.CreateObject("Content", &view);
        auto& contentRect = content.AddComponent<RectTransform>();
        // Both anchors and the pivot sit at the top left, so a plain content keeps the fixed size
        // given by "content" and extends right and down from that corner.
        contentRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        contentRect.pivot = {0.0f, 1.0f};
        contentRect.sizeDelta = c.Vec2("content", {100.0f, 100.0f});
        // A list: the content stacks its children and grows with them along the scroll,
        // as wide (or high) as the view across it.
        const std::string list = c.String("list");
        // gap, padding, align and the other list attributes are read only in this branch. On a
        // scroll without a list they stay unread and are reported.
        if (list == "column" || list == "row") {
            const bool column = list == "column";
            HorizontalOrVerticalLayoutGroup* g =
                column ? static_cast<HorizontalOrVerticalLayoutGroup*>(
                             &content.AddComponent<VerticalLayoutGroup>())
                       : &content.AddComponent<HorizontalLayoutGroup>();
            g->spacing = c.Number("gap", 0.0f);
            g->padding = PaddingOf(c);
            g->childAlignment =
                ChildAlignOf(c, column ? ChildAlignment::UpperCenter : ChildAlignment::MiddleLeft);
            g->childControlWidth = c.Bool("controlWidth", false);
            g->childControlHeight = c.Bool("controlHeight", false);
            g->childForceExpandWidth = c.Bool("expandWidth", false);
            g->childForceExpandHeight = c.Bool("expandHeight", false);
            auto& fit = content.AddComponent<ContentSizeFitter>();
            if (column) {
                // Anchored along the whole top edge, so a width delta of 0 means exactly the width
                // of the view; the fitter then sets the height from the children. Any width from
                // "content" is dropped.
                contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
                contentRect.sizeDelta.x = 0.0f;
                fit.fitHeight = true;
            } else {
                // The same turned on its side: full height of the view along the left edge, with
                // the width set by the fitter.
                contentRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
                contentRect.sizeDelta.y = 0.0f;
                fit.fitWidth = true;
            }
        } else if (!list.empty()) {
            c.Fault("list", "expected column or row");
        }
        auto& scroll = self.AddComponent<ScrollRect>();
        scroll.content = &contentRect;
        scroll.viewport = &viewRect;
        // The default follows the list, so list="row" scrolls sideways without a direction being
        // given.
        const std::string dir = c.String("direction", list == "row" ? "horizontal" : "vertical");
        scroll.horizontal = dir == "horizontal" || dir == "both";
        scroll.vertical = dir == "vertical" || dir == "both";
        if (!scroll.horizontal && !scroll.vertical)
            c.Fault("direction", "expected vertical, horizontal or both");
        scroll.inertia = c.Bool("inertia", scroll.inertia);
        return &content;
    });
}

LayoutRegistry& LayoutRegistry::Of(Engine& engine) {
    return engine.Service<LayoutRegistry>();
}

// Assigning through the map replaces an entry of the same name, so the game can override a base
// type; the other Add methods work the same way.
void LayoutRegistry::AddType(std::string name, ElementBuilder build) {
    types_[std::move(name)] = std::move(build);
}
void LayoutRegistry::AddAttribute(std::string name, AttributeHandler handle) {
    attributes_[std::move(name)] = std::move(handle);
}
void LayoutRegistry::AddStyle(std::string name, LayoutStyle style) {
    styles_[std::move(name)] = std::move(style);
}
void LayoutRegistry::AddColour(std::string name, glm::vec4 colour) {
    colours_[std::move(name)] = colour;
}
void LayoutRegistry::AddNumber(std::string name, float value) {
    numbers_[std::move(name)] = value;
}

// The maps compare with std::less<>, so a string_view is looked up without building a string. The
// pointer stays valid when other names are added, but replacing this name changes what it points
// to.
const ElementBuilder* LayoutRegistry::FindType(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}
const LayoutStyle* LayoutRegistry::FindStyle(std::string_view name) const {
    auto it = styles_.find(name);
    return it == styles_.end() ? nullptr : &it->second;
}
std::optional<glm::vec4> LayoutRegistry::FindColour(std::string_view name) const {
    auto it = colours_.find(name);
    if (it == colours_.end()) return std::nullopt;
    return it->second;
}
std::optional<float> LayoutRegistry::FindNumber(std::string_view name) const {
    auto it = numbers_.find(name);
    if (it == numbers_.end()) return std::nullopt;
    return it->second;
}
std::vector<std::string> LayoutRegistry::TypeNames() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : types_) out.push_back(k);
    // "part" is handled by LayoutBuilder before any type lookup and so isn't in types_, yet it is
    // a legal element name.
    out.push_back("part");
    return out;
}

// Parses on first use and then serves the shared document. Failures are kept as well: a file that
// was missing once stays missing until AddDocument replaces the entry.
std::shared_ptr<const LayoutDocument> LayoutRegistry::Document(Engine& engine,
                                                               const std::string& path) {
    if (auto it = documents_.find(path); it != documents_.end()) return it->second;
    std::shared_ptr<LayoutDocument> doc;
    if (auto text = engine.resources.LoadText(path)) {
        doc = ParseLayout(*text, path);
    } else {
        doc = std::make_shared<LayoutDocument>();
        doc->path = path;
        // The word "missing" is more than a message: LayoutBuilder::Part compares against it to
        // rewrite the fault. Change both together.
        doc->faults.push_back({path, 0, "", "missing"});
    }
    documents_[path] = doc;
    return doc;
}

// ---- Building --------------------------------------------------------------------------------

class LayoutBuilder {
public:
    LayoutBuilder(Engine& e, LayoutResult& r) : e_(e), reg_(LayoutRegistry::Of(e)), res_(r) {}

    // Builds node under parent; part roots and the file's root may open a scope.
    GameObject* Element(const LayoutNode& node, GameObject& parent, int scope,
                        const std::string& suffix, int repeatIndex, bool root) {
        // A part has no object of its own; Part loads its file and calls back here with that
        // file's root in its place.
        if (node.type == "part") return Part(node, parent, scope, suffix, repeatIndex);
        const ElementBuilder* build = reg_.FindType(node.type);
        if (!build) {
            res_.faults.push_back(
                {node.file, node.line, "", "unknown element <" + node.type + ">"});
            return nullptr;
        }
        LayoutContext c(e_, reg_, node, res_, scope, repeatIndex);
        if (const std::string* style = node.Find("style")) {
            // Find bypasses the tracking of read attributes, so the name is marked by hand;
            // otherwise each styled element would be reported for an unknown "style".
            c.read_.push_back("style");
            if (const LayoutStyle* s = reg_.FindStyle(*style)) {
                c.styles_.push_back(s);
            } else {
                res_.faults.push_back(
                    {node.file, node.line, "style", "no style \"" + *style + "\" in the theme"});
            }
        }
        // Pushed after the named style, so it ranks below it: own attributes, then style="…", then
        // the style named like the type.
        if (const LayoutStyle* s = reg_.FindStyle(node.type)) c.styles_.push_back(s);

        const std::string id = c.String("id");
        const std::string name = c.String("name", id.empty() ? node.type : id);
        GameObject& g = e_.CreateObject(name + suffix, &parent);
        // Placement comes before the type's builder, which is promised a RectTransform that
        // already exists and is placed.
        Apply(g.AddComponent<RectTransform>(), PlaceOf(c));

        auto behaviour = c.Raw("behaviour");
        if (behaviour && !root)
            c.Fault("behaviour", "only the root of a layout or part may name a behaviour");
        int inner = scope;
        std::string innerSuffix = suffix;
        // A scope opens for the file's root, where scope is -1, and for a part's root that names a
        // behaviour. Other part roots share the enclosing scope.
        if (root && (scope < 0 || behaviour)) {
            LayoutScope s;
            if (behaviour) s.behaviour = *behaviour;
            s.root = &g;
            s.parent = scope;
            s.file = node.file;
            s.line = node.line;
            res_.scopes.push_back(std::move(s));
            inner = static_cast<int>(res_.scopes.size()) - 1;
            // A repeated part with its own behaviour gets one scope for each copy, so ids inside
            // need no "[k]" to stay apart. The file's root keeps the suffix it was given.
            if (scope >= 0) innerSuffix.clear();
        }
        // A part's root is an element of the enclosing screen; the file's root is its own.
        const int owner = scope >= 0 ? scope : inner;
        // Scopes are reached by index, never by a kept reference, because nested parts push onto
        // the vector and may move its elements.
        if (!id.empty())
            res_.scopes[static_cast<std::size_t>(owner)].ids.push_back(
                {id + suffix, &g, node.file, node.line});
        // Only the first object made is kept, which is the outermost one, since an element is
        // recorded before its children are built.
        if (!res_.root) res_.root = &g;

        // Runs after the id is recorded and before the shared attributes below, so those can find
        // components the builder added.
        GameObject* children = (*build)(c, g);
        if (!children) children = &g;

        if (c.Has("alpha") || c.Has("interactable") || c.Has("blocksPointer")) {
            // The builder may have added a CanvasGroup already; that one is reused and its values
            // serve as fallbacks.
            auto* group = g.GetComponent<CanvasGroup>();
            if (!group) group = &g.AddComponent<CanvasGroup>();
            group->alpha = c.Number("alpha", group->alpha);
            group->interactable = c.Bool("interactable", group->interactable);
            group->blocksRaycasts = c.Bool("blocksPointer", group->blocksRaycasts);
        }
        if (c.Has("prefSize") || c.Has("flex") || c.Has("ignoreLayout")) {
            auto& le = g.AddComponent<LayoutElement>();
            const glm::vec2 pref = c.Vec2("prefSize", {-1.0f, -1.0f});
            le.preferredWidth = pref.x;
            le.preferredHeight = pref.y;
            const glm::vec2 flex = c.Vec2("flex", {-1.0f, -1.0f});
            le.flexibleWidth = flex.x;
            le.flexibleHeight = flex.y;
            le.ignoreLayout = c.Bool("ignoreLayout", false);
        }
        // Handlers run in order of attribute name, not file order, and before the children exist.
        // Presence alone triggers one, even with the value "false", so a handler must read the
        // value itself.
        for (const auto& [attr, handle] : reg_.attributes_)
            if (c.Has(attr)) handle(c, g);
        if (auto op = c.Raw("onClick")) {
            Button* button = g.GetComponent<Button>();
            if (!button) {
                c.Fault("onClick", "<" + node.type + "> is not a button");
            } else if (op->empty()) {
                c.Fault("onClick", "empty operation name");
            } else {
                // Without arg the click carries the index of the nearest repeated copy, so the
                // third copy of a part calls its operation with 2.
                const int arg = c.Int("arg", repeatIndex);
                // Filed under owner like the id, so a click on a part's root goes to the enclosing
                // screen's behaviour and not to the part's own.
                res_.scopes[static_cast<std::size_t>(owner)].clicks.push_back(
                    {*op, arg, button, node.file, node.line});
            }
        } else if (c.Has("arg")) {
            c.Fault("arg", "an argument without onClick");
        }
        // Read here and applied at the end: it must count as read before Unread runs, while the
        // children are built with the object still active.
        const bool active = c.Bool("active", true);
        for (const std::string& unread : c.Unread())
            res_.faults.push_back(
                {node.file, node.line, unread, "not an attribute of <" + node.type + ">"});

        // Children get the inner scope and suffix, and root is false, so a behaviour on them is a
        // fault. They are attached to whatever object the builder returned.
        for (const LayoutNode& child : node.children)
            Element(child, *children, inner, innerSuffix, repeatIndex, false);
        if (!active) g.SetActive(false);
        return &g;
    }

private:
    Place PlaceOf(LayoutContext& c) {
        Place p;
        if (auto a = c.Raw("anchor")) {
            if (auto preset = AnchorByName(*a)) {
                p.anchor = *preset;
            } else {
                c.Fault("anchor", "\"" + *a + "\" is not an anchor preset");
            }
        }
        p.offset = c.Vec2("offset", p.offset);
        // On an axis where the anchor stretches, the default size becomes 0 before any size is
        // read, so the element fills its parent there unless told otherwise.
        if (AnchorStretches(p.anchor).x) p.size.x = 0.0f;
        if (AnchorStretches(p.anchor).y) p.size.y = 0.0f;
        // Reads one axis as units, a share or a theme number. "86%" stores 0.86 and marks the axis
        // as a share; "40" stores 40 in units. A theme name followed by % is refused.
        auto length = [&](std::string_view attr, const std::string& text, int axis) {
            std::string t = text;
            while (!t.empty() && t.back() == ' ') t.pop_back();
            while (!t.empty() && t.front() == ' ') t.erase(0, 1);
            const bool share = !t.empty() && t.back() == '%';
            if (share) t.pop_back();
            float v = 0.0f;
            if (ParseFloat(t, v)) {
                p.size[axis] = share ? v / 100.0f : v;
                p.share[axis] = share;
            } else if (auto n = c.registry.FindNumber(t); n && !share) {
                p.size[axis] = *n;
            } else {
                c.Fault(attr, "\"" + text + "\" is not a size in units or a share like 86%");
            }
        };
        if (auto s = c.Raw("size")) {
            const auto parts = SplitCommas(*s);
            if (parts.size() == 2) {
                length("size", parts[0], 0);
                length("size", parts[1], 1);
            } else {
                c.Fault("size", "expected width,height");
            }
        }
        // width and height are read after size, so each overrides its axis of a size taken from
        // the element or a style.
        if (auto w = c.Raw("width")) length("width", *w, 0);
        if (auto h = c.Raw("height")) length("height", *h, 1);
        // The anchor's own point serves only as the fallback for a value that can't be read;
        // without the attribute the default pivot of Place is kept.
        if (c.Has("pivot")) p.pivot = c.Vec2("pivot", AnchorPoint(p.anchor));
        return p;
    }

    // Loads the part's file, lays this element's attributes over the file's root and builds that
    // root once for each copy. Returns the last copy, or null if nothing was built.
    GameObject* Part(const LayoutNode& node, GameObject& parent, int scope,
                     const std::string& suffix, int repeatIndex) {
        const std::string* src = node.Find("src");
        if (!src || src->empty()) {
            res_.faults.push_back({node.file, node.line, "src", "a part needs src"});
            return nullptr;
        }
        int repeat = 1;
        bool repeated = false;
        if (const std::string* r = node.Find("repeat")) {
            float f = 0.0f;
            // The limits are tested before the cast to int, and whole numbers only are let
            // through, so "2.5" and "0" are both faults.
            if (!ParseFloat(*r, f) || f < 1.0f || f > 1000.0f || f != std::floor(f)) {
                res_.faults.push_back({node.file, node.line, "repeat", "expected 1 … 1000"});
                return nullptr;
            }
            repeat = static_cast<int>(f);
            // Kept apart from the count because repeat="1" still gives the suffix "[0]" and index
            // 0, whereas no repeat passes on the suffix and index from outside.
            repeated = true;
        }
        const std::string path = "ui/" + *src;
        // stack_ holds the paths of the parts being built right now. A path found there would
        // recurse without end; the size limit also stops long chains of different files.
        if (std::find(stack_.begin(), stack_.end(), path) != stack_.end() || stack_.size() > 16) {
            res_.faults.push_back({node.file, node.line, "src", "part includes itself: " + path});
            return nullptr;
        }
        auto doc = reg_.Document(e_, path);
        for (const auto& f : doc->faults) {
            LayoutFault copy = f;
            // A missing file is reported at the part element that asked for it, since the file
            // itself has no line to point at.
            if (f.what == "missing") copy = {node.file, node.line, "src", "no part file " + path};
            res_.faults.push_back(copy);
        }
        if (!doc->ok()) return nullptr;
        // The part element's own attributes replace or add to its root's.
        LayoutNode merged = doc->root;
        for (const auto& [k, v] : node.attributes) {
            // These two are for the part element itself; copied to the root they would be reported
            // as unknown attributes.
            if (k == "src" || k == "repeat") continue;
            bool replaced = false;
            for (auto& [mk, mv] : merged.attributes)
                if (mk == k) {
                    // Makes <part src="parts/Card.xml" id="left"/> give the file's root the id
                    // "left", whatever id it has there.
                    mv = v;
                    replaced = true;
                }
            if (!replaced) merged.attributes.emplace_back(k, v);
        }
        stack_.push_back(path);
        GameObject* last = nullptr;
        for (int k = 0; k < repeat; ++k) {
            // Suffixes add up when repeated parts nest: copy 0 inside copy 1 gets "[1][0]", as
            // long as no behaviour between them starts a new scope.
            const std::string s = repeated ? suffix + "[" + std::to_string(k) + "]" : suffix;
            last = Element(merged, parent, scope, s, repeated ? k : repeatIndex, true);
        }
        // Pushed and popped around the whole loop, so the same part may be used again beside this
        // one but not inside itself.
        stack_.pop_back();
        return last;
    }

    Engine& e_;
    LayoutRegistry& reg_;
    LayoutResult& res_;
    std::vector<std::string> stack_;
};

LayoutResult BuildLayout(Engine& engine, GameObject& parent, const LayoutDocument& document) {
    LayoutResult result;
    // Parse faults are carried over first, so a caller sees them in the result even when nothing
    // is built.
    result.faults = document.faults;
    if (document.root.type.empty()) return result;
    LayoutBuilder b(engine, result);
    // Scope -1 makes the root open scope 0, and index -1 means no repeated part is around. The
    // result copies file names and lines from the nodes, so it doesn't depend on the document
    // afterwards.
    b.Element(document.root, parent, -1, "", -1, true);
    return result;
}

LayoutResult LoadLayout(Engine& engine, GameObject& parent, const std::string& path) {
    // The shared pointer is held until the build returns, so the document stays alive even if its
    // registry entry is replaced meanwhile.
    auto doc = LayoutRegistry::Of(engine).Document(engine, path);
    return BuildLayout(engine, parent, *doc);
}

}  // namespace sk
