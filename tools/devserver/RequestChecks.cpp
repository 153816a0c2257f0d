/*
 * Holds a request body to rules before its route runs. CheckRequest tests the body's own integers,
 * then the field rules of its path, then the save records it carries, and the first breach ends
 * the search with a refusal. Both save shapes lead to CheckSaveRecord, which rewrites each
 * accepted record inside the body, so the route that runs next sees the rewritten text. CheckTexts
 * judges text fields by rules the caller passes in, and StoredBytesOf measures what an account has
 * stored.
 */
#include "devserver/RequestChecks.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "devserver/Database.h"
#include "devserver/ModeBoards.h"
#include "devserver/RecordRules.h"
#include "engine/net/SaveKeys.h"
#include "engine/util/Json.h"
#include "engine/util/String.h"

namespace devserver {

namespace {

// Where a body carries save records.
enum class SaveRecordsIn { KeyAndData, AllData };
struct SaveRecordPath {
  std::string_view path;
  SaveRecordsIn where;
};
constexpr SaveRecordPath SAVE_RECORD_PATHS[] = {
    {"/gameData/save", SaveRecordsIn::KeyAndData},
    {"/gameData/saveAll", SaveRecordsIn::AllData},
};

// A value outside its range gets OUT_OF_RANGE whoever asks; only the code for a wrong kind differs
// by caller. With owner "body" and a breach at "atk" the message reads "body.atk must be an
// integer".
RouteReply Refusal(const RuleBreach& breach, const std::string& owner, int32_t wrongKindCode) {
  return RouteReply::Error(breach.kind == RuleBreach::Kind::OutOfRange ? ReplyCode::OUT_OF_RANGE : wrongKindCode,
                           JoinMemberPath(owner, breach.where) + " " + breach.text);
}

// Runs ahead of the field rules in both callers, so it also covers members that no rule names.
std::optional<RouteReply> PastInt64(const Json& value, const std::string& owner) {
  std::optional<std::string> where = FindIntegerPastInt64(value);
  if (!where) return std::nullopt;
  return RouteReply::Error(ReplyCode::OUT_OF_RANGE, JoinMemberPath(owner, *where) + " is out of range of a 64-bit integer");
}

// Returning nothing here means "not judged", not "accepted": the route has to refuse these shapes
// itself.
std::optional<RouteReply> CheckKeyAndData(Json& body) {
  auto key = body.find("key");
  auto data = body.find("data");
  if (key == body.end() || !key->is_string() || data == body.end() || !data->is_string()) return std::nullopt;
  const std::string& keyText = key->get_ref<const std::string&>();
  // Without this test an empty key would be answered as an unknown save key instead of being left
  // to the route.
  if (keyText.empty()) return std::nullopt;
  // The text is handed over as a mutable reference into the body, which is how the rewritten
  // record reaches the route.
  return CheckSaveRecord(keyText, data->get_ref<std::string&>(), ShortName(keyText));
}

std::optional<RouteReply> CheckAllData(Json& body) {
  auto all = body.find("allData");
  if (all == body.end() || !all->is_array()) return std::nullopt;
  for (size_t i = 0; i < all->size(); ++i) {
    Json& element = (*all)[i];
    // An element of another shape is skipped, yet the elements after it are still checked.
    if (!element.is_object() || element.size() != 1 || !element.begin().value().is_string()) continue;
    const std::string key = element.begin().key();
    if (key.empty()) continue;
    // The index tells apart two elements with the same key, as in "allData[2] (currency)".
    const std::string label = "allData[" + std::to_string(i) + "] (" + ShortName(key) + ")";
    if (auto refusal = CheckSaveRecord(key, element.begin().value().get_ref<std::string&>(), label)) return refusal;
  }
  return std::nullopt;
}

// A code point no chat line shows as text: it moves the cursor, rings, erases, reorders or
// hides what follows.
bool IsControlCharacter(char32_t c) {
  // The mask test catches the last two code points of every plane: 0x1FFFF & 0xFFFE is 0xFFFE. A
  // tab falls under the first range and is refused; a line feed would too, but TextBreach handles
  // it before calling here.
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) ||
         (c & 0xFFFE) == 0xFFFE || (c >= 0xFDD0 && c <= 0xFDEF);
}

std::string CodePointName(char32_t c) {
  // Eight hex digits, the "U+" and the terminator need 11 bytes, so 16 suffice. 0x7 is shown as
  // "U+0007".
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

// Returns the tail of a sentence that CheckTexts puts behind the field's name.
std::optional<std::string> TextBreach(const Json& body, const TextRule& rule) {
  auto it = body.find(rule.field);
  // Only an absent or empty value passes here; an optional field holding a number still fails the
  // next test.
  if (rule.optional && (it == body.end() || (it->is_string() && it->get_ref<const std::string&>().empty())))
    return std::nullopt;
  if (it == body.end() || !it->is_string()) return "is required as a text";
  const std::string& text = it->get_ref<const std::string&>();
  size_t characters = 0;
  size_t lineBreaks = 0;
  bool blank = true;
  for (size_t pos = 0; pos < text.size();) {
    // DecodeUtf8 moves pos forward, which is why the loop has no step of its own.
    const char32_t c = engine::str::DecodeUtf8(text, pos);
    // Line feeds count as characters too. With a limit of 3 the fourth code point is refused and
    // the rest is never decoded.
    if (++characters > rule.maxCharacters) return "is longer than " + std::to_string(rule.maxCharacters) + " characters";
    if (c == '\n') {
      if (++lineBreaks > rule.maxLineBreaks) return "holds more than " + std::to_string(rule.maxLineBreaks) + " line breaks";
      // Skips the blank test, so a text of nothing but spaces and line feeds stays blank.
      continue;
    }
    if (IsControlCharacter(c)) return "holds the control character " + CodePointName(c);
    // 0x3000 is the ideographic space, treated like an ordinary one.
    blank = blank && (c == ' ' || c == 0x3000);
  }
  if (blank && !rule.optional) return "is empty or blank";
  return std::nullopt;
}

}  // namespace

std::optional<RouteReply> CheckTexts(const RequestContext& request, std::span<const TextRule> rules) {
  for (const TextRule& rule : rules) {
    std::optional<std::string> breach = TextBreach(request.body, rule);
    if (!breach) continue;
    RouteReply reply = RouteReply::Error(rule.code, std::string(rule.field) + " " + *breach);
    // RouteReply::Error takes no localisation key, so it is set afterwards.
    reply.localizeKey = std::string(rule.localizeKey);
    return reply;
  }
  return std::nullopt;
}

// The steps build on each other: the text must parse before its kind is known, and must be an
// object before its members can be checked. The caller's text changes only on the last step, so a
// refused record keeps its original text.
std::optional<RouteReply> CheckSaveRecord(std::string_view key, std::string& text, const std::string& label) {
  if (!engine::net::IsSaveKey(key)) {
    return RouteReply::Error(ReplyCode::UNKNOWN_SAVE_KEY, "Unknown save key: " + label);
  }
  engine::json::JsonError error;
  std::optional<Json> record = engine::json::Parse(text, &error);
  if (!record) return RouteReply::Error(ReplyCode::MALFORMED_RECORD, label + " is not JSON: " + error.ToString());
  if (!record->is_object()) return RouteReply::Error(ReplyCode::MALFORMED_RECORD, label + " is not a JSON object");
  if (auto refusal = PastInt64(*record, label)) return refusal;
  // A catalogue key without rules of its own has still passed the object and 64-bit checks.
  if (const RecordRules* rules = SaveRecordRulesOf(key)) {
    if (auto breach = CheckRecordRules(*record, *rules)) return Refusal(*breach, label, ReplyCode::MALFORMED_RECORD);
  }
  text = engine::json::Dump(*record);
  return std::nullopt;
}

std::optional<RouteReply> CheckRequest(RequestContext& request) {
  // Numbers inside save records are not seen here, since the records are still strings in the
  // body; CheckSaveRecord repeats the check once they are parsed.
  if (auto refusal = PastInt64(request.body, "body")) return refusal;
  if (const RecordRules* rules = RequestRulesOf(request.path)) {
    if (auto breach = CheckRecordRules(request.body, *rules)) return Refusal(*breach, "body", ReplyCode::BAD_REQUEST);
  }
  for (const SaveRecordPath& records : SAVE_RECORD_PATHS) {
    if (records.path != request.path) continue;
    return records.where == SaveRecordsIn::KeyAndData ? CheckKeyAndData(request.body) : CheckAllData(request.body);
  }
  return std::nullopt;
}

// The sum of five tables plus the mode boards. A new table of per-account records has to be added
// here to count towards the cap.
int64_t StoredBytesOf(Database& db, const std::string& gamerId) {
  // Texts are counted in bytes (a text's LENGTH counts characters).
  Statement st = db.Prepare(
      "SELECT (SELECT COALESCE(SUM(LENGTH(CAST(data_key AS BLOB)) + LENGTH(CAST(text AS BLOB))), 0) "
      "          FROM game_data WHERE gamer_id = ?1) "
      "     + (SELECT COALESCE(SUM(LENGTH(CAST(record AS BLOB))), 0) FROM stage_clears WHERE gamer_id = ?1) "
      "     + (SELECT COALESCE(SUM(LENGTH(CAST(record AS BLOB))), 0) FROM infinity_stage_results WHERE gamer_id = ?1) "
      "     + (SELECT COALESCE(SUM(LENGTH(CAST(record AS BLOB))), 0) FROM ark_season_clears WHERE gamer_id = ?1) "
      "     + (SELECT COALESCE(SUM(LENGTH(CAST(log_type AS BLOB)) + LENGTH(CAST(data AS BLOB))), 0) "
      "          FROM server_logs WHERE gamer_id = ?1)");
  // ?1 appears in all five subqueries, so one bind serves them all. COALESCE matters because SUM
  // over no rows is NULL, and one NULL term would turn the whole total into NULL.
  st.Bind(1, gamerId);
  const int64_t records = st.Step() ? st.ColumnInt64(0) : 0;
  return records + BoardBytesOf(db, gamerId);
}

}  // namespace devserver
