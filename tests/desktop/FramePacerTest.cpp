// The fixed-step schedule of the window: one step per period, a few catch-up steps when
// late, and a long stall dropped rather than replayed.
#include <gtest/gtest.h>

#include "engine/platform/desktop/FramePacer.h"

namespace sk {
namespace {

TEST(FramePacerTest, StepsOnScheduleCatchesUpABitAndDropsStalls) {
    FramePacer pacer(0.01, 4);
    pacer.Start(100.0);
    EXPECT_EQ(pacer.Due(100.0), 1);
    EXPECT_EQ(pacer.Due(100.004), 0);
    EXPECT_NEAR(pacer.SleepTime(100.004), 0.006, 1e-9);
    EXPECT_EQ(pacer.Due(100.0101), 1);
    EXPECT_EQ(pacer.Due(100.0301), 2);  // one late: two steps, the schedule kept
    EXPECT_EQ(pacer.Due(100.0401), 1);
    EXPECT_EQ(pacer.Due(101.0), 4);  // a second's stall: a few steps, then on from now
    EXPECT_EQ(pacer.Due(101.0), 0);
    EXPECT_NEAR(pacer.SleepTime(101.0), 0.01, 1e-9);
}

}  // namespace
}  // namespace sk
