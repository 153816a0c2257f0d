#pragma once
// The vendor services the game reports to and reads from, as interfaces with a stand-in of our
// own: the analytics service, the attribution service, the remote-configuration source and the
// crash reporter. Each has a recording default (what it received is kept in memory, newest last)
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
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
  void Log(const std::string& line) override;
  void RecordException(const std::string& type, const std::string& message, const std::string& stackTrace) override;
  void Clear();

  std::map<std::string, std::string> keys;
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

}  // namespace engine
