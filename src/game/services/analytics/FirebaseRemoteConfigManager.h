#pragma once
// The remote configuration (a start-up manager, a scene component): read once from the
// remote-configuration service (engine::RemoteConfigServices) at start-up and held as typed
// values — the server base addresses, the maintenance flag and message, the web-log switch and a
// set of feature switches. When the service is unavailable or the fetch fails, the local
// fallbacks apply, so every value always has one. Nothing is written back or refreshed.
//
// GetServerUrl is the base address of every server request once this manager is initialised.
// An empty address configured on the service comes back empty; otherwise it only hands out an
// https address, or http to the loopback host, and anything else is logged once and the built-in
// address is used.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/util/Json.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class FirebaseRemoteConfigManager : public BaseManager {
 public:
  static constexpr const char* KEY_DEV_SERVER_URL = "dev_server_url";
  static constexpr const char* KEY_LIVE_SERVER_URL = "live_server_url";
  static constexpr const char* KEY_IS_MAINTENANCE = "is_maintenance";
  static constexpr const char* KEY_MAINTENANCE_MESSAGE = "maintenance_message";
  static constexpr const char* KEY_SEND_WEBLOG = "send_weblog";
  static constexpr const char* KEY_WEBLOG_URL = "weblog_url";
  static constexpr const char* KEY_REVIEW_POPUP = "review_popup";
  static constexpr const char* KEY_IS_FACEBOOK_ENABLED = "send_iap_log_for_meta";
  static constexpr const char* KEY_IS_FIREBASE_ENABLED = "send_iap_log_for_firebase";
  static constexpr const char* KEY_EQUIPMENT_PACKAGE_IOS = "equipmentpackage_ios";
  static constexpr const char* KEY_ARK_FORCE_CLOSE = "ark_force_close";
  static constexpr const char* KEY_COUPON_IOS_ENABLED = "ios_coupon_enabled";
  static constexpr const char* KEY_IS_RANKING_USER_DETAIL_POPUP_ENABLED = "is_ranking_user_detail_popup_enabled";
  static constexpr const char* KEY_LIMITED_PACKAGE_ENABLED = "limited_package_enabled";
  static constexpr const char* KEY_IS_RANKING_AGGREGATING = "is_ranking_aggregating";
  static constexpr const char* KEY_IS_HORDE_RANKING_AGGREGATING = "is_horde_ranking_aggregating";
  static constexpr const char* KEY_IS_RACE_TOWER_ENABLED = "is_race_tower_enabled";
  static constexpr const char* KEY_IS_RELIC_GACHA_ENABLED = "is_relic_gacha_enabled";
  static constexpr const char* KEY_IS_MINION_SHOP_ENABLED = "is_minion_shop_enabled";
  static constexpr const char* DEFAULT_MAINTENANCE_MESSAGE = "서버 점검 중입니다. 잠시 후 다시 시도해주세요.";
  static constexpr const char* FALLBACK_MAINTENANCE_MESSAGE = "maintenance_message";

  // The built-in addresses (build settings: the configured server, else the address that sends
  // nothing off the machine; see BaseServerService::ConfiguredBaseUrl).
  static std::string DEFAULT_LIVE_SERVER_URL();
  static std::string DEFAULT_DEV_SERVER_URL() { return DEFAULT_LIVE_SERVER_URL(); }

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  bool IsRemoteConfigFetched() const { return _isRemoteConfigFetched; }
  std::string DevServerUrl() const { return _devServerUrl.value_or(DEFAULT_DEV_SERVER_URL()); }
  std::string LiveServerUrl() const { return _serverUrl.value_or(DEFAULT_LIVE_SERVER_URL()); }
  // The live address in its safe form (see above).
  std::string GetServerUrl() const;
  bool IsMaintenance() const { return _isMaintenance; }
  const std::string& MaintenanceMessage() const { return _maintenanceMessage; }
  bool SendWeblog() const { return _sendWeblog; }
  const std::optional<std::string>& WeblogUrl() const { return _weblogUrl; }
  bool ReviewPopup() const { return _reviewPopup; }
  bool IsFacebookEnabled() const { return _isFacebookEnabled; }
  bool IsFirebaseEnabled() const { return _isFirebaseEnabled; }
  bool EquipmentPackageIos() const { return _equipmentPackageIos; }
  bool ArkForceClose() const { return _arkForceClose; }
  bool CouponIosEnabled() const { return _couponIosEnabled; }
  bool UserRankDetailPopupEnable() const { return _userRankDetailPopupEnable; }
  bool LimitedPackageEnabled() const { return _limitedPackageEnabled; }
  bool IsRankingAggregating() const { return _isRankingAggregating; }
  bool IsHordeRankingAggregating() const { return _isHordeRankingAggregating; }
  bool IsRaceTowerEnabled() const { return _isRaceTowerEnabled; }
  bool IsRelicGachaEnabled() const { return _isRelicGachaEnabled; }
  bool IsMinionShopEnabled() const { return _isMinionShopEnabled; }

  // The service's current value of any key, or `defaultValue` when the platform is unavailable,
  // nothing was fetched, or the lookup or conversion fails.
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  bool GetBool(const std::string& key, bool defaultValue) const;
  int64_t GetLong(const std::string& key, int64_t defaultValue) const;
  double GetDouble(const std::string& key, double defaultValue) const;

 protected:
  bool _isMaintenance = false;
  std::string _maintenanceMessage;
  std::optional<std::string> _serverUrl;  // "live_server_url"

 private:
  engine::Task<> InitializeFirebaseAsync();
  engine::Task<> SetRemoteConfigDefaultsAsync();
  engine::Task<bool> FetchAndActivateAsync();
  void LoadConfigValues();
  void SetDefaultValues();
  std::optional<engine::json::Json> Lookup(const std::string& key) const;
  // The converted value of a key, or the default (no fetch, no value, a failed conversion).
  template <class T, class Convert>
  T ReadOr(const std::string& key, T defaultValue, Convert convert) const;

  bool _isFirebaseInitialized = false;
  bool _isRemoteConfigFetched = false;
  std::optional<std::string> _devServerUrl;
  bool _sendWeblog = false;
  std::optional<std::string> _weblogUrl;
  bool _reviewPopup = false;
  bool _isFacebookEnabled = false;
  bool _isFirebaseEnabled = false;
  bool _equipmentPackageIos = false;
  bool _arkForceClose = false;
  bool _couponIosEnabled = true;
  bool _userRankDetailPopupEnable = false;
  bool _limitedPackageEnabled = true;
  bool _isRankingAggregating = false;
  bool _isHordeRankingAggregating = false;
  bool _isRaceTowerEnabled = true;
  bool _isRelicGachaEnabled = true;
  bool _isMinionShopEnabled = false;
};

}  // namespace game
