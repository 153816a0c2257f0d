/*
 * Answers the mailbox requests from the SQLite table mail and fills that table for a new account.
 * The handlers take the account and the time from the request context, so a body can name a mail
 * but not whose mailbox it is in. Receiving runs in a fixed order: look the mail up, check it,
 * mark it received, collect its rewards, then read the mailbox again for the reply. The rewards
 * travel back in the reply as changedItems; the mail table is the only one written here. A mail
 * whose expiry equals the current time already counts as expired.
 */
#include "devserver/routes/MailRoutes.h"

#include <cstdio>
#include <ctime>
#include <set>

#include "devserver/Database.h"

namespace devserver {
namespace {

// MailJson reads these columns by position, so moving or inserting one here means renumbering
// there. Note that is_read is column 7 and received column 8.
constexpr const char* MAIL_COLUMNS =
    "mail_uuid, gamer_id, title, content, reward_items, start_ms, expiry_ms, is_read, received, received_ms";

// The statement must stand on a row selected with MAIL_COLUMNS. Stepping stays with the caller, so
// the same function serves a whole list and a single mail.
Json MailJson(Statement& st) {
  const std::string uuid = st.ColumnText(0);
  // Exceptions are switched off for this parse: unreadable text gives a discarded value, which is
  // not an array and so becomes an empty reward list instead of failing the whole mailbox.
  Json rewards = Json::parse(st.ColumnText(4), nullptr, false);
  if (!rewards.is_array()) rewards = Json::array();
  const int64_t startMs = st.ColumnInt64(5);
  const int64_t receivedMs = st.ColumnInt64(9);
  Json mail = Json::object();
  mail["_id"] = uuid;
  mail["gamerId"] = st.ColumnText(1);
  mail["mail_uuid"] = uuid;
  mail["post_title"] = st.ColumnText(2);
  mail["post_content"] = st.ColumnText(3);
  mail["reward_items"] = std::move(rewards);
  mail["start_time"] = IsoInstant(startMs);
  mail["expired_time"] = IsoInstant(st.ColumnInt64(6));
  mail["received"] = st.ColumnInt64(8) != 0;
  mail["is_read"] = st.ColumnInt64(7) != 0;
  // A received_ms of 0 or less means not received yet: received_time is then an empty text and
  // updatedAt falls back to the start time.
  mail["received_time"] = receivedMs > 0 ? IsoInstant(receivedMs) : std::string();
  mail["createdAt"] = IsoInstant(startMs);
  mail["updatedAt"] = IsoInstant(receivedMs > 0 ? receivedMs : startMs);
  return mail;
}

Json MailboxJson(Database& db, const std::string& gamerId, int64_t nowMs) {
  // Mails seeded together share one start_ms, so seq decides their order and keeps them as
  // authored.
  Statement st = db.Prepare(std::string("SELECT ") + MAIL_COLUMNS +
                            " FROM mail WHERE gamer_id = ?1 AND expiry_ms > ?2 ORDER BY start_ms DESC, seq ASC");
  st.Bind(1, gamerId).Bind(2, nowMs);
  Json list = Json::array();
  while (st.Step()) list.push_back(MailJson(st));
  return list;
}

// The other fields mean something only when found is true; otherwise they keep these defaults.
struct MailRow {
  bool found = false;
  bool received = false;
  int64_t expiryMs = 0;
  Json rewards = Json::array();
};

// The account is part of the condition, so a mail of somebody else gives the same empty row as an
// unknown uuid.
MailRow FindOwnMail(Database& db, const std::string& gamerId, const std::string& uuid) {
  Statement st = db.Prepare("SELECT received, expiry_ms, reward_items FROM mail WHERE mail_uuid = ?1 AND gamer_id = ?2");
  st.Bind(1, uuid).Bind(2, gamerId);
  MailRow row;
  if (!st.Step()) return row;
  row.found = true;
  row.received = st.ColumnInt64(0) != 0;
  row.expiryMs = st.ColumnInt64(1);
  row.rewards = Json::parse(st.ColumnText(2), nullptr, false);
  if (!row.rewards.is_array()) row.rewards = Json::array();
  return row;
}

// Matches on the uuid alone. Callers must have found the mail with FindOwnMail first, which is
// where ownership is checked. Receiving also counts as reading.
void MarkReceived(Database& db, const std::string& uuid, int64_t nowMs) {
  db.Prepare("UPDATE mail SET received = 1, is_read = 1, received_ms = ?2 WHERE mail_uuid = ?1")
      .Bind(1, uuid)
      .Bind(2, nowMs)
      .Run();
}

// Adds the rewards to the granted list, one entry per item id in the order first seen.
void AddGranted(Json& granted, const Json& rewards) {
  for (const Json& item : rewards) {
    // An entry lacking either member is skipped and the rest of the list still counts.
    if (!item.is_object() || !item.contains("item_id") || !item.contains("item_count")) continue;
    bool merged = false;
    // Granted [A 2] with rewards [A 3, B 1] becomes [A 5, B 1]: A is added to its entry, B is
    // appended.
    for (Json& entry : granted)
      if (entry["item_id"] == item["item_id"]) {
        entry["item_count"] = entry["item_count"].get<int64_t>() + item["item_count"].get<int64_t>();
        merged = true;
      }
    if (!merged) granted.push_back(Json{{"item_id", item["item_id"]}, {"item_count", item["item_count"]}});
  }
}

// Must run after MarkReceived, so that the mailbox in the reply already shows the mails as
// received.
RouteReply ReceiveReply(Database& db, const RequestContext& request, Json granted) {
  Json data = Json::object();
  data["userMailData"] = MailboxJson(db, request.gamerId, request.nowMs);
  data["changedItems"] = std::move(granted);
  return RouteReply::Ok(std::move(data));
}

RouteReply ReceiveOne(RequestContext& request) {
  const std::string uuid = request.Text("mail_uuid");
  if (uuid.empty()) return RouteReply::Error(ReplyCode::BAD_REQUEST, "mail_uuid is required");
  Database& db = *request.db;
  const MailRow row = FindOwnMail(db, request.gamerId, uuid);
  if (!row.found) return RouteReply::Error(ReplyCode::NOT_FOUND, "Mail not found");
  // Tested before the expiry, so a mail that was received and has since expired is still answered
  // with CONFLICT.
  if (row.received) return RouteReply::Error(ReplyCode::CONFLICT, "Mail already received");
  if (row.expiryMs <= request.nowMs) return RouteReply::Error(ReplyCode::BAD_REQUEST, "Mail expired");
  MarkReceived(db, uuid, request.nowMs);
  Json granted = Json::array();
  AddGranted(granted, row.rewards);
  return ReceiveReply(db, request, std::move(granted));
}

RouteReply ReceiveAll(RequestContext& request) {
  auto list = request.body.find("mail_uuid_list");
  if (list == request.body.end() || !list->is_array() || list->empty())
    return RouteReply::Error(ReplyCode::BAD_REQUEST, "mail_uuid_list is required");
  Database& db = *request.db;
  Json granted = Json::array();
  std::set<std::string> seen;
  for (const Json& id : *list) {
    // A repeated uuid is dropped without a second lookup. Entries that are not texts are skipped,
    // not refused.
    if (!id.is_string() || !seen.insert(id.get<std::string>()).second) continue;
    const std::string uuid = id.get<std::string>();
    const MailRow row = FindOwnMail(db, request.gamerId, uuid);
    if (!row.found || row.received || row.expiryMs <= request.nowMs) continue;
    MarkReceived(db, uuid, request.nowMs);
    AddGranted(granted, row.rewards);
  }
  // When every listed mail was skipped this is still an Ok reply, with changedItems as an empty
  // list.
  return ReceiveReply(db, request, std::move(granted));
}

RouteReply ReadOne(RequestContext& request) {
  const std::string uuid = request.Text("mail_uuid");
  if (uuid.empty()) return RouteReply::Error(ReplyCode::BAD_REQUEST, "mail_uuid is required");
  Database& db = *request.db;
  // The update comes before the select so that the returned mail already has is_read set. For an
  // unknown uuid it changes no row, and the select then leads to NOT_FOUND.
  db.Prepare("UPDATE mail SET is_read = 1 WHERE mail_uuid = ?1 AND gamer_id = ?2").Bind(1, uuid).Bind(2, request.gamerId).Run();
  Statement st = db.Prepare(std::string("SELECT ") + MAIL_COLUMNS + " FROM mail WHERE mail_uuid = ?1 AND gamer_id = ?2");
  st.Bind(1, uuid).Bind(2, request.gamerId);
  if (!st.Step()) return RouteReply::Error(ReplyCode::NOT_FOUND, "Mail not found");
  return RouteReply::Ok(MailJson(st));
}

}  // namespace

std::string IsoInstant(int64_t unixMs) {
  int64_t seconds = unixMs / 1000;
  int64_t millis = unixMs % 1000;
  // Division rounds toward zero, so times before 1970 need a borrow: -1 ms splits into 0 s and -1
  // ms, and becomes -1 s and 999 ms, printed as 1969-12-31T23:59:59.999Z.
  if (millis < 0) {
    millis += 1000;
    seconds -= 1;
  }
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  // Seven numbers of at most 11 characters, 7 separators and the terminator need 85 bytes, so even
  // extreme values are not cut off.
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

bool HasUnreadMail(Database& db, const std::string& gamerId, int64_t nowMs) {
  Statement st = db.Prepare("SELECT 1 FROM mail WHERE gamer_id = ?1 AND is_read = 0 AND expiry_ms > ?2 LIMIT 1");
  st.Bind(1, gamerId).Bind(2, nowMs);
  return st.Step();
}

void SeedNewAccountMail(Database& db, const std::string& gamerId, int64_t createdMs,
                        const std::vector<ContentMail>& mails) {
  int64_t seq = 0;
  for (const ContentMail& mail : mails) {
    // The uuid comes from the account and the position in the list, such as mail-abc-0 for the
    // first mail of account abc. Seeding again builds the same ids, and OR IGNORE leaves a
    // conflicting stored row alone, with its read and received marks.
    db.Prepare("INSERT OR IGNORE INTO mail (mail_uuid, gamer_id, seq, title, content, reward_items, start_ms, expiry_ms) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
        .Bind(1, "mail-" + gamerId + "-" + std::to_string(seq))
        .Bind(2, gamerId)
        .Bind(3, seq)
        .Bind(4, mail.title)
        .Bind(5, mail.content)
        .Bind(6, RewardsJson(mail.rewards).dump())
        .Bind(7, createdMs)
        .Bind(8, createdMs + ServerContent::MAIL_LIFETIME_MS)
        .Run();
    ++seq;
  }
}

void RegisterMailRoutes(RouteTable& routes) {
  routes.Add("/post/find", [](RequestContext& request) {
    Json data = Json::object();
    data["userMailData"] = MailboxJson(*request.db, request.gamerId, request.nowMs);
    return RouteReply::Ok(std::move(data));
  });
  routes.Add("/post/read", ReadOne);
  routes.Add("/post/receive", ReceiveOne);
  routes.Add("/post/receiveAll", ReceiveAll);
  routes.Add("/post/hasUnreadMail", [](RequestContext& request) {
    Json data = Json::object();
    data["hasUnreadMail"] = HasUnreadMail(*request.db, request.gamerId, request.nowMs);
    return RouteReply::Ok(std::move(data));
  });
}

}  // namespace devserver
