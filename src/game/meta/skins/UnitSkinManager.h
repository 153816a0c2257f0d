#pragma once
// The other heroes' skins (a scene-component manager). A unit skin belongs to one hero and exists
// in ranks; each rank is one row of "ScriptableObjects/UnitSkinData" with its own numeric id, and
// the rows of one skin share its text id (the group key). The manager keeps which skins are owned
// and at which rank, which skin each hero wears, and the skin skills equipped in three slots of
// two places; it unlocks skins (1 of the skin's own currency), ranks them up to rank 5 (the
// skin's own currency or its second currency, never both) and at rank 5 moves the skin's currency
// into the second one and has the wallet redirect every later gain (registered again at every
// start). Everything is saved in the record "unitskin".
//
// Operations exist for the text id and for a row id (which works on the skin's current rank).
// Unlocks and rank-ups are stamped with the device's UTC clock. A worn entry keeps naming the row
// that was current when the skin was put on, across rank-ups and loads; equipped skills always name
// their skin's current rank.
//
// The battle reads the critical and race bonuses (every owned skin at its current rank) and the
// skill bonus of the equipped skills, all percent points and 0 in the Ark mode; the unit spawning
// and the card system read the equipped skills of kind Spawn and Card. The preset part
// ("unitSkill") captures and applies the equipped skills. Listings are stably sorted.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/skins/SkinTableRecords.h"
#include "game/meta/presets/IPresetCapable.h"
#include "game/meta/presets/SkillPresetFlow.h"

namespace game {

class CurrencyManager;
class SaveDataManager;

using UnitSkinRow = std::shared_ptr<const UnitSkinDataSO>;

struct UnlockedUnitSkinData {
  std::string groupKey;
  int32_t skinId = 0;
  std::string unitSkinId;
  int32_t rank = 1;
  engine::DateTime unlockTime;
};

struct EquippedUnitSkinSkill {
  int32_t skinId = 0;
  int32_t slotIndex = 0;
  int32_t subIndex = 0;
};

class UnitSkinManager : public BaseManager, public IPresetCapable {
 public:
  static constexpr int32_t SKILL_SLOT_COUNT = 3;
  static constexpr int32_t MAX_RANK = 5;
  static constexpr const char* FIRST_UNLOCK_KEY_FORMAT = "RedDot.FirstUnlock.UnitSkin.{0}";

  engine::Event<int32_t> OnSkinUnlocked;
  engine::Event<int32_t, int32_t> OnSkinRankUp;
  engine::Event<int32_t, int32_t> OnSkillEquipped;
  engine::Event<int32_t> OnSkillUnequipped;
  engine::Event<int32_t> OnSkinEquipped;
  engine::Event<EUnitType> OnSkinUnequipped;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  // Takes a stored record as the state (as the start does with the record "unitskin"): rows the
  // table lacks are dropped, equipped skills move to their skin's current rank, and the rank-5
  // conversions of the record's skins are registered.
  void LoadFromSaveRecord(const UnitSkinSaveDataType& record);

  // --- by unit skin id ------------------------------------------------------------------------
  bool IsSkinUnlocked(const std::string& id) const { return !id.empty() && _unlockedSkins.contains(id); }
  int32_t GetUnlockedSkinRank(const std::string& id) const;
  int32_t GetCurrentUnlockedRank(const std::string& id) const { return GetUnlockedSkinRank(id); }
  int32_t GetSkinRank(const std::string& id) const;
  int32_t GetMaxRank(const std::string& id) const;
  bool HasNextRank(const std::string& id) const;
  UnitSkinRow GetNextSkinData(const std::string& id) const;
  UnitSkinRow GetSkinData(const std::string& id) const;
  bool TryGetUnlockCost(const std::string& id, ECurrencyType& type, int32_t& cost) const;
  bool TryGetRankUpCosts(const std::string& id, ECurrencyType& type1, int32_t& cost1, ECurrencyType& type2,
                         int32_t& cost2) const;
  bool IsLimitBreakAvailable(const std::string&) const { return false; }
  bool IsInLimitBreakRange(const std::string&) const { return false; }
  bool CanUnlockSkin(const std::string& id);
  bool CanRankUpSkin(const std::string& id);
  engine::Task<bool> UnlockSkinAsync(std::string id);
  engine::Task<bool> RankUpSkinAsync(std::string id, ECurrencyType useCostType);
  engine::Task<bool> EquipSkinAsync(std::string id);
  engine::Task<bool> UnequipSkinAsync(EUnitType unitType);
  bool IsEquipped(const std::string& id) const;

  // --- by numeric row id ----------------------------------------------------------------------
  UnitSkinRow FindRow(int32_t skinId) const;
  bool IsSkinUnlocked(int32_t skinId) const;
  int32_t GetUnlockedSkinRank(int32_t skinId) const;
  int32_t GetSkinRank(int32_t skinId) const;
  bool HasNextRank(int32_t skinId) const;
  UnitSkinRow GetNextSkinData(int32_t skinId) const;
  UnitSkinRow GetSkinData(int32_t skinId) const;
  bool TryGetUnlockCost(int32_t skinId, ECurrencyType& type, int32_t& cost) const;
  bool TryGetRankUpCosts(int32_t skinId, ECurrencyType& type1, int32_t& cost1, ECurrencyType& type2, int32_t& cost2) const;
  bool CanUnlockSkin(int32_t skinId);
  bool CanRankUpSkin(int32_t skinId);
  engine::Task<bool> UnlockSkinAsync(int32_t skinId);
  engine::Task<bool> RankUpSkinAsync(int32_t skinId, ECurrencyType useCostType);
  engine::Task<bool> EquipSkinAsync(int32_t skinId);
  bool IsEquipped(int32_t skinId) const;
  bool IsLimitBreakAvailable(int32_t) const { return false; }
  bool IsInLimitBreakRange(int32_t) const { return false; }

  // --- worn skins and looks -------------------------------------------------------------------
  std::optional<std::string> GetEquippedSkinId(EUnitType unitType) const;
  int32_t GetEquippedSkinNumericId(EUnitType unitType) const;
  std::shared_ptr<const engine::Sprite> GetUnitSkinSprite(const std::string& id) const;
  const UnitSkinResourceEntry* GetSkinResource(const std::string& id) const;
  const UnitSkinResourceEntry* GetEquippedSkinResource(EUnitType unitType) const;

  // --- listings -------------------------------------------------------------------------------
  std::vector<UnlockedUnitSkinData> GetUnlockedSkins(std::optional<EUnitType> unitType = std::nullopt) const;
  std::vector<UnitSkinRow> GetAllSkinsData(std::optional<EUnitType> unitType = std::nullopt) const;
  std::vector<UnitSkinRow> GetPickedSkinsFromGroups(std::optional<EUnitType> unitType = std::nullopt) const;
  std::optional<std::vector<UnitSkinRow>> GetSkinGroupByCurrencyType(ECurrencyType currency) const;
  bool IsSkinMaxRankByCurrencyType(ECurrencyType currency) const;
  static bool IsLegendarySkinCurrency(ECurrencyType currency);
  int32_t ResolvePreferredSkinIdForGroup(const std::string& id) const;
  static std::string GetSkinGroupKey(const std::string& id) { return id; }
  static std::string GetCompositeKey(const std::string& id, int32_t rank) { return id + "#" + std::to_string(rank); }
  static UnitSkinRow FindByRank(const std::vector<UnitSkinRow>& rows, int32_t rank);

  // --- skill slots ----------------------------------------------------------------------------
  engine::Task<bool> EquipSkillAsync(int32_t skinId, int32_t slotIndex);
  engine::Task<bool> EquipSkillAsync(std::string id, int32_t slotIndex);
  engine::Task<> AutoEquipSkillForSkinAsync(int32_t skinId);
  engine::Task<bool> UnequipSkillAsync(int32_t slotIndex, int32_t subIndex);
  engine::Task<bool> UnequipSkillAsync(int32_t slotIndex);
  std::vector<EquippedUnitSkinSkill> GetEquippedSkills() const { return _equippedSkills; }
  std::optional<EquippedUnitSkinSkill> GetEquippedSkill(int32_t slotIndex) const;
  std::vector<EquippedUnitSkinSkill> GetEquippedSkillsInSlot(int32_t slotIndex) const;
  int32_t GetEquippedCountInSlot(int32_t slotIndex) const;
  int32_t GetNextAvailableSubIndex(int32_t slotIndex) const;
  std::optional<EUnitType> GetSlotTargetUnit(int32_t slotIndex) const;

  // --- battle reads (percent points) ----------------------------------------------------------
  float GetGlobalCriticalDamageBonus() const;
  float GetRaceDamageBonus(ERaceDamageType race) const;
  float GetSkillUnitDamageBonus(EUnitType unitType) const;
  std::pair<float, std::map<ERaceDamageType, float>> GetUnitSkinBonusSumsFromTopUnlockedGroups() const;
  // The rows of the equipped skills of one kind (Spawn, Card), in equip order; none in Ark mode.
  std::vector<UnitSkinRow> GetEquippedSkillRows(EUnitSkinSkillType kind) const;
  std::string GetEffectDescription(const UnitSkinDataSO& row) const;
  static std::string GetUnitName(EUnitType unitType);

  // --- presets ("unitSkill") ------------------------------------------------------------------
  std::string PresetTypeKey() const override { return "unitSkill"; }
  engine::Event<>& OnEquipmentStateChanged() override { return _onEquipmentStateChanged; }
  std::shared_ptr<PresetData> CapturePresetData() override;
  engine::Task<PresetPartialResult> ApplyPresetDataAsync(std::shared_ptr<PresetData> presetData) override;
  engine::Task<> RollbackAsync(std::shared_ptr<PresetData> backupData) override;
  bool IsPresetDataEmpty(const std::shared_ptr<PresetData>& presetData) const override;
  std::shared_ptr<PresetData> DeepCopyPresetData(const std::shared_ptr<PresetData>& presetData) const;

  // The clock the unlock and rank-up times come from (tests); without an answer the device's.
  void UseClockForTests(std::function<std::optional<engine::DateTime>()> clock) { _clockForTests = std::move(clock); }

 private:
  static bool IsArkMode();
  CurrencyManager* Wallet();
  SaveDataManager* Store();
  engine::DateTime DeviceUtcNow() const;
  const std::vector<UnitSkinRow>* Group(const std::string& id) const;
  // The row an owned skin's bonuses come from: its current row, else its group's row of the
  // owned rank, else the group's first row.
  UnitSkinRow OwnedRow(const UnlockedUnitSkinData& unlocked) const;
  bool IsValidSlot(int32_t slotIndex) const;

  engine::Task<> LoadUnitSkinDataSOAsync();
  engine::Task<> LoadUnitSkinDataAsync();
  void ApplyRecord(const UnitSkinSaveDataType& record);
  engine::Task<> LoadResourceConfigAsync();
  engine::Task<> SaveUnitSkinDataAsync();
  void RegisterMaxRankConversions();
  void ConvertAndRegister(ECurrencyType skinCurrency, ECurrencyType secondCurrency);
  void MarkFirstUnlock(EUnitType unitType);

  void NotifyUnitSkillStateChanged() { _onEquipmentStateChanged.Invoke(); }
  void NotifySkillEquippedForPreset();
  void UnequipAllSkillsForPreset() { _equippedSkills.clear(); }
  SkillPresetSteps PresetSteps(std::shared_ptr<const UnitSkillPresetData> payload);
  void ApplyUnitSkillPresetInternal(const UnitSkillPresetData* preset, PresetPartialResult& result);
  int32_t NormalizeSkinIdForPreset(int32_t skinId) const;

  engine::Event<> _onEquipmentStateChanged;
  std::map<std::string, UnitSkinRow> _unitSkinDataDict;
  std::map<std::string, UnlockedUnitSkinData> _unlockedSkins;
  std::vector<EquippedUnitSkinSkill> _equippedSkills;
  std::map<EUnitType, int32_t> _equippedSkins;
  std::map<int32_t, UnitSkinRow> _skinsByNumericId;
  std::shared_ptr<const UnitSkinResourceConfigSO> _skinResourceConfig;
  std::map<std::string, std::vector<UnitSkinRow>> _unitSkinGroups;
  std::vector<std::string> _groupOrder;  // unit skin ids in the order they first appear in the table
  std::function<std::optional<engine::DateTime>()> _clockForTests;
};

}  // namespace game
