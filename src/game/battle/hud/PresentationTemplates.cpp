/*
 * Builds the battle's interface pieces and the range circle in code, one builder function per
 * template. RegisterAll ties each builder to a path, and a builder then receives a root object,
 * adds the components and child elements, and stores references to them in the fields of the
 * root's behaviour component. Those behaviours rely on this wiring, so a renamed or dropped part
 * must be followed up in the fields. Some builders look up other templates by path, such as the
 * enemy slot and the stat rows for the pause screen, and these are registered ahead of their
 * users. Small helpers at the top share the look of fills, buttons and rows.
 */
#include "game/battle/hud/PresentationTemplates.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/object/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/battle/damage/DamageText.h"
#include "game/battle/damage/DamageTextManager.h"
#include "game/battle/enemies/widgets/EnemyDisplayComponent.h"
#include "game/battle/enemies/widgets/EnemyTooltip.h"
#include "game/battle/hud/GameBattleSettingsUI.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/battle/hud/PauseUI.h"
#include "game/battle/stage/UnitRangeDisplayManager.h"
#include "game/battle/vordan/RangeIndicator.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/SafeAreaPadding.h"
#include "game/ui/widgets/SpriteDashedOutline.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/units/UnitWidgetTemplates.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color PT_PANEL_COLOR{0.1f, 0.1f, 0.14f, 0.95f};
constexpr engine::Color PT_BUTTON_COLOR = UiStyle::PRIMARY_BUTTON_COLOR;
// Also colours the slider tracks in PtSlider, so a change here reaches both the pause tabs and the
// battle settings.
constexpr engine::Color PT_TAB_COLOR{0.25f, 0.25f, 0.3f, 1.0f};
// The battle settings' choice buttons: the chosen one's face and the others'.
constexpr const char* BATTLE_SETTINGS_ON_SPRITE = "Sprites/UI/Battle/Settings/button_on";
constexpr const char* BATTLE_SETTINGS_OFF_SPRITE = "Sprites/UI/Battle/Settings/button_off";
// The damage numbers' switch: a green track with its knob at the right, a slate one with it at the left.

engine::Image* PtFill(engine::GameObject& object, engine::Color color, bool raycast = false) {
  auto* image = object.AddComponent<engine::Image>();
  image->SetColor(color);
  // Off by default so that decoration doesn't catch taps meant for what lies beneath it.
  // Full-screen veils, the two screen panels, enemy portraits and slider tracks ask for it
  // explicitly.
  image->SetRaycastTarget(raycast);
  return image;
}

// Plain pointers to parts that belong to the object tree; the struct owns neither. Callers that
// need only the button drop the label at once.
struct PtLabelledButton {
  engine::Button* button;
  engine::Text* label;
};

// A button drawn as the lobby's are (the light frame in the button's colour; "X", "<" and ">"
// wear their icons).
PtLabelledButton PtButton(engine::GameObject& parent, const char* name, Vector2 size, Vector2 position,
                          const std::string& label, engine::Color color = PT_BUTTON_COLOR) {
  // Filled by TextButton through its last argument and used right after without a null check, so
  // that call has to deliver a label.
  engine::Text* text = nullptr;
  engine::Button* button = UITemplates::TextButton(parent, name, size, position, color, label, 44.0f, &text);
  // The label lies over the button's face and would otherwise be a second raycast target there.
  text->SetRaycastTarget(false);
  return {button, text};
}

// A centred row or column of fixed-size children.
template <class Group>
void PtRow(engine::GameObject& object) {
  // Works with any layout group that has these fields; the horizontal and the vertical one are
  // used here. Size control and forced expansion are off, so children keep the size their own
  // template gave them and only their positions are set. The object must not be given a second
  // group afterwards; adjust the one added here.
  auto* row = object.AddComponent<Group>();
  row->spacing = 20.0f;
  row->childAlignment = engine::Alignment::Center;
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
}

// A floating word or number: a centred label whose anchored position is a point of the canvas
// with the canvas centre as origin.
void BuildDamageText(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  // Both anchors sit on the parent's centre, so the size delta is the real size and doesn't change
  // with the canvas.
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta({400.0f, 80.0f});
  auto* text = root.AddComponent<engine::Text>();
  text->SetFontSize(36.0f);
  text->SetAlignment(engine::TextAlignment::Center);
  // A long number or word stays on one line even when it is wider than the box.
  text->SetWordWrapping(false);
  // Numbers appear over the playing field and must not swallow taps.
  text->SetRaycastTarget(false);
  root.AddComponent<DamageText>();
}

// One enemy slot: a portrait button, the name under it and a partition line on its left.
EnemyDisplayComponent* BuildEnemySlotParts(engine::GameObject& root, bool withIndicators) {
  // Shared by the slot template and the two fixed slots of the pause screen, so a change of layout
  // shows in all three. The portrait spans y from -80 to 140 and the name from -140 to -80, so the
  // name starts exactly where the portrait ends.
  engine::GameObject* buttonObject = UITemplates::Element(root, "EnemyButton", {220.0f, 220.0f}, {0.0f, 30.0f});
  engine::Image* icon = PtFill(*buttonObject, engine::Color::White(), true);
  auto* button = buttonObject->AddComponent<engine::Button>();
  engine::Text* name = UITemplates::Label(root, "EnemyNameText", {300.0f, 60.0f}, {0.0f, -110.0f}, 34.0f);
  name->SetRaycastTarget(false);
  // At x -160 the line runs along the left edge of a slot 320 wide, where it parts the slot from
  // its left neighbour in a row.
  engine::GameObject* line = UITemplates::Element(root, "PartitionLine", {4.0f, 260.0f}, {-160.0f, 0.0f});
  PtFill(*line, {1.0f, 1.0f, 1.0f, 0.3f});
  auto* display = root.AddComponent<EnemyDisplayComponent>();
  display->_enemyButton = button;
  display->_enemyIcon = icon;
  display->_enemyNameText = name;
  display->_partitionLine = line;
  // Only a slot that steps through several enemies needs the indicators. The box starts at y -145,
  // just below the name, and the display is handed the indicator template along with the transform
  // to put its copies under.
  if (withIndicators) {
    engine::GameObject* box = UITemplates::Element(root, "IndicatorBox", {300.0f, 30.0f}, {0.0f, -160.0f});
    display->_indicatorBoxTransform = box->transform();
    display->_indicator = engine::Templates::Find(PresentationTemplates::ENEMY_INDICATOR_PATH);
  }
  return display;
}

// The size matches the fixed EnemySlot elements in BuildPauseUI, because the parts are placed
// relative to a slot of 320 by 300. The row on the stage page also depends on this width.
void BuildEnemySlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({320.0f, 300.0f});
  BuildEnemySlotParts(root, false);
}

void BuildEnemyIndicator(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({24.0f, 24.0f});
  // The mark takes no raycasts: it shows a position, while stepping is done with the arrow buttons
  // beside the slot.
  engine::Image* mark = PtFill(root, {1.0f, 1.0f, 1.0f, 0.4f}, false);
  auto* toggle = root.AddComponent<engine::Toggle>();
  toggle->SetGraphic(mark);
}

// The root stretches over the whole area and stays invisible; only the container inside it is
// drawn. The tooltip therefore receives the container's rectangle and canvas group, not the
// root's, so the box can be moved and faded as one piece.
void BuildEnemyTooltip(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* container = UITemplates::Element(root, "TooltipContainer", {400.0f, 260.0f});
  PtFill(*container, PT_PANEL_COLOR);
  auto* group = container->AddComponent<engine::CanvasGroup>();
  // In a container 260 high the name covers y from 60 to 120 and the description from -115 to 55,
  // so the two don't overlap.
  engine::Text* name = UITemplates::Label(*container, "EnemyNameText", {380.0f, 60.0f}, {0.0f, 90.0f}, 36.0f);
  engine::Text* description = UITemplates::Label(*container, "EnemyDescriptionText", {380.0f, 170.0f}, {0.0f, -30.0f}, 26.0f);
  auto* tooltip = root.AddComponent<EnemyTooltip>();
  tooltip->_tooltipContainer = container;
  tooltip->_tooltipCanvasGroup = group;
  tooltip->_tooltipRectTransform = container->GetComponent<engine::RectTransform>();
  tooltip->_enemyNameText = name;
  tooltip->_enemyDescriptionText = description;
}

// Assembles the screen from the back forwards: veil, panel, tabs, the two pages, then the buttons
// along the foot and the close button. Nothing is connected to clicks here; the builder only fills
// PauseUI's layout fields.
void BuildPauseUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  // Far larger than the panel so that it covers the screen around it, and a raycast target so that
  // taps beside the panel don't reach the battle's own controls.
  engine::GameObject* blocker = UITemplates::Element(root, "Blocker", {4000.0f, 8000.0f});
  UITemplates::Veil(PtFill(*blocker, UITemplates::DIM_COLOR, true));
  engine::GameObject* panel = UITemplates::Element(root, "Panel", {1240.0f, 1900.0f});
  PtFill(*panel, PT_PANEL_COLOR, true);
  auto* pause = root.AddComponent<PauseUI>();

  // The two tabs run along the panel's head and end short of the close button in its corner.
  constexpr Vector2 TAB_SIZE{460.0f, 120.0f};
  // With tabs 460 wide, the first runs from x -485 to -25 and the second from -5 to 455, a gap of
  // 20. The panel's right edge is at 620, which leaves room for the close button.
  constexpr float PROGRESS_TAB_X = -255.0f;
  constexpr float STAGE_TAB_X = 225.0f;
  const PtLabelledButton progress = PtButton(*panel, "ProgressTab", TAB_SIZE, {PROGRESS_TAB_X, 830.0f},
                                             LocalizationManager::GetLocalizedText("pause_tab_progress"), PT_TAB_COLOR);
  const PtLabelledButton stageInfo = PtButton(*panel, "StageInfoTab", TAB_SIZE, {STAGE_TAB_X, 830.0f},
                                              LocalizationManager::GetLocalizedText("pause_tab_stage_info"), PT_TAB_COLOR);
  // The marks share the tabs' width and x. A tab's lower edge is at 830 - 60 = 770, and a mark 10
  // high centred at 765 touches it from below.
  engine::GameObject* progressMark = UITemplates::Element(*panel, "ProgressTabIndicator", {TAB_SIZE.x, 10.0f}, {PROGRESS_TAB_X, 765.0f});
  PtFill(*progressMark, engine::Color::White());
  engine::GameObject* stageMark = UITemplates::Element(*panel, "StageInfoTabIndicator", {TAB_SIZE.x, 10.0f}, {STAGE_TAB_X, 765.0f});
  PtFill(*stageMark, engine::Color::White());
  pause->_progressTab = progress.button;
  pause->_progressTabText = progress.label;
  pause->_stageInfoTab = stageInfo.button;
  pause->_stageTabText = stageInfo.label;
  pause->_progressTabIndicator = progressMark;
  pause->_stageInfoTabIndicator = stageMark;

  // Both pages have the same size and position, so switching tabs swaps one for the other in
  // place. They reach from y -570 to 730, between the tab marks above and the foot buttons below.
  engine::GameObject* progressContent = UITemplates::Element(*panel, "ProgressContent", {1180.0f, 1300.0f}, {0.0f, 80.0f});
  pause->_progressContent = progressContent;
  UITemplates::Label(*progressContent, "RewardTitle", {1100.0f, 70.0f}, {0.0f, 600.0f}, 40.0f)
      ->SetText(LocalizationManager::GetLocalizedText("pause_rewards_title"));
  engine::GameObject* rewards = UITemplates::Element(*progressContent, "RewardScrollContent", {1100.0f, 220.0f}, {0.0f, 440.0f});
  PtRow<engine::HorizontalLayoutGroup>(*rewards);
  pause->_rewardScrollContent = rewards->transform();
  // If a lookup yields no template, the field stays empty and the matching create method of the
  // progress page skips its rows.
  pause->_itemEntryPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  UITemplates::Label(*progressContent, "DamageTitle", {1100.0f, 70.0f}, {0.0f, 260.0f}, 40.0f)
      ->SetText(LocalizationManager::GetLocalizedText("pause_damage_title"));
  // The figures' columns captioned under the title, the rows from the top down beneath them.
  UnitWidgetTemplates::BuildUnitStatsHeader(*progressContent, {0.0f, 195.0f});
  engine::GameObject* stats = UITemplates::Element(*progressContent, "UnitStatsScrollContent", {1100.0f, 780.0f}, {0.0f, -220.0f});
  PtRow<engine::VerticalLayoutGroup>(*stats);
  // PtRow centres its children, which would leave a short table floating in the middle of the
  // area. The override must come after PtRow, since that call adds the group.
  stats->GetComponent<engine::VerticalLayoutGroup>()->childAlignment = engine::Alignment::Top;
  pause->_unitStatsScrollContent = stats->transform();
  pause->_unitStatsPrefab = engine::Templates::Find(UnitWidgetTemplates::UNIT_STATS_PATH);
  pause->_minionStatsPrefab = engine::Templates::Find(UnitWidgetTemplates::MINION_STATS_PATH);

  engine::GameObject* stageContent = UITemplates::Element(*panel, "StageInfoContent", {1180.0f, 1300.0f}, {0.0f, 80.0f});
  pause->_stageInfoContent = stageContent;
  // The overlay, the single slot and the multi slot occupy the same rectangle and are alternatives
  // to each other.
  engine::GameObject* overlay = UITemplates::Element(*stageContent, "NoEliteBossOverlay", {1100.0f, 360.0f}, {0.0f, 400.0f});
  PtFill(*overlay, {1.0f, 1.0f, 1.0f, 0.05f});
  UITemplates::Label(*overlay, "Text", {1100.0f, 80.0f}, {}, 40.0f)
      ->SetText(LocalizationManager::GetLocalizedText("stage_info_no_elite"));
  pause->_noEliteBossOverlay = overlay;
  engine::GameObject* single = UITemplates::Element(*stageContent, "SingleEnemyLayout", {1100.0f, 360.0f}, {0.0f, 400.0f});
  engine::GameObject* singleSlot = UITemplates::Element(*single, "EnemySlot", {320.0f, 300.0f});
  pause->_singleEnemyLayout = single;
  // The parts are built straight into the screen, so this display exists from the start; the
  // normal enemies' slots are made from a template instead.
  pause->_singleEnemyDisplay = BuildEnemySlotParts(*singleSlot, false);
  engine::GameObject* multi = UITemplates::Element(*stageContent, "MultiEnemyLayout", {1100.0f, 360.0f}, {0.0f, 400.0f});
  engine::GameObject* multiSlot = UITemplates::Element(*multi, "EnemySlot", {320.0f, 300.0f});
  pause->_multiEnemyLayout = multi;
  pause->_multiEnemyDisplay = BuildEnemySlotParts(*multiSlot, true);
  // The arrows sit at y 30, level with the portrait's centre, and their inner edges at x -340 and
  // 340 stay well clear of the slot, which ends at -160 and 160.
  pause->_previousEnemyButton = PtButton(*multi, "PreviousEnemyButton", {120.0f, 120.0f}, {-400.0f, 30.0f}, "<").button;
  pause->_nextEnemyButton = PtButton(*multi, "NextEnemyButton", {120.0f, 120.0f}, {400.0f, 30.0f}, ">").button;
  // As built, only the overlay is left active; the layouts stay hidden until there is an enemy to
  // show.
  single->SetActive(false);
  multi->SetActive(false);
  // The width is enough for PauseUI::MAX_NORMAL_ENEMIES slots: 3 x 320 plus 2 gaps of 20 make 1000
  // of the 1100 units. Raising that limit to 4 would need 1340 and a wider container or smaller
  // slots.
  engine::GameObject* normals = UITemplates::Element(*stageContent, "NormalEnemiesContainer", {1100.0f, 320.0f}, {0.0f, -100.0f});
  PtRow<engine::HorizontalLayoutGroup>(*normals);
  pause->_normalEnemiesContainer = normals->transform();
  pause->_enemySlotPrefab = engine::Templates::Find(PresentationTemplates::ENEMY_SLOT_PATH);

  // Three buttons 360 wide at x -390, 0 and 390 leave gaps of 30 and end at -570 and 570, inside
  // the panel's half width of 620.
  pause->_resumeGameButton = PtButton(*panel, "ResumeGameButton", {360.0f, 140.0f}, {-390.0f, -820.0f},
                                        LocalizationManager::GetLocalizedText("battle_continue")).button;
  const PtLabelledButton settings = PtButton(*panel, "BattleSettingsButton", {360.0f, 140.0f}, {0.0f, -820.0f}, "");
  // SymbolIcon needs the button's object as well as its label, which is why the whole pair is kept
  // for this button.
  UITemplates::SymbolIcon(*settings.button->gameObject(), *settings.label, "\u2699");
  pause->_battleSettingsButton = settings.button;
  pause->_exitGameButton = PtButton(*panel, "ExitGameButton", {360.0f, 140.0f}, {390.0f, -820.0f},
                                      LocalizationManager::GetLocalizedText("battle_exit")).button;
  pause->_closeButton = PtButton(*panel, "CloseButton", {100.0f, 100.0f}, {}, "X").button;
  // The second argument repeats the panel's size and must change together with it, or the button
  // no longer matches the panel's corner. That is also why the button is created without a
  // position of its own.
  UITemplates::CornerCloseButton(*pause->_closeButton, {1240.0f, 1900.0f});
}

// The position is the centre of the track; the caption is centred 420 to its left, so a slider at
// x 150 has its caption at -270. The name serves the track, and the caption's object adds "Label"
// to it.
engine::Slider* PtSlider(engine::GameObject& parent, const char* name, Vector2 position, const char* label) {
  UITemplates::Label(parent, std::string(name) + "Label", {300.0f, 80.0f}, {position.x - 420.0f, position.y}, 40.0f)
      ->SetText(label);
  engine::GameObject* go = UITemplates::Element(parent, name, {600.0f, 60.0f}, position);
  // The track takes raycasts over its full 600 by 60, so it can be touched away from the knob too.
  PtFill(*go, PT_TAB_COLOR, true);
  engine::GameObject* fill = engine::GameObject::Create("Fill", go->transform());
  fill->AddComponent<engine::RectTransform>()->Stretch();
  PtFill(*fill, PT_BUTTON_COLOR);
  // A round knob at the fill's end, as the lobby's volume sliders have: the part a player drags.
  engine::GameObject* knob = UITemplates::Element(*go, "Handle", {72.0f, 72.0f});
  // At 72 the knob stands 6 units over the track's 60 on either side. It is created after the fill
  // so that it lies on top of it.
  PtFill(*knob, engine::Color::White())->SetSprite(ResourceUtility::LoadSprite(UITemplates::DOT_SPRITE));
  auto* slider = go->AddComponent<engine::Slider>();
  slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
  slider->SetHandleRect(knob->GetComponent<engine::RectTransform>());
  // The slider's value is a plain fraction between 0 and 1, so half way along the track reads as
  // 0.5.
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(1.0f);
  return slider;
}

// Follows the pause screen's pattern of veil, panel and corner button, and fills the fields of
// GameBattleSettingsUI as the parts are made.
void BuildGameBattleSettingsUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* settings = root.AddComponent<GameBattleSettingsUI>();
  engine::GameObject* background = UITemplates::Element(root, "BackgroundButton", {4000.0f, 8000.0f});
  UITemplates::Veil(PtFill(*background, UITemplates::DIM_COLOR, true));
  // Unlike the pause screen's blocker, this veil is itself a button, so a tap outside the panel is
  // an input of its own. The panel over it takes raycasts and keeps taps on its empty areas from
  // counting as such.
  settings->_backgroundButton = background->AddComponent<engine::Button>();
  engine::GameObject* panel = UITemplates::Element(root, "Panel", {1100.0f, 1000.0f});
  UITemplates::PopupFrame(PtFill(*panel, PT_PANEL_COLOR, true));
  settings->_closeButton = PtButton(*panel, "CloseButton", {100.0f, 100.0f}, {}, "X").button;
  // Must repeat the size of this panel, 1100 by 1000.
  UITemplates::CornerCloseButton(*settings->_closeButton, {1100.0f, 1000.0f});
  // The panel's title at its head, the rows spread down the rest of it.
  UITemplates::Label(*panel, "TitleText", {700.0f, 90.0f}, {0.0f, 400.0f}, 48.0f)
      ->SetText(LocalizationManager::GetLocalizedText("settings_tab"));
  settings->_bgmVolumeSlider = PtSlider(*panel, "BgmVolumeSlider", {150.0f, 220.0f}, "BGM");
  settings->_sfxVolumeSlider = PtSlider(*panel, "SfxVolumeSlider", {150.0f, 70.0f}, "SFX");
  // The quality buttons are 280 wide and 320 apart, which leaves gaps of 40 between them.
  settings->_effectLowButton = PtButton(*panel, "EffectLowButton", {280.0f, 110.0f}, {-320.0f, -120.0f},
                                       LocalizationManager::GetLocalizedText("battle_settings_quality_low")).button;
  settings->_effectMediumButton = PtButton(*panel, "EffectMediumButton", {280.0f, 110.0f}, {0.0f, -120.0f},
                                       LocalizationManager::GetLocalizedText("battle_settings_quality_medium")).button;
  settings->_effectHighButton = PtButton(*panel, "EffectHighButton", {280.0f, 110.0f}, {320.0f, -120.0f},
                                       LocalizationManager::GetLocalizedText("battle_settings_quality_high")).button;
  // The chosen quality lit, the other two dark: the faces carry their own colours.
  settings->_buttonOnSprite = ResourceUtility::LoadSprite(BATTLE_SETTINGS_ON_SPRITE);
  settings->_buttonOffSprite = ResourceUtility::LoadSprite(BATTLE_SETTINGS_OFF_SPRITE);
  // White leaves the sprites' colours untinted, where the button colour given by PtButton would
  // mix into them. The sliced type keeps the sprite's borders from stretching with the button.
  // Only the faces are prepared here; neither sprite is assigned to a quality yet.
  for (const auto& quality : {settings->_effectLowButton, settings->_effectMediumButton, settings->_effectHighButton})
    if (auto* face = quality.Get() != nullptr ? quality.Get()->GetComponent<engine::Image>() : nullptr) {
      face->SetColor(engine::Color::White());
      face->SetType(engine::Image::Type::Sliced);
    }
  // The damage numbers' switch: a plate in the quality buttons' dark face, its word on the left
  // and the switch's track and knob on the right.
  const PtLabelledButton toggle = PtButton(*panel, "DamageTextToggleButton", {280.0f, 110.0f}, {150.0f, -300.0f}, "ON");
  if (auto* face = toggle.button->GetComponent<engine::Image>()) {
    face->SetSprite(settings->_buttonOffSprite);
    face->SetColor(engine::Color::White());
  }
  toggle.label->gameObject()->SetName("DamageTextToggleButtonText");
  // The word is narrowed and moved left to make room for the switch: it covers x from -125 to -15
  // and the switch from 5 to 125, on a plate that ends at 140 on either side.
  if (auto* rect = toggle.label->gameObject()->GetComponent<engine::RectTransform>()) {
    rect->SetSizeDelta({110.0f, 90.0f});
    rect->SetAnchoredPosition({-70.0f, 0.0f});
  }
  engine::GameObject* mark = UITemplates::Element(*toggle.button->gameObject(), "SwitchMark", {120.0f, 65.0f}, {65.0f, 0.0f});
  // The switch is no raycast target, so a tap on it goes to the toggle button underneath.
  settings->_damageTextSwitchMark = PtFill(*mark, engine::Color::White());
  settings->_switchOnSprite = ResourceUtility::LoadSprite(UITemplates::SWITCH_ON_SPRITE);
  settings->_switchOffSprite = ResourceUtility::LoadSprite(UITemplates::SWITCH_OFF_SPRITE);
  // Starts in the on state to agree with the button's initial "ON"; the word and the sprite have
  // to be changed together.
  settings->_damageTextSwitchMark.Get()->SetSprite(settings->_switchOnSprite);
  settings->_damageTextToggleButton = toggle.button;
  settings->_damageTextToggleButtonText = toggle.label;
  UITemplates::Label(*panel, "DamageTextLabel", {400.0f, 80.0f}, {-300.0f, -300.0f}, 40.0f)
      ->SetText(LocalizationManager::GetLocalizedText("battle_settings_damage_numbers"));
}

// The range circle: a circle sprite of diameter 1 (scaled to twice a range when shown).
void BuildRangeIndicator(engine::GameObject& root) {
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>(PresentationTemplates::RANGE_CIRCLE_SPRITE));
  auto* indicator = root.AddComponent<RangeIndicator>();
  indicator->_spriteRenderer = sprite;
  // The colour comes from the RangeIndicator's own default, so the component has to be added
  // before the sprite can be tinted.
  sprite->SetColor(indicator->_rangeColor);
  sprite->SetSortingLayerName(RangeIndicator::SORTING_LAYER);
  sprite->SetSortingOrder(RangeIndicator::SORTING_ORDER);
  // The circle's rim, dashed just above it: the circle is one unit across and shown at twice a
  // range, so the lengths are fractions of that unit.
  auto* rim = root.AddComponent<SpriteDashedOutline>();
  rim->lineColor = PresentationTemplates::RANGE_RIM_COLOR;
  rim->lineWidth = 0.012f;
  rim->dashLength = 0.04f;
  rim->gapLength = 0.025f;
  rim->dashEdgeSoftness = 0.005f;
  rim->fallbackSegments = 64;
  // The circle's material keeps its clock on real time, so it goes on shimmering under the pause.
  sprite->SetSharedMaterial(engine::AssetDatabase::Default().Load<engine::Material>(PresentationTemplates::RANGE_CIRCLE_MATERIAL));
  // Reads the material back from the sprite, so it must run after SetSharedMaterial or it would
  // hold whatever the sprite had before. It is the shared material itself and not a copy, so other
  // users of it see the same clock.
  root.AddComponent<UnscaledTimeSetter>()->targetMaterial = sprite->sharedMaterial();
}

}  // namespace

// Makes the templates available by path, and has to run before anything looks one of them up. The
// pause screen comes last, after the items, rows, slots, indicator and tooltip it draws on.
void PresentationTemplates::RegisterAll() {
  // Registered directly with the engine's templates, unlike the entries below: the range circle is
  // a world sprite and the only object built here without a RectTransform.
  engine::Templates::RegisterOnce(UnitRangeDisplayManager::RANGE_INDICATOR_PREFAB_PATH, BuildRangeIndicator);
  // The progress page's reward items and hero rows.
  WidgetTemplates::RegisterAll();
  UnitWidgetTemplates::RegisterAll();
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GameBattleSettingsUI>(), BuildGameBattleSettingsUI);
  UITemplates::RegisterOnce(DamageTextManager::PREFAB_PATH, BuildDamageText);
  UITemplates::RegisterOnce(ENEMY_INDICATOR_PATH, BuildEnemyIndicator);
  UITemplates::RegisterOnce(ENEMY_SLOT_PATH, BuildEnemySlot);
  UITemplates::RegisterOnce(PauseUI::TOOLTIP_PATH, BuildEnemyTooltip);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<PauseUI>(), BuildPauseUI);
}

}  // namespace game
