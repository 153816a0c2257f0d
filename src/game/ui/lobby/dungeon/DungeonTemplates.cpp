#include "game/ui/lobby/dungeon/DungeonTemplates.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/lobby/dungeon/DungeonSelectUI.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/lobby/dungeon/DungeonSlotDisplay.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color DUNGEON_PANEL_COLOR{0.12f, 0.14f, 0.2f, 1.0f};
constexpr engine::Color DUNGEON_TILE_COLOR{0.22f, 0.4f, 0.7f, 1.0f};
// The panel is laid out on the tiles' own scale and drawn this much larger on the popup canvas.
constexpr float DUNGEON_PANEL_SCALE = 1.3f;
const std::string DUNGEON_CARD_SPRITE_PREFIX = "Sprites/UI/Dungeon/card_";
// Two reward tiles stand this far apart along the card's foot, drawn at this scale: large enough
// that each names its reward inside its frame ("Guild Coin" over two lines), low enough that the
// card's picture shows above them.
// They keep to the card's lower right corner, so the mode's picture in the middle stays in sight.
constexpr float REWARD_SPACING = 112.0f;
constexpr float REWARD_TILE_SCALE = 0.52f;
constexpr float REWARD_TILE_Y = -82.0f;
constexpr float REWARD_RIGHT_X = 140.0f;

struct TileRow {
  GameModeType mode;
  std::vector<ECurrencyType> rewards;
};

DungeonSlotDisplay* BuildTile(engine::GameObject& parent, const TileRow& row, Vector2 position) {
  const std::string name = "DungeonSlot" + engine::EnumToString(row.mode);
  engine::Button* button =
      UITemplates::TextButton(parent, name, {420.0f, 300.0f}, position, DUNGEON_TILE_COLOR,
                              LocalizationManager::GetLocalizedText("dungeon_slot_" + engine::EnumToString(row.mode)), 40.0f);
  engine::GameObject* tile = button->gameObject();
  // The mode's card picture fills the tile inside its frame; the name reads on the dark band at
  // its top and the rewards sit along its foot.
  engine::GameObject* card = UITemplates::Element(*tile, "CardImage", {396.0f, 276.0f});
  engine::Image* picture = UITemplates::Fill(*card, engine::Color::White());
  picture->SetSprite(ResourceUtility::LoadSprite(DUNGEON_CARD_SPRITE_PREFIX + engine::EnumToString(row.mode)));
  card->transform()->SetSiblingIndex(0);
  engine::GameObject* band = UITemplates::Element(*tile, "NameBand", {396.0f, 70.0f}, {0.0f, 100.0f});
  UITemplates::Fill(*band, {0.02f, 0.03f, 0.06f, 0.72f});
  band->transform()->SetSiblingIndex(1);
  if (engine::Transform* caption = tile->transform()->Find("Text")) {
    if (auto* rect = caption->GetComponent<engine::RectTransform>()) {
      rect->SetSizeDelta({400.0f, 70.0f});
      rect->SetAnchoredPosition({0.0f, 100.0f});
    }
  }
  auto* slot = tile->AddComponent<DungeonSlotDisplay>();
  slot->_gameMode = row.mode;
  slot->_slotButton = button;
  slot->_currencyTypes = row.rewards;
  // The badge stands inside the card, under the name band's right end, clear of the tile's frame
  // and of the name.
  engine::GameObject* badge = UITemplates::Element(*tile, "RedDotHolder", {40.0f, 40.0f}, {172.0f, 40.0f});
  slot->_redDotComponent = RedDotComponent::FitToHost(*badge, 1.0f);
  engine::GameObject* lock = UITemplates::Element(*tile, "LockImage", {420.0f, 300.0f});
  UITemplates::Fill(*lock, {0.0f, 0.0f, 0.0f, 0.6f});
  slot->_lockImage = lock;
  slot->_lockText = UITemplates::Label(*lock, "LockText", {380.0f, 60.0f}, {0.0f, -90.0f}, 30.0f);
  const auto icon = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  // The raid's rewards come from the guild constants (two pairs); the other modes' from their row.
  const size_t shown = row.mode == GameModeType::GuildRaid ? 2 : std::max<size_t>(1, row.rewards.size());
  for (size_t i = 0; i < 2 && icon != nullptr; ++i) {
    auto* place = engine::Object::Instantiate<ItemDisplayComponent>(*icon, tile->transform());
    if (place == nullptr) continue;
    // The reward tiles sit along the card's foot from its right end, side by side (one alone at the
    // end), each naming its reward under its icon; a tap on the tile reaches the card rather
    // than a tile's own button.
    const float x = REWARD_RIGHT_X - REWARD_SPACING * static_cast<float>(shown < 2 ? 0 : 1 - i);
    if (auto* rect = place->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, REWARD_TILE_Y});
    // A kind of reward, not an amount: the count's row goes to the name and the icon.
    place->_hiddenCountKeepsRow = false;
    WidgetTemplates::ScaleItemTile(*place, REWARD_TILE_SCALE);
    place->SetShowCountText(false);
    slot->_itemDisplayComponents.emplace_back(place);
  }
  return slot;
}

void BuildDungeonSelectUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* screen = root.AddComponent<DungeonSelectUI>();
  // The popups' one veil: a board opened over the list leaves this one out of the picture.
  UITemplates::Dim(root);
  // The list stands in the game's framed panel, drawn larger than laid out so its names read on a
  // phone: its title on the band at its top, the six mode tiles in three rows and the currency bar
  // at its foot.
  // As drawn, the panel is as wide as the lobby's two columns of side buttons with them and stands
  // a little high, so it covers those buttons whole instead of cutting them at its edges.
  constexpr float PANEL_WIDTH = 1070.0f;
  engine::GameObject* body = UITemplates::Element(root, "Panel", {PANEL_WIDTH, 1300.0f}, {0.0f, 40.0f});
  UITemplates::PopupFrame(UITemplates::Fill(*body, DUNGEON_PANEL_COLOR, true));
  body->transform()->SetLocalScale({DUNGEON_PANEL_SCALE, DUNGEON_PANEL_SCALE});
  // The head as every dialog's: the close button in the frame's corner, the band beside it, the
  // title drawn at the title size on the band.
  const float headY = UiStyle::TitleBandY(1300.0f);
  UITemplates::TitleBandBesideClose(*body, {PANEL_WIDTH, 1300.0f}, 100.0f);
  UITemplates::Label(*body, "TitleText", {560.0f, 100.0f}, {0.0f, headY}, UiStyle::TITLE_FONT_SIZE / DUNGEON_PANEL_SCALE)
      ->SetText(LocalizationManager::GetLocalizedText("dungeon_select_title"));
  screen->_closeButton = UITemplates::TextButton(*body, "CloseButton", {100.0f, 100.0f}, {},
                                                 DUNGEON_TILE_COLOR, "X", 40.0f);
  UITemplates::CornerCloseButton(*screen->_closeButton, {PANEL_WIDTH, 1300.0f});
  const std::vector<TileRow> rows{
      {GameModeType::Lucky, {ECurrencyType::Gold, ECurrencyType::Gem}},
      {GameModeType::RaceTower, {ECurrencyType::Gem}},
      {GameModeType::PunchKing, {ECurrencyType::Gold}},
      {GameModeType::Horde, {ECurrencyType::Gold, ECurrencyType::Gem}},
      {GameModeType::Ark, {ECurrencyType::Gem}},
      {GameModeType::GuildRaid, {}},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const float x = i % 2 == 0 ? -220.0f : 220.0f;
    const float y = 340.0f - 340.0f * static_cast<float>(i / 2);
    screen->_dungeonSlots.emplace_back(BuildTile(*body, rows[i], {x, y}));
  }
  screen->_topCurrencyBox = WidgetTemplates::CurrencyBar(*body, {0.0f, -560.0f});
}

}  // namespace

void DungeonTemplates::RegisterAll() {
  UITemplates::RegisterScreenOnce<DungeonSelectUI>(BuildDungeonSelectUI);
}

}  // namespace game
