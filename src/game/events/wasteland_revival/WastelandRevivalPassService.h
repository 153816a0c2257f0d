#pragma once
// The wasteland revival's pass on the event kit's level pass (EventPass): levels from the
// cumulative XP thresholds of the data assets under "ScriptableObjects/WastelandRevivalPassData",
// a free track ("first" reward) and a premium track ("second" reward, opened for the season by
// the store product "tq_pass_wasteland_2"), claims remembered per level in the manager's record.
// XP comes from watering the tree (one XP per drop). The service refreshes no badge itself: the
// manager's handlers of its three events do. Without a record every query answers zero or false
// and every change does nothing.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/util/Event.h"
#include "game/events/kit/EventPass.h"

namespace game {

class CurrencyManager;
class WastelandRevivalManager;
struct WastelandRevivalSaveData;

struct WastelandRevivalPassProgress {
  int32_t CurrentXP = 0;
  int32_t CurrentLevel = 0;
  bool PremiumUnlocked = false;
};

class WastelandRevivalPassService {
 public:
  static constexpr const char* PremiumProductId = "tq_pass_wasteland_2";
  static constexpr const char* PassDataPath = "ScriptableObjects/WastelandRevivalPassData";
  using RewardMap = std::map<ECurrencyType, int32_t>;

  // Loads the table and brings the level in line with the stored XP.
  void Initialize(WastelandRevivalManager* manager, CurrencyManager* currencyManager);

  engine::Event<int32_t, int32_t> OnXPChanged;  // (newXP, newLevel)
  engine::Event<int32_t> OnLevelUp;             // the final level, once per AddXP
  engine::Event<int32_t, bool> OnRewardClaimed;  // (level, isPremium)

  // Rows by ascending level; each row's tracks are [free, premium].
  const std::vector<EventPass::Row>& GetPassData() const { return _pass.Rows(); }
  WastelandRevivalPassProgress GetProgress() const;
  int32_t GetMaxLevel() const { return _pass.MaxLevel(); }
  int32_t GetRequiredXPForLevel(int32_t level) const { return _pass.RequiredXp(level); }
  void AddXP(int32_t amount, bool saveImmediately);
  bool CanClaimReward(int32_t level, bool isPremium);
  bool TryGetClaimState(int32_t level, bool& freeClaimed, bool& premiumClaimed);
  bool TryClaimReward(int32_t level, bool isPremium, RewardMap& rewards);
  bool TryClaimAllRewards(RewardMap& rewards);
  bool IsPremiumUnlocked() const { return GetProgress().PremiumUnlocked; }
  bool UnlockPremium(bool saveImmediately);
  // Relocks the premium track, zeroes XP and level and forgets the claims; no event, no save.
  void ResetForNewSeason();

  void SetRowsForTests(std::vector<EventPass::Row> rows);

 private:
  WastelandRevivalSaveData* Record() const;
  EventPass::View ViewOfRecord();
  void SyncLevelFromXP(bool dispatchLevelUp);
  EventPass::Pay PayThroughWallet(const char* caller) const;

  WastelandRevivalManager* _manager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  EventPass _pass;
};

}  // namespace game
