#include "engine/platform/VendorServices.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetPath.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"

namespace engine {

namespace {
constexpr const char* SERVER_URL_ENV = "VORDAN_SERVER_URL";

std::string ServerUrlFromEnvironment() {
  const char* url = std::getenv(SERVER_URL_ENV);
  return url != nullptr ? std::string(url) : std::string();
}

// Starts as an object because a default Json is null: without parameters the body then carries {}
// and not null.
json::Json TextObject(const AnalyticsTextParameters& parameters) {
  json::Json out = json::Json::object();
  for (const auto& [key, value] : parameters) out[key] = value;
  return out;
}
}  // namespace

// ---- relay ----

DevAnalyticsRelay& DevAnalyticsRelay::Shared() {
  static DevAnalyticsRelay relay;
  return relay;
}

// Reads the environment at most once, on the first Post. SetServerUrl sets the same flag, so an
// address given in code before that is not replaced by the environment's.
void DevAnalyticsRelay::EnsureConfigured() {
  if (_configured) return;
  _configured = true;
  const std::string url = ServerUrlFromEnvironment();
  if (!url.empty()) SetServerUrl(url);
}

void DevAnalyticsRelay::SetServerUrl(const std::string& baseUrl) {
  _configured = true;
  // Cleared before the checks, so a refused address switches the relay off instead of leaving the
  // previous target in use.
  _target.clear();
  const std::string origin = net::OriginOf(baseUrl);
  if (origin.empty() || !net::IsAllowedUrl(origin + PATH)) return;
  _target = origin + PATH;
}

// Login sends the held copies oldest first. Logging out drops nothing: later posts are simply held
// again.
void DevAnalyticsRelay::SetLoggedIn(bool loggedIn) {
  _loggedIn = loggedIn;
  if (!_loggedIn) return;
  while (!_held.empty()) {
    Send(_held.front());
    _held.pop_front();
  }
}

void DevAnalyticsRelay::Post(const char* sink, const std::string& name, json::Json parameters,
                             json::Json attributes) {
  EnsureConfigured();
  // Without a target nothing is held either, so a run with no server does not fill the queue.
  if (_target.empty()) return;
  json::Json body = {{"sink", sink}, {"name", name}, {"parameters", std::move(parameters)},
                     {"attributes", std::move(attributes)}};
  if (_loggedIn) {
    Send(body);
    return;
  }
  // The queue keeps the newest MAX_HELD copies: when it is full, the oldest makes room for the one
  // pushed next.
  if (_held.size() >= MAX_HELD) _held.pop_front();
  _held.push_back(std::move(body));
}

void DevAnalyticsRelay::Send(const json::Json& body) {
  // The target can have been cleared after a body was held; the loops that call this still pop the
  // body, so it is dropped.
  if (_target.empty()) return;
  net::HttpRequest request;
  request.url = _target;
  request.headers = {{"content-type", "application/json"}};
  request.body = body.dump();
  request.connectTimeoutSeconds = 2.0;
  request.timeoutSeconds = 2.0;
  // Silent: the reply (or its absence) is of no interest to the game.
  net::HttpClient::Current().SendAsync(std::move(request)).Forget();
}

// Sends what is still held even if no login came, as there is no later chance. It then waits for
// every transfer of the shared client, not just the relay's own, but no longer than about the
// limit.
void DevAnalyticsRelay::FlushAtQuit(std::chrono::milliseconds limit) {
  while (!_held.empty()) {
    Send(_held.front());
    _held.pop_front();
  }
  auto& client = net::HttpClient::Current();
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (client.InFlight() > 0) {
    // Worked out anew each round so that the waits share one limit: with 500 ms and a first wait
    // of 300 ms, the next may take 200 ms. The cast cuts fractions, so less than 1 ms left counts
    // as none.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    client.WaitForTransferEnd(left);
    client.Poll();
  }
}

// Forgets the configured flag too, so the next Post reads the environment again.
void DevAnalyticsRelay::ResetForTests() {
  _configured = false;
  _target.clear();
  _loggedIn = false;
  _held.clear();
}

// ---- recording analytics and attribution ----

void RecordingAnalyticsService::LogEvent(const std::string& name, const AnalyticsTextParameters& parameters) {
  // Comes before any change, here and in the other recorders, so an exception from it leaves the
  // record and the relay untouched.
  FailIfScripted();
  analyticsEvents.push_back({name, parameters});
  DevAnalyticsRelay::Shared().Post("analytics", name, TextObject(parameters), json::Json::object());
}

void RecordingAnalyticsService::SetEnabled(bool value) {
  FailIfScripted();
  enabled = value;
}

void RecordingAnalyticsService::StartTracking() {
  FailIfScripted();
  ++trackingStarts;
}

void RecordingAnalyticsService::StartInAppPurchaseTracking() {
  FailIfScripted();
  ++purchaseTrackingStarts;
}

void RecordingAnalyticsService::SetUserId(const std::string& id) {
  FailIfScripted();
  userId = id;
  // The user id is set once the login has succeeded: held copies may go out now.
  DevAnalyticsRelay::Shared().SetLoggedIn(true);
}

void RecordingAnalyticsService::TrackEvent(const std::string& category, const json::Json& semanticAttributes,
                                           const json::Json& customAttributes) {
  FailIfScripted();
  attributionEvents.push_back({category, semanticAttributes, customAttributes});
  json::Json attributes = json::Json::object();
  attributes["semantic"] = semanticAttributes;
  attributes["custom"] = customAttributes;
  // The custom attributes travel twice: as the event's parameters, and beside the semantic ones
  // under "custom".
  DevAnalyticsRelay::Shared().Post("attribution", category, customAttributes, std::move(attributes));
}

// Resets only the recorder. The relay keeps its login state and held copies, which ResetForTests
// clears.
void RecordingAnalyticsService::Clear() {
  analyticsEvents.clear();
  attributionEvents.clear();
  enabled = false;
  trackingStarts = 0;
  purchaseTrackingStarts = 0;
  userId.reset();
  failWith.reset();
}

namespace {
// Returns a reference to the pointer, so one function serves both reading and setting. The static
// inside is ready at first use, whatever the order in which other globals start. Slots do not own
// what they point to: an installed object must stay alive until another, or nullptr, replaces it.
IAnalyticsService*& AnalyticsSlot() {
  static IAnalyticsService* service = nullptr;
  return service;
}
IAttributionService*& AttributionSlot() {
  static IAttributionService* service = nullptr;
  return service;
}
IRemoteConfigSource*& RemoteConfigSlot() {
  static IRemoteConfigSource* source = nullptr;
  return source;
}
ICrashReporter*& CrashSlot() {
  static ICrashReporter* reporter = nullptr;
  return reporter;
}
}  // namespace

RecordingAnalyticsService& AnalyticsServices::Recorder() {
  static RecordingAnalyticsService recorder;
  return recorder;
}
// Analytics and Attribution fall back to the same recorder, so by default both kinds of event end
// up in one object.
IAnalyticsService& AnalyticsServices::Analytics() { return AnalyticsSlot() ? *AnalyticsSlot() : Recorder(); }
IAttributionService& AnalyticsServices::Attribution() { return AttributionSlot() ? *AttributionSlot() : Recorder(); }
void AnalyticsServices::SetAnalytics(IAnalyticsService* service) { AnalyticsSlot() = service; }
void AnalyticsServices::SetAttribution(IAttributionService* service) { AttributionSlot() = service; }

// ---- remote configuration ----

LocalRemoteConfigSource::LocalRemoteConfigSource() = default;

std::string LocalRemoteConfigSource::CheckDependencies() {
  FailIfScripted();
  return status;
}

void LocalRemoteConfigSource::SetDefaults(const json::Json& newDefaults) {
  FailIfScripted();
  // Anything but an object counts as having no defaults.
  defaults = newDefaults.is_object() ? newDefaults : json::Json::object();
}

// Puts the new values in _fetched only; GetValue does not see them until Activate. A failed fetch
// returns before that assignment, so the values of the last good one stay.
bool LocalRemoteConfigSource::Fetch() {
  FailIfScripted();
  // Unset and true both go on to read the values; only an explicit false makes the fetch fail.
  if (fetchSucceeds && !*fetchSucceeds) return false;
  json::Json read;
  if (values) {
    read = *values;
  } else {
    std::ifstream file(DefaultAssetsRoot() / "Config" / "remote_config.json", std::ios::binary);
    if (!file) return false;
    std::stringstream text;
    text << file.rdbuf();
    // With the last argument false, broken text gives a discarded value instead of an exception,
    // and the object check below turns that into a failed fetch.
    read = json::Json::parse(text.str(), nullptr, false);
    if (!read.is_object()) return false;
    const std::string server = ServerUrlFromEnvironment();
    // The environment's server replaces the one in the file, but only on this path: values set
    // directly are taken as they are.
    if (!server.empty()) read["live_server_url"] = server;
  }
  // Needed for values set directly, which have not been checked yet.
  if (!read.is_object()) return false;
  _fetched = std::move(read);
  return true;
}

void LocalRemoteConfigSource::Activate() {
  FailIfScripted();
  // A copy, so activating again without a new fetch gives the same values.
  active = _fetched;
}

// Active values win over defaults: with 2 active and 1 as default the answer is 2. A key that is
// active with a JSON null counts as found and hides its default too.
std::optional<json::Json> LocalRemoteConfigSource::GetValue(const std::string& key) const {
  FailIfScripted();
  if (auto it = active.find(key); it != active.end()) return *it;
  if (auto it = defaults.find(key); it != defaults.end()) return *it;
  return std::nullopt;
}

// Back to the state of a source that has fetched nothing, with the defaults gone as well; a caller
// must set them again.
void LocalRemoteConfigSource::Reset() {
  status = "Available";
  fetchSucceeds.reset();
  values.reset();
  failWith.reset();
  defaults = json::Json::object();
  active = json::Json::object();
  _fetched = json::Json::object();
}

LocalRemoteConfigSource& RemoteConfigServices::Local() {
  static LocalRemoteConfigSource source;
  return source;
}
IRemoteConfigSource& RemoteConfigServices::Source() { return RemoteConfigSlot() ? *RemoteConfigSlot() : Local(); }
void RemoteConfigServices::SetSource(IRemoteConfigSource* source) { RemoteConfigSlot() = source; }

// ---- crash reports ----

void RecordingCrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
  FailIfScripted();
  // A key set twice keeps its last value, whereas user ids, log lines and exceptions are appended
  // in order.
  keys[key] = value;
}

void RecordingCrashReporter::SetUserId(const std::string& userId) {
  FailIfScripted();
  userIds.push_back(userId);
}

void RecordingCrashReporter::Log(const std::string& line) {
  FailIfScripted();
  logLines.push_back(line);
}

void RecordingCrashReporter::RecordException(const std::string& type, const std::string& message,
                                             const std::string& stackTrace) {
  FailIfScripted();
  exceptions.push_back({type, message, stackTrace});
}

void RecordingCrashReporter::Clear() {
  keys.clear();
  userIds.clear();
  logLines.clear();
  exceptions.clear();
  failWith.reset();
}

RecordingCrashReporter& CrashReporterServices::Recorder() {
  static RecordingCrashReporter reporter;
  return reporter;
}
ICrashReporter& CrashReporterServices::Reporter() { return CrashSlot() ? *CrashSlot() : Recorder(); }
void CrashReporterServices::SetReporter(ICrashReporter* reporter) { CrashSlot() = reporter; }

// ---- rewarded ads ----

namespace {
IRewardedAdProvider*& RewardedAdSlot() {
  static IRewardedAdProvider* provider = nullptr;
  return provider;
}
ILocalNotifier*& NotifierSlot() {
  static ILocalNotifier* notifier = nullptr;
  return notifier;
}
IDeepLinkSource*& DeepLinkSlot() {
  static IDeepLinkSource* source = nullptr;
  return source;
}
IStoreReview*& StoreReviewSlot() {
  static IStoreReview* review = nullptr;
  return review;
}
ISocialSdk*& SocialSdkSlot() {
  static ISocialSdk* sdk = nullptr;
  return sdk;
}
// Holds the factory by value, unlike the pointer slots. An empty function means that none is
// installed.
WebViewServices::Factory& WebViewFactorySlot() {
  static WebViewServices::Factory factory;
  return factory;
}

// Unscoped with a fixed type, so the values pass as the plain int32_t that AnswerLater takes.
enum DesktopAdAnswer : int32_t { kAnswerInitialized, kAnswerLoaded, kAnswerShown };

// The desktop answers, one coroutine each; a Reset meanwhile (another generation) drops them.
Task<> RunDesktopAdAnswer(StandInRewardedAdProvider* provider, uint32_t* generation, uint32_t started,
                          int32_t what) {
  // The frame's wait keeps callbacks out of the Initialize, Load or Show call that started them,
  // so the caller can finish its own bookkeeping first.
  co_await NextFrame();
  // The pointer reads the provider's present counter, while started is the value at the call:
  // started at 3 and reset to 4, the answer is dropped. The check is repeated after each later
  // wait, since a Reset can come during any of them.
  if (*generation != started) co_return;
  if (what == kAnswerInitialized) {
    provider->FireInitialized();
    co_return;
  }
  if (what == kAnswerLoaded) {
    // Set before the callback, so a listener that asks IsRewardedAdReady from inside it gets true
    // and can show the ad at once.
    provider->ready = true;
    provider->FireLoaded();
    co_return;
  }
  // Lives in the coroutine, and the callbacks get only its address. A listener that needs the data
  // after the last callback must copy it.
  AdInformation info;
  info.NetworkName = "StandIn";
  info.AdUnitIdentifier = provider->lastAdUnitId;
  info.AdFormat = "REWARDED";
  info.CreativeIdentifier = "stand-in";
  info.DspName = "stand-in";
  provider->FireDisplayed(&info);
  provider->FireRevenuePaid(&info);
  const auto watchMs = static_cast<int32_t>(provider->desktopWatchSeconds * 1000.0f);
  // 1.0 second becomes 1000 ms; a negative setting becomes 0, so the reward then follows without a
  // set watching time.
  co_await Delay(watchMs < 0 ? 0 : watchMs, DelayType::Unscaled);
  if (*generation != started) co_return;
  // The reward comes before the ad is hidden, a frame apart, so a listener already knows the
  // outcome when the ad closes.
  provider->FireReceivedReward(&info);
  co_await NextFrame();
  if (*generation != started) co_return;
  provider->FireHidden(&info);
}
}  // namespace

// Answers by itself only in Desktop mode. In any other mode nothing follows the call, and whoever
// drives the provider calls the Fire methods. The generation goes in twice, as an address to watch
// and as a value to compare with.
void StandInRewardedAdProvider::AnswerLater(int32_t what) {
  if (mode != Mode::Desktop) return;
  RunDesktopAdAnswer(this, &_generation, _generation, what).Forget();
}

void StandInRewardedAdProvider::Initialize(const std::string& sdkKey) {
  FailIfScripted();
  calls.push_back("init:" + sdkKey);
  AnswerLater(kAnswerInitialized);
}

void StandInRewardedAdProvider::LoadRewardedAd(const std::string& adUnitId) {
  FailIfScripted();
  calls.push_back("load:" + adUnitId);
  lastAdUnitId = adUnitId;
  AnswerLater(kAnswerLoaded);
}

// One flag serves all ad units, so the id is not looked at.
bool StandInRewardedAdProvider::IsRewardedAdReady(const std::string&) {
  FailIfScripted();
  return ready;
}

void StandInRewardedAdProvider::ShowRewardedAd(const std::string& adUnitId) {
  FailIfScripted();
  calls.push_back("show:" + adUnitId);
  lastAdUnitId = adUnitId;
  // A shown ad is used up: it takes another LoadRewardedAd before ready is true again. In the
  // other modes the flag stays as it was set.
  if (mode == Mode::Desktop) ready = false;
  AnswerLater(kAnswerShown);
}

void StandInRewardedAdProvider::Reset() {
  // Makes the answers still waiting drop out at their next check; otherwise an old load could set
  // ready after the reset.
  ++_generation;
  mode = Mode::Desktop;
  desktopWatchSeconds = 1.0f;
  ready = false;
  lastAdUnitId.clear();
  calls.clear();
  failWith.reset();
  countryCode = LocaleCountry();
  // The callbacks go too, so listeners must register again after a Reset.
  _notifications = {};
}

// The part after the first dash: "de-DE" gives "DE", and a locale without a dash gives an empty
// string.
std::string StandInRewardedAdProvider::LocaleCountry() {
  const std::string locale = DeviceInfo::SystemLocale();
  const size_t dash = locale.find('-');
  return dash == std::string::npos ? std::string() : locale.substr(dash + 1);
}

void StandInRewardedAdProvider::FireInitialized() {
  if (_notifications.initialized) _notifications.initialized();
}
// Passes on lastAdUnitId, the id of the latest load or show, as do the other ad callbacks below. A
// callback that was not set is skipped.
void StandInRewardedAdProvider::FireLoaded(const AdInformation* info) {
  if (_notifications.loaded) _notifications.loaded(lastAdUnitId, info);
}
void StandInRewardedAdProvider::FireLoadFailed(AdErrorInfo error) {
  if (_notifications.loadFailed) _notifications.loadFailed(lastAdUnitId, error);
}
void StandInRewardedAdProvider::FireDisplayed(const AdInformation* info) {
  if (_notifications.displayed) _notifications.displayed(lastAdUnitId, info);
}
void StandInRewardedAdProvider::FireDisplayFailed(AdErrorInfo error, const AdInformation* info) {
  if (_notifications.displayFailed) _notifications.displayFailed(lastAdUnitId, error, info);
}
void StandInRewardedAdProvider::FireClicked(const AdInformation* info) {
  if (_notifications.clicked) _notifications.clicked(lastAdUnitId, info);
}
void StandInRewardedAdProvider::FireRevenuePaid(const AdInformation* info) {
  if (_notifications.revenuePaid) _notifications.revenuePaid(lastAdUnitId, info);
}
void StandInRewardedAdProvider::FireHidden(const AdInformation* info) {
  if (_notifications.hidden) _notifications.hidden(lastAdUnitId, info);
}
void StandInRewardedAdProvider::FireReceivedReward(const AdInformation* info) {
  if (_notifications.receivedReward) _notifications.receivedReward(lastAdUnitId, info);
}

StandInRewardedAdProvider& RewardedAdServices::StandIn() {
  static StandInRewardedAdProvider provider;
  return provider;
}
IRewardedAdProvider& RewardedAdServices::Provider() { return RewardedAdSlot() ? *RewardedAdSlot() : StandIn(); }
void RewardedAdServices::SetProvider(IRewardedAdProvider* provider) { RewardedAdSlot() = provider; }

// ---- local notifications ----

void RecordingLocalNotifier::RegisterChannel(const NotificationChannel& channel) {
  FailIfScripted();
  // The first registration of an id stays: registering it again changes nothing, even with other
  // settings.
  for (const auto& existing : channels) {
    if (existing.Id == channel.Id) return;
  }
  channels.push_back(channel);
}

void RecordingLocalNotifier::SendNotification(const LocalNotification& notification, const std::string& channelId) {
  FailIfScripted();
  scheduled.push_back({notification, channelId});
}

void RecordingLocalNotifier::CancelAllNotifications() {
  FailIfScripted();
  cancels.emplace_back("all");
  // The two lists are emptied here directly, so cancels gets a single "all" and no "scheduled" or
  // "displayed" entries.
  scheduled.clear();
  displayed.clear();
}

void RecordingLocalNotifier::CancelAllScheduledNotifications() {
  FailIfScripted();
  cancels.emplace_back("scheduled");
  scheduled.clear();
}

void RecordingLocalNotifier::CancelAllDisplayedNotifications() {
  FailIfScripted();
  cancels.emplace_back("displayed");
  displayed.clear();
}

bool RecordingLocalNotifier::HasPermission(const std::string& permission) {
  FailIfScripted();
  for (const auto& name : granted) {
    if (name == permission) return true;
  }
  return false;
}

void RecordingLocalNotifier::RequestPermission(const std::string& permission) {
  FailIfScripted();
  permissionRequests.push_back(permission);
}

// Plays the moment when the notifications appear: everything scheduled moves, in order, behind
// what is already displayed, whatever its planned time.
void RecordingLocalNotifier::DisplayScheduled() {
  for (auto& sent : scheduled) displayed.push_back(std::move(sent));
  scheduled.clear();
}

// Assigns a fresh notifier, so granted permissions and a scripted failure go along with the lists.
void RecordingLocalNotifier::Clear() { *this = RecordingLocalNotifier(); }

RecordingLocalNotifier& LocalNotifierServices::Recorder() {
  static RecordingLocalNotifier notifier;
  return notifier;
}
ILocalNotifier& LocalNotifierServices::Notifier() { return NotifierSlot() ? *NotifierSlot() : Recorder(); }
void LocalNotifierServices::SetNotifier(ILocalNotifier* notifier) { NotifierSlot() = notifier; }

// ---- deep links ----

int32_t RecordingDeepLinkSource::AddHandler(Handler handler) {
  // Ids only count up, and Clear does not restart them, so an id kept from before a Clear cannot
  // remove a newer handler.
  const int32_t id = _nextId++;
  _handlers.emplace_back(id, std::move(handler));
  return id;
}

void RecordingDeepLinkSource::RemoveHandler(int32_t id) {
  std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
}

void RecordingDeepLinkSource::Activate(const std::string& url) {
  // A copy: a handler may remove itself.
  const auto handlers = _handlers;
  // Runs over the handlers present at the start: one added by a handler waits for the next link,
  // and one removed meanwhile is still called this time.
  for (const auto& [id, handler] : handlers) {
    if (handler) handler(url);
  }
}

void RecordingDeepLinkSource::Clear() {
  launchUrl.clear();
  _handlers.clear();
}

RecordingDeepLinkSource& DeepLinkServices::Recorder() {
  static RecordingDeepLinkSource source;
  return source;
}
IDeepLinkSource& DeepLinkServices::Source() { return DeepLinkSlot() ? *DeepLinkSlot() : Recorder(); }
void DeepLinkServices::SetSource(IDeepLinkSource* source) { DeepLinkSlot() = source; }

// ---- store review ----

std::string StoreReviewErrorName(StoreReviewError error) {
  switch (error) {
    case StoreReviewError::NoError: return "NoError";
    case StoreReviewError::PlayStoreNotFound: return "PlayStoreNotFound";
    case StoreReviewError::ServiceUnavailable: return "ServiceUnavailable";
    case StoreReviewError::Internal: return "Internal";
  }
  // Reached only by a value outside the enum, which is written as its number: 7 gives "7".
  return std::to_string(static_cast<int32_t>(error));
}

// Calls done before it returns, with the error set beforehand, so callers must be ready for an
// answer inside their own call. LaunchReviewFlow does the same.
void RecordingStoreReview::RequestReviewFlow(Completion done) {
  ++requests;
  if (done) done(requestError);
}

void RecordingStoreReview::LaunchReviewFlow(Completion done) {
  ++launches;
  if (done) done(launchError);
}

void RecordingStoreReview::Clear() { *this = RecordingStoreReview(); }

RecordingStoreReview& StoreReviewServices::Recorder() {
  static RecordingStoreReview review;
  return review;
}
IStoreReview& StoreReviewServices::Review() { return StoreReviewSlot() ? *StoreReviewSlot() : Recorder(); }
void StoreReviewServices::SetReview(IStoreReview* review) { StoreReviewSlot() = review; }

// ---- web view ----

void RecordingWebView::Initialize(const WebViewOptions& givenOptions, WebViewCallbacks givenCallbacks) {
  // Nothing is called back from here: the callbacks are only kept, for a test to invoke.
  initialized = true;
  options = givenOptions;
  callbacks = std::move(givenCallbacks);
}

void RecordingWebView::SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  margins[0] = left;
  margins[1] = top;
  margins[2] = right;
  margins[3] = bottom;
}

void RecordingWebView::LoadHtml(const std::string& html, const std::string& baseUrl) { loads.emplace_back(html, baseUrl); }

std::shared_ptr<IWebView> WebViewServices::Create() {
  // Views from an installed factory are not entered in Created().
  if (WebViewFactorySlot()) return WebViewFactorySlot()();
  auto view = std::make_shared<RecordingWebView>();
  // The list shares ownership, so a test can inspect a view after the game has let go of it. The
  // view lives until its entry is removed too.
  Created().push_back(view);
  return view;
}
void WebViewServices::SetFactory(Factory factory) { WebViewFactorySlot() = std::move(factory); }
std::vector<std::shared_ptr<RecordingWebView>>& WebViewServices::Created() {
  static std::vector<std::shared_ptr<RecordingWebView>> created;
  return created;
}

// ---- social SDK ----

void RecordingSocialSdk::Initialize(std::function<void()> onInitialized) {
  ++initializeCalls;
  if (initializeSucceeds) initialized = true;
  // Called even when initializeSucceeds is false; the caller learns the outcome from the
  // initialized state, not from the call.
  if (onInitialized) onInitialized();
}

void RecordingSocialSdk::Clear() { *this = RecordingSocialSdk(); }

RecordingSocialSdk& SocialSdkServices::Recorder() {
  static RecordingSocialSdk sdk;
  return sdk;
}
ISocialSdk& SocialSdkServices::Sdk() { return SocialSdkSlot() ? *SocialSdkSlot() : Recorder(); }
void SocialSdkServices::SetSdk(ISocialSdk* sdk) { SocialSdkSlot() = sdk; }

}  // namespace engine
