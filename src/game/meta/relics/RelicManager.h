#pragma once
// The relics (a plain service of the lobby, priority 334): the four relic tables, the player's
// relic records (save type "relics") and the four equip slots.
//
// A relic belongs to a race (every owned relic of Epic grade and up raises the attack of that
// race's heroes by the enhance row's typeATK) and to a hero (while equipped, a Legendary or Mythic
// relic raises that hero's damage); each owned relic adds the flat attack of its grade and rank
// row. An equipped Mythic relic gives its relic skill to the heroes that ask for it (bound as the
// heroes' IRelicSkillSource while the manager is initialised).
//
// Unlock spends the pieces of the (grade, rank 1) row; enhance (1 to 100) spends both costs of the
// next level's row; rank-up (1 to 10) spends the relic's pieces when it can, else the row's other
// currency. A step whose cost row is missing is refused and logged, and an owned relic cannot be
// unlocked again. Each change clears the two bonus caches (the damage calculation asks them on
// every hit), starts a queued save and publishes its message (RelicMessages.h). The relic gacha
// (RelicGachaService.h) is made after the records are loaded and applies the server's pending
// relic grants.
//
// Tables come from the balance store, else "JsonFiles/<table>"; a table that fails to load stays
// empty until the next start. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/data/meta/RelicTableRecords.h"
#include "game/save/SaveRecords.h"

namespace game {

class BalanceDataManager;
class CurrencyManager;
class DamageCalculationManager;
class RelicGachaService;
class SaveDataManager;

class RelicManager : public BaseService {
 public:
  static constexpr int32_t MAX_EQUIP_SLOTS = 4;
  static constexpr int32_t MAX_ENHANCE_LEVEL = 100;
  static constexpr int32_t MAX_RANK = 10;

  using EquippedSlots = std::array<std::shared_ptr<RelicSaveData>, MAX_EQUIP_SLOTS>;

  RelicManager();
  ~RelicManager() override;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // The relic gacha, made at initialisation; null before.
  RelicGachaService* GachaService() const { return _gachaService.get(); }

  // ---- tables (also the test seams: each replaces its table and clears the caches) ----
  void ApplyRelicDataText(std::string_view text);
  void ApplyUpgradeDataText(std::string_view text);
  void ApplyRankupDataText(std::string_view text);
  void ApplySkillDataText(std::string_view text);
  void SetRelicData(std::vector<RelicData> relics);
  void SetUpgradeData(std::vector<RelicUpgradeDataData> rows);
  void SetRankupData(std::vector<RelicRankupDataData> rows);
  void SetSkillData(std::vector<RelicSkillDataData> rows);
  // Replaces the player's records as a load does (slots from the records' flags).
  void LoadFromSaveData(const RelicSystemSaveData& record);
  // An owned record at this rank and enhance level 1 (test and fixture seam; no save, no message).
  void SetOwned(int32_t relicId, int32_t rank);

  // ---- lookups ----
  std::vector<RelicData> GetAllRelicData() const { return _relicList; }
  EquippedSlots GetEquippedRelics() const;
  std::shared_ptr<RelicSystemSaveData> GetRelicSystemSaveData() const;
  std::shared_ptr<RelicSaveData> GetSaveData(int32_t relicId) const;
  const RelicData* GetRelicData(int32_t relicId) const;
  // The first relic, in table order, whose pieces are this currency, or null.
  const RelicData* GetRelicDataByPieceCurrency(ECurrencyType pieceCurrency) const;
  const RelicUpgradeDataData* GetUpgradeData(int32_t level) const;
  const RelicRankupDataData* GetRankupData(ERelicGrade grade, int32_t rank) const;
  bool IsOwned(int32_t relicId) const;
  bool IsMaxEnhance(int32_t relicId) const;
  bool IsMaxRank(int32_t relicId) const;

  // ---- changes ----
  bool CanAffordUnlock(int32_t relicId) const;
  bool AcquireRelic(int32_t relicId);
  bool CanEnhance(int32_t relicId) const;
  bool EnhanceRelic(int32_t relicId);
  bool CanRankUp(int32_t relicId) const;
  bool RankUpRelic(int32_t relicId);
  // Four relic ids by slot (-1 empty). A relic not owned, or named again after an earlier slot,
  // leaves its slot empty.
  void ApplyEquipPlan(const std::vector<int32_t>& relicIds);

  // ---- bonuses and skills ----
  int32_t GetTotalRelicAtkBonus() const;
  float GetTypeDamageBonus(EUnitRaceType raceType);
  float GetUnitDamageBonus(EUnitType unitType);
  void InvalidateCache();
  size_t CachedBonusCount() const { return _typeBonusCache.size() + _unitBonusCache.size(); }
  // The first equipped Mythic relic whose skill is this one, or null.
  std::shared_ptr<RelicSaveData> CanUseRelicSkill(ERelicSkillType relicSkillType) const;
  // The row in force at this rank (the last row ranked at or below it), or null.
  const RelicSkillDataData* GetRelicSkillData(ERelicSkillType skillType, int32_t currentRank) const;
  // Every row ranked at or below this rank, in rank order.
  std::vector<RelicSkillDataData> GetRelicSkillDataList(ERelicSkillType skillType, int32_t currentRank) const;

 private:
  class SkillSource;

  engine::Task<> LoadTablesAsync();
  engine::Task<> LoadSaveDataAsync();
  void StartSave();
  engine::Task<> SaveRelicDataAsync();
  // The currency service, or null (logged by the callers that need one).
  CurrencyManager* Wallet() const;
  bool CanPay(ECurrencyType type, int32_t amount) const;
  void Spend(ECurrencyType type, int32_t amount, std::string_view tag);
  void ShowRelicAcquiredToast(const RelicData& relic) const;
  void ShowCombatPowerFromTo(float before);
  float CurrentAttackPower();
  void ClearRecords();

  std::vector<RelicData> _relicList;
  std::map<int32_t, RelicData> _relicDataDict;
  std::map<int32_t, RelicUpgradeDataData> _upgradeDataDict;
  std::map<std::pair<ERelicGrade, int32_t>, RelicRankupDataData> _rankupDataDict;
  std::map<int32_t, RelicSkillDataData> _skillDataDict;
  std::map<ERelicSkillType, std::vector<RelicSkillDataData>> _skillDataByType;

  std::map<int32_t, std::shared_ptr<RelicSaveData>> _playerRelics;
  EquippedSlots _equippedSlots{};
  std::map<EUnitRaceType, float> _typeBonusCache;
  std::map<EUnitType, float> _unitBonusCache;

  std::shared_ptr<RelicSystemSaveData> _saveData;
  SaveDataManager* _saveDataManager = nullptr;
  BalanceDataManager* _balanceDataManager = nullptr;
  DamageCalculationManager* _damageCalculationManager = nullptr;
  std::unique_ptr<SkillSource> _skillSource;
  std::unique_ptr<RelicGachaService> _gachaService;
};

}  // namespace game
