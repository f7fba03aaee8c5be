#include "logic/Arrays.h"

#include <stdexcept>

#include "logic/Numbers.h"

InputArray BuildProgression(std::uint8_t count, double first, double step)
{
    InputArray array;
    if (count > array.elements.size())
        throw std::invalid_argument("a progression holds at most 99 elements");
    array.count = count;
    array.elements[0] = first;
    for (std::size_t k = 1; k < count; ++k)
        array.elements[k] = StoreDouble(static_cast<long double>(array.elements[k - 1]) + step);
    return array;
}

std::size_t MergeArrays(const InputArray& first, const InputArray& second, MergedArray& merged)
{
    const std::size_t count1 = first.count;
    const std::size_t count2 = second.count;
    const std::size_t total = count1 + count2;
    std::size_t i = 0;
    std::size_t j = 0;
    for (std::size_t k = 0; k < total; ++k) {
        if (i >= count1)
            merged.elements[k] = second.elements[j++];
        else if (j >= count2)
            merged.elements[k] = first.elements[i++];
        else if (first.elements[i] > second.elements[j])
            merged.elements[k] = second.elements[j++];
        else
            merged.elements[k] = first.elements[i++];
    }
    return total;
}
