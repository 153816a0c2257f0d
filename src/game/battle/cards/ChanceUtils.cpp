/*
 * Turns balance values into per-card chances and into weights for drawing a card count from 1 to
 * 5. Both count draws end in DrawWeighted: one uses the chances themselves as weights, the other
 * the pity weights unless the pity count forces the jackpot. Without a balance manager the
 * built-in tables apply.
 */
#include "game/battle/cards/ChanceUtils.h"

#include <cmath>
#include <map>

#include "engine/util/Random.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/BalanceValueManager.h"

namespace game {

namespace {

constexpr ChanceUtils::Weights DEFAULT_PITY_WEIGHTS = {1176, 6860, 1274, 490, 200};

std::map<int32_t, int32_t> GetDefaultChances() { return {{1, 100}, {2, 55}, {3, 40}, {4, 35}, {5, 30}}; }

// Nearest integer, halves to the even neighbour.
int32_t RoundChanceHalfEven(float value) {
  const double whole = std::floor(static_cast<double>(value));
  const double fraction = static_cast<double>(value) - whole;
  // A value of 2.5 gives 2 and 3.5 gives 4.
  double rounded = whole;
  if (fraction > 0.5) rounded = whole + 1.0;
  else if (fraction == 0.5) rounded = std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0;
  return engine::SaturateFloatToInt32(rounded);
}

}  // namespace

BalanceValueManager* ChanceUtils::GetBalanceValueManager() { return FindManagerQuietly<BalanceValueManager>(); }

int32_t ChanceUtils::GetDefaultChance(int32_t selectCount) {
  const auto table = GetDefaultChances();
  auto it = table.find(selectCount);
  return it != table.end() ? it->second : 30;
}

int32_t ChanceUtils::GetChanceByCount(int32_t selectCount) {
  if (selectCount == 0) return 100;
  if (BalanceValueManager* balance = GetBalanceValueManager()) {
    const float value = balance->GetValue(selectCount);
    // Zero and negative balance values count as unset and lead to the default chance.
    if (value > 0.0f) return RoundChanceHalfEven(value);
  }
  return GetDefaultChance(selectCount);
}

int32_t ChanceUtils::DetermineCardCount(engine::Random* random) {
  Weights weights{};
  // The chances need not add up to 100: the defaults total 260, so one card comes up in 100 of 260
  // draws.
  for (int32_t count = 1; count <= 5; ++count) weights[static_cast<size_t>(count - 1)] = GetChanceByCount(count);
  return DrawWeighted(weights, random);
}

ChanceUtils::Weights ChanceUtils::GetPityBaseWeights() {
  Weights weights = DEFAULT_PITY_WEIGHTS;
  BalanceValueManager* balance = GetBalanceValueManager();
  if (balance == nullptr) return weights;
  for (int32_t id = 1; id <= 5; ++id) {
    const int32_t value = RoundChanceHalfEven(balance->GetValue(id));
    if (value >= 1) weights[static_cast<size_t>(id - 1)] = value;
  }
  return weights;
}

ChanceUtils::Weights ChanceUtils::GetPityAdjustedWeights(int32_t) { return GetPityBaseWeights(); }

int32_t ChanceUtils::DetermineCardCountWithPity(int32_t pityCount, engine::Random* random) {
  // A count of 48 still draws; 49 is the first to force the jackpot.
  if (pityCount > PITY_THRESHOLD) return JACKPOT_CARD_COUNT;
  return DrawWeighted(GetPityAdjustedWeights(pityCount), random);
}

int32_t ChanceUtils::DrawWeighted(const Weights& weights, engine::Random* random) {
  engine::Random& rng = random != nullptr ? *random : engine::Random::Shared();
  // The sum is 64-bit so that five large weights cannot overflow it.
  int64_t total = 0;
  for (int32_t weight : weights) total += weight;
  const int32_t r = total > 0 ? rng.Range(0, engine::SaturateToInt32(total)) : 0;
  int64_t running = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    // With the default pity weights the running sums are 1176, 8036, 9310, 9800 and 10000: a draw
    // of 1175 gives 1 card and 1176 gives 2.
    if (running > r) return static_cast<int32_t>(i) + 1;
  }
  return 1;
}

}  // namespace game
