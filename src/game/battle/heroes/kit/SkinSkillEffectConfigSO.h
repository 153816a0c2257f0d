/*
 * Holds the tuning values in a plain data struct that is mapped to JSON, and wraps them in an
 * asset class that inherits the struct and offers read access. LoadOrDefaults registers the loader
 * itself before it loads, so callers need no set-up step. It hands out a shared pointer to a const
 * asset, so the heroes read common values and don't change them.
 */
#pragma once
// The skin skills' shared tuning asset ("SOs/SO/SkinSystem/SkinSkillEffectConfig"): the Archon's
// scissor laser, the Turret's super missiles, the DrFrost's fan blizzards, the Templer's electric
// orbs, the AirMan's black holes, the Carrier's V4 pulse and the Ninja's reflective shuriken.
// Every field holds its default until the asset sets it; without a shipped asset the heroes read
// the defaults (LoadOrDefaults). The per-count lists answer the one-entry set for a count outside
// 2 to 5.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Vector2.h"
#include "engine/util/JsonEngineTypes.h"

namespace game {

// The values as JSON sees them. The initialisers double as the fallback tuning, so changing one
// also changes what heroes use when no asset is loaded.
struct SkinSkillEffectConfigData {
  float _scissorLaserDamageMultiplier = 0.25f;
  float _superMissileDirectDamageMultiplier = 0.25f;
  float _superMissileExplosionDamageMultiplier = 0.25f;
  float _fanBlizzardDamageMultiplier = 0.5f;
  std::vector<float> _fanBlizzardAngles1{0.0f};
  // Each list is symmetric around 0, so the fan stays centred on its aim. From three entries on
  // the step is 15: for four, -22.5, -7.5, 7.5, 22.5. The pair lies 30 apart.
  std::vector<float> _fanBlizzardAngles2{-15.0f, 15.0f};
  std::vector<float> _fanBlizzardAngles3{-15.0f, 0.0f, 15.0f};
  std::vector<float> _fanBlizzardAngles4{-22.5f, -7.5f, 7.5f, 22.5f};
  std::vector<float> _fanBlizzardAngles5{-30.0f, -15.0f, 0.0f, 15.0f, 30.0f};
  float _electricOrbDamageMultiplier = 0.5f;
  std::vector<engine::Vector2> _electricOrbPositions1{{0.0f, 1.5f}};
  // The orbs of a set share the height 1.5 and spread evenly around x = 0; the gap narrows as the
  // count grows, from 1.0 for two to 0.6 for five. The number in the field's name must match the
  // list's length, since nothing checks it.
  std::vector<engine::Vector2> _electricOrbPositions2{{-0.5f, 1.5f}, {0.5f, 1.5f}};
  std::vector<engine::Vector2> _electricOrbPositions3{{-0.8f, 1.5f}, {0.0f, 1.5f}, {0.8f, 1.5f}};
  std::vector<engine::Vector2> _electricOrbPositions4{{-1.0f, 1.5f}, {-0.33f, 1.5f}, {0.33f, 1.5f}, {1.0f, 1.5f}};
  std::vector<engine::Vector2> _electricOrbPositions5{
      {-1.2f, 1.5f}, {-0.6f, 1.5f}, {0.0f, 1.5f}, {0.6f, 1.5f}, {1.2f, 1.5f}};
  float _electricOrbSpeed = 15.0f;
  float _electricOrbMaxDistance = 20.0f;
  float _blackHoleDamageMultiplier = 0.25f;
  float _blackHolePullDuration = 1.0f;
  float _blackHolePullInterval = 0.25f;
  float _blackHolePullForce = 0.1f;
  // Agrees with the two timing defaults above: 4 pulls at 0.25 apart fill the duration of 1.0. The
  // three are separate fields and none is derived from another, so retune them together.
  int32_t _blackHolePullCount = 4;
  float _blackHoleRadius = 2.0f;
  float _v4PulseDamageMultiplier = 1.0f;
  float _reflectiveShurikenDamageMultiplier = 0.3f;
  float _reflectiveShurikenSpeed = 15.0f;
  float _reflectiveShurikenLifetime = 5.0f;
  // The fields are named by hand here. A field added to the struct needs its name in this list
  // too, or the asset's value for it does not reach the struct.
  VORDAN_JSON_FIELDS(SkinSkillEffectConfigData, _scissorLaserDamageMultiplier, _superMissileDirectDamageMultiplier,
                     _superMissileExplosionDamageMultiplier, _fanBlizzardDamageMultiplier, _fanBlizzardAngles1,
                     _fanBlizzardAngles2, _fanBlizzardAngles3, _fanBlizzardAngles4, _fanBlizzardAngles5,
                     _electricOrbDamageMultiplier, _electricOrbPositions1, _electricOrbPositions2, _electricOrbPositions3,
                     _electricOrbPositions4, _electricOrbPositions5, _electricOrbSpeed, _electricOrbMaxDistance,
                     _blackHoleDamageMultiplier, _blackHolePullDuration, _blackHolePullInterval, _blackHolePullForce,
                     _blackHolePullCount, _blackHoleRadius, _v4PulseDamageMultiplier, _reflectiveShurikenDamageMultiplier,
                     _reflectiveShurikenSpeed, _reflectiveShurikenLifetime)
};

// Built without an asset, an object already carries the complete default tuning through its base
// struct, which is what LoadOrDefaults relies on for its fallback.
class SkinSkillEffectConfigSO final : public engine::DataAsset, public SkinSkillEffectConfigData {
 public:
  static constexpr const char* RESOURCE_PATH = "SOs/SO/SkinSystem/SkinSkillEffectConfig";
  static void RegisterAssetLoader();
  // The shipped asset; one holding the defaults when none is shipped (or it does not decode).
  static std::shared_ptr<const SkinSkillEffectConfigSO> LoadOrDefaults();

  float ScissorLaserDamageMultiplier() const { return _scissorLaserDamageMultiplier; }
  float SuperMissileDirectDamageMultiplier() const { return _superMissileDirectDamageMultiplier; }
  float SuperMissileExplosionDamageMultiplier() const { return _superMissileExplosionDamageMultiplier; }
  float FanBlizzardDamageMultiplier() const { return _fanBlizzardDamageMultiplier; }
  float ElectricOrbDamageMultiplier() const { return _electricOrbDamageMultiplier; }
  float ElectricOrbSpeed() const { return _electricOrbSpeed; }
  float ElectricOrbMaxDistance() const { return _electricOrbMaxDistance; }
  float BlackHoleDamageMultiplier() const { return _blackHoleDamageMultiplier; }
  float BlackHolePullDuration() const { return _blackHolePullDuration; }
  float BlackHolePullInterval() const { return _blackHolePullInterval; }
  float BlackHolePullForce() const { return _blackHolePullForce; }
  int32_t BlackHolePullCount() const { return _blackHolePullCount; }
  float BlackHoleRadius() const { return _blackHoleRadius; }
  float V4PulseDamageMultiplier() const { return _v4PulseDamageMultiplier; }
  float ReflectiveShurikenDamageMultiplier() const { return _reflectiveShurikenDamageMultiplier; }
  float ReflectiveShurikenSpeed() const { return _reflectiveShurikenSpeed; }
  float ReflectiveShurikenLifetime() const { return _reflectiveShurikenLifetime; }

  // Both list getters return a reference into this asset, not a copy: keep the shared pointer from
  // LoadOrDefaults for as long as the list is in use.
  const std::vector<engine::Vector2>& GetElectricOrbPositions(int32_t count) const;
  const std::vector<float>& GetFanBlizzardAngles(int32_t count) const;
};

}  // namespace game
