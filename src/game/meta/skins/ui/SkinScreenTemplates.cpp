/*
 * Builds the object trees of the skin screens in code and registers them as templates: icons, list
 * rows, popups and the hero and weapon tabs. A builder receives a root object, adds elements and a
 * component, and stores the elements in the component's fields. RegisterAll ties builders to
 * paths, and builders that need a row or icon template look it up by path. The public Build
 * methods instead build straight into a given parent. Positions passed to the element helpers are
 * offsets from the parent's middle with y upwards, and later siblings are drawn over earlier ones.
 */
#include "game/meta/skins/ui/SkinScreenTemplates.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "game/meta/skins/SkinBoxDetailPopupUI.h"
#include "game/meta/skins/SkinBoxItemDisplayComponent.h"
#include "game/meta/equipment/EquipmentFilterButtons.h"
#include "game/meta/equipment/ui/EquipmentTemplateParts.h"
#include "game/meta/skins/ui/hero/HeroSkinDetailPopup.h"
#include "game/meta/skins/ui/hero/HeroSkinIconUI.h"
#include "game/meta/skins/ui/hero/HeroSkinRankUpPopup.h"
#include "game/meta/skins/ui/hero/HeroSkinUI.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/meta/skins/ui/SkillEquipPopup.h"
#include "game/meta/skins/ui/SkinEffectOverviewPopup.h"
#include "game/meta/skins/ui/SkinSelectionSimpleItemUI.h"
#include "game/meta/skins/ui/SkinTabLayout.h"
#include "game/meta/skins/ui/SkinTabRankUpPopup.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/skins/ui/unit/UnitSkinDetailPanel.h"
#include "game/meta/skins/ui/unit/UnitSkinDetailPopup.h"
#include "game/meta/skins/ui/unit/UnitSkinIconUI.h"
#include "game/meta/skins/ui/unit/UnitSkinRankUpPopupUI.h"
#include "game/meta/skins/ui/weapon/WeaponSkinDetailPopup.h"
#include "game/meta/skins/ui/weapon/WeaponSkinIconUI.h"
#include "game/meta/skins/ui/weapon/WeaponSkinRankUpPopup.h"
#include "game/meta/skins/ui/weapon/WeaponSkinUI.h"
#include "game/ui/widgets/SimpleStatItem.h"
#include "game/meta/skins/ui/SkillItemUI.h"
#include "game/meta/skins/ui/SkillSlotUI.h"
#include "game/meta/skins/ui/unit/UnitSkinSkillEquipPanelUI.h"
#include "game/meta/skins/ui/unit/UnitSkinSkillItemUI.h"
#include "game/meta/skins/ui/unit/UnitSkinSkillSlotUI.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/items/HeroFigure.h"
#include "game/ui/widgets/items/RarityLabelComponent.h"
#include "game/ui/widgets/SimpleTooltip.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"
#include "engine/render/Animator.h"

namespace game {

namespace {

using engine::Vector2;
using namespace equipment_templates;  // NOLINT(google-build-using-namespace)

// The unit skin page's margin inside its edges, and the width of the buttons at its right.
constexpr float UNIT_PAGE_MARGIN = 20.0f;
constexpr float UNIT_PAGE_BUTTON_WIDTH = 280.0f;
// BuildUnitSkinDetailPanel works from the page's right edge inwards: margin, skills button, gap,
// then this effects button. Changing one of these values shifts what lies further left.
constexpr float UNIT_EFFECTS_BUTTON_WIDTH = 200.0f;
// Clear space between the skills button and the effects button.
constexpr float UNIT_PAGE_GAP = 24.0f;

void BuildSkinSkillItem(engine::GameObject& root) {
  root.SetName("SkillItemUI");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 120.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, ROW_COLOR, true));
  auto* item = root.AddComponent<SkillItemUI>();
  // The row reaches from -450 to 450. The icon spans -438 to -342, 12 inside the left edge, and
  // the buttons span 285 to 435, 15 inside the right edge.
  item->skillIcon = ImageAt(root, "SkillIcon", {96.0f, 96.0f}, {-390.0f, 0.0f});
  item->skillLevelText = UITemplates::Label(root, "SkillLevelText", {120.0f, 40.0f}, {-270.0f, 30.0f}, 24.0f);
  item->skillDescriptionText = UITemplates::Label(root, "SkillDescriptionText", {480.0f, 80.0f}, {20.0f, -10.0f}, 22.0f);
  item->equippedOverlay = Mark(root, "EquippedOverlay", {900.0f, 120.0f}, {}, {1.0f, 0.85f, 0.2f, 0.15f});
  item->equipButton = UITemplates::LabelledButton(root, "EquipButton", {150.0f, 70.0f}, {360.0f, 0.0f}, BUTTON_COLOR, "Equip", 24.0f);
  item->unequipButton = UITemplates::LabelledButton(root, "UnequipButton", {150.0f, 70.0f}, {360.0f, 0.0f}, ACCENT_COLOR, "Unequip", 24.0f);
  // Both buttons have the same place and size. One starts hidden so that they do not lie on top of
  // each other before the item is first filled.
  item->unequipButton->gameObject()->SetActive(false);
}

// A strip of unit filter buttons at `position` on the panel, one per unit but the Vordan.
void AddUnitFilterButtons(UnitFilterRow& row, engine::GameObject& panel, Vector2 position);

void BuildSkillEquipPopup(engine::GameObject& root) {
  root.SetName("SkillEquipPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  // The background is created before the panel so that it lies behind it; as the second close
  // button it takes the taps beside the panel.
  engine::Button* background = Background(root);
  engine::GameObject* panel = UITemplates::Element(root, "PanelContainer", {1000.0f, 1500.0f});
  UITemplates::Fill(*panel, PANEL_COLOR, true);
  auto* popup = root.AddComponent<SkillEquipPopup>();
  popup->uiPosition = eUIPosition::Popup;
  popup->_panelContainer = panel;
  popup->_closeButton = UITemplates::LabelledButton(*panel, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X");
  // This size repeats the panel's own. If the panel is resized, change it here too, or the button
  // no longer sits in the corner.
  UITemplates::CornerCloseButton(*popup->_closeButton, {1000.0f, 1500.0f});
  popup->_closeButton2 = background;
  background->gameObject()->SetName("CloseButton2");
  // The slots stand 280 apart: slot 0 at -280, slot 1 at 0, slot 2 at 280. At a width of 200 that
  // leaves 80 between them, and three slots are centred; a longer array would run off to the
  // right.
  for (size_t i = 0; i < popup->_skillSlots.size(); ++i)
    popup->_skillSlots[i] = SkinScreenTemplates::BuildSkillSlot(*panel, "SkillSlotUI_" + std::to_string(i),
                                                                {-280.0f + 280.0f * static_cast<float>(i), 520.0f});
  popup->_unitFilterAllButton =
      UITemplates::LabelledButton(*panel, "UnitFilterAllButton", {140.0f, 60.0f}, {-400.0f, 360.0f}, BUTTON_COLOR, "All", 24.0f);
  // "All" spans -470 to -330 and the strip, 780 wide around 80, spans -310 to 470. That leaves 20
  // between them and equal margins at the panel's sides.
  AddUnitFilterButtons(*popup, *panel, {80.0f, 360.0f});
  const SkinTabLayout::SkillList list = SkinTabLayout::BuildSkillList(*panel, 1000.0f, -200.0f);
  popup->_skillListContainer = list.list;
  popup->_skillListScrollRect = list.scroll;
  // The popup keeps the template and not a finished row. The path is registered in RegisterAll
  // ahead of this popup's own.
  popup->_skillItemPrefab = engine::Templates::Find(SkinScreenTemplates::SKILL_ITEM_PATH);
}

void BuildUnitSkinSkillItem(engine::GameObject& root) {
  const SkinTabLayout::SkillRow row = SkinTabLayout::BuildSkillRow(root, "UnitSkinSkillItemUI", "UnitIcon");
  auto* item = root.AddComponent<UnitSkinSkillItemUI>();
  SkinTabLayout::Wire(*item, row);
  // The unit's picture is the one reference set by hand here, next to the shared Wire call.
  item->_unitIcon = row.icon;
}

// One unit filter per hero that can wear a skin, in a row beside "All"; the screen shows only
// those of the units whose skills it lists.
void AddUnitFilterButtons(UnitFilterRow& row, engine::GameObject& panel, Vector2 position) {
  const auto button = engine::Templates::Find(UITemplates::ScreenPath<UnitFilterButton>());
  // Without the button template no strip is made and the row's list stays empty; the "All" button,
  // built by the caller, is still there.
  if (!button) return;
  // Buttons of 60 with gaps of 5 take 65 each, so twelve fit into 780 (12 * 60 + 11 * 5 = 775). A
  // thirteenth would need 840 and stick out.
  engine::GameObject* strip = UITemplates::Element(panel, "UnitFilterButtons", {780.0f, 60.0f}, position);
  auto* layout = strip->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 5.0f;
  layout->childAlignment = engine::Alignment::Left;
  // Size control and forced expansion are off, so the group places the buttons but leaves them the
  // 60 by 56 set below, packed from the left.
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  // The enum's values drive the strip, so a unit added to EUnitType gets a button without a change
  // here; None and Vordan are left out.
  for (EUnitType unit : engine::EnumValues<EUnitType>()) {
    if (unit == EUnitType::Vordan || unit == EUnitType::None) continue;
    engine::GameObject* object = engine::Object::Instantiate(*button, strip->transform());
    auto* filter = object != nullptr ? object->GetComponent<UnitFilterButton>() : nullptr;
    if (filter == nullptr) continue;
    object->SetName("UnitFilterButton_" + engine::EnumToString(unit));
    if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({60.0f, 56.0f});
    // The unit is stored beside its button so that the screen can find the button by unit. Entries
    // are appended, so call this once per popup.
    row._unitFilterButtons.push_back({unit, engine::Ref<UnitFilterButton>(filter)});
  }
}

void BuildUnitSkinSkillEquipPanel(engine::GameObject& root) {
  // The shared layout comes first, because the slots and filters below are placed on the panel it
  // returns.
  const SkinTabLayout::SkillPanel layout = SkinTabLayout::BuildSkillPanel(root, "UnitSkinSkillEquipPanelUI", 1000.0f, -200.0f);
  auto* popup = root.AddComponent<UnitSkinSkillEquipPanelUI>();
  SkinTabLayout::Wire(*popup, layout);
  popup->_skillListScrollRect = layout.scroll;
  // The same 280 step as in BuildSkillEquipPopup, but these slots are 160 wide, which leaves 120
  // between neighbours.
  for (size_t i = 0; i < popup->_skillSlots.size(); ++i)
    popup->_skillSlots[i] = SkinScreenTemplates::BuildUnitSkinSkillSlot(*layout.panel, "UnitSkinSkillSlotUI_" + std::to_string(i),
                                                                        {-280.0f + 280.0f * static_cast<float>(i), 520.0f});
  popup->_unitFilterAllButton =
      UITemplates::LabelledButton(*layout.panel, "UnitFilterAllButton", {140.0f, 60.0f}, {-400.0f, 360.0f}, BUTTON_COLOR, "All", 24.0f);
  AddUnitFilterButtons(*popup, *layout.panel, {80.0f, 360.0f});
  // This popup lists its own row template, a different path from the one in BuildSkillEquipPopup.
  popup->_skillItemTemplate = engine::Templates::Find(SkinScreenTemplates::UNIT_SKILL_ITEM_PATH);
}

void BuildUnitSkinIcon(engine::GameObject& root) {
  const SkinTabLayout::Icon layout = SkinTabLayout::BuildIcon(root, "UnitSkinIconUI");
  auto* icon = root.AddComponent<UnitSkinIconUI>();
  SkinTabLayout::Wire(*icon, layout);
  // A plate as wide as the icon's frame, at the height of the stars, to set them off from the
  // picture.
  icon->_skinRankBGImage = ImageAt(root, "SkinRankBGImage", {SkinTabLayout::ICON_FRAME_SIDE, 44.0f},
                                   {0.0f, SkinTabLayout::ICON_STARS_Y}, ROW_COLOR);
  // A new element becomes the last child and would cover the stars. Index 0 puts the plate behind
  // all its siblings.
  icon->_skinRankBGImage->transform()->SetSiblingIndex(0);
}

void BuildUnitSkinRankUpPopup(engine::GameObject& root) {
  SkinTabLayout::RankUp layout = SkinTabLayout::BuildRankUp(root, "UnitSkinRankUpPopupUI");
  auto* popup = root.AddComponent<UnitSkinRankUpPopupUI>();
  // Wire takes the elements common to the rank-up popups. The frame and the four effect texts
  // belong to the unit popup's own class and are set here one by one.
  SkinTabLayout::Wire(*popup, layout);
  popup->skinBGImage = layout.rarityFrame;
  popup->_currentEffectValue1Text = layout.current.effect1;
  popup->_currentEffectValue2Text = layout.current.effect2;
  popup->_nextEffectValue1Text = layout.next.effect1;
  popup->_nextEffectValue2Text = layout.next.effect2;
}

void BuildSelectionItem(engine::GameObject& root) {
  root.SetName("SkinSelectionSimpleItemUI");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({680.0f, 110.0f});
  // Its height in a scrolling list of choices.
  auto* element = root.AddComponent<engine::LayoutElement>();
  // These repeat the root's size. A layout group that sizes its children reads the preferred
  // values, and one that does not leaves the size set above, so keep the two pairs equal.
  element->preferredWidth = 680.0f;
  element->preferredHeight = 110.0f;
  UITemplates::Fill(root, ROW_COLOR, true);
  auto* item = root.AddComponent<SkinSelectionSimpleItemUI>();
  auto* button = root.AddComponent<engine::Button>();
  // Fill has to come before this lookup, since the button takes the root's image as the graphic it
  // tints.
  button->SetTargetGraphic(root.GetComponent<engine::Image>());
  item->_button = button;
  // The background is 96 and the icon 80 around the same point, which leaves a border of 8 on each
  // side.
  item->_itemBg = ImageAt(root, "ItemBg", {96.0f, 96.0f}, {-280.0f, 0.0f});
  item->_itemIcon = ImageAt(root, "ItemIcon", {80.0f, 80.0f}, {-280.0f, 0.0f});
  // A button of its own on the icon, so a tap on the picture can be told apart from a tap on the
  // rest of the row.
  item->_iconButton = item->_itemIcon->gameObject()->AddComponent<engine::Button>();
  // This renames the icon's own object, so it can no longer be found under "ItemIcon".
  item->_iconButton->gameObject()->SetName("IconButton");
  item->_label = UITemplates::Label(root, "Label", {440.0f, 60.0f}, {40.0f, 0.0f}, 28.0f);
  // The label ends at 260 and the mark spans 280 to 320, so a long label does not run under the
  // mark.
  item->_selectedMark = Mark(root, "SelectedMark", {40.0f, 40.0f}, {300.0f, 0.0f}, MARK_COLOR);
}

void BuildStatLine(engine::GameObject& root) {
  root.SetName("SkinStatLine");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({700.0f, 60.0f});
  auto* item = root.AddComponent<SimpleStatItem>();
  // The name spans -340 to 80 and the value 100 to 340: 20 between them and 10 free at both ends
  // of the 700 wide line.
  item->_statNameText = UITemplates::Label(root, "StatNameText", {420.0f, 56.0f}, {-130.0f, 0.0f}, 28.0f);
  item->_statValueText = UITemplates::Label(root, "StatValueText", {240.0f, 56.0f}, {220.0f, 0.0f}, 28.0f);
}

void BuildEffectOverview(engine::GameObject& root) {
  root.SetName("SkinEffectOverviewPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  // Created before the body so that it stays behind it. It is also stored as the popup's
  // background button.
  engine::Button* background = Background(root);
  engine::GameObject* body = UITemplates::Element(root, "Body", {760.0f, 900.0f});
  UITemplates::Fill(*body, PANEL_COLOR, true);
  auto* popup = root.AddComponent<SkinEffectOverviewPopup>();
  popup->_backgroundButton = background;
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {760.0f, 900.0f});
  // The list reaches from 340 down to -420 in a body of plus and minus 450, which leaves 110 at
  // the top for the close button and 30 at the bottom.
  engine::GameObject* list = UITemplates::Element(*body, "StatContent", {720.0f, 760.0f}, {0.0f, -40.0f});
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  // Lines are 60 high, so eleven fit: 11 * 60 + 10 * 8 = 740 of 760. There is no scroll view here,
  // and a twelfth line would pass the list's end.
  layout->spacing = 8.0f;
  layout->childAlignment = engine::Alignment::Top;
  popup->_statContentParent = list->transform();
  // RegisterAll registers the stat line before this popup, so the path is known when it is looked
  // up.
  popup->_statItemPrefab = engine::Templates::Find(SkinScreenTemplates::STAT_LINE_PATH);
}

// The animated hero figure over a skin's picture: the figure widget with the animator below it.
// The hero preview: the figure widget with the animator below it, which the screen keeps.
engine::Animator* HeroSkinAnimator(engine::GameObject& parent, Vector2 size, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, "HeroSkinDisplay", size, position);
  engine::GameObject* body = UITemplates::Element(*go, "HeroFigure", size);
  engine::Animator* animator = HeroFigure::Dress(*body);
  // The widget goes on the object above the animator, because SkinScreenShared::FigureAbove
  // searches upwards from the animator. It is added once the figure is already in place below it.
  go->AddComponent<UIHeroSkinDisplay>();
  return animator;
}

// A detail popup's frame: the dim, a body and its close button.
template <class P>
P* DetailFrame(engine::GameObject& root, const std::string& name, engine::GameObject** bodyOut) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  // The dim goes in before the body and so lies behind it. Its button is not handed to the popup
  // here; the close button is the one stored.
  Background(root);
  engine::GameObject* body = UITemplates::Element(root, "Body", {UiStyle::DIALOG_WIDTH, 1100.0f});
  UITemplates::Fill(*body, PANEL_COLOR, true);
  // P must offer uiPosition and _closeButton, the two members this template sets. The rest is
  // filled in by the caller.
  auto* popup = root.AddComponent<P>();
  popup->uiPosition = eUIPosition::Popup;
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X");
  // The size must match the body above, as the corner is worked out from it.
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1100.0f});
  *bodyOut = body;
  // The body has been handed out through bodyOut, which must not be null. Callers need it as the
  // parent of everything they add.
  return popup;
}

// A detail popup's rarity label above its picture.
RarityLabelComponent* DetailRarityLabel(engine::GameObject& body) {
  // The label spans 338 to 382. That is just above a 220 picture frame centred at 220, whose top
  // is 330, and below the name, which starts at 392.
  engine::GameObject* rarity = UITemplates::Element(body, "RarityLabel", {200.0f, 44.0f}, {0.0f, 360.0f});
  auto* label = rarity->AddComponent<RarityLabelComponent>();
  engine::Image* frame = ImageAt(*rarity, "Frame", {200.0f, 44.0f}, {});
  // The label component gets both the frame image and the text, so they are created first.
  label->UseShippedGradeFrames(frame, UITemplates::Label(*rarity, "Text", {200.0f, 44.0f}, {}, 24.0f));
  return label;
}

void BuildHeroSkinDetail(engine::GameObject& root) {
  engine::GameObject* body = nullptr;
  auto* popup = DetailFrame<HeroSkinDetailPopup>(root, "HeroSkinDetailPopup", &body);
  popup->_skinNameText = UITemplates::Label(*body, "SkinNameText", {600.0f, 56.0f}, {0.0f, 420.0f}, 36.0f);
  popup->_skinNameText2 = UITemplates::Label(*body, "SkinNameText2", {600.0f, 40.0f}, {0.0f, 90.0f}, 26.0f);
  // The frame is 220 and the icon 200 around the same point, so 10 of the rarity frame shows all
  // round.
  popup->_skinRarityBackground = ImageAt(*body, "SkinRarityBackground", {220.0f, 220.0f}, {0.0f, 220.0f});
  popup->_skinIconImage = ImageAt(*body, "SkinIconImage", {200.0f, 200.0f}, {0.0f, 220.0f});
  // Same place and size as the icon, but added later, so the animated figure is drawn over the
  // still picture.
  popup->_heroAnim = HeroSkinAnimator(*body, {200.0f, 200.0f}, {0.0f, 220.0f});
  popup->_skillImage = ImageAt(*body, "SkillImage", {90.0f, 90.0f}, {-300.0f, 220.0f});
  popup->_rarityLabel = DetailRarityLabel(*body);
  popup->_weaponSKinImage = ImageAt(*body, "WeaponSkinImage", {140.0f, 140.0f}, {300.0f, 240.0f});
  // The button spans 115 to 165, directly below the weapon picture, which ends at 170.
  popup->_toggleWeaponPreviewButton =
      UITemplates::LabelledButton(*body, "ToggleWeaponPreviewButton", {140.0f, 50.0f}, {300.0f, 140.0f}, ROW_COLOR, "Set", 22.0f);
  // Descriptions span -360 to 60 and values 150 to 350. The second pair repeats these columns 60
  // lower, so both bonuses line up.
  popup->_criticalDamageBonusDesc = UITemplates::Label(*body, "CriticalDamageBonusDesc", {420.0f, 44.0f}, {-150.0f, 40.0f}, 26.0f);
  popup->_criticalDamageBonusValue = UITemplates::Label(*body, "CriticalDamageBonusValue", {200.0f, 44.0f}, {250.0f, 40.0f}, 26.0f);
  popup->_unitFinalDamageBonusDesc = UITemplates::Label(*body, "UnitFinalDamageBonusDesc", {420.0f, 44.0f}, {-150.0f, -20.0f}, 26.0f);
  popup->_unitFinalDamageBonusValue = UITemplates::Label(*body, "UnitFinalDamageBonusValue", {200.0f, 44.0f}, {250.0f, -20.0f}, 26.0f);
  popup->_skillLevelText = UITemplates::Label(*body, "SkillLevelText", {200.0f, 44.0f}, {-300.0f, -140.0f}, 26.0f);
  popup->_skillDescriptionText = UITemplates::Label(*body, "SkillDescriptionText", {760.0f, 160.0f}, {0.0f, -260.0f}, 24.0f);
}

void BuildWeaponSkinDetail(engine::GameObject& root) {
  engine::GameObject* body = nullptr;
  // DetailFrame sets body, so it must be called before any of the lines below.
  auto* popup = DetailFrame<WeaponSkinDetailPopup>(root, "WeaponSkinDetailPopup", &body);
  popup->_skinNameText = UITemplates::Label(*body, "SkinNameText", {600.0f, 56.0f}, {0.0f, 420.0f}, 36.0f);
  // The picture spans 80 to 320 and the damage row starts at 22, so nothing overlaps without the
  // second name line that the other detail popups have.
  popup->_weaponImage = ImageAt(*body, "WeaponImage", {240.0f, 240.0f}, {0.0f, 200.0f});
  popup->_heroDamageLabelText = UITemplates::Label(*body, "HeroDamageLabelText", {420.0f, 44.0f}, {-150.0f, 0.0f}, 26.0f);
  popup->_heroDamageValueText = UITemplates::Label(*body, "HeroDamageValueText", {200.0f, 44.0f}, {250.0f, 0.0f}, 26.0f);
  popup->_descriptionText = UITemplates::Label(*body, "DescriptionText", {760.0f, 200.0f}, {0.0f, -220.0f}, 24.0f);
}

void BuildUnitSkinDetail(engine::GameObject& root) {
  engine::GameObject* body = nullptr;
  auto* popup = DetailFrame<UnitSkinDetailPopup>(root, "UnitSkinDetailPopup", &body);
  popup->_skinNameText = UITemplates::Label(*body, "SkinNameText", {600.0f, 56.0f}, {0.0f, 420.0f}, 36.0f);
  // The second name spans 70 to 110 and touches the lower edge of the rarity frame, which is
  // centred at 220 and 220 high.
  popup->_skinNameText2 = UITemplates::Label(*body, "SkinNameText2", {600.0f, 40.0f}, {0.0f, 90.0f}, 26.0f);
  popup->_rarityLabel = DetailRarityLabel(*body);
  // The full figure stands beside the icon, from 200 to 400, well clear of the frame's right edge
  // at 110.
  popup->_skinFullBodyImage = ImageAt(*body, "SkinFullBodyImage", {200.0f, 200.0f}, {300.0f, 230.0f});
  popup->_skinRarityBackground = ImageAt(*body, "SkinRarityBackground", {220.0f, 220.0f}, {0.0f, 220.0f});
  popup->_skinIconImage = ImageAt(*body, "SkinIconImage", {200.0f, 200.0f}, {0.0f, 220.0f});
  popup->_skillImage = ImageAt(*body, "SkillImage", {90.0f, 90.0f}, {-300.0f, 220.0f});
  popup->_criticalDamageLabelText = UITemplates::Label(*body, "CriticalDamageLabelText", {420.0f, 44.0f}, {-150.0f, 40.0f}, 26.0f);
  popup->_criticalDamageValueText = UITemplates::Label(*body, "CriticalDamageValueText", {200.0f, 44.0f}, {250.0f, 40.0f}, 26.0f);
  popup->_raceDamageLabelText = UITemplates::Label(*body, "RaceDamageLabelText", {420.0f, 44.0f}, {-150.0f, -20.0f}, 26.0f);
  popup->_raceDamageValueText = UITemplates::Label(*body, "RaceDamageValueText", {200.0f, 44.0f}, {250.0f, -20.0f}, 26.0f);
  popup->_skillLevelText = UITemplates::Label(*body, "SkillLevelText", {200.0f, 44.0f}, {-300.0f, -140.0f}, 26.0f);
  popup->_skillDescriptionText = UITemplates::Label(*body, "SkillDescriptionText", {760.0f, 160.0f}, {0.0f, -260.0f}, 24.0f);
}

void BuildHeroSkinIcon(engine::GameObject& root) {
  root.SetName("HeroSkinIconUI");
  // The layout is built first and the component's fields are then set one by one;
  // BuildUnitSkinIcon leaves the same common parts to SkinTabLayout::Wire.
  const SkinTabLayout::Icon layout = SkinTabLayout::BuildIcon(root, "HeroSkinIconUI");
  auto* icon = root.AddComponent<HeroSkinIconUI>();
  icon->_skinRarityBGImage = layout.rarityFrame;
  icon->_skinRankBGImage = ImageAt(root, "SkinRankBGImage", {SkinTabLayout::ICON_FRAME_SIDE, 44.0f},
                                   {0.0f, SkinTabLayout::ICON_STARS_Y}, PANEL_COLOR);
  // Index 1 keeps the plate above the first child and behind the rest, stars included. The unit
  // icon uses index 0 and has it behind everything.
  icon->_skinRankBGImage->transform()->SetSiblingIndex(1);
  icon->_skinIconImage = layout.icon;
  icon->_iconButton = layout.button;
  icon->_selectedOverlay = layout.selected;
  icon->_unlockedOverlay = layout.locked;
  icon->_equippedOverlay = layout.equipped;
  icon->_rankStarsContainer = layout.stars;
  icon->_starFilledSprite = SkinTabLayout::StarSprite(true);
  icon->_starEmptySprite = SkinTabLayout::StarSprite(false);
}

// Where a tab's rank-up panel puts the parts both tabs' panels have, from the top down.
struct RankUpPanelLayout {
  // The other values are heights measured from the panel's middle, so they have to be adjusted
  // when this one changes.
  float panelHeight;
  // Both panels use half the panel height less 50: 450 for 1000 and 400 for 900. The 80 high
  // button then ends 10 below the top edge.
  float closeY;
  float iconY;
  float starsY;
  float costsY;
  // Both panels keep the 90 high button 75 above the bottom edge: -380 - 45 = -425 against -500,
  // and -330 - 45 = -375 against -450.
  float buttonY;
};

// A tab's rank-up panel up to its stars: the background (the second close button), the panel, the
// close button, the skin's frame and icon and both star rows. Returns the popup; `panel` is set.
template <class Popup>
Popup* BuildRankUpPanelTop(engine::GameObject& tab, const char* name, const RankUpPanelLayout& at, engine::GameObject*& panel) {
  // As large as the tab's root, so while it is shown the background covers the tab and catches
  // taps beside the panel.
  engine::GameObject* root = UITemplates::Element(tab, name, {1000.0f, 1400.0f});
  engine::Button* background = Background(*root);
  background->gameObject()->SetName("CloseButton2");
  panel = UITemplates::Element(*root, "PopupPanel", {860.0f, at.panelHeight});
  UITemplates::Fill(*panel, PANEL_COLOR, true);
  // The component sits on the outer element and not on the panel, so deactivating its object hides
  // the background together with the panel.
  auto* popup = root->AddComponent<Popup>();
  popup->popupPanel = panel->transform();
  popup->closeButton2 = background;
  popup->closeButton = UITemplates::LabelledButton(*panel, "CloseButton", {80.0f, 80.0f}, {370.0f, at.closeY}, ROW_COLOR, "X");
  // The frame is 200 and the icon 170, which leaves a border of 15. The frame is created first so
  // that the icon lies on it.
  popup->skinBGImage = ImageAt(*panel, "SkinBGImage", {200.0f, 200.0f}, {0.0f, at.iconY}, ROW_COLOR);
  popup->skinIcon = ImageAt(*panel, "SkinIcon", {170.0f, 170.0f}, {0.0f, at.iconY});
  // Current values stand at -210 and next ones at 210. The callers put their own rows into the
  // same two columns.
  popup->currentRankContainer = SkinTabLayout::BuildStars(*panel, "CurrentRankContainer", {-210.0f, at.starsY}, 40.0f);
  popup->nextRankContainer = SkinTabLayout::BuildStars(*panel, "NextRankContainer", {210.0f, at.starsY}, 40.0f);
  popup->starFilledSprite = SkinTabLayout::StarSprite(true);
  popup->starEmptySprite = SkinTabLayout::StarSprite(false);
  return popup;
}

// The rest of a tab's rank-up panel: the two cost slots with their marks and the rank-up button;
// the panel starts hidden.
void BuildRankUpPanelCosts(SkinTabRankUpPopup& popup, engine::GameObject& panel, const RankUpPanelLayout& at) {
  // The slots span -380 to -20 and 20 to 380, inside a panel that reaches 430 to each side. Each
  // has a container so that it can be switched as a whole.
  engine::GameObject* skinCost = UITemplates::Element(panel, "SkinCostContainer", {360.0f, 60.0f}, {-200.0f, at.costsY});
  popup.skinCostContainer = skinCost;
  popup.skinCostComponent = WidgetTemplates::CostSlot(*skinCost, "SkinCost", {300.0f, 50.0f}, {});
  // The mark covers the whole slot and is added after the cost, so its alpha of 0.2 tints the
  // price without hiding it.
  popup._costType1SelectedMark = Mark(*skinCost, "CostType1SelectedMark", {360.0f, 60.0f}, {}, {1.0f, 0.85f, 0.2f, 0.2f});
  engine::GameObject* materialCost = UITemplates::Element(panel, "MaterialCostContainer", {360.0f, 60.0f}, {200.0f, at.costsY});
  popup.materialCostContainer = materialCost;
  popup.materialCostComponent = WidgetTemplates::CostSlot(*materialCost, "MaterialCost", {300.0f, 50.0f}, {});
  popup._costType2SelectedMark = Mark(*materialCost, "CostType2SelectedMark", {360.0f, 60.0f}, {}, {1.0f, 0.85f, 0.2f, 0.2f});
  popup.rankUpButton = UITemplates::LabelledButton(panel, "RankUpButton", {300.0f, 90.0f}, {0.0f, at.buttonY}, ACCENT_COLOR, "Rank up", 28.0f);
  // Hidden as the last step, when the fields are filled. This is the outer element, so the
  // background goes with it.
  popup.gameObject()->SetActive(false);
}

// The tab's rank-up panel: a child object, hidden until the rank-up button shows it.
HeroSkinRankUpPopup* BuildHeroSkinRankUpPopup(engine::GameObject& tab) {
  static constexpr RankUpPanelLayout AT{1000.0f, 450.0f, 300.0f, 150.0f, -260.0f, -380.0f};
  engine::GameObject* panel = nullptr;
  // This sets panel, which the lines below dereference.
  auto* popup = BuildRankUpPanelTop<HeroSkinRankUpPopup>(tab, "HeroSkinRankUpPopup", AT, panel);
  popup->currentSkillIcon = ImageAt(*panel, "CurrentSkillIcon", {90.0f, 90.0f}, {-210.0f, 50.0f});
  popup->nextSkillIcon = ImageAt(*panel, "NextSkillIcon", {90.0f, 90.0f}, {210.0f, 50.0f});
  // The skill icons double as buttons that open the tooltips, so no extra elements are needed.
  popup->currentLevelTooltipButton = popup->currentSkillIcon->gameObject()->AddComponent<engine::Button>();
  popup->nextLevelTooltipButton = popup->nextSkillIcon->gameObject()->AddComponent<engine::Button>();
  popup->currentSkillLevelText = UITemplates::Label(*panel, "CurrentSkillLevelText", {160.0f, 40.0f}, {-210.0f, -20.0f}, 24.0f);
  popup->nextSkillLevelText = UITemplates::Label(*panel, "NextSkillLevelText", {160.0f, 40.0f}, {210.0f, -20.0f}, 24.0f);
  // Texts of 380 around -210 and 210 span -400 to -20 and 20 to 400, so the two columns stay 40
  // apart.
  popup->currentCritDamageText = UITemplates::Label(*panel, "CurrentCritDamageText", {380.0f, 40.0f}, {-210.0f, -90.0f}, 22.0f);
  popup->nextCritDamageText = UITemplates::Label(*panel, "NextCritDamageText", {380.0f, 40.0f}, {210.0f, -90.0f}, 22.0f);
  popup->currentUnitDamageText = UITemplates::Label(*panel, "CurrentUnitDamageText", {380.0f, 40.0f}, {-210.0f, -140.0f}, 22.0f);
  popup->nextUnitDamageText = UITemplates::Label(*panel, "NextUnitDamageText", {380.0f, 40.0f}, {210.0f, -140.0f}, 22.0f);
  // Makes one tooltip box. The text and its close button are written straight into the popup's
  // fields through the reference parameters, and the box itself is returned for the panel field.
  auto tooltip = [&](const std::string& name, Vector2 position, engine::Ref<engine::Text>& text, engine::Ref<engine::Button>& close) {
    engine::GameObject* box = UITemplates::Element(*panel, name, {400.0f, 200.0f}, position);
    UITemplates::Fill(*box, ROW_COLOR, true);
    text = UITemplates::Label(*box, "TooltipText", {380.0f, 150.0f}, {0.0f, 10.0f}, 22.0f);
    // The button ends at 195 and 95 in a box that reaches 200 and 100, so it sits 5 inside the
    // upper right corner.
    close = UITemplates::LabelledButton(*box, "TooltipCloseButton", {50.0f, 50.0f}, {170.0f, 70.0f}, PANEL_COLOR, "X");
    return box;
  };
  // The boxes span 80 to 280 in height, over the star rows at 150. They are created after the
  // stars so that they cover them.
  popup->currentLevelTooltipPanel =
      tooltip("CurrentLevelTooltipPanel", {-210.0f, 180.0f}, popup->currentLevelTooltipText, popup->_curTooltipCloseButton);
  popup->nextLevelTooltipPanel =
      tooltip("NextLevelTooltipPanel", {210.0f, 180.0f}, popup->nextLevelTooltipText, popup->_nextTooltipCloseButton);
  BuildRankUpPanelCosts(*popup, *panel, AT);
  return popup;
}

// The skin tabs' name and rank stars at the top.
template <class Tab>
void BuildTabTitle(engine::GameObject& root, Tab& tab) {
  // Tab may be any class with these four member names; HeroSkinUI and WeaponSkinUI have them, so
  // renaming one there breaks this template.
  tab._skinNameText = UITemplates::Label(root, "SkinNameText", {600.0f, 60.0f}, {0.0f, 640.0f}, 40.0f);
  tab._rankStarsContainer = SkinTabLayout::BuildStars(root, "RankStars", {0.0f, 570.0f}, 50.0f);
  tab._starFilledSprite = SkinTabLayout::StarSprite(true);
  tab._starEmptySprite = SkinTabLayout::StarSprite(false);
}

// The skin tabs' navigation arrows, equip button, unlock box (button and price) and rank-up box.
template <class Tab>
void BuildTabButtons(engine::GameObject& root, Tab& tab) {
  // At plus and minus 450 and 90 wide, the arrows end 5 inside the tab's edges at 500.
  tab._prevButton = UITemplates::LabelledButton(root, "PrevButton", {90.0f, 90.0f}, {-450.0f, 300.0f}, ROW_COLOR, "<");
  tab._nextButton = UITemplates::LabelledButton(root, "NextButton", {90.0f, 90.0f}, {450.0f, 300.0f}, ROW_COLOR, ">");
  // The caption is left empty, and the two faces from EquipFace are handed to the tab as sprites
  // for equipping and unequipping.
  tab._equipButton = UITemplates::LabelledButton(root, "EquipButton", {260.0f, 90.0f}, {0.0f, -120.0f}, BUTTON_COLOR, "", 28.0f);
  const SkinTabLayout::EquipFaces faces = SkinTabLayout::EquipFace(tab._equipButton.Get());
  tab._equipButtonSprite = faces.equip;
  tab._unequipButtonSprite = faces.unequip;
  // The unlock button lies 20 above the box's middle, at -140 + 20 = -120. That is exactly the
  // place and size of the equip button, so the tab must show just one of them at a time.
  engine::GameObject* unlockBox = UITemplates::Element(root, "UnlockButtonBox", {400.0f, 160.0f}, {0.0f, -140.0f});
  tab._unlockButtonBox = unlockBox;
  tab._unlockButton = UITemplates::LabelledButton(*unlockBox, "UnlockButton", {260.0f, 90.0f}, {0.0f, 20.0f}, ACCENT_COLOR, "Unlock", 28.0f);
  tab._unlockCostComponent = WidgetTemplates::CostSlot(*unlockBox, "UnlockCost", {260.0f, 50.0f}, {0.0f, -60.0f});
  // The box starts at 170 and the equip button ends at 130, so both can be shown side by side. The
  // button fills its box, which is switched as a whole.
  engine::GameObject* rankBox = UITemplates::Element(root, "RankupButtonBox", {260.0f, 90.0f}, {300.0f, -120.0f});
  tab._rankupButtonBox = rankBox;
  tab._rankUpButton = UITemplates::LabelledButton(*rankBox, "RankUpButton", {260.0f, 90.0f}, {}, ACCENT_COLOR, "Rank up", 28.0f);
}

// The limit-break box, hidden (the tabs never offer it).
template <class Tab>
void BuildTabLimitBreak(engine::GameObject& root, Tab& tab, Vector2 position) {
  // The position is a parameter because the tabs have different places free beside their equip
  // button.
  engine::GameObject* limitBox = UITemplates::Element(root, "LimitBreakButtonBox", {260.0f, 90.0f}, position);
  tab._limitBreakButtonBox = limitBox;
  tab._limitBreakButton = UITemplates::LabelledButton(*limitBox, "LimitBreakButton", {260.0f, 90.0f}, {}, ACCENT_COLOR, "Limit break", 28.0f);
  limitBox->SetActive(false);
}

// The grid of skin icons at the bottom, filled from the icon template at `iconPath`.
template <class Tab>
void BuildTabIconList(engine::GameObject& root, Tab& tab, const char* iconPath) {
  // The area spans -250 down to -650, below the unlock price and above the tab's lower edge at
  // -700.
  engine::GameObject* icons = UITemplates::Element(root, "SkinIconContainer", {960.0f, 400.0f}, {0.0f, -450.0f});
  auto* grid = icons->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = SkinTabLayout::ICON_CELL_SIZE;
  grid->spacing = {12.0f, 12.0f};
  tab._skinIconContainer = icons->transform();
  // The tab gets the template and not finished icons. RegisterAll registers both icon paths before
  // the tabs that use them.
  tab._skinIconPrefab = engine::Templates::Find(iconPath);
}

void BuildHeroSkinTab(engine::GameObject& root) {
  root.SetName("HeroSkinUI");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1000.0f, 1400.0f});
  // The component exists before its parts because the shared templates below write straight into
  // its fields.
  auto* tab = root.AddComponent<HeroSkinUI>();
  BuildTabTitle(root, *tab);
  tab->_skinImage = ImageAt(root, "SkinImage", {400.0f, 400.0f}, {0.0f, 300.0f});
  // The figure takes the picture's place and is added after it, so it is drawn on top.
  tab->_heroAnim = HeroSkinAnimator(root, {400.0f, 400.0f}, {0.0f, 300.0f});
  tab->_heroSkillImage = ImageAt(root, "HeroSkillImage", {90.0f, 90.0f}, {-400.0f, 300.0f});
  tab->_weaponSKinImage = ImageAt(root, "WeaponSkinImage", {160.0f, 160.0f}, {360.0f, 300.0f});
  tab->_criticalDamageBonusText = UITemplates::Label(root, "CriticalDamageBonusText", {420.0f, 44.0f}, {-150.0f, 60.0f}, 26.0f);
  tab->_criticalDamageBonusValue = UITemplates::Label(root, "CriticalDamageBonusValue", {200.0f, 44.0f}, {250.0f, 60.0f}, 26.0f);
  tab->_unitFinalDamageBonusText = UITemplates::Label(root, "UnitFinalDamageBonusText", {420.0f, 44.0f}, {-150.0f, 0.0f}, 26.0f);
  tab->_unitFinalDamageBonusValue = UITemplates::Label(root, "UnitFinalDamageBonusValue", {200.0f, 44.0f}, {250.0f, 0.0f}, 26.0f);
  BuildTabButtons(root, *tab);
  // This takes the left side at -300, so the limit-break box goes under the rank-up button at -220
  // instead.
  tab->_skillEquipButton = UITemplates::LabelledButton(root, "SkillEquipButton", {260.0f, 90.0f}, {-300.0f, -120.0f}, BUTTON_COLOR, "Skills", 28.0f);
  tab->_heroStatButton = UITemplates::LabelledButton(root, "HeroStatButton", {90.0f, 90.0f}, {450.0f, 640.0f}, ROW_COLOR, "i", 30.0f);
  BuildTabLimitBreak(root, *tab, {300.0f, -220.0f});
  tab->_toggleWeaponPreviewButton =
      UITemplates::LabelledButton(root, "ToggleWeaponPreviewButton", {160.0f, 56.0f}, {360.0f, 190.0f}, ROW_COLOR, "Set", 24.0f);
  tab->_tooltipButton = UITemplates::LabelledButton(root, "TooltipButton", {60.0f, 60.0f}, {-400.0f, 220.0f}, ROW_COLOR, "?", 26.0f);
  // Created after the values and buttons it overlaps, so the open tooltip is drawn over them.
  engine::GameObject* tip = UITemplates::Element(root, "SkillTooltip", {700.0f, 220.0f}, {0.0f, 120.0f});
  UITemplates::Fill(*tip, PANEL_COLOR, true);
  auto* tooltip = WidgetTemplates::Tooltip(*tip);
  tooltip->_tooltipText = UITemplates::Label(*tip, "TooltipText", {640.0f, 170.0f}, {0.0f, -10.0f}, 24.0f);
  tooltip->_closeButton = UITemplates::LabelledButton(*tip, "TooltipCloseButton", {56.0f, 56.0f}, {320.0f, 80.0f}, ROW_COLOR, "X", 24.0f);
  // Hidden once its parts are in place; the tab keeps the reference so that it can show it.
  tip->SetActive(false);
  tab->_toolTipUI = tooltip;
  BuildTabIconList(root, *tab, SkinScreenTemplates::HERO_SKIN_ICON_PATH);
  // Built last so that, as the last child, the panel and its background cover the whole tab.
  tab->_rankUpPopup = BuildHeroSkinRankUpPopup(root);
}

void BuildWeaponSkinIcon(engine::GameObject& root) {
  root.SetName("WeaponSkinIconUI");
  const SkinTabLayout::Icon layout = SkinTabLayout::BuildIcon(root, "WeaponSkinIconUI");
  auto* icon = root.AddComponent<WeaponSkinIconUI>();
  // The shared icon layout brings its own object names; these two are changed to match the weapon
  // icon's field names.
  layout.rarityFrame->gameObject()->SetName("BackgroundImage");
  layout.icon->gameObject()->SetName("IconImage");
  // The weapon icon has its own set of fields, so the layout is copied by hand, without the rank
  // plate that the hero and unit icons have.
  icon->backgroundImage = layout.rarityFrame;
  icon->iconImage = layout.icon;
  icon->button = layout.button;
  icon->selectedOverlay = layout.selected;
  icon->unlockedOverlay = layout.locked;
  icon->equippedOverlay = layout.equipped;
  icon->rankStarsContainer = layout.stars;
  icon->starFilledSprite = SkinTabLayout::StarSprite(true);
  icon->starEmptySprite = SkinTabLayout::StarSprite(false);
}

// The weapon tab's rank-up panel: a child object, hidden until the rank-up button shows it.
WeaponSkinRankUpPopup* BuildWeaponSkinRankUpPopup(engine::GameObject& tab) {
  // Weapons have no skill icons and one damage line, so the panel is 100 lower than the hero one
  // and its parts sit closer together.
  static constexpr RankUpPanelLayout AT{900.0f, 400.0f, 250.0f, 100.0f, -200.0f, -330.0f};
  engine::GameObject* panel = nullptr;
  auto* popup = BuildRankUpPanelTop<WeaponSkinRankUpPopup>(tab, "WeaponSkinRankUpPopup", AT, panel);
  // One row at 20 fills the space between the stars at 100 and the costs at -200.
  popup->currentDamageText = UITemplates::Label(*panel, "CurrentDamageText", {380.0f, 40.0f}, {-210.0f, 20.0f}, 22.0f);
  popup->nextDamageText = UITemplates::Label(*panel, "NextDamageText", {380.0f, 40.0f}, {210.0f, 20.0f}, 22.0f);
  BuildRankUpPanelCosts(*popup, *panel, AT);
  return popup;
}

void BuildWeaponSkinTab(engine::GameObject& root) {
  root.SetName("WeaponSkinUI");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1000.0f, 1400.0f});
  auto* tab = root.AddComponent<WeaponSkinUI>();
  BuildTabTitle(root, *tab);
  // The frame is 340 and the icon 300 around the same point, so 20 of the rarity frame shows on
  // each side.
  tab->_weaponRarityImage = ImageAt(root, "WeaponRarityImage", {340.0f, 340.0f}, {0.0f, 300.0f}, ROW_COLOR);
  tab->_weaponIconImage = ImageAt(root, "WeaponIconImage", {300.0f, 300.0f}, {0.0f, 300.0f});
  tab->_heroDamageBonusText = UITemplates::Label(root, "HeroDamageBonusText", {420.0f, 44.0f}, {-150.0f, 40.0f}, 26.0f);
  tab->_heroDamageBonusValue = UITemplates::Label(root, "HeroDamageBonusValue", {200.0f, 44.0f}, {250.0f, 40.0f}, 26.0f);
  BuildTabButtons(root, *tab);
  // This tab has no skills button, so the box can take the left place beside the equip button.
  BuildTabLimitBreak(root, *tab, {-300.0f, -120.0f});
  tab->_weaponStatButton = UITemplates::LabelledButton(root, "WeaponStatButton", {90.0f, 90.0f}, {450.0f, 640.0f}, ROW_COLOR, "i", 30.0f);
  BuildTabIconList(root, *tab, SkinScreenTemplates::WEAPON_SKIN_ICON_PATH);
  // As in the hero tab, built last so that it covers everything else in the tab.
  tab->_rankUpPopup = BuildWeaponSkinRankUpPopup(root);
}

}  // namespace

SkillSlotUI* SkinScreenTemplates::BuildSkillSlot(engine::GameObject& parent, const std::string& name, Vector2 position) {
  // The button's own object carries the slot component, so the whole 200 by 140 plate can be
  // tapped. Its caption stays empty because pictures fill it.
  engine::Button* button = UITemplates::TextButton(parent, name, {200.0f, 140.0f}, position, ROW_COLOR, "", 20.0f);
  engine::GameObject& go = *button->gameObject();
  auto* slot = go.AddComponent<SkillSlotUI>();
  slot->slotButton = button;
  slot->skillIcon = ImageAt(go, "SkillIcon", {90.0f, 90.0f}, {0.0f, 14.0f});
  // Same place and size as the skill icon, so an empty slot keeps its shape.
  slot->_emptyIndicator = Mark(go, "EmptyIndicator", {90.0f, 90.0f}, {0.0f, 14.0f}, {0.3f, 0.3f, 0.3f, 1.0f}, true);
  // The two pips span -30 to -6 and 6 to 30, and end 6 above the slot's lower edge at -70.
  slot->_indicator1 = ImageAt(go, "Indicator1", {24.0f, 24.0f}, {-18.0f, -52.0f}, MARK_COLOR);
  slot->_indicator2 = ImageAt(go, "Indicator2", {24.0f, 24.0f}, {18.0f, -52.0f}, MARK_COLOR);
  SkinTabLayout::SkillPips(slot->_indicator1.Get(), slot->_indicator2.Get());
  slot->_filledIndicatorSprite = SkinTabLayout::StarSprite(true);
  slot->_emptyIndicatorSprite = SkinTabLayout::StarSprite(false);
  return slot;
}

UnitSkinDetailPanel* SkinScreenTemplates::BuildUnitSkinDetailPanel(engine::GameObject& parent, Vector2 size, Vector2 position) {
  engine::GameObject* root = UITemplates::Element(parent, "UnitSkinDetailPanel", size, position);
  // The fields are set before the component wakes (it binds its buttons then).
  root->SetActive(false);
  // Added while the root is inactive, so the component does not wake before the fields below are
  // filled.
  auto* panel = root->AddComponent<UnitSkinDetailPanel>();
  const SkinTabLayout::Panel layout = SkinTabLayout::BuildPanel(*root, true);
  SkinTabLayout::Wire(*panel, layout);
  panel->_criticalDamageBonusDesc = layout.bonus1Desc;
  panel->_criticalDamageBonusValue = layout.bonus1Value;
  panel->_raceTypeDamageBonusDesc = layout.bonus2Desc;
  panel->_raceTypeDamageBonusValue = layout.bonus2Value;
  panel->_heroSkillImage = layout.skillImage;
  // The skills button ends the page's margin inside its right edge, clear of the popup's frame, as
  // the well of skins under it does; the effects button stands on its row between it and the skill's
  // help, so the skin's name keeps its row to itself, in the page's middle.
  const float rightButtonX = size.x / 2.0f - UNIT_PAGE_MARGIN - UNIT_PAGE_BUTTON_WIDTH / 2.0f;
  // Used when the layout has no skills button, so that the effects button still gets a row.
  // Otherwise it is replaced by that button's height below.
  float skillRowY = -60.0f;
  if (auto* skills = layout.skillEquip != nullptr ? layout.skillEquip->GetComponent<engine::RectTransform>() : nullptr) {
    skills->SetSizeDelta({UNIT_PAGE_BUTTON_WIDTH, 84.0f});
    // Only the x changes; the height chosen by the shared layout is kept.
    skills->SetAnchoredPosition({rightButtonX, skills->anchoredPosition().y});
    skillRowY = skills->anchoredPosition().y;
  }
  // For a size.x of 1000 the skills button is centred at 500 - 20 - 140 = 340 and starts at 200.
  // The effects button then ends at 340 - 140 - 24 = 176 and is centred at 76, from -24 to 176.
  const float effectsRight = rightButtonX - UNIT_PAGE_BUTTON_WIDTH / 2.0f - UNIT_PAGE_GAP;
  panel->_unitStatButton = UITemplates::LabelledButton(
      *root, "UnitStatButton", {UNIT_EFFECTS_BUTTON_WIDTH, 72.0f}, {effectsRight - UNIT_EFFECTS_BUTTON_WIDTH / 2.0f, skillRowY},
      ROW_COLOR, LocalizationManager::GetLocalizedText("unit_skin_effects_button"), 26.0f);
  engine::GameObject* limitBox = UITemplates::Element(*root, "LimitBreakButtonBox", {280.0f, 100.0f}, {170.0f, -280.0f});
  panel->_limitBreakButtonBox = limitBox;
  panel->_limitBreakButton =
      UITemplates::LabelledButton(*limitBox, "LimitBreakButton", {280.0f, 100.0f}, {}, ACCENT_COLOR,
                                  LocalizationManager::GetLocalizedText("unit_skin_limit_break_button"), 28.0f);
  limitBox->SetActive(false);
  // The panel keeps the icon template; the icons themselves are not made here.
  panel->_skinIconTemplate = engine::Templates::Find(UNIT_SKIN_ICON_PATH);
  // A unit has few skins: their row stands centred under the page.
  if (auto* grid = layout.iconContainer->GetComponent<engine::GridLayoutGroup>()) grid->childAlignment = engine::Alignment::Top;
  // The root is still inactive at this point, so the caller has to activate it.
  return panel;
}

UnitSkinSkillSlotUI* SkinScreenTemplates::BuildUnitSkinSkillSlot(engine::GameObject& parent, const std::string& name,
                                                                 Vector2 position) {
  // A flatter slot than in BuildSkillSlot, 76 high, with the picture at the left and the pips at
  // the right.
  engine::Button* button = UITemplates::TextButton(parent, name, {160.0f, 76.0f}, position, PANEL_COLOR, "", 20.0f);
  engine::GameObject& go = *button->gameObject();
  auto* slot = go.AddComponent<UnitSkinSkillSlotUI>();
  slot->_button = button;
  slot->_unitIcon = ImageAt(go, "UnitIcon", {56.0f, 56.0f}, {-30.0f, 0.0f});
  // It covers the same square as the unit icon, so a slot looks the same size with and without a
  // skill.
  slot->_emptyIndicator = Mark(go, "EmptyIndicator", {56.0f, 56.0f}, {-30.0f, 0.0f}, {0.3f, 0.3f, 0.3f, 1.0f}, true);
  // The pips stand one above the other here, from 4 to 24 and from -24 to -4, since the low slot
  // has no room below the picture.
  slot->_indicator1 = ImageAt(go, "Indicator1", {20.0f, 20.0f}, {30.0f, 14.0f}, MARK_COLOR);
  slot->_indicator2 = ImageAt(go, "Indicator2", {20.0f, 20.0f}, {30.0f, -14.0f}, MARK_COLOR);
  SkinTabLayout::SkillPips(slot->_indicator1.Get(), slot->_indicator2.Get());
  slot->_filledIndicatorSprite = SkinTabLayout::StarSprite(true);
  slot->_emptyIndicatorSprite = SkinTabLayout::StarSprite(false);
  return slot;
}

namespace {

// An item tile with the chance of drawing it under the amount.
void BuildSkinBoxItem(engine::GameObject& root) {
  root.SetName("SkinBoxItem");
  auto* item = root.AddComponent<SkinBoxItemDisplayComponent>();
  WidgetTemplates::ItemDisplayLayout(root, *item);
  item->_probabilityText = UITemplates::Label(root, "ProbabilityText", {180.0f, 40.0f}, {0.0f, -125.0f}, 28.0f);
  // The chance stays hidden until something sets it, so a tile without one shows no empty text.
  item->_probabilityText->gameObject()->SetActive(false);
}

// The item detail popup with a row of the box's skins, scrolled sideways, under the description.
void BuildSkinBoxDetail(engine::GameObject& root) {
  root.SetName("SkinBoxDetailPopupUI");
  auto* popup = root.AddComponent<SkinBoxDetailPopupUI>();
  // The shared item popup layout is built on the same component, and its panel is the parent of
  // the skin list added below.
  engine::GameObject* panel = WidgetTemplates::ItemDetailPopupLayout(root, *popup);
  engine::GameObject* list = UITemplates::Element(*panel, "SkinList", {900.0f, 260.0f}, {0.0f, -420.0f});
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  // The mask sits on the list, which also serves as the viewport further down.
  list->AddComponent<engine::RectMask2D>();  // what scrolls past the viewport is cut off
  scroll->vertical = false;
  engine::GameObject* content = engine::GameObject::Create("Content", list->transform());
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  // Both anchors lie on the left edge, from bottom to top, and the pivot is at the left, so the
  // content is as high as the viewport and grows to the right.
  contentRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  contentRect->SetPivot({0.0f, 0.5f});
  // Against stretched anchors a height of 0 means exactly the viewport's height. A width of 1600
  // in a viewport of 900 leaves 700 to scroll.
  contentRect->SetSizeDelta({1600.0f, 0.0f});
  auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 12.0f;
  // The tiles keep their own width and are not spread over the 1600.
  row->childForceExpandWidth = false;
  row->childControlWidth = false;
  scroll->SetViewport(list->GetComponent<engine::RectTransform>());
  scroll->SetContent(contentRect);
  // Hidden by default, so the popup looks like the plain item popup until the list is switched on.
  list->SetActive(false);
  popup->_skinListContainer = list;
  popup->_skinScrollContent = content->transform();
  popup->_skinItemPrefab = engine::Templates::Find(SkinScreenTemplates::SKIN_BOX_ITEM_PATH);
}

}  // namespace

// Templates that other builders look up by path are registered ahead of the ones that use them:
// rows before their popups, icons before their tabs. Keep this order when adding one, so that a
// lookup with engine::Templates::Find can succeed.
void SkinScreenTemplates::RegisterAll() {
  UITemplates::RegisterOnce(SKILL_ITEM_PATH, BuildSkinSkillItem);
  UITemplates::RegisterOnce(UNIT_SKILL_ITEM_PATH, BuildUnitSkinSkillItem);
  UITemplates::RegisterOnce(UNIT_SKIN_ICON_PATH, BuildUnitSkinIcon);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<UnitSkinRankUpPopupUI>(), BuildUnitSkinRankUpPopup);
  UITemplates::RegisterOnce(SELECTION_ITEM_PATH, BuildSelectionItem);
  UITemplates::RegisterOnce(HERO_SKIN_ICON_PATH, BuildHeroSkinIcon);
  UITemplates::RegisterOnce(HERO_SKIN_TAB_PATH, BuildHeroSkinTab);
  UITemplates::RegisterOnce(WEAPON_SKIN_ICON_PATH, BuildWeaponSkinIcon);
  UITemplates::RegisterOnce(WEAPON_SKIN_TAB_PATH, BuildWeaponSkinTab);
  UITemplates::RegisterOnce(STAT_LINE_PATH, BuildStatLine);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<SkinEffectOverviewPopup>(), BuildEffectOverview);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<HeroSkinDetailPopup>(), BuildHeroSkinDetail);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<WeaponSkinDetailPopup>(), BuildWeaponSkinDetail);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<UnitSkinDetailPopup>(), BuildUnitSkinDetail);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<SkillEquipPopup>(), BuildSkillEquipPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<UnitSkinSkillEquipPanelUI>(), BuildUnitSkinSkillEquipPanel);
  // The tile comes before the popup in the next line, whose builder looks up this path.
  UITemplates::RegisterOnce(SKIN_BOX_ITEM_PATH, BuildSkinBoxItem);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<SkinBoxDetailPopupUI>(), BuildSkinBoxDetail);
}

}  // namespace game
