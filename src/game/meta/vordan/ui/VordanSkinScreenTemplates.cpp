/*
 * Builds the Vordan skin screens in code. RegisterAll ties each builder to a template path, while
 * BuildDetailPanel and BuildSkillSlot build straight under a given parent. Most builders follow
 * one pattern: SkinTabLayout creates the elements, the component is added, Wire connects the
 * shared fields, and the Vordan-only fields are set by hand. The detail popup and the skill slot
 * are laid out here piece by piece instead.
 */
#include "game/meta/vordan/ui/VordanSkinScreenTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/meta/equipment/ui/EquipmentTemplateParts.h"
#include "game/meta/skins/ui/SkinTabLayout.h"
#include "game/meta/vordan/ui/VordanSkinDetailPanel.h"
#include "game/meta/vordan/ui/VordanSkinDetailPopup.h"
#include "game/meta/vordan/ui/VordanSkinIconUI.h"
#include "game/meta/vordan/ui/VordanSkinRankUpPopupUI.h"
#include "game/meta/vordan/ui/VordanSkinSkillEquipPanelUI.h"
#include "game/meta/vordan/ui/VordanSkinSkillItemUI.h"
#include "game/meta/vordan/ui/VordanSkinSkillSlotUI.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/SimpleTooltip.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

using engine::Vector2;
using namespace equipment_templates;  // NOLINT(google-build-using-namespace)

void BuildIcon(engine::GameObject& root) {
  const SkinTabLayout::Icon layout = SkinTabLayout::BuildIcon(root, "VordanSkinIconUI");
  // Wire fills the fields shared with other skin icons; this icon needs no further ones.
  SkinTabLayout::Wire(*root.AddComponent<VordanSkinIconUI>(), layout);
}

void BuildRankUpPopup(engine::GameObject& root) {
  SkinTabLayout::RankUp layout = SkinTabLayout::BuildRankUp(root, "VordanSkinRankUpPopupUI");
  auto* popup = root.AddComponent<VordanSkinRankUpPopupUI>();
  SkinTabLayout::Wire(*popup, layout);
  // Wire takes the shared fields only, so those declared by VordanSkinRankUpPopupUI are connected
  // here. On each side the first effect line holds the health bonus and the second the skill text,
  // matching what DrawEffects writes.
  popup->_skinRarityBackground = layout.rarityFrame;
  popup->_currentEffectValueText = layout.current.effect1;
  popup->_currentSkillValueText = layout.current.effect2;
  popup->_nextEffectValueText = layout.next.effect1;
  popup->_nextSkillValueText = layout.next.effect2;
}

void BuildSkillItem(engine::GameObject& root) {
  const SkinTabLayout::SkillRow row = SkinTabLayout::BuildSkillRow(root, "VordanSkinSkillItemUI", "SkinIcon");
  auto* item = root.AddComponent<VordanSkinSkillItemUI>();
  SkinTabLayout::Wire(*item, row);
  // The row's icon element was created under the name "SkinIcon" and is linked here, apart from
  // the shared wiring.
  item->_skinIcon = row.icon;
}

void BuildSkillEquipPanel(engine::GameObject& root) {
  const SkinTabLayout::SkillPanel layout = SkinTabLayout::BuildSkillPanel(root, "VordanSkinSkillEquipPanelUI", 1100.0f, -160.0f);
  auto* popup = root.AddComponent<VordanSkinSkillEquipPanelUI>();
  SkinTabLayout::Wire(*popup, layout);
  // Slots are spaced 280 apart around the centre: index 0 lands at x -280, 1 at 0 and 2 at 280. As
  // each is 200 wide, 80 units stay free between neighbours. The offsets are centred for three
  // slots, so another count needs a new starting x.
  for (size_t i = 0; i < popup->_skillSlots.size(); ++i)
    popup->_skillSlots[i] = VordanSkinScreenTemplates::BuildSkillSlot(*layout.panel, "SkillSlot" + std::to_string(i),
                                                                      {-280.0f + 280.0f * static_cast<float>(i), 520.0f});
  // Looked up by path, which is why RegisterAll registers the item before this panel.
  popup->_skillItemTemplate = engine::Templates::Find(VordanSkinScreenTemplates::SKILL_ITEM_PATH);
}

void BuildDetailPopup(engine::GameObject& root) {
  root.SetName("VordanSkinDetailPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  Background(root);
  engine::GameObject* panel = UITemplates::Element(root, "PopupPanel", {UiStyle::DIALOG_WIDTH, 1100.0f});
  UITemplates::Fill(*panel, PANEL_COLOR, true);
  auto* popup = root.AddComponent<VordanSkinDetailPopup>();
  popup->_closeButton = UITemplates::LabelledButton(*panel, "CloseButton", {80.0f, 80.0f}, {}, ROW_COLOR, "X");
  // The button is created without a position and placed here from the panel's size, so these
  // numbers must change together with those given to PopupPanel.
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1100.0f});
  popup->_skinNameText = UITemplates::Label(*panel, "SkinNameText", {600.0f, 70.0f}, {0.0f, 470.0f}, 40.0f);
  popup->_rarityLabel = RarityLabel(*panel, {0.0f, 400.0f});
  popup->_skinMainImage = ImageAt(*panel, "SkinMainImage", {420.0f, 420.0f}, {0.0f, 150.0f});
  // Frame and icon share one centre; 120 against 100 leaves a 10-unit border on each side. Moving
  // one means moving the other.
  popup->_skinRarityBackground = ImageAt(*panel, "SkinRarityBackground", {120.0f, 120.0f}, {-330.0f, 330.0f}, ROW_COLOR);
  popup->_skinIconImage = ImageAt(*panel, "SkinIconImage", {100.0f, 100.0f}, {-330.0f, 330.0f});
  popup->_skinNameText2 = UITemplates::Label(*panel, "SkinNameText2", {600.0f, 50.0f}, {0.0f, -110.0f}, 28.0f);
  // The two labels form one line: each is 300 wide and centred 160 from the middle, which leaves a
  // 20-unit gap between description and value.
  popup->_maxHpBonusDesc = UITemplates::Label(*panel, "MaxHpBonusDesc", {300.0f, 56.0f}, {-160.0f, -180.0f}, 30.0f);
  popup->_maxHpBonusValue = UITemplates::Label(*panel, "MaxHpBonusValue", {300.0f, 56.0f}, {160.0f, -180.0f}, 30.0f);
  popup->_skillImage = ImageAt(*panel, "SkillImage", {90.0f, 90.0f}, {-330.0f, -300.0f});
  popup->_skillLevelText = UITemplates::Label(*panel, "SkillLevelText", {160.0f, 44.0f}, {-180.0f, -300.0f}, 26.0f);
  // Centred at -420 and 160 high, the text ends at -500, which is 50 above the bottom edge of the
  // 1100-high panel.
  popup->_skillDescriptionText = UITemplates::Label(*panel, "SkillDescriptionText", {760.0f, 160.0f}, {0.0f, -420.0f}, 24.0f);
}

}  // namespace

// Makes a slot that looks empty from the start: the skill icon is hidden and the empty mark is in
// place. The frame doubles as the button's target graphic, so the button's visual states act on
// it. The caller owns the placement, which lets the equip panel and other rows share this layout.
VordanSkinSkillSlotUI* VordanSkinScreenTemplates::BuildSkillSlot(engine::GameObject& parent, const std::string& name,
                                                                 Vector2 position) {
  engine::GameObject* root = UITemplates::Element(parent, name, {200.0f, 200.0f}, position);
  engine::Image* frame = UITemplates::Fill(*root, ROW_COLOR, true);
  auto* slot = root->AddComponent<VordanSkinSkillSlotUI>();
  auto* button = root->AddComponent<engine::Button>();
  button->SetTargetGraphic(frame);
  slot->_button = button;
  slot->_skinIcon = ImageAt(*root, "SkinIcon", {150.0f, 150.0f}, {});
  slot->_skinIcon->gameObject()->SetActive(false);
  slot->_emptyIndicator = Mark(*root, "EmptyIndicator", {60.0f, 60.0f}, {}, {1.0f, 1.0f, 1.0f, 0.3f}, true);
  return slot;
}

// Builds the tab directly under the parent rather than from a registered template. The root is
// still inactive on return, so the caller has to activate it before the panel can appear.
VordanSkinDetailPanel* VordanSkinScreenTemplates::BuildDetailPanel(engine::GameObject& parent, Vector2 size, Vector2 position) {
  engine::GameObject* root = UITemplates::Element(parent, "VordanSkinDetailPanel", size, position);
  // The fields are set before the component wakes (it binds its buttons then).
  root->SetActive(false);
  auto* panel = root->AddComponent<VordanSkinDetailPanel>();
  const SkinTabLayout::Panel layout = SkinTabLayout::BuildPanel(*root, false);
  SkinTabLayout::Wire(*panel, layout);
  // Vordan skins have a single bonus, so only the layout's first bonus line is connected.
  panel->_maxHpBonusDesc = layout.bonus1Desc;
  panel->_maxHpBonusValue = layout.bonus1Value;
  panel->_skillImage = layout.skillImage;
  // The page's own way back to the upgrade tab, at its top left beside the skin's name; the
  // screen's X still closes the whole screen.
  panel->_closeButton = UITemplates::LabelledButton(*root, "BackButton", {90.0f, 90.0f}, {-size.x / 2.0f + 70.0f, 740.0f}, ROW_COLOR, "<");
  // The picture keeps its art's shape when the upgrade screen gives its place more room.
  if (layout.picture != nullptr) layout.picture->SetPreserveAspect(true);
  // The icon template is found by path, so RegisterAll should have run before this panel is built.
  panel->_skinIconTemplate = engine::Templates::Find(ICON_PATH);
  return panel;
}

// The icon and skill item come first because other builders look them up by path. The three popups
// use the path derived from their own class, so the type registered here must be the one passed to
// UIManager's Show.
void VordanSkinScreenTemplates::RegisterAll() {
  UITemplates::RegisterOnce(ICON_PATH, BuildIcon);
  UITemplates::RegisterOnce(SKILL_ITEM_PATH, BuildSkillItem);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<VordanSkinRankUpPopupUI>(), BuildRankUpPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<VordanSkinSkillEquipPanelUI>(), BuildSkillEquipPanel);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<VordanSkinDetailPopup>(), BuildDetailPopup);
}

}  // namespace game
