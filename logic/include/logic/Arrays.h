// The two input progressions and the simple merge of both.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace mergedemo {

// One arithmetic progression; count is at most 99, the capacity.
struct InputArray {
    std::array<double, 99> elements{};
    std::uint8_t count = 0;
};

// The merge of two input arrays; its length is the sum of their counts.
struct MergedArray {
    std::array<double, 198> elements{};
};

// count elements from first on: each element is the previous stored element
// plus step, added in extended precision and stored as a double, so
// 0.1 + 0.1 + 0.1 carries its rounding like the user's own sums would.
// Throws EOverflow when an element leaves the double range, and
// std::invalid_argument for a count above 99.
InputArray BuildProgression(std::uint8_t count, double first, double step);

// One pass over both arrays taking the smaller front element; on equal
// elements the first array's comes first. Writes slots 0 to count1+count2-1
// of merged, leaves the rest, and returns count1 + count2.
//   {0, 2, 4} and {2, 3} -> 0, 2 (first), 2 (second), 3, 4
std::size_t MergeArrays(const InputArray& first, const InputArray& second, MergedArray& merged);

} // namespace mergedemo
