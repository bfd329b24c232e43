#include "engine/store/KeyValueStore.h"

#include <cstdio>

namespace sk {

std::string KeyValueStore::Describe(std::string_view key) const {
    std::string out(key);
    out += " = ";
    switch (TypeOf(key)) {
        case Type::None:
            out += "(absent)";
            break;
        case Type::Int:
            out += std::to_string(GetInt(key));
            break;
        case Type::Float: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(GetFloat(key)));
            out += buf;
            break;
        }
        case Type::String:
            out += "\"" + GetString(key) + "\"";
            break;
    }
    return out;
}

}  // namespace sk
