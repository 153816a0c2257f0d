#pragma once
// Stella, the guild raid boss 50101: a huge figure at the origin, drawn above the ordinary
// enemies, that never walks, never attacks in the enemy way and cannot be targeted itself; the
// heroes hit it through its body parts while a pattern shows them. Its three patterns:
// 1 the fist swings in from the upper left or right and slams down near the Vordan; 2 the axe
// falls from a side, stays and dissolves; each impact deals a share of the Vordan's initial
// maximum health (ignoring damage reduction) and takes a share off its maximum. 3 the laser
// (the special pattern): the hands appear, and from the hand animation's fire frame (or after
// 6 s without it) the Vordan is hit every enemyArg2 s (at least 0.01 s) for enemyArg1 x attack,
// growing by enemyArg3 % a hit, until the Vordan falls or the boss is stopped. Every pattern
// undoes what it showed however it ends.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "game/battle/bosses/GuildBossController.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CameraShakeManager;
class EffectManager;
class GuildRaidAnimationEventRelay;
class GuildRaidPatternController;

class StellaBoss50101Controller : public GuildBossController {
 public:
  static constexpr int32_t PATTERN_FIST = 1;
  static constexpr int32_t PATTERN_AXE = 2;
  static constexpr int32_t PATTERN_LASER = 3;
  static constexpr const char* SFX_LASER_START = "50101LaserStart";
  static constexpr const char* SFX_LASER_LOOP = "50101LaserLoop";
  static constexpr float LASER_SFX_VOLUME = 1.0f;
  static constexpr float LASER_SFX_FADE_OUT_SECONDS = 0.3f;
  static constexpr float LASER_LOOP_SAFETY_DURATION = 600.0f;
  enum class EEaseType : int32_t { Linear = 0, EaseIn = 1, EaseOut = 2 };

  // The template's values.
  float _firstPatternDelay = 10.0f;
  float _patternInterval = 60.0f;
  int32_t _specialPatternEvery = 5;
  int32_t _specialPatternNumber = 3;
  engine::Ref<GuildRaidPatternController> _fistPattern;
  engine::Ref<GuildRaidPatternController> _axePattern;
  engine::Ref<GuildRaidPatternController> _handLeftPattern;
  engine::Ref<GuildRaidPatternController> _handRightPattern;
  float _fistDownSpeed = 0.35f;
  float _fistWindupTimeRatio = 0.5f;
  float _fistWindupDistanceRatio = 0.45f;
  float _fistRecoverSpeed = 0.35f;
  float _fistHoldSeconds = 3.0f;
  float _fistStartZ = 60.0f;
  float _fistSwingAngle = 60.0f;
  engine::Vector2 _fistStartPos{5.74f, 1.68f};
  engine::Vector2 _fistEndPos{0.22f, -1.74f};
  float _axeDownSpeed = 0.55f;
  float _axeDownEasePower = 3.0f;
  float _axeHoldSeconds = 2.0f;
  float _axeVanishSeconds = 1.5f;
  float _axeStartZ = 0.0f;
  float _axeEndZ = 40.0f;
  engine::Vector2 _axeRightStartPos{8.0f, 2.5f};
  engine::Vector2 _axeRightEndPos{1.0f, -0.62f};
  engine::Vector2 _axeLeftStartPos{-8.0f, 3.5f};
  engine::Vector2 _axeLeftEndPos{-1.0f, -0.36f};
  engine::Ref<engine::Animator> _handAnimator;
  engine::Ref<GuildRaidAnimationEventRelay> _laserEventRelay;
  engine::Ref<engine::Transform> _laserFirePoint;
  float _laserFireStartFallbackSeconds = 6.0f;
  float _fistAxeHpDamageRatio = 0.25f;
  float _fistAxeMaxHpReductionRatio = 0.125f;
  float _fistAxeShakeStrength = 0.4f;
  float _fistAxeShakeDuration = 0.3f;
  float _laserShakeStrength = 0.03f;
  float _laserShakeInterval = 0.3f;
  engine::Ref<engine::GameObject> _fistExploVfx;
  engine::Ref<engine::GameObject> _axeExploVfx;
  engine::Ref<engine::GameObject> _axeDissolveVfx;
  engine::Ref<engine::GameObject> _axeImage;
  int32_t _sortingOrderOverride = -300;

  bool IsTargetable() const override { return false; }
  std::optional<int32_t> SortingOrderOverride() const override { return _sortingOrderOverride; }
  void ForceBossStop() override;

  float LaserStartMultiplier() const { return _laserStartMultiplier; }
  float LaserHitIntervalSeconds() const { return _laserHitIntervalSeconds; }
  float LaserCompoundPercent() const { return _laserCompoundPercent; }
  bool IsLaserFiring() const { return _laserFireStarted; }

  static float ApplyEase(float k, EEaseType ease, float power);
  static const char* PatternName(int32_t patternNumber);

 protected:
  float FirstPatternDelay() const override { return _firstPatternDelay; }
  float PatternInterval() const override { return _patternInterval; }
  int32_t SpecialPatternEvery() const override { return _specialPatternEvery; }
  int32_t SpecialPatternNumber() const override { return _specialPatternNumber; }
  engine::Task<> InitializeBossAsync() override;
  engine::Task<> ExecutePatternAsync(int32_t patternNumber, bool isLeftSide) override;

  engine::Task<> ExecuteFistAsync(bool isLeftSide, engine::CancellationToken token);
  engine::Task<> ExecuteAxeAsync(bool isLeftSide, engine::CancellationToken token);
  engine::Task<> ExecuteLaserAsync(engine::CancellationToken token);
  engine::Task<> RunLaserDamageLoopAsync(engine::CancellationToken token);

 private:
  engine::Task<> ExecuteFistDownStrikeAsync(engine::Transform* t, engine::Vector2 startPos, engine::Vector2 endPos,
                                            float startZ, float endZ, engine::CancellationToken token);
  void ApplyImpact();
  void HideAllPatterns();
  void ResetAxe();
  void OnLaserFireStart();
  void PlayLaserSfx();
  void StopLaserSfx();
  void SpawnLaserVfx();
  static void SetPatternActive(GuildRaidPatternController* pattern, bool active);
  static void SetActiveSafe(engine::GameObject* go, bool active);
  static engine::Task<> LerpLocalAsync(engine::Ref<engine::Transform> target, engine::Vector2 fromPos,
                                       engine::Vector2 toPos, float fromZ, float toZ, float normalizedSpeed,
                                       engine::CancellationToken token, EEaseType ease, float easePower);
  static void ApplyLocalPose(engine::Transform* target, engine::Vector2 localPos, float zDeg);

  engine::Ref<EffectManager> _effectManager;
  engine::Ref<CameraShakeManager> _cameraShakeManager;
  float _laserStartMultiplier = 1.0f;
  float _laserHitIntervalSeconds = 1.0f;
  float _laserCompoundPercent = 0.0f;
  engine::Ref<engine::AudioSource> _laserLoopAudioSource;
  engine::Vector2 _fistBaseScale{1.0f, 1.0f};
  engine::Vector2 _axeBaseScale{1.0f, 1.0f};
  // The laser pattern's fire state.
  bool _laserFireStarted = false;
  std::optional<engine::CancellationTokenSource> _laserFireSource;
  // The axe's start pose of the running axe pattern (put back by ForceBossStop too).
  engine::Vector2 _axeStartPose{0.0f, 0.0f};
  float _axeStartAngle = 0.0f;
};

}  // namespace game
