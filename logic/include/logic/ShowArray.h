// The show action of one group: three field texts in, a result line or a
// message out.
#pragma once

#include <string>
#include <string_view>

#include "logic/Arrays.h"

namespace mergedemo {

// The program's two messages, shown in a box captioned kErrorCaption.
inline constexpr std::string_view kErrorCaption = "Ошибка!";
inline constexpr std::string_view kEnterDataMessage = "Введите данные.";
inline constexpr std::string_view kCountTooLargeMessage = "Размерность не должна быть более 99.";

struct ShowResult {
    enum class Kind { Line, Message };
    Kind kind;
    // Kind::Line: the memo's new line. Kind::Message: the text of the box.
    std::string text;
};

// Checks the texts for emptiness (count, first, step in this order), converts
// them (count, first, step), checks the count's range 0 to 99 and builds the
// progression. Only when every step succeeds does array take the new
// progression; on a message or an exception it is left exactly as it was.
//   "3", "1", "0,5" with ',' -> Line "1   1,5   2   "
//   "3", "", "1"            -> Message "Введите данные."
//   "100", "1", "1"         -> Message "Размерность не должна быть более 99."
//   "100", "1,,5", "1"      -> throws EConvertError (conversion comes first)
// Throws EConvertError or EOverflow with the user-visible message.
ShowResult ShowArray(InputArray& array, std::string_view countText, std::string_view firstText,
                     std::string_view stepText, char separator);

} // namespace mergedemo
