/*
 * Runs the battle life of the structure the enemies attack: its health, shield, immunities, freeze
 * and fall. InitializeAsync must come first, because damage, heals, shields and the fall are
 * ignored until it sets the initialised flag. A hit enters TakeDamage, which takes one snapshot of
 * the battle's modifiers, gives the avoidance checks their turn, lets the reduction and then the
 * shield lower the damage, and hands a health of zero to DestroyBase. State changes go out through
 * the message broker in records held as members, so a record must be filled completely before it
 * is published. Update ends the timed states, and CleanupController undoes the subscription and
 * the physics body.
 */
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/battle/vordan/BaseController.h"

#include "game/battle/vordan/IVordanSkinSource.h"
#include "game/battle/vordan/VordanSkillController.h"
#include "game/battle/vordan/VordanSkinSkillController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/DamageTextManager.h"
#include "game/battle/damage/EffectInstance.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/IBossController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/meta/vordan/VordanUpgradeManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/scenes/SceneManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/audio/AudioUtils.h"
#include "game/progress/tutorial/TutorialTextUI.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// The pointer starts as null and the lookup's own result is ignored, so callers test the returned
// pointer to learn whether the service is there.
template <class T>
T* Find() {
  T* found = nullptr;
  ServiceAccessor::TryGet<T>(found);
  return found;
}

}  // namespace

// Everything here runs before the function returns; the task it hands back is already complete. A
// second call starts the health over with the earlier maximum-health reductions forgotten, and
// replaces the physics body instead of adding one.
engine::Task<> BaseController::InitializeAsync(std::shared_ptr<const BaseDataSO> baseData) {
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  _baseData = std::move(baseData);
  _maxHealthReduction = 0.0f;
  // Must be reset before MaxHealth is called below: a value cached earlier in the same frame would
  // otherwise fill the health from the previous definition.
  _maxHealthCacheFrame = -1;
  CurrentHealth = MaxHealth();
  CurrentShield = MaxShield = 0.0f;
  AttachDevices();
  InitializeReflectShield();
  _lastHealthPercentageCheckpoint = 100.0f;
  // The flag keeps a repeated initialisation from subscribing the same handler twice.
  // CleanupController clears it again.
  if (_messageBroker != nullptr && !_subscribed) {
    _messageBroker->Subscribe<EnemyDiedMessage>(this, &BaseController::OnEnemyKilled);
    _subscribed = true;
  }
  // Set before the messages go out, so a listener that answers at once with a shield or a heal is
  // not turned away by the initialised check.
  _isInitialized = true;
  CreatePhysicsBody();
  if (_messageBroker != nullptr) {
    _baseEventData.BaseController = this;
    _baseEventData.UpdateTimestamp();
    _messageBroker->PublishSafe(_baseEventData);
  }
  Announce();
  return engine::CompletedTask();
}

// The default definition is a fallback: an object that was already initialised keeps the data it
// was given.
void BaseController::Start() {
  if (!_isInitialized && _defaultBaseData != nullptr) InitializeAsync(_defaultBaseData).Forget();
}

// --- maximum health ---------------------------------------------------------------------------

VordanModifiers BaseController::CurrentModifiers() const {
  VordanModifiers modifiers;
  if (auto* ark = Find<ArkManager>(); ark != nullptr && ark->IsArkMode()) {
    modifiers.isArkMode = true;
    modifiers.arkVordanHealth = ark->GetArkVordanHP();
    modifiers.arkDamageReductionPercent = ark->GetVordanDamageReduction();
  }
  if (auto* scenes = Find<SceneManager>()) modifiers.isPunchKingMode = scenes->CurrentGameMode == GameModeType::PunchKing;
  // Ark mode leaves here with the horde, chip, skin, upgrade and skill fields at their neutral
  // defaults. The Punch King flag is read above this line because Heal needs it in either case.
  if (modifiers.isArkMode) return modifiers;
  // A horde day's Vordan-health buff scales the whole sum, in a horde stage only.
  if (const auto* horde = Find<HordeDungeonManager>(); horde != nullptr && horde->IsHordeDungeonContext()) {
    if (const HordeDailyBuff* buff = horde->GetActiveBuffByEffectType(HordeBuffEffectType::VordanHealthPercent))
      modifiers.hordeHealthPercent = static_cast<float>(buff->GetCurrentValue());
  }
  const auto [chipHealth, chipReduction] = GetChipVordanDefenseBonus();
  modifiers.chipHealth = chipHealth;
  modifiers.chipDamageReduction = chipReduction;
  if (const IVordanSkinSource* skins = IVordanSkinSource::Find()) modifiers.skinMaxHealthBonus = skins->GetTotalMaxHpBonus();
  // The Vordan's levels count while their feature is open; its skills while each is unlocked.
  auto* upgrades = Find<VordanUpgradeManager>();
  if (upgrades != nullptr && upgrades->IsVordanUpgradeUnlocked()) {
    modifiers.upgradeHealthIncrease = static_cast<float>(upgrades->TotalHealthIncrease());
    modifiers.upgradeDamageReduction = static_cast<float>(upgrades->TotalDamageReduction());
  }
  if (auto* skills = Find<VordanSkillManager>()) {
    // Read without an unlock check, unlike the two skill values below. ComputeMaxHealth does not
    // add it; GetDetailedStats uses it to split the upgrade increase into two parts.
    modifiers.skillHealthBonusPercent = skills->TotalHealthIncreaseBonus();
    if (skills->IsSkillUnlocked(EVordanSkillType::VordanDamageReduction))
      modifiers.skillDamageReductionPercent = skills->GetSkillEffectValue(EVordanSkillType::VordanDamageReduction);
    if (skills->IsSkillUnlocked(EVordanSkillType::DodgeChance))
      modifiers.dodgeChancePercent = skills->GetSkillEffectValue(EVordanSkillType::DodgeChance);
  }
  return modifiers;
}

// The cache is keyed by the frame number, so a modifier that changes after the first call in a
// frame shows up in the next frame. Code that must see its change at once has to set the cache
// frame back to -1, as ReduceMaxHealth does.
float BaseController::MaxHealth() const {
  const int32_t frame = engine::Time::frameCount();
  if (_maxHealthCacheFrame == frame) return _cachedMaxHealth;
  _cachedMaxHealth = ComputeMaxHealth();
  _maxHealthCacheFrame = frame;
  return _cachedMaxHealth;
}

// The additions come first, then the horde percentage, then the accumulated reduction. With a base
// of 1000, additions of 200, 100 and 50, a horde value of 120 and a reduction of 120, the result
// is 1350 * 1.2 - 120 = 1500. A missing definition counts as a base of 0, and the result never
// drops below 0.
float BaseController::ComputeMaxHealth() const {
  const VordanModifiers m = CurrentModifiers();
  if (m.isArkMode) return m.arkVordanHealth;
  float health = _baseData ? _baseData->maxHealth : 0.0f;
  health += m.upgradeHealthIncrease + m.chipHealth + m.skinMaxHealthBonus;
  // This tests whether a buff is present, not its value. The value is a percentage of the whole,
  // so 120 means 1.2 times the sum, not 120 percent on top of it.
  if (m.hordeHealthPercent) health *= *m.hordeHealthPercent / 100.0f;
  return std::max(health - _maxHealthReduction, 0.0f);
}

// Reductions add up until the next initialisation. Amounts of zero or less are ignored, so this
// cannot be used to give maximum health back.
void BaseController::ReduceMaxHealth(float amount) {
  if (amount <= 0.0f) return;
  _maxHealthReduction += amount;
  // Without this the clamp below would compare against the maximum cached before the reduction,
  // and the current health could stay above the new maximum.
  _maxHealthCacheFrame = -1;
  CurrentHealth = std::min(CurrentHealth, MaxHealth());
}

// Returns a fraction, not a percentage: 500 of 2000 gives 0.25. A maximum of zero gives 0 instead
// of dividing by it.
float BaseController::GetHealthPercentage() const {
  const float max = MaxHealth();
  return max <= 0.0f ? 0.0f : CurrentHealth / max;
}

engine::Vector2 BaseController::Position() const {
  return transform()->position();
}

float BaseController::DetectionRange() const { return _baseData ? _baseData->detectionRange : DEFAULT_DETECTION_RANGE; }

// The parts need not add up to totalHealth, which comes from MaxHealth and so also contains the
// horde factor and the accumulated reduction.
VordanStatsData BaseController::GetDetailedStats() const {
  const VordanModifiers m = CurrentModifiers();
  VordanStatsData stats;
  stats.baseHealth = _baseData ? _baseData->maxHealth : 0.0f;
  // The upgrade increase is treated as already containing the skill bonus, so the bonus is divided
  // out: 1200 with a bonus of 20 percent splits into 1200 / 1.2 = 1000 from upgrades and 200 from
  // skills.
  stats.upgradeHealth = m.upgradeHealthIncrease / (1.0f + m.skillHealthBonusPercent / 100.0f);
  stats.skillHealth = m.upgradeHealthIncrease - stats.upgradeHealth;
  stats.upgradeDamageReduction = m.upgradeDamageReduction;
  // The same formula as the skill step in ApplyDamageReduction; change both together or the
  // displayed reduction will differ from the applied one.
  stats.skillDamageReduction = m.upgradeDamageReduction * (m.skillDamageReductionPercent / 100.0f);
  stats.chipHealth = m.chipHealth;
  stats.chipDamageReduction = m.chipDamageReduction;
  stats.skinHealth = m.skinMaxHealthBonus;
  stats.totalHealth = MaxHealth();
  stats.totalDamageReduction = stats.upgradeDamageReduction + stats.skillDamageReduction + stats.chipDamageReduction;
  return stats;
}

// --- the damage pipeline ----------------------------------------------------------------------

void BaseController::Announce() {
  if (_messageBroker == nullptr) return;
  _baseDamageEventData.BaseController = this;
  _baseDamageEventData.Damage = 0.0f;
  _baseDamageEventData.CurrentHealth = CurrentHealth;
  _baseDamageEventData.MaxHealth = MaxHealth();
  _baseDamageEventData.UpdateTimestamp();
  _messageBroker->PublishSafe(_baseDamageEventData);
}

void BaseController::ShowImmuneText() {
  DamageTextManager* texts = nullptr;
  if (ServiceAccessor::TryGet<DamageTextManager>(texts) && texts != nullptr) texts->ShowDefenseText("vordan_immune", Position());
}

// The order of the steps decides the outcome: counter-attack, reflect shield, dodge, module
// charge, immunity, reduction, shield, health. A hit stopped early consumes nothing further down,
// so a dodged hit spends no module charge and an immune one leaves the shield as it was.
void BaseController::TakeDamage(float damage, BaseEnemyController* attacker, bool ignoreImmunity,
                                bool ignoreDamageReduction, float maxHealthReduction, bool ignoreReflectShield) {
  if (CurrentHealth <= 0.0f || !_isInitialized) return;
  // One snapshot serves the dodge, the reduction and the Ark checks, so they agree with each other
  // within a hit.
  const VordanModifiers modifiers = CurrentModifiers();
  VordanSkinSkillController* skin = _vordanSkinSkillController.Get();
  // Comes before the avoidance checks, so a hit that is then reflected, dodged or blocked can
  // still provoke the counter-attack. Hits without an attacker skip it.
  if (attacker != nullptr && skin != nullptr && skin->IsInitialized() && IsAttackerAlive(*attacker)) {
    skin->TryTriggerCounterAttack(attacker);
  }
  if (!ignoreReflectShield && CheckAndApplyReflectShield(attacker)) return;

  // Damage without an attacker cannot be dodged, and neither can a boss's. Both are ruled out
  // before the roll, so they draw no random number.
  if (attacker != nullptr && !IsBossAttacker(*attacker) && CheckAndApplyDodgeChance(modifiers)) {
    ShowImmuneText();
    Announce();
    return;
  }
  // Called ahead of both immunity tests, so an immunity that starts here already covers the
  // present hit.
  CheckAndTriggerImmunity();
  // A charge is used before the timed immunity is looked at, so a hit during that immunity still
  // costs one. Hits that ignore immunity leave the charges alone.
  if (!ignoreImmunity && _moduleImmunityCharges >= 1) {
    --_moduleImmunityCharges;
    ShowImmuneText();
    Announce();
    return;
  }
  if (_isImmune) {
    ShowImmuneText();
    Announce();
    return;
  }
  // The reduction comes before the shield, so the shield is worn down by the reduced amount and
  // not by the raw hit.
  if (!ignoreDamageReduction) damage = ApplyDamageReduction(damage, modifiers);

  // The shield takes what it can and the rest goes on to the health: a hit of 300 against a shield
  // of 200 empties the shield and leaves 100.
  if (CurrentShield > 0.0f) {
    const float absorbed = std::min(damage, CurrentShield);
    CurrentShield = std::max(CurrentShield - absorbed, 0.0f);
    if (_messageBroker != nullptr) {
      _shieldDamageEventData.BaseController = this;
      _shieldDamageEventData.Damage = absorbed;
      _shieldDamageEventData.CurrentShield = CurrentShield;
      _shieldDamageEventData.MaxShield = MaxShield;
      _shieldDamageEventData.UpdateTimestamp();
      _messageBroker->PublishSafe(_shieldDamageEventData);
    }
    damage -= absorbed;
    // A fully absorbed hit ends here without a health message, unless it also lowers the maximum
    // health, which the shield does not prevent.
    if (maxHealthReduction <= 0.0f && damage <= 0.0f) return;
  }

  // Limited to the health that is left, so the device and the message report the real loss: a hit
  // of 500 at 120 health counts as 120.
  const float taken = std::max(std::min(damage, CurrentHealth), 0.0f);
  CurrentHealth = std::max(CurrentHealth - taken, 0.0f);
  // Applied after the damage. It can lower the current health further through its clamp, and that
  // part is not counted in the damage reported below.
  if (maxHealthReduction > 0.0f) ReduceMaxHealth(maxHealthReduction);
  if (taken > 0.0f) {
    if (VordanSkinSkillController* device = _vordanSkinSkillController.Get()) device->OnVordanDamageTaken(taken);
  }
  CheckAndTriggerVordanWaves();
  if (modifiers.isArkMode) {
    if (auto* ark = Find<ArkManager>()) {
      // Read after the damage and the maximum-health reduction, so the Ark checks see the final
      // fraction for this hit.
      const float ratio = GetHealthPercentage();
      ark->CheckLowHealthCardSelection(ratio);
      ark->CheckHealthThresholdCooldownReset(ratio);
    }
  }

  if (_messageBroker != nullptr) {
    _baseDamageEventData.BaseController = this;
    _baseDamageEventData.Damage = taken;
    _baseDamageEventData.CurrentHealth = CurrentHealth;
    _baseDamageEventData.MaxHealth = MaxHealth();
    _baseDamageEventData.UpdateTimestamp();
    _messageBroker->PublishSafe(_baseDamageEventData);
  }
  // Comes after the damage message, so listeners hear of the hit before the fall or the guard's
  // heal. The health can also arrive at zero here through the maximum-health reduction alone.
  if (CurrentHealth <= 0.0f) DestroyBase();
}

// Flat reduction first, then the percentage, then the minion buff as a separate factor. With 40
// from upgrades, a skill share of 25 percent and 10 from chips, the flat part is 40 + 10 + 10 =
// 60. A hit of 260 becomes 200, then 180 after 10 percent, and 90 under a minion buff of 50
// percent.
float BaseController::ApplyDamageReduction(float damage, const VordanModifiers& m) {
  float flat = 0.0f;
  if (!m.isArkMode) {
    flat = m.upgradeDamageReduction;
    flat += flat * (m.skillDamageReductionPercent / 100.0f);
    flat += m.chipDamageReduction;
  }
  float percent = m.chipCriticalDefensePercent + GetChipVordanCriticalDefenseBonus();
  if (m.isArkMode) percent += m.arkDamageReductionPercent;
  float minionFactor = 1.0f;
  // An expired buff is cleared here, when the next reducible hit arrives; no timer does it.
  if (engine::SceneTime::time() >= _minionDamageReductionEndTime) {
    _minionDamageReductionPercent = 0.0f;
  } else {
    minionFactor = 1.0f - _minionDamageReductionPercent / 100.0f;
  }
  // The inner limit keeps a flat reduction larger than the hit from turning negative, and the
  // outer one does the same for percentages above 100. Without them a hit could raise the health.
  return std::max(std::max(damage - flat, 0.0f) * (1.0f - percent / 100.0f) * minionFactor, 0.0f);
}

// A chance of 15 succeeds on a roll below 15. Ark mode and a chance of zero return before rolling
// and leave the random sequence untouched.
bool BaseController::CheckAndApplyDodgeChance(const VordanModifiers& m) {
  if (m.isArkMode || m.dodgeChancePercent <= 0.0f) return false;
  engine::Random& random = _random != nullptr ? *_random : engine::Random::Shared();
  return static_cast<float>(random.Range(0, 100)) < m.dodgeChancePercent;
}

// --- heal, shield, immunity, freeze -------------------------------------------------------------

void BaseController::PublishHeal(float amount) {
  if (_messageBroker == nullptr) return;
  _baseHealEventData.BaseController = this;
  _baseHealEventData.HealAmount = amount;
  _baseHealEventData.CurrentHealth = CurrentHealth;
  _baseHealEventData.MaxHealth = MaxHealth();
  _baseHealEventData.UpdateTimestamp();
  _messageBroker->PublishSafe(_baseHealEventData);
}

void BaseController::Heal(float amount) {
  if (!_isInitialized || CurrentModifiers().isPunchKingMode) return;
  // A fallen structure stays fallen: raising it again would let a second fall send a second
  // game over.
  if (!IsAlive()) return;
  // The message carries the health actually gained: a heal of 500 at 900 of 1000 reports 100, and
  // a heal at full health publishes nothing.
  const float before = CurrentHealth;
  CurrentHealth = std::min(CurrentHealth + amount, MaxHealth());
  if (CurrentHealth > before) PublishHeal(CurrentHealth - before);
}

// Replaces the shield and its maximum instead of adding to them, so a smaller new shield lowers a
// larger one.
void BaseController::SetShield(float shieldAmount) {
  if (!_isInitialized) return;
  CurrentShield = MaxShield = shieldAmount;
  if (_messageBroker == nullptr) return;
  _shieldHealEventData.BaseController = this;
  _shieldHealEventData.HealAmount = shieldAmount;
  _shieldHealEventData.CurrentShield = CurrentShield;
  _shieldHealEventData.MaxShield = MaxShield;
  _shieldHealEventData.UpdateTimestamp();
  _messageBroker->PublishSafe(_shieldHealEventData);
}

void BaseController::SetImmuneState(bool immune, float duration) {
  // Listeners get a message only when the state flips. Extending a running immunity moves its end
  // time without publishing the new duration.
  if (_isImmune == immune) return;
  _isImmune = immune;
  if (_messageBroker == nullptr) return;
  _baseImmunityChangedMessage.BaseController = this;
  _baseImmunityChangedMessage.IsImmune = immune;
  _baseImmunityChangedMessage.Duration = duration;
  _baseImmunityChangedMessage.UpdateTimestamp();
  _messageBroker->PublishSafe(_baseImmunityChangedMessage);
}

void BaseController::ApplyVordanSkinImmunity(float duration) {
  if (!_isInitialized) return;
  // A later grant can lengthen the immunity but not shorten it: at time 15 with the end at 20, a
  // grant of 3 leaves the end at 20. The end is set before the state, so listeners told of the
  // immunity find its end time in place.
  _immunityEndTime = std::max(_immunityEndTime, engine::SceneTime::time() + duration);
  SetImmuneState(true, duration);
}

void BaseController::ApplyModuleImmunity(int32_t charges) {
  if (_isInitialized) _moduleImmunityCharges += charges;
}

// A running buff is neither replaced nor extended, even by a stronger one; false tells the caller
// it was not applied. At the exact end time a new one is accepted, matching the expiry test in
// ApplyDamageReduction.
bool BaseController::ApplyMinionDamageReductionBuff(float reductionPercent, float duration) {
  const float now = engine::SceneTime::time();
  if (now < _minionDamageReductionEndTime) return false;
  _minionDamageReductionPercent = reductionPercent;
  _minionDamageReductionEndTime = now + duration;
  return true;
}

// A freeze during a freeze is refused and does not restart the timer. The flag must be set before
// the effect starts, because StartFrostEffectAsync stops an effect that arrives while the flag is
// off.
bool BaseController::ApplyFreeze(float duration) {
  if (_isFrozen) return false;
  _frozenTimer = duration;
  _isFrozen = true;
  StartFrostEffectAsync().Forget();
  return true;
}

// A freeze that ended (or a newer frost) while the effect was being fetched stops it at once.
engine::Task<> BaseController::StartFrostEffectAsync() {
  auto pin = PinForCoroutine();
  StopFrostEffect();
  auto* effects = Find<EffectManager>();
  if (effects == nullptr) co_return;
  // The number tells overlapping requests apart. If freeze 1 ends and freeze 2 starts before the
  // first effect arrives, the frozen flag alone would accept both; 1 no longer matches 2, so the
  // first effect is stopped.
  const int32_t play = ++_frostEffectPlay;
  try {
    engine::Task<EffectInstance*> started =
        effects->PlayEffectAsync(EEffectType::VordanFreeze, transform()->position(), transform());
    EffectInstance* instance = co_await started;
    if (instance == nullptr) co_return;
    if (!_isFrozen || play != _frostEffectPlay) {
      instance->StopEffect();
      co_return;
    }
    _frostEffect = engine::Ref<EffectInstance>(instance);
  } catch (...) {
    RLog::LogError("얼림 이펙트 재생 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

// Stops the effect already stored. One still being fetched is left to the check after the wait in
// StartFrostEffectAsync.
void BaseController::StopFrostEffect() {
  if (EffectInstance* frost = _frostEffect.Get()) frost->StopEffect();
  _frostEffect = {};
}

engine::Task<> BaseController::PlayDissolveAsync() {
  auto pin = PinForCoroutine();
  auto* effects = Find<EffectManager>();
  if (effects == nullptr) co_return;
  try {
    AudioUtils::RequestPlaySFXUnscaled("VordanDissolve", 1.0f, 1.0f);
    engine::Task<EffectInstance*> started = effects->PlayEffectAsync(EEffectType::VFX_Vordan_Dissolve, transform()->position());
    co_await started;
  } catch (...) {
    RLog::LogError("보르단 붕괴 이펙트 재생 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void BaseController::Update() {
  // Immunity ends by comparing scene time with a stored end, while the freeze below counts frame
  // time down. A change to one clock does not carry over to the other.
  if (_isImmune && engine::SceneTime::time() >= _immunityEndTime) SetImmuneState(false, 0.0f);
  if (_isFrozen) {
    _frozenTimer -= engine::Time::deltaTime();
    if (_frozenTimer <= 0.0f) {
      _frozenTimer = 0.0f;
      _isFrozen = false;
      StopFrostEffect();
    }
  }
  TickTemplerContactLightning();
}

// --- the fall ---------------------------------------------------------------------------------

bool BaseController::IsFirstStageGuardActive() {
  // The guard spares a new player's first stages. A guild raid ends only when the structure falls,
  // so there it would keep the battle from ever reaching its result.
  if (auto* scenes = Find<SceneManager>(); scenes != nullptr && scenes->CurrentGameMode == GameModeType::GuildRaid)
    return false;
  auto* unlocks = Find<StageUnlockManager>();
  // Without the unlock manager the guard is off and the structure can fall.
  return unlocks != nullptr && !unlocks->IsStageUnlocked(FIRST_STAGE_GUARD_STAGE_ID);
}

void BaseController::DestroyBase() {
  if (!_isInitialized) return;
  // A structure whose maximum health was taken down to nothing has nothing to be restored to: it
  // falls, or it would stay at zero health without ever ending the battle.
  if (IsFirstStageGuardActive() && std::min(FIRST_STAGE_GUARD_HEALTH, MaxHealth()) > 0.0f) {
    // Kept so the heal message can report the difference: from 0 with a maximum of 1000, the
    // health becomes 1000 and the heal is 1000. A call made above the guard's amount reports 0,
    // not a negative heal.
    const float before = CurrentHealth;
    CurrentHealth = std::min(FIRST_STAGE_GUARD_HEALTH, MaxHealth());
    // The record carries what was actually restored (1500 only from empty with enough maximum).
    PublishHeal(std::max(CurrentHealth - before, 0.0f));
    ShowTutorialExtraMessageAsync().Forget();
    return;
  }
  // Needed for calls that arrive with health left: IsAlive is false by the time the listeners run,
  // and later hits and heals are refused.
  CurrentHealth = 0.0f;
  OnBaseDestroyed.Invoke(this);
  PlayDissolveAsync().Forget();
  if (_spriteRenderer != nullptr) {
    // Full transparency hides the sprite while its object and components stay in place.
    engine::Color color = _spriteRenderer->color();
    color.a = 0.0f;
    _spriteRenderer->SetColor(color);
  }
}

engine::Task<> BaseController::ShowTutorialExtraMessageAsync() {
  auto* ui = Find<UIManager>();
  if (ui == nullptr) co_return;
  // Must be read before the scale is set to 0, or the battle would be put back to a standstill.
  const float previousScale = engine::Time::timeScale();
  try {
    // The battle stands while the tutorial text box tells the player what to do; it goes on once
    // the box is tapped away. A box that cannot be opened gives the time scale back at once.
    engine::Time::SetTimeScale(0.0f);
    engine::Task<engine::Ref<TutorialTextUI>> open = ui->ShowAsync<TutorialTextUI>();
    engine::Ref<TutorialTextUI> box = co_await open;
    if (TutorialTextUI* text = box.Get()) {
      engine::Task<bool> show = text->ShowTextAsync(TUTORIAL_EXTRA_KEY);
      co_await show;
      // The box is looked up again because it may have been destroyed while the text was being
      // shown.
      if (TutorialTextUI* shown = box.Get()) {
        engine::Task<> hidden = shown->WaitForHideAsync();
        co_await hidden;
      }
    }
    engine::Time::SetTimeScale(previousScale);
    AnalyticsEventParams event(TUTORIAL_EVENT);
    event.WithAirbridgeAction("tutorial").WithServerEnabled();
    AnalyticsEventLogger::LogEvent(event);
  } catch (...) {
    // A failure anywhere above must still restore the time scale, or the battle would stay
    // stopped. Restoring it twice does no harm, since the same value is set.
    engine::Time::SetTimeScale(previousScale);
    RLog::LogError("튜토리얼 메시지 표시 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

bool BaseController::IsAttackerAlive(const BaseEnemyController& attacker) const {
  // The engine's check stands first so that the enemy's own method is not called on a destroyed
  // object.
  return engine::IsAlive(&attacker) && attacker.IsAlive();
}
bool BaseController::IsBossAttacker(const BaseEnemyController& attacker) const {
  return dynamic_cast<const IBossController*>(&attacker) != nullptr;
}

// --- physics and contacts ---------------------------------------------------------------------

void BaseController::CreatePhysicsBody() {
  // Removes the body of an earlier initialisation, which would otherwise stay in the world and go
  // on reporting contacts.
  DestroyPhysicsBody();
  engine::PhysicsWorld& world = engine::PhysicsWorld::Default();
  const engine::Vector2 position = Position();
  physics::BodyAndShape created =
      _isCapsuleBase ? physics::LowLevelPhysicsHelper::CreateStaticCapsule(
                           world, position, _baseCapsuleGeometry, physics::PhysicsLayerMapping::Base, true, this)
                     : physics::LowLevelPhysicsHelper::CreateStaticBox(world, position, _baseBoxSize, _baseBoxOffset,
                                                                       physics::PhysicsLayerMapping::Base, true, this);
  _physicsBody = created.first;
  _physicsShape = created.second;
  // Trigger events and the callback target are both needed for OnTriggerBegin2D to be reached; a
  // shape that could not be created is left alone.
  if (_physicsShape.IsValid()) {
    _physicsShape.SetTriggerEvents(true);
    _physicsShape.SetCallbackTarget(this);
  }
}

void BaseController::DestroyPhysicsBody() { physics::LowLevelPhysicsHelper::SafeDestroy(_physicsBody, _physicsShape); }

void BaseController::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) {
  BaseEnemyController* enemy = nullptr;
  // Contacts whose owner is not an enemy, or whose enemy is already dead, are dropped. The next
  // check lets through melee attackers alone and treats missing enemy data as not melee.
  if (!physics::LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy) || !enemy->IsAlive()) return;
  if (!enemy->EnemyData() || enemy->EnemyData()->attackType != EEnemyAttackType::Melee) return;
  if (VordanSkillController* skills = _vordanSkillController.Get()) skills->OnEnemyContactWithBase(enemy);
}

// Components already on the object are reused, so initialising again does not add a second set.
void BaseController::AttachDevices() {
  engine::GameObject* object = gameObject();
  VordanSkillController* skills = object->GetComponent<VordanSkillController>();
  if (skills == nullptr) skills = object->AddComponent<VordanSkillController>();
  _vordanSkillController = engine::Ref<VordanSkillController>(skills);
  VordanSkinSkillController* skins = object->GetComponent<VordanSkinSkillController>();
  if (skins == nullptr) skins = object->AddComponent<VordanSkinSkillController>();
  _vordanSkinSkillController = engine::Ref<VordanSkinSkillController>(skins);
}

// --- cleanup ----------------------------------------------------------------------------------

void BaseController::CleanupController() {
  DestroyPhysicsBody();
  StopFrostEffect();
  if (_subscribed) {
    _subscribed = false;
    // The broker is resolved again instead of using the stored pointer, so if it is no longer
    // registered the unsubscription is simply skipped.
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Unsubscribe<EnemyDiedMessage>(this);
    }
  }
  _meleeContactingEnemies.clear();
  // Puts the controller back to its inert state: hits, heals, shields and DestroyBase return early
  // from here on.
  _isInitialized = false;
}

void BaseController::OnDestroy() { CleanupController(); }

}  // namespace game
