#include "game/ui/lobby/stage_info/StageInfoTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/enemies/widgets/EnemyDisplayComponent.h"
#include "game/battle/hud/PresentationTemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/lobby/stage_info/ClearListItemComponent.h"
#include "game/ui/lobby/stage_info/StageInfoPopup.h"
#include "game/ui/lobby/stage_info/StageInfoPopupUI.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/units/UnitWidgetTemplates.h"
#include "game/ui/widgets/VacantRows.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color STAGE_INFO_PANEL_COLOR{0.08f, 0.1f, 0.14f, 1.0f};
constexpr engine::Color STAGE_INFO_TAB_COLOR{0.2f, 0.3f, 0.45f, 1.0f};
constexpr engine::Color STAGE_INFO_BUTTON_COLOR = UiStyle::PRIMARY_BUTTON_COLOR;

template <class Group>
void StageInfoRow(engine::GameObject& object, float spacing = 20.0f) {
  auto* row = object.AddComponent<Group>();
  row->spacing = spacing;
  row->childAlignment = engine::Alignment::Center;
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
}

// One enemy slot: a portrait button, the name under it and a partition line on its left.
EnemyDisplayComponent* StageInfoEnemySlot(engine::GameObject& parent, bool withIndicators) {
  engine::GameObject* slot = UITemplates::Element(parent, "EnemySlot", {320.0f, 300.0f});
  engine::GameObject* buttonObject = UITemplates::Element(*slot, "EnemyButton", {200.0f, 200.0f}, {0.0f, 30.0f});
  engine::Image* icon = UITemplates::Fill(*buttonObject, engine::Color::White(), true);
  auto* button = buttonObject->AddComponent<engine::Button>();
  engine::Text* name = UITemplates::Label(*slot, "EnemyNameText", {300.0f, 60.0f}, {0.0f, -110.0f}, 34.0f);
  name->SetRaycastTarget(false);
  engine::GameObject* line = UITemplates::Element(*slot, "PartitionLine", {4.0f, 260.0f}, {-160.0f, 0.0f});
  UITemplates::Fill(*line, {1.0f, 1.0f, 1.0f, 0.3f});
  auto* display = slot->AddComponent<EnemyDisplayComponent>();
  display->_enemyButton = button;
  display->_enemyIcon = icon;
  display->_enemyNameText = name;
  display->_partitionLine = line;
  if (withIndicators) {
    engine::GameObject* box = UITemplates::Element(*slot, "IndicatorBox", {300.0f, 30.0f}, {0.0f, -160.0f});
    StageInfoRow<engine::HorizontalLayoutGroup>(*box, 8.0f);
    display->_indicatorBoxTransform = box->transform();
    display->_indicator = engine::Templates::Find(PresentationTemplates::ENEMY_INDICATOR_PATH);
  }
  return display;
}

}  // namespace

// The enemy and reward areas every stage information popup shares.
void StageInfoTemplates::BuildContent(engine::GameObject& panel, StageInfoPopupBase& popup, engine::GameObject*& overlay) {
  overlay = UITemplates::Element(panel, "NoEliteBossOverlay", {900.0f, 320.0f}, {0.0f, 340.0f});
  UITemplates::Fill(*overlay, {1.0f, 1.0f, 1.0f, 0.05f});
  UITemplates::Label(*overlay, "Text", {900.0f, 80.0f}, {}, 36.0f)
      ->SetText(LocalizationManager::GetLocalizedText("stage_info_no_elite"));
  engine::GameObject* single = UITemplates::Element(panel, "SingleEnemyLayout", {900.0f, 320.0f}, {0.0f, 340.0f});
  popup._singleEnemyLayout = single;
  popup._singleEnemyDisplay = StageInfoEnemySlot(*single, false);
  engine::GameObject* multi = UITemplates::Element(panel, "MultiEnemyLayout", {900.0f, 320.0f}, {0.0f, 340.0f});
  popup._multiEnemyLayout = multi;
  popup._multiEnemyDisplay = StageInfoEnemySlot(*multi, true);
  popup._previousEnemyButton = UITemplates::TextButton(*multi, "PreviousEnemyButton", {110.0f, 110.0f}, {-350.0f, 30.0f},
                                                       STAGE_INFO_BUTTON_COLOR, "<", 40.0f);
  popup._nextEnemyButton = UITemplates::TextButton(*multi, "NextEnemyButton", {110.0f, 110.0f}, {350.0f, 30.0f},
                                                   STAGE_INFO_BUTTON_COLOR, ">", 40.0f);
  single->SetActive(false);
  multi->SetActive(false);
  engine::GameObject* normals = UITemplates::Element(panel, "NormalEnemiesContainer", {960.0f, 320.0f}, {0.0f, 0.0f});
  StageInfoRow<engine::HorizontalLayoutGroup>(*normals);
  popup._normalEnemiesContainer = normals->transform();
  // While the row holds no enemy, its room says so, as the elites' does.
  engine::Text* noNormals = UITemplates::Label(panel, "NoNormalEnemiesText", {900.0f, 80.0f}, {0.0f, 0.0f}, 36.0f);
  noNormals->SetText(LocalizationManager::GetLocalizedText("stage_info_no_common_enemies"));
  auto* noNormalsLine = panel.AddComponent<EmptyListLine>();
  noNormalsLine->list = normals->transform();
  noNormalsLine->line = noNormals->gameObject();
  popup._enemyDisplayPrefab = engine::Templates::Find(PresentationTemplates::ENEMY_SLOT_PATH);
  UITemplates::Label(panel, "RewardTitle", {900.0f, 60.0f}, {0.0f, -220.0f}, 36.0f)
      ->SetText(LocalizationManager::GetLocalizedText("stage_info_rewards"));
  // One row of reward tiles under the caption; more tiles than the row holds wrap onto rows below
  // (the popup balances them, StageInfoPopupBase::FitRewardRows), never past the panel's sides.
  engine::GameObject* rewards = UITemplates::Element(panel, "RewardScrollContent", {960.0f, 200.0f}, {0.0f, -350.0f});
  auto* grid = rewards->AddComponent<engine::GridLayoutGroup>();
  grid->spacing = {20.0f, 20.0f};
  grid->childAlignment = engine::Alignment::Top;
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  popup._rewardScrollContent = rewards->transform();
  popup._rewardItemPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
}

// The dimmed background (a button that closes) and the popup body with its close button. The
// popup fades its background in to most of its alpha: a night-blue veil, so the screen behind
// reads as a backdrop as under the other popups rather than going black.
engine::GameObject* StageInfoTemplates::BuildShell(engine::GameObject& root, StageInfoPopupBase& popup, const char* bodyName) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* background = UITemplates::Element(root, "Background", {4000.0f, 8000.0f});
  // The one veil in sight: a popup opened over a mode's lobby does not darken the screens below twice.
  UITemplates::Veil(UITemplates::Fill(*background, UITemplates::DIM_COLOR, true));
  popup._backgroundCanvasGroup = background->AddComponent<engine::CanvasGroup>();
  popup._backgroundButton = background->AddComponent<engine::Button>();
  constexpr engine::Vector2 BODY_SIZE{1000.0f, 1500.0f};
  engine::GameObject* body = UITemplates::Element(root, bodyName, BODY_SIZE);
  // A framed, opaque panel: the lobby under it does not show through.
  UITemplates::PopupFrame(UITemplates::Fill(*body, STAGE_INFO_PANEL_COLOR, true))->SetColor(engine::Color::White());
  popup._popupContainer = body->GetComponent<engine::RectTransform>();
  popup._closeButton = UITemplates::TextButton(*body, "CloseButton", {100.0f, 100.0f},
                                                  {UiStyle::CloseButtonX(BODY_SIZE.x, 100.0f), UiStyle::CloseButtonY(BODY_SIZE.y, 100.0f)}, STAGE_INFO_BUTTON_COLOR, "X", 40.0f);
  return body;
}

namespace {

constexpr const char* CLEAR_LIST_EMPTY_SPRITE = "Sprites/UI/Common/clear_list_empty";

void BuildStageInfoPopupUI(engine::GameObject& root) {
  auto* popup = root.AddComponent<StageInfoPopupUI>();
  engine::GameObject* body = StageInfoTemplates::BuildShell(root, *popup, "PopupContainer");
  popup->_stageNameText = UITemplates::Label(*body, "StageNameText", {800.0f, 90.0f}, {0.0f, 680.0f}, 52.0f);
  popup->_stageInfoTabButton = UITemplates::TextButton(*body, "StageInfoTabButton", {460.0f, 100.0f}, {-240.0f, 560.0f},
                                                       STAGE_INFO_TAB_COLOR, LocalizationManager::GetLocalizedText("stage_info_tab"), 36.0f);
  popup->_clearListTabButton = UITemplates::TextButton(*body, "ClearListTabButton", {460.0f, 100.0f}, {240.0f, 560.0f},
                                                       STAGE_INFO_TAB_COLOR, LocalizationManager::GetLocalizedText("clear_list_tab"), 36.0f);
  // The chosen tab's mark and the sliding mark under the tabs wear one accent, so they read as one bar.
  constexpr engine::Color TAB_MARK_COLOR{1.0f, 0.8f, 0.2f, 1.0f};
  engine::GameObject* infoMark = UITemplates::Element(*body, "StageInfoTabIndicator", {460.0f, 8.0f}, {-240.0f, 505.0f});
  UITemplates::Fill(*infoMark, TAB_MARK_COLOR);
  engine::GameObject* listMark = UITemplates::Element(*body, "ClearListTabIndicator", {460.0f, 8.0f}, {240.0f, 505.0f});
  UITemplates::Fill(*listMark, TAB_MARK_COLOR);
  popup->_stageInfoTabIndicator = infoMark;
  popup->_clearListTabIndicator = listMark;
  // The sliding mark under the tabs: flipped around the body's centre line.
  engine::GameObject* slider = UITemplates::Element(*body, "TabIndicatorImage", {960.0f, 4.0f}, {0.0f, 505.0f});
  // As wide as a tab and under it: flipped, it ends where the Clear List tab ends.
  engine::GameObject* sliderFill = UITemplates::Element(*slider, "Fill", {460.0f, 4.0f}, {-240.0f, 0.0f});
  UITemplates::Fill(*sliderFill, TAB_MARK_COLOR);
  popup->_tabIndicatorImage = slider->transform();

  engine::GameObject* info = UITemplates::Element(*body, "StageInfoPanel", {960.0f, 1000.0f}, {0.0f, -40.0f});
  popup->_stageInfoPanel = info;
  popup->_stageDescriptionText = UITemplates::Label(*info, "StageDescriptionText", {900.0f, 60.0f}, {0.0f, 470.0f}, 30.0f);
  engine::GameObject* overlay = nullptr;
  StageInfoTemplates::BuildContent(*info, *popup, overlay);
  popup->_noEliteBossOverlay = overlay;

  engine::GameObject* list = UITemplates::Element(*body, "ClearListPanel", {960.0f, 1000.0f}, {0.0f, -40.0f});
  popup->_clearListPanel = list;
  // The rows' well, a shade darker than the panel, as high as the rows it holds (the popup sizes
  // it; with nobody listed there is none, only the status line on the page).
  engine::GameObject* well = UITemplates::Element(*list, StageInfoPopupUI::CLEAR_LIST_WELL, {960.0f, 0.0f});
  UITemplates::Fill(*well, {0.0f, 0.0f, 0.0f, 0.2f});
  well->SetActive(false);
  // The status (loading, none yet, a failure) reads in the middle of the page under the tabs;
  // the rows stand around the list's middle, and the popup fits the list to them.
  popup->_clearListStatusText = UITemplates::Label(*list, "ClearListStatusText", {900.0f, 120.0f}, {}, 38.0f);
  // Over the line that nobody has cleared the stage yet, the bare winners' stand (shown with it).
  engine::GameObject* bare = UITemplates::Element(*popup->_clearListStatusText->gameObject(), StageInfoPopupUI::CLEAR_LIST_EMPTY_PICTURE,
                                                  StageInfoPopupUI::CLEAR_LIST_EMPTY_PICTURE_SIZE,
                                                  {0.0f, StageInfoPopupUI::CLEAR_LIST_EMPTY_PICTURE_LIFT});
  UITemplates::WithSprite(UITemplates::Fill(*bare, engine::Color::White()), CLEAR_LIST_EMPTY_SPRITE);
  bare->SetActive(false);
  engine::GameObject* content = UITemplates::Element(*list, "ClearListScrollContent", {960.0f, 880.0f}, {});
  StageInfoRow<engine::VerticalLayoutGroup>(*content, 8.0f);
  popup->_clearListScrollContent = content->transform();
  popup->_clearListItemPrefab = engine::Templates::Find(StageInfoTemplates::CLEAR_LIST_ITEM_PATH);
  list->SetActive(false);
  listMark->SetActive(false);
}

void BuildClearListItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({940.0f, 84.0f});
  UITemplates::Fill(root, {1.0f, 1.0f, 1.0f, 0.06f});
  auto* item = root.AddComponent<ClearListItemComponent>();
  item->_rankText = UITemplates::Label(root, "RankText", {70.0f, 70.0f}, {-430.0f, 0.0f}, 36.0f);
  engine::GameObject* frame = UITemplates::Element(root, "UserFrameImage", {72.0f, 72.0f}, {-355.0f, 0.0f});
  item->_userFrameImage = UITemplates::WithSprite(UITemplates::Fill(*frame, {1.0f, 1.0f, 1.0f, 0.3f}),
                                                   UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE);
  engine::GameObject* icon = UITemplates::Element(*frame, "UserIconImage", {60.0f, 60.0f});
  item->_userIconImage =
      UITemplates::WithSprite(UITemplates::Fill(*icon, engine::Color::White()), UITemplates::DEFAULT_PORTRAIT_SPRITE);
  item->_nicknameText = UITemplates::Label(root, "NicknameText", {240.0f, 40.0f}, {-185.0f, 18.0f}, 28.0f);
  item->_attackPowerText = UITemplates::Label(root, "AttackPowerText", {240.0f, 36.0f}, {-185.0f, -22.0f}, 24.0f);
  engine::GameObject* units = UITemplates::Element(root, "UnitsContainer", {560.0f, 80.0f}, {180.0f, 0.0f});
  StageInfoRow<engine::HorizontalLayoutGroup>(*units, 4.0f);
  item->_unitsContainer = units->transform();
  item->_unitDisplayPrefab = engine::Templates::Find(UnitWidgetTemplates::UNIT_STATS_PATH);
}

void BuildStageInfoPopup(engine::GameObject& root) {
  auto* popup = root.AddComponent<StageInfoPopup>();
  engine::GameObject* body = StageInfoTemplates::BuildShell(root, *popup, "PopupContainer");
  popup->_stageNameText = UITemplates::Label(*body, "StageNameText", {800.0f, 90.0f}, {0.0f, 680.0f}, 52.0f);
  engine::GameObject* info = UITemplates::Element(*body, "StageInfoPanel", {960.0f, 1000.0f}, {0.0f, -40.0f});
  engine::GameObject* overlay = nullptr;
  StageInfoTemplates::BuildContent(*info, *popup, overlay);
  popup->_noEliteBossOverlay = overlay;
}

}  // namespace

void StageInfoTemplates::RegisterAll() {
  PresentationTemplates::RegisterAll();
  UITemplates::RegisterOnce(CLEAR_LIST_ITEM_PATH, BuildClearListItem);
  UITemplates::RegisterScreenOnce<StageInfoPopupUI>(BuildStageInfoPopupUI);
  UITemplates::RegisterScreenOnce<StageInfoPopup>(BuildStageInfoPopup);
}

}  // namespace game
