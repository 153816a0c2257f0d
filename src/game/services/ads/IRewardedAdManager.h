#pragma once
// The rewarded-ad service as the screens that offer an ad see it: show the ad of a placement
// ("bossreward", "levelup", "reward_2x") and later call exactly one of the two callbacks, the
// first when the reward is granted, the second when the ad failed or was refused (an ad already on
// screen, no network, none ready). Either may run inside the call. Callers hold no reference to
// it: they look it up through the service accessor when they need it and treat a missing service
// as "no ad manager". Main thread only.
//
// A grant of the economy that an ad pays for (a stamina refill, a shop row, a free draw) is made
// only inside `onAdComplete`: never on the request, never on a failure, and with no ad manager
// such an offer fails (the player gets nothing for an ad that was not shown).

#include <functional>
#include <string>

namespace game {

class IRewardedAdManager {
 public:
  virtual ~IRewardedAdManager() = default;
  virtual void ShowRewardedAd(const std::string& placement, std::function<void()> onAdComplete,
                              std::function<void()> onAdFailed) = 0;
};

}  // namespace game
