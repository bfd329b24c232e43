// The desktop's reminder list is as private as the save beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/platform/desktop/DesktopNotifications.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

TEST(RemindersFileTest, IsReadableByThePlayerOnly) {
    const fs::path dir =
        fs::temp_directory_path() / ("skorvell_reminders_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "reminders.tsv") << "";
    fs::permissions(dir / "reminders.tsv", fs::perms(0644));  // an older, open one
    const mode_t old = ::umask(022);
    {
        Engine engine;
        InstallDesktopNotifications(engine, dir.string());
        engine.notifications.Schedule({});
    }
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "reminders.tsv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sk
