#include "game/meta/stamina/StaminaTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/stamina/StaminaPurchasePopupUI.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/SimpleTooltip.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/SupplyStaminaBundleComponent.h"

namespace game {

namespace {

using engine::Vector2;

// Opaque: nothing of the lobby under the popup shows through it.
constexpr engine::Color kStaminaPanelColor{0.08f, 0.1f, 0.14f, 1.0f};
constexpr engine::Color kStaminaRowColor{0.16f, 0.2f, 0.27f, 1.0f};
// A supply cell, a shade lighter than the supplies' panel so each cell reads as one.
constexpr engine::Color kStaminaCellColor{0.24f, 0.29f, 0.38f, 1.0f};
constexpr engine::Color kStaminaButtonColor = UiStyle::PRIMARY_BUTTON_COLOR;
constexpr engine::Color kStaminaClaimColor{0.25f, 0.65f, 0.35f, 1.0f};
constexpr const char* STAMINA_ICON_SPRITE = "Sprites/Currency/Stamina_Icon";

engine::Text* StaminaLabel(engine::GameObject& parent, const char* name, Vector2 size, Vector2 position, float fontSize) {
  engine::Text* text = UITemplates::Label(parent, name, size, position, fontSize);
  text->SetRaycastTarget(false);
  return text;
}

// One slot: the completed-state panel (with the claim button) and the in-progress panel share the
// title, amount, icon and countdown.
// A bundle cell, three to a row: wide enough for its countdown's second line ("23h 59m 30s",
// "23시간 59분 30초") at a readable size, tall enough for its four rows, in letters a size over
// the smallest, to stand apart; three rows hold the nine slots (the one filling and a full store
// of eight).
constexpr Vector2 BUNDLE_SIZE{296.0f, 310.0f};
constexpr int32_t BUNDLE_COLUMNS = 3;

void BuildSupplyStaminaBundle(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(BUNDLE_SIZE);
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, kStaminaCellColor));
  auto* slot = root.AddComponent<SupplyStaminaBundleComponent>();
  engine::GameObject* progress = UITemplates::Element(root, "InProgressPanel", BUNDLE_SIZE);
  engine::GameObject* completed = UITemplates::Element(root, "CompletedPanel", BUNDLE_SIZE);
  slot->_inProgressStatePanel = progress;
  slot->_completedStatePanel = completed;
  // Top to bottom, each row a clear gap from the next and from the cell's edges: title; the
  // picture beside the amount; the countdown's two lines; and the claim button.
  slot->_titleText = StaminaLabel(root, "TitleText", {BUNDLE_SIZE.x - 3.0f * UiStyle::LABEL_ROOM, 56.0f}, {0.0f, 119.0f}, 36.0f);
  engine::GameObject* icon = UITemplates::Element(root, "Icon", {48.0f, 48.0f}, {-46.0f, 59.0f});
  // The stamina's own picture; the slot tints it white when ready and grey while it fills.
  slot->_iconImage = UITemplates::Fill(*icon, engine::Color::White());
  slot->_iconImage->SetSprite(ResourceUtility::LoadSprite(STAMINA_ICON_SPRITE));
  slot->_iconImage->SetPreserveAspect(true);
  slot->_amountText = StaminaLabel(root, "AmountText", {150.0f, 56.0f}, {34.0f, 59.0f}, 40.0f);
  slot->_countdownText = StaminaLabel(root, SupplyStaminaBundleComponent::COUNTDOWN_TEXT, {274.0f, 92.0f}, {0.0f, -19.0f}, 34.0f);
  // The claim button is as wide as the cell's words, its word with room on either side.
  slot->_claimButton = UITemplates::LabelledButton(*completed, SupplyStaminaBundleComponent::CLAIM_BUTTON, {240.0f, 60.0f},
                                                   {0.0f, -111.0f}, kStaminaClaimColor, LocalizationManager::GetLocalizedText("claim"), 32.0f);
}

// An offer panel (ad or gem): title, amount, remaining count and the button.
engine::GameObject* OfferPanel(engine::GameObject& body, const char* name, Vector2 position) {
  engine::GameObject* panel = UITemplates::Element(body, name, {400.0f, 330.0f}, position);
  TemplateBlocks::AsRowPlate(UITemplates::Fill(*panel, kStaminaRowColor));
  return panel;
}

// An offer's amount: the stamina's picture before the figure, so the large number reads as the
// stamina it gives rather than as the title's "X10" again.
engine::Text* OfferAmount(engine::GameObject& panel, const char* name) {
  engine::GameObject* icon = UITemplates::Element(panel, std::string(name) + "Icon", {64.0f, 64.0f}, {-25.0f, 50.0f});
  engine::Image* picture = UITemplates::Fill(*icon, engine::Color::White());
  picture->SetSprite(ResourceUtility::LoadSprite(STAMINA_ICON_SPRITE));
  picture->SetPreserveAspect(true);
  picture->SetRaycastTarget(false);
  engine::Text* amount = StaminaLabel(panel, name, {180.0f, 80.0f}, {102.0f, 50.0f}, 56.0f);
  amount->SetAlignment(engine::TextAlignment::Left);
  return amount;
}

void BuildStaminaPurchasePopup(engine::GameObject& root) {
  root.SetName("StaminaPurchasePopupUI");  // drive scripts reach "StaminaPurchasePopupUI/ClaimAllButton"
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<StaminaPurchasePopupUI>();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  auto* dimImage = dim->GetComponent<engine::Image>();
  auto* dimButton = dim->AddComponent<engine::Button>();
  dimButton->SetTargetGraphic(dimImage);
  popup->_backgroundCloseButton = dimButton;

  engine::GameObject* body = UITemplates::Element(root, "PopupPanel", {UiStyle::DIALOG_WIDTH, 1684.0f});
  // The panel wears the game's popup frame, as every other popup does; the title row's buttons
  // keep inside its rim.
  UITemplates::PopupFrame(UITemplates::Fill(*body, kStaminaPanelColor, true));
  popup->_popupPanel = body->transform();
  StaminaLabel(*body, "TitleText", {700.0f, 70.0f}, {0.0f, 772.0f}, UiStyle::TITLE_FONT_SIZE)->SetText(LocalizationManager::GetLocalizedText("stamina_name"));
  popup->_closeButton =
      UITemplates::LabelledButton(*body, "CloseButton", {90.0f, 90.0f}, {}, kStaminaButtonColor, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1684.0f});
  popup->_tooltipButton =
      UITemplates::LabelledButton(*body, "TooltipButton", {70.0f, 70.0f}, {-405.0f, 772.0f}, kStaminaButtonColor, "?", 32.0f);

  engine::GameObject* ad = OfferPanel(*body, "AdPanel", {-230.0f, 543.0f});
  popup->_adPanel = ad;
  popup->_adTitleText = StaminaLabel(*ad, "AdTitleText", {380.0f, 50.0f}, {0.0f, 125.0f}, 32.0f);
  popup->_adAmountText = OfferAmount(*ad, "AdAmountText");
  popup->_adRemainText = StaminaLabel(*ad, "AdRemainText", {380.0f, 40.0f}, {0.0f, -32.0f}, 26.0f);
  popup->_adButton = UITemplates::LabelledButton(*ad, "AdButton", {300.0f, 90.0f}, {0.0f, -108.0f}, kStaminaButtonColor, LocalizationManager::GetLocalizedText("stamina_ad_button"));
  WidgetTemplates::AdStatusIcon(*popup->_adButton.Get()->gameObject(), {-110.0f, 0.0f}, 52.0f);

  engine::GameObject* gem = OfferPanel(*body, "GemPanel", {230.0f, 543.0f});
  popup->_gemPanel = gem;
  popup->_gemTitleText = StaminaLabel(*gem, "GemTitleText", {380.0f, 50.0f}, {0.0f, 125.0f}, 32.0f);
  popup->_gemAmountText = OfferAmount(*gem, "GemAmountText");
  popup->_gemRemainText = StaminaLabel(*gem, "GemRemainText", {380.0f, 40.0f}, {0.0f, -32.0f}, 26.0f);
  engine::Button* gemButton =
      UITemplates::LabelledButton(*gem, "GemButton", {300.0f, 90.0f}, {0.0f, -108.0f}, kStaminaButtonColor, "");
  popup->_gemButton = gemButton;
  popup->_gemCostText = StaminaLabel(*gemButton->gameObject(), "GemCostText", {280.0f, 80.0f}, {}, 36.0f);
  // The price reads as gems: the gem beside its figure.
  WidgetTemplates::PriceIcon(*gemButton, ECurrencyType::Gem, popup->_gemCostText.Get());

  // The supplies fill the rest of the body: their title, the rows of cells, the claim-all button.
  // The title row and the offers take no more than leaves a single row of cells in a popup of
  // the lobby's short height.
  engine::GameObject* supply = UITemplates::Element(*body, "SupplyPanel", {920.0f, 1170.0f}, {0.0f, -232.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(*supply, kStaminaRowColor));
  popup->_supplyPanel = supply;
  popup->_supplyTitleText = StaminaLabel(*supply, "SupplyTitleText", {860.0f, 50.0f}, {0.0f, 540.0f}, 32.0f);
  engine::GameObject* container = UITemplates::Element(*supply, "SupplyBundleContainer", {900.0f, 954.0f}, {0.0f, 20.0f});
  auto* grid = container->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = BUNDLE_SIZE;
  grid->spacing = {6.0f, 12.0f};
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  grid->constraintCount = BUNDLE_COLUMNS;
  // The popup fits the grid to the rows its slots fill (FitSupplyRows); the rows stand in the
  // middle of whatever room the lobby's edges leave it.
  grid->childAlignment = engine::Alignment::Center;
  popup->_supplyBundleContainer = container->transform();
  popup->_supplyBundleTemplate = engine::Templates::Find(StaminaPurchasePopupUI::BUNDLE_TEMPLATE_PATH);
  engine::Text* claimAllText = nullptr;
  popup->_claimAllButton = UITemplates::TextButton(*supply, "ClaimAllButton", {400.0f, 100.0f}, {0.0f, -520.0f},
                                                   kStaminaClaimColor, "", 34.0f, &claimAllText);
  if (claimAllText != nullptr) claimAllText->SetName("ClaimAllText");
  popup->_claimAllText = claimAllText;

  engine::GameObject* tip = UITemplates::Element(*body, "Tooltip", {820.0f, 260.0f}, {0.0f, 602.0f});
  UITemplates::Fill(*tip, kStaminaPanelColor, true);
  auto* tooltip = WidgetTemplates::Tooltip(*tip);
  tooltip->_tooltipText = StaminaLabel(*tip, "TooltipText", {760.0f, 200.0f}, {0.0f, -10.0f}, 26.0f);
  tooltip->_closeButton =
      UITemplates::LabelledButton(*tip, "TooltipCloseButton", {60.0f, 60.0f}, {370.0f, 100.0f}, kStaminaRowColor, "X", 26.0f);
  tip->SetActive(false);
  popup->_tooltip = tooltip;
}

}  // namespace

void StaminaTemplates::RegisterAll() {
  UITemplates::RegisterOnce(StaminaPurchasePopupUI::BUNDLE_TEMPLATE_PATH, BuildSupplyStaminaBundle);
  UITemplates::RegisterScreenOnce<StaminaPurchasePopupUI>(BuildStaminaPurchasePopup);
}

}  // namespace game
