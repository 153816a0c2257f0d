/*
 * Serves the game's POST requests on the loopback interface and answers them in reply envelopes. A
 * request goes from the catch-all handler to Serve, which applies a fault if one is set and
 * journals the outcome, then to Handle, which admits, deciphers, parses and runs the route, and
 * last to Answer, which encodes the envelope. Connection threads share the route table and the
 * database under _handleMutex, while cipher work runs outside it. Routes, content and fixtures are
 * set up in the constructor, so Start only has to bind and run the accept loop.
 */
#include "devserver/DevServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "devserver/Envelope.h"
#include "devserver/LoopbackHttpServer.h"
#include "devserver/RequestOutcomes.h"
#include "devserver/StoreReceipts.h"
#include "devserver/PlatformIdentity.h"
#include "devserver/routes/IdentityRoutes.h"
#include "devserver/routes/AccountRoutes.h"
#include "devserver/routes/ArkRoutes.h"
#include "devserver/routes/BalanceRoutes.h"
#include "devserver/routes/GachaRoutes.h"
#include "devserver/routes/GameDataRoutes.h"
#include "devserver/routes/MailRoutes.h"
#include "devserver/routes/NoticeRoutes.h"
#include "devserver/routes/PurchaseRoutes.h"
#include "devserver/routes/CouponRoutes.h"
#include "devserver/routes/GuildActivityRoutes.h"
#include "devserver/routes/GuildChatRoutes.h"
#include "devserver/routes/GuildRaidRoutes.h"
#include "devserver/routes/GuildRoutes.h"
#include "devserver/routes/CurtainCallRoutes.h"
#include "devserver/routes/EventRecordRoutes.h"
#include "devserver/routes/HordeRoutes.h"
#include "devserver/routes/PunchKingRoutes.h"
#include "devserver/routes/RaceTowerRoutes.h"
#include "devserver/routes/RankingRoutes.h"
#include "devserver/routes/ServerInfoRoutes.h"
#include "devserver/routes/StageRoutes.h"
#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/BodyCipher.h"
#include "engine/crypto/CipherSettings.h"
#include "engine/crypto/Gzip.h"
#include "engine/net/ServerPaths.h"
#include "engine/util/DateTime.h"
#include "engine/util/Json.h"

namespace devserver {
namespace {

constexpr const char* LOOPBACK = "127.0.0.1";
// 16 MiB, or 16,777,216 bytes; the HTTP library stops reading a body beyond it and reports 413,
// which HttpRefusal maps.
constexpr size_t MAX_REQUEST_BYTES = 16u * 1024u * 1024u;
constexpr std::string_view BEARER = "Bearer ";

void LogError(const std::string& message) { engine::Log::Error("[DevServer] " + message); }

// The refusal of a reply the HTTP layer made without a route (an unreadable request line or
// headers, a body past the size limit or cut off, a method other than POST).
std::pair<int32_t, const char*> HttpRefusal(int status) {
  switch (status) {
    case 404:
    case 405:
      return {ReplyCode::NOT_FOUND, "Unknown path"};
    case 408:
      return {ReplyCode::REQUEST_TIMEOUT, "Request took too long"};
    case 413:
      return {ReplyCode::PAYLOAD_TOO_LARGE, "Request body too large"};
    case 414:
      return {ReplyCode::PAYLOAD_TOO_LARGE, "Path too long"};
    case 431:
      return {ReplyCode::PAYLOAD_TOO_LARGE, "Request headers too large"};
    default:
      // Statuses without a case of their own split at 500: 503 gives SERVER_ERROR, 400 gives
      // BAD_REQUEST.
      return status >= 500 ? std::pair{ReplyCode::SERVER_ERROR, "Internal server error"}
                           : std::pair{ReplyCode::BAD_REQUEST, "Bad request"};
  }
}

// Every feature's paths. A new server feature adds its Register...Routes call here.
void RegisterBuiltInRoutes(DevServer& server) {
  // Runs inside the constructor, after the content is loaded, because the account, notice and
  // coupon set-up below reads server.Content().
  RegisterServerInfoRoutes(server.Routes(), server.Options());
  // The account and identity routes share this one object, so both work with the same signing key.
  auto identity = std::make_shared<const PlatformIdentity>(server.Db(), server.Options().platformIdentityKey);
  RegisterAccountRoutes(server.Routes(), server.Accounts(), server.Options(), identity, server.Content().mails);
  RegisterIdentityRoutes(server.Routes(), server.Accounts(), identity);
  RegisterLogRoutes(server.Routes(), server.LogRecords());
  RegisterGameDataRoutes(server.Routes());
  RegisterMailRoutes(server.Routes());
  RegisterNoticeRoutes(server.Routes(), server.Db());
  SeedNoticesIfEmpty(server.Db(), server.Content().notices, IsoInstant(server.NowMs()));
  const std::string& tables = server.Options().balanceTablesDir;
  // An empty option falls back to the assets' JsonFiles folder. The features below get this same
  // path, so one option moves them together.
  const std::filesystem::path tablesFolder =
      tables.empty() ? engine::DefaultAssetsRoot() / "JsonFiles" : std::filesystem::path(tables);
  RegisterBalanceRoutes(server.Routes(), tablesFolder);
  RegisterStageRoutes(server.Routes(), tablesFolder);
  RegisterRankingRoutes(server.Routes());
  const std::string& seasonsFile = server.Options().modeSeasonsPath;
  auto seasons = std::make_shared<const ModeSeasons>(
      ModeSeasons::Load(seasonsFile.empty() ? ModeSeasons::DefaultPath() : std::filesystem::path(seasonsFile)));
  RegisterHordeRoutes(server.Routes(), seasons, server.Options().hordeMaintenance);
  RegisterRaceTowerRoutes(server.Routes(), tablesFolder);
  RegisterPunchKingRoutes(server.Routes());
  const std::string& assets = server.Options().dataAssetsDir;
  const std::filesystem::path assetsFolder =
      assets.empty() ? engine::DefaultAssetsRoot() / "ScriptableObjects" : std::filesystem::path(assets);
  RegisterEventRecordRoutes(server.Routes(), EventRecordRules::Load(tablesFolder, assetsFolder));
  RegisterCurtainCallRoutes(server.Routes(),
                            CurtainCallRules::Load(tablesFolder / "EventSchedule.json",
                                                   engine::DefaultAssetsRoot() / "ScriptableObjects" /
                                                       "CurtainCallPercentageData"));
  RegisterArkRoutes(server.Routes(), {engine::DefaultAssetsRoot() / "ScriptableObjects" / "ArkRankingGroup",
                                      server.Options().arkMaintenance});
  RegisterCouponRoutes(server.Routes(), server.Content().coupons);
  RegisterGuildRoutes(server.Routes(), tablesFolder);
  RegisterGuildChatRoutes(server.Routes(), tablesFolder);
  RegisterGuildRaidRoutes(server.Routes(), tablesFolder);
  RegisterGuildActivityRoutes(server.Routes(), tablesFolder);
  std::string receiptKey = server.Options().storeReceiptKey;
  // The option wins over the setting; with neither, the purchase routes are registered with an
  // empty key.
  if (receiptKey.empty()) receiptKey = LoadStoreReceiptKey(engine::crypto::DefaultServerConfigPath()).value_or("");
  RegisterPurchaseRoutes(server.Routes(), tablesFolder, std::move(receiptKey));
  RegisterGachaRoutes(server.Routes(), {tablesFolder, assetsFolder}, server.Options().drawSeed);
}

}  // namespace

// Members are built in the order the header declares them: _options comes first because _db reads
// dbPath from it, and _db comes before the stores that hold a reference to it. Moving those
// declarations would break this list.
DevServer::DevServer(DevServerOptions options)
    : _options(std::move(options)), _db(_options.dbPath), _accounts(_db, _options.tokenLifetimeMs), _logs(_db), _analytics(_db) {
  if (_options.passPhrase.empty()) throw std::invalid_argument("the devserver needs the cipher pass phrase");
  std::string journalPath = _options.journalPath;
  // The option comes first, then the environment variable; if both are absent the path stays
  // empty, which means no journal.
  if (journalPath.empty()) {
    if (const char* fromEnv = std::getenv(RequestJournal::ENV_VAR)) journalPath = fromEnv;
  }
  _journal = std::make_unique<RequestJournal>(journalPath);
  _routes.SetLimits(_options.routeLimits);
  // Must come before RegisterBuiltInRoutes, which hands the loaded mails, notices and coupons to
  // their routes. A folder that cannot be loaded stops construction with the reason in the
  // exception.
  if (!_options.contentDir.empty()) {
    std::string why;
    std::optional<ServerContent> content = ServerContent::Load(_options.contentDir, why);
    if (!content) throw std::invalid_argument("the devserver's content: " + why);
    _content = std::move(*content);
  }
  RegisterBuiltInRoutes(*this);
  // Seeds with the server's own clock, so a fixed clockMs also fixes the instant the fixture is
  // given.
  if (_options.worldFixture) _options.worldFixture->Seed(_db, NowMs());
}

// The thread has to be joined before the members go: destroying a joinable std::thread ends the
// process, and handlers use the database and routes through this.
DevServer::~DevServer() { Stop(); }

std::vector<LoggedRecord> DevServer::Logs() {
  // Requests write through the same database on other threads. The mutex is not recursive, so
  // calling this from a route handler, which already runs under it, would deadlock.
  std::lock_guard lock(_handleMutex);
  return _logs.All();
}

std::vector<DevAnalyticsEvent> DevServer::AnalyticsEvents() {
  std::lock_guard lock(_handleMutex);
  return _analytics.All();
}

std::optional<int64_t> ParseInstantMs(std::string_view text) {
  const std::optional<engine::DateTime> instant = engine::DateTime::TryParseIso(text);
  if (!instant) return std::nullopt;
  const engine::DateTime utc = engine::DateTime::SpecifyKind(*instant, engine::DateTimeKind::Utc);
  // Counts from the Unix epoch in whole milliseconds, dropping any finer part:
  // "1970-01-01T00:00:01Z" gives 1000.
  return (utc.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerMillisecond;
}

std::function<int64_t()> ClockStartingAt(int64_t startMs) {
  // Captured by value, so copies of the returned function share one origin and agree. Started at
  // 1000, the clock reads 1250 after 250 ms, whatever happens to the system's wall clock
  // meanwhile.
  const auto origin = std::chrono::steady_clock::now();
  return [startMs, origin] {
    const auto elapsed = std::chrono::steady_clock::now() - origin;
    return startMs + std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  };
}

int64_t DevServer::NowMs() const {
  // Handle calls this without the lock, so a supplied clockMs must stand being called from several
  // threads at once.
  if (_options.clockMs) return _options.clockMs();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int DevServer::Start(int port) {
  if (_http) throw std::logic_error("the devserver is already started");
  // Kept in a local until the port is bound: if binding throws, _http is still null and Start can
  // be called again.
  auto http = std::make_unique<LoopbackHttpServer>(_options.connectionLimits);
  http->set_payload_max_length(MAX_REQUEST_BYTES);
  // The client sends every body that is not a save as "application/x-www-form-urlencoded" (JSON
  // or an envelope all the same). Reading the body through a content reader keeps it raw: the
  // library's own form handling would refuse such bodies past 8 KiB. A multipart body (never sent
  // by the client) is read and dropped, so it is refused like any other unreadable body.
  // The peer's own analytics copy: plain JSON, outside the game's protocol and its envelopes.
  // (A content-reader handler, so it is matched before the catch-all below, which is one too.)
  http->Post(DevAnalyticsStore::PATH, [this](const httplib::Request&, httplib::Response& res,
                                             const httplib::ContentReader& readContent) {
    std::string body;
    const bool read = readContent([&body](const char* data, size_t length) {
      body.append(data, length);
      // Returning false ends the read as soon as the limit is passed, so an oversized body is not
      // collected in full.
      return body.size() <= DevAnalyticsStore::MAX_BODY_BYTES;
    });
    // The preset text is the answer when the read fails, since Accept, which would fill in its own
    // reason, is then not called.
    std::string error = "body too large";
    bool stored = false;
    if (read) {
      std::lock_guard lock(_handleMutex);
      stored = _analytics.Accept(body, NowMs(), error);
    }
    // The body set here is not empty, so the error handler below leaves a 400 from this path as
    // plain JSON and does not turn it into an envelope.
    res.status = stored ? 200 : 400;
    res.set_content(stored ? R"({"ok":true})" : nlohmann::ordered_json{{"error", error}}.dump(), "application/json");
  });
  http->Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res,
                              const httplib::ContentReader& readContent) {
    std::string body;
    bool read = false;
    if (req.is_multipart_form_data()) {
      read = readContent([](const httplib::MultipartFormData&) { return true; },
                         [](const char*, size_t) { return true; });
    } else {
      read = readContent([&body](const char* data, size_t length) {
        body.append(data, length);
        return true;
      });
    }
    if (!read) {  // past the size limit, or cut off: the error handler writes the envelope
      // The library calls the error handler only for a status of 400 or more. One it has already
      // set, such as 413, is kept; otherwise 400 makes sure an envelope is written.
      if (res.status < 400) res.status = 400;
      return;
    }
    IncomingRequest request{req.path, std::move(body), req.get_header_value("Authorization"),
                            req.get_header_value("AppVersion")};
    OutgoingReply reply = Serve(request);
    if (reply.dropConnection) {
      // A status below 400 keeps the error handler from writing an envelope and a second journal
      // line; Serve has already noted this request with status 0.
      res.status = 200;
      LoopbackHttpServer::DropConnection();
      return;
    }
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
  });
  // Every reply is an envelope, also those the HTTP layer makes itself; no exception text ever
  // reaches a client.
  http->set_error_handler(httplib::Server::HandlerWithResponse([this](const httplib::Request& req,
                                                                       httplib::Response& res) {
    // Handlers that answer with an error status also pass through here. A body means the reply is
    // complete, so a route's 401 envelope is neither replaced nor journaled twice.
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    // A nonzero cut-off status replaces the library's own before HttpRefusal reads it, so the HTTP
    // status and the envelope's code describe the same cause.
    if (int cutOff = LoopbackHttpServer::CutOffStatus()) res.status = cutOff;
    LoopbackHttpServer::CloseAfterReply();
    auto [code, message] = HttpRefusal(res.status);
    OutgoingReply reply = Refusal(req.path, res.status, code, message);
    // These replies did not go through Serve, so they are journaled here.
    _journal->Write(req.path, reply.status, reply.code);
    res.set_content(reply.body, reply.contentType.c_str());
    return httplib::Server::HandlerResponse::Handled;
  }));
  http->set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
    try {
      // An exception_ptr can be looked into only by rethrowing it. The message goes to the log,
      // while the reply below carries a fixed text.
      if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
      LogError("HTTP 처리 오류: path=" + req.path + ", message=" + e.what());
    } catch (...) {
      LogError("HTTP 처리 오류: path=" + req.path);
    }
    OutgoingReply reply = Refusal(req.path, 500, ReplyCode::SERVER_ERROR, "Internal server error");
    _journal->Write(req.path, reply.status, reply.code);
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
  });

  int bound = port;
  // With port 0 the system picks the port and the library returns it, or a negative value on
  // failure; the result is what Port() later reports.
  if (port == 0) {
    bound = http->bind_to_any_port(LOOPBACK);
    if (bound <= 0) throw std::runtime_error("cannot bind a free port on 127.0.0.1");
  } else if (!http->bind_to_port(LOOPBACK, port)) {
    throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(port));
  }
  // A failure here is only logged: the server still works with the queue length it has.
  if (!http->WidenAcceptQueue()) LogError("접속 대기열을 늘릴 수 없습니다");

  _http = std::move(http);
  _port = bound;
  // Shared with the thread because the loop outlives this call; a plain local flag would be gone
  // by the time the thread sets it.
  auto loopEnded = std::make_shared<std::atomic<bool>>(false);
  // The raw server pointer stays valid because Stop joins this thread before it resets _http.
  _thread = std::thread([server = _http.get(), loopEnded] {
    server->listen_after_bind();
    loopEnded->store(true);
  });
  // stop() only takes effect once the loop runs; wait for it so a quick Stop() cannot hang.
  while (!_http->is_running() && !loopEnded->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The loop returned before it could serve. Stop joins the finished thread and clears _http, so
  // the object is back in its unstarted state when this throws.
  if (loopEnded->load()) {
    Stop();
    throw std::runtime_error("the devserver's accept loop ended at once");
  }
  return _port;
}

void DevServer::Stop() {
  // Covers a second call and a server that was never started, such as one destroyed unused.
  if (!_http) return;
  _faults.Interrupt();  // a delayed answer must not hold the stop up
  _http->stop();
  // The join must come before Resume and the reset: delays stay interrupted while the loop winds
  // down, and the thread still uses the server object until it ends.
  if (_thread.joinable()) _thread.join();
  _faults.Resume();
  _http.reset();
  _port = 0;
}

void DevServer::AddRoute(std::string path, RouteHandler handler) {
  // Admit reads the table under the same mutex, so a route can be swapped between requests but not
  // during one. A route handler must not call this, as it already runs with the mutex held.
  std::lock_guard lock(_handleMutex);
  _routes.Add(std::move(path), std::move(handler));
}

bool DevServer::IsRunning() const { return _http && _http->is_running(); }

std::string DevServer::ExtractBearer(const std::string& authorization) const {
  // The match is exact, with its case and the space: "Bearer abc" gives "abc", while "bearer abc"
  // or a missing header gives an empty token.
  if (!authorization.starts_with(BEARER)) return {};
  return authorization.substr(BEARER.size());
}

OutgoingReply DevServer::Answer(const std::string& path, const RouteReply& reply, int64_t nowMs) const {
  OutgoingReply out;
  out.status = reply.httpStatus;
  // A path or text that is not valid UTF-8 is written with replacement characters.
  std::string json = engine::json::Dump(BuildEnvelope(reply, path, nowMs));
  out.code = reply.code;
  // Kept before compression and cipher so that ServeWithFaults can encode the same envelope in
  // another way.
  out.envelopeJson = json;
  if (engine::net::ShouldSkipEncryption(path)) {
    out.body = std::move(json);
    out.contentType = "application/json";
  } else {
    // The limit itself is not compressed: at the default 65,536 a JSON of 65,536 bytes goes out as
    // it is and one of 65,537 is gzipped. Compression comes before the cipher because enciphered
    // data hardly shrinks. Replies on plain paths are not compressed.
    if (_options.compressRepliesOverBytes > 0 && json.size() > _options.compressRepliesOverBytes) {
      json = engine::crypto::Base64Encode(engine::crypto::GzipCompress(engine::crypto::AsBytes(json)));
    }
    out.body = engine::crypto::EncryptEnvelope(json, _options.passPhrase);
    out.contentType = "text/plain";
  }
  return out;
}

OutgoingReply DevServer::Serve(const IncomingRequest& request) {
  OutgoingReply reply = ServeWithFaults(request);
  // Written after the faults, so the journal shows the outcome the client was given and not the
  // one the route produced.
  _journal->Write(request.path, reply.status, reply.code);
  return reply;
}

OutgoingReply DevServer::ServeWithFaults(const IncomingRequest& request) {
  // Looked up before the path and the token are checked, so a fault can also answer for an unknown
  // path or a caller without a valid token.
  std::optional<Fault> fault = _faults.Take(request.path);
  if (!fault) return Handle(request);
  engine::Log::Info("[DevServer] 장애 주입: kind=" + std::string(FaultKindName(fault->kind)) + ", path=" + request.path);
  const bool plainPath = engine::net::ShouldSkipEncryption(request.path);
  auto answerWith = [&](RouteReply reply) { return Answer(request.path, reply, NowMs()); };
  // The client meets no reply at all: the journal notes status 0.
  auto dropped = [] {
    OutgoingReply out;
    out.status = 0;
    out.dropConnection = true;
    return out;
  };
  // A held request counts until its reply is made.
  struct Holding {
    // Counting through an object lowers the number on each way out, also when Handle throws.
    std::atomic<int>& held;
    explicit Holding(std::atomic<int>& count) : held(count) { ++held; }
    ~Holding() { --held; }
  };
  switch (fault->kind) {
    // The route does not run, so the server's state is unchanged and a retry is the first real
    // attempt.
    case FaultKind::DropBefore:
      return dropped();
    case FaultKind::DropAfter:
      // The request takes full effect and only its reply is thrown away, so a client that retries
      // sends something the server has already handled.
      Handle(request);
      return dropped();
    case FaultKind::LateReply: {
      Holding holding(_held);
      // The route runs before the wait, so its changes are visible to other requests while this
      // reply is held. Handle has released the lock by then, so the sleep blocks only this
      // connection.
      OutgoingReply out = Handle(request);
      _faults.Sleep(fault->delayMs);
      return out;
    }
    case FaultKind::HttpStatus: {
      // The same number serves as envelope code and HTTP status: a fault of 503 gives both as 503.
      RouteReply reply = RouteReply::Error(fault->httpStatus, "Injected fault");
      reply.httpStatus = fault->httpStatus;
      return answerWith(std::move(reply));
    }
    case FaultKind::Delay: {
      Holding holding(_held);
      // The wait comes first, unlike the late reply: nothing has changed yet, and the token is
      // checked against the time after the delay.
      _faults.Sleep(fault->delayMs);
      return Handle(request);
    }
    case FaultKind::Banned: {
      RouteReply reply = RouteReply::Error(fault->code, "Banned account");
      if (!fault->bannedGamerId.empty()) reply.data = Json{{"gamerId", fault->bannedGamerId}};
      return answerWith(std::move(reply));
    }
    case FaultKind::SessionExpired:
      return answerWith(RouteReply::Error(fault->code, "Session expired"));
    case FaultKind::Refused:
      return answerWith(RouteReply::Error(fault->code, "Refused"));
    case FaultKind::EmptyReply:
      // A success envelope whose data is an empty array; the route itself does not run.
      return answerWith(RouteReply::Ok(Json::array()));
    case FaultKind::GzipReply: {
      OutgoingReply out = Handle(request);
      // Built from the plain envelope, since out.body may already be enciphered. It ignores
      // compressRepliesOverBytes, so a short reply is gzipped too, and it enciphers even on a
      // plain path.
      out.body = engine::crypto::EncryptEnvelope(
          engine::crypto::Base64Encode(engine::crypto::GzipCompress(engine::crypto::AsBytes(out.envelopeJson))),
          _options.passPhrase);
      out.contentType = "text/plain";
      return out;
    }
    case FaultKind::PlainReplyOnCipherPath: {
      OutgoingReply out = Handle(request);
      // On a path that is plain anyway this equals the normal reply.
      out.body = out.envelopeJson;
      out.contentType = "application/json";
      return out;
    }
    case FaultKind::MalformedBody: {
      OutgoingReply out = Handle(request);
      // The text ends inside a string, so it deciphers correctly but does not parse. The route has
      // already run and its changes stay.
      const std::string broken = R"({"code":0,"message":"cut off)";
      out.body = plainPath ? broken : engine::crypto::EncryptEnvelope(broken, _options.passPhrase);
      out.contentType = plainPath ? "application/json" : "text/plain";
      // The body no longer holds an envelope, so the journal must not note the code of the reply
      // it replaced.
      out.code.reset();
      out.envelopeJson.clear();
      return out;
    }
  }
  // A kind without a case above is served as if there were no fault.
  return Handle(request);
}

OutgoingReply DevServer::Refusal(const std::string& path, int httpStatus, int32_t code, std::string message) const {
  // Goes through Answer like a route's reply, so a refusal is enciphered or plain as its path
  // requires.
  RouteReply reply = RouteReply::Error(code, std::move(message));
  reply.httpStatus = httpStatus;
  return Answer(path, reply, NowMs());
}

// An empty result means the request is admitted. The handler points into the route table, so it
// may be used only while the lock held for this call is still held. The caller must set
// context.nowMs first, because the token is judged against it.
std::optional<OutgoingReply> DevServer::Admit(const IncomingRequest& request, RequestContext& context,
                                              const RouteHandler*& handler) {
  handler = _routes.Find(request.path);
  if (!handler) return Refusal(request.path, 404, ReplyCode::NOT_FOUND, "Unknown path");
  // On a path that needs no authentication the token and the gamer id stay empty, even if the
  // client sent a header.
  if (engine::net::RequiresAuthentication(request.path)) {
    context.token = ExtractBearer(request.authorization);
    std::optional<std::string> gamerId = _accounts.GamerIdForToken(context.token, context.nowMs);
    if (!gamerId) return Refusal(request.path, 401, ReplyCode::UNAUTHORIZED, "Unauthorized");
    context.gamerId = std::move(*gamerId);
  }
  return std::nullopt;
}

OutgoingReply DevServer::Handle(const IncomingRequest& request) {
  // Read once, so both token checks, the route and a successful envelope see the same instant
  // however long the body takes.
  const int64_t nowMs = NowMs();
  auto refuse = [&](int httpStatus, int32_t code, std::string message) {
    return Refusal(request.path, httpStatus, code, std::move(message));
  };

  try {
    // The path and the token are checked before the body is looked at.
    RequestContext context;
    context.nowMs = nowMs;
    const RouteHandler* handler = nullptr;
    {
      // This first check turns away unknown paths and bad tokens before any cipher work. The
      // handler it finds is not used after the scope ends.
      std::lock_guard lock(_handleMutex);
      if (std::optional<OutgoingReply> refusal = Admit(request, context, handler)) return std::move(*refusal);
    }

    // Deciphering and parsing take time in the size of the body, so they run outside the lock: a
    // large body holds up no other request. Nesting past the client's own limit is refused before
    // any tree is built.
    std::string text;
    if (engine::net::ShouldSkipEncryption(request.path)) {
      text = request.body;
    } else {
      engine::crypto::DecryptResult deciphered = engine::crypto::DecryptEnvelope(request.body, _options.passPhrase);
      if (!deciphered.Ok()) return refuse(400, ReplyCode::BAD_REQUEST, "Body cannot be deciphered");
      text = std::move(deciphered.text);
    }
    engine::json::JsonError error;
    std::optional<Json> body = engine::json::Parse(text, &error);
    // Swapping with a temporary gives the memory back now, where clear() would keep it; a large
    // text is not held while waiting for the lock.
    std::string().swap(text);
    // Broken JSON and valid JSON of another type, such as [], get the same reply; only the first
    // has a parse error to log.
    if (!body || !body->is_object()) {
      if (!body) LogError("요청 본문 오류: path=" + request.path + ", " + error.ToString());
      return refuse(400, ReplyCode::BAD_REQUEST, "Body is not a JSON object");
    }

    RouteReply reply;
    {
      // The route table and the account may have changed while the body was read: look again.
      std::lock_guard lock(_handleMutex);
      // Starts from an empty context so that no token or gamer id from the first check survives.
      // The time has to be set again before Admit uses it.
      context = RequestContext{};
      context.nowMs = nowMs;
      if (std::optional<OutgoingReply> refusal = Admit(request, context, handler)) return std::move(*refusal);
      context.path = request.path;
      // Moved in only after the second check passed, as the parsed body is not needed for a
      // refusal.
      context.body = std::move(*body);
      context.appVersion = request.appVersion;
      context.nowMs = nowMs;
      context.db = &_db;
      // The route table's checks and transaction hold a resent request's first outcome too.
      reply = _routes.Serve([&handler](RequestContext& served) { return RunRouteOnce(served, *handler); }, context);
    }
    // The lock is already released, so compressing and enciphering a large reply delays no other
    // request.
    return Answer(request.path, reply, nowMs);
  } catch (const std::exception& e) {
    // Unwinding has released the lock by now. An exception not derived from std::exception passes
    // on to the caller, which for a network request is the HTTP layer's exception handler.
    LogError("요청 처리 오류: path=" + request.path + ", message=" + e.what());
    return refuse(500, ReplyCode::SERVER_ERROR, "Internal server error");
  }
}

}  // namespace devserver
