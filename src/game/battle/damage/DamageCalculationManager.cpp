/*
 * Computes the damage of units, explosions and minions from the attack power, per-unit multipliers
 * and the bonuses of other managers. A unit hit gathers a DamageCalculationData record, sums its
 * percentage bonuses, rolls the critical hit and applies the skin and guild multipliers; the
 * base-only methods do the same without a roll. InitializeAsync fills the attack multipliers and
 * the upgrade cache these paths read, so it must finish first. Many managers are looked up on use,
 * and a missing one adds nothing. Computing a hit can change state: it may spend horde stacks, and
 * a critical hit is reported to the horde service.
 */
#include "game/battle/damage/DamageCalculationManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/TypeName.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/heroes/kit/CooldownAccelerationManager.h"
#include "game/battle/damage/EffectInstance.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/heroes/MarineController.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/heroes/kit/UnitDataAssets.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/relics/RelicManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ArkModeQuery.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/scenes/SceneManager.h"

namespace game {

REGISTER_MANAGER(DamageCalculationManager);

namespace {
// The squared length below which a position counts as the zero vector.
constexpr float ZERO_POSITION_SQR = 9.9999994e-11f;
// Limits only the part of one attack chip that grows with the player level; the chip's fixed part
// comes on top.
constexpr float PER_LEVEL_ATTACK_CAP = 60.0f;

// The parameter text as an invariant-culture float; nothing when it does not read as one whole.
std::optional<float> ParseFloat(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    // stof stops at the first character it cannot read, so the used count tells a whole number
    // from a mere prefix: "0.5 " gives 0.5 and "0.5x" gives nothing. Text without a number, or out
    // of range, throws and also gives nothing.
    size_t used = 0;
    const float value = std::stof(text, &used);
    while (used < text.size() && (text[used] == ' ' || text[used] == '\t')) ++used;
    if (used != text.size()) return std::nullopt;
    return value;
  } catch (...) {
    return std::nullopt;
  }
}

std::string DamageTypeName(EUnitType unitType) { return engine::EnumToString(unitType); }

// The chip effect type of a race's damage bonus, or None.
EChipEffectType RaceEffectOf(EUnitRaceType race) {
  switch (race) {
    case EUnitRaceType::Human: return EChipEffectType::HumanRaceDamagePercent;
    case EUnitRaceType::Machine: return EChipEffectType::MachineRaceDamagePercent;
    case EUnitRaceType::Nature: return EChipEffectType::NatureRaceDamagePercent;
    case EUnitRaceType::Alien: return EChipEffectType::AlienRaceDamagePercent;
    case EUnitRaceType::Ancient: return EChipEffectType::AncientRaceDamagePercent;
    default: return EChipEffectType::None;
  }
}

// Chip values are percents and the sum is a fraction: two chips of 15 and 10 give 0.25. With `sub`
// the chip's second value is summed in place of the first.
float SumValues(const std::vector<AppliedChipEffect>& effects, EChipEffectType type, bool sub = false) {
  float sum = 0.0f;
  for (const auto& e : effects) {
    if (e.effectType == type) sum += (sub ? e.subEffectValue : e.effectValue) / 100.0f;
  }
  return sum;
}
// The same sum without the division, for flat amounts and for callers that divide by 100
// themselves.
float SumRaw(const std::vector<AppliedChipEffect>& effects, EChipEffectType type) {
  float sum = 0.0f;
  for (const auto& e : effects) {
    if (e.effectType == type) sum += e.effectValue;
  }
  return sum;
}
bool Holds(const std::vector<AppliedChipEffect>& effects, EChipEffectType type) {
  for (const auto& e : effects) {
    if (e.effectType == type) return true;
  }
  return false;
}
// Summed over the unit's applied list, or over the global list when the applied list holds none.
float SumOwnOrGlobal(const std::vector<AppliedChipEffect>& applied, const std::vector<AppliedChipEffect>& global,
                     EChipEffectType type, bool sub = false) {
  // The two lists are alternatives and are not added together, so an effect held in both counts
  // once.
  return SumValues(Holds(applied, type) ? applied : global, type, sub);
}

// One row of the table below: a chip effect that raises the damage of one unit. `when` limits it
// to the direct or the splash parameter, and `sub` marks effects whose damage percent is the
// chip's second value.
struct UnitChipTerm {
  EUnitType unit;
  enum class When { Any, Direct, Splash } when;
  EChipEffectType type;
  bool sub;
};
const std::vector<UnitChipTerm>& UnitChipTerms() {
  using W = UnitChipTerm::When;
  using C = EChipEffectType;
  // Built once, on first use. GetChipPercentageDamageModifiers adds the rows that match its unit
  // and parameter, so a further unit chip needs only a row here.
  static const std::vector<UnitChipTerm> terms = {
      {EUnitType::Turret, W::Direct, C::ImpactDamagePercent, false},
      {EUnitType::Turret, W::Splash, C::ExplosionDamagePercent, false},
      {EUnitType::Turret, W::Any, C::TurretDamagePercent, false},
      {EUnitType::Turret, W::Any, C::TurretMissileCountAndDamage, true},
      {EUnitType::Turret, W::Direct, C::TurretBasicDamagePercent, false},
      {EUnitType::Turret, W::Splash, C::TurretRangeDamageAndArea, false},
      {EUnitType::Marine, W::Any, C::MarineDamagePercent, false},
      {EUnitType::Marine, W::Any, C::HeroProjectileCountAndDamage, true},
      {EUnitType::Marine, W::Any, C::HeroPenetrationAndDamage, true},
      {EUnitType::Marine, W::Any, C::HeroDamageTypeNatureWithDamage, false},
      {EUnitType::Ninja, W::Any, C::NinjaDamagePercent, false},
      {EUnitType::Ninja, W::Any, C::NinjaDamageAndParalyze, false},
      {EUnitType::Dragoon, W::Any, C::DragoonDamagePercent, false},
      {EUnitType::Marauder, W::Any, C::MarauderDamagePercent, false},
      {EUnitType::Archon, W::Any, C::ArchonDamagePercent, false},
      {EUnitType::Thor, W::Any, C::ThorDamagePercent, false},
      {EUnitType::DrFrost, W::Any, C::DrFrostDamagePercent, false},
      {EUnitType::Vessel, W::Any, C::VesselDamagePercent, false},
      {EUnitType::AirMan, W::Any, C::AirManDamagePercent, false},
      {EUnitType::Templer, W::Any, C::TemplerDamagePercent, false},
      {EUnitType::Carrier, W::Any, C::CarrierDamagePercent, false},
  };
  return terms;
}
}  // namespace

// The whole record is gathered before the roll, so the horde stacks a critical hit earns here
// cannot raise this same hit; they count for a later one.
DamageResult DamageCalculationManager::CalculateUnitDamage(EUnitType unitType, float percentageModifiers,
                                                           float additionalDamage, engine::Vector2 targetPosition,
                                                           bool isSteampackActive, float additionalCritBonus) {
  return CalculateDamageWithAdvancedFormula(CreateAdvancedDamageCalculationData(
      unitType, percentageModifiers, additionalDamage, targetPosition, isSteampackActive, additionalCritBonus));
}

// Shared by the hit path and the shown-damage path. Equipment and relic bonuses for the unit join
// the attack power here, ahead of the multiplier, so all later factors scale them too. The
// critical fields keep their defaults of 0 and 1, and a caller that rolls has to fill them in.
DamageCalculationData DamageCalculationManager::GatherBase(EUnitType unitType, float percentageModifiers,
                                                           float additionalDamage, engine::Vector2 targetPosition,
                                                           bool isSteampackActive) {
  DamageCalculationData data(unitType,
                             BaseAttackPower() + GetEquipmentUnitSpecificAttackBonus(unitType) +
                                 GetRelicTypeAttackBonus(unitType),
                             GetUnitAttackMultiplier(unitType));
  data.upgradeMultiplier = GetUnitUpgradeMultiplierFromCache(unitType);
  data.distanceMultiplier = CalculateDistanceBasedDamageMultiplier(targetPosition);
  data.percentageModifiers = percentageModifiers;
  data.additionalDamage = additionalDamage;
  // The Marine's hero-upgrade and steampack terms, while the hero upgrades exist.
  data.heroUpgradeDamageBonus = 0.0f;
  data.steampackDamageBonus = 0.0f;
  if (unitType == EUnitType::Marine) {
    if (HeroUpgradeManager* hero = HeroUpgrades()) {
      data.heroUpgradeDamageBonus = hero->GetParameterTotalBonus(EHeroUpgradeParameter::Damage) / 100.0f;
      if (isSteampackActive)
        data.steampackDamageBonus = hero->GetParameterTotalBonus(EHeroUpgradeParameter::SteampackDamage) / 100.0f;
    }
  }
  return data;
}

// The caller's percentageModifiers carries a base of 1 while the other terms are plain fractions:
// 1.1 from the caller, 0.2 from chips and 0.05 from a relic give 1.35, and SumBonusFractions takes
// the 1 off again. Random chip effects are drawn here, so two calls with the same arguments can
// differ.
DamageCalculationData DamageCalculationManager::CreateAdvancedDamageCalculationData(
    EUnitType unitType, float percentageModifiers, float additionalDamage, engine::Vector2 targetPosition,
    bool isSteampackActive, float additionalCritBonus) {
  // Chips, then the caller's value (which carries the base 1), then horde, Ark and relic terms.
  const float percentage = GetChipPercentageDamageModifiers(unitType, std::nullopt, false) + percentageModifiers +
                           GetHordeDungeonPercentageDamageModifiers(unitType) +
                           GetArkModulePercentageDamageBonus(unitType) + GetRelicUnitDamageBonus(unitType);
  DamageCalculationData data = GatherBase(unitType, percentage, additionalDamage, targetPosition, isSteampackActive);
  // The minion hero buff reaches the Marine through the hero-upgrade term, while the hero
  // upgrades exist.
  if (unitType == EUnitType::Marine && HeroUpgrades() != nullptr)
    data.heroUpgradeDamageBonus += GetMinionDamageBuffPercent() / 100.0f;
  const CriticalInfo critical = GetUnitCriticalInfo(unitType, additionalCritBonus, isSteampackActive);
  data.criticalChance = critical.chance;
  data.criticalMultiplier = critical.multiplier;
  return data;
}

// Bonuses are added to each other and not multiplied. The two factors lose their base of 1 first,
// and a single 1 is put back: percentage 1.3, distance 1.1, hero upgrade 0.2, no steampack and
// upgrade 0.15 give 0.3 + 0.1 + 0.2 + 1 + 0.15 = 1.75.
float DamageCalculationManager::SumBonusFractions(const DamageCalculationData& data) const {
  float sum = (data.percentageModifiers - 1.0f) + (data.distanceMultiplier - 1.0f);
  sum += data.heroUpgradeDamageBonus;
  sum += data.steampackDamageBonus;
  sum += 1.0f;
  sum += data.upgradeMultiplier;
  return sum;
}

// Additional damage skips the bonus sum but not the later factors. With power 100, multiplier 1.5,
// a sum of 1.75 and 10 additional, the base is 10 + 262.5 = 272.5; a critical multiplier of 2
// makes it 545, and a skin factor of 1.1 plus a guild bonus of 0.05 gives 545 x 1.15 = 626.75.
DamageResult DamageCalculationManager::CalculateDamageWithAdvancedFormula(const DamageCalculationData& data) {
  const float base = data.additionalDamage + (data.baseAttackPower * data.attackMultiplier) * SumBonusFractions(data);
  // The roll is made even when the chance is 0, so each computed hit takes exactly one critical
  // draw from Rng(). The comparison is strict: a chance of 0 cannot succeed.
  const float roll = Rng().Value();
  const bool isCritical = roll < data.criticalChance;
  if (isCritical) NotifyCriticalHitToHordeDungeon(data.unitType);
  const float damage = isCritical ? base * data.criticalMultiplier : base;
  // The guild bonus is added to the skin factor and not multiplied with it.
  const float finalDamage = damage * (GetSkinFinalDamageMultiplier(data.unitType, isCritical) + GuildFinalBonus());
  return DamageResult{base, finalDamage, isCritical, data};
}

float DamageCalculationManager::CalculateBaseDamageOnly(EUnitType unitType, float percentageModifiers,
                                                        float additionalDamage, engine::Vector2 targetPosition,
                                                        bool isSteampackActive) {
  // Same figure as the method below, with the upgrade fraction taken from the cache for the unit's
  // present level.
  return CalculateBaseDamageOnlyWithMultiplier(unitType, GetUnitUpgradeMultiplierFromCache(unitType),
                                               percentageModifiers, additionalDamage, targetPosition,
                                               isSteampackActive);
}

float DamageCalculationManager::CalculateBaseDamageOnlyWithMultiplier(EUnitType unitType, float upgradeMultiplier,
                                                                      float percentageModifiers,
                                                                      float additionalDamage,
                                                                      engine::Vector2 targetPosition,
                                                                      bool isSteampackActive) {
  // The damage a unit shows and stores: steady chip terms, the caller's value and the Ark modules
  // only (no horde terms, which would also spend a critical-hit bonus meant for the next hit, and
  // no relic unit bonus).
  const float percentage = GetChipPercentageDamageModifiers(unitType, std::nullopt, true) + percentageModifiers +
                           GetArkModulePercentageDamageBonus(unitType);
  DamageCalculationData data = GatherBase(unitType, percentage, additionalDamage, targetPosition, isSteampackActive);
  // GatherBase has already put in the cached upgrade fraction, so the caller's value has to be
  // written after it.
  data.upgradeMultiplier = upgradeMultiplier;
  // No critical factor is applied, and the skin multiplier is asked for as for a normal hit, so
  // the result does not depend on a roll.
  return (data.additionalDamage + data.baseAttackPower * data.attackMultiplier * SumBonusFractions(data)) *
         (GetSkinFinalDamageMultiplier(unitType, false) + GuildFinalBonus());
}

// Null when there is no base manager or it has no base at present; callers have to check before
// reading height or health.
const BaseController* DamageCalculationManager::CurrentVordan() const {
  const BaseSystemManager* bases = FindManagerQuietly<BaseSystemManager>();
  return bases != nullptr ? bases->CurrentBase() : nullptr;
}

int32_t DamageCalculationManager::AcquiredCardCount() const {
  const CardManager* cards = FindManagerQuietly<CardManager>();
  return cards != nullptr ? cards->AcquiredCardCount() : 0;
}

// Only the difference in height counts. The factor falls in a straight line from
// DISTANCE_NEAR_FACTOR at the Vordan's height to DISTANCE_NEAR_FACTOR - DISTANCE_SPREAD at
// DISTANCE_RANGE, and stays there beyond it. A target position of zero means that no position is
// given and yields the neutral 1, as does a missing Vordan.
float DamageCalculationManager::CalculateDistanceBasedDamageMultiplier(engine::Vector2 targetPosition) const {
  if (targetPosition.sqrMagnitude() < ZERO_POSITION_SQR) return 1.0f;
  const BaseController* vordan = CurrentVordan();
  if (vordan == nullptr) return 1.0f;
  const float dy = std::min(std::fabs(targetPosition.y - vordan->Position().y), DISTANCE_RANGE);
  const float factor = DISTANCE_NEAR_FACTOR - DISTANCE_SPREAD * dy / DISTANCE_RANGE;
  if (dy > DISTANCE_PROXIMITY) return factor;
  // Close to the Vordan its proximity chips add their percent.
  ChipEffectManager* chips = _chipEffectManager != nullptr ? _chipEffectManager : FindManagerQuietly<ChipEffectManager>();
  if (chips == nullptr) return factor;
  // The chips' percents are summed raw and divided once: a total of 15 raises the factor by 0.15.
  const float proximity = SumRaw(chips->GetAppliedEffects(EUnitType::Vordan), EChipEffectType::VordanProximityDamagePercent);
  return proximity > 0.0f ? factor + proximity / 100.0f : factor;
}

// The terms are added without a division, so the Ark manager's values count as fractions here. The
// low-health term drops out while there is no Vordan; the others still count.
float DamageCalculationManager::GetArkModulePercentageDamageBonus(EUnitType unitType) const {
  if (!IsArkMode()) return 0.0f;
  const ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return 0.0f;
  float sum = ark->GetTimeBasedDamageBonus();
  if (const BaseController* vordan = CurrentVordan()) sum += ark->GetLowHealthDamageBonus(vordan->GetHealthPercentage());
  sum += ark->GetModuleCountDamageBonus();
  return sum + ark->GetUnitDamageBonus(unitType);
}

float DamageCalculationManager::GetGuildLevelFinalAtkBonus() {
  if (IsArkModeOn()) return 0.0f;
  const GuildManager* guild = FindManagerQuietly<GuildManager>();
  return guild != nullptr ? guild->GetMyLevelEffectRatio(EGuildLevelEffect::FinalAtk) : 0.0f;
}

// Each guard covers something that may be absent: the raid mode, the guild manager, the cached
// status and its strengthen block. Five stacks give 5 x GUILD_RAID_STRENGTHEN_BONUS_PER_STACK, and
// a stack count of 0 or less gives nothing.
float DamageCalculationManager::GetGuildRaidStrengthenBonus() {
  const SceneManager* scenes = FindManagerQuietly<SceneManager>();
  if (scenes == nullptr || scenes->CurrentGameMode != GameModeType::GuildRaid) return 0.0f;
  const GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) return 0.0f;
  const std::optional<GuildRaidStatus>& status = guild->CachedRaidStatus();
  if (!status || !status->Strengthen || status->Strengthen->Stack <= 0) return 0.0f;
  return static_cast<float>(status->Strengthen->Stack) * GUILD_RAID_STRENGTHEN_BONUS_PER_STACK;
}

// Runs once for each critical unit hit. Without a current stage, outside the horde stages or with
// no horde service bound, the hit is simply not reported.
void DamageCalculationManager::NotifyCriticalHitToHordeDungeon(EUnitType unitType) {
  const StageManager* stages = FindManagerQuietly<StageManager>();
  if (stages == nullptr || !stages->CurrentStageData) return;
  if (!HordeDungeonManager::IsHordeStage(stages->CurrentStageData->stageID)) return;
  if (auto* horde = pellum::MainInstaller::TryResolve<IHordeDungeonService>()) horde->OnCriticalHit(unitType);
}

// Skin bonuses multiply each other, unlike the added percentage terms: a weapon skin of 10, a unit
// bonus of 20 and a critical bonus of 5 give the Marine 1.1 x 1.2 x 1.05 = 1.386 on a critical hit
// and 1.32 otherwise. The weapon skin counts for the Marine alone, and bonuses of 0 or less are
// passed over.
float DamageCalculationManager::GetSkinFinalDamageMultiplier(EUnitType unitType, bool isCritical) const {
  const SkinManager* skins = FindManagerQuietly<SkinManager>();
  if (skins == nullptr || IsArkModeOn()) return 1.0f;
  float multiplier = 1.0f;
  if (unitType == EUnitType::Marine) {
    const float weapon = skins->GetWeaponSkinHeroFinalDamageBonus();
    if (weapon > 0.0f) multiplier *= 1.0f + weapon / 100.0f;
  }
  const float unit = skins->GetHeroSkinUnitFinalDamageBonus(unitType);
  if (unit > 0.0f) multiplier *= 1.0f + unit / 100.0f;
  if (isCritical) {
    const float critical = skins->GetHeroSkinCriticalDamageBonus();
    if (critical > 0.0f) multiplier *= 1.0f + critical / 100.0f;
  }
  return multiplier;
}

float DamageCalculationManager::GetUnitSkinGlobalCriticalDamageBonus() const {
  const UnitSkinManager* skins = FindManagerQuietly<UnitSkinManager>();
  if (skins == nullptr || IsArkModeOn()) return 0.0f;
  return skins->GetGlobalCriticalDamageBonus() / 100.0f;
}

float DamageCalculationManager::GetUnitSkinRaceDamageBonus(EUnitRaceType raceType) const {
  const UnitSkinManager* skins = FindManagerQuietly<UnitSkinManager>();
  if (skins == nullptr || IsArkModeOn() || raceType == EUnitRaceType::None) return 0.0f;
  const int32_t race = static_cast<int32_t>(raceType);
  // The two enums are one apart: race values 2 to 5 become damage types 1 to 4, and any other race
  // that gets this far uses HumanDamage. A change to either enum's numbering has to be matched
  // here.
  const ERaceDamageType damageType = race >= 2 && race <= 5 ? static_cast<ERaceDamageType>(race - 1) : ERaceDamageType::HumanDamage;
  return skins->GetRaceDamageBonus(damageType) / 100.0f;
}

float DamageCalculationManager::GetUnitSkinSkillDamageBonus(EUnitType unitType) const {
  const UnitSkinManager* skins = FindManagerQuietly<UnitSkinManager>();
  if (skins == nullptr || IsArkModeOn()) return 0.0f;
  return skins->GetSkillUnitDamageBonus(unitType) / 100.0f;
}



// The extra chance comes in as a percent, so 5 adds 0.05. The Marine starts from its hero-upgrade
// pair and adds the minion buff; other units start from their asset and add the level, skin and
// horde terms. The chance is not clamped, and one above 1 makes every hit critical.
CriticalInfo DamageCalculationManager::GetUnitCriticalInfo(EUnitType unitType, float additionalCritChanceBonus,
                                                           bool isSteampackActive) {
  const float extra = additionalCritChanceBonus / 100.0f;
  if (unitType == EUnitType::Marine) {
    const CriticalInfo base = GetMarineEnhancedCriticalInfo(isSteampackActive);
    return {(GetChipCriticalRateBonus() + (extra + base.chance)) + GetMinionCritChanceBonus() / 100.0f,
            base.multiplier + GetChipCriticalDamageBonus()};
  }
  CriticalInfo base;
  if (Resources() != nullptr) {
    // A type without an asset path is logged and keeps the neutral pair of 0 and 1, to which the
    // bonuses below are still added. The Vordan is exempt from this check and goes on to
    // UnitFacts.
    if (UnitDataAssets::PathOf(unitType) == nullptr && unitType != EUnitType::Vordan) {
      RLog::LogError("치명타 정보 로드 실패 (" + DamageTypeName(unitType) + "): 유닛 타입이 존재하지 않습니다.");
    } else if (const UnitAssetFacts* facts = UnitFacts(unitType, "치명타 정보 로드 실패 ({0}): {1}")) {
      base = {facts->critPercentage, facts->critDamage};
    }
  } else {
    // Without the resource manager only a pair handed in stands; otherwise the neutral pair alone.
    auto found = _unitCriticalBase.find(unitType);
    if (found == _unitCriticalBase.end() || unitType == EUnitType::Vordan) return {0.0f, 1.0f};
    base = found->second;
  }
  return {ApplyHordeDungeonGlobalCriticalRateBuff((extra + base.chance) + GetChipCriticalRateBonus()),
          (base.multiplier + GetUnitCriticalMultiplierBonus(unitType)) + GetChipCriticalDamageBonus() +
              GetUnitSkinGlobalCriticalDamageBonus()};
}

float DamageCalculationManager::MinionEliteBossDamageBonusPercent() const {
  const MinionManager* minions = FindManagerQuietly<MinionManager>();
  return minions != nullptr ? minions->GetTotalEliteBossDamageBonusPercent() : 0.0f;
}

// Active buffs are asked for only in a horde context and after the buff system is set up;
// otherwise the chance passes through unchanged. A buff value of 20 turns a chance of 0.1 into
// 0.3.
float DamageCalculationManager::ApplyHordeDungeonGlobalCriticalRateBuff(float chance) const {
  if (IsArkMode()) return chance;
  const HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  if (horde == nullptr || !horde->IsHordeDungeonContext() || !horde->IsBuffSystemInitialized()) return chance;
  const HordeDailyBuff* buff = horde->GetActiveBuffByEffectType(HordeBuffEffectType::GlobalCriticalRate);
  return buff != nullptr ? chance + static_cast<float>(buff->GetCurrentValue()) / 100.0f : chance;
}

// Three outcomes: the asset's own pair when it loads, 0.05 and 1.5 without a resource manager, and
// 0 and 1.5 when there is a manager but the asset gives nothing.
CriticalInfo DamageCalculationManager::GetMarineBaseCriticalInfo() {
  if (Resources() == nullptr) return {0.05f, 1.5f};
  // Read on every Marine hit: the facts cached like every other unit's.
  if (const UnitAssetFacts* facts = UnitFacts(EUnitType::Marine, "마린 기본 치명타 정보 로드 실패: {1}"))
    return {facts->critPercentage, facts->critDamage};
  return {0.0f, 1.5f};
}

CriticalInfo DamageCalculationManager::GetMarineEnhancedCriticalInfo(bool isSteampackActive) {
  CriticalInfo pair = GetMarineBaseCriticalInfo();
  HeroUpgradeManager* hero = HeroUpgrades();
  if (hero == nullptr) return pair;
  float rate = hero->GetParameterTotalBonus(EHeroUpgradeParameter::CriticalRate);
  if (isSteampackActive) rate += hero->GetParameterTotalBonus(EHeroUpgradeParameter::SteampackCritRate);
  const float damage = hero->GetParameterTotalBonus(EHeroUpgradeParameter::CriticalDamage);
  return {pair.chance + rate / 100.0f, pair.multiplier + damage / 100.0f};
}

HeroUpgradeManager* DamageCalculationManager::HeroUpgrades() const { return FindManagerQuietly<HeroUpgradeManager>(); }

bool DamageCalculationManager::IsArkMode() const { return IsArkModeOn(); }

// Tells a missing source of levels from a unit at level 0; UnitLevel returns 0 for a missing
// source too.
bool DamageCalculationManager::HasUnitLevels() const {
  return _unitLevelOf || FindManagerQuietly<UnitUpgradeManager>() != nullptr;
}

// A level function that has been set wins over the upgrade manager, here and in HasUnitLevels
// alike.
int32_t DamageCalculationManager::UnitLevel(EUnitType unitType) const {
  if (_unitLevelOf) return _unitLevelOf(unitType);
  UnitUpgradeManager* units = FindManagerQuietly<UnitUpgradeManager>();
  return units != nullptr ? units->GetUnitLevel(unitType) : 0;
}

// The chips' attack and critical terms count for nothing in the Ark mode.
const std::vector<AppliedChipEffect>* DamageCalculationManager::GlobalChips() const {
  // Reads the stored pointer and, unlike Chips(), does not look up a missing manager; until one is
  // stored, the attack and critical terms from chips are 0. A null result tells the callers to add
  // nothing.
  if (_chipEffectManager == nullptr || IsArkMode()) return nullptr;
  return &_chipEffectManager->GlobalChipEffects();
}

float DamageCalculationManager::GetChipCriticalRateBonus() const {
  const auto* global = GlobalChips();
  return global != nullptr ? SumValues(*global, EChipEffectType::CriticalRatePercent) : 0.0f;
}

float DamageCalculationManager::GetChipCriticalDamageBonus() const {
  const auto* global = GlobalChips();
  return global != nullptr ? SumValues(*global, EChipEffectType::CriticalDamagePercent) : 0.0f;
}

// The bonus is common to all units: it sums the level bonus of every upgradeable type, which is
// why the argument is unused. Three units at level 6 and the rest at level 1 give 3 x 0.05 = 0.15.
float DamageCalculationManager::GetUnitCriticalMultiplierBonus(EUnitType) const {
  if (IsArkMode() || !HasUnitLevels()) return 0.0f;
  float total = 0.0f;
  for (EUnitType type : UPGRADEABLE_UNIT_TYPES) total += CalculateUnitLevelBonus(UnitLevel(type));
  return total;
}

namespace {

// What level i adds to the level bonus: 0.01 a band of five levels, up to 0.06 at 26-30; 0 past 30.
float LevelBonusStep(int32_t level) {
  // Integer division forms the bands: level 5 gives 4 / 5 + 1 = 1 and so 0.01, while level 6 gives
  // 5 / 5 + 1 = 2 and so 0.02.
  if (level < 1 || level > 30) return 0.0f;
  return 0.01f * static_cast<float>((level - 1) / 5 + 1);
}

}  // namespace

// The gain from one more level: 0.01 at level 5, which is the difference between
// CalculateUnitLevelBonus(6) and CalculateUnitLevelBonus(5).
float DamageCalculationManager::CalculateLevelIncrement(int32_t currentLevel) {
  // The upgrade screen's bands stop at 25: a unit above it shows no increment.
  return currentLevel <= 25 ? LevelBonusStep(currentLevel) : 0.0f;
}

// Adds the steps below the level and not its own, so level 1 has no bonus and level 11 has 5 x
// 0.01 + 5 x 0.02 = 0.15. From level 31 on the sum stays at 1.05, as further steps are 0.
float DamageCalculationManager::CalculateUnitLevelBonus(int32_t level) {
  float total = 0.0f;
  for (int32_t i = 1; i < level; ++i) total += LevelBonusStep(i);
  return total;
}

float DamageCalculationManager::GetCriticalMultiplierBonusIncrement(EUnitType unitType) const {
  // The Marine has no increment here because its critical damage grows through the hero upgrades.
  if (unitType == EUnitType::Marine || !HasUnitLevels()) return 0.0f;
  const int32_t level = UnitLevel(unitType);
  return level <= 0 ? 0.0f : CalculateLevelIncrement(level);
}

// A new buff overwrites the values and the end time of a running one; nothing adds up. Damage and
// critical percents are kept as given and divided by their readers, whereas the cooldown manager
// receives a factor: 20 becomes 1.2. The end lies on the scene clock, so the duration is measured
// in that time.
void DamageCalculationManager::ApplyMinionHeroBuff(float damagePercent, float cooldownAccelPercent,
                                                   float critChanceBonus, float duration) {
  _minionDamageBuffPercent = damagePercent;
  _minionCooldownAccelPercent = cooldownAccelPercent;
  _minionCritChanceBonus = critChanceBonus;
  _minionBuffEndTime = engine::SceneTime::time() + duration;
  if (cooldownAccelPercent > 0.0f && _cooldowns != nullptr) {
    _cooldowns->SetMinionHeroAcceleration(1.0f + cooldownAccelPercent / 100.0f);
  }
  // The visual effect runs on its own and is not awaited; the buff values above count at once,
  // even if the effect cannot be played.
  PlayHeroBuffEffectsAsync(duration).Forget();
}

void DamageCalculationManager::StopAllHeroBuffEffects() {
  for (auto& [hero, effect] : _heroBuffEffects) {
    // An effect may have gone before its entry here, so each reference is checked before the stop.
    if (EffectInstance* instance = effect.Get()) instance->StopEffect();
  }
  _heroBuffEffects.clear();
}

// Shows the buff on the Marine alone. Old effects are stopped first, so they end even when no new
// one can be played because a manager or a living Marine is missing.
engine::Task<> DamageCalculationManager::PlayHeroBuffEffectsAsync(float duration) {
  StopAllHeroBuffEffects();
  auto* slots = FindManagerQuietly<UnitSpawnManager>();
  auto* effects = FindManagerQuietly<EffectManager>();
  if (slots == nullptr || effects == nullptr) co_return;
  UnitController* marine = slots->GetSpawnedUnit(EUnitType::Marine);
  if (marine == nullptr || marine->IsDestroyed() || !marine->IsAlive()) co_return;
  // The Marine can be destroyed during the await below, so a reference is kept that can be tested
  // afterwards; the raw pointer must not be used past that point.
  engine::Ref<UnitController> hero(marine);
  const engine::Vector2 at = marine->transform()->position();
  EffectInstance* instance = nullptr;
  try {
    instance = co_await effects->PlayEffectWithDurationAsync(EEffectType::MinionHeroBuff, engine::Vector3(at.x, at.y, 0.0f),
                                                             duration, marine->transform(), marine->transform());
  } catch (...) {
    co_return;
  }
  // Nothing is recorded when no effect came back or the hero went away in the meantime.
  if (instance == nullptr || !hero) co_return;
  // A hero that already has an entry gets it replaced, which keeps the list at one entry for each
  // hero.
  for (auto& [buffed, effect] : _heroBuffEffects) {
    if (buffed == hero) {
      effect = engine::Ref<EffectInstance>(instance);
      co_return;
    }
  }
  _heroBuffEffects.emplace_back(hero, engine::Ref<EffectInstance>(instance));
}

// Resets the values together with the outside state, the cooldown acceleration and the effects. An
// end time of 0 is the mark for "no buff" that ExpireMinionBuff and IsMinionHeroBuffActive test
// for.
void DamageCalculationManager::ClearMinionHeroBuff() {
  _minionDamageBuffPercent = 0.0f;
  _minionCooldownAccelPercent = 0.0f;
  _minionCritChanceBonus = 0.0f;
  _minionBuffEndTime = 0.0f;
  if (_cooldowns != nullptr) _cooldowns->ClearMinionHeroAcceleration();
  StopAllHeroBuffEffects();
}

// Runs on each read of the damage and critical values as well as from UpdateMinionBuffs, so a hit
// does not use a buff past its end when the update has not run yet. A buff of 5 s applied at 10 is
// over at exactly 15.
void DamageCalculationManager::ExpireMinionBuff() {
  if (_minionBuffEndTime > 0.0f && engine::SceneTime::time() >= _minionBuffEndTime) ClearMinionHeroBuff();
}

void DamageCalculationManager::UpdateMinionBuffs() { ExpireMinionBuff(); }

// Uses the same limit as ExpireMinionBuff but clears nothing, so after the end it can return false
// while the values are still stored.
bool DamageCalculationManager::IsMinionHeroBuffActive() const {
  return _minionBuffEndTime > 0.0f && engine::SceneTime::time() < _minionBuffEndTime;
}

float DamageCalculationManager::GetMinionDamageBuffPercent() {
  ExpireMinionBuff();
  return _minionDamageBuffPercent;
}

float DamageCalculationManager::GetMinionCritChanceBonus() {
  ExpireMinionBuff();
  return _minionCritChanceBonus;
}

// The sources come first because both loads read the resource manager. Anything handed in
// beforehand is kept, and only the gaps are filled by lookup. The base class is initialised last,
// once the tables are ready.
engine::Task<> DamageCalculationManager::InitializeAsync() {
  if (_cooldowns == nullptr) _cooldowns = GetManager<CooldownAccelerationManager>();
  if (!_hasResourceManager) UseResourceManager(FindManagerQuietly<ResourceManager>());
  if (_chipEffectManager == nullptr) _chipEffectManager = FindManagerQuietly<ChipEffectManager>();
  co_await LoadUnitAttackMultipliersAsync();
  // The manager can be destroyed while the loads are awaited, and the cache must not be filled
  // after that.
  if (IsDestroyed()) co_return;
  LoadUpgradeMultiplierCache();
  co_await BaseManager::InitializeAsync();
}

void DamageCalculationManager::Cleanup() { BaseManager::Cleanup(); }

// ---------------------------------------------------------------- sources

engine::Random& DamageCalculationManager::Rng() const {
  // Serves the critical roll of unit hits. Random chip ranges and minion critical hits draw from
  // the shared source directly, so a source set here does not steer them.
  return _random != nullptr ? *_random : engine::Random::Shared();
}

// The cached facts were read through the former manager and are dropped with it. The flag
// remembers that a manager was handed in, which stops InitializeAsync from putting its own lookup
// in its place.
void DamageCalculationManager::UseResourceManager(ResourceManager* resources) {
  _unitFactsCache.clear();
  _resourceManager = resources;
  _hasResourceManager = resources != nullptr;
}
void DamageCalculationManager::UseChipEffectManager(ChipEffectManager* chips) { _chipEffectManager = chips; }
// The battle's statistics manager lives and dies with each battle, so it is looked up on every
// use (a kept pointer would outlive it); a test may hand one in instead.
GameStatisticsManager* DamageCalculationManager::CurrentGameStatistics() const {
  return _gameStatisticsManager != nullptr ? _gameStatisticsManager : FindManagerQuietly<GameStatisticsManager>();
}

void DamageCalculationManager::UseGameStatisticsManager(GameStatisticsManager* statistics) {
  _gameStatisticsManager = statistics;
}

ResourceManager* DamageCalculationManager::Resources() const { return _resourceManager.Get(); }

// Looks the manager up on first need and keeps it, so the percentage terms also work when no
// pointer was stored at initialisation.
ChipEffectManager* DamageCalculationManager::Chips() {
  if (_chipEffectManager == nullptr) _chipEffectManager = FindManagerQuietly<ChipEffectManager>();
  return _chipEffectManager;
}

// Loads a unit's asset facts once and then serves them from the cache. Failures are not cached, so
// the next call tries again, and an exception is logged each time with {0} as the unit and {1} as
// the message. The pointer leads into the cache, which UseResourceManager clears, so callers
// should read from it at once and not keep it.
const UnitAssetFacts* DamageCalculationManager::UnitFacts(EUnitType unitType, const char* failureText) {
  ResourceManager* resources = Resources();
  if (resources == nullptr) return nullptr;
  if (auto cached = _unitFactsCache.find(unitType); cached != _unitFactsCache.end()) return &cached->second;
  try {
    std::optional<UnitAssetFacts> facts = UnitDataAssets::Load(*resources, unitType);
    if (!facts) return nullptr;
    return &_unitFactsCache.insert_or_assign(unitType, std::move(*facts)).first->second;
  } catch (...) {
    RLog::LogError(engine::Format(failureText, DamageTypeName(unitType), RLog::MessageOf(std::current_exception())));
    return nullptr;
  }
}

// ---------------------------------------------------------------- attack side

float DamageCalculationManager::GetChipAttackBonus() const {
  const auto* global = GlobalChips();
  return global != nullptr ? SumRaw(*global, EChipEffectType::AttackPowerFlat) : 0.0f;
}

float DamageCalculationManager::GetChipAttackBonusPercent() const {
  const auto* global = GlobalChips();
  return global != nullptr ? SumRaw(*global, EChipEffectType::AttackPowerPercent) : 0.0f;
}

float DamageCalculationManager::GetChipAttackBonusPerPlayerLevel() const {
  const auto* global = GlobalChips();
  if (global == nullptr) return 0.0f;
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  if (player == nullptr) return 0.0f;
  const int32_t playerLevel = player->CurrentLevel();
  float sum = 0.0f;
  for (const auto& e : *global) {
    if (e.effectType != EChipEffectType::AttackPowerPerPlayerLevel) continue;
    // The cap applies to each chip separately and leaves its fixed part alone: a chip with values
    // 5 and 2 at player level 40 adds 5 + min(80, 60) = 65, and two such chips add 130.
    sum += e.effectValue + std::min(e.subEffectValue * static_cast<float>(playerLevel), PER_LEVEL_ATTACK_CAP);
  }
  return sum;
}

float DamageCalculationManager::GetEquipmentTotalAttackPower() const {
  if (IsArkMode()) return 0.0f;
  EquipmentManager* equipment = FindManagerQuietly<EquipmentManager>();
  return equipment != nullptr ? equipment->GetTotalEquipmentAttackPower() : 0.0f;
}

// Depends on the unit, so it is kept out of BaseAttackPower, which all units share; GatherBase and
// ExplosionDamage add it.
float DamageCalculationManager::GetEquipmentUnitSpecificAttackBonus(EUnitType unitType) const {
  if (IsArkMode()) return 0.0f;
  EquipmentManager* equipment = FindManagerQuietly<EquipmentManager>();
  return equipment != nullptr ? equipment->GetUnitSpecificAttackBonus(unitType) : 0.0f;
}

// A flat amount by race that goes into the attack power, unlike GetRelicUnitDamageBonus below,
// which is a fraction in the percentage sum. A unit whose race cannot be found gets nothing.
float DamageCalculationManager::GetRelicTypeAttackBonus(EUnitType unitType) {
  if (IsArkMode()) return 0.0f;
  RelicManager* relics = FindManagerQuietly<RelicManager>();
  if (relics == nullptr) return 0.0f;
  const EUnitRaceType race = GetUnitRaceType(unitType);
  return race == EUnitRaceType::None ? 0.0f : relics->GetTypeDamageBonus(race);
}

float DamageCalculationManager::GetRelicUnitDamageBonus(EUnitType unitType) const {
  if (IsArkMode()) return 0.0f;
  RelicManager* relics = FindManagerQuietly<RelicManager>();
  return relics != nullptr ? relics->GetUnitDamageBonus(unitType) : 0.0f;
}

bool DamageCalculationManager::IsHordeDungeonContext() const {
  const HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  return horde != nullptr && horde->IsHordeDungeonContext();
}

// Counts full quarters of lost health: at a health ratio of 0.4 the loss of 0.6 x 4 = 2.4 makes 2
// steps, and a buff value of 10 then gives 0.1 x 2 = 0.2. Above three quarters of health the bonus
// is 0.
float DamageCalculationManager::CalculateVordanHealthLossBonus(const HordeDailyBuff& healthLossBuff) const {
  const BaseSystemManager* bases = FindManagerQuietly<BaseSystemManager>();
  const BaseController* vordan = bases != nullptr ? bases->CurrentBase() : nullptr;
  if (vordan == nullptr) return 0.0f;
  const auto steps = static_cast<int32_t>(std::floor((1.0f - vordan->HealthRatio()) * 4.0f));
  return steps > 0 ? static_cast<float>(healthLossBuff.GetCurrentValue()) / 100.0f * static_cast<float>(steps) : 0.0f;
}

// The two buffs multiply: an attack of 200 becomes 300 with the Vordan health buff, and a
// health-loss bonus of 0.2 takes it to 360. Outside a horde context or before the buffs are set
// up, the attack is returned unchanged.
float DamageCalculationManager::ApplyHordeDungeonAttackPowerBuff(float attack) const {
  if (IsArkMode() || !IsHordeDungeonContext()) return attack;
  const HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  if (horde == nullptr || !horde->IsBuffSystemInitialized()) return attack;
  if (horde->GetActiveBuffByEffectType(HordeBuffEffectType::VordanHealthPercent) != nullptr) attack *= 1.5f;
  if (const HordeDailyBuff* loss = horde->GetActiveBuffByEffectType(HordeBuffEffectType::VordanHealthLossPowerBonus)) {
    if (const float bonus = CalculateVordanHealthLossBonus(*loss); bonus > 0.0f) attack *= 1.0f + bonus;
  }
  return attack;
}

// The attack power shared by all units, before any unit's own multiplier. The chip percent raises
// only the chips' flat amounts: with 100 of its own, 50 from equipment, chips of 20 + 10 at 10
// percent (33), 7 from minions and 10 from relics the sum is 200. The horde factor is applied to
// the whole.
float DamageCalculationManager::BaseAttackPower() const {
  if (IsArkMode()) {
    const ArkManager* ark = FindManagerQuietly<ArkManager>();
    // The Ark value replaces the entire sum. If the Ark manager is missing, the code goes on
    // below, where the chip, equipment, relic and horde parts count for nothing in this mode.
    if (ark != nullptr) return ark->GetArkBaseAttackPower();
  }
  const float flat = GetChipAttackBonus();
  const float perLevel = GetChipAttackBonusPerPlayerLevel();
  const float percent = GetChipAttackBonusPercent();
  const float chip = percent > 0.0f ? (flat + perLevel) * (1.0f + percent / 100.0f) : flat + perLevel;
  const RelicManager* relics = IsArkMode() ? nullptr : FindManagerQuietly<RelicManager>();
  const float relic = relics != nullptr ? static_cast<float>(relics->GetTotalRelicAtkBonus()) : 0.0f;
  const MinionManager* minions = FindManagerQuietly<MinionManager>();
  const float minionPassive = minions != nullptr ? static_cast<float>(minions->GetTotalPassiveAtk()) : 0.0f;
  return ApplyHordeDungeonAttackPowerBuff(relic + ((_baseAttackPower + GetEquipmentTotalAttackPower() + chip) + minionPassive));
}

std::string DamageCalculationManager::GetPrimaryDamageParameter(EUnitType unitType) {
  return UnitDataAssets::PrimaryDamageParameter(unitType);
}

// A unit whose asset has not been loaded, or failed to load, uses the neutral 1.
float DamageCalculationManager::GetUnitAttackMultiplier(EUnitType unitType) const {
  auto found = _unitAttackMultipliers.find(unitType);
  return found == _unitAttackMultipliers.end() ? 1.0f : found->second;
}

// The Marine: one percent per hero upgrade bought.
float DamageCalculationManager::MarineUpgradeMultiplier() const {
  HeroUpgradeManager* hero = HeroUpgrades();
  return hero != nullptr ? static_cast<float>(hero->TotalUpgradeCount()) * 0.01f : 0.0f;
}

// Gives the fraction for the unit's main damage parameter. Level 0 or a unit without a recorded
// parameter gives 0, which is neutral because SumBonusFractions adds this value. A level that is
// not cached falls back on the upgrade manager's row.
float DamageCalculationManager::GetUnitUpgradeMultiplierFromCache(EUnitType unitType) const {
  if (IsArkMode()) return 0.0f;
  if (unitType == EUnitType::Marine) return MarineUpgradeMultiplier();
  const int32_t level = UnitLevel(unitType);
  auto primary = _primaryDamageParameterCache.find(unitType);
  if (level <= 0 || primary == _primaryDamageParameterCache.end()) return 0.0f;
  auto found = _upgradeMultiplierCache.find({unitType, level, primary->second});
  return found != _upgradeMultiplierCache.end() ? found->second : GetUnitUpgradeMultiplier(unitType);
}

// For a parameter named by the caller: ExplosionDamage asks with SPLASH_DAMAGE, so a unit with
// both kinds of damage can have a different fraction for each. It does not need a recorded main
// parameter.
float DamageCalculationManager::GetUnitUpgradeMultiplierFromCache(EUnitType unitType,
                                                                  const std::string& parameterName) const {
  if (IsArkMode()) return 0.0f;
  if (unitType == EUnitType::Marine) return MarineUpgradeMultiplier();
  const int32_t level = UnitLevel(unitType);
  if (level <= 0) return 0.0f;
  auto found = _upgradeMultiplierCache.find({unitType, level, parameterName});
  return found != _upgradeMultiplierCache.end() ? found->second : GetUnitUpgradeMultiplier(unitType, parameterName);
}

float DamageCalculationManager::GetUnitUpgradeMultiplier(EUnitType unitType) const {
  return GetUnitUpgradeMultiplier(unitType, UnitDataAssets::DAMAGE);
}

// Reads the row of the unit's present level straight from the upgrade manager, past the cache. A
// missing row, a row of another type and text that is no number all give 0, so a gap in the data
// means no upgrade bonus.
float DamageCalculationManager::GetUnitUpgradeMultiplier(EUnitType unitType, const std::string& parameterName) const {
  if (IsArkMode() || unitType == EUnitType::Marine) return 0.0f;
  UnitUpgradeManager* units = FindManagerQuietly<UnitUpgradeManager>();
  const int32_t level = UnitLevel(unitType);
  if (units == nullptr || level <= 0) return 0.0f;
  auto row = std::dynamic_pointer_cast<const BaseUpgradeDataSO>(units->GetUpgradeData(unitType, level));
  if (!row) return 0.0f;
  return ParseFloat(row->GetParameterValue(parameterName)).value_or(0.0f);
}

// Starts a load for each unit and awaits them together. Each load handles its own exception, so
// one failing asset leaves the other multipliers in place and its own unit at 1. Clearing first
// keeps no values from an earlier run.
engine::Task<> DamageCalculationManager::LoadUnitAttackMultipliersAsync() {
  _unitAttackMultipliers.clear();
  if (Resources() == nullptr) co_return;
  try {
    std::vector<engine::Task<>> loads;
    for (EUnitType unitType : UnitDataAssets::LoadOrder()) {
      loads.push_back(LoadUnitDamageDirectly(unitType, UnitDataAssets::PathOf(unitType)));
    }
    co_await engine::WhenAll(loads);
  } catch (...) {
    RLog::LogError("유닛별 공격력 계수 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> DamageCalculationManager::LoadUnitDamageDirectly(EUnitType unitType, std::string resourcePath) {
  ResourceManager* resources = Resources();
  if (resources == nullptr || UnitDataAssets::PathOf(unitType) == nullptr) co_return;
  try {
    (void)resourcePath;  // the unit's own path; the table names it
    // Nothing is stored when the load gives no facts, which leaves GetUnitAttackMultiplier to
    // return its default for this unit.
    std::optional<UnitAssetFacts> facts = co_await UnitDataAssets::LoadAsync(*resources, unitType);
    if (facts) _unitAttackMultipliers[unitType] = facts->mainDamage;
  } catch (...) {
    RLog::LogError(DamageTypeName(unitType) + " 데미지 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

// Reads all upgrade rows once and stores their numbers by unit, level and parameter, so a hit
// needs no text parsing. Both maps are cleared before anything can fail, so a failed reload leaves
// no old values. A value that cannot be parsed is left out, and a lookup that misses it reads the
// row again.
void DamageCalculationManager::LoadUpgradeMultiplierCache() {
  _upgradeMultiplierCache.clear();
  _primaryDamageParameterCache.clear();
  ResourceManager* resources = Resources();
  if (resources == nullptr) {
    RLog::LogError("ResourceManager가 null입니다. 업그레이드 계수 캐시를 로드할 수 없습니다.");
    return;
  }
  try {
    BaseUpgradeDataSO::RegisterAssetLoader();
    auto rows = resources->LoadAllResourcesInFolder<BaseUpgradeDataSO>(BaseUpgradeDataSO::FOLDER);
    if (rows.empty()) return;
    // The Marine is absent because its multiplier comes from the number of hero upgrades bought
    // and not from these rows.
    static constexpr std::array<EUnitType, 11> ORDER = {
        EUnitType::AirMan, EUnitType::Archon, EUnitType::Dragoon, EUnitType::Carrier, EUnitType::DrFrost, EUnitType::Marauder,
        EUnitType::Templer, EUnitType::Turret, EUnitType::Vessel, EUnitType::Ninja, EUnitType::Thor};
    for (EUnitType unitType : ORDER) {
      const std::string parameter = GetPrimaryDamageParameterForUnit(unitType);
      // Recorded even when the unit has no rows: the lookup without a parameter name returns 0 for
      // a unit missing from this map.
      _primaryDamageParameterCache[unitType] = parameter;
      std::vector<std::shared_ptr<const BaseUpgradeDataSO>> own;
      for (const auto& row : rows) {
        if (row && row->unitType == unitType) own.push_back(row);
      }
      // The assignments below overwrite, so among rows of the same level the last readable one
      // wins; the stable sort keeps such rows in the order they were loaded.
      std::stable_sort(own.begin(), own.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
      for (const auto& row : own) {
        // Caught row by row, so one failing row is logged and the remaining levels are still
        // cached.
        try {
          if (auto value = ParseFloat(row->GetParameterValue(parameter))) {
            _upgradeMultiplierCache[{unitType, row->level, parameter}] = *value;
          }
          // A unit with both kinds of damage gets a second entry under the splash parameter, which
          // the lookup by parameter name finds.
          if (HasBothDamageAndSplashDamage(unitType)) {
            if (auto value = ParseFloat(row->GetParameterValue(UnitDataAssets::SPLASH_DAMAGE))) {
              _upgradeMultiplierCache[{unitType, row->level, UnitDataAssets::SPLASH_DAMAGE}] = *value;
            }
          }
        } catch (...) {
          RLog::LogError("업그레이드 계수 캐싱 실패 (" + DamageTypeName(unitType) + ", Level " + std::to_string(row->level) +
                         "): " + RLog::MessageOf(std::current_exception()));
        }
      }
    }
  } catch (...) {
    RLog::LogError("업그레이드 계수 캐시 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

// None tells callers to add no race bonus. The path is checked first, so a type without an asset
// is logged here and no load is tried for it.
EUnitRaceType DamageCalculationManager::GetUnitRaceType(EUnitType unitType) {
  if (Resources() == nullptr) return EUnitRaceType::None;
  if (UnitDataAssets::PathOf(unitType) == nullptr) {
    RLog::LogError("종족 정보 로드 실패 (" + DamageTypeName(unitType) + "): 유닛 타입이 존재하지 않습니다.");
    return EUnitRaceType::None;
  }
  const UnitAssetFacts* facts = UnitFacts(unitType, "종족 정보 로드 실패 ({0}): {1}");
  return facts ? facts->race : EUnitRaceType::None;
}

// An asset that loads but has an empty name also falls back on the built-in one, so the result is
// not blank for a listed type.
std::string DamageCalculationManager::GetUnitName(EUnitType unitType) {
  const UnitAssetFacts* facts = UnitFacts(unitType, "유닛 이름 로드 실패 ({0}): {1}");
  if (facts && !facts->unitName.empty()) return facts->unitName;
  return GetDefaultUnitName(unitType);
}

// Built-in names for use without an asset; a type not listed here shows the name of its enum
// value.
std::string DamageCalculationManager::GetDefaultUnitName(EUnitType unitType) {
  switch (unitType) {
    case EUnitType::Marine: return "영웅";
    case EUnitType::Turret: return "미사일포탑";
    case EUnitType::Archon: return "제우스";
    case EUnitType::DrFrost: return "눈사람";
    case EUnitType::Marauder: return "고릴라";
    case EUnitType::Templer: return "사도";
    case EUnitType::Dragoon: return "거북이";
    case EUnitType::Vessel: return "지우개";
    case EUnitType::Carrier: return "항공모함";
    case EUnitType::Ninja: return "닌자";
    case EUnitType::Thor: return "토르";
    case EUnitType::AirMan: return "에어맨";
    default: return DamageTypeName(unitType);
  }
}

// ---------------------------------------------------------------- percentage terms

float DamageCalculationManager::GetChipPercentageDamageModifiers(std::optional<EUnitType> unitType,
                                                                 std::optional<std::string> damageParameter,
                                                                 bool excludeRandomEffects) {
  // Returns a fraction without a base of 1, so 0.25 means 25 percent more damage; callers add it
  // to a value that carries the 1. The terms are only added up, so their order has no effect
  // beyond rounding. The damage parameter selects direct or splash terms, and leaving it out is
  // handled separately in two places below.
  if (IsArkMode()) return 0.0f;
  ChipEffectManager* chips = Chips();
  if (chips == nullptr) {
    RLog::LogError("[칩 효과 매니저] 초기화되지 않았습니다.");
    return 0.0f;
  }
  // Without a unit the applied list is the global one. With a unit, the general terms read only
  // the unit's own list, while the race and unit terms can fall back on the global list.
  const std::vector<AppliedChipEffect>& global = chips->GlobalChipEffects();
  // The chip manager's own lists, read in place: nothing below changes the chips.
  const std::vector<AppliedChipEffect>& applied = unitType ? chips->GetAppliedEffects(*unitType) : global;
  const std::vector<AppliedChipEffect>& list = applied;
  using C = EChipEffectType;
  float sum = 0.0f;

  if (const BaseController* vordan = CurrentVordan()) {
    const float ratio = vordan->HealthRatio();
    for (const auto& e : list) {
      // The chip's first value is a health limit in percent and the second the bonus: with 30 and
      // 20, a Vordan at a ratio of 0.25 adds 0.2, and at exactly 0.3 the strict comparison adds
      // nothing.
      if (e.effectType == C::VordanCriticalDamageBoost && e.effectValue > ratio * 100.0f) sum += e.subEffectValue / 100.0f;
    }
  }
  sum += SumValues(list, C::AllDamagePercent);
  EnemyManager* enemies = FindManagerQuietly<EnemyManager>();
  // Tested first so that the cards are counted only when a chip needs the number. A chip with
  // values 10 and 1 and 8 acquired cards adds (10 + 8) / 100 = 0.18.
  if (Holds(list, C::AllDamagePercentWithCardBonus)) {
    const float cards = static_cast<float>(AcquiredCardCount());
    for (const auto& e : list) {
      if (e.effectType == C::AllDamagePercentWithCardBonus) sum += (e.effectValue + e.subEffectValue * cards) / 100.0f;
    }
  }
  // Drawn anew on each call, between the chip's two values. Callers that show or store a damage
  // figure leave it out, because the figure would otherwise change from call to call.
  if (!excludeRandomEffects) {
    for (const auto& e : list) {
      if (e.effectType == C::AllDamageRandomRange) sum += engine::Random::Shared().Range(e.effectValue, e.subEffectValue) / 100.0f;
    }
  }
  // Applies to all hits while an elite or boss is alive, as the target itself is not known here.
  if (enemies != nullptr && enemies->HasEliteOrBossAlive()) sum += SumValues(list, C::EliteBossDamageBoost);

  const std::string parameter = damageParameter.value_or("");
  if (unitType) {
    const EUnitRaceType race = GetUnitRaceType(*unitType);
    if (const C raceEffect = RaceEffectOf(race); raceEffect != C::None) sum += SumOwnOrGlobal(applied, global, raceEffect);
    // The two skin bonuses have already been divided by 100 in their own methods, so they are
    // added as they are.
    sum += GetUnitSkinRaceDamageBonus(race);
    sum += GetUnitSkinSkillDamageBonus(*unitType);
  }
  if (const UnitSpawnManager* slots = FindManagerQuietly<UnitSpawnManager>()) {
    // One is taken off the deployed count for the unit itself: with four units out, a chip of 5
    // gives 3 x 0.05 = 0.15, and a lone unit gets nothing.
    const int32_t others = slots->SpawnedUnitCount() - 1;
    if (others > 0) sum += SumValues(list, C::DeployedUnitDamageBoost) * static_cast<float>(others);
  }
  if (unitType) {
    // A missing parameter counts as direct here, so the table's splash rows need SPLASH_DAMAGE to
    // be named.
    const bool direct = parameter.empty() || parameter == UnitDataAssets::DAMAGE;
    const bool splash = parameter == UnitDataAssets::SPLASH_DAMAGE;
    for (const UnitChipTerm& term : UnitChipTerms()) {
      if (term.unit != *unitType) continue;
      if (term.when == UnitChipTerm::When::Direct && !direct) continue;
      if (term.when == UnitChipTerm::When::Splash && !splash) continue;
      sum += SumOwnOrGlobal(applied, global, term.type, term.sub);
    }
  }
  if (GameStatisticsManager* statistics = CurrentGameStatistics()) {
    const float minutes = statistics->GetGameElapsedTime() / 60.0f;
    for (const auto& e : list) {
      // The limit is in minutes and inclusive: a chip with a first value of 3 still adds its
      // second value at 180 s and stops after that.
      if (e.effectType == C::EarlyGameDamageBoost && minutes <= e.effectValue) sum += e.subEffectValue / 100.0f;
    }
  }
  // Wider than `splash` above: a call without a parameter also counts as splash for a unit whose
  // main damage is splash.
  const bool splashHit = parameter == UnitDataAssets::SPLASH_DAMAGE ||
                         (parameter.empty() && unitType && GetPrimaryDamageParameter(*unitType) == UnitDataAssets::SPLASH_DAMAGE);
  if (splashHit) sum += SumValues(list, C::AllSplashDamagePercent);
  if (enemies != nullptr) {
    const int32_t attacking = enemies->GetAttackingEnemyCount();
    // Grows with the number of attacking enemies and has no cap here: a chip of 2 with 6 attackers
    // adds 0.12.
    if (attacking > 0) sum += SumValues(list, C::AttackingEnemyCountDamageBoost) * static_cast<float>(attacking);
  }
  return sum;
}

// The minions' smaller version of the sum: it reads the global list only and takes just the
// all-damage, race and card terms. All-damage 10, race 5 and a card chip of 2 and 1 with 8 cards
// give 0.1 + 0.05 + 0.1 = 0.25. A missing chip manager is passed over without an error.
float DamageCalculationManager::GetMinionChipDamageModifier(EUnitRaceType raceType) {
  if (IsArkMode()) return 0.0f;
  ChipEffectManager* chips = Chips();
  if (chips == nullptr) return 0.0f;
  const std::vector<AppliedChipEffect>& global = chips->GlobalChipEffects();
  if (global.empty()) return 0.0f;
  const EChipEffectType raceEffect = RaceEffectOf(raceType);
  float sum = SumValues(global, EChipEffectType::AllDamagePercent);
  if (raceEffect != EChipEffectType::None) sum += SumValues(global, raceEffect);
  if (Holds(global, EChipEffectType::AllDamagePercentWithCardBonus)) {
    const float cards = static_cast<float>(AcquiredCardCount());
    for (const auto& e : global) {
      if (e.effectType == EChipEffectType::AllDamagePercentWithCardBonus) {
        sum += (e.effectValue + cards * e.subEffectValue) / 100.0f;
      }
    }
  }
  return sum;
}

// ---------------------------------------------------------------- splash, max-health, minion, race skip

float DamageCalculationManager::CalculateExplosionDamage(EUnitType unitType, float percentageModifiers,
                                                         engine::Vector2 targetPosition) {
  // The empty upgrade makes ExplosionDamage use the cached splash fraction, and random chip
  // effects stay in.
  return ExplosionDamage(unitType, std::nullopt, percentageModifiers, targetPosition, false);
}

float DamageCalculationManager::CalculateExplosionDamageWithMultiplier(EUnitType unitType, float upgradeMultiplier,
                                                                       float percentageModifiers,
                                                                       engine::Vector2 targetPosition) {
  // Uses the upgrade fraction given by the caller and leaves the random chip effects out.
  return ExplosionDamage(unitType, upgradeMultiplier, percentageModifiers, targetPosition, true);
}

// Unlike a direct hit, the upgrade multiplies here and does not join the bonus sum, and neither a
// critical hit nor the skin factor applies. With distance 1.1, chips 0.2 and horde 0.1 the bonus
// is 1.4; upgrade 0.5, splash 0.8 and attack 100 make 1.5 x 80 = 120, so the result is 168, and a
// guild bonus of 0.05 raises it to 176.4.
float DamageCalculationManager::ExplosionDamage(EUnitType unitType, std::optional<float> upgradeMultiplier,
                                                float percentageModifiers, engine::Vector2 targetPosition,
                                                bool excludeRandomEffects) {
  ResourceManager* resources = Resources();
  if (resources == nullptr || !HasExplosionDamage(unitType)) return 0.0f;
  try {
    const std::optional<UnitAssetFacts> facts = UnitDataAssets::Load(*resources, unitType);
    // The negated comparison turns away 0, negative values and NaN alike.
    if (!facts || !(facts->splashDamage > 0.0f)) return 0.0f;
    // The optional keeps "use the cached upgrade" apart from a given fraction of 0, which is taken
    // as it is.
    const float upgrade =
        upgradeMultiplier ? *upgradeMultiplier : GetUnitUpgradeMultiplierFromCache(unitType, UnitDataAssets::SPLASH_DAMAGE);
    const float distance = CalculateDistanceBasedDamageMultiplier(targetPosition);
    const float chip = GetChipPercentageDamageModifiers(unitType, std::string(UnitDataAssets::SPLASH_DAMAGE), excludeRandomEffects);
    const float horde = GetHordeDungeonPercentageDamageModifiers(unitType, UnitDataAssets::SPLASH_DAMAGE);
    const float ark = GetArkModulePercentageDamageBonus(unitType);
    const float attack = BaseAttackPower() + GetEquipmentUnitSpecificAttackBonus(unitType) + GetRelicTypeAttackBonus(unitType);
    const float guild = GuildFinalBonus();
    const float bonus = (percentageModifiers - 1.0f) + (distance - 1.0f) + chip + horde + ark + 1.0f;
    return bonus * ((upgrade + 1.0f) * (facts->splashDamage * attack)) * (guild + 1.0f);
  } catch (...) {
    RLog::LogError("폭발 데미지 계산 실패 (" + DamageTypeName(unitType) + "): " + RLog::MessageOf(std::current_exception()));
    return 0.0f;
  }
}

// The share of the enemy's health is limited by the attack power: 100000 health at 0.02 would be
// 2000, but an attack of 200 with a cap multiplier of 5 allows 1000. damagePercent is a fraction,
// as it is multiplied without a division.
float DamageCalculationManager::CalculateMaxHealthDamage(float enemyMaxHealth, float damagePercent,
                                                         float capMultiplier) const {
  return std::min(enemyMaxHealth * damagePercent, BaseAttackPower() * capMultiplier);
}

// Attack 200 with a coefficient of 30 gives 60; a distance factor of 1.1 makes 66, and a chip
// modifier of 0.2 makes 79.2 before any critical hit and the guild bonus. An attack given by the
// caller replaces power, coefficient and chips, so that only distance and the critical hit still
// change it.
MinionDamageResult DamageCalculationManager::CalculateMinionDamage(int32_t minionId, engine::Vector2 targetPosition,
                                                                   float criticalChance, float criticalMultiplier,
                                                                   std::optional<float> overrideAttack) {
  const float distance = CalculateDistanceBasedDamageMultiplier(targetPosition);
  float base = 0.0f;
  if (overrideAttack) {
    base = distance * *overrideAttack;
  } else {
    float attack = BaseAttackPower();
    // Falls back step by step, from the full attack power to the pure base and then to a constant,
    // so a minion still deals damage when no attack power can be found.
    if (!(attack > 0.0f)) attack = PureBaseAttackPower();
    if (!(attack > 0.0f)) attack = DEFAULT_MINION_HERO_ATK;
    // The minion's grade gives its coefficient (the default one only without a minion manager) and
    // its row the race of the chip modifier.
    float coefficient = DEFAULT_MINION_COEFFICIENT;
    EUnitRaceType race = EUnitRaceType::None;
    if (const MinionManager* minions = FindManagerQuietly<MinionManager>()) {
      coefficient = minions->GetMinionAtkCoefficient(minionId);
      // Without a row the race stays None and the minion gets only the chip terms that ignore
      // race.
      if (auto row = minions->GetMinionData(minionId)) race = row->raceType;
    }
    const float modifier = GetMinionChipDamageModifier(race);
    base = distance * (attack * coefficient / 100.0f);
    if (modifier != 0.0f) base *= 1.0f + modifier;
  }
  const float chance = criticalChance / 100.0f;
  // The chance is tested first, so a minion that cannot hit critically takes no draw from the
  // shared random source.
  const bool isCritical = chance > 0.0f && engine::Random::Shared().Value() < chance;
  float finalDamage = isCritical ? base * criticalMultiplier : base;
  // The guild bonus goes into the final damage only; baseDamage in the result stays without it and
  // without the critical factor.
  if (!overrideAttack) finalDamage *= 1.0f + GuildFinalBonus();
  return MinionDamageResult(base, finalDamage, isCritical, minionId, distance, chance, criticalMultiplier);
}

MinionDamageResult DamageCalculationManager::CalculateMinionDamageWithCoefficient(
    int32_t minionId, float damageCoefficient, engine::Vector2 targetPosition, float criticalChance,
    float criticalMultiplier, std::optional<float> overrideAttack) {
  // The scaling is done on the finished result, so base and final damage keep their proportion and
  // the critical roll is made once. A coefficient of 150 multiplies both by 1.5; the result's
  // other fields stay as computed.
  MinionDamageResult result =
      CalculateMinionDamage(minionId, targetPosition, criticalChance, criticalMultiplier, overrideAttack);
  result.baseDamage *= damageCoefficient / 100.0f;
  result.finalDamage *= damageCoefficient / 100.0f;
  return result;
}

float DamageCalculationManager::CalculateRaceSkipScore(EUnitType unitType) const {
  const float a = PureBaseAttackPower() + GetEquipmentTotalAttackPower();
  // Without the unit upgrades the level factor is 1.01; with them, 1 + level x 0.01.
  const float levelFactor = HasUnitLevels() ? 1.0f + static_cast<float>(UnitLevel(unitType)) * 0.01f : 1.01f;
  const float multiplier = GetUnitAttackMultiplier(unitType);
  const float skin = GetUnitSkinSkillDamageBonus(unitType);
  // The attack value enters twice. With a = 100, level 10 (factor 1.1), a multiplier of 2 and no
  // skin bonus, x is 100 x (1.1 x 200) = 22000. The score uses only the pure base and equipment
  // attack, without chips, relics or horde buffs.
  const float x = (1.0f + skin) * (a * (levelFactor * (a * multiplier)));
  return std::pow(x, 1.22f) * 0.000001f * 0.9f;
}

// ---------------------------------------------------------------- horde buffs

float DamageCalculationManager::GetHordeBuffPenaltyValue(HordeBuffEffectType type, const std::string& parameterName) {
  // Used for list entries marked false, whose buff lowers this kind of damage. The value is
  // already a fraction: -0.25 takes 25 percentage points off the bonus sum. Other combinations
  // cost nothing.
  const bool direct = parameterName == UnitDataAssets::DAMAGE;
  const bool splash = parameterName == UnitDataAssets::SPLASH_DAMAGE;
  if (type == HordeBuffEffectType::GlobalCriticalRate && (direct || splash)) return -0.25f;
  if (type == HordeBuffEffectType::TurretRangeDamage && direct) return -0.25f;
  return 0.0f;
}

bool DamageCalculationManager::IsUnitDeployed(EUnitType unitType) const {
  const UnitSpawnManager* slots = FindManagerQuietly<UnitSpawnManager>();
  return slots != nullptr && slots->GetSpawnedUnit(unitType) != nullptr;
}

// Lists the horde buffs that touch this unit and parameter; true means that the buff's value is
// added and false that its penalty applies. The list is a member reused by all calls to save
// allocations, so the returned reference holds only until the next call, which refills it.
const std::vector<std::pair<HordeBuffEffectType, bool>>& DamageCalculationManager::GetHordeBuffsForUnitAndParameter(
    EUnitType unitType, const std::string& parameterName) const {
  std::vector<std::pair<HordeBuffEffectType, bool>>& buffs = _hordeBuffsCache;
  buffs.clear();
  const bool direct = parameterName == UnitDataAssets::DAMAGE;
  const bool splash = parameterName == UnitDataAssets::SPLASH_DAMAGE;
  if (unitType == EUnitType::Ninja && direct) buffs.emplace_back(HordeBuffEffectType::NinjaBasicDamage, true);
  // One buff acts in two directions for the Turret: its splash damage gains the value, while its
  // direct damage takes the penalty listed below.
  if (unitType == EUnitType::Turret && splash) buffs.emplace_back(HordeBuffEffectType::TurretRangeDamage, true);
  if (unitType == EUnitType::Turret && direct) buffs.emplace_back(HordeBuffEffectType::TurretRangeDamage, false);
  if (unitType == EUnitType::Marine && direct) buffs.emplace_back(HordeBuffEffectType::HeroBasicDamage, true);
  const HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  // These buffs go to a unit's main damage: the direct parameter for any unit, and the splash
  // parameter only where splash is the main one.
  if (horde != nullptr && (direct || (splash && GetPrimaryDamageParameter(unitType) == UnitDataAssets::SPLASH_DAMAGE))) {
    const bool deployed = IsUnitDeployed(unitType);
    if (horde->IsUnitInOverlappingRace(unitType)) buffs.emplace_back(HordeBuffEffectType::OverlapTypeBasicDamage, true);
    if (horde->IsUnitInMiddleSlots(unitType)) buffs.emplace_back(HordeBuffEffectType::MiddleUnitsBasicDamage, true);
    if (horde->GetOtherUnitsCardSelectionTotal(unitType) > 0)
      buffs.emplace_back(HordeBuffEffectType::CardSelectionDamageBonus, true);
    if (horde->GetAttackCountDamageBonus(unitType) > 0) buffs.emplace_back(HordeBuffEffectType::AttackCountDamageBonus, true);
    if (horde->GetKillCountDamageBonus() > 0) buffs.emplace_back(HordeBuffEffectType::KillCountDamageBonus, true);
    // The level-up and health buffs also require the unit to be on the field; the count-based ones
    // above do not ask for that.
    if (horde->GetLevelUpDamageBonus() > 0 && deployed) buffs.emplace_back(HordeBuffEffectType::LevelUpDamageBonus, true);
    if (horde->IsHealthMaintainBuffActivated() && deployed)
      buffs.emplace_back(HordeBuffEffectType::HealthMaintainDamageBonus, true);
    if (horde->GetCriticalHitDamageBonus(unitType) > 0) buffs.emplace_back(HordeBuffEffectType::CriticalHitDamageBonus, true);
  }
  // Marked false because the buff lowers damage here; its gain in critical chance is added in
  // ApplyHordeDungeonGlobalCriticalRateBuff.
  if ((direct || splash) && horde != nullptr && horde->IsBuffActive(HordeBuffEffectType::GlobalCriticalRate))
    buffs.emplace_back(HordeBuffEffectType::GlobalCriticalRate, false);
  return buffs;
}

// Turns the buffs listed for the unit into one fraction. An empty parameter name means the unit's
// main one. The listing only says which buffs may apply; the switch checks each again against the
// active buff and takes its amount. Despite the const, a call can spend critical-hit stacks, so it
// belongs to real hits and not to a shown figure.
float DamageCalculationManager::GetHordeDungeonPercentageDamageModifiers(EUnitType unitType,
                                                                         const std::string& parameterName) const {
  if (IsArkMode()) return 0.0f;
  HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  if (horde == nullptr || !horde->IsBuffSystemInitialized() || !horde->IsHordeDungeonContext()) return 0.0f;
  const std::string parameter = parameterName.empty() ? GetPrimaryDamageParameter(unitType) : parameterName;
  // Read in place: nothing below looks the list up again.
  const std::vector<std::pair<HordeBuffEffectType, bool>>& buffs = GetHordeBuffsForUnitAndParameter(unitType, parameter);
  float sum = 0.0f;
  for (const auto& [type, bonus] : buffs) {
    const HordeDailyBuff* active = horde->GetActiveBuffByEffectType(type);
    const float value = active != nullptr ? static_cast<float>(active->GetCurrentValue()) : 0.0f;
    switch (type) {
      case HordeBuffEffectType::CardSelectionDamageBonus: {
        const int32_t n = horde->GetOtherUnitsCardSelectionTotal(unitType);
        // The buff's value counts once for each card chosen for the other units: a value of 2 with
        // 6 such cards adds 0.12.
        if (active != nullptr && n > 0) sum += value * static_cast<float>(n) / 100.0f;
        break;
      }
      case HordeBuffEffectType::AttackCountDamageBonus: {
        // Here the buff only has to be active; the amount is the horde manager's own running total
        // in percent, not the buff's value. The kill and level-up cases work the same way.
        const int32_t a = active != nullptr ? horde->GetAttackCountDamageBonus(unitType) : 0;
        if (a > 0) sum += static_cast<float>(a) / 100.0f;
        break;
      }
      case HordeBuffEffectType::KillCountDamageBonus: {
        const int32_t a = active != nullptr ? horde->GetKillCountDamageBonus() : 0;
        if (a > 0) sum += static_cast<float>(a) / 100.0f;
        break;
      }
      case HordeBuffEffectType::LevelUpDamageBonus: {
        const int32_t a = active != nullptr && IsUnitDeployed(unitType) ? horde->GetLevelUpDamageBonus() : 0;
        if (a > 0) sum += static_cast<float>(a) / 100.0f;
        break;
      }
      case HordeBuffEffectType::HealthMaintainDamageBonus: {
        // Depends on the activation flag and not on an active buff entry, unlike the cases above.
        const int32_t a = horde->IsHealthMaintainBuffActivated() && IsUnitDeployed(unitType)
                              ? horde->GetHealthMaintainDamageBonus()
                              : 0;
        if (a > 0) sum += static_cast<float>(a) / 100.0f;
        break;
      }
      case HordeBuffEffectType::CriticalHitDamageBonus: {
        // The bonus the unit's critical hits earned is spent on its next computed hit.
        const int32_t b = horde->GetCriticalHitDamageBonus(unitType);
        // The bonus is read before the stacks are consumed, and it counts only if some were really
        // spent; a total of 15 adds 0.15 to this hit.
        if (b > 0 && horde->ConsumeCriticalHitStacks(unitType) > 0) sum += static_cast<float>(b) / 100.0f;
        break;
      }
      default:
        // Buffs with a plain value end up here. A bonus of 30 adds 0.3, while an entry marked
        // false adds its fixed negative fraction, whatever the value, as long as the buff is
        // active and above 0.
        if (active != nullptr && value > 0.0f)
          sum += bonus ? value / 100.0f : GetHordeBuffPenaltyValue(type, parameter);
        break;
    }
  }
  return sum;
}

}  // namespace game
