/*
 * Times two operations in pairs, keeps the samples under each figure's name in one registry shared
 * by the process, and reduces them to medians for a table. RunPaired adds samples or an error
 * while Google Benchmark runs; FailFigure adds an error without any run. RunAndReport runs the
 * benchmarks first and only then reads the registry through Figures, so they must be registered
 * before it is called. A mutex guards the registry and is not held while operations are timed.
 */
#include "bench/frame/paired_figure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace vq::bench {
namespace {

// Entry i of ours and of baseline come from the same pair; ratios can be shorter, since a pair
// whose baseline took zero time adds none.
struct Samples {
  double goal = kNoGoal;
  std::vector<double> ours, baseline, ratios;  // per operation
  std::string error;
};

struct Registry {
  // Get does not lock, so its callers hold this mutex for as long as they use the reference.
  std::mutex mutex;
  // The map sorts by name, so the order of first use is kept here.
  std::vector<std::string> order;
  std::map<std::string, Samples> figures;

  Samples& Get(const std::string& name, double goal) {
    auto [it, added] = figures.try_emplace(name);
    if (added) order.push_back(name);
    it->second.goal = goal;
    return it->second;
  }
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Takes a copy, so sorting leaves the stored pairs aligned. For 4, 1, 3, 2 it gives (2 + 3) / 2 =
// 2.5.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Seconds for `batch` runs of op, or a negative number when one failed.
double Time(int batch, const std::function<bool()>& op) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < batch; ++i) {
    if (!op()) return -1;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Duration(double seconds) {
  char text[32];
  if (seconds >= 1) {
    std::snprintf(text, sizeof text, "%.2f s", seconds);
  } else if (seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  } else if (seconds >= 1e-6) {
    std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
  } else {
    std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
  }
  return text;
}

}  // namespace

void RunPaired(benchmark::State& state, const std::string& figure, double goal, int batch,
               const std::function<bool()>& ours, const std::function<bool()>& baseline,
               const std::function<void()>& after_ours) {
  Registry& r = TheRegistry();
  std::vector<double> mine, theirs;
  bool ours_first = true;
  for (auto _ : state) {
    double a, b;
    if (ours_first) {
      a = Time(batch, ours);
      if (after_ours) after_ours();
      b = Time(batch, baseline);
    } else {
      b = Time(batch, baseline);
      a = Time(batch, ours);
      if (after_ours) after_ours();
    }
    ours_first = !ours_first;
    if (a < 0 || b < 0) {
      const char* what = a < 0 ? "our operation failed" : "the baseline failed";
      state.SkipWithError(what);
      std::lock_guard<std::mutex> lock(r.mutex);
      r.Get(figure, goal).error = what;
      return;
    }
    // Only our batch counts towards the benchmark's minimum time; the baseline's time comes on
    // top.
    state.SetIterationTime(a);
    mine.push_back(a / batch);
    theirs.push_back(b / batch);
  }
  // Google Benchmark may call this function several times with growing iteration counts. Each
  // completed call appends its pairs, so the medians cover them all, while a call that failed
  // returned above and leaves its pairs out.
  std::lock_guard<std::mutex> lock(r.mutex);
  Samples& s = r.Get(figure, goal);
  for (std::size_t i = 0; i < mine.size(); ++i) {
    s.ours.push_back(mine[i]);
    s.baseline.push_back(theirs[i]);
    if (theirs[i] > 0) s.ratios.push_back(mine[i] / theirs[i]);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * batch);
  state.counters["baseline_s"] = Median(s.baseline);
  state.counters["ratio"] = Median(s.ratios);
}

benchmark::internal::Benchmark* RegisterPaired(const std::string& figure, double goal, double min_seconds,
                                               std::function<bool()> ours, std::function<bool()> baseline) {
  // The lambda copies the name and both functions, because it runs after this function has
  // returned.
  return benchmark::RegisterBenchmark(figure.c_str(),
                                      [=](benchmark::State& state) {
                                        RunPaired(state, figure, goal, 1, ours, baseline);
                                      })
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->MinTime(min_seconds);
}

void FailFigure(const std::string& figure, double goal, const std::string& error) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.Get(figure, goal).error = error;
}

std::vector<FigureResult> Figures() {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::vector<FigureResult> out;
  for (const std::string& name : r.order) {
    const Samples& s = r.figures.at(name);
    FigureResult f;
    f.name = name;
    f.goal = s.goal;
    f.error = s.error;
    // A figure with no usable pair becomes an error here, which makes RunAndReport return 1.
    if (f.error.empty() && s.ratios.empty()) f.error = "not measured";
    f.ours_seconds = Median(s.ours);
    f.baseline_seconds = Median(s.baseline);
    f.ratio = Median(s.ratios);
    out.push_back(f);
  }
  return out;
}

void Initialize(int* argc, char** argv) { benchmark::Initialize(argc, argv); }

int RunAndReport() {
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const std::vector<FigureResult> figures = Figures();
  int status = 0;
  std::printf("\n%-56s %12s %12s %8s %6s  %s\n", "figure", "ours", "baseline", "ratio", "goal", "met");
  for (const FigureResult& f : figures) {
    char goal[16] = "-";
    if (f.goal != kNoGoal) std::snprintf(goal, sizeof goal, "%.1f", f.goal);
    if (!f.error.empty()) {
      std::printf("%-56s %12s %12s %8s %6s  %s\n", f.name.c_str(), "-", "-", "-", goal, f.error.c_str());
      status = 1;
      continue;
    }
    // A missed goal prints NO but leaves the status alone; only an error sets it to 1.
    std::printf("%-56s %12s %12s %8.2f %6s  %s\n", f.name.c_str(), Duration(f.ours_seconds).c_str(),
                Duration(f.baseline_seconds).c_str(), f.ratio, goal, f.goal == kNoGoal ? "-" : f.Met() ? "yes" : "NO");
  }
  if (const char* path = std::getenv("VQ_BENCH_TABLE"); path && *path) {
    if (FILE* out = std::fopen(path, "a")) {
      for (const FigureResult& f : figures) {
        std::fprintf(out, "%s\t%.9g\t%.9g\t%.4f\t%.2f\t%s\n", f.name.c_str(), f.ours_seconds, f.baseline_seconds,
                     f.ratio, f.goal, f.error.c_str());
      }
      std::fclose(out);
    }
  }
  return status;
}

}  // namespace vq::bench
