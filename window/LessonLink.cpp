#include "window/LessonLink.h"

#include "logic/Numbers.h"
#include "window/Controls.h"

namespace mergedemo {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool Unreserved(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '+' || c == '-';
}

// The separator goes as "." so that a link made under a comma opens under a
// point and the other way round; every other "." is escaped, or it would
// come back as the separator.
void AppendEncoded(std::string_view text, char separator, std::string& out)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == separator) {
            out += '.';
        } else if (Unreserved(byte)) {
            out += c;
        } else {
            out += '%';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xF];
        }
    }
}

} // namespace

std::string GroupFragment(std::string_view count, std::string_view first, std::string_view step, char separator)
{
    std::string fragment;
    AppendEncoded(count, separator, fragment);
    fragment += ';';
    AppendEncoded(first, separator, fragment);
    fragment += ';';
    AppendEncoded(step, separator, fragment);
    return fragment;
}

std::string FragmentOf(const LessonFields& fields, std::size_t k, char separator)
{
    return "a=" + GroupFragment(fields[0], fields[1], fields[2], separator) + "&b=" +
           GroupFragment(fields[3], fields[4], fields[5], separator) + "&k=" +
           IntegerText(static_cast<long long>(k));
}

std::string LinkTarget(std::string_view link, const std::optional<std::string>& first,
                       const std::optional<std::string>& second)
{
    std::string target(link.empty() ? kMethodPage : OpenedAddress(link));
    if (first && second)
        target += "#a=" + *first + "&b=" + *second + "&k=0";
    return target;
}

} // namespace mergedemo
