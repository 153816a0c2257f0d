/*
 * Keeps a boss running one attack pattern after another, paced by the game clock, until it dies,
 * stops, is cancelled or a pattern throws. Each round picks a number, announces the pattern
 * through the message broker, awaits it and then waits out the rest of the interval. Separately,
 * rises in accumulated damage are published as a running total. Damage to the Vordan goes through
 * helpers that share one cached reference to its system and do nothing when it is absent.
 */
#include "game/battle/bosses/GuildBossController.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/util/Format.h"
#include "engine/core/TypeName.h"
#include "engine/tasks/Awaitables.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

engine::Task<> GuildBossController::InitializeBossAsync() {
  _hasMultiplePhases = false;
  _raidMessageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  co_await BaseBossController::InitializeBossAsync();
  // Damage already accumulated by now becomes the baseline and isn't reported as a rise.
  _lastReportedDamage = AccumulatedDamage;
}

engine::Task<> GuildBossController::PlayEnterAnimationAsync(engine::Vector2 targetPosition) {
  transform()->SetPosition(targetPosition);
  co_return;
}

void GuildBossController::Die() { BaseBossController::Die(); }

engine::Vector2 GuildBossController::GetDamageTextOrigin() const {
  return _hasPatternHitOrigin ? _lastPatternHitOrigin : BaseBossController::GetDamageTextOrigin();
}

void GuildBossController::ReportPatternHitOrigin(engine::Vector2 worldPosition) {
  _lastPatternHitOrigin = worldPosition;
  _hasPatternHitOrigin = true;
}

float GuildBossController::GetGameElapsedTime() const {
  GameStatisticsManager* statistics = FindManagerQuietly<GameStatisticsManager>();
  return statistics != nullptr ? statistics->GetGameElapsedTime() : 0.0f;
}

engine::Task<> GuildBossController::WaitGameSeconds(float seconds, engine::CancellationToken token) {
  // Written as a negated test so that NaN also returns at once, like zero and negative times.
  if (!(seconds > 0.0f)) co_return;
  // Whole milliseconds; a rest under one is a wait of none, which still ends on the next frame.
  co_await engine::Delay(static_cast<int32_t>(seconds * 1000.0f), engine::DelayType::Scaled, token);
}

engine::Task<> GuildBossController::StartBossLogicAsync() {
  co_await BaseBossController::StartBossLogicAsync();
  const engine::CancellationToken token = BossToken();
  int32_t lastPattern = -1;
  int32_t secondLastPattern = -1;
  int32_t order = 0;
  // The handlers stand outside the loop, so a failure in one pattern ends it for good; only
  // cancellation does so without a log.
  try {
    // The first delay counts from the start of the game clock: a delay of 10 with 4 s elapsed
    // waits 6, and with 12 s elapsed it doesn't wait.
    co_await WaitGameSeconds(FirstPatternDelay() - GetGameElapsedTime(), token);
    while (IsBossLogicActive() && IsAlive() && !token.IsCancellationRequested()) {
      ++order;
      const int32_t patternNumber = ResolvePatternNumber(order, lastPattern, secondLastPattern);
      const bool isLeftSide = EnemyBattleRandom::Source().Value() < 0.5f;
      const float patternStart = GetGameElapsedTime();
      NotifyBossPatternStarted();
      co_await ExecutePatternAsync(patternNumber, isLeftSide);
      // The interval runs from start to start: with 8 s, a pattern that took 3 is followed by 5 s
      // of waiting, and one that took 9 by none.
      co_await WaitGameSeconds(PatternInterval() - (GetGameElapsedTime() - patternStart), token);
    }
  } catch (const engine::OperationCanceled&) {
  } catch (const std::exception& e) {
    LogPatternLoopFailure(order, engine::ShortTypeName(typeid(e)), e.what());
  } catch (...) {
    LogPatternLoopFailure(order, "unknown", RLog::MessageOf(std::current_exception()));
  }
}

// Our exceptions carry no stack trace: the trace line names the frame that caught the exception and
// what it was running, which is what this platform can tell.
void GuildBossController::LogPatternLoopFailure(int32_t order, const std::string& typeName, const std::string& message) {
  const std::string trace = engine::Format("   at GuildBossController.StartBossLogicAsync (order {0}, {1})", order,
                                           engine::ShortTypeName(typeid(*this)));
  RLog::LogError(engine::Format("[GuildRaid][GuildBoss] 패턴 루프 예외로 중단! order={0}, {1}: {2}", order, typeName,
                                message) +
                 "\n" + trace);
}

int32_t GuildBossController::ResolvePatternNumber(int32_t order, int32_t& lastPattern,
                                                  int32_t& secondLastPattern) const {
  const int32_t every = SpecialPatternEvery();
  int32_t result = 0;
  // With every at 3, orders 3, 6 and 9 are special; zero or less turns special patterns off.
  if (every > 0 && order % every == 0) {
    result = SpecialPatternNumber();
  } else {
    const std::vector<int32_t> normal = NormalPatterns();
    // An empty list has no entry to draw: the pattern loop logs it and ends.
    if (normal.empty()) throw std::out_of_range("NormalPatterns is empty: no normal pattern to draw");
    const auto size = static_cast<int32_t>(normal.size());
    result = normal[static_cast<size_t>(EnemyBattleRandom::Source().Range(0, size))];
    // Draws again so that no normal pattern comes three times running: after 2, 2 a drawn 2 is
    // rejected. A single entry is exempt, as it could never differ, and longer lists are expected
    // to hold different numbers.
    while (size >= 2 && result == lastPattern && result == secondLastPattern) {
      result = normal[static_cast<size_t>(EnemyBattleRandom::Source().Range(0, size))];
    }
  }
  secondLastPattern = lastPattern;
  lastPattern = result;
  return result;
}

void GuildBossController::OnAccumulatedDamageRaised() {
  const float delta = AccumulatedDamage - _lastReportedDamage;
  // The baseline moves before the report and also follows a drop, so a fall from 100 to 0 reports
  // nothing and a later 30 reports again.
  _lastReportedDamage = AccumulatedDamage;
  if (delta > 0.0f) OnBossDamageAccumulated(delta);
}

void GuildBossController::OnBossDamageAccumulated(float /*delta*/) {
  // Subscribers get the whole total with its fraction cut off, 1234.9 as 1234, and not the rise.
  _cachedDamageEvent.TotalDamage = static_cast<int64_t>(std::trunc(static_cast<double>(AccumulatedDamage)));
  if (_raidMessageBroker != nullptr) _raidMessageBroker->PublishSafe(_cachedDamageEvent);
}

void GuildBossController::NotifyBossPatternStarted() {
  if (_raidMessageBroker != nullptr) _raidMessageBroker->PublishSafe(GuildRaidBossPatternStartedMessage::Instance());
}

BaseSystemManager* GuildBossController::VordanSystem() {
  // An empty reference is looked up again on each call, so a system that appears later is still
  // found.
  if (!_vordanSystem) _vordanSystem = engine::Ref<BaseSystemManager>(FindManagerQuietly<BaseSystemManager>());
  return _vordanSystem.Get();
}

float GuildBossController::GetVordanInitialMaxHealth() {
  // A negative value means not read yet. The first successful read is kept, so later changes of
  // the maximum don't show; until then callers get 0.
  if (_vordanInitialMaxHealth < 0.0f) {
    BaseSystemManager* system = VordanSystem();
    if (BaseController* vordan = system != nullptr ? system->CurrentBase() : nullptr) {
      _vordanInitialMaxHealth = vordan->MaxHealth();
    }
  }
  return _vordanInitialMaxHealth < 0.0f ? 0.0f : _vordanInitialMaxHealth;
}

bool GuildBossController::IsVordanAlive() {
  BaseSystemManager* system = VordanSystem();
  BaseController* vordan = system != nullptr ? system->CurrentBase() : nullptr;
  return vordan != nullptr && vordan->IsAlive();
}

void GuildBossController::ApplyVordanDamage(float damage) {
  if (BaseSystemManager* system = VordanSystem()) system->DamageBase(damage, false, false, 0.0f, true);
}

void GuildBossController::ApplyVordanFixedDamage(float hpDamage, float maxHealthReduction) {
  if (BaseSystemManager* system = VordanSystem()) system->DamageBase(hpDamage, false, true, maxHealthReduction, true);
}

}  // namespace game
