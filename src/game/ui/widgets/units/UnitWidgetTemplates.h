#pragma once
// The built-in layouts of the shared unit widgets, in placeholder colours: the card screens' unit
// slot ("UI/UnitSlotComponent"), the result row ("UI/UnitStatsDisplayComponent"), the card cell
// ("UI/UnitCardItem"), the unit icon button ("UI/UnitIconComponent") and the minion result row
// ("UI/MinionStatsDisplayComponent"). Each Build lays the widget
// out on root and returns it; a screen may build its widgets in place or instantiate the
// registered templates. A template already registered at a path is left alone.

namespace engine {
class GameObject;
}

namespace game {

class MinionStatsDisplayComponent;
class UnitCardItem;
class UnitIconComponent;
class UnitSlotComponent;
class UnitStatsDisplayComponent;

struct UnitWidgetTemplates {
  static constexpr const char* UNIT_SLOT_PATH = "UI/UnitSlotComponent";
  // What a unit slot without its unit shows.
  static constexpr const char* EMPTY_SLOT_SPRITE = "Sprites/UI/Common/empty_slot";
  // The round badge a card's rank stands in.
  static constexpr const char* RANK_BADGE_SPRITE = "Sprites/UI/Cards/rank_badge";
  static constexpr const char* UNIT_STATS_PATH = "UI/UnitStatsDisplayComponent";
  static constexpr const char* UNIT_CARD_ITEM_PATH = "UI/UnitCardItem";
  static constexpr const char* UNIT_ICON_PATH = "UI/UnitIconComponent";
  static constexpr float UNIT_ICON_SIDE = 120.0f;  // the unit icon card is a square of this side
  static constexpr const char* MINION_STATS_PATH = "UI/MinionStatsDisplayComponent";

  static UnitSlotComponent* BuildUnitSlot(engine::GameObject& root);
  static UnitStatsDisplayComponent* BuildUnitStatsRow(engine::GameObject& root);
  // The column heads of a table of those rows ("UnitStatsHeader": "DamageHeader", "DpsHeader"),
  // each over its column of the rows, at `position` in `parent`.
  static engine::GameObject* BuildUnitStatsHeader(engine::GameObject& parent, engine::Vector2 position);
  static UnitCardItem* BuildUnitCardItem(engine::GameObject& root);
  static UnitIconComponent* BuildUnitIcon(engine::GameObject& root);
  static MinionStatsDisplayComponent* BuildMinionStatsRow(engine::GameObject& root);
  static void RegisterAll();
};

}  // namespace game
