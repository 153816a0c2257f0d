#include "game/meta/packages/ui/ClearPackageTemplates.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/meta/packages/ui/ClearPackageItem.h"
#include "game/meta/packages/ui/ClearPackagePopup.h"
#include "game/meta/packages/ui/ClearPackageUI.h"
#include "game/meta/packages/ui/PackageRewardCells.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

constexpr engine::Color kClearPackagePanelColor{0.08f, 0.1f, 0.14f, 1.0f};
constexpr engine::Color kClearPackageButtonColor{0.95f, 0.7f, 0.2f, 1.0f};
// The purchase button's face: a deep green, dark enough that its green price, red stage requirement
// and grey "bought" all read on it (the gold of the other buttons drowned the green price), green
// so that it reads as a live buy button (a near-black slate read as a disabled one).
constexpr engine::Color kClearPackagePurchaseFaceColor{0.02f, 0.14f, 0.06f, 1.0f};
constexpr engine::Color kClearPackageOverlayColor{0.0f, 0.0f, 0.0f, 0.55f};
constexpr engine::Vector2 kClearPackageRewardCell{220.0f, 220.0f};
constexpr float CLEAR_PACKAGE_PANEL_HEIGHT = 1330.0f;
constexpr const char* CLEAR_PACKAGE_ART_SPRITE = "Sprites/UI/Shop/clear_package_drop";

engine::Text* ClearPackageLabel(engine::GameObject& parent, const char* name, engine::Vector2 size,
                                engine::Vector2 position, float fontSize) {
  engine::Text* text = UITemplates::Label(parent, name, size, position, fontSize);
  text->SetRaycastTarget(false);
  return text;
}

void BuildClearPackageItem(engine::GameObject& root) {
  root.SetName("ClearPackageItem");  // drive scripts reach "ClearPackageItem/PurchaseButton"
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({800.0f, 1100.0f});
  // The card is an offer's framed card inside the popup's panel, not a flat box on it.
  TemplateBlocks::Framed(UITemplates::Fill(root, engine::Color::White()), TemplateBlocks::CARD_FRAME_SPRITE);
  auto* item = root.AddComponent<ClearPackageItem>();
  item->_titleText = ClearPackageLabel(root, "TitleText", {760.0f, 70.0f}, {0.0f, 470.0f}, 42.0f);
  item->_rebateText = ClearPackageLabel(root, "RebateText", {300.0f, 60.0f}, {-220.0f, 380.0f}, 36.0f);
  // The package's value on a sale tag, as the other offers show theirs, not as a line of plain text.
  item->_benefitText = TemplateBlocks::TagWithLabel(root, "BenefitTag", "BenefitText", {300.0f, 60.0f}, {180.0f, 380.0f},
                                                    TemplateBlocks::SALE_TAG_COLOR, 30.0f);
  // Under the title lines, the supply drop the package is; its rewards under it, tiles large
  // enough to name what they hold, three to a row, a row or two centred in the room above the button.
  engine::GameObject* crate = UITemplates::Element(root, "PackageArt", {400.0f, 280.0f}, {0.0f, 195.0f});
  UITemplates::WithSprite(UITemplates::Fill(*crate, engine::Color::White()), CLEAR_PACKAGE_ART_SPRITE)->SetPreserveAspect(true);
  engine::GameObject* rewards = UITemplates::Element(root, "RewardsContainer", {740.0f, 480.0f}, {0.0f, -200.0f});
  PackageRewardCells::LayOutContainer(*rewards);
  if (auto* grid = rewards->GetComponent<engine::GridLayoutGroup>()) grid->cellSize = kClearPackageRewardCell;
  item->_rewardsContainer = rewards->transform();
  item->_rewardIconTemplate = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  item->_chipCellTemplate = engine::Templates::Find(EquipmentScreenTemplates::ChipCellPath());
  engine::Text* buttonText = nullptr;
  engine::Button* button = UITemplates::TextButton(root, ClearPackageItem::PURCHASE_BUTTON, {420.0f, 110.0f},
                                                   {0.0f, -485.0f}, kClearPackagePurchaseFaceColor, "", 42.0f, &buttonText);
  item->_purchaseButton = button;
  item->_purchaseButtonText = buttonText;
  item->_purchaseButtonImage = button->gameObject()->GetComponent<engine::Image>();
  engine::GameObject* locked = UITemplates::Element(root, ClearPackageItem::LOCKED_OVERLAY, {800.0f, 900.0f}, {0.0f, 30.0f});
  UITemplates::Fill(*locked, kClearPackageOverlayColor);
  locked->SetActive(false);
  item->_lockedOverlay = locked;
  engine::GameObject* bought = UITemplates::Element(root, ClearPackageItem::PURCHASED_OVERLAY, {800.0f, 900.0f}, {0.0f, 30.0f});
  UITemplates::Fill(*bought, kClearPackageOverlayColor);
  ClearPackageLabel(*bought, "PurchasedText", {600.0f, 80.0f}, {}, 48.0f)->SetText("SOLD OUT");
  bought->SetActive(false);
  item->_purchasedOverlay = bought;
}

void BuildClearPackagePopup(engine::GameObject& root) {
  root.SetName("ClearPackagePopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<ClearPackagePopup>();
  UITemplates::Dim(root);
  // The panel holds its title row and the card, with as wide a margin under the card as beside it.
  engine::GameObject* body = UITemplates::Element(root, "PopupPanel", {UiStyle::DIALOG_WIDTH, CLEAR_PACKAGE_PANEL_HEIGHT});
  // The panel wears the game's popup frame, as every other popup does.
  UITemplates::PopupFrame(UITemplates::Fill(*body, kClearPackagePanelColor, true));
  // The title row keeps inside the frame's rim.
  ClearPackageLabel(*body, "TitleText", {700.0f, 70.0f}, {0.0f, CLEAR_PACKAGE_PANEL_HEIGHT / 2.0f - 70.0f}, UiStyle::TITLE_FONT_SIZE)->SetText(LocalizationManager::GetLocalizedText("clear_package_title"));
  popup->_closeButton =
      UITemplates::LabelledButton(*body, "CloseButton", {90.0f, 90.0f}, {}, kClearPackageButtonColor, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, CLEAR_PACKAGE_PANEL_HEIGHT});

  engine::GameObject* pagerObject = UITemplates::Element(*body, "ClearPackageUI", {900.0f, 1200.0f}, {0.0f, -CLEAR_PACKAGE_PANEL_HEIGHT / 2.0f + 630.0f});
  engine::GameObject* viewport = UITemplates::Element(*pagerObject, "Viewport", {800.0f, 1100.0f});
  viewport->AddComponent<engine::RectMask2D>();  // the cards beside the one shown are cut off
  engine::GameObject* container = UITemplates::Element(*viewport, "ItemsContainer", {800.0f, 1100.0f});
  auto* pager = pagerObject->AddComponent<ClearPackageUI>();
  pager->_viewportMask = viewport->GetComponent<engine::RectTransform>();
  pager->_itemsContainer = container->GetComponent<engine::RectTransform>();
  pager->_prevButton = UITemplates::LabelledButton(*pagerObject, "PrevButton", {80.0f, 120.0f}, {-420.0f, 0.0f},
                                                   kClearPackageButtonColor, "<");
  pager->_nextButton = UITemplates::LabelledButton(*pagerObject, "NextButton", {80.0f, 120.0f}, {420.0f, 0.0f},
                                                   kClearPackageButtonColor, ">");
  popup->_clearPackageUI = pager;
}

}  // namespace

void ClearPackageTemplates::RegisterAll() {
  UITemplates::RegisterOnce(ClearPackageUI::ITEM_TEMPLATE_PATH, BuildClearPackageItem);
  UITemplates::RegisterScreenOnce<ClearPackagePopup>(BuildClearPackagePopup);
}

}  // namespace game
