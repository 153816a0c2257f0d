#pragma once
// The built-in layouts of the stat displays: the hero stat panel ("UI/HeroStatInfoPanel") and its
// stat row ("UI/StatInfoItem"). The panel's card rows are the card screens' "UI/CardUnlockStatItem".
// A template already registered at a path is left alone.

namespace game {

struct StatPanelTemplates {
  static constexpr const char* STAT_INFO_ITEM_PATH = "UI/StatInfoItem";
  static void RegisterAll();
};

}  // namespace game
