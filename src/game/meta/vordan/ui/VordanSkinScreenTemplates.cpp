#include "game/meta/vordan/ui/VordanSkinScreenTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/meta/equipment/ui/EquipmentTemplateParts.h"
#include "game/meta/vordan/ui/VordanSkinDetailPanel.h"
#include "game/meta/vordan/ui/VordanSkinDetailPopup.h"
#include "game/meta/vordan/ui/VordanSkinIconUI.h"
#include "game/meta/vordan/ui/VordanSkinRankUpPopupUI.h"
#include "game/meta/vordan/ui/VordanSkinSkillEquipPanelUI.h"
#include "game/meta/vordan/ui/VordanSkinSkillItemUI.h"
#include "game/meta/vordan/ui/VordanSkinSkillSlotUI.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/CostUIComponent.h"
#include "game/ui/widgets/SimpleTooltip.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

using engine::Vector2;
using namespace equipment_templates;  // NOLINT(google-build-using-namespace)

engine::Transform* Stars(engine::GameObject& parent, const std::string& name, Vector2 position, float size) {
  engine::GameObject* stars = UITemplates::Element(parent, name, {size * 5.5f, size}, position);
  for (int32_t i = 0; i < 5; ++i)
    ImageAt(*stars, "Star_" + std::to_string(i), {size, size}, {(static_cast<float>(i) - 2.0f) * size * 1.1f, 0.0f}, MARK_COLOR);
  return stars->transform();
}

std::vector<engine::Ref<engine::Image>> StarImages(engine::Transform* stars) {
  std::vector<engine::Ref<engine::Image>> images;
  for (int32_t i = 0; i < stars->childCount(); ++i)
    if (auto* image = stars->GetChild(i)->gameObject()->GetComponent<engine::Image>()) images.emplace_back(image);
  return images;
}

void BuildIcon(engine::GameObject& root) {
  root.SetName("VordanSkinIconUI");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({160.0f, 180.0f});
  auto* icon = root.AddComponent<VordanSkinIconUI>();
  icon->_skinRarityBGImage = ImageAt(root, "SkinRarityBGImage", {150.0f, 150.0f}, {0.0f, 10.0f}, ROW_COLOR);
  icon->_skinIconImage = ImageAt(root, "SkinIconImage", {120.0f, 120.0f}, {0.0f, 10.0f});
  icon->_iconButton = icon->_skinIconImage->gameObject()->AddComponent<engine::Button>();
  icon->_selectedOverlay = Mark(root, "SelectedOverlay", {160.0f, 180.0f}, {}, {1.0f, 0.85f, 0.2f, 0.3f});
  icon->_unlockedOverlay = Mark(root, "LockedOverlay", {150.0f, 150.0f}, {0.0f, 10.0f}, {0.0f, 0.0f, 0.0f, 0.5f});
  icon->_equippedOverlay = Mark(root, "EquippedOverlay", {40.0f, 40.0f}, {55.0f, 65.0f}, ACCENT_COLOR);
  icon->_rankStarsContainer = Stars(root, "RankStars", {0.0f, -70.0f}, 24.0f);
}

void BuildRankUpPopup(engine::GameObject& root) {
  root.SetName("VordanSkinRankUpPopupUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = Background(root);
  engine::GameObject* panel = UITemplates::Element(root, "PopupPanel", {860.0f, 1100.0f});
  UITemplates::Fill(*panel, PANEL_COLOR, true);
  auto* popup = root.AddComponent<VordanSkinRankUpPopupUI>();
  popup->_backgroundButton = background;
  popup->_closeButton = UITemplates::LabelledButton(*panel, "CloseButton", {80.0f, 80.0f}, {370.0f, 500.0f}, ROW_COLOR, "X");
  popup->_skinRarityBackground = ImageAt(*panel, "SkinRarityBackground", {200.0f, 200.0f}, {0.0f, 360.0f}, ROW_COLOR);
  popup->skinIcon = ImageAt(*panel, "SkinIcon", {170.0f, 170.0f}, {0.0f, 360.0f});
  const struct {
    float x;
    engine::Ref<engine::Text>* effect;
    const char* effectName;
    engine::Ref<engine::Text>* skill;
    const char* skillName;
    std::vector<engine::Ref<engine::Image>>* stars;
    const char* starsName;
    engine::Ref<engine::Image>* skillIcon;
    const char* iconName;
    engine::Ref<engine::Text>* level;
    const char* levelName;
  } sides[] = {
      {-210.0f, &popup->_currentEffectValueText, "CurrentEffectValueText", &popup->_currentSkillValueText, "CurrentSkillValueText",
       &popup->_currentRankImages, "CurrentRankImages", &popup->currentSkillIcon, "CurrentSkillIcon", &popup->currentSkillLevelText,
       "CurrentSkillLevelText"},
      {210.0f, &popup->_nextEffectValueText, "NextEffectValueText", &popup->_nextSkillValueText, "NextSkillValueText",
       &popup->_nextRankImages, "NextRankImages", &popup->nextSkillIcon, "NextSkillIcon", &popup->nextSkillLevelText,
       "NextSkillLevelText"},
  };
  for (const auto& side : sides) {
    *side.stars = StarImages(Stars(*panel, side.starsName, {side.x, 200.0f}, 30.0f));
    *side.effect = UITemplates::Label(*panel, side.effectName, {380.0f, 60.0f}, {side.x, 130.0f}, 30.0f);
    *side.skillIcon = ImageAt(*panel, side.iconName, {90.0f, 90.0f}, {side.x, 40.0f});
    *side.level = UITemplates::Label(*panel, side.levelName, {200.0f, 44.0f}, {side.x, -30.0f}, 26.0f);
    *side.skill = UITemplates::Label(*panel, side.skillName, {380.0f, 140.0f}, {side.x, -120.0f}, 22.0f);
  }
  UITemplates::Label(*panel, "RankArrow", {60.0f, 60.0f}, {0.0f, 130.0f}, 36.0f)->SetText(">");
  engine::GameObject* skinCost = UITemplates::Element(*panel, "SkinCostContainer", {360.0f, 70.0f}, {-200.0f, -280.0f});
  popup->skinCostContainer = skinCost;
  popup->skinCostComponent = WidgetTemplates::CostSlot(*skinCost, "SkinCostComponent", {360.0f, 64.0f}, {});
  engine::GameObject* material = UITemplates::Element(*panel, "MaterialCostContainer", {360.0f, 70.0f}, {200.0f, -280.0f});
  popup->materialCostContainer = material;
  popup->materialCostComponent = WidgetTemplates::CostSlot(*material, "MaterialCostComponent", {360.0f, 64.0f}, {});
  popup->_confirmButton =
      UITemplates::LabelledButton(*panel, "ConfirmButton", {380.0f, 110.0f}, {0.0f, -440.0f}, ACCENT_COLOR, "Rank up", 36.0f);
}

void BuildSkillItem(engine::GameObject& root) {
  root.SetName("VordanSkinSkillItemUI");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 120.0f});
  UITemplates::Fill(root, ROW_COLOR, true);
  auto* item = root.AddComponent<VordanSkinSkillItemUI>();
  item->_skinIcon = ImageAt(root, "SkinIcon", {96.0f, 96.0f}, {-390.0f, 0.0f});
  item->_skillLevelText = UITemplates::Label(root, "SkillLevelText", {120.0f, 40.0f}, {-270.0f, 30.0f}, 24.0f);
  item->_skillValueText = UITemplates::Label(root, "SkillValueText", {480.0f, 80.0f}, {20.0f, -10.0f}, 22.0f);
  item->_equippedMark = Mark(root, "EquippedMark", {900.0f, 120.0f}, {}, {1.0f, 0.85f, 0.2f, 0.15f});
  item->_equipButton = UITemplates::LabelledButton(root, "EquipButton", {150.0f, 70.0f}, {360.0f, 0.0f}, BUTTON_COLOR, "Equip", 24.0f);
  item->_unequipButton =
      UITemplates::LabelledButton(root, "UnequipButton", {150.0f, 70.0f}, {360.0f, 0.0f}, ACCENT_COLOR, "Unequip", 24.0f);
  item->_unequipButton->gameObject()->SetActive(false);
}

void BuildSkillEquipPanel(engine::GameObject& root) {
  root.SetName("VordanSkinSkillEquipPanelUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = Background(root);
  engine::GameObject* panel = UITemplates::Element(root, "PanelContainer", {1000.0f, 1500.0f});
  UITemplates::Fill(*panel, PANEL_COLOR, true);
  auto* popup = root.AddComponent<VordanSkinSkillEquipPanelUI>();
  popup->uiPosition = eUIPosition::Popup;
  popup->_panelContainer = panel;
  popup->_closeButton = UITemplates::LabelledButton(*panel, "CloseButton", {80.0f, 80.0f}, {440.0f, 690.0f}, ROW_COLOR, "X");
  popup->_closeButton2 = background;
  background->gameObject()->SetName("CloseButton2");
  for (size_t i = 0; i < popup->_skillSlots.size(); ++i)
    popup->_skillSlots[i] = VordanSkinScreenTemplates::BuildSkillSlot(*panel, "SkillSlot" + std::to_string(i),
                                                                      {-280.0f + 280.0f * static_cast<float>(i), 520.0f});
  engine::GameObject* list = UITemplates::Element(*panel, "SkillListContainer", {920.0f, 1100.0f}, {0.0f, -160.0f});
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 10.0f;
  layout->childAlignment = engine::Alignment::Top;
  popup->_skillListContainer = list->transform();
  popup->_skillItemTemplate = engine::Templates::Find(VordanSkinScreenTemplates::SKILL_ITEM_PATH);
}

void BuildDetailPopup(engine::GameObject& root) {
  root.SetName("VordanSkinDetailPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  Background(root);
  engine::GameObject* panel = UITemplates::Element(root, "PopupPanel", {860.0f, 1100.0f});
  UITemplates::Fill(*panel, PANEL_COLOR, true);
  auto* popup = root.AddComponent<VordanSkinDetailPopup>();
  popup->_closeButton = UITemplates::LabelledButton(*panel, "CloseButton", {80.0f, 80.0f}, {370.0f, 500.0f}, ROW_COLOR, "X");
  popup->_skinNameText = UITemplates::Label(*panel, "SkinNameText", {600.0f, 70.0f}, {0.0f, 470.0f}, 40.0f);
  popup->_rarityLabel = RarityLabel(*panel, {0.0f, 400.0f});
  popup->_skinMainImage = ImageAt(*panel, "SkinMainImage", {420.0f, 420.0f}, {0.0f, 150.0f});
  popup->_skinRarityBackground = ImageAt(*panel, "SkinRarityBackground", {120.0f, 120.0f}, {-330.0f, 330.0f}, ROW_COLOR);
  popup->_skinIconImage = ImageAt(*panel, "SkinIconImage", {100.0f, 100.0f}, {-330.0f, 330.0f});
  popup->_skinNameText2 = UITemplates::Label(*panel, "SkinNameText2", {600.0f, 50.0f}, {0.0f, -110.0f}, 28.0f);
  popup->_maxHpBonusDesc = UITemplates::Label(*panel, "MaxHpBonusDesc", {300.0f, 56.0f}, {-160.0f, -180.0f}, 30.0f);
  popup->_maxHpBonusValue = UITemplates::Label(*panel, "MaxHpBonusValue", {300.0f, 56.0f}, {160.0f, -180.0f}, 30.0f);
  popup->_skillImage = ImageAt(*panel, "SkillImage", {90.0f, 90.0f}, {-330.0f, -300.0f});
  popup->_skillLevelText = UITemplates::Label(*panel, "SkillLevelText", {160.0f, 44.0f}, {-180.0f, -300.0f}, 26.0f);
  popup->_skillDescriptionText = UITemplates::Label(*panel, "SkillDescriptionText", {760.0f, 160.0f}, {0.0f, -420.0f}, 24.0f);
}

}  // namespace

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

VordanSkinDetailPanel* VordanSkinScreenTemplates::BuildDetailPanel(engine::GameObject& parent, Vector2 size, Vector2 position) {
  engine::GameObject* root = UITemplates::Element(parent, "VordanSkinDetailPanel", size, position);
  // The fields are set before the component wakes (it binds its buttons then).
  root->SetActive(false);
  auto* panel = root->AddComponent<VordanSkinDetailPanel>();
  panel->_skinNameText = UITemplates::Label(*root, "SkinNameText", {700.0f, 70.0f}, {0.0f, 740.0f}, 44.0f);
  panel->_skinIconImage = ImageAt(*root, "SkinIconImage", {520.0f, 520.0f}, {0.0f, 400.0f});
  panel->_prevButton = UITemplates::LabelledButton(*root, "PrevButton", {90.0f, 90.0f}, {-400.0f, 400.0f}, ROW_COLOR, "<");
  panel->_nextButton = UITemplates::LabelledButton(*root, "NextButton", {90.0f, 90.0f}, {400.0f, 400.0f}, ROW_COLOR, ">");
  panel->_rankStarsContainer = Stars(*root, "RankStars", {0.0f, 110.0f}, 40.0f);
  panel->_maxHpBonusDesc = UITemplates::Label(*root, "MaxHpBonusDesc", {300.0f, 56.0f}, {-160.0f, 40.0f}, 30.0f);
  panel->_maxHpBonusValue = UITemplates::Label(*root, "MaxHpBonusValue", {300.0f, 56.0f}, {160.0f, 40.0f}, 30.0f);
  panel->_skillImage = ImageAt(*root, "SkillImage", {90.0f, 90.0f}, {-330.0f, -50.0f});
  panel->_tooltipButton = UITemplates::LabelledButton(*root, "TooltipButton", {60.0f, 60.0f}, {-230.0f, -50.0f}, ROW_COLOR, "?", 26.0f);
  engine::GameObject* unlockBox = UITemplates::Element(*root, "UnlockButtonBox", {640.0f, 110.0f}, {0.0f, -170.0f});
  panel->_unlockButtonBox = unlockBox;
  engine::GameObject* cost = UITemplates::Element(*unlockBox, "UnlockCostContainer", {300.0f, 70.0f}, {-170.0f, 0.0f});
  panel->_unlockCostContainer = cost;
  panel->_unlockCostComponent = WidgetTemplates::CostSlot(*cost, "UnlockCostComponent", {300.0f, 64.0f}, {});
  panel->_unlockButton = UITemplates::LabelledButton(*unlockBox, "UnlockButton", {280.0f, 100.0f}, {170.0f, 0.0f}, ACCENT_COLOR, "Unlock", 32.0f);
  panel->_equipButton = UITemplates::LabelledButton(*root, "EquipButton", {280.0f, 100.0f}, {-170.0f, -170.0f}, BUTTON_COLOR, "", 32.0f);
  engine::GameObject* rankBox = UITemplates::Element(*root, "RankupButtonBox", {280.0f, 100.0f}, {170.0f, -170.0f});
  panel->_rankupButtonBox = rankBox;
  panel->_rankUpButton = UITemplates::LabelledButton(*rankBox, "RankUpButton", {280.0f, 100.0f}, {}, ACCENT_COLOR, "Rank up", 32.0f);
  panel->_skillEquipButton =
      UITemplates::LabelledButton(*root, "SkillEquipButton", {300.0f, 90.0f}, {300.0f, -50.0f}, BUTTON_COLOR, "Skills", 28.0f);
  engine::GameObject* tip = UITemplates::Element(*root, "SkillTooltip", {700.0f, 220.0f}, {0.0f, 60.0f});
  UITemplates::Fill(*tip, PANEL_COLOR, true);
  auto* tooltip = tip->AddComponent<SimpleTooltip>();
  tooltip->_tooltipText = UITemplates::Label(*tip, "TooltipText", {640.0f, 170.0f}, {0.0f, -10.0f}, 24.0f);
  tooltip->_closeButton = UITemplates::LabelledButton(*tip, "TooltipCloseButton", {56.0f, 56.0f}, {320.0f, 80.0f}, ROW_COLOR, "X", 24.0f);
  tip->SetActive(false);
  panel->_toolTipUI = tooltip;
  engine::GameObject* icons = UITemplates::Element(*root, "SkinIconContainer", {920.0f, 400.0f}, {0.0f, -480.0f});
  auto* grid = icons->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {160.0f, 180.0f};
  grid->spacing = {12.0f, 12.0f};
  panel->_skinIconContainer = icons->transform();
  panel->_skinIconTemplate = engine::Templates::Find(ICON_PATH);
  return panel;
}

void VordanSkinScreenTemplates::RegisterAll() {
  UITemplates::RegisterOnce(ICON_PATH, BuildIcon);
  UITemplates::RegisterOnce(SKILL_ITEM_PATH, BuildSkillItem);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<VordanSkinRankUpPopupUI>(), BuildRankUpPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<VordanSkinSkillEquipPanelUI>(), BuildSkillEquipPanel);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<VordanSkinDetailPopup>(), BuildDetailPopup);
}

}  // namespace game
