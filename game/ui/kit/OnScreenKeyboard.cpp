/*
 * Builds the key panel once in Awake and keeps it hidden until Open. Key clicks and the platform's
 * typed text both go through Type and Backspace, which change text, run the owner's filter over it
 * and refresh the strip. Status carries the outcome: Open makes it Visible, Done makes it Done,
 * and Close or being disabled makes it Closed unless it is Done already. Typing, Backspace and
 * Done are ignored unless the status is Visible, so the owner has to call Open first.
 */
#include "game/ui/kit/OnScreenKeyboard.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/localization/TextCase.h"
#include "game/localization/Utf8Text.h"
#include "game/ui/kit/Theme.h"
#include "game/ui/kit/Widgets.h"

namespace sk {

namespace {

// Letter keys are light on the dark panel; the control keys are the theme's quiet buttons.
constexpr glm::vec4 kKey{0.93f, 0.95f, 0.98f, 1.0f};
constexpr glm::vec4 kKeyEdge{0.55f, 0.62f, 0.74f, 1.0f};

// Share of the panel's height taken by the strip showing the typed text.
constexpr float kStripShare = 0.2f;
// Three rows of letters plus the bottom row of controls. Build places the bottom row by the fixed
// index 3, so the two have to change together.
constexpr int kRowCount = 4;

// One letter a string (UTF-8), so a row can be read as it looks.
std::vector<std::string> Letters(std::string_view row) {
    // Cuts one character at a time off the front and erases it by its length in bytes, since a
    // Cyrillic or accented letter takes two bytes in UTF-8.
    std::vector<std::string> out;
    std::string rest(row);
    while (!rest.empty()) {
        std::string one = Utf8Text::FirstCharacters(rest, 1);
        // Stops the loop when no character can be taken from the rest, which would otherwise never
        // get shorter.
        if (one.empty()) break;
        rest.erase(0, one.size());
        out.push_back(std::move(one));
    }
    return out;
}

}  // namespace

// The tables are built on the first call and live until the program ends, so callers may keep the
// reference. A number that names no layout gives the Latin rows.
const std::vector<std::vector<std::string>>& OnScreenKeyboard::Rows(int layout) {
    static const std::vector<std::vector<std::string>> kLatin{
        Letters("QWERTYUIOP"), Letters("ASDFGHJKL"), Letters("ZXCVBNM")};
    static const std::vector<std::vector<std::string>> kCyrillic{
        Letters("ЙЦУКЕНГШЩЗХ"), Letters("ФЫВАПРОЛДЖЭ"), Letters("ЯЧСМИТЬБЮЁЪ")};
    static const std::vector<std::vector<std::string>> kAccents{
        Letters("ÀÁÂÄÃÅÇÈÉÊ"), Letters("ËÌÍÎÏÑÒÓÔÖ"), Letters("ÕØÙÚÛÜÝŒ")};
    switch (layout) {
        case CYRILLIC:
            return kCyrillic;
        case ACCENTS:
            return kAccents;
        default:
            return kLatin;
    }
}

void OnScreenKeyboard::Awake() {
    // The panel has to exist before it can be hidden. Build leaves it active.
    Build();
    if (GameObject* p = panel_.get()) p->SetActive(false);
}

void OnScreenKeyboard::OnDisable() {
    // A keyboard hidden with its screen stops the platform's text input too.
    if (status == Status::Visible) {
        // Only a visible keyboard is closed here, so a Done status outlives the disabling and the
        // owner can still read it.
        status = Status::Closed;
        engine().input.CloseKeyboard();
        if (GameObject* p = panel_.get()) p->SetActive(false);
    }
}

void OnScreenKeyboard::Open(std::string initial, std::string prompt, bool capitalsOnly) {
    // A text never has more characters than bytes, so this limit cuts nothing for length. The call
    // is there to let only well-formed UTF-8 through, as in Type.
    text = Utf8Text::FirstCharacters(initial, initial.size());
    // The owner's filter has to be set before Open if it is to apply to the initial text too.
    if (filter) text = filter(text);
    promptText_ = std::move(prompt);
    capitalsOnly_ = capitalsOnly;
    // An empty name starts with a capital, while reopening on "Anna" goes on in small letters. The
    // chosen layout is not reset, so the keyboard opens on the one last used.
    shift_ = capitalsOnly || text.empty();
    status = Status::Visible;
    engine().input.OpenKeyboard();
    if (GameObject* p = panel_.get()) p->SetActive(true);
    // Needs the new shift_, so it comes after the state above is set.
    Relabel();
    ShowPreview();
}

void OnScreenKeyboard::Close() {
    // After Done the platform's input has already been stopped, so it is not stopped again. The
    // Done status is kept as well: closing the panel does not turn a confirmed text into a
    // cancelled one.
    if (status == Status::Visible) engine().input.CloseKeyboard();
    if (status != Status::Done) status = Status::Closed;
    if (GameObject* p = panel_.get()) p->SetActive(false);
}

void OnScreenKeyboard::Done() {
    // A keyboard that is closed or already done can't be confirmed again. The result stays in text
    // for the owner.
    if (status != Status::Visible) return;
    status = Status::Done;
    engine().input.CloseKeyboard();
    if (GameObject* p = panel_.get()) p->SetActive(false);
}

void OnScreenKeyboard::Type(std::string_view letters) {
    if (status != Status::Visible || letters.empty()) return;
    // Only well-formed text gets in; control characters (a pasted line break) do not.
    std::string clean = Utf8Text::FirstCharacters(letters, letters.size());
    std::string kept;
    // Testing byte by byte can't split a letter, because every byte of a multi-byte UTF-8
    // character is 0x80 or above. The cast matters: where char is signed those bytes are negative
    // and would fail the test against 0x20.
    for (char c : clean)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) kept += c;
    // Input made up of control characters alone changes nothing, shift included.
    if (kept.empty()) return;
    text += kept;
    // The filter sees the whole text, not just the new letters, so it can enforce a total length.
    if (filter) text = filter(text);
    // Shift lasts for one input. Whatever was kept, a space or a hyphen too, switches the keys to
    // small letters, except in capitals-only mode.
    if (shift_ && !capitalsOnly_) {
        shift_ = false;
        Relabel();
    }
    ShowPreview();
}

void OnScreenKeyboard::Backspace() {
    if (status != Status::Visible) return;
    // Removes a whole character, not one byte, so the text stays valid UTF-8.
    text = Utf8Text::WithoutLastCharacter(text);
    // Emptying the text brings the capital back for the first letter of a new name. In
    // capitals-only mode shift is already on, so there is nothing to relabel.
    if (text.empty() && !shift_) {
        shift_ = true;
        Relabel();
    }
    ShowPreview();
}

void OnScreenKeyboard::ToggleShift() {
    // A code is typed in capitals throughout, so the shift key does nothing there.
    if (capitalsOnly_) return;
    shift_ = !shift_;
    Relabel();
}

void OnScreenKeyboard::SetLayout(int layout) {
    // Wraps any number into range. The second addition is for negatives, whose remainder in C++ is
    // negative or zero: -1 gives (-1 + 3) % 3 = 2, and 3 gives 0.
    layout_ = (layout % LAYOUT_COUNT + LAYOUT_COUNT) % LAYOUT_COUNT;
    for (std::size_t k = 0; k < layoutRows_.size(); ++k)
        if (GameObject* row = layoutRows_[k].get()) row->SetActive(static_cast<int>(k) == layout_);
    Relabel();
}

void OnScreenKeyboard::Update() {
    if (status != Status::Visible) return;
    const Input& in = engine().input;
    // Typed text is taken before Enter is looked at, so letters that arrive in the same frame as
    // Enter are still part of the result.
    if (!in.typedText().empty()) Type(in.typedText());
    // Key alone would mean this class's own struct of that name, hence the sk:: in front.
    if (in.GetKeyDown(sk::Key::Backspace)) Backspace();
    if (in.GetKeyDown(sk::Key::Enter)) Done();
    // The owner may have cut the text since the last frame.
    ShowPreview();
}

void OnScreenKeyboard::ShowPreview() {
    if (Label* p = preview_.get()) {
        // The caret exists only in the strip's text and never enters the text the owner reads.
        std::string shown = text + "<color=#FFC22E>|</color>";
        // This runs every frame while the keyboard is open, so the label is set only when its
        // content differs.
        if (p->text() != shown) p->SetText(std::move(shown));
    }
    if (Label* p = prompt_.get())
        if (p->text() != promptText_) p->SetText(promptText_);
}

void OnScreenKeyboard::Relabel() {
    for (Key& k : keys_) {
        // Control keys have no letter and keep their caption. The loop covers the keys of every
        // layout, hidden ones too, so switching layouts never shows the wrong case.
        if (k.letter.empty()) continue;
        if (Label* l = k.label.get()) {
            std::string shown = shift_ ? k.letter : TextCase::ToLower(k.letter);
            if (l->text() != shown) l->SetText(std::move(shown));
        }
    }
    if (Label* s = shiftLabel_.get()) s->color = shift_ ? gold_ : white_;
}

void OnScreenKeyboard::Build() {
    Engine& e = engine();
    GameObject& root = gameObject();
    const Theme& theme = Theme::Of(e);
    const glm::vec4 kPanel = theme.Colour("ink"), kStrip = theme.Colour("inkDeep");
    const glm::vec4 kMuted = theme.Colour("textSoft");
    const glm::vec4 kWhite = theme.Colour("white"), kKeyText = theme.Colour("textDark");
    gold_ = theme.Colour("gold");
    white_ = kWhite;
    // The three looks start from the theme's named styles and share one caption box, 8 units
    // shorter than the key and raised by 4, so captions line up across a row.
    kit::ButtonStyle letterStyle = kit::ButtonStyle::Named(theme, "button");
    letterStyle.face = kKey;
    letterStyle.edge = kKeyEdge;
    letterStyle.text = kKeyText;
    letterStyle.radius = 14.0f;
    letterStyle.caption = Place::At(Anchor::Full, {0.0f, 4.0f}, {0.0f, -8.0f});
    kit::ButtonStyle controlStyle = kit::ButtonStyle::Named(theme, "button.quiet");
    controlStyle.radius = 14.0f;
    controlStyle.caption = letterStyle.caption;
    kit::ButtonStyle doneStyle = kit::ButtonStyle::Named(theme, "button.primary");
    doneStyle.radius = 14.0f;
    doneStyle.caption = letterStyle.caption;
    // The panel takes the bottom of whatever box the keyboard object has.
    Image& panelImage = CreateImage(e, root, "panel", {0, 0}, {1, 1}, {0, 0}, {0, 0}, kPanel);
    panelImage.raycastTarget = true;  // taps between the keys stay on the keyboard
    GameObject& panel = panelImage.gameObject();
    panel_ = &panel;

    Image& strip =
        CreateImage(e, panel, "strip", {0, 1.0f - kStripShare}, {1, 1}, {0, 0}, {0, 0}, kStrip);
    Label& prompt = CreateLabel(e, strip.gameObject(), "prompt", {0.02f, 0}, {0.3f, 1}, {0, 0},
                                {0, 0}, "", 34.0f, kMuted);
    prompt.alignment = Label::Align::Left;
    prompt.autoSize = true;
    prompt_ = &prompt;
    Label& preview = CreateLabel(e, strip.gameObject(), "typed", {0.3f, 0}, {0.98f, 1}, {0, 0},
                                 {0, 0}, "", 52.0f, kWhite);
    preview.alignment = Label::Align::Left;
    preview.bold = true;
    // The typed text stays on one line however long it gets.
    preview.wrap = false;
    preview_ = &preview;

    // What the strip leaves is split evenly: (1 - 0.2) / 4 = 0.2 of the panel's height a row.
    const float rowShare = (1.0f - kStripShare) / kRowCount;
    // A key from left to right share of its row; gaps come from the negative size.
    auto addKey = [&](GameObject& row, const std::string& name, float from, float to,
                      const std::string& caption, kit::ButtonStyle style, float fontSize) -> Key {
        GameObject& g =
            CreateRect(e, row, name, {from, 0.06f}, {to, 0.94f}, {0, 0}, {-12, 0}).gameObject();
        // style is this call's own copy, so the font size does not leak into the style shared by
        // the other keys.
        style.fontSize = fontSize;
        Button& b = kit::BuildRaisedButton(e, g, "", style);
        Key k;
        k.button = &b;
        if (GameObject* l = g.Find("Label")) k.label = l->GetComponent<Label>();
        if (Label* l = k.label.get()) {
            l->SetText(caption);
            // Without automatic sizing, keys built with the same font size show their letters
            // equally large.
            l->autoSize = false;
        }
        return k;
    };
    auto rowObject = [&](GameObject& parent, const std::string& name, int index) -> GameObject& {
        // Rows are counted from the top, just under the strip. Row 0 spans 0.8 down to 0.6 of the
        // panel's height, and row 3 spans 0.2 down to 0.
        const float top = 1.0f - kStripShare - rowShare * static_cast<float>(index);
        return CreateRect(e, parent, name, {0.01f, top - rowShare}, {0.99f, top}, {0, 0}, {0, 0})
            .gameObject();
    };

    for (int layout = 0; layout < LAYOUT_COUNT; ++layout) {
        GameObject& group =
            CreateRect(e, panel, "layout" + std::to_string(layout), {0, 0}, {1, 1}, {0, 0}, {0, 0})
                .gameObject();
        // SetLayout finds a group by its position in this list, so the groups must be added in the
        // order of the layout numbers.
        layoutRows_.push_back(&group);
        const auto& rows = Rows(layout);
        // Every layout is as wide as its longest row, the last letter row with its two
        // control keys (1.5 keys each) beside it.
        float units = static_cast<float>(rows.back().size()) + 3.0f;
        for (const auto& r : rows) units = std::max(units, static_cast<float>(r.size()));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            GameObject& row = rowObject(group, "row" + std::to_string(r), static_cast<int>(r));
            const bool last = r + 1 == rows.size();
            const float used = static_cast<float>(rows[r].size()) + (last ? 3.0f : 0.0f);
            // Centres a row that is shorter than the layout. The nine keys from A to L leave one
            // unit over, so they start at 0.5 and the first spans 0.05 to 0.15 of the row.
            float x = (units - used) * 0.5f;
            if (last) {
                Key shift = addKey(row, "key_shift", x / units, (x + 1.5f) / units, "⇧",
                                   controlStyle, 48.0f);
                shiftLabel_ = shift.label;
                if (Button* b = shift.button.get())
                    b->onClick.AddListener([this] { ToggleShift(); });
                keys_.push_back(shift);
                x += 1.5f;
            }
            for (const std::string& letter : rows[r]) {
                Key k = addKey(row, "key_" + letter, x / units, (x + 1.0f) / units, letter,
                               letterStyle, 46.0f);
                // A stored letter is what puts the key under Relabel. It is kept as a capital, and
                // its click handler holds its own copy and looks at shift_ at the moment of the
                // click.
                k.letter = letter;
                if (Button* b = k.button.get())
                    b->onClick.AddListener(
                        [this, letter] { Type(shift_ ? letter : TextCase::ToLower(letter)); });
                keys_.push_back(k);
                x += 1.0f;
            }
            if (last) {
                Key del = addKey(row, "key_backspace", x / units, (x + 1.5f) / units, "⌫",
                                 controlStyle, 44.0f);
                if (Button* b = del.button.get()) b->onClick.AddListener([this] { Backspace(); });
                keys_.push_back(del);
            }
        }
        // Bottom row: the two other layouts, a hyphen, the space, an apostrophe and OK.
        GameObject& bottom = rowObject(group, "row3", 3);
        // The two layouts not shown, in turn: from Latin they are 1 and 2, from Cyrillic 2 and 0,
        // from the accents 0 and 1.
        const int next = (layout + 1) % LAYOUT_COUNT, other = (layout + 2) % LAYOUT_COUNT;
        // Indexed by layout number, so the order must match the Layout enum.
        static const char* kLayoutNames[LAYOUT_COUNT] = {"ABC", "АБВ", "ÀÉÜ"};
        struct Control {
            const char* name;
            std::string caption;
            float width;
            const kit::ButtonStyle* style;
        };
        const Control controls[] = {
            {"key_layout_a", kLayoutNames[next], 1.6f, &controlStyle},
            {"key_layout_b", kLayoutNames[other], 1.6f, &controlStyle},
            {"key_hyphen", "-", 1.0f, &letterStyle},
            {"key_space", " ", 3.8f, &letterStyle},
            {"key_apostrophe", "'", 1.0f, &letterStyle},
            {"key_done", "OK", 2.0f, &doneStyle},
        };
        // Widths are relative. They add up to 11, so the space takes 3.8 / 11, about 35% of the
        // row, and adding a key only rescales the others.
        float total = 0.0f;
        for (const Control& c : controls) total += c.width;
        float x = 0.0f;
        for (const Control& c : controls) {
            Key k = addKey(bottom, c.name, x / total, (x + c.width) / total, c.caption, *c.style,
                           38.0f);
            if (Button* b = k.button.get()) {
                // A std::string makes the comparisons below test the characters instead of the
                // pointers. Names not matched there type their own caption, which the handler
                // copies because controls is gone once Build returns.
                const std::string name = c.name;
                if (name == "key_layout_a")
                    b->onClick.AddListener([this, next] { SetLayout(next); });
                else if (name == "key_layout_b")
                    b->onClick.AddListener([this, other] { SetLayout(other); });
                else if (name == "key_done")
                    b->onClick.AddListener([this] { Done(); });
                else
                    b->onClick.AddListener([this, caption = c.caption] { Type(caption); });
            }
            if (Label* l = k.label.get()) l->bold = true;
            keys_.push_back(k);
            x += c.width;
        }
    }
    // Comes last because it needs every group and key in its list. Until here all three layouts
    // are active on top of one another.
    SetLayout(LATIN);
}

}  // namespace sk
