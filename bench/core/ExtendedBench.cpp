/*
 * Registers benchmarks that time arithmetic and double conversions on Extended values and, where
 * long double has a 64-bit significand, the same six operations on long double. Both sides read
 * one table of 1024 operands, built on first use; the long double operands are converted from the
 * Extended ones, so index k means the same pair on either side. Registration only stores lambdas
 * that the library runs later, so what they refer to has to outlive RegisterExtended, as the
 * function-local static tables do. With the x87 side compiled in, each operation is also handed to
 * the reporter as a pair of benchmark names.
 */
#include "ExtendedBench.h"

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "logic/Extended.h"

using namespace mergedemo;

#if defined(__x86_64__) || defined(__i386__)
// Being on an x86 processor is not enough: some compilers there make long double a plain 53-bit
// double, and then this is 0 and the x87 half drops out.
#define MERGE_DEMO_BENCH_X87 (LDBL_MANT_DIG == 64)
#else
#define MERGE_DEMO_BENCH_X87 0
#endif
#if MERGE_DEMO_BENCH_X87
#include "X87.h"
#endif

namespace {

// 1024 operand pairs of the sizes that texts and sums bring: magnitudes from
// 10^-30 to 10^30, either sign, full significands; and the doubles they come
// from.
struct Operands {
    std::vector<Extended> a, b;
    std::vector<double> doubles;
    std::vector<int> digits;
};

const Operands& Inputs()
{
    static const Operands operands = [] {
        Operands o;
        std::mt19937_64 generator(20261217);
        std::uniform_int_distribution<int> exponent(-100, 100);
        for (int k = 0; k < 1024; ++k) {
            const auto value = [&] {
                // The forced top bit keeps the significand at 2^63 or more, so no operand is zero
                // and the divide benchmark has no zero divisor. The -63 makes up for the 64-bit
                // integer's size: a drawn exponent of 0 gives a value from 1 up to 2.
                const Extended v = Extended::Scaled(generator() | (std::uint64_t{1} << 63), exponent(generator) - 63);
                return generator() % 2 == 0 ? v : -v;
            };
            o.a.push_back(value());
            o.b.push_back(value());
            // Taken from the a just pushed, so doubles[k] is a[k] converted to double and has the
            // same magnitude.
            o.doubles.push_back(o.a.back().ToDouble());
            o.digits.push_back(static_cast<int>(generator() % 10));
        }
        return o;
    }();
    return operands;
}

// Has to match the 1024 rounds that fill Inputs, since the operations index the vectors up to this
// count without a bounds check.
constexpr std::int64_t kItems = 1024;

template <class Operation>
void Run(benchmark::State& state, Operation operation)
{
    // One iteration is a pass over all the operands, so the time shown is for 1024 operations.
    // DoNotOptimize keeps the compiler from dropping results that nobody reads.
    for (auto _ : state)
        for (std::size_t k = 0; k < kItems; ++k)
            benchmark::DoNotOptimize(operation(k));
    state.SetItemsProcessed(state.iterations() * kItems);
}

#if MERGE_DEMO_BENCH_X87
struct X87Operands {
    std::vector<long double> a, b;
};

const X87Operands& X87Inputs()
{
    static const X87Operands operands = [] {
        X87Operands o;
        // Converting in the order of the source keeps x.a[k] equal in position to in.a[k], which
        // the digit benchmark needs to pick its digit.
        for (const Extended& v : Inputs().a)
            o.a.push_back(ToX87(v));
        for (const Extended& v : Inputs().b)
            o.b.push_back(ToX87(v));
        return o;
    }();
    return operands;
}
#endif

} // namespace

void RegisterExtended(RatioReporter& ratios)
{
    const Operands& in = Inputs();
    benchmark::RegisterBenchmark("Extended/add", [&in](benchmark::State& state) {
        Run(state, [&in](std::size_t k) { return in.a[k] + in.b[k]; });
    });
    benchmark::RegisterBenchmark("Extended/multiply", [&in](benchmark::State& state) {
        Run(state, [&in](std::size_t k) { return in.a[k] * in.b[k]; });
    });
    benchmark::RegisterBenchmark("Extended/divide", [&in](benchmark::State& state) {
        Run(state, [&in](std::size_t k) { return in.a[k] / in.b[k]; });
    });
    benchmark::RegisterBenchmark("Extended/digit", [&in](benchmark::State& state) {
        // Made once outside the timed loop; the conversion of the digit stays inside it. The step
        // appends a decimal digit: 12 and 3 give 12 * 10 + 3 = 123.
        const Extended ten(10);
        Run(state, [&in, ten](std::size_t k) { return in.a[k] * ten + Extended(in.digits[k]); });
    });
    benchmark::RegisterBenchmark("Extended/to double", [&in](benchmark::State& state) {
        Run(state, [&in](std::size_t k) { return in.a[k].ToDouble(); });
    });
    benchmark::RegisterBenchmark("Extended/from double", [&in](benchmark::State& state) {
        Run(state, [&in](std::size_t k) { return Extended(in.doubles[k]); });
    });
#if MERGE_DEMO_BENCH_X87
    // Fetched while registering, so the tables are built before a benchmark runs and their cost is
    // not timed.
    const X87Operands& x = X87Inputs();
    benchmark::RegisterBenchmark("x87/add", [&x](benchmark::State& state) {
        Run(state, [&x](std::size_t k) { return x.a[k] + x.b[k]; });
    });
    benchmark::RegisterBenchmark("x87/multiply", [&x](benchmark::State& state) {
        Run(state, [&x](std::size_t k) { return x.a[k] * x.b[k]; });
    });
    benchmark::RegisterBenchmark("x87/divide", [&x](benchmark::State& state) {
        Run(state, [&x](std::size_t k) { return x.a[k] / x.b[k]; });
    });
    benchmark::RegisterBenchmark("x87/digit", [&x, &in](benchmark::State& state) {
        Run(state, [&x, &in](std::size_t k) { return x.a[k] * 10 + in.digits[k]; });
    });
    benchmark::RegisterBenchmark("x87/to double", [&x](benchmark::State& state) {
        Run(state, [&x](std::size_t k) { return static_cast<double>(x.a[k]); });
    });
    benchmark::RegisterBenchmark("x87/from double", [&in](benchmark::State& state) {
        Run(state, [&in](std::size_t k) { return static_cast<long double>(in.doubles[k]); });
    });
    // These words have to equal the name endings registered above, or the reporter finds no times
    // for the pair.
    for (const char* operation : {"add", "multiply", "divide", "digit", "to double", "from double"})
        ratios.AddPair(std::string("Extended/") + operation, std::string("x87/") + operation, 0);
#else
    (void)ratios;
#endif
}
