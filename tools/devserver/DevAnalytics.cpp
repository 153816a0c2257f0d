/*
 * Checks posted analytics events and keeps them as rows of the dev_analytics table. Accept tests
 * the size, the JSON shape, the sink and the name in that order and inserts only after all of them
 * pass, so a refused body leaves no row. The store takes no lock itself; DevServer calls it with
 * its request mutex held.
 */
#include "devserver/DevAnalytics.h"

#include "engine/util/Json.h"

namespace devserver {
namespace {

// A missing key and a value that is not an object both become "{}", so "parameters": [1] is stored
// as an empty object, not refused.
std::string ObjectText(const nlohmann::ordered_json& body, const char* key) {
  auto it = body.find(key);
  if (it == body.end() || !it->is_object()) return "{}";
  return it->dump();
}

}  // namespace

DevAnalyticsStore::DevAnalyticsStore(Database& db) : _db(db) {}

bool DevAnalyticsStore::Accept(const std::string& body, int64_t nowMs, std::string& error) {
  if (body.size() > MAX_BODY_BYTES) {
    error = "body too large";
    return false;
  }
  // With exceptions off, a parse failure yields a discarded value whose is_object() is false, so
  // broken JSON and a top-level array meet the same refusal.
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(body, nullptr, false);
  if (!json.is_object()) {
    error = "body is not a JSON object";
    return false;
  }
  auto sink = json.find("sink");
  auto name = json.find("name");
  if (sink == json.end() || !sink->is_string() || (*sink != "analytics" && *sink != "attribution")) {
    error = "sink must be \"analytics\" or \"attribution\"";
    return false;
  }
  if (name == json.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
      name->get_ref<const std::string&>().size() > MAX_NAME_BYTES) {
    error = "name must be a text of 1 to 256 bytes";
    return false;
  }
  _db.Prepare("INSERT INTO dev_analytics (sink, name, parameters, attributes, received_ms) VALUES (?1, ?2, ?3, ?4, ?5)")
      .Bind(1, sink->get<std::string>())
      .Bind(2, name->get<std::string>())
      .Bind(3, ObjectText(json, "parameters"))
      .Bind(4, ObjectText(json, "attributes"))
      .Bind(5, nowMs)
      .Run();
  return true;
}

std::vector<DevAnalyticsEvent> DevAnalyticsStore::All() {
  std::vector<DevAnalyticsEvent> events;
  Statement st = _db.Prepare("SELECT sink, name, parameters, attributes, received_ms FROM dev_analytics ORDER BY id");
  while (st.Step()) {
    events.push_back({st.ColumnText(0), st.ColumnText(1), st.ColumnText(2), st.ColumnText(3), st.ColumnInt64(4)});
  }
  return events;
}

}  // namespace devserver
