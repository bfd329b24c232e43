// The translation table: every text the player reads, by key, in the chosen language.
// One per running game (LocalizationManager::i()); a language selection re-reads the file.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>

#include "engine/core/Event.h"

namespace sk {

class LocalizationManager {
public:
    // Language index (the stored "language") to the name that selects it.
    static constexpr std::array<const char*, 7> LANGUAGE_NAMES = {
        "English", "German", "Spanish", "French", "Italian", "Portuguese", "Russian"};
    static constexpr const char* FILE_PATH = "localized_texts/LStrings";

    LocalizationManager();

    // The running game's manager, created on first use with no text loaded.
    static LocalizationManager& i();

    // Loads the table and selects the language of that name ("German"); an unknown name
    // selects English. A missing or broken file leaves the table empty (one log line).
    void init(const std::string& currentLanguage);
    // Index 0..6 of the language table selects that language; any other index does nothing.
    // Returns whether a language was selected.
    bool SetLanguage(int lang);

    // The text of ID in the current language; empty when the key is not in the table.
    std::string GetText(const std::string& ID) const;
    // The device language written in US English ("German"), or "" when unknown.
    static std::string GetApplicationSystemLanguage();

    const std::string& currentLanguage() const { return _currentLanguage; }
    // Index 0..6 of the current language code (English for a code not in the table).
    int currentLanguageIndex() const;
    // Number of keys loaded for a language code (0 when none).
    std::size_t KeyCount(const std::string& code) const;

    // Heard after every language selection, so shown labels relabel at once.
    Event<> languageChanged;

    // Codes loaded from the file, in loading order.
    std::array<std::string, 7> languages;
    // Language name to code.
    std::map<std::string, std::string> unityLanguages;
    // Code to (key to text).
    std::map<std::string, std::map<std::string, std::string>> localizedContent;

private:
    void Load();
    void Report(const std::string& line);
    std::set<std::string> reported_;
    std::string _currentLanguage = "en";
};

}  // namespace sk
