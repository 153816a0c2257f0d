#pragma once
// The number of cards a lucky pick deals (1 to 5; five is the jackpot) and the percent chance
// that each picked card takes effect. Both tables read the balance values with ids 1 to 5 (one
// per card count, taken to the nearest integer with halves to even) and fall back to their own
// defaults: chances 100/55/40/35/30 (30 beyond five, 100 fixed for zero) and pity weights
// 1176/6860/1274/490/200 (a balance value counts there only when it is 1 or more). Stateless; the
// draws take the shared random source unless given one.

#include <array>
#include <cstdint>

namespace engine {
class Random;
}

namespace game {

class BalanceValueManager;

class ChanceUtils {
 public:
  static constexpr int32_t JACKPOT_CARD_COUNT = 5;
  static constexpr int32_t PITY_THRESHOLD = 48;  // a pick is forced to a jackpot above this count
  static constexpr int32_t PITY_GUARANTEE = 50;

  using Weights = std::array<int32_t, 5>;

  static int32_t GetChanceByCount(int32_t selectCount);
  static int32_t GetDefaultChance(int32_t selectCount);
  static int32_t DetermineCardCount(engine::Random* random = nullptr);
  static Weights GetPityBaseWeights();
  static Weights GetPityAdjustedWeights(int32_t pityCount);
  static int32_t DetermineCardCountWithPity(int32_t pityCount, engine::Random* random = nullptr);
  // The counts 1..5 with their weights, drawn in ascending order; 1 when every weight is 0.
  static int32_t DrawWeighted(const Weights& weights, engine::Random* random = nullptr);
  static BalanceValueManager* GetBalanceValueManager();
};

}  // namespace game
