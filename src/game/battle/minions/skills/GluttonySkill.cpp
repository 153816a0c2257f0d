/*
 * Lifts the minion to its target, takes in the enemies around it, spits them out with damage and
 * returns to the starting point. Animation events, routed through OnAnimationEvent, trigger the
 * steps, while OnSkillUpdate does the actual moving between the points they set. The routine
 * started by OnExecute only waits for the closing event or a timeout. DoDevour fills the two
 * target lists that DoSpitAndDamage later works through. EndSequence is the common exit: it
 * releases held enemies and clears _activeContext, without which the steps do nothing.
 */
#include "game/battle/minions/skills/GluttonySkill.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/EDebuffType.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/minions/MinionSkillRegistry.h"
#include "game/battle/minions/controllers/MinionKindController.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/data/units/EnemyDataSO.h"

namespace game {

namespace {

BaseEnemyController* GluttonyEnemyOf(engine::Transform* target) {
  if (target == nullptr || target->gameObject() == nullptr) return nullptr;
  return target->gameObject()->GetComponent<BaseEnemyController>();
}

// Compares by identity, so a reference whose enemy has gone does not match a living one.
bool GluttonyContains(const std::vector<engine::Ref<BaseEnemyController>>& list, const BaseEnemyController* enemy) {
  return std::any_of(list.begin(), list.end(), [enemy](const auto& ref) { return ref.Get() == enemy; });
}

}  // namespace

void GluttonySkill::Register() {
  MinionSkillRegistry::Register(EMinionSkillType::Gluttony, [] { return std::make_unique<GluttonySkill>(); });
}

// Resolving at once lets a new config take effect on an already initialised skill; OnInitialize
// resolves again, so the config may also be set beforehand.
void GluttonySkill::SetConfig(std::shared_ptr<const MinionNomNommyConfigSO> config) {
  _config = std::move(config);
  ResolveBaseValues();
}

// Rebuilds the three values from scratch in layers: constants or config first, then the base row
// where its number is positive. An arg2 of 3 replaces the radius, while 0 leaves the earlier layer
// in force.
void GluttonySkill::ResolveBaseValues() {
  _devourRadius = _config ? _config->DefaultDevourRadius() : DEFAULT_DEVOUR_RADIUS;
  _liftDistance = _config ? _config->DefaultLiftDistance() : DEFAULT_LIFT_DISTANCE;
  _spitDamageCoef = _config ? _config->DefaultSpitDamageCoef() : DEFAULT_SPIT_COEF;
  if (_context == nullptr) return;
  if (const auto& base = _context->BaseAttackData()) {
    if (base->arg2 > 0.0f) _devourRadius = base->arg2;
    if (base->arg3 > 0.0f) _liftDistance = base->arg3;
    if (base->arg4 > 0.0f) _spitDamageCoef = base->arg4;
  }
}

void GluttonySkill::OnInitialize(MinionSkillContext& context) {
  // Enemies still held from a sequence in progress are released while the old context is still in
  // place.
  EndSequence();
  _context = &context;
  _routines.SetHost(context.Controller());
  _devouredEnemies.reserve(8);
  _damageOnlyTargets.reserve(2);
  _hitCountStaleBuffer.reserve(4);
  ResolveBaseValues();
  CacheSkillParams(context);
}

void GluttonySkill::CacheSkillParams(MinionSkillContext& context) {
  // Everything is reset first because the loop only touches tiers that have a row; otherwise
  // values from an earlier context would stay on.
  _hasUncommon = _hasRare = _hasEpic = _hasLegendary = _hasMythic = false;
  _rareSpitBonus = _epicDamageAddPercent = _epicDamageMaxPercent = _legendaryLiftBonus = _mythicHpRatioPercent = 0.0f;
  context.ForEachTierRow([&](const MinionSkillDataSO& row) {
    switch (row.skillRarity) {
      case EMinionRarity::Uncommon:
        _hasUncommon = true;
        break;
      case EMinionRarity::Rare:
        _hasRare = true;
        _rareSpitBonus = row.arg1;
        break;
      case EMinionRarity::Epic:
        _hasEpic = true;
        _epicDamageAddPercent = row.arg1;
        _epicDamageMaxPercent = row.arg2;
        break;
      case EMinionRarity::Legendary:
        _hasLegendary = true;
        _legendaryLiftBonus = row.arg1;
        break;
      case EMinionRarity::Mythic:
        _hasMythic = true;
        _mythicHpRatioPercent = row.arg1;
        break;
      default:
        break;
    }
  });
}

void GluttonySkill::OnExecute(MinionSkillContext& context, engine::Transform* target) {
  // A second call during a sequence is ignored; it would otherwise overwrite _basePosition with a
  // point in mid-air.
  if (target == nullptr || _isExecuting) return;
  _activeContext = &context;
  context.DidExecuteSpecialSkill = true;
  _isExecuting = true;
  // Remembered before the rise, as this is where DoDescend brings the minion back to.
  _basePosition = PositionOf(context);
  _isAscending = _isDescending = false;
  _finished = false;
  if (_routines.Host() == nullptr) {
    // Nothing can pace the sequence without its host; it ends at once.
    EndSequence();
    return;
  }
  _sequenceRoutine = _routines.Start([this](engine::CancellationToken token) { return ExecuteSequenceAsync(token); });
}

engine::Task<> GluttonySkill::ExecuteSequenceAsync(engine::CancellationToken token) {
  // The deadline ends the sequence even if OnSpitEnd never arrives, for instance because the
  // animation was interrupted.
  const float deadline = engine::SceneTime::time() + SequenceTimeout();
  co_await engine::WaitUntil([this, deadline] { return _finished || engine::SceneTime::time() >= deadline; }, token);
  // The attack time is stamped at the end of the sequence, and before EndSequence, which clears
  // _activeContext.
  if (_activeContext != nullptr) _activeContext->LastAttackTime = engine::SceneTime::time();
  _sequenceRoutine = 0;  // this routine is ending; EndSequence must not stop it
  EndSequence();
}

// Unknown event names are ignored. OnSpitEnd copies _isExecuting into _finished, so a stray event
// outside a sequence does not mark one as finished.
void GluttonySkill::OnAnimationEvent(const std::string& eventName) {
  if (eventName == "OnRise") DoRise();
  else if (eventName == "OnDevour") DoDevour();
  else if (eventName == "OnSpit") DoSpitAndDamage();
  else if (eventName == "OnDescend") DoDescend();
  else if (eventName == "OnSpitEnd") _finished = _isExecuting;
}

// Only records the move. The target's position is sampled once, so the minion does not follow a
// target that walks on during the ascent.
void GluttonySkill::DoRise() {
  if (_activeContext == nullptr) return;
  engine::Transform* target = _activeContext->CurrentTarget.Get();
  engine::Transform* self = _activeContext->Transform();
  if (target == nullptr || self == nullptr) return;
  _moveStartPos = self->position();
  const engine::Vector2 at = target->position();
  _moveTargetPos = {at.x, at.y + DevourTargetYOffset()};
  _moveStartTime = engine::SceneTime::time();
  _moveDuration = AscendDuration();
  _isAscending = true;
  _isDescending = false;
  if (BaseMinionController* controller = _activeContext->Controller()) controller->FaceTowards(at);
}

// Either the enemy's own immunity or the teleport flag in its data is enough; an enemy without
// data is judged by the first alone.
bool GluttonySkill::IsImmovableForDevour(const BaseEnemyController& enemy) {
  if (enemy.IsImmuneToDevour()) return true;
  const auto& data = enemy.EnemyData();
  return data != nullptr && data->isImmunTeleport;
}

// Sorts living enemies near the target into those that are swallowed and those that are only
// damaged because they cannot be moved.
void GluttonySkill::DoDevour() {
  if (_activeContext == nullptr) return;
  engine::Transform* target = _activeContext->CurrentTarget.Get();
  if (target == nullptr) return;
  _devouredEnemies.clear();
  _damageOnlyTargets.clear();
  _landingOffsets.clear();
  if (_hasEpic && !_hitCountByEnemy.empty()) {
    // Dead or vanished enemies are dropped from the hit counts. Their keys are collected first
    // because erasing inside the range loop would invalidate its iterator.
    _hitCountStaleBuffer.clear();
    for (const auto& [key, entry] : _hitCountByEnemy) {
      BaseEnemyController* enemy = entry.enemy.Get();
      if (enemy == nullptr || !enemy->IsAlive()) _hitCountStaleBuffer.push_back(key);
    }
    for (const BaseEnemyController* key : _hitCountStaleBuffer) _hitCountByEnemy.erase(key);
    _hitCountStaleBuffer.clear();
  }
  auto* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  auto place = [this](BaseEnemyController* enemy) {
    if (enemy == nullptr || !enemy->IsAlive()) return;
    if (GluttonyContains(_devouredEnemies, enemy) || GluttonyContains(_damageOnlyTargets, enemy)) return;
    (IsImmovableForDevour(*enemy) ? _damageOnlyTargets : _devouredEnemies).emplace_back(enemy);
  };
  for (BaseEnemyController* enemy : detection->GetEnemiesInRangeFromPosition(target->position(), _devourRadius, true))
    place(enemy);
  // The main target is added separately in case the range query left it out; place() discards it
  // if it is already listed.
  place(GluttonyEnemyOf(target));
  // A single immovable enemy is enough to speed up the animation for the whole sequence.
  _isFastMode = !_damageOnlyTargets.empty();
  if (_isFastMode) ApplyAnimatorSpeed(FastModeAnimSpeed());
  // The Legendary bonus is a percentage: a distance of 2 with a bonus of 50 gives 3.
  const float lift = _liftDistance * (_hasLegendary ? 1.0f + _legendaryLiftBonus / 100.0f : 1.0f);
  const float spread = SpitSpreadAngleDeg() * std::numbers::pi_v<float> / 180.0f;
  const size_t n = _devouredEnemies.size();
  engine::GameObject* spitter = _activeContext->Controller() != nullptr ? _activeContext->Controller()->gameObject() : nullptr;
  for (size_t i = 0; i < n; ++i) {
    float angle = 0.0f;
    // Spreads the landing points evenly from -spread to +spread. Three enemies at 30 degrees get
    // -30, 0 and 30; a single one gets 0, and the n > 1 test also avoids dividing by zero.
    if (n > 1 && spread > 0.0f)
      angle = 2.0f * spread * std::clamp(static_cast<float>(i) / static_cast<float>(n - 1), 0.0f, 1.0f) - spread;
    // The angle is measured from straight up, hence sine for x and cosine for y. Each offset is
    // lift long.
    const engine::Vector2 offset{lift * std::sin(angle), lift * std::cos(angle)};
    _landingOffsets.push_back(offset);
    if (BaseEnemyController* enemy = _devouredEnemies[i].Get())
      enemy->BeginDevour(SequenceTimeout(), spitter != nullptr ? spitter->transform() : nullptr, offset);
  }
}

// Releases all swallowed enemies before the first hit, then damages both lists. The lists stay
// filled until EndSequence.
void GluttonySkill::DoSpitAndDamage() {
  if (_activeContext == nullptr) return;
  MinionSkillContext& context = *_activeContext;
  if (_isFastMode) ApplyAnimatorSpeed(1.0f);
  if (_devouredEnemies.empty() && _damageOnlyTargets.empty()) return;
  for (const auto& ref : _devouredEnemies)
    if (BaseEnemyController* enemy = ref.Get()) enemy->EndDevour(SpitFlightDuration());
  const float base = _spitDamageCoef;
  const float rare = _hasRare ? _rareSpitBonus : 0.0f;
  bool bind = false;
  if (_hasUncommon) {
    auto* slots = FindBattleService<UnitSpawnManager>();
    // The bind needs both the Uncommon tier and an AirMan on the field, tested once for the whole
    // spit.
    bind = slots != nullptr && slots->GetSpawnedUnit(EUnitType::AirMan) != nullptr;
  }
  // The loops below go by index and check the current size as well, so a list that is cleared
  // during a hit ends the loop instead of leaving an invalid iterator behind.
  const size_t devoured = _devouredEnemies.size();
  const size_t damageOnly = _damageOnlyTargets.size();
  auto hit = [&](BaseEnemyController* enemy) {
    if (enemy == nullptr || !enemy->IsAlive()) return;
    float epic = 0.0f;
    if (_hasEpic) {
      int32_t previous = 0;
      auto it = _hitCountByEnemy.find(enemy);
      // The key is a bare pointer, so a count is only carried over if the reference still leads to
      // this enemy and its spawn version is unchanged. A respawned object starts again at zero.
      if (it != _hitCountByEnemy.end() && it->second.enemy.Get() == enemy && it->second.spawnVersion == enemy->SpawnVersion())
        previous = it->second.count;
      _hitCountByEnemy[enemy] = {engine::Ref<BaseEnemyController>(enemy), previous + 1, enemy->SpawnVersion()};
      // The bonus grows with earlier hits only. With base 500, 20 percent per hit and a maximum of
      // 100, the first hit adds 0, the third 200, and from the sixth on it stays at 500.
      epic = base * std::min(_epicDamageAddPercent * static_cast<float>(previous), _epicDamageMaxPercent) / 100.0f;
    }
    float damage = CalculateDamageResultWithCoefficient(context, base + rare + epic, {}, 0.0f, SPIT_CRIT_MULTIPLIER).finalDamage;
    // Added to the finished damage, so the critical multiplier does not affect it. At 10 percent,
    // an enemy with 300 health left takes 30 more.
    if (_hasMythic && enemy->CurrentHealth > 0.0f) damage += _mythicHpRatioPercent / 100.0f * enemy->CurrentHealth;
    // The damage may remove the enemy, so it is looked up again through this reference; afterwards
    // the old pointer serves only as a map key.
    engine::Ref<BaseEnemyController> alive(enemy);
    ApplySingleDamage(enemy->transform(), damage, context.RaceType(), context, true);
    BaseEnemyController* after = alive.Get();
    // Only survivors are bound. Immunity to devouring prevents it, but an enemy that is immovable
    // merely through its teleport flag can be bound.
    if (bind && after != nullptr && after->IsAlive() && !after->IsImmuneToDevour())
      after->ApplyDebuff(EDebuffType::Bind, 1.0f, 1, 0.0f, nullptr, std::nullopt, 1.0f);
    if (_hasEpic && (after == nullptr || !after->IsAlive())) _hitCountByEnemy.erase(enemy);
  };
  for (size_t i = 0; i < devoured && i < _devouredEnemies.size(); ++i) hit(_devouredEnemies[i].Get());
  for (size_t i = 0; i < damageOnly && i < _damageOnlyTargets.size(); ++i) hit(_damageOnlyTargets[i].Get());
}

void GluttonySkill::DoDescend() {
  if (_activeContext == nullptr) return;
  engine::Transform* self = _activeContext->Transform();
  if (self == nullptr) return;
  // Starts from wherever the minion is now, so a rise that has not finished passes into the
  // descent without a jump.
  _moveStartPos = self->position();
  _moveTargetPos = _basePosition;
  _moveStartTime = engine::SceneTime::time();
  _moveDuration = DescendDuration();
  _isDescending = true;
  _isAscending = false;
}

void GluttonySkill::OnSkillUpdate(MinionSkillContext& context) {
  if (!_isAscending && !_isDescending) return;
  engine::Transform* self = context.Transform();
  if (self == nullptr) return;
  const float elapsed = engine::SceneTime::time() - _moveStartTime;
  // A duration of zero or less jumps straight to the goal and keeps the division below from being
  // reached. Setting the goal itself also leaves no rounding error at the end.
  if (_moveDuration <= 0.0f || elapsed >= _moveDuration) {
    self->SetPosition(_moveTargetPos);
    _isAscending = _isDescending = false;
    return;
  }
  // Linear movement: 0.2 s into a 0.5 s move gives t = 0.4, two fifths of the way.
  const float t = std::clamp(elapsed / _moveDuration, 0.0f, 1.0f);
  self->SetPosition(_moveStartPos + (_moveTargetPos - _moveStartPos) * t);
}

void GluttonySkill::ApplyAnimatorSpeed(float speed) {
  if (_activeContext == nullptr) return;
  // The speed is changed only on a controller whose default skill is Gluttony; for others the call
  // has no effect.
  if (auto* kind = dynamic_cast<MinionKindController*>(_activeContext->Controller());
      kind != nullptr && kind->Kind().defaultSkill == EMinionSkillType::Gluttony)
    kind->SetAnimatorSpeed(speed);
}

// May be called when nothing is running. The animator speed has to be restored before
// _activeContext is cleared, because ApplyAnimatorSpeed goes through it.
void GluttonySkill::EndSequence() {
  _isExecuting = _isAscending = _isDescending = false;
  if (_isFastMode) {
    ApplyAnimatorSpeed(1.0f);
    _isFastMode = false;
  }
  // If the sequence ends before the spit, this is what releases the swallowed enemies, with no
  // flight time.
  for (const auto& ref : _devouredEnemies)
    if (BaseEnemyController* enemy = ref.Get()) enemy->EndDevour(0.0f);
  _devouredEnemies.clear();
  _damageOnlyTargets.clear();
  _activeContext = nullptr;
  _finished = false;
  if (_sequenceRoutine != 0) {
    const int32_t routine = _sequenceRoutine;
    // The id is cleared before Stop, so a nested call to EndSequence would not try to stop the
    // same routine twice.
    _sequenceRoutine = 0;
    _routines.Stop(routine);
  }
}

void GluttonySkill::OnCleanup() {
  EndSequence();
  _routines.StopAll();
  _routines.SetHost(nullptr);
  // Hit counts outlive single sequences, which lets the Epic bonus build up from one to the next;
  // they are dropped as a whole only here.
  _hitCountByEnemy.clear();
  _hitCountStaleBuffer.clear();
}

}  // namespace game
