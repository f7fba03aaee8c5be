// Where the link label leads: the method's page, opened on the two
// progressions the form has shown once it has shown both, at the lesson's
// start. The fragment is the one the lesson's own "copy link" writes, so
// the page reads both the same way (lesson/Lesson.h, RestoreFragment).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mergedemo {

// The six fields' texts in the order Edit1 to Edit6: the count, the first
// element and the step of a, then those of b.
using LessonFields = std::array<std::string, 6>;

// One group's three texts as a fragment names them, joined by ";": each
// byte but an ASCII letter, digit, "+" or "-" percent-encoded in UTF-8, the
// separator in force written as "." (a "." that is not the separator is
// "%2E"), so that a link made under a comma opens under a point.
//   "2", "0,5", "1", ',' -> "2;0.5;1"   "3", "1.5", "2", ',' -> "3;1%2E5;2"
std::string GroupFragment(std::string_view count, std::string_view first, std::string_view step, char separator);

// A link to moment k of the lesson of these fields: a, b and k.
//   {"3", "0", "2", "2", "0,5", "1"}, 4, ',' -> "a=3;0;2&b=2;0.5;1&k=4"
std::string FragmentOf(const LessonFields& fields, std::size_t k, char separator);

// The method's page in the program's own site, relative to the site's root:
// the browser's page resolves it against its own address, a desktop window
// against the site installed with the program.
inline constexpr std::string_view kMethodPage = "sort_sliyaniem/index.html";

// What the link opens, given the build's link setting and each group's
// GroupFragment where its memo shows a progression: the setting without its
// final "/", or the method page of the program's own site where the setting
// is empty; with the fragment of both progressions at the start where both
// are given, else the plain page.
//   "", "3;0;2", "2;2;1" -> "sort_sliyaniem/index.html#a=3;0;2&b=2;2;1&k=0"
//   "https://example.net/merge/", "3;0;2", none -> "https://example.net/merge"
std::string LinkTarget(std::string_view link, const std::optional<std::string>& first,
                       const std::optional<std::string>& second);

} // namespace mergedemo
