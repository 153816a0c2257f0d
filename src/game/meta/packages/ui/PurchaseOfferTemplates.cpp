/*
 * Builds the gem package and first-purchase benefit screens in code and registers each builder
 * with the template system. A builder receives an empty root, adds the popup's component to it,
 * creates the child elements and stores them in the component's public fields, which is how the
 * popup reaches its widgets later. Both benefit popups share one layout function, and the single
 * variant adds one more button on top of it. The gem package row is a template of its own under a
 * path, and the gem package popup's builder looks it up by that path.
 */
#include "game/meta/packages/ui/PurchaseOfferTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/packages/ui/FirstPurchaseBenefitPopup.h"
#include "game/meta/packages/ui/GemPackageItem.h"
#include "game/meta/packages/ui/GemPackagePopup.h"
#include "game/meta/packages/ui/SingleFirstPurchaseBenefitPopup.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color OFFER_PANEL{0.08f, 0.1f, 0.14f, 1.0f};
constexpr engine::Color OFFER_BUTTON{0.95f, 0.7f, 0.2f, 1.0f};
constexpr engine::Color OFFER_CLOSE{0.35f, 0.35f, 0.4f, 1.0f};
constexpr engine::Color OFFER_TAG{0.85f, 0.2f, 0.2f, 1.0f};

// The text is fetched while a layout is being built and set as a plain string, so nothing here
// updates it afterwards.
std::string Localized(const char* key) { return LocalizationManager::GetLocalizedText(key); }

// Names the root, stretches and dims it, then returns the framed panel of the given size. Callers
// put their elements on the returned panel but their popup component on the root.
engine::GameObject* OfferBody(engine::GameObject& root, const char* name, Vector2 size) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  engine::GameObject* body = UITemplates::Element(root, "PopupPanel", size);
  // The framed panel every popup of the game wears.
  UITemplates::PopupFrame(UITemplates::Fill(*body, OFFER_PANEL, true));
  return body;
}

engine::Button* OfferClose(engine::GameObject& body, Vector2 position) {
  return UITemplates::LabelledButton(body, "CloseButton", {100.0f, 100.0f}, position, OFFER_CLOSE, "X", 44.0f);
}

void BuildGemPackageItem(engine::GameObject& root) {
  // The row stays inactive while its components and fields are put together, and is switched on
  // only by the last line.
  root.SetActive(false);
  root.SetName("GemPackageItem");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({860.0f, 1260.0f});
  auto* item = root.AddComponent<GemPackageItem>();
  engine::GameObject* picture = UITemplates::Element(root, "PackageImage", {700.0f, 350.0f}, {0.0f, 290.0f});
  item->_packageImage = UITemplates::Fill(*picture, engine::Color::White());
  // Picture files are numbered from 1 but the list counts from 0: with two pictures, gem_package_1
  // lands at index 0 and gem_package_2 at index 1.
  for (int i = 1; i <= PurchaseOfferTemplates::GEM_PACKAGE_PICTURES; ++i)
    item->_packageSprites.push_back(ResourceUtility::LoadSprite(engine::Format(PurchaseOfferTemplates::GEM_PACKAGE_SPRITE_FORMAT, i)));
  // The package's name heads the popup, over the time it stays on sale.
  item->_titleText = UITemplates::Label(root, "TitleText", {600.0f, 80.0f}, {0.0f, 640.0f}, 50.0f);
  // Its value tag sits in the picture's top right corner, beyond the chest's lid, white on the red
  // of every sale tag.
  engine::GameObject* tag = UITemplates::Element(root, "LabelBg", {220.0f, 64.0f}, {320.0f, 455.0f});
  // The label is a child of the tag, so it moves with it, and it goes through ClearOfTagPoint
  // before being stored.
  TemplateBlocks::AsTag(UITemplates::Fill(*tag, OFFER_TAG));
  item->_labelText = TemplateBlocks::ClearOfTagPoint(UITemplates::Label(*tag, "LabelText", {210.0f, 60.0f}, {}, 34.0f));
  item->_descriptionText = UITemplates::Label(root, "DescriptionText", {800.0f, 100.0f}, {0.0f, 0.0f}, 34.0f);
  item->_itemContainer = UITemplates::Element(root, "ItemContainer", {300.0f, 260.0f}, {0.0f, -260.0f})->transform();
  // The tile template is looked up by path while the row is being built, so it has to be
  // registered by then.
  item->_itemPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  // TextButton hands its caption back through this pointer. The caption is renamed below so that
  // the object carries its field's name, and it starts out empty because the row has no price yet.
  engine::Text* price = nullptr;
  item->_purchaseButton =
      UITemplates::TextButton(root, "PurchaseButton", {420.0f, 120.0f}, {0.0f, -540.0f}, OFFER_BUTTON, "", 44.0f, &price);
  price->gameObject()->SetName("PriceText");
  item->_priceText = price;
  root.SetActive(true);
}

void BuildGemPackagePopup(engine::GameObject& root) {
  // The packages open over the lobby: a lobby popup's width, tall enough to hide the stage panel.
  engine::GameObject* body = OfferBody(root, "GemPackagePopup", {LOBBY_POPUP_WIDTH, LOBBY_POPUP_TALL_HEIGHT + 40.0f});
  auto* popup = root.AddComponent<GemPackagePopup>();
  popup->_closeButton = OfferClose(*body, {420.0f, 690.0f});
  popup->_remainingTimeText = UITemplates::CaptionedFigure(*body, "RemainingTime", "timer_ends_in_caption",
                                                           {500.0f, 60.0f}, {0.0f, 510.0f}, 36.0f);
  // The container has the same size as the root of a GemPackageItem, 860 by 1260, so one row fills
  // it. Change the two sizes together.
  popup->_itemContainer = UITemplates::Element(*body, "ItemContainer", {860.0f, 1260.0f}, {0.0f, -40.0f})->transform();
  popup->_itemPrefab = engine::Templates::Find(PurchaseOfferTemplates::GEM_PACKAGE_ITEM_PATH);
  engine::GameObject* empty = UITemplates::Element(*body, "EmptyState", {800.0f, 200.0f});
  UITemplates::Label(*empty, "EmptyText", {800.0f, 200.0f}, {}, 40.0f)->SetText(Localized("gem_package_empty"));
  // The empty message starts hidden; the popup keeps the object itself, not only its text, so that
  // the whole block can be shown or hidden.
  empty->SetActive(false);
  popup->_emptyState = empty;
}

// The common look of both benefit popups; returns the panel.
engine::GameObject* BuildBenefitLayout(engine::GameObject& root, const char* name, FirstPurchaseBenefitPopupBase& popup) {
  // The benefit opens over the lobby: a lobby popup's width and short height.
  engine::GameObject* body = OfferBody(root, name, {LOBBY_POPUP_WIDTH, LOBBY_POPUP_SHORT_HEIGHT});
  UITemplates::Label(*body, "TitleText", {740.0f, 90.0f}, {0.0f, 430.0f}, UiStyle::TITLE_FONT_SIZE)->SetText(Localized("first_purchase_benefit_title"));
  UITemplates::Label(*body, "DescriptionText", {680.0f, 140.0f}, {0.0f, 300.0f}, 34.0f)
      ->SetText(Localized("first_purchase_benefit_desc"));
  popup._closeButton = OfferClose(*body, {420.0f, 450.0f});
  ItemDisplayComponent* reward = WidgetTemplates::ItemTile(*body, "RewardItem", {0.0f, 30.0f}, 1.5f);
  popup._rewardItem = reward;
  // The amount stands in the tile's own count row, inside its frame, as on every other reward
  // tile: the popup's count text is that row.
  popup._rewardCountText = reward->_itemCountText;
  // The caption is kept apart from its button because the popup colours the text separately from
  // switching the button.
  engine::Text* caption = nullptr;
  popup._claimButton = UITemplates::TextButton(*body, "ClaimButton", {420.0f, 130.0f}, {0.0f, -330.0f}, OFFER_BUTTON,
                                               Localized("first_purchase_benefit_claim"), 44.0f, &caption);
  popup._claimButtonText = caption;
  return body;
}

// The component is added to the root first, as the argument of the call, because the layout writes
// the widgets straight into its fields.
void BuildFirstPurchaseBenefitPopup(engine::GameObject& root) {
  BuildBenefitLayout(root, "FirstPurchaseBenefitPopup", *root.AddComponent<FirstPurchaseBenefitPopup>());
}

void BuildSingleFirstPurchaseBenefitPopup(engine::GameObject& root) {
  auto* popup = root.AddComponent<SingleFirstPurchaseBenefitPopup>();
  engine::GameObject* body = BuildBenefitLayout(root, "SingleFirstPurchaseBenefitPopup", *popup);
  // This button has the size and position of the claim button on purpose: the popup's Refresh
  // shows just one of the two. Move them together, or the button will jump when the state changes.
  popup->_moveToShopButton = UITemplates::TextButton(*body, "MoveToShopButton", {420.0f, 130.0f}, {0.0f, -330.0f},
                                                     OFFER_BUTTON, Localized("first_purchase_benefit_move_to_shop"), 40.0f);
}

}  // namespace

// The row goes in ahead of the popup whose builder looks it up. The three popups are registered
// twice, once for their layout and once as a screen type; the row is not a screen, so it needs
// only its path.
void PurchaseOfferTemplates::RegisterAll() {
  UITemplates::RegisterOnce(GEM_PACKAGE_ITEM_PATH, BuildGemPackageItem);
  UITemplates::RegisterScreenOnce<GemPackagePopup>(BuildGemPackagePopup);
  UITemplates::RegisterScreenOnce<FirstPurchaseBenefitPopup>(BuildFirstPurchaseBenefitPopup);
  UITemplates::RegisterScreenOnce<SingleFirstPurchaseBenefitPopup>(BuildSingleFirstPurchaseBenefitPopup);
  ScreenTypeRegistry::Register<GemPackagePopup>();
  ScreenTypeRegistry::Register<FirstPurchaseBenefitPopup>();
  ScreenTypeRegistry::Register<SingleFirstPurchaseBenefitPopup>();
}

}  // namespace game
