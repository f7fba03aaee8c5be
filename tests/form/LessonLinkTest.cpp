// Where the link leads for each link setting, with and without both
// progressions, and each group's part of the fragment.
#include "window/LessonLink.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

using namespace mergedemo;

namespace {

TEST(LessonLink, TheSettingOrTheInstalledPageWithBothProgressions)
{
    // An empty optional stands for a group that has not been shown. It differs from "0;0;0", a
    // progression that was shown and has no elements, which does go into the address.
    const std::optional<std::string> none;
    const std::optional<std::string> a = "3;0;2";
    const std::optional<std::string> b = "2;0.5;1";
    struct Case {
        const char* name;
        const char* link;
        std::optional<std::string> first, second;
        const char* target;
    };
    // A slash at the end of the setting is removed before the fragment is added, so ".../merge/"
    // becomes ".../merge#a=...", while a setting that names a page is kept as it is. With one
    // group missing the fragment is left out entirely, not filled in halfway.
    const Case cases[] = {
        {"no setting, nothing shown", "", none, none, "sort_sliyaniem/index.html"},
        {"no setting, the first alone", "", a, none, "sort_sliyaniem/index.html"},
        {"no setting, the second alone", "", none, b, "sort_sliyaniem/index.html"},
        {"no setting, both", "", a, b, "sort_sliyaniem/index.html#a=3;0;2&b=2;0.5;1&k=0"},
        {"a web address, nothing shown", "https://example.net/merge/", none, none, "https://example.net/merge"},
        {"a web address, both", "https://example.net/merge/", a, b,
         "https://example.net/merge#a=3;0;2&b=2;0.5;1&k=0"},
        {"a web page's file, both", "https://example.net/merge/index.html", a, b,
         "https://example.net/merge/index.html#a=3;0;2&b=2;0.5;1&k=0"},
        {"the browser's relative folder", "sort_sliyaniem/", a, b, "sort_sliyaniem#a=3;0;2&b=2;0.5;1&k=0"},
        {"the browser's relative page", "sort_sliyaniem/index.html", none, b, "sort_sliyaniem/index.html"},
        {"both empty progressions", "", std::string("0;0;0"), std::string("0;0;0"),
         "sort_sliyaniem/index.html#a=0;0;0&b=0;0;0&k=0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkTarget(c.link, c.first, c.second), c.target) << c.name;
}

TEST(LessonLink, AGroupsTextsWithTheSeparatorAsAPoint)
{
    struct Case {
        const char* name;
        const char* count;
        const char* first;
        const char* step;
        char separator;
        const char* fragment;
    };
    // The separator in force becomes a point, so a point that is not the separator must be escaped
    // as %2E, or 1.5 typed under the comma would look like a valid decimal. Semicolon, ampersand
    // and number sign are escaped because they divide the fragment itself. Signs and the
    // exponent's letter pass unchanged, and empty texts still leave their two semicolons, so the
    // three places can be told apart.
    const Case cases[] = {
        {"whole numbers", "3", "0", "2", ',', "3;0;2"},
        {"the comma in force", "2", "0,5", "-1", ',', "2;0.5;-1"},
        {"the point in force", "2", "0.5", "+1", '.', "2;0.5;+1"},
        {"a point that is no separator", "2", "1.5", "1", ',', "2;1%2E5;1"},
        {"a blank, an exponent and the fragment's marks", " 2", "1E2", "1;&#", ',', "%202;1E2;1%3B%26%23"},
        {"empty texts", "", "", "", ',', ";;"},
        {"Cyrillic as UTF-8 bytes", "2", "б", "1", ',', "2;%D0%B1;1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupFragment(c.count, c.first, c.step, c.separator), c.fragment) << c.name;
}

} // namespace
