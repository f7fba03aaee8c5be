// The show action of one group: three field texts in, a result line or the
// reason there is none out.
#pragma once

#include <string>
#include <string_view>

#include "logic/Arrays.h"

namespace mergedemo {

struct ShowResult {
    enum class Kind {
        Line,         // the progression was built; text is the memo's new line
        EmptyField,   // a field holds no character
        CountOutOfRange, // the count lies outside 0 to 99
    };
    Kind kind;
    std::string text; // empty unless kind is Line
};

// Checks the texts for emptiness (count, first, step in this order), converts
// them (count, first, step), checks the count's range 0 to 99 and builds the
// progression. Only when every step succeeds does array take the new
// progression; otherwise it is left exactly as it was.
//   "3", "1", "0,5" with ',' -> Line "1   1,5   2   "
//   "3", "", "1"            -> EmptyField
//   "100", "1", "1"         -> CountOutOfRange
//   "100", "1,,5", "1"      -> throws EConvertError (conversion comes first)
// Throws EConvertError or EOverflow with the user-visible message.
ShowResult ShowArray(InputArray& array, std::string_view countText, std::string_view firstText,
                     std::string_view stepText, char separator);

} // namespace mergedemo
