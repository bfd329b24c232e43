/*
 * Keeps every value in one map of variants. A getter returns the value only if it was stored with
 * the type asked for, and the fallback otherwise; nothing is converted. A setter replaces both the
 * value and its type.
 */
#include "engine/store/MemoryStore.h"

namespace sk {

int MemoryStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Null when the key holds another type: after SetFloat with 3.0, GetInt gives the fallback,
    // not 3.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float MemoryStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

void MemoryStore::SetInt(std::string_view key, int value) {
    // Unlike find, operator[] needs a std::string key; it adds the key if absent.
    values_[std::string(key)] = value;
}
void MemoryStore::SetFloat(std::string_view key, float value) {
    values_[std::string(key)] = value;
}
void MemoryStore::SetString(std::string_view key, std::string_view value) {
    // The text is copied, since the view need not outlive the call.
    values_[std::string(key)] = std::string(value);
}
bool MemoryStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}
void MemoryStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Erasing through the iterator avoids building a std::string just for the key.
    if (it != values_.end()) values_.erase(it);
}
void MemoryStore::DeleteAll() {
    values_.clear();
}

std::vector<std::string> MemoryStore::Keys() const {
    std::vector<std::string> out;
    // The map iterates in key order, which gives the sorted list the interface asks for.
    for (auto& [k, v] : values_) out.push_back(k);
    return out;
}

KeyValueStore::Type MemoryStore::TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Type::None;
    // The index follows the order of types in Value (0 int, 1 float, 2 string), so reordering them
    // there means changing these cases too.
    switch (it->second.index()) {
        case 0:
            return Type::Int;
        case 1:
            return Type::Float;
        default:
            return Type::String;
    }
}

}  // namespace sk
