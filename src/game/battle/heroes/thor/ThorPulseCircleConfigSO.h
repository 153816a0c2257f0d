#pragma once
// The tuning of Thor's pulse-ring skin skill (a data asset set on Thor's template): main hits per
// volley, the ring's largest radius, its grow and shrink times, the width of its damaging edge,
// its share of Thor's hit, the fallback placement for rings beyond the live enemies, the ring
// template and a debug drawing switch. Absent fields keep the defaults below.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/object/Template.h"
#include "engine/util/JsonEngineTypes.h"

namespace game {

struct ThorPulseCircleConfigData {
  int32_t _hitRequired = 4;
  float _maxRadius = 1.5f;
  float _expandDuration = 1.0f;
  float _shrinkDuration = 1.0f;
  float _bandThickness = 0.3f;
  float _damageMultiplier = 0.5f;
  float _fallbackSpawnRadius = 0.5f;
  int32_t _fallbackMaxAttempts = 8;
  std::string _ringPrefab;  // the ring template's path
  bool _drawDebugRing = false;
  VORDAN_JSON_FIELDS(ThorPulseCircleConfigData, _hitRequired, _maxRadius, _expandDuration, _shrinkDuration, _bandThickness,
                     _damageMultiplier, _fallbackSpawnRadius, _fallbackMaxAttempts, _ringPrefab, _drawDebugRing)
};

class ThorPulseCircleConfigSO final : public engine::DataAsset, public ThorPulseCircleConfigData {
 public:
  static constexpr const char* ASSET_PATH = "ScriptableObjects/ThorPulseCircleConfig/ThorPulseCircleConfig";
  static void RegisterAssetLoader();

  int32_t HitRequired() const { return _hitRequired; }
  float MaxRadius() const { return _maxRadius; }
  float ExpandDuration() const { return _expandDuration; }
  float ShrinkDuration() const { return _shrinkDuration; }
  float BandThickness() const { return _bandThickness; }
  float DamageMultiplier() const { return _damageMultiplier; }
  float FallbackSpawnRadius() const { return _fallbackSpawnRadius; }
  int32_t FallbackMaxAttempts() const { return _fallbackMaxAttempts; }
  bool DrawDebugRing() const { return _drawDebugRing; }
  // The ring template, or null when the path is empty or names no template.
  std::shared_ptr<const engine::GameObjectTemplate> RingPrefab() const;
};

}  // namespace game
