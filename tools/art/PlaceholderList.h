#pragma once
// The sprites the build draws (tools/art/build_art.py reads the same list), read from
// assets/Sprites/placeholders.json:
//
//   {"groups": [{"kind": "enemy", "paths": ["Sprites/..."],
//                "families": [{"path": "Sprites/Enemy/{id}", "over": "ScriptableObjects/EnemyData"},
//                             {"path": "Sprites/UI/ItemFrame/UI_frame_item_{id}", "ids": ["Common"]}]}]}
//
// A family stands for one path per id: the listed "ids", or the names of the assets in the
// "over" folder (every file there, extension dropped), so new shipped records get their
// sprite without editing the list. Kinds pick the template a sprite without its own SVG is drawn
// from: "enemy", "hero", "currency", "panel" (a 9-slice frame).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace placeholder {

enum class Kind { Enemy, Hero, Currency, Panel, Icon };

struct Entry {
  std::string path;  // asset path without extension ("Sprites/Enemy/1001")
  Kind kind = Kind::Hero;
};

struct List {
  std::vector<Entry> entries;  // in file order, each path once
};

// The list of `assetsRoot`/Sprites/placeholders.json, or nothing with the reason.
std::optional<List> Read(const std::filesystem::path& assetsRoot, std::string& error);

const char* KindName(Kind kind);

}  // namespace placeholder
