/*
 * Checks how an arithmetic progression is built into an input array and how two such arrays are
 * merged. The progression tests pin the element values, the rounding that repeated addition
 * leaves, and the two kinds of exception. The merge tests go from small fixed cases through ties
 * and full arrays to random arrays, which are compared with a plain restatement of the rule.
 * Results are compared by bits where the sign of a zero must show which array an element came
 * from.
 */
#include "logic/Arrays.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "logic/Numbers.h"

#include "Bits.h"
#include "Seed.h"

using namespace mergedemo;

namespace {

// Nothing here checks the length, so the list must fit the element slots and the 8-bit count.
InputArray Array(std::initializer_list<double> values)
{
    InputArray array;
    std::copy(values.begin(), values.end(), array.elements.begin());
    array.count = static_cast<std::uint8_t>(values.size());
    return array;
}

std::vector<std::uint64_t> BitsOf(std::span<const double> values)
{
    std::vector<std::uint64_t> bits;
    // The leading :: is needed: an unqualified BitsOf would find this function first, which hides
    // the one for a single value.
    for (const double v : values)
        bits.push_back(::BitsOf(v));
    return bits;
}

TEST(BuildProgression, Elements)
{
    // 1, 1.5 and 2 have exact binary forms, so plain equality is enough here.
    const InputArray halves = BuildProgression(3, 1, 0.5);
    EXPECT_EQ(halves.count, 3);
    EXPECT_EQ(halves.elements[0], 1.0);
    EXPECT_EQ(halves.elements[1], 1.5);
    EXPECT_EQ(halves.elements[2], 2.0);

    const InputArray flat = BuildProgression(5, 7, 0);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(flat.elements[k], 7.0) << "k=" << k;

    // A single element leaves the step unused, and the slot after it is expected to read 0.
    const InputArray one = BuildProgression(1, 4, 9);
    EXPECT_EQ(one.count, 1);
    EXPECT_EQ(one.elements[0], 4.0);
    EXPECT_EQ(one.elements[1], 0.0);

    const InputArray empty = BuildProgression(0, 4, 9);
    EXPECT_EQ(empty.count, 0);

    const InputArray full = BuildProgression(99, 0, 1);
    EXPECT_EQ(full.count, 99);
    EXPECT_EQ(full.elements[98], 98.0);

    const InputArray descending = BuildProgression(3, 1, -2);
    EXPECT_EQ(descending.elements[2], -3.0);
}

TEST(BuildProgression, EachElementAddsTheStepToThePreviousOne)
{
    // Repeated addition carries the rounding of 0.1 from slot to slot: the
    // third sum lies above 0.3, the eighth and tenth below 0.8 and 1. The 15
    // digits hide it.
    const InputArray tenths = BuildProgression(11, 0.1, 0.1);
    EXPECT_EQ(tenths.elements[2], 0.30000000000000004);
    EXPECT_LT(tenths.elements[7], 0.8);
    EXPECT_LT(tenths.elements[9], 1.0);
    // The line uses the given decimal separator and puts three spaces after each number, the last
    // one included.
    EXPECT_EQ(ResultLine(std::span<const double>(tenths.elements.data(), tenths.count), ','),
              "0,1   0,2   0,3   0,4   0,5   0,6   0,7   0,8   0,9   1   1,1   ");

    // first + k * step would give exactly 0.8 here.
    EXPECT_NE(tenths.elements[7], 0.1 + 7 * 0.1);
}

TEST(BuildProgression, Errors)
{
    const double max = std::numeric_limits<double>::max();
    // The second element, 1.5e308, still fits; the third would be 2e308, above the largest double,
    // so the last addition is the one that throws.
    EXPECT_THROW(BuildProgression(3, 1e308, 5e307), EOverflow);
    EXPECT_THROW(BuildProgression(2, -max, -max), EOverflow);
    EXPECT_NO_THROW(BuildProgression(1, max, max)) << "one element adds nothing";
    // A count over 99 is a bad argument, not an overflow, and has its own exception type.
    EXPECT_THROW(BuildProgression(100, 0, 1), std::invalid_argument);
}

struct MergeCase {
    const char* name;
    InputArray first;
    InputArray second;
    std::vector<double> merged;
};

TEST(MergeArrays, Cases)
{
    const MergeCase cases[] = {
        {"first below second", Array({1, 2}), Array({5, 6}), {1, 2, 5, 6}},
        {"second below first", Array({5, 6}), Array({1, 2}), {1, 2, 5, 6}},
        {"interleaved with an equal pair", Array({0, 2, 4}), Array({2, 3}), {0, 2, 2, 3, 4}},
        {"first empty", Array({}), Array({3, 4}), {3, 4}},
        {"second empty", Array({3, 4}), Array({}), {3, 4}},
        {"both empty", Array({}), Array({}), {}},
        {"not ascending: still each element once", Array({3, 1}), Array({2}), {2, 3, 1}},
        {"equal arrays", Array({1, 1}), Array({1}), {1, 1, 1}},
    };
    for (const MergeCase& c : cases) {
        MergedArray merged;
        // -77 occurs in no input, so a slot that still holds it was not written.
        merged.elements.fill(-77);
        const std::size_t count = MergeArrays(c.first, c.second, merged);
        // This must be an ASSERT: count is used below as the end of a range and as an index.
        ASSERT_EQ(count, c.merged.size()) << c.name;
        EXPECT_EQ(std::vector<double>(merged.elements.begin(), merged.elements.begin() + count), c.merged)
            << c.name;
        EXPECT_EQ(merged.elements[count], -77) << c.name << ": a slot past the merge was written";
    }
}

TEST(MergeArrays, EqualElementsTakeTheFirstArraysFirst)
{
    // -0 and +0 compare equal but differ in their bits, which shows whose
    // element came first.
    const InputArray first = Array({-0.0, 1});
    const InputArray second = Array({0.0, 1});
    MergedArray merged;
    ASSERT_EQ(MergeArrays(first, second, merged), 4u);
    EXPECT_TRUE(std::signbit(merged.elements[0]));
    EXPECT_FALSE(std::signbit(merged.elements[1]));
}

TEST(MergeArrays, FullArraysFillEverySlot)
{
    // The evens 0 to 196 and the odds 1 to 197 alternate, so slot k must hold k.
    const InputArray first = BuildProgression(99, 0, 2);
    const InputArray second = BuildProgression(99, 1, 2);
    MergedArray merged;
    ASSERT_EQ(MergeArrays(first, second, merged), 198u);
    for (int k = 0; k < 198; ++k)
        EXPECT_EQ(merged.elements[k], k) << "k=" << k;
}

// The merge's rule written out slot by slot: take from the second array when
// the first is exhausted, from the first when the second is, from the second
// when its front element is strictly smaller, else from the first. It says
// nothing of order, so it holds for arrays that do not ascend as well.
std::vector<double> ReferenceMerge(const InputArray& a, const InputArray& b)
{
    std::vector<double> merged;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.count || j < b.count) {
        // The exhaustion tests come before the comparison, so no element past a count is read.
        // When a is used up, the loop condition guarantees that b still has one.
        if (i == a.count)
            merged.push_back(b.elements[j++]);
        else if (j == b.count)
            merged.push_back(a.elements[i++]);
        else if (a.elements[i] > b.elements[j])
            merged.push_back(b.elements[j++]);
        else
            merged.push_back(a.elements[i++]);
    }
    return merged;
}

TEST(MergeArrays, AgreesWithTheRuleOnRandomArrays)
{
    // Few distinct values, so that ties are common; -0 and +0 tell which
    // array an equal element came from. Half the rounds ascend.
    const std::uint64_t seed = Seed();
    // A failure prints the seed, with which the same arrays can be drawn again.
    SCOPED_TRACE(testing::Message() << "seed=" << seed);
    std::mt19937_64 generator(seed);
    std::uniform_int_distribution<int> countDraw(0, 99);
    std::uniform_int_distribution<int> valueDraw(-5, 5);
    for (int round = 0; round < 500; ++round) {
        InputArray arrays[2];
        for (InputArray& array : arrays) {
            array.count = static_cast<std::uint8_t>(countDraw(generator));
            // Slots past the count are filled too. The first draw picks -0 in one case of eleven;
            // otherwise a second draw gives -5 to 5, where 0 becomes +0.
            for (double& element : array.elements)
                element = valueDraw(generator) == 0 ? -0.0 : valueDraw(generator);
            // Sorting treats -0 and +0 as equal, so they may stand in either order within an
            // array. That does no harm, as both merges read the same arrays.
            if (round % 2 == 0)
                std::sort(array.elements.begin(), array.elements.begin() + array.count);
        }
        const std::vector<double> expected = ReferenceMerge(arrays[0], arrays[1]);
        MergedArray merged;
        merged.elements.fill(-77);
        const std::size_t count = MergeArrays(arrays[0], arrays[1], merged);
        ASSERT_EQ(count, expected.size()) << "round " << round;
        // Comparing the doubles themselves would miss a tie taken from the wrong array, since -0
        // == +0.
        ASSERT_EQ(BitsOf(std::span<const double>(merged.elements.data(), count)), BitsOf(expected))
            << "round " << round;
        // When the merge fills the whole array there is no slot after it to look at.
        if (count < merged.elements.size()) {
            ASSERT_EQ(merged.elements[count], -77) << "round " << round << ": a slot past the merge was written";
        }
    }
}

} // namespace
