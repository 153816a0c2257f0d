/*
 * Turns the ad service's two callbacks into one awaited bool through a completion source that both
 * callbacks capture by copy, so the callbacks, the catch blocks and the awaiting coroutine all
 * work on the same pending result.
 */
#include "game/services/ads/RewardedAdTask.h"

#include <exception>

#include "engine/tasks/TaskCompletionSource.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/util/RLog.h"
#include "game/services/ads/IRewardedAdManager.h"

namespace game {

std::string RewardedAdErrorLog(std::string_view tag) {
  // Trailing spaces are trimmed so that exactly one separates tag and text: "[Shop] " and "[Shop]"
  // both give "[Shop] ShowRewardedAd error: ".
  std::string line(tag);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + " ShowRewardedAd error: ";
}

bool HasRewardedAdManager() {
  IRewardedAdManager* ads = nullptr;
  return ServiceAccessor::TryGet<IRewardedAdManager>(ads) && ads != nullptr;
}

engine::Task<bool> ShowRewardedAdAsync(std::string placement, std::string failureLog) {
  IRewardedAdManager* ads = nullptr;
  if (!ServiceAccessor::TryGet<IRewardedAdManager>(ads) || ads == nullptr) co_return false;
  engine::TaskCompletionSource<bool> source;
  try {
    ads->ShowRewardedAd(placement, [source] { source.TrySetResult(true); }, [source] { source.TrySetResult(false); });
  } catch (const std::exception& e) {
    RLog::LogError(failureLog + e.what());
    // If a callback already ran before the throw, its outcome stands.
    source.TrySetResult(false);
  } catch (...) {
    RLog::LogError(failureLog + "unknown error");
    source.TrySetResult(false);
  }
  co_return co_await source.GetTask();
}

}  // namespace game
