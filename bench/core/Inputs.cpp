/*
 * Builds the benchmark inputs on the first call and keeps them in function-local statics, so later
 * callers get references to the same vectors. The progressions come from the program's
 * BuildProgression and the texts from its NumberText, so the data has the form the program itself
 * produces. The two random parts each start their own generator from one seed, so changing the
 * draws of one leaves the other as it was.
 */
#include "Inputs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "logic/Arrays.h"
#include "logic/Numbers.h"

using namespace mergedemo;

namespace {

constexpr std::uint64_t kSeed = 20240501;

ValueSet MakeSet(const char* name, std::vector<double> values)
{
    ValueSet set{name, std::move(values), {}};
    // Walks set.values because the parameter has been moved from; texts[i] belongs to values[i].
    for (const double value : set.values)
        set.texts.push_back(NumberText(value, '.'));
    return set;
}

std::vector<double> Progression(double first, double step)
{
    const InputArray array = BuildProgression(99, first, step);
    // Takes only the first count elements, not the whole array.
    return {array.elements.begin(), array.elements.begin() + array.count};
}

std::vector<ValueSet> MakeSets()
{
    std::vector<double> whole;
    for (int k = 0; k <= 98; ++k)
        whole.push_back(k);

    std::vector<double> shortDecimals;
    // Gives 198 values, with repeats left in: k = 1 gives 0.1 as 1/10, and k = 10 gives it again
    // as 10/100.
    for (int k = 1; k <= 99; ++k) {
        shortDecimals.push_back(k / 10.0);
        shortDecimals.push_back(k / 100.0);
    }

    std::mt19937_64 generator(kSeed);
    std::vector<double> random;
    while (random.size() < 1000) {
        const double value = std::bit_cast<double>(generator());
        // Patterns with all exponent bits set are infinities or NaNs; they are skipped and drawn
        // again until 1000 values are kept.
        if (std::isfinite(value))
            random.push_back(value);
    }

    std::vector<double> sums;
    for (const auto& [first, step] : {std::pair{0.1, 0.1}, {0.01, 0.01}, {1.1, 0.7}}) {
        const std::vector<double> part = Progression(first, step);
        sums.insert(sums.end(), part.begin(), part.end());
    }

    std::vector<ValueSet> sets;
    sets.push_back(MakeSet("whole", std::move(whole)));
    sets.push_back(MakeSet("short", std::move(shortDecimals)));
    sets.push_back(MakeSet("random", std::move(random)));
    sets.push_back(MakeSet("sums", std::move(sums)));
    return sets;
}

std::vector<MergeInput> MakeMergeInputs()
{
    std::vector<MergeInput> inputs;
    inputs.push_back({"interleaved", Progression(0, 2), Progression(1, 2)});

    std::mt19937_64 generator(kSeed);
    std::uniform_real_distribution<double> draw(0, 100);
    MergeInput random{"random", {}, {}};
    for (int k = 0; k < 99; ++k) {
        random.first.push_back(draw(generator));
        random.second.push_back(draw(generator));
    }
    // Sorting comes after all the draws, as a merge needs each input in ascending order.
    std::sort(random.first.begin(), random.first.end());
    std::sort(random.second.begin(), random.second.end());
    inputs.push_back(std::move(random));

    inputs.push_back({"disjoint", Progression(0, 1), Progression(100, 1)});
    return inputs;
}

} // namespace

const std::vector<ValueSet>& ValueSets()
{
    static const std::vector<ValueSet> sets = MakeSets();
    return sets;
}

const std::vector<MergeInput>& MergeInputs()
{
    static const std::vector<MergeInput> inputs = MakeMergeInputs();
    return inputs;
}
