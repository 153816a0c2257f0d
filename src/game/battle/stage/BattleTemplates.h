/*
 * Names the battle's object templates by path and offers one call that registers them. The path
 * text is the whole key: the code that registers a template and the code that asks for it must use
 * exactly the same string, and sharing a constant keeps the two from drifting apart. The constants
 * hold no state and do not depend on each other, so their order has no effect. The folder in a
 * path sorts templates into base, units, projectiles and effects.
 */
#pragma once
// The battle's object templates, registered by path once per runtime (a path already registered,
// by a test for instance, is kept): the Vordan ("Prefabs/Base/Vordan", and the looks a
// worn skin picks, "Prefabs/Base/Vordan2" and "Prefabs/Base/Vordan3"), the Marine
// ("Prefabs/Units/Marine") with its normal and steampack bullets ("Prefabs/Projectiles/MarineBullet",
// "Prefabs/Projectiles/MarineStimpackBullet"), the Archon ("Prefabs/Units/Archon") with its laser
// line, gravity line, connect and start effects ("Prefabs/Effects/Archon*"), the Turret
// ("Prefabs/Units/Turret") with its missiles ("Prefabs/Projectiles/Turret*") and burn area
// ("Prefabs/Effects/TurretBurnArea"), the Marauder ("Prefabs/Units/Marauder") with its shell,
// pellet ("Prefabs/Projectiles/Marauder*"), floating lightning and giga mine
// ("Prefabs/Effects/Marauder*") and the elite start banner ("UI/EliteStartNotificationUI"), drawn with
// the placeholder sprites ("Sprites/Units/<name>") when those exist.

namespace game {

// Everything here is static, so no instance is needed. The constants are plain const char
// pointers: == between one of them and another char pointer compares addresses, not text, so
// compare through std::string or std::string_view.
struct BattleTemplates {
  static constexpr const char* VORDAN_PATH = "Prefabs/Base/Vordan";
  // The first look is the plain path without a digit, so code that builds a path from a look
  // number has to treat look 1 apart from looks 2 and 3.
  static constexpr const char* VORDAN_LOOK2_PATH = "Prefabs/Base/Vordan2";
  static constexpr const char* VORDAN_LOOK3_PATH = "Prefabs/Base/Vordan3";
  static constexpr const char* MARINE_PATH = "Prefabs/Units/Marine";
  static constexpr const char* MARINE_BULLET_PATH = "Prefabs/Projectiles/MarineBullet";
  static constexpr const char* MARINE_STIMPACK_BULLET_PATH = "Prefabs/Projectiles/MarineStimpackBullet";
  static constexpr const char* ARCHON_PATH = "Prefabs/Units/Archon";
  static constexpr const char* ARCHON_LINE_PATH = "Prefabs/Effects/ArchonLaserLine";
  static constexpr const char* ARCHON_GRAVITY_LINE_PATH = "Prefabs/Effects/ArchonGravityLine";
  static constexpr const char* ARCHON_CONNECT_PATH = "Prefabs/Effects/ArchonLaserConnect";
  static constexpr const char* ARCHON_START_PATH = "Prefabs/Effects/ArchonLaserStart";
  static constexpr const char* TURRET_PATH = "Prefabs/Units/Turret";
  static constexpr const char* TURRET_MISSILE_PATH = "Prefabs/Projectiles/TurretMissile";
  static constexpr const char* TURRET_SMALL_MISSILE_PATH = "Prefabs/Projectiles/TurretSmallMissile";
  static constexpr const char* TURRET_SUPER_MISSILE_PATH = "Prefabs/Projectiles/TurretSuperMissile";
  static constexpr const char* TURRET_BURN_AREA_PATH = "Prefabs/Effects/TurretBurnArea";
  static constexpr const char* MARAUDER_PATH = "Prefabs/Units/Marauder";
  static constexpr const char* MARAUDER_SHELL_PATH = "Prefabs/Projectiles/MarauderShell";
  static constexpr const char* MARAUDER_BUCKSHOT_PATH = "Prefabs/Projectiles/MarauderBuckshot";
  // The folder cannot be guessed from the constant's name: this lightning lies under Effects,
  // while THOR_WRATH_LIGHTNING_PATH lies under Projectiles.
  static constexpr const char* MARAUDER_FLOATING_LIGHTNING_PATH = "Prefabs/Effects/MarauderFloatingLightning";
  static constexpr const char* MARAUDER_GIGA_MINE_PATH = "Prefabs/Effects/MarauderGigaMine";
  static constexpr const char* TEMPLER_PATH = "Prefabs/Units/Templer";
  // The storm is a projectile, but TEMPLER_MINI_STORM_EFFECT_PATH is an effect, so swapping one
  // constant for the other also changes folders.
  static constexpr const char* TEMPLER_STORM_PATH = "Prefabs/Projectiles/StormProjectile";
  static constexpr const char* TEMPLER_ELECTRIC_ORB_PATH = "Prefabs/Projectiles/TemplerElectricOrb";
  static constexpr const char* TEMPLER_NORMAL_EFFECT_PATH = "Prefabs/Effects/TemplerNormalEffect";
  static constexpr const char* TEMPLER_PHANTOM_EFFECT_PATH = "Prefabs/Effects/TemplerPhantomEffect";
  static constexpr const char* TEMPLER_MINI_STORM_EFFECT_PATH = "Prefabs/Effects/TemplerMiniStormEffect";
  static constexpr const char* THOR_PATH = "Prefabs/Units/Thor";
  static constexpr const char* THOR_EXTRA_HAMMER_PATH = "Prefabs/Projectiles/ThorExtraHammer";
  static constexpr const char* THOR_WRATH_LIGHTNING_PATH = "Prefabs/Projectiles/ThorWrathLightning";
  static constexpr const char* THOR_LIGHTNING_FIELD_PATH = "Prefabs/Effects/ThorLightningField";
  static constexpr const char* THOR_PULSE_RING_PATH = "Prefabs/Effects/ThorPulseRing";
  // The constant runs the name together, but the path text has a capital M in AirMan, and a
  // case-sensitive lookup needs that spelling.
  static constexpr const char* AIRMAN_PATH = "Prefabs/Units/AirMan";
  static constexpr const char* AIRMAN_WIND_PATH = "Prefabs/Projectiles/AirManProjectile";
  static constexpr const char* AIRMAN_BINARY_STAR_PATH = "Prefabs/Projectiles/AirManBinaryStarProjectile";
  // This path and the next carry no unit prefix. Since a path already registered is kept, a second
  // template given the same generic name would not replace the first, so new paths must be unique
  // across all units.
  static constexpr const char* AIRMAN_WHIRLPOOL_PATH = "Prefabs/Projectiles/Whirlpool";
  static constexpr const char* AIRMAN_BLACK_HOLE_PATH = "Prefabs/Projectiles/BlackHole";
  static constexpr const char* NINJA_PATH = "Prefabs/Units/Ninja";
  static constexpr const char* NINJA_SHURIKEN_PATH = "Prefabs/Projectiles/ShurikenProjectile";
  static constexpr const char* NINJA_REFLECTIVE_SHURIKEN_PATH = "Prefabs/Projectiles/ReflectiveShurikenProjectile";
  static constexpr const char* VESSEL_PATH = "Prefabs/Units/Vessel";
  static constexpr const char* VESSEL_MOVING_VESSEL_PATH = "Prefabs/Projectiles/MovingVessel";
  static constexpr const char* VESSEL_SMALL_VESSEL_PATH = "Prefabs/Projectiles/SmallVessel";
  static constexpr const char* CARRIER_PATH = "Prefabs/Units/Carrier";
  static constexpr const char* DRFROST_PATH = "Prefabs/Units/DrFrost";
  // The drone is filed under Projectiles, while the blizzards below are filed under Effects.
  static constexpr const char* DRFROST_DRONE_PATH = "Prefabs/Projectiles/BlizzardDrone";
  static constexpr const char* DRFROST_BLIZZARD_PATH = "Prefabs/Effects/Blizzard";
  static constexpr const char* DRFROST_MINI_BLIZZARD_PATH = "Prefabs/Effects/MiniBlizzard";
  static constexpr const char* DRFROST_FAN_BLIZZARD_PATH = "Prefabs/Effects/FanBlizzard";
  static constexpr const char* DRFROST_DISRUPT_EXPLOSION_PATH = "Prefabs/Effects/DisruptExplosion";
  static constexpr const char* DRAGOON_PATH = "Prefabs/Units/Dragoon";
  static constexpr const char* DRAGOON_LINE_PATH = "Prefabs/Effects/DragoonLaserLine";
  static constexpr const char* DRAGOON_CONNECT_PATH = "Prefabs/Effects/DragoonLaserConnect";
  static constexpr const char* DRAGOON_START_PATH = "Prefabs/Effects/DragoonLaserStart";
  static constexpr const char* DRAGOON_EXPLOSION_PATH = "Prefabs/Effects/DragoonLaserExplosion";
  static constexpr const char* DRAGOON_PENETRATING_LASER_PATH = "Prefabs/Effects/DragoonPenetratingLaser";
  // These belong with CARRIER_PATH further up, though the Dragoon's constants stand between them.
  static constexpr const char* CARRIER_INTERCEPTOR_PATH = "Prefabs/Projectiles/Interceptor";
  static constexpr const char* CARRIER_INTERCEPTOR_PROJECTILE_PATH = "Prefabs/Projectiles/InterceptorProjectile";
  static constexpr const char* CARRIER_PULSE_PATH = "Prefabs/Projectiles/PulseProjectile";
  static constexpr const char* CARRIER_V4_PULSE_PATH = "Prefabs/Projectiles/V4PulseProjectile";

  // Adding a constant above registers nothing by itself; its template also has to be registered.
  // The call returns nothing, so a caller cannot learn from it which paths were already taken.
  static void RegisterAll();
};

}  // namespace game
