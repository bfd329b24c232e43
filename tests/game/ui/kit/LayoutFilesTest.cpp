// Every layout the game ships builds, binds and reads: each id is a field of its behaviour
// class with the right type, each onClick an operation of it, each text key has a text in
// all seven languages, each style and picture exists. A typo fails here with file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/ui/UIFactory.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/kit/Screens.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> LayoutFiles() {
    std::vector<std::string> out;
    const fs::path root = fs::path(SKORVELL_DEFAULT_RESOURCES);
    for (const auto& entry : fs::recursive_directory_iterator(root / "ui"))
        if (entry.is_regular_file() && entry.path().extension() == ".xml")
            out.push_back(fs::relative(entry.path(), root).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(LayoutFilesTest, EveryLayoutBuildsBindsAndReads) {
    const auto files = LayoutFiles();
    ASSERT_FALSE(files.empty());
    std::vector<std::string> problems;
    for (const std::string& path : files) {
        Engine engine;
        LocalizationManager& texts = LocalizationManager::i();
        texts.init("English");
        GameObject& canvas = CreateCanvas(engine, "Canvas");
        std::vector<LayoutText> keys;
        for (const LayoutFault& f : CheckLayout(engine, canvas, path, &keys))
            problems.push_back(f.ToString());
        for (const LayoutText& k : keys)
            for (const std::string& code : texts.languages) {
                const auto& table = texts.localizedContent[code];
                auto it = table.find(k.key);
                if (it == table.end() || it->second.empty())
                    problems.push_back(k.file + ":" + std::to_string(k.line) + ": text: \"" +
                                       k.key + "\" has no " + code + " text");
            }
    }
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

}  // namespace
}  // namespace sk
