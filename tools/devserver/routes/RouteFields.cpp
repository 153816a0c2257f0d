/*
 * Reads request fields and shipped tables for the routes. The field readers write into the
 * caller's object and return a refusal only on bad input, so a handler can chain them and return
 * the first refusal. The table readers never refuse: what cannot be read or has the wrong shape is
 * left out of the rows.
 */
#include "devserver/routes/RouteFields.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/assets/AssetFile.h"
#include "engine/util/Json.h"

namespace devserver {

RouteReply BadRequest(std::string message) { return RouteReply::Error(ReplyCode::BAD_REQUEST, std::move(message)); }

// On a refusal the fields before the bad one are already in the output, so the caller must drop
// it. An explicit null is refused, not read as absent.
std::optional<RouteReply> ReadIntegers(const Json& object, std::span<const std::string_view> fields, Json& out) {
  for (std::string_view field : fields) {
    const std::string key(field);
    auto it = object.find(key);
    if (it == object.end()) {
      out[key] = 0;
    } else if (!it->is_number_integer()) {
      return BadRequest(key + " must be an integer");
    } else {
      out[key] = it->get<int64_t>();
    }
  }
  return std::nullopt;
}

std::optional<RouteReply> ReadDecimalText(const Json& object, std::string_view field, Json& out) {
  const std::string key(field);
  auto it = object.find(key);
  if (it == object.end()) {
    out[key] = 0;
    return std::nullopt;
  }
  if (!it->is_string()) return BadRequest(key + " must be a text of digits");
  const std::string& text = it->get_ref<const std::string&>();
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // Parsing stops at the first character that is not a digit, so "12a" is caught by the end check.
  // "2147483648" fails as out of range, and the minus sign is refused apart because the parser
  // accepts it. "007" passes as 7.
  if (text.empty() || text.front() == '-' || error != std::errc() || stop != end) {
    return BadRequest(key + " must be a text of digits");
  }
  out[key] = value;
  return std::nullopt;
}

int64_t SnapshotInt(const Json& snapshot, std::string_view field) {
  auto it = snapshot.find(std::string(field));
  return it != snapshot.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

std::vector<Json> ReadTableDatas(const std::filesystem::path& file) {
  std::vector<Json> rows;
  std::optional<std::string> text = engine::ReadWholeFile(file);
  if (!text) return rows;
  auto parsed = engine::json::Parse(engine::WithoutBom(*text));
  if (!parsed || !parsed->is_object()) return rows;
  auto datas = parsed->find("datas");
  if (datas == parsed->end() || !datas->is_array()) return rows;
  for (const Json& row : *datas)
    if (row.is_object()) rows.push_back(row);
  return rows;
}

std::vector<Json> ReadDataAssetFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With the error code passed in, a missing folder gives an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified, so the paths are sorted to give the same row order on every
  // machine.
  std::sort(files.begin(), files.end());
  std::vector<Json> rows;
  for (const auto& file : files) {
    std::optional<std::string> text = engine::ReadWholeFile(file);
    if (!text) continue;
    auto parsed = engine::json::Parse(engine::WithoutBom(*text));
    if (parsed && parsed->is_object()) rows.push_back(std::move(*parsed));
  }
  return rows;
}

}  // namespace devserver
