#include "logic/ShowArray.h"

#include <span>

#include "logic/Numbers.h"

namespace mergedemo {

ShowResult ShowArray(InputArray& array, std::string_view countText, std::string_view firstText,
                     std::string_view stepText, char separator)
{
    if (countText.empty() || firstText.empty() || stepText.empty())
        return {ShowResult::Kind::EmptyField, {}};

    const std::int32_t count = ParseCount(countText);
    const double first = StoreDouble(ParseNumber(firstText, separator));
    const double step = StoreDouble(ParseNumber(stepText, separator));
    // The count is judged only after both numbers converted, so a text that
    // does not convert is reported first.
    if (count < 0 || count > static_cast<std::int32_t>(array.elements.size()))
        return {ShowResult::Kind::CountOutOfRange, {}};

    // Built aside and kept only once every element is stored, so that an
    // overflow part-way leaves the group's array as it was.
    array = BuildProgression(static_cast<std::uint8_t>(count), first, step);
    return {ShowResult::Kind::Line,
            ResultLine(std::span<const double>(array.elements.data(), array.count), separator)};
}

} // namespace mergedemo
