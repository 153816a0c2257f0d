#include "game/services/ads/RewardedAdTask.h"

#include <exception>

#include "engine/tasks/TaskCompletionSource.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/util/RLog.h"
#include "game/services/ads/IRewardedAdManager.h"

namespace game {

bool HasRewardedAdManager() {
  IRewardedAdManager* ads = nullptr;
  return ServiceAccessor::TryGet<IRewardedAdManager>(ads) && ads != nullptr;
}

engine::Task<bool> ShowRewardedAdAsync(std::string placement, std::string logPrefix) {
  IRewardedAdManager* ads = nullptr;
  if (!ServiceAccessor::TryGet<IRewardedAdManager>(ads) || ads == nullptr) co_return false;
  engine::TaskCompletionSource<bool> source;
  try {
    ads->ShowRewardedAd(placement, [source] { source.TrySetResult(true); }, [source] { source.TrySetResult(false); });
  } catch (const std::exception& e) {
    RLog::LogError(logPrefix + " ShowRewardedAd error: " + e.what());
    source.TrySetResult(false);
  }
  co_return co_await source.GetTask();
}

}  // namespace game
