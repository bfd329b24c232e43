/*
 * Turns one XML string table into a map per language and answers key lookups from the map of the
 * selected language. A selection runs in a fixed order in init: empty the maps, read the file
 * again, turn the language name into a code, then tell the listeners. SetLanguage maps a stored
 * index to a name and takes the same path. The selected code is what GetText and
 * currentLanguageIndex work from, so both follow a selection immediately.
 */
#include "game/localization/LocalizationManager.h"

#include <algorithm>
#include <pugixml.hpp>
#include <set>

#include "engine/core/Engine.h"
#include "engine/resources/TextReport.h"
#include "engine/services/Log.h"

namespace sk {

namespace {

// Codes of the language index table (index 0 English … 6 Russian).
constexpr std::array<const char*, 7> kIndexCodes = {"en", "de", "es", "fr", "it", "pt", "ru"};

// The language names a device can report. Anything else counts as no recognised language.
const std::set<std::string>& KnownLanguageNames() {
    // Names match exactly, including case. The set is wider than the languages that have text:
    // "Polish" is recognised here, yet init has no code for it and selects English.
    static const std::set<std::string> names = {"Afrikaans",
                                                "Arabic",
                                                "Basque",
                                                "Belarusian",
                                                "Bulgarian",
                                                "Catalan",
                                                "Chinese",
                                                "Czech",
                                                "Danish",
                                                "Dutch",
                                                "English",
                                                "Estonian",
                                                "Faroese",
                                                "Finnish",
                                                "French",
                                                "German",
                                                "Greek",
                                                "Hebrew",
                                                "Hungarian",
                                                "Icelandic",
                                                "Indonesian",
                                                "Italian",
                                                "Japanese",
                                                "Korean",
                                                "Latvian",
                                                "Lithuanian",
                                                "Norwegian",
                                                "Polish",
                                                "Portuguese",
                                                "Romanian",
                                                "Russian",
                                                "Serbo-Croatian",
                                                "Slovak",
                                                "Slovenian",
                                                "Spanish",
                                                "Swedish",
                                                "Thai",
                                                "Turkish",
                                                "Ukrainian",
                                                "Vietnamese",
                                                "ChineseSimplified",
                                                "ChineseTraditional",
                                                "Hindi"};
    return names;
}

}  // namespace

// The loading order differs from the index order: "fr" is at position 2 here but has index 3 in
// kIndexCodes. A position in this array must therefore not be used as a language index. Slovak is
// listed with "en", the same code init gives to a name it does not find.
LocalizationManager::LocalizationManager()
    : languages{"en", "de", "fr", "es", "pt", "it", "ru"},
      unityLanguages{{"English", "en"},    {"German", "de"},  {"French", "fr"},  {"Spanish", "es"},
                     {"Portuguese", "pt"}, {"Italian", "it"}, {"Russian", "ru"}, {"Slovak", "en"}} {
}

LocalizationManager& LocalizationManager::i() {
    // The engine is looked up on each call, so a reference obtained while no engine was running
    // stays on the process-wide manager and does not move to an engine started later.
    if (Engine* e = Engine::Current()) return e->Service<LocalizationManager>();
    // No game running (a tool, a test without an engine): one manager for the process.
    static LocalizationManager orphan;
    return orphan;
}

void LocalizationManager::init(const std::string& currentLanguage) {
    // Load returns early when the file is missing or unreadable, so the old texts have to go first
    // or they would survive a failed load.
    localizedContent = {};
    Load();
    // The key is the language name, not its code: "German" finds "de", while "de" itself is not
    // found and gives "en".
    auto it = unityLanguages.find(currentLanguage);
    _currentLanguage = it == unityLanguages.end() ? "en" : it->second;
    // Comes last because listeners read the texts and the language index straight away. It also
    // fires when the load failed or the same language was chosen again.
    languageChanged.Invoke();
}

bool LocalizationManager::SetLanguage(int lang) {
    // The sign is tested before the cast, since -1 would become a huge array index. Index 2 gives
    // "Spanish", then "es", which currentLanguageIndex turns back into 2.
    if (lang < 0 || lang >= static_cast<int>(LANGUAGE_NAMES.size())) return false;
    init(LANGUAGE_NAMES[static_cast<std::size_t>(lang)]);
    return true;
}

void LocalizationManager::Load() {
    Engine* engine = Engine::Current();
    std::optional<std::string> text;
    // Without an engine there is nothing to read from, so the text stays unset and takes the same
    // path as a missing file.
    if (engine) text = engine->resources.LoadText(FILE_PATH);
    if (!text) {
        Report(std::string("translation table ") + FILE_PATH + " is missing: every text is empty");
        return;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
    // In pugixml, asking a null node for a child gives another null node, so the chain needs no
    // check in between.
    pugi::xml_node strings = doc.child("stringresources").child("strings");
    // Both tests are needed: a failed parse can leave a partial tree that already has the strings
    // element, and well-formed XML can lack it.
    if (!parsed || !strings) {
        Report(std::string("translation table ") + FILE_PATH + " is not readable (" +
               (parsed
                    ? "no stringresources/strings element"
                    : "XML error at " + LineColumn(*text, static_cast<std::size_t>(parsed.offset)) +
                          ": " + parsed.description()) +
               "): every text is empty");
        return;
    }
    // One pass over the nodes fills all seven maps. A key given twice is a fault of the data:
    // the later entry is rejected and named, the first one stays in use.
    for (const std::string& code : languages) localizedContent[code];
    // Lives for one load, so ids from an earlier reading of the file do not count as duplicates.
    std::set<std::string> seen;
    for (pugi::xml_node node : strings.children("string")) {
        // A node without an id attribute yields an empty id. The first such node is stored under
        // the empty key and the next one is reported as a duplicate.
        std::string id = node.attribute("id").value();
        if (!seen.insert(id).second) {
            Report(std::string("translation table ") + FILE_PATH + ": duplicate id " +
                   QuoteForLog(id) + " rejected, the first entry is kept");
            continue;
        }
        // Each accepted id goes into all seven maps, even with empty text, so after a good load
        // KeyCount is the same for each of the seven codes.
        for (const std::string& code : languages) {
            // A missing language element gives the key no text in that language.
            localizedContent[code][id] = node.child(code.c_str()).text().get();
        }
    }
}

// The file is read again at every language selection: say what is wrong with it once.
void LocalizationManager::Report(const std::string& line) {
    // The set is not cleared by init and compares whole messages, so the same fault stays quiet on
    // later loads while an XML error at another position is logged.
    if (reported_.insert(line).second) Log::Error(line);
}

std::string LocalizationManager::GetText(const std::string& ID) const {
    // Lookups use find because operator[] would insert missing keys and cannot be called on a
    // const map. An unloaded language, an unknown key and an empty translation all come back as an
    // empty string.
    auto lang = localizedContent.find(_currentLanguage);
    if (lang == localizedContent.end()) return {};
    auto it = lang->second.find(ID);
    return it == lang->second.end() ? std::string() : it->second;
}

std::string LocalizationManager::GetApplicationSystemLanguage() {
    Engine* engine = Engine::Current();
    if (!engine) return {};
    const std::string& name = engine->device.languageName;
    return KnownLanguageNames().count(name) ? name : std::string();
}

int LocalizationManager::currentLanguageIndex() const {
    // Searches the index order, not the loading order: "ru" gives 6.
    auto it = std::find(kIndexCodes.begin(), kIndexCodes.end(), _currentLanguage);
    return it == kIndexCodes.end() ? 0 : static_cast<int>(it - kIndexCodes.begin());
}

std::size_t LocalizationManager::KeyCount(const std::string& code) const {
    auto it = localizedContent.find(code);
    return it == localizedContent.end() ? 0 : it->second.size();
}

}  // namespace sk
