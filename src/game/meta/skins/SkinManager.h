#pragma once
// The Marine's hero and weapon skins (a scene-component manager): which skins are owned and at
// which rank, which hero and weapon skin are worn, and the hero-skin skills placed in the three
// skill slots (two places each). It unlocks skins (1 of the skin's own currency), ranks them up
// (the skin's own currency or its special material, never both), wears and takes them off, and
// at rank 5 moves the skin's currency into its special material and has the wallet redirect every
// later gain (registered again at every start). Everything is saved in the record "skins".
//
// An owned skin is known by the row id of its current rank; a rank-up replaces the unlock record
// (and a worn id follows it to the new row). An unlock is stamped with the server clock, read
// before anything is spent: with the server clock unsynced it is refused and spends nothing. A
// rank-up is stamped with the device's UTC clock.
//
// The battle reads the bonus sums (every owned skin at its current rank, worn or not; percent
// points; cached and cleared on every skin change; 0 in the Ark mode) and the placed skills per
// hero. The preset part ("heroSkill") captures and applies the placed skills.
//
// Events are invoked synchronously in subscription order. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/meta/presets/IPresetCapable.h"
#include "game/meta/skins/SkinDataSO.h"

namespace game {

class CurrencyManager;
class SaveDataManager;

struct UnlockedSkinData {
  int32_t skinID = 0;
  int32_t rank = 1;
  engine::DateTime unlockTime;
};

struct EquippedSkillData {
  int32_t skillID = 0;
  int32_t skillLevel = 1;
  int32_t slotIndex = 0;
  int32_t subIndex = 0;
};

// The skin bonuses of one hero (percent points).
struct HeroBonusSum {
  float unitFinalDamageBonusSum = 0.0f;
  float criticalDamageBonusSum = 0.0f;
};

using SkinGroups = std::vector<std::pair<std::string, std::vector<SkinRow>>>;
using EquippedSkillTriple = std::tuple<EquippedSkillData, std::shared_ptr<SkinSkillDataSO>, ESkinSkillCategoryType>;

class SkinManager : public BaseManager, public IPresetCapable {
 public:
  static constexpr int32_t SKILL_SLOT_COUNT = 3;

  engine::Event<int32_t, ESkinType> OnSkinUnlocked;
  engine::Event<int32_t, ESkinType> OnSkinEquipped;
  engine::Event<int32_t, ESkinType> OnSkinUnequipped;
  engine::Event<int32_t, int32_t> OnSkinRankUp;
  engine::Event<const std::vector<int32_t>&> OnSkillsEquipped;

  engine::Task<> InitializeAsync() override;
  // Takes a stored record as the state (as the start does with the record "skins"): moves its
  // placed skills to the current ranks and, once the rows are grouped, registers the rank-5
  // conversions of the record's skins.
  engine::Task<> LoadFromSaveRecordAsync(std::shared_ptr<SkinsSaveDataType> record);

  // --- skins -------------------------------------------------------------------------------
  engine::Task<bool> UnlockSkinAsync(int32_t skinID);
  bool CanUnlockSkin(int32_t skinID);
  engine::Task<bool> RankUpSkinAsync(int32_t skinID, ECurrencyType useCostType);
  bool CanRankUpSkin(int32_t skinID);
  bool CanRankUpSkin(int32_t skinID, ECurrencyType useCostType);
  bool TryGetRankUpCosts(int32_t skinID, ECurrencyType& costType1, int32_t& cost1, ECurrencyType& costType2,
                         int32_t& cost2) const;
  SkinRow GetNextSkinData(int32_t skinId, ESkinType skinType) const;
  engine::Task<bool> EquipSkinAsync(int32_t skinID);
  engine::Task<bool> UnequipSkinAsync(ESkinType skinType);
  bool IsLimitBreakAvailable(int32_t) const { return false; }
  bool IsInLimitBreakRange(int32_t) const { return false; }

  SkinRow GetSkinData(int32_t skinID) const;
  bool IsSkinUnlocked(int32_t skinID) const { return _unlockedSkins.contains(skinID); }
  int32_t GetSkinRank(int32_t skinID) const;
  int32_t GetUnlockedSkinRank(int32_t skinId) const { return GetSkinRank(skinId); }
  bool IsEquipped(int32_t skinId, ESkinType skinType) const;
  SkinRow GetEquippedWeaponSkinData() const { return EquippedRow(_equippedWeaponSkinID); }
  SkinRow GetEquippedHeroSkinData() const { return EquippedRow(_equippedHeroSkinID); }
  int32_t EquippedWeaponSkinID() const { return _equippedWeaponSkinID; }
  int32_t EquippedHeroSkinID() const { return _equippedHeroSkinID; }
  const std::vector<EquippedSkillData>& EquippedSkills() const { return _equippedSkills; }
  std::vector<UnlockedSkinData> GetUnlockedSkins(ESkinType skinType) const;
  std::vector<SkinRow> GetAllSkinsData(ESkinType skinType) const;
  SkinGroups GetSkinGroups(ESkinType skinType, ESkinGroupKey groupKey = ESkinGroupKey::RawName) const;
  std::vector<SkinRow> GetPickedSkinsFromGroups(ESkinType skinType) const;
  std::vector<SkinRow> GetPickedSkinsFromGroups(const SkinGroups& groups) const;
  std::vector<SkinRow> GetUnlockedSkinsOnly(ESkinType skinType) const;
  std::vector<SkinRow> GetUnlockedSkinsOnly(const SkinGroups& groups) const;
  std::optional<std::vector<SkinRow>> GetSkinGroupByCurrencyType(ECurrencyType currencyType) const;
  bool IsSkinMaxRankByCurrencyType(ECurrencyType currencyType) const;
  std::optional<ESkinRarity> GetSkinRarityByCurrencyType(ECurrencyType currencyType) const;
  std::optional<ESkinType> GetSkinTypeByCurrencyType(ECurrencyType currencyType) const;

  // --- skill slots -------------------------------------------------------------------------
  engine::Task<bool> EquipSkillAsync(int32_t skillID, int32_t slotIndex);
  engine::Task<bool> UnequipSkillAsync(int32_t slotIndex, int32_t subIndex);
  engine::Task<bool> UnequipSkillAsync(int32_t slotIndex);
  std::shared_ptr<SkinSkillDataSO> GetSkillData(int32_t skillID) const;
  std::vector<EquippedSkillData> GetEquippedSkillsInSlot(int32_t slotIndex) const;
  int32_t GetEquippedCountInSlot(int32_t slotIndex) const;
  int32_t GetNextAvailableSubIndex(int32_t slotIndex) const;
  std::optional<EUnitType> GetSlotTargetUnit(int32_t slotIndex) const;
  std::vector<std::shared_ptr<SkinSkillDataSO>> GetUnlockedSkills() const;
  void UpdateEquippedSkillLevel(int32_t skillID, int32_t newLevel);
  engine::Task<> AutoEquipSkillForSkinAsync(int32_t skinID);
  // Moves every placed skill to its skin's current rank (levels included) and keeps one per skin.
  engine::Task<> MigrateEquippedSkillsToHighestRankAsync();

  // --- battle reads ------------------------------------------------------------------------
  std::vector<EquippedSkillData> GetEquippedSkillsForUnit(EUnitType unitType) const;
  std::vector<EquippedSkillTriple> GetEquippedSkillsByCategoryForUnit(EUnitType unitType,
                                                                      ESkinSkillCategoryType category) const;
  float GetWeaponSkinHeroFinalDamageBonus() const;
  float GetHeroSkinCriticalDamageBonus() const;
  float GetHeroSkinUnitFinalDamageBonus(EUnitType unitType) const;
  float GetTotalWeaponFinalDamageBonusFromTopUnlockedGroups(ESkinGroupKey groupKey = ESkinGroupKey::RawName) const;
  std::map<EUnitType, HeroBonusSum> GetHeroSkinBonusSumsFromTopUnlockedGroups(
      ESkinGroupKey groupKey = ESkinGroupKey::RawName) const;

  // --- presets ("heroSkill") ---------------------------------------------------------------
  std::string PresetTypeKey() const override { return "heroSkill"; }
  engine::Event<>& OnEquipmentStateChanged() override { return _onEquipmentStateChanged; }
  std::shared_ptr<PresetData> CapturePresetData() override;
  engine::Task<PresetPartialResult> ApplyPresetDataAsync(std::shared_ptr<PresetData> presetData) override;
  engine::Task<> RollbackAsync(std::shared_ptr<PresetData> backupData) override;
  bool IsPresetDataEmpty(const std::shared_ptr<PresetData>& presetData) const override;
  std::shared_ptr<PresetData> DeepCopyPresetData(const std::shared_ptr<PresetData>& presetData) const;
  void NotifyHeroSkillStateChanged() { _onEquipmentStateChanged.Invoke(); }

  // The clock the unlock and rank-up times come from (tests: a fixed instant); none means
  // "unsynced", which refuses an unlock and stamps a rank-up with the device clock.
  void UseClockForTests(std::function<std::optional<engine::DateTime>()> clock) { _clockForTests = std::move(clock); }

 private:
  static bool IsArkMode();
  SkinRow EquippedRow(int32_t id) const;
  const SkinGroups& GroupCache(ESkinType type) const { return type == ESkinType::Hero ? _heroGroupCache : _weaponGroupCache; }
  const std::vector<SkinRow>* CachedGroup(ESkinType type, const std::string& rawName) const;
  CurrencyManager* Wallet();
  SaveDataManager* Store();
  SkinRow FirstHeroRowWithSkill(int32_t skillID) const;
  // The server time, or none when it cannot be read (unsynced clock, no clock at all).
  std::optional<engine::DateTime> SafeServerTime() const;
  std::vector<int32_t> PlacedSkillIds() const;
  void InvalidateBonusCache() { _bonusCache.reset(); }
  struct BonusCache {
    float weapon = 0.0f;
    float critical = 0.0f;
    std::map<EUnitType, float> unit;
  };
  const BonusCache& Bonuses() const;

  engine::Task<> LoadSkinDataSOAsync();
  void LoadSkillDataSO();
  engine::Task<> LoadSkinDataAsync();
  engine::Task<> SaveSkinDataAsync();
  void RegisterMaxRankConversions();
  void ConvertAndRegister(ECurrencyType skinCurrency, ECurrencyType specialMaterial);
  engine::Task<> ApplyRankUpInternalAsync(SkinRow current, int32_t targetRank, engine::DateTime now);

  void ApplyHeroSkillPresetInternal(const HeroSkillPresetData& preset, PresetPartialResult& result);
  void NotifySkillsEquippedForPreset() { OnSkillsEquipped.Invoke(PlacedSkillIds()); }

  std::map<int32_t, SkinRow> _skinDataDict;
  std::vector<int32_t> _rowOrder;  // row ids in table order (hero rows, then weapon rows)
  std::map<int32_t, std::shared_ptr<SkinSkillDataSO>> _skillDataDict;
  std::map<int32_t, UnlockedSkinData> _unlockedSkins;
  int32_t _equippedWeaponSkinID = 0;
  int32_t _equippedHeroSkinID = 0;
  std::vector<EquippedSkillData> _equippedSkills;
  SkinGroups _heroGroupCache;
  SkinGroups _weaponGroupCache;
  engine::Event<> _onEquipmentStateChanged;
  mutable std::optional<BonusCache> _bonusCache;
  std::function<std::optional<engine::DateTime>()> _clockForTests;
};

}  // namespace game
