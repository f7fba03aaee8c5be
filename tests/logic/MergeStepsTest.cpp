// The merge step by step against MergeArrays: which test decides each step,
// in a table of cases, and on random arrays that every step takes the element
// MergeArrays writes, from the array its test names.
#include "logic/MergeSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "Bits.h"
#include "Seed.h"

using namespace mergedemo;

namespace {

using Decided = MergeStep::Test;

InputArray Array(const std::vector<double>& values)
{
    InputArray array;
    array.count = static_cast<std::uint8_t>(values.size());
    std::copy(values.begin(), values.end(), array.elements.begin());
    return array;
}

// Every step stands where the ones before left both arrays, takes from the
// array its test names, and writes what MergeArrays writes, bit for bit.
void ExpectAgreement(const InputArray& first, const InputArray& second, const std::vector<MergeStep>& steps)
{
    MergedArray merged;
    merged.elements.fill(-1234.5);
    const std::size_t length = MergeArrays(first, second, merged);
    ASSERT_EQ(steps.size(), length);
    std::size_t i = 0;
    std::size_t j = 0;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const MergeStep& step = steps[k];
        SCOPED_TRACE(::testing::Message() << "step " << k + 1);
        ASSERT_EQ(step.i, i);
        ASSERT_EQ(step.j, j);
        const bool fromFirst = step.test == Decided::SecondExhausted || step.test == Decided::NotGreater;
        ASSERT_EQ(step.fromFirst, fromFirst);
        const double taken = fromFirst ? first.elements[i] : second.elements[j];
        ASSERT_EQ(BitsOf(step.value), BitsOf(taken));
        ASSERT_EQ(BitsOf(step.value), BitsOf(merged.elements[k]));
        (fromFirst ? i : j) += 1;
    }
}

TEST(MergeSteps, EachStepIsDecidedByTheTestsInTheirOrder)
{
    struct Case {
        const char* name;
        std::vector<double> first;
        std::vector<double> second;
        std::vector<Decided> tests;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"0 2 4 and 2 3: the first array's 2 goes first", {0, 2, 4}, {2, 3},
         {Decided::NotGreater, Decided::NotGreater, Decided::FirstGreater, Decided::FirstGreater, Decided::SecondExhausted}},
        {"1 2 and 5 6: the second array is left whole", {1, 2}, {5, 6},
         {Decided::NotGreater, Decided::NotGreater, Decided::FirstExhausted, Decided::FirstExhausted}},
        {"5 6 and 1 2: the first array is left whole", {5, 6}, {1, 2},
         {Decided::FirstGreater, Decided::FirstGreater, Decided::SecondExhausted, Decided::SecondExhausted}},
        {"both empty: no step", {}, {}, {}},
        {"first empty: only the first test", {}, {1, 2, 3},
         {Decided::FirstExhausted, Decided::FirstExhausted, Decided::FirstExhausted}},
        {"second empty: only the second test", {7, 8}, {}, {Decided::SecondExhausted, Decided::SecondExhausted}},
        {"equal elements: the first array's all go first", {1, 1, 1}, {1, 1},
         {Decided::NotGreater, Decided::NotGreater, Decided::NotGreater, Decided::FirstExhausted, Decided::FirstExhausted}},
        {"-0 and 0 are equal: the first array's -0 first", {-0.0}, {0.0}, {Decided::NotGreater, Decided::FirstExhausted}},
        {"NaN is not greater: it goes first", {nan}, {1}, {Decided::NotGreater, Decided::FirstExhausted}},
        {"nothing is greater than NaN", {1}, {nan}, {Decided::NotGreater, Decided::FirstExhausted}},
        {"descending arrays: every element once all the same", {3, 2, 1}, {2.5, 0.5},
         {Decided::FirstGreater, Decided::FirstGreater, Decided::SecondExhausted, Decided::SecondExhausted,
          Decided::SecondExhausted}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InputArray first = Array(c.first);
        const InputArray second = Array(c.second);
        const std::vector<MergeStep> steps = MergeSteps(first, second);
        ExpectAgreement(first, second, steps);
        std::vector<Decided> tests;
        for (const MergeStep& step : steps)
            tests.push_back(step.test);
        EXPECT_EQ(tests, c.tests);
    }
}

// Arrays of every count from 0 to 99: over a few values, so that equal
// elements meet often, and over any doubles; two in three sorted, as the
// form's progressions are, the third as they came.
TEST(MergeSteps, AgreeWithMergeArraysOnRandomArrays)
{
    std::mt19937_64 random(Seed());
    for (int round = 0; round < 5000; ++round) {
        std::vector<double> values[2];
        const bool few = round % 2 == 0;
        for (std::vector<double>& array : values) {
            array.resize(random() % 100);
            for (double& value : array)
                value = few ? static_cast<double>(static_cast<int>(random() % 7) - 3)
                            : DoubleOf(static_cast<std::uint64_t>(random()));
            if (round % 3 != 0) {
                std::replace_if(array.begin(), array.end(), [](double x) { return std::isnan(x); }, 0.0);
                std::sort(array.begin(), array.end());
            }
        }
        SCOPED_TRACE(::testing::Message() << "round " << round);
        const InputArray first = Array(values[0]);
        const InputArray second = Array(values[1]);
        ExpectAgreement(first, second, MergeSteps(first, second));
        if (HasFatalFailure())
            return;
    }
}

} // namespace
