#pragma once
// The tuning of the Dragoon's penetrating-laser skin skill (a data asset set on the hero's
// template): the main-laser hits per volley, the blink and fade times, the damage factor, the
// damage capsule's radius, the wall cast's length, whether one volley may aim twice at one enemy,
// the fallback fan's step and the laser template. Absent fields keep the defaults below.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/object/Template.h"
#include "engine/util/JsonEngineTypes.h"

namespace game {

struct DragoonPenetratingLaserConfigData {
  int32_t _hitRequired = 3;
  float _blinkDuration = 0.15f;
  float _fadeOutDuration = 0.15f;
  float _baseLineLength = 10.0f;
  float _damageMultiplier = 1.0f;
  float _laserWidth = 0.4f;
  float _maxLaserDistance = 100.0f;
  bool _allowSameTarget = false;
  float _fallbackAngleStep = 15.0f;
  std::string _laserPrefab;  // the laser template's path
  VORDAN_JSON_FIELDS(DragoonPenetratingLaserConfigData, _hitRequired, _blinkDuration, _fadeOutDuration, _baseLineLength,
                     _damageMultiplier, _laserWidth, _maxLaserDistance, _allowSameTarget, _fallbackAngleStep,
                     _laserPrefab)
};

class DragoonPenetratingLaserConfigSO final : public engine::DataAsset, public DragoonPenetratingLaserConfigData {
 public:
  static constexpr const char* ASSET_PATH = "ScriptableObjects/DragoonPenetratingLaserConfig/DragoonPenetratingLaserConfig";
  static void RegisterAssetLoader();

  int32_t HitRequired() const { return _hitRequired; }
  float BlinkDuration() const { return _blinkDuration; }
  float FadeOutDuration() const { return _fadeOutDuration; }
  float BaseLineLength() const { return _baseLineLength; }
  float DamageMultiplier() const { return _damageMultiplier; }
  float LaserWidth() const { return _laserWidth; }
  float MaxLaserDistance() const { return _maxLaserDistance; }
  bool AllowSameTarget() const { return _allowSameTarget; }
  float FallbackAngleStep() const { return _fallbackAngleStep; }
  // The laser template, or null when the path is empty or names no template.
  std::shared_ptr<const engine::GameObjectTemplate> LaserPrefab() const;
};

}  // namespace game
