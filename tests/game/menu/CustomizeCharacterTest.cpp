#include <gtest/gtest.h>

#include "game/localization/Utf8Text.h"
#include "game/menu/CustomizeCharacter.h"

namespace sk {
namespace {

struct NameCase {
    const char* typed;
    const char* forename;  // as the forename field keeps it
    const char* code;      // as the code field keeps it
};

class NameCuts : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameCuts, KeepCharactersNotBytes) {
    const NameCase& c = GetParam();
    EXPECT_EQ(CustomizeCharacter::CutForename(c.typed), c.forename);
    EXPECT_EQ(CustomizeCharacter::CutSurname(c.typed), c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NameCuts,
    ::testing::Values(NameCase{"Maximilian", "Maximil", "MAX"},  // nine letters and more keep seven
                      NameCase{"Tennis", "Tennis", "TEN"}, NameCase{"", "", ""},
                      NameCase{"ab", "ab", "AB"},       // two code letters show upper-cased
                      NameCase{"abc", "abc", "ABC"},    // the third completes the code
                      NameCase{"abcd", "abcd", "ABC"},  // further letters are cut
                      // Cyrillic: seven letters are fourteen bytes, all of them kept.
                      NameCase{"Алексей", "Алексей", "АЛЕ"},
                      NameCase{"Александра", "Алексан", "АЛЕ"}, NameCase{"ёжик", "ёжик", "ЁЖИ"},
                      // Latin accents change case with their letter.
                      NameCase{"éloïse", "éloïse", "ÉLO"}, NameCase{"Łukasz", "Łukasz", "ŁUK"},
                      NameCase{"çağrı", "çağrı", "ÇAĞ"},
                      // An accent typed as its own mark stays on its letter.
                      NameCase{"Rene\xCC\x81"
                               "e-Marie",
                               "Rene\xCC\x81"
                               "e-M",
                               "REN"},
                      // Broken bytes are dropped, never stored.
                      NameCase{"Jo\xD0"
                               "hn",
                               "John", "JOH"},
                      NameCase{"\xE2\x82", "", ""}));

TEST(Utf8Text, CountsAndCutsWholeCharacters) {
    EXPECT_EQ(Utf8Text::CharacterCount("Алексей"), 7u);
    EXPECT_EQ(Utf8Text::CharacterCount("e\xCC\x81"), 1u);
    // A joined picture (two people and the joiner) is one character.
    EXPECT_EQ(Utf8Text::CharacterCount("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA6x"), 2u);
    EXPECT_EQ(Utf8Text::FirstCharacters("Ж1", 1), "Ж");
    EXPECT_EQ(Utf8Text::WithoutLastCharacter("Алекс"), "Алек");
    EXPECT_EQ(Utf8Text::WithoutLastCharacter("Rene\xCC\x81"), "Ren");
    EXPECT_EQ(Utf8Text::WithoutLastCharacter(""), "");
}

TEST(AvatarBrowsing, WrapsBothWaysAndRaceFollowsTheFace) {
    std::vector<PlayerData> roster;
    for (int k = 0; k < 26; ++k)
        roster.emplace_back("P", "PPP", true, k % 5, 0, std::vector<int>{});
    const int count = 32;
    EXPECT_EQ(CustomizeCharacter::StepAvatar(31, +1, count), 0);
    EXPECT_EQ(CustomizeCharacter::StepAvatar(0, -1, count), 31);
    EXPECT_EQ(CustomizeCharacter::StepAvatar(4, +1, count), 5);
    EXPECT_EQ(CustomizeCharacter::StepAvatar(4, -1, count), 3);
    EXPECT_EQ(CustomizeCharacter::StepAvatar(0, +1, 0), 0);  // no faces at all

    // Browsing all the way round visits every face once and ends where it started.
    int avatar = 0;
    for (int k = 0; k < count; ++k) avatar = CustomizeCharacter::StepAvatar(avatar, +1, count);
    EXPECT_EQ(avatar, 0);

    for (int k = 0; k < 26; ++k) EXPECT_EQ(CustomizeCharacter::RaceOfAvatar(k, roster), k % 5);
    const int extra[] = {0, 5, 2, 1, 5, 3};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(CustomizeCharacter::RaceOfAvatar(26 + k, roster), extra[k]) << "face " << 26 + k;
}

TEST(CustomizeCharacterBadge, EmphasisesTheCode) {
    EXPECT_EQ(CustomizeCharacter::BadgeName("Алексей", "ИВА"), "Алексей <b>ИВА</b>");
}

}  // namespace
}  // namespace sk

// The screen on a booted game: typed names go through the cuts into the profile and the store.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/kit/OnScreenKeyboard.h"
#include "tests/game/state/StateFixture.h"

namespace sk {
namespace {

struct CustomizeCharacterScreen : test::StateTest {
    CustomizeCharacter* screen = nullptr;
    std::string typing;

    void Build() {
        engine->Build([&](Engine& e, GameObject*) -> GameObject& {
            GameObject& canvas = CreateCanvas(e, "Canvas");
            GameObject& root =
                CreateRect(e, canvas, "customizeCharacter", {0, 0}, {1, 1}, {0, 0}, {0, 0})
                    .gameObject();
            screen = &root.AddComponent<CustomizeCharacter>();
            screen->txtFirstName =
                &CreateLabel(e, root, "first", {0, 0}, {1, 1}, {0, 0}, {0, 0}, "");
            screen->txtLastName = &CreateLabel(e, root, "last", {0, 0}, {1, 1}, {0, 0}, {0, 0}, "");
            screen->txtNameBadge =
                &CreateLabel(e, root, "badge", {0, 0}, {1, 1}, {0, 0}, {0, 0}, "");
            screen->sprRace = &CreateImage(e, root, "race", {0, 0}, {1, 1}, {0, 0}, {0, 0});
            screen->keyboard = &CreateRect(e, root, "keyboard", {0, 0}, {1, 0.4f}, {0, 0}, {0, 0})
                                    .gameObject()
                                    .AddComponent<OnScreenKeyboard>();
            return canvas;
        });
        engine->AddInputHook([this](Engine& e) {
            if (!typing.empty()) e.input.TypeText(typing);
            typing.clear();
        });
        Step();
    }
    void Type(const std::string& text) {
        typing = text;
        Step();
    }
};

TEST_F(CustomizeCharacterScreen, TypedNamesAreCutAndStoredOnFirstCreation) {
    CommonScript& cmn = BootAndStart();
    Build();
    EXPECT_EQ(screen->txtFirstName->text(), "Tennis");
    screen->FirstNameClicked();
    EXPECT_EQ(screen->keyboard->text, "Tennis");
    for (int k = 0; k < 6; ++k) screen->keyboard->Backspace();
    Type("Алексей");
    Type("Н");  // an eighth letter does not get in
    EXPECT_EQ(screen->txtFirstName->text(), "Алексей");
    EXPECT_EQ(screen->keyboard->text, "Алексей");
    screen->keyboard->Done();
    Step();

    screen->LastNameClicked();
    for (int k = 0; k < 3; ++k) screen->keyboard->Backspace();
    Type("ив");
    EXPECT_EQ(screen->txtLastName->text(), "ИВ");
    Type("анов");
    EXPECT_EQ(screen->txtLastName->text(), "ИВА");
    EXPECT_EQ(screen->txtNameBadge->text(), "Алексей <b>ИВА</b>");

    screen->NextRace();
    screen->NextRace();
    EXPECT_EQ(cmn.player.avatar, 2);
    EXPECT_EQ(cmn.player.race, cmn.uniquePlayers[2].race);
    screen->Confirm();
    EXPECT_EQ(store().GetString("playerFN"), "Алексей");
    EXPECT_EQ(store().GetString("playerSN"), "ИВА");
    EXPECT_EQ(store().GetInt("playerRace"), cmn.uniquePlayers[2].race);
    EXPECT_EQ(store().GetInt("CharacterCreated"), 1);
    EXPECT_EQ(cmn.LoadDateTime("lastReward").day, 28);  // the day before 1 March 2026
    EXPECT_FALSE(engine->input.keyboardOpen());
}

}  // namespace
}  // namespace sk
