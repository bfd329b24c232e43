/*
 * Turns the text of a remote setting into the type the caller asks for. The getters go through
 * Find, which logs an unknown name, and the numeric ones also log text that does not parse. Both
 * cases return 0 or empty text, so a result of 0 alone does not tell a failure from a configured
 * 0.
 */
#include "game/state/ConfigAppConfig.h"

#include "engine/services/Log.h"
#include "game/state/SettingsTable.h"

namespace sk::PartnerVersion {

// The pointer leads into the table itself, so use it before the table is changed or refilled.
const std::string* ConfigAppConfig::Find(const std::string& name) const {
    auto it = dictionary_->find(name);
    if (it != dictionary_->end()) return &it->second;
    Log::Error("remote setting \"" + name + "\" is not configured");
    return nullptr;
}

int ConfigAppConfig::GetInt(const std::string& name) const {
    const std::string* v = Find(name);
    if (!v) return 0;
    if (auto n = ParseSettingInt(*v)) return *n;
    Log::Error("remote setting \"" + name + "\" = \"" + *v + "\" is not a whole number");
    return 0;
}

float ConfigAppConfig::GetFloat(const std::string& name) const {
    const std::string* v = Find(name);
    if (!v) return 0.0f;
    if (auto n = ParseSettingDecimal(*v)) return static_cast<float>(*n);
    Log::Error("remote setting \"" + name + "\" = \"" + *v + "\" is not a number");
    return 0.0f;
}

std::string ConfigAppConfig::GetString(const std::string& name) const {
    const std::string* v = Find(name);
    return v ? *v : std::string();
}

}  // namespace sk::PartnerVersion
