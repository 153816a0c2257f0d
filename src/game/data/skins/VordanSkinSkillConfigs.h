#pragma once
// The two tuning records of the Vordan skin skills SpaceOrb and EmergencyDefense, data assets of
// their own (their loaders are registered with the skin tables). Kept apart from the other skin
// records so that the battle's Vordan devices read them without the hero skin types.

#include <cstdint>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/battle/damage/EEffectType.h"
#include "game/data/units/BattlePresentationDataSO.h"

namespace game {

// The SpaceOrb Vordan skin skill: orbs that gather above the Vordan and teleport to their target.
struct SpaceOrbConfigData {
  float cooldown = 12.0f;
  float projectileSpeed = 8.0f;
  float orbGap = 0.6f;
  float detectionRadius = 2.0f;
  std::string projectilePrefab;
  float maxLifetime = 5.0f;
  float projectileRadius = 0.2f;
  float teleportMinDistance = 1.5f;
  float teleportMaxDistance = 2.0f;
  float screenTopY = 7.0f;
  EEffectType hitEffectType = EEffectType::None;
  EEffectType teleportEffectType = EEffectType::FrostTeleportEnd;
  VORDAN_JSON_FIELDS(SpaceOrbConfigData, cooldown, projectileSpeed, orbGap, detectionRadius, projectilePrefab,
                     maxLifetime, projectileRadius, teleportMinDistance, teleportMaxDistance, screenTopY,
                     hitEffectType, teleportEffectType)
};

struct SpaceOrbConfigSO final : engine::DataAsset, SpaceOrbConfigData {
  static void RegisterAssetLoader();
};

// The EmergencyDefense Vordan skin skill: a short immunity when the Vordan's health falls below a
// threshold, a limited number of times a battle.
struct EmergencyDefenseConfigData {
  int32_t maxTriggers = 4;
  float thresholdPercent = 40.0f;
  float immunityDuration = 2.0f;
  std::string vfxEffect;
  TableVector3 vfxOffset;
  VORDAN_JSON_FIELDS(EmergencyDefenseConfigData, maxTriggers, thresholdPercent, immunityDuration, vfxEffect, vfxOffset)
};

struct EmergencyDefenseConfigSO final : engine::DataAsset, EmergencyDefenseConfigData {
  static void RegisterAssetLoader();
};

}  // namespace game
