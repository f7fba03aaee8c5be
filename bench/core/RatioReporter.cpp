/*
 * Records CPU times while the library reports its runs, then prints the ratio table once
 * everything has finished. ReportRuns files the times under the benchmark's name, and Finalize
 * looks up the names given to AddPair, so a pair may be added before its benchmarks run but must
 * spell their names exactly.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

void RatioReporter::AddPair(std::string subject, std::string reference, double limit)
{
    pairs_.push_back({std::move(subject), std::move(reference), limit});
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        // The function name carries no aggregate suffix, so a median and its single repetitions
        // share one key.
        const std::string& name = run.run_name.function_name;
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            medians_[name] = run.GetAdjustedCPUTime();
        else if (run.run_type == Run::RT_Iteration)
            samples_[name].push_back(run.GetAdjustedCPUTime());
    }
    ConsoleReporter::ReportRuns(runs);
}

// Google Benchmark reports a median only with more than one repetition, and
// with --benchmark_display_aggregates_only only that; either way one of the
// two is there.
double RatioReporter::Median(const std::string& name) const
{
    if (const auto found = medians_.find(name); found != medians_.end())
        return found->second;
    const auto found = samples_.find(name);
    // A negative result stands for no data, which no measured time can be mistaken for.
    if (found == samples_.end() || found->second.empty())
        return -1;
    std::vector<double> sorted = found->second;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // With times 1, 2, 4 and 9, n is 4 and the result is (2 + 4) / 2 = 3.
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\nRatios of median CPU times, same inputs, same run:\n";
    for (const Pair& pair : pairs_) {
        const double subject = Median(pair.subject);
        const double reference = Median(pair.reference);
        // A reference of exactly 0 is turned away too, since it is the divisor.
        if (subject < 0 || reference <= 0) {
            // A filter may leave a pair out on purpose; say so and go on.
            out << "  " << pair.subject << " / " << pair.reference << ": not measured\n";
            continue;
        }
        const double ratio = subject / reference;
        char line[160];
        std::snprintf(line, sizeof line, "  %-52s %6.3f", (pair.subject + " / " + pair.reference).c_str(),
                      ratio);
        out << line;
        if (pair.limit > 0) {
            std::snprintf(line, sizeof line, "  (at most %.2f)%s", pair.limit,
                          ratio <= pair.limit ? "  ok" : "  MISSED");
            out << line;
        }
        out << '\n';
    }
    out.flush();
}
