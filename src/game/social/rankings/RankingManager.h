#pragma once
// The ranking manager (a plain-object manager). So far only what a login reports of the
// player's ranking likes: the gamer ids liked today and whether today's like reward was claimed.

#include <string>
#include <utility>
#include <vector>

#include "game/core/managers/BaseManager.h"

namespace game {

class RankingManager : public BaseService {
 public:
  void SetUserInfo(std::vector<std::string> dailyRankingLikeGamerIds) { _dailyLikeGamerIds = std::move(dailyRankingLikeGamerIds); }
  void SetClaimedDailyLikeReward(bool claimed) { _claimedDailyLikeReward = claimed; }

  const std::vector<std::string>& DailyLikeGamerIds() const { return _dailyLikeGamerIds; }
  bool ClaimedDailyLikeReward() const { return _claimedDailyLikeReward; }

 private:
  std::vector<std::string> _dailyLikeGamerIds;
  bool _claimedDailyLikeReward = false;
};

}  // namespace game
