// The remote settings: served from the table the main scene configures (keys and values
// paired by position), without any network access.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/ConfigAppConfig.h"

namespace sk::PartnerVersion {

class ConfigManager : public Component {
public:
    std::vector<std::string> keys;
    std::vector<std::string> values;

    // The running game's manager (nullptr before the main scene made one).
    static ConfigManager* i();
    // Class-wide table and reader of the running game.
    static std::map<std::string, std::string>& dictionary();
    static ConfigAppConfig& appConfig();
    // Creates the reader; both arguments are ignored.
    static void FetchConfigs(const std::map<std::string, std::string>& userAttributes,
                             const std::map<std::string, std::string>& appAttributes);

    // Remembers itself, fills the table from keys and values and creates the reader.
    void Awake() override;
};

// The start-up request to the platform's remote settings service; its answer is not used.
class RemoteSettingsRequest : public Component {
public:
    void Awake() override { ConfigManager::FetchConfigs({}, {}); }
};

}  // namespace sk::PartnerVersion
