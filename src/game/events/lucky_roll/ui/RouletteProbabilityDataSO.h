#pragma once
// The wheel's copy of the lucky-roll slot table: one entry per slot, in slot order, each with the
// wheel rotation that brings it under the pointer (entry i at i × 360 / n degrees), and the model
// the wheel reads its angles from. Rebuilt from the roulette service's rows before the wheel is
// initialised (the wheel fixes its slot angle at that moment).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/events/kit/LuckySpin.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct RouletteProbability {
  int32_t Index = 0;
  float Weight = 0.0f;
  float Angle = 0.0f;
  int32_t Amount = 0;
  ECurrencyType RewardType = ECurrencyType::None;
  bool IsSkinBox = false;
  int32_t RewardBoxId = 0;
  std::string SkinBoxName;
};

class RouletteProbabilityDataSO {
 public:
  std::vector<RouletteProbability> rouletteProbabilities;

  int32_t SlotCount() const { return static_cast<int32_t>(rouletteProbabilities.size()); }
  // The entry at that position; none outside the entries.
  const RouletteProbability* GetProbability(int32_t index) const;
  // Rows ordered by slotIndex (stable); an empty list logs and keeps the old entries.
  void PopulateFromLuckyRollData(const std::vector<LuckySlot>& rows);
};

class RouletteBoardModel {
 public:
  explicit RouletteBoardModel(std::shared_ptr<RouletteProbabilityDataSO> data) : _data(std::move(data)) {}
  const RouletteProbabilityDataSO* Data() const { return _data.get(); }
  float GetAngleByIndex(int32_t index) const;

 private:
  std::shared_ptr<RouletteProbabilityDataSO> _data;
};

}  // namespace game
