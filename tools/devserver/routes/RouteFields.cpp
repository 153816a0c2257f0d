#include "devserver/routes/RouteFields.h"

#include <charconv>
#include <cstdint>

namespace devserver {

RouteReply BadRequest(std::string message) { return RouteReply::Error(ReplyCode::BAD_REQUEST, std::move(message)); }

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

}  // namespace devserver
