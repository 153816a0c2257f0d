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

void RouteTable::Add(std::string path, RouteHandler handler) { _routes[std::move(path)] = std::move(handler); }

const RouteHandler* RouteTable::Find(std::string_view path) const {
  auto it = _routes.find(path);
  return it == _routes.end() ? nullptr : &it->second;
}

}  // namespace devserver
