#include "game/ui/core/CoverScreenBelow.h"
#include "game/meta/vordan/ui/VordanScreenTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/vordan/ui/VordanSkillItemUI.h"
#include "game/meta/vordan/ui/VordanSkillUpgradePopup.h"
#include "game/meta/vordan/ui/VordanSkinDetailPanel.h"
#include "game/meta/vordan/ui/VordanSkinScreenTemplates.h"
#include "game/meta/vordan/ui/VordanStatsPopupUI.h"
#include "game/meta/vordan/ui/VordanUpgradeUI.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color VORDAN_PANEL_COLOR{0.08f, 0.1f, 0.14f, 1.0f};
constexpr engine::Color VORDAN_ROW_COLOR{0.14f, 0.17f, 0.24f, 1.0f};
constexpr engine::Color VORDAN_BUTTON_COLOR = UiStyle::PRIMARY_BUTTON_COLOR;
constexpr engine::Color VORDAN_ACCENT_COLOR{0.9f, 0.55f, 0.1f, 1.0f};
constexpr engine::Color VORDAN_GAIN_COLOR{0.3f, 0.95f, 0.35f, 1.0f};
// The height the Vordan page's rows are laid out for; the page draws them large enough to fill it.
// The screen's one dot size: a tab's and the upgrade button's badges alike.
constexpr engine::Vector2 VORDAN_BADGE_SIZE{36.0f, 36.0f};
constexpr float MAIN_PANEL_HEIGHT = 1960.0f;
// The skill rows share the upgrade page's room down to its foot.
constexpr float SKILL_LIST_HEIGHT = 1030.0f;
// The plain Vordan, drawn close to fill the page's head; a worn skin shows its own picture instead.
constexpr const char* VORDAN_PICTURE_SPRITE = "Sprites/UI/Vordan/vordan_upgrade";
constexpr float SKILL_ROW_SPACING = 24.0f;
// The Vordan's picture fills the head band over the stats, between the level and the stats button.
constexpr Vector2 VORDAN_PICTURE_SIZE{400.0f, 230.0f};
// Everything under the head band stands this far lower than the band's own rows.
constexpr float BELOW_PICTURE_DROP = 100.0f;

engine::GameObject* VordanBody(engine::GameObject& root, const std::string& name, Vector2 size) {
  // Every Vordan panel stands in the game's popup frame.
  engine::GameObject* body = UITemplates::Element(root, name, size);
  UITemplates::PopupFrame(UITemplates::Fill(*body, VORDAN_PANEL_COLOR, true));
  return body;
}

// The dim behind a popup, as its background button.
engine::Button* VordanBackground(engine::GameObject& root) {
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundButton");
  auto* button = dim->AddComponent<engine::Button>();
  button->SetTargetGraphic(dim->GetComponent<engine::Image>());
  return button;
}

void BuildVordanSkillItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 150.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, VORDAN_ROW_COLOR));
  auto* item = root.AddComponent<VordanSkillItemUI>();
  engine::GameObject* open = UITemplates::Element(root, "UnlockedGroup", {900.0f, 150.0f});
  item->_unlockedGroup = open;
  // The level in a column of its own at the left, the description between it and the button with
  // a clear gap on either side.
  item->_skillLevelText = UITemplates::Label(root, "SkillLevelText", {120.0f, 60.0f}, {-380.0f, 0.0f}, 34.0f);
  item->_skillDescriptionText =
      UITemplates::Label(root, "SkillDescriptionText", {460.0f, 130.0f}, {-50.0f, 0.0f}, 28.0f);
  engine::Button* upgrade =
      UITemplates::LabelledButton(root, "UpgradeButton", {200.0f, 100.0f}, {330.0f, 0.0f}, VORDAN_ACCENT_COLOR, "", 30.0f);
  item->_upgradeButton = upgrade;
  item->_upgradeButtonText = upgrade->GetComponentInChildren<engine::Text>(true);
  engine::GameObject* locked = UITemplates::Element(root, "LockedGroup", {900.0f, 150.0f});
  UITemplates::Fill(*locked, {0.0f, 0.0f, 0.0f, 0.45f});
  locked->transform()->SetAsFirstSibling();
  locked->SetActive(false);
  item->_lockedGroup = locked;
}

void BuildVordanUpgradeUI(engine::GameObject& root) {
  root.SetName("VordanUpgradeUI");
  // A page of the HQ tab over the headquarters it opens from, whose tab the bar keeps lit and in
  // reach under it; its rows stand on the page under the title band, no card round them.
  const UITemplates::TabPageParts page =
      UITemplates::TabPage(root, LocalizationManager::GetLocalizedText("base_name_vordan"), VORDAN_PANEL_COLOR);
  engine::GameObject* body = UITemplates::ScaledTabPageRows(page, "MainPanel", {960.0f, MAIN_PANEL_HEIGHT});
  auto* screen = root.AddComponent<VordanUpgradeUI>();
  root.AddComponent<CoverScreenBelow>()->SpareTabPanel();
  screen->_topCurrencyBox = WidgetTemplates::CurrencyBar(*body, {0.0f, 900.0f});
  // The close button stands on the title band, as on every page that has one.
  screen->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {UiStyle::CLOSE_BUTTON_SIDE, UiStyle::CLOSE_BUTTON_SIDE}, {}, VORDAN_ROW_COLOR, "X");
  UITemplates::TabPageCloseButton(page, *screen->_closeButton);
  // The two tabs centred under the currency row, as wide a pair as the row above them leaves.
  screen->_upgradeTabButton = UITemplates::Tab(UITemplates::LabelledButton(
      *body, "UpgradeTabButton", {300.0f, 90.0f}, {-160.0f, 790.0f}, VORDAN_BUTTON_COLOR,
      LocalizationManager::GetLocalizedText("ui_upgrade")));
  screen->_skinTabButton =
      UITemplates::Tab(UITemplates::LabelledButton(*body, "SkinTabButton", {300.0f, 90.0f}, {160.0f, 790.0f}, VORDAN_BUTTON_COLOR,
                                                               LocalizationManager::GetLocalizedText("vordan_tab_skin")));

  for (engine::Button* tab : {screen->_upgradeTabButton.Get(), screen->_skinTabButton.Get()})
    UITemplates::SizedBadge(*tab->gameObject(), VORDAN_BADGE_SIZE);

  engine::GameObject* panel = UITemplates::Element(*body, "UpgradePanel", {940.0f, 1640.0f}, {0.0f, -90.0f});
  screen->_upgradePanel = panel;
  // The Vordan itself in the middle of its page's head, its level left of it as the stats button
  // is right of it.
  screen->_currentLevelText = UITemplates::Label(*panel, "CurrentLevelText", {220.0f, 80.0f}, {-330.0f, 700.0f}, 56.0f);
  engine::GameObject* portrait =
      UITemplates::Element(*panel, "VordanPicture", VORDAN_PICTURE_SIZE, {0.0f, 695.0f});
  engine::Image* picture = UITemplates::Fill(*portrait, engine::Color::White());
  picture->SetSprite(ResourceUtility::LoadSprite(VORDAN_PICTURE_SPRITE));
  picture->SetPreserveAspect(true);
  picture->SetRaycastTarget(false);
  screen->_vordanPicture = picture;
  screen->_statsButton =
      UITemplates::LabelledButton(*panel, "StatsButton", {160.0f, 80.0f}, {370.0f, 700.0f}, VORDAN_BUTTON_COLOR, LocalizationManager::GetLocalizedText("vordan_stats_button"));
  UITemplates::Label(*panel, "HealthCaption", {400.0f, 50.0f}, {-220.0f, 650.0f - BELOW_PICTURE_DROP}, 28.0f)->SetText(LocalizationManager::GetLocalizedText("vordan_hp_caption"));
  UITemplates::Label(*panel, "ReductionCaption", {400.0f, 50.0f}, {220.0f, 650.0f - BELOW_PICTURE_DROP}, 28.0f)->SetText(LocalizationManager::GetLocalizedText("vordan_def_caption"));
  screen->_totalHealthIncreaseText =
      UITemplates::Label(*panel, "TotalHealthIncreaseText", {400.0f, 70.0f}, {-220.0f, 590.0f - BELOW_PICTURE_DROP}, 48.0f);
  screen->_totalDamageReductionText =
      UITemplates::Label(*panel, "TotalDamageReductionText", {400.0f, 70.0f}, {220.0f, 590.0f - BELOW_PICTURE_DROP}, 48.0f);
  engine::GameObject* nextHealth = UITemplates::Element(*panel, "NextHealthIncreaseGroup", {300.0f, 50.0f}, {-220.0f, 530.0f - BELOW_PICTURE_DROP});
  screen->_nextHealthIncreaseGroup = nextHealth;
  screen->_nextHealthIncreaseText = UITemplates::Label(*nextHealth, "NextHealthIncreaseText", {300.0f, 50.0f}, {}, 32.0f);
  engine::GameObject* nextReduction =
      UITemplates::Element(*panel, "NextDamageReductionGroup", {300.0f, 50.0f}, {220.0f, 530.0f - BELOW_PICTURE_DROP});
  screen->_nextDamageReductionGroup = nextReduction;
  screen->_nextDamageReductionText =
      UITemplates::Label(*nextReduction, "NextDamageReductionText", {300.0f, 50.0f}, {}, 32.0f);
  // The next level's gains read in green under the totals they add to, as every upgrade screen
  // shows a gain, with the caption between them saying whose gains they are.
  for (engine::Text* gain : {screen->_nextHealthIncreaseText.Get(), screen->_nextDamageReductionText.Get()})
    gain->SetColor(VORDAN_GAIN_COLOR);
  engine::Text* nextCaption = UITemplates::Label(*panel, "NextLevelGainCaption", {130.0f, 50.0f}, {0.0f, 530.0f - BELOW_PICTURE_DROP}, 28.0f);
  nextCaption->SetText(LocalizationManager::GetLocalizedText("vordan_next_level_caption"));
  nextCaption->SetColor(VORDAN_GAIN_COLOR);
  // The price: its currency's icon beside what the player holds over what it takes, under a
  // caption that says which figure is which.
  UITemplates::Label(*panel, "CostCaption", {440.0f, 40.0f}, {-220.0f, 476.0f - BELOW_PICTURE_DROP}, 28.0f)
      ->SetText(LocalizationManager::GetLocalizedText("upgrade_cost_owned_needed"));
  screen->_costUIComponent = WidgetTemplates::CostSlot(*panel, "CostUIComponent", {360.0f, 64.0f}, {-220.0f, 420.0f - BELOW_PICTURE_DROP});
  screen->_upgradeButton = UITemplates::LabelledButton(*panel, "UpgradeButton", {380.0f, 110.0f}, {220.0f, 420.0f - BELOW_PICTURE_DROP},
                                                       VORDAN_ACCENT_COLOR, "", 40.0f);
  UITemplates::SizedBadge(*screen->_upgradeButton->gameObject(), VORDAN_BADGE_SIZE);
  screen->_skillHealthBonusText =
      UITemplates::Label(*panel, "SkillHealthBonusText", {900.0f, 56.0f}, {0.0f, 320.0f - BELOW_PICTURE_DROP}, 32.0f);
  // From under the health bonus line down to a margin over the page's foot.
  engine::GameObject* list =
      UITemplates::Element(*panel, "SkillContainer", {900.0f, SKILL_LIST_HEIGHT}, {0.0f, 280.0f - BELOW_PICTURE_DROP - SKILL_LIST_HEIGHT / 2.0f});
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = SKILL_ROW_SPACING;
  layout->childAlignment = engine::Alignment::Top;
  screen->_skillContainerParent = list->transform();
  screen->_skillItemPrefab = engine::Templates::Find(VordanScreenTemplates::SKILL_ITEM_PATH);

  engine::GameObject* skins = UITemplates::Element(*body, "SkinPanel", {940.0f, 1640.0f}, {0.0f, -90.0f});
  screen->_vordanSkinDetailPanel = VordanSkinScreenTemplates::BuildDetailPanel(*skins, {940.0f, 1640.0f}, {});
  skins->SetActive(false);
  screen->_skinPanel = skins;
}

void BuildVordanStatsPopup(engine::GameObject& root) {
  root.SetName("VordanStatsPopupUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = VordanBackground(root);
  engine::GameObject* body = VordanBody(root, "PopupPanel", {UiStyle::DIALOG_WIDTH, 1000.0f});
  auto* popup = root.AddComponent<VordanStatsPopupUI>();
  popup->_backgroundButton = background;
  popup->_closeButton =
      UITemplates::LabelledButton(*body, "CloseButton", {90.0f, 90.0f}, {}, VORDAN_ROW_COLOR, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1000.0f});
  const struct {
    const char* caption;
    const char* captionKey;
    engine::Ref<engine::Text>* health;
    const char* healthName;
    engine::Ref<engine::Text>* reduction;
    const char* reductionName;
  } rows[] = {
      {"Base", "vordan_stats_base", &popup->_baseHealthText, "BaseHealthText", &popup->_baseDamageReductionText, "BaseDamageReductionText"},
      {"Upgrade", "vordan_stats_upgrade", &popup->_upgradeHealthText, "UpgradeHealthText", &popup->_upgradeDamageReductionText,
       "UpgradeDamageReductionText"},
      {"Skill", "vordan_stats_skill", &popup->_skillHealthText, "SkillHealthText", &popup->_skillDamageReductionText, "SkillDamageReductionText"},
      {"Chip", "vordan_stats_chip", &popup->_chipHealthText, "ChipHealthText", &popup->_chipDamageReductionText, "ChipDamageReductionText"},
      {"Total", "vordan_stats_total", &popup->_totalHealthText, "TotalHealthText", &popup->_totalDamageReductionText, "TotalDamageReductionText"},
  };
  float y = 300.0f;
  for (const auto& row : rows) {
    UITemplates::Label(*body, std::string(row.caption) + "Caption", {240.0f, 60.0f}, {-280.0f, y}, 32.0f)
        ->SetText(LocalizationManager::GetLocalizedText(row.captionKey));
    *row.health = UITemplates::Label(*body, row.healthName, {240.0f, 60.0f}, {0.0f, y}, 34.0f);
    *row.reduction = UITemplates::Label(*body, row.reductionName, {240.0f, 60.0f}, {260.0f, y}, 34.0f);
    y -= 140.0f;
  }
}

void BuildVordanSkillUpgradePopup(engine::GameObject& root) {
  root.SetName("VordanSkillUpgradePopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = VordanBackground(root);
  engine::GameObject* body = VordanBody(root, "PopupPanel", {UiStyle::DIALOG_WIDTH, 1000.0f});
  auto* popup = root.AddComponent<VordanSkillUpgradePopup>();
  popup->_backgroundButton = background;
  popup->_animationRoot = body->transform();
  popup->_closeButton =
      UITemplates::LabelledButton(*body, "CloseButton", {90.0f, 90.0f}, {}, VORDAN_ROW_COLOR, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1000.0f});
  popup->_currentLevelText = UITemplates::Label(*body, "CurrentLevelText", {300.0f, 70.0f}, {-200.0f, 330.0f}, 44.0f);
  UITemplates::Label(*body, "LevelArrow", {80.0f, 70.0f}, {0.0f, 330.0f}, 44.0f)->SetText(">");
  popup->_nextLevelText = UITemplates::Label(*body, "NextLevelText", {300.0f, 70.0f}, {200.0f, 330.0f}, 44.0f);
  popup->_skillDescriptionText =
      UITemplates::Label(*body, "SkillDescriptionText", {740.0f, 140.0f}, {0.0f, 170.0f}, 32.0f);
  popup->_healthBonusText = UITemplates::Label(*body, "HealthBonusText", {740.0f, 60.0f}, {0.0f, 40.0f}, 30.0f);
  popup->_costCurrencyIcon =
      UITemplates::LabelledButton(*body, "CostCurrencyIcon", {80.0f, 80.0f}, {-180.0f, -120.0f}, engine::Color::White(), "");
  popup->_costText = UITemplates::Label(*body, "CostText", {300.0f, 70.0f}, {40.0f, -120.0f}, 36.0f);
  popup->_upgradeButton = UITemplates::LabelledButton(*body, "UpgradeButton", {380.0f, 110.0f}, {0.0f, -320.0f},
                                                      VORDAN_ACCENT_COLOR, "", 40.0f);
}

}  // namespace

void VordanScreenTemplates::RegisterAll() {
  VordanSkinScreenTemplates::RegisterAll();
  UITemplates::RegisterOnce(SKILL_ITEM_PATH, BuildVordanSkillItem);
  UITemplates::RegisterScreenOnce<VordanUpgradeUI>(BuildVordanUpgradeUI);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<VordanStatsPopupUI>(), BuildVordanStatsPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<VordanSkillUpgradePopup>(), BuildVordanSkillUpgradePopup);
}

}  // namespace game
