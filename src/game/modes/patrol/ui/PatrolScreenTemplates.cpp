#include "game/modes/patrol/ui/PatrolScreenTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/modes/patrol/ui/PatrolUI.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/buttons/AdStatusImageController.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color PT_PANEL_COLOR{0.07f, 0.1f, 0.12f, 1.0f};
constexpr engine::Color PT_CELL_COLOR{0.13f, 0.2f, 0.22f, 1.0f};
constexpr engine::Color PT_BUTTON_COLOR{0.2f, 0.4f, 0.45f, 1.0f};
constexpr engine::Color PT_GO_COLOR{0.95f, 0.65f, 0.15f, 1.0f};

engine::Text* PtLabel(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position, float font) {
  return UITemplates::Label(parent, name, size, position, font);
}

// The icon of the currency a figure beside it counts.
void PtCurrencyIcon(engine::GameObject& parent, const std::string& name, ECurrencyType currency, float side, Vector2 position) {
  engine::GameObject* icon = UITemplates::Element(parent, name, {side, side}, position);
  engine::Image* image = UITemplates::Fill(*icon, engine::Color::White());
  image->SetSprite(ResourceUtility::GetCurrencyIcon(currency));
  image->SetPreserveAspect(true);
}

void PtBuildPatrolUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* screen = root.AddComponent<PatrolUI>();
  screen->uiPosition = eUIPosition::Popup;
  // The dim takes the taps around the panel on a screen of any shape.
  engine::GameObject* dim = UITemplates::Element(root, "BackgroundButton", {1080.0f, 1920.0f});
  dim->GetComponent<engine::RectTransform>()->Stretch();
  UITemplates::Veil(UITemplates::Fill(*dim, UITemplates::DIM_COLOR, true));
  screen->_backgroundButton = dim->AddComponent<engine::Button>();

  // The game's popup frame at the standard dialog width; its lines run down it a spacing unit apart.
  engine::GameObject* panel = UITemplates::Element(root, "Panel", {UiStyle::DIALOG_WIDTH, 1520.0f});
  UITemplates::PopupFrame(UITemplates::Fill(*panel, PT_PANEL_COLOR, true));
  screen->_titleText = PtLabel(*panel, "TitleText", {700.0f, 90.0f}, {0.0f, 680.0f}, UiStyle::TITLE_FONT_SIZE);
  screen->_closeButton = UITemplates::TextButton(*panel, "CloseButton", {100.0f, 90.0f}, {},
                                                 PT_BUTTON_COLOR, "X", 36.0f);
  UITemplates::CornerCloseButton(*screen->_closeButton, {1000.0f, 1520.0f});
  // The bar binds one slot, the stamina the patrol spends; it reads after its caption, left of it.
  TopCurrencyBoxComponent* bar = WidgetTemplates::CurrencyBar(*panel, {330.0f, 569.0f});
  screen->_topCurrencyBox = bar;
  // The stamina reads once: the screen's stamina text (the balance against its cap) stands where the
  // slot's own balance would, between the slot's icon and its "+".
  if (CostUIComponent* slot = bar->_slots.empty() ? nullptr : bar->_slots[0].Get()) {
    if (engine::Text* own = slot->_amountText.Get()) {
      const auto* place = own->rectTransform();
      screen->_staminaText = PtLabel(*slot->gameObject(), "StaminaText", place->sizeDelta(), place->anchoredPosition(), 32.0f);
      slot->_amountText.Reset();
      engine::Object::DestroyImmediate(own->gameObject());
    }
  }
  engine::Text* staminaCaption = PtLabel(*panel, "StaminaCaption", {300.0f, 60.0f}, {-280.0f, 569.0f}, 30.0f);
  staminaCaption->SetAlignment(engine::TextAlignment::Right);
  staminaCaption->SetText(LocalizationManager::GetLocalizedText("currency_name_Stamina"));
  screen->_descriptionText = PtLabel(*panel, "DescriptionText", {880.0f, 90.0f}, {0.0f, 459.0f}, 28.0f);

  screen->_patrolTimeText = PtLabel(*panel, "PatrolTimeText", {300.0f, 60.0f}, {-280.0f, 359.0f}, 30.0f);
  screen->_accumulatedTimeText = PtLabel(*panel, "AccumulatedTimeText", {300.0f, 70.0f}, {0.0f, 359.0f}, 44.0f);
  screen->_maxPatrolTimeText = PtLabel(*panel, "MaxPatrolTimeText", {200.0f, 60.0f}, {200.0f, 359.0f}, 28.0f);
  // Beside the cap, the way to a longer one (the membership): a word, not a bare "+".
  screen->_patrolPlusButton = UITemplates::TextButton(*panel, "PatrolPlusButton", {150.0f, 70.0f},
                                                      {UiStyle::DIALOG_WIDTH / 2.0f - UiStyle::CLOSE_BUTTON_INSET - 75.0f, 359.0f},
                                                      PT_GO_COLOR, LocalizationManager::GetLocalizedText("patrol_extend_button"), 26.0f);

  // The row's caption first, as the patrol time's row reads: the highest stage cleared of each
  // kind, which the patrol's hourly rewards follow; then the two kinds under the time's columns.
  screen->_normalTitleText = PtLabel(*panel, "NormalTitleText", {300.0f, 56.0f}, {0.0f, 276.0f}, 28.0f);
  screen->_stageProgressText = PtLabel(*panel, "StageProgressText", {300.0f, 56.0f}, {0.0f, 210.0f}, 32.0f);
  screen->_eliteTitleText = PtLabel(*panel, "EliteTitleText", {300.0f, 56.0f}, {200.0f, 276.0f}, 28.0f);
  screen->_eliteStageProgressText = PtLabel(*panel, "EliteStageProgressText", {300.0f, 56.0f}, {200.0f, 210.0f}, 32.0f);
  engine::Text* columnsCaption = PtLabel(*panel, "StageColumnsCaption", {300.0f, 116.0f}, {-280.0f, 243.0f}, 30.0f);
  columnsCaption->SetText(LocalizationManager::GetLocalizedText("patrol_stage_columns_caption"));

  // Each hourly figure after the name and the icon of what it counts: gold and random kits.
  constexpr float HOURLY_Y = 124.0f;
  constexpr float REWARDS_Y = -54.0f;
  constexpr float BUTTONS_Y = -279.0f;
  const auto hourly = [&](const char* name, ECurrencyType currency, const char* captionKey, float captionLeft,
                          float captionWidth, float iconX, float figureWidth) {
    engine::Text* caption = PtLabel(*panel, std::string(name) + "Caption", {captionWidth, 56.0f},
                                    {captionLeft + captionWidth * 0.5f, HOURLY_Y}, 30.0f);
    caption->SetAlignment(engine::TextAlignment::Right);
    caption->SetText(LocalizationManager::GetLocalizedText(captionKey));
    // The icons stand large enough that the kit box's crate and its "?" read beside the coin.
    constexpr float ICON_SIDE = 76.0f;
    PtCurrencyIcon(*panel, std::string(name) + "Icon", currency, ICON_SIDE, {iconX, HOURLY_Y});
    engine::Text* figure = PtLabel(*panel, std::string(name) + "Text", {figureWidth, 56.0f},
                                   {iconX + ICON_SIDE * 0.5f + 8.0f + figureWidth * 0.5f, HOURLY_Y}, 30.0f);
    figure->SetAlignment(engine::TextAlignment::Left);
    return figure;
  };
  screen->_hourlyGoldText = hourly("HourlyGold", ECurrencyType::Gold, "currency_name_Gold", -460.0f, 130.0f, -290.0f, 200.0f);
  screen->_hourlyKitText =
      hourly("HourlyKit", ECurrencyType::RandomKit, "currency_name_RandomKit", -40.0f, 290.0f, 290.0f, 130.0f);

  // The waiting rewards side by side in one row, centred as a group, each tile at its own size
  // with its amount inside its own frame (gold, kits and the two stage chips fit the row).
  engine::GameObject* rewards = UITemplates::Element(*panel, "AccumulatedRewardsParent", {880.0f, 240.0f}, {0.0f, REWARDS_Y});
  // They lie on a plate of their own, the empty line too: a plain plate, not a field's framed well.
  UITemplates::Fill(*rewards, PT_CELL_COLOR);
  auto* row = rewards->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 24.0f;
  row->childAlignment = engine::Alignment::Center;
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  screen->_accumulatedRewardsParent = rewards->transform();
  screen->_itemDisplayPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  // The tray keeps to its row of tiles, or to the empty line standing in its middle, and the panel
  // with it.
  engine::Text* none = PtLabel(*rewards, "NoRewardsText", {700.0f, 60.0f}, {}, 30.0f);
  // A note in the tray's caption grey, not an entry in a field.
  none->SetColor({0.7f, 0.76f, 0.88f, 1.0f});
  none->gameObject()->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  screen->_noRewardsText = none->gameObject();
  auto* fit = rewards->AddComponent<FitPanelToShownRows>();
  fit->panel = panel->GetComponent<engine::RectTransform>();
  fit->rows = rewards->transform();
  fit->sideBySide = true;
  fit->padding = 60.0f;
  fit->minHeight = 130.0f;

  engine::Text* claimLabel = nullptr;
  screen->_claimButton = UITemplates::TextButton(*panel, "ClaimButton", {400.0f, 130.0f}, {-220.0f, BUTTONS_Y},
                                                 PT_GO_COLOR, "", 36.0f, &claimLabel);
  screen->_claimButtonText = claimLabel;

  engine::Text* fastLabel = nullptr;
  engine::Button* fast = UITemplates::TextButton(*panel, "FastPatrolButton", {400.0f, 130.0f}, {220.0f, BUTTONS_Y},
                                                 PT_BUTTON_COLOR, "", 32.0f, &fastLabel);
  if (fastLabel != nullptr) {
    fastLabel->gameObject()->SetName("FastPatrolButtonText");
    if (auto* rect = fastLabel->gameObject()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 20.0f});
  }
  screen->_fastPatrolButton = fast;
  screen->_fastPatrolButtonText = fastLabel;
  // The quick patrol's stamina cost beside the stamina icon.
  PtCurrencyIcon(*fast->gameObject(), "FastPatrolCostIcon", ECurrencyType::Stamina, UiStyle::ICON_INLINE, {-48.0f, -35.0f});
  screen->_fastPatrolCostText = PtLabel(*fast->gameObject(), "FastPatrolCostText", {120.0f, 44.0f}, {30.0f, -35.0f}, 28.0f);
  // The ad mark of a quick patrol paid by an ad (the ad-removed mark under a membership that removes ads).
  engine::GameObject* adMark = WidgetTemplates::AdStatusIcon(*fast->gameObject(), {-160.0f, 0.0f}, 50.0f, false)->gameObject();
  adMark->SetName("FastPatrolImage");
  screen->_fastPatrolImage = adMark;
  adMark->SetActive(false);
  screen->_fastPatrolCountText = PtLabel(*panel, "FastPatrolCountText", {440.0f, 50.0f}, {220.0f, BUTTONS_Y - 100.0f}, 26.0f);

  // The banner is its button alone: no plate of its own frames the button a second time. It stands
  // a row's gap under the quick patrols' count, and the panel's foot a frame's margin under it.
  constexpr float BANNER_HEIGHT = 140.0f;
  constexpr float BANNER_GAP = 40.0f;
  const float bannerY = BUTTONS_Y - 100.0f - 25.0f - BANNER_GAP - BANNER_HEIGHT / 2.0f;
  engine::GameObject* banner = UITemplates::Element(*panel, "VipBanner", {880.0f, 160.0f}, {0.0f, bannerY});
  screen->_vipBanner = banner;
  screen->_vipBannerButton = UITemplates::TextButton(*banner, "VipBannerButton", {860.0f, BANNER_HEIGHT}, {}, PT_BUTTON_COLOR,
                                                     "", 30.0f);
  TrimPanelFoot(*panel->GetComponent<engine::RectTransform>(), bannerY - -600.0f);
}

}  // namespace

void PatrolScreenTemplates::RegisterAll() {
  WidgetTemplates::RegisterAll();
  UITemplates::RegisterScreenOnce<PatrolUI>(PtBuildPatrolUI);
}

}  // namespace game
