#include "packages/rateprompt/StoreLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rateprompt::test {
namespace {

TEST(StoreLinkTest, MalformedIdentifiersGiveNoLink) {
    EXPECT_EQ(StoreLink::ForAndroid("org.example.app"),
              "https://play.google.com/store/apps/details?id=org.example.app");
    EXPECT_EQ(StoreLink::ForAndroid("com.Example_2.app9"),
              "https://play.google.com/store/apps/details?id=com.Example_2.app9");
    EXPECT_EQ(StoreLink::ForIos("1234567890"), "https://apps.apple.com/app/id1234567890");
    for (const std::string& bad :
         std::vector<std::string>{"", "app", "org.", ".org.app", "org..app", "org.1app",
                                  "org.example.app&x=1", "org.example.app/../x", "org.exa mple"}) {
        EXPECT_EQ(StoreLink::ForAndroid(bad), "") << bad;
    }
    for (const std::string& bad :
         std::vector<std::string>{"", "id123", "12 3", "123?x", std::string(21, '1')}) {
        EXPECT_EQ(StoreLink::ForIos(bad), "") << bad;
    }
}

TEST(StoreLinkTest, EachPlatformGetsItsOwnStore) {
    const std::string android = StoreLink::ForAndroid("org.example.app");
    const std::string ios = StoreLink::ForIos("123");
    EXPECT_EQ(StoreLink::ForPlatform("Android", "org.example.app", "123"), android);
    EXPECT_EQ(StoreLink::ForPlatform("iOS", "org.example.app", "123"), ios);
    EXPECT_EQ(StoreLink::ForPlatform("iOS", "org.example.app", ""), "");
    EXPECT_EQ(StoreLink::ForPlatform("Android", "", "123"), "");
    // Desktops open the web page of whichever store is known.
    EXPECT_EQ(StoreLink::ForPlatform("Linux", "org.example.app", "123"), android);
    EXPECT_EQ(StoreLink::ForPlatform("Headless", "", "123"), ios);
}

}  // namespace
}  // namespace rateprompt::test
