// The queue of short game messages ("POINT ", "GAME ", "SET " + name, "FAULT"): one shows at a
// time for a while, hides, and the next follows.
#pragma once

#include <deque>
#include <string>

namespace sk {

struct GameMessageQueue {
    enum class Step {
        None,   // nothing to do this frame
        Hide,   // start hiding the shown message
        Next,   // the shown message is gone; show Current() (switch both off first)
        Empty,  // the shown message is gone and nothing follows (switch both off)
    };

    std::deque<std::string> listMessageTxt;
    float messageDuration = 0.0f;
    bool hiding = false;

    // Appends msg; true when it is now the only entry and must be shown at once.
    bool Push(std::string msg);
    // One frame while the message is visible: dt game seconds; a message stays showDuration,
    // then hides for hideDuration and 0.1 s more.
    Step Update(float dt, float showDuration, float hideDuration);
    // The message to show, or nullptr.
    const std::string* Current() const {
        return listMessageTxt.empty() ? nullptr : &listMessageTxt.front();
    }
};

}  // namespace sk
