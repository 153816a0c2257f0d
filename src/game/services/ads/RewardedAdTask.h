#pragma once
// The rewarded ad of a placement as an awaitable: true once the ad granted its reward, false when
// it failed, was refused or threw, and false at once without an ad manager (an offer paid by an
// ad fails then). Failures that throw are logged with the caller's prefix. Main thread only.

#include <string>
#include <string_view>

#include "engine/tasks/Task.h"

namespace game {

engine::Task<bool> ShowRewardedAdAsync(std::string placement, std::string logPrefix);

// Whether an ad manager is bound, for callers whose offer answers its absence before any ad.
bool HasRewardedAdManager();

}  // namespace game
