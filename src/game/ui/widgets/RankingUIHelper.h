#pragma once
// The text of a ranking reward band: "101+" for the open-ended last band (next cutline 0), "7"
// for a band of one rank, "4-10" otherwise.

#include <cstdint>
#include <string>

namespace game {

struct RankingUIHelper {
  static std::string GetRankRangeText(int32_t currentCutline, int32_t nextCutline) {
    if (nextCutline == 0) return std::to_string(currentCutline) + "+";
    if (nextCutline == currentCutline + 1) return std::to_string(currentCutline);
    return std::to_string(currentCutline) + "-" + std::to_string(nextCutline - 1);
  }
};

}  // namespace game
