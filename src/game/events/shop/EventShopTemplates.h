#pragma once
// The built-in layouts of the event exchange shop, plain colours: the item row
// "UI/EventShopItemUI" (every exchange shop's row), the tab "UI/EventShopTab", the popup
// "UI/EventShopPopup" (known to the screen registry by its class name), and the tabbed panel
// that the lobby's shop screen lays into its "EventShopPanel" element. Elements carry their field
// names. A template already registered at a path (a test's) is left alone.

#include <string>

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

namespace game {

class EventShopPanel;

struct EventShopTemplates {
  static constexpr const char* ITEM_ROW_PATH = "UI/EventShopItemUI";
  static constexpr const char* TAB_PATH = "UI/EventShopTab";

  static void RegisterAll();
  // The tabbed panel on `host` (the shop screen's event page).
  static EventShopPanel* BuildPanel(engine::GameObject& host);
  // A vertical list that scrolls: its content (returned) stacks the rows from the top, `spacing`
  // apart; the scroll view comes back through `scrollOut` when asked.
  static engine::GameObject* ScrollList(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                        engine::Vector2 position, engine::ScrollRect** scrollOut, float spacing = 12.0f);
};

}  // namespace game
