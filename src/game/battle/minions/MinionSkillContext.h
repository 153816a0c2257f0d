#pragma once
// The state one minion controller shares with its one skill: who the minion is, its table row and
// save record, the hero it follows, its effective rarity with the skill rows unlocked at it (and
// the base-attack, special and base-special rows chosen from them), the current target, the last
// attack time, and a string-keyed bag in which the controller hands its scene parts to the skill
// ("ProjectilePrefab", "FirePoint", "Animator", "AttackTrigger", ...). A bag value read as
// another type, or a key never set, gives the caller's default. Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/minions/EMinionRarity.h"
#include "game/data/PlainDataRecords.h"
#include "game/data/meta/MinionAssetRecords.h"
#include "game/data/meta/MinionTableRecords.h"

namespace game {

class BaseMinionController;

class MinionSkillContext {
 public:
  static constexpr float DefaultCooldown = 1.5f;
  static constexpr float DefaultRange = 10.0f;
  static constexpr float DefaultSkillRadius = 2.0f;
  using SkillPtr = std::shared_ptr<const MinionSkillDataSO>;

  MinionSkillContext(BaseMinionController* controller, std::shared_ptr<const MinionDataSO> data,
                     std::shared_ptr<MinionSaveData> saveData, engine::Transform* hero);

  BaseMinionController* Controller() const { return _controller; }
  const std::shared_ptr<const MinionDataSO>& Data() const { return _data; }
  void SetSaveData(std::shared_ptr<MinionSaveData> saveData) { _saveData = std::move(saveData); }
  const std::shared_ptr<MinionSaveData>& SaveData() const { return _saveData; }
  void SetHeroTransform(engine::Transform* hero) { _hero = engine::Ref<engine::Transform>(hero); }
  engine::Transform* HeroTransform() const { return _hero.Get(); }
  EMinionRarity EffectiveRarity() const { return _effectiveRarity; }
  std::vector<SkillPtr>& UnlockedSkillData() { return _unlockedSkillData; }
  const SkillPtr& BaseAttackData() const { return _baseAttackData; }
  const SkillPtr& SpecialSkillData() const { return _specialSkillData; }
  const SkillPtr& BaseSpecialSkillData() const { return _baseSpecialSkillData; }

  float LastAttackTime = -DefaultCooldown;
  float CalculatedDamage = 0.0f;
  engine::Ref<engine::Transform> CurrentTarget;
  bool DidExecuteSpecialSkill = false;

  // Derived values.
  engine::Transform* Transform() const;
  bool IsRental() const;
  float RentalAttack() const;
  bool HasSpecialSkill() const { return _specialSkillData != nullptr; }
  float AttackCooldown() const;
  float AttackRange() const;
  bool IsCooldownReady() const;
  float DistanceToTarget() const;
  bool IsTargetInRange() const;
  EUnitRaceType RaceType() const { return _data ? _data->raceType : EUnitRaceType::None; }
  float SkillRadius() const;

  // Stores the rarity, refills the unlocked list from `rows` (when given and not the context's own
  // list) and chooses the three rows.
  void SetSkillTierData(EMinionRarity effectiveRarity, const std::vector<SkillPtr>* rows);
  // The unlocked rows whose base-attack flag equals `baseAttack`; none when nothing matches.
  std::optional<std::vector<SkillPtr>> GetSkillDataByRarity(bool baseAttack) const;
  // Hands each special row unlocked at the effective rarity to `body`, in table order (a skill
  // reads its tier values by switching on the row's rarity); false when the minion has no special
  // row at all.
  bool ForEachTierRow(const std::function<void(const MinionSkillDataSO& row)>& body) const;
  // The first unlocked Uncommon special row's positive arg1 (the skills' own cooldown), else
  // `fallback`.
  float TierCooldown(float fallback) const;

  template <class M>
  M GetSkillData(const std::string& key, M defaultValue) const {
    auto it = _skillData.find(key);
    if (it == _skillData.end()) return defaultValue;
    if (const M* value = std::any_cast<M>(&it->second)) return *value;
    return defaultValue;
  }
  template <class M>
  void SetSkillData(const std::string& key, M value) {
    _skillData[key] = std::move(value);
  }
  bool HasSkillData(const std::string& key) const { return _skillData.count(key) != 0; }
  size_t SkillDataCount() const { return _skillData.size(); }

  void Cleanup();

 private:
  void ChooseRows();

  BaseMinionController* _controller = nullptr;  // the owner; the context lives inside it
  std::shared_ptr<const MinionDataSO> _data;
  std::shared_ptr<MinionSaveData> _saveData;
  engine::Ref<engine::Transform> _hero;
  EMinionRarity _effectiveRarity = EMinionRarity::Uncommon;
  std::vector<SkillPtr> _unlockedSkillData;
  SkillPtr _baseAttackData;
  SkillPtr _specialSkillData;
  SkillPtr _baseSpecialSkillData;
  std::map<std::string, std::any> _skillData;
};

}  // namespace game
