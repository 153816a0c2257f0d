#include "devserver/routes/BalanceRoutes.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "engine/crypto/Bytes.h"
#include "engine/crypto/Hash.h"

namespace devserver {
namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";
constexpr size_t MAX_NAME_LENGTH = 128;

std::string HexOf(const engine::crypto::Bytes& bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    hex.push_back(digits[b >> 4]);
    hex.push_back(digits[b & 0x0f]);
  }
  return hex;
}

}  // namespace

bool BalanceTableFolder::IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > MAX_NAME_LENGTH) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::optional<BalanceTable> BalanceTableFolder::Read(const std::filesystem::path& file, std::string name) const {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  std::string text = content.str();
  if (text.starts_with(BOM)) text.erase(0, BOM.size());
  BalanceTable table{std::move(name), HexOf(engine::crypto::Sha256(engine::crypto::AsBytes(text))), std::move(text)};
  return table;
}

std::vector<BalanceTable> BalanceTableFolder::List() const {
  std::vector<BalanceTable> tables;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(_folder, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
    std::string name = entry.path().stem().string();
    if (!IsPlainName(name)) continue;
    if (auto table = Read(entry.path(), std::move(name))) tables.push_back(std::move(*table));
  }
  std::sort(tables.begin(), tables.end(), [](const BalanceTable& a, const BalanceTable& b) { return a.name < b.name; });
  return tables;
}

std::optional<BalanceTable> BalanceTableFolder::Find(const std::string& name) const {
  if (!IsPlainName(name)) return std::nullopt;
  return Read(_folder / (name + ".json"), name);
}

void RegisterBalanceRoutes(RouteTable& routes, std::filesystem::path tablesFolder) {
  auto folder = std::make_shared<BalanceTableFolder>(std::move(tablesFolder));

  routes.Add("/server-v2/getBalanceHash", [folder](RequestContext&) {
    Json rows = Json::array();
    for (const BalanceTable& table : folder->List()) rows.push_back({{"tableName", table.name}, {"hash", table.hash}});
    return RouteReply::Ok(std::move(rows));
  });

  routes.Add("/server-v2/getBalanceData", [folder](RequestContext& request) {
    auto names = request.body.find("balanceNames");
    if (names == request.body.end() || !names->is_array()) {
      return RouteReply::Error(ReplyCode::BAD_REQUEST, "balanceNames is required");
    }
    Json rows = Json::array();
    for (const Json& name : *names) {
      if (!name.is_string()) continue;
      if (auto table = folder->Find(name.get<std::string>())) {
        rows.push_back({{"balance_name", table->name}, {"hash", table->hash}, {"jsonData", table->text}});
      }
    }
    return RouteReply::Ok(std::move(rows));
  });
}

}  // namespace devserver
