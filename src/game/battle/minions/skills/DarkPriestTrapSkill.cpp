/*
 * Runs a chain of traps that can lay further traps: OnExecute lays the main one, and the callbacks
 * SpawnTrap hangs on it lead to explosion damage, confusion, split launches and apostle
 * follow-ups, which come back to SpawnTrap. OnInitialize must run first, since it reads the tier
 * values and stores the context that callbacks and routines use later. ResolveConfig must then
 * succeed before a trap can be laid. The `small` flag and the spawn source keep the chain finite.
 * Traps can outlive the skill, so their callbacks test `_life` before touching any member, and
 * OnCleanup clears `_context` to make late calls do nothing.
 */
#include "game/battle/minions/skills/DarkPriestTrapSkill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/EDebuffType.h"
#include "game/battle/damage/EffectInstance.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/minions/MinionSkillRegistry.h"
#include "game/battle/minions/skills/MinionDarkTrapComponent.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/pools/ObjectPoolManager.h"

namespace game {

namespace {

// A uniformly random point inside the circle of `radius` around the origin.
engine::Vector2 TrapInsideCircle(engine::Random& random, float radius) {
  // The square root spreads points evenly over the area; without it they would crowd the centre.
  // With radius 2 a roll of 0.25 gives r = 1, so a quarter of the points fall in the inner quarter
  // of the area.
  const float r = std::sqrt(random.Value()) * radius;
  const float angle = random.Value() * 2.0f * std::numbers::pi_v<float>;
  return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace

// LaunchSplitTraps takes these from the front, so a split count of 2 uses right and left. Its cap
// of 4 must match this array's length.
const engine::Vector2 DarkPriestTrapSkill::SPLIT_DIRECTIONS[4] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};

void DarkPriestTrapSkill::Register() {
  MinionSkillRegistry::Register(EMinionSkillType::DarkPriestTrap, [] { return std::make_unique<DarkPriestTrapSkill>(); });
}

// The key and the stored pointer type must both match what ResolveConfig asks for.
void DarkPriestTrapSkill::SetDarkConfig(MinionSkillContext& context, std::shared_ptr<const MinionDarkConfigSO> config) {
  context.SetSkillData("DarkConfig", std::move(config));
}

// Starts from a blank state, so it can run again on the same object: old routines are stopped
// before their host and values change. Without base data the cooldown stays 0, and OnCanExecute
// then refuses every trap.
void DarkPriestTrapSkill::OnInitialize(MinionSkillContext& context) {
  _routines.StopAll();
  _apostleTimers.clear();
  _routines.SetHost(context.Controller());
  // Kept as a raw pointer because trap callbacks and routines receive no context of their own; it
  // has to stay valid until OnCleanup clears it.
  _context = &context;
  const auto& base = context.BaseAttackData();
  _spawnCooldown = base ? base->arg1 : 0.0f;
  _trapLifetime = base ? base->arg2 : 0.0f;
  _baseDamageCoef = base ? base->arg3 : 0.0f;
  _baseDetectionRadius = base ? base->arg4 : 0.0f;
  _baseExplosionRadius = base ? base->arg5 : 0.0f;
  // Cleared before the tier rows are read, so a tier with no row this time does not keep values
  // from an earlier initialization.
  _hasUncommon = _hasRare = _hasEpic = _hasLegendary = _hasMythic = false;
  _confuseChance = _apostleSpawnDelay = _splitOffset = _legendaryConfuseChanceBonus = _legendarySpeedBonusPercent = 0.0f;
  _rangeMultiplier = 1.0f;
  context.ForEachTierRow([&](const MinionSkillDataSO& row) {
    switch (row.skillRarity) {
      case EMinionRarity::Uncommon:
        _hasUncommon = true;
        _confuseChance = row.arg1;
        _apostleSpawnDelay = row.arg2;
        break;
      case EMinionRarity::Rare:
        _hasRare = true;
        // The row holds a percentage: 20 gives a multiplier of 1.2, applied to the detection,
        // explosion and collision distances and to the explosion effect.
        _rangeMultiplier = 1.0f + row.arg1 / 100.0f;
        break;
      case EMinionRarity::Epic:
        _hasEpic = true;
        _splitOffset = row.arg1;
        break;
      case EMinionRarity::Legendary:
        _hasLegendary = true;
        _legendaryConfuseChanceBonus = row.arg1;
        _legendarySpeedBonusPercent = row.arg2;
        break;
      case EMinionRarity::Mythic:
        _hasMythic = true;
        break;
      default:
        break;
    }
  });
  // Counting from now makes the first trap wait a full cooldown too.
  _lastSpawnTime = engine::SceneTime::time();
}

// A missing configuration is looked up again on each call, but one that was found is held with its
// template until OnCleanup. A configuration set in between therefore takes effect only after
// cleanup.
bool DarkPriestTrapSkill::ResolveConfig(MinionSkillContext& context) {
  if (!_config) {
    _config = context.GetSkillData<std::shared_ptr<const MinionDarkConfigSO>>("DarkConfig", nullptr);
    _trapPrefab = _config && !_config->TrapPrefab().empty() ? engine::Templates::Find(_config->TrapPrefab()) : nullptr;
  }
  return _config && _trapPrefab;
}

bool DarkPriestTrapSkill::OnCanExecute(MinionSkillContext& context) {
  // Written as a negated comparison so that a NaN cooldown is refused along with zero and negative
  // ones.
  if (!ResolveConfig(context) || !(_spawnCooldown > 0.0f)) return false;
  return _spawnCooldown <= engine::SceneTime::time() - _lastSpawnTime;
}

// The target is ignored, as PickRandomSpawnPosition makes its own choice. The cooldown restarts
// even when SpawnTrap returns null.
void DarkPriestTrapSkill::OnExecute(MinionSkillContext& context, engine::Transform*) {
  SpawnTrap(context, PickRandomSpawnPosition(context), false, ESpawnSource::Main);
  _lastSpawnTime = engine::SceneTime::time();
}

// Gathers candidates in a shared buffer to avoid a new vector per call, and empties it before
// returning so no enemy pointers linger there. Returns null when nobody alive is in range.
BaseEnemyController* DarkPriestTrapSkill::PickRandomEnemyInRange(engine::Vector2 origin, float range) {
  std::vector<BaseEnemyController*>& picks = MinionDarkTrapComponent::SharedEnemies(MinionDarkTrapComponent::EBuffer::Pick);
  picks.clear();
  for (const engine::PhysicsShape& shape : physics::LowLevelPhysicsHelper::OverlapCircle(
           engine::PhysicsWorld::Default(), origin, range, physics::PhysicsLayerMapping::HitEnemyFilter)) {
    auto* enemy = physics::LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    // The overlap yields shapes, not enemies; skipping duplicates keeps an enemy with several
    // shapes from being likelier to be picked.
    if (enemy != nullptr && enemy->IsAlive() && std::find(picks.begin(), picks.end(), enemy) == picks.end())
      picks.push_back(enemy);
  }
  BaseEnemyController* chosen = nullptr;
  if (!picks.empty())
    chosen = picks[static_cast<size_t>(BaseMinionController::MinionRandom().Range(0, static_cast<int32_t>(picks.size())))];
  picks.clear();
  return chosen;
}

// Tries three ways in turn: beside a random enemy, at a random point in range, then in a random
// direction at a fixed distance. The minimum distance from the minion does not apply beside an
// enemy, and clamping may shorten it in the other two cases.
engine::Vector2 DarkPriestTrapSkill::PickRandomSpawnPosition(MinionSkillContext& context) {
  const engine::Vector2 origin = PositionOf(context);
  const float range = context.AttackRange();
  const float minDistance = _config ? _config->SpawnAreaMinDistance() : FALLBACK_MIN_DISTANCE;
  engine::Random& random = BaseMinionController::MinionRandom();
  if (BaseEnemyController* enemy = PickRandomEnemyInRange(origin, range)) {
    float nearRadius = _config ? _config->SpawnNearEnemyRadius() : FALLBACK_NEAR_ENEMY_RADIUS;
    if (nearRadius < 0.0f) nearRadius = 0.0f;
    return ClampToValidArea(context, enemy->Position() + TrapInsideCircle(random, nearRadius));
  }
  // Redraws points that land too close. With range 4 and minimum 1 a draw fails one time in 16, so
  // four tries nearly always suffice; the limit guards against a minimum near or above the range.
  for (int32_t i = 0; i < SPAWN_TRIES; ++i) {
    const engine::Vector2 offset = TrapInsideCircle(random, range);
    if (offset.magnitude() >= minDistance) return ClampToValidArea(context, origin + offset);
  }
  engine::Vector2 direction = TrapInsideCircle(random, 1.0f);
  const float length = direction.magnitude();
  // A draw almost at the centre has no usable direction and would divide by about zero, so it
  // becomes straight up.
  direction = length > 0.00001f ? direction * (1.0f / length) : engine::Vector2{0.0f, 1.0f};
  return ClampToValidArea(context, origin + direction * std::max(minDistance, range * 0.5f));
}

// Works in world coordinates. The top edge comes from the attack range, not the configuration:
// with MinY -3 and range 5, y stays within -3 to 5. Both upper bounds are raised to at least the
// lower one because std::clamp is undefined otherwise.
engine::Vector2 DarkPriestTrapSkill::ClampToValidArea(MinionSkillContext& context, engine::Vector2 position) const {
  if (!_config) return position;
  const float maxY = std::max(_config->MinY(), context.AttackRange());
  return {std::clamp(position.x, _config->MinX(), std::max(_config->MinX(), _config->MaxX())),
          std::clamp(position.y, _config->MinY(), maxY)};
}

// Returns null when the configuration, template, pool manager, pool or trap is unavailable. Traps
// are pooled, so all three callbacks are assigned on each spawn, replacing those of an earlier
// use.
MinionDarkTrapComponent* DarkPriestTrapSkill::SpawnTrap(MinionSkillContext&, engine::Vector2 position, bool small,
                                                        ESpawnSource source) {
  if (!_trapPrefab || !_config) return nullptr;
  auto* pools = FindBattleService<ObjectPoolManager>();
  if (pools == nullptr) return nullptr;
  auto pool = pools->GetPool<MinionDarkTrapComponent>(_trapPrefab);
  MinionDarkTrapComponent* trap = pool ? pool->Spawn() : nullptr;
  if (trap == nullptr) return nullptr;
  const float s = small ? _config->SplitChildScale() : 1.0f;
  trap->transform()->SetPosition(position);
  // Size and range bonus multiply: a base radius of 2 with child scale 0.5 and multiplier 1.2
  // gives 1.2.
  trap->Initialize(_config->ActivationDelay(), _trapLifetime, s * _baseDetectionRadius * _rangeMultiplier,
                   s * _baseExplosionRadius * _rangeMultiplier, s, _config->DetectionPollInterval(),
                   _config->TrapMoveSpeed(), s * _config->CollisionThreshold() * _rangeMultiplier, _config->DrawGizmos(),
                   _config->DetectionColor(), _config->ExplosionColor());
  // Small traps never split, which ends the chain after one generation. An apostle trap is full
  // size, so it may split, but it never sends another apostle.
  const bool canSplit = !small && _hasEpic;
  const bool apostleEligible = !small && source != ESpawnSource::Apostle && _hasUncommon && _apostleSpawnDelay > 0.0f;
  // The skill holds the sole lasting shared pointer, so this expires with it. Each callback must
  // check it before reading a member, since `this` may already be gone.
  std::weak_ptr<int> life = _life;
  trap->OnActivated = [this, life, apostleEligible](MinionDarkTrapComponent* armed) {
    if (life.expired() || _context == nullptr || !apostleEligible) return;
    auto* slots = FindBattleService<UnitSpawnManager>();
    // The Templer is looked for at the moment of arming; leaving the field later does not cancel a
    // follow-up already scheduled.
    if (slots != nullptr && slots->GetSpawnedUnit(EUnitType::Templer) != nullptr) ScheduleApostle(armed);
  };
  trap->OnExploded = [this, life, s, small, canSplit](engine::Vector2 at, const std::vector<BaseEnemyController*>& caught,
                                                      MinionDarkTrapComponent* self) {
    if (life.expired()) return;
    CancelApostle(self);
    HandleExplosion(at, caught, s, small, canSplit);
  };
  trap->OnExpired = [this, life](MinionDarkTrapComponent* self) {
    if (!life.expired()) CancelApostle(self);
  };
  return trap;
}

// Does nothing once OnCleanup has cleared the context. Damage is calculated once and shared by all
// caught enemies; a coefficient of 200 at scale 0.5 counts as 100.
void DarkPriestTrapSkill::HandleExplosion(engine::Vector2 position, const std::vector<BaseEnemyController*>& caught,
                                          float scale, bool small, bool canSplit) {
  if (_context == nullptr || _context->Transform() == nullptr) return;
  MinionSkillContext& context = *_context;
  const float damage =
      CalculateDamageResultWithCoefficient(context, _baseDamageCoef * scale, {}, 0.0f, DEFAULT_CRIT_MULTIPLIER).finalDamage;
  const float shown = _rangeMultiplier * scale;
  PlayEffectWithScale(EEffectType::VFX_Minion_Dark_Trap_Explo, position, engine::Vector3(shown, shown, 1.0f));
  // Copied into Refs because a hit can remove an enemy, and a later turn of the loop must notice
  // that instead of using a dead pointer.
  std::vector<engine::Ref<BaseEnemyController>> enemies(caught.begin(), caught.end());
  const int32_t key = StatKeyOf(context);
  for (const auto& ref : enemies) {
    BaseEnemyController* enemy = ref.Get();
    if (enemy == nullptr || !enemy->IsAlive()) continue;
    // Read before the damage, since the enemy may no longer exist when the hit effect is played.
    const engine::Vector2 at = enemy->Position();
    enemy->TakeDamage(damage, context.RaceType(), key, position);
    PlayHitEffect(at);
    // The Ref is read again because TakeDamage may have removed the enemy. Barring small traps
    // also stops a Mythic trap from confusing enemies and so causing the next Mythic trap.
    if (!small && ref.Get() != nullptr) TryConfuse(ref.Get());
  }
  if (canSplit) LaunchSplitTraps(position);
}

void DarkPriestTrapSkill::TryConfuse(BaseEnemyController* enemy) {
  if (!_hasUncommon || enemy == nullptr || enemy->IsEnemyType(EEnemyType::Boss)) return;
  const float chance = _confuseChance + (_hasLegendary ? _legendaryConfuseChanceBonus : 0.0f);
  // Chances are percentages that add up: 20 plus a Legendary bonus of 10 gives 30, so a roll of
  // 0.29 confuses and 0.30 or more does not.
  if (!(chance > 0.0f) || BaseMinionController::MinionRandom().Value() * 100.0f >= chance) return;
  const float multiplier = _hasLegendary ? 1.0f + _legendarySpeedBonusPercent / 100.0f : 1.0f;
  enemy->ApplyDebuff(EDebuffType::Confuse, 1.0f, 1, 0.0f, nullptr, std::nullopt, multiplier);
  if (!_hasMythic) return;
  DebuffController* debuffs = enemy->GetDebuffController();
  if (debuffs == nullptr) return;
  // Add returns the handle only after the listener is built, so the listener shares this holder
  // and reads the handle from it later to remove itself.
  auto handle = std::make_shared<engine::EventHandle>(0);
  std::weak_ptr<int> life = _life;
  engine::Ref<BaseEnemyController> confused(enemy);
  engine::Ref<DebuffController> source(debuffs);
  *handle = debuffs->OnDebuffEnded.Add([this, life, handle, confused, source](EDebuffType ended) {
    if (ended != EDebuffType::Confuse) return;
    // Unsubscribes before checking whether the skill still lives, so the listener goes away after
    // one confusion in either case.
    if (DebuffController* owner = source.Get()) owner->OnDebuffEnded.Remove(*handle);
    BaseEnemyController* still = confused.Get();
    if (life.expired() || still == nullptr || _context == nullptr) return;
    SpawnTrap(*_context, ClampToValidArea(*_context, still->Position()), true, ESpawnSource::Mythic);
  });
}

// From (2, 1) with an offset of 1.5 the targets are (3.5, 1), (0.5, 1), (2, 2.5) and (2, -0.5)
// before clamping. An offset or count of zero or less launches nothing.
void DarkPriestTrapSkill::LaunchSplitTraps(engine::Vector2 origin) {
  if (!(_splitOffset > 0.0f) || _context == nullptr) return;
  const int32_t count = std::min(_config ? _config->SplitCount() : FALLBACK_SPLIT_COUNT, 4);
  const float scale = _config ? _config->SplitChildScale() : FALLBACK_SPLIT_SCALE;
  for (int32_t i = 0; i < count; ++i) {
    const engine::Vector2 destination = ClampToValidArea(*_context, origin + SPLIT_DIRECTIONS[i] * _splitOffset);
    _routines.Start([this, origin, destination, scale](engine::CancellationToken token) {
      return SplitLaunchAsync(origin, destination, scale, token);
    });
  }
}

// The trap is laid when the flight effect ends. If no effect can be played the wait returns early
// and the trap is still laid.
engine::Task<> DarkPriestTrapSkill::SplitLaunchAsync(engine::Vector2 origin, engine::Vector2 destination, float scale,
                                                     engine::CancellationToken token) {
  co_await PlayTransitionEffect(origin, destination, scale, token);
  if (!token.IsCancellationRequested() && _context != nullptr) SpawnTrap(*_context, destination, true, ESpawnSource::Split);
}

// The routine needs its own handle to recognise its map entry, but Start returns it only after
// taking the routine, so it is passed through the shared `own`.
void DarkPriestTrapSkill::ScheduleApostle(MinionDarkTrapComponent* trap) {
  if (trap == nullptr) return;
  CancelApostle(trap);  // a reused trap's earlier follow-up ends here, not left to run
  engine::Ref<MinionDarkTrapComponent> armed(trap);
  auto own = std::make_shared<int32_t>(0);
  const int32_t handle =
      _routines.Start([this, armed, own](engine::CancellationToken token) { return ApostleAsync(armed, own, token); });
  *own = handle;
  // A routine already over when Start returns gets no entry, because its own removal step has
  // passed and the entry would stay behind.
  if (handle != 0 && _routines.IsRunning(handle)) _apostleTimers[trap] = handle;
}

// The handle is copied and the entry erased before Stop, so the map is already settled if stopping
// lets the routine run to its end.
void DarkPriestTrapSkill::CancelApostle(const MinionDarkTrapComponent* trap) {
  auto it = _apostleTimers.find(trap);
  if (it == _apostleTimers.end()) return;
  const int32_t handle = it->second;
  _apostleTimers.erase(it);
  _routines.Stop(handle);
}

engine::Task<> DarkPriestTrapSkill::ApostleAsync(engine::Ref<MinionDarkTrapComponent> trap, std::shared_ptr<int32_t> own,
                                                 engine::CancellationToken token) {
  // Taken before the wait because the Ref may be empty afterwards. It serves purely as a map key
  // and is never dereferenced.
  const MinionDarkTrapComponent* key = trap.Get();
  co_await engine::Delay(MinionSkillRoutines::DelayMs(_apostleSpawnDelay), engine::DelayType::Scaled, token);
  MinionDarkTrapComponent* armed = trap.Get();
  // The trap may have exploded, gone or been reused during the delay, so its state is checked
  // again before its position is used.
  if (armed != nullptr && armed->IsActivated() && !armed->IsExploded() && _context != nullptr &&
      _context->Transform() != nullptr) {
    const engine::Vector2 start = armed->transform()->position();
    const engine::Vector2 destination = ApostleArrivalPosition(*_context, start);
    co_await PlayTransitionEffect(start, destination, 1.0f, token);
    // A trap that exploded or expired during the flight (the effect's first play may wait for its
    // template) lays no apostle.
    if (!token.IsCancellationRequested() && _context != nullptr) SpawnTrap(*_context, destination, false, ESpawnSource::Apostle);
  }
  // Only this follow-up's own entry goes: a later activation of the same trap keeps its own.
  auto it = _apostleTimers.find(key);
  if (it != _apostleTimers.end() && it->second == *own) _apostleTimers.erase(it);
}

// Draws places as for a main trap until one is far enough from the armed trap, each draw possibly
// near a different enemy.
engine::Vector2 DarkPriestTrapSkill::ApostleArrivalPosition(MinionSkillContext& context, engine::Vector2 start) {
  const float required = _config ? _config->ApostleMinTransitionDistance() : FALLBACK_APOSTLE_DISTANCE;
  for (int32_t i = 0; i < SPAWN_TRIES; ++i) {
    const engine::Vector2 candidate = PickRandomSpawnPosition(context);
    if (engine::Vector2::Distance(candidate, start) >= required) return candidate;
  }
  // After four failed draws, goes 1.5 times the required distance in a random direction, such as
  // 2.25 for 1.5; clamping can still bring it closer. Draws shorter than 0.01 count as having no
  // direction and become straight up.
  engine::Vector2 direction = TrapInsideCircle(BaseMinionController::MinionRandom(), 1.0f);
  if (direction.sqrMagnitude() < 1e-4f) direction = {0.0f, 1.0f};
  else direction = direction * (1.0f / direction.magnitude());
  return ClampToValidArea(context, start + direction * (required * 1.5f));
}

// Moves the effect in a straight line; the curve changes how far along it is at a given time, not
// the path. Returns at once when no effect is available, so callers must not take its end as proof
// that something was shown.
engine::Task<> DarkPriestTrapSkill::PlayTransitionEffect(engine::Vector2 start, engine::Vector2 end, float scale,
                                                         engine::CancellationToken token) {
  auto* effects = FindBattleService<EffectManager>();
  if (effects == nullptr) co_return;
  EffectInstance* played = co_await effects->PlayEffectWithDurationAsync(EEffectType::VFX_Minion_Dark_Trap_Black,
                                                                         engine::Vector3(start.x, start.y, 0.0f), -1.0f);
  if (played == nullptr) co_return;
  // The effect may disappear before the flight ends; the loop then keeps its timing without moving
  // anything.
  engine::Ref<EffectInstance> instance(played);
  const engine::Vector2 grown = played->transform()->localScale() * scale;
  played->transform()->SetLocalScale(grown);
  // Curve and duration are read once, so the loop does not depend on `_config`, which OnCleanup
  // may clear between frames.
  const engine::AnimationCurve curve = _config ? _config->TransitionArcCurve() : engine::AnimationCurve{};
  const float duration = _config ? _config->TransitionEffectDuration() : FALLBACK_EFFECT_DURATION;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    if (token.IsCancellationRequested()) co_return;
    elapsed += engine::Time::deltaTime();
    // The clamp makes the last step land on the end of the range: with a duration of 0.4 s and
    // frames of 0.25 s, t is 0.625 and then 1, not 1.25.
    float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    if (!curve.Keys().empty()) t = std::clamp(curve.Evaluate(t), 0.0f, 1.0f);
    if (EffectInstance* live = instance.Get()) live->transform()->SetPosition(start + (end - start) * t);
    co_await engine::NextFrame(token);
  }
}

// Clearing `_context` silences traps still on the field while this object lives; `_life` covers
// them after it is destroyed. Dropping the configuration makes the next ResolveConfig fetch it
// afresh.
void DarkPriestTrapSkill::OnCleanup() {
  _apostleTimers.clear();
  _routines.StopAll();
  _routines.SetHost(nullptr);
  _context = nullptr;
  _config = nullptr;
  _trapPrefab = nullptr;
}

}  // namespace game
