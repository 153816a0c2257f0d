/*
 * Keeps the owned, active and new module lists in the Ark save record and plays out the battle
 * effects of the active modules. Effects look their modules up through GetActiveModulesByType when
 * they run, so a toggle counts from the next check on. Three triggers drive them:
 * UpdateTimeBasedModules with the elapsed time, the two health checks with the current health, and
 * OnEnemyDied, which needs SubscribeToEvents first. Timers, counters and once-only flags are
 * shared by all modules of a type and last until ResetRuntimeState.
 */
#include "game/modes/ark/ArkModuleService.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/object/Transform.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/heroes/kit/CooldownAccelerationManager.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CardMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/util/RLog.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkTime.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/Installer.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

namespace {

// Elapsed battle times in this code are in seconds, so this is one minute of play.
constexpr float MINUTE = 60.0f;
constexpr int32_t SLOWDOWN_EFFECT_ID = 2900;
constexpr int32_t ENEMY_DAMAGE_EFFECT_ID = 2901;

pellum::IMessageBrokerService* Broker() { return pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>(); }

// The whole text has to be a number: "12" gives 12, while "12a", " 12" and an empty text give
// none. Callers skip such entries.
std::optional<int32_t> ParseId(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Ids are compared as text, so both sides must have the plain form that std::to_string writes.
bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A period p is due against a timer T once elapsed - T >= p; firing aligns T to whole periods.
bool IsDue(float elapsed, float timer, float period) { return period > 0.0f && elapsed - timer >= period; }
// Keeps the beat on whole periods: firing at 130 with a period of 60 sets the timer to 120, so the
// next is due at 180 and not at 190. The period must be above 0, which IsDue has tested for the
// callers that take it from the table.
float Aligned(float elapsed, float period) { return period * std::floor(elapsed / period); }

// The minute pulse of a kind of module: the sum of their value [0] when the pulse is due (the
// timer then aligned to whole minutes), else none.
std::optional<float> DuePulse(const ArkModuleService::Modules& modules, float elapsed, float& timer) {
  // With no module the timer stays put, so a module switched on late can pulse at once. Several
  // missed minutes make one pulse: from timer 0 at 150 seconds it fires once and the timer becomes
  // 120.
  if (modules.empty() || elapsed - timer < MINUTE) return std::nullopt;
  timer = Aligned(elapsed, MINUTE);
  float sum = 0.0f;
  for (const auto& module : modules)
    if (!module->effectValues.empty()) sum += module->effectValues[0];
  return sum;
}

// The live enemies of the battle, each by its handle (a hit may change the alive list).
std::vector<engine::Ref<BaseEnemyController>> LiveEnemies(EnemyManager& enemies) {
  std::vector<engine::Ref<BaseEnemyController>> targets;
  for (BaseEnemyController* enemy : enemies.AliveEnemies())
    if (enemy != nullptr) targets.emplace_back(enemy);
  return targets;
}

// Null stands alike for no manager, no base and a dead one, so callers need a single test.
BaseController* LivingVordan() {
  BaseSystemManager* bases = FindManagerQuietly<BaseSystemManager>();
  BaseController* vordan = bases != nullptr ? bases->CurrentBase() : nullptr;
  return vordan != nullptr && vordan->IsAlive() ? vordan : nullptr;
}

}  // namespace

ArkModuleService::ArkModuleService(Links links) : _links(std::move(links)) {}

// The broker holds a handler that captures this object, so it has to be removed before the object
// goes.
ArkModuleService::~ArkModuleService() { UnsubscribeFromEvents(); }

void ArkModuleService::SubscribeToEvents() {
  // A second subscription would roll the heal on kill twice for one death.
  if (_subscribed) return;
  pellum::IMessageBrokerService* broker = Broker();
  if (broker == nullptr) return;
  broker->Subscribe<EnemyDiedMessage>(this, [this](const EnemyDiedMessage& message) { OnEnemyDied(message); });
  // Set only once the handler is registered; without a broker a later call can try again.
  _subscribed = true;
}

void ArkModuleService::UnsubscribeFromEvents() {
  if (!_subscribed) return;
  if (pellum::IMessageBrokerService* broker = Broker()) broker->Unsubscribe<EnemyDiedMessage>(this);
  _subscribed = false;
}

// ---------------------------------------------------------------- ownership

void ArkModuleService::AddModule(int32_t moduleId) {
  ArkSaveDataType* record = _links.getSaveData ? _links.getSaveData() : nullptr;
  if (record == nullptr) return;
  const std::string id = std::to_string(moduleId);
  // A module already owned ends here, before the save, the red dot and the message, so granting it
  // again changes nothing.
  if (Contains(record->ownedModules, id)) return;
  record->ownedModules.push_back(id);
  // A new module starts switched on.
  record->activeModules.push_back(id);
  // This list holds numbers while the owned and active lists hold text, hence the different
  // search.
  if (std::find(record->newModules.begin(), record->newModules.end(), moduleId) == record->newModules.end())
    record->newModules.push_back(moduleId);
  if (_links.save) _links.save();
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>())
    dots->SetRedDotActive("Lobby.Ark.Module." + id, true);
  if (pellum::IMessageBrokerService* broker = Broker()) broker->PublishSafe(ArkModuleStatusChangedMessage::Instance());
}

// Only an owned module can be switched. Switching on appends to the end of the list, which matters
// for effects where the first fitting module decides.
void ArkModuleService::ToggleModule(int32_t moduleId) {
  ArkSaveDataType* record = _links.getSaveData ? _links.getSaveData() : nullptr;
  if (record == nullptr || !IsModuleOwned(moduleId)) return;
  const std::string id = std::to_string(moduleId);
  auto it = std::find(record->activeModules.begin(), record->activeModules.end(), id);
  if (it != record->activeModules.end()) {
    record->activeModules.erase(it);
  } else {
    record->activeModules.push_back(id);
  }
  if (pellum::IMessageBrokerService* broker = Broker()) broker->PublishSafe(ArkModuleStatusChangedMessage::Instance());
}

bool ArkModuleService::IsModuleOwned(int32_t moduleId) const {
  const ArkSaveDataType* record = _links.getSaveData ? _links.getSaveData() : nullptr;
  return record != nullptr && Contains(record->ownedModules, std::to_string(moduleId));
}

bool ArkModuleService::IsModuleActive(int32_t moduleId) const {
  const ArkSaveDataType* record = _links.getSaveData ? _links.getSaveData() : nullptr;
  return record != nullptr && Contains(record->activeModules, std::to_string(moduleId));
}

// Rows come in the order of the active list. Entries that are no number or have no table row are
// skipped, and the Ark mode is not tested, so callers that depend on it must ask themselves.
ArkModuleService::Modules ArkModuleService::GetActiveModulesByType(EModuleType type) const {
  Modules modules;
  const ArkSaveDataType* record = _links.getSaveData ? _links.getSaveData() : nullptr;
  if (record == nullptr || _links.dataService == nullptr) return modules;
  for (const std::string& entry : record->activeModules) {
    std::optional<int32_t> id = ParseId(entry);
    if (!id) continue;
    std::shared_ptr<ArkModuleDataSO> row = _links.dataService->GetModuleData(*id);
    if (row && row->moduleType == type) modules.push_back(std::move(row));
  }
  return modules;
}

// The same walk as above without the type filter.
ArkModuleService::Modules ArkModuleService::GetAllActiveModules() const {
  Modules modules;
  const ArkSaveDataType* record = _links.getSaveData ? _links.getSaveData() : nullptr;
  if (record == nullptr || _links.dataService == nullptr) return modules;
  for (const std::string& entry : record->activeModules) {
    std::optional<int32_t> id = ParseId(entry);
    if (!id) continue;
    if (std::shared_ptr<ArkModuleDataSO> row = _links.dataService->GetModuleData(*id)) modules.push_back(std::move(row));
  }
  return modules;
}

float ArkModuleService::CalculateModuleEffect(EModuleType type, int32_t effectIndex) const {
  // Must come before the cast to size_t, which would turn a negative index into a huge one.
  if (effectIndex < 0) return 0.0f;
  float sum = 0.0f;
  for (const auto& module : GetActiveModulesByType(type))
    if (static_cast<size_t>(effectIndex) < module->effectValues.size()) sum += module->effectValues[static_cast<size_t>(effectIndex)];
  return sum;
}

// Reads the table row alone, so it answers for modules that are neither owned nor active. A
// missing row or an index out of range gives 0.
float ArkModuleService::GetModuleEffectValue(int32_t moduleId, int32_t effectIndex) const {
  std::shared_ptr<ArkModuleDataSO> row = _links.dataService != nullptr ? _links.dataService->GetModuleData(moduleId) : nullptr;
  if (!row || effectIndex < 0 || static_cast<size_t>(effectIndex) >= row->effectValues.size()) return 0.0f;
  return row->effectValues[static_cast<size_t>(effectIndex)];
}

ArkModuleService::EModuleStatus ArkModuleService::GetModuleStatus(
    int32_t moduleId, const std::function<bool(int32_t)>& isModuleBanned) const {
  // The ban comes first, so an owned module that is banned shows as Banned.
  if (isModuleBanned && isModuleBanned(moduleId)) return EModuleStatus::Banned;
  return IsModuleOwned(moduleId) ? EModuleStatus::Owned : EModuleStatus::NotOwned;
}

EModuleType ArkModuleService::RaceBonusTypeOf(EEnemyRaceType race) {
  switch (race) {
    case EEnemyRaceType::Void:
      return EModuleType::VoidEnemyDamageBonus;
    case EEnemyRaceType::Nature:
      return EModuleType::NatureEnemyDamageBonus;
    case EEnemyRaceType::Machine:
      return EModuleType::MachineEnemyDamageBonus;
    case EEnemyRaceType::AlienE:
      return EModuleType::AlienEEnemyDamageBonus;
    case EEnemyRaceType::Ice:
      return EModuleType::IceEnemyDamageBonus;
    case EEnemyRaceType::Fire:
      return EModuleType::FireEnemyDamageBonus;
    case EEnemyRaceType::Sea:
      return EModuleType::SeaEnemyDamageBonus;
    default:
      // A race without a bonus type maps to None, which the damage multiplier below turns into a
      // factor of 1.
      return EModuleType::None;
  }
}

float ArkModuleService::GetEnemyRaceDamageMultiplier(EEnemyRaceType race) const {
  const EModuleType type = RaceBonusTypeOf(race);
  if (!IsArkMode() || type == EModuleType::None) return 1.0f;
  // Modules add up before the factor is formed: 15 and 10 give 1.25, not 1.15 times 1.1.
  return 1.0f + CalculateModuleEffect(type, 0) / 100.0f;
}

// ---------------------------------------------------------------- battle

void ArkModuleService::ResetRuntimeState() {
  // Has to run before each battle's clock starts again from 0. Otherwise the once-only effects
  // stay spent, and timers left at an old, higher time hold back their effects until the new clock
  // has passed them.
  _timeBasedDamageStacks = 0;
  _lowHealthCardSelectionTriggered = false;
  // Full health in percent; CheckHealthThresholdCooldownReset steps down from here.
  _lastCooldownResetThreshold = 100.0f;
  _timedCooldownBonusTriggered = false;
  _lastPeriodicHealTime = 0.0f;
  _lastTimedImmunityTime = 0.0f;
  _timedDamageBonusTriggered = false;
  _unitDamageBonuses.clear();
  _lastPeriodicCardSelectionTime = 0.0f;
  _periodicCardSelectionCount = 0;
  _lastEnemySlowdownTime = 0.0f;
  _lastPeriodicEnemyDamageTime = 0.0f;
}

void ArkModuleService::UpdateTimeBasedModules(float gameElapsedTime) {
  // Outside the Ark mode neither stacks nor timers move.
  if (!IsArkMode()) return;
  // One stack for each full minute, so 185 seconds give 3. The maximum keeps the count from
  // falling if a smaller time is passed in.
  _timeBasedDamageStacks = std::max(_timeBasedDamageStacks, static_cast<int32_t>(std::floor(gameElapsedTime / MINUTE)));
  CheckAndApplyTimedRandomUnitCooldownBonus(gameElapsedTime);
  CheckAndApplyTimedRandomUnitsDamageBonus(gameElapsedTime);
  CheckAndApplyPeriodicHealthRegen(gameElapsedTime);
  CheckAndApplyTimedImmunity(gameElapsedTime);
  CheckAndApplyPeriodicCardSelection(gameElapsedTime);
  CheckAndApplyPeriodicEnemySlowdown(gameElapsedTime);
  CheckAndApplyPeriodicEnemyDamage(gameElapsedTime);
}

void ArkModuleService::CheckAndApplyTimedRandomUnitCooldownBonus(float gameElapsedTime) {
  if (!IsArkMode() || _timedCooldownBonusTriggered) return;
  for (const auto& module : GetActiveModulesByType(EModuleType::TimedRandomUnitCooldownBonus)) {
    // Value [0] is the start time in seconds and [1] the multiplier; modules that are not due yet
    // are passed over.
    if (module->effectValues.size() < 2 || module->effectValues[0] > gameElapsedTime) continue;
    // Spent only when the bonus was really applied. With no fitting unit on the field the next
    // update tries again.
    if (ApplyRandomUnitCooldownBonus(module->effectValues[1])) _timedCooldownBonusTriggered = true;
    // The first due module decides for the whole type, even if its attempt failed.
    return;
  }
}

bool ArkModuleService::ApplyRandomUnitCooldownBonus(float multiplier) {
  // Tested before the clamp, which would let NaN through.
  if (!std::isfinite(multiplier)) {
    RLog::LogError("[ArkModuleService] 쿨다운 가속 배율이 유효하지 않음: " + std::to_string(multiplier));
    return false;
  }
  // The bonus can neither slow a unit nor go beyond five times: 0.5 becomes 1 and 8 becomes 5.
  multiplier = std::clamp(multiplier, 1.0f, 5.0f);
  if (!_links.getAllSpawnedUnits) return false;
  std::vector<UnitController*> candidates;
  for (UnitController* unit : _links.getAllSpawnedUnits())
    if (unit != nullptr && unit->IsAlive() && unit->UnitType() != EUnitType::Marine) candidates.push_back(unit);
  if (candidates.empty()) return false;
  engine::Random& random = _random != nullptr ? *_random : engine::Random::Shared();
  // The draw is among units, but the bonus below goes to the type, so a type with two living units
  // is twice as likely as one with a single unit. The index stays in range because the upper bound
  // of an integer Range is exclusive.
  UnitController* chosen = candidates[static_cast<size_t>(random.Range(0, static_cast<int32_t>(candidates.size())))];
  CooldownAccelerationManager* cooldowns = FindManagerQuietly<CooldownAccelerationManager>();
  if (cooldowns == nullptr) {
    RLog::LogError("[ArkModuleService] CooldownAccelerationManager를 찾을 수 없습니다.");
    return false;
  }
  cooldowns->MultiplyUnitAcceleration(chosen->UnitType(), multiplier);
  return true;
}

void ArkModuleService::CheckAndApplyTimedRandomUnitsDamageBonus(float gameElapsedTime) {
  if (!IsArkMode() || _timedDamageBonusTriggered) return;
  for (const auto& module : GetActiveModulesByType(EModuleType::TimedRandomUnitsDamageBonus)) {
    if (module->effectValues.size() < 2) continue;
    // The start is fixed at one minute here; the table gives only the number of types [0] and the
    // bonus in percent [1].
    if (gameElapsedTime < MINUTE) return;
    // Set before the bonus is handed out, so the draw happens once a battle even if no unit is
    // alive at that moment.
    _timedDamageBonusTriggered = true;
    ApplyRandomUnitsDamageBonus(ArkNearest(module->effectValues[0]), module->effectValues[1] / 100.0f);
    return;
  }
}

void ArkModuleService::ApplyRandomUnitsDamageBonus(int32_t unitCount, float damageBonus) {
  if (!_links.getAllSpawnedUnits) return;
  std::vector<EUnitType> types;
  for (UnitController* unit : _links.getAllSpawnedUnits()) {
    if (unit == nullptr || !unit->IsAlive()) continue;
    // Each type is listed once however many units it has, so all living types have the same
    // chance.
    if (std::find(types.begin(), types.end(), unit->UnitType()) == types.end()) types.push_back(unit->UnitType());
  }
  if (types.empty()) return;
  engine::Random& random = _random != nullptr ? *_random : engine::Random::Shared();
  // Never more draws than types: a count of 5 with 3 types on the field gives 3, and a count of 0
  // or less gives none.
  const int32_t draws = std::min(unitCount, static_cast<int32_t>(types.size()));
  for (int32_t i = 0; i < draws; ++i) {
    const size_t pick = static_cast<size_t>(random.Range(0, static_cast<int32_t>(types.size())));
    _unitDamageBonuses[types[pick]] = damageBonus;
    // Removed after the draw so that the same type cannot be picked twice.
    types.erase(types.begin() + static_cast<std::ptrdiff_t>(pick));
  }
}

namespace {

// The first module of the list (with two values or more) whose period, value [periodIndex], is
// due against the shared timer and whose action went through; the timer is then aligned.
template <class Action>
void FirstDuePeriodic(const ArkModuleService::Modules& modules, size_t periodIndex, float elapsed, float& timer,
                      Action action) {
  for (const auto& module : modules) {
    if (module->effectValues.size() < 2) continue;
    const float period = module->effectValues[periodIndex];
    // The action runs only when the period is due. If it answers false the timer is left alone, so
    // the next module gets its turn and the effect stays due for the next update.
    if (!IsDue(elapsed, timer, period) || !action(*module)) continue;
    timer = Aligned(elapsed, period);
    return;
  }
}

}  // namespace

// Value [1] is the period in seconds and [0] the heal in percent of maximum health: {5, 30} with
// 1000 health heals 50 every 30 seconds.
void ArkModuleService::CheckAndApplyPeriodicHealthRegen(float gameElapsedTime) {
  if (!IsArkMode()) return;
  FirstDuePeriodic(GetActiveModulesByType(EModuleType::PeriodicHealthRegen), 1, gameElapsedTime, _lastPeriodicHealTime,
                   [](const ArkModuleDataSO& module) {
                     BaseController* vordan = LivingVordan();
                     // Answering false keeps the heal due, so it comes at the first update that
                     // finds a living Vordan.
                     if (vordan == nullptr) return false;
                     vordan->Heal(module.effectValues[0] / 100.0f * vordan->MaxHealth());
                     return true;
                   });
}

// The values are the other way round from the health regen: [0] is the period and [1] the amount
// handed to ApplyModuleImmunity.
void ArkModuleService::CheckAndApplyTimedImmunity(float gameElapsedTime) {
  if (!IsArkMode()) return;
  FirstDuePeriodic(GetActiveModulesByType(EModuleType::TimedImmunityBonus), 0, gameElapsedTime, _lastTimedImmunityTime,
                   [](const ArkModuleDataSO& module) {
                     BaseController* vordan = LivingVordan();
                     if (vordan == nullptr) return false;
                     vordan->ApplyModuleImmunity(ArkNearest(module.effectValues[1]));
                     return true;
                   });
}

void ArkModuleService::PublishCardSelections(int32_t count) {
  LevelManager* levels = FindManagerQuietly<LevelManager>();
  pellum::IMessageBrokerService* broker = Broker();
  if (levels == nullptr || broker == nullptr) return;
  // One message for each selection, so a count of 3 publishes three events, each with the level
  // read at that moment.
  for (int32_t i = 0; i < count; ++i) {
    CardSelectionEventData selection;
    selection.TriggerLevel = levels->CurrentLevel;
    selection.IsBossLevelUp = false;
    broker->PublishSafe(selection);
  }
}

void ArkModuleService::CheckAndApplyPeriodicCardSelection(float gameElapsedTime) {
  if (!IsArkMode()) return;
  // Value [0] is the period in seconds, [1] the most triggers in a battle and [2] the selections
  // per trigger. {120, 3, 1} gives one selection each at 120, 240 and 360 seconds.
  for (const auto& module : GetActiveModulesByType(EModuleType::PeriodicCardSelection)) {
    if (module->effectValues.size() < 3) continue;
    const float period = module->effectValues[0];
    const int32_t maxTriggers = ArkNearest(module->effectValues[1]);
    const int32_t selections = ArkNearest(module->effectValues[2]);
    // Count and timer are shared by all modules of the type, so one with a higher limit goes on
    // from the count that another has reached.
    if (_periodicCardSelectionCount >= maxTriggers || !IsDue(gameElapsedTime, _lastPeriodicCardSelectionTime, period))
      continue;
    // Counted before the managers are looked up, so a trigger is used up even when no selection
    // can be published.
    ++_periodicCardSelectionCount;
    _lastPeriodicCardSelectionTime = Aligned(gameElapsedTime, period);
    if (FindManagerQuietly<CardManager>() != nullptr && FindManagerQuietly<LevelManager>() != nullptr && selections >= 1)
      PublishCardSelections(selections);
    return;
  }
}

void ArkModuleService::CheckAndApplyPeriodicEnemySlowdown(float gameElapsedTime) {
  if (!IsArkMode()) return;
  // The pulse is taken before the enemy manager is checked, so a minute without one is used up and
  // not made up later.
  const std::optional<float> slowdown =
      DuePulse(GetActiveModulesByType(EModuleType::PeriodicEnemySlowdown), gameElapsedTime, _lastEnemySlowdownTime);
  EnemyManager* enemies = FindManagerQuietly<EnemyManager>();
  if (!slowdown || *slowdown <= 0.0f || enemies == nullptr) return;
  EffectManager* effects = FindManagerQuietly<EffectManager>();
  for (const engine::Ref<BaseEnemyController>& target : LiveEnemies(*enemies)) {
    BaseEnemyController* enemy = target.Get();
    // Tested again for each target, because handling an earlier one may have killed or removed it.
    if (enemy == nullptr || !enemy->IsAlive()) continue;
    // Both slowdowns get the full sum of the modules, passed on as the table gives it and not
    // divided by 100.
    enemy->ApplyModuleMovementSlowdown(*slowdown);
    enemy->ApplyModuleAttackSlowdown(*slowdown);
    if (effects != nullptr) {
      const engine::Vector2 at = enemy->transform()->position();
      // Started without waiting for it; a missing effect manager drops only the visual, not the
      // slowdown.
      effects->PlayEffectAsync(SLOWDOWN_EFFECT_ID, engine::Vector3(at.x, at.y, 0.0f), enemy->transform()).Forget();
    }
  }
}

void ArkModuleService::CheckAndApplyPeriodicEnemyDamage(float gameElapsedTime) {
  if (!IsArkMode()) return;
  const std::optional<float> damage =
      DuePulse(GetActiveModulesByType(EModuleType::PeriodicEnemyDamage), gameElapsedTime, _lastPeriodicEnemyDamageTime);
  EnemyManager* enemies = FindManagerQuietly<EnemyManager>();
  if (!damage || *damage <= 0.0f || enemies == nullptr) return;
  for (const engine::Ref<BaseEnemyController>& target : LiveEnemies(*enemies)) {
    BaseEnemyController* enemy = target.Get();
    if (enemy == nullptr || !enemy->IsAlive()) continue;
    // A percentage of each enemy's own maximum health: a sum of 5 takes 100 from an enemy with
    // 2000. The hit is passed as Vordan's, without a race and at the enemy's own position.
    enemy->TakeDamage(*damage / 100.0f * enemy->FinalMaxHealth, EUnitRaceType::None, false, EUnitType::Vordan,
                      enemy->transform()->position());
  }
  // Played once for the whole pulse, at the origin, and not for each enemy hit.
  if (EffectManager* effects = FindManagerQuietly<EffectManager>())
    effects->PlayEffectAsync(ENEMY_DAMAGE_EFFECT_ID, engine::Vector3(0.0f, 0.0f, 0.0f)).Forget();
}

void ArkModuleService::OnEnemyDied(const EnemyDiedMessage& message) {
  // If the enemy is already gone when the message arrives, the kill gives no heal.
  if (message.EnemyController.Get() == nullptr || !IsArkMode()) return;
  const Modules modules = GetActiveModulesByType(EModuleType::HealOnKillChance);
  if (modules.empty()) return;
  engine::Random& random = _random != nullptr ? *_random : engine::Random::Shared();
  for (const auto& module : modules) {
    // Looked up for each module, so a heal never goes to a Vordan that is gone or dead by then.
    BaseController* vordan = LivingVordan();
    if (vordan == nullptr) return;
    if (module->effectValues.size() < 2) continue;
    // Each module rolls by itself: value [0] is the chance and [1] the heal, both in percent. With
    // {20, 3} and 1000 maximum health, a draw of 20 or less heals 30.
    if (random.Range(0.0f, 100.0f) <= module->effectValues[0])
      vordan->Heal(module->effectValues[1] / 100.0f * vordan->MaxHealth());
  }
}

void ArkModuleService::CheckLowHealthCardSelection(float currentHealthPercent) {
  if (!IsArkMode() || _lowHealthCardSelectionTriggered) return;
  for (const auto& module : GetActiveModulesByType(EModuleType::LowHealthCardSelection)) {
    if (module->effectValues.size() < 2) continue;
    const int32_t selections = ArkNearest(module->effectValues[1]);
    // Health comes in as a fraction and value [0] is a percentage: {30, 2} gives two selections
    // once health is at 0.3 or below.
    if (currentHealthPercent > module->effectValues[0] / 100.0f || selections < 1) continue;
    // Set before the messages go out, so a handler that leads back here cannot trigger it again.
    // It stays set when a manager is missing, so the error is logged once a battle.
    _lowHealthCardSelectionTriggered = true;
    CardManager* cards = FindManagerQuietly<CardManager>();
    LevelManager* levels = FindManagerQuietly<LevelManager>();
    if (cards != nullptr && levels != nullptr) {
      PublishCardSelections(selections);
    } else {
      RLog::LogError(std::string("[ArkModuleService] CardManager 또는 LevelManager를 찾을 수 없음 (CardManager: ") +
                     (cards != nullptr ? "True" : "False") + ", LevelManager: " + (levels != nullptr ? "True" : "False") +
                     ")");
    }
    return;
  }
}

void ArkModuleService::CheckHealthThresholdCooldownReset(float currentHealthPercent) {
  if (!IsArkMode()) return;
  for (const auto& module : GetActiveModulesByType(EModuleType::HealthThresholdCooldownReset)) {
    if (module->effectValues.empty()) continue;
    // Value [0] is the step in percent: with 25 the thresholds are 75, 50, 25 and 0.
    const float next = _lastCooldownResetThreshold - module->effectValues[0];
    if (currentHealthPercent * 100.0f <= next && next >= 0.0f) {
      ResetAllUnitCooldowns();
      // Moves one step a call: a fall from 80 to 40 percent resets at 75 now and at 50 on the next
      // call. Healing does not raise it again, so each threshold works once a battle.
      _lastCooldownResetThreshold = next;
    }
    // Only the first module that has a value counts; steps of several modules are not combined.
    return;
  }
}

void ArkModuleService::ResetAllUnitCooldowns() {
  // Without the unit link nothing is reset, yet the caller still moves on to its next threshold.
  if (!_links.getAllSpawnedUnits) return;
  for (UnitController* unit : _links.getAllSpawnedUnits())
    if (unit != nullptr && unit->IsAlive()) unit->AccelerateCooldown(100.0f);
}

// Only answers the number, added up over the modules; publishing the selections is left to the
// caller.
int32_t ArkModuleService::GetStageStartCardSelectionCount() const {
  if (!IsArkMode()) return 0;
  int32_t count = 0;
  for (const auto& module : GetActiveModulesByType(EModuleType::StageStartCardSelection))
    if (!module->effectValues.empty()) count += ArkNearest(module->effectValues[0]);
  return count;
}

}  // namespace game
