// The game message queue: one message at a time, each shown, hidden, then the next.
#include <gtest/gtest.h>

#include "game/match/GameMessages.h"

namespace sk {
namespace {

TEST(GameMessagesTest, MessagesFollowOneAnother) {
    GameMessageQueue q;
    EXPECT_TRUE(q.Push("POINT A"));  // shown at once
    EXPECT_FALSE(q.Push("GAME A"));  // waits
    EXPECT_FALSE(q.Push("SET A"));

    // show 1 s, hide animation 0.5 s, then 0.1 s more: 1.6 s per message.
    std::vector<std::pair<int, GameMessageQueue::Step>> steps;
    for (int frame = 1; frame <= 60; ++frame) {
        const auto s = q.Update(0.1f, 1.0f, 0.5f);
        if (s != GameMessageQueue::Step::None) steps.emplace_back(frame, s);
        if (s == GameMessageQueue::Step::Empty) break;
    }
    using S = GameMessageQueue::Step;
    const std::vector<std::pair<int, S>> expected{{10, S::Hide}, {16, S::Next}, {26, S::Hide},
                                                  {32, S::Next}, {42, S::Hide}, {48, S::Empty}};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(q.Current(), nullptr);
    EXPECT_TRUE(q.Push("FAULT"));  // an empty queue shows again at once
}

}  // namespace
}  // namespace sk
