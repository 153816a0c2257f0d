#pragma once
// One weighted draw over a list of rows: r uniform in [0, total) from the injected source, the
// first row whose running sum of weights exceeds r. With a total of 0 (or no weight above 0) the
// caller's fallback row is taken: the last or the first. Negative weights count as 0 when asked
// (clampNegative); otherwise they are summed as they stand, as the tables that use this expect.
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
};

}  // namespace game
