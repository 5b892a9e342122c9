/*
 * Runs one registered benchmark by name through a reporter that prints nothing and only keeps the
 * time per call, then hands that time back; a separate helper interpolates quantiles over the
 * times and ratios callers collect.
 */
#include "measure.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

namespace tarvel {

namespace {

// Keeps the seconds per call of the last measured run.
class LastRun : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
        seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      }
    }
  }
  double seconds = 0;
};

// Google Benchmark takes the filter as a regular expression.
std::string Exactly(const std::string& name) {
  std::string pattern = "^";
  for (char c : name) {
    if (std::strchr(".^$|()[]{}*+?\\", c)) pattern += '\\';
    pattern += c;
  }
  return pattern + "$";
}

}  // namespace

// Gives 0 when no run completes, for instance when no registered name matches.
double Measure(const std::string& name) {
  LastRun reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter, Exactly(name));
  return reporter.seconds;
}

// Needs at least one value; sorts its own copy. For 21 values and q 0.25, at is 5, so the sixth
// smallest is returned without interpolation; for 4 values at is 0.75, three quarters of the way
// from v[0] to v[1].
double Quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  double at = q * static_cast<double>(v.size() - 1);
  size_t lo = static_cast<size_t>(at);
  size_t hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

}  // namespace tarvel
