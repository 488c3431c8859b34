#pragma once

#include <string>
#include <string_view>

namespace rateprompt {

/// Store page links made from the app's store identifiers. Only https links are ever made or
/// accepted: an identifier that does not look like one gives no link at all.
class StoreLink {
public:
    /// The store page of an Android package ("org.example.app"); empty for a malformed id.
    static std::string ForAndroid(std::string_view packageId);
    /// The store page of an iOS app id (digits only); empty for a malformed id.
    static std::string ForIos(std::string_view appId);
    /// The link for the platform as Application::Platform names it: its own store on Android
    /// and iOS; elsewhere the Android page (a web page any browser opens), else the iOS one.
    static std::string ForPlatform(std::string_view platform, std::string_view androidPackageId,
                                   std::string_view iosAppId);
    static bool IsAndroidPackageId(std::string_view packageId);
    static bool IsIosAppId(std::string_view appId);
};

}  // namespace rateprompt
