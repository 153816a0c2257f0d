// vordan_bench's entry point: runs the benchmarks (unless asked otherwise, 5 repetitions in a
// random interleaving, the console showing their aggregates as a table), then prints the goals
// table of BenchGoals.h. The report takes the form --benchmark_format asks for, as with any
// Google Benchmark program; beside a JSON or CSV report the goals table goes to standard error,
// so standard output holds the report alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "BenchGoals.h"

namespace bench {
namespace {

std::vector<Goal>& Goals() {
  static std::vector<Goal> goals;
  return goals;
}

// Keeps every benchmark's figure (the median of its repetitions, or its one run) while the
// reporter the flags chose shows the usual report.
class CollectingReporter : public benchmark::BenchmarkReporter {
 public:
  // `shown` stays the library's (it keeps the default reporter for the whole run).
  explicit CollectingReporter(benchmark::BenchmarkReporter* shown) : _shown(shown) {}
  // False for a JSON or CSV report.
  bool ShowsConsole() const { return dynamic_cast<const benchmark::ConsoleReporter*>(_shown) != nullptr; }
  bool ReportContext(const Context& context) override { return _shown->ReportContext(context); }
  void Finalize() override { _shown->Finalize(); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const double ns = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") _medianNs[run.run_name.str()] = ns;
      else if (run.run_type == Run::RT_Iteration && run.iterations > 0) _singleNs[run.run_name.str()] = ns;
    }
    _shown->ReportRuns(runs);
  }
  std::map<std::string, double> FiguresNs() const {
    std::map<std::string, double> figures = _singleNs;
    for (const auto& [name, ns] : _medianNs) figures[name] = ns;
    return figures;
  }

 private:
  benchmark::BenchmarkReporter* _shown;
  std::map<std::string, double> _medianNs;
  std::map<std::string, double> _singleNs;
};

std::string Time(double ns) {
  char buf[64];
  if (ns >= 1e6) std::snprintf(buf, sizeof buf, "%.3f ms", ns / 1e6);
  else if (ns >= 1e3) std::snprintf(buf, sizeof buf, "%.3f us", ns / 1e3);
  else std::snprintf(buf, sizeof buf, "%.2f ns", ns);
  return buf;
}

// Prints the table to `out`; returns false when a goal whose benchmarks ran was missed.
bool PrintGoals(const std::map<std::string, double>& fastest, std::FILE* out) {
  std::fflush(stdout);
  bool allMet = true;
  bool header = false;
  for (const Goal& g : Goals()) {
    auto f = fastest.find(g.figure);
    auto r = fastest.find(g.reference);
    if (f == fastest.end() || r == fastest.end()) continue;
    if (!header) {
      std::fprintf(out, "\n%-52s %-22s %-30s %-16s %s\n", "goal", "figure", "reference", "limit", "result");
      header = true;
    }
    std::string figure, reference, limit;
    bool met = false;
    char buf[96];
    switch (g.kind) {
      case GoalKind::MaxNsPerItem: {
        const double fig = f->second / g.items, ref = r->second / g.items;
        figure = Time(fig) + "/item";
        reference = Time(ref) + "/item";
        std::snprintf(buf, sizeof buf, "<= %.1f ns/item", g.limit);
        met = fig <= g.limit;
        break;
      }
      case GoalKind::MaxAddedUs: {
        const double added = (f->second - r->second) / 1e3;
        std::snprintf(buf, sizeof buf, "%+.3f us (%s)", added, Time(f->second).c_str());
        figure = buf;
        reference = Time(r->second);
        std::snprintf(buf, sizeof buf, "<= +%.2f us", g.limit);
        met = added <= g.limit;
        break;
      }
      case GoalKind::MinSpeedRatio: {
        const double ratio = r->second / std::max(f->second, std::numeric_limits<double>::min());
        std::snprintf(buf, sizeof buf, "%.2fx (%s)", ratio, Time(f->second).c_str());
        figure = buf;
        reference = Time(r->second);
        std::snprintf(buf, sizeof buf, ">= %.2fx", g.limit);
        met = ratio >= g.limit;
        break;
      }
    }
    limit = buf;
    allMet = allMet && met;
    std::fprintf(out, "%-52s %-22s %-30s %-16s %s\n", g.title.c_str(), figure.c_str(), reference.c_str(), limit.c_str(),
                met ? "ok" : "MISSED");
  }
  return allMet;
}

}  // namespace

bool RegisterGoal(Goal goal) {
  Goals().push_back(std::move(goal));
  return true;
}

}  // namespace bench

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  bool repetitionsGiven = false, interleavingGiven = false, tabularGiven = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]).starts_with("--benchmark_repetitions")) repetitionsGiven = true;
    if (std::string(argv[i]).starts_with("--benchmark_enable_random_interleaving")) interleavingGiven = true;
    if (std::string(argv[i]).starts_with("--benchmark_counters_tabular")) tabularGiven = true;
  }
  static char repetitions[] = "--benchmark_repetitions=5";
  static char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
  // Figures and their references run in a random order of repetitions, so a machine that grows
  // busy or quiet during the run weighs on both alike.
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  if (!repetitionsGiven) {
    args.push_back(repetitions);
    args.push_back(aggregatesOnly);
  }
  if (!interleavingGiven) args.push_back(interleaving);
  // The console shows the counters as columns.
  static char tabular[] = "--benchmark_counters_tabular=true";
  if (!tabularGiven) args.push_back(tabular);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  // The library's own choice of report for the flags (format, colour, tabular counters).
  bench::CollectingReporter reporter(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::cout.flush();
  return bench::PrintGoals(reporter.FiguresNs(), reporter.ShowsConsole() ? stdout : stderr) ? 0 : 1;
}
