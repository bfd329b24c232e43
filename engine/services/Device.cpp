#include "engine/services/Device.h"

namespace sk {

int Device::VersionNumber() const {
    int n = 0;
    for (char c : appVersion)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    return n;
}

}  // namespace sk
