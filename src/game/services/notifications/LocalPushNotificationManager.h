#pragma once
// The reminders the game leaves in the device's notification tray while it is in the background
// (a lobby manager). Losing focus with a synchronised server clock replaces every pending reminder
// with a fresh set computed from the state of that moment: stamina full (recovery seconds x
// missing points), patrol rewards full (when a patrol manager exists) and a come-back reminder 24 h
// later, all on the dynamic channel; the local setting "NotificationEnabled" other than 1 leaves
// none. Gaining focus removes every notification of the game, the displayed ones included.
// Every call into the notification facility is guarded and never reaches the caller.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/util/DateTime.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class SaveDataManager;
class CurrencyManager;
class ResourceManager;

class LocalPushNotificationManager : public BaseManager {
 public:
  static constexpr int32_t DefaultRecoveryTimePerStaminaSeconds = 300;
  static constexpr const char* NOTIFICATION_ENABLED_KEY = "NotificationEnabled";
  static constexpr const char* DEFAULT_CHANNEL_ID = "orvalin_default_channel";
  static constexpr const char* DYNAMIC_CHANNEL_ID = "orvalin_dynamic_channel";
  static constexpr const char* SMALL_ICON = "icon_0";
  static constexpr const char* LARGE_ICON = "icon_1";
  static constexpr const char* NOTIFICATION_PERMISSION = "android.permission.POST_NOTIFICATIONS";
  static constexpr const char* STAMINA_SETTING_FOLDER = "ScriptableObjects/StaminaSettingData";
  // Start-up checks this often whether the save data has loaded (for as long as it takes).
  static constexpr int32_t SAVE_DATA_POLL_MS = 100;
  static constexpr int32_t DELAYED_INITIALIZATION_MS = 2000;

  engine::Task<> InitializeAsync() override;

  void InitializePushNotifications() { CancelAllNotifications(); }
  void CancelAllNotifications();
  void CancelDynamicNotifications();
  void ScheduleDynamicNotificationsOnAppExit();
  void ScheduleStaminaFullNotification();
  void SchedulePatrolFullNotification();
  void ScheduleComebackNotification();
  void ScheduleSpecificNotification(const std::string& id, const std::string& title, const std::string& text,
                                    engine::DateTime fireTime);
  // On the default channel: a fixed time is tomorrow 00:00 UTC plus the hours, else now plus them.
  void ScheduleNotification(const std::string& id, const std::string& title, const std::string& text,
                            double pushTimeHours, bool isFixedTime);
  void RequestNotificationPermission();
  // What the start hook does (every notification cancelled once the save data is loaded), on
  // demand or after 2000 ms of unscaled time.
  void ManualInitializePushNotifications();
  engine::Task<> DelayedInitialization();
  engine::Task<> CacheStaminaSettingsAsync();

  // Seconds until a patrol of `accumulatedHours` reaches `maxHours`, cut toward zero; none when full.
  static std::optional<int64_t> PatrolFullSeconds(double accumulatedHours, int32_t maxHours);

  int32_t CachedRecoveryTimePerStaminaSeconds() const { return _cachedRecoveryTimePerStaminaSeconds; }
  bool IsStaminaRecoveryTimeCached() const { return _isStaminaRecoveryTimeCached; }

 protected:
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void RegisterChannelOrThrow(const char* id, const char* name, const char* description);

  SaveDataManager* saveDataManager = nullptr;
  CurrencyManager* currencyManager = nullptr;
  ResourceManager* _resourceManager = nullptr;
  int32_t _cachedRecoveryTimePerStaminaSeconds = DefaultRecoveryTimePerStaminaSeconds;
  bool _isStaminaRecoveryTimeCached = false;
  bool _isCachingStamina = false;
};

}  // namespace game
