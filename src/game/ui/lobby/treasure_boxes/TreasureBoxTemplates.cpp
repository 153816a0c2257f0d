#include "game/ui/lobby/treasure_boxes/TreasureBoxTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxListUI.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxStageItem.h"

namespace game {

namespace {

constexpr engine::Color TREASURE_LIST_PANEL_COLOR{0.08f, 0.1f, 0.14f, 0.95f};
constexpr engine::Color TREASURE_LIST_ROW_COLOR{1.0f, 1.0f, 1.0f, 0.08f};
constexpr engine::Color TREASURE_LIST_BUTTON_COLOR{0.2f, 0.45f, 0.8f, 1.0f};

void BuildTreasureBoxStageItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 130.0f});
  UITemplates::Fill(root, TREASURE_LIST_ROW_COLOR);
  auto* item = root.AddComponent<TreasureBoxStageItem>();
  engine::GameObject* select = UITemplates::Element(root, "SelectButton", {900.0f, 130.0f});
  engine::Image* hit = UITemplates::Fill(*select, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  auto* button = select->AddComponent<engine::Button>();
  button->SetTargetGraphic(hit);
  item->_selectButton = button;
  engine::GameObject* indicator = UITemplates::Element(root, "SelectedIndicator", {900.0f, 6.0f}, {0.0f, -62.0f});
  UITemplates::Fill(*indicator, {1.0f, 0.8f, 0.2f, 1.0f});
  item->_selectedIndicator = indicator;
  item->_stageNameText = UITemplates::Label(root, "StageNameText", {420.0f, 70.0f}, {-220.0f, 0.0f}, 36.0f);
  item->_stageNameText->SetRaycastTarget(false);
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* box = UITemplates::Element(root, "Box" + std::to_string(i), {90.0f, 90.0f},
                                                   {150.0f + 120.0f * static_cast<float>(i), 0.0f});
    item->_boxImages[static_cast<size_t>(i)] = UITemplates::Fill(*box, TreasureBoxStageItem::LOCKED_COLOR);
  }
}

void BuildTreasureBoxListUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* dim = UITemplates::Dim(root, 0.7f);
  (void)dim;
  auto* list = root.AddComponent<TreasureBoxListUI>();
  engine::GameObject* panel = UITemplates::Element(root, "Panel", {1000.0f, 1600.0f});
  UITemplates::Fill(*panel, TREASURE_LIST_PANEL_COLOR, true);
  list->_titleText = UITemplates::Label(*panel, "TitleText", {800.0f, 90.0f}, {0.0f, 730.0f}, 52.0f);
  list->_closeButton = UITemplates::TextButton(*panel, "CloseButton", {100.0f, 100.0f}, {440.0f, 730.0f}, TREASURE_LIST_BUTTON_COLOR, "X", 40.0f);
  list->_normalTabButton = UITemplates::TextButton(*panel, "NormalTabButton", {440.0f, 90.0f}, {-230.0f, 620.0f},
                                                   TREASURE_LIST_BUTTON_COLOR, LocalizationManager::GetLocalizedText("patrol_normal_title"), 34.0f);
  list->_eliteTabButton = UITemplates::TextButton(*panel, "EliteTabButton", {440.0f, 90.0f}, {230.0f, 620.0f},
                                                  TREASURE_LIST_BUTTON_COLOR, LocalizationManager::GetLocalizedText("patrol_elite_title"), 34.0f);

  engine::GameObject* viewport = UITemplates::Element(*panel, "ScrollView", {940.0f, 1000.0f}, {0.0f, 40.0f});
  UITemplates::Fill(*viewport, {0.0f, 0.0f, 0.0f, 0.2f}, true);
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  engine::GameObject* content = UITemplates::Element(*viewport, "Content", {940.0f, 1000.0f});
  auto* contentRect = content->GetComponent<engine::RectTransform>();
  contentRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  contentRect->SetPivot({0.5f, 1.0f});
  auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = 10.0f;
  column->childAlignment = engine::Alignment::Top;
  column->childControlWidth = false;
  column->childControlHeight = false;
  column->childForceExpandWidth = false;
  column->childForceExpandHeight = false;
  auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->SetContent(contentRect);
  scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());
  list->_scrollRect = scroll;
  list->_contentParent = content->transform();
  list->_stageItemPrefab = engine::Templates::Find(TreasureBoxTemplates::STAGE_ITEM_PATH);

  engine::GameObject* recommendation = UITemplates::Element(*panel, "NonPerfectClearStagePanel", {900.0f, 110.0f}, {0.0f, -540.0f});
  UITemplates::Fill(*recommendation, TREASURE_LIST_ROW_COLOR);
  list->_nonPerfectClearStagePanel = recommendation;
  list->_nonPerfectClearStageText =
      UITemplates::Label(*recommendation, "NonPerfectClearStageText", {620.0f, 90.0f}, {-130.0f, 0.0f}, 32.0f);
  list->_nonPerfectClearStageButton = UITemplates::TextButton(*recommendation, "NonPerfectClearStageButton",
                                                              {220.0f, 90.0f}, {330.0f, 0.0f}, TREASURE_LIST_BUTTON_COLOR, ">", 36.0f);
  engine::Text* moveText = nullptr;
  list->_moveToStageButton = UITemplates::TextButton(*panel, "MoveToStageButton", {600.0f, 120.0f}, {0.0f, -690.0f},
                                                     TREASURE_LIST_BUTTON_COLOR, "", 38.0f, &moveText);
  moveText->gameObject()->SetName("MoveToStageButtonText");
  list->_moveToStageButtonText = moveText;
}

}  // namespace

void TreasureBoxTemplates::RegisterAll() {
  UITemplates::RegisterOnce(STAGE_ITEM_PATH, BuildTreasureBoxStageItem);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<TreasureBoxListUI>(), BuildTreasureBoxListUI);
}

}  // namespace game
