/*
 * Gathers pointer, touch, key and text events so that the game can read them as the state of one
 * frame. BeginFrame has to run before a frame's events are fed, since it wipes the one-frame
 * flags, keys and text and ages the touches. The held button, pointer position, keyboard and
 * background state carry over.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace sk {

namespace {

// A point that is not a number would poison every aim and target computed from it.
bool Finite(glm::vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

bool Input::GetKeyDown(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::BeginFrame() {
    down_ = up_ = false;
    keys_.clear();
    typed_.clear();
    background_ = foreground_ = false;
    // Finished touches go before the loop below, which would otherwise turn them back into
    // Stationary ones.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == Touch::Ended || t.phase == Touch::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = Touch::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
}

// Non-finite points are dropped here; a release still happens, where the pointer last was.
void Input::PointerMove(glm::vec2 p) {
    if (Finite(p)) pointer_ = p;
}

void Input::PointerDown(glm::vec2 p) {
    if (!Finite(p)) return;
    pointer_ = p;
    // A repeated press while held is no new press. A press and release within one frame leave both
    // down_ and up_ set, so a quick tap is still seen.
    if (!held_) down_ = true;
    held_ = true;
}

void Input::PointerUp(glm::vec2 p) {
    if (Finite(p)) pointer_ = p;
    if (held_) up_ = true;
    held_ = false;
}

Touch* Input::FindTouch(int id) {
    // Skipping finished touches lets a finger id be reused in the same frame as a new touch.
    for (auto& t : touches_)
        if (t.fingerId == id && t.phase != Touch::Ended && t.phase != Touch::Canceled) return &t;
    return nullptr;
}

void Input::TouchDown(int id, glm::vec2 p) {
    if (!Finite(p)) return;
    if (Touch* t = FindTouch(id)) {
        t->deltaPosition += p - t->position;
        t->position = p;
        t->phase = Touch::Moved;
        return;
    }
    touches_.push_back(Touch{id, p, glm::vec2(0.0f), Touch::Began});
}

void Input::TouchMove(int id, glm::vec2 p) {
    Touch* t = FindTouch(id);
    if (!t || !Finite(p)) return;
    // Moves within a frame add up: x from 10 to 13 to 18 gives 8.
    t->deltaPosition += p - t->position;
    t->position = p;
    // Began lasts the whole frame, so the game sees the start even if the finger moved at once.
    if (t->phase != Touch::Began) t->phase = Touch::Moved;
}

void Input::TouchUp(int id, glm::vec2 p) {
    Touch* t = FindTouch(id);
    if (!t) return;
    if (!Finite(p)) p = t->position;
    t->deltaPosition += p - t->position;
    t->position = p;
    t->phase = Touch::Ended;
}

void Input::PressKey(Key key) {
    keys_.push_back(key);
}
void Input::TypeText(const std::string& text) {
    typed_ += text;
}

void Input::SendToBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    background_ = true;
}

void Input::BringToForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    foreground_ = true;
}

}  // namespace sk
