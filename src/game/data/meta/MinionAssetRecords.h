#pragma once
// The minion tables built into the app: the minions themselves ("ScriptableObjects/MinionData"),
// the weighted outcomes of the minion drop ("ScriptableObjects/MinionDropData"), the visual
// effects of each minion skill ("ScriptableObjects/MinionSkillEffectMapping"), the preview
// templates of the minion screen, and the tuning records of the dark-priest and devouring
// minions. `prefabPath`, `iconPath` and the template fields are asset paths that are only carried
// here: whoever loads one goes through the asset path guard.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/tween/AnimationCurveAsset.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Color.h"
#include "engine/util/Json.h"
#include "engine/util/JsonEngineTypes.h"
#include "game/battle/damage/EEffectType.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/minions/EMinionAttackType.h"
#include "game/battle/minions/EMinionMoveType.h"
#include "game/battle/minions/EMinionRarity.h"
#include "game/battle/minions/EMinionSkillType.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct MinionData {
  int32_t index = 0;  // order; random epic pieces keep to indexes up to a balance value
  int32_t id = 0;
  std::string name;
  EUnitRaceType raceType = EUnitRaceType::None;
  EMinionRarity minionRarity = EMinionRarity::Uncommon;
  EMinionMoveType moveType = EMinionMoveType::Fast;
  EMinionAttackType attackType = EMinionAttackType::Projectile;
  EMinionSkillType skillType = EMinionSkillType::None;
  float range = 0.0f;
  ECurrencyType rankupCurrencyType = ECurrencyType::None;  // the minion's piece currency
  std::string prefabPath;
  std::string iconPath;
  VORDAN_JSON_FIELDS(MinionData, index, id, name, raceType, minionRarity, moveType, attackType, skillType, range,
                     rankupCurrencyType, prefabPath, iconPath)
};

struct MinionDataSO final : engine::DataAsset, MinionData {
  static constexpr const char* FOLDER = "ScriptableObjects/MinionData";
  static void RegisterAssetLoader();
};

struct MinionDropData {
  int32_t index = 0;
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t amount = 0;
  int32_t weight = 0;
  VORDAN_JSON_FIELDS(MinionDropData, index, currencyType, amount, weight)
};

struct MinionDropDataSO final : engine::DataAsset, MinionDropData {
  static constexpr const char* FOLDER = "ScriptableObjects/MinionDropData";
  static void RegisterAssetLoader();
};

struct SkillEffectEntry {
  EMinionSkillType skillType = EMinionSkillType::None;
  EEffectType hitEffectType = EEffectType::None;
  EEffectType castEffectType = EEffectType::None;
  EEffectType projectileEffectType = EEffectType::None;
  VORDAN_JSON_FIELDS(SkillEffectEntry, skillType, hitEffectType, castEffectType, projectileEffectType)
};

struct MinionSkillEffectMappingData {
  EEffectType _defaultHitEffect = EEffectType::None;
  EEffectType _defaultCastEffect = EEffectType::None;
  std::vector<std::shared_ptr<SkillEffectEntry>> _mappings;  // null entries are skipped
  VORDAN_JSON_FIELDS(MinionSkillEffectMappingData, _defaultHitEffect, _defaultCastEffect, _mappings)
};

class MinionSkillEffectMappingSO final : public engine::DataAsset, public MinionSkillEffectMappingData {
 public:
  static constexpr const char* PATH = "ScriptableObjects/MinionSkillEffectMapping";
  static void RegisterAssetLoader();

  // Fills the lookup from the mappings once: null entries and None skills are skipped, a later
  // entry of a skill replaces an earlier one.
  void BuildCache();
  // Drops the lookup, so the next query reads the mappings again (after the mappings changed).
  void InvalidateCache() { _isCacheBuilt = false; }

  // The entry's effect when the skill has one that is not None, else the default.
  EEffectType GetHitEffectType(EMinionSkillType skillType);
  EEffectType GetCastEffectType(EMinionSkillType skillType);
  // The entry's projectile effect; None without an entry (there is no default).
  EEffectType GetProjectileEffectType(EMinionSkillType skillType);
  const SkillEffectEntry* GetEffectEntry(EMinionSkillType skillType);

 private:
  std::map<EMinionSkillType, std::shared_ptr<SkillEffectEntry>> _cache;
  bool _isCacheBuilt = false;
};

// The minion screen's preview templates, by minion id (assigned to the preview).
class MinionUIPrefabEntry {
 public:
  int32_t MinionId() const { return _minionId; }
  const std::string& Prefab() const { return _prefab; }

  int32_t _minionId = 0;
  std::string _prefab;
};

class MinionUIPrefabRegistrySO final : public engine::DataAsset {
 public:
  // The first entry of that minion, or null.
  const MinionUIPrefabEntry* GetEntry(int32_t minionId) const;
  // That entry's template path, or null.
  const std::string* GetPrefab(int32_t minionId) const;

  std::vector<MinionUIPrefabEntry> _entries;
};

// The dark-priest minion and its trap skill ("ScriptableObjects/MinionDarkConfig/MinionDarkConfig"):
// the trap template's path, the trap's timing, speed and reach, where traps may lie, the
// transition arc of split and apostle traps, and the debug-drawing colours. Absent fields keep
// the defaults below.
struct MinionDarkConfigData {
  float _activationDelay = 1.0f;
  float _detectionPollInterval = 0.05f;
  float _spawnAreaMinDistance = 0.3f;
  float _spawnNearEnemyRadius = 1.0f;
  float _minY = -2.0f;
  float _minX = -2.9f;
  float _maxX = 2.9f;
  std::string _trapPrefab;
  float _trapMoveSpeed = 6.0f;
  float _collisionThreshold = 0.5f;
  engine::AnimationCurveData _transitionArcCurve;
  float _transitionEffectDuration = 1.0f;
  float _apostleMinTransitionDistance = 1.5f;
  int32_t _splitCount = 4;
  float _splitChildScale = 0.5f;
  bool _drawGizmos = false;
  engine::Color _detectionColor{1.0f, 0.6f, 0.0f, 0.3f};
  engine::Color _explosionColor{1.0f, 0.0f, 0.0f, 0.3f};
  VORDAN_JSON_FIELDS(MinionDarkConfigData, _activationDelay, _detectionPollInterval, _spawnAreaMinDistance,
                     _spawnNearEnemyRadius, _minY, _minX, _maxX, _trapPrefab, _trapMoveSpeed, _collisionThreshold,
                     _transitionArcCurve, _transitionEffectDuration, _apostleMinTransitionDistance, _splitCount,
                     _splitChildScale, _drawGizmos, _detectionColor, _explosionColor)
};

class MinionDarkConfigSO final : public engine::DataAsset, public MinionDarkConfigData {
 public:
  static constexpr const char* ASSET_PATH = "ScriptableObjects/MinionDarkConfig/MinionDarkConfig";
  static void RegisterAssetLoader();

  float ActivationDelay() const { return _activationDelay; }
  float DetectionPollInterval() const { return _detectionPollInterval; }
  float SpawnAreaMinDistance() const { return _spawnAreaMinDistance; }
  float SpawnNearEnemyRadius() const { return _spawnNearEnemyRadius; }
  float MinY() const { return _minY; }
  float MinX() const { return _minX; }
  float MaxX() const { return _maxX; }
  const std::string& TrapPrefab() const { return _trapPrefab; }
  float TrapMoveSpeed() const { return _trapMoveSpeed; }
  float CollisionThreshold() const { return _collisionThreshold; }
  engine::AnimationCurve TransitionArcCurve() const { return _transitionArcCurve.ToCurve(); }
  float TransitionEffectDuration() const { return _transitionEffectDuration; }
  float ApostleMinTransitionDistance() const { return _apostleMinTransitionDistance; }
  int32_t SplitCount() const { return _splitCount; }
  float SplitChildScale() const { return _splitChildScale; }
  bool DrawGizmos() const { return _drawGizmos; }
  const engine::Color& DetectionColor() const { return _detectionColor; }
  const engine::Color& ExplosionColor() const { return _explosionColor; }
};

// The devouring minion and its gluttony skill ("ScriptableObjects/MinionNomNommyConfig/
// MinionNomNommyConfig"). Absent fields keep the defaults below.
struct MinionNomNommyConfigData {
  float _sequenceTimeout = 5.0f;
  float _ascendDuration = 0.5f;
  float _descendDuration = 1.0f;
  float _devourTargetYOffset = -3.0f;
  float _spitFlightDuration = 0.5f;
  float _spitSpreadAngleDeg = 30.0f;
  float _fastModeAnimSpeed = 3.0f;
  float _defaultDevourRadius = 1.0f;
  float _defaultLiftDistance = 1.5f;
  float _defaultSpitDamageCoef = 1000.0f;
  VORDAN_JSON_FIELDS(MinionNomNommyConfigData, _sequenceTimeout, _ascendDuration, _descendDuration, _devourTargetYOffset,
                     _spitFlightDuration, _spitSpreadAngleDeg, _fastModeAnimSpeed, _defaultDevourRadius,
                     _defaultLiftDistance, _defaultSpitDamageCoef)
};

class MinionNomNommyConfigSO final : public engine::DataAsset, public MinionNomNommyConfigData {
 public:
  static constexpr const char* ASSET_PATH = "ScriptableObjects/MinionNomNommyConfig/MinionNomNommyConfig";
  static void RegisterAssetLoader();

  float SequenceTimeout() const { return _sequenceTimeout; }
  float AscendDuration() const { return _ascendDuration; }
  float DescendDuration() const { return _descendDuration; }
  float DevourTargetYOffset() const { return _devourTargetYOffset; }
  float SpitFlightDuration() const { return _spitFlightDuration; }
  float SpitSpreadAngleDeg() const { return _spitSpreadAngleDeg; }
  float FastModeAnimSpeed() const { return _fastModeAnimSpeed; }
  float DefaultDevourRadius() const { return _defaultDevourRadius; }
  float DefaultLiftDistance() const { return _defaultLiftDistance; }
  float DefaultSpitDamageCoef() const { return _defaultSpitDamageCoef; }
};

}  // namespace game
