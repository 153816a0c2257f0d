#pragma once
// The out-of-battle levels of the eleven hero units other than the Marine (a plain-object
// manager). A level is bought with gold and the unit's kit at the price of the row of the level
// being reached (rows from "ScriptableObjects/UnitUpgradeData", one per unit and level). Heroes read
// GetUnitLevel and GetUpgradeData when they initialise; the damage formula reads the level and the
// row's damage parameter. A unit whose content is locked reads level 0; an unstored one reads 1.
//
// Initialisation needs the wallet, the resource manager and the content unlocks; when one is
// missing it logs, loads no rows (every unit is then at its maximum) and still reports itself
// initialised. The saved levels arrive later through LoadUnitLevels; each upgrade queues the
// "units" record and publishes UnitUpgradeCompletedEventData. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/managers/BaseManager.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/upgrades/UpgradeDataHelper.h"

namespace game {

class ContentUnlockManager;
class CurrencyManager;
class ResourceManager;
struct UnitsSaveDataType;

class UnitUpgradeManager : public BaseService {
 public:
  using AssetRef = UpgradeDataHelper::AssetRef;
  // The order of loading, saving and resetting (the save record's field order).
  static constexpr std::array<EUnitType, 11> UPGRADEABLE_UNITS = {
      EUnitType::Archon, EUnitType::Carrier, EUnitType::Dragoon, EUnitType::DrFrost, EUnitType::Marauder,
      EUnitType::Templer, EUnitType::Turret, EUnitType::Vessel, EUnitType::Ninja, EUnitType::Thor, EUnitType::AirMan};

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // 0 while the content unlocks report the unit locked; otherwise the stored level, 1 when none.
  int32_t GetUnitLevel(EUnitType unitType) const;
  // The upgrades bought over every unit: the sum of each level above 1, minus 1.
  int32_t TotalUpgradeSteps() const;
  std::vector<AssetRef> GetAllUpgradeData(EUnitType unitType) const;
  AssetRef GetUpgradeData(EUnitType unitType, int32_t level) const;
  static ECurrencyType GetKitTypeForUnit(EUnitType unitType);
  bool CanUpgradeUnit(EUnitType unitType) const;
  bool IsMaxLevel(EUnitType unitType) const;
  bool AreAllUnitsMaxLevel() const;

  // One level up: the next row's gold, then its kit; false (nothing spent) when either is short
  // or refused.
  bool UpgradeUnit(EUnitType unitType);
  // The same steps, then one frame; a failure after the checks is logged and gives false.
  engine::Task<bool> UpgradeUnitAsync(EUnitType unitType);

  // The eleven saved levels in the record's order; a value below 2 is stored as 1.
  void LoadUnitLevels(int32_t archon, int32_t carrier, int32_t dragoon, int32_t drFrost, int32_t marauder,
                      int32_t templer, int32_t turret, int32_t vessel, int32_t ninja, int32_t thor, int32_t airMan);
  void LoadUnitLevels(const UnitsSaveDataType& record);
  // GetUnitLevel of the eleven units in the record's order (0 for a locked unit).
  std::array<int32_t, 11> GetUnitLevelsForSave() const;
  std::shared_ptr<UnitsSaveDataType> BuildSaveData() const;
  // Every unit back to level 1, announced per unit (2 → 1); nothing is saved.
  void ResetToDefaultLevels();

  // The unit's name for the unlock popup: the first asset of its data folder, else a default.
  std::string GetUnitDisplayName(EUnitType unitType) const;
  static std::string GetDefaultUnitName(EUnitType unitType);

 private:
  void LoadUpgradeData();
  bool IsLocked(EUnitType unitType) const;
  // Spends, stores, logs, saves, schedules the popup and publishes (steps after the checks).
  void ApplyUpgrade(EUnitType unitType, int32_t level, const AssetRef& next, ECurrencyType kit);
  void SaveUnitData();
  void OpenUnlockPopup(EUnitType unitType, int32_t newLevel);
  void Publish(EUnitType unitType, int32_t previous, int32_t next, int32_t gold, int32_t kit, ECurrencyType kitType);

  std::map<EUnitType, int32_t> _unitLevels;
  std::map<EUnitType, std::vector<AssetRef>> _upgradeDataCache;
  CurrencyManager* _currencyManager = nullptr;
  ResourceManager* _resourceManager = nullptr;
  ContentUnlockManager* _contentUnlockManager = nullptr;
};

}  // namespace game
