#include "engine/core/WebLink.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"

namespace engine::test {
namespace {

using Schemes = WebLink::Schemes;

TEST(WebLinkTest, OnlyPlainWebAddressesAreSafe) {
    const std::string longest = "https://example.org/" + std::string(WebLink::MAX_LENGTH - 20, 'a');
    const std::pair<std::string, bool> cases[] = {
        {"https://example.org/recorder?lang=en#top", true},
        {"http://example.org", true},
        {"HTTPS://apps.apple.com/app/id123", true},
        {"https://example.org:8443/a", true},
        {"https://de.wikipedia.org/wiki/Blockfl%C3%B6te", true},
        {"https://de.wikipedia.org/wiki/Blockfl\xC3\xB6te", true},
        {longest, true},
        {longest + "a", false},
        {"https://", false},
        {"http://", false},
        {"https:///path", false},
        {"https:/example.org", false},
        {"", false},
        {"example.org", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org", false},
        {"mailto:someone@example.org", false},
        {"market://details?id=org.example.app", false},
        {"https://.example.org/", false},
        {"https://-example.org/", false},
        {"https://example.org:/", false},
        {"https://example.org:123456/", false},
        // user info: the browser would go to the host after the '@'
        {"https://evil.example@play.google.com/", false},
        {"https://user:secret@example.org/", false},
        {"https://example.org\\@evil.example/", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\tx", false},
        {"https://example.org/\n", false},
        {"https://example.org/\x7f", false},
        {"https://example.org/\xC2\x85", false},  // a C1 control (next line)
        {"https://example.org/\xC2\xA0", false},  // a no-break space
        // bidirectional controls: U+202E, U+2066, U+200F, U+061C
        {"https://example.org/\xE2\x80\xAEgpj.exe", false},
        {"https://example.org/\xE2\x81\xA6x", false},
        {"https://example.org/\xE2\x80\x8Fx", false},
        {"https://example.org/\xD8\x9Cx", false},
        // not UTF-8: a stray continuation byte, an overlong '/', a cut sequence, a surrogate
        {"https://example.org/\x80", false},
        {"https://example.org/\xC0\xAF", false},
        {"https://example.org/\xE2\x80", false},
        {"https://example.org/\xED\xA0\x80", false},
    };
    for (const auto& [url, safe] : cases) {
        EXPECT_EQ(WebLink::IsSafe(url), safe) << "'" << url.substr(0, 80) << "'";
    }
    EXPECT_FALSE(WebLink::IsSafe("http://example.org", Schemes::HttpsOnly));
    EXPECT_TRUE(WebLink::IsSafe("https://example.org", Schemes::HttpsOnly));
}

TEST(WebLinkTest, OpenUrlHandsOnNothingElse) {
    Application::Reset();
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.org/\nerror: forged line"));
    EXPECT_EQ(Application::LastOpenedURL(), "");
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "refusing a link of"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "forged"), 0) << "the text is not echoed";
}

}  // namespace
}  // namespace engine::test
