#include "engine/platform/VendorServices.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetPath.h"
#include "engine/net/HttpClient.h"

namespace engine {

namespace {
constexpr const char* SERVER_URL_ENV = "VORDAN_SERVER_URL";

std::string ServerUrlFromEnvironment() {
  const char* url = std::getenv(SERVER_URL_ENV);
  return url != nullptr ? std::string(url) : std::string();
}

// "scheme://host[:port]" of an address (its path dropped).
std::string OriginOf(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  const auto path = url.find('/', scheme + 3);
  return path == std::string::npos ? url : url.substr(0, path);
}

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

void DevAnalyticsRelay::EnsureConfigured() {
  if (_configured) return;
  _configured = true;
  const std::string url = ServerUrlFromEnvironment();
  if (!url.empty()) SetServerUrl(url);
}

void DevAnalyticsRelay::SetServerUrl(const std::string& baseUrl) {
  _configured = true;
  _target.clear();
  const std::string origin = OriginOf(baseUrl);
  if (origin.empty() || !net::IsAllowedUrl(origin + PATH)) return;
  _target = origin + PATH;
}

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
  if (_target.empty()) return;
  json::Json body = {{"sink", sink}, {"name", name}, {"parameters", std::move(parameters)},
                     {"attributes", std::move(attributes)}};
  if (_loggedIn) {
    Send(body);
    return;
  }
  if (_held.size() >= MAX_HELD) _held.pop_front();
  _held.push_back(std::move(body));
}

void DevAnalyticsRelay::Send(const json::Json& body) {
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

void DevAnalyticsRelay::FlushAtQuit(std::chrono::milliseconds limit) {
  while (!_held.empty()) {
    Send(_held.front());
    _held.pop_front();
  }
  auto& client = net::HttpClient::Current();
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (client.InFlight() > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    client.WaitForTransferEnd(left);
    client.Poll();
  }
}

void DevAnalyticsRelay::ResetForTests() {
  _configured = false;
  _target.clear();
  _loggedIn = false;
  _held.clear();
}

// ---- recording analytics and attribution ----

void RecordingAnalyticsService::LogEvent(const std::string& name, const AnalyticsTextParameters& parameters) {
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
  DevAnalyticsRelay::Shared().Post("attribution", category, customAttributes, std::move(attributes));
}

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
  defaults = newDefaults.is_object() ? newDefaults : json::Json::object();
}

bool LocalRemoteConfigSource::Fetch() {
  FailIfScripted();
  if (fetchSucceeds && !*fetchSucceeds) return false;
  json::Json read;
  if (values) {
    read = *values;
  } else {
    std::ifstream file(DefaultAssetsRoot() / "Config" / "remote_config.json", std::ios::binary);
    if (!file) return false;
    std::stringstream text;
    text << file.rdbuf();
    read = json::Json::parse(text.str(), nullptr, false);
    if (!read.is_object()) return false;
    const std::string server = ServerUrlFromEnvironment();
    if (!server.empty()) read["live_server_url"] = server;
  }
  if (!read.is_object()) return false;
  _fetched = std::move(read);
  return true;
}

void LocalRemoteConfigSource::Activate() {
  FailIfScripted();
  active = _fetched;
}

std::optional<json::Json> LocalRemoteConfigSource::GetValue(const std::string& key) const {
  FailIfScripted();
  if (auto it = active.find(key); it != active.end()) return *it;
  if (auto it = defaults.find(key); it != defaults.end()) return *it;
  return std::nullopt;
}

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
  keys[key] = value;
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

}  // namespace engine
