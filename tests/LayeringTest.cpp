// The layering docs/ARCHITECTURE.md declares, read from the includes of the source tree:
// engine/ never includes game/, and each folder of game/ includes only the folders the
// table below allows. A break is named by file and line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sk {
namespace {

namespace fs = std::filesystem;

// Which game folders each game folder may include (its own always). Keep in step with
// "Who includes whom" in docs/ARCHITECTURE.md.
const std::map<std::string, std::set<std::string>>& Allowed() {
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"localization", {}},
        {"state", {"localization", "ui"}},
        {"ui", {"localization", "state", "templates"}},
        {"actors", {"localization", "state", "ui", "match"}},
        {"match", {"localization", "state", "ui", "actors", "menu", "templates"}},
        {"menu", {"localization", "state", "ui", "actors", "match", "templates"}},
        {"templates", {"localization", "state", "ui", "actors", "match", "menu"}},
        {"demo", {}},
    };
    return allowed;
}

struct Include {
    std::string file;  // relative to the source tree
    int line;
    std::string target;  // "game/state/CommonScript.h"
};

// The quoted target of an #include "..." line, or empty. (Read by hand: libstdc++ 12's
// <regex> trips a false maybe-uninitialized warning in the sanitizer build.)
std::string QuotedInclude(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return {};
    const std::size_t end = line.find('"', i + 1);
    if (end == std::string::npos || end == i + 1) return {};
    return line.substr(i + 1, end - i - 1);
}

// Every #include "..." of the C++ files under folder.
std::vector<Include> IncludesUnder(const fs::path& root, const std::string& folder) {
    std::vector<Include> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp")) continue;
        std::ifstream in(it->path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            std::string target = QuotedInclude(text);
            if (!target.empty())
                out.push_back({fs::relative(it->path(), root).generic_string(), n, target});
        }
    }
    std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return out;
}

// "game/match/Ball.h" -> "match"; a file right in game/ -> "".
std::string GameFolderOf(const std::string& path) {
    const auto rest = path.substr(5);
    const auto slash = rest.find('/');
    return slash == std::string::npos ? "" : rest.substr(0, slash);
}

std::string Breaks(const std::vector<Include>& includes,
                   bool (*allowed)(const std::string& file, const std::string& target)) {
    std::string out;
    for (const Include& i : includes)
        if (!allowed(i.file, i.target))
            out += i.file + ":" + std::to_string(i.line) + ": includes \"" + i.target + "\"\n";
    return out;
}

const fs::path kRoot = SKORVELL_SOURCE_DIR;

TEST(LayeringTest, TheEngineNeverIncludesTheGame) {
    const auto includes = IncludesUnder(kRoot, "engine");
    ASSERT_GT(includes.size(), 100u) << "no engine sources under " << kRoot;
    EXPECT_EQ(
        Breaks(includes, [](const std::string&,
                            const std::string& target) { return target.rfind("game/", 0) != 0; }),
        "")
        << "engine/ lies under the game and never includes it";
}

TEST(LayeringTest, GameFoldersIncludeOnlyWhatTheyMay) {
    const auto includes = IncludesUnder(kRoot, "game");
    ASSERT_GT(includes.size(), 100u);
    const std::string breaks =
        Breaks(includes, [](const std::string& file, const std::string& target) {
            if (target.rfind("game/", 0) != 0) return true;
            const std::string from = GameFolderOf(file), to = GameFolderOf(target);
            if (from.empty() || from == to) return true;  // Boot wires everything together
            auto rules = Allowed().find(from);
            if (rules == Allowed().end()) return false;  // a new folder: give it a rule first
            return rules->second.count(to) > 0;
        });
    std::string table;
    for (const auto& [from, to] : Allowed()) {
        table += "  game/" + from + " may include:";
        for (const auto& t : to) table += " " + t;
        table += "\n";
    }
    EXPECT_EQ(breaks, "") << "against the layering of docs/ARCHITECTURE.md:\n" << table;
}

// The check itself: a folder that is not allowed is caught with its line.
TEST(LayeringTest, ABreakIsNamedByFileAndLine) {
    const fs::path root =
        fs::temp_directory_path() / ("skorvell_layers_" + std::to_string(::getpid()));
    fs::create_directories(root / "game/state");
    std::ofstream(root / "game/state/Bad.cpp")
        << "// x\n#include <string>\n#include \"game/match/GameController.h\"\n";
    const auto includes = IncludesUnder(root, "game");
    ASSERT_EQ(includes.size(), 1u);
    EXPECT_EQ(includes[0].file, "game/state/Bad.cpp");
    EXPECT_EQ(includes[0].line, 3);
    EXPECT_FALSE(Allowed().at("state").count(GameFolderOf(includes[0].target)));
    fs::remove_all(root);
}

}  // namespace
}  // namespace sk
