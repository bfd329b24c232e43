// Facts about the device the game runs on.
#pragma once

#include <functional>
#include <string>

namespace sk {

struct Device {
    std::string appVersion = SKORVELL_VERSION;  // from the build, e.g. "1.1.0"
    std::string productName = "Skorvell";
    // Device locale language written in US English ("German"); empty when unknown.
    std::string languageName;
    int screenWidth = 1920;
    int screenHeight = 1080;
    float dpi = 160.0f;
    // Opens an address in the system (browser, store page, mail); records it headless.
    std::function<bool(const std::string&)> openUrl;
    std::string lastOpenedUrl;

    bool OpenURL(const std::string& url) {
        lastOpenedUrl = url;
        return openUrl ? openUrl(url) : false;
    }
    // "1.1.0" -> 110: the number the save migration compares.
    int VersionNumber() const;
};

}  // namespace sk
