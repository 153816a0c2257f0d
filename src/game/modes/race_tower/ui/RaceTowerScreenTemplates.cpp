#include "game/modes/race_tower/ui/RaceTowerScreenTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/modes/race_tower/ui/RaceTowerFloorCell.h"
#include "game/modes/race_tower/ui/RaceTowerLobbyUI.h"
#include "game/modes/race_tower/ui/RaceTowerBuffPopup.h"
#include "game/modes/race_tower/ui/RaceTowerSweepPopup.h"
#include "game/modes/race_tower/ui/RaceTowerUnitIconComponent.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color RT_PANEL_COLOR{0.08f, 0.09f, 0.14f, 0.97f};
constexpr engine::Color RT_CELL_COLOR{0.16f, 0.2f, 0.3f, 1.0f};
constexpr engine::Color RT_BUTTON_COLOR{0.25f, 0.45f, 0.8f, 1.0f};
constexpr engine::Color RT_GO_COLOR{0.9f, 0.5f, 0.15f, 1.0f};
constexpr engine::Color RT_SHADE_COLOR{0.0f, 0.0f, 0.0f, 0.7f};

engine::GameObject* RtBox(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                          engine::Color color = RT_CELL_COLOR, bool raycast = false) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  UITemplates::Fill(*go, color, raycast);
  return go;
}

engine::Button* RtButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                         const std::string& caption, engine::Color color = RT_BUTTON_COLOR, engine::Text** label = nullptr) {
  return UITemplates::TextButton(parent, name, size, position, color, caption, 32.0f, label);
}

std::string RtText(const char* key) { return LocalizationManager::GetLocalizedText(key); }

engine::Toggle* RtToggle(engine::GameObject& parent, const std::string& name, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, name, {64.0f, 64.0f}, position);
  engine::Image* back = UITemplates::Fill(*go, RT_BUTTON_COLOR, true);
  auto* toggle = go->AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(back);
  engine::GameObject* mark = UITemplates::Element(*go, "Checkmark", {44.0f, 44.0f}, {});
  toggle->SetGraphic(UITemplates::Fill(*mark, {1.0f, 1.0f, 1.0f, 1.0f}));
  toggle->SetIsOnWithoutNotify(false);
  return toggle;
}

RaceTowerFloorCell* BuildFloorCell(engine::GameObject& parent, const std::string& name, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, name, {900.0f, 300.0f}, position);
  engine::Image* image = UITemplates::Fill(*go, RT_CELL_COLOR);
  auto* cell = go->AddComponent<RaceTowerFloorCell>();
  cell->_floorImage = image;
  cell->_stageText = UITemplates::Label(*go, "StageText", {240.0f, 80.0f}, {-300.0f, 80.0f}, 48.0f);
  cell->_challengeButton = RtButton(*go, "ChallengeButton", {260.0f, 100.0f}, {290.0f, 60.0f}, RtText("challenge"), RT_GO_COLOR);
  cell->_sweepButton = RtButton(*go, "SweepButton", {260.0f, 100.0f}, {290.0f, 60.0f}, RtText("racetower_sweep"));
  cell->_clearListButton = RtButton(*go, "ClearListButton", {260.0f, 80.0f}, {290.0f, -70.0f}, RtText("stage_info"));
  engine::GameObject* autoRoot = UITemplates::Element(*go, "AutoModeRoot", {420.0f, 80.0f}, {-200.0f, -80.0f});
  cell->_autoModeRoot = autoRoot;
  cell->_autoModeToggle = RtToggle(*autoRoot, "AutoModeToggle", {-160.0f, 0.0f});
  engine::Button* label = RtButton(*autoRoot, "AutoModeLabelButton", {300.0f, 70.0f}, {50.0f, 0.0f},
                                   RtText("racetower_auto_mode"), {0.0f, 0.0f, 0.0f, 0.0f});
  cell->_autoModeLabelButton = label;
  engine::GameObject* elite = RtBox(*go, "EliteLabel", {160.0f, 56.0f}, {-300.0f, 10.0f}, {0.7f, 0.15f, 0.2f, 1.0f});
  UITemplates::Label(*elite, "Text", {150.0f, 50.0f}, {}, 28.0f)->SetText(RtText("elite"));
  cell->_eliteLabel = elite;
  engine::GameObject* lock = RtBox(*go, "LockImage", {900.0f, 300.0f}, {}, RT_SHADE_COLOR);
  cell->_lockImage = lock;
  return cell;
}

void BuildUnitIcon(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({120.0f, 120.0f});
  auto* icon = root.AddComponent<RaceTowerUnitIconComponent>();
  icon->_frameImage = UITemplates::Fill(root, {0.3f, 0.3f, 0.35f, 1.0f});
  engine::GameObject* back = UITemplates::Element(root, "Background", {110.0f, 110.0f}, {});
  icon->_backgroundImage = UITemplates::Fill(*back, {0.12f, 0.12f, 0.16f, 1.0f});
  engine::GameObject* picture = UITemplates::Element(root, "Icon", {100.0f, 100.0f}, {});
  icon->_iconImage = UITemplates::Fill(*picture, {1.0f, 1.0f, 1.0f, 0.4f});
}

void BuildLobbyUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Fill(root, RT_PANEL_COLOR, true);
  auto* screen = root.AddComponent<RaceTowerLobbyUI>();
  screen->_curTowerName = UITemplates::Label(root, "CurTowerName", {640.0f, 90.0f}, {0.0f, 820.0f}, 52.0f);
  screen->_prevButton = RtButton(root, "PrevButton", {120.0f, 100.0f}, {-420.0f, 820.0f}, "<");
  screen->_nextButton = RtButton(root, "NextButton", {120.0f, 100.0f}, {420.0f, 820.0f}, ">");
  screen->_closeButton = RtButton(root, "CloseButton", {110.0f, 90.0f}, {470.0f, 920.0f}, "X");
  screen->_infoButton = RtButton(root, "InfoButton", {90.0f, 90.0f}, {-470.0f, 920.0f}, "?");

  engine::GameObject* tower = UITemplates::Element(root, "TowerContainer", {1080.0f, 1000.0f}, {0.0f, 180.0f});
  auto* switcher = tower->AddComponent<RaceTowerTowerSwitchController>();
  switcher->_towerContainer = tower->GetComponent<engine::RectTransform>();
  engine::GameObject* hero = RtBox(root, "UnitRepresent", {200.0f, 200.0f}, {-380.0f, 560.0f}, {1.0f, 1.0f, 1.0f, 0.2f});
  switcher->_unitRepresent = hero->GetComponent<engine::Image>();
  screen->_switchController = switcher;
  screen->_lockedCell = BuildFloorCell(*tower, "LockedCell", {0.0f, 330.0f});
  screen->_currentCell = BuildFloorCell(*tower, "CurrentCell", {0.0f, 0.0f});
  screen->_clearedCell = BuildFloorCell(*tower, "ClearedCell", {0.0f, -330.0f});

  screen->_challengeCountText = UITemplates::Label(root, "ChallengeCountText", {500.0f, 60.0f}, {-250.0f, -420.0f}, 34.0f);
  screen->_rewardCountText = UITemplates::Label(root, "RewardCountText", {500.0f, 60.0f}, {250.0f, -420.0f}, 34.0f);
  screen->_resetTimeText = UITemplates::Label(root, "ResetTimeText", {900.0f, 60.0f}, {0.0f, -490.0f}, 30.0f);
  engine::GameObject* buff = RtBox(root, "BuffBox", {140.0f, 140.0f}, {400.0f, 560.0f});
  engine::GameObject* buffIcon = UITemplates::Element(*buff, "BuffIcon", {120.0f, 120.0f}, {});
  screen->_bufficon = UITemplates::Fill(*buffIcon, {1.0f, 1.0f, 1.0f, 1.0f}, true);
  buffIcon->AddComponent<engine::Button>();
  auto* buffButton = buffIcon->AddComponent<RaceTowerBuffIcon>();
  buffButton->buffIcon = screen->_bufficon;
  screen->_buffIconButton = buffButton;
  screen->_buffBox = buff;
  buff->SetActive(false);
  engine::GameObject* icons = UITemplates::Element(root, "UnitIconRoot", {900.0f, 130.0f}, {0.0f, -600.0f});
  auto* row = icons->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 20.0f;
  row->childAlignment = engine::Alignment::Center;
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  screen->_unitIconRoot = icons->transform();
  screen->_unitIconPrefab = engine::Templates::Find(RaceTowerScreenTemplates::UNIT_ICON_PATH);

  screen->_exchangeButton = RtButton(root, "ExchangeButton", {300.0f, 110.0f}, {-340.0f, -780.0f}, RtText("racetower_exchange"));
  screen->_rankingButton = RtButton(root, "RankingButton", {300.0f, 110.0f}, {0.0f, -780.0f}, RtText("ranking"));
  screen->_achieveButton = RtButton(root, "AchieveButton", {300.0f, 110.0f}, {340.0f, -780.0f}, RtText("race_tower_achieve_title"));

  engine::GameObject* closed = RtBox(root, "ClosedOverlay", {1000.0f, 1000.0f}, {0.0f, 180.0f}, RT_SHADE_COLOR);
  screen->_closedOverlayText = UITemplates::Label(*closed, "ClosedOverlayText", {900.0f, 200.0f}, {}, 40.0f);
  screen->_closedOverlay = closed;
  closed->SetActive(false);

  engine::GameObject* purchase = RtBox(root, "AdditionalPurchasePanel", {1080.0f, 1920.0f}, {}, RT_SHADE_COLOR, true);
  engine::GameObject* box = RtBox(*purchase, "Box", {760.0f, 560.0f}, {}, RT_PANEL_COLOR);
  screen->_additionalPurchaseTitleText = UITemplates::Label(*box, "AdditionalPurchaseTitleText", {700.0f, 80.0f}, {0.0f, 200.0f}, 44.0f);
  screen->_additionalPurchaseDescText = UITemplates::Label(*box, "AdditionalPurchaseDescText", {700.0f, 160.0f}, {0.0f, 50.0f}, 32.0f);
  screen->_additionalPurchasePriceText = UITemplates::Label(*box, "AdditionalPurchasePriceText", {400.0f, 70.0f}, {0.0f, -70.0f}, 36.0f);
  screen->_additionalPurchaseConfirmButton =
      RtButton(*box, "AdditionalPurchaseConfirmButton", {280.0f, 100.0f}, {160.0f, -200.0f}, RtText("confirm"), RT_GO_COLOR);
  screen->_additionalPurchaseCancelButton =
      RtButton(*box, "AdditionalPurchaseCancelButton", {280.0f, 100.0f}, {-160.0f, -200.0f}, RtText("cancel"));
  screen->_additionalPurchasePanel = purchase;
  purchase->SetActive(false);

  engine::GameObject* loading = RtBox(root, "LoadingPanel", {1080.0f, 1920.0f}, {}, {0.0f, 0.0f, 0.0f, 0.85f}, true);
  UITemplates::Label(*loading, "Text", {900.0f, 80.0f}, {}, 44.0f)->SetText("...");
  screen->_loadingPanel = loading;
}

void BuildSweepPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<RaceTowerSweepPopup>();
  engine::GameObject* dim = UITemplates::Dim(root);
  popup->_backgroundButton = dim->AddComponent<engine::Button>();
  engine::GameObject* box = RtBox(root, "Box", {820.0f, 900.0f}, {}, RT_PANEL_COLOR, true);
  UITemplates::Label(*box, "TitleText", {700.0f, 80.0f}, {0.0f, 370.0f}, 46.0f)->SetText(RtText("racetower_sweep"));
  popup->_closeButton = RtButton(*box, "CloseButton", {100.0f, 90.0f}, {350.0f, 390.0f}, "X");
  popup->_clearStageText = UITemplates::Label(*box, "ClearStageText", {700.0f, 70.0f}, {0.0f, 260.0f}, 36.0f);
  popup->_remainRewardCountText = UITemplates::Label(*box, "RemainRewardCountText", {700.0f, 60.0f}, {0.0f, 180.0f}, 32.0f);
  engine::GameObject* preview = UITemplates::Element(*box, "RewardPreviewRoot", {700.0f, 200.0f}, {0.0f, 20.0f});
  auto* row = preview->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 16.0f;
  row->childAlignment = engine::Alignment::Center;
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  popup->_rewardPreviewRoot = preview->transform();
  popup->_itemDisplayPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  engine::Text* once = nullptr;
  popup->_sweepOnceButton = RtButton(*box, "SweepOnceButton", {320.0f, 110.0f}, {-180.0f, -300.0f}, "", RT_BUTTON_COLOR, &once);
  popup->_sweepOnceText = once;
  engine::Text* max = nullptr;
  engine::Button* maxButton = RtButton(*box, "SweepMaxButton", {320.0f, 110.0f}, {180.0f, -300.0f}, "", RT_GO_COLOR, &max);
  popup->_sweepMaxButton = maxButton;
  popup->_sweepMaxText = max;
  popup->_sweepMaxRedDot = maxButton->gameObject()->AddComponent<RedDotComponent>();
}

void BuildWarningPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<RaceTowerNoRewardWarningPopup>();
  UITemplates::Dim(root);
  engine::GameObject* box = RtBox(root, "Box", {820.0f, 600.0f}, {}, RT_PANEL_COLOR, true);
  popup->_warningText = UITemplates::Label(*box, "WarningText", {740.0f, 240.0f}, {0.0f, 120.0f}, 36.0f);
  popup->_dontShowTodayToggle = RtToggle(*box, "DontShowTodayToggle", {-250.0f, -60.0f});
  popup->_warningTextButton = RtButton(*box, "WarningTextButton", {420.0f, 70.0f}, {30.0f, -60.0f},
                                       RtText("racetower_dont_show_today"), {0.0f, 0.0f, 0.0f, 0.0f});
  popup->_confirmButton = RtButton(*box, "ConfirmButton", {280.0f, 100.0f}, {160.0f, -210.0f}, RtText("confirm"), RT_GO_COLOR);
  popup->_cancelButton = RtButton(*box, "CancelButton", {280.0f, 100.0f}, {-160.0f, -210.0f}, RtText("cancel"));
}

void BuildBuffPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<RaceTowerBuffPopup>();
  popup->uiPosition = eUIPosition::Popup;
  engine::GameObject* dim = UITemplates::Dim(root);
  popup->_backGroundCloseButton = dim->AddComponent<engine::Button>();
  engine::GameObject* box = RtBox(root, "Box", {760.0f, 560.0f}, {}, RT_PANEL_COLOR, true);
  engine::GameObject* card = UITemplates::Element(*box, "BuffCard", {700.0f, 380.0f}, {0.0f, 60.0f});
  auto* info = card->AddComponent<RaceTowerBuffInfoComponent>();
  engine::GameObject* icon = UITemplates::Element(*card, "BuffIcon", {140.0f, 140.0f}, {0.0f, 110.0f});
  info->_buffIcon = UITemplates::Fill(*icon, {1.0f, 1.0f, 1.0f, 1.0f});
  info->_buffName = UITemplates::Label(*card, "BuffName", {660.0f, 60.0f}, {0.0f, -5.0f}, 40.0f);
  info->_buffDesc = UITemplates::Label(*card, "BuffDesc", {660.0f, 130.0f}, {0.0f, -120.0f}, 30.0f);
  popup->_buffCard = info;
  popup->_disappearCount = UITemplates::Label(*box, "DisappearCount", {660.0f, 60.0f}, {0.0f, -220.0f}, 32.0f);
  popup->_disappearCount.Get()->gameObject()->SetActive(false);
}

void BuildFastAutoProgressUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* overlay = root.AddComponent<RaceTowerFastAutoProgressUI>();
  engine::GameObject* area = UITemplates::Element(root, "TouchArea", {1080.0f, 1920.0f}, {});
  UITemplates::Fill(*area, {0.0f, 0.0f, 0.0f, 0.01f}, true);
  overlay->_touchArea = area->AddComponent<engine::Button>();
  UITemplates::Label(root, "Text", {900.0f, 70.0f}, {0.0f, -700.0f}, 34.0f)->SetText(RtText("racetower_fast_auto"));
}

}  // namespace

void RaceTowerScreenTemplates::RegisterAll() {
  WidgetTemplates::RegisterAll();
  UITemplates::RegisterOnce(UNIT_ICON_PATH, BuildUnitIcon);
  UITemplates::RegisterScreenOnce<RaceTowerLobbyUI>(BuildLobbyUI);
  UITemplates::RegisterScreenOnce<RaceTowerSweepPopup>(BuildSweepPopup);
  UITemplates::RegisterScreenOnce<RaceTowerNoRewardWarningPopup>(BuildWarningPopup);
  UITemplates::RegisterScreenOnce<RaceTowerFastAutoProgressUI>(BuildFastAutoProgressUI);
  UITemplates::RegisterScreenOnce<RaceTowerBuffPopup>(BuildBuffPopup);
}

}  // namespace game
