// Facts about the device the game runs on.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sk {

struct Device {
    std::string appVersion = SKORVELL_VERSION;  // from the build, e.g. "1.1.0"
    std::string productName = "Skorvell";
    // Device locale language written in US English ("German"); empty when unknown.
    std::string languageName;
    int screenWidth = 1920;
    int screenHeight = 1080;
    float dpi = 160.0f;
    // Opens an address in the system (browser, store page, mail). The desktop backend is
    // SystemUrlOpener; headless there is none and the address is only recorded.
    std::function<bool(const std::string&)> openUrl;
    std::string lastOpenedUrl;
    std::vector<std::string> openedUrls;

    // Records the address, writes "open url ADDRESS" to the log and hands it to the backend.
    bool OpenURL(const std::string& url);
    // "1.1.0" -> 110: the number the save migration compares.
    int VersionNumber() const;
};

}  // namespace sk
