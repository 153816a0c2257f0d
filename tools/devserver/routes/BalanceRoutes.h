#pragma once
// "/server-v2/getBalanceHash" and "/server-v2/getBalanceData": the balance tables, served from a
// folder of table texts (<Name>.json, by default the game's own assets/JsonFiles, the same texts
// that ship as fallbacks). The folder is read on every request, so an edited file is listed with
// its new hash at once. A table's hash is the SHA-256 (lower-case hex) of its text without a
// leading byte-order mark, and that text is what "jsonData" carries. Only plain names (letters,
// digits, underscore) are served; any other file or requested name is ignored. A request answers
// each table once, in the order the list first names it, however often the list repeats it: the
// reply holds at most the folder's tables and reads only those it answers.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/RouteTable.h"

namespace devserver {

struct BalanceTable {
  std::string name;
  std::string hash;
  std::string text;
};

class BalanceTableFolder {
 public:
  explicit BalanceTableFolder(std::filesystem::path folder) : _folder(std::move(folder)) {}

  static bool IsPlainName(std::string_view name);
  // The names of the folder's tables, without reading them.
  std::set<std::string, std::less<>> Names() const;
  // Every table of the folder, by name.
  std::vector<BalanceTable> List() const;
  std::optional<BalanceTable> Find(const std::string& name) const;

 private:
  std::optional<BalanceTable> Read(const std::filesystem::path& file, std::string name) const;
  std::filesystem::path _folder;
  // The last table read of each name, so an unchanged text keeps its hash (shared by copies).
  struct Known {
    std::mutex lock;
    std::map<std::string, BalanceTable, std::less<>> tables;
  };
  std::shared_ptr<Known> _known = std::make_shared<Known>();
};

void RegisterBalanceRoutes(RouteTable& routes, std::filesystem::path tablesFolder);

}  // namespace devserver
