#include "packages/rateprompt/StoreLink.h"

#include <algorithm>

namespace rateprompt {

namespace {
// Store limits: package names up to 150 characters, app ids are a few digits.
constexpr size_t MAX_PACKAGE_ID = 150;
constexpr size_t MAX_APP_ID = 20;

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool StoreLink::IsAndroidPackageId(std::string_view packageId) {
    // Two or more segments, each a letter followed by letters, digits or underscores.
    if (packageId.empty() || packageId.size() > MAX_PACKAGE_ID) {
        return false;
    }
    int segments = 0;
    bool segmentStart = true;
    for (char c : packageId) {
        if (c == '.') {
            if (segmentStart) {
                return false;
            }
            segmentStart = true;
            continue;
        }
        if (segmentStart ? !IsLetter(c) : !(IsLetter(c) || IsDigit(c) || c == '_')) {
            return false;
        }
        if (segmentStart) {
            ++segments;
        }
        segmentStart = false;
    }
    return !segmentStart && segments >= 2;
}

bool StoreLink::IsIosAppId(std::string_view appId) {
    return !appId.empty() && appId.size() <= MAX_APP_ID &&
           std::all_of(appId.begin(), appId.end(), IsDigit);
}

std::string StoreLink::ForAndroid(std::string_view packageId) {
    if (!IsAndroidPackageId(packageId)) {
        return {};
    }
    return "https://play.google.com/store/apps/details?id=" + std::string(packageId);
}

std::string StoreLink::ForIos(std::string_view appId) {
    if (!IsIosAppId(appId)) {
        return {};
    }
    return "https://apps.apple.com/app/id" + std::string(appId);
}

std::string StoreLink::ForPlatform(std::string_view platform, std::string_view androidPackageId,
                                   std::string_view iosAppId) {
    if (platform == "Android") {
        return ForAndroid(androidPackageId);
    }
    if (platform == "iOS") {
        return ForIos(iosAppId);
    }
    const std::string android = ForAndroid(androidPackageId);
    return android.empty() ? ForIos(iosAppId) : android;
}

}  // namespace rateprompt
