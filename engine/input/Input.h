// What the player does this frame: the primary pointer, touches, keys, typed text and the
// app being sent to the background. Screen coordinates are pixels with the origin at the
// bottom-left corner and y up. Backends and automation feed it; the game reads it.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace sk {

struct Touch {
    enum Phase { Began, Moved, Stationary, Ended, Canceled };
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    Phase phase = Began;
};

enum class Key { Back, Enter, Backspace, F11, F12, Space };

class Input {
public:
    // Game side.
    glm::vec2 mousePosition() const { return pointer_; }
    bool GetMouseButton(int button) const { return button == 0 && held_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && down_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && up_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool GetKeyDown(Key key) const;
    bool backPressed() const { return GetKeyDown(Key::Back); }
    // Text typed on the (on-screen) keyboard this frame, UTF-8.
    const std::string& typedText() const { return typed_; }
    bool keyboardOpen() const { return keyboardOpen_; }
    void OpenKeyboard() { keyboardOpen_ = true; }
    void CloseKeyboard() { keyboardOpen_ = false; }
    // The app went to the background this frame / came back this frame.
    bool wentToBackground() const { return background_; }
    bool cameToForeground() const { return foreground_; }
    bool inBackground() const { return inBackground_; }

    // Backend side. BeginFrame ages last frame's events (a touch that began is now
    // stationary, an ended one is gone, presses are forgotten).
    void BeginFrame();
    void PointerMove(glm::vec2 position);
    void PointerDown(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void TouchDown(int fingerId, glm::vec2 position);
    void TouchMove(int fingerId, glm::vec2 position);
    void TouchUp(int fingerId, glm::vec2 position);
    void PressKey(Key key);
    void TypeText(const std::string& text);
    void SendToBackground();
    void BringToForeground();

private:
    Touch* FindTouch(int fingerId);
    glm::vec2 pointer_{0.0f};
    bool held_ = false, down_ = false, up_ = false;
    std::vector<Touch> touches_;
    std::vector<Key> keys_;
    std::string typed_;
    bool keyboardOpen_ = false;
    bool background_ = false, foreground_ = false, inBackground_ = false;
};

}  // namespace sk
