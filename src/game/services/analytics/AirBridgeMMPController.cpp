/*
 * Translates game events into calls on the attribution service. Initialisation enables the
 * service, subscribes to the login message and starts tracking; the login handler then supplies
 * the user id, while ad and purchase reports come in through direct calls. The two ad reports
 * share one payload builder, and the purchase report builds its own. No report checks whether
 * initialisation or login has happened, so an event sent before login goes out without a user id
 * having been set here.
 */
#include "game/services/analytics/AirBridgeMMPController.h"

#include "engine/platform/VendorServices.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/ServerManager.h"

namespace game {

REGISTER_MANAGER(AirBridgeMMPController);

namespace {
constexpr const char* MMP_TAG = "[AirBridgeMMPController] ";
using engine::json::Json;
}  // namespace

engine::Task<> AirBridgeMMPController::InitializeAsync() {
  // Returning early keeps a repeated call from adding a second login subscription.
  if (IsInitialized()) co_return;
  co_await BaseManager::InitializeAsync();
  try {
    engine::AnalyticsServices::Attribution().SetEnabled(true);
    MessageBroker().Subscribe(this, &AirBridgeMMPController::OnLoginSuccess);
    // Set only after Subscribe has returned, because Cleanup uses the flag to decide whether there
    // is anything to unsubscribe.
    _subscribed = true;
    StartTrackingInternal();
  } catch (...) {
    RLog::LogError(std::string(MMP_TAG) + "초기화 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void AirBridgeMMPController::Cleanup() {
  BaseManager::Cleanup();
  if (!_subscribed) return;
  // The flag is cleared first, so a second Cleanup does not go to the broker again. The broker is
  // looked up with TryResolve because it may no longer be registered at that point.
  _subscribed = false;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
}

void AirBridgeMMPController::StartTrackingInternal() {
  // Caught here as well as in InitializeAsync, because StartTrackingAfterATT calls this method
  // directly and has no handler of its own.
  try {
    auto& attribution = engine::AnalyticsServices::Attribution();
    attribution.StartTracking();
    attribution.StartInAppPurchaseTracking();
  } catch (...) {
    RLog::LogError(std::string(MMP_TAG) + "추적 시작 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void AirBridgeMMPController::OnLoginSuccess(const LoginSuccessMessage&) {
  try {
    auto* server = GetManager<ServerManager>();
    // Without a server manager or with an empty gamer id the user id is left as it was; the next
    // login message is the next chance to set it.
    if (server == nullptr || server->CurrentGamerId().empty()) return;
    engine::AnalyticsServices::Attribution().SetUserId(server->CurrentGamerId());
  } catch (...) {
    RLog::LogError(std::string(MMP_TAG) + "사용자 설정 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

// Does not catch anything itself: callers must wrap it, as both ad reports do. The network name
// and placement appear twice, once as the event's action and label and once in the nested partner
// record. Revenue is also sent twice, unconverted: 0.02 becomes "value" 0.02 in USD and the
// partner's "revenue" 0.02.
void AirBridgeMMPController::TrackAd(const char* eventName, const AdInfo& adInfo) {
  Json partner = {{"revenue", adInfo.Revenue},
                  {"country_code", adInfo.CountryCode},
                  {"network_name", adInfo.NetworkName},
                  {"network_placement", adInfo.NetworkPlacement},
                  {"adunit_identifier", adInfo.AdUnitIdentifier},
                  {"creative_identifier", adInfo.CreativeIdentifier},
                  {"dsp_name", adInfo.DspName},
                  {"placement", adInfo.Placement}};
  Json semantic = {{"action", adInfo.NetworkName},
                   {"label", adInfo.NetworkPlacement},
                   {"value", adInfo.Revenue},
                   {"currency", "USD"},
                   {"adPartners", Json{{"appLovin", std::move(partner)}}}};
  engine::AnalyticsServices::Attribution().TrackEvent(eventName, semantic, Json::object());
}

void AirBridgeMMPController::TrackAdImpression(const AdInfo* adInfo) {
  if (adInfo == nullptr) return;
  try {
    TrackAd("airbridge.adImpression", *adInfo);
  } catch (...) {
    RLog::LogError(std::string(MMP_TAG) + "광고 추적 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void AirBridgeMMPController::TrackAdClick(const AdInfo* adInfo) {
  if (adInfo == nullptr) return;
  try {
    TrackAd("airbridge.adClick", *adInfo);
  } catch (...) {
    RLog::LogError(std::string(MMP_TAG) + "광고 클릭 추적 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void AirBridgeMMPController::TrackIAPOrderComplete(const StoreProduct* product, const StoreOrder* order) {
  if (product == nullptr || order == nullptr) return;
  try {
    // Level 0 is reported when the managers or the player data are not available, so the order is
    // still sent.
    int32_t level = 0;
    if (Managers* root = Managers::Instance()) {
      if (auto* player = root->GetManager<PlayerDataManager>()) level = player->CurrentLevel();
    }
    Json productMap = {{"query", "1"},
                       {"productID", product->ProductId},
                       {"price", product->LocalizedPrice},
                       {"name", product->LocalizedTitle},
                       {"currency", product->IsoCurrencyCode},
                       {"position", nullptr}};
    // An order is reported as one unit of one product, so the total equals the unit price: a price
    // of 4.99 gives "price" 4.99, "totalQuantity" 1 and "value" 4.99. The amount stays in the
    // store's currency, unlike the ad events, which are fixed to USD.
    Json semantic = {{"totalQuantity", 1},
                     {"productID", product->ProductId},
                     {"name", product->LocalizedTitle},
                     {"currency", product->IsoCurrencyCode},
                     {"value", product->LocalizedPrice},
                     {"transactionID", order->TransactionId},
                     {"inAppPurchased", true},
                     {"products", Json::array({std::move(productMap)})}};
    engine::AnalyticsServices::Attribution().TrackEvent("airbridge.ecommerce.order.completed", semantic,
                                                        Json{{"player_level", level}});
  } catch (...) {
    RLog::LogError(std::string(MMP_TAG) + "IAP 추적 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

}  // namespace game
