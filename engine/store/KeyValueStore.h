// The persistent key-value store of saves: integers, floats and strings by key.
// Absent keys read as 0 or "". Every set is durable when it returns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sk {

class KeyValueStore {
public:
    enum class Type { None, Int, Float, String };

    virtual ~KeyValueStore() = default;

    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every key, sorted, with its type: for dumps and tests.
    virtual std::vector<std::string> Keys() const = 0;
    virtual Type TypeOf(std::string_view key) const = 0;

    // "KEY = VALUE" with the value as stored, strings quoted.
    std::string Describe(std::string_view key) const;
};

}  // namespace sk
