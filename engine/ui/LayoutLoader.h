// Screens as data: a layout file (XML under resources/ui/) lists the elements of a screen,
// where each sits in its parent, how it looks (by named style) and which operation a button
// calls. The loader builds the objects and remembers every id and onClick, so the game can
// bind them to a behaviour class in one typed table. The engine knows element types and
// places only: the game adds its own element types, styles, colours and the localizer
// through the LayoutRegistry. Every fault names the file, the line and the attribute.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/Place.h"

namespace sk {

class Button;
class Engine;
class GameObject;
class Label;
struct Sprite;

struct LayoutFault {
    std::string file;
    int line = 0;
    std::string attribute;  // empty when the fault is the element's as a whole
    std::string what;
    // "file:line: attribute: what".
    std::string ToString() const;
};

using Attributes = std::vector<std::pair<std::string, std::string>>;

// One element as read from a file: its type, attributes in file order and children.
struct LayoutNode {
    std::string type;
    std::string file;
    int line = 0;
    Attributes attributes;
    std::vector<LayoutNode> children;
    const std::string* Find(std::string_view name) const;
};

// A parsed layout file. A file that cannot be read gives an empty root and a fault.
struct LayoutDocument {
    std::string path;
    LayoutNode root;
    std::vector<LayoutFault> faults;
    bool ok() const { return faults.empty() && !root.type.empty(); }
};
// Parses layout text; file names it in faults and in the nodes.
std::shared_ptr<LayoutDocument> ParseLayout(std::string_view text, std::string file);

// A named bag of attributes an element takes by style="name" (its own attributes win).
struct LayoutStyle {
    Attributes attributes;
    std::string file;  // where it was defined, for faults
    int line = 0;
};

// What one build made, in scopes: scope 0 is the file's root; a part whose root names a
// behaviour opens its own scope, so its ids and clicks bind to its own class.
struct LayoutId {
    std::string id;
    GameObject* object = nullptr;
    std::string file;
    int line = 0;
};
struct LayoutClick {
    std::string op;
    int arg = -1;  // arg="N", else the index of the nearest repeated part, else -1
    Button* button = nullptr;
    std::string file;
    int line = 0;
};
struct LayoutScope {
    std::string behaviour;  // the root's behaviour="…", may be empty
    GameObject* root = nullptr;
    int parent = -1;  // enclosing scope
    std::string file;
    int line = 0;
    std::vector<LayoutId> ids;
    std::vector<LayoutClick> clicks;
    const LayoutId* FindId(std::string_view id) const;
};
struct LayoutText {
    std::string key;
    std::string file;
    int line = 0;
};
struct LayoutResult {
    GameObject* root = nullptr;
    std::vector<LayoutScope> scopes;
    std::vector<LayoutText> texts;  // every localization key the layout uses
    std::vector<LayoutFault> faults;
    bool ok() const { return root && faults.empty(); }
};

class LayoutRegistry;

// What an element builder sees: the element's attributes (its own, then its style's, then
// the style named like its type), readers that report what they cannot read, and the build.
class LayoutContext {
public:
    LayoutContext(Engine& engine, LayoutRegistry& registry, const LayoutNode& node,
                  LayoutResult& result, int scope, int repeatIndex);

    Engine& engine;
    LayoutRegistry& registry;
    const LayoutNode& node;
    LayoutResult& result;

    // The raw value, or none; marks the attribute as read.
    std::optional<std::string> Raw(std::string_view name);
    bool Has(std::string_view name);
    std::string String(std::string_view name, std::string fallback = {});
    // A number, or a theme number by name ("font.title", "radius.card").
    float Number(std::string_view name, float fallback);
    int Int(std::string_view name, int fallback);
    bool Bool(std::string_view name, bool fallback);
    // "x,y", or one number for both.
    glm::vec2 Vec2(std::string_view name, glm::vec2 fallback);
    // A palette name, "#RRGGBB[AA]" or "r,g,b[,a]" in 0 … 1.
    glm::vec4 Colour(std::string_view name, glm::vec4 fallback);
    // A picture by resource path without ".png" ("sprites/match/gloss"); a missing file is a
    // fault and gives none.
    std::shared_ptr<Sprite> Picture(std::string_view name);
    // One of the given words; anything else is a fault and gives fallback.
    template <class E>
    E Choice(std::string_view name, std::initializer_list<std::pair<const char*, E>> words,
             E fallback) {
        auto v = Raw(name);
        if (!v) return fallback;
        for (const auto& [w, e] : words)
            if (*v == w) return e;
        std::string list;
        for (const auto& [w, e] : words) list += (list.empty() ? "" : ", ") + std::string(w);
        Fault(name, "\"" + *v + "\" is not one of " + list);
        return fallback;
    }
    // Puts a localization key's text into the label (through the game's localizer) and
    // records the key for the validator.
    void Text(Label& label, const std::string& key);
    // Reads text (a key) or literal (shown as written) into the label, if either is given.
    void TextOf(Label& label);

    void Fault(std::string_view attribute, std::string what);

    // The nearest repeated part's index, or -1.
    int repeatIndex() const { return repeatIndex_; }
    // Attributes given but never read: typos, reported by the loader after the build.
    std::vector<std::string> Unread() const;

private:
    friend class LayoutBuilder;
    const std::string* Lookup(std::string_view name, const LayoutStyle** from);
    std::vector<const LayoutStyle*> styles_;
    std::vector<std::string> read_;
    int scope_;
    int repeatIndex_;
};

// Builds the element's own look on self (its RectTransform is placed already) and returns
// where the element's children go (nullptr: self).
using ElementBuilder = std::function<GameObject*(LayoutContext&, GameObject& self)>;
// Extra behaviour any element can take by an attribute of that name (e.g. pop="true").
using AttributeHandler = std::function<void(LayoutContext&, GameObject& self)>;

// The element types, styles, colours, numbers and localizer layouts are built with. One per
// running game (LayoutRegistry::Of), holding the engine's base types from the start.
class LayoutRegistry {
public:
    LayoutRegistry();
    static LayoutRegistry& Of(Engine& engine);

    // Adds or replaces an element type.
    void AddType(std::string name, ElementBuilder build);
    void AddAttribute(std::string name, AttributeHandler handle);
    void AddStyle(std::string name, LayoutStyle style);
    void AddColour(std::string name, glm::vec4 colour);
    void AddNumber(std::string name, float value);
    // Fills a label from a localization key; without one the key is shown as written.
    std::function<void(LayoutContext&, Label&, const std::string& key)> localize;

    const ElementBuilder* FindType(std::string_view name) const;
    const LayoutStyle* FindStyle(std::string_view name) const;
    std::optional<glm::vec4> FindColour(std::string_view name) const;
    std::optional<float> FindNumber(std::string_view name) const;
    std::vector<std::string> TypeNames() const;

    // A layout file under resources/, parsed once per game.
    std::shared_ptr<const LayoutDocument> Document(Engine& engine, const std::string& path);
    // Puts a parsed document in place of the file at path (tests, tools).
    void AddDocument(const std::string& path, std::shared_ptr<const LayoutDocument> doc) {
        documents_[path] = std::move(doc);
    }

private:
    friend class LayoutBuilder;
    std::map<std::string, ElementBuilder, std::less<>> types_;
    std::map<std::string, AttributeHandler, std::less<>> attributes_;
    std::map<std::string, LayoutStyle, std::less<>> styles_;
    std::map<std::string, glm::vec4, std::less<>> colours_;
    std::map<std::string, float, std::less<>> numbers_;
    std::map<std::string, std::shared_ptr<const LayoutDocument>, std::less<>> documents_;
};

// The base image and label attributes (colour, sprite, radius … / fontSize, align, bold …),
// for element types of the game that hold an image or a label of their own.
class Image;
void ReadImageLook(LayoutContext& c, Image& image);
void ReadLabelLook(LayoutContext& c, Label& label, const char* colourAttr = "colour");

// Builds a layout file (a path under resources/, e.g. "ui/menu/QuickPlay.xml") under parent.
// Parts (<part src="parts/X.xml"/>) are found under resources/ui/. A file that cannot be
// read builds nothing (root stays null) and says why in faults.
LayoutResult LoadLayout(Engine& engine, GameObject& parent, const std::string& path);
LayoutResult BuildLayout(Engine& engine, GameObject& parent, const LayoutDocument& document);

}  // namespace sk
