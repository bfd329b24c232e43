/*
 * Maps locale codes to the language names the game uses. PreferredLanguageName walks the system's
 * list in order of preference and passes each language to LanguageNameFromCode, stopping at the
 * first one the table knows; an empty string means no match.
 */
#include "engine/platform/desktop/Locale.h"

#include <SDL.h>

#include <cctype>

namespace sk {

std::string LanguageNameFromCode(std::string_view code) {
    std::string lang;
    for (char c : code) {
        // Only the part before the region or encoding counts: "pt_BR.UTF-8" is looked up as "pt".
        // The cast below matters because tolower is undefined for negative char values.
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    struct Entry {
        const char* code;
        const char* name;
    };
    static const Entry kNames[] = {
        {"en", "English"},       {"de", "German"},        {"es", "Spanish"},
        {"fr", "French"},        {"it", "Italian"},       {"pt", "Portuguese"},
        {"ru", "Russian"},       {"sk", "Slovak"},        {"cs", "Czech"},
        {"pl", "Polish"},        {"hu", "Hungarian"},     {"nl", "Dutch"},
        {"da", "Danish"},        {"sv", "Swedish"},       {"nb", "Norwegian"},
        {"nn", "Norwegian"},     {"no", "Norwegian"},     {"fi", "Finnish"},
        {"is", "Icelandic"},     {"et", "Estonian"},      {"lv", "Latvian"},
        {"lt", "Lithuanian"},    {"uk", "Ukrainian"},     {"be", "Belarusian"},
        {"bg", "Bulgarian"},     {"ro", "Romanian"},      {"sl", "Slovenian"},
        {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"el", "Greek"},
        {"tr", "Turkish"},       {"ar", "Arabic"},        {"he", "Hebrew"},
        {"af", "Afrikaans"},     {"ca", "Catalan"},       {"eu", "Basque"},
        {"fo", "Faroese"},       {"id", "Indonesian"},    {"vi", "Vietnamese"},
        {"th", "Thai"},          {"ja", "Japanese"},      {"ko", "Korean"},
        {"zh", "Chinese"},       {"hi", "Hindi"},
    };
    for (const Entry& e : kNames)
        if (lang == e.code) return e.name;
    return "";
}

std::string PreferredLanguageName() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    std::string name;
    // The list ends with an entry whose language is null. Each pass overwrites name, so it is
    // empty again when the last code is unknown.
    for (SDL_Locale* l = locales; l->language; ++l) {
        name = LanguageNameFromCode(l->language);
        if (!name.empty()) break;
    }
    // SDL hands over the list as one block that the caller must free; name is a copy and outlives
    // it.
    SDL_free(locales);
    return name;
}

}  // namespace sk
