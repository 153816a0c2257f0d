#pragma once
// The burger pyramid's pass on the event kit's level pass (EventPass): levels from the cumulative
// XP thresholds of "BurgerPyramidPassData", a free track ("first" reward) and a premium track
// ("second" reward, opened for the season by the store product "tq_pass_burgerpyramid_1"),
// claims remembered per level in the manager's record. A level's track without a reward (type
// -1 or an amount of 0 or less) is never claimable, so it lights no badge. XP comes from the
// quest claims (AddXP).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/util/Event.h"
#include "game/events/kit/EventPass.h"

namespace game {

class BurgerPyramidManager;
class CurrencyManager;

struct BurgerPyramidPassProgress {
  int32_t CurrentXP = 0;
  int32_t CurrentLevel = 0;
  bool PremiumUnlocked = false;
};

class BurgerPyramidPassService {
 public:
  static constexpr const char* PremiumProductId = "tq_pass_burgerpyramid_1";
  using RewardMap = std::map<ECurrencyType, int32_t>;

  void Initialize(BurgerPyramidManager* manager, CurrencyManager* currencyManager);
  void Dispose();
  void SubscribeToEvents() { _eventsSubscribed = true; }
  void UnsubscribeFromEvents() { _eventsSubscribed = false; }
  // Nothing: the manager's season reset clears the pass fields of the record.
  void ResetForNewSeason() {}

  engine::Event<int32_t, int32_t> OnXPChanged;  // (newXP, newLevel)
  engine::Event<int32_t> OnLevelUp;             // the final level, once per AddXP
  engine::Event<int32_t, bool> OnRewardClaimed;  // (level, isPremium)

  // Rows by ascending level; each row's tracks are [free, premium].
  const std::vector<EventPass::Row>& GetPassData() const { return _pass.Rows(); }
  BurgerPyramidPassProgress GetProgress();
  int32_t GetMaxLevel() const { return _pass.MaxLevel(); }
  int32_t GetRequiredXPForLevel(int32_t level) const { return _pass.RequiredXp(level); }
  void AddXP(int32_t amount, bool saveImmediately);
  bool CanClaimReward(int32_t level, bool isPremium);
  bool TryGetClaimState(int32_t level, bool& freeClaimed, bool& premiumClaimed);
  bool TryClaimReward(int32_t level, bool isPremium, RewardMap& rewards);
  bool TryClaimAllRewards(RewardMap& rewards);
  bool HasClaimableReward();
  bool IsPremiumUnlocked();
  void UnlockPremium(bool saveImmediately);
  std::string GetPremiumProductId() const { return PremiumProductId; }

  void SetRowsForTests(std::vector<EventPass::Row> rows);

 private:
  EventPass::View ViewOfRecord();
  void SyncLevelFromXP(bool dispatchLevelUp);
  void RefreshRedDot();
  // False while the manager's record may not be played on.
  bool HasRecord() const;

  BurgerPyramidManager* _manager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  EventPass _pass;
  bool _eventsSubscribed = false;
};

}  // namespace game
