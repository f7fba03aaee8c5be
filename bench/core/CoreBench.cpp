// The core's conversions, line and merge against the standard library's
// counterparts on the same inputs, ending with a table of ratios.
//
// Without options it runs 15 repetitions of 0.1 s of every benchmark,
// interleaved at random so that drifts of a noisy machine fall on both sides
// of a pair, and shows their medians; given --benchmark_repetitions, Google
// Benchmark's own defaults and options apply instead.
#include <alloca.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "ExtendedBench.h"
#include "Inputs.h"
#include "RatioReporter.h"
#include "logic/Arrays.h"
#include "logic/Numbers.h"
#include "logic/ShowArray.h"

using namespace mergedemo;

namespace {

// Where a benchmark's buffers lie in memory can cost it a fifth of its time
// or more: a load that follows a store 4 KiB away waits for it. A fixed stack
// would favour one side of a pair by chance, run after run; so each run of a
// benchmark starts 64 bytes lower than the one before, over 4 KiB, and the
// median is taken over the places as well.
void OnShiftedStack(const std::function<void()>& body)
{
    static unsigned runs = 0;
    const std::size_t shift = 64 * (runs++ % 64 + 1);
    char* pad = static_cast<char*>(alloca(shift));
    benchmark::DoNotOptimize(pad);
    body(); // through std::function, so that body's frame lies below pad
}

template <class Body>
void Register(const std::string& name, Body body)
{
    benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) {
        OnShiftedStack([&] { body(state); });
    });
}

void RegisterNumberText(const ValueSet& set, RatioReporter& ratios)
{
    const std::string suffix = std::string("/") + set.name;
    const std::vector<double>& values = set.values;
    const std::vector<std::string>& texts = set.texts;
    const auto items = static_cast<std::int64_t>(values.size());

    Register("NumberText" + suffix, [&values, items](benchmark::State& state) {
        for (auto _ : state)
            for (const double value : values)
                benchmark::DoNotOptimize(NumberText(value, ','));
        state.SetItemsProcessed(state.iterations() * items);
    });
    Register("to_chars" + suffix, [&values, items](benchmark::State& state) {
        char buffer[32];
        for (auto _ : state)
            for (const double value : values) {
                const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
                benchmark::DoNotOptimize(result.ptr);
                benchmark::ClobberMemory();
            }
        state.SetItemsProcessed(state.iterations() * items);
    });
    Register("snprintf" + suffix, [&values, items](benchmark::State& state) {
        char buffer[32];
        for (auto _ : state)
            for (const double value : values) {
                benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15G", value));
                benchmark::ClobberMemory();
            }
        state.SetItemsProcessed(state.iterations() * items);
    });
    Register("ParseNumber" + suffix, [&texts, items](benchmark::State& state) {
        for (auto _ : state)
            for (const std::string& text : texts)
                benchmark::DoNotOptimize(StoreDouble(ParseNumber(text, '.')));
        state.SetItemsProcessed(state.iterations() * items);
    });
    Register("strtold" + suffix, [&texts, items](benchmark::State& state) {
        for (auto _ : state)
            for (const std::string& text : texts) {
                char* end;
                benchmark::DoNotOptimize(std::strtold(text.c_str(), &end));
                benchmark::DoNotOptimize(end);
            }
        state.SetItemsProcessed(state.iterations() * items);
    });

    ratios.AddPair("NumberText" + suffix, "to_chars" + suffix, 2.0);
    ratios.AddPair("NumberText" + suffix, "snprintf" + suffix, 0.4);
    ratios.AddPair("ParseNumber" + suffix, "strtold" + suffix, 1.0);
}

// The arrays of one pair, in one place: both sides of the pair read and write
// the very same memory, so that neither gains from where its data happens to
// lie (a store and a later load 4 KiB apart look alike to the processor).
struct MergeData {
    InputArray first;
    InputArray second;
    MergedArray merged;
};

void RegisterMerge(const MergeInput& input, RatioReporter& ratios)
{
    const std::string suffix = std::string("/") + input.name;
    static std::vector<std::unique_ptr<MergeData>> kept;
    MergeData& data = *kept.emplace_back(std::make_unique<MergeData>());
    std::copy(input.first.begin(), input.first.end(), data.first.elements.begin());
    std::copy(input.second.begin(), input.second.end(), data.second.elements.begin());
    data.first.count = static_cast<std::uint8_t>(input.first.size());
    data.second.count = static_cast<std::uint8_t>(input.second.size());
    const std::int64_t items = data.first.count + data.second.count;

    Register("MergeArrays" + suffix, [&data, items](benchmark::State& state) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(MergeArrays(data.first, data.second, data.merged));
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * items);
    });
    Register("std::merge" + suffix, [&data, items](benchmark::State& state) {
        const InputArray& first = data.first;
        const InputArray& second = data.second;
        for (auto _ : state) {
            benchmark::DoNotOptimize(std::merge(first.elements.begin(), first.elements.begin() + first.count,
                                                second.elements.begin(), second.elements.begin() + second.count,
                                                data.merged.elements.begin()));
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * items);
    });
    ratios.AddPair("MergeArrays" + suffix, "std::merge" + suffix, 1.2);
}

// The line of a full merge: 198 stored sums, as Memo3 shows after a merge
// of two progressions of 99 elements in steps of 0,1.
std::vector<double> FullMerge()
{
    const InputArray first = BuildProgression(99, 0.1, 0.1);
    const InputArray second = BuildProgression(99, 0.05, 0.1);
    MergedArray merged;
    const std::size_t count = MergeArrays(first, second, merged);
    return {merged.elements.begin(), merged.elements.begin() + count};
}

void RegisterLineAndShow(RatioReporter& ratios)
{
    static const std::vector<double> line = FullMerge();
    Register("ResultLine/198", [](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(ResultLine(line, ','));
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
    });
    // For scale: the same line made of shortest texts, with no rounding
    // rule of the program's and "." as the separator.
    Register("to_chars line/198", [](benchmark::State& state) {
        for (auto _ : state) {
            std::string text;
            text.reserve(line.size() * 12);
            char buffer[32];
            for (const double value : line) {
                const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
                text.append(buffer, result.ptr);
                text += "   ";
            }
            benchmark::DoNotOptimize(text);
        }
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
    });
    Register("ShowArray/99", [](benchmark::State& state) {
        InputArray array;
        for (auto _ : state)
            benchmark::DoNotOptimize(ShowArray(array, "99", "0,1", "0,1", ','));
        state.SetItemsProcessed(state.iterations() * 99);
    });
    ratios.AddPair("ResultLine/198", "to_chars line/198", 0);
}

bool HasOption(int argc, char** argv, std::string_view option)
{
    for (int k = 1; k < argc; ++k)
        if (std::string_view(argv[k]).starts_with(option))
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=15";
    std::string minTime = "--benchmark_min_time=0.1";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_display_aggregates_only=true";
    if (!HasOption(argc, argv, "--benchmark_repetitions"))
        args.insert(args.begin() + 1,
                    {repetitions.data(), minTime.data(), interleaving.data(), aggregates.data()});
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;

    // The first text with a large exponent fills the core's table of powers
    // of ten, once per process (about a millisecond); no benchmark should
    // happen to be the one that pays for it.
    (void)ParseNumber("1E-300", '.');

    RatioReporter ratios;
    for (const ValueSet& set : ValueSets())
        RegisterNumberText(set, ratios);
    for (const MergeInput& input : MergeInputs())
        RegisterMerge(input, ratios);
    RegisterLineAndShow(ratios);
    RegisterExtended(ratios);

    benchmark::RunSpecifiedBenchmarks(&ratios);
    benchmark::Shutdown();
    return 0;
}
