/*
 * Builds the object trees of the unit and hero upgrade screens in code and registers each builder
 * under a template path. A builder receives a bare root, hangs elements under it, adds the screen
 * or item component and writes the new elements into that component's public fields, so the
 * component can later fill in names, levels, costs and icons. Lists get only a container and a row
 * template found by path, which is why the row templates are registered ahead of the screens.
 * Positions are offsets from the parent's centre with y growing upwards. The builders share no
 * state beyond the constants and helpers at the top and the template registry.
 */
#include "game/meta/upgrades/ui/UpgradeScreenTemplates.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/battle/cards/ui/unlock/CardUnlockItem.h"
#include "game/meta/skins/ui/hero/HeroSkinUI.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/skins/ui/SkinScreenTemplates.h"
#include "game/meta/skins/ui/unit/UnitSkinDetailPanel.h"
#include "game/meta/skins/ui/weapon/WeaponSkinUI.h"
#include "game/meta/upgrades/ui/HeroUpgradeUI.h"
#include "game/meta/upgrades/ui/UnitCardInfoUI.h"
#include "game/meta/upgrades/ui/UnitUpgradeDetailPanel.h"
#include "game/meta/upgrades/ui/UnitUpgradeDetailPopupUI.h"
#include "game/meta/upgrades/ui/UnitUpgradeParameterItem.h"
#include "game/meta/upgrades/ui/UnitUpgradeSlot.h"
#include "game/meta/upgrades/ui/UnitUpgradeUI.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/items/HeroFigure.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/SafeAreaPadding.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"
#include "game/ui/widgets/stats/StatPanelTemplates.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/units/UnitWidgetTemplates.h"

namespace game {

namespace {

// The tag a unit's type stands on: a quiet steel blue.
constexpr engine::Color UNIT_TYPE_TAG_COLOR{0.28f, 0.36f, 0.5f, 1.0f};

using engine::Vector2;

// The body, slot and accent colours are fixed here for these screens, while the button colour is
// taken from UiStyle, so a change to the shared primary colour reaches these buttons too.
constexpr engine::Color UPGRADE_PANEL_COLOR{0.08f, 0.1f, 0.14f, 1.0f};
constexpr engine::Color UPGRADE_SLOT_COLOR{0.14f, 0.17f, 0.24f, 1.0f};
constexpr engine::Color UPGRADE_BUTTON_COLOR = UiStyle::PRIMARY_BUTTON_COLOR;
constexpr engine::Color UPGRADE_ACCENT_COLOR{0.9f, 0.55f, 0.1f, 1.0f};
// The two backgrounds are loaded once per built hero screen and kept on it as _normalSprite and
// _maxUpgradeSprite, so both paths must name sprites that ResourceUtility::LoadSprite can load.
constexpr const char* HERO_OPTION_NORMAL_SPRITE = "Sprites/UI/HeroUpgrade/option_bg_normal";
constexpr const char* HERO_OPTION_MAX_SPRITE = "Sprites/UI/HeroUpgrade/option_bg_max";

// Raycast is off unless asked for, so a decorative fill does not catch a tap meant for something
// under it. Popup bodies, the slot's lock overlay and the hero screen's top bar pass true because
// they have to stop taps from reaching what they cover.
engine::Image* UpgradeFill(engine::GameObject& object, engine::Color color, bool raycast = false) {
  return UITemplates::Fill(object, color, raycast);
}

// The label is finished text, not a localization key: callers look it up while the template is
// being built, so the caption holds the language in force at that moment. Callers that pass an
// empty string keep a pointer to the button's text and leave the wording to the component.
engine::Button* UpgradeButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                              engine::Color color, const std::string& label) {
  return UITemplates::LabelledButton(parent, name, size, position, color, label);
}

// A full-screen dim that takes the taps behind a popup.
void UpgradeDim(engine::GameObject& root) { UITemplates::Dim(root); }

// A display-only progress bar: a dark track with a stretched child as its fill. The slider sizes
// that child through SetFillRect, so the child must exist with its RectTransform before it is
// handed over, and interaction is switched off so that a player cannot drag the value.
engine::Slider* UpgradeKitBar(engine::GameObject& parent, Vector2 size, Vector2 position) {
  engine::GameObject* bar = UITemplates::Element(parent, "KitSlider", size, position);
  UpgradeFill(*bar, {0.2f, 0.2f, 0.25f, 1.0f});
  engine::GameObject* fill = engine::CreateUIObject("Fill", bar->transform());
  fill->GetComponent<engine::RectTransform>()->Stretch();
  UpgradeFill(*fill, {0.02f, 0.79f, 1.0f, 1.0f});
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->SetInteractable(false);
  slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
  return slider;
}

// A unit's card on the unit page, `size` large: its name along the top, its picture large in the
// middle, its level, its kit bar and the detail button down its foot.
UnitUpgradeSlot* BuildUnitUpgradeSlot(engine::GameObject& parent, EUnitType unit, Vector2 size, Vector2 position) {
  // The unit's enum name goes into the object's name, which keeps the eleven cards distinct in the
  // tree even though they share one parent and one layout.
  engine::GameObject* go = UITemplates::Element(parent, "UnitUpgradeSlot_" + engine::EnumToString(unit), size, position);
  TemplateBlocks::AsRowPlate(UpgradeFill(*go, UPGRADE_SLOT_COLOR));
  auto* slot = go->AddComponent<UnitUpgradeSlot>();
  const float top = size.y / 2.0f;
  // The picture is a square limited by both dimensions, so it cannot push the level and kit rows
  // into the button on a short card. On a card 437 wide the width gives about 262, and the height
  // takes over as the limit once the card is less than about 625 high.
  const float side = std::min(size.x * 0.6f, size.y * 0.42f);
  engine::GameObject* icon = UITemplates::Element(*go, "UnitIcon", {side, side}, {0.0f, top - 90.0f - side / 2.0f});
  slot->_unitIcon = UpgradeFill(*icon, engine::Color::White());
  slot->_unitNameText = UITemplates::Label(*go, "UnitNameText", {size.x - 20.0f, 50.0f}, {0.0f, top - 45.0f}, 36.0f);
  // The rows under the picture are measured from its lower edge, which lies at top - 90 - side.
  // The level is centred 20 below that edge and the kit row a further 60 down, so changing side
  // moves both along with it.
  const float levelY = top - 110.0f - side;
  slot->_levelText = UITemplates::Label(*go, "LevelText", {size.x - 40.0f, 44.0f}, {0.0f, levelY}, 32.0f);
  // The kit bar reads after its caption: the unit's kits towards its next level.
  const UITemplates::CaptionedRow kits = UITemplates::CaptionBeside(*go, "Kit", "unit_upgrade_kit_caption",
                                                                    {size.x - 40.0f, 36.0f}, {0.0f, levelY - 60.0f}, 26.0f);
  // The bar and its count share the rectangle that CaptionBeside leaves next to the caption. The
  // count is created after the bar so that it reads over the fill, and its raycast is off so the
  // text itself does not take taps.
  slot->_kitSlider = UpgradeKitBar(*go, kits.size, kits.position);
  slot->_kitCountText = UITemplates::Label(*go, "KitCountText", kits.size, kits.position, 26.0f);
  slot->_kitCountText->SetRaycastTarget(false);
  // The foot button is placed from the bottom edge, not from the rows above: its centre is 60
  // above the foot and it is 80 high, so it covers the band from 20 to 100 above the edge whatever
  // the card's height.
  slot->_detailButton = UpgradeButton(*go, "DetailButton", {size.x - 40.0f, 80.0f}, {0.0f, -top + 60.0f},
                                      UPGRADE_BUTTON_COLOR, LocalizationManager::GetLocalizedText("unit_upgrade_tab"));
  // The overlay has the card's full size and is added after the other contents. Its fill takes
  // raycasts, so while it is active taps do not get through to the detail button beneath.
  engine::GameObject* lock = UITemplates::Element(*go, "LockOverlay", size);
  UpgradeFill(*lock, {0.0f, 0.0f, 0.0f, 0.7f}, true);
  engine::GameObject* lockIcon = UITemplates::Element(*lock, "LockIcon", {100.0f, 100.0f}, {0.0f, 60.0f});
  slot->_lockIcon = UpgradeFill(*lockIcon, {0.9f, 0.9f, 0.9f, 1.0f});
  slot->_unlockLevelText = UITemplates::Label(*lock, "UnlockLevelText", {size.x - 20.0f, 50.0f}, {0.0f, -30.0f}, 30.0f);
  // This button has the same size and offset as the detail button, and its parent is as large as
  // the card, so a locked card offers the information button exactly where an unlocked one offers
  // the details. Move one and the other must move too.
  slot->_lockInfoButton =
      UpgradeButton(*lock, "LockInfoButton", {size.x - 40.0f, 80.0f}, {0.0f, -top + 60.0f}, UPGRADE_SLOT_COLOR, "?");
  // The overlay starts hidden, so a card looks unlocked until its slot component turns the overlay
  // on through _lockOverlay.
  lock->SetActive(false);
  slot->_lockOverlay = lock;
  return slot;
}

// Lays the page out from top to bottom: currency bar, bonus line with two buttons, then the card
// grid in whatever height is left. Each position derives from the one above, so moving the bar
// shifts the bonus line and shrinks the cards instead of making them overlap.
void BuildUnitUpgradeUI(engine::GameObject& root) {
  root.SetName("UnitUpgradeUI");
  // The Units tab's page, down to the lobby's tab bar, which stays usable under it.
  const UITemplates::TabPageParts page =
      UITemplates::TabPage(root, LocalizationManager::GetLocalizedText("bottom_tab_UnitUpgrade"), UPGRADE_PANEL_COLOR);
  constexpr float height = UITemplates::TAB_PAGE_BODY_HEIGHT;
  engine::GameObject* rows = UITemplates::TabPageRows(page, "Rows", {1400.0f, height});
  auto* screen = root.AddComponent<UnitUpgradeUI>();
  // Gold, gems and stamina above the bonus line (the screen binds the three when it opens).
  const float barY = height / 2.0f - 80.0f;
  // With h as the page body height, the bar is centred at h/2 - 80, the bonus line at h/2 - 195,
  // and the grid starts at h/2 - 265.
  screen->_topCurrencyBox = WidgetTemplates::CurrencyBar(*rows, {0.0f, barY});
  // The units' summed critical damage bonus reads after its caption.
  const float bonusY = barY - 115.0f;
  screen->_criticalMultiplierText = UITemplates::CaptionedFigure(*rows, "CriticalMultiplier", "ui_critical_damage_bonus",
                                                                 {600.0f, 60.0f}, {-210.0f, bonusY}, 40.0f, 0.65f);
  // The bonus line is one row split by hand: the captioned figure covers x from -510 to 90, this
  // button 100 to 300 and the relic button 320 to 520. Widening one of them means moving its
  // neighbours.
  screen->_skinSkillEquipButton =
      UpgradeButton(*rows, "SkinSkillEquipButton", {200.0f, 80.0f}, {200.0f, bonusY}, UPGRADE_BUTTON_COLOR, LocalizationManager::GetLocalizedText("unit_upgrade_skill"));
  screen->_relicButton = UpgradeButton(*rows, "RelicButton", {200.0f, 80.0f}, {420.0f, bonusY}, UPGRADE_BUTTON_COLOR, LocalizationManager::GetLocalizedText("unit_upgrade_relic"));
  // The units' cards share the rest of the page, three to a row.
  constexpr size_t columns = 3;
  const size_t count = UnitUpgradeUI::_unitTypes.size();
  // Rounds up so that a partly filled last row still counts. For 11 units and 3 columns this is
  // (11 + 2) / 3 = 4 rows, the last one holding two cards and leaving its right cell empty.
  const size_t lines = (count + columns - 1) / columns;
  constexpr float gap = 24.0f;
  const float gridTop = bonusY - 70.0f;
  const float gridFoot = -height / 2.0f + 30.0f;
  // The cards divide what remains after the gaps. The width is (1360 - 2 * 24) / 3, about 437.3,
  // which leaves a margin of 20 on each side of the 1400 wide rows area. The height is the grid's
  // height less three gaps, divided by 4, so another row of units makes every card shorter.
  const Vector2 size{(1360.0f - gap * (columns - 1)) / columns,
                     (gridTop - gridFoot - gap * static_cast<float>(lines - 1)) / static_cast<float>(lines)};
  for (size_t i = 0; i < count; ++i) {
    // The column index less one gives -1, 0 and 1, so the columns stand at about -461, 0 and 461.
    // That 1 is the middle index of three columns and has to change together with the column
    // count.
    const float x = (size.x + gap) * (static_cast<float>(i % columns) - 1.0f);
    // The integer division i / columns gives the row. Card 10, for example, lands in row 3 and
    // column 1, and the foot of row 3 falls exactly on gridFoot.
    const float y = gridTop - size.y / 2.0f - (size.y + gap) * static_cast<float>(i / columns);
    // Slot i belongs to _unitTypes[i], the order the screen relies on to match a slot to its unit.
    // _upgradeSlots is created with 11 entries and is indexed here without growing, so a longer
    // _unitTypes needs the same length in that vector.
    screen->_upgradeSlots[i] = BuildUnitUpgradeSlot(*rows, UnitUpgradeUI::_unitTypes[i], size, {x, y});
  }
}

void BuildUpgradeParameterRow(engine::GameObject& root) {
  // A stat row read at a glance: its name on the left half, the value and the gain on the right,
  // each column starting on one line so the rows read as a table.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({800.0f, 64.0f});
  auto* item = root.AddComponent<UnitUpgradeParameterItem>();
  // In the 800 wide row the name spans x from -350 to -10 and the value 30 to 370, which leaves a
  // 40 wide gutter between the columns. Both are left-aligned, so each column starts at the same x
  // in every row.
  item->_parameterNameText = UITemplates::Label(root, "ParameterNameText", {340.0f, 64.0f}, {-180.0f, 0.0f}, 36.0f);
  item->_parameterNameText->SetAlignment(engine::TextAlignment::Left);
  item->_currentValueText = UITemplates::Label(root, "CurrentValueText", {340.0f, 64.0f}, {200.0f, 0.0f}, 36.0f);
  item->_currentValueText->SetAlignment(engine::TextAlignment::Left);
}

void BuildUpgradeCardUnlockRow(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({760.0f, 56.0f});
  auto* item = root.AddComponent<CardUnlockItem>();
  // The row's 760 width is used from edge to edge: the prefix covers -380 to -220, the card name
  // button -210 to 170 and the level 180 to 380.
  item->_unlockPrefixText = UITemplates::Label(root, "UnlockPrefixText", {160.0f, 56.0f}, {-300.0f, 0.0f}, 28.0f);
  item->_cardNameButton = UpgradeButton(root, "CardNameButton", {380.0f, 56.0f}, {-20.0f, 0.0f}, UPGRADE_SLOT_COLOR, "");
  // The name text is the button's own caption, built empty above, so writing the card's name
  // changes what the button shows. The lookup takes the first text under the button, so a second
  // text added there could be picked up instead.
  item->_cardNameText = item->_cardNameButton->GetComponentInChildren<engine::Text>(true);
  item->_levelText = UITemplates::Label(root, "LevelText", {200.0f, 56.0f}, {280.0f, 0.0f}, 28.0f);
  engine::GameObject* lock = UITemplates::Element(root, "LockOverlay", {760.0f, 56.0f});
  // The dimming fill takes no raycasts, so the card name button under it can still be tapped while
  // the row is shown as locked.
  UpgradeFill(*lock, {0.0f, 0.0f, 0.0f, 0.5f});
  item->_lockOverlay = lock;
}

// Makes an empty container whose layout group stacks children from the top, 8 apart. Callers keep
// the returned transform as the parent for the rows their component adds at run time, so rows need
// no positions of their own.
engine::Transform* UpgradeVerticalList(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  engine::GameObject* list = UITemplates::Element(parent, name, size, position);
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 8.0f;
  layout->childAlignment = engine::Alignment::Top;
  return list->transform();
}

// Builds one popup with two pages, upgrade and skin, laid over each other in the same rectangle
// under a shared title band. The popup component holds both page roots and both tab buttons, so
// changing page means switching which root is active.
void BuildUnitUpgradeDetailPopup(engine::GameObject& root) {
  root.SetName("UnitUpgradeDetailPopupUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  UpgradeDim(root);
  // The unit's card stands in the game's popup frame.
  constexpr float BODY_HEIGHT = 1800.0f;
  engine::GameObject* body = UITemplates::Element(root, "PopupPanel", {UiStyle::DIALOG_WIDTH, BODY_HEIGHT});
  UITemplates::PopupFrame(UpgradeFill(*body, UPGRADE_PANEL_COLOR, true));
  auto* popup = root.AddComponent<UnitUpgradeDetailPopupUI>();
  popup->_root = body;
  // The two pages' tabs stand on the dialog's title band, as a sibling dialog's title does, the
  // close button beside the band.
  engine::GameObject* band = UITemplates::Element(
      *body, "TitleBand", {UiStyle::TitleBandWidthBesideClose(UiStyle::DIALOG_WIDTH, 90.0f), UiStyle::TITLE_BAND_HEIGHT},
      {0.0f, UiStyle::TitleBandY(BODY_HEIGHT)});
  UITemplates::TitleBand(UpgradeFill(*band, engine::Color::White()));
  // The tabs are 300 wide and centred at -160 and 160, which leaves 20 between them. They take
  // their height from TitleBandY like the band itself, so all three stay in line if BODY_HEIGHT
  // changes.
  popup->_upgradeTabButton =
      UITemplates::Tab(UpgradeButton(*body, "UpgradeTabButton", {300.0f, 90.0f}, {-160.0f, UiStyle::TitleBandY(BODY_HEIGHT)}, UPGRADE_BUTTON_COLOR, LocalizationManager::GetLocalizedText("unit_upgrade_tab")));
  popup->_skinTabButton =
      UITemplates::Tab(UpgradeButton(*body, "SkinTabButton", {300.0f, 90.0f}, {160.0f, UiStyle::TitleBandY(BODY_HEIGHT)}, UPGRADE_BUTTON_COLOR, LocalizationManager::GetLocalizedText("unit_skin_tab")));
  popup->_closeButton = UpgradeButton(*body, "CloseButton", {90.0f, 90.0f}, {}, UPGRADE_SLOT_COLOR, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, BODY_HEIGHT});
  // Both page roots are 1650 high and centred 60 below the middle, so in the 1800 high body they
  // reach from 765 down to -885. That leaves 135 at the top for the title band and 15 at the foot.
  engine::GameObject* skinRoot = UITemplates::Element(*body, "SkinPanelRoot", {880.0f, 1650.0f}, {0.0f, -60.0f});
  popup->_skinPanel = SkinScreenTemplates::BuildUnitSkinDetailPanel(*skinRoot, {880.0f, 1650.0f}, {});
  // The skin page's close is the popup's X (one close button in sight).
  popup->_skinPanel->_closeButton = popup->_closeButton;
  // The skin page starts hidden and the upgrade page stays active, so the popup as built shows the
  // upgrade page.
  skinRoot->SetActive(false);
  popup->_skinPanelRoot = skinRoot;

  engine::GameObject* upgradeRoot = UITemplates::Element(*body, "UpgradePanelRoot", {880.0f, 1650.0f}, {0.0f, -60.0f});
  popup->_upgradePanelRoot = upgradeRoot;
  auto* panel = upgradeRoot->AddComponent<UnitUpgradeDetailPanel>();
  popup->_upgradePanel = panel;
  // The panel component sits on the same object it treats as its root, so deactivating _panelRoot
  // also deactivates the component's own object.
  panel->_panelRoot = upgradeRoot;
  panel->_unitNameText = UITemplates::Label(*upgradeRoot, "UnitNameText", {600.0f, 70.0f}, {0.0f, 760.0f}, 52.0f);
  panel->_currentLevelText = UITemplates::Label(*upgradeRoot, "CurrentLevelText", {300.0f, 60.0f}, {0.0f, 690.0f}, 40.0f);
  // The unit's type on a tag of its own beside the level, read as a badge rather than a loose word.
  constexpr engine::Vector2 TYPE_TAG_SIZE{230.0f, 60.0f};
  TemplateBlocks::AsTag(UITemplates::Fill(*UITemplates::Element(*upgradeRoot, "UnitTypeTag", TYPE_TAG_SIZE, {-280.0f, 690.0f}),
                                          UNIT_TYPE_TAG_COLOR));
  // The text is a sibling of the tag, not its child, with the same size and position, and is
  // created after it so that it reads over the plate. Moving or resizing the tag has to be
  // repeated here; sharing TYPE_TAG_SIZE covers only the size.
  panel->_unitTypeText = TemplateBlocks::ClearOfTagPoint(
      UITemplates::Label(*upgradeRoot, "UnitTypeText", TYPE_TAG_SIZE, {-280.0f, 690.0f}, 34.0f));
  engine::GameObject* icon = UITemplates::Element(*upgradeRoot, "UnitIcon", {260.0f, 260.0f}, {0.0f, 500.0f});
  panel->_unitIcon = UpgradeFill(*icon, engine::Color::White());
  panel->_unitDescriptionText = UITemplates::Label(*upgradeRoot, "UnitDescriptionText", {820.0f, 100.0f}, {0.0f, 325.0f}, 34.0f);
  panel->_criticalBonusText = UITemplates::Label(*upgradeRoot, "CriticalBonusText", {820.0f, 56.0f}, {0.0f, 250.0f}, 34.0f);
  // The 320 high area holds four parameter rows: 4 * 64 plus 3 gaps of 8 is 280, while a fifth
  // would need 352. Nothing here clips or scrolls, so a unit with more rows needs a taller
  // container.
  panel->_parameterContainer = UpgradeVerticalList(*upgradeRoot, "ParameterContainer", {800.0f, 320.0f}, {0.0f, 60.0f});
  // The row template is looked up by path while this popup is being built, so it must be
  // registered by then. RegisterAll does that before it registers the popup.
  panel->_parameterItemPrefab = engine::Templates::Find(UpgradeScreenTemplates::PARAMETER_ITEM_PATH);
  engine::GameObject* cards = UITemplates::Element(*upgradeRoot, "CardUnlockSection", {800.0f, 320.0f}, {-0.0f, -300.0f});
  // The section is kept apart from the list inside it, so the whole block can be hidden without
  // touching its rows. Five rows of 56 with 4 gaps of 8 take 312 of its 320 height.
  panel->_cardUnlockSection = cards;
  panel->_cardUnlockContainer = UpgradeVerticalList(*cards, "CardUnlockContainer", {800.0f, 320.0f}, {});
  panel->_cardUnlockItemPrefab = engine::Templates::Find(UpgradeScreenTemplates::CARD_UNLOCK_ITEM_PATH);
  // The two costs, each its currency's icon beside what the player holds over what it takes; a
  // caption over them names the two (the gold and the unit's kit) and says which figure is which.
  UITemplates::Label(*upgradeRoot, "CostCaption", {800.0f, 40.0f}, {0.0f, -466.0f}, 26.0f)
      ->SetText(LocalizationManager::GetLocalizedText("unit_upgrade_cost_caption"));
  engine::GameObject* goldIcon = UITemplates::Element(*upgradeRoot, "GoldIcon", {72.0f, 72.0f}, {-350.0f, -520.0f});
  // The gold picture is the same for every unit, so it is set once here. The kit picture depends
  // on the unit shown, so only its image is handed to the panel.
  UpgradeFill(*goldIcon, engine::Color::White())->SetSprite(ResourceUtility::GetCurrencyIcon(ECurrencyType::Gold));
  panel->_goldCostText = UITemplates::Label(*upgradeRoot, "GoldCostText", {300.0f, 64.0f}, {-160.0f, -520.0f}, 38.0f);
  engine::GameObject* kitIcon = UITemplates::Element(*upgradeRoot, "KitIcon", {72.0f, 72.0f}, {60.0f, -520.0f});
  panel->_kitIcon = UpgradeFill(*kitIcon, engine::Color::White());
  panel->_kitCostText = UITemplates::Label(*upgradeRoot, "KitCostText", {300.0f, 64.0f}, {250.0f, -520.0f}, 38.0f);
  panel->_upgradeButton = UpgradeButton(*upgradeRoot, "UpgradeButton", {420.0f, 120.0f}, {120.0f, -680.0f}, UPGRADE_ACCENT_COLOR,
                                         LocalizationManager::GetLocalizedText("ui_upgrade"));
  panel->_cardInfoButton = UpgradeButton(*upgradeRoot, "CardInfoButton", {260.0f, 120.0f}, {-250.0f, -680.0f}, UPGRADE_BUTTON_COLOR,
                                          LocalizationManager::GetLocalizedText("unit_upgrade_cards"));
  // The panel's own way to the unit's skins, beside the portrait; in this popup the skin tab takes
  // its place, so the panel hides it when it is set up.
  panel->_unitSkinButton = UpgradeButton(*upgradeRoot, "UnitSkinButton", {200.0f, 90.0f}, {300.0f, 500.0f}, UPGRADE_BUTTON_COLOR,
                                          LocalizationManager::GetLocalizedText("unit_skin_tab"));
  // Both effect objects are plain holders that start inactive. This one is centred on the
  // portrait, and the later one copies the upgrade button's size and position, so a change to the
  // button's rectangle must be repeated there.
  engine::GameObject* effect = UITemplates::Element(*upgradeRoot, "UnitUpgradeEffect", {300.0f, 300.0f}, {0.0f, 500.0f});
  effect->SetActive(false);
  panel->_unitUpgradeEffect = effect;
  engine::GameObject* buttonEffect = UITemplates::Element(*upgradeRoot, "UpgradeButtonEffect", {420.0f, 120.0f}, {120.0f, -680.0f});
  buttonEffect->SetActive(false);
  panel->_upgradeButtonEffect = buttonEffect;
}

// A rank heading holds only the rank's icon; its component gives the card list access to the image
// so the icon can be set for each rank.
void BuildUpgradeRankTitle(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({800.0f, 90.0f});
  auto* title = root.AddComponent<UnitCardInfoRankTitle>();
  engine::GameObject* icon = UITemplates::Element(root, "RankIcon", {80.0f, 80.0f});
  title->_rankIcon = UpgradeFill(*icon, engine::Color::White());
}

// A block lays its cards out in a grid: three cells take 3 * 240 + 2 * 10 = 740 of the 800 width,
// and a fourth would need 990. The 330 height covers a single row of 320, whereas two rows need
// 650.
void BuildUpgradeRankBlock(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({800.0f, 330.0f});
  auto* grid = root.AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {240.0f, 320.0f};
  grid->spacing = {10.0f, 10.0f};
  grid->childAlignment = engine::Alignment::Top;
}

// Builds the scrolling card list of a unit. The screen gets an empty container and three templates
// (title, block and card) and composes the ranks from them, so nothing in this layout depends on
// how many ranks or cards there are.
void BuildUnitCardInfoUI(engine::GameObject& root) {
  root.SetName("UnitCardInfoUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  UpgradeDim(root);
  engine::GameObject* body = UITemplates::Element(root, "MainPanel", {UiStyle::DIALOG_WIDTH, 1900.0f});
  UpgradeFill(*body, UPGRADE_PANEL_COLOR, true);
  auto* screen = root.AddComponent<UnitCardInfoUI>();
  screen->_mainPanel = body;
  screen->_unitNameText = UITemplates::Label(*body, "UnitNameText", {600.0f, 70.0f}, {0.0f, 880.0f}, 52.0f);
  screen->_unitLevelText = UITemplates::Label(*body, "UnitLevelText", {300.0f, 60.0f}, {0.0f, 810.0f}, 40.0f);
  screen->_closeButton = UpgradeButton(*body, "CloseButton", {90.0f, 90.0f}, {}, UPGRADE_SLOT_COLOR, "X");
  UITemplates::CornerCloseButton(*screen->_closeButton, {UiStyle::DIALOG_WIDTH, 1900.0f});
  engine::GameObject* view = UITemplates::Element(*body, "ScrollView", {860.0f, 1650.0f}, {0.0f, -80.0f});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  view->AddComponent<engine::RectMask2D>();  // what scrolls past the viewport is cut off
  // The list is a child of the masked view, which makes the view its viewport and clips it. It
  // starts at the viewport's own size, so there is nothing to scroll until the content becomes
  // taller than 1650.
  engine::Transform* content = UpgradeVerticalList(*view, "RankContainer", {860.0f, 1650.0f}, {});
  scroll->SetViewport(view->GetComponent<engine::RectTransform>());
  scroll->SetContent(content->GetComponent<engine::RectTransform>());
  screen->_scrollRect = scroll;
  screen->_rankContainer = content;
  screen->_rankTitlePrefab = engine::Templates::Find(UpgradeScreenTemplates::RANK_TITLE_PATH);
  screen->_rankBlockPrefab = engine::Templates::Find(UpgradeScreenTemplates::RANK_BLOCK_PATH);
  // The card template belongs to UnitWidgetTemplates, which is why RegisterAll calls that class
  // first.
  screen->_unitCardItemPrefab = engine::Templates::Find(UnitWidgetTemplates::UNIT_CARD_ITEM_PATH);
}

// Builds the hero popup: three panels of equal size stacked in the body, one for each tab, with
// the tab row along the foot and a currency bar of its own at the top of the screen. Only the
// upgrade panel is laid out here; the two skin panels host templates from SkinScreenTemplates.
void BuildHeroUpgradeUI(engine::GameObject& root) {
  root.SetName("HeroUpgradeUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  UpgradeDim(root);
  engine::GameObject* body = UITemplates::Element(root, "MainPanel", {UiStyle::DIALOG_WIDTH, 1900.0f});
  UpgradeFill(*body, UPGRADE_PANEL_COLOR, true);
  auto* screen = root.AddComponent<HeroUpgradeUI>();
  screen->_mainPanel = body;
  screen->_closeButton = UpgradeButton(*body, "CloseButton", {90.0f, 90.0f}, {}, UPGRADE_SLOT_COLOR, "X");
  UITemplates::CornerCloseButton(*screen->_closeButton, {UiStyle::DIALOG_WIDTH, 1900.0f});
  screen->_cardInfoButton = UpgradeButton(*body, "CardInfoButton", {220.0f, 90.0f}, {-340.0f, 880.0f}, UPGRADE_BUTTON_COLOR, LocalizationManager::GetLocalizedText("unit_upgrade_cards"));
  screen->_statInfoButton = UpgradeButton(*body, "StatInfoButton", {220.0f, 90.0f}, {-100.0f, 880.0f}, UPGRADE_BUTTON_COLOR, LocalizationManager::GetLocalizedText("vordan_stats_button"));
  // Gold, gems and the Marine's kits (the screen binds the three when it starts) on the screen's
  // own top bar, laid over the lobby's player bar: the top of the screen reads as one whole bar
  // of the balances this screen spends, not as the lobby's bar with its balances left out.
  engine::GameObject* top = UITemplates::Element(root, "TopBar", LobbyTemplates::PLAYER_BAR_SIZE, {0.0f, LobbyTemplates::PLAYER_BAR_Y});
  top->AddComponent<SafeAreaPadding>();
  // The bar hangs on the root and not on the dialog body, so it follows the screen's top. Its
  // opaque fill takes raycasts, so taps there do not reach the lobby's bar underneath.
  UpgradeFill(*top, UPGRADE_PANEL_COLOR, true);
  screen->_topCurrencyBox = WidgetTemplates::CurrencyBar(*top, {0.0f, 0.0f});
  // Each balance reads right after its currency's icon, as the lobby's bar reads them.
  for (const auto& slot : screen->_topCurrencyBox->_slots)
    if (slot && slot->_amountText) slot->_amountText->SetAlignment(engine::TextAlignment::Left);
  // The three tabs are centred at -310, 0 and 310 and are 300 wide, which leaves 10 between them.
  // Their captions are built empty, and the button, image and text of tab i go into the same index
  // of three arrays, so these must stay in step.
  for (int32_t i = 0; i < 3; ++i) {
    engine::Button* tab = UITemplates::Tab(UpgradeButton(*body, "TabButton" + std::to_string(i), {300.0f, 90.0f},
                                        {-310.0f + 310.0f * static_cast<float>(i), -880.0f}, UPGRADE_BUTTON_COLOR, ""));
    screen->_tabButtons[static_cast<size_t>(i)] = tab;
    screen->_tabButtonImages[static_cast<size_t>(i)] = tab->GetComponent<engine::Image>();
    screen->_tabButtonTexts[static_cast<size_t>(i)] = tab->GetComponentInChildren<engine::Text>(true);
    // The strip under the caption takes the tab's inner-image colour.
    engine::GameObject* strip = UITemplates::Element(*tab->gameObject(), "TabUnderline", {240.0f, 8.0f}, {0.0f, -34.0f});
    UpgradeFill(*strip, UPGRADE_ACCENT_COLOR);
  }
  engine::GameObject* panel = UITemplates::Element(*body, "HeroUpgradePanel", {940.0f, 1600.0f});
  screen->_heroUpgradePanel = panel;
  screen->_heroSkinPanel = UITemplates::Element(*body, "HeroSkinPanel", {940.0f, 1600.0f});
  screen->_weaponSkinPanel = UITemplates::Element(*body, "WeaponSkinPanel", {940.0f, 1600.0f});
  // The skin tabs' own layouts fill their panels (absent when the skin screens are not registered).
  if (engine::GameObject* tab = engine::Object::Instantiate(SkinScreenTemplates::HERO_SKIN_TAB_PATH, screen->_heroSkinPanel->transform()))
    screen->_heroSkinUI = tab->GetComponent<HeroSkinUI>();
  if (engine::GameObject* tab =
          engine::Object::Instantiate(SkinScreenTemplates::WEAPON_SKIN_TAB_PATH, screen->_weaponSkinPanel->transform()))
    screen->_weaponSkinUI = tab->GetComponent<WeaponSkinUI>();
  // The skin panels start hidden, so the upgrade panel is the one in view until another tab is
  // chosen.
  screen->_heroSkinPanel->SetActive(false);
  screen->_weaponSkinPanel->SetActive(false);
  engine::GameObject* currentIcon = UITemplates::Element(*panel, "CurrentRankIcon", {160.0f, 160.0f}, {-250.0f, 620.0f});
  screen->_currentRankIcon = UpgradeFill(*currentIcon, engine::Color::White());
  engine::GameObject* frame = UITemplates::Element(*panel, "CurrentRankFrame", {200.0f, 200.0f}, {-250.0f, 620.0f});
  screen->_currentRankFrame = UpgradeFill(*frame, {1.0f, 1.0f, 1.0f, 0.2f});
  screen->_currentRankNameText = UITemplates::Label(*panel, "CurrentRankNameText", {360.0f, 60.0f}, {-250.0f, 500.0f}, 40.0f);
  engine::GameObject* nextIcon = UITemplates::Element(*panel, "NextRankIcon", {160.0f, 160.0f}, {250.0f, 620.0f});
  screen->_nextRankIcon = UpgradeFill(*nextIcon, engine::Color::White());
  screen->_nextRankNameText = UITemplates::Label(*panel, "NextRankNameText", {360.0f, 60.0f}, {250.0f, 500.0f}, 40.0f);
  // The Marine between the two ranks, in its worn skins: the figure under its skin display, the
  // weapon picture over its hands once a weapon skin is worn.
  engine::GameObject* display = UITemplates::Element(*panel, "HeroSkinDisplay", {240.0f, 240.0f}, {0.0f, 620.0f});
  // The skin display component sits on the parent, with the figure and the weapon as its children,
  // so moving or hiding this one object carries both along. At 240 wide it spans -120 to 120 and
  // clears the current rank's frame, which ends at -150.
  display->AddComponent<UIHeroSkinDisplay>();
  engine::GameObject* figure = UITemplates::Element(*display, "HeroSkinAnim", {240.0f, 240.0f});
  UpgradeFill(*figure, engine::Color::White());
  screen->_heroSkinAnim = HeroFigure::Dress(*figure);
  engine::GameObject* weapon = UITemplates::Element(*display, "HeroSkinWeapon", {120.0f, 60.0f}, {60.0f, -50.0f});
  screen->_heroSkinWeapon = UpgradeFill(*weapon, engine::Color::White());
  screen->_heroSkinWeapon->SetPreserveAspect(true);
  // Only the image component is disabled, not its object, so the weapon shows as soon as the image
  // is enabled again. Until then no blank white rectangle covers the figure's hands.
  screen->_heroSkinWeapon->SetEnabled(false);
  engine::GameObject* progress = UITemplates::Element(*panel, "PromotionProgressSlider", {800.0f, 40.0f}, {0.0f, 420.0f});
  UpgradeFill(*progress, {0.2f, 0.2f, 0.25f, 1.0f});
  engine::GameObject* progressFill = engine::CreateUIObject("Fill", progress->transform());
  progressFill->GetComponent<engine::RectTransform>()->Stretch();
  UpgradeFill(*progressFill, UPGRADE_ACCENT_COLOR);
  auto* slider = progress->AddComponent<engine::Slider>();
  slider->SetInteractable(false);
  slider->SetFillRect(progressFill->GetComponent<engine::RectTransform>());
  screen->_promotionProgressSlider = slider;
  screen->_currentUpgradeCountText = UITemplates::Label(*panel, "CurrentUpgradeCountText", {200.0f, 50.0f}, {-300.0f, 360.0f}, 32.0f);
  screen->_nextRequiredUpgradeCountText =
      UITemplates::Label(*panel, "NextRequiredUpgradeCountText", {300.0f, 50.0f}, {300.0f, 360.0f}, 32.0f);
  // Between the two counts under the bar, what they count: the upgrades made toward the next rank.
  engine::Text* countsCaption = UITemplates::Label(*panel, "NextRequiredUpgradeCountCaption", {440.0f, 50.0f}, {0.0f, 360.0f}, 36.0f);
  countsCaption->SetText(LocalizationManager::GetLocalizedText("hero_upgrade_next_rank_caption"));
  // The caption's length changes with the language while its box stays 440 wide, so best fit is
  // allowed to reduce the text from 36 towards 24.
  countsCaption->SetBestFit(true, 24.0f);
  for (int32_t i = 0; i < HeroUpgradeUI::OPTION_COUNT; ++i) {
    const auto at = static_cast<size_t>(i);
    // The options stand 300 apart and are 260 high, which leaves 40 between them: centres at 180,
    // -120, -420 and so on. The panel ends at -800, so a fourth option, centred at -720, would
    // reach -850 and run past it.
    const float y = 180.0f - 300.0f * static_cast<float>(i);
    engine::Button* option = UpgradeButton(*panel, "UpgradeOption" + std::to_string(i), {860.0f, 260.0f}, {0.0f, y},
                                           UPGRADE_SLOT_COLOR, "");
    engine::GameObject& go = *option->gameObject();
    screen->_upgradeOptionButtons[at] = option;
    // The background is the option button's own image, so changing its sprite or colour changes
    // the button's plate and needs no extra layer.
    screen->_upgradeOptionBackgrounds[at] = go.GetComponent<engine::Image>();
    engine::GameObject* icon = UITemplates::Element(go, "Icon", {120.0f, 120.0f}, {-340.0f, 30.0f});
    screen->_upgradeOptionIcons[at] = UpgradeFill(*icon, engine::Color::White());
    screen->_upgradeOptionNames[at] = UITemplates::Label(go, "NameText", {400.0f, 56.0f}, {-40.0f, 70.0f}, 36.0f);
    screen->_upgradeOptionValues[at] = UITemplates::Label(go, "ValueText", {200.0f, 56.0f}, {300.0f, 70.0f}, 36.0f);
    // Both cost texts hang on one box, so the screen can take the whole price line away by hiding
    // a single object, leaving the name, value and count in place.
    engine::GameObject* box = UITemplates::Element(go, "PriceRow", {600.0f, 60.0f}, {60.0f, -40.0f});
    screen->_upgradeBottomBox[at] = box;
    screen->_upgradeOptionGoldCosts[at] = UITemplates::Label(*box, "GoldCostText", {280.0f, 56.0f}, {-150.0f, 0.0f}, 32.0f);
    screen->_upgradeOptionKitCosts[at] = UITemplates::Label(*box, "KitCostText", {280.0f, 56.0f}, {150.0f, 0.0f}, 32.0f);
    screen->_upgradeOptionCounts[at] = UITemplates::Label(go, "CountText", {200.0f, 50.0f}, {-340.0f, -90.0f}, 30.0f);
    // Two separate holders cover the option card, and both start inactive. They are kept in
    // different arrays so that the screen can show one without the other.
    engine::GameObject* affordable = UITemplates::Element(go, "EnhanceEffect", {860.0f, 260.0f});
    affordable->SetActive(false);
    screen->_enhanceEffectGO[at] = affordable;
    engine::GameObject* effect = UITemplates::Element(go, "UpgradeOptionEffect", {860.0f, 260.0f});
    effect->SetActive(false);
    screen->_upgradeOptionEffects[at] = effect;
  }
  screen->_normalSprite = ResourceUtility::LoadSprite(HERO_OPTION_NORMAL_SPRITE);
  screen->_maxUpgradeSprite = ResourceUtility::LoadSprite(HERO_OPTION_MAX_SPRITE);
  engine::GameObject* heroEffect = UITemplates::Element(*panel, "HeroUpgradeEffect", {400.0f, 400.0f}, {0.0f, 620.0f});
  heroEffect->SetActive(false);
  screen->_heroUpgradeEffect = heroEffect;
}

// Tells the tab bar whether a panel is the unit upgrade screen by its runtime type. A null panel
// gives false, because dynamic_cast of a null pointer yields null.
bool IsUnitUpgradeTabPanel(const UIBase* panel) { return dynamic_cast<const UnitUpgradeUI*>(panel) != nullptr; }

}  // namespace

// The order runs from the parts to the screens: first the shared widget, stat and skin templates,
// then this class's own row templates, then the screens whose builders look those up by path. A
// new row template belongs above the screens that use it, and its path must match the one passed
// to Templates::Find.
void UpgradeScreenTemplates::RegisterAll() {
  UnitWidgetTemplates::RegisterAll();
  StatPanelTemplates::RegisterAll();
  // The hero upgrade screen hosts the skin tabs.
  SkinScreenTemplates::RegisterAll();
  UITemplates::RegisterOnce(PARAMETER_ITEM_PATH, BuildUpgradeParameterRow);
  UITemplates::RegisterOnce(CARD_UNLOCK_ITEM_PATH, BuildUpgradeCardUnlockRow);
  UITemplates::RegisterOnce(RANK_TITLE_PATH, BuildUpgradeRankTitle);
  UITemplates::RegisterOnce(RANK_BLOCK_PATH, BuildUpgradeRankBlock);
  UITemplates::RegisterScreenOnce<UnitUpgradeUI>(BuildUnitUpgradeUI);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<UnitUpgradeDetailPopupUI>(), BuildUnitUpgradeDetailPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<UnitCardInfoUI>(), BuildUnitCardInfoUI);
  UITemplates::RegisterScreenOnce<HeroUpgradeUI>(BuildHeroUpgradeUI);
  // Ties the UnitUpgrade tab to its panel through the predicate, so the tab bar can recognise the
  // screen without knowing its class.
  BottomTabHUD::RegisterPanelTab(EBottomTabType::UnitUpgrade, IsUnitUpgradeTabPanel);
}

}  // namespace game
