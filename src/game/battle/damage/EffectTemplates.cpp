/*
 * Builds the battle's particle effects in code and registers each one as an object template under
 * its path. The looks live in one static table, where a row gives a path, its emitters and, where
 * needed, a function that adds more than particles. RegisterAll walks the table and hands the
 * engine a small builder for each path not yet taken; when a builder runs, Build turns its row
 * into components on the given root object. The builders keep references into the table instead of
 * copies, so the table has to live as long as the registry can call them. A look from the table
 * can be had by its path only after RegisterAll has run.
 */
#include "game/battle/damage/EffectTemplates.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/bosses/BossTemplates.h"
#include "game/battle/damage/EffectInstance.h"
#include "game/battle/damage/ParticleLook.h"

namespace game {
namespace {

using engine::Color;
using engine::ParticleSystem;

// One particle system of a template.
struct Emitter {
  // Table rows fill these fields by position, so the order here is part of the table's format.
  // Swapping two neighbours of like type still compiles and silently changes the looks: a row's
  // "8, 0" is burst 8 and rate 0, and "0, 8" would be accepted just as well. The name ends up on a
  // child object only; an effect that puts its single emitter on the root leaves it unused.
  const char* name;
  // A looping emitter begins a new cycle whenever the duration runs out, so it does not run dry by
  // itself and whoever plays it has to end it. The looping rows have burst 0 and live on their
  // rate alone, which gives an even stream; a burst there would show as a pulse once per cycle.
  bool loop;
  // Together with the rate this sets how many particles a cycle emits. UnitUpgrade runs 0.6 s at
  // 20 a second, about 12 particles, on top of its burst of 6, so about 18 in all. With rate 0 the
  // whole cycle is the burst, and a longer duration adds no particles.
  float duration;      // seconds of emission per cycle
  // Particles outlive the emission, so a non-looping effect is visible for up to duration plus
  // lifetime. VordanDissolve emits for 1.2 s and its last particles live 0.8 s more, about 2.0 s
  // in all. A playing time shorter than that sum can cut the tail off.
  float lifetime;      // seconds a particle lives
  // Speed times lifetime is how far a particle travels: DemonLaserSmall reaches 9 * 0.4 = 3.6
  // units, DemonLaserMedium 10 * 0.5 = 5 and DemonLaserLarge 11 * 0.6 = 6.6, so changing either
  // value changes the beam's length. A negative speed turns the motion round and draws particles
  // inwards: in VirusBossCombine one starting at the rim of 1.5 moves 2 * 0.6 = 1.2 units and
  // fades 0.3 short of the centre. At speed 0 the particle stays where it appeared.
  float speed;
  // For the single still particles of the flashes this is the size of the whole visual, which is
  // why they are far larger than the sparks and debris around them: in TurretHitExplosion the
  // flash is 1.0 and the debris 0.15.
  float size;
  // An alpha below 1 makes the particles see-through from the start, as for gas, glows and
  // shields; Rgba fills in 1 when a row leaves it out.
  Color color;
  // Burst and rate add up, and one of them has to be above 0 or the emitter shows nothing. Rows
  // for impacts mostly use the burst alone, so that everything appears at once; streams such as
  // the boss lasers use burst 0 and a rate.
  int32_t burst;       // particles at the start of a cycle
  float rate;          // particles a second
  // Point starts the particles at one spot, Circle spreads them around the effect, and Cone sends
  // them out in a direction. A Cone effect therefore depends on the rotation it is played with,
  // while for a Circle one it hardly shows.
  ParticleSystem::ShapeType shape;
  // Size of the area the particles start from, not how far they get; that is speed times lifetime.
  // Point rows leave it at 0. The lasers keep it tiny (0.02 to 0.06) so that the cone starts as a
  // thin beam.
  float radius;
};

// One row of the table, the full recipe for one template. Build only reads it, so the same row can
// serve any number of builds.
struct EffectTemplate {
  // The key the template is registered under. It has to match, letter for letter, the path by
  // which the effect is asked for. It is a plain pointer, which holds because the rows use string
  // literals, and these last for the whole run.
  const char* path;
  // One entry per particle system. The count also decides the object layout in Build: a second
  // emitter moves the first one off the root onto a child of its own.
  std::vector<Emitter> emitters;
  // Rows that end after the emitters get null here and are particles only. WaterBossDie is the row
  // that sets it. Setting it also changes the layout, since a dressed effect keeps its particles
  // on a child even with a single emitter.
  void (*dress)(engine::GameObject&) = nullptr;  // what the effect shows beside its particles
};

// Being a function, it lets the rows write whole numbers such as Rgba(1, 1, 0.7f) and drop the
// alpha.
constexpr Color Rgba(float r, float g, float b, float a = 1.0f) { return Color{r, g, b, a}; }

// Returns the one shared table by reference. RegisterAll's builders point at its rows after
// RegisterAll has returned, so returning a copy would leave them with dangling references.
const std::vector<EffectTemplate>& Table() {
  using Shape = ParticleSystem::ShapeType;
  // Built on the first call and kept until the program ends. Being const, it cannot grow and move
  // its rows, so the address of a row stays valid. To add an effect, add a row; RegisterAll picks
  // it up without further changes.
  static const std::vector<EffectTemplate> table = {
      {"Effects/Marine/MarineHitEffect", {{"Sparks", false, 0.1f, 0.25f, 3.0f, 0.15f, Rgba(1, 0.85f, 0.4f), 8, 0, Shape::Circle, 0.1f}}},
      {"Effects/Marine/MarinePenetration", {{"Streak", false, 0.2f, 0.2f, 6.0f, 0.1f, Rgba(1, 1, 0.7f), 4, 10, Shape::Cone, 0.05f}}},
      {"Effects/Marine/MarineCasing", {{"Casing", false, 0.05f, 0.5f, 2.0f, 0.08f, Rgba(0.9f, 0.7f, 0.2f), 1, 0, Shape::Cone, 0.0f}}},
      {"Effects/Marine/MarineExplosion",
       {{"Flash", false, 0.1f, 0.3f, 1.0f, 0.8f, Rgba(1, 0.9f, 0.6f), 1, 0, Shape::Point, 0.0f},
        {"Debris", false, 0.2f, 0.5f, 4.0f, 0.15f, Rgba(1, 0.5f, 0.1f), 16, 0, Shape::Circle, 0.2f}}},
      // The Archon's laser hit and rupture burst, and the ignite explosion its hits set off.
      {"Effects/Archon/LaserVFX_Hit", {{"Sparks", false, 0.1f, 0.2f, 2.5f, 0.12f, Rgba(0.55f, 0.85f, 1.0f), 6, 0, Shape::Circle, 0.08f}}},
      {"Effects/Archon/ArchonBurstLaser",
       {{"Beam", false, 0.15f, 0.3f, 10.0f, 0.12f, Rgba(0.6f, 0.9f, 1.0f), 24, 0, Shape::Cone, 0.02f},
        {"Flash", false, 0.1f, 0.25f, 0.0f, 0.6f, Rgba(0.8f, 0.95f, 1.0f, 0.8f), 1, 0, Shape::Point, 0.0f}}},
      // The Marauder's muzzle flash, shell hit (its fan blast), floating-lightning strike and
      // high-energy core.
      {"Effects/Marauder/MarauderMuzzleFlash", {{"Flash", false, 0.05f, 0.12f, 2.5f, 0.25f, Rgba(1.0f, 0.8f, 0.4f), 4, 0, Shape::Cone, 0.05f}}},
      {"Effects/Marauder/MarauderHitEffect",
       {{"Flash", false, 0.1f, 0.25f, 0.0f, 1.2f, Rgba(1.0f, 0.75f, 0.35f, 0.9f), 1, 0, Shape::Point, 0.0f},
        {"Debris", false, 0.15f, 0.45f, 3.5f, 0.15f, Rgba(0.9f, 0.45f, 0.15f), 14, 0, Shape::Cone, 0.3f}}},
      {"Effects/Marauder/MarauderMineExplosion",
       {{"Spark", false, 0.1f, 0.3f, 2.5f, 0.15f, Rgba(0.55f, 0.8f, 1.0f), 10, 0, Shape::Circle, 0.2f}}},
      {"Effects/Marauder/VFX_Marauder_Explosion",
       {{"Burst", false, 0.2f, 0.5f, 4.0f, 0.3f, Rgba(1.0f, 0.9f, 0.5f), 20, 0, Shape::Circle, 0.4f}}},
      // The Templer's launch flash and storm strike; Thor's hammer strike and relic field.
      {"Effects/Templer/TemplerFireEffect", {{"Flash", false, 0.08f, 0.2f, 1.5f, 0.3f, Rgba(0.6f, 0.75f, 1.0f), 6, 0, Shape::Circle, 0.1f}}},
      {"Effects/Templer/TemplerHitEffect",
       {{"Spark", false, 0.1f, 0.25f, 3.0f, 0.12f, Rgba(0.7f, 0.85f, 1.0f), 10, 0, Shape::Circle, 0.15f}}},
      {"Effects/Thor/VFX_Thor_Hit",
       {{"Bolt", false, 0.1f, 0.3f, 4.0f, 0.2f, Rgba(0.8f, 0.9f, 1.0f), 14, 0, Shape::Circle, 0.3f},
        {"Flash", false, 0.08f, 0.2f, 0.0f, 0.9f, Rgba(1.0f, 1.0f, 0.8f, 0.8f), 1, 0, Shape::Point, 0.0f}}},
      {"Effects/Thor/VFX_Thor_Relic_Skill",
       {{"Field", false, 1.0f, 0.5f, 0.5f, 0.2f, Rgba(0.5f, 0.7f, 1.0f, 0.7f), 0, 20, Shape::Circle, 1.0f}}},
      // The AirMan's black hole bursting; the Ninja's strike, explosion, shuriken hit, stun and skin strike.
      {"Effects/AirMan/VFX_AirMan_BlackHole_Explosion",
       {{"Burst", false, 0.2f, 0.5f, 3.0f, 0.3f, Rgba(0.55f, 0.3f, 0.9f), 18, 0, Shape::Circle, 0.5f}}},
      {"Effects/Ninja/VFX_Ninja_Hit", {{"Slash", false, 0.08f, 0.2f, 2.5f, 0.12f, Rgba(0.9f, 0.9f, 1.0f), 6, 0, Shape::Cone, 0.1f}}},
      {"Effects/Ninja/VFX_Ninja_Explo",
       {{"Burst", false, 0.15f, 0.4f, 3.0f, 0.2f, Rgba(1.0f, 0.6f, 0.3f), 12, 0, Shape::Circle, 0.3f}}},
      {"Effects/Ninja/VFX_Shuriken_Hit", {{"Spark", false, 0.06f, 0.15f, 2.0f, 0.08f, Rgba(0.8f, 0.85f, 0.9f), 4, 0, Shape::Circle, 0.05f}}},
      {"Effects/Ninja/VFX_Stun", {{"Stars", false, 0.5f, 0.6f, 0.5f, 0.1f, Rgba(1.0f, 1.0f, 0.5f), 5, 0, Shape::Circle, 0.2f}}},
      {"Effects/Ninja/VFX_Ninja_Hit_Skin",
       {{"Slash", false, 0.08f, 0.2f, 2.5f, 0.12f, Rgba(0.6f, 0.9f, 1.0f), 6, 0, Shape::Cone, 0.1f}}},
      // The Vessel's gas, trail, shockwave, hit, spark and relic hit and blast; the Carrier's
      // muzzle flash, shot hit and interceptor evolution.
      {"Effects/Vessel/VesselExpandGas", {{"Gas", false, 0.3f, 0.5f, 0.8f, 0.2f, Rgba(0.6f, 1.0f, 0.5f, 0.5f), 8, 0, Shape::Circle, 0.2f}}},
      {"Effects/Vessel/VesselRadiationTrail", {{"Glow", false, 1.0f, 2.0f, 0.1f, 0.2f, Rgba(0.5f, 1.0f, 0.3f, 0.5f), 4, 0, Shape::Circle, 0.1f}}},
      {"Effects/Vessel/VesselShockwave", {{"Ring", false, 0.2f, 0.4f, 4.0f, 0.3f, Rgba(1.0f, 1.0f, 0.6f, 0.7f), 16, 0, Shape::Circle, 0.3f}}},
      {"Effects/Vessel/VFX_Vessel_Hit_Spark", {{"Spark", false, 0.06f, 0.15f, 2.0f, 0.08f, Rgba(0.8f, 1.0f, 0.6f), 4, 0, Shape::Cone, 0.05f}}},
      {"Effects/Vessel/VFX_Vessel_Relic_Hit", {{"Flash", false, 0.1f, 0.3f, 1.0f, 0.2f, Rgba(0.4f, 0.8f, 1.0f), 6, 0, Shape::Circle, 0.1f}}},
      {"Effects/Vessel/VFX_Vessel_Relic_Explo", {{"Burst", false, 0.2f, 0.5f, 3.0f, 0.3f, Rgba(0.4f, 0.8f, 1.0f), 18, 0, Shape::Circle, 0.5f}}},
      {"Effects/Vessel/VFX_Vessel_Hit", {{"Knock", false, 0.08f, 0.2f, 1.5f, 0.1f, Rgba(0.7f, 1.0f, 0.5f), 5, 0, Shape::Circle, 0.08f}}},
      {"Effects/Carrier/InterceptorMuzzleFlash", {{"Flash", false, 0.05f, 0.1f, 0.5f, 0.06f, Rgba(1.0f, 0.9f, 0.6f), 2, 0, Shape::Point, 0.0f}}},
      {"Effects/Carrier/CarrierHitEffect", {{"Spark", false, 0.06f, 0.2f, 1.8f, 0.08f, Rgba(0.5f, 0.8f, 1.0f), 4, 0, Shape::Circle, 0.05f}}},
      {"Effects/Carrier/InterceptorEvolution", {{"Rise", false, 0.2f, 0.5f, 1.0f, 0.15f, Rgba(0.7f, 0.6f, 1.0f), 10, 0, Shape::Circle, 0.2f}}},
      // DrFrost's drone arrival, disrupt explosion, frost teleport start and end, blizzard end
      // explosion and hit; the Dragoon's refraction explosion.
      {"Effects/DrFrost/IceDroneEffect", {{"Mist", false, 0.2f, 0.3f, 1.0f, 0.2f, Rgba(0.8f, 0.95f, 1.0f, 0.7f), 8, 0, Shape::Circle, 0.2f}}},
      {"Effects/DrFrost/FrostExplosion", {{"Shards", false, 0.2f, 0.4f, 2.5f, 0.15f, Rgba(0.6f, 0.9f, 1.0f), 12, 0, Shape::Circle, 0.35f}}},
      {"Effects/DrFrost/FrostTeleportStart", {{"Swirl", false, 0.1f, 0.2f, 1.0f, 0.12f, Rgba(0.7f, 0.9f, 1.0f, 0.8f), 6, 0, Shape::Circle, 0.1f}}},
      {"Effects/DrFrost/FrostTeleportEnd", {{"Swirl", false, 0.1f, 0.2f, 1.0f, 0.12f, Rgba(0.7f, 0.9f, 1.0f, 0.8f), 6, 0, Shape::Circle, 0.1f}}},
      {"Effects/DrFrost/VFX_Frost_Ice_Explo", {{"Burst", false, 0.3f, 0.5f, 3.0f, 0.2f, Rgba(0.7f, 0.95f, 1.0f), 20, 0, Shape::Circle, 0.6f}}},
      {"Effects/DrFrost/VFX_Frost_Hit", {{"Flake", false, 0.08f, 0.2f, 1.2f, 0.08f, Rgba(0.85f, 0.95f, 1.0f), 4, 0, Shape::Circle, 0.06f}}},
      {"Effects/Dragoon/VFX_ChainVFX_Hit_Explo", {{"Burst", false, 0.15f, 0.3f, 2.0f, 0.15f, Rgba(0.5f, 1.0f, 0.6f), 10, 0, Shape::Circle, 0.25f}}},
      // The Turret's ignition, missile explosion, muzzle flash and skin missile explosion.
      {"Effects/Turret/TurretIgnition", {{"Sparks", false, 0.1f, 0.4f, 1.5f, 0.15f, Rgba(1.0f, 0.6f, 0.1f), 6, 0, Shape::Circle, 0.15f}}},
      {"Effects/Turret/TurretHitExplosion",
       {{"Flash", false, 0.1f, 0.25f, 0.0f, 1.0f, Rgba(1.0f, 0.85f, 0.4f, 0.9f), 1, 0, Shape::Point, 0.0f},
        {"Debris", false, 0.15f, 0.45f, 3.0f, 0.15f, Rgba(1.0f, 0.5f, 0.1f), 12, 0, Shape::Circle, 0.3f}}},
      {"Effects/Turret/TurretMuzzleFlash", {{"Flash", false, 0.05f, 0.12f, 2.0f, 0.2f, Rgba(1.0f, 0.9f, 0.5f), 3, 0, Shape::Cone, 0.05f}}},
      {"Effects/Turret/VFX_Turret_Skin_Explosion",
       {{"Burst", false, 0.2f, 0.5f, 3.5f, 0.25f, Rgba(0.5f, 0.85f, 1.0f), 20, 0, Shape::Circle, 0.4f}}},
      {"Effects/Turret/VFX_Turret_Fire_Explo",
       {{"Flame", false, 0.15f, 0.5f, 2.5f, 0.3f, Rgba(1.0f, 0.45f, 0.1f), 14, 0, Shape::Circle, 0.25f}}},
      {"Effects/Death/TerranMonsterDie", {{"Burst", false, 0.1f, 0.5f, 3.0f, 0.2f, Rgba(0.8f, 0.8f, 0.8f), 12, 0, Shape::Circle, 0.3f}}},
      {"Effects/Death/VoidMonsterDie", {{"Burst", false, 0.1f, 0.6f, 2.5f, 0.25f, Rgba(0.5f, 0.2f, 0.8f), 14, 0, Shape::Circle, 0.3f}}},
      {"Effects/Death/ZergMonsterDie", {{"Burst", false, 0.1f, 0.5f, 3.0f, 0.2f, Rgba(0.6f, 0.2f, 0.5f), 12, 0, Shape::Circle, 0.3f}}},
      {"Effects/Death/ProtossMonsterDie", {{"Burst", false, 0.1f, 0.5f, 3.5f, 0.2f, Rgba(0.3f, 0.6f, 1.0f), 12, 0, Shape::Circle, 0.3f}}},
      {"Effects/Death/IceMonsterDie", {{"Shards", false, 0.1f, 0.6f, 2.5f, 0.2f, Rgba(0.7f, 0.9f, 1.0f), 10, 0, Shape::Circle, 0.3f}}},
      {"Effects/Death/ProtossCommon6Explo", {{"Burst", false, 0.15f, 0.6f, 4.0f, 0.3f, Rgba(0.4f, 0.7f, 1.0f), 18, 0, Shape::Circle, 0.4f}}},
      {"Effects/Death/FireMonsterDie", {{"Embers", false, 0.1f, 0.7f, 2.0f, 0.2f, Rgba(1.0f, 0.4f, 0.1f), 14, 0, Shape::Circle, 0.3f}}},
      {"Effects/Death/SeaMonsterDie", {{"Splash", false, 0.1f, 0.5f, 3.0f, 0.2f, Rgba(0.2f, 0.6f, 0.9f), 12, 0, Shape::Circle, 0.3f}}},
      {"Effects/Death/RockMonsterDie", {{"Rubble", false, 0.1f, 0.6f, 2.0f, 0.25f, Rgba(0.6f, 0.5f, 0.4f), 10, 0, Shape::Circle, 0.3f}}},
      {"Effects/Death/VirusMonsterDie", {{"Spores", false, 0.1f, 0.6f, 2.0f, 0.2f, Rgba(0.4f, 0.9f, 0.3f), 12, 0, Shape::Circle, 0.3f}}},
      {"Effects/Death/DemonMonsterDie", {{"Burst", false, 0.1f, 0.6f, 3.0f, 0.25f, Rgba(0.8f, 0.1f, 0.2f), 14, 0, Shape::Circle, 0.3f}}},
      {"Effects/Unit/UnitSpawn",
       {{"Ring", false, 0.3f, 0.5f, 1.5f, 0.2f, Rgba(0.4f, 1.0f, 0.6f), 20, 0, Shape::Circle, 0.5f},
        {"Glow", false, 0.5f, 0.3f, 0.0f, 1.0f, Rgba(0.6f, 1.0f, 0.8f, 0.6f), 1, 0, Shape::Point, 0.0f}}},
      {"Effects/Unit/UnitUpgrade", {{"Rise", false, 0.6f, 0.6f, 2.0f, 0.15f, Rgba(1.0f, 0.9f, 0.3f), 6, 20, Shape::Circle, 0.4f}}},
      {"Effects/Minion/MinionHeroBuff", {{"Aura", false, 1.0f, 0.6f, 0.6f, 0.12f, Rgba(0.4f, 1.0f, 0.5f, 0.8f), 0, 12, Shape::Circle, 0.4f}}},
      {"Effects/Minion/MinionHit", {{"Sparks", false, 0.1f, 0.3f, 2.5f, 0.15f, Rgba(0.9f, 0.9f, 1.0f), 8, 0, Shape::Circle, 0.15f}}},
      {"Effects/Minion/MinionCone", {{"Sand", false, 0.2f, 0.5f, 4.0f, 0.15f, Rgba(0.9f, 0.8f, 0.5f), 16, 0, Shape::Cone, 0.1f}}},
      {"Effects/Minion/MinionGhostRange", {{"Scope", false, 0.3f, 0.4f, 1.5f, 0.12f, Rgba(0.9f, 0.3f, 0.3f, 0.8f), 14, 0, Shape::Circle, 0.6f}}},
      {"Effects/Vordan/VordanCrack", {{"Dust", true, 1.0f, 1.0f, 0.5f, 0.1f, Rgba(0.7f, 0.7f, 0.7f, 0.7f), 0, 6, Shape::Circle, 1.0f}}},
      {"Effects/Vordan/VordanDissolve", {{"Ash", false, 1.2f, 0.8f, 1.0f, 0.15f, Rgba(0.9f, 0.5f, 0.3f), 10, 30, Shape::Circle, 1.2f}}},
      // The Vordan's frost (kept while it is frozen) and the wave its chips send out.
      {"Effects/Vordan/VordanFreeze", {{"Frost", true, 1.0f, 0.8f, 0.3f, 0.2f, Rgba(0.7f, 0.9f, 1.0f, 0.6f), 0, 12, Shape::Circle, 1.0f}}},
      {"Effects/Vordan/VordanWave", {{"Ring", false, 0.2f, 0.5f, 6.0f, 0.25f, Rgba(0.9f, 0.8f, 0.4f, 0.8f), 32, 0, Shape::Circle, 0.3f}}},
      {"Effects/Enemy/ProtossCommon3Laser",
       {{"Beam", true, 0.5f, 0.2f, 8.0f, 0.12f, Rgba(0.3f, 0.8f, 1.0f), 0, 40, Shape::Cone, 0.02f}}},
      // The bosses' summons and deaths.
      {"Effects/Boss/ZergBossSpawn", {{"Spawn", false, 0.3f, 0.6f, 1.5f, 0.25f, Rgba(0.7f, 0.3f, 0.6f), 16, 0, Shape::Circle, 0.4f}}},
      {"Effects/Common/LuckyEnemyShiny", {{"Sparkle", true, 1.0f, 0.8f, 0.6f, 0.12f, Rgba(1.0f, 0.9f, 0.3f), 0, 12, Shape::Circle, 0.5f}}},
      {"Effects/Boss/ZergBossDie", {{"Burst", false, 0.3f, 1.0f, 3.0f, 0.35f, Rgba(0.6f, 0.2f, 0.5f), 40, 0, Shape::Circle, 0.8f}}},
      {"Effects/Boss/VoidBossDie", {{"Burst", false, 0.3f, 1.0f, 3.0f, 0.35f, Rgba(0.5f, 0.2f, 0.8f), 40, 0, Shape::Circle, 0.8f}}},
      {"Effects/Boss/ProtossBossDie", {{"Burst", false, 0.3f, 1.0f, 3.5f, 0.35f, Rgba(0.3f, 0.6f, 1.0f), 40, 0, Shape::Circle, 0.8f}}},
      // The virus boss's pull, split and death; the virus skills' speed field, spine heal, swallow
      // and shield.
      {"Effects/Boss/VirusBossCombine", {{"Pull", false, 2.0f, 0.6f, -2.0f, 0.2f, Rgba(0.5f, 0.9f, 0.3f), 0, 30, Shape::Circle, 1.5f}}},
      {"Effects/Boss/VirusBossSplit", {{"Burst", false, 0.3f, 0.8f, 4.0f, 0.25f, Rgba(0.4f, 0.9f, 0.3f), 40, 0, Shape::Circle, 0.6f}}},
      {"Effects/Boss/VirusBossDie", {{"Burst", false, 0.3f, 1.0f, 3.0f, 0.35f, Rgba(0.4f, 0.8f, 0.2f), 40, 0, Shape::Circle, 0.8f}}},
      // The stage bosses' charges, lasers, hits and deaths; the demons' glitch, ward shield and death.
      {"Effects/Boss/TerranBossCharge", {{"Charge", true, 1.0f, 0.5f, -1.5f, 0.15f, Rgba(1.0f, 0.8f, 0.3f), 0, 24, Shape::Circle, 0.8f}}},
      {"Effects/Boss/TerranBossLaser", {{"Beam", true, 0.5f, 0.3f, 9.0f, 0.15f, Rgba(1.0f, 0.5f, 0.2f), 0, 40, Shape::Cone, 0.03f}}},
      {"Effects/Boss/TerranBossDie", {{"Burst", false, 0.3f, 1.0f, 3.0f, 0.35f, Rgba(0.8f, 0.8f, 0.8f), 40, 0, Shape::Circle, 0.8f}}},
      {"Effects/Boss/TerranBossHit", {{"Sparks", false, 0.1f, 0.3f, 3.0f, 0.15f, Rgba(1.0f, 0.7f, 0.3f), 10, 0, Shape::Circle, 0.2f}}},
      {"Effects/Boss/WaterBossDie", {{"Splash", false, 0.3f, 1.0f, 3.0f, 0.35f, Rgba(0.2f, 0.6f, 0.9f), 40, 0, Shape::Circle, 0.8f}},
       BossTemplates::DressWaterBossDeath},
      {"Effects/Boss/StoneBossDie", {{"Rubble", false, 0.3f, 1.0f, 2.5f, 0.35f, Rgba(0.6f, 0.5f, 0.4f), 40, 0, Shape::Circle, 0.8f}}},
      {"Effects/Boss/FireBossDie", {{"Embers", false, 0.3f, 1.0f, 3.0f, 0.3f, Rgba(1.0f, 0.4f, 0.1f), 40, 0, Shape::Circle, 0.8f}}},
      {"Effects/Boss/IceBossDie", {{"Shards", false, 0.3f, 1.0f, 3.0f, 0.35f, Rgba(0.7f, 0.9f, 1.0f), 40, 0, Shape::Circle, 0.8f}}},
      // The sea bomber's blast, the Stella boss's hand laser.
      {"Effects/Boss/WaterBossBombExplo",
       {{"Splash", false, 0.2f, 0.6f, 3.5f, 0.25f, Rgba(0.2f, 0.6f, 0.9f), 24, 0, Shape::Circle, 0.5f}}},
      {"Effects/Boss/StellaHandLaser", {{"Beam", false, 0.4f, 0.3f, 9.0f, 0.15f, Rgba(1.0f, 0.85f, 0.4f), 0, 40, Shape::Cone, 0.03f}}},
      {"Effects/Boss/DemonLaserSmall", {{"Beam", false, 0.6f, 0.4f, 9.0f, 0.12f, Rgba(0.9f, 0.2f, 0.3f), 0, 30, Shape::Cone, 0.02f}}},
      {"Effects/Boss/DemonLaserMedium", {{"Beam", false, 0.8f, 0.5f, 10.0f, 0.2f, Rgba(0.9f, 0.1f, 0.3f), 0, 45, Shape::Cone, 0.04f}}},
      {"Effects/Boss/DemonLaserLarge", {{"Beam", false, 1.0f, 0.6f, 11.0f, 0.3f, Rgba(1.0f, 0.1f, 0.2f), 0, 60, Shape::Cone, 0.06f}}},
      {"Effects/Enemy/DemonGlitch", {{"Glitch", false, 0.2f, 0.4f, 1.5f, 0.2f, Rgba(0.6f, 0.1f, 0.8f), 12, 0, Shape::Circle, 0.4f}}},
      {"Effects/Enemy/DemonShield", {{"Ward", true, 1.0f, 0.6f, 0.3f, 0.15f, Rgba(0.9f, 0.3f, 0.5f, 0.7f), 0, 10, Shape::Circle, 0.5f}}},
      {"Effects/Enemy/DemonShieldExplo", {{"Shards", false, 0.1f, 0.4f, 3.0f, 0.15f, Rgba(0.9f, 0.3f, 0.5f), 12, 0, Shape::Circle, 0.4f}}},
      {"Effects/Enemy/DemonWardDie", {{"Burst", false, 0.1f, 0.6f, 3.0f, 0.25f, Rgba(0.9f, 0.2f, 0.4f), 14, 0, Shape::Circle, 0.3f}}},
      {"Effects/Enemy/SpeedField", {{"Wind", false, 1.0f, 0.6f, 1.0f, 0.12f, Rgba(0.6f, 0.9f, 1.0f, 0.7f), 0, 16, Shape::Circle, 1.5f}}},
      // An enemy splitting into smaller ones.
      {"Effects/Enemy/SplitStart", {{"Burst", false, 0.2f, 0.5f, 2.5f, 0.2f, Rgba(0.8f, 0.9f, 0.5f), 16, 0, Shape::Circle, 0.4f}}},
      {"Effects/Enemy/VirusHeal", {{"Heal", false, 0.2f, 0.5f, 1.0f, 0.12f, Rgba(0.4f, 1.0f, 0.5f), 8, 0, Shape::Circle, 0.3f}}},
      {"Effects/Enemy/VirusAbsorption", {{"Drip", false, 0.2f, 0.5f, 2.0f, 0.15f, Rgba(0.5f, 0.9f, 0.4f), 10, 0, Shape::Circle, 0.2f}}},
      // The self-destructs of the void and ice walkers, and the ice absorber's bite.
      {"Effects/Enemy/VoidCommon4Explo", {{"Burst", false, 0.15f, 0.6f, 3.5f, 0.3f, Rgba(0.55f, 0.2f, 0.85f), 18, 0, Shape::Circle, 0.4f}}},
      {"Effects/Enemy/IceIcicleDie", {{"Shards", false, 0.15f, 0.6f, 3.0f, 0.2f, Rgba(0.75f, 0.95f, 1.0f), 16, 0, Shape::Circle, 0.35f}}},
      {"Effects/Enemy/IceCommon5Bite", {{"Fangs", false, 0.1f, 0.4f, 2.0f, 0.15f, Rgba(0.6f, 0.85f, 1.0f), 10, 0, Shape::Circle, 0.25f}}},
      {"Effects/Enemy/ImmunityVisual", {{"Glint", false, 0.2f, 0.4f, 1.0f, 0.15f, Rgba(0.9f, 0.9f, 1.0f), 8, 0, Shape::Circle, 0.4f}}},
      // The enemy skills' stealth field (kept while the skill runs), evasion swarm and summon burst.
      {"Effects/Enemy/ProtossStealthField",
       {{"Shimmer", true, 1.0f, 0.8f, 0.4f, 0.18f, Rgba(0.5f, 0.7f, 1.0f, 0.5f), 0, 14, Shape::Circle, 1.2f}}},
      {"Effects/Enemy/ZergSwarmField",
       {{"Swarm", false, 2.0f, 0.9f, 1.2f, 0.12f, Rgba(0.6f, 0.35f, 0.55f, 0.8f), 10, 20, Shape::Circle, 1.0f}}},
      {"Effects/Enemy/ProtossEliteSpawn",
       {{"Warp", false, 0.3f, 0.6f, 1.8f, 0.22f, Rgba(0.4f, 0.75f, 1.0f), 18, 0, Shape::Circle, 0.35f},
        {"Flash", false, 0.1f, 0.3f, 0.0f, 0.7f, Rgba(0.8f, 0.9f, 1.0f, 0.7f), 1, 0, Shape::Point, 0.0f}}},
  };
  return table;
}

// An effect of one emitter and nothing beside it carries its particles on its own object (it
// stands where the effect stands, as a child at the origin would): a pool switches and moves one
// object instead of two at each play. Several emitters, or a dressed effect, get a child each.
void Build(engine::GameObject& root, const EffectTemplate& effect) {
  // The manager's pools hold EffectInstance, so the component belongs on the root itself, also
  // when the particles sit on children.
  root.AddComponent<EffectInstance>();
  // MarineHitEffect, with one emitter and no dress, gives true. MarineExplosion gives false for
  // its two emitters, and WaterBossDie gives false although it has just one, because it is
  // dressed.
  const bool single = effect.emitters.size() == 1 && effect.dress == nullptr;
  for (const Emitter& e : effect.emitters) {
    // With a single emitter no object is created and the loop runs once, so the root gets exactly
    // one particle system. Otherwise each child is parented to the root and so moves, turns and
    // scales with it.
    engine::GameObject* child = single ? &root : engine::GameObject::Create(e.name, root.transform());
    // playOnAwake is off so that the particles wait for the play to start them; otherwise an
    // instance would emit as soon as it was made or switched on, before it had been placed. The
    // names must stay in the order ParticleLook declares them, as designated initializers require.
    AddParticles(*child, ParticleLook{.loop = e.loop, .duration = e.duration, .lifetime = e.lifetime, .speed = e.speed,
                                      .size = e.size, .color = e.color, .burst = e.burst, .rate = e.rate, .shape = e.shape,
                                      .radius = e.radius, .playOnAwake = false});
  }
  // Runs last and on the root, so the dressing function finds the emitter children already in
  // place. The test is needed because calling a null function pointer is undefined.
  if (effect.dress != nullptr) effect.dress(root);
}

}  // namespace

// Registers builders only; no effect object is made in this loop itself. Calling it again is
// harmless, because paths that are already registered are passed over.
void EffectTemplates::RegisterAll() {
  for (const EffectTemplate& effect : Table()) {
    // Whatever holds the path first keeps it. A template meant to replace a row of the table must
    // therefore be registered before this runs, and of two rows with the same path the later one
    // would be ignored.
    if (engine::Templates::Exists(effect.path)) continue;
    // The capture refers to the row inside the static table, not to the loop variable, so it stays
    // valid after the loop has moved on and the function has returned. Looping over copies of the
    // rows would break this.
    engine::Templates::Register(effect.path, [&effect](engine::GameObject& root) { Build(root, effect); });
  }
}

}  // namespace game
