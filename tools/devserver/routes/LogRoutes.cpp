/*
 * Takes log records from clients and keeps them in the server_logs table. The route checks the
 * type and the data, brings the data to one text form and hands the record to LogStore, which also
 * reads all of them back.
 */
#include "devserver/routes/LogRoutes.h"

namespace devserver {
namespace {

constexpr TextCap LOG_TEXT_CAPS[] = {{"logType", LogStore::MAX_LOG_TYPE_BYTES}};

}  // namespace

LogStore::LogStore(Database& db) : _db(db) {}

void LogStore::Insert(const LoggedRecord& record) {
  _db.Prepare("INSERT INTO server_logs (gamer_id, log_type, data, received_ms) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, record.gamerId)
      .Bind(2, record.logType)
      .Bind(3, record.data)
      .Bind(4, record.receivedMs)
      .Run();
}

// Ordering by id gives the records in the order they were stored, even when several share a
// receive time.
std::vector<LoggedRecord> LogStore::All() {
  std::vector<LoggedRecord> records;
  Statement st = _db.Prepare("SELECT gamer_id, log_type, data, received_ms FROM server_logs ORDER BY id");
  while (st.Step()) records.push_back({st.ColumnText(0), st.ColumnText(1), st.ColumnText(2), st.ColumnInt64(3)});
  return records;
}

// The stored records count against the sender's cap on stored bytes (StoredBytesOf), as its save
// records do, so a client cannot fill the disk with logs.
void RegisterLogRoutes(RouteTable& routes, LogStore& logs) {
  routes.Add("/log/insert", [&logs](RequestContext& request) {
    if (std::optional<RouteReply> tooLong = CheckTextCaps(request, LOG_TEXT_CAPS)) return std::move(*tooLong);
    LoggedRecord record{request.gamerId, request.Text("logType"), {}, request.nowMs};
    if (record.logType.empty()) return RouteReply::Error(ReplyCode::BAD_REQUEST, "logType is required");
    auto data = request.body.find("data");
    // A missing field, null, a number, a boolean or an array is refused here.
    if (data == request.body.end() || !(data->is_string() || data->is_object())) {
      return RouteReply::Error(ReplyCode::BAD_REQUEST, "data must be an object or a string");
    }
    // A string is stored as its bare text and an object as its JSON text, so the size limit below
    // measures exactly what would be stored.
    record.data = data->is_string() ? data->get<std::string>() : data->dump();
    if (record.data.size() > LogStore::MAX_DATA_BYTES) {
      return RouteReply::Error(ReplyCode::PAYLOAD_TOO_LARGE,
                               "data is longer than " + std::to_string(LogStore::MAX_DATA_BYTES) + " bytes");
    }
    logs.Insert(record);
    return RouteReply::Ok();
  });
}

}  // namespace devserver
