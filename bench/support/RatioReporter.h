#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The console table, then a ratio of two benchmarks' real times per iteration: how a measured
// engine path compares with a baseline measured in the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                realTime[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    // Prints "<label>: <ratio>"; nothing when either benchmark did not run.
    void PrintRatio(const std::string& label, const std::string& measured, const std::string& baseline) const {
        const auto m = realTime.find(measured);
        const auto b = realTime.find(baseline);
        if (m == realTime.end() || b == realTime.end() || b->second <= 0) return;
        std::printf("%s: %.2f\n", label.c_str(), m->second / b->second);
    }

private:
    std::map<std::string, double> realTime;
};

// main() of a benchmark program that prints the ratios given as (label, measured, baseline).
struct Ratio {
    std::string label, measured, baseline;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& ratio : ratios) reporter.PrintRatio(ratio.label, ratio.measured, ratio.baseline);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
