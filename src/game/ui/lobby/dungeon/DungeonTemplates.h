#pragma once
// The built-in layout of the least dungeon selection screen "UI/DungeonSelectUI": "CloseButton" and
// the six tiles "DungeonSlotLucky", "DungeonSlotRaceTower", "DungeonSlotPunchKing",
// "DungeonSlotHorde", "DungeonSlotArk", "DungeonSlotGuildRaid" (each with its lock image and text and
// two reward icon places). Plain colours; a template already registered is left alone.

namespace game {

struct DungeonTemplates {
  static void RegisterAll();
};

}  // namespace game
