// The Vordan's chip reactions (BaseController): the VordanDefense health and flat reduction, the
// critical defence and immunity, the reflect shield, the shock waves, the heals on kills and the
// Templer's contact lightning. Every reaction reads the chip effects socketed for the Vordan plus
// the global ones, which are empty in the Ark mode, so none of this happens there.

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/object/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/heroes/kit/HeroPartners.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/heroes/templer/TemplerController.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/vordan/VordanBattleServices.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace game {

namespace {
// Gives VordanChipEffects something to refer to when no chip manager is bound. The list is static,
// so the returned reference stays valid after the call.
const std::vector<AppliedChipEffect>& NoVordanChips() {
  static const std::vector<AppliedChipEffect> none;
  return none;
}
}  // namespace

const std::vector<AppliedChipEffect>& BaseController::VordanChipEffects() const {
  ChipEffectManager* chips = FindBattleService<ChipEffectManager>();
  return chips != nullptr ? chips->GetAppliedEffects(EUnitType::Vordan) : NoVordanChips();
}

// Adds one field over the effects of the given type: the sub value if asked, otherwise the main
// value. Without a matching effect the sum is 0, which is why callers test for a result above 0
// before they act.
float BaseController::SumChipValue(EChipEffectType effectType, bool subValue) const {
  float sum = 0.0f;
  for (const AppliedChipEffect& effect : VordanChipEffects())
    if (effect.effectType == effectType) sum += subValue ? effect.subEffectValue : effect.effectValue;
  return sum;
}

// The first number sums the main values and the second the sub values, so the order matters to
// whoever unpacks the pair.
std::pair<float, float> BaseController::GetChipVordanDefenseBonus() const {
  return {SumChipValue(EChipEffectType::VordanDefense, false), SumChipValue(EChipEffectType::VordanDefense, true)};
}

// An effect counts only while the health percentage is strictly below its main value, and then
// adds its sub value. With effects 50/10 and 30/20, 40% health gives 10, 25% gives 30 and exactly
// 50% gives 0.
float BaseController::GetChipVordanCriticalDefenseBonus() const {
  const float percent = HealthRatio() * 100.0f;
  float bonus = 0.0f;
  for (const AppliedChipEffect& effect : VordanChipEffects())
    if (effect.effectType == EChipEffectType::VordanCriticalDefense && effect.effectValue > percent)
      bonus += effect.subEffectValue;
  return bonus;
}

// --- critical immunity ----------------------------------------------------------------------------

void BaseController::CheckAndTriggerImmunity() {
  const float percent = HealthRatio() * 100.0f;
  for (const AppliedChipEffect& effect : VordanChipEffects()) {
    if (effect.effectType != EChipEffectType::VordanCriticalImmunity) continue;
    const float threshold = effect.effectValue;
    // A threshold fires once: its entry is set below and not cleared here, so health that recovers
    // and drops again grants nothing more. Effects with the same threshold share the entry, so the
    // first in the list wins. An effect of 30/5 gives 5 seconds at the first check below 30%.
    if (_immunityThresholdsTriggered[threshold] || !(percent < threshold)) continue;
    _immunityEndTime = engine::SceneTime::time() + effect.subEffectValue;
    _immunityThresholdsTriggered[threshold] = true;
    SetImmuneState(true, effect.subEffectValue);
  }
}

// --- reflect shield ---------------------------------------------------------------------------------

void BaseController::InitializeReflectShield() {
  // The charges are added to the running count, so without this flag a second call would hand them
  // out again.
  if (_hasReflectShieldInitialized) return;
  // Fractions are cut for each effect before adding: 1.9 and 1.9 make 2 charges, not 3.
  for (const AppliedChipEffect& effect : VordanChipEffects())
    if (effect.effectType == EChipEffectType::VordanReflectShield)
      _reflectShieldCharges += engine::SaturateFloatToInt32(std::trunc(effect.effectValue));
  _hasReflectShieldInitialized = true;
}

// Returns true when a charge was spent on the hit, and false, with the count untouched, when no
// charge or no chip manager is there.
bool BaseController::CheckAndApplyReflectShield(BaseEnemyController* attacker) {
  if (_reflectShieldCharges < 1 || FindBattleService<ChipEffectManager>() == nullptr) return false;
  const float percent = SumChipValue(EChipEffectType::VordanReflectShield, true);
  // The charge is spent before the counter-hit and even when nobody can be struck back, for
  // example with a null or dead attacker. With sub values totalling 50 and an attack power of 200,
  // a living attacker takes 100.
  --_reflectShieldCharges;
  ShowImmuneText();
  const std::optional<float> attack = vordandevices::BaseAttackPower();
  if (attacker != nullptr && IsAttackerAlive(*attacker) && percent > 0.0f && attack) {
    attacker->TakeDamage(percent / 100.0f * *attack, EUnitRaceType::None, false, EUnitType::Vordan, Position());
  }
  Announce();
  return true;
}

// --- shock waves ------------------------------------------------------------------------------------

void BaseController::CheckAndTriggerVordanWaves() {
  const float percent = HealthRatio() * 100.0f;
  for (const AppliedChipEffect& effect : VordanChipEffects()) {
    if (effect.effectType != EChipEffectType::VordanWaveOnHealthLoss) continue;
    const float step = effect.effectValue;
    // A step of 0 or less would keep the checkpoint from ever falling to 0, and the loop below
    // would not end.
    if (step <= 0.0f) continue;
    const int32_t waves = engine::SaturateFloatToInt32(std::trunc(effect.subEffectValue));
    // Fires for the checkpoints passed since the last call. With a step of 25 and health going
    // from 80% to 45%, 75 and 50 fire and 25 does not. Landing exactly on 75 does not fire yet,
    // but the next drop below it does, because the stored value may equal the checkpoint.
    for (float checkpoint = 100.0f - step; checkpoint > 0.0f; checkpoint -= step) {
      if (!(percent < checkpoint && checkpoint <= _lastHealthPercentageCheckpoint)) continue;
      for (int32_t i = 0; i < waves; ++i) FireVordanWaveAsync(i * VORDAN_WAVE_INTERVAL_MS).Forget();
    }
  }
  // Stored after the loop, so all effects compare against the same old value. A call made at a
  // higher health raises it again, and the checkpoints below can then fire once more.
  _lastHealthPercentageCheckpoint = percent;
}

engine::Task<> BaseController::FireVordanWaveAsync(int32_t delayMs) {
  auto pin = PinForCoroutine();
  if (delayMs > 0) {
    const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
    if (co_await engine::SuppressCancellationThrow(engine::Delay(delayMs, token))) co_return;
  }
  // The structure may have fallen during the delay, so its state is read again here. A wave
  // stopped at this point is not counted.
  if (!_isInitialized || !IsAlive()) co_return;
  ++_vordanWaveCount;
  const engine::Vector2 here = Position();
  enemyeffects::Play([here](EffectManager& effects) { return effects.PlayEffectAsync(EEffectType::VFX_Vordan_Wave, here); },
                     "보르단 파동 이펙트 재생 실패: ");
  DetectionManager* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr || !vordandevices::BaseAttackPower()) co_return;
  for (BaseEnemyController* enemy : detection->GetEnemiesInRange(VORDAN_WAVE_RANGE, true)) {
    if (!vordandevices::IsLiving(enemy)) continue;
    // The hit is delayed by the travel time, so near enemies are struck before far ones. The
    // distance is fixed at launch and does not follow later movement.
    const float seconds = engine::Vector2::Distance(here, enemy->Position()) / VORDAN_WAVE_SPEED;
    VordanWaveHitAsync(engine::Ref<BaseEnemyController>(enemy), enemy->SpawnVersion(),
                       static_cast<int32_t>(seconds * 1000.0f))
        .Forget();
  }
}

engine::Task<> BaseController::VordanWaveHitAsync(engine::Ref<BaseEnemyController> enemy, int32_t spawnVersion,
                                                  int32_t delayMs) {
  auto pin = PinForCoroutine();
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  if (co_await engine::SuppressCancellationThrow(engine::Delay(delayMs, token))) co_return;
  BaseEnemyController* target = enemy.Get();
  const std::optional<float> attack = vordandevices::BaseAttackPower();
  // The enemy may have died during the delay and its object may have been spawned again. The spawn
  // version taken at launch keeps the hit from landing on that new enemy.
  if (!vordandevices::IsLiving(target) || target->SpawnVersion() != spawnVersion || !attack) co_return;
  float damage = VORDAN_WAVE_DAMAGE_SHARE * *attack;
  const float bonus = SumChipValue(EChipEffectType::VordanWaveDamagePercent, false);
  // The percentages of several chips are added first and applied once: 20 and 30 give a factor of
  // 1.5.
  if (bonus > 0.0f) damage *= 1.0f + bonus / 100.0f;
  target->TakeDamage(damage, EUnitRaceType::None, false, EUnitType::Vordan, Position());
  const float acceleration = SumChipValue(EChipEffectType::VordanWaveKillCooldownAcceleration, false);
  // Whether the wave killed is read from the target right after the hit. Each kill speeds up the
  // living heroes again, so one wave with three kills does it three times.
  if (target->IsAlive() || acceleration <= 0.0f) co_return;
  if (UnitSpawnManager* slots = FindBattleService<UnitSpawnManager>()) {
    for (UnitController* hero : slots->GetAllSpawnedUnits())
      if (engine::IsAlive(hero) && hero->IsAlive()) hero->AccelerateCooldown(acceleration);
  }
}

// --- heal on kill -----------------------------------------------------------------------------------

void BaseController::OnEnemyKilled(const EnemyDiedMessage& message) {
  const BaseEnemyController* enemy = message.EnemyController.Get();
  // The contact list is tidied before the checks below, so dead entries go even when no heal can
  // follow. References whose enemy no longer exists are dropped as well.
  std::erase_if(_meleeContactingEnemies, [enemy](const engine::Ref<BaseEnemyController>& listed) {
    return listed.Get() == nullptr || listed.Get() == enemy;
  });
  if (!IsAlive() || !_isInitialized) return;
  // An elite or boss kill can heal twice, by a share of maximum health and then by the flat
  // amount: 2% of 1000 plus 5 restores up to 25.
  if (enemy != nullptr && (enemy->IsEnemyType(EEnemyType::Elite) || enemy->IsEnemyType(EEnemyType::Boss))) {
    const float percent = SumChipValue(EChipEffectType::VordanHealOnEliteBossKill, false);
    if (percent > 0.0f) Heal(percent / 100.0f * MaxHealth());
  }
  const float flat = SumChipValue(EChipEffectType::VordanHealOnKill, false);
  if (flat > 0.0f) Heal(flat);
}

// --- Templer contact lightning ---------------------------------------------------------------------

void BaseController::RegisterMeleeContactingEnemy(BaseEnemyController* enemy) {
  if (!engine::IsAlive(enemy)) return;
  // One entry per enemy, so a repeated report of the same contact neither grows the list nor tries
  // the lightning again.
  for (const engine::Ref<BaseEnemyController>& listed : _meleeContactingEnemies)
    if (listed.Get() == enemy) return;
  _meleeContactingEnemies.emplace_back(enemy);
  TryTemplerContactLightning(enemy);
}

void BaseController::UnregisterMeleeContactingEnemy(BaseEnemyController* enemy) {
  std::erase_if(_meleeContactingEnemies,
                [enemy](const engine::Ref<BaseEnemyController>& listed) { return listed.Get() == enemy; });
}

void BaseController::TryTemplerContactLightning(BaseEnemyController* enemy) {
  if (!vordandevices::IsLiving(enemy) || engine::SceneTime::time() < _templerContactLightningCooldownEnd) return;
  ChipEffectManager* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) return;
  float count = 0.0f;
  float cooldown = 0.0f;
  chips->GetTotalEffectValuesDirect(EUnitType::Templer, EChipEffectType::TemplerMiniLightningOnVordanContact, count,
                                    cooldown);
  const int32_t storms = engine::SaturateFloatToInt32(std::trunc(count));
  // A cooldown of 0 is refused, since TickTemplerContactLightning could then strike on every call.
  // The count is cut to whole storms, so 2.7 makes 2.
  if (storms < 1 || cooldown <= 0.0f) return;
  UnitSpawnManager* slots = FindBattleService<UnitSpawnManager>();
  auto* templer = slots != nullptr ? dynamic_cast<TemplerController*>(slots->GetSpawnedUnit(EUnitType::Templer)) : nullptr;
  if (templer == nullptr) return;
  _templerContactLightningCooldownEnd = engine::SceneTime::time() + cooldown;
  // The storm belongs to the Templer's own kit; a Templer that does not make one yet makes none.
  auto* storm = dynamic_cast<IMiniStormPartner*>(templer);
  if (storm == nullptr) return;
  for (int32_t i = 0; i < storms; ++i) storm->CreateMiniStormAtPosition(enemy->Position());
}

// Repeats the lightning while contact lasts; the first touch is handled at registration. The
// cooldown is tested first, so the list is only cleaned when a strike is possible.
void BaseController::TickTemplerContactLightning() {
  if (engine::SceneTime::time() < _templerContactLightningCooldownEnd || _meleeContactingEnemies.empty()) return;
  std::erase_if(_meleeContactingEnemies,
                [](const engine::Ref<BaseEnemyController>& listed) { return !vordandevices::IsLiving(listed.Get()); });
  if (_meleeContactingEnemies.empty()) return;
  // Entries are appended and erasing keeps their order, so the front is the living enemy that has
  // been in contact longest.
  TryTemplerContactLightning(_meleeContactingEnemies.front().Get());
}

}  // namespace game
