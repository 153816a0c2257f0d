#pragma once
// Goals of vordan_bench. A goal names the benchmark that measures a figure and the one that
// measures its reference in the same run; after the run the executable prints every goal whose
// benchmarks ran as one table (figure, reference, limit, ok/MISSED) and exits 1 when one missed.
// A benchmark file registers its goals next to its benchmarks:
//
//   BENCH_GOAL(FrameLoop, {"frame loop, 10,000 objects", "BM_FrameLoop_Engine",
//                          "BM_FrameLoop_VirtualCallReference", GoalKind::MaxNsPerItem, 10.0, 10000});
//
// Figures are CPU time per iteration, the median of the repetitions (5 unless asked otherwise),
// so one repetition slowed by a busy machine does not decide.

#include <string>

namespace bench {

enum class GoalKind {
  MaxNsPerItem,   // figure's time / items <= limit ns (the reference shown per item too)
  MaxAddedUs,     // (figure's time - reference's time) <= limit us
  MinSpeedRatio,  // reference's time / figure's time >= limit (figure at least that fast)
};

struct Goal {
  std::string title;
  std::string figure;     // full benchmark name, arguments included ("BM_X/1024")
  std::string reference;  // the same for the reference
  GoalKind kind;
  double limit;
  double items = 1.0;  // for MaxNsPerItem: items one iteration handles
};

// Adds a goal (called from static initialisers; the table keeps registration order per file).
bool RegisterGoal(Goal goal);

}  // namespace bench

#define BENCH_GOAL_CAT2(a, b) a##b
#define BENCH_GOAL_CAT(a, b) BENCH_GOAL_CAT2(a, b)
#define BENCH_GOAL(...) \
  [[maybe_unused]] static const bool BENCH_GOAL_CAT(bench_goal_, __LINE__) = ::bench::RegisterGoal(::bench::Goal __VA_ARGS__)
