// The simple merge of MergeArrays (Arrays.h), step by step: for each
// element that goes out, which of the four tests decided and where both
// arrays stood. The method's page walks through these steps.
#pragma once

#include <cstddef>
#include <vector>

#include "logic/Arrays.h"

namespace mergedemo {

struct MergeStep {
    // The four tests, in the order the merge makes them.
    enum class Test {
        FirstExhausted,  // i has passed the first array's count: b[j] goes out
        SecondExhausted, // j has passed the second array's count: a[i] goes out
        FirstGreater,    // a[i] > b[j]: b[j] goes out
        NotGreater,      // a[i] <= b[j] (or unordered): a[i] goes out
    };
    Test test;
    std::size_t i;  // the first array's position before the step, from 0
    std::size_t j;  // the second array's
    bool fromFirst; // whether the element came from the first array
    double value;   // the element that went out, to slot i + j of the merge
};

// count1 + count2 steps, the k-th writing slot k of the merge; their values
// are exactly the slots that MergeArrays writes.
//   {0, 2, 4} and {2, 3} -> NotGreater 0, NotGreater 2 (first), FirstGreater 2,
//                           FirstGreater 3, SecondExhausted 4
std::vector<MergeStep> MergeSteps(const InputArray& first, const InputArray& second);

} // namespace mergedemo
