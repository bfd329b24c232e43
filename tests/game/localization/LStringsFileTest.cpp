// The shipped translation table: every key the game names has a text in all seven languages,
// ids are unique, and the "[X]" / "[Y]" the screens fill in survive translation.
#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/localization/LString.h"

namespace sk {
namespace {

// Loads the shipped XML once for the whole suite and checks it as data, without starting the game.
// Some tests walk the XML nodes directly, because duplicate ids and stray markup are lost once the
// texts are in a map. The others use Table(), which regroups the nodes by key and language. SetUp
// stops each test early when the file did not load.
constexpr const char* kLanguages[] = {"en", "de", "es", "fr", "it", "pt", "ru"};

class LStringsFileTest : public ::testing::Test {
protected:
    // No assertion here: child() on a missing node gives a null node, so a bad file passes through
    // quietly and SetUp reports it for each test.
    static void SetUpTestSuite() {
        const std::string path =
            std::string(SKORVELL_DEFAULT_RESOURCES) + "/localized_texts/LStrings.xml";
        parsed = doc.load_file(path.c_str());
        strings = doc.child("stringresources").child("strings");
    }

    void SetUp() override {
        ASSERT_TRUE(parsed) << parsed.description();
        ASSERT_TRUE(strings) << "no <stringresources><strings>";
    }

    // key -> (language -> text) for the seven languages the game loads.
    static std::map<std::string, std::map<std::string, std::string>> Table() {
        // An absent language element leaves no entry, while an empty one leaves an empty text.
        // With a repeated id the later text replaces the earlier one.
        std::map<std::string, std::map<std::string, std::string>> table;
        for (pugi::xml_node node : strings.children("string"))
            for (const char* lang : kLanguages)
                if (pugi::xml_node text = node.child(lang))
                    table[node.attribute("id").value()][lang] = text.child_value();
        return table;
    }

    // A multiset ignores order but keeps counts: "[Y] of [X]" matches "[X] [Y]", while a doubled
    // "[X]" does not match a single one. Only one capital A to Z between brackets counts.
    static std::multiset<std::string> Placeholders(const std::string& text) {
        std::multiset<std::string> found;
        // Written as i + 2 because size() - 2 would wrap around for texts shorter than two
        // characters.
        for (size_t i = 0; i + 2 < text.size(); ++i)
            if (text[i] == '[' && text[i + 1] >= 'A' && text[i + 1] <= 'Z' && text[i + 2] == ']')
                found.insert(text.substr(i, 3));
        return found;
    }

    static pugi::xml_document doc;
    static pugi::xml_parse_result parsed;
    static pugi::xml_node strings;
};

pugi::xml_document LStringsFileTest::doc;
pugi::xml_parse_result LStringsFileTest::parsed;
pugi::xml_node LStringsFileTest::strings;

TEST_F(LStringsFileTest, IdsAreUnique) {
    std::set<std::string> seen;
    for (pugi::xml_node node : strings.children("string")) {
        const std::string id = node.attribute("id").value();
        EXPECT_FALSE(id.empty()) << "a <string> without id";
        EXPECT_TRUE(seen.insert(id).second) << "duplicate id " << id;
    }
}

TEST_F(LStringsFileTest, EveryKeyHasTextInAllLanguages) {
    const auto table = Table();
    for (const char* key : LString::kAll) {
        auto entry = table.find(key);
        // Has to be an ASSERT, as entry is dereferenced below; a missing text only fails its own
        // check and the loop goes on.
        ASSERT_NE(entry, table.end()) << "no entry for " << key;
        for (const char* lang : kLanguages) {
            auto text = entry->second.find(lang);
            EXPECT_TRUE(text != entry->second.end() && !text->second.empty())
                << key << " has no " << lang << " text";
        }
    }
}

TEST_F(LStringsFileTest, LangIdHoldsEachLanguagesCode) {
    const auto table = Table();
    for (const char* lang : kLanguages) EXPECT_EQ(table.at(LString::LANG_ID).at(lang), lang);
}

TEST_F(LStringsFileTest, PlaceholdersKeptInEveryLanguage) {
    for (const auto& [key, texts] : Table()) {
        // Without an English text the expected set is empty, so any placeholder in a translation
        // fails.
        const auto english = Placeholders(texts.count("en") ? texts.at("en") : "");
        for (const auto& [lang, text] : texts)
            EXPECT_EQ(Placeholders(text), english) << key << "/" << lang << ": " << text;
    }
    // The keys whose placeholders the screens replace must really carry them.
    const auto table = Table();
    // The loop above also passes when every language, English included, lacks a placeholder, so
    // the expected ones are spelled out.
    EXPECT_EQ(Placeholders(table.at(LString::WIN_CUP_UNLOCK).at("en")),
              (std::multiset<std::string>{"[X]", "[Y]"}));
    for (const char* key : {LString::WIN_SLAM_UNLOCK, LString::WIN_ALL_MATCHES, LString::NOTIF_CUP})
        EXPECT_EQ(Placeholders(table.at(key).at("en")), std::multiset<std::string>{"[X]"}) << key;
}

// Tags must be written as text (&lt;b&gt;), or the reader would split the text at them.
TEST_F(LStringsFileTest, RichTextTagsReadBackAsPlainText) {
    for (pugi::xml_node node : strings.children("string"))
        for (const char* lang : kLanguages)
            for (pugi::xml_node part : node.child(lang).children())
                EXPECT_EQ(part.type(), pugi::node_pcdata)
                    << node.attribute("id").value() << "/" << lang << " holds markup elements";
    // Copied into a string because the table is a temporary that is gone after this statement.
    const std::string vip = Table().at(LString::INFO_VIP_COACH).at("de");
    // Searching backwards from position 0 can only match at the very start.
    EXPECT_EQ(vip.rfind("<b>", 0), 0u) << vip;
}

}  // namespace
}  // namespace sk
