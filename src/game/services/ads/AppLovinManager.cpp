#include "game/services/ads/AppLovinManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetPath.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/DataDirectory.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/server/ServerManager.h"
#include "game/services/analytics/AirBridgeMMPController.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/ui/core/ToastManager.h"

namespace game {

REGISTER_MANAGER(AppLovinManager);

namespace {

constexpr const char* ADS_TAG = "[AppLovinManager] ";

// The localised text of a toast key, or the Korean fallback while the table has no entry.
std::string AdToastText(const char* key, const char* fallback) {
  const std::string text = LocalizationManager::GetLocalizedText(key);
  return text.empty() || text == key ? std::string(fallback) : text;
}

std::string AdTextOr(const engine::AdInformation* info, std::string engine::AdInformation::*field,
                     const char* missing) {
  if (info == nullptr || (info->*field).empty()) return missing;
  return info->*field;
}

AdInfo ToAttributionAdInfo(const engine::AdInformation& info) {
  AdInfo out;
  out.NetworkName = info.NetworkName;
  out.NetworkPlacement = info.NetworkPlacement;
  out.Placement = info.Placement;
  out.AdUnitIdentifier = info.AdUnitIdentifier;
  out.CreativeIdentifier = info.CreativeIdentifier;
  out.DspName = info.DspName;
  out.Revenue = info.Revenue;
  out.CountryCode = engine::RewardedAdServices::Provider().CountryCode();
  return out;
}

void PublishAdWatched(const std::string& placement, bool successful) {
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  AdWatchedEventData data;
  data.AdPlacement = placement;
  data.IsSuccessful = successful;
  broker->PublishSafe(data);
}

AirBridgeMMPController* FindAttribution() {
  AirBridgeMMPController* controller = nullptr;
  ServiceAccessor::TryGet<AirBridgeMMPController>(controller);
  return controller;
}

}  // namespace

float AppLovinManager::Now() { return engine::Time::realtimeSinceStartup(); }

float AppLovinManager::RetryDelaySeconds(int32_t attempt) {
  return std::pow(2.0f, static_cast<float>(std::min(MAX_RETRY_EXPONENT, std::max(0, attempt))));
}

void AppLovinManager::ReadSettings() {
  const auto text = engine::ReadWholeFile(engine::DefaultAssetsRoot() / ADS_CONFIG);
  auto json = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
  if (!json.is_object()) {
    RLog::LogError(std::string(ADS_TAG) + "광고 설정을 읽을 수 없습니다: " + ADS_CONFIG);
    return;
  }
  sdkKey = json.value("sdkKey", std::string());
  adUnitId = json.value("rewardedAdUnitId", std::string());
  if (auto it = json.find("standInWatchSeconds"); it != json.end() && it->is_number()) {
    engine::RewardedAdServices::StandIn().desktopWatchSeconds = it->get<float>();
  }
}

engine::Task<> AppLovinManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  ReadSettings();
  RegisterNotifications();
  try {
    engine::RewardedAdServices::Provider().Initialize(sdkKey);
  } catch (...) {
    RLog::LogError(std::string(ADS_TAG) + "초기화 실패: " + RLog::MessageOf(std::current_exception()));
  }
  pellum::MainInstaller::Bind<IRewardedAdManager>(this);
  _boundAsAdService = true;
  co_await BaseManager::InitializeAsync();
}

void AppLovinManager::Cleanup() {
  if (_boundAsAdService) {
    IRewardedAdManager* bound = nullptr;
    if (pellum::MainInstaller::TryResolve<IRewardedAdManager>(bound) && bound == this)
      pellum::MainInstaller::Clean<IRewardedAdManager>();
    _boundAsAdService = false;
  }
  UnregisterNotifications();
  CancelWatchdog();
  if (_reloadCts) _reloadCts->Cancel();
  _reloadCts.reset();
  RestoreGamePauseState();
  BaseManager::Cleanup();
}

void AppLovinManager::RegisterNotifications() {
  engine::RewardedAdNotifications n;
  n.initialized = [this] { LoadRewardedAd(); };
  n.loaded = [this](const std::string& unit, const engine::AdInformation* info) { OnRewardedAdLoadedEvent(unit, info); };
  n.loadFailed = [this](const std::string& unit, const engine::AdErrorInfo& error) {
    OnRewardedAdLoadFailedEvent(unit, error);
  };
  n.displayed = [this](const std::string& unit, const engine::AdInformation* info) {
    OnRewardedAdDisplayedEvent(unit, info);
  };
  n.displayFailed = [this](const std::string& unit, const engine::AdErrorInfo& error, const engine::AdInformation* info) {
    OnRewardedAdFailedToDisplayEvent(unit, error, info);
  };
  n.clicked = [this](const std::string& unit, const engine::AdInformation* info) { OnRewardedAdClickedEvent(unit, info); };
  n.revenuePaid = [this](const std::string& unit, const engine::AdInformation* info) {
    OnRewardedAdRevenuePaidEvent(unit, info);
  };
  n.hidden = [this](const std::string& unit, const engine::AdInformation* info) { OnRewardedAdHiddenEvent(unit, info); };
  n.receivedReward = [this](const std::string& unit, const engine::AdInformation* info) {
    OnRewardedAdReceivedRewardEvent(unit, info);
  };
  engine::RewardedAdServices::Provider().SetNotifications(std::move(n));
  _notificationsRegistered = true;
}

void AppLovinManager::UnregisterNotifications() {
  if (!_notificationsRegistered) return;
  _notificationsRegistered = false;
  try {
    engine::RewardedAdServices::Provider().SetNotifications({});
  } catch (...) {
  }
}

// ---- loading ----

void AppLovinManager::LoadRewardedAd() {
  if (_reloadCts) _reloadCts->Cancel();
  _reloadCts.reset();
  try {
    engine::RewardedAdServices::Provider().LoadRewardedAd(adUnitId);
  } catch (...) {
    RLog::LogError(std::string(ADS_TAG) + "광고 로드 요청 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void AppLovinManager::ScheduleReload(float seconds) {
  if (_reloadCts) _reloadCts->Cancel();
  _reloadCts = std::make_unique<engine::CancellationTokenSource>();
  _lastRetryDelay = seconds;
  RunScheduledReloadAsync(static_cast<int32_t>(seconds * 1000.0f), _reloadCts->Token()).Forget();
}

engine::Task<> AppLovinManager::RunScheduledReloadAsync(int32_t milliseconds, engine::CancellationToken token) {
  try {
    co_await engine::Delay(milliseconds, engine::DelayType::Realtime, token);
  } catch (const engine::OperationCanceled&) {
    co_return;
  }
  if (IsDestroyed() || token.IsCancellationRequested()) co_return;
  LoadRewardedAd();
}

void AppLovinManager::OnRewardedAdLoadedEvent(const std::string&, const engine::AdInformation*) { retryAttempt = 0; }

void AppLovinManager::OnRewardedAdLoadFailedEvent(const std::string&, const engine::AdErrorInfo&) {
  ++retryAttempt;
  ScheduleReload(RetryDelaySeconds(retryAttempt));
}

// ---- requests ----

void AppLovinManager::ShowRewardedAd(const std::string& page, std::function<void()> onAdComplete,
                                     std::function<void()> onAdFailed) {
  // A refused request leaves the page of the ad in progress alone.
  const bool coolingDown = _lastAdEndTime > 0.0f && Now() - _lastAdEndTime < MIN_AD_INTERVAL;
  if (_isShowingAd || coolingDown) {
    if (onAdFailed) onAdFailed();
    return;
  }
  _adPage = page;

  if (!ServerManager::HasConnectedNetwork()) {
    ToastManager::ShowToast(AdToastText("ad_network_required", "인터넷 연결을 확인해주세요"));
    InvokeAdFailure(onAdFailed);
    return;
  }

  MembershipManager* membership = nullptr;
  ServiceAccessor::TryGet<MembershipManager>(membership);
  if (membership != nullptr && membership->HasAdRemoval()) {
    if (onAdComplete) onAdComplete();
    OnAdComplete.Invoke();
    AnalyticsEventParams event("ad_" + page + "_membership");
    event.WithAirbridgeAction("ad_membership")
        .WithParameter("is_membership", true)
        .WithParameter("ad_skipped", true)
        .WithParameter("dsp_name", std::string("none"))
        .WithParameter("creative_identifier", std::string("none"))
        .WithServerEnabled();
    AnalyticsEventLogger::LogEvent(event);
    PublishAdWatched({}, true);
    return;
  }

  bool ready = false;
  try {
    ready = engine::RewardedAdServices::Provider().IsRewardedAdReady(adUnitId);
  } catch (...) {
    RLog::LogError(std::string(ADS_TAG) + "광고 준비 상태 확인 실패: " + RLog::MessageOf(std::current_exception()));
  }
  if (ready) {
    _cachingAdComplete = std::move(onAdComplete);
    _cachingAdFailed = std::move(onAdFailed);
    _rewardReceived = false;
    _rewardSettled = false;
    _adStartTime = 0.0f;
    _adHiddenTime = 0.0f;
    _isShowingAd = true;
    try {
      engine::RewardedAdServices::Provider().ShowRewardedAd(adUnitId);
    } catch (...) {
      RLog::LogError(std::string(ADS_TAG) + "광고 표시 요청 실패: " + RLog::MessageOf(std::current_exception()));
    }
    StartCallbackWatchdog();
    return;
  }

  ToastManager::ShowToast(AdToastText("ad_not_ready", "광고가 준비되지 않았습니다. 잠시 후 다시 시도해주세요."));
  LoadRewardedAd();
  InvokeAdFailure(onAdFailed);
}

void AppLovinManager::InvokeAdFailure(const std::function<void()>& onAdFailed) {
  if (onAdFailed) onAdFailed();
  PublishAdWatched(_adPage, false);
  _cachingAdComplete = nullptr;
  _cachingAdFailed = nullptr;
}

// ---- holding the game ----

void AppLovinManager::SaveAndPauseGame() {
  if (_gamePausedByAd) return;
  _savedTimeScale = engine::Time::timeScale();
  engine::AudioSystem& audio = engine::AudioSystem::Current();
  _savedAudioPause = audio.listenerPaused();
  engine::Time::SetTimeScale(0.0f);
  audio.SetListenerPaused(true);
  _gamePausedByAd = true;
}

void AppLovinManager::RestoreGamePauseState() {
  if (!_gamePausedByAd) return;
  _gamePausedByAd = false;
  engine::Time::SetTimeScale(_savedTimeScale);
  engine::AudioSystem::Current().SetListenerPaused(_savedAudioPause);
}

// ---- outcomes ----

float AppLovinManager::SecondsOnScreen() const {
  if (_adStartTime <= 0.0f) return 0.0f;
  const float end = _adHiddenTime > 0.0f ? _adHiddenTime : Now();
  return end - _adStartTime;
}

void AppLovinManager::SettleRewardSuccess(const std::string& networkName, const std::string& dspName,
                                          const std::string& creativeId) {
  if (_rewardSettled) return;
  _rewardSettled = true;
  RestoreGamePauseState();
  ProcessRewardCallbackAsync(_cachingAdComplete, _adPage, networkName, dspName, creativeId).Forget();
  FinalizeAdSession();
}

engine::Task<> AppLovinManager::ProcessRewardCallbackAsync(std::function<void()> onAdComplete, std::string page,
                                                           std::string networkName, std::string dspName,
                                                           std::string creativeId) {
  co_await engine::NextFrame();
  try {
    if (onAdComplete) onAdComplete();
    if (!IsDestroyed()) OnAdComplete.Invoke();
    AnalyticsEventParams event("ad_" + page);
    event.WithAirbridgeAction("ad")
        .WithParameter("is_membership", false)
        .WithParameter("ad_skipped", false)
        .WithParameter("network_name", networkName)
        .WithParameter("dsp_name", dspName)
        .WithParameter("creative_identifier", creativeId)
        .WithServerEnabled();
    AnalyticsEventLogger::LogEvent(event);
    PublishAdWatched({}, true);
  } catch (...) {
    RLog::LogError(std::string(ADS_TAG) + "보상 콜백 처리 중 예외 - 보상 지급 실패 가능 " + "(page=" + page +
                   "): " + RLog::MessageOf(std::current_exception()));
  }
}

void AppLovinManager::FinalizeAdSession() {
  if (!_isShowingAd) return;
  CancelWatchdog();
  RestoreGamePauseState();
  _cachingAdComplete = nullptr;
  _cachingAdFailed = nullptr;
  _isShowingAd = false;
  _pauseDuringAd = false;
  _lastAdEndTime = Now();
  LoadRewardedAd();
}

// ---- notifications of a shown ad ----

void AppLovinManager::OnRewardedAdDisplayedEvent(const std::string&, const engine::AdInformation*) {
  _adStartTime = Now();
  SaveAndPauseGame();
}

void AppLovinManager::OnRewardedAdReceivedRewardEvent(const std::string&, const engine::AdInformation* info) {
  _rewardReceived = true;
  SettleRewardSuccess(AdTextOr(info, &engine::AdInformation::NetworkName, "unknown"),
                      AdTextOr(info, &engine::AdInformation::DspName, "unknown"),
                      AdTextOr(info, &engine::AdInformation::CreativeIdentifier, "unknown"));
}

void AppLovinManager::OnRewardedAdHiddenEvent(const std::string&, const engine::AdInformation* info) {
  try {
    RestoreGamePauseState();
    if (_rewardSettled) {
      FinalizeAdSession();
      return;
    }
    if (_isShowingAd && _adHiddenTime <= 0.0f) _adHiddenTime = Now();
    if (_adStartTime > 0.0f && SecondsOnScreen() >= MIN_AD_WATCH_TIME) {
      SettleRewardSuccess(AdTextOr(info, &engine::AdInformation::NetworkName, "unknown"),
                          AdTextOr(info, &engine::AdInformation::DspName, "unknown"),
                          AdTextOr(info, &engine::AdInformation::CreativeIdentifier, "unknown"));
      return;
    }
    // Too short for the reward: the ad stays in progress for a late reward or the watchdog.
    LoadRewardedAd();
  } catch (...) {
    RLog::LogError(std::string(ADS_TAG) + "OnRewardedAdHiddenEvent 처리 중 오류: " +
                   RLog::MessageOf(std::current_exception()));
  }
}

void AppLovinManager::OnRewardedAdFailedToDisplayEvent(const std::string& unit, const engine::AdErrorInfo& error,
                                                       const engine::AdInformation* info) {
  try {
    CancelWatchdog();
    const std::string code = std::to_string(error.Code);
    RLog::LogError(std::string(ADS_TAG) + "광고 표시 실패: " + error.Message + " (Code: " + code + ")");
    RLog::LogError(std::string(ADS_TAG) + "광고 표시 실패 상세 정보:");
    RLog::LogError("  - Page: " + _adPage);
    RLog::LogError("  - Error Code: " + code);
    RLog::LogError("  - Error Message: " + error.Message);
    RLog::LogError("  - Network Name: " + (info != nullptr ? info->NetworkName : std::string()));
    RLog::LogError("  - Placement: " + (info != nullptr ? info->Placement : std::string()));
    RLog::LogError("  - Ad Unit ID: " + unit);
    RLog::LogError("  - Retry Attempt: " + std::to_string(retryAttempt));
    RLog::LogError(std::string("  - Has Network: ") + (ServerManager::HasConnectedNetwork() ? "True" : "False"));
    ToastManager::ShowToast(AdToastText("ad_load_failed", "광고를 불러올 수 없습니다. 잠시 후 다시 시도해주세요."));

    AnalyticsEventParams event("ad_failed_" + _adPage);
    event.WithAirbridgeAction("ad_failed")
        .WithAirbridgeCategory("ad_impression")
        .WithParameter("error_code", error.Code)
        .WithParameter("error_message", error.Message.empty() ? std::string("unknown") : error.Message)
        .WithParameter("network_name", AdTextOr(info, &engine::AdInformation::NetworkName, "unknown"))
        .WithParameter("placement", AdTextOr(info, &engine::AdInformation::Placement, "unknown"))
        .WithParameter("page", _adPage.empty() ? std::string("unknown") : _adPage)
        .WithParameter("retry_attempt", retryAttempt)
        .WithParameter("dsp_name", AdTextOr(info, &engine::AdInformation::DspName, "unknown"))
        .WithParameter("creative_identifier", AdTextOr(info, &engine::AdInformation::CreativeIdentifier, "unknown"))
        .WithServerEnabled();
    AnalyticsEventLogger::LogEvent(event);

    RestoreGamePauseState();
    if (!_rewardSettled) {
      _rewardSettled = true;
      InvokeAdFailure(_cachingAdFailed);
    }
  } catch (...) {
    RLog::LogError(std::string(ADS_TAG) + "OnRewardedAdFailedToDisplayEvent 처리 중 오류: " +
                   RLog::MessageOf(std::current_exception()));
  }
  FinalizeAdSession();
}

void AppLovinManager::OnRewardedAdClickedEvent(const std::string&, const engine::AdInformation* info) {
  if (info == nullptr) return;
  try {
    if (AirBridgeMMPController* attribution = FindAttribution()) {
      const AdInfo converted = ToAttributionAdInfo(*info);
      attribution->TrackAdClick(&converted);
    }
  } catch (...) {
    RLog::LogError(std::string(ADS_TAG) + "OnRewardedAdClickedEvent 처리 중 오류: " +
                   RLog::MessageOf(std::current_exception()));
  }
}

void AppLovinManager::OnRewardedAdRevenuePaidEvent(const std::string& unit, const engine::AdInformation* info) {
  if (info == nullptr) return;
  try {
    const std::string format = info->AdFormat.empty() ? std::string("rewarded") : info->AdFormat;
    engine::AnalyticsServices::Analytics().LogEvent(
        "ad_reward", {{"ad_platform", "AppLovin"},
                      {"ad_source", info->NetworkName},
                      {"ad_unit_name", info->AdUnitIdentifier},
                      {"ad_format", format},
                      {"value", AnalyticsValueText(AnalyticsValue(info->Revenue))},
                      {"currency", "USD"}});
    AnalyticsEventParams event("airbridge.adImpression");
    event.WithAirbridgeCategory("airbridge.adImpression")
        .WithParameter("ad_unit_id", unit)
        .WithParameter("page", _adPage)
        .WithParameter("network_name", info->NetworkName)
        .WithParameter("ad_format", format)
        .WithParameter("revenue", info->Revenue)
        .WithParameter("currency", std::string("USD"))
        .WithParameter("dsp_name", info->DspName)
        .WithParameter("creative_identifier", info->CreativeIdentifier)
        .SetSendToFirebase(false)
        .WithServerEnabled();
    AnalyticsEventLogger::LogEvent(event);
    if (AirBridgeMMPController* attribution = FindAttribution()) {
      const AdInfo converted = ToAttributionAdInfo(*info);
      attribution->TrackAdImpression(&converted);
    }
  } catch (...) {
    RLog::LogError(std::string(ADS_TAG) + "OnRewardedAdRevenuePaidEvent 처리 중 오류: " +
                   RLog::MessageOf(std::current_exception()));
  }
}

// ---- watchdog ----

void AppLovinManager::CancelWatchdog() {
  if (_watchdogCts) _watchdogCts->Cancel();
  _watchdogCts.reset();
}

void AppLovinManager::StartCallbackWatchdog() {
  CancelWatchdog();
  _watchdogCts = std::make_unique<engine::CancellationTokenSource>();
  RunCallbackWatchdogAsync(_watchdogCts->Token()).Forget();
}

engine::Task<> AppLovinManager::RunCallbackWatchdogAsync(engine::CancellationToken token) {
  try {
    co_await engine::Delay(static_cast<int32_t>(AD_CALLBACK_WATCHDOG_SEC * 1000.0f), engine::DelayType::Realtime, token);
  } catch (const engine::OperationCanceled&) {
    co_return;
  }
  if (IsDestroyed() || token.IsCancellationRequested()) co_return;
  try {
    if (!_isShowingAd) co_return;
    RLog::LogError(std::string(ADS_TAG) + "Watchdog: " + std::to_string(static_cast<int32_t>(AD_CALLBACK_WATCHDOG_SEC)) +
                   "s 내 콜백 미발화 → 강제 복구");
    RecoverFromStuckAdLock("watchdog_timeout");
  } catch (...) {
    RLog::LogError(std::string(ADS_TAG) + "Watchdog 처리 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

void AppLovinManager::RecoverFromStuckAdLock(const std::string& reason) {
  if (!_isShowingAd) return;
  const std::string page = _adPage.empty() ? std::string("unknown") : _adPage;
  const bool postReward = _rewardSettled || _rewardReceived;
  if (!_rewardSettled) {
    _rewardSettled = true;
    // Only the time the ad was on screen counts, not the wait for the watchdog.
    if (_rewardReceived || (_adStartTime > 0.0f && SecondsOnScreen() >= MIN_AD_WATCH_TIME)) {
      ProcessRewardCallbackAsync(_cachingAdComplete, page, "unknown", "unknown", "unknown").Forget();
    } else {
      InvokeAdFailure(_cachingAdFailed);
    }
  }
  FinalizeAdSession();
  AnalyticsEventParams event("ad_recovered");
  event.WithAirbridgeAction("ad_recovered")
      .WithParameter("reason", postReward ? reason + "_post_reward" : reason)
      .WithParameter("page", page)
      .WithServerEnabled();
  AnalyticsEventLogger::LogEvent(event);
}

// ---- application ----

void AppLovinManager::OnApplicationPause(bool paused) {
  BaseManager::OnApplicationPause(paused);
  if (paused && _isShowingAd) {
    _pauseDuringAd = true;
    _adPauseStartTime = Now();
  }
}

}  // namespace game
