#include "logic/MergeSteps.h"

namespace mergedemo {

std::vector<MergeStep> MergeSteps(const InputArray& first, const InputArray& second)
{
    const std::size_t count1 = first.count;
    const std::size_t count2 = second.count;
    std::vector<MergeStep> steps;
    steps.reserve(count1 + count2);
    std::size_t i = 0;
    std::size_t j = 0;
    // The tests in the method's own order: exhaustion of the first array,
    // then of the second, then the comparison, which takes the first
    // array's element unless it is strictly greater.
    while (i + j < count1 + count2) {
        const double a = i < count1 ? first.elements[i] : 0;
        const double b = j < count2 ? second.elements[j] : 0;
        if (i >= count1) {
            steps.push_back({MergeStep::Test::FirstExhausted, i, j, false, b});
            ++j;
        } else if (j >= count2) {
            steps.push_back({MergeStep::Test::SecondExhausted, i, j, true, a});
            ++i;
        } else if (a > b) {
            steps.push_back({MergeStep::Test::FirstGreater, i, j, false, b});
            ++j;
        } else {
            steps.push_back({MergeStep::Test::NotGreater, i, j, true, a});
            ++i;
        }
    }
    return steps;
}

} // namespace mergedemo
