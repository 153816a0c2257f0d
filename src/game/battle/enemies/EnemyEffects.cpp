/*
 * Starts visual effects on the EffectManager without waiting for them, and works out which effect
 * fits a race and where a hit cracks the Vordan. Play finds the manager and launches RunAsync,
 * which awaits the instance, hands it to the arrival callback and logs faults. KeptEffect then
 * lets a caller hold that instance without touching a later play of it.
 */
#include "game/battle/enemies/EnemyEffects.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/object/Ref.h"
#include "game/battle/damage/EffectInstance.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/core/util/RLog.h"

namespace game::enemyeffects {

namespace {

constexpr float DEGREES_PER_RADIAN = 57.29577951308232f;
constexpr float CRACK_INSET = 0.8f;

// The parameters are taken by value because the coroutine can outlive the caller's frame; they,
// and whatever the start function captured, live until it ends. The manager comes as a Ref so that
// one destroyed meanwhile ends the run quietly. A fault thrown by onArrival is caught and logged
// here as well.
engine::Task<> RunAsync(engine::Ref<EffectManager> manager, Start start, std::string failureText, Arrival onArrival) {
  try {
    EffectManager* effects = manager.Get();
    if (effects == nullptr) co_return;
    // Named first: a task temporary inside co_await is destroyed twice by GCC 12.
    engine::Task<EffectInstance*> started = start(*effects);
    EffectInstance* instance = co_await started;
    if (instance != nullptr && onArrival) onArrival(instance);
  } catch (...) {
    if (!failureText.empty()) RLog::LogError(failureText + RLog::MessageOf(std::current_exception()));
  }
}

engine::Vector2 TowardsBase(engine::Vector2 from, engine::Vector2 base) {
  const engine::Vector2 d = base - from;
  return d.magnitude() > 0.0f ? d.normalized() : engine::Vector2{};
}

}  // namespace

void KeptEffect::Keep(EffectInstance* instance) {
  _instance = engine::Ref<EffectInstance>(instance);
  // The serial marks this one play: a pooled instance that has been started again reports another,
  // and Get then treats the kept one as gone.
  _serial = instance != nullptr ? instance->PlaySerial() : 0;
}

EffectInstance* KeptEffect::Get() const {
  EffectInstance* instance = _instance.Get();
  return instance != nullptr && instance->PlaySerial() == _serial && instance->IsPlaying() ? instance : nullptr;
}

void KeptEffect::Stop() {
  // Going through Get leaves an instance that already serves another play running, while the
  // reference is forgotten either way.
  if (EffectInstance* instance = Get()) instance->StopEffect();
  _instance = {};
  _serial = 0;
}

// True means only that the play was started; the effect may still fail or give no instance, and
// onArrival is then not called.
bool Play(const Start& start, std::string failureText, Arrival onArrival) {
  EffectManager* effects = FindBattleService<EffectManager>();
  if (effects == nullptr) return false;
  engine::Task<> run = RunAsync(engine::Ref<EffectManager>(effects), start, std::move(failureText), std::move(onArrival));
  run.Forget();
  return true;
}

void PlaySplitStart(engine::Vector2 at) {
  const engine::Vector3 position = at;
  Play([position](EffectManager& effects) { return effects.PlayEffectAsync(EEffectType::VFX_Split_Start, position); },
       "분열 시작 이펙트 재생 실패: ");
}

EEffectType DeathEffectOf(EEnemyRaceType race) {
  switch (race) {
    case EEnemyRaceType::Void: return EEffectType::VoidMonsterDie;
    case EEnemyRaceType::Nature: return EEffectType::ZergMonsterDie;
    case EEnemyRaceType::Machine: return EEffectType::TerranMonsterDie;
    case EEnemyRaceType::AlienE: return EEffectType::VFX_Protoss_Monster_Die;
    case EEnemyRaceType::Ice: return EEffectType::VFX_Ice_Monster_Die;
    case EEnemyRaceType::Fire: return EEffectType::VFX_Fire_Monster_Die;
    case EEnemyRaceType::Sea: return EEffectType::VFX_Sea_Monster_Die;
    case EEnemyRaceType::Rock: return EEffectType::VFX_Rock_Monster_Die;
    case EEnemyRaceType::Virus: return EEffectType::VFX_Virus_Monster_Die;
    case EEnemyRaceType::Demon: return EEffectType::VFX_Demon_Monster_Die;
    default: return EEffectType::None;
  }
}

EEffectType SelfDestructEffectOf(EEnemyRaceType race, bool& followsEnemy) {
  // Set for each race, so the caller need not initialise it: true for those that return straight
  // away, reset to false for Sea and for races without an effect.
  followsEnemy = true;
  switch (race) {
    case EEnemyRaceType::Void: return EEffectType::VFX_Void_Common4_Explo;
    case EEnemyRaceType::AlienE: return EEffectType::VFX_Protoss_Common6_Explo;
    case EEnemyRaceType::Ice: return EEffectType::VFX_Ice_Icicle_Die;
    case EEnemyRaceType::Sea:
      followsEnemy = false;
      return EEffectType::VFX_Water_Boss_Bomb_Explo;
    default:
      followsEnemy = false;
      return EEffectType::None;
  }
}

// The crack keeps the hit's x and is moved from the Vordan's y towards the hit's side. From (3, 4)
// to a Vordan at (0, 0) the direction is (-0.6, -0.8), so the crack sits at (3, 0.64). A hit from
// the Vordan's own position cracks at that position.
engine::Vector2 CrackPoint(engine::Vector2 from, engine::Vector2 base) {
  const engine::Vector2 d = TowardsBase(from, base);
  return {from.x, base.y - CRACK_INSET * d.y};
}

float CrackAngle(engine::Vector2 from, engine::Vector2 base, float angleShare) {
  const engine::Vector2 d = TowardsBase(from, base);
  // The angle between straight down and d, positive when the Vordan lies to the right of the
  // hit's origin and negative otherwise (so an origin straight below the Vordan gives -180).
  if (!(d.magnitude() > 0.0f)) return 0.0f;
  // The clamp keeps rounding in the normalised vector from pushing acos out of its domain and
  // returning NaN. For a hit from (3, 4) on a Vordan at (0, 0), acos(0.8) is about 36.9 degrees,
  // negative as the Vordan lies to the left; a share of 0.5 gives about -18.4.
  const float unsignedAngle = std::acos(std::clamp(-d.y, -1.0f, 1.0f)) * DEGREES_PER_RADIAN;
  return (d.x > 0.0f ? unsignedAngle : -unsignedAngle) * angleShare;
}

void PlayVordanCrack(engine::Vector2 from, engine::Vector2 base, float angleShare) {
  const engine::Vector3 at = CrackPoint(from, base);
  const engine::Vector3 rotation{0.0f, 0.0f, CrackAngle(from, base, angleShare)};
  Play([at, rotation](EffectManager& effects) {
    return effects.PlayEffectAsync(EEffectType::VFX_Vordan_Crack, at, rotation, nullptr);
  }, "보르단 균열 이펙트 재생 실패: ");
}

}  // namespace game::enemyeffects
