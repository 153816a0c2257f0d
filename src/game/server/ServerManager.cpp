/*
 * Sends game-server requests one after another through a class-wide queue, retries them and logs
 * in again when they fail. RequestWithAutoReloginCoreAsync fixes the request id and calls
 * RequestInternalCoreAsync, which takes a queue entry and repeats SendOnceAsync; HandleReplyText
 * deciphers and checks the answer before the caller's reader gets it. The queue entry doubles as
 * the request's permission to go on: whoever removes it, be it a refused authorisation, a relogin
 * or Cleanup, ends its tries. Queue and flags live in ClassState, shared by all instances, so Init
 * has to run before the first request, and InitializeAsync before the pipeline accepts one.
 */
#include "game/server/ServerManager.h"

#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ThrowTrace.h"
#include "engine/core/TypeName.h"
#include "engine/crypto/BodyCipher.h"
#include "engine/crypto/CipherSettings.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/time/Clock.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataService.h"
#include "game/server/services/CouponService.h"
#include "game/server/services/MailService.h"
#include "game/server/services/StageService.h"
#include "game/server/services/ArkService.h"
#include "game/server/services/RankingService.h"
#include "game/server/services/HordeServerService.h"
#include "game/social/guild/core/api/GuildServerService.h"
#include "game/server/services/RaceTowerServerService.h"
#include "game/server/services/PunchKingService.h"
#include "game/server/services/EventRecordService.h"
#include "game/server/services/CurtainCallService.h"
#include "game/server/services/PurchaseService.h"
#include "game/server/services/GameDataService.h"
#include "game/server/services/LogService.h"
#include "game/server/services/NoticeService.h"
#include "game/server/services/ServerInfoService.h"
#include "game/server/services/AuthService.h"
#include "game/server/services/AuthTokenHelper.h"
#include "game/server/SaveSequenceStore.h"
#include "game/server/SVCrypt.h"
#include "game/ui/core/ConfirmPopupUI.h"

namespace game {

REGISTER_MANAGER(ServerManager);

namespace {

using engine::json::Json;

// These are values of the "code" field in the reply's JSON, not HTTP statuses; HandleReplyText
// looks at them only after HTTP itself succeeded.
constexpr int32_t CODE_BANNED = 101;
constexpr int32_t CODE_BANNED_OTHER = 601;
constexpr int32_t CODE_SESSION_EXPIRED = 9997;

void LogError(const std::string& message) { RLog::LogError("[ServerManager] " + message); }

double RealTimeNow() { return engine::Time::realtimeSinceStartupAsDouble(); }

bool IsJsonObject(const std::string& text) {
  // The last argument turns parse exceptions off: malformed text gives a discarded value, which
  // the next line answers with false.
  Json parsed = Json::parse(text, nullptr, false);
  return !parsed.is_discarded() && parsed.is_object();
}

// VORDAN_HTTP_TIMEOUT_S: a request's time-out in seconds for this process, in place of
// HTTP_TIMEOUT and HTTP_CONNECT_TIMEOUT (the faulted acceptance runs hold replies past a shorter
// one, so each held reply costs them seconds less). Anything but a positive number is ignored.
std::optional<double> ConfiguredHttpTimeout() {
  // The static is filled on the first call only, so a later change of the environment has no
  // effect and a bad value is logged once, not with every request.
  static const std::optional<double> configured = []() -> std::optional<double> {
    const char* text = std::getenv("VORDAN_HTTP_TIMEOUT_S");
    if (text == nullptr || *text == '\0') return std::nullopt;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    // The whole text must be a number: "12" gives 12 s, while "12s" leaves end at the s and is
    // refused, as are 0, -1 and 601. Writing !(seconds > 0.0) instead of seconds <= 0.0 also
    // refuses NaN.
    if (end == text || *end != '\0' || !(seconds > 0.0) || seconds > 600.0) {
      LogError(std::string("VORDAN_HTTP_TIMEOUT_S=\"") + text + "\" is not a time-out in seconds (0 to 600); the default is used");
      return std::nullopt;
    }
    return seconds;
  }();
  return configured;
}

// Clears the relogin flag when the relogin ends, however it ends.
struct ReloginFlagReset {
  bool* flag;
  ~ReloginFlagReset() { *flag = false; }
};

}  // namespace

// ---- class-wide state ----

ServerManager::ClassState& ServerManager::State() {
  static ClassState state;
  return state;
}

std::mutex& ServerManager::ReloginLock() {
  static std::mutex lock;
  return lock;
}

void ServerManager::Init() {
  {
    std::lock_guard lock(ReloginLock());
    ClassState& s = State();
    // The time-out override is carried over the reset. Everything else starts afresh, including
    // _encryptKeyRead, so the pass phrase is loaded again on its next use.
    std::optional<double> timeoutOverride = s._timeoutOverride;
    // No request may be alive here: this sets the counts of RequestUnderway and
    // ScopedSendWithoutFrameWait to 0, and a guard destroyed afterwards would take its count to
    // -1.
    s = ClassState{};
    s._timeoutOverride = timeoutOverride;
  }
  ConfigureHTTP2Settings();
}

void ServerManager::ConfigureHTTP2Settings() {
  try {
    engine::net::Http2ConnectionSettings& h2 =
        engine::net::HttpClient::HostSettings(engine::net::ANY_HOST).http2ConnectionSettings;
    h2.enableHttp2Connections = false;
    h2.timeoutSeconds = HTTP2_CONNECTION_TIMEOUT_SECONDS;
    h2.pingFrequencySeconds = HTTP2_PING_FREQUENCY_SECONDS;
    h2.maxIdleTimeSeconds = HTTP2_MAX_IDLE_TIME_SECONDS;
  } catch (...) {
  }
}

const std::optional<std::string>& ServerManager::EncryptKey() {
  ClassState& s = State();
  // The separate flag tells "not read yet" from "read, but none configured", so a missing pass
  // phrase is not looked up again for every request.
  if (!s._encryptKeyRead) {
    s._encryptKey = engine::crypto::LoadPassPhrase();
    s._encryptKeyRead = true;
  }
  return s._encryptKey;
}

// ---- life ----

engine::Task<> ServerManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  // Set before anything below can send: RequestWithAutoReloginCoreAsync and TryAutoReloginAsync
  // both refuse while it is false.
  _isServerInitialized = true;
  // In the order of the service table (the store's purchase service, which the table does not
  // hold, last); Services() keeps the same order for initialisation and clean-up.
  _authService = std::make_shared<AuthService>();
  _gameDataService = std::make_shared<GameDataService>();
  _stageService = std::make_shared<StageService>();
  _rankingService = std::make_shared<RankingService>();
  _mailService = std::make_shared<MailService>();
  _noticeService = std::make_shared<NoticeService>();
  _couponService = std::make_shared<CouponService>();
  _serverInfoService = std::make_shared<ServerInfoService>();
  _balanceDataService = std::make_shared<BalanceDataService>();
  _logService = std::make_shared<LogService>();
  _eventZeglingService = std::make_shared<EventZerglingService>();
  _eventLuckyRollService = std::make_shared<EventLuckyRollService>();
  _eventBurgerPyramidService = std::make_shared<EventBurgerPyramidService>();
  _eventLuckyMinionService = std::make_shared<EventLuckyMinionService>();
  _eventLuckyCapsuleService = std::make_shared<EventLuckyCapsuleService>();
  _arkService = std::make_shared<ArkService>();
  _curtainCallService = std::make_shared<CurtainCallService>();
  _punchKingService = std::make_shared<PunchKingService>();
  _hordeServerService = std::make_shared<HordeServerService>();
  _raceTowerServerService = std::make_shared<RaceTowerServerService>();
  _guildServerService = std::make_shared<GuildServerService>();
  _purchaseService = std::make_shared<PurchaseService>();
  std::vector<engine::Task<>> initializations;
  // The initialisations are begun in list order but awaited together, so a service cannot count on
  // an earlier one having finished its own.
  for (BaseServerService* service : Services()) initializations.push_back(service->InitializeAsync(this));
  co_await engine::WhenAll(initializations);
  // The opener sits in a static of ConfirmPopupUI, apart from this object's life, so it holds a
  // Ref and does nothing when that yields no manager. Cleanup removes it. An empty gamer id is
  // passed on as none, meaning no override.
  ConfirmPopupUI::InquiryMailOpener = [self = engine::Ref<ServerManager>(this)](const std::string& gamerId) {
    if (ServerManager* manager = self.Get())
      manager->OpenInquiryEmail(gamerId.empty() ? std::nullopt : std::optional<std::string>(gamerId));
  };
  if (AutoLoginEnabled()) {
    engine::Task<bool> login = AutoLoginAsync();
    if (co_await login) {
      _isLoggedIn = true;
    } else {
      LogError("자동 로그인 실패 - 다른 매니저들이 서버 데이터를 요청할 수 없습니다");
      _isLoggedIn = false;
    }
  }
  co_await BaseManager::InitializeAsync();
}

// The pointers are borrowed from the shared_ptr members, so the list must not be kept across
// Cleanup. Services that do not exist are left out, which makes the list empty before start-up and
// after clean-up. A new service has to be added here as well as in InitializeAsync, or it is
// neither initialised nor cleaned up.
std::vector<BaseServerService*> ServerManager::Services() const {
  std::vector<BaseServerService*> services;
  for (BaseServerService* service : std::initializer_list<BaseServerService*>{
           _authService.get(), _gameDataService.get(), _stageService.get(), _rankingService.get(),
           _mailService.get(), _noticeService.get(), _couponService.get(), _serverInfoService.get(),
           _balanceDataService.get(), _logService.get(), _eventZeglingService.get(),
           _eventLuckyRollService.get(), _eventBurgerPyramidService.get(), _eventLuckyMinionService.get(),
           _eventLuckyCapsuleService.get(), _arkService.get(), _curtainCallService.get(),
           _punchKingService.get(), _hordeServerService.get(), _raceTowerServerService.get(),
           _guildServerService.get(), _purchaseService.get()}) {
    if (service != nullptr) services.push_back(service);
  }
  return services;
}

void ServerManager::Cleanup() {
  if (!IsInitialized()) return;
  {
    std::lock_guard lock(ReloginLock());
    // A request in the middle of its tries notices the missing entry after the current one and
    // ends with false instead of trying again.
    ClearQueueLocked();
  }
  // This has to come before the resets below, because Services() lists only the members that are
  // still set.
  for (BaseServerService* service : Services()) service->Cleanup();
  // A reset drops only the manager's share: a facade call still running holds its own shared_ptr
  // through ServiceFacadeAsync, so its service lives until that call ends.
  _authService.reset();
  _serverInfoService.reset();
  _balanceDataService.reset();
  _logService.reset();
  _gameDataService.reset();
  _stageService.reset();
  _couponService.reset();
  _rankingService.reset();
  _hordeServerService.reset();
  _guildServerService.reset();
  _arkService.reset();
  _mailService.reset();
  _noticeService.reset();
  _purchaseService.reset();
  _raceTowerServerService.reset();
  _punchKingService.reset();
  _eventZeglingService.reset();
  _eventLuckyRollService.reset();
  _eventBurgerPyramidService.reset();
  _eventLuckyMinionService.reset();
  _eventLuckyCapsuleService.reset();
  _curtainCallService.reset();
  _grantLedger.Clear();
  _isServerInitialized = false;
  _isLoggedIn = false;
  SetCurrentGamerId(std::nullopt);
  // These flags are class-wide and would outlast this instance; one left set would carry over into
  // the next connection. The sequence and ticket counters are deliberately absent from the list:
  // they count on, so an old request that is still ending cannot match the entry of a new one.
  ClassState& s = State();
  s._isReloggingIn = false;
  s._isSessionExpiredPopupShown = false;
  s._isMaintenancePopupShown = false;
  s._isBannedPopupShown = false;
  s._isOptionalUpdatePopupShown = false;
  ConfirmPopupUI::InquiryMailOpener = nullptr;
  BaseManager::Cleanup();
}

// ---- queue ----

void ServerManager::RemoveRequest(int32_t sequence) {
  auto& queue = State()._httpRequests;
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (it->sequence == sequence) {
      queue.erase(it);
      break;
    }
  }
  // Requests that skip the queue wait can hold entries beside this one, so the flag falls only
  // when the last entry has left.
  if (queue.empty()) State()._processingNetworkPacket = false;
}

bool ServerManager::HasRequest(int32_t sequence) {
  for (const HttpRequestEntry& entry : State()._httpRequests)
    if (entry.sequence == sequence) return true;
  return false;
}

// The caller holds ReloginLock. The mutex is not recursive, so this method must not take it
// itself.
void ServerManager::ClearQueueLocked() {
  State()._httpRequests.clear();
  State()._processingNetworkPacket = false;
}

engine::Task<> ServerManager::WaitForQueueTurnAsync() {
  ClassState& s = State();
  const int64_t ticket = s._nextQueueTicket++;
  s._queueWaiters.push_back(ticket);
  // With tickets 5 and 6 waiting and the queue empty, only 5 passes. Ticket 6 needs 5 to have left
  // the list and the queue to be empty again. Requests that skip the wait draw no ticket, but
  // their entries hold the waiters back all the same.
  auto myTurn = [ticket] {
    ClassState& state = State();
    return state._httpRequests.empty() && !state._queueWaiters.empty() && state._queueWaiters.front() == ticket;
  };
  // A wait that is given up (its coroutine destroyed at teardown) must not block the ones behind it.
  struct Leave {
    int64_t ticket;
    // This also runs on the normal way out, and that is what moves the next ticket to the front.
    ~Leave() {
      auto& waiters = State()._queueWaiters;
      for (auto it = waiters.begin(); it != waiters.end(); ++it)
        if (*it == ticket) {
          waiters.erase(it);
          break;
        }
    }
  } leave{ticket};
  co_await engine::WaitUntil(myTurn, engine::FrameTiming::EndOfFrame);
}

// ---- requests ----

void ServerManager::AttachRequestId(std::string_view url, Json& requestData) {
  if (!engine::net::IsResentEffectPath(url)) return;
  if (!requestData.is_object()) requestData = Json::object();
  const std::string field(engine::net::REQUEST_ID_FIELD);
  if (requestData.contains(field)) return;
  // The slot is shared by all runs of one facade call. The first request finds it empty and stores
  // its new id there; a rerun finds it filled and sends the same id, so both can be recognised as
  // one effect. Without a slot the request gets an id of its own.
  std::shared_ptr<std::string> slot = State()._facadeRequestId;
  if (slot && !slot->empty()) {
    requestData[field] = *slot;
    return;
  }
  const std::string id = SaveSequenceStore::WriteId("r", SaveSequenceStore::Next(_currentGamerId));
  if (slot) *slot = id;
  requestData[field] = id;
}

void ServerManager::MarkAccountAsNew() {
  // Further calls do nothing, so the warning is logged once.
  if (_isNewAccount) return;
  engine::Log::Warning("[ServerManager] 저장 기록이 하나도 없는 계정입니다 - 신규 계정으로 시작합니다. gamerId=" +
                       _currentGamerId);
  _isNewAccount = true;
}

void ServerManager::AddBaseField(Json& requestData) {
  // A missing or non-object body is replaced by an empty object, since a JSON array or string
  // cannot take a named field.
  if (!requestData.is_object()) requestData = Json::object();
  requestData["deviceUniqId"] = engine::DeviceInfo::UniqueIdentifier();
}

std::string ServerManager::GetAppVersion() { return engine::DeviceInfo::AppVersion(); }

std::string ServerManager::ApplyRequestDataToBytes(const Json& requestData, const std::optional<std::string>& passPhrase) {
  std::string text;
  try {
    // dump throws for text that is not valid UTF-8, for example. The rethrown error is caught in
    // SendOnceAsync and counts as a failed try.
    text = requestData.dump();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("the request cannot be written as JSON: ") + e.what());
  }
  if (!passPhrase) return text;
  std::string enciphered = SVCrypt::AESEncrypt256(text, *passPhrase, IV_SIZE);
  // An empty result can only mean failure, as the input is never empty: even a body without fields
  // is written as "{}".
  if (enciphered.empty()) throw std::runtime_error("the request body cannot be enciphered");
  return enciphered;
}

engine::Task<bool> ServerManager::RequestWithAutoReloginCoreAsync(std::string url, std::optional<Json> requestData,
                                                                  int32_t maxRetriesCount, bool skipQueueWait,
                                                                  bool silentMode, ReplyReader reader) {
  if (!_isServerInitialized) {
    LogError("서버가 초기화되지 않았습니다.");
    co_return false;
  }
  // The id goes in once, so every try and the resend after a relogin carry it.
  if (engine::net::IsResentEffectPath(url)) {
    // This must stay ahead of the first co_await. FacadeAsync sets the id slot only while it
    // starts the service call; after a suspension the slot would be gone or belong to another
    // call.
    if (!requestData) requestData = Json::object();
    AttachRequestId(url, *requestData);
  }
  // Tasks are named before they are awaited: GCC 12 may destroy an argument temporary of a
  // co_await expression twice.
  engine::Task<bool> first = RequestInternalCoreAsync(url, requestData, maxRetriesCount, skipQueueWait, silentMode, reader);
  if (co_await first) co_return true;
  // Any failure gets this far, not just a refused authorisation: a request given up at the
  // time-out popup also leads to the relogin when its path needs authentication.
  if (!RequiresAuthentication(url) || silentMode) co_return false;
  if (!co_await TryAutoReloginAsync()) {
    LogError("재로그인 실패. 요청을 포기합니다. URL: " + url);
    co_return false;
  }
  // The first call received a copy of requestData, so the body is still whole, request id
  // included, and can be moved now. With a limit of 1, a failed try goes straight to the time-out
  // popup.
  engine::Task<bool> resend = RequestInternalCoreAsync(url, std::move(requestData), 1, skipQueueWait, silentMode, reader);
  co_return co_await resend;
}

engine::Task<bool> ServerManager::RequestInternalCoreAsync(std::string url, std::optional<Json> requestData,
                                                           int32_t maxRetriesCount, bool skipQueueWait,
                                                           bool silentMode, ReplyReader reader) {
  const RequestUnderway underway;
  if (!HasConnectedNetwork()) {
    if (silentMode) co_return false;
    co_await InfinityWaitNetworkConnectFlow();
  }
  if (State()._sendWithoutFrameWait == 0) co_await engine::NextFrame(engine::FrameTiming::EndOfFrame);
  if (!skipQueueWait) co_await WaitForQueueTurnAsync();

  ClassState& s = State();
  // The counter starts at 1 and is raised before use, so the first request after Init gets number
  // 2.
  const int32_t sequence = ++s._packetSeq;
  s._processingNetworkPacket = true;
  Json data = requestData ? std::move(*requestData) : Json::object();
  AddBaseField(data);
  // No co_await may come between the end of the queue wait and this line: another waiter would
  // still see an empty queue and go out at the same time.
  s._httpRequests.push_back({sequence, std::move(data), url, "POST"});

  int32_t tryCount = 1;
  int32_t failureCount = 0;
  const bool enciphered = !ShouldSkipEncryption(url);
  // Whatever ends the request, its entry leaves the queue: an exception escaping the steps below
  // would otherwise leave it there and hold every later request in the queue wait for good.
  struct EntryRelease {
    int32_t sequence;
    ~EntryRelease() {
      if (HasRequest(sequence)) RemoveRequest(sequence);
    }
  } release{sequence};

  for (;;) {
    if (co_await SendOnceAsync(sequence, enciphered, reader)) {
      RemoveRequest(sequence);
      co_return true;
    }
    // The entry is gone (refused authorisation, a relogin's or the clean-up's clear): the tries
    // end here, also while other requests are pending, so a refused request goes on to the
    // relogin instead of running its tries against an entry it no longer has.
    if (!HasRequest(sequence)) {
      if (State()._httpRequests.empty()) State()._processingNetworkPacket = false;
      co_return false;
    }
    // tryCount numbers the try that just failed. With a limit of 3, the first failure waits 1 s,
    // the second 2 s, and the third finds 3 < 3 false and goes on to the popup.
    if (tryCount < maxRetriesCount) {
      ++tryCount;
      ++failureCount;
      if (failureCount >= FAILURE_WAIT_CYCLE) failureCount = 0;
      // The entry stays queued during the wait, so later requests keep their place behind this
      // one. If it is cleared meanwhile, the next SendOnceAsync finds nothing and the tries end.
      co_await engine::Delay(failureCount * 1000, engine::DelayType::Realtime);
      continue;
    }
    if (silentMode) {
      RemoveRequest(sequence);
      co_return false;
    }
    LogError("최대 재시도 횟수 도달: " + std::to_string(maxRetriesCount) + ". 네트워크 타임아웃 팝업 표시.");
    // The entry is also held while the popup is open, so the requests waiting for their turn stand
    // still until it is answered. A retry goes on with the same entry, sequence number and body.
    if (co_await ShowNetworkTimeoutPopupAsync()) {
      tryCount = 1;
      failureCount = 0;
      continue;
    }
    RemoveRequest(sequence);
    co_return false;
  }
}

engine::Task<bool> ServerManager::SendOnceAsync(int32_t sequence, bool enciphered, const ReplyReader& reader) {
  ClassState& s = State();
  s._processingNetworkPacket = true;
  if (s._httpRequests.empty()) {
    s._processingNetworkPacket = false;
    co_return false;
  }
  const HttpRequestEntry* entry = nullptr;
  for (const HttpRequestEntry& e : s._httpRequests)
    if (e.sequence == sequence) entry = &e;
  // A relogin or Cleanup may have cleared the queue since the last try. The flag then follows
  // whatever entries are left, and the caller ends the request on seeing its own gone.
  if (entry == nullptr) {
    s._processingNetworkPacket = !s._httpRequests.empty();
    co_return false;
  }
  // Copied because entry points into the queue's vector, which other requests can change during
  // the co_await below. For the same reason entry must not be used after the send.
  const std::string url = entry->url;

  engine::net::HttpResponse response;
  std::string failure;
  std::string trace;
  try {
    engine::net::HttpRequest request;
    request.url = url;
    request.method = entry->method;
    request.headers = {
        {"content-type", url.find("/gameData/save") != std::string::npos ? "application/json"
                                                                         : "application/x-www-form-urlencoded"},
        {"Platform", GetPlatformString()},
        {"AppVersion", GetAppVersion()},
        {"ModelNo", engine::DeviceInfo::Model()},
        {"ModelOS", engine::DeviceInfo::OperatingSystem()},
    };
    if (RequiresAuthentication(url)) {
      // The token is read anew for each try, so one stored since the last try, by a relogin for
      // instance, is used at once.
      const std::string token = AuthTokenHelper::GetAccessToken();
      if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
    }
    std::optional<std::string> passPhrase;
    if (enciphered) {
      // Without a pass phrase the body is not sent in plain form: the exception lands in the catch
      // below and the try counts as failed.
      if (!EncryptKey()) throw std::runtime_error("no cipher pass phrase is configured");
      passPhrase = EncryptKey();
    }
    request.body = ApplyRequestDataToBytes(entry->requestData, passPhrase);
    // The override set by tests wins over the environment setting, and the built-in limits apply
    // when neither exists. A configured value replaces both the whole-request and the connect
    // limit.
    const std::optional<double> timeout = s._timeoutOverride ? s._timeoutOverride : ConfiguredHttpTimeout();
    request.timeoutSeconds = timeout.value_or(HTTP_TIMEOUT);
    request.connectTimeoutSeconds = timeout.value_or(HTTP_CONNECT_TIMEOUT);
    _lastPackageStopWatch = RealTimeNow();
    engine::Task<engine::net::HttpResponse> sending = engine::net::HttpClient::Current().SendAsync(std::move(request));
    response = co_await sending;
  } catch (const std::exception& e) {
    failure = e.what();
    trace = engine::StackTraceOf(e);
  }
  if (!failure.empty()) {
    LogError("요청 처리 오류: URL=" + url + ", Message=" + failure);
    LogError("스택 트레이스: " + trace);
    co_return false;
  }

  // Whether the server was there at all (for the autoplay's answer to the time-out popup).
  s._unreachableServer = response.unreachable ? engine::net::OriginOf(url) : std::string();
  using engine::net::HttpResult;
  switch (response.result) {
    case HttpResult::Success:
      co_return HandleReplyText(response.body, enciphered, reader);
    case HttpResult::ProtocolError:
      if ((response.status == 401 || response.status == 403) && RequiresAuthentication(url)) {
        AuthTokenHelper::HandleTokenExpired();
        // Removing the entry is the signal to stop: RequestInternalCoreAsync finds it gone, skips
        // the remaining tries and the popup, and returns false, which leads its caller to the
        // relogin. On a path without authentication a 401 stays an ordinary failed try.
        RemoveRequest(sequence);
        LogError("인증 에러로 인한 요청 중단 (재로그인 시 새 요청 생성됨): " + std::to_string(response.status) + " - " +
                 response.statusMessage);
        co_return false;
      }
      LogError("HTTP 요청 실패: StatusCode=" + std::to_string(response.status) + ", Message=" + response.statusMessage +
               ", State=" + std::string(engine::net::HttpResultName(response.result)) + ", URL=" + url);
      // The entry is kept, so a status such as 500 is tried again.
      co_return false;
    default: {
      // No response: a time-out, an unreachable host, a refused address or an oversized body.
      const double elapsed = RealTimeNow() - _lastPackageStopWatch;
      LogError("요청 처리 오류: URL=" + url + ", Message=" + response.error);
      LogError("스택 트레이스: HttpClient " + std::string(engine::net::HttpResultName(response.result)) +
               " after " + std::to_string(elapsed) + " s");
      co_return false;
    }
  }
}

bool ServerManager::HandleReplyText(const std::string& body, bool enciphered, const ReplyReader& reader) {
  const std::optional<std::string>& passPhrase = EncryptKey();
  std::string text;
  if (enciphered) {
    // Empty text stands for every failure here, a missing pass phrase as well as a body that does
    // not decipher.
    text = passPhrase ? SVCrypt::AESDecrypt256(body, *passPhrase, IV_SIZE) : std::string();
    if (text.empty()) {
      LogError("응답 복호화 실패");
      return false;
    }
  } else {
    text = engine::crypto::DecodeUtf8StripNuls(engine::crypto::AsBytes(body));
    // The text is tried as it is first, and deciphering is only the second attempt. The test asks
    // for a JSON object because the parse below accepts nothing else.
    if (!IsJsonObject(text)) {
      text = passPhrase ? SVCrypt::AESDecrypt256(body, *passPhrase, IV_SIZE) : std::string();
      if (text.empty()) {
        LogError("복호화도 실패 - 응답 처리 불가");
        return false;
      }
    }
  }

  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    LogError("JSON 파싱 오류: the reply is not a JSON object");
    return false;
  }
  auto code = parsed.find("code");
  // The code is checked before the reader runs, so a ban or an expired session never fills the
  // caller's record. Only a JSON integer counts: a code sent as the string "101" goes on to the
  // reader.
  if (code != parsed.end() && code->is_number_integer()) {
    const int64_t value = code->get<int64_t>();
    if (value == CODE_BANNED || value == CODE_BANNED_OTHER) {
      LogError("밴 유저 감지 (code: " + std::to_string(value) + "). 계정 이용 제한 팝업을 표시합니다.");
      std::optional<std::string> gamerId;
      auto data = parsed.find("data");
      if (data != parsed.end() && data->is_object()) {
        auto id = data->find("gamerId");
        if (id != data->end() && id->is_string()) gamerId = id->get<std::string>();
      }
      HandleBannedUser(gamerId);
      return false;
    }
    if (value == CODE_SESSION_EXPIRED) {
      LogError("세션 만료 감지 (code: 9997). 세션 만료 팝업을 표시합니다.");
      HandleSessionExpired();
      return false;
    }
  }
  std::string error;
  // The reader judges only whether the text fits the record. A server refusal that fits therefore
  // returns true and reaches the caller with its error, rather than being retried.
  if (!reader(text, error)) {
    LogError("JSON 파싱 오류: " + error);
    return false;
  }
  return true;
}

engine::Task<bool> ServerManager::TryAutoReloginAsync() {
  ClassState& s = State();
  if (!_isServerInitialized || !_authService) {
    LogError("재로그인 불가: 서버가 초기화되지 않았거나 AuthService가 null입니다.");
    co_return false;
  }
  // Another request is already logging in, so this one waits for that outcome instead of starting
  // a second login: at most 100 polls of 100 ms, about 10 s. After that, a stored token counts as
  // success.
  if (s._isReloggingIn) {
    for (int32_t poll = 0; poll < RELOGIN_WAIT_POLLS && State()._isReloggingIn; ++poll)
      co_await engine::Delay(RELOGIN_WAIT_POLL_MS, engine::DelayType::Realtime);
    co_return AuthTokenHelper::HasAccessToken();
  }
  {
    // The lock covers only the check and the setting of the flag. It must be released before the
    // co_await below, since the main thread would otherwise still hold it when Cleanup asks for
    // it.
    std::lock_guard lock(ReloginLock());
    if (s._isReloggingIn) co_return false;
    s._isReloggingIn = true;
  }
  ReloginFlagReset reset{&s._isReloggingIn};
  // The local share keeps the service alive during the login, even if Cleanup resets _authService
  // meanwhile.
  std::shared_ptr<AuthService> auth = _authService;
  if (!auth) {
    LogError("재로그인 실패: AuthService가 null입니다.");
    co_return false;
  }
  // The device's guest login, as at start-up: the peer knows the device by its guest link, in every
  // build and after the token's lifetime. An account this device's guest login does not reach (a
  // platform account switched to) is not swapped for the guest account mid-session: the saves
  // after it would overwrite that other account's records.
  if (!GuestLoginReachesCurrentAccount()) {
    LogError("자동 재로그인 실패: ");
    co_return false;
  }
  std::optional<ServerResponse<UserData>> reply;
  std::string failure;
  std::string trace;
  try {
    engine::Task<std::optional<ServerResponse<UserData>>> login =
        auth->CreateAccountOrLoginAsync(AuthService::GUEST_PLATFORM, engine::DeviceInfo::UniqueIdentifier());
    reply = co_await login;
  } catch (const std::exception& e) {
    failure = e.what();
    trace = engine::StackTraceOf(e);
  }
  if (!failure.empty()) {
    LogError("재로그인 중 오류 발생: " + failure);
    LogError("스택 트레이스: " + trace);
    co_return false;
  }
  if (reply && !reply->hasError) {
    std::lock_guard lock(ReloginLock());
    // Requests that were between tries lose their entries and end with false. The resend of the
    // request that asked for this relogin then finds an empty queue.
    if (!State()._httpRequests.empty()) ClearQueueLocked();
    co_return true;
  }
  LogError("자동 재로그인 실패: " + (reply ? reply->message : std::string()));
  co_return false;
}

bool ServerManager::GuestLoginReachesCurrentAccount() const {
  if (_currentGamerId.empty() || !_cachedLinkAccountData) return true;
  const std::string device = engine::DeviceInfo::UniqueIdentifier();
  // A cached list without entries ends in false, unlike a missing list, which was answered with
  // true above: an empty list says that no guest link exists, a missing one says nothing.
  for (const LinkAccountData& link : *_cachedLinkAccountData) {
    if (link.platform_type == AuthService::GUEST_PLATFORM && link.platform_user_id == device) return true;
  }
  return false;
}

// ---- delayed loading wrapper ----

double ServerManager::ComputeEffectiveTimeout(float baseSeconds, int32_t& pendingCount) {
  // The count covers requests holding a queue entry, not those still waiting for their turn. With
  // a base of 10 s and two entries the limit is 10 + 2 * 10 = 30 s, which leaves time for the
  // requests ahead. On its first round ExecuteWithDelayedLoadingAsync asks before it starts its
  // own call, so that call is not counted.
  pendingCount = PendingRequestCount();
  return static_cast<double>(baseSeconds) + 10.0 * pendingCount;
}

}  // namespace game
