/*
 * Maps paths to handlers and runs a handler behind the shared checks. Serve refuses a bad body
 * first; for a request with an account and a database it then runs the handler in a transaction
 * and measures the account before the commit. The body readers and CheckTextCaps are helpers that
 * work on the request alone.
 */
#include "devserver/RouteTable.h"

#include <limits>

#include "devserver/Database.h"
#include "devserver/RequestChecks.h"
#include "engine/core/Log.h"

namespace devserver {

std::string RequestContext::Text(std::string_view key, std::string fallback) const {
  auto it = body.find(key);
  if (it == body.end() || !it->is_string()) return fallback;
  return it->get<std::string>();
}

std::optional<int64_t> RequestContext::Integer(std::string_view key) const {
  auto it = body.find(key);
  if (it == body.end() || !it->is_number_integer()) return std::nullopt;
  // is_number_integer is also true for unsigned values, and 2^63 would turn negative in the
  // conversion below.
  if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    return std::nullopt;
  }
  return it->get<int64_t>();
}

std::optional<RouteReply> CheckTextCaps(const RequestContext& request, std::span<const TextCap> caps) {
  for (const TextCap& cap : caps) {
    auto it = request.body.find(cap.field);
    // Absent fields and other kinds pass, and so does a text of exactly maxBytes.
    if (it == request.body.end() || !it->is_string() || it->get_ref<const std::string&>().size() <= cap.maxBytes) {
      continue;
    }
    return RouteReply::Error(ReplyCode::PAYLOAD_TOO_LARGE, std::string(cap.field) + " is longer than " +
                                                               std::to_string(cap.maxBytes) + " bytes");
  }
  return std::nullopt;
}

void RouteTable::Add(std::string path, RouteHandler handler, std::vector<TextRule> texts) {
  if (texts.empty()) {
    // Registering a path again without text rules must also drop the old ones, or they would still
    // bind the new handler.
    _texts.erase(path);
  } else {
    _texts[path] = std::move(texts);
  }
  // Moves the path away, so it has to come after the uses above.
  _routes[std::move(path)] = std::move(handler);
}

// The pointer leads into the map and follows a later Add of the same path, which assigns in place.
const RouteHandler* RouteTable::Find(std::string_view path) const {
  auto it = _routes.find(path);
  return it == _routes.end() ? nullptr : &it->second;
}

namespace {

// Thrown inside a route's transaction to undo a write past the account's cap.
struct StorageCapPassed {
  int64_t storedBytes = 0;
};

void LogRouteRefusal(const RequestContext& request, const RouteReply& reply) {
  engine::Log::Warning("[DevServer] 요청 거부: path=" + request.path + ", code=" + std::to_string(reply.code) +
                       ", message=" + reply.message);
}

}  // namespace

RouteReply RouteTable::Serve(const RouteHandler& handler, RequestContext& request) const {
  std::optional<RouteReply> refusal = CheckRequest(request);
  if (!refusal) {
    // Looked up by the request's path, not by the handler, so request.path must be the path the
    // handler was found under.
    if (auto texts = _texts.find(request.path); texts != _texts.end()) refusal = CheckTexts(request, texts->second);
  }
  if (refusal) {
    LogRouteRefusal(request, *refusal);
    return std::move(*refusal);
  }
  // With no account to charge, the handler runs without the transaction and the cap.
  if (request.gamerId.empty() || request.db == nullptr) return handler(request);

  Database& db = *request.db;
  RouteReply reply;
  try {
    db.Transaction([&] {
      const int64_t changesBefore = db.TotalChanges();
      reply = handler(request);
      // Nothing was written, so the count is skipped; an account already past its cap can still
      // read.
      if (db.TotalChanges() == changesBefore) return;
      const int64_t stored = StoredBytesOf(db, request.gamerId);
      // Counted after the handler and inside the transaction, so its own writes are included.
      // Exactly the cap still fits; the throw undoes everything the handler wrote.
      if (stored > _limits.maxAccountBytes) throw StorageCapPassed{stored};
    });
  } catch (const StorageCapPassed& passed) {
    // Replaces the handler's reply, which may report a success that was just rolled back. Other
    // exceptions are not caught here and reach the caller.
    reply = RouteReply::Error(ReplyCode::ACCOUNT_STORAGE_FULL,
                              "Account storage is full: this write would keep " + std::to_string(passed.storedBytes) +
                                  " bytes, more than " + std::to_string(_limits.maxAccountBytes));
    LogRouteRefusal(request, reply);
  }
  return reply;
}

}  // namespace devserver
