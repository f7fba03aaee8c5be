// The inputs that the core benchmarks share, made once and deterministically
// so that every benchmark of a pair sees the very same values and texts.
#pragma once

#include <string>
#include <vector>

struct ValueSet {
    const char* name;
    std::vector<double> values;
    // NumberText of each value with the separator ".", so that strtold in
    // the C locale reads exactly the texts that ParseNumber reads.
    std::vector<std::string> texts;
};

// whole: 0 to 98, the random run's draws.
// short: k/10 and k/100 for k from 1 to 99, what users type.
// random: finite doubles from uniform random bit patterns, every exponent
//         alike, subnormals included (fixed seed).
// sums: the stored sums of three progressions of 99 elements, from 0,1 in
//       steps of 0,1, from 0,01 in steps of 0,01, from 1,1 in steps of 0,7.
const std::vector<ValueSet>& ValueSets();

// 99 + 99 sorted elements in three shapes: "interleaved" (even and odd whole
// numbers), "random" (sorted uniform draws, the branch unpredictable) and
// "disjoint" (the first array entirely below the second).
struct MergeInput {
    const char* name;
    std::vector<double> first;
    std::vector<double> second;
};
const std::vector<MergeInput>& MergeInputs();
