#pragma once
// The drop tables of the chip and equipment drop tickets (a plain-object manager at priority 292):
// "ChipDropData" gives the chip rarity weights of a ticket, "EquipmentDropData" the equipment
// rarity weights and tier. A ticket names its row by its member name ("RandomChip0_5"). The rows
// come from the balance tables, else the shipped text files "JsonFiles/<table>"; they are read once
// at initialisation. Until then, and for ids without row, a rarity is Common and a tier 1. Load
// failures are logged and never fail the initialisation.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/tasks/Task.h"
#include "engine/util/Random.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/meta/equipment/EquipmentRarity.h"

namespace game {

class BalanceDataManager;

class DropDataManager : public BaseService {
 public:
  static constexpr const char* CHIP_TABLE = "ChipDropData";
  static constexpr const char* EQUIPMENT_TABLE = "EquipmentDropData";

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  const std::map<std::string, ChipDropDataData, std::less<>>& ChipDropDataCache() const { return _chipDropDataCache; }
  const std::map<std::string, EquipmentDropDataData, std::less<>>& EquipmentDropDataCache() const {
    return _equipmentDropDataCache;
  }
  const ChipDropDataData* GetChipDropData(std::string_view dropDataId) const;
  const EquipmentDropDataData* GetEquipmentDropData(std::string_view dropDataId) const;
  EChipRarityType SelectRandomChipRarity(std::string_view dropDataId);
  EquipmentRarity SelectRandomEquipmentRarity(std::string_view dropDataId);
  int32_t GetEquipmentTier(std::string_view dropDataId) const;

  // The item whose running weight sum first exceeds a draw below the total (the last when none
  // does; the first when the total is 0 or the lengths differ, the latter logged).
  template <class T>
  T SelectRandomByWeight(std::span<const int32_t> weights, std::span<const T> items) {
    return items[SelectIndexByWeight(weights, items.size())];
  }
  size_t SelectIndexByWeight(std::span<const int32_t> weights, size_t itemCount);

  // Replaces a table's rows from its text as the load does (tests, tools); false when the text
  // is refused.
  bool ApplyChipDropText(std::string_view text);
  bool ApplyEquipmentDropText(std::string_view text);

  void UseRandom(engine::Random* random) { _random = random; }

 private:
  engine::Task<> LoadChipDropDataAsync(BalanceDataManager* balance);
  engine::Task<> LoadEquipmentDropDataAsync(BalanceDataManager* balance);
  engine::Task<std::string> ReadTableText(BalanceDataManager* balance, const char* table);
  engine::Random& RandomSource() { return _random ? *_random : engine::Random::Shared(); }

  std::map<std::string, ChipDropDataData, std::less<>> _chipDropDataCache;
  std::map<std::string, EquipmentDropDataData, std::less<>> _equipmentDropDataCache;
  engine::Random* _random = nullptr;
};

}  // namespace game
