/*
 * Answers a repeated request from a stored reply instead of running its route again. RunRouteOnce
 * looks up the account and request id, compares path and body digest, and either returns the
 * stored reply or runs the handler and stores what it returned. Replies travel to and from the
 * database as JSON text, so the two conversion functions must agree on member names.
 */
#include "devserver/RequestOutcomes.h"

#include <optional>
#include <string>

#include "devserver/Database.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Hash.h"
#include "engine/net/SaveOrdering.h"
#include "engine/util/Json.h"

namespace devserver {
namespace {

// The request id of the body; none when it has no usable one.
std::optional<std::string> RequestIdOf(const Json& body) {
  auto id = body.find(std::string(engine::net::REQUEST_ID_FIELD));
  if (id == body.end() || !id->is_string()) return std::nullopt;
  std::string text = id->get<std::string>();
  // An empty or overlong id counts as no id: the route runs and its outcome is not kept.
  if (text.empty() || text.size() > engine::net::MAX_WRITE_ID_BYTES) return std::nullopt;
  return text;
}

// The digest covers the body as written out again, so spacing in the received text has no effect.
// The JSON type keeps member order, however, so the same members in another order give another
// digest.
std::string RequestBodyDigest(const Json& body) {
  return engine::crypto::Base64Encode(engine::crypto::Sha256(engine::crypto::AsBytes(engine::json::Dump(body))));
}

Json RequestOutcomeJson(const RouteReply& reply) {
  return Json{{"code", reply.code},           {"message", reply.message}, {"localizeKey", reply.localizeKey},
              {"hasError", reply.hasError},   {"data", reply.data},       {"httpStatus", reply.httpStatus}};
}

// Members missing from the stored text take the defaults of a fresh RouteReply. Text that is no
// JSON object yields nothing, and the caller then runs the route.
std::optional<RouteReply> RequestOutcomeFromJson(const std::string& text) {
  std::optional<Json> stored = engine::json::Parse(text);
  if (!stored || !stored->is_object()) return std::nullopt;
  RouteReply reply;
  reply.code = stored->value("code", ReplyCode::OK);
  reply.message = stored->value("message", std::string());
  reply.localizeKey = stored->value("localizeKey", std::string());
  reply.hasError = stored->value("hasError", false);
  reply.data = stored->contains("data") ? (*stored)["data"] : Json(nullptr);
  reply.httpStatus = stored->value("httpStatus", 200);
  return reply;
}

// The kept outcome of this id when it came with the same path and body.
std::optional<RouteReply> KeptOutcome(Database& db, const RequestContext& request, const std::string& requestId,
                                      const std::string& digest) {
  auto statement =
      db.Prepare("SELECT path, body_hash, reply FROM request_outcomes WHERE gamer_id = ?1 AND request_id = ?2");
  statement.Bind(1, request.gamerId).Bind(2, requestId);
  if (!statement.Step()) return std::nullopt;
  // The id alone is not enough: a differing path or digest counts as not found, and KeepOutcome
  // then overwrites the row.
  if (statement.ColumnText(0) != request.path || statement.ColumnText(1) != digest) return std::nullopt;
  return RequestOutcomeFromJson(statement.ColumnText(2));
}

void KeepOutcome(Database& db, const RequestContext& request, const std::string& requestId, const std::string& digest,
                 const RouteReply& reply) {
  // The upsert leaves one row per account and id, holding the latest path, digest and reply.
  db.Prepare(
        "INSERT INTO request_outcomes (gamer_id, request_id, path, body_hash, reply, created_ms) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(gamer_id, request_id) DO UPDATE SET path = excluded.path, "
        "body_hash = excluded.body_hash, reply = excluded.reply, created_ms = excluded.created_ms")
      .Bind(1, request.gamerId)
      .Bind(2, requestId)
      .Bind(3, request.path)
      .Bind(4, digest)
      .Bind(5, engine::json::Dump(RequestOutcomeJson(reply)))
      .Bind(6, request.nowMs)
      .Run();
  // Trims this account only, keeping its highest rowids: when a 257th id is stored, the row with
  // the lowest rowid goes.
  db.Prepare(
        "DELETE FROM request_outcomes WHERE gamer_id = ?1 AND rowid NOT IN "
        "(SELECT rowid FROM request_outcomes WHERE gamer_id = ?1 ORDER BY rowid DESC LIMIT ?2)")
      .Bind(1, request.gamerId)
      .Bind(2, static_cast<int64_t>(MAX_KEPT_OUTCOMES))
      .Run();
}

}  // namespace

RouteReply RunRouteOnce(RequestContext& request, const RouteHandler& handler) {
  // Without an account or database there is nothing to file an outcome under.
  if (request.gamerId.empty() || request.db == nullptr || !engine::net::IsResentEffectPath(request.path))
    return handler(request);
  std::optional<std::string> requestId = RequestIdOf(request.body);
  if (!requestId) return handler(request);
  const std::string digest = RequestBodyDigest(request.body);
  if (std::optional<RouteReply> kept = KeptOutcome(*request.db, request, *requestId, digest)) return *kept;
  RouteReply reply = handler(request);
  // Refusals are kept like successes, so a resend gets the same refusal. If the handler throws,
  // this line is not reached and a resend runs the route.
  KeepOutcome(*request.db, request, *requestId, digest, reply);
  return reply;
}

}  // namespace devserver
