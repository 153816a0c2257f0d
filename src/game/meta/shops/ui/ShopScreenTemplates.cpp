#include "game/meta/shops/ui/ShopScreenTemplates.h"
#include "game/meta/shops/ui/StrikeThroughLine.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/minions/ui/MinionScreenTemplates.h"
#include "game/events/shop/EventShopTemplates.h"
#include "game/meta/gacha/ui/GachaScreenTemplates.h"
#include "game/meta/gacha/ui/GachaUI.h"
#include "game/meta/packages/ui/OfferPackageTemplates.h"
#include "game/meta/shops/ui/DailyShopItemComponent.h"
#include "game/meta/shops/ui/DailyShopUI.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/meta/shops/ui/GemShopItemUI.h"
#include "game/meta/shops/ui/GemShopUI.h"
#include "game/meta/shops/ui/SpecialPriceShopPopup.h"
#include "game/meta/shops/ui/TimeLimitedShopItemUI.h"
#include "game/meta/shops/ui/TimeLimitedShopUI.h"
#include "game/meta/skins/SkinSelectionPopup.h"
#include "game/meta/skins/ui/SkinScreenTemplates.h"
#include "game/meta/shops/ui/GeneralShopUI.h"
#include "game/meta/shops/ui/GoldShopItemUI.h"
#include "game/meta/shops/ui/GoldShopUI.h"
#include "game/meta/shops/ui/MaterialShopItemUI.h"
#include "game/meta/shops/ui/MaterialShopPurchasePopupUI.h"
#include "game/meta/shops/ui/MaterialShopUI.h"
#include "game/meta/shops/ui/ShopMainUI.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/animation/PulseAndFlipbook.h"
#include "game/ui/widgets/buttons/FreeRewardClaimButton.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color SHOP_PANEL{0.07f, 0.09f, 0.13f, 1.0f};
// The shop's top rows hang from its page's top edge, whatever the screen's height: under the title
// band the currency bar, the tab row under it, and the pages' top just under the tabs (each the
// distance of its middle, or the pages' top, below the edge).
constexpr float SHOP_TOP_ROW_BELOW = UITemplates::TAB_PAGE_TITLE_HEIGHT + 80.0f;
constexpr float SHOP_TAB_ROW_BELOW = SHOP_TOP_ROW_BELOW + 130.0f;
constexpr float SHOP_PAGE_TOP_BELOW = SHOP_TAB_ROW_BELOW + 70.0f;
constexpr engine::Color SHOP_CELL{0.16f, 0.2f, 0.28f, 1.0f};
// The General page's scrolled height: its five sections with their gaps.
constexpr float GENERAL_PAGE_HEIGHT = 3360.0f;
constexpr engine::Color SHOP_BUTTON = UiStyle::PRIMARY_BUTTON_COLOR;
constexpr engine::Color SHOP_FREE{0.25f, 0.7f, 0.35f, 1.0f};
constexpr engine::Color SHOP_AD{0.8f, 0.55f, 0.15f, 1.0f};
// A gold row's name, sale tag and pile, top down, each in its own band: the name's box ends at 140,
// the tag lies between 89 and 135, and the pile's square stops at 84 (its art, about three quarters
// of the square, at 71), so the tag touches neither the name nor the pile. The cell is wide enough
// for the longest name ("Pouch of gold") at the readable size with the style sheet's room at its
// sides, and the shop's four gold offers stand in one row of the section.
constexpr Vector2 GOLD_CELL{270.0f, 400.0f};
constexpr int32_t GOLD_COLUMNS = 4;
constexpr float GOLD_CELL_GAP = 12.0f;
constexpr Vector2 GOLD_ICON_SIZE{104.0f, 104.0f};
constexpr Vector2 GOLD_ICON_POSITION{0.0f, 32.0f};
constexpr Vector2 GOLD_TAG_SIZE{224.0f, 46.0f};
constexpr Vector2 GOLD_TAG_POSITION{0.0f, 112.0f};
// The red of every sale tag.
constexpr engine::Color SALE_TAG{0.85f, 0.2f, 0.2f, 1.0f};
constexpr engine::Color SHOP_OVERLAY{0.0f, 0.0f, 0.0f, 0.55f};
// The plate a sold-out row shows in its button's place.
constexpr engine::Color SHOP_SOLD_OUT_PLATE{0.12f, 0.13f, 0.17f, 1.0f};
// A gem pack's cell in the gem shop popup.
constexpr Vector2 GEM_ROW_SIZE{300.0f, 440.0f};
// The badge of the daily free gems (the node the red-dot tree lights for that reward).
constexpr const char* DAILY_GEM_RED_DOT = "Lobby.Shop.Daily.DailyGem";

engine::Image* ShopFill(engine::GameObject& object, engine::Color color, bool raycast = false) {
  return UITemplates::Fill(object, color, raycast);
}

// A shop item's cell: a plate with a lit rim, not a flat box.
constexpr const char* SHOP_CELL_SPRITE = "Sprites/UI/Shop/shop_cell";
engine::Image* ShopCell(engine::GameObject& object) {
  return TemplateBlocks::Framed(ShopFill(object, SHOP_CELL), SHOP_CELL_SPRITE);
}

engine::Image* ShopPicture(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  return ShopFill(*UITemplates::Element(parent, name, size, position), engine::Color::White());
}

engine::Button* ShopButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                           engine::Color color, const std::string& caption, engine::Text** label = nullptr) {
  return UITemplates::TextButton(parent, name, size, position, color, caption, 36.0f, label);
}

// A shop popup's veil over the screens below, which takes the taps around its panel.
engine::Button* ShopBackdrop(engine::GameObject& root) {
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("Background");
  return dim->AddComponent<engine::Button>();
}

engine::GameObject* ShopOverlay(engine::GameObject& parent, const std::string& name, Vector2 size) {
  engine::GameObject* overlay = UITemplates::Element(parent, name, size);
  ShopFill(*overlay, SHOP_OVERLAY);
  overlay->SetActive(false);
  return overlay;
}

engine::GridLayoutGroup* ShopGrid(engine::GameObject& object, Vector2 cell, int32_t columns) {
  auto* grid = object.AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = cell;
  grid->spacing = {16.0f, 16.0f};
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  grid->constraintCount = columns;
  grid->childAlignment = engine::Alignment::Top;
  return grid;
}

// Hangs a centre-anchored element from the screen's top edge, `below` under it.
void PinToTop(engine::Component* element, float below) {
  auto* rect = element != nullptr ? element->GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) return;
  rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect->SetAnchoredPosition({rect->anchoredPosition().x, -below});
}

// The shop's currency bar: the shared bar, each slot naming its currency under its amount, so the
// two chip keys read apart ("Rare Key", "Epic Key") and not as two bare counts.
TopCurrencyBoxComponent* ShopCurrencyBox(engine::GameObject& parent, Vector2 position) {
  return WidgetTemplates::CurrencyBar(parent, position);
}

// A gold cell's buttons stand clear of its foot and of the limit line over them.
constexpr Vector2 GOLD_BUTTON_SIZE{210.0f, 80.0f};
constexpr Vector2 GOLD_BUTTON_AT{0.0f, -145.0f};

void BuildGoldShopItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(GOLD_CELL);
  ShopCell(root);
  auto* row = root.AddComponent<GoldShopItemUI>();
  // The name keeps the style sheet's label room from the cell's sides, so a long one ("Pouch of
  // gold") at the readable size stays clear of its rim.
  row->_itemNameText =
      UITemplates::Label(root, "ItemNameText", {GOLD_CELL.x - 2.0f * UiStyle::LABEL_ROOM, 50.0f}, {0.0f, 165.0f}, 28.0f);
  row->_rewardIcon = ShopPicture(root, "RewardIcon", GOLD_ICON_SIZE, GOLD_ICON_POSITION);
  row->_itemCountText = UITemplates::Label(root, "ItemCountText", {230.0f, 50.0f}, {0.0f, -30.0f}, 34.0f);
  row->_limitText = UITemplates::Label(root, "LimitText", {230.0f, 40.0f}, {0.0f, -80.0f}, 24.0f);
  // The sale tag is one line in the picture's top left corner, between the name and the coin: the
  // rate and the price before it, side by side, and none of it over the coin's art. Only the rate
  // stands on the red plate; the struck price lies on the card beside it, read with the card's
  // name and its price rather than as a figure of the plate's own.
  engine::GameObject* discount = UITemplates::Element(root, "DiscountGroup", GOLD_TAG_SIZE, GOLD_TAG_POSITION);
  row->_discountGroup = discount;
  // The tag takes the larger share, room for "-10%" beside its point.
  const float rate = GOLD_TAG_SIZE.x * 0.58f, before = GOLD_TAG_SIZE.x - rate;
  const Vector2 rateAt{(rate - GOLD_TAG_SIZE.x) * 0.5f, 0.0f}, beforeAt{(GOLD_TAG_SIZE.x - before) * 0.5f, 0.0f};
  TemplateBlocks::AsTag(ShopFill(*UITemplates::Element(*discount, "RateTagBg", {rate, GOLD_TAG_SIZE.y}, rateAt), SALE_TAG));
  row->_discountRateText =
      TemplateBlocks::ClearOfTagPoint(UITemplates::Label(*discount, "DiscountRateText", {rate, GOLD_TAG_SIZE.y}, rateAt, 26.0f));
  row->_originalCostText = UITemplates::Label(*discount, "OriginalCostText", {before, GOLD_TAG_SIZE.y}, beforeAt, 22.0f);
  StrikeThroughLine::Add(*row->_originalCostText.Get());
  engine::Button* purchase = ShopButton(root, "PurchaseButton", GOLD_BUTTON_SIZE, GOLD_BUTTON_AT, SHOP_BUTTON, "");
  row->_purchaseButton = purchase;
  // The gold shop is paid in gems: the price's icon is laid out with the gem.
  row->_costIcon = ShopPicture(*purchase->gameObject(), "CostIcon", {50.0f, 50.0f}, {-65.0f, 0.0f});
  row->_costIcon->SetSprite(ResourceUtility::GetCurrencyIcon(ECurrencyType::Gem));
  row->_costAmountText = UITemplates::Label(*purchase->gameObject(), "CostAmountText", {120.0f, 80.0f}, {30.0f, 0.0f}, 34.0f);
  engine::Text* freeText = nullptr;
  engine::Button* free = ShopButton(root, "FreeButton", GOLD_BUTTON_SIZE, GOLD_BUTTON_AT, SHOP_FREE, "", &freeText);
  row->_freeButton = free;
  row->_freeButtonText = freeText;
  engine::GameObject* claimable = UITemplates::Element(*free->gameObject(), "ClaimableOverlay", {30.0f, 30.0f}, {90.0f, 35.0f});
  UITemplates::WithSprite(ShopFill(*claimable, engine::Color::White()), RedDotComponent::REDDOT_SPRITE_PATH);
  row->_freeButtonClaimableOverlay = claimable;
  engine::Text* adText = nullptr;
  row->_adButton = ShopButton(root, "AdButton", GOLD_BUTTON_SIZE, GOLD_BUTTON_AT, SHOP_AD, "", &adText);
  row->_adButtonText = adText;
  WidgetTemplates::AdStatusIcon(*row->_adButton.Get()->gameObject(), {-75.0f, 0.0f}, 44.0f);
  // A row bought up for the day says so where its button stood: the free or price button under the
  // veil would still read as an offer ("Free" on a gift already taken).
  engine::GameObject* overlay = ShopOverlay(root, "DisabledOverlay", {GOLD_CELL.x - 10.0f, GOLD_CELL.y});
  engine::GameObject* soldOut = UITemplates::Element(*overlay, "SoldOutPlate", GOLD_BUTTON_SIZE, GOLD_BUTTON_AT);
  TemplateBlocks::Framed(ShopFill(*soldOut, SHOP_SOLD_OUT_PLATE), SHOP_CELL_SPRITE);
  TemplateBlocks::Caption(*soldOut, "Text", {GOLD_BUTTON_SIZE.x - 2.0f * UiStyle::LABEL_ROOM, GOLD_BUTTON_SIZE.y}, {}, 32.0f,
                          LocalizationManager::GetLocalizedText("shop_sold_out"));
  row->_disabledOverlay = overlay;
}

void BuildMaterialShopItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({330.0f, 590.0f});
  ShopCell(root);
  auto* row = root.AddComponent<MaterialShopItemUI>();
  row->_itemNameText = UITemplates::Label(root, "ItemNameText", {320.0f, 60.0f}, {0.0f, 240.0f}, 30.0f);
  row->_rewardIcon = ShopPicture(root, "RewardIcon", {180.0f, 180.0f}, {0.0f, 100.0f});
  // How many one purchase gives, after its caption: the seam between them stands where a caption
  // and a one- or two-digit amount stand centred in the cell, as the day's limit under them does.
  row->_rewardAmountText = UITemplates::CaptionedFigure(root, "RewardAmount", "shop_material_amount_caption",
                                                        {320.0f, 50.0f}, {0.0f, -20.0f}, 34.0f, 0.66f);
  row->_limitText = UITemplates::Label(root, "LimitText", {320.0f, 44.0f}, {0.0f, -80.0f}, 26.0f);
  // The price's coin and its figure read as one pair about the cell's middle: the figure starts a
  // gap after the coin.
  engine::Button* costIcon = ShopButton(root, "CostIconButton", {70.0f, 70.0f}, {-55.0f, -160.0f}, engine::Color::White(), "");
  row->_costIconButton = costIcon;
  row->_costIcon = costIcon->GetComponent<engine::Image>();
  row->_costAmountText = UITemplates::Label(root, "CostAmountText", {150.0f, 60.0f}, {65.0f, -160.0f}, 34.0f);
  row->_costAmountText.Get()->SetAlignment(engine::TextAlignment::Left);
  row->_purchaseButton = ShopButton(root, "PurchaseButton", {280.0f, 80.0f}, {0.0f, -240.0f}, SHOP_BUTTON,
                                     LocalizationManager::GetLocalizedText("shop_buy"));
  row->_disabledOverlay = ShopOverlay(root, "DisabledOverlay", {330.0f, 590.0f});
}

void BuildDailyShopItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({820.0f, 200.0f});
  ShopCell(root);
  auto* row = root.AddComponent<DailyShopItemComponent>();
  row->_itemIconImage = ShopPicture(root, "ItemIconImage", {150.0f, 150.0f}, {-320.0f, 0.0f});
  row->_itemNameText = UITemplates::Label(root, "ItemNameText", {360.0f, 50.0f}, {-50.0f, 50.0f}, 32.0f);
  row->_itemCountText = UITemplates::Label(root, "ItemCountText", {360.0f, 50.0f}, {-50.0f, 0.0f}, 30.0f);
  row->_purchaseLimitText = UITemplates::Label(root, "LimitText", {360.0f, 40.0f}, {-50.0f, -55.0f}, 24.0f);
  row->_freeItemOverlay1 = UITemplates::Element(root, "FreeItemOverlay1", {820.0f, 200.0f});
  row->_freeItemOverlay2 = UITemplates::Element(root, "FreeItemOverlay2", {820.0f, 200.0f});
  row->_soldOutOverlay = ShopOverlay(root, "SoldOutOverlay", {820.0f, 200.0f});
  row->_soldOutText = UITemplates::Label(root, "SoldOutText", {200.0f, 50.0f}, {-320.0f, -70.0f}, 28.0f);
  engine::Text* label = nullptr;
  engine::Button* buy = ShopButton(root, "PurchaseButton", {240.0f, 110.0f}, {270.0f, 0.0f}, SHOP_BUTTON, "", &label);
  row->_purchaseButton = buy;
  row->_purchaseButtonText = label;
  row->_purchaseButtonImage = buy->GetComponent<engine::Image>();
  row->_purchaseEffectTransform = buy->transform();
  row->_costIconImage = ShopPicture(*buy->gameObject(), "CostIcon", {50.0f, 50.0f}, {-90.0f, 0.0f});
  row->_itemDetailButton = ShopButton(root, "ItemDetailButton", {60.0f, 60.0f}, {-250.0f, 60.0f}, SHOP_BUTTON, "?");
  // The row writes its button, limit and mark in Korean whatever the language.
  for (engine::Text* text : {row->_purchaseLimitText.Get(), row->_soldOutText.Get(), label})
    if (text != nullptr) text->gameObject()->AddComponent<engine::UiOwnScriptText>();
}

void BuildTimeLimitedShopItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({400.0f, 560.0f});
  ShopCell(root);
  auto* row = root.AddComponent<TimeLimitedShopItemUI>();
  row->_itemNameText = UITemplates::Label(root, "ItemNameText", {390.0f, 50.0f}, {0.0f, 240.0f}, 28.0f);
  row->_rewardBackgroundImage = ShopPicture(root, "RewardBackground", {180.0f, 180.0f}, {0.0f, 110.0f});
  engine::Button* icon = ShopButton(root, "RewardIconButton", {160.0f, 160.0f}, {0.0f, 110.0f}, engine::Color::White(), "");
  row->_rewardIconButton = icon;
  row->_rewardIcon = icon->GetComponent<engine::Image>();
  row->_selectionTypeIcon = ShopPicture(*icon->gameObject(), "SelectionTypeIcon", {60.0f, 60.0f}, {55.0f, -55.0f});
  // A selection box not yet chosen shows the "+" that invites the choice.
  row->_selectionBoxPlusSprite = ResourceUtility::LoadSprite(WidgetTemplates::PLUS_ICON_SPRITE);
  row->_rewardAmountText = UITemplates::Label(root, "RewardAmountText", {390.0f, 50.0f}, {0.0f, -5.0f}, 32.0f);
  row->_limitText = UITemplates::Label(root, "LimitText", {390.0f, 40.0f}, {0.0f, -55.0f}, 24.0f);
  engine::GameObject* discount = UITemplates::Element(root, "DiscountOverlay", {110.0f, 60.0f}, {-130.0f, 240.0f});
  TemplateBlocks::AsTag(ShopFill(*discount, SALE_TAG));
  row->_discountOverlay = discount;
  row->_discountText = TemplateBlocks::ClearOfTagPoint(UITemplates::Label(*discount, "DiscountText", {110.0f, 50.0f}, {}, 26.0f));
  row->_costIcon = ShopPicture(root, "CostIcon", {50.0f, 50.0f}, {-90.0f, -120.0f});
  row->_costAmountText = UITemplates::Label(root, "CostAmountText", {140.0f, 50.0f}, {0.0f, -120.0f}, 30.0f);
  row->_originalCostText = UITemplates::Label(root, "OriginalCostText", {120.0f, 40.0f}, {120.0f, -120.0f}, 22.0f);
  StrikeThroughLine::Add(*row->_originalCostText.Get());
  engine::Text* text = nullptr;
  row->_freeButton = ShopButton(root, "FreeButton", {300.0f, 90.0f}, {0.0f, -210.0f}, SHOP_FREE, "", &text);
  row->_freeButtonText = text;
  row->_adButton = ShopButton(root, "AdButton", {300.0f, 90.0f}, {0.0f, -210.0f}, SHOP_AD, "", &text);
  row->_adButtonText = text;
  WidgetTemplates::AdStatusIcon(*row->_adButton.Get()->gameObject(), {-115.0f, 0.0f}, 48.0f);
  row->_purchaseButton = ShopButton(root, "PurchaseButton", {300.0f, 90.0f}, {0.0f, -210.0f}, SHOP_BUTTON, "", &text);
  row->_purchaseButtonText = text;
  engine::GameObject* overlay = ShopOverlay(root, "DisabledOverlay", {400.0f, 560.0f});
  row->_disabledOverlay = overlay;
  row->_disabledOverlayImage = overlay->GetComponent<engine::Image>();
}

// The TimeLimited page inside the shop screen: its three tabs, the countdown and the rows.
TimeLimitedShopUI* BuildTimeLimitedPage(engine::GameObject& panel) {
  auto* page = panel.AddComponent<TimeLimitedShopUI>();
  const struct {
    const char* name;
    const char* caption;  // its localisation key
    float x;
  } tabs[] = {{"DailyTabButton", "Daily", -340.0f}, {"WeeklyTabButton", "Weekly", 0.0f}, {"MonthlyTabButton", "Monthly", 340.0f}};
  engine::Button* buttons[3] = {};
  engine::Text* captions[3] = {};
  for (int i = 0; i < 3; ++i)
    buttons[i] = UITemplates::Tab(
        ShopButton(panel, tabs[i].name, {320.0f, 90.0f}, {tabs[i].x, 900.0f}, SHOP_BUTTON, tabs[i].caption, &captions[i]));
  page->_dailyTabButton = buttons[0];
  page->_weeklyTabButton = buttons[1];
  page->_monthlyTabButton = buttons[2];
  page->_dailyTabButtonText = captions[0];
  page->_weeklyTabButtonText = captions[1];
  page->_monthlyTabButtonText = captions[2];
  page->_countdownText = UITemplates::Label(panel, "CountdownText", {800.0f, 60.0f}, {0.0f, 810.0f}, 34.0f);
  engine::GameObject* content = UITemplates::Element(panel, "TimeLimitedShopContent", {1300.0f, 1500.0f}, {0.0f, 0.0f});
  ShopGrid(*content, {400.0f, 560.0f}, 3);
  page->_contentParent = content->transform();
  page->_itemPrefab = engine::Templates::Find(UITemplates::ScreenPath<TimeLimitedShopItemUI>());
  // The newbie package offer fills the room under the first row of the cycle's items; it hides
  // itself once every package is completed.
  page->_newbiePackagePanel = OfferPackageTemplates::PlaceNewbiePackagePanel(panel, {0.0f, -520.0f}, 0.7f);
  page->BuildTabMaps();
  return page;
}

void BuildGemShopItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(GEM_ROW_SIZE);
  ShopCell(root);
  auto* row = root.AddComponent<GemShopItemUI>();
  // Top down, each in a band of its own: the pack's name, the first-purchase bonus, the picture,
  // the amount and the price, so the bonus never covers the picture's gems.
  row->_itemNameText = UITemplates::Label(root, "ItemNameText", {290.0f, 50.0f}, {0.0f, 190.0f}, 28.0f);
  // The mark is a margin taller than its words, so they stand inside it.
  engine::GameObject* bonus = UITemplates::Element(root, "BonusMark", {200.0f, 66.0f}, {0.0f, 132.0f});
  TemplateBlocks::AsTag(ShopFill(*bonus, {0.9f, 0.3f, 0.6f, 1.0f}));
  row->_bonusRewardBanner = bonus;
  row->_rewardAmountText2 = TemplateBlocks::ClearOfTagPoint(UITemplates::Label(*bonus, "BonusAmountText", {180.0f, 62.0f}, {}, 26.0f));
  engine::Button* icon = ShopButton(root, "RewardIconButton", {136.0f, 136.0f}, {0.0f, 14.0f}, engine::Color::White(), "");
  row->_rewardIconButton = icon;
  row->_rewardIcon = icon->GetComponent<engine::Image>();
  row->_rewardAmountText1 = UITemplates::Label(root, "RewardAmountText", {290.0f, 50.0f}, {0.0f, -93.0f}, 34.0f);
  engine::Text* price = nullptr;
  row->_purchaseButton = ShopButton(root, "PurchaseButton", {260.0f, 90.0f}, {0.0f, -168.0f}, SHOP_BUTTON, "", &price);
  price->gameObject()->SetName("PriceText");
  row->_purchaseButtonText = price;
  row->_disabledOverlay = ShopOverlay(root, "DisabledOverlay", GEM_ROW_SIZE);
}

void BuildGemShopPopup(engine::GameObject& root) {
  root.SetName("GemShopPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = ShopBackdrop(root);
  // A framed panel with its title on the band across its top.
  constexpr Vector2 PANEL_SIZE{1100.0f, 1200.0f};
  engine::GameObject* panel = UITemplates::Element(root, "PopupPanel", PANEL_SIZE);
  UITemplates::PopupFrame(ShopFill(*panel, SHOP_PANEL, true))->SetColor(engine::Color::White());
  constexpr float CLOSE_SIDE = 90.0f;
  const float headY = UiStyle::TitleBandY(PANEL_SIZE.y);
  UITemplates::TitleBandBesideClose(*panel, PANEL_SIZE, CLOSE_SIDE);
  UITemplates::Label(*panel, "TitleText", {UiStyle::TitleBandWidthBesideClose(PANEL_SIZE.x, CLOSE_SIDE) - UiStyle::Space(4), 90.0f},
                     {0.0f, headY}, UiStyle::TITLE_FONT_SIZE)->SetText(LocalizationManager::GetLocalizedText("gem_shop"));
  engine::GameObject* content = UITemplates::Element(*panel, "GemShopContent", {1000.0f, 900.0f}, {0.0f, -20.0f});
  ShopGrid(*content, GEM_ROW_SIZE, 3);
  auto* popup = root.AddComponent<GemShopPopup>();
  popup->_contentParent = content->transform();
  popup->_itemPrefab = engine::Templates::Find(UITemplates::ScreenPath<GemShopItemUI>());
  popup->_closeButton = ShopButton(*panel, "CloseButton", {CLOSE_SIDE, CLOSE_SIDE}, {}, SHOP_BUTTON, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, PANEL_SIZE);
  popup->_backgroundButton = background;
}

// A special offer's row: its name over its reward tiles, a line gap from each other and the row's
// top, the tiles the style sheet's margin over the row's foot, inside its plate's rim.
constexpr float SPECIAL_OFFER_FOOT = UiStyle::TILE_ROW_MARGIN + 8.0f;
constexpr Vector2 SPECIAL_OFFER_ROW{900.0f, 50.0f + 240.0f + 2.0f * UiStyle::LINE_GAP + SPECIAL_OFFER_FOOT};

void BuildSpecialPriceShopItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(SPECIAL_OFFER_ROW);
  ShopCell(root);
  auto* row = root.AddComponent<SpecialPriceShopItemUI>();
  // The offer's name, then its reward tiles, down the row a line gap apart and from its edges.
  UiStyle::Column column{SPECIAL_OFFER_ROW.y / 2.0f - UiStyle::LINE_GAP};
  const float nameY = column.Next(50.0f);
  row->_itemNameText = UITemplates::Label(root, "ItemNameText", {460.0f, 50.0f}, {-110.0f, nameY}, 32.0f);
  // The reward tiles keep the item tile's shape, side by side from the left, drawn large enough
  // for each to carry its full name ("Rare Chip Key", not a bare "Key") over its amount.
  constexpr Vector2 REWARD_TILE{216.0f, 240.0f};
  engine::GameObject* rewards =
      UITemplates::Element(root, "RewardContainer", {560.0f, REWARD_TILE.y}, {-150.0f, column.Next(REWARD_TILE.y)});
  auto* layout = rewards->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = REWARD_TILE;
  layout->spacing = {16.0f, 0.0f};
  layout->childAlignment = engine::Alignment::Left;
  row->_rewardContainer = rewards->transform();
  row->_rewardItemPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  // The discount tag stands inside the row's left edge, before the offer's name, low enough that its
  // top keeps clear of the row's rim and high enough to stay off the reward tiles.
  engine::GameObject* label = UITemplates::Element(root, "LabelGroup", {110.0f, 52.0f}, {-378.0f, nameY - 2.0f});
  TemplateBlocks::AsTag(ShopFill(*label, SALE_TAG));
  row->_labelGroup = label;
  row->_labelText = TemplateBlocks::ClearOfTagPoint(UITemplates::Label(*label, "LabelText", {110.0f, 50.0f}, {}, 26.0f));
  row->_remainText = UITemplates::Label(root, "RemainText", {360.0f, 44.0f}, {260.0f, 60.0f}, 26.0f);
  // Wide enough for "Purchase complete" on one line.
  constexpr Vector2 BUTTON_SIZE{360.0f, 100.0f};
  constexpr Vector2 BUTTON_AT{260.0f, -50.0f};
  engine::Text* text = nullptr;
  engine::Button* free = ShopButton(root, "FreeButton", BUTTON_SIZE, BUTTON_AT, SHOP_FREE, "", &text);
  row->_freeButton = free;
  row->_freeButtonImage = free->GetComponent<engine::Image>();
  row->_freeButtonText = text;
  engine::Button* buy = ShopButton(root, "PurchaseButton", BUTTON_SIZE, BUTTON_AT, SHOP_BUTTON, "", &text);
  row->_purchaseButton = buy;
  row->_purchaseButtonImage = buy->GetComponent<engine::Image>();
  row->_purchaseButtonText = text;
}

void BuildSpecialPriceShopPopup(engine::GameObject& root) {
  root.SetName("SpecialPriceShopPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = ShopBackdrop(root);
  // The offers stand in the game's popup frame, as wide as a popup over the lobby may be.
  engine::GameObject* panel = UITemplates::Element(root, "PopupPanel", {LOBBY_POPUP_WIDTH, 1300.0f});
  UITemplates::PopupFrame(ShopFill(*panel, SHOP_PANEL, true))->SetColor(engine::Color::White());
  auto* popup = root.AddComponent<SpecialPriceShopPopup>();
  engine::Text* ko = UITemplates::Label(*panel, "TitleKo", {800.0f, 70.0f}, {0.0f, 590.0f}, 44.0f);
  ko->SetText("특가 상점");
  engine::Text* other = UITemplates::Label(*panel, "TitleOther", {800.0f, 70.0f}, {0.0f, 590.0f}, 44.0f);
  other->SetText(LocalizationManager::GetLocalizedText("special_shop_title"));
  popup->_titleKo = ko->gameObject();
  popup->_titleOther = other->gameObject();
  popup->_countdownText = UITemplates::CaptionedFigure(*panel, "Countdown", "timer_ends_in_caption", {800.0f, 50.0f},
                                                       {0.0f, 520.0f}, 32.0f);
  engine::GameObject* content = UITemplates::Element(*panel, "ItemContainer", {920.0f, 1000.0f}, {0.0f, -70.0f});
  // The offers stand in the middle of their area: what the panel keeps over them to stay clear of
  // the lobby's labels is shared above and below them.
  ShopGrid(*content, SPECIAL_OFFER_ROW, 1)->childAlignment = engine::Alignment::Center;
  popup->_itemContainer = content->transform();
  popup->_itemPrefab = engine::Templates::Find(UITemplates::ScreenPath<SpecialPriceShopItemUI>());
  popup->_closeButton = ShopButton(*panel, "CloseButton", {90.0f, 90.0f}, {}, SHOP_BUTTON, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {LOBBY_POPUP_WIDTH, 1300.0f});
  popup->_backgroundButton = background;
}

void BuildSkinSelectionPopup(engine::GameObject& root) {
  root.SetName("SkinSelectionPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = ShopBackdrop(root);
  engine::GameObject* panel = UITemplates::Element(root, "PopupPanel", {UiStyle::DIALOG_WIDTH, 1000.0f});
  ShopFill(*panel, SHOP_PANEL, true);
  auto* popup = root.AddComponent<SkinSelectionPopup>();
  popup->_titleText = UITemplates::Label(*panel, "TitleText", {600.0f, 60.0f}, {0.0f, 450.0f}, 34.0f);
  // The choices scroll when the box offers more than the view holds.
  engine::RectTransform* content = nullptr;
  popup->_scrollRect = MinionScreenTemplates::ScrollColumn(*panel, {720.0f, 700.0f}, {0.0f, 40.0f}, &content);
  content->gameObject()->SetName("ContentRoot");
  popup->_contentRoot = content;
  popup->_optionItemPrefab = engine::Templates::Find(SkinScreenTemplates::SELECTION_ITEM_PATH);
  popup->_confirmButton = ShopButton(*panel, "ConfirmButton", {260.0f, 90.0f}, {150.0f, -420.0f}, SHOP_BUTTON,
                                     LocalizationManager::GetLocalizedText("confirm"));
  popup->_cancelButton = ShopButton(*panel, "CancelButton", {260.0f, 90.0f}, {-150.0f, -420.0f}, SHOP_BUTTON,
                                    LocalizationManager::GetLocalizedText("cancel"));
  popup->_backgroundCloseButton = background;
}

void BuildShopMainUI(engine::GameObject& root) {
  root.SetName("ShopMainUI");
  // The Shop tab's page covers the lobby from the screen's top down to its bottom tab bar, which
  // stays in reach: nothing of the lobby (its bar, its start button) shows or takes taps beside it.
  const UITemplates::TabPageParts tabPage =
      UITemplates::TabPage(root, LocalizationManager::GetLocalizedText("bottom_tab_Shop"), SHOP_PANEL);
  auto* screen = root.AddComponent<ShopMainUI>();
  screen->_topCurrencyBox = ShopCurrencyBox(root, {0.0f, 0.0f});
  // The shop's own close button stands on its title band, as on every page that has one.
  screen->_closeButton = ShopButton(root, "CloseButton", {UiStyle::CLOSE_BUTTON_SIDE, UiStyle::CLOSE_BUTTON_SIDE}, {}, SHOP_BUTTON, "X");
  UITemplates::TabPageCloseButton(tabPage, *screen->_closeButton);
  PinToTop(screen->_topCurrencyBox.Get(), SHOP_TOP_ROW_BELOW);
  const struct {
    const char* button;
    const char* indicator;
    const char* caption;
    float x;
  } tabs[] = {{"GeneralTabButton", "GeneralIndicator", "shop_tab_general", -340.0f},
              {"TimeLimitedTabButton", "TimeLimitedIndicator", "shop_tab_limited", 0.0f},
              {"EventTabButton", "EventIndicator", "shop_tab_event", 340.0f}};
  engine::Button* buttons[3] = {};
  engine::GameObject* indicators[3] = {};
  for (int i = 0; i < 3; ++i) {
    buttons[i] = ShopButton(root, tabs[i].button, {320.0f, 110.0f}, {tabs[i].x, 0.0f}, SHOP_BUTTON,
                            LocalizationManager::GetLocalizedText(tabs[i].caption));
    PinToTop(buttons[i], SHOP_TAB_ROW_BELOW);
    indicators[i] = UITemplates::Element(*buttons[i]->gameObject(), tabs[i].indicator, {300.0f, 10.0f}, {0.0f, -60.0f});
    ShopFill(*indicators[i], {1.0f, 0.85f, 0.3f, 1.0f});
  }
  screen->_generalTabButton = buttons[0];
  screen->_timeLimitedTabButton = buttons[1];
  screen->_eventTabButton = buttons[2];
  screen->_generalIndicator = indicators[0];
  screen->_timeLimitedIndicator = indicators[1];
  screen->_eventIndicator = indicators[2];

  // The General page scrolls: the gold shop, the chip gacha, the material shop, the gem shop and
  // the membership banner, one under another.
  engine::GameObject* general = UITemplates::Element(root, "GeneralShopPanel", {1400.0f, 2000.0f}, {0.0f, 60.0f});
  // The page reaches from under the tabs down to the bottom tab bar on every screen height, so no
  // band of empty background lies under its last visible row.
  if (auto* rect = general->GetComponent<engine::RectTransform>()) {
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({1400.0f, -SHOP_PAGE_TOP_BELOW});
    rect->SetAnchoredPosition({0.0f, -SHOP_PAGE_TOP_BELOW});
  }
  auto* page = general->AddComponent<GeneralShopUI>();
  ShopFill(*general, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  engine::GameObject* scrolled = UITemplates::Element(*general, "GeneralShopContent", {1400.0f, GENERAL_PAGE_HEIGHT});
  auto* scrolledRect = scrolled->GetComponent<engine::RectTransform>();
  scrolledRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  scrolledRect->SetPivot({0.5f, 1.0f});
  scrolledRect->SetAnchoredPosition({0.0f, 0.0f});
  auto* scroll = general->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  scroll->SetViewport(general->GetComponent<engine::RectTransform>());
  scroll->SetContent(scrolledRect);
  general->AddComponent<engine::RectMask2D>();  // the sections scrolled past the page are cut off
  // Section centres from the content's centre, top to bottom.
  engine::GameObject* goldSection = UITemplates::Element(*scrolled, "GoldShopSection", {1300.0f, 480.0f}, {0.0f, 1400.0f});
  UITemplates::Label(*goldSection, "GoldShopTitle", {600.0f, 50.0f}, {0.0f, 215.0f}, 36.0f)->SetText(LocalizationManager::GetLocalizedText("shop_section_gold"));
  engine::GameObject* goldContent = UITemplates::Element(*goldSection, "GoldShopContent", {1300.0f, 410.0f}, {0.0f, -25.0f});
  // The cells and their gaps across the section's width.
  ShopGrid(*goldContent, GOLD_CELL, GOLD_COLUMNS)->spacing.x = GOLD_CELL_GAP;
  auto* gold = goldSection->AddComponent<GoldShopUI>();
  gold->_contentParent = goldContent->transform();
  gold->_itemPrefab = engine::Templates::Find(UITemplates::ScreenPath<GoldShopItemUI>());
  page->_goldShopComponent = gold;

  if (engine::GameObject* gacha = engine::Object::Instantiate(UITemplates::ScreenPath<GachaUI>(), scrolled->transform())) {
    if (auto* rect = gacha->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 650.0f});
    page->_gachaComponent = gacha->GetComponent<GachaUI>();
  }

  engine::GameObject* materialSection = UITemplates::Element(*scrolled, "MaterialShopSection", {1300.0f, 880.0f}, {0.0f, -300.0f});
  UITemplates::Label(*materialSection, "MaterialShopTitle", {600.0f, 50.0f}, {0.0f, 400.0f}, 36.0f)->SetText(LocalizationManager::GetLocalizedText("shop_section_materials"));
  engine::GameObject* materialContent =
      UITemplates::Element(*materialSection, "MaterialShopContent", {1100.0f, 650.0f}, {0.0f, 20.0f});
  ShopGrid(*materialContent, {330.0f, 590.0f}, MaterialShopUI::COLUMNS);
  auto* material = materialSection->AddComponent<MaterialShopUI>();
  material->_contentParent = materialContent->transform();
  material->_itemPrefab = engine::Templates::Find(UITemplates::ScreenPath<MaterialShopItemUI>());
  material->_materialShopTransform = materialSection->GetComponent<engine::RectTransform>();
  material->_materialShopContentTransform = materialContent->GetComponent<engine::RectTransform>();
  page->_materialShopComponent = material;

  // The gem shop stands a clear band below the materials, so on the first view the page ends in
  // that band instead of on a strip of the gem row's tops; the band carries the gem shop's title,
  // which says at the page's foot that more follows below.
  UITemplates::Label(*scrolled, "GemShopTitle", {600.0f, 50.0f}, {0.0f, -675.0f}, 36.0f)
      ->SetText(LocalizationManager::GetLocalizedText("gem_shop"));
  engine::GameObject* gemSection =
      UITemplates::Element(*scrolled, "GemShopSection", {1300.0f, GEM_ROW_SIZE.y + 60.0f}, {0.0f, -1030.0f});
  engine::GameObject* gemContent = UITemplates::Element(*gemSection, "GemShopContent", {1300.0f, GEM_ROW_SIZE.y + 10.0f}, {0.0f, 0.0f});
  ShopGrid(*gemContent, GEM_ROW_SIZE, 4);
  auto* gems = gemSection->AddComponent<GemShopUI>();
  gems->_contentParent = gemContent->transform();
  gems->_itemPrefab = engine::Templates::Find(UITemplates::ScreenPath<GemShopItemUI>());
  page->_gemShopComponent = gems;

  engine::GameObject* banner = UITemplates::Element(*scrolled, "MembershipBanner", {1100.0f, 160.0f}, {0.0f, -1420.0f});
  ShopFill(*banner, SHOP_CELL);
  page->_membershipBanner = banner;
  page->_membershipButton = ShopButton(*banner, "MembershipButton", {400.0f, 110.0f}, {300.0f, 0.0f}, SHOP_BUTTON,
                                        LocalizationManager::GetLocalizedText("membership_button"));
  page->_restorePurchasesButton =
      ShopButton(*scrolled, "RestorePurchasesButton", {300.0f, 90.0f}, {0.0f, -1565.0f}, SHOP_BUTTON,
                 LocalizationManager::GetLocalizedText("shop_restore_purchases"));
  screen->_generalShopPanel = page;

  // The other pages keep their height and hang from the same line under the tabs.
  const auto hangUnderTabs = [](engine::GameObject* page) {
    auto* rect = page->GetComponent<engine::RectTransform>();
    rect->SetPivot({0.5f, 1.0f});
    PinToTop(rect, SHOP_PAGE_TOP_BELOW);
  };
  engine::GameObject* limited = UITemplates::Element(root, "TimeLimitedShopPanel", {1400.0f, 2000.0f}, {0.0f, 60.0f});
  hangUnderTabs(limited);
  limited->SetActive(false);
  screen->_timeLimitedShopPanel = BuildTimeLimitedPage(*limited);
  engine::GameObject* events = UITemplates::Element(root, "EventShopPanel", {1400.0f, 2000.0f}, {0.0f, 60.0f});
  hangUnderTabs(events);
  events->SetActive(false);
  EventShopTemplates::BuildPanel(*events);
  screen->_eventShopPanel = events;
}

void BuildQuantityPopup(engine::GameObject& root) {
  root.SetName("MaterialShopPurchasePopupUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = ShopBackdrop(root);
  engine::GameObject* panel = UITemplates::Element(root, "PopupPanel", {UiStyle::DIALOG_WIDTH, 1000.0f});
  ShopFill(*panel, SHOP_PANEL, true);
  auto* popup = root.AddComponent<MaterialShopPurchasePopupUI>();
  popup->_backgroundButton = background;
  popup->_popupContainer = panel->GetComponent<engine::RectTransform>();
  popup->_itemNameText = UITemplates::Label(*panel, "ItemNameText", {800.0f, 70.0f}, {0.0f, 420.0f}, 44.0f);
  popup->_rewardIcon = ShopPicture(*panel, "RewardIcon", {200.0f, 200.0f}, {0.0f, 250.0f});
  popup->_rewardAmountText = UITemplates::Label(*panel, "RewardAmountText", {400.0f, 60.0f}, {0.0f, 120.0f}, 36.0f);
  popup->_limitText = UITemplates::Label(*panel, "LimitText", {800.0f, 50.0f}, {0.0f, 60.0f}, 30.0f);
  engine::Text* text = nullptr;
  popup->_minButton = ShopButton(*panel, "MinButton", {140.0f, 100.0f}, {-350.0f, -60.0f}, SHOP_BUTTON,
                                 LocalizationManager::GetLocalizedText("shop_quantity_min"), &text);
  popup->_minText = text;
  popup->_decreaseButton = ShopButton(*panel, "MinusButton", {120.0f, 100.0f}, {-190.0f, -60.0f}, SHOP_BUTTON, "-", &text);
  popup->_minusText = text;
  popup->_quantityText = UITemplates::Label(*panel, "QuantityText", {200.0f, 100.0f}, {0.0f, -60.0f}, 48.0f);
  popup->_increaseButton = ShopButton(*panel, "PlusButton", {120.0f, 100.0f}, {190.0f, -60.0f}, SHOP_BUTTON, "+", &text);
  popup->_plusText = text;
  popup->_maxButton = ShopButton(*panel, "MaxButton", {140.0f, 100.0f}, {350.0f, -60.0f}, SHOP_BUTTON,
                                 LocalizationManager::GetLocalizedText("shop_quantity_max"), &text);
  popup->_maxText = text;
  popup->_costIcon = ShopPicture(*panel, "CostIcon", {70.0f, 70.0f}, {-120.0f, -200.0f});
  popup->_costAmountText = UITemplates::Label(*panel, "CostAmountText", {240.0f, 70.0f}, {40.0f, -200.0f}, 40.0f);
  popup->_purchaseButton = ShopButton(*panel, "PurchaseButton", {400.0f, 120.0f}, {0.0f, -350.0f}, SHOP_BUTTON,
                                     LocalizationManager::GetLocalizedText("shop_buy"));
  popup->_closeButton = ShopButton(*panel, "CloseButton", {90.0f, 90.0f}, {}, SHOP_BUTTON, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1000.0f});
  popup->_currencyBox = ShopCurrencyBox(root, {0.0f, 650.0f});
}

// The day's free gems of the free-reward catalogue: claimed through their own button, covered once
// taken until the next UTC day; its badge is the reward's node, and a refused claim says why.
void BuildDailyGemButton(engine::GameObject& panel, Vector2 position) {
  engine::Button* button = ShopButton(panel, "DailyGemButton", {420.0f, 90.0f}, position, SHOP_FREE,
                                      LocalizationManager::GetLocalizedText("free_reward_daily_gem"));
  engine::GameObject* cover = ShopOverlay(*button->gameObject(), "ClaimedOverlay", {420.0f, 90.0f});
  auto* badge = RedDotComponent::FitToHost(*button->gameObject());
  auto* claim = button->gameObject()->AddComponent<FreeRewardClaimButton>();
  claim->_rewardId = EFreeRewardId::ShopDailyDailyFreeGem;
  claim->_overlay = cover;
  claim->_redDot = badge;
  claim->SetReddotNode(DAILY_GEM_RED_DOT);
  claim->OnClaimFailed.Add([](const std::string& message) { ToastManager::ShowToast(message); });
  // A beat each time the shop shows, so the gift is seen.
  button->gameObject()->AddComponent<PulseAnimationComponent>();
}

void BuildDailyShopUI(engine::GameObject& root) {
  root.SetName("DailyShopUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* dim = UITemplates::Element(root, "Dim", {1440.0f, 3040.0f});
  UITemplates::Veil(ShopFill(*dim, UITemplates::DIM_COLOR, true));
  engine::GameObject* panel = UITemplates::Element(root, "PopupPanel", {UiStyle::DIALOG_WIDTH, 1500.0f});
  ShopFill(*panel, SHOP_PANEL, true);
  engine::Text* title = UITemplates::Label(*panel, "ShopTitleText", {800.0f, 80.0f}, {0.0f, 680.0f}, 48.0f);
  engine::Text* timer = UITemplates::Label(*panel, "RefreshTimerText", {800.0f, 60.0f}, {0.0f, 600.0f}, 34.0f);
  engine::GameObject* content = UITemplates::Element(*panel, "ShopContent", {840.0f, 1180.0f}, {0.0f, -140.0f});
  ShopGrid(*content, {820.0f, 200.0f}, 1);
  engine::Button* close = ShopButton(*panel, "CloseButton", {90.0f, 90.0f}, {}, SHOP_BUTTON, "X");
  UITemplates::CornerCloseButton(*close, {UiStyle::DIALOG_WIDTH, 1500.0f});
  BuildDailyGemButton(*panel, {0.0f, 515.0f});
  auto* screen = root.AddComponent<DailyShopUI>();
  screen->_shopTitleText = title;
  screen->_refreshTimerText = timer;
  screen->_shopContentTransform = content->transform();
  screen->_itemPrefab = engine::Templates::Find(UITemplates::ScreenPath<DailyShopItemComponent>());
  screen->_closeButton = close;
}

}  // namespace

void ShopScreenTemplates::RegisterAll() {
  SkinScreenTemplates::RegisterAll();
  GachaScreenTemplates::RegisterAll();
  // Rows first: the screens' builders look their row templates up.
  EventShopTemplates::RegisterAll();
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GoldShopItemUI>(), BuildGoldShopItem);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<MaterialShopItemUI>(), BuildMaterialShopItem);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<DailyShopItemComponent>(), BuildDailyShopItem);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<TimeLimitedShopItemUI>(), BuildTimeLimitedShopItem);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GemShopItemUI>(), BuildGemShopItem);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<SpecialPriceShopItemUI>(), BuildSpecialPriceShopItem);
  UITemplates::RegisterScreenOnce<GemShopPopup>(BuildGemShopPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<SpecialPriceShopPopup>(), BuildSpecialPriceShopPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<SkinSelectionPopup>(), BuildSkinSelectionPopup);
  UITemplates::RegisterScreenOnce<ShopMainUI>(BuildShopMainUI);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<MaterialShopPurchasePopupUI>(), BuildQuantityPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<DailyShopUI>(), BuildDailyShopUI);
  BottomTabHUD::RegisterPanelTab(EBottomTabType::Shop, [](const UIBase* panel) {
    return dynamic_cast<const ShopMainUI*>(panel) != nullptr || dynamic_cast<const DailyShopUI*>(panel) != nullptr;
  });
}

}  // namespace game
