/*
 * Lets one enemy swallow nearby virus enemies and grow stronger in reach and size with each.
 * Update collects the targets in reach at a fixed interval and hands them one by one to
 * AbsorbEnemy, which moves the experience over, kills the target and plays the effect. The
 * absorption count is the shared state: the reach, the scale and the follow object's position are
 * all computed from it, so Reset undoes the growth by putting the count and the initial scale
 * back.
 */
#include "game/battle/enemy_skills/spawn/VirusAbsorptionSkill.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/battle/damage/EffectInstance.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/data/units/EnemyDataSO.h"

namespace game {

REGISTER_ENEMY_SKILL(VirusAbsorption);

namespace {

constexpr int32_t kBossFragmentIDs[] = {193011, 193012, 193013};

}  // namespace

// Falls back to the owner's own transform when the template has no skill object, so the result is
// null just when there is no owner.
engine::Transform* VirusAbsorptionSkill::GrowingTransform() const {
  const BaseEnemyController* owner = Owner();
  if (owner == nullptr) return nullptr;
  if (engine::GameObject* shown = owner->_virusAbsorptionSkillObject.Get()) return shown->transform();
  return owner->transform();
}

void VirusAbsorptionSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  // Taken before any growth; later scales are multiples of it and Reset restores it.
  if (engine::Transform* grown = GrowingTransform()) _initialScale = grown->localScale();
  _absorptionCount = 0;
  _contactDistance = BASE_CONTACT_DISTANCE;
  _absorptionCheckTimer = 0.0f;
  _hasManager = GetEnemyManager() != nullptr;
  _absorptionBuffer.reserve(8);
}

void VirusAbsorptionSkill::Reset() {
  if (engine::Transform* grown = GrowingTransform()) grown->SetLocalScale(_initialScale);
  _absorptionCount = 0;
  // Runs after the count is cleared, since the position is computed from the count; at 0 the
  // follow object goes back to its starting place.
  UpdateFollowPosition();
  _hasManager = false;
  _absorptionCheckTimer = 0.0f;
  _contactDistance = BASE_CONTACT_DISTANCE;
}

void VirusAbsorptionSkill::Cleanup() {
  // Reset reaches the scaled object and the follow object through Owner(), so it runs before the
  // base cleanup.
  Reset();
  BaseEnemySkill::Cleanup();
}

void VirusAbsorptionSkill::Update() {
  BaseEnemyController* owner = Owner();
  if (!IsOwnerAlive() || owner == nullptr || _absorptionCount >= MAX_ABSORPTIONS || !_hasManager) return;
  EnemyManager* enemies = GetEnemyManager();
  if (enemies == nullptr) return;
  _absorptionCheckTimer += engine::Time::deltaTime();
  if (_absorptionCheckTimer < CHECK_INTERVAL) return;
  _absorptionCheckTimer = 0.0f;
  _absorptionBuffer.clear();
  const engine::Vector2 here = owner->Position();
  for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
    if (IsValidAbsorptionTarget(enemy) && (enemy->Position() - here).magnitude() <= _contactDistance) {
      _absorptionBuffer.push_back(enemy);
    }
  }
  // Swallowing kills, and a death changes the manager's list: work on the collected copy.
  const std::vector<BaseEnemyController*> found = std::move(_absorptionBuffer);
  _absorptionBuffer.clear();
  // The limit can be reached in the middle of a pass, so it is tested again before each target.
  // Reach gained in this loop counts from the next check on, because the targets are already
  // chosen.
  for (BaseEnemyController* enemy : found) {
    if (_absorptionCount >= MAX_ABSORPTIONS || !IsOwnerAlive()) break;
    AbsorbEnemy(enemy);
  }
}

bool VirusAbsorptionSkill::IsValidAbsorptionTarget(const BaseEnemyController* enemy) const {
  if (enemy == nullptr || enemy == Owner() || !enemy->IsAlive() || enemy->IsBeingDestroyed() || enemy->IsDevoured()) {
    return false;
  }
  const auto& row = enemy->EnemyData();
  if (!row || row->typeName != EEnemyRaceType::Virus || row->enemyType != EEnemyType::Normal) return false;
  // The boss fragments are kept out by id, since the race and type tests above would let through a
  // fragment whose row says Virus and Normal.
  if (std::find(std::begin(kBossFragmentIDs), std::end(kBossFragmentIDs), enemy->EnemyID()) != std::end(kBossFragmentIDs)) {
    return false;
  }
  return !enemy->IsChromosomeCrossPairMergeMain() && !enemy->IsChromosomeFollower();
}

// The reach follows the capped count: from 3 a gain of 2 gives 5, share 0.5 and reach 1.95; from 8
// a gain of 5 stops at 10 and reach 2.6.
void VirusAbsorptionSkill::AddAbsorptions(int32_t count) {
  _absorptionCount = std::min(MAX_ABSORPTIONS, _absorptionCount + count);
  const float share = std::min(1.0f, static_cast<float>(_absorptionCount) / static_cast<float>(MAX_ABSORPTIONS));
  _contactDistance = BASE_CONTACT_DISTANCE * (1.0f + share);
}

void VirusAbsorptionSkill::AbsorbEnemy(BaseEnemyController* target) {
  BaseEnemyController* owner = Owner();
  if (owner == nullptr || target == nullptr || !target->IsAlive() || _absorptionCount >= MAX_ABSORPTIONS) return;
  const int32_t gained = target->ExtraExpCount + 1;
  AddAbsorptions(gained);
  // Switched off before Die, so the experience that goes to the owner is not granted a second time
  // by the death.
  target->SetExperienceGrant(false);
  owner->AddExtraExp(gained);
  BaseEnemyController* follower = target->GetChromosomeMovePartner();
  if (follower != nullptr && follower->IsAlive() && follower->IsChromosomeFollower() &&
      _absorptionCount < MAX_ABSORPTIONS) {
    AddAbsorptions(1);
    follower->SetExperienceGrant(false);
    owner->AddExtraExp(1);
  }
  if (engine::GameObject* shown = owner->_virusAbsorptionSkillObject.Get()) {
    // Scaled from the initial size, so the growth adds up and does not compound: with Arg1 10 and
    // 5 absorptions the object is 1.5 times its initial size.
    shown->transform()->SetLocalScale(_initialScale * (1.0f + Arg1() * static_cast<float>(_absorptionCount) / 100.0f));
  }
  UpdateFollowPosition();
  // Both points are read before Die and captured by value, so the effect does not depend on the
  // target afterwards. It flies to where the holder stood at this moment.
  const engine::Vector2 start = target->Position();
  const engine::Vector2 end = GrowingTransform()->position();
  target->Die();
  enemyeffects::Play(
      [start](EffectManager& effects) {
        return effects.PlayEffectWithDurationAsync(EEffectType::VFX_Virus_Elite1_Absorption, engine::Vector3(start),
                                                   EFFECT_SECONDS);
      },
      "바이러스 흡수 이펙트 재생 실패: ",
      [end](EffectInstance* effect) {
        if (auto flight = engine::Tweens::Move(effect->transform(), end, EFFECT_SECONDS)) flight->SetEase(engine::Ease::InQuad);
      });
}

void VirusAbsorptionSkill::UpdateFollowPosition() {
  const BaseEnemyController* owner = Owner();
  engine::GameObject* follow = owner != nullptr ? owner->_virusAbsorptionFollowObject.Get() : nullptr;
  if (follow == nullptr) return;
  // Linear between the two local positions: 5 of 10 absorptions give t 0.5 and the point (-1.0475,
  // 1.2115).
  const float t = std::clamp(static_cast<float>(_absorptionCount) / static_cast<float>(MAX_ABSORPTIONS), 0.0f, 1.0f);
  follow->transform()->SetLocalPosition(FOLLOW_INITIAL_LOCAL_POS + (FOLLOW_TARGET_LOCAL_POS - FOLLOW_INITIAL_LOCAL_POS) * t);
}

}  // namespace game
