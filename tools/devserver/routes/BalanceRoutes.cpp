/*
 * Turns a folder of JSON files into two replies: one lists table names and hashes, the other
 * carries the requested texts. Both go through Find, which checks the name, reads the file and
 * takes the hash from a cache when the text is unchanged. The file is read either way; the cache
 * saves only the hashing. The two handlers share one folder object, and a lock guards its cache.
 */
#include "devserver/routes/BalanceRoutes.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "engine/crypto/Bytes.h"
#include "engine/crypto/Hash.h"
#include "engine/assets/AssetFile.h"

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

// The ASCII ranges are spelled out so that the locale has no say. With dots and slashes refused, a
// name joined to the folder names a file directly in it.
bool BalanceTableFolder::IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > MAX_NAME_LENGTH) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::optional<BalanceTable> BalanceTableFolder::Read(const std::filesystem::path& file, std::string name) const {
  std::optional<std::string> content = engine::ReadWholeFile(file);
  if (!content) return std::nullopt;
  std::string text = std::move(*content);
  if (text.starts_with(BOM)) text.erase(0, BOM.size());
  // The hash of a text seen before is not worked out again.
  {
    // The guard ends with this block, so hashing runs unlocked. Two requests may then hash the
    // same new text at once; the later one overwrites the entry.
    const std::lock_guard guard(_known->lock);
    auto it = _known->tables.find(name);
    if (it != _known->tables.end() && it->second.text == text) return it->second;
  }
  // Braces evaluate left to right: the hash is taken before text is moved away, so text must stay
  // last.
  BalanceTable table{std::move(name), HexOf(engine::crypto::Sha256(engine::crypto::AsBytes(text))), std::move(text)};
  const std::lock_guard guard(_known->lock);
  _known->tables.insert_or_assign(table.name, table);
  return table;
}

std::set<std::string, std::less<>> BalanceTableFolder::Names() const {
  std::set<std::string, std::less<>> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(_folder, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
    std::string name = entry.path().stem().string();
    if (IsPlainName(name)) names.insert(std::move(name));
  }
  return names;
}

std::vector<BalanceTable> BalanceTableFolder::List() const {
  std::vector<BalanceTable> tables;
  for (const std::string& name : Names()) {
    if (auto table = Find(name)) tables.push_back(std::move(*table));
  }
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
    std::set<std::string, std::less<>> unanswered = folder->Names();
    Json rows = Json::array();
    for (const Json& name : *names) {
      if (unanswered.empty()) break;
      if (!name.is_string()) continue;
      // Requested names are only looked up in the listing. With tables A and B, the list B, B, C
      // answers B once: the second B is already erased and C was never there.
      auto entry = unanswered.find(name.get_ref<const std::string&>());
      if (entry == unanswered.end()) continue;
      if (auto table = folder->Find(*entry)) {
        rows.push_back({{"balance_name", table->name}, {"hash", table->hash}, {"jsonData", std::move(table->text)}});
      }
      // Erased even when the read failed, so a repeated name does not try the file again. It comes
      // last because Find takes a reference into the set.
      unanswered.erase(entry);
    }
    return RouteReply::Ok(std::move(rows));
  });
}

}  // namespace devserver
