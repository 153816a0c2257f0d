#pragma once
// Guild missions: the daily tasks of "ClanQuestData" (each counting one daily-quest condition up
// to a target) and the progress tiers of "ClanQuestProgressData" unlocked by the day's mission
// experience. The server holds the day; the module counts locally so the screens move at once,
// sends the counted amounts a moment later (1 s after the last increment, at most 5 s after the
// first of a burst, one send at a time; the guild's own conditions 9001-9003 are counted by the
// server and never sent), loads the server's status, and claims missions and tiers. An amount
// whose send fails stays pending and goes with the next send. A condition stops counting only
// once every mission of it is complete. Every change is announced on the broker.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/data/guild/GuildTableRecords.h"
#include "game/progress/quests/EDailyQuestCondition.h"
#include "game/social/guild/core/api/GuildWireRecords.h"

namespace pellum {
class ITickService;
}

namespace game {

class QuestConditionBinder;

class GuildQuestModule {
 public:
  static constexpr float DEBOUNCE_SECONDS = 1.0f;
  static constexpr float MAX_PENDING_SECONDS = 5.0f;
  static constexpr const char* MISMATCH_FORMAT = "[GuildQuest] 클라/서버 진행도 불일치 (daily_key={0}): {1}";

  GuildQuestModule();
  ~GuildQuestModule();

  // The module of the running guild manager (made and initialised by its initialisation, ended by
  // its clean-up), or none. Start makes a new one and hands back its initialisation to await.
  static GuildQuestModule* Current();
  static engine::Task<> Start();
  static void Stop();
  GuildQuestModule(const GuildQuestModule&) = delete;
  GuildQuestModule& operator=(const GuildQuestModule&) = delete;

  engine::Task<> InitializeAsync();
  void Cleanup();
  bool IsInitialized() const { return _initialized; }

  engine::Task<bool> EnsureFreshAsync();
  bool IsStatusLoaded() const { return _dailyKey.has_value(); }
  bool IsCacheFresh() const { return _dailyKey.has_value(); }
  engine::Task<bool> RefreshStatusAsync();
  void InvalidateCache();
  void IncrementProgress(EDailyQuestCondition condition, int32_t amount);
  engine::Task<> FlushPendingProgressAsync();
  // The per-frame check of the send debounce (the tick service calls it).
  void Tick(float deltaTime);
  engine::Task<bool> ClaimQuestRewardAsync(int32_t questId);
  engine::Task<bool> ClaimProgressRewardAsync(int32_t progressIndex);
  void ApplyStatusResponse(const GuildQuestStatusResponse& status);

  const std::vector<std::shared_ptr<const ClanQuestDataData>>& ActiveQuests() const { return _activeQuests; }
  const std::vector<std::shared_ptr<const ClanQuestProgressDataData>>& ProgressAll() const { return _progressAll; }
  int32_t TotalExp() const { return _totalExp; }
  const ClanQuestDataData* GetByQuestId(int32_t questId) const;
  std::vector<std::shared_ptr<const ClanQuestDataData>> GetByCondition(EDailyQuestCondition condition) const;
  const ClanQuestProgressDataData* GetProgressByIndex(int32_t index) const;
  int32_t GetMaxRequiredExp() const;
  int32_t GetRouteType(int32_t questId) const;
  int32_t GetProgress(int32_t questId) const;
  bool IsQuestClaimed(int32_t questId) const { return _claimedQuests.count(questId) > 0; }
  bool IsProgressTierClaimed(int32_t index) const { return _claimedTiers.count(index) > 0; }
  bool IsQuestCompleted(const ClanQuestDataData* row) const;
  const std::map<EDailyQuestCondition, int32_t>& PendingIncrements() const { return _pending; }
  bool IsFlushing() const { return _isFlushing; }
  const std::optional<std::string>& DailyKey() const { return _dailyKey; }

  static bool IsInternalCondition(EDailyQuestCondition condition);

 private:
  void LoadTables();
  void BindTriggers();
  bool IsConditionBlocked(EDailyQuestCondition condition) const;
  bool IsCountingAllowed() const;
  engine::Task<> SendPendingAsync();
  void RestorePending(const std::map<EDailyQuestCondition, int32_t>& amounts);
  // The claim's rewards into the wallet, unless the server's grants of them were applied already.
  void GrantRewards(ECurrencyType type, int32_t amount, ECurrencyType type2, int32_t amount2,
                    const std::vector<std::string>& grantIds) const;
  template <class M>
  void Publish(const M& message) const;
  template <class M>
  void FinishClaim(const GuildQuestClaimResponseBase& reply, const M& claimed);
  static double Now();

  std::map<int32_t, std::shared_ptr<const ClanQuestDataData>> _byId;
  std::map<EDailyQuestCondition, std::vector<std::shared_ptr<const ClanQuestDataData>>> _byCondition;
  std::vector<std::shared_ptr<const ClanQuestDataData>> _activeQuests;
  std::map<int32_t, std::shared_ptr<const ClanQuestProgressDataData>> _tierByIndex;
  std::vector<std::shared_ptr<const ClanQuestProgressDataData>> _progressAll;

  std::map<int32_t, int32_t> _progress;
  std::map<int32_t, bool> _completed;
  std::set<int32_t> _claimedQuests;
  std::set<int32_t> _claimedTiers;
  std::set<int32_t> _claimableTiers;
  int32_t _totalExp = 0;
  std::optional<std::string> _dailyKey;
  std::optional<std::string> _invalidatedDailyKey;

  std::map<EDailyQuestCondition, int32_t> _pending;
  std::optional<double> _lastIncrementTime;
  std::optional<double> _firstPendingTime;
  bool _isFlushing = false;
  engine::Task<> _send = engine::CompletedTask();

  pellum::ITickService* _tickService = nullptr;
  std::unique_ptr<QuestConditionBinder> _binder;
  bool _initialized = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
