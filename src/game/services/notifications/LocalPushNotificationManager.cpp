/*
 * Schedules the device's reminders when the application loses focus and clears them when focus
 * returns or start-up ends. Start-up polls until the save data is loaded and then empties the
 * tray; on focus loss three reminders are worked out from the stamina, the patrol time and the
 * clock, and pass through one sender that registers the channel first. The stamina reminder reads
 * a recovery time cached by a background load, with the default of 300 seconds in use until that
 * load ends. The methods that talk to the notifier catch what it throws, except
 * RegisterChannelOrThrow, which leaves that to its callers.
 */
#include "game/services/notifications/LocalPushNotificationManager.h"

#include <cmath>
#include <exception>
#include <optional>

#include "engine/platform/Prefs.h"
#include "engine/platform/VendorServices.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/meta/CurrencyDataAssets.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"

namespace game {

REGISTER_MANAGER(LocalPushNotificationManager);

namespace {
constexpr const char* PUSH_TABLE = "LocalizationTables";

std::string PushText(const char* key) { return LocalizationManager::GetLocalizedText(PUSH_TABLE, key); }
}  // namespace

engine::Task<> LocalPushNotificationManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  co_await BaseManager::InitializeAsync();
  saveDataManager = GetManager<SaveDataManager>();
  currencyManager = GetManager<CurrencyManager>();
  _resourceManager = GetManager<ResourceManager>();
  // Started without waiting, so start-up does not hang on the settings load. A reminder scheduled
  // before it ends uses the default recovery time.
  CacheStaminaSettingsAsync().Forget();
  if (saveDataManager == nullptr) {
    RLog::LogError("[LocalPushNotificationManager] SaveDataManager를 찾을 수 없어 푸쉬 알림을 초기화할 수 없습니다");
    co_return;
  }
  // The wait runs on unscaled time, so a game time scale of zero does not stop it. The manager can
  // be destroyed during a delay, hence the check before the save manager is touched again.
  while (!saveDataManager->IsDataLoaded()) {
    co_await engine::Delay(SAVE_DATA_POLL_MS, engine::DelayType::Unscaled);
    if (IsDestroyed()) co_return;
  }
  InitializePushNotifications();
}

void LocalPushNotificationManager::Start() { ManualInitializePushNotifications(); }

void LocalPushNotificationManager::ManualInitializePushNotifications() {
  // Does nothing while the save data is still loading. InitializeAsync clears the tray itself once
  // its poll succeeds, so an early Start loses nothing.
  if (saveDataManager != nullptr && saveDataManager->IsDataLoaded()) CancelAllNotifications();
}

engine::Task<> LocalPushNotificationManager::DelayedInitialization() {
  co_await engine::Delay(DELAYED_INITIALIZATION_MS, engine::DelayType::Unscaled);
  if (IsDestroyed()) co_return;
  ManualInitializePushNotifications();
}

void LocalPushNotificationManager::OnApplicationFocus(bool hasFocus) {
  BaseManager::OnApplicationFocus(hasFocus);
  if (hasFocus) {
    CancelDynamicNotifications();
  } else {
    ScheduleDynamicNotificationsOnAppExit();
  }
}

void LocalPushNotificationManager::CancelAllNotifications() {
  try {
    auto& notifier = engine::LocalNotifierServices::Notifier();
    notifier.CancelAllNotifications();
    notifier.CancelAllScheduledNotifications();
  } catch (...) {
  }
}

void LocalPushNotificationManager::CancelDynamicNotifications() {
  try {
    auto& notifier = engine::LocalNotifierServices::Notifier();
    notifier.CancelAllDisplayedNotifications();
    notifier.CancelAllScheduledNotifications();
  } catch (...) {
  }
}

void LocalPushNotificationManager::ScheduleDynamicNotificationsOnAppExit() {
  auto* time = GetManager<ServerTimeManager>();
  // Without a synchronised clock the method leaves before the cancel below, so reminders already
  // pending stay as they are.
  if (time == nullptr || !time->IsServerTimeSynced()) return;
  const int32_t enabled = engine::Prefs::Default().GetInt(NOTIFICATION_ENABLED_KEY, 1);
  // The cancel comes before the setting is tested: switching reminders off must also remove those
  // scheduled earlier, and a repeated focus loss must not pile up duplicates. A missing setting
  // reads as 1, which is on.
  CancelDynamicNotifications();
  if (enabled != 1) return;
  ScheduleStaminaFullNotification();
  SchedulePatrolFullNotification();
  ScheduleComebackNotification();
}

void LocalPushNotificationManager::ScheduleStaminaFullNotification() {
  if (currencyManager == nullptr) currencyManager = GetManager<CurrencyManager>();
  if (currencyManager == nullptr) return;
  const int32_t current = currencyManager->GetCurrency(ECurrencyType::Stamina);
  const int32_t maximum = currencyManager->MaxStamina();
  // Stamina at or above its maximum needs no reminder. The test also keeps the number of missing
  // points positive in the product below.
  if (current >= maximum) return;
  int32_t perPoint = DefaultRecoveryTimePerStaminaSeconds;
  if (_isStaminaRecoveryTimeCached) {
    perPoint = _cachedRecoveryTimePerStaminaSeconds;
  } else {
    // Asks for the load again and goes on with the default. If a load is already running, the call
    // returns at once.
    CacheStaminaSettingsAsync().Forget();
  }
  // With 300 seconds a point and 20 of 50 stamina, 30 points are missing: 300 x 30 = 9000 seconds,
  // so the reminder falls in two and a half hours. The product is taken in double, so it cannot
  // overflow 32 bits.
  const auto seconds = static_cast<double>(perPoint) * static_cast<double>(maximum - current);
  ScheduleSpecificNotification({}, PushText("push_stamina_full_title"), PushText("push_stamina_full_description"),
                               engine::DateTime::UtcNow().AddSeconds(seconds));
}

std::optional<int64_t> LocalPushNotificationManager::PatrolFullSeconds(double accumulatedHours, int32_t maxHours) {
  if (accumulatedHours >= static_cast<double>(maxHours)) return std::nullopt;
  // A patrol of 5.5 hours with a cap of 8 gives 2.5 x 3600 = 9000. Just under the cap, at 7.9999
  // hours, the 0.36 seconds left are cut to 0, which is still a value and not "none".
  return static_cast<int64_t>(std::trunc((static_cast<double>(maxHours) - accumulatedHours) * 3600.0));
}

void LocalPushNotificationManager::SchedulePatrolFullNotification() {
  // The reminder falls when the patrol reaches its cap; a full patrol (or none) needs none.
  PatrolManager* patrol = GetManager<PatrolManager>();
  if (patrol == nullptr) return;
  std::optional<int64_t> seconds;
  try {
    seconds = PatrolFullSeconds(patrol->GetAccumulatedTime().TotalHours(), patrol->MaxAccumulationHours());
  } catch (...) {
    return;  // the server clock is not synchronised yet
  }
  if (!seconds) return;
  ScheduleSpecificNotification({}, PushText("push_patrol_title"), PushText("push_patrol_des"),
                               engine::DateTime::UtcNow().AddSeconds(static_cast<double>(*seconds)));
}

void LocalPushNotificationManager::ScheduleComebackNotification() {
  ScheduleSpecificNotification({}, PushText("push_comeback_title"), PushText("push_comeback_description"),
                               engine::DateTime::UtcNow().AddHours(24.0));
}

// Lets a failure through on purpose, so that the two senders can tell it happened and drop their
// notification.
void LocalPushNotificationManager::RegisterChannelOrThrow(const char* id, const char* name, const char* description) {
  engine::NotificationChannel channel;
  channel.Id = id;
  channel.Name = name;
  channel.Description = description;
  engine::LocalNotifierServices::Notifier().RegisterChannel(channel);
}

void LocalPushNotificationManager::ScheduleSpecificNotification(const std::string&, const std::string& title,
                                                                const std::string& text, engine::DateTime fireTime) {
  try {
    RegisterChannelOrThrow(DYNAMIC_CHANNEL_ID, "Orvalin 동적 알림", "Orvalin 게임 상황별 알림");
  } catch (...) {
    // Nothing is sent when the channel could not be registered, since the notification would name
    // a channel that may not exist.
    return;
  }
  try {
    engine::LocalNotifierServices::Notifier().SendNotification({title, text, SMALL_ICON, LARGE_ICON, fireTime},
                                                                DYNAMIC_CHANNEL_ID);
  } catch (...) {
  }
}

void LocalPushNotificationManager::ScheduleNotification(const std::string&, const std::string& title,
                                                        const std::string& text, double pushTimeHours,
                                                        bool isFixedTime) {
  try {
    RegisterChannelOrThrow(DEFAULT_CHANNEL_ID, "Orvalin 알림", "Orvalin 게임 알림");
  } catch (...) {
    return;
  }
  const engine::DateTime now = engine::DateTime::UtcNow();
  // At 15:00 UTC on the 3rd, 9 hours give 09:00 on the 4th when fixed and 00:00 on the 4th when
  // not. A fixed time lands on the next UTC day even if that hour is still ahead today.
  const engine::DateTime fireTime =
      isFixedTime ? now.Date().AddDays(1.0).AddHours(pushTimeHours) : now.AddHours(pushTimeHours);
  try {
    engine::LocalNotifierServices::Notifier().SendNotification({title, text, SMALL_ICON, LARGE_ICON, fireTime},
                                                                DEFAULT_CHANNEL_ID);
  } catch (...) {
  }
}

void LocalPushNotificationManager::RequestNotificationPermission() {
  try {
    auto& notifier = engine::LocalNotifierServices::Notifier();
    if (!notifier.HasPermission(NOTIFICATION_PERMISSION)) notifier.RequestPermission(NOTIFICATION_PERMISSION);
  } catch (...) {
  }
}

engine::Task<> LocalPushNotificationManager::CacheStaminaSettingsAsync() {
  // Ends at once when the value is settled or a load is under way, so the callers may start this
  // as often as they like.
  if (_isStaminaRecoveryTimeCached || _isCachingStamina) co_return;
  _cachedRecoveryTimePerStaminaSeconds = DefaultRecoveryTimePerStaminaSeconds;
  if (_resourceManager == nullptr) {
    // With no resource manager there is nothing to load, and the default becomes the settled
    // value.
    _isStaminaRecoveryTimeCached = true;
    co_return;
  }
  _isCachingStamina = true;
  try {
    StaminaSettingDataSOAsset::RegisterAssetLoader();
    auto rows = co_await _resourceManager->LoadAllAsync<StaminaSettingDataSOAsset>(STAMINA_SETTING_FOLDER);
    for (const auto& row : rows) {
      if (!row || row->settingID != EStaminaSettingID::RECOVERY_TIME) continue;
      // A value below 1 is refused and the default kept, because zero would make the stamina
      // reminder due immediately. The first recovery row decides either way: the break follows
      // even a refused value.
      if (row->value >= 1) _cachedRecoveryTimePerStaminaSeconds = row->value;
      break;
    }
  } catch (...) {
  }
  _isCachingStamina = false;
  // Reached after a failed load too. The default then counts as settled, and later calls do not
  // try again.
  if (!IsDestroyed()) _isStaminaRecoveryTimeCached = true;
}

}  // namespace game
