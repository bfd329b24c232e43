// The raster thread count the game gives Mesa's software GL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/desktop/DesktopWindow.h"

namespace sk {
namespace {

TEST(SoftwareGl, ThreadCountIsSetOnlyWhereTheUserLeftItUnset) {
    setenv("LP_NUM_THREADS", "7", 1);
    ChooseSoftwareRasterThreads();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "7");

    unsetenv("LP_NUM_THREADS");
    ChooseSoftwareRasterThreads();
    const char* chosen = std::getenv("LP_NUM_THREADS");
    ASSERT_NE(chosen, nullptr);
    const int n = std::atoi(chosen);
    EXPECT_TRUE(n == 0 || n == 2) << chosen;
    unsetenv("LP_NUM_THREADS");

    // One core: no thread beside the game's; two or more: two.
    EXPECT_EQ(SoftwareRasterThreads(1), 0);
    EXPECT_EQ(SoftwareRasterThreads(2), 2);
    EXPECT_EQ(SoftwareRasterThreads(16), 2);
}

}  // namespace
}  // namespace sk
