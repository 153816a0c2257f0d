/*
 * Turns a unit type into the facts the damage formulas need, by way of the asset class that
 * belongs to that type. Load and LoadAsync share one path: PathOf gives the asset path,
 * WithAssetType picks the class, LoadAs or LoadAsAsync fetches the asset, and FactsOf copies its
 * numbers out. A type without an asset ends as an empty optional before its null path is used. No
 * state is kept here apart from the constant load order.
 */
#include "game/battle/heroes/kit/UnitDataAssets.h"

#include <string_view>

#include "game/core/resources/ResourceManager.h"
#include "game/data/units/HeroUnitDataSO.h"

namespace game {
namespace {

// The asset classes share no common stat layout, so requires tests at compile time which fields SO
// has; a missing splashDamage leaves the default 0.
template <class SO>
UnitAssetFacts FactsOf(const SO& data, EUnitType unitType) {
  UnitAssetFacts facts;
  const bool splashPrimary = std::string_view(UnitDataAssets::PrimaryDamageParameter(unitType)) == "splashDamage";
  // Splash is read first because the main damage below may be a copy of it.
  if constexpr (requires { data.splashDamage; }) facts.splashDamage = data.splashDamage;
  if constexpr (requires { data.damage; }) {
    // With both fields present the primary parameter decides: for Thor, damage 10 and splashDamage
    // 25 would give mainDamage 25, for the Marine 10.
    facts.mainDamage = splashPrimary ? facts.splashDamage : data.damage;
  } else {
    facts.mainDamage = facts.splashDamage;
  }
  facts.race = data.unitRaceType;
  facts.unitName = data.unitName;
  facts.critPercentage = data.critPercentage;
  facts.critDamage = data.critDamage;
  return facts;
}

template <class SO>
std::optional<UnitAssetFacts> LoadAs(ResourceManager& resources, EUnitType unitType, const char* path) {
  // The loader for SO has to be registered before the resource manager is asked for that type.
  SO::RegisterAssetLoader();
  auto asset = resources.LoadResource<SO>(path);
  if (!asset) return std::nullopt;
  return FactsOf(*asset, unitType);
}

// The path is taken by value so that the coroutine frame owns the text across the await; resources
// is only a reference and must outlive the task.
template <class SO>
engine::Task<std::optional<UnitAssetFacts>> LoadAsAsync(ResourceManager& resources, EUnitType unitType,
                                                        std::string path) {
  SO::RegisterAssetLoader();
  auto asset = co_await resources.LoadResourceAsync<SO>(std::move(path));
  if (!asset) co_return std::nullopt;
  co_return FactsOf(*asset, unitType);
}

// Calls fn.template operator()<SO>() with the asset type of the unit.
template <class Fn>
auto WithAssetType(EUnitType unitType, Fn&& fn) {
  // The return type is deduced, so fn must return the same type for each SO, void included. A new
  // unit needs a case here as well as in PathOf.
  switch (unitType) {
    case EUnitType::Marine: return fn.template operator()<MarineDataSO>();
    case EUnitType::Turret: return fn.template operator()<TurretDataSO>();
    case EUnitType::Archon: return fn.template operator()<ArchonDataSO>();
    case EUnitType::DrFrost: return fn.template operator()<DrFrostDataSO>();
    case EUnitType::Marauder: return fn.template operator()<MarauderDataSO>();
    case EUnitType::Templer: return fn.template operator()<TemplerDataSO>();
    case EUnitType::Dragoon: return fn.template operator()<DragoonDataSO>();
    case EUnitType::Vessel: return fn.template operator()<VesselDataSO>();
    case EUnitType::Carrier: return fn.template operator()<CarrierDataSO>();
    case EUnitType::Ninja: return fn.template operator()<NinjaDataSO>();
    case EUnitType::Thor: return fn.template operator()<ThorDataSO>();
    case EUnitType::AirMan: return fn.template operator()<AirManDataSO>();
    default: return fn.template operator()<void>();
  }
}

}  // namespace

const char* UnitDataAssets::PathOf(EUnitType unitType) {
  switch (unitType) {
    case EUnitType::Marine: return "ScriptableObjects/MarineData/1101";
    case EUnitType::Turret: return "ScriptableObjects/TurretData/1201";
    case EUnitType::Archon: return "ScriptableObjects/ArchonData/1501";
    case EUnitType::DrFrost: return "ScriptableObjects/DrFrostData/1301";
    case EUnitType::Marauder: return "ScriptableObjects/MarauderData/1102";
    case EUnitType::Templer: return "ScriptableObjects/TemplerData/1502";
    case EUnitType::Dragoon: return "ScriptableObjects/DragoonData/1401";
    case EUnitType::Vessel: return "ScriptableObjects/VesselData/1202";
    case EUnitType::Carrier: return "ScriptableObjects/CarrierData/1402";
    case EUnitType::Ninja: return "ScriptableObjects/NinjaData/1103";
    case EUnitType::Thor: return "ScriptableObjects/ThorData/1503";
    case EUnitType::AirMan: return "ScriptableObjects/AirManData/1302";
    default: return nullptr;
  }
}

const char* UnitDataAssets::PrimaryDamageParameter(EUnitType unitType) {
  switch (unitType) {
    case EUnitType::Archon:
    case EUnitType::DrFrost:
    case EUnitType::Vessel:
    case EUnitType::Thor:
    case EUnitType::AirMan:
      return SPLASH_DAMAGE;
    default:
      return DAMAGE;
  }
}

const std::array<EUnitType, 12>& UnitDataAssets::LoadOrder() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::array<EUnitType, 12> order = {
      EUnitType::Marine, EUnitType::Marauder, EUnitType::Archon, EUnitType::Carrier, EUnitType::Dragoon, EUnitType::DrFrost,
      EUnitType::Templer, EUnitType::Turret, EUnitType::Vessel, EUnitType::Ninja, EUnitType::Thor, EUnitType::AirMan};
  return order;
}

std::optional<UnitAssetFacts> UnitDataAssets::Load(ResourceManager& resources, EUnitType unitType) {
  const char* path = PathOf(unitType);
  // The explicit return type makes the void branch and the loading branch agree, as WithAssetType
  // requires.
  return WithAssetType(unitType, [&]<class SO>() -> std::optional<UnitAssetFacts> {
    if constexpr (std::is_void_v<SO>) {
      return std::nullopt;
    } else {
      return LoadAs<SO>(resources, unitType, path);
    }
  });
}

engine::Task<std::optional<UnitAssetFacts>> UnitDataAssets::LoadAsync(ResourceManager& resources, EUnitType unitType) {
  const char* path = PathOf(unitType);
  // This lambda is not a coroutine itself: it passes on the task of LoadAsAsync, so its
  // by-reference captures are not needed once LoadAsync has returned.
  return WithAssetType(unitType, [&]<class SO>() -> engine::Task<std::optional<UnitAssetFacts>> {
    if constexpr (std::is_void_v<SO>) {
      return engine::FromResult(std::optional<UnitAssetFacts>{});
    } else {
      return LoadAsAsync<SO>(resources, unitType, path);
    }
  });
}

}  // namespace game
