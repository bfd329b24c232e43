// Broken game data in a window: the game says why and exits non-zero instead of showing a
// black window and exiting 0.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace sk {
namespace {

namespace fs = std::filesystem;

TEST(FatalDataErrorTest, AMissingPaletteFileInAWindowExitsNonZeroWithTheReason) {
    const fs::path dir =
        fs::temp_directory_path() / ("skorvell_broken_data_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(SKORVELL_DEFAULT_RESOURCES, dir, fs::copy_options::recursive);
    fs::remove(dir / "config/Palettes.txt");
    const std::string cmd = std::string(SKORVELL_GAME_BINARY) +
                            " --memory-store --seconds 1 --resources " + dir.string() + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    const int status = ::pclose(p);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_NE(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("config/Palettes.txt"), std::string::npos) << out;
    EXPECT_EQ(out.find("GL:"), std::string::npos) << "no window is opened";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sk
