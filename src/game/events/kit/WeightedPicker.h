#pragma once
// One weighted draw over a list of rows: r uniform in [0, total) from the injected source, the
// first row whose running sum of weights exceeds r. With a total of 0 (or no weight above 0) the
// caller's fallback row is taken: the last or the first. Negative weights count as 0 when asked
// (clampNegative); otherwise they are summed as they stand, as the tables that use this expect.
//
// The third draw keeps one row's chance fixed while others drop out (PickWithFixedShare): r is
// drawn below fixedWeight + fullRest; r < fixedWeight gives the fixed row; otherwise
// r' = r - fixedWeight (in [0, fullRest)) is scaled from the full rest onto the rows still open,
// and the first open row whose running sum c satisfies r' * openTotal < c * fullRest wins
// (64-bit products, so large tables do not overflow). The fixed row keeps
// fixedWeight / (fixedWeight + fullRest) and the open rows share the rest by their weights.
//
//   auto index = WeightedPicker::PickIndex(rows.size(), [&](size_t i) { return rows[i]->weight; },
//                                          random, WeightedPicker::Fallback::Last, true);

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/util/Random.h"

namespace game {

class WeightedPicker {
 public:
  enum class Fallback { Last, First };

  // None only for an empty list.
  static std::optional<size_t> PickIndex(size_t count, const std::function<int64_t(size_t)>& weightOf,
                                         engine::Random& random, Fallback fallback, bool clampNegative = true);
  // The draw with r given (for callers that drew r already): r in [0, total).
  static std::optional<size_t> IndexForRoll(size_t count, const std::function<int64_t(size_t)>& weightOf, int64_t roll,
                                            Fallback fallback, bool clampNegative = true);
  static int64_t Total(size_t count, const std::function<int64_t(size_t)>& weightOf, bool clampNegative = true);

  // The outcome of the fixed-share draw: the fixed row, an open row by position, or none (no
  // open row with a weight above 0 was met: the caller's fallback).
  struct FixedShareDraw {
    bool fixed = false;
    std::optional<size_t> index;
  };
  // `openWeightOf` answers 0 (or less) for rows that are not open; `fullRest` is the sum of every
  // drawable weight but the fixed row's, claimed or not.
  static FixedShareDraw PickWithFixedShare(size_t count, const std::function<int64_t(size_t)>& openWeightOf,
                                           int64_t fixedWeight, int64_t fullRest, engine::Random& random);
  // The same draw with r given: r in [0, fixedWeight + fullRest).
  static FixedShareDraw FixedShareForRoll(size_t count, const std::function<int64_t(size_t)>& openWeightOf,
                                          int64_t fixedWeight, int64_t fullRest, int64_t roll);
};

}  // namespace game
