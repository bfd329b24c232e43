// Reads the remote settings by name. The table is checked when it is loaded, so a name the
// game asks for is always there; asking for any other name is a fault of the caller, logged
// once per call and answered with 0 or "".
#pragma once

#include <map>
#include <string>

namespace sk::PartnerVersion {

class ConfigAppConfig {
public:
    explicit ConfigAppConfig(const std::map<std::string, std::string>& dictionary)
        : dictionary_(&dictionary) {}

    int GetInt(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    std::string GetString(const std::string& name) const;
    bool Has(const std::string& name) const { return dictionary_->count(name) > 0; }

private:
    const std::string* Find(const std::string& name) const;
    const std::map<std::string, std::string>* dictionary_;
};

}  // namespace sk::PartnerVersion
