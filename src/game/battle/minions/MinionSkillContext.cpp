/*
 * Answers a minion skill's questions about cooldown, range, target and tier from the state its
 * controller puts in. SetSkillTierData stores the rarity and rows, then ChooseRows picks the rows
 * that the cooldown and radius getters read, so until it has run these give their defaults.
 * Missing data or a missing controller also leads to a default, not an error.
 */
#include "game/battle/minions/MinionSkillContext.h"

#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/minions/BaseMinionController.h"

namespace game {

MinionSkillContext::MinionSkillContext(BaseMinionController* controller, std::shared_ptr<const MinionDataSO> data,
                                       std::shared_ptr<MinionSaveData> saveData, engine::Transform* hero)
    : _controller(controller), _data(std::move(data)), _saveData(std::move(saveData)), _hero(hero) {}

engine::Transform* MinionSkillContext::Transform() const {
  BaseMinionController* controller = _controller;
  return controller != nullptr ? controller->transform() : nullptr;
}

bool MinionSkillContext::IsRental() const {
  BaseMinionController* controller = _controller;
  return controller != nullptr && controller->IsRental();
}

float MinionSkillContext::RentalAttack() const {
  BaseMinionController* controller = _controller;
  return controller != nullptr ? controller->RentalAttack() : 0.0f;
}

float MinionSkillContext::AttackCooldown() const {
  return _baseAttackData && _baseAttackData->arg1 > 0.0f ? _baseAttackData->arg1 : DefaultCooldown;
}

float MinionSkillContext::AttackRange() const { return _data && _data->range > 0.0f ? _data->range : DefaultRange; }

// LastAttackTime starts at minus the default cooldown, so at scene time 0 a 1.5 s cooldown is
// ready at once (1.5 <= 1.5), while a 2 s one waits until 0.5.
bool MinionSkillContext::IsCooldownReady() const { return AttackCooldown() <= engine::SceneTime::time() - LastAttackTime; }

float MinionSkillContext::DistanceToTarget() const {
  engine::Transform* self = Transform();
  engine::Transform* target = CurrentTarget.Get();
  // The largest float lies beyond any ordinary range, so IsTargetInRange turns false without a
  // null check of its own.
  if (self == nullptr || target == nullptr) return std::numeric_limits<float>::max();
  return (self->position() - target->position()).magnitude();
}

bool MinionSkillContext::IsTargetInRange() const { return DistanceToTarget() <= AttackRange(); }

float MinionSkillContext::SkillRadius() const {
  return _baseAttackData && _baseAttackData->arg2 > 0.0f ? _baseAttackData->arg2 : DefaultSkillRadius;
}

void MinionSkillContext::SetSkillTierData(EMinionRarity effectiveRarity, const std::vector<SkillPtr>* rows) {
  _effectiveRarity = effectiveRarity;
  // Assigning a vector from its own iterators is undefined, so passing the context's own list just
  // chooses the rows again.
  if (rows != nullptr && rows != &_unlockedSkillData) _unlockedSkillData.assign(rows->begin(), rows->end());
  ChooseRows();
}

void MinionSkillContext::ChooseRows() {
  _baseAttackData = nullptr;
  _specialSkillData = nullptr;
  _baseSpecialSkillData = nullptr;
  for (const SkillPtr& row : _unlockedSkillData) {
    if (!row) continue;
    if (row->isBaseAttack) {
      // The strict comparison lets the earlier row win a tie in rarity. Special rows follow the
      // same rule, while the base special is the one with the lowest id.
      if (!_baseAttackData || row->skillRarity > _baseAttackData->skillRarity) _baseAttackData = row;
      continue;
    }
    if (!_specialSkillData || row->skillRarity > _specialSkillData->skillRarity) _specialSkillData = row;
    if (!_baseSpecialSkillData || row->id < _baseSpecialSkillData->id) _baseSpecialSkillData = row;
  }
}

std::optional<std::vector<MinionSkillContext::SkillPtr>> MinionSkillContext::GetSkillDataByRarity(bool baseAttack) const {
  std::vector<SkillPtr> rows;
  for (const SkillPtr& row : _unlockedSkillData)
    if (row && row->isBaseAttack == baseAttack) rows.push_back(row);
  if (rows.empty()) return std::nullopt;
  return rows;
}

bool MinionSkillContext::ForEachTierRow(const std::function<void(const MinionSkillDataSO& row)>& body) const {
  bool any = false;
  for (const SkillPtr& row : _unlockedSkillData) {
    if (!row || row->isBaseAttack) continue;
    // Set before the rarity test, so true can come back even though `body` was not called for any
    // row.
    any = true;
    if (row->skillRarity <= _effectiveRarity) body(*row);
  }
  return any;
}

float MinionSkillContext::TierCooldown(float fallback) const {
  for (const SkillPtr& row : _unlockedSkillData)
    if (row && !row->isBaseAttack && row->skillRarity == EMinionRarity::Uncommon && row->skillRarity <= _effectiveRarity &&
        row->arg1 > 0.0f)
      return row->arg1;
  return fallback;
}

// Drops the shared records and references. Getters stay callable afterwards and fall back to null,
// false or defaults, while the last attack time and calculated damage keep their values.
void MinionSkillContext::Cleanup() {
  _controller = nullptr;
  _data = nullptr;
  _saveData = nullptr;
  _hero = {};
  CurrentTarget = {};
  _baseAttackData = nullptr;
  _specialSkillData = nullptr;
  _baseSpecialSkillData = nullptr;
  _skillData.clear();
  _unlockedSkillData.clear();
  _effectiveRarity = EMinionRarity::Uncommon;
}

}  // namespace game
