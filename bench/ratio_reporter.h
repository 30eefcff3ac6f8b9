// A console reporter that also keeps each benchmark's time per iteration (a single run's,
// or the median of repetitions), so a program can print how its own cases compare with a
// peer's.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration ||
                (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")) {
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
    }
    // "what: r x the peer's time per call", when both ran.
    void printRatio(const char* what, const std::string& ours, const std::string& peer) const {
        const auto a = m_times.find(ours);
        const auto b = m_times.find(peer);
        if (a != m_times.end() && b != m_times.end() && b->second > 0.0) {
            std::printf("%s: %.3g x the peer's time per call\n", what, a->second / b->second);
        }
    }

  private:
    std::map<std::string, double> m_times;
};
