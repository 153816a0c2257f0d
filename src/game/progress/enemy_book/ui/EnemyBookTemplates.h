#pragma once
// The built-in layouts of the enemy book: the screen "UI/EnemyBookUI" (header texts and slider,
// the race tab row "RaceTabs", the filters "NormalFilterButton", "EliteFilterButton",
// "BossFilterButton", the scroll view "EnemyScrollView" with its grid "EnemyGrid", the detail panel
// "DetailPanel" behind its backdrop "DetailBackground"), its cell "UI/EnemyBookItemUI" and its race
// tab "UI/EnemyRaceCardUI". Registering also makes the screen known by its class name (the
// headquarter opens it that way). A template already registered at a path is left alone.

namespace game {

struct EnemyBookTemplates {
  static constexpr const char* ITEM_PATH = "UI/EnemyBookItemUI";
  static constexpr const char* RACE_CARD_PATH = "UI/EnemyRaceCardUI";
  static void RegisterAll();
};

}  // namespace game
