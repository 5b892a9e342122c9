// PNG decoding beside libpng, libspng and stb_image, and beside zlib's
// uncompress alone on the same image data: the floor for any decoder that
// inflates with zlib. Each round times every decoder once on each set, in
// alternating order; the summary is the median of the per-round ratios.
// Usage: png_bench [DIRECTORY] [benchmark flags]; the *.png files of
// DIRECTORY join as one more set.
#include "bench/png_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "measure.h"

namespace {

using namespace tarvel;

constexpr int kRounds = 21;
constexpr const char* kMinTime = "--benchmark_min_time=0.02";
// The names, the enum below and the list built in CasesFor must keep one order, since a single
// index picks the label, the case and the row of times.
const char* const kDecoders[] = {"ours", "libpng", "spng", "stb", "uncompress"};
enum { kOurs, kLibpng, kSpng, kStb, kUncompress, kDecoderCount };

struct Case {
  std::string name;
  std::function<bool()> decode;
};

// The closure holds the set by reference, so the set must stay in place as long as the case is
// used. &= does not short-circuit: after a failed file the rest are still decoded, so the amount
// of work stays the same.
template <typename Decode>
std::function<bool()> OverSet(const PngSet& set, Decode decode) {
  return [&set, decode] {
    bool all = true;
    for (const Bytes& file : set.files)
      all &= decode(file);
    return all;
  };
}

// The inflations are also held by reference, and not const, because each call inflates into the
// buffer kept beside the packed data. That leaves allocation out of the floor's time.
std::vector<Case> CasesFor(const PngSet& set, std::vector<Inflation>& inflations) {
  std::function<bool()> inflate = [&inflations] {
    bool all = true;
    for (Inflation& i : inflations)
      all &= Inflate(i);
    return all;
  };
  return {{"ours " + set.name, OverSet(set, DecodeOurs)},
          {"libpng " + set.name, OverSet(set, DecodeLibpng)},
          {"spng " + set.name, OverSet(set, DecodeSpng)},
          {"stb " + set.name, OverSet(set, DecodeStb)},
          {"uncompress " + set.name, inflate}};
}

struct Ratio {
  int ours, reference;
  double goal;  // 0 for none
};

// times[d][i] is decoder d's seconds per call in round i, so each row needs kRounds entries.
void PrintSet(const PngSet& set, const std::vector<std::vector<double>>& times) {
  size_t bytes = 0;
  for (const Bytes& f : set.files)
    bytes += f.size();
  std::printf("\n%s: %zu file(s), %zu bytes\n", set.name.c_str(), set.files.size(), bytes);
  for (int d = 0; d < kDecoderCount; ++d)
    std::printf("  %-12s %10.1f us\n", kDecoders[d], Quantile(times[d], 0.5) * 1e6);
  const Ratio ratios[] = {{kOurs, kUncompress, set.goal},
                          {kOurs, kLibpng, 1.0},
                          {kOurs, kSpng, 1.0},
                          {kOurs, kStb, 0},
                          {kLibpng, kUncompress, 0},
                          {kSpng, kUncompress, 0},
                          {kStb, kUncompress, 0}};
  for (const Ratio& r : ratios) {
    // Dividing within a round before taking the median keeps a slow spell of the machine from
    // skewing the result: 3 ms over 2 ms and 6 ms over 4 ms both give 1.5.
    std::vector<double> per;
    per.reserve(kRounds);
    for (int i = 0; i < kRounds; ++i)
      per.push_back(times[r.ours][i] / times[r.reference][i]);
    const std::string label = std::string(kDecoders[r.ours]) + " / " + kDecoders[r.reference];
    std::printf("  %-22s %7.3f  %5.3f-%5.3f", label.c_str(), Quantile(per, 0.5),
                Quantile(per, 0.25), Quantile(per, 0.75));
    if (r.goal > 0)
      std::printf("   <= %.2f %s", r.goal, Quantile(per, 0.5) <= r.goal ? "PASS" : "MISS");
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The default run time goes in ahead of the user's flags, so a later one overrides it. Arguments
  // starting with a dash go to the benchmark library; of the others, the last one names the
  // directory.
  std::vector<char*> args{argv[0], const_cast<char*>(kMinTime)};
  std::string directory;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-')
      args.push_back(argv[i]);
    else
      directory = argv[i];
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 0;

  std::vector<PngSet> sets = GeneratedSets();
  if (!directory.empty()) {
    PngSet extra = DirectorySet(directory);
    if (extra.files.empty())
      std::printf("no PNG files in %s\n", directory.c_str());
    else
      sets.push_back(extra);
  }
  // Sized once, after the last set has joined, because the cases keep references into both sets
  // and inflations; growing either vector later would leave them dangling.
  std::vector<std::vector<Inflation>> inflations(sets.size());
  std::vector<std::vector<Case>> cases;
  for (size_t s = 0; s < sets.size(); ++s) {
    for (const Bytes& f : sets[s].files)
      inflations[s].push_back(PrepareInflation(f));
    cases.push_back(CasesFor(sets[s], inflations[s]));
    // Registered lambdas refer to the Case objects themselves. When cases grows, its inner vectors
    // are moved and their elements stay where they are, so those references hold.
    for (const Case& c : cases.back()) {
      // One untimed decode per case reports files that fail; the case is still registered and
      // timed.
      if (!c.decode()) std::printf("%s: a file did not decode\n", c.name.c_str());
      benchmark::RegisterBenchmark(c.name.c_str(), [&c](benchmark::State& state) {
        for (auto _ : state)
          benchmark::DoNotOptimize(c.decode());
      });
    }
  }
  const benchmark::CPUInfo& cpu = benchmark::CPUInfo::Get();
  std::printf("%d CPUs at %.0f MHz; %d alternating rounds, %s per run, real time\n", cpu.num_cpus,
              cpu.cycles_per_second / 1e6, kRounds, kMinTime);

  for (size_t s = 0; s < sets.size(); ++s) {
    std::vector<std::vector<double>> times(kDecoderCount);
    for (int round = 0; round < kRounds; ++round) {
      for (int k = 0; k < kDecoderCount; ++k) {
        // Even rounds go from ours to uncompress, odd ones from uncompress to ours, so drift over
        // a round does not favour one decoder.
        const int d = round % 2 == 0 ? k : kDecoderCount - 1 - k;
        times[d].push_back(Measure(cases[s][d].name));
      }
    }
    PrintSet(sets[s], times);
  }
  benchmark::Shutdown();
  return 0;
}
