#pragma once
// The sprite paths that ship as placeholders until real art exists, read from
// assets/Sprites/placeholders.json:
//
//   {"groups": [{"kind": "enemy", "paths": ["Sprites/..."],
//                "families": [{"path": "Sprites/Enemy/{id}", "over": "ScriptableObjects/EnemyData"},
//                             {"path": "Sprites/UI/ItemFrame/UI_frame_item_{id}", "ids": ["Common"]}]}]}
//
// A family stands for one path per id: the listed "ids", or the names of the assets in the
// "over" folder (every file there, extension dropped), so new shipped records get their
// placeholder without editing the list. Kinds pick the shape: "enemy" (circle), "hero"
// (rounded square), "currency" (diamond), "panel" (9-slice frame).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace placeholder {

enum class Kind { Enemy, Hero, Currency, Panel };

struct Entry {
  std::string path;  // asset path without extension ("Sprites/Enemy/1001")
  Kind kind = Kind::Hero;
};

struct List {
  std::vector<Entry> entries;  // in file order, each path once
};

// The list of `assetsRoot`/Sprites/placeholders.json, or nothing with the reason.
std::optional<List> Read(const std::filesystem::path& assetsRoot, std::string& error);
// The PNG file of an entry below the assets root.
std::filesystem::path PngFile(const std::filesystem::path& assetsRoot, const Entry& entry);
// The entries that have no PNG yet.
std::vector<Entry> Missing(const std::filesystem::path& assetsRoot, const List& list);

const char* KindName(Kind kind);

}  // namespace placeholder
