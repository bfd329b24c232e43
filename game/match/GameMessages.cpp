// Game message queue: first in, first out, one shown at a time.
#include "game/match/GameMessages.h"

namespace sk {

bool GameMessageQueue::Push(std::string msg) {
    listMessageTxt.push_back(std::move(msg));
    // Only a message entering an empty queue resets the clock; a later one must not prolong the
    // message already showing.
    if (listMessageTxt.size() != 1) return false;
    messageDuration = 0.0f;
    hiding = false;
    return true;
}

GameMessageQueue::Step GameMessageQueue::Update(float dt, float showDuration, float hideDuration) {
    if (listMessageTxt.empty()) return Step::None;
    messageDuration += dt;
    // With 2 s shown and 0.5 s hiding, Hide comes at 2.0 s and removal at 2.6 s.
    if (messageDuration >= showDuration + hideDuration + 0.1f) {
        messageDuration = 0.0f;
        hiding = false;
        listMessageTxt.pop_front();
        return listMessageTxt.empty() ? Step::Empty : Step::Next;
    }
    if (messageDuration >= showDuration && !hiding) {
        hiding = true;
        return Step::Hide;
    }
    return Step::None;
}

}  // namespace sk
