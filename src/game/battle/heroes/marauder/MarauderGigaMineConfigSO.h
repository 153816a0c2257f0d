#pragma once
// The tuning of the Marauder's giga-mine skin skill (a data asset set on the hero's template):
// the mine template, the shells between two drops, the placement (0.5 below an enemy, or a random
// point of the area), the damage factor, the mine's scale, its radius, its beep time and its two
// sound keys (empty plays nothing). Absent fields keep the defaults below.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Vector2.h"
#include "engine/object/Template.h"
#include "engine/util/JsonEngineTypes.h"

namespace game {

struct MarauderGigaMineConfigData {
  std::string _prefab;  // the mine template's path
  int32_t _requiredAttackCount = 16;
  float _enemyYOffset = 0.5f;
  engine::Vector2 _randomSpawnAreaMin{-5.0f, -2.0f};
  engine::Vector2 _randomSpawnAreaMax{5.0f, 3.0f};
  float _damageMultiplier = 5.0f;
  float _scale = 2.5f;
  float _explosionRadius = 2.0f;
  float _beepDuration = 3.0f;
  std::string _beepSoundKey;
  std::string _explosionSoundKey;
  VORDAN_JSON_FIELDS(MarauderGigaMineConfigData, _prefab, _requiredAttackCount, _enemyYOffset, _randomSpawnAreaMin,
                     _randomSpawnAreaMax, _damageMultiplier, _scale, _explosionRadius, _beepDuration, _beepSoundKey,
                     _explosionSoundKey)
};

class MarauderGigaMineConfigSO final : public engine::DataAsset, public MarauderGigaMineConfigData {
 public:
  static constexpr const char* ASSET_PATH = "ScriptableObjects/MarauderGigaMineConfig/MarauderGigaMineConfig";
  static void RegisterAssetLoader();

  // The mine template, or null when the path is empty or names no template.
  std::shared_ptr<const engine::GameObjectTemplate> Prefab() const;
  int32_t RequiredAttackCount() const { return _requiredAttackCount; }
  float EnemyYOffset() const { return _enemyYOffset; }
  engine::Vector2 RandomSpawnAreaMin() const { return _randomSpawnAreaMin; }
  engine::Vector2 RandomSpawnAreaMax() const { return _randomSpawnAreaMax; }
  float DamageMultiplier() const { return _damageMultiplier; }
  float Scale() const { return _scale; }
  float ExplosionRadius() const { return _explosionRadius; }
  float BeepDuration() const { return _beepDuration; }
  const std::string& BeepSoundKey() const { return _beepSoundKey; }
  const std::string& ExplosionSoundKey() const { return _explosionSoundKey; }
};

}  // namespace game
