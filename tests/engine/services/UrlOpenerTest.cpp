/*
 * Checks which addresses may go to the system's opener, and what a Device without a backend
 * remembers of the calls made to it.
 */
#include <gtest/gtest.h>

#include "engine/services/Device.h"
#include "engine/services/UrlOpener.h"

namespace sk {

TEST(UrlOpener, HandsOverOnlyPlainAddresses) {
    for (const char* ok : {"https://example.org/a?b=c&d=e", "mailto:a@b.c?subject=x%20y",
                           "file:///usr/share/game/privacy/PrivacyPolicy.html"})
        EXPECT_TRUE(IsOpenableUrl(ok)) << ok;
    // A leading dash could be read as an option. The others fail on an unlisted or missing scheme,
    // or on a space, line break or semicolon inside.
    for (const char* bad : {"", "--help", "-a https://x", "javascript:alert(1)", "https://a b",
                            "https://a\nb", "ftp://x", "/etc/passwd", "https://a;rm -rf"})
        EXPECT_FALSE(IsOpenableUrl(bad)) << bad;
}

TEST(UrlOpener, HeadlessRecordsWhatWasOpened) {
    Device d;  // no backend: nothing leaves the game
    EXPECT_FALSE(d.OpenURL("https://example.org/"));
    EXPECT_FALSE(d.OpenURL("mailto:x@y.z"));
    // Both calls return false, yet each address is recorded.
    EXPECT_EQ(d.lastOpenedUrl, "mailto:x@y.z");
    EXPECT_EQ(d.openedUrls.size(), 2u);
}

}  // namespace sk
