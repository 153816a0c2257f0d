#pragma once
// The built-in templates of the shared item widgets and their popups: the item tile
// ("UI/ItemDisplayComponent"), the obtain-place row ("UI/AcquisitionPathDisplayComponent"), the
// item detail popup ("UI/ItemDetailPopupUI") and the reward claim popup
// ("UI/RewardClaimPopupUI"). A template already registered at a path is left alone.

#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"
#include "game/meta/currency/ECurrencyType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}

namespace game {

class AdStatusImageController;
class ChipInventoryItem;
class InputDismissTooltip;
class CostUIComponent;
class ItemDetailPopupUI;
class ItemDisplayComponent;
class SimpleTooltip;
class InputDismissTooltip;
class TopCurrencyBoxComponent;

struct WidgetTemplates {
  // The star every rating and rank row draws, lit and unlit.
  static constexpr const char* STAR_FULL_SPRITE = "Sprites/UI/Common/star_full";
  static constexpr const char* STAR_EMPTY_SPRITE = "Sprites/UI/Common/star_empty";
  // The star of a rank past the fifth (a relic's rank 6 to 10 turns its stars red one by one).
  static constexpr const char* STAR_RED_SPRITE = "Sprites/UI/Common/star_red";
  // The rim of an item tile's rarity frame (its art's edge to the dark well inside, in layout
  // units, the art's ITEM_FRAME_WELL and its outline): a tile's icon, name and count stand inside
  // it, never over its border.
  static constexpr float ITEM_FRAME_RIM = 11.0f;
  // Layout helpers: one currency slot (icon, "AmountText", a tap area) and a bar of three slots.
  // A bar's slots show once it binds currencies to them; the bar with `ownTypes` binds itself to
  // them when it wakes (for screens that only refresh their bar).
  static CostUIComponent* CostSlot(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                   engine::Vector2 position);
  // A price button's currency icon on its left, its figure (`figure`, else the button's "Text")
  // moved right beside it.
  static engine::Image* PriceIcon(engine::Button& button, ECurrencyType currency, engine::Text* figure = nullptr);
  // A text tooltip on a dark plate that the next press anywhere dismisses, hidden until shown; the
  // plate is its background and the root placed over the element it explains.
  static InputDismissTooltip* DismissTooltip(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                             engine::Vector2 size = {460.0f, 170.0f}, float fontSize = 22.0f);
  static TopCurrencyBoxComponent* CurrencyBar(engine::GameObject& parent, engine::Vector2 position,
                                              std::vector<ECurrencyType> ownTypes = {});
  // The item tile's look on root, bound to tile (a tile class of the caller's choosing).
  static void ItemDisplayLayout(engine::GameObject& root, ItemDisplayComponent& tile);
  // A cell of another kind (an equipment or chip cell) shown among item tiles takes the item tile's
  // look: the tile's size, its rarity frame over the whole tile in place of the cell's own fill
  // (the fill stays the cell's tap area), the icon where an item's icon stands and `label` (may be
  // none) where an item's count does.
  // With a `name` (in `nameColor`), the cell names what it is as an item tile does: the name
  // over the label's row, the icon above; `shortName` in its place where the cell is drawn too
  // small for it (the kind alone, its grade read from the frame and the colour).
  static void DressAsItemTile(engine::GameObject& cell, engine::Image* frame, engine::Image* icon, engine::Text* label,
                              const std::string& name = {}, engine::Color nameColor = engine::Color::White(),
                              const std::string& shortName = {});
  // A chip's or equipment's name on its tile: its grade and kind ("Epic Weapon"); empty where the
  // texts lack the wording, so a tile never shows a code name.
  static std::string GradeKindName(const std::string& grade, const std::string& kind);
  // A chip cell among item tiles: the item tile's look, named by its grade and slot kind in its
  // grade's colour; `label` as DressAsItemTile takes it.
  static void DressChipAsItemTile(ChipInventoryItem& cell, engine::Text* label = nullptr);
  // The item detail popup's look on root, bound to popup (the popup class of the caller's
  // choosing); returns the popup's panel, for a popup that adds parts of its own.
  static engine::GameObject* ItemDetailPopupLayout(engine::GameObject& root, ItemDetailPopupUI& popup);
  static std::string ItemDisplayPath();
  // An item tile (icon, frame and amount) made under `parent`, named, placed and scaled; none
  // when the template is not registered.
  // Draws an item tile at `scale`, its count still readable on a phone: the count's letters
  // grow against the scale (to MIN_FONT_SIZE as drawn, or to `countDrawnSize` when that is larger)
  // and its box with them.
  static void ScaleItemTile(ItemDisplayComponent& tile, float scale, float countDrawnSize = 0.0f);
  static ItemDisplayComponent* ItemTile(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                        float scale, float countDrawnSize = 0.0f);
  // A quest row's reward tile: drawn large enough to name its reward over its amount inside its
  // frame, the amount raised clear of the frame's lower rim and the icon shrunk to the room left
  // above it (QUEST_REWARD_TILE_SCALE of a tile; rows give it QUEST_REWARD_ROW_HEIGHT).
  static ItemDisplayComponent* QuestRewardTile(engine::GameObject& row, const std::string& name, engine::Vector2 position);
  static constexpr float QUEST_REWARD_TILE_SCALE = 0.8f;
  static constexpr float QUEST_REWARD_ROW_HEIGHT = 180.0f;
  static std::string AcquisitionPathRowPath();
  // The recycling grid's sample row ("UI/ExampleItem") and the full-screen colour fade
  // ("UI/UITransition"; no screen of the game plays it).
  static std::string ExampleItemPath();
  static std::string UITransitionPath();
  // The plus a currency slot shows for the currencies a tap buys more of, on a button of
  // PLUS_BUTTON_COLOR whose side is PLUS_BUTTON_SHARE of the slot's height: on the wallet's slot
  // the plus the button wears stands at no less than the style sheet's least icon (UiStyle::ICON_MIN).
  static constexpr const char* PLUS_ICON_SPRITE = "Sprites/UI/Common/icon_plus";
  static constexpr engine::Color PLUS_BUTTON_COLOR{0.36f, 0.33f, 0.72f, 1.0f};
  static constexpr float PLUS_BUTTON_SHARE = 0.85f;
  // A slot of the currency bar: the icon, the amount and under it the currency's name
  // ("CurrencyName", given back through `currencyName`), all at WALLET_FONT_SIZE.
  static constexpr float WALLET_SLOT_WIDTH = 290.0f;
  static constexpr float WALLET_SLOT_HEIGHT = 84.0f;
  static constexpr float WALLET_ROW_HEIGHT = 64.0f;
  static constexpr float WALLET_FONT_SIZE = 38.0f;
  static constexpr engine::Color WALLET_NAME_COLOR{0.78f, 0.82f, 0.92f, 1.0f};
  // The plate under each wallet slot: a rounded track, tinted dark and half clear.
  static constexpr const char* WALLET_PLATE_SPRITE = "Sprites/UI/Battle/bar_track";
  static constexpr engine::Color WALLET_PLATE_COLOR{0.04f, 0.06f, 0.12f, 0.55f};
  static CostUIComponent* WalletSlot(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                     engine::Text** currencyName);
  // The ad status icon of an ad button: a picture of `size` at `position` on the button that shows
  // whether the player still has to watch; `arkContext` marks a button of an Ark screen. The
  // picture starts on the ad icon until its widget has loaded both.
  static AdStatusImageController* AdStatusIcon(engine::GameObject& button, engine::Vector2 position, float size,
                                               bool arkContext = false);
  // The text tooltip carried by `tip`, fading and scaling in and out with its show-and-hide
  // animation on the same element.
  static SimpleTooltip* Tooltip(engine::GameObject& tip);
  static void RegisterAll();
};

}  // namespace game
