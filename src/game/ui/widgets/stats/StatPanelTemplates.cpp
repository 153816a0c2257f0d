/*
 * Builds the stat popup and its row in code and registers both builders as templates. The panel
 * builder looks up its two row prefabs by path and stores them in the screen component, which
 * later instantiates them once per row. The stat row's path therefore has to be registered before
 * the panel is built; the card row's path is not registered here but has to be known by then too.
 */
#include "game/ui/widgets/stats/StatPanelTemplates.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/ui/CardInfoTemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/stats/HeroStatInfoPanel.h"
#include "game/ui/widgets/stats/StatInfoItem.h"

namespace game {

namespace {

constexpr engine::Color STAT_PANEL_COLOR{0.16f, 0.17f, 0.2f, 1.0f};
constexpr engine::Color STAT_CLOSE_COLOR{0.35f, 0.35f, 0.4f, 1.0f};

void BuildStatInfoItem(engine::GameObject& root) {
  // The width equals that of the lists built below, so a row spans its list.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({820.0f, 70.0f});
  auto* item = root.AddComponent<StatInfoItem>();
  item->_titleText = UITemplates::Label(root, "TitleText", {580.0f, 60.0f}, {-120.0f, 0.0f}, 34.0f);
  item->_valueText = UITemplates::Label(root, "ValueText", {300.0f, 60.0f}, {250.0f, 0.0f}, 34.0f);
}

engine::Transform* StatList(engine::GameObject& parent, const char* name, engine::Vector2 size, engine::Vector2 position) {
  engine::GameObject* list = UITemplates::Element(parent, name, size, position);
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  // Seven stat rows of height 70 with six gaps of 8 take 7 * 70 + 6 * 8 = 538, which fits the stat
  // list's height of 560.
  layout->spacing = 8.0f;
  return list->transform();
}

void BuildHeroStatInfoPanel(engine::GameObject& root) {
  root.SetName("HeroStatInfoPanel");
  root.AddComponent<engine::RectTransform>()->Stretch();
  // The dim layer stretches over the whole root and carries the background button, so a tap beside
  // the panel closes it once HeroStatInfoPanel has hooked the button.
  engine::GameObject* dim = UITemplates::Element(root, "BackgroundButton", {});
  dim->GetComponent<engine::RectTransform>()->Stretch();
  UITemplates::Veil(UITemplates::Fill(*dim, UITemplates::DIM_COLOR, true));
  auto* background = dim->AddComponent<engine::Button>();
  engine::GameObject* panel = UITemplates::Element(root, "Panel", {UiStyle::DIALOG_WIDTH, 1400.0f});
  UITemplates::Fill(*panel, STAT_PANEL_COLOR, true);
  UITemplates::Label(*panel, "TitleText", {700.0f, 90.0f}, {0.0f, 620.0f}, UiStyle::TITLE_FONT_SIZE)
      ->SetText(LocalizationManager::GetLocalizedText("stat_info_title"));
  engine::Button* close =
      UITemplates::LabelledButton(*panel, "CloseButton", {100.0f, 100.0f}, {}, STAT_CLOSE_COLOR, "X", 44.0f);
  // This size repeats the one given to the panel above, so the two have to change together.
  UITemplates::CornerCloseButton(*close, {UiStyle::DIALOG_WIDTH, 1400.0f});
  auto* screen = root.AddComponent<HeroStatInfoPanel>();
  // HeroStatInfoPanel::OnCreate attaches the close handlers through these two references, so they
  // must be set before it runs.
  screen->_backgroundButton = background;
  screen->_closeButton = close;
  screen->_statItemParent = StatList(*panel, "StatItemParent", {820.0f, 560.0f}, {0.0f, 260.0f});
  screen->_statItemPrefab = engine::Templates::Find(StatPanelTemplates::STAT_INFO_ITEM_PATH);
  UITemplates::Label(*panel, "CardTitleText", {700.0f, 70.0f}, {0.0f, -60.0f}, 40.0f)
      ->SetText(LocalizationManager::GetLocalizedText("stat_info_card_title"));
  screen->_cardItemParent = StatList(*panel, "CardItemParent", {820.0f, 540.0f}, {0.0f, -380.0f});
  screen->_cardItemPrefab = engine::Templates::Find(CardInfoTemplates::CARD_UNLOCK_STAT_ITEM_PATH);
}

}  // namespace

void StatPanelTemplates::RegisterAll() {
  engine::Templates::RegisterOnce(STAT_INFO_ITEM_PATH, BuildStatInfoItem);
  UITemplates::RegisterScreenOnce<HeroStatInfoPanel>(BuildHeroStatInfoPanel);
}

}  // namespace game
