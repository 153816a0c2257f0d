#include "game/modes/race_tower/ui/RaceTowerScreenTemplates.h"
#include "game/ui/core/TemplateBlocks.h"

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/util/Enum.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/modes/race_tower/ui/RaceTowerFloorCell.h"
#include "game/modes/race_tower/ui/RaceTowerLobbyUI.h"
#include "game/modes/race_tower/ui/RaceTowerAchievePopup.h"
#include "game/modes/race_tower/ui/RaceTowerBuffPopup.h"
#include "game/modes/race_tower/ui/RaceTowerExchangePopup.h"
#include "game/modes/race_tower/ui/RaceTowerRankRewardPopup.h"
#include "game/modes/race_tower/ui/RaceTowerRankingPopup.h"
#include "game/modes/race_tower/ui/RaceTowerSpecialCardTemplates.h"
#include "game/modes/race_tower/ui/RaceTowerSweepPopup.h"
#include "game/modes/race_tower/ui/RaceTowerUnitIconComponent.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/units/CardVisualConfig.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/SafeAreaContent.h"
#include "game/social/SocialScreenTemplates.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/social/rankings/RankingDisplaySlot.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/MembershipNameComponent.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color RT_PANEL_COLOR{0.08f, 0.09f, 0.14f, 1.0f};
constexpr engine::Color RT_CELL_COLOR{0.16f, 0.2f, 0.3f, 1.0f};
constexpr engine::Color RT_BUTTON_COLOR{0.25f, 0.45f, 0.8f, 1.0f};
constexpr engine::Color RT_GO_COLOR{0.9f, 0.5f, 0.15f, 1.0f};
constexpr engine::Color RT_SHADE_COLOR{0.0f, 0.0f, 0.0f, 0.7f};
constexpr const char* RT_LOCK_SPRITE = "Sprites/UI/Icons/lock_icon";
constexpr const char* RT_CHECKMARK_SPRITE = UITemplates::CHECKMARK_SPRITE;
constexpr const char* RT_CLEARED_FLOOR_SPRITE = "Sprites/UI/RaceTower/floor_cleared";
constexpr const char* RT_GROUND_FLOOR_SPRITE = "Sprites/UI/RaceTower/floor_ground";
// A storey of the tower as a floor row's picture: the floor being climbed and those still shut.
constexpr const char* RT_STOREY_FLOOR_SPRITE = "Sprites/UI/RaceTower/floor_storey";
// A hero of the tower's row: its picture's side and the room each takes with its name under it.
constexpr float UNIT_ICON_SIDE = 120.0f;
constexpr float UNIT_ICON_PITCH = 190.0f;
constexpr const char* RT_ARROW_SPRITE_FOLDER = "Sprites/UI/Lobby/arrow_";
constexpr Vector2 RT_FLOOR_SIZE{860.0f, 300.0f};
constexpr float RT_FLOOR_GAP = 30.0f;  // between two floors of the tower
// The podium's figure: the Marine, whose skin the figure's animator plays over it.

engine::GameObject* RtBox(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                          engine::Color color = RT_CELL_COLOR, bool raycast = false) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  UITemplates::Fill(*go, color, raycast);
  return go;
}

// A popup's panel: the popups' frame around the tower's dark face, taking the pointer so a tap on
// it does not reach the dim behind.
engine::GameObject* RtPanel(engine::GameObject& parent, const std::string& name, Vector2 size) {
  engine::GameObject* go = RtBox(parent, name, size, {}, RT_PANEL_COLOR, true);
  UITemplates::PopupFrame(go->GetComponent<engine::Image>());
  return go;
}

engine::Button* RtButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                         const std::string& caption, engine::Color color = RT_BUTTON_COLOR, engine::Text** label = nullptr) {
  return UITemplates::TextButton(parent, name, size, position, color, caption, 32.0f, label);
}

// The tower switch's arrows: the lobby's stage arrow art, no caption.
engine::Button* RtArrowButton(engine::GameObject& parent, const std::string& name, const std::string& side, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, name, {110.0f, 110.0f}, position);
  engine::Image* image = UITemplates::Fill(*go, engine::Color::White(), true);
  image->SetSprite(ResourceUtility::LoadSprite(RT_ARROW_SPRITE_FOLDER + side));
  image->SetPreserveAspect(true);
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  return button;
}

std::string RtText(const char* key) { return LocalizationManager::GetLocalizedText(key); }

// A buff card's icon: a dark plate until the buff's race gives it its picture.
engine::Image* RtBuffIcon(engine::GameObject& card, Vector2 position) {
  return UITemplates::WithSprite(UITemplates::Fill(*UITemplates::Element(card, "BuffIcon", {140.0f, 140.0f}, position), engine::Color::White()),
                                 UITemplates::CHECKBOX_SPRITE);
}

// A check box: the game's tick box and a tick that shows while it is on.
engine::Toggle* RtToggle(engine::GameObject& parent, const std::string& name, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, name, {72.0f, 72.0f}, position);
  engine::Image* back = UITemplates::WithSprite(UITemplates::Fill(*go, engine::Color::White(), true), UITemplates::CHECKBOX_SPRITE);
  auto* toggle = go->AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(back);
  engine::GameObject* mark = UITemplates::Element(*go, "Checkmark", {60.0f, 60.0f}, {});
  engine::Image* tick = UITemplates::Fill(*mark, engine::Color::White());
  tick->SetSprite(ResourceUtility::LoadSprite(RT_CHECKMARK_SPRITE));
  tick->SetPreserveAspect(true);
  toggle->SetGraphic(tick);
  toggle->SetIsOnWithoutNotify(false);
  return toggle;
}

// A floor row is a storey of the tower seen from inside, in the frame's rim; a cleared floor's rim
// is teal, and the ground floor shows the tower's lit gate.
RaceTowerFloorCell* BuildFloorCell(engine::GameObject& parent, const std::string& name) {
  engine::GameObject* go = UITemplates::Element(parent, name, {RT_FLOOR_SIZE.x, RT_FLOOR_SIZE.y});
  go->AddComponent<engine::LayoutElement>()->preferredHeight = RT_FLOOR_SIZE.y;
  engine::Image* image = UITemplates::Fill(*go, engine::Color::White());
  image->SetSprite(ResourceUtility::LoadSprite(RT_STOREY_FLOOR_SPRITE));
  auto* cell = go->AddComponent<RaceTowerFloorCell>();
  cell->_floorImage = image;
  cell->_clearedImage = ResourceUtility::LoadSprite(RT_CLEARED_FLOOR_SPRITE);
  cell->_zeroFloorImage = ResourceUtility::LoadSprite(RT_GROUND_FLOOR_SPRITE);
  cell->_stageText = UITemplates::Label(*go, "StageText", {240.0f, 80.0f}, {-300.0f, 80.0f}, 48.0f);
  cell->_zeroFloorCaption = UITemplates::Label(*go, "ZeroFloorCaption", {240.0f, 50.0f}, {-300.0f, 25.0f}, 30.0f);
  cell->_zeroFloorCaption.Get()->SetText(LocalizationManager::GetLocalizedText("racetower_entrance_floor"));
  cell->_zeroFloorCaption.Get()->gameObject()->SetActive(false);
  cell->_challengeButton = RtButton(*go, "ChallengeButton", {260.0f, 100.0f}, {265.0f, 60.0f}, RtText("challenge"), RT_GO_COLOR);
  cell->_sweepButton = RtButton(*go, "SweepButton", {260.0f, 100.0f}, {265.0f, 60.0f}, RtText("racetower_sweep"));
  // Each button's badge stands inside its top-right corner, clear of the frame and the caption.
  for (engine::Button* button : {cell->_challengeButton.Get(), cell->_sweepButton.Get()})
    RedDotComponent::FitToHost(*UITemplates::Element(*button->gameObject(), "RedDotHolder", {32.0f, 32.0f}, {104.0f, 26.0f}), 1.0f);
  cell->_clearListButton = RtButton(*go, "ClearListButton", {260.0f, 80.0f}, {265.0f, -70.0f}, RtText("stage_info"));
  engine::GameObject* autoRoot = UITemplates::Element(*go, "AutoModeRoot", {420.0f, 80.0f}, {-200.0f, -80.0f});
  cell->_autoModeRoot = autoRoot;
  cell->_autoModeToggle = RtToggle(*autoRoot, "AutoModeToggle", {-160.0f, 0.0f});
  engine::Button* label = RtButton(*autoRoot, "AutoModeLabelButton", {260.0f, 70.0f}, {10.0f, 0.0f},
                                   RtText("racetower_auto_mode"), {0.0f, 0.0f, 0.0f, 0.0f});
  cell->_autoModeLabelButton = label;
  engine::GameObject* elite = RtBox(*go, "EliteLabel", {160.0f, 56.0f}, {-300.0f, 10.0f}, {0.7f, 0.15f, 0.2f, 1.0f});
  UITemplates::Label(*elite, "Text", {150.0f, 50.0f}, {}, 28.0f)->SetText(RtText("elite"));
  cell->_eliteLabel = elite;
  // A floor above the player's reach lies in shade behind a padlock.
  engine::GameObject* lock = RtBox(*go, "LockImage", {RT_FLOOR_SIZE.x, RT_FLOOR_SIZE.y}, {}, RT_SHADE_COLOR);
  UITemplates::PopupFrame(lock->GetComponent<engine::Image>())->SetColor(RT_SHADE_COLOR);
  engine::GameObject* padlock = UITemplates::Element(*lock, "LockIcon", {110.0f, 110.0f}, {0.0f, 30.0f});
  engine::Image* padlockImage = UITemplates::WithSprite(UITemplates::Fill(*padlock, {0.75f, 0.8f, 0.9f, 1.0f}), RT_LOCK_SPRITE);
  padlockImage->SetPreserveAspect(true);
  // Under the padlock, what opens the floor.
  UITemplates::Label(*lock, "LockHintText", {700.0f, 50.0f}, {0.0f, -65.0f}, 36.0f)->SetText(RtText("racetower_locked_floor_hint"));
  cell->_lockImage = lock;
  return cell;
}

void BuildUnitIcon(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({UNIT_ICON_SIDE, UNIT_ICON_SIDE});
  auto* icon = root.AddComponent<RaceTowerUnitIconComponent>();
  icon->_frameImage = UITemplates::PopupFrame(UITemplates::Fill(root, engine::Color::White()));
  engine::GameObject* back = UITemplates::Element(root, "Background", {96.0f, 96.0f}, {});
  icon->_backgroundImage = UITemplates::Fill(*back, {0.12f, 0.12f, 0.16f, 1.0f});
  engine::GameObject* picture = UITemplates::Element(root, "Icon", {92.0f, 92.0f}, {});
  icon->_iconImage = UITemplates::Fill(*picture, {1.0f, 1.0f, 1.0f, 0.4f});
  // The hero's name under its picture, so the row reads as who fights in this tower.
  icon->_nameText = UITemplates::Label(root, "NameText", {UNIT_ICON_PITCH - 10.0f, 44.0f}, {0.0f, -88.0f}, 35.0f);
}

void BuildLobbyUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Fill(root, RT_PANEL_COLOR, true);
  auto* screen = root.AddComponent<RaceTowerLobbyUI>();
  // The tower's rows fill the safe area of any phone, from the title row down to the mode buttons.
  engine::GameObject& content = *SafeAreaContent::Create(root);
  // The arrows flank the tower's name closely, in from the page's edges, so the corner buttons over
  // them keep corners of their own.
  screen->_curTowerName = UITemplates::Label(content, "CurTowerName", {540.0f, 90.0f}, {0.0f, 800.0f}, 52.0f);
  screen->_curTowerName->SetBestFit(true, 36.0f);
  screen->_prevButton = RtArrowButton(content, "PrevButton", "left", {-340.0f, 800.0f});
  screen->_nextButton = RtArrowButton(content, "NextButton", "right", {340.0f, 800.0f});
  // The close button in the page's top-right corner as in a dialog's, the rules button mirrored in
  // the top-left, both above the arrows' row.
  constexpr float CORNER_SIDE = UiStyle::CLOSE_BUTTON_SIDE;
  constexpr Vector2 CORNER = SafeAreaContent::CloseButtonAt(CORNER_SIDE);
  screen->_closeButton = RtButton(content, "CloseButton", {CORNER_SIDE, CORNER_SIDE}, CORNER, "X");
  screen->_infoButton = RtButton(content, "InfoButton", {CORNER_SIDE, CORNER_SIDE}, {-CORNER.x, CORNER.y}, "?");

  // The floors stack from the ground up, one over another, around the container's middle, which
  // puts the middle floor half a floor less half a gap above it: the container stands that much
  // lower, so the current floor keeps the frame's centre.
  constexpr float TOWER_SCALE = 1.15f;
  constexpr float TOWER_CENTRE_Y = 120.0f;
  const float middleFloorLift = (RT_FLOOR_SIZE.y - RT_FLOOR_GAP) / 2.0f;
  engine::GameObject* tower = UITemplates::Element(content, "TowerContainer", {1080.0f, 1000.0f},
                                                   {0.0f, TOWER_CENTRE_Y - middleFloorLift * TOWER_SCALE});
  // The floors stand larger than designed, filling the tall frame's width and height.
  tower->transform()->SetLocalScale({TOWER_SCALE, TOWER_SCALE});
  auto* floors = tower->AddComponent<CenteredVerticalLayoutGroup>();
  floors->spacing = RT_FLOOR_GAP;
  floors->childAlignment = engine::Alignment::Center;
  floors->childControlWidth = false;
  floors->childControlHeight = false;
  floors->childForceExpandWidth = false;
  floors->childForceExpandHeight = false;
  auto* switcher = tower->AddComponent<RaceTowerTowerSwitchController>();
  switcher->_towerContainer = tower->GetComponent<engine::RectTransform>();
  // The race's representative hero (the first hero of the race), drawn with its art on top of the
  // tower, clear of the floors' texts and buttons; it shows the first race's until the screen sets
  // the selected race.
  for (EUnitRaceType race : {EUnitRaceType::Human, EUnitRaceType::Machine, EUnitRaceType::Nature, EUnitRaceType::Alien,
                             EUnitRaceType::Ancient}) {
    const auto units = RaceTowerUtility::GetUnitsForRace(race);
    if (!units.empty()) switcher->_raceUnitSprites.push_back({race, ResourceUtility::GetUnitImage(units.front())});
  }
  engine::GameObject* hero = RtBox(content, "UnitRepresent", {170.0f, 170.0f}, {0.0f, 690.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
  auto* heroImage = hero->GetComponent<engine::Image>();
  heroImage->SetPreserveAspect(true);
  if (!switcher->_raceUnitSprites.empty() && switcher->_raceUnitSprites.front().sprite) {
    heroImage->SetSprite(switcher->_raceUnitSprites.front().sprite);
    heroImage->SetColor(engine::Color::White());
  }
  switcher->_unitRepresent = heroImage;
  screen->_switchController = switcher;
  // Ground up: the cleared floor, the current one, the locked one above it.
  screen->_clearedCell = BuildFloorCell(*tower, "ClearedCell");
  screen->_currentCell = BuildFloorCell(*tower, "CurrentCell");
  screen->_lockedCell = BuildFloorCell(*tower, "LockedCell");
  // While the tables load, the floors' place says so; the header, the hero and buff icons and the
  // buttons around it stay reachable (drawn above it), so a load that never ends can be closed.
  engine::GameObject* loading = RtBox(content, "LoadingPanel", {1000.0f, 1100.0f}, {0.0f, 150.0f}, RT_SHADE_COLOR);
  UITemplates::Label(*loading, "Text", {900.0f, 80.0f}, {}, 44.0f)->SetText(RtText("loading"));
  screen->_loadingPanel = loading;
  // A tower closed today lays its days over the floors and takes their taps, so its floor buttons
  // cannot be reached; the buttons and icons drawn after it stay in reach.
  engine::GameObject* closed = RtBox(content, "ClosedOverlay", {1000.0f, 1100.0f}, {0.0f, 150.0f}, RT_SHADE_COLOR, true);
  screen->_closedOverlayText = UITemplates::Label(*closed, "ClosedOverlayText", {900.0f, 200.0f}, {}, 40.0f);
  screen->_closedOverlay = closed;
  closed->SetActive(false);

  // The day's counts and the reset time share one framed row under the floors.
  UITemplates::PopupFrame(RtBox(content, "DailyCountPanel", {980.0f, 170.0f}, {0.0f, -472.0f})->GetComponent<engine::Image>());
  screen->_challengeCountText = UITemplates::Label(content, "ChallengeCountText", {440.0f, 60.0f}, {-230.0f, -440.0f}, 34.0f);
  screen->_rewardCountText = UITemplates::Label(content, "RewardCountText", {440.0f, 60.0f}, {230.0f, -440.0f}, 34.0f);
  screen->_resetTimeText = UITemplates::Label(content, "ResetTimeText", {900.0f, 60.0f}, {0.0f, -505.0f}, 30.0f);
  engine::GameObject* buff = RtBox(content, "BuffBox", {140.0f, 140.0f}, {400.0f, 560.0f});
  engine::GameObject* buffIcon = UITemplates::Element(*buff, "BuffIcon", {120.0f, 120.0f}, {});
  engine::Image* buffImage = UITemplates::Fill(*buffIcon, {1.0f, 1.0f, 1.0f, 1.0f}, true);
  buffIcon->AddComponent<engine::Button>();
  auto* buffButton = buffIcon->AddComponent<RaceTowerBuffIcon>();
  buffButton->buffIcon = buffImage;
  screen->_bufficon = buffButton;
  screen->_buffBox = buff;
  buff->SetActive(false);
  // The race's heroes in a row under their caption, between the day's counts and the foot buttons.
  UITemplates::Label(content, "UnitIconCaption", {900.0f, 50.0f}, {0.0f, -586.0f}, 38.0f)->SetText(RtText("racetower_tower_heroes"));
  engine::GameObject* icons = UITemplates::Element(content, "UnitIconRoot", {900.0f, 130.0f}, {0.0f, -678.0f});
  auto* row = icons->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = UNIT_ICON_PITCH - UNIT_ICON_SIDE;
  row->childAlignment = engine::Alignment::Center;
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  screen->_unitIconRoot = icons->transform();
  screen->_unitIconPrefab = engine::Templates::Find(RaceTowerScreenTemplates::UNIT_ICON_PATH);

  screen->_exchangeButton = RtButton(content, "ExchangeButton", {300.0f, 110.0f}, {-340.0f, -850.0f}, RtText("racetower_exchange"));
  screen->_rankingButton = RtButton(content, "RankingButton", {300.0f, 110.0f}, {0.0f, -850.0f}, RtText("ranking"));
  screen->_achieveButton = RtButton(content, "AchieveButton", {300.0f, 110.0f}, {340.0f, -850.0f}, RtText("race_tower_achieve_title"));
  RedDotComponent::FitToHost(*screen->_rankingButton->gameObject());
  RedDotComponent::FitToHost(*screen->_achieveButton->gameObject());


  // The purchase box dims the whole screen, whatever its height.
  engine::GameObject* purchase = RtBox(root, "AdditionalPurchasePanel", {1080.0f, 1920.0f}, {}, RT_SHADE_COLOR, true);
  // Its shade is a veil: the gem shop opened from it lays the only one in sight.
  UITemplates::Veil(purchase->GetComponent<engine::Image>());
  purchase->GetComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* box = RtPanel(*purchase, "Box", {760.0f, 560.0f});
  screen->_additionalPurchaseTitleText = UITemplates::Label(*box, "AdditionalPurchaseTitleText", {700.0f, 80.0f}, {0.0f, 200.0f}, 44.0f);
  screen->_additionalPurchaseDescText = UITemplates::Label(*box, "AdditionalPurchaseDescText", {700.0f, 160.0f}, {0.0f, 50.0f}, 32.0f);
  screen->_additionalPurchasePriceText = UITemplates::Label(*box, "AdditionalPurchasePriceText", {400.0f, 70.0f}, {0.0f, -70.0f}, 36.0f);
  screen->_additionalPurchaseConfirmButton =
      RtButton(*box, "AdditionalPurchaseConfirmButton", {280.0f, 100.0f}, {160.0f, -200.0f}, RtText("confirm"), RT_GO_COLOR);
  screen->_additionalPurchaseCancelButton =
      RtButton(*box, "AdditionalPurchaseCancelButton", {280.0f, 100.0f}, {-160.0f, -200.0f}, RtText("cancel"));
  screen->_additionalPurchasePanel = purchase;
  purchase->SetActive(false);
}

void BuildSweepPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<RaceTowerSweepPopup>();
  engine::GameObject* dim = UITemplates::Dim(root);
  popup->_backgroundButton = dim->AddComponent<engine::Button>();
  engine::GameObject* box = RtPanel(root, "Box", {820.0f, 900.0f});
  UITemplates::Label(*box, "TitleText", {700.0f, 80.0f}, {0.0f, 370.0f}, UiStyle::TITLE_FONT_SIZE)->SetText(RtText("racetower_sweep"));
  popup->_closeButton = RtButton(*box, "CloseButton", {100.0f, 90.0f}, {}, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {820.0f, 900.0f});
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
  // The box keeps to the rewards a sweep gives: with none to show, their row takes no room.
  auto* fit = preview->AddComponent<FitPanelToShownRows>();
  fit->panel = box->GetComponent<engine::RectTransform>();
  fit->rows = preview->transform();
  fit->sideBySide = true;
  // The buttons stand a margin under the rewards' row.
  engine::Text* once = nullptr;
  popup->_sweepOnceButton = RtButton(*box, "SweepOnceButton", {320.0f, 110.0f}, {-180.0f, -220.0f}, "", RT_BUTTON_COLOR, &once);
  popup->_sweepOnceText = once;
  engine::Text* max = nullptr;
  engine::Button* maxButton = RtButton(*box, "SweepMaxButton", {320.0f, 110.0f}, {180.0f, -220.0f}, "", RT_GO_COLOR, &max);
  popup->_sweepMaxButton = maxButton;
  popup->_sweepMaxText = max;
  popup->_sweepMaxRedDot = RedDotComponent::FitToHost(*maxButton->gameObject());
  // The box ends a margin under the buttons.
  TrimPanelFoot(*box->GetComponent<engine::RectTransform>(), 80.0f);
}

void BuildWarningPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<RaceTowerNoRewardWarningPopup>();
  UITemplates::Dim(root);
  engine::GameObject* box = RtPanel(root, "Box", {820.0f, 600.0f});
  popup->_warningText = UITemplates::Label(*box, "WarningText", {740.0f, 240.0f}, {0.0f, 120.0f}, 36.0f);
  popup->_dontShowTodayToggle = RtToggle(*box, "DontShowTodayToggle", {-250.0f, -60.0f});
  popup->_warningTextButton = RtButton(*box, "WarningTextButton", {420.0f, 70.0f}, {30.0f, -60.0f},
                                       RtText("racetower_dont_show_today"), {0.0f, 0.0f, 0.0f, 0.0f});
  popup->_confirmButton = RtButton(*box, "ConfirmButton", {280.0f, 100.0f}, {160.0f, -210.0f}, RtText("confirm"), RT_GO_COLOR);
  popup->_cancelButton = RtButton(*box, "CancelButton", {280.0f, 100.0f}, {-160.0f, -210.0f}, RtText("cancel"));
}

// The room the buff popup's box keeps at its foot for the closing line, under the time left.
constexpr float BUFF_POPUP_FOOT_ROOM = 68.0f;

void BuildBuffPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<RaceTowerBuffPopup>();
  popup->uiPosition = eUIPosition::Popup;
  engine::GameObject* dim = UITemplates::Dim(root);
  popup->_backGroundCloseButton = dim->AddComponent<engine::Button>();
  // The way out is said at the box's own foot, and a tap anywhere, on the box too, reaches the
  // background that closes the popup.
  // The box holds the card and the time left right over its closing line, with no band between.
  engine::GameObject* box = RtPanel(root, "Box", {760.0f, 560.0f});
  box->GetComponent<engine::Image>()->SetRaycastTarget(false);
  UITemplates::TapToCloseLine(*box, BUFF_POPUP_FOOT_ROOM);
  engine::GameObject* card = UITemplates::Element(*box, "BuffCard", {700.0f, 380.0f}, {0.0f, 40.0f});
  auto* info = card->AddComponent<RaceTowerBuffInfoComponent>();
  info->_buffIcon = RtBuffIcon(*card, {0.0f, 110.0f});
  info->_buffName = UITemplates::Label(*card, "BuffName", {660.0f, 60.0f}, {0.0f, -5.0f}, 40.0f);
  info->_buffDesc = UITemplates::Label(*card, "BuffDesc", {660.0f, 130.0f}, {0.0f, -120.0f}, 30.0f);
  // Until a buff is shown, the card says it holds none rather than standing bare.
  info->_buffDesc->SetText(RtText("racetower_buff_none"));
  popup->_buffCard = info;
  popup->_disappearCount = UITemplates::Label(*box, "DisappearCount", {660.0f, 60.0f}, {0.0f, -175.0f}, 32.0f);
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


// A vertical list that scrolls: the returned transform is its content, where rows stack from the top.
engine::Transform* RtScrollList(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                                engine::ScrollRect** scrollOut = nullptr, float spacing = 12.0f) {
  engine::GameObject* view = UITemplates::Element(parent, name, size, position);
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  view->AddComponent<engine::RectMask2D>();  // what scrolls past the viewport is cut off
  scroll->horizontal = false;
  engine::GameObject* content = engine::GameObject::Create("Content", view->transform());
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  contentRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  contentRect->SetPivot({0.5f, 1.0f});
  contentRect->SetSizeDelta({0.0f, size.y});
  auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = spacing;
  layout->childAlignment = engine::Alignment::Top;
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  scroll->SetViewport(view->GetComponent<engine::RectTransform>());
  scroll->SetContent(contentRect);
  if (scrollOut != nullptr) *scrollOut = scroll;
  return content->transform();
}

// One race tab per tower, in the towers' order, named "RaceTab" + the race.
// Tall enough for a two-line tower name at the readable size with room over and under its lines.
constexpr Vector2 RT_RACE_TAB_SIZE{180.0f, 124.0f};
// The room the lit band at the bottom of a tab frame takes.
constexpr float RT_TAB_BAND_HEIGHT = 9.0f;

// The row of tower tabs, in the towers' order. The popup swaps the tab frames it is handed back:
// the race shown wears the lit frame, the other races the dimmed one, both in their own colours.
void RtRaceTabs(engine::GameObject& parent, float y, std::vector<engine::Ref<engine::Button>>& buttons,
                std::vector<engine::Ref<engine::Image>>& images, std::shared_ptr<const engine::Sprite>& litFrame,
                std::shared_ptr<const engine::Sprite>& dimFrame) {
  litFrame = ResourceUtility::LoadSprite(UITemplates::TAB_SPRITE);
  dimFrame = ResourceUtility::LoadSprite(UITemplates::TAB_OFF_SPRITE);
  float x = -400.0f;
  for (EUnitRaceType race : RaceTowerUtility::AllRaceTypes) {
    engine::Text* label = nullptr;
    engine::Button* tab = UITemplates::Tab(RtButton(parent, "RaceTab" + engine::EnumToString(race), RT_RACE_TAB_SIZE,
                                                    {x, y}, RaceTowerUtility::GetTowerTitle(race), RT_CELL_COLOR, &label));
    if (label != nullptr) {
      UITemplates::SetReadableFontSize(*label, 26.0f);
      // The tower's name keeps above the band a lit tab frame draws along its bottom edge.
      if (auto* rect = label->GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta({rect->sizeDelta().x, RT_RACE_TAB_SIZE.y - 2.0f * RT_TAB_BAND_HEIGHT});
        rect->SetAnchoredPosition({0.0f, RT_TAB_BAND_HEIGHT});
      }
    }
    auto* frame = tab->gameObject()->GetComponent<engine::Image>();
    frame->SetColor(engine::Color::White());
    frame->SetSprite(dimFrame);
    buttons.emplace_back(tab);
    images.emplace_back(frame);
    x += 200.0f;
  }
}

void BuildRankRewardSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 150.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, RT_CELL_COLOR));
  auto* slot = root.AddComponent<RaceTowerRankRewardSlot>();
  slot->_rankRangeText = UITemplates::Label(root, "RankRangeText", {180.0f, 90.0f}, {-340.0f, 0.0f}, 40.0f);
  engine::GameObject* badge = UITemplates::Element(root, "RankBadgeImage", {100.0f, 100.0f}, {-340.0f, 0.0f});
  slot->_rankBadgeImage = UITemplates::Fill(*badge, engine::Color::White());
  badge->SetActive(false);
  // A band of one podium rank wears that rank's medal instead of its number.
  for (int32_t rank = 1; rank <= RaceTowerRankRewardSlot::TopRankCount; ++rank)
    slot->_topRankSprites.push_back(ResourceUtility::LoadSprite(SocialScreenTemplates::RankMedalPath(rank)));
  engine::GameObject* iconGo = UITemplates::Element(root, "BuffIcon", {110.0f, 110.0f}, {-180.0f, 0.0f});
  auto* iconImage = UITemplates::Fill(*iconGo, {1.0f, 1.0f, 1.0f, 1.0f}, true);
  iconGo->AddComponent<engine::Button>();
  auto* icon = iconGo->AddComponent<RaceTowerBuffIcon>();
  icon->buffIcon = iconImage;
  slot->_buffIconImage = icon;
  slot->_buffNameText = UITemplates::Label(root, "BuffNameText", {560.0f, 56.0f}, {160.0f, 35.0f}, 34.0f);
  slot->_buffDescText = UITemplates::Label(root, "BuffDescText", {560.0f, 70.0f}, {160.0f, -35.0f}, 26.0f);
}

void BuildRankRewardPopup(engine::GameObject& root) {
  root.SetName("RaceTowerRankRewardPopup");  // drive scripts reach "RaceTowerRankRewardPopup/..."
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<RaceTowerRankRewardPopup>();
  popup->uiPosition = eUIPosition::Popup;
  engine::GameObject* dim = UITemplates::Dim(root);
  popup->_backGroundCloseButton = dim->AddComponent<engine::Button>();
  engine::GameObject* box = RtPanel(root, "Box", {760.0f, 620.0f});
  popup->_title = UITemplates::Label(*box, "Title", {700.0f, 80.0f}, {0.0f, 240.0f}, 44.0f);
  engine::GameObject* vfx = RtBox(*box, "VFX", {300.0f, 300.0f}, {0.0f, 60.0f}, {1.0f, 0.9f, 0.4f, 0.25f});
  popup->_VFX = vfx;
  engine::GameObject* card = UITemplates::Element(*box, "BuffCard", {700.0f, 380.0f}, {0.0f, -40.0f});
  auto* info = card->AddComponent<RaceTowerBuffInfoComponent>();
  info->_buffIcon = RtBuffIcon(*card, {0.0f, 100.0f});
  info->_buffName = UITemplates::Label(*card, "BuffName", {660.0f, 60.0f}, {0.0f, -15.0f}, 40.0f);
  info->_buffDesc = UITemplates::Label(*card, "BuffDesc", {660.0f, 130.0f}, {0.0f, -120.0f}, 30.0f);
  popup->_raceTowerBuffInfoComponent = info;
}

void BuildServerPrizeSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 150.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, RT_CELL_COLOR));
  auto* slot = root.AddComponent<RaceTowerServerPrizeSlot>();
  slot->_stageText = UITemplates::Label(root, "StageText", {220.0f, 80.0f}, {-320.0f, 0.0f}, 36.0f);
  engine::GameObject* frame = UITemplates::Element(root, "ProfileFrameImage", {110.0f, 110.0f}, {-150.0f, 0.0f});
  slot->_profileFrameImage = UITemplates::WithSprite(UITemplates::Fill(*frame, {0.4f, 0.4f, 0.5f, 1.0f}),
                                                     UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE);
  engine::GameObject* icon = UITemplates::Element(root, "ProfileIconImage", {90.0f, 90.0f}, {-150.0f, 0.0f});
  slot->_profileIconImage =
      UITemplates::WithSprite(UITemplates::Fill(*icon, {1.0f, 1.0f, 1.0f, 1.0f}), UITemplates::DEFAULT_PORTRAIT_SPRITE);
  slot->_nameText = MembershipNameComponent::OnNickname(UITemplates::Label(root, "NameText", {330.0f, 80.0f}, {80.0f, 0.0f}, 32.0f));
  engine::GameObject* vfx = RtBox(root, "VfxObject", {150.0f, 150.0f}, {340.0f, 0.0f}, {1.0f, 0.9f, 0.4f, 0.35f});
  slot->_vfxObject = vfx;
  vfx->SetActive(false);
  slot->_rewardItem = WidgetTemplates::ItemTile(root, "RewardItem", {340.0f, 0.0f}, 0.7f);
  engine::GameObject* claimed = RtBox(root, "ClaimedObject", {150.0f, 150.0f}, {340.0f, 0.0f}, RT_SHADE_COLOR);
  UITemplates::Label(*claimed, "Text", {140.0f, 60.0f}, {}, 30.0f)->SetText(RtText("claimed"));
  slot->_claimedObject = claimed;
  claimed->SetActive(false);
}

// The shared board row's height before it is drawn smaller.
constexpr float BOARD_ROW_HEIGHT = 130.0f;

BaseTopRankSlot* BuildRtTopRankPanel(engine::GameObject& parent, int rank, float x) {
  engine::GameObject* panel = RtBox(parent, "Top" + std::to_string(rank) + "Slot", {300.0f, 380.0f}, {x, 0.0f}, RT_CELL_COLOR, true);
  TemplateBlocks::AsPodium(panel->GetComponent<engine::Image>(), rank);
  auto* slot = panel->AddComponent<BaseTopRankSlot>();
  // The stand wears its place's medal, as the other boards' stands do.
  engine::GameObject* medal = UITemplates::Element(*panel, "RankMedal", {80.0f, 80.0f}, {0.0f, 140.0f});
  UITemplates::WithSprite(UITemplates::Fill(*medal, engine::Color::White()), SocialScreenTemplates::RankMedalPath(rank).c_str())
      ->SetPreserveAspect(true);
  engine::GameObject* figure =
      UITemplates::WithSprite(RtBox(*panel, "MarineRoot", {180.0f, 180.0f}, {0.0f, 20.0f}, engine::Color::White()), BaseTopRankSlot::HERO_FIGURE_SPRITE);
  figure->GetComponent<engine::Image>()->SetPreserveAspect(true);
  slot->_marineRoot = figure;
  slot->_marineDisplay = figure->AddComponent<UIHeroSkinDisplay>();
  figure->SetActive(false);
  slot->_userNameText = MembershipNameComponent::OnNickname(UITemplates::Label(*panel, "UserNameText", {280.0f, 60.0f}, {0.0f, -130.0f}, 30.0f));
  return slot;
}

void BuildRankingPopup(engine::GameObject& root) {
  root.SetName("RaceTowerRankingPopup");  // drive scripts reach "RaceTowerRankingPopup/..."
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  engine::GameObject* box = RtPanel(root, "Box", {1040.0f, 1800.0f});
  // The panels first: the popup's creation hook hands them their services.
  engine::GameObject* ranking = UITemplates::Element(*box, "RankingPanel", {1000.0f, 1400.0f}, {0.0f, -250.0f});
  auto* rankingPanel = ranking->AddComponent<RaceTowerRankingPanel>();
  engine::GameObject* podium = UITemplates::Element(*ranking, "TopRankArea", {1000.0f, 400.0f}, {0.0f, 480.0f});
  rankingPanel->_top1Slot = BuildRtTopRankPanel(*podium, 1, 0.0f);
  rankingPanel->_top2Slot = BuildRtTopRankPanel(*podium, 2, -320.0f);
  rankingPanel->_top3Slot = BuildRtTopRankPanel(*podium, 3, 320.0f);
  // The list stacks the rows by their unscaled height: the spacing takes back what the smaller
  // drawing leaves between them.
  constexpr float ROW_GAP = 12.0f;
  const float rowSpacing = ROW_GAP - BOARD_ROW_HEIGHT * (1.0f - RaceTowerScreenTemplates::RANKING_ROW_SCALE);
  rankingPanel->_loopGridView =
      RtScrollList(*ranking, "LoopGridView", {1000.0f, 700.0f}, {0.0f, -70.0f}, nullptr, rowSpacing);
  if (engine::GameObject* mine = engine::Object::Instantiate(SocialScreenTemplates::MY_RANKING_ROW_PATH, ranking->transform())) {
    mine->SetName("MyRankingSlot");
    mine->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, -560.0f});
    RaceTowerScreenTemplates::FitRankingRow(*mine);
    rankingPanel->_myRankingSlot = mine->GetComponent<RankingDisplaySlot>();
    mine->SetActive(false);
  }
  engine::GameObject* rankingOverlay = RtBox(*ranking, "LoadingOverlay", {1000.0f, 700.0f}, {0.0f, -70.0f}, RT_SHADE_COLOR);
  UITemplates::Label(*rankingOverlay, "Text", {900.0f, 80.0f}, {}, 40.0f)->SetText(RtText("racetower_rank_empty"));
  rankingPanel->_loadingOverlay = rankingOverlay;

  engine::GameObject* reward = UITemplates::Element(*box, "RankRewardPanel", {1000.0f, 1400.0f}, {0.0f, -250.0f});
  auto* rewardPanel = reward->AddComponent<RaceTowerRankRewardPanel>();
  rewardPanel->_listRoot = RtScrollList(*reward, "ListRoot", {1000.0f, 1380.0f}, {});
  rewardPanel->_slotPrefab = engine::Templates::Find(RaceTowerScreenTemplates::RANK_REWARD_SLOT_PATH);
  engine::GameObject* rewardOverlay = RtBox(*reward, "LoadingOverlay", {1000.0f, 1380.0f}, {}, RT_SHADE_COLOR);
  rewardPanel->_loadingOverlay = rewardOverlay;
  rewardOverlay->SetActive(false);
  reward->SetActive(false);

  engine::GameObject* prize = UITemplates::Element(*box, "ServerPrizePanel", {1000.0f, 1400.0f}, {0.0f, -250.0f});
  auto* prizePanel = prize->AddComponent<RaceTowerServerPrizePanel>();
  prizePanel->_listRoot = RtScrollList(*prize, "ListRoot", {1000.0f, 1380.0f}, {});
  prizePanel->_slotPrefab = engine::Templates::Find(RaceTowerScreenTemplates::SERVER_PRIZE_SLOT_PATH);
  engine::GameObject* prizeOverlay = RtBox(*prize, "LoadingOverlay", {1000.0f, 1380.0f}, {}, RT_SHADE_COLOR);
  prizePanel->_loadingOverlay = prizeOverlay;
  prizeOverlay->SetActive(false);
  prize->SetActive(false);

  auto* popup = root.AddComponent<RaceTowerRankingPopup>();
  popup->uiPosition = eUIPosition::Popup;
  popup->_rankingPanel = rankingPanel;
  popup->_rankRewardPanel = rewardPanel;
  popup->_serverPrizePanel = prizePanel;
  UITemplates::Label(*box, "TitleText", {700.0f, 80.0f}, {0.0f, 840.0f}, UiStyle::TITLE_FONT_SIZE)->SetText(RtText("ranking"));
  popup->_closeButton = RtButton(*box, "CloseButton", {100.0f, 90.0f}, {}, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {1040.0f, 1800.0f});
  // The tower tabs stand under the close button in the corner, the panel tabs under them.
  RtRaceTabs(*box, 700.0f, popup->_raceTabButtons, popup->_raceTabImages, popup->_selectedRaceSprite,
             popup->_unselectedRaceSprite);
  const auto tab = [&box](const std::string& name, float x, const char* key, engine::Ref<engine::GameObject>& dimOut) {
    engine::Button* button = RtButton(*box, name, {300.0f, 90.0f}, {x, 585.0f}, RtText(key));
    engine::GameObject* shade = RtBox(*button->gameObject(), "Dim", {300.0f, 90.0f}, {}, {0.0f, 0.0f, 0.0f, 0.45f});
    dimOut = shade;
    return button;
  };
  popup->_rankingTabButton = tab("RankingTabButton", -330.0f, "racetower_rank_tab_ranking", popup->_rankingTabDim);
  popup->_rankRewardTabButton = tab("RankRewardTabButton", 0.0f, "racetower_rank_tab_reward", popup->_rankRewardTabDim);
  popup->_serverPrizeTabButton = tab("ServerPrizeTabButton", 330.0f, "racetower_rank_tab_prize", popup->serverPrizeTabDim);
}

// An exchange row: the reward tile at its left (x -430 to -290), then the name and limit texts and
// the buy button; the later-open mark takes the room of those two.
constexpr Vector2 RT_LATER_OPEN_SIZE{680.0f, 130.0f};
constexpr Vector2 RT_LATER_OPEN_POSITION{85.0f, 0.0f};

void BuildExchangeItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 170.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, RT_CELL_COLOR));
  auto* row = root.AddComponent<RaceTowerExchangeItemUI>();
  engine::GameObject* reward = UITemplates::Element(root, "RewardIconButton", {140.0f, 140.0f}, {-360.0f, 0.0f});
  row->_itemRarityBackground = UITemplates::Fill(*reward, {0.3f, 0.3f, 0.35f, 1.0f}, true);
  row->_onRewardIconClicked = reward->AddComponent<engine::Button>();
  // The picture over the tile's upper part, the amount in the band under it, clear of the tile's rim.
  engine::GameObject* rewardIcon = UITemplates::Element(*reward, "RewardIcon", {100.0f, 100.0f}, {0.0f, 10.0f});
  row->_rewardIcon = UITemplates::Fill(*rewardIcon, {1.0f, 1.0f, 1.0f, 1.0f});
  // A row that opens later keeps this lock; the others show their reward's currency.
  row->_rewardIcon->SetSprite(ResourceUtility::LoadSprite(RT_LOCK_SPRITE));
  row->_rewardAmountText = UITemplates::Label(*reward, "RewardAmountText", {140.0f, 40.0f}, {0.0f, -46.0f}, 28.0f);
  row->_itemNameTxt = UITemplates::Label(root, "ItemNameTxt", {360.0f, 56.0f}, {-80.0f, 40.0f}, 32.0f);
  row->_purchaseCountText = UITemplates::Label(root, "PurchaseCountText", {360.0f, 50.0f}, {-80.0f, -30.0f}, 26.0f);
  engine::GameObject* buttons = UITemplates::Element(root, "ButtonBox", {260.0f, 110.0f}, {300.0f, 0.0f});
  row->_buttonBox = buttons;
  engine::Button* buy = RtButton(*buttons, "BuyButton", {260.0f, 110.0f}, {}, "", RT_GO_COLOR);
  row->_buyButton = buy;
  engine::GameObject* costIcon = UITemplates::Element(*buy->gameObject(), "CostIcon", {56.0f, 56.0f}, {-70.0f, 0.0f});
  row->_costIcon = UITemplates::Fill(*costIcon, {1.0f, 1.0f, 1.0f, 1.0f});
  row->_costAmountText = UITemplates::Label(*buy->gameObject(), "CostAmountText", {150.0f, 60.0f}, {40.0f, 0.0f}, 32.0f);
  engine::GameObject* dim = RtBox(root, "DimOverlay", {900.0f, 170.0f}, {}, {0.0f, 0.0f, 0.0f, 0.5f});
  row->_dimOverlay = dim;
  dim->SetActive(false);
  row->_reqStageText = UITemplates::Label(root, "ReqStageText", {360.0f, 90.0f}, {250.0f, 0.0f}, 28.0f);
  row->_reqStageText.Get()->gameObject()->SetActive(false);
  // The later-open mark: a framed plate over the name and the button it stands in for, lettered,
  // drawn above the row's dim so it reads at full strength.
  engine::GameObject* later = UITemplates::Element(root, "LaterOpenGO", RT_LATER_OPEN_SIZE, RT_LATER_OPEN_POSITION);
  TemplateBlocks::Framed(UITemplates::Fill(*later, engine::Color::White()), TemplateBlocks::NOTICE_PLATE_SPRITE);
  UITemplates::Label(*later, "Text", {RT_LATER_OPEN_SIZE.x - 60.0f, RT_LATER_OPEN_SIZE.y - 30.0f}, {}, 34.0f)
      ->SetText(RtText("racetower_later_open"));
  row->_laterOpenGO = later;
  later->SetActive(false);
}

void BuildExchangePopup(engine::GameObject& root) {
  root.SetName("RaceTowerExchangePopup");  // drive scripts reach "RaceTowerExchangePopup/..."
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* dim = UITemplates::Dim(root);
  engine::Button* background = dim->AddComponent<engine::Button>();
  engine::GameObject* box = RtPanel(root, "Box", {1000.0f, 1600.0f});
  engine::ScrollRect* scroll = nullptr;
  engine::Transform* content = RtScrollList(*box, "ScrollView", {960.0f, 1400.0f}, {0.0f, -60.0f}, &scroll);
  auto* popup = root.AddComponent<RaceTowerExchangePopup>();
  popup->uiPosition = eUIPosition::Popup;
  popup->_backgroundClose = background;
  popup->_scrollRect = scroll;
  popup->_contentRoot = content;
  popup->_itemPrefab = engine::Templates::Find(RaceTowerScreenTemplates::EXCHANGE_ITEM_PATH);
  UITemplates::Label(*box, "TitleText", {700.0f, 80.0f}, {0.0f, 730.0f}, UiStyle::TITLE_FONT_SIZE)->SetText(RtText("racetower_exchange"));
  popup->_closeButton = RtButton(*box, "CloseButton", {100.0f, 90.0f}, {}, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {1000.0f, 1600.0f});
}

void BuildAchieveItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 170.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, RT_CELL_COLOR));
  auto* row = root.AddComponent<RaceTowerAchieveItemUI>();
  row->_conditionText = UITemplates::Label(root, "ConditionText", {520.0f, 84.0f}, {-140.0f, 33.0f}, 32.0f);
  engine::GameObject* bar = UITemplates::Element(root, "ProgressSlider", {400.0f, 30.0f}, {-200.0f, -30.0f});
  UITemplates::Fill(*bar, {0.1f, 0.1f, 0.15f, 1.0f});
  auto* slider = bar->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetWholeNumbers(true);
  row->_progressSlider = slider;
  row->_progressText = UITemplates::Label(root, "ProgressText", {140.0f, 50.0f}, {70.0f, -30.0f}, 26.0f);
  engine::GameObject* check = RtBox(root, "CheckMark", {50.0f, 50.0f}, {70.0f, -30.0f}, {0.3f, 0.85f, 0.4f, 1.0f});
  row->_checkMark = check;
  check->SetActive(false);
  row->_rewardItem = WidgetTemplates::ItemTile(root, "RewardItem", {170.0f, 0.0f}, 0.76f);
  row->_claimButton = RtButton(root, "ClaimButton", {180.0f, 100.0f}, {340.0f, 0.0f}, RtText("claim"), RT_GO_COLOR);
  row->_claimButton.Get()->gameObject()->SetActive(false);
  engine::GameObject* claimed = RtBox(root, "ClaimedOverlay", {900.0f, 170.0f}, {}, {0.0f, 0.0f, 0.0f, 0.55f});
  UITemplates::Label(*claimed, "Text", {300.0f, 60.0f}, {300.0f, 0.0f}, 30.0f)->SetText(RtText("claimed"));
  row->_claimedOverlay = claimed;
  claimed->SetActive(false);
}

void BuildAchievePopup(engine::GameObject& root) {
  root.SetName("RaceTowerAchievePopup");  // drive scripts reach "RaceTowerAchievePopup/..."
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  engine::GameObject* box = RtPanel(root, "Box", {1040.0f, 1700.0f});
  engine::ScrollRect* scroll = nullptr;
  engine::Transform* content = RtScrollList(*box, "ScrollView", {960.0f, 1240.0f}, {0.0f, -100.0f}, &scroll);
  auto* popup = root.AddComponent<RaceTowerAchievePopup>();
  popup->uiPosition = eUIPosition::Popup;
  popup->_scrollRect = scroll;
  popup->_contentRoot = content;
  popup->_itemPrefab = engine::Templates::Find(RaceTowerScreenTemplates::ACHIEVE_ITEM_PATH);
  popup->_titleText = UITemplates::Label(*box, "TitleText", {700.0f, 80.0f}, {0.0f, 780.0f}, UiStyle::TITLE_FONT_SIZE);
  popup->_closeButton = RtButton(*box, "CloseButton", {100.0f, 90.0f}, {}, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {1040.0f, 1700.0f});
  RtRaceTabs(*box, 660.0f, popup->_raceTabButtons, popup->_raceTabImages, popup->_selectedSprite,
             popup->_unselectedSprite);
  popup->_claimAllButton = RtButton(*box, "ClaimAllButton", {320.0f, 100.0f}, {0.0f, -780.0f}, RtText("racetower_achieve_claim_all"), RT_GO_COLOR);
}

}  // namespace

void RaceTowerScreenTemplates::FitRankingRow(engine::GameObject& row) {
  row.transform()->SetLocalScale({RANKING_ROW_SCALE, RANKING_ROW_SCALE});
  // Its words still read at the row's smaller size.
  for (engine::Text* text : row.GetComponentsInChildren<engine::Text>(true))
    UITemplates::SetReadableFontSize(*text, text->fontSize(), RANKING_ROW_SCALE);
}

void RaceTowerScreenTemplates::RegisterAll() {
  WidgetTemplates::RegisterAll();
  SocialScreenTemplates::RegisterAll();
  UITemplates::RegisterOnce(RANK_REWARD_SLOT_PATH, BuildRankRewardSlot);
  UITemplates::RegisterOnce(SERVER_PRIZE_SLOT_PATH, BuildServerPrizeSlot);
  UITemplates::RegisterOnce(EXCHANGE_ITEM_PATH, BuildExchangeItem);
  UITemplates::RegisterOnce(ACHIEVE_ITEM_PATH, BuildAchieveItem);
  UITemplates::RegisterOnce(UNIT_ICON_PATH, BuildUnitIcon);
  RaceTowerSpecialCardTemplates::RegisterAll();
  UITemplates::RegisterScreenOnce<RaceTowerLobbyUI>(BuildLobbyUI);
  UITemplates::RegisterScreenOnce<RaceTowerSweepPopup>(BuildSweepPopup);
  UITemplates::RegisterScreenOnce<RaceTowerNoRewardWarningPopup>(BuildWarningPopup);
  UITemplates::RegisterScreenOnce<RaceTowerFastAutoProgressUI>(BuildFastAutoProgressUI);
  UITemplates::RegisterScreenOnce<RaceTowerBuffPopup>(BuildBuffPopup);
  UITemplates::RegisterScreenOnce<RaceTowerRankRewardPopup>(BuildRankRewardPopup);
  UITemplates::RegisterScreenOnce<RaceTowerRankingPopup>(BuildRankingPopup);
  UITemplates::RegisterScreenOnce<RaceTowerExchangePopup>(BuildExchangePopup);
  UITemplates::RegisterScreenOnce<RaceTowerAchievePopup>(BuildAchievePopup);
}

}  // namespace game
