// Side-by-side figures: benchmarks named "<pair>/ours/<case>" and "<pair>/peer/<case>" are
// reported as usual, then each case's ratio (ours / peer, CPU time per iteration; the median
// when run with repetitions) and the geometric mean of the ratios of each pair.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class PairReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median)) {
                continue;
            }
            // Without the aggregate's suffix; a median comes after its repetitions and wins.
            const std::string name = run.run_name.str();
            const auto first = name.find('/');
            const auto second = first == std::string::npos ? first : name.find('/', first + 1);
            if (second == std::string::npos) {
                continue;
            }
            const std::string side = name.substr(first + 1, second - first - 1);
            if (side != "ours" && side != "peer") {
                continue;
            }
            Figures& f = m_cases[{name.substr(0, first), name.substr(second + 1)}];
            // In nanoseconds, whatever unit each side reports in.
            (side == "ours" ? f.ours : f.peer) =
                run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::map<std::string, std::pair<double, int>> means;  // sum of logs, count
        std::printf("\n%-44s %12s %12s %8s\n", "ratio (ours / peer)", "ours ns", "peer ns",
                    "ratio");
        for (const auto& [key, f] : m_cases) {
            if (f.ours <= 0.0 || f.peer <= 0.0) {
                continue;
            }
            const double ratio = f.ours / f.peer;
            std::printf("%-44s %12.1f %12.1f %8.3f\n", (key.first + "/" + key.second).c_str(),
                        f.ours, f.peer, ratio);
            auto& [logs, count] = means[key.first];
            logs += std::log(ratio);
            ++count;
        }
        for (const auto& [pair, mean] : means) {
            std::printf("%-44s %34.3f\n", (pair + " (geometric mean)").c_str(),
                        std::exp(mean.first / mean.second));
        }
    }

  private:
    struct Figures {
        double ours = 0.0;
        double peer = 0.0;
    };
    std::map<std::pair<std::string, std::string>, Figures> m_cases;
};

// The main of a side-by-side program: check() runs first and must hold (both sides give the
// same answers), else nothing is timed.
inline int runPairs(int argc, char** argv, bool (*check)()) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (check && !check()) {
        std::fprintf(stderr, "the two sides disagree; nothing was timed\n");
        return 1;
    }
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
