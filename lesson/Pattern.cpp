/*
 * Fills the named slots of a sentence pattern in one pass from left to right, and words counts for
 * those slots.
 */
#include "Pattern.h"

#include "logic/Numbers.h"

namespace mergedemo::lesson {

std::string Fill(std::string_view pattern, std::initializer_list<Slot> slots)
{
    std::string text;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        // Without an opening brace close is npos as well, so one test covers both cases and the
        // rest is copied as it stands.
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) {
            text.append(pattern.substr(at));
            break;
        }
        text.append(pattern.substr(at, open - at));
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const Slot* found = nullptr;
        for (const Slot& slot : slots) {
            // The search runs on after a match, so the last of two slots with the same name wins.
            if (slot.name == name)
                found = &slot;
        }
        if (found != nullptr)
            text.append(found->value);
        else
            text.append(pattern.substr(open, close - open + 1));
        // Goes on behind the brace in the pattern, so braces inside a filled-in value are not
        // expanded.
        at = close + 1;
    }
    return text;
}

std::string Count(std::size_t value)
{
    return IntegerText(static_cast<long long>(value));
}

} // namespace mergedemo::lesson
