// Pointer and touch input: points that are not numbers never reach the game.
#include <gtest/gtest.h>

#include <limits>

#include "engine/input/Input.h"

namespace sk {
namespace {

TEST(InputTest, NonFinitePointsAreDroppedAndAReleaseStillHappens) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Input in;
    in.PointerDown({nan, 5});  // dropped: no press
    EXPECT_FALSE(in.GetMouseButton(0));
    in.PointerDown({10, 20});
    in.TouchDown(0, {10, 20});
    in.TouchDown(1, {inf, 0});  // dropped: no second finger
    EXPECT_EQ(in.touchCount(), 1);
    in.PointerMove({inf, 1});
    in.TouchMove(0, {1, -inf});
    EXPECT_EQ(in.mousePosition(), glm::vec2(10, 20));
    EXPECT_EQ(in.GetTouch(0).position, glm::vec2(10, 20));
    in.PointerUp({nan, nan});
    in.TouchUp(0, {nan, nan});
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_EQ(in.mousePosition(), glm::vec2(10, 20));
    EXPECT_EQ(in.GetTouch(0).phase, Touch::Ended);
    EXPECT_EQ(in.GetTouch(0).position, glm::vec2(10, 20));
}

}  // namespace
}  // namespace sk
