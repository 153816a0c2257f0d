/*
 * Runs a minion from one row of constants, _kind, with values from its table row _data when there
 * is one. GetSkillType and ConfigureSkill choose the skill and fill its context, OnInitialized
 * places the minion, FindTarget finds an enemy, and PerformAttack makes the attack the kind row
 * names through Shoot or DirectHit. Kinds that search from the Vordan keep it in _cachedVordan,
 * which OnInitialized fills, GetVordanPosition renews and OnReturnToPool clears. The registry
 * creates controllers by class name, and the forwarder passes animation events to the controller.
 */
#include "game/battle/minions/controllers/MinionKindController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/minions/MinionProjectile.h"
#include "game/battle/minions/skills/GluttonySkill.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/vordan/BaseSystemManager.h"

namespace game {

namespace {

BaseEnemyController* EnemyOf(engine::Transform* target) {
  if (target == nullptr || target->gameObject() == nullptr) return nullptr;
  return target->gameObject()->GetComponent<BaseEnemyController>();
}

}  // namespace

// The map is built on the first call, so a kind file can register during static initialisation
// whatever order the files are initialised in. Registering a name again replaces its earlier
// adder.
std::map<std::string, MinionControllerRegistry::Adder>& MinionControllerRegistry::Table() {
  static std::map<std::string, Adder> table;
  return table;
}

// The name must match exactly, case included. An unknown name returns null and leaves the object
// without a new component.
MinionKindController* MinionControllerRegistry::Add(std::string_view className, engine::GameObject& object) {
  auto it = Table().find(std::string(className));
  return it == Table().end() ? nullptr : it->second(object);
}

// A skill type in the table row wins, and a row that says None gives the kind's default. Without a
// row the result is None unless the kind sets defaultSkillWithoutRow: the zealot then has no
// skill, while the devouring minion keeps Gluttony.
EMinionSkillType MinionKindController::GetSkillType() const {
  if (_data && _data->skillType != EMinionSkillType::None) return _data->skillType;
  if (!_data && !_kind.defaultSkillWithoutRow) return EMinionSkillType::None;
  return _kind.defaultSkill;
}

// Hands over just the parts that are both named in the kind's mask and set on this minion. A part
// left out keeps its key unset, so a skill reading it gets its own default. The key names and
// value types must match what the skills ask for, as BattlecruiserMissileSkill does with
// "FirePoint".
void MinionKindController::ConfigureSkill(IMinionSkill& skill, MinionSkillContext& context) {
  BaseMinionController::ConfigureSkill(skill, context);
  const uint32_t keys = _kind.keys;
  auto transformKey = [&](uint32_t key, const char* name, const engine::Ref<engine::Transform>& part) {
    if ((keys & key) != 0 && part) context.SetSkillData(name, part);
  };
  auto templateKey = [&](uint32_t key, const char* name, const std::shared_ptr<const engine::GameObjectTemplate>& part) {
    if ((keys & key) != 0 && part) context.SetSkillData(name, part);
  };
  templateKey(KeyProjectilePrefab, "ProjectilePrefab", _projectilePrefab);
  templateKey(KeySkillProjectilePrefab, "SkillProjectilePrefab", _skillProjectilePrefab);
  templateKey(KeySplitProjectilePrefab, "SplitProjectilePrefab", _splitProjectilePrefab);
  templateKey(KeyAreaEffectPrefab, "AreaEffectPrefab", _areaEffectPrefab);
  transformKey(KeyFirePoint, "FirePoint", _firePoint);
  transformKey(KeySkillFirePoint, "SkillFirePoint", _skillFirePoint);
  transformKey(KeyAttackPoint, "AttackPoint", _attackPoint);
  transformKey(KeyShieldAttackPoint, "ShieldAttackPoint", _shieldAttackPoint);
  if ((keys & KeyRepairEffect) != 0 && _repairEffect) context.SetSkillData("RepairEffect", _repairEffect);
  if ((keys & KeyDarkConfig) != 0 && _darkConfig) context.SetSkillData("DarkConfig", _darkConfig);
  // This configuration bypasses the context and the key mask, and is passed on even when it is
  // null.
  if (auto* gluttony = dynamic_cast<GluttonySkill*>(&skill)) gluttony->SetConfig(_nomNommyConfig);
  // These three bits are read from animatorKeys alone; setting them in keys has no effect.
  if (_animator) {
    const uint32_t withAnimator = _kind.animatorKeys;
    if ((withAnimator & KeyAnimator) != 0) context.SetSkillData("Animator", _animator);
    if ((withAnimator & KeyAttackTrigger) != 0) context.SetSkillData("AttackTrigger", AnimParamAttack());
    if ((withAnimator & KeySkillTrigger) != 0) context.SetSkillData("SkillTrigger", AnimParamSkill());
  }
  if ((keys & KeyAreaEffectPrefab) != 0) {
    engine::Log::Info("[Minion_Medic] ConfigureSkill 호출됨. _areaEffectPrefab: " +
              (_areaEffectPrefab ? _areaEffectPrefab->name() : std::string("null")));
    if (_areaEffectPrefab) engine::Log::Info("[Minion_Medic] AreaEffectPrefab 설정 완료: " + _areaEffectPrefab->name());
    else engine::Log::Warning("[Minion_Medic] _areaEffectPrefab이 null입니다! 인스펙터에서 할당해주세요.");
  }
}

void MinionKindController::OnInitialized() {
  BaseMinionController::OnInitialized();
  if (_kind.extraY != 0.0f) {
    engine::Vector2 position = transform()->position();
    // Position and target offset rise together: with extraY 0.5, a spawn at y 2 moves to 2.5 and
    // an offset of 1 becomes 1.5.
    transform()->SetPosition({position.x, position.y + _kind.extraY});
    _targetOffset.y += _kind.extraY;
  }
  // Comes after extraY and replaces the height outright, keeping x: a spawn at (3, 1) with FLOOR_Y
  // ends at (3, -5.24).
  if (_kind.floorY) {
    const engine::Vector2 position = transform()->position();
    transform()->SetPosition({position.x, *_kind.floorY});
  }
  if (_kind.searchesFromVordan) {
    auto* bases = FindBattleService<BaseSystemManager>();
    _cachedVordan = engine::Ref<BaseController>(bases != nullptr ? bases->CurrentBase() : nullptr);
  }
}

engine::Vector2 MinionKindController::GetVordanPosition() {
  BaseController* vordan = _cachedVordan.Get();
  if (vordan == nullptr || !vordan->IsAlive()) {
    auto* bases = FindBattleService<BaseSystemManager>();
    BaseController* current = bases != nullptr ? bases->CurrentBase() : nullptr;
    // A null answer does not overwrite the cache, so a dead Vordan that still exists keeps giving
    // its position until a new one appears.
    if (current != nullptr) _cachedVordan = engine::Ref<BaseController>(current);
    vordan = _cachedVordan.Get();
  }
  return vordan != nullptr ? vordan->transform()->position() : transform()->position();
}

// The range is measured around the Vordan, not around the minion. With a table range of 0 the
// devouring minion searches within 6, while the spear minion keeps the 0.
engine::Transform* MinionKindController::FindTarget() {
  if (!_kind.searchesFromVordan) return BaseMinionController::FindTarget();
  auto* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return nullptr;
  float range = _data ? _data->range : _kind.rangeWithoutRow;
  // Written as a negated comparison so that NaN also takes the fallback.
  if (_kind.rangeFallbackWhenNotPositive && !(range > 0.0f)) range = _kind.rangeWithoutRow;
  BaseEnemyController* enemy = detection->GetNearestEnemyFromPosition(GetVordanPosition(), range, false);
  if (enemy == nullptr) return nullptr;
  if (_kind.rangeFallbackWhenNotPositive && !enemy->IsAlive()) return nullptr;
  return enemy->transform();
}

// Returns true only when damage was dealt. A target without an enemy component, a dead enemy and,
// on request, a stealthed one are refused before any damage is calculated.
bool MinionKindController::DirectHit(engine::Transform* target, bool skipStealthed) {
  BaseEnemyController* enemy = EnemyOf(target);
  if (enemy == nullptr || !enemy->IsAlive() || (skipStealthed && enemy->IsStealthed())) return false;
  const EUnitRaceType race = _data ? _data->raceType : _kind.raceWithoutRow;
  enemy->TakeDamage(CalculateDamage(), race, MinionStatKey(), transform()->position());
  return true;
}

// The target must not be null, which PerformAttack checks first. Without a fire point the shot
// leaves from the minion itself.
void MinionKindController::Shoot(engine::Transform* target, bool straight, int32_t pierce) {
  engine::Transform* muzzle = _firePoint ? _firePoint.Get() : transform();
  const engine::Vector2 from = muzzle->position();
  const EUnitRaceType race = _data ? _data->raceType : _kind.raceWithoutRow;
  MinionProjectile* shot = nullptr;
  if (straight) {
    const engine::Vector2 offset = target->position() - from;
    // A target on top of the muzzle has no usable direction, so the shot gets a zero vector
    // instead of a division by almost nothing. An offset of (3, 4) gives (0.6, 0.8).
    const engine::Vector2 direction = offset.magnitude() > 1e-5f ? offset.normalized() : engine::Vector2{};
    shot = MinionProjectile::FireStraight(_projectilePrefab, from, direction, CalculateDamage(), race, MinionStatKey());
  } else {
    shot = MinionProjectile::Fire(_projectilePrefab, from, target, CalculateDamage(), race, MinionStatKey());
  }
  if (shot != nullptr && pierce != 0) shot->SetPierce(pierce);
}

// Leaving the switch with break leads on to the "Attack" trigger, while the returns for None and
// for an ignored stealthed target skip it.
void MinionKindController::PerformAttack(engine::Transform* target) {
  if (target == nullptr) return;
  switch (_kind.fallback) {
    case MinionFallbackAttack::None:
      return;
    case MinionFallbackAttack::TriggerOnly:
      break;
    case MinionFallbackAttack::DirectHit:
      DirectHit(target, _kind.directHitSkipsStealthed);
      break;
    case MinionFallbackAttack::Homing:
    case MinionFallbackAttack::Straight:
    case MinionFallbackAttack::Piercing: {
      BaseEnemyController* enemy = EnemyOf(target);
      if (_kind.ignoresStealthedTarget && enemy != nullptr && enemy->IsStealthed()) return;
      if (_projectilePrefab) {
        Shoot(target, _kind.fallback != MinionFallbackAttack::Homing,
              _kind.fallback == MinionFallbackAttack::Piercing ? -1 : 0);
      } else {
        DirectHit(target, _kind.directHitSkipsStealthed);
      }
      break;
    }
  }
  if ((_kind.triggerAfterAttack || _kind.fallback == MinionFallbackAttack::TriggerOnly) && _animator)
    _animator.Get()->SetTrigger(AnimParamAttack());
}

void MinionKindController::PlayAttackSound() {
  if (_kind.silentAttack) return;
  BaseMinionController::PlayAttackSound();
}

void MinionKindController::OnReturnToPool() {
  BaseMinionController::OnReturnToPool();
  // A pooled minion used again must not aim from the Vordan of its earlier use.
  _cachedVordan = {};
}

void MinionKindController::SetAnimatorSpeed(float speed) {
  // At speed 0 the animation would stand still and its later events would not come, so 0 and
  // negative speeds become 0.01.
  if (engine::Animator* animator = _animator.Get()) animator->SetSpeed(std::max(0.01f, speed));
}

void MinionKindController::PlaySkillAnimation() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(AnimParamSkill());
}

// ------------------------------------------------------------------ forwarders

void MinionAnimEventForwarder::Awake() {
  _controller = engine::Ref<MinionKindController>(GetComponentInParent<MinionKindController>(true));
  // Each binding copies the name, because the list returned by EventNames is gone after the loop.
  // EventNames is pure virtual, so this cannot move into the constructor.
  for (const std::string& name : EventNames())
    BindAnimationEvent(name, [this, name](const engine::AnimationEvent&) { Forward(name); });
}

void MinionAnimEventForwarder::Forward(const std::string& eventName) {
  if (MinionKindController* controller = _controller.Get()) controller->OnAnimationEventNamed(eventName);
}

}  // namespace game
