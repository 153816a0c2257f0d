#pragma once
// The base of the guild raid bosses: a boss that never dies (its row is a raid boss, so every hit
// adds to AccumulatedDamage and health stays at 1 or more) and stands at the origin at once. It
// runs a loop of numbered attack patterns on the battle's game time: the first at battle time
// FirstPatternDelay (at once when the boss came later), then PatternInterval seconds apart from
// start to start; every SpecialPatternEvery-th pattern is the special one (0: never), the others
// are drawn from NormalPatterns, never the same three times in a row. The concrete boss says what a
// pattern does (ExecutePatternAsync). After every hit that added damage, from any damage form, the
// boss publishes its whole accumulated damage as GuildRaidDamageEventData; at every pattern start
// GuildRaidBossPatternStartedMessage. Damage numbers appear where the last hit pattern part stands.
// ForceBossStop (its cancellation) or Die ends the loop; so does a failing pattern, logged.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "game/battle/bosses/BaseBossController.h"
#include "game/core/messages/BattleMessages.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class BaseSystemManager;

class GuildBossController : public BaseBossController {
 public:
  static constexpr std::array<int32_t, 2> DEFAULT_NORMAL_PATTERNS{1, 2};

  void Die() override;
  engine::Vector2 GetDamageTextOrigin() const override;
  engine::Vector2 GetDesiredSpawnPosition() const override { return {0.0f, 0.0f}; }
  engine::Task<> PlayEnterAnimationAsync(engine::Vector2 targetPosition) override;
  engine::Task<> StartBossLogicAsync() override;
  // The boss stays on the field.
  engine::Task<> OnBossDefeatedAsync() override { co_return; }

  void ReportPatternHitOrigin(engine::Vector2 worldPosition);
  // The next pattern of the given 1-based order, the history updated (the special one counts too).
  // Throws std::out_of_range for a normal pattern when NormalPatterns is empty.
  int32_t ResolvePatternNumber(int32_t order, int32_t& lastPattern, int32_t& secondLastPattern) const;

 protected:
  virtual float FirstPatternDelay() const { return 10.0f; }
  virtual float PatternInterval() const { return 60.0f; }
  virtual int32_t SpecialPatternEvery() const { return 5; }
  virtual int32_t SpecialPatternNumber() const { return 3; }
  virtual std::vector<int32_t> NormalPatterns() const {
    return {DEFAULT_NORMAL_PATTERNS.begin(), DEFAULT_NORMAL_PATTERNS.end()};
  }
  // Publishes the whole accumulated damage (the delta itself is not sent).
  virtual void OnBossDamageAccumulated(float delta);
  virtual engine::Task<> ExecutePatternAsync(int32_t patternNumber, bool isLeftSide) = 0;
  // The battle's game time in seconds (the statistics manager's; 0 without it).
  virtual float GetGameElapsedTime() const;

  engine::Task<> InitializeBossAsync() override;
  void OnAccumulatedDamageRaised() override;

  // The Vordan's maximum health when first asked (0 while there is no Vordan), kept for the boss's life.
  float GetVordanInitialMaxHealth();
  bool IsVordanAlive();
  void ApplyVordanDamage(float damage);
  void ApplyVordanFixedDamage(float hpDamage, float maxHealthReduction);
  void NotifyBossPatternStarted();
  // Waits the seconds of scaled game time (at least a frame when above 0; nothing otherwise).
  static engine::Task<> WaitGameSeconds(float seconds, engine::CancellationToken token);
  // The pattern loop's one error line: the order, the exception's type and message, and a trace line.
  void LogPatternLoopFailure(int32_t order, const std::string& typeName, const std::string& message);

 private:
  BaseSystemManager* VordanSystem();

  engine::Vector2 _lastPatternHitOrigin{0.0f, 0.0f};
  bool _hasPatternHitOrigin = false;
  GuildRaidDamageEventData _cachedDamageEvent;
  pellum::IMessageBrokerService* _raidMessageBroker = nullptr;
  engine::Ref<BaseSystemManager> _vordanSystem;
  float _vordanInitialMaxHealth = -1.0f;
  float _lastReportedDamage = 0.0f;
};

}  // namespace game
