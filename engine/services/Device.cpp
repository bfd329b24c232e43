/*
 * Reduces the version text to a number and records addresses before handing them to a backend.
 */
#include "engine/services/Device.h"

#include "engine/services/Log.h"

namespace sk {

int Device::VersionNumber() const {
    int n = 0;
    // Dots are skipped, so the digits of "1.1.0" build up as 1, 11, 110.
    for (char c : appVersion)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    return n;
}

bool Device::OpenURL(const std::string& url) {
    lastOpenedUrl = url;
    openedUrls.push_back(url);
    Log::Info("open url " + url);
    return openUrl ? openUrl(url) : false;
}

}  // namespace sk
