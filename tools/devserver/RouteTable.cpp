#include "devserver/RouteTable.h"

namespace devserver {

std::string RequestContext::Text(std::string_view key, std::string fallback) const {
  auto it = body.find(key);
  if (it == body.end() || !it->is_string()) return fallback;
  return it->get<std::string>();
}

std::optional<int64_t> RequestContext::Integer(std::string_view key) const {
  auto it = body.find(key);
  if (it == body.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

std::optional<RouteReply> CheckTextCaps(const RequestContext& request, std::span<const TextCap> caps) {
  for (const TextCap& cap : caps) {
    auto it = request.body.find(cap.field);
    if (it == request.body.end() || !it->is_string() || it->get_ref<const std::string&>().size() <= cap.maxBytes) {
      continue;
    }
    return RouteReply::Error(ReplyCode::PAYLOAD_TOO_LARGE, std::string(cap.field) + " is longer than " +
                                                               std::to_string(cap.maxBytes) + " bytes");
  }
  return std::nullopt;
}

void RouteTable::Add(std::string path, RouteHandler handler) { _routes[std::move(path)] = std::move(handler); }

const RouteHandler* RouteTable::Find(std::string_view path) const {
  auto it = _routes.find(path);
  return it == _routes.end() ? nullptr : &it->second;
}

}  // namespace devserver
