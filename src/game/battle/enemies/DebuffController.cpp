/*
 * Keeps the timed debuffs of one enemy in a map with a single instance per kind, so applying a
 * kind again merges into the running instance. An application passes record lookup, immunity and
 * duration before it creates or merges; Update then counts the instances down, deals the damage
 * ticks and removes what has run out. A change of the map's kinds must be followed by
 * NoteActiveKinds, because the bit mask it builds lets queries here and on the enemy skip the
 * lookup. Ticks go back through the enemy's TakeDamage and endings raise an event, so other code
 * may change the map in the middle of either.
 */
#include "game/battle/enemies/DebuffController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffContainer.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/HeroSetup.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/modes/horde/HordeBuffEffectType.h"

namespace game {

namespace {

// The engine's float comparison: equal within a relative millionth (or a few of the smallest floats).
bool DebuffApproximately(float a, float b) {
  // The comparison is strict, so the second bound is what makes two zeros equal: 0 < 0 would fail
  // without it. Near 1 the tolerance is a millionth, so 1 and 1.0000005 count as equal.
  return std::fabs(b - a) <
         std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8.0f);
}

// The horde buff that lengthens a debuff kind, and the effect type its value is read under.
struct HordeDurationBuff {
  EDebuffType kind;
  int32_t buffId;
  HordeBuffEffectType effectType;
};

// A kind without a row here keeps the factor 1. The lookup returns at the first active match, so a
// second row for the same kind would not add to the first.
constexpr HordeDurationBuff HORDE_DURATION_BUFFS[] = {
    {EDebuffType::Ignite, 100012, HordeBuffEffectType::IgniteDuration},
    {EDebuffType::Paralysis, 100013, HordeBuffEffectType::ParalysisDuration},
    {EDebuffType::Slow, 100014, HordeBuffEffectType::SlowDuration},
};

// 1 + the buff's value in percent while the kind's buff is active, else 1.
float HordeDurationFactor(IHordeDungeonService& horde, EDebuffType kind) {
  for (const HordeDurationBuff& buff : HORDE_DURATION_BUFFS) {
    if (buff.kind != kind || !horde.IsBuffActive(buff.buffId)) continue;
    // A buff value of 30 gives 1.3.
    return 1.0f + static_cast<float>(horde.GetBuffValueByEffectType(static_cast<int32_t>(buff.effectType))) / 100.0f;
  }
  return 1.0f;
}

}  // namespace

// The tick clock starts at the moment of application, so the first damage tick comes a full
// TICK_INTERVAL later, not at once.
DebuffController::DebuffInstance::DebuffInstance(EDebuffType type, float duration, int32_t stacks, float damage,
                                                 engine::Ref<engine::Component> source, float multiplier)
    : debuffType(type),
      remainingTime(duration),
      currentStacks(stacks),
      sourceDamage(damage),
      sourceUnit(std::move(source)),
      lastTickTime(engine::SceneTime::time()),
      effectMultiplier(multiplier) {}

// Fills the record map and finds the container and the enemy, unless those two were set
// beforehand. The container's visuals are hidden so that the enemy starts with none showing.
void DebuffController::Awake() {
  DebuffDataSO::RegisterAssetLoader();
  engine::AssetDatabase& database = engine::AssetDatabase::Default();
  // The records as the first controller to wake read them, handed to every later one while the
  // database holds what it held then (as many entries, nothing decoded since, so every load
  // below would answer the same): an enemy made in battle reads none of its records again.
  static struct {
    // The null pointer matches no database, so the first controller to wake reads the records.
    const engine::AssetDatabase* database = nullptr;
    size_t entries = 0;
    int64_t decodes = -1;
    decltype(_debuffDataMap) records;
  } read;
  if (read.database != &database || read.entries != database.CacheSize() || read.decodes != database.DecodeCount()) {
    read.records.clear();
    for (int32_t i = 0; i < DebuffDataSO::COUNT; ++i) {
      const std::string path = std::string(DebuffDataSO::FOLDER) + "/" + std::to_string(i);
      // Keyed by the kind written in the record, not by the file's number. A record that does not
      // load is left out, and ApplyDebuff then logs and refuses that kind.
      if (std::shared_ptr<DebuffDataSO> data = database.Load<DebuffDataSO>(path)) read.records[data->debuffType] = data;
    }
    // Noted after the loads, since loading can itself change both counts; figures taken before it
    // could make the next controller read everything again.
    read.database = &database;
    read.entries = database.CacheSize();
    read.decodes = database.DecodeCount();
  }
  for (const auto& [type, data] : read.records) _debuffDataMap[type] = data;
  if (!_debuffContainer) _debuffContainer = engine::Ref<DebuffContainer>(GetComponentInChildren<DebuffContainer>(true));
  if (DebuffContainer* container = _debuffContainer.Get()) container->HideAll();
  if (!_enemyControllerCached) SetEnemyController(GetComponent<BaseEnemyController>());
}

// Hands over the current mask at once, so an enemy linked after debuffs were applied does not
// answer from an outdated one. Passing null leaves the cached flag false, and Awake then looks for
// the enemy itself.
void DebuffController::SetEnemyController(BaseEnemyController* enemy) {
  _cachedEnemyController = engine::Ref<BaseEnemyController>(enemy);
  _enemyControllerCached = enemy != nullptr;
  if (enemy != nullptr) enemy->SetDebuffKinds(_activeKinds);
}

// Rebuilds the mask from the whole map, so it cannot drift from it: with Ignite and Slow held two
// bits are set, and after Slow is erased only Ignite's remains. The enemy's copy must follow,
// because a clear bit there is taken as a final no.
void DebuffController::NoteActiveKinds() {
  uint32_t kinds = 0;
  for (const auto& entry : _activeDebuffs) kinds |= DebuffKindBit(entry.first);
  _activeKinds = kinds;
  if (BaseEnemyController* enemy = Enemy()) enemy->SetDebuffKinds(kinds);
}

void DebuffController::SetDebuffContainer(DebuffContainer* container) {
  _debuffContainer = engine::Ref<DebuffContainer>(container);
}

BaseEnemyController* DebuffController::Enemy() const { return _cachedEnemyController.Get(); }

std::shared_ptr<const DebuffDataSO> DebuffController::GetDebuffData(EDebuffType debuffType) const {
  auto found = _debuffDataMap.find(debuffType);
  return found == _debuffDataMap.end() ? nullptr : found->second;
}

// Asks the enemy, then its current skill, then the list in its table row; one yes is enough.
// Without an enemy nothing is immune. The question is asked on application only, so a debuff
// already running is not ended by an immunity gained later.
bool DebuffController::IsImmune(EDebuffType debuffType) const {
  BaseEnemyController* enemy = Enemy();
  if (enemy == nullptr) return false;
  if (enemy->IsDebuffImmune(debuffType)) return true;
  if (enemy->IsCurrentSkillImmuneToDebuff(debuffType)) return true;
  const auto& data = enemy->EnemyData();
  if (data && data->immunDebuffTypes) {
    const auto& immune = *data->immunDebuffTypes;
    if (std::find(immune.begin(), immune.end(), debuffType) != immune.end()) return true;
  }
  return false;
}

// A fixed duration is returned untouched by multipliers, horde buffs and chips. Otherwise the
// factors multiply, while chip percentages are first added together: a record of 4 s, multiplier
// 1.5, horde factor 1.2 and chips of 10 and 15 percent give 4 * 1.5 * 1.2 * 1.25 = 9 s.
float DebuffController::ResolveDuration(const DebuffDataSO& data, float durationMultiplier,
                                        std::optional<float> fixedDuration) const {
  if (fixedDuration) return *fixedDuration;
  float duration = data.duration * durationMultiplier;
  // On a horde stage the day's duration buff of the kind lengthens it (never shortens it).
  IHordeDungeonService* horde = nullptr;
  // A failure to find the horde context is only logged; the pointer stays null and the debuff goes
  // on without the horde bonus.
  try {
    horde = HeroSetup::HordeContext();
  } catch (...) {
    RLog::LogError("[DebuffController] 물량던전 컨텍스트 확인 오류: " + RLog::MessageOf(std::current_exception()));
  }
  if (horde != nullptr) {
    const float factor = HordeDurationFactor(*horde, data.debuffType);
    if (factor > 1.0f) duration *= factor;
  }
  if (auto* chips = FindBattleService<ChipEffectManager>()) {
    float sum = 0.0f;
    for (const AppliedChipEffect& effect : chips->GlobalChipEffects()) {
      if (effect.effectType == EChipEffectType::DebuffDurationPercent) sum += effect.effectValue;
    }
    // A sum of zero or less is ignored, so chips can only lengthen.
    if (sum > 0.0f) duration *= 1.0f + sum / 100.0f;
  }
  return duration;
}

// Starts a debuff or merges it into the running one. The merge depends on the record's maxCount:
// from 2 upwards the kind gathers stacks, below that only time and strength are compared. Immunity
// is checked before the map is touched, so an immune enemy's running debuff is not refreshed
// either.
void DebuffController::ApplyDebuff(EDebuffType debuffType, float durationMultiplier, int32_t stacks,
                                   float sourceDamage, UnitController* sourceUnit, std::optional<float> fixedDuration,
                                   float effectMultiplier, bool isMaxHealthBasedIgnite, float maxHealthDamagePercent) {
  std::shared_ptr<const DebuffDataSO> data = GetDebuffData(debuffType);
  if (!data) {
    RLog::LogError("디버프 데이터를 찾을 수 없습니다: " + engine::EnumToString(debuffType));
    return;
  }
  if (IsImmune(debuffType)) return;
  const float duration = ResolveDuration(*data, durationMultiplier, fixedDuration);
  engine::Ref<engine::Component> source(AsComponent(sourceUnit));

  auto found = _activeDebuffs.find(debuffType);
  if (found == _activeDebuffs.end()) {
    // For Slow the strength is the share of speed taken away, so the neutral 1 of other kinds
    // would mean a full stop. The first Slow therefore starts at a fixed strength, whatever was
    // passed.
    const float strength = debuffType == EDebuffType::Slow ? SLOW_FIRST_STRENGTH : effectMultiplier;
    auto instance = std::make_shared<DebuffInstance>(debuffType, duration, stacks, sourceDamage, source, strength);
    if (isMaxHealthBasedIgnite) {
      instance->maxHealthPercentage = maxHealthDamagePercent;
      instance->isMaxHealthBasedIgnite = true;
    }
    _activeDebuffs[debuffType] = instance;
    // The mask is brought up to date before the text and the visual, so enemy code reached from
    // there already sees the new kind.
    NoteActiveKinds();
    if (BaseEnemyController* enemy = Enemy()) enemy->ShowDebuffText(data->debuffName);
    StartDebuff(*instance);
    return;
  }

  DebuffInstance& instance = *found->second;
  if (data->maxCount >= 2) {
    const int32_t before = instance.currentStacks;
    instance.currentStacks = std::min(instance.currentStacks + stacks, data->maxCount);
    // Time is renewed only when the count really grows. With maxCount 3 and 2 stacks held, adding
    // 2 gives min(4, 3) = 3 and a fresh duration; a further hit stays at 3 and lets the time run
    // on, though source, damage and strength are still updated.
    if (instance.currentStacks > before) {
      instance.remainingTime = duration;
      RefreshDebuff(instance);
    }
    instance.sourceUnit = source;
    instance.sourceDamage = sourceDamage;
    instance.effectMultiplier = std::max(instance.effectMultiplier, effectMultiplier);
    return;
  }

  // The longer time wins: with 2 s left a new 3 s takes over, with 5 s left it changes nothing.
  // The source and its damage come from the latest application either way.
  if (duration > instance.remainingTime) {
    instance.remainingTime = duration;
    RefreshDebuff(instance);
  }
  instance.sourceUnit = source;
  instance.sourceDamage = sourceDamage;
  if (debuffType == EDebuffType::Slow) {
    std::optional<BattleAttacker> attacker = AttackerOf(source.Get());
    // DrFrost's slows add up, those of others only raise the strength to the higher value; both
    // stop at the cap. Below the cap, 0.1 passed onto 0.3 gives 0.4 from DrFrost and leaves 0.3
    // from another unit.
    if (attacker && attacker->unitType == EUnitType::DrFrost) {
      // A multiplier of 1 stands for no strength given and is replaced by the usual step; the
      // other branch does the same with the first strength.
      const float step = DebuffApproximately(effectMultiplier, 1.0f) ? SLOW_DRFROST_STEP : effectMultiplier;
      instance.effectMultiplier = std::min(instance.effectMultiplier + step, SLOW_MAX_STRENGTH);
    } else {
      const float passed = DebuffApproximately(effectMultiplier, 1.0f) ? SLOW_FIRST_STRENGTH : effectMultiplier;
      instance.effectMultiplier = std::min(std::max(instance.effectMultiplier, passed), SLOW_MAX_STRENGTH);
    }
  } else {
    instance.effectMultiplier = std::max(instance.effectMultiplier, effectMultiplier);
  }
  // A later plain Ignite does not reset this flag, so the instance keeps ticking by maximum health
  // until it ends.
  if (isMaxHealthBasedIgnite) {
    instance.maxHealthPercentage = maxHealthDamagePercent;
    instance.isMaxHealthBasedIgnite = true;
  }
}

// Takes all its figures from the caller: no record is read, no immunity asked, no duration scaled
// and no text shown. A repeat overwrites the running instance, including its time, even when the
// new time is shorter.
void DebuffController::ApplyMaxHealthBurnDebuff(float duration, float maxHealthPercentage, float sourceDamage,
                                                UnitController* sourceUnit) {
  engine::Ref<engine::Component> source(AsComponent(sourceUnit));
  auto found = _activeDebuffs.find(EDebuffType::MaxHealthBurn);
  if (found == _activeDebuffs.end()) {
    auto instance =
        std::make_shared<DebuffInstance>(EDebuffType::MaxHealthBurn, duration, 1, sourceDamage, source, 1.0f);
    instance->maxHealthPercentage = maxHealthPercentage;
    _activeDebuffs[EDebuffType::MaxHealthBurn] = instance;
    NoteActiveKinds();
    StartDebuff(*instance);
    return;
  }
  DebuffInstance& instance = *found->second;
  instance.sourceUnit = source;
  instance.maxHealthPercentage = maxHealthPercentage;
  instance.sourceDamage = sourceDamage;
  instance.remainingTime = duration;
}

void DebuffController::StartDebuff(const DebuffInstance& instance) {
  if (instance.debuffType == EDebuffType::Bind) {
    StartBindVisual(instance.remainingTime);
  } else if (DebuffContainer* container = _debuffContainer.Get()) {
    container->SetActive(instance.debuffType, true);
  }
}

// Only the bind's rings are timed to the debuff's length, so only they must restart when the time
// changes; the other visuals simply stay on until the end.
void DebuffController::RefreshDebuff(const DebuffInstance& instance) {
  if (instance.debuffType != EDebuffType::Bind) return;
  if (DebuffContainer* container = _debuffContainer.Get()) container->SetActive(EDebuffType::Bind, false);
  StartBindVisual(instance.remainingTime);
}

// Times the bind's rings to the given duration and plays them from the start. The systems are
// stopped and cleared first, so no particles of an earlier hold remain under the new times.
void DebuffController::StartBindVisual(float duration) {
  DebuffContainer* container = _debuffContainer.Get();
  engine::GameObject* bind = container != nullptr ? container->Get(EDebuffType::Bind) : nullptr;
  if (bind == nullptr) return;
  bind->SetActive(true);
  std::vector<engine::ParticleSystem*> systems = bind->GetComponentsInChildren<engine::ParticleSystem>(true);
  for (engine::ParticleSystem* system : systems) system->Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
  // The hold ring leaves a margin at both ends, and the floor keeps a very short bind from giving
  // a zero or negative time.
  const float ring = std::max(duration - BIND_RING_MARGIN - BIND_RING_MARGIN, 0.1f);
  for (engine::ParticleSystem* system : systems) {
    if (system->gameObject()->name() == "Ring_01") {
      system->main.duration = ring;
      system->main.startLifetime = ring;
    } else if (system->gameObject()->name() == "Ring_02") {
      // Places the burst just before the bind ends. With a margin of 0.2, for example, a 2 s bind
      // would hold for 1.6 s and burst at 1.7 s.
      system->main.startDelay = ring + BIND_RING_MARGIN - 0.1f;
    }
  }
  // The front system is the glow on the Bind object itself; playing it with its children starts
  // the rings at the same moment, which the burst's delay counts on.
  if (!systems.empty()) systems.front()->Play(true);
}

// Listeners are told while the instance is still in the map, so HasDebuff can still answer true
// for the ending kind.
void DebuffController::EndDebuff(EDebuffType debuffType) {
  OnDebuffEnded.Invoke(debuffType);
  if (DebuffContainer* container = _debuffContainer.Get()) container->SetActive(debuffType, false);
}

void DebuffController::RemoveDebuff(EDebuffType debuffType) {
  if (_activeDebuffs.find(debuffType) == _activeDebuffs.end()) return;
  // A listener's exception is logged here so that the entry is erased regardless; otherwise the
  // debuff would stay and be ended anew on each frame.
  try {
    EndDebuff(debuffType);
  } catch (...) {
    RLog::LogError("디버프 제거 실패: " + engine::EnumToString(debuffType) + " - " +
                   RLog::MessageOf(std::current_exception()));
  }
  _activeDebuffs.erase(debuffType);
  NoteActiveKinds();
}

void DebuffController::ClearAllDebuffs() {
  // The kinds are copied because RemoveDebuff erases from the map being walked. The list is
  // separate from Update's, so a clear set off during Update does not disturb its pending
  // removals. Sorting makes the order of the ended events independent of the map's.
  _clearKeys.clear();
  for (const auto& [kind, instance] : _activeDebuffs) _clearKeys.push_back(kind);
  std::sort(_clearKeys.begin(), _clearKeys.end());
  for (EDebuffType kind : _clearKeys) {
    try {
      RemoveDebuff(kind);
    } catch (...) {
      RLog::LogError("디버프 제거 실패: " + engine::EnumToString(kind) + " - " +
                     RLog::MessageOf(std::current_exception()));
    }
  }
  // Drops whatever a listener may have applied while the others were ending.
  _activeDebuffs.clear();
  NoteActiveKinds();
  if (DebuffContainer* container = _debuffContainer.Get()) container->HideAll();
  // Comes last so the endings above still reach the listeners. After a clear they are gone and
  // must subscribe again.
  OnDebuffEnded.Clear();
}

void DebuffController::Update() {
  if (_activeDebuffs.empty()) return;
  _keysToRemove.clear();
  _debuffSnapshot.clear();
  // The snapshot shares ownership, so an instance stays valid even if its own tick gets it removed
  // from the map. Sorting by kind keeps the tick order fixed.
  for (const auto& entry : _activeDebuffs) _debuffSnapshot.emplace_back(entry.first, entry.second);
  std::sort(_debuffSnapshot.begin(), _debuffSnapshot.end(),
            [](const auto& a, const auto& b) { return static_cast<int32_t>(a.first) < static_cast<int32_t>(b.first); });
  BaseEnemyController* enemy = Enemy();
  // While the enemy is devoured its debuffs stand still: no time is taken off and no tick is
  // dealt.
  if (enemy != nullptr && enemy->IsDevoured()) {
    _debuffSnapshot.clear();
    return;
  }
  const float now = engine::SceneTime::time();
  const float delta = engine::Time::deltaTime();
  for (auto& [kind, instance] : _debuffSnapshot) {
    // An earlier tick in this loop may have ended this kind, for example by killing the enemy.
    if (_activeDebuffs.find(kind) == _activeDebuffs.end()) continue;
    instance->remainingTime -= delta;
    if (kind == EDebuffType::Ignite && now - instance->lastTickTime >= TICK_INTERVAL) {
      DealIgniteDamage(*instance);
      instance->lastTickTime = now;
    } else if (kind == EDebuffType::MaxHealthBurn && now - instance->lastTickTime >= TICK_INTERVAL) {
      DealMaxHealthBurnDamage(*instance);
      instance->lastTickTime = now;
    }
    // Checked after the tick, so one that falls due on the last frame is still dealt. Removal
    // waits until the loop is over, and RemoveDebuff passes over kinds already gone.
    if (instance->remainingTime <= 0.0f) _keysToRemove.push_back(kind);
  }
  _debuffSnapshot.clear();
  for (EDebuffType kind : _keysToRemove) RemoveDebuff(kind);
}

// Deals one tick in one of two ways: a share of maximum health, or a share of the source's damage.
// The second goes through the damage calculation, and so can be critical, only while both the
// source and the damage manager exist; otherwise the plain tick is dealt.
void DebuffController::DealIgniteDamage(const DebuffInstance& instance) {
  BaseEnemyController* enemy = Enemy();
  if (enemy == nullptr || !enemy->IsAlive()) return;
  std::optional<BattleAttacker> attacker = AttackerOf(instance.sourceUnit.Get());
  auto* damage = FindBattleService<DamageCalculationManager>();
  if (instance.isMaxHealthBasedIgnite) {
    if (damage == nullptr) return;
    // The share is capped by the base attack so that huge health pools do not give huge ticks: 2
    // percent of 10000 health is 200, unless the cap is lower.
    const float amount = std::min(enemy->FinalMaxHealth * instance.maxHealthPercentage / 100.0f,
                                  damage->BaseAttackPower() * IGNITE_MAX_HEALTH_CAP);
    const BattleAttacker by = attacker.value_or(BattleAttacker{EUnitRaceType::Human, EUnitType::Marauder});
    enemy->TakeDamage(amount, by.race, false, by.unitType, engine::Vector2{});
    return;
  }
  const float tick = instance.sourceDamage * IGNITE_SOURCE_FACTOR;
  if (!attacker) {
    enemy->TakeDamage(tick, EUnitRaceType::Human, false, EUnitType::Marine, engine::Vector2{});
    return;
  }
  if (damage != nullptr) {
    const float base = damage->BaseAttackPower();
    // The calculation takes a factor on the base attack, so the tick is turned into one: 30
    // against a base of 100 gives 0.3. A base of 0 would divide by zero and uses 1 instead.
    const float modifiers = base > 0.0f ? tick / base : 1.0f;
    const DamageResult hit = damage->CalculateUnitDamage(attacker->unitType, modifiers, 0.0f, {}, false, 0.0f);
    enemy->TakeDamage(hit.finalDamage, attacker->race, hit.isCritical, attacker->unitType, engine::Vector2{});
    return;
  }
  enemy->TakeDamage(tick, attacker->race, false, attacker->unitType, engine::Vector2{});
}

// Like the health-based Ignite, but with its own cap and with Turret as the attacker when the
// source is gone. Without the damage manager the cap is unknown and nothing is dealt.
void DebuffController::DealMaxHealthBurnDamage(const DebuffInstance& instance) {
  BaseEnemyController* enemy = Enemy();
  if (enemy == nullptr || !enemy->IsAlive()) return;
  auto* damage = FindBattleService<DamageCalculationManager>();
  if (damage == nullptr) return;
  const float amount = std::min(enemy->FinalMaxHealth * instance.maxHealthPercentage / 100.0f,
                                damage->BaseAttackPower() * BURN_MAX_HEALTH_CAP);
  const BattleAttacker by =
      AttackerOf(instance.sourceUnit.Get()).value_or(BattleAttacker{EUnitRaceType::Human, EUnitType::Turret});
  enemy->TakeDamage(amount, by.race, false, by.unitType, engine::Vector2{});
}

void DebuffController::OnDestroy() {
  try {
    if (DebuffContainer* container = _debuffContainer.Get()) container->HideAll();
  } catch (...) {
    RLog::LogError("디버프 이펙트 정리 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

// The common lookup of the queries below. A clear bit proves the kind absent without a search; an
// entry whose isActive is false counts as absent too.
const DebuffController::DebuffInstance* DebuffController::ActiveInstance(EDebuffType debuffType) const {
  if ((_activeKinds & DebuffKindBit(debuffType)) == 0) return nullptr;
  auto found = _activeDebuffs.find(debuffType);
  if (found == _activeDebuffs.end() || !found->second->isActive) return nullptr;
  return found->second.get();
}

bool DebuffController::HasDebuff(EDebuffType debuffType) const { return ActiveInstance(debuffType) != nullptr; }

bool DebuffController::HasAnyDebuff() const {
  return _activeKinds != 0 && std::any_of(_activeDebuffs.begin(), _activeDebuffs.end(),
                                          [](const auto& entry) { return entry.second->isActive; });
}

// Reads the map directly, so unlike HasDebuff it does not look at isActive.
int32_t DebuffController::GetDebuffStacks(EDebuffType debuffType) const {
  auto found = _activeDebuffs.find(debuffType);
  return found == _activeDebuffs.end() ? 0 : found->second->currentStacks;
}

// Grows with the strength, not the stacks: strength 1 adds one VULNERABLE_STEP, strength 2 adds
// two.
float DebuffController::GetIncomingDamageMultiplier() const {
  const DebuffInstance* vulnerable = ActiveInstance(EDebuffType::Vulnerable);
  return vulnerable ? 1.0f + VULNERABLE_STEP * vulnerable->effectMultiplier : 1.0f;
}

float DebuffController::GetIncomingDamageMultiplierForRace(EUnitRaceType attackerRace) const {
  return attackerRace == EUnitRaceType::Human && HasDebuff(EDebuffType::WeaknessHuman) ? WEAKNESS_HUMAN_MULTIPLIER
                                                                                       : 1.0f;
}

// A strength of 0.3 leaves 0.7 of the speed; the cap is applied here again, whatever strength was
// stored.
float DebuffController::GetMoveSpeedMultiplier() const {
  const DebuffInstance* slow = ActiveInstance(EDebuffType::Slow);
  return slow ? 1.0f - std::min(slow->effectMultiplier, SLOW_MAX_STRENGTH) : 1.0f;
}

// Here the strength is itself the speed factor, not a share to subtract as with Slow.
float DebuffController::GetConfuseSpeedMultiplier() const {
  const DebuffInstance* confuse = ActiveInstance(EDebuffType::Confuse);
  return confuse ? confuse->effectMultiplier : 1.0f;
}

// Each stack takes off one more step, down to the floor, so many stacks cannot turn the damage
// negative.
float DebuffController::GetOutgoingDamageMultiplier() const {
  const DebuffInstance* disruption = ActiveInstance(EDebuffType::Disruption);
  return disruption ? std::max(1.0f - DISRUPTION_STEP * static_cast<float>(disruption->currentStacks), DISRUPTION_FLOOR)
                    : 1.0f;
}

bool DebuffController::CanMove() const {
  return !HasDebuff(EDebuffType::Paralysis) && !HasDebuff(EDebuffType::Freeze) && !HasDebuff(EDebuffType::Bind);
}

// Freeze and Bind stop movement only; by this answer an enemy under them may still attack.
bool DebuffController::CanAttack() const { return !HasDebuff(EDebuffType::Paralysis); }

}  // namespace game
