#pragma once
// The one gateway to rewarded video ads (a lobby manager, initialised at the first lobby entry and
// bound as IRewardedAdManager). A request either succeeds at once (a membership with ad
// removal), is refused (an ad in progress or closed less than MIN_AD_INTERVAL ago, no network, no
// ad ready) or shows an ad through the ad mediation service. Each request ends in exactly one
// outcome: the reward notification, a hidden notification after MIN_AD_WATCH_TIME of real time
// on screen, a display failure or the watchdog decides, whichever comes first. Failures run their
// callback inside the step that decides them; the success of a shown ad is delivered one frame
// after it is decided. While an ad is on screen the time scale is 0 and the audio listener is
// paused; both come back on every way out. One ad is kept loaded; failed loads are retried after
// 2^min(6, n) s. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/VendorServices.h"
#include "engine/tasks/Cancellation.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/services/ads/IRewardedAdManager.h"

namespace game {

class AppLovinManager : public BaseManager, public IRewardedAdManager {
 public:
  static constexpr float MIN_AD_INTERVAL = 1.0f;
  static constexpr float MIN_AD_WATCH_TIME = 10.0f;
  static constexpr float AD_CALLBACK_WATCHDOG_SEC = 300.0f;
  static constexpr int32_t MAX_RETRY_EXPONENT = 6;
  static constexpr const char* ADS_CONFIG = "Config/ads.json";

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  void ShowRewardedAd(const std::string& page, std::function<void()> onAdComplete,
                      std::function<void()> onAdFailed) override;
  // Cancels a scheduled reload, then asks the service for an ad of `adUnitId`.
  void LoadRewardedAd();

  // Invoked after every success, after the caller's own callback.
  engine::Event<> OnAdComplete;

  // Read from ADS_CONFIG at initialisation.
  std::string adUnitId;
  std::string sdkKey;
  int32_t retryAttempt = 0;

  bool IsShowingAd() const { return _isShowingAd; }
  bool IsGamePausedByAd() const { return _gamePausedByAd; }
  const std::string& AdPage() const { return _adPage; }
  // The delay of the reload scheduled last, in seconds (0 before any).
  float LastRetryDelaySeconds() const { return _lastRetryDelay; }

  // The retry delay after `attempt` consecutive failed loads: 2^min(6, attempt) seconds.
  static float RetryDelaySeconds(int32_t attempt);

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  void ReadSettings();
  void RegisterNotifications();
  void UnregisterNotifications();

  void OnRewardedAdLoadedEvent(const std::string& unit, const engine::AdInformation* info);
  void OnRewardedAdLoadFailedEvent(const std::string& unit, const engine::AdErrorInfo& error);
  void OnRewardedAdDisplayedEvent(const std::string& unit, const engine::AdInformation* info);
  void OnRewardedAdFailedToDisplayEvent(const std::string& unit, const engine::AdErrorInfo& error,
                                        const engine::AdInformation* info);
  void OnRewardedAdClickedEvent(const std::string& unit, const engine::AdInformation* info);
  void OnRewardedAdRevenuePaidEvent(const std::string& unit, const engine::AdInformation* info);
  void OnRewardedAdHiddenEvent(const std::string& unit, const engine::AdInformation* info);
  void OnRewardedAdReceivedRewardEvent(const std::string& unit, const engine::AdInformation* info);

  void InvokeAdFailure(const std::function<void()>& onAdFailed);
  void SettleRewardSuccess(const std::string& networkName, const std::string& dspName, const std::string& creativeId);
  engine::Task<> ProcessRewardCallbackAsync(std::function<void()> onAdComplete, std::string page,
                                            std::string networkName, std::string dspName, std::string creativeId);
  void FinalizeAdSession();
  void SaveAndPauseGame();
  void RestoreGamePauseState();
  void StartCallbackWatchdog();
  void CancelWatchdog();
  engine::Task<> RunCallbackWatchdogAsync(engine::CancellationToken token);
  void RecoverFromStuckAdLock(const std::string& reason);
  void ScheduleReload(float seconds);
  engine::Task<> RunScheduledReloadAsync(int32_t milliseconds, engine::CancellationToken token);
  // Seconds the ad has been on screen: from displayed to hidden, or to now while it is shown.
  float SecondsOnScreen() const;
  static float Now();

  std::function<void()> _cachingAdComplete;
  std::function<void()> _cachingAdFailed;
  std::string _adPage;
  bool _rewardReceived = false;
  bool _rewardSettled = false;
  float _adStartTime = 0.0f;
  float _adHiddenTime = 0.0f;
  bool _isShowingAd = false;
  float _lastAdEndTime = 0.0f;
  bool _pauseDuringAd = false;
  float _adPauseStartTime = 0.0f;
  float _savedTimeScale = 1.0f;
  bool _savedAudioPause = false;
  bool _gamePausedByAd = false;
  bool _notificationsRegistered = false;
  bool _boundAsAdService = false;
  float _lastRetryDelay = 0.0f;
  std::unique_ptr<engine::CancellationTokenSource> _watchdogCts;
  std::unique_ptr<engine::CancellationTokenSource> _reloadCts;
};

}  // namespace game
