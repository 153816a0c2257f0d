#include "game/battle/hud/GameResultTemplate.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/hud/GameResultUI.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/units/UnitWidgetTemplates.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

// The foot row's middle as laid out, the buttons' height and the margin under them.
constexpr float FOOT_Y = -740.0f;
constexpr float FOOT_BUTTON_HEIGHT = 140.0f;
constexpr float FOOT_MARGIN = 70.0f;

struct ResultButtonParts {
  engine::Button* button;
  engine::Text* label;
};

// The backdrop's darkening of the field's picture, and its flat colour where that art is missing.
constexpr engine::Color BACKDROP_TINT{0.42f, 0.42f, 0.48f, 1.0f};
constexpr engine::Color BACKDROP_FALLBACK{0.05f, 0.06f, 0.1f, 1.0f};

engine::Image* ResultImage(engine::GameObject& go, engine::Color color, bool raycast = false) {
  auto* image = go.AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

// A foot-row button in the game's button frame, tinted its colour.
ResultButtonParts MakeResultButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                       engine::Color color, const char* labelKey) {
  engine::Text* label = nullptr;
  engine::Button* button =
      UITemplates::TextButton(parent, name, {GameResultUI::FOOT_BUTTON_WIDTH, FOOT_BUTTON_HEIGHT}, position, color,
                              labelKey ? LocalizationManager::GetLocalizedText(labelKey) : std::string(),
                              GameResultUI::FOOT_BUTTON_FONT_SIZE, &label);
  label->SetRaycastTarget(false);
  return {button, label};
}

// The cleared or failed banner across the panel's head, on the title band's art in its colour.
engine::GameObject* Banner(engine::GameObject& parent, const char* name, engine::Color color) {
  engine::GameObject* go = UITemplates::Element(parent, name, UiStyle::RESULT_BANNER_SIZE, {0.0f, 900.0f});
  UITemplates::TitleBand(ResultImage(*go, color))->SetColor(color);
  return go;
}

engine::RectTransform* List(engine::GameObject& parent, const char* name, engine::Vector2 size, engine::Vector2 at,
                            bool grid) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, at);
  if (grid) {
    auto* layout = go->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = GameResultUI::ITEM_CELL_SIZE;
    layout->spacing = {GameResultUI::ITEM_SPACING, GameResultUI::ITEM_SPACING};
    layout->childAlignment = engine::Alignment::Top;
  } else {
    auto* layout = go->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = GameResultUI::STATS_ROW_SPACING;
    layout->childForceExpandHeight = false;
    layout->childControlHeight = false;
  }
  return go->GetComponent<engine::RectTransform>();
}

}  // namespace

engine::GameObject* GameResultTemplate::Backdrop(engine::GameObject& root) {
  engine::GameObject* background = UITemplates::Element(root, "Background", {0.0f, 0.0f});
  background->GetComponent<engine::RectTransform>()->Stretch();
  engine::Image* image = ResultImage(*background, BACKDROP_TINT, true);
  if (auto field = ResourceUtility::LoadSprite(GameScenes::BATTLE_BACKGROUND)) {
    image->SetSprite(std::move(field));
  } else {
    image->SetColor(BACKDROP_FALLBACK);
  }
  return background;
}

void GameResultTemplate::Build(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* background = Backdrop(root);
  auto* backgroundGroup = background->AddComponent<engine::CanvasGroup>();

  engine::GameObject* panel = UITemplates::Element(root, "ResultPanel", {UiStyle::DIALOG_WIDTH, GameResultUI::PANEL_HEIGHT});
  // The panel stands on a framed card of its own: the field's shots and beams, still drawn behind
  // the dim while the battle winds down, never run across the rewards and the table.
  UITemplates::PopupFrame(ResultImage(*panel, engine::Color::White()));
  auto* panelGroup = panel->AddComponent<engine::CanvasGroup>();
  engine::GameObject* success = Banner(*panel, "SuccessOverlay", UiStyle::SUCCESS_BANNER_COLOR);
  engine::Text* congratulations = UITemplates::Label(*success, "CongratulationsText", {880.0f, 120.0f}, {}, 56.0f);
  engine::GameObject* failure = Banner(*panel, "FailureOverlay", UiStyle::FAILURE_BANNER_COLOR);
  UITemplates::Label(*failure, "FailureText", {880.0f, 120.0f}, {}, 56.0f)
      ->SetText(LocalizationManager::GetLocalizedText("challenge_failed"));
  engine::Text* title = UITemplates::Label(*panel, "ResultTitleText", {900.0f, 110.0f}, {0.0f, 760.0f}, 72.0f);
  engine::Text* stageName = UITemplates::Label(*panel, "StageNameText", {900.0f, 70.0f}, {0.0f, 670.0f}, UiStyle::HEADING_FONT_SIZE);
  engine::Text* score = UITemplates::Label(*panel, "BaseHealthText", {900.0f, 70.0f}, {0.0f, 590.0f}, 44.0f);
  // The punch king's record badges, on a row of their own under the score line: each says which
  // best it is. One shows at a time (a weekly best is the day's best too), so both stand centred.
  const auto badge = [&](const char* name, engine::Color color, const char* key) {
    // A band a margin wider and taller than its words.
    engine::GameObject* go = UITemplates::Element(*panel, name, {380.0f, 66.0f}, {0.0f, 505.0f});
    UITemplates::TitleBand(ResultImage(*go, color))->SetColor(color);
    UITemplates::Label(*go, "Text", {340.0f, 62.0f}, {}, 30.0f)->SetText(LocalizationManager::GetLocalizedText(key));
    go->SetActive(false);
    return go;
  };
  engine::GameObject* daily = badge("NewDailyBestBadge", {0.2f, 0.6f, 0.3f, 1.0f}, "punchking_new_daily_best");
  engine::GameObject* weekly = badge("NewWeeklyBestBadge", {0.2f, 0.42f, 0.75f, 1.0f}, "punchking_new_weekly_best");
  // Two rows of rewards and five of damage are laid out; the screen fits both areas to the rows
  // it fills (GameResultUI::FitListsToRows), so the panel holds no empty band.
  const float itemsHeight = GameResultUI::ItemAreaHeight(GameResultUI::ITEMS_PER_ROW * 2);
  engine::RectTransform* items =
      List(*panel, "ItemScrollContent", {940.0f, itemsHeight}, {0.0f, 455.0f - itemsHeight / 2.0f}, true);
  // The damage table's column heads, over the rows' damage and per-second columns.
  UnitWidgetTemplates::BuildUnitStatsHeader(*panel, {0.0f, 45.0f});
  const float tableHeight = GameResultUI::StatsAreaHeight(5);
  engine::RectTransform* table =
      List(*panel, "UnitStatsScrollContent", {940.0f, tableHeight}, {0.0f, 5.0f - tableHeight / 2.0f}, false);

  // The foot row: the buttons a result shows stand side by side (GameResultUI::ArrangeFootButtons).
  ResultButtonParts doubled = MakeResultButton(*panel, "DoubleRewardButton", {0.0f, FOOT_Y}, GameResultUI::DOUBLE_REWARD_BUTTON_COLOR, nullptr);
  // The screen tints this one white while a doubling is left and grey once none is, so its face
  // carries its own colour (the start button's gold), on which the white caption reads.
  if (auto* face = doubled.button->GetComponent<engine::Image>())
    face->SetSprite(ResourceUtility::LoadSprite("Sprites/UI/Lobby/button_start"));
  doubled.button->gameObject()->SetActive(false);
  ResultButtonParts retry = MakeResultButton(*panel, "RetryButton", {0.0f, FOOT_Y}, {0.5f, 0.4f, 0.8f, 1.0f}, nullptr);
  retry.button->gameObject()->SetActive(false);
  ResultButtonParts next = MakeResultButton(*panel, "RaceTowerNextStageButton", {0.0f, FOOT_Y}, {0.3f, 0.7f, 0.4f, 1.0f}, nullptr);
  next.button->gameObject()->SetActive(false);
  ResultButtonParts continued =
      MakeResultButton(*panel, GameResultUI::CONTINUE_BUTTON, {0.0f, FOOT_Y}, {0.2f, 0.45f, 0.8f, 1.0f}, "continue_button");
  // The room under the foot row is a margin as wide as the frame's, the panel centred again.
  TrimPanelFoot(*panel->GetComponent<engine::RectTransform>(),
                GameResultUI::PANEL_HEIGHT / 2.0f + FOOT_Y - FOOT_BUTTON_HEIGHT / 2.0f - FOOT_MARGIN);

  // Under the panel, which stands at most PANEL_HEIGHT tall about the screen's middle.
  engine::GameObject* vip = UITemplates::Element(root, "VIPBanner", {UiStyle::DIALOG_WIDTH, 120.0f}, {0.0f, -1120.0f});
  ResultImage(*vip, {0.6f, 0.4f, 0.9f, 1.0f}, true);
  auto* vipButton = vip->AddComponent<engine::Button>();

  auto* screen = root.AddComponent<GameResultUI>();
  screen->_resultPanel = panel;
  screen->_backgroundCanvasGroup = backgroundGroup;
  screen->_resultTitleText = title;
  screen->_stageNameText = stageName;
  screen->_baseHealthText = score;
  screen->_resultPanelCanvasGroup = panelGroup;
  screen->_successOverlay = success;
  screen->_failureOverlay = failure;
  screen->_congratulationsText = congratulations;
  screen->_itemScrollContent = items;
  screen->_itemDisplayPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  screen->_chipItemPrefab = engine::Templates::Find(EquipmentScreenTemplates::ChipCellPath());
  screen->_equipmentItemPrefab = engine::Templates::Find(EquipmentScreenTemplates::EquipmentCellPath());
  screen->_unitStatsScrollContent = table;
  screen->_unitStatsPrefab = engine::Templates::Find(UnitWidgetTemplates::UNIT_STATS_PATH);
  screen->_minionStatsPrefab = engine::Templates::Find(UnitWidgetTemplates::MINION_STATS_PATH);
  screen->_continueButton = continued.button;
  screen->_doubleRewardButton = doubled.button;
  screen->_doubleRewardButtonText = doubled.label;
  screen->_retryButton = retry.button;
  screen->_retryButtonText = retry.label;
  screen->_raceTowerNextStageButton = next.button;
  screen->_vipBanner = vip;
  screen->_vipBannerButton = vipButton;
  screen->_newDailyBestBadge = daily;
  screen->_newWeeklyBestBadge = weekly;
}

void GameResultTemplate::Register() {
  UnitWidgetTemplates::RegisterAll();
  const std::string path = "UI/" + UIManager::TypeName(typeid(GameResultUI));
  if (!engine::Templates::Exists(path)) engine::Templates::Register(path, Build);
}

}  // namespace game
