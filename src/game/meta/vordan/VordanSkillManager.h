#pragma once
// The Vordan's six passive skills (a plain-object manager). A skill unlocks at level 1 when the
// Vordan's upgrade level reaches its unlock level, then rises one level per upgrade paid in
// `VordanRare` (prices by the level reached, "ScriptableObjects/VordanSkillUpgradeSystemData").
// Its effect value is baseValue + valueIncrement x (level - 1) from its row in
// "ScriptableObjects/VordanSkillSystemData"; the skills together add Σ L(L+1)/2 percent to the
// Vordan's health increase. In the Ark mode effect values and the bonus read 0; levels, unlocks
// and upgrades work as always.
//
// The levels live in the "vordanskill" record, loaded during initialisation. An upgrade whose
// record the save store refuses (before the save data has loaded) is undone, its cost given back,
// and reports false. Table, load and save failures are logged and never stop initialisation.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/units/HeroTablesSO.h"

namespace game {

class CurrencyManager;
class SaveDataManager;
class VordanUpgradeManager;
struct VordanSkillSaveDataType;

class VordanSkillManager : public BaseService {
 public:
  using SkillRow = std::shared_ptr<const VordanSkillSystemDataSO>;
  using UpgradeRow = std::shared_ptr<const VordanSkillUpgradeSystemDataSO>;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  float TotalHealthIncreaseBonus() const;
  bool IsSkillUnlocked(EVordanSkillType skillType) const;
  int32_t GetSkillLevel(EVordanSkillType skillType) const;
  float GetSkillEffectValue(EVordanSkillType skillType) const;
  float GetNextSkillEffectValue(EVordanSkillType skillType) const;
  engine::Task<bool> TryUpgradeSkillAsync(EVordanSkillType skillType);
  UpgradeRow GetNextUpgradeRequirement(EVordanSkillType skillType) const;
  UpgradeRow GetSkillUpgradeData(int32_t targetLevel) const;
  bool CanUpgradeSkill(EVordanSkillType skillType) const;
  bool HasSufficientCurrency(const UpgradeRow& row) const;
  SkillRow GetSkillSystemData(EVordanSkillType skillType) const;
  // Unlocks every locked skill the Vordan's level has reached; answers the skills it unlocked.
  std::vector<EVordanSkillType> CheckAndUnlockSkills();
  void UnlockSkill(EVordanSkillType skillType) { SetSkillLevel(skillType, 1); }
  // Locks again a skill an unlock of this run opened, when it is still at level 1 (a purchase
  // batch rolled back takes back the levels that unlocked it).
  void RelockSkill(EVordanSkillType skillType);
  std::vector<EVordanSkillType> GetSkillsOrderedByUnlockLevel() const;
  engine::Task<> LoadVordanSkillDataAsync();
  engine::Task<> LoadVordanSkillProgressAsync();
  // True when the save store took the record (also without a store: nothing to refuse it).
  engine::Task<bool> SaveVordanSkillProgressAsync();
  std::shared_ptr<VordanSkillSaveDataType> BuildSaveData() const;
  // Replaces the levels (tests, tools), in the map's order; saves nothing.
  void LoadSkillLevels(const std::map<EVordanSkillType, int32_t>& levels) { _skillLevels.assign(levels.begin(), levels.end()); }

  engine::Event<EVordanSkillType> OnSkillUpgradeCompleted;

 private:
  bool IsArkMode() const;
  // Replaces the type's level in place, or appends the type.
  void SetSkillLevel(EVordanSkillType skillType, int32_t level);

  // In first-insertion order (the saved list's order, then unlocks); a later level of a type
  // replaces the earlier in place.
  std::vector<std::pair<EVordanSkillType, int32_t>> _skillLevels;
  // In first-insertion order; a later row of a type replaces the earlier in place.
  std::vector<std::pair<EVordanSkillType, SkillRow>> _skillSystemData;
  std::vector<UpgradeRow> _skillUpgradeData;
  VordanUpgradeManager* _vordanUpgradeManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  SaveDataManager* _saveDataManager = nullptr;
};

}  // namespace game
