// What the benchmarks share: one registered benchmark run and timed by name,
// and quantiles of the paired ratios.
#pragma once

#include <string>
#include <vector>

namespace tarvel {

// Runs the benchmark of exactly this name once; its seconds per call.
double Measure(const std::string& name);
double Quantile(std::vector<double> v, double q);

}  // namespace tarvel
