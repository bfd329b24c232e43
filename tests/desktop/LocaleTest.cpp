// Device locale codes to the language names the game chooses its language by.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/desktop/Locale.h"

namespace sk {
namespace {

// Only the language part counts, in either case and before "_" or "-": "DE-at" gives German.
// Unknown, empty and "C" codes give an empty name.
TEST(LocaleTest, CodesMapToEnglishNames) {
    struct Case {
        const char* code;
        const char* name;
    };
    for (Case c :
         {Case{"de", "German"}, Case{"es", "Spanish"}, Case{"fr", "French"}, Case{"it", "Italian"},
          Case{"pt", "Portuguese"}, Case{"ru", "Russian"}, Case{"en", "English"},
          Case{"nb", "Norwegian"}, Case{"pt_BR", "Portuguese"}, Case{"DE-at", "German"},
          Case{"sk", "Slovak"}, Case{"xx", ""}, Case{"", ""}, Case{"C", ""}})
        EXPECT_EQ(LanguageNameFromCode(c.code), c.name) << c.code;
}

TEST(LocaleTest, PreferredLocaleComesFromTheEnvironment) {
    const char* oldLang = std::getenv("LANG");
    const char* oldLanguage = std::getenv("LANGUAGE");
    // Copied at once, because changing the environment can invalidate the pointers getenv
    // returned.
    std::string keepLang = oldLang ? oldLang : "", keepLanguage = oldLanguage ? oldLanguage : "";
    // Cleared so that LANG alone decides the answer.
    unsetenv("LANGUAGE");
    setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(PreferredLanguageName(), "Russian");
    setenv("LANG", "C", 1);
    EXPECT_EQ(PreferredLanguageName(), "");
    if (oldLang)
        setenv("LANG", keepLang.c_str(), 1);
    else
        unsetenv("LANG");
    // No else is needed: if LANGUAGE was unset before, it still is.
    if (oldLanguage) setenv("LANGUAGE", keepLanguage.c_str(), 1);
}

}  // namespace
}  // namespace sk
