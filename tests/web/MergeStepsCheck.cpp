// The merge's steps against MergeArrays, built for WebAssembly and run by
// node (merge-steps.test.mjs): a table of cases, then random arrays from a
// seed that is printed and can be given again as the first argument.
//   node build-web/checks/merge-steps-check.js [seed]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "MergeSteps.h"

namespace {

using mergedemo::InputArray;
using mergedemo::MergedArray;
using mergedemo::MergeStep;
using Test = MergeStep::Test;

// Failed counts the calls of Fail; passed counts the table cases without a failure, and the whole
// random run as one. With all 12 cases and the random rounds good, main prints 13 passed, 0
// failed.
int failed = 0;
int passed = 0;

// Comparing with == would call 0 and -0 equal and a NaN unequal to itself. The bits tell 0 from -0
// (0x8000000000000000) and match a NaN that was copied unchanged.
std::uint64_t Bits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Any 64-bit pattern is accepted, so random bits also give infinities, subnormal values and NaNs.
double FromBits(std::uint64_t bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The count is narrowed to a byte and the elements are written without a bounds check, so a caller
// must keep to what InputArray holds. The longest array passed here has 99 elements.
InputArray Array(const std::vector<double>& values)
{
    InputArray array;
    array.count = static_cast<std::uint8_t>(values.size());
    for (std::size_t k = 0; k < values.size(); ++k)
        array.elements[k] = values[k];
    return array;
}

// Callers stop at their first failure, so a table case or the random run adds at most one to
// failed.
void Fail(const std::string& name, const std::string& what)
{
    ++failed;
    std::printf("FAIL %s: %s\n", name.c_str(), what.c_str());
}

// The steps agree with MergeArrays slot for slot, bit for bit; every step
// takes from the array its test names, at the positions reached so far.
bool Agrees(const std::string& name, const InputArray& first, const InputArray& second,
            const std::vector<MergeStep>& steps)
{
    MergedArray merged;
    // A slot that MergeArrays counts but leaves unwritten keeps this value and fails the
    // comparison below; no array in the table holds it.
    merged.elements.fill(-1234.5);
    const std::size_t length = mergedemo::MergeArrays(first, second, merged);
    // Equal lengths come first, because the loop reads merged.elements at each step's index.
    if (steps.size() != length) {
        Fail(name, std::to_string(steps.size()) + " steps, MergeArrays wrote " + std::to_string(length));
        return false;
    }
    // The positions are counted here, apart from the steps' own i and j. For 0 2 4 and 2 3 they
    // run (0, 0), (1, 0), (2, 0), (2, 1), (2, 2).
    std::size_t i = 0;
    std::size_t j = 0;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const MergeStep& step = steps[k];
        const std::string at = "step " + std::to_string(k + 1) + ": ";
        if (step.i != i || step.j != j) {
            Fail(name, at + "stands at " + std::to_string(step.i) + ", " + std::to_string(step.j) + ", expected " +
                           std::to_string(i) + ", " + std::to_string(j));
            return false;
        }
        // The other two tests, FirstExhausted and FirstGreater, take from the second array.
        const bool fromFirst = step.test == Test::SecondExhausted || step.test == Test::NotGreater;
        if (step.fromFirst != fromFirst) {
            Fail(name, at + "takes from the other array than its test says");
            return false;
        }
        const double taken = fromFirst ? first.elements[i] : second.elements[j];
        // The step's value is held against both the input element and the merged slot, so a step
        // that copies the wrong element is caught even where the two print alike.
        if (Bits(step.value) != Bits(taken) || Bits(step.value) != Bits(merged.elements[k])) {
            Fail(name, at + "value " + std::to_string(step.value) + ", MergeArrays has " +
                           std::to_string(merged.elements[k]));
            return false;
        }
        (fromFirst ? i : j) += 1;
    }
    return true;
}

struct Case {
    const char* name;
    std::vector<double> first;
    std::vector<double> second;
    // The expected test of each step, in order. Agrees can't replace this: it accepts either
    // SecondExhausted or NotGreater for a step that takes from the first array.
    std::vector<Test> tests;
};

void Table()
{
    // Every ordered comparison with a NaN is false, so "greater" fails whichever side it stands
    // on, and both NaN cases expect NotGreater.
    const double nan = std::nan("");
    // The last case shows that the merge doesn't sort: 3 > 2.5 takes 2.5, 3 > 0.5 takes 0.5, then
    // 3 2 1 follow, giving 2.5 0.5 3 2 1.
    const std::vector<Case> cases = {
        {"0 2 4 and 2 3: the first array's 2 goes first", {0, 2, 4}, {2, 3},
         {Test::NotGreater, Test::NotGreater, Test::FirstGreater, Test::FirstGreater, Test::SecondExhausted}},
        {"1 2 and 5 6: the second array is left whole", {1, 2}, {5, 6},
         {Test::NotGreater, Test::NotGreater, Test::FirstExhausted, Test::FirstExhausted}},
        {"5 6 and 1 2: the first array is left whole", {5, 6}, {1, 2},
         {Test::FirstGreater, Test::FirstGreater, Test::SecondExhausted, Test::SecondExhausted}},
        {"both empty: no step", {}, {}, {}},
        {"first empty: only the first test", {}, {1, 2, 3},
         {Test::FirstExhausted, Test::FirstExhausted, Test::FirstExhausted}},
        {"second empty: only the second test", {7, 8}, {}, {Test::SecondExhausted, Test::SecondExhausted}},
        {"equal elements: the first array's all go first", {1, 1, 1}, {1, 1},
         {Test::NotGreater, Test::NotGreater, Test::NotGreater, Test::FirstExhausted, Test::FirstExhausted}},
        {"-0 and 0 are equal: the first array's -0 first", {-0.0}, {0.0}, {Test::NotGreater, Test::FirstExhausted}},
        {"0 and -0 are equal: the first array's 0 first", {0.0}, {-0.0}, {Test::NotGreater, Test::FirstExhausted}},
        {"NaN is not greater: it goes first", {nan}, {1}, {Test::NotGreater, Test::FirstExhausted}},
        {"nothing is greater than NaN", {1}, {nan}, {Test::NotGreater, Test::FirstExhausted}},
        {"descending arrays: every element once all the same", {3, 2, 1}, {2.5, 0.5},
         {Test::FirstGreater, Test::FirstGreater, Test::SecondExhausted, Test::SecondExhausted,
          Test::SecondExhausted}},
    };
    for (const Case& c : cases) {
        const InputArray first = Array(c.first);
        const InputArray second = Array(c.second);
        const std::vector<MergeStep> steps = mergedemo::MergeSteps(first, second);
        bool ok = Agrees(c.name, first, second, steps);
        // Clearing ok ends the loop, so a case reports only its first wrong test.
        for (std::size_t k = 0; ok && k < c.tests.size() && k < steps.size(); ++k) {
            if (steps[k].test != c.tests[k]) {
                // Tests are printed counting from 1: the enumerator with value 0 is test 1.
                Fail(c.name, "step " + std::to_string(k + 1) + " was decided by test " +
                                 std::to_string(static_cast<int>(steps[k].test) + 1) + ", expected " +
                                 std::to_string(static_cast<int>(c.tests[k]) + 1));
                ok = false;
            }
        }
        if (ok)
            ++passed;
    }
}

// Sorted and unsorted arrays of every count from 0 to 99 over a few values,
// so that equal elements meet often, and over any doubles.
void Random(std::uint32_t seed, int rounds)
{
    // All draws come from this one engine, so adding or moving a draw changes every later array
    // for the same seed. The standard fixes the engine's numbers but not the distributions', so
    // another standard library may build other arrays.
    std::mt19937 random(seed);
    int agreed = 0;
    for (int round = 0; round < rounds; ++round) {
        std::uniform_int_distribution<int> count(0, 99);
        std::vector<double> values[2];
        // Together with the sorting below this makes a cycle of six rounds: few values unsorted,
        // any sorted, few sorted, any unsorted, few sorted, any sorted.
        const bool few = round % 2 == 0;
        for (auto& array : values) {
            array.resize(static_cast<std::size_t>(count(random)));
            for (double& value : array) {
                // Seven whole values, -3 to 3, force repeats in any array of more than seven
                // elements. Otherwise two 32-bit draws fill the halves of a double's bits.
                value = few ? static_cast<double>(std::uniform_int_distribution<int>(-3, 3)(random))
                            : FromBits(static_cast<std::uint64_t>(random()) << 32 | random());
            }
            // Two arrays in three sorted, as the form's progressions are
            // (NaN has no place in an order); the third as they came.
            if (round % 3 != 0) {
                // This must come before the sort: with a NaN present, < is no strict weak ordering
                // and std::sort has undefined behaviour. NaNs can still reach the merge in the
                // unsorted rounds.
                std::replace_if(array.begin(), array.end(), [](double x) { return std::isnan(x); }, 0.0);
                std::sort(array.begin(), array.end());
            }
        }
        const InputArray first = Array(values[0]);
        const InputArray second = Array(values[1]);
        // The name carries the round and the seed, which is what repeating the failure takes; the
        // run ends at the first pair that disagrees.
        if (!Agrees("random round " + std::to_string(round) + " (seed " + std::to_string(seed) + ")", first, second,
                    mergedemo::MergeSteps(first, second)))
            return;
        ++agreed;
    }
    ++passed;
    std::printf("random: %d pairs of arrays agree (seed=%u)\n", agreed, seed);
}

} // namespace

int main(int argc, char** argv)
{
    // An argument that isn't a number reads as 0 and seeds the run with 0.
    const std::uint32_t seed =
        argc > 1 ? static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)) : std::random_device()();
    Table();
    Random(seed, 20000);
    std::printf("%d passed, %d failed\n", passed, failed);
    // The exit status carries the result to the caller: 1 after any failure.
    return failed == 0 ? 0 : 1;
}
