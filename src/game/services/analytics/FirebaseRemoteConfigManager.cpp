/*
 * Loads the remote settings once at start-up into typed fields, with built-in values to fall back
 * on. InitializeAsync checks the platform, registers the defaults, then fetches and activates, and
 * LoadConfigValues copies the result into the fields. If the platform is unavailable, the fetch
 * fails or a value cannot be converted, SetDefaultValues steps in. The generic getters do not use
 * those fields: they query the source on each call, and only while both state flags are set.
 */
#include "game/services/analytics/FirebaseRemoteConfigManager.h"

#include "engine/net/HttpClient.h"
#include "engine/platform/VendorServices.h"
#include "engine/util/Format.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/server/services/BaseServerService.h"

namespace game {

REGISTER_MANAGER(FirebaseRemoteConfigManager);

namespace {
constexpr const char* REMOTE_CONFIG_TAG = "[FirebaseRemoteConfigManager] ";
}

std::string FirebaseRemoteConfigManager::DEFAULT_LIVE_SERVER_URL() { return BaseServerService::ConfiguredBaseUrl(); }

engine::Task<> FirebaseRemoteConfigManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  co_await InitializeFirebaseAsync();
  if (_isFirebaseInitialized) {
    co_await SetRemoteConfigDefaultsAsync();
    const bool fetched = co_await FetchAndActivateAsync();
    // A failed fetch is not an error for the caller: start-up continues on the built-in values,
    // just as it does when the platform is unavailable.
    if (!fetched) SetDefaultValues();
  } else {
    SetDefaultValues();
  }
  co_await BaseManager::InitializeAsync();
}

void FirebaseRemoteConfigManager::Cleanup() {
  if (!IsInitialized()) return;
  // With these flags down the generic getters return the caller's default, while the typed fields
  // keep what they last held.
  _isFirebaseInitialized = false;
  _isRemoteConfigFetched = false;
  BaseManager::Cleanup();
}

engine::Task<> FirebaseRemoteConfigManager::InitializeFirebaseAsync() {
  try {
    const std::string status = engine::RemoteConfigServices::Source().CheckDependencies();
    // Only this exact status counts as usable; any other text is logged and leads to the built-in
    // values.
    _isFirebaseInitialized = status == "Available";
    if (!_isFirebaseInitialized) {
      RLog::LogError(engine::Format(std::string(REMOTE_CONFIG_TAG) + "Firebase 의존성 확인 실패: {0}", status));
    }
  } catch (...) {
    RLog::LogError(std::string(REMOTE_CONFIG_TAG) + "Firebase 초기화 예외: " + RLog::MessageOf(std::current_exception()));
    _isFirebaseInitialized = false;
  }
  co_return;
}

// Runs before the fetch. A failure here is logged and goes no further, so the fetch is still
// attempted.
engine::Task<> FirebaseRemoteConfigManager::SetRemoteConfigDefaultsAsync() {
  try {
    // The pairs form a JSON object keyed by setting name. A switch's default also appears as the
    // fallback in LoadConfigValues, and for many in SetDefaultValues and the field initialisers
    // too, so a change has to be made in each: the iOS coupon switch, for example, is true in all
    // four.
    engine::json::Json defaults = {
        {KEY_DEV_SERVER_URL, DEFAULT_DEV_SERVER_URL()},
        {KEY_LIVE_SERVER_URL, DEFAULT_LIVE_SERVER_URL()},
        {KEY_IS_MAINTENANCE, false},
        {KEY_MAINTENANCE_MESSAGE, DEFAULT_MAINTENANCE_MESSAGE},
        {KEY_SEND_WEBLOG, false},
        {KEY_WEBLOG_URL, ""},
        {KEY_REVIEW_POPUP, false},
        {KEY_IS_FACEBOOK_ENABLED, false},
        {KEY_IS_FIREBASE_ENABLED, false},
        {KEY_EQUIPMENT_PACKAGE_IOS, false},
        {KEY_ARK_FORCE_CLOSE, false},
        {KEY_COUPON_IOS_ENABLED, true},
        {KEY_IS_RANKING_USER_DETAIL_POPUP_ENABLED, false},
        {KEY_LIMITED_PACKAGE_ENABLED, true},
        {KEY_IS_RANKING_AGGREGATING, false},
        {KEY_IS_HORDE_RANKING_AGGREGATING, false},
        {KEY_IS_RACE_TOWER_ENABLED, true},
        {KEY_IS_RELIC_GACHA_ENABLED, true},
        {KEY_IS_MINION_SHOP_ENABLED, false},
    };
    engine::RemoteConfigServices::Source().SetDefaults(defaults);
  } catch (...) {
    RLog::LogError(std::string(REMOTE_CONFIG_TAG) + "Remote Config 기본값 설정 예외: " + RLog::MessageOf(std::current_exception()));
  }
  co_return;
}

engine::Task<bool> FirebaseRemoteConfigManager::FetchAndActivateAsync() {
  if (!_isFirebaseInitialized) co_return false;
  try {
    auto& source = engine::RemoteConfigServices::Source();
    if (!source.Fetch()) co_return false;
    // Activation comes before the load, because LoadConfigValues reads back through the same
    // source.
    source.Activate();
    // LoadConfigValues catches its own failures, so the fetch still counts as successful when a
    // bad value sent the fields back to the built-in ones.
    LoadConfigValues();
    _isRemoteConfigFetched = true;
    co_return true;
  } catch (...) {
    RLog::LogError(std::string(REMOTE_CONFIG_TAG) + "Remote Config 페치 예외: " + RLog::MessageOf(std::current_exception()));
    co_return false;
  }
}

namespace {
// A value of the service in the property's type; a value of another type throws.
std::string AsText(const engine::json::Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return {};
  // Other kinds become their JSON text, so the number 5 gives "5".
  return v.dump();
}
// Accepts a few exact spellings: "True" and "1" are true and an empty text is false, but "TRUE" or
// "yes" matches nothing and throws. A number is true unless it is zero, and null throws.
bool AsBool(const engine::json::Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == "true" || s == "True" || s == "1") return true;
    if (s == "false" || s == "False" || s == "0" || s.empty()) return false;
  }
  if (v.is_number()) return v.get<double>() != 0.0;
  throw std::invalid_argument("not a boolean: " + v.dump());
}
}  // namespace

std::optional<engine::json::Json> FirebaseRemoteConfigManager::Lookup(const std::string& key) const {
  return engine::RemoteConfigServices::Source().GetValue(key);
}

void FirebaseRemoteConfigManager::LoadConfigValues() {
  try {
    // A missing key stays absent, which lets the address accessors supply the built-in one; an
    // empty text counts as present and is kept.
    auto text = [&](const char* key) -> std::optional<std::string> {
      auto v = Lookup(key);
      if (!v) return std::nullopt;
      return AsText(*v);
    };
    auto flag = [&](const char* key, bool fallback) {
      auto v = Lookup(key);
      // The fallback covers only a missing key. A value that AsBool rejects throws out of the
      // whole load.
      return v ? AsBool(*v) : fallback;
    };
    _devServerUrl = text(KEY_DEV_SERVER_URL);
    _serverUrl = text(KEY_LIVE_SERVER_URL);
    _isMaintenance = flag(KEY_IS_MAINTENANCE, false);
    _maintenanceMessage = text(KEY_MAINTENANCE_MESSAGE).value_or(DEFAULT_MAINTENANCE_MESSAGE);
    _sendWeblog = flag(KEY_SEND_WEBLOG, false);
    _weblogUrl = text(KEY_WEBLOG_URL);
    _reviewPopup = flag(KEY_REVIEW_POPUP, false);
    _isFacebookEnabled = flag(KEY_IS_FACEBOOK_ENABLED, false);
    _isFirebaseEnabled = flag(KEY_IS_FIREBASE_ENABLED, false);
    _equipmentPackageIos = flag(KEY_EQUIPMENT_PACKAGE_IOS, false);
    _arkForceClose = flag(KEY_ARK_FORCE_CLOSE, false);
    _couponIosEnabled = flag(KEY_COUPON_IOS_ENABLED, true);
    _userRankDetailPopupEnable = flag(KEY_IS_RANKING_USER_DETAIL_POPUP_ENABLED, false);
    _limitedPackageEnabled = flag(KEY_LIMITED_PACKAGE_ENABLED, true);
    _isRankingAggregating = flag(KEY_IS_RANKING_AGGREGATING, false);
    _isHordeRankingAggregating = flag(KEY_IS_HORDE_RANKING_AGGREGATING, false);
    _isRaceTowerEnabled = flag(KEY_IS_RACE_TOWER_ENABLED, true);
    _isRelicGachaEnabled = flag(KEY_IS_RELIC_GACHA_ENABLED, true);
    _isMinionShopEnabled = flag(KEY_IS_MINION_SHOP_ENABLED, false);
  } catch (...) {
    RLog::LogError(std::string(REMOTE_CONFIG_TAG) + "Config 값 로드 예외: " + RLog::MessageOf(std::current_exception()));
    // One bad value undoes settings already read: if is_maintenance was true and
    // is_race_tower_enabled then holds "maybe", the maintenance flag ends up false.
    SetDefaultValues();
  }
}

void FirebaseRemoteConfigManager::SetDefaultValues() {
  _devServerUrl = DEFAULT_DEV_SERVER_URL();
  _serverUrl = DEFAULT_LIVE_SERVER_URL();
  _isMaintenance = false;
  _maintenanceMessage = FALLBACK_MAINTENANCE_MESSAGE;
  _reviewPopup = false;
  _equipmentPackageIos = false;
  _arkForceClose = false;
  _couponIosEnabled = true;
  _userRankDetailPopupEnable = false;
  _limitedPackageEnabled = true;
  _isRankingAggregating = false;
  _isHordeRankingAggregating = false;
  _isRaceTowerEnabled = true;
  _isRelicGachaEnabled = true;
  _isMinionShopEnabled = false;
}

std::string FirebaseRemoteConfigManager::GetServerUrl() const {
  // The live address as configured (an empty one too); the HTTP client itself refuses to send to
  // an address that is neither https nor http to the loopback host.
  return LiveServerUrl();
}

template <class T, class Convert>
T FirebaseRemoteConfigManager::ReadOr(const std::string& key, T defaultValue, Convert convert) const {
  // Both flags are required, so a call before a successful fetch, or after Cleanup, never reaches
  // the source.
  if (!_isFirebaseInitialized || !_isRemoteConfigFetched) return defaultValue;
  try {
    auto v = Lookup(key);
    return v ? convert(*v) : defaultValue;
  } catch (...) {
    // Failed lookups and conversions end here without a log line, so a caller cannot tell them
    // from a missing key.
    return defaultValue;
  }
}

std::string FirebaseRemoteConfigManager::GetString(const std::string& key, const std::string& defaultValue) const {
  // AsText turns a JSON null into an empty text, so the default is not used for it.
  return ReadOr<std::string>(key, defaultValue, AsText);
}

bool FirebaseRemoteConfigManager::GetBool(const std::string& key, bool defaultValue) const {
  return ReadOr<bool>(key, defaultValue, AsBool);
}

int64_t FirebaseRemoteConfigManager::GetLong(const std::string& key, int64_t defaultValue) const {
  return ReadOr<int64_t>(key, defaultValue, [](const engine::json::Json& v) -> int64_t {
    // Text is read up to the first character that does not fit: "12.5" gives 12. Text with no
    // leading number, or one too large for the type, throws and so yields the default.
    return v.is_string() ? std::stoll(v.get<std::string>()) : v.get<int64_t>();
  });
}

double FirebaseRemoteConfigManager::GetDouble(const std::string& key, double defaultValue) const {
  return ReadOr<double>(key, defaultValue, [](const engine::json::Json& v) -> double {
    // Numbers sent as text are accepted here too: "0.5" gives 0.5, while "abc" throws and yields
    // the default.
    return v.is_string() ? std::stod(v.get<std::string>()) : v.get<double>();
  });
}

}  // namespace game
