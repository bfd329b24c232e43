// The text keyboard of the name fields. A physical keyboard types through the platform's text
// input while it is open (Input::OpenKeyboard starts it, typed text and Backspace/Enter come
// in through Input); on a touch screen its own keys, laid out over the bottom of the screen,
// type the same way. Three layouts: Latin, Cyrillic and accented Latin letters. Above the
// keys a strip shows what is being typed, so the field stays readable under the keys.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Button;
class Label;

class OnScreenKeyboard : public Component {
public:
    enum class Status { Closed, Visible, Done };
    enum Layout { LATIN = 0, CYRILLIC = 1, ACCENTS = 2, LAYOUT_COUNT = 3 };

    // What the keyboard holds; the owner may cut it every frame.
    std::string text;
    // Applied to the text after every key, so the keys never hold more than the field takes
    // (a name's length, a code's capitals). Set by the owner when it opens the keyboard.
    std::function<std::string(std::string_view)> filter;
    Status status = Status::Closed;
    bool active() const { return status == Status::Visible; }
    int layout() const { return layout_; }
    bool shifted() const { return shift_; }

    // Opens with the field's current text. capitalsOnly shows capital letters throughout (a
    // code); otherwise a name starts with a capital and goes on in small letters.
    void Open(std::string initial, std::string prompt, bool capitalsOnly = false);
    void Close();
    // Typing, as the keys do it.
    void Type(std::string_view letters);
    void Backspace();
    void Done();
    void ToggleShift();
    void SetLayout(int layout);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // The letter keys of a layout, one string of letters a row (UTF-8).
    static const std::vector<std::vector<std::string>>& Rows(int layout);

private:
    struct Key {
        Ref<Button> button;
        Ref<Label> label;
        std::string letter;  // empty for the control keys
    };
    void Build();
    void Relabel();
    void ShowPreview();

    std::vector<Key> keys_;
    std::vector<Ref<GameObject>> layoutRows_;
    Ref<Label> prompt_, preview_, shiftLabel_;
    Ref<GameObject> panel_;
    std::string promptText_;
    int layout_ = LATIN;
    bool shift_ = true;
    bool capitalsOnly_ = false;
    glm::vec4 gold_{1.0f}, white_{1.0f};
};

}  // namespace sk
