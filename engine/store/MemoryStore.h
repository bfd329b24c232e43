// A store that lives in memory only: tests and throwaway runs.
#pragma once

#include <map>
#include <variant>

#include "engine/store/KeyValueStore.h"

namespace sk {

// Implements the key-value interface over a single map, so the contents end with the object. It
// keeps the base class's empty transaction hooks: each write takes effect at once, and the end of
// a Transaction changes nothing.
class MemoryStore final : public KeyValueStore {
public:
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;
    Type TypeOf(std::string_view key) const override;

private:
    using Value = std::variant<int, float, std::string>;
    // The transparent comparator std::less<> lets find take a string_view without building a
    // std::string for each lookup.
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace sk
