/*
 * Declares the statistics of the heroes as plain records, each paired with an asset class that
 * inherits it, so the decoded fields are members of the asset itself. The asset classes also
 * derive from HeroUnitDataSO, whose four getters let code that doesn't know the hero's class read
 * its id, name, template path and type. Id, name and path come from the loaded fields, while the
 * type comes from a compile-time constant. A field keeps its default until a record is decoded
 * into it, which needs the class's RegisterAssetLoader to have run first.
 */
#pragma once
// The base statistics of the twelve heroes: one record type per hero, one data asset per hero in
// the hero's own folder ("ScriptableObjects/MarineData/1101", ...). Every record opens with the
// common fields (HeroUnitCommon); `unitPrefab` and `spritePath` are resource paths, loaded
// through the asset database, which refuses a path that could leave the assets root.

#include <cstdint>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace game {

// What every hero record answers by name: the spawner reads the template path and the display
// name of whichever hero type it places.
class HeroUnitDataSO : public engine::DataAsset {
 public:
  // The id as loaded, so 0 until a record has been decoded. The UNIT_ID constant of a concrete
  // class can be read without an asset.
  virtual int32_t UnitID() const = 0;
  // A reference into the asset's own record: it is good only while the asset lives, so copy the
  // string to keep it longer.
  virtual const std::string& UnitName() const = 0;
  // Has the same lifetime as UnitName, and is empty until a record has been decoded.
  virtual const std::string& UnitPrefab() const = 0;
  // Every class below answers this from its UNIT_TYPE constant and not from the record's
  // `unitType` text, so odd text in the data can't change the type a caller sees.
  virtual EUnitType UnitType() const = 0;
};

// The only record here without a `spritePath`, and the only one that gives its pace as
// `attackSpeed` instead of a `cooldown`. Code written once for all heroes can't count on either
// field.
struct MarineData {
  int32_t unitID = 0;
  std::string unitName;
  std::string unitDescription;
  std::string unitPrefab;
  EUnitRaceType unitRaceType = EUnitRaceType::None;
  std::string unitType;  // the unit type name
  float damage = 0.0f;
  float attackSpeed = 0.0f;
  float range = 0.0f;
  float projectileSpeed = 0.0f;
  int32_t maxProjectileCount = 0;
  int32_t maxBounceCount = 0;
  bool canMove = false;
  float moveSpeed = 0.0f;
  // Spelled with a capital P, unlike its neighbours; the field list below has to use the same
  // spelling.
  int32_t Penetration = 0;
  float critPercentage = 0.0f;
  float critDamage = 0.0f;
  // The macro sees only the members named here, so a new field needs an entry in this list besides
  // its declaration. Left out, it would keep its default after loading.
  VORDAN_JSON_FIELDS(MarineData, unitID, unitName, unitDescription, unitPrefab, unitRaceType, unitType, damage, attackSpeed, range, projectileSpeed, maxProjectileCount, maxBounceCount, canMove, moveSpeed, Penetration, critPercentage, critDamage)
};

// The two bases have separate roles: HeroUnitDataSO gives access without knowing the hero's class,
// and the record holds what the loader fills. The class adds no data members of its own.
class MarineDataSO final : public HeroUnitDataSO, public MarineData {
 public:
  // Reads the inherited field and not UNIT_ID, so a record that carries 7 answers 7 while the
  // constant stays 1101.
  int32_t UnitID() const override { return unitID; }
  const std::string& UnitName() const override { return unitName; }
  const std::string& UnitPrefab() const override { return unitPrefab; }
  EUnitType UnitType() const override { return UNIT_TYPE; }
  static constexpr const char* FOLDER = "ScriptableObjects/MarineData";
  static constexpr int32_t UNIT_ID = 1101;
  static constexpr EUnitType UNIT_TYPE = EUnitType::Marine;
  // Static, because it has to be callable before an asset of this class exists.
  static void RegisterAssetLoader();
};

// Carries a direct `damage` as well as a `splashDamage` with its `explosionRadius`; MarauderData
// is the only other record with all three.
struct TurretData {
  int32_t unitID = 0;
  std::string unitName;
  std::string unitDescription;
  std::string unitPrefab;
  std::string spritePath;
  EUnitRaceType unitRaceType = EUnitRaceType::None;
  std::string unitType;  // the unit type name
  float damage = 0.0f;
  float splashDamage = 0.0f;
  float explosionRadius = 0.0f;
  float cooldown = 0.0f;
  float range = 0.0f;
  float missileSpeed = 0.0f;
  float missileLifetime = 0.0f;
  int32_t maxMissileCount = 0;
  float critPercentage = 0.0f;
  float critDamage = 0.0f;
  VORDAN_JSON_FIELDS(TurretData, unitID, unitName, unitDescription, unitPrefab, spritePath, unitRaceType, unitType, damage, splashDamage, explosionRadius, cooldown, range, missileSpeed, missileLifetime, maxMissileCount, critPercentage, critDamage)
};

// Built like MarineDataSO: only the record, the folder and the two constants differ. These have to
// change together when the class is copied for a new hero, or two heroes end up sharing a folder,
// an id or a type.
class TurretDataSO final : public HeroUnitDataSO, public TurretData {
 public:
  int32_t UnitID() const override { return unitID; }
  const std::string& UnitName() const override { return unitName; }
  const std::string& UnitPrefab() const override { return unitPrefab; }
  EUnitType UnitType() const override { return UNIT_TYPE; }
  static constexpr const char* FOLDER = "ScriptableObjects/TurretData";
  // Together with FOLDER this gives the asset path "ScriptableObjects/TurretData/1201". The number
  // differs from that of each other hero, and a new hero needs one of its own.
  static constexpr int32_t UNIT_ID = 1201;
  static constexpr EUnitType UNIT_TYPE = EUnitType::Turret;
  static void RegisterAssetLoader();
};

// Has no direct `damage` field, only `splashDamage`, as do DrFrostData, VesselData, ThorData and
// AirManData. Code that wants one damage figure for any hero has to choose the field by hero type.
struct ArchonData {
  int32_t unitID = 0;
  std::string unitName;
  std::string unitDescription;
  std::string unitPrefab;
  std::string spritePath;
  EUnitRaceType unitRaceType = EUnitRaceType::None;
  std::string unitType;  // the unit type name
  float splashDamage = 0.0f;
  float duration = 0.0f;
  float damageInterval = 0.0f;
  float cooldown = 0.0f;
  float range = 0.0f;
  float width = 0.0f;
  // A float, while the bounce limit below is an integer, so comparing it with an integer hit count
  // converts that count to float.
  float maxPierceCount = 0.0f;
  int32_t maxBounceCount = 0;
  float critPercentage = 0.0f;
  float critDamage = 0.0f;
  float sweepingLaserMoveSpeed = 0.0f;
  VORDAN_JSON_FIELDS(ArchonData, unitID, unitName, unitDescription, unitPrefab, spritePath, unitRaceType, unitType, splashDamage, duration, damageInterval, cooldown, range, width, maxPierceCount, maxBounceCount, critPercentage, critDamage, sweepingLaserMoveSpeed)
};

class ArchonDataSO final : public HeroUnitDataSO, public ArchonData {
 public:
  int32_t UnitID() const override { return unitID; }
  const std::string& UnitName() const override { return unitName; }
  const std::string& UnitPrefab() const override { return unitPrefab; }
  // Differs from the inherited `unitType` only in the case of its first letter: this is the enum
  // getter, the other is the text from the data.
  EUnitType UnitType() const override { return UNIT_TYPE; }
  static constexpr const char* FOLDER = "ScriptableObjects/ArchonData";
  static constexpr int32_t UNIT_ID = 1501;
  static constexpr EUnitType UNIT_TYPE = EUnitType::Archon;
  static void RegisterAssetLoader();
};

// Shares `duration`, `width` and `damageInterval` with ArchonData but declares them in another
// order, so fill the two by field name and not by position.
struct DrFrostData {
  int32_t unitID = 0;
  std::string unitName;
  std::string unitDescription;
  std::string unitPrefab;
  std::string spritePath;
  EUnitRaceType unitRaceType = EUnitRaceType::None;
  std::string unitType;  // the unit type name
  float splashDamage = 0.0f;
  float duration = 0.0f;
  float width = 0.0f;
  float damageInterval = 0.0f;
  float slowEffect = 0.0f;
  float cooldown = 0.0f;
  float range = 0.0f;
  float critPercentage = 0.0f;
  float critDamage = 0.0f;
  VORDAN_JSON_FIELDS(DrFrostData, unitID, unitName, unitDescription, unitPrefab, spritePath, unitRaceType, unitType, splashDamage, duration, width, damageInterval, slowEffect, cooldown, range, critPercentage, critDamage)
};

class DrFrostDataSO final : public HeroUnitDataSO, public DrFrostData {
 public:
  int32_t UnitID() const override { return unitID; }
  const std::string& UnitName() const override { return unitName; }
  const std::string& UnitPrefab() const override { return unitPrefab; }
  EUnitType UnitType() const override { return UNIT_TYPE; }
  static constexpr const char* FOLDER = "ScriptableObjects/DrFrostData";
  static constexpr int32_t UNIT_ID = 1301;
  static constexpr EUnitType UNIT_TYPE = EUnitType::DrFrost;
  static void RegisterAssetLoader();
};

// Follows TurretData in its damage fields, with no missile fields. `knockBack` and `fanAngle`
// appear in this record only.
struct MarauderData {
  int32_t unitID = 0;
  std::string unitName;
  std::string unitDescription;
  std::string unitPrefab;
  std::string spritePath;
  EUnitRaceType unitRaceType = EUnitRaceType::None;
  std::string unitType;  // the unit type name
  float damage = 0.0f;
  float splashDamage = 0.0f;
  float explosionRadius = 0.0f;
  float cooldown = 0.0f;
  float range = 0.0f;
  float knockBack = 0.0f;
  float critPercentage = 0.0f;
  float critDamage = 0.0f;
  float fanAngle = 0.0f;
  VORDAN_JSON_FIELDS(MarauderData, unitID, unitName, unitDescription, unitPrefab, spritePath, unitRaceType, unitType, damage, splashDamage, explosionRadius, cooldown, range, knockBack, critPercentage, critDamage, fanAngle)
};

class MarauderDataSO final : public HeroUnitDataSO, public MarauderData {
 public:
  int32_t UnitID() const override { return unitID; }
  const std::string& UnitName() const override { return unitName; }
  const std::string& UnitPrefab() const override { return unitPrefab; }
  EUnitType UnitType() const override { return UNIT_TYPE; }
  static constexpr const char* FOLDER = "ScriptableObjects/MarauderData";
  // The ids don't follow the order of declaration: this 1102 comes after 1201, 1501 and 1301
  // above. Find a hero by its id or type, not by its place in this header.
  static constexpr int32_t UNIT_ID = 1102;
  static constexpr EUnitType UNIT_TYPE = EUnitType::Marauder;
  static void RegisterAssetLoader();
};

// Names its bounce limit `bounceCount`, where MarineData and ArchonData say `maxBounceCount`, so a
// template over the record types can't use one name for all three.
struct TemplerData {
  int32_t unitID = 0;
  std::string unitName;
  std::string unitDescription;
  std::string unitPrefab;
  std::string spritePath;
  EUnitRaceType unitRaceType = EUnitRaceType::None;
  std::string unitType;  // the unit type name
  float damage = 0.0f;
  int32_t bounceCount = 0;
  // Separate from `range` below; both are plain floats, so mixing them up still compiles.
  float bounceRange = 0.0f;
  float cooldown = 0.0f;
  float range = 0.0f;
  float projectileSpeed = 0.0f;
  int32_t maxProjectileCount = 0;
  float critPercentage = 0.0f;
  float critDamage = 0.0f;
  VORDAN_JSON_FIELDS(TemplerData, unitID, unitName, unitDescription, unitPrefab, spritePath, unitRaceType, unitType, damage, bounceCount, bounceRange, cooldown, range, projectileSpeed, maxProjectileCount, critPercentage, critDamage)
};

// `final` like the other hero classes, so a variant of a hero can't be made by deriving from it;
// it needs its own class or its own data.
class TemplerDataSO final : public HeroUnitDataSO, public TemplerData {
 public:
  int32_t UnitID() const override { return unitID; }
  const std::string& UnitName() const override { return unitName; }
  const std::string& UnitPrefab() const override { return unitPrefab; }
  EUnitType UnitType() const override { return UNIT_TYPE; }
  static constexpr const char* FOLDER = "ScriptableObjects/TemplerData";
  static constexpr int32_t UNIT_ID = 1502;
  static constexpr EUnitType UNIT_TYPE = EUnitType::Templer;
  static void RegisterAssetLoader();
};

// Has `duration` and `damageInterval` as ArchonData does, but with a direct `damage` and without a
// `width`. `deflectCount` is found in this record only.
struct DragoonData {
  int32_t unitID = 0;
  std::string unitName;
  std::string unitDescription;
  std::string unitPrefab;
  std::string spritePath;
  EUnitRaceType unitRaceType = EUnitRaceType::None;
  std::string unitType;  // the unit type name
  float damage = 0.0f;
  float duration = 0.0f;
  float damageInterval = 0.0f;
  float cooldown = 0.0f;
  float range = 0.0f;
  int32_t deflectCount = 0;
  float critPercentage = 0.0f;
  float critDamage = 0.0f;
  VORDAN_JSON_FIELDS(DragoonData, unitID, unitName, unitDescription, unitPrefab, spritePath, unitRaceType, unitType, damage, duration, damageInterval, cooldown, range, deflectCount, critPercentage, critDamage)
};

class DragoonDataSO final : public HeroUnitDataSO, public DragoonData {
 public:
  int32_t UnitID() const override { return unitID; }
  const std::string& UnitName() const override { return unitName; }
  const std::string& UnitPrefab() const override { return unitPrefab; }
  EUnitType UnitType() const override { return UNIT_TYPE; }
  static constexpr const char* FOLDER = "ScriptableObjects/DragoonData";
  static constexpr int32_t UNIT_ID = 1401;
  static constexpr EUnitType UNIT_TYPE = EUnitType::Dragoon;
  static void RegisterAssetLoader();
};

// Has a `moveSpeed` but no `canMove` switch; MarineData is the only record that has both.
struct VesselData {
  int32_t unitID = 0;
  std::string unitName;
  std::string unitDescription;
  std::string unitPrefab;
  std::string spritePath;
  EUnitRaceType unitRaceType = EUnitRaceType::None;
  std::string unitType;  // the unit type name
  float splashDamage = 0.0f;
  // Called `damageRadius` here and in ThorData and AirManData, but `explosionRadius` in TurretData
  // and MarauderData.
  float damageRadius = 0.0f;
  float duration = 0.0f;
  float damageInterval = 0.0f;
  float cooldown = 0.0f;
  float range = 0.0f;
  float moveSpeed = 0.0f;
  float critPercentage = 0.0f;
  float critDamage = 0.0f;
  VORDAN_JSON_FIELDS(VesselData, unitID, unitName, unitDescription, unitPrefab, spritePath, unitRaceType, unitType, splashDamage, damageRadius, duration, damageInterval, cooldown, range, moveSpeed, critPercentage, critDamage)
};

class VesselDataSO final : public HeroUnitDataSO, public VesselData {
 public:
  int32_t UnitID() const override { return unitID; }
  const std::string& UnitName() const override { return unitName; }
  const std::string& UnitPrefab() const override { return unitPrefab; }
  EUnitType UnitType() const override { return UNIT_TYPE; }
  static constexpr const char* FOLDER = "ScriptableObjects/VesselData";
  static constexpr int32_t UNIT_ID = 1202;
  static constexpr EUnitType UNIT_TYPE = EUnitType::Vessel;
  static void RegisterAssetLoader();
};

// Holds two ranges and two cooldowns, one pair plain and one with the `drone` prefix. All four are
// floats, so the compiler won't notice when one stands in for another.
struct CarrierData {
  int32_t unitID = 0;
  std::string unitName;
  std::string unitDescription;
  std::string unitPrefab;
  std::string spritePath;
  EUnitRaceType unitRaceType = EUnitRaceType::None;
  std::string unitType;  // the unit type name
  float damage = 0.0f;
  int32_t droneNumber = 0;
  int32_t droneAttackCount = 0;
  float cooldown = 0.0f;
  float range = 0.0f;
  // Another drone count besides `droneNumber` and `droneAttackCount`; the three are independent
  // fields, and none is derived from the others here.
  int32_t droneProjectileNumber = 0;
  float droneRange = 0.0f;
  float droneSpeed = 0.0f;
  float droneCooldown = 0.0f;
  float critPercentage = 0.0f;
  float critDamage = 0.0f;
  float pulseRadius = 0.0f;
  VORDAN_JSON_FIELDS(CarrierData, unitID, unitName, unitDescription, unitPrefab, spritePath, unitRaceType, unitType, damage, droneNumber, droneAttackCount, cooldown, range, droneProjectileNumber, droneRange, droneSpeed, droneCooldown, critPercentage, critDamage, pulseRadius)
};

class CarrierDataSO final : public HeroUnitDataSO, public CarrierData {
 public:
  int32_t UnitID() const override { return unitID; }
  const std::string& UnitName() const override { return unitName; }
  const std::string& UnitPrefab() const override { return unitPrefab; }
  EUnitType UnitType() const override { return UNIT_TYPE; }
  static constexpr const char* FOLDER = "ScriptableObjects/CarrierData";
  static constexpr int32_t UNIT_ID = 1402;
  static constexpr EUnitType UNIT_TYPE = EUnitType::Carrier;
  static void RegisterAssetLoader();
};

// The shortest record: besides the identifying fields it has only six statistics, with
// `maxAttackCount` as its one integer among them.
struct NinjaData {
  int32_t unitID = 0;
  std::string unitName;
  std::string unitDescription;
  std::string unitPrefab;
  std::string spritePath;
  EUnitRaceType unitRaceType = EUnitRaceType::None;
  std::string unitType;  // the unit type name
  float damage = 0.0f;
  float cooldown = 0.0f;
  float range = 0.0f;
  int32_t maxAttackCount = 0;
  float critPercentage = 0.0f;
  float critDamage = 0.0f;
  VORDAN_JSON_FIELDS(NinjaData, unitID, unitName, unitDescription, unitPrefab, spritePath, unitRaceType, unitType, damage, cooldown, range, maxAttackCount, critPercentage, critDamage)
};

class NinjaDataSO final : public HeroUnitDataSO, public NinjaData {
 public:
  int32_t UnitID() const override { return unitID; }
  const std::string& UnitName() const override { return unitName; }
  const std::string& UnitPrefab() const override { return unitPrefab; }
  EUnitType UnitType() const override { return UNIT_TYPE; }
  static constexpr const char* FOLDER = "ScriptableObjects/NinjaData";
  static constexpr int32_t UNIT_ID = 1103;
  static constexpr EUnitType UNIT_TYPE = EUnitType::Ninja;
  static void RegisterAssetLoader();
};

// Keeps `chargingDelay` apart from `cooldown`, so changing one leaves the other as it was.
struct ThorData {
  int32_t unitID = 0;
  std::string unitName;
  std::string unitDescription;
  std::string unitPrefab;
  std::string spritePath;
  EUnitRaceType unitRaceType = EUnitRaceType::None;
  std::string unitType;  // the unit type name
  float splashDamage = 0.0f;
  float damageRadius = 0.0f;
  float cooldown = 0.0f;
  float range = 0.0f;
  float critPercentage = 0.0f;
  float critDamage = 0.0f;
  float chargingDelay = 0.0f;
  VORDAN_JSON_FIELDS(ThorData, unitID, unitName, unitDescription, unitPrefab, spritePath, unitRaceType, unitType, splashDamage, damageRadius, cooldown, range, critPercentage, critDamage, chargingDelay)
};

class ThorDataSO final : public HeroUnitDataSO, public ThorData {
 public:
  int32_t UnitID() const override { return unitID; }
  const std::string& UnitName() const override { return unitName; }
  const std::string& UnitPrefab() const override { return unitPrefab; }
  EUnitType UnitType() const override { return UNIT_TYPE; }
  static constexpr const char* FOLDER = "ScriptableObjects/ThorData";
  static constexpr int32_t UNIT_ID = 1503;
  static constexpr EUnitType UNIT_TYPE = EUnitType::Thor;
  static void RegisterAssetLoader();
};

// The only record with `projectileDistance` and `tractionForce`. Its `projectileSpeed` has the
// same name and type as in MarineData and TemplerData, but there is no projectile count beside it.
struct AirManData {
  int32_t unitID = 0;
  std::string unitName;
  std::string unitDescription;
  std::string unitPrefab;
  std::string spritePath;
  EUnitRaceType unitRaceType = EUnitRaceType::None;
  std::string unitType;  // the unit type name
  float splashDamage = 0.0f;
  float damageRadius = 0.0f;
  float damageInterval = 0.0f;
  float projectileDistance = 0.0f;
  float projectileSpeed = 0.0f;
  float tractionForce = 0.0f;
  float cooldown = 0.0f;
  float range = 0.0f;
  float critPercentage = 0.0f;
  float critDamage = 0.0f;
  VORDAN_JSON_FIELDS(AirManData, unitID, unitName, unitDescription, unitPrefab, spritePath, unitRaceType, unitType, splashDamage, damageRadius, damageInterval, projectileDistance, projectileSpeed, tractionForce, cooldown, range, critPercentage, critDamage)
};

// A further hero needs the same three parts as this one: a record, an asset class, and a
// RegisterAssetLoader definition beside the others in HeroUnitDataSO.cpp. Without that definition
// a call to it fails at link time.
class AirManDataSO final : public HeroUnitDataSO, public AirManData {
 public:
  int32_t UnitID() const override { return unitID; }
  const std::string& UnitName() const override { return unitName; }
  const std::string& UnitPrefab() const override { return unitPrefab; }
  EUnitType UnitType() const override { return UNIT_TYPE; }
  static constexpr const char* FOLDER = "ScriptableObjects/AirManData";
  static constexpr int32_t UNIT_ID = 1302;
  static constexpr EUnitType UNIT_TYPE = EUnitType::AirMan;
  static void RegisterAssetLoader();
};

}  // namespace game
