#pragma once
// What an event's pass popup asks of the event's pass service: the level rows, the player's XP
// and level, the claim rule and states, the claims, the premium track and its store product, and
// the three change events. The lucky events' and the burger pyramid's passes answer it, so one
// popup serves them all.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/util/Event.h"
#include "game/events/kit/EventPass.h"

namespace game {

struct EventPassProgress {
  int32_t CurrentXP = 0;
  int32_t CurrentLevel = 0;
  bool PremiumUnlocked = false;
};

class IEventPassTrack {
 public:
  using RewardMap = std::map<ECurrencyType, int32_t>;

  virtual ~IEventPassTrack() = default;
  virtual const std::vector<EventPass::Row>& GetPassData() const = 0;
  virtual EventPassProgress GetProgress() = 0;
  virtual int32_t GetMaxLevel() const = 0;
  virtual int32_t GetRequiredXPForLevel(int32_t level) const = 0;
  virtual bool CanClaimReward(int32_t level, bool isPremium) = 0;
  virtual bool TryGetClaimState(int32_t level, bool& freeClaimed, bool& premiumClaimed) = 0;
  virtual bool TryClaimReward(int32_t level, bool isPremium, RewardMap& rewards) = 0;
  virtual bool TryClaimAllRewards(RewardMap& rewards) = 0;
  virtual bool HasClaimableReward() = 0;
  virtual bool IsPremiumUnlocked() = 0;
  virtual void UnlockPremiumTrack(bool saveImmediately) = 0;
  virtual std::string GetPremiumProductId() const = 0;
  virtual engine::Event<int32_t, int32_t>& XPChanged() = 0;   // (newXP, newLevel)
  virtual engine::Event<int32_t>& LevelUp() = 0;              // the final level
  virtual engine::Event<int32_t, bool>& RewardClaimed() = 0;  // (level, isPremium)
};

}  // namespace game
