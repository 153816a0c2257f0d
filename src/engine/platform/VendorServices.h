#pragma once
// The vendor services the game reports to and reads from, as interfaces with a stand-in of our
// own: the analytics service, the attribution service, the remote-configuration source, the
// crash reporter, and the phone's rewarded-ad mediation, local notifications, deep links, store
// review, web view and social SDK (at the end of this file). Each has a recording default (what it received is kept in memory, newest last)
// and a scriptable test double (RecordingX with `failWith` set throws that message from every
// call). A build with the vendors' SDKs installs its own implementations with the setters;
// nullptr restores the default.
//
// With a server set (VORDAN_SERVER_URL, only https or http://127.0.0.1 — HttpClient's rule), the
// analytics and attribution defaults also post a copy of every event, silently, to that server's
// own path "/dev/analytics" (the loopback devserver stores them). Events are held until the login
// (the attribution service's user id is set), at most 256 (the oldest go first); what is still
// held at quit is sent by FlushAtQuit, which waits at most 2 s.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/DateTime.h"
#include "engine/util/Json.h"

namespace engine {

using AnalyticsTextParameters = std::vector<std::pair<std::string, std::string>>;

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  // The event by name, with its parameters in text form (none for a bare event).
  virtual void LogEvent(const std::string& name, const AnalyticsTextParameters& parameters) = 0;
};

class IAttributionService {
 public:
  virtual ~IAttributionService() = default;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void StartTracking() = 0;
  virtual void StartInAppPurchaseTracking() = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  // Semantic and custom attributes are JSON objects (texts, numbers, booleans, lists, maps).
  virtual void TrackEvent(const std::string& category, const json::Json& semanticAttributes,
                          const json::Json& customAttributes) = 0;
};

struct RecordedAnalyticsEvent {
  std::string name;
  AnalyticsTextParameters parameters;
};
struct RecordedAttributionEvent {
  std::string category;
  json::Json semanticAttributes;
  json::Json customAttributes;
};

// The posting of event copies to the devserver's "/dev/analytics".
class DevAnalyticsRelay {
 public:
  static constexpr size_t MAX_HELD = 256;
  static constexpr const char* PATH = "/dev/analytics";

  static DevAnalyticsRelay& Shared();

  // The server's base address, or empty to post nothing (read from VORDAN_SERVER_URL on first use).
  void SetServerUrl(const std::string& baseUrl);
  const std::string& target() const { return _target; }
  // After the login, events go out at once; before it they are held.
  void SetLoggedIn(bool loggedIn);
  bool loggedIn() const { return _loggedIn; }
  void Post(const char* sink, const std::string& name, json::Json parameters, json::Json attributes);
  size_t HeldCount() const { return _held.size(); }
  // Sends what is held and waits (wall time, at most `limit`) for every copy in flight.
  void FlushAtQuit(std::chrono::milliseconds limit = std::chrono::milliseconds(2000));
  void ResetForTests();

 private:
  void Send(const json::Json& body);
  void EnsureConfigured();

  bool _configured = false;
  std::string _target;  // the full "/dev/analytics" address; empty: relay off
  bool _loggedIn = false;
  std::deque<json::Json> _held;
};

class RecordingAnalyticsService : public IAnalyticsService, public IAttributionService {
 public:
  void LogEvent(const std::string& name, const AnalyticsTextParameters& parameters) override;
  void SetEnabled(bool enabled) override;
  void StartTracking() override;
  void StartInAppPurchaseTracking() override;
  void SetUserId(const std::string& userId) override;
  void TrackEvent(const std::string& category, const json::Json& semanticAttributes,
                  const json::Json& customAttributes) override;
  void Clear();

  std::vector<RecordedAnalyticsEvent> analyticsEvents;
  std::vector<RecordedAttributionEvent> attributionEvents;
  bool enabled = false;
  int32_t trackingStarts = 0;
  int32_t purchaseTrackingStarts = 0;
  std::optional<std::string> userId;
  // Test double: when set, every call throws std::runtime_error with this message.
  std::optional<std::string> failWith;

 private:
  void FailIfScripted() const {
    if (failWith) throw std::runtime_error(*failWith);
  }
};

class AnalyticsServices {
 public:
  // The process's recorder (the default of both services).
  static RecordingAnalyticsService& Recorder();
  static IAnalyticsService& Analytics();
  static IAttributionService& Attribution();
  static void SetAnalytics(IAnalyticsService* service);
  static void SetAttribution(IAttributionService* service);
};

// ---- remote configuration ----

class IRemoteConfigSource {
 public:
  virtual ~IRemoteConfigSource() = default;
  // Whether the service's platform is usable: "Available", or another status text.
  virtual std::string CheckDependencies() = 0;
  virtual void SetDefaults(const json::Json& defaults) = 0;
  // Fetches fresh values (cache expiration zero); false when the fetch failed.
  virtual bool Fetch() = 0;
  virtual void Activate() = 0;
  // The active value of a key (the service's own value, else its registered default), or none.
  virtual std::optional<json::Json> GetValue(const std::string& key) const = 0;
};

// Reads assets/Config/remote_config.json as the service's configured values; "live_server_url"
// is the VORDAN_SERVER_URL when one is set. A missing or malformed file is a failed fetch.
// Test double: `status`, `fetchSucceeds`, `values` and `failWith` (thrown by every call) are
// writable.
class LocalRemoteConfigSource final : public IRemoteConfigSource {
 public:
  LocalRemoteConfigSource();
  std::string CheckDependencies() override;
  void SetDefaults(const json::Json& defaults) override;
  bool Fetch() override;
  void Activate() override;
  std::optional<json::Json> GetValue(const std::string& key) const override;
  // Back to reading the file.
  void Reset();

  std::string status = "Available";
  std::optional<bool> fetchSucceeds;  // none: whether the file reads
  std::optional<json::Json> values;    // none: the file's values
  std::optional<std::string> failWith;
  json::Json defaults = json::Json::object();
  json::Json active = json::Json::object();

 private:
  void FailIfScripted() const {
    if (failWith) throw std::runtime_error(*failWith);
  }
  json::Json _fetched = json::Json::object();
};

class RemoteConfigServices {
 public:
  static LocalRemoteConfigSource& Local();
  static IRemoteConfigSource& Source();
  static void SetSource(IRemoteConfigSource* source);
};

// ---- crash reports ----

class ICrashReporter {
 public:
  virtual ~ICrashReporter() = default;
  virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
  // The user the next reports belong to.
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void Log(const std::string& line) = 0;
  virtual void RecordException(const std::string& type, const std::string& message, const std::string& stackTrace) = 0;
};

class RecordingCrashReporter final : public ICrashReporter {
 public:
  struct Report {
    std::string type;
    std::string message;
    std::string stackTrace;
  };
  void SetCustomKey(const std::string& key, const std::string& value) override;
  void SetUserId(const std::string& userId) override;
  void Log(const std::string& line) override;
  void RecordException(const std::string& type, const std::string& message, const std::string& stackTrace) override;
  void Clear();

  std::map<std::string, std::string> keys;
  std::vector<std::string> userIds;  // every SetUserId, oldest first
  std::vector<std::string> logLines;
  std::vector<Report> exceptions;
  std::optional<std::string> failWith;  // test double: every call throws this

 private:
  void FailIfScripted() const {
    if (failWith) throw std::runtime_error(*failWith);
  }
};

class CrashReporterServices {
 public:
  static RecordingCrashReporter& Recorder();
  static ICrashReporter& Reporter();
  static void SetReporter(ICrashReporter* reporter);
};

// ---- phone facilities ----
// Each below has a recording default (what it was asked is kept, newest last) that never throws
// unless a test scripts `failWith`; all of them run on the main thread.

// What the ad mediation service tells about one ad.
struct AdInformation {
  std::string NetworkName;
  std::string NetworkPlacement;
  std::string Placement;
  std::string AdUnitIdentifier;
  std::string AdFormat;
  double Revenue = 0.0;  // US dollars
  std::string CreativeIdentifier;
  std::string DspName;
};
struct AdErrorInfo {
  int32_t Code = 0;
  std::string Message;
};

// The nine notifications of the ad mediation service. A notification without ad information
// passes nullptr.
struct RewardedAdNotifications {
  std::function<void()> initialized;
  std::function<void(const std::string& adUnitId, const AdInformation*)> loaded;
  std::function<void(const std::string& adUnitId, const AdErrorInfo&)> loadFailed;
  std::function<void(const std::string& adUnitId, const AdInformation*)> displayed;
  std::function<void(const std::string& adUnitId, const AdErrorInfo&, const AdInformation*)> displayFailed;
  std::function<void(const std::string& adUnitId, const AdInformation*)> clicked;
  std::function<void(const std::string& adUnitId, const AdInformation*)> revenuePaid;
  std::function<void(const std::string& adUnitId, const AdInformation*)> hidden;
  std::function<void(const std::string& adUnitId, const AdInformation*)> receivedReward;
};

class IRewardedAdProvider {
 public:
  virtual ~IRewardedAdProvider() = default;
  // Replaces the receiver of the notifications (empty functions: none).
  virtual void SetNotifications(RewardedAdNotifications notifications) = 0;
  virtual void Initialize(const std::string& sdkKey) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
  // The two-letter country the service's configuration reports for the device once it is
  // initialised ("KR"); empty before, or when the service names none.
  virtual std::string CountryCode() const { return {}; }
};

// The stand-in ad service. Desktop mode (the default) answers on later frames of the engine
// clock: the initialisation and every load one frame later (the ad is then ready); a shown ad is
// displayed one frame later, rewarded after `desktopWatchSeconds` of unscaled time, and hidden one
// frame after the reward, so headless seeded runs replay. Scripted mode records the calls and
// answers nothing: a test sets `ready` and fires the notifications itself (Fire*), or stays
// silent.
class StandInRewardedAdProvider final : public IRewardedAdProvider {
 public:
  enum class Mode { Desktop, Scripted };

  void SetNotifications(RewardedAdNotifications notifications) override { _notifications = std::move(notifications); }
  void Initialize(const std::string& sdkKey) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) override;
  void ShowRewardedAd(const std::string& adUnitId) override;
  std::string CountryCode() const override { return countryCode; }
  const RewardedAdNotifications& notifications() const { return _notifications; }
  // Back to desktop mode, nothing recorded, no receiver; pending desktop answers are dropped.
  void Reset();

  // Scripted mode: each raises its notification when a receiver is set.
  void FireInitialized();
  void FireLoaded(const AdInformation* info = nullptr);
  void FireLoadFailed(AdErrorInfo error);
  void FireDisplayed(const AdInformation* info = nullptr);
  void FireDisplayFailed(AdErrorInfo error, const AdInformation* info = nullptr);
  void FireClicked(const AdInformation* info);
  void FireRevenuePaid(const AdInformation* info);
  void FireHidden(const AdInformation* info = nullptr);
  void FireReceivedReward(const AdInformation* info = nullptr);

  Mode mode = Mode::Desktop;
  float desktopWatchSeconds = 1.0f;
  // The device's country as the configuration reports it: the region of the system locale
  // ("ko-KR" gives "KR"), taken again by Reset.
  std::string countryCode = LocaleCountry();
  bool ready = false;            // an ad is loaded (desktop: set by the answered load, cleared by a show)
  std::string lastAdUnitId;      // the unit of the latest load or show
  std::vector<std::string> calls;  // "init:<key>", "load:<unit>", "show:<unit>"
  std::optional<std::string> failWith;

 private:
  void FailIfScripted() const {
    if (failWith) throw std::runtime_error(*failWith);
  }
  void AnswerLater(int32_t what);
  static std::string LocaleCountry();
  RewardedAdNotifications _notifications;
  uint32_t _generation = 0;
};

class RewardedAdServices {
 public:
  static StandInRewardedAdProvider& StandIn();
  static IRewardedAdProvider& Provider();
  static void SetProvider(IRewardedAdProvider* provider);
};

// ---- local notifications ----

struct NotificationChannel {
  std::string Id;
  std::string Name;
  std::string Description;
  int32_t Importance = 3;  // none 0, low 2, default 3, high 4
  bool CanBypassDnd = false;
  bool CanShowBadge = false;
  bool EnableLights = false;
  bool EnableVibration = false;
  int32_t LockScreenVisibility = 0;
};
struct LocalNotification {
  std::string Title;
  std::string Text;
  std::string SmallIcon;
  std::string LargeIcon;
  DateTime FireTime;  // UTC
};

class ILocalNotifier {
 public:
  virtual ~ILocalNotifier() = default;
  // Registering a channel that exists changes nothing.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
  virtual void CancelAllNotifications() = 0;
  virtual void CancelAllScheduledNotifications() = 0;
  virtual void CancelAllDisplayedNotifications() = 0;
  virtual bool HasPermission(const std::string& permission) = 0;
  virtual void RequestPermission(const std::string& permission) = 0;
};

// Keeps the channels, the scheduled notifications (with their channel) and the ones a test
// marks as displayed; the cancels empty the lists they name.
class RecordingLocalNotifier final : public ILocalNotifier {
 public:
  struct Sent {
    LocalNotification notification;
    std::string channelId;
  };
  void RegisterChannel(const NotificationChannel& channel) override;
  void SendNotification(const LocalNotification& notification, const std::string& channelId) override;
  void CancelAllNotifications() override;
  void CancelAllScheduledNotifications() override;
  void CancelAllDisplayedNotifications() override;
  bool HasPermission(const std::string& permission) override;
  void RequestPermission(const std::string& permission) override;
  // Moves the scheduled notifications to the displayed ones (the tray).
  void DisplayScheduled();
  void Clear();

  std::vector<NotificationChannel> channels;
  std::vector<Sent> scheduled;
  std::vector<Sent> displayed;
  std::vector<std::string> cancels;  // "all", "scheduled", "displayed"
  std::vector<std::string> granted;
  std::vector<std::string> permissionRequests;
  std::optional<std::string> failWith;

 private:
  void FailIfScripted() const {
    if (failWith) throw std::runtime_error(*failWith);
  }
};

class LocalNotifierServices {
 public:
  static RecordingLocalNotifier& Recorder();
  static ILocalNotifier& Notifier();
  static void SetNotifier(ILocalNotifier* notifier);
};

// ---- deep links ----

class IDeepLinkSource {
 public:
  using Handler = std::function<void(const std::string& url)>;
  virtual ~IDeepLinkSource() = default;
  // The link that started the application, or empty.
  virtual std::string LaunchUrl() = 0;
  // Links that reach the running application; returns an id for RemoveHandler.
  virtual int32_t AddHandler(Handler handler) = 0;
  virtual void RemoveHandler(int32_t id) = 0;
};

// `launchUrl` is writable (`vordan --deep-link URL` sets it); Activate raises a link for every
// handler.
class RecordingDeepLinkSource final : public IDeepLinkSource {
 public:
  std::string LaunchUrl() override { return launchUrl; }
  int32_t AddHandler(Handler handler) override;
  void RemoveHandler(int32_t id) override;
  void Activate(const std::string& url);
  size_t HandlerCount() const { return _handlers.size(); }
  void Clear();

  std::string launchUrl;

 private:
  std::vector<std::pair<int32_t, Handler>> _handlers;
  int32_t _nextId = 1;
};

class DeepLinkServices {
 public:
  static RecordingDeepLinkSource& Recorder();
  static IDeepLinkSource& Source();
  static void SetSource(IDeepLinkSource* source);
};

// ---- store review ----

// Error codes of the review flow; 0 is success.
enum class StoreReviewError : int32_t { NoError = 0, PlayStoreNotFound = 1, ServiceUnavailable = 2, Internal = 3 };
std::string StoreReviewErrorName(StoreReviewError error);

class IStoreReview {
 public:
  using Completion = std::function<void(StoreReviewError error)>;
  virtual ~IStoreReview() = default;
  // Asks for a review flow; `done` runs once with the outcome (inside the call or later).
  virtual void RequestReviewFlow(Completion done) = 0;
  // Launches the flow that the last successful request gave.
  virtual void LaunchReviewFlow(Completion done) = 0;
};

// Completes both at once with the scripted codes (success by default) and counts the calls.
class RecordingStoreReview final : public IStoreReview {
 public:
  void RequestReviewFlow(Completion done) override;
  void LaunchReviewFlow(Completion done) override;
  void Clear();

  StoreReviewError requestError = StoreReviewError::NoError;
  StoreReviewError launchError = StoreReviewError::NoError;
  int32_t requests = 0;
  int32_t launches = 0;
};

class StoreReviewServices {
 public:
  static RecordingStoreReview& Recorder();
  static IStoreReview& Review();
  static void SetReview(IStoreReview* review);
};

// ---- web view ----

struct WebViewOptions {
  bool transparent = false;
  bool zoom = false;
  std::string userAgent;
  int32_t radius = 0;
  bool followSystemDarkMode = false;
};
struct WebViewCallbacks {
  std::function<void(const std::string&)> message;
  std::function<void(const std::string&)> error;
  std::function<void(const std::string&)> httpError;
  std::function<void(const std::string&)> loadStarted;
  std::function<void(const std::string&)> loadFinished;
};

class IWebView {
 public:
  virtual ~IWebView() = default;
  virtual void Initialize(const WebViewOptions& options, WebViewCallbacks callbacks) = 0;
  // Margins in pixels from the screen's edges.
  virtual void SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual void LoadHtml(const std::string& html, const std::string& baseUrl) = 0;
  virtual void EvaluateJavaScript(const std::string& script) = 0;
  virtual void SetVisible(bool visible) = 0;
};

// Records what it is given; fires none of its callbacks.
class RecordingWebView final : public IWebView {
 public:
  void Initialize(const WebViewOptions& options, WebViewCallbacks callbacks) override;
  void SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void LoadHtml(const std::string& html, const std::string& baseUrl) override;
  void EvaluateJavaScript(const std::string& script) override { scripts.push_back(script); }
  void SetVisible(bool value) override { visible = value; }

  bool initialized = false;
  WebViewOptions options;
  WebViewCallbacks callbacks;
  int32_t margins[4] = {0, 0, 0, 0};  // left, top, right, bottom
  std::vector<std::pair<std::string, std::string>> loads;  // html, base url
  std::vector<std::string> scripts;
  bool visible = false;
};

class WebViewServices {
 public:
  using Factory = std::function<std::shared_ptr<IWebView>()>;
  // A new web view (the factory's, else a recording one, kept in Created()).
  static std::shared_ptr<IWebView> Create();
  static void SetFactory(Factory factory);
  static std::vector<std::shared_ptr<RecordingWebView>>& Created();
};

// ---- social SDK ----

class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;
  virtual bool IsInitialized() = 0;
  // `onInitialized` runs once the initialisation ended (inside the call or later).
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  virtual void ActivateApp() = 0;
};

// Initialises at once (unless `initializeSucceeds` is false) and counts the activations.
class RecordingSocialSdk final : public ISocialSdk {
 public:
  bool IsInitialized() override { return initialized; }
  void Initialize(std::function<void()> onInitialized) override;
  void ActivateApp() override { ++activations; }
  void Clear();

  bool initialized = false;
  bool initializeSucceeds = true;
  int32_t initializeCalls = 0;
  int32_t activations = 0;
};

class SocialSdkServices {
 public:
  static RecordingSocialSdk& Recorder();
  static ISocialSdk& Sdk();
  static void SetSdk(ISocialSdk* sdk);
};

}  // namespace engine
