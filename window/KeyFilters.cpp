#include "window/KeyFilters.h"

namespace mergedemo {

CharSet CountDigits()
{
    CharSet set;
    set.set('\b');
    for (unsigned char digit = '0'; digit <= '9'; ++digit)
        set.set(digit);
    return set;
}

CharSet NumberChars(char separator)
{
    CharSet set = CountDigits();
    set.set(static_cast<unsigned char>(separator));
    return set;
}

} // namespace mergedemo
