// One figure of the benchmarks' final table: an operation of ours against the
// physical limit of the same work (the baseline), both timed in the same run.
//
// Each iteration of a Google Benchmark runs a batch of ours and a batch of the
// baseline, in alternating order, so that whatever the machine does meanwhile
// falls on both alike. The figure keeps every pair and reports the median time
// per operation of each side and the median of the pairs' ratios; the
// benchmark itself reports our time per batch (manual time) with the
// baseline's time and the running ratio as counters.
//
// REQUIRES: the benchmark is registered with UseManualTime(); one figure per
// name; ours and baseline do the same work and return false on a failure.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace vq::bench {

// No goal: the ratio is shown, not judged.
inline constexpr double kNoGoal = 0;

struct FigureResult {
  std::string name;
  double ours_seconds = 0;      // per operation, median
  double baseline_seconds = 0;  // per operation, median
  double ratio = 0;             // median of the pairs' ratios
  double goal = kNoGoal;        // the largest ratio that meets it
  std::string error;            // why the figure could not be measured
  bool Met() const { return error.empty() && (goal == kNoGoal || ratio <= goal); }
};

// Runs `batch` operations of ours and `batch` of the baseline per iteration;
// `after_ours`, when given, runs after each batch of ours outside the timing
// (to take down what ours built, such as a window).
void RunPaired(benchmark::State& state, const std::string& figure, double goal, int batch,
               const std::function<bool()>& ours, const std::function<bool()>& baseline,
               const std::function<void()>& after_ours = {});

// Registers a benchmark named `figure` that runs RunPaired one operation a
// side, in milliseconds of manual time, for at least `min_seconds`. The
// functions must outlive the run.
benchmark::internal::Benchmark* RegisterPaired(const std::string& figure, double goal, double min_seconds,
                                               std::function<bool()> ours, std::function<bool()> baseline);

// A figure that could not be measured at all (set-up failed).
void FailFigure(const std::string& figure, double goal, const std::string& error);

// Every figure so far, in the order they were first run.
std::vector<FigureResult> Figures();

// In place of BENCHMARK_MAIN: Initialize with the command line (before the
// program's own set-up, so that --help needs none), then RunAndReport, which
// runs the benchmarks the command line selects, prints the figures' table and
// appends it to the file that VQ_BENCH_TABLE names (one line a figure: name,
// ours, baseline, ratio, goal, error; tab-separated, seconds). It returns 0,
// or 1 when a figure could not be measured.
void Initialize(int* argc, char** argv);
int RunAndReport();

}  // namespace vq::bench
