// Console output of Google Benchmark followed by a table of ratios: for each
// declared pair, the median CPU time of one benchmark over the median of its
// reference, both taken in the same run.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Tabular, without colours: the output mostly goes to files and logs.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    // subject / reference should stay at or below limit; a limit of 0 means
    // the ratio is only shown.
    void AddPair(std::string subject, std::string reference, double limit);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Pair {
        std::string subject;
        std::string reference;
        double limit;
    };
    double Median(const std::string& name) const;

    std::vector<Pair> pairs_;
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, double> medians_;
};
