/*
 * Expands a JSON list of sprite groups into a flat list of paths, each with its kind. Read takes
 * the groups in file order, first their plain paths and then their families, whose {id} is filled
 * from listed ids and from file names in a folder. Both routes end in one add step that checks the
 * path and drops repeats. The first error ends the reading with a reason and no list, so a caller
 * does not get a partial one.
 */
#include "PlaceholderList.h"

#include <algorithm>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPath.h"

namespace placeholder {
namespace {

std::optional<Kind> ParseKind(const std::string& name) {
  if (name == "enemy") return Kind::Enemy;
  if (name == "hero") return Kind::Hero;
  if (name == "currency") return Kind::Currency;
  if (name == "panel") return Kind::Panel;
  if (name == "icon") return Kind::Icon;
  return std::nullopt;
}

// Names (extension dropped) of the files directly in a folder, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  // The error_code overloads keep a missing or unreadable folder from throwing: the loop ends and
  // the names found so far, possibly none, are returned.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    // Cuts at the first dot, so "1001.json" and "1001.extra.json" both give 1001, which the set
    // holds once. Names starting with a dot were skipped above and would otherwise come out empty.
    names.insert(name.substr(0, name.find('.')));
  }
  return {names.begin(), names.end()};
}

}  // namespace

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Enemy: return "enemy";
    case Kind::Hero: return "hero";
    case Kind::Currency: return "currency";
    case Kind::Panel: return "panel";
    case Kind::Icon: return "icon";
  }
  return "?";
}

std::optional<List> Read(const std::filesystem::path& assetsRoot, std::string& error) {
  const auto file = assetsRoot / "Sprites" / "placeholders.json";
  const std::optional<std::string> text = engine::ReadWholeFile(file);
  if (!text) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  // With exceptions turned off, malformed text gives a discarded value that is not an object, so
  // it gets the same message as a wrong shape. The contains test has to come before the lookup,
  // because reading a missing key of a const object is undefined.
  const auto json = nlohmann::ordered_json::parse(engine::WithoutBom(*text), nullptr, false);
  if (!json.is_object() || !json.contains("groups") || !json["groups"].is_array()) {
    error = file.string() + ": expected an object with a \"groups\" list";
    return std::nullopt;
  }
  List list;
  std::set<std::string> seen;
  auto add = [&](std::string path, Kind kind) {
    // Only relative paths that stay inside the assets folder.
    if (!engine::IsSafeAssetPath(path)) {
      error = file.string() + ": refused path \"" + path + "\"";
      return false;
    }
    // A repeated path is dropped but still counts as success, so the first kind given to it
    // stands. The set takes its own copy before the path is moved into the entry.
    if (seen.insert(path).second) list.entries.push_back({std::move(path), kind});
    return true;
  };
  for (const auto& group : json["groups"]) {
    if (!group.is_object() || !group.contains("kind") || !group["kind"].is_string()) {
      error = file.string() + ": a group without a kind";
      return std::nullopt;
    }
    const auto kind = ParseKind(group["kind"].get<std::string>());
    if (!kind) {
      error = file.string() + ": unknown kind \"" + group["kind"].get<std::string>() + "\"";
      return std::nullopt;
    }
    for (const auto& p : group.value("paths", nlohmann::ordered_json::array())) {
      if (!p.is_string() || !add(p.get<std::string>(), *kind)) {
        // When add refuses a path it has already set a more exact reason, which must not be
        // overwritten. This relies on the caller passing error in empty.
        if (error.empty()) error = file.string() + ": a path that is not a string";
        return std::nullopt;
      }
    }
    for (const auto& f : group.value("families", nlohmann::ordered_json::array())) {
      if (!f.is_object() || !f.contains("path") || !f["path"].is_string()) {
        error = file.string() + ": a family without a path";
        return std::nullopt;
      }
      const std::string pattern = f["path"].get<std::string>();
      const size_t slot = pattern.find("{id}");
      if (slot == std::string::npos) {
        error = file.string() + ": family \"" + pattern + "\" has no {id}";
        return std::nullopt;
      }
      std::vector<std::string> ids;
      for (const auto& id : f.value("ids", nlohmann::ordered_json::array())) {
        if (id.is_string()) ids.push_back(id.get<std::string>());
        else if (id.is_number_integer()) ids.push_back(std::to_string(id.get<int64_t>()));
      }
      if (f.contains("over") && f["over"].is_string()) {
        const std::string over = f["over"].get<std::string>();
        if (!engine::IsSafeAssetPath(over)) {
          error = file.string() + ": refused folder \"" + over + "\"";
          return std::nullopt;
        }
        // Folder names follow the listed ids, so a family may use both sources; an id found in
        // both yields one entry.
        for (auto& name : NamesIn(assetsRoot / over)) ids.push_back(std::move(name));
      }
      for (const auto& id : ids) {
        std::string path = pattern;
        // Each id starts from a fresh copy of the pattern, so slot stays valid, and 4 is the
        // length of "{id}". For "Sprites/Enemy/{id}" slot is 14 and the id 1001 gives
        // "Sprites/Enemy/1001". Only the first {id} is replaced.
        path.replace(slot, 4, id);
        // The finished path is what gets checked, since an id may itself contain separators or
        // dots.
        if (!add(std::move(path), *kind)) return std::nullopt;
      }
    }
  }
  return list;
}

}  // namespace placeholder
