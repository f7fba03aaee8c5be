#include "logic/Arrays.h"

#include <algorithm>
#include <stdexcept>

#include "logic/Numbers.h"

namespace mergedemo {

InputArray BuildProgression(std::uint8_t count, double first, double step)
{
    InputArray array;
    if (count > array.elements.size())
        throw std::invalid_argument("a progression holds at most 99 elements");
    array.count = count;
    array.elements[0] = first;
    for (std::size_t k = 1; k < count; ++k)
        array.elements[k] = StoreDouble(Extended(array.elements[k - 1]) + Extended(step));
    return array;
}

std::size_t MergeArrays(const InputArray& first, const InputArray& second, MergedArray& merged)
{
    const double* a = first.elements.data();
    const double* const aEnd = a + first.count;
    const double* b = second.elements.data();
    const double* const bEnd = b + second.count;
    double* out = merged.elements.data();
    // While both arrays have elements each step makes one comparison; once
    // one is exhausted, the rest of the other is copied as it stands. The
    // two front elements are held in locals: merged might overlap the inputs
    // as far as the compiler knows, and would otherwise be read again after
    // every store. Each array's run of elements has its own loop, so a run
    // costs one branch per element.
    if (a != aEnd && b != bEnd) {
        double x = *a;
        double y = *b;
        for (;;) {
            while (!(x > y)) {
                *out++ = x;
                if (++a == aEnd)
                    goto rest;
                x = *a;
            }
            do {
                *out++ = y;
                if (++b == bEnd)
                    goto rest;
                y = *b;
            } while (x > y);
        }
    }
rest:
    out = std::copy(a, aEnd, out);
    std::copy(b, bEnd, out);
    return std::size_t{first.count} + second.count;
}

} // namespace mergedemo
