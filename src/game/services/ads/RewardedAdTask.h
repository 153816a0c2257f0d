#pragma once
// The rewarded ad of a placement as an awaitable: true once the ad granted its reward, false when
// it failed, was refused or threw, and false at once without an ad manager (an offer paid by an
// ad fails then). A show that throws is logged as the caller's own line, `failureLog` directly
// followed by the exception's message. Main thread only.

#include <string>
#include <string_view>

#include "engine/tasks/Task.h"

namespace game {

engine::Task<bool> ShowRewardedAdAsync(std::string placement, std::string failureLog);

// The failure line of a caller that logs under its tag: "<tag> ShowRewardedAd error: ".
std::string RewardedAdErrorLog(std::string_view tag);

// Whether an ad manager is bound, for callers whose offer answers its absence before any ad.
bool HasRewardedAdManager();

}  // namespace game
