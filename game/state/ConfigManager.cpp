/*
 * Keeps the settings table, its reader and the current manager together in one state per engine.
 * Awake fills the table by pairing keys with values, and appConfig creates a reader on demand if
 * none exists yet. The reader points at the table, so the table is refilled in place, not
 * replaced.
 */
#include "game/state/ConfigManager.h"

#include "engine/core/Engine.h"

namespace sk::PartnerVersion {

namespace {

struct ConfigState {
    Ref<ConfigManager> instance;
    std::map<std::string, std::string> dictionary;
    std::unique_ptr<ConfigAppConfig> appConfig;
};

ConfigState& State() {
    if (Engine* e = Engine::Current()) return e->Service<ConfigState>();
    // Without a running engine the calls share this one state for the whole process.
    static ConfigState orphan;
    return orphan;
}

}  // namespace

ConfigManager* ConfigManager::i() {
    return State().instance.get();
}

std::map<std::string, std::string>& ConfigManager::dictionary() {
    return State().dictionary;
}

ConfigAppConfig& ConfigManager::appConfig() {
    ConfigState& s = State();
    if (!s.appConfig) s.appConfig = std::make_unique<ConfigAppConfig>(s.dictionary);
    return *s.appConfig;
}

void ConfigManager::FetchConfigs(const std::map<std::string, std::string>& userAttributes,
                                 const std::map<std::string, std::string>& appAttributes) {
    (void)userAttributes;
    (void)appAttributes;
    ConfigState& s = State();
    s.appConfig = std::make_unique<ConfigAppConfig>(s.dictionary);
}

void ConfigManager::Awake() {
    ConfigState& s = State();
    s.instance = this;
    s.dictionary.clear();
    // A key without a value gets empty text, surplus values are ignored, and of two equal keys the
    // later one wins.
    for (std::size_t k = 0; k < keys.size(); ++k)
        s.dictionary[keys[k]] = k < values.size() ? values[k] : std::string();
    s.appConfig = std::make_unique<ConfigAppConfig>(s.dictionary);
}

}  // namespace sk::PartnerVersion
