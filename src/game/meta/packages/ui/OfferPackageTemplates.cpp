#include "game/meta/packages/ui/OfferPackageTemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/packages/ui/PurchaseOfferTemplates.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/meta/packages/ui/EquipmentPackageItem.h"
#include "game/meta/packages/ui/EquipmentPackagePopup.h"
#include "game/meta/packages/ui/LimitedPackageItem.h"
#include "game/meta/packages/ui/LimitedPackagePopup.h"
#include "game/meta/packages/ui/LimitedPackageTabButton.h"
#include "game/meta/packages/ui/LimitedPackageUI.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/meta/packages/ui/NewbiePackageDayReward.h"
#include "game/meta/packages/ui/NewbiePackageItem.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/packages/ui/PackageRewardCells.h"
#include "game/meta/packages/ui/NewbiePackagePanel.h"
#include "game/meta/packages/ui/NewbiePackageUI.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

constexpr engine::Color kOfferPanelColor{0.08f, 0.1f, 0.14f, 1.0f};
constexpr engine::Color kOfferCardColor{0.18f, 0.22f, 0.3f, 1.0f};
constexpr engine::Color kOfferButtonColor{0.95f, 0.7f, 0.2f, 1.0f};
constexpr const char* kLimitedTabPath = "UI/LimitedPackageTabButton";
constexpr float LIMITED_POPUP_LIFT = 48.0f;
constexpr const char* kEquipmentPackageItemPath = "UI/EquipmentPackageItem";
// The equipment package card's artwork by its best piece: the card, then its title frame.
constexpr const char* kEquipmentPackageArtFolder = "Sprites/UI/Package/EquipmentPackage/";
constexpr const char* kEquipmentPackageArtNames[] = {"card_bg_", "title_frame_"};
constexpr const char* kNewbieButtonArtFolder = "Sprites/UI/Package/NewbiePackage/";

// The action button's pictures of its three states: for sale, a day to claim, waiting.
void WearNewbieButtonArt(NewbiePackageParts& parts) {
  parts._purchasableSprite = ResourceUtility::LoadSprite(std::string(kNewbieButtonArtFolder) + "button_purchasable");
  parts._claimableSprite = ResourceUtility::LoadSprite(std::string(kNewbieButtonArtFolder) + "button_claimable");
  parts._disabledSprite = ResourceUtility::LoadSprite(std::string(kNewbieButtonArtFolder) + "button_disabled");
}

// The package's background behind its day rewards (`itemPosition`) and one artwork per shown
// position beside the title (`artworkPosition`), hidden until its package is shown.
void PlaceNewbiePackageArt(engine::GameObject& parent, NewbiePackageParts& parts, engine::Vector2 itemPosition,
                           engine::Vector2 artworkPosition) {
  const std::string folder = kNewbieButtonArtFolder;
  engine::GameObject* background = UITemplates::Element(parent, "PackageBackground", {930.0f, 720.0f}, itemPosition);
  parts._packageBackgroundImage = UITemplates::Fill(*background, engine::Color::White());
  for (int32_t i = 1; i <= NewbiePackageParts::MaxPackageCount; ++i) {
    const std::string number = std::to_string(i);
    parts._backgroundSprites.push_back(ResourceUtility::LoadSprite(folder + "package_bg_" + number));
    engine::GameObject* artwork = UITemplates::Element(parent, "PackageArtwork" + number, {90.0f, 90.0f}, artworkPosition);
    UITemplates::Fill(*artwork, engine::Color::White())->SetSprite(ResourceUtility::LoadSprite(folder + "package_art_" + number));
    artwork->SetActive(false);
    parts._packageArtworks.emplace_back(artwork);
  }
}

engine::Text* OfferLabel(engine::GameObject& parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                         float fontSize) {
  engine::Text* text = UITemplates::Label(parent, name, size, position, fontSize);
  text->SetRaycastTarget(false);
  return text;
}

engine::GameObject* OfferPopupBody(engine::GameObject& root, const char* name, engine::Vector2 size) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  engine::GameObject* body = UITemplates::Element(root, "PopupPanel", size);
  // The game's framed, opaque popup panel: the lobby does not show through it.
  UITemplates::PopupFrame(UITemplates::Fill(*body, kOfferPanelColor, true))->SetColor(engine::Color::White());
  return body;
}

void BuildLimitedPackageTab(engine::GameObject& root) {
  root.SetName("LimitedPackageTabButton");
  // Wide enough for the pack's name and its countdown at the readable size, each a margin in from
  // the tab's sides.
  constexpr float TAB_WIDTH = 300.0f;
  constexpr float TAB_TEXT_WIDTH = TAB_WIDTH - 40.0f;
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({TAB_WIDTH, 120.0f});
  auto* tab = root.AddComponent<LimitedPackageTabButton>();
  tab->_selectedSprite = ResourceUtility::LoadSprite(UITemplates::TAB_SPRITE);
  tab->_normalSprite = ResourceUtility::LoadSprite(UITemplates::TAB_OFF_SPRITE);
  tab->_backgroundImage = UITemplates::Fill(root, engine::Color::White(), true);
  tab->_backgroundImage.Get()->SetSprite(tab->_normalSprite);
  tab->_backgroundImage.Get()->SetType(engine::Image::Type::Sliced);
  tab->_button = root.AddComponent<engine::Button>();
  tab->_nameText = OfferLabel(root, "NameText", {TAB_TEXT_WIDTH, 50.0f}, {0.0f, 25.0f}, 28.0f);
  tab->_countdownText = OfferLabel(root, "CountdownText", {TAB_TEXT_WIDTH, 40.0f}, {0.0f, -25.0f}, 24.0f);
  engine::GameObject* selected = UITemplates::Element(root, "SelectedIndicator", {TAB_WIDTH, 8.0f}, {0.0f, -56.0f});
  UITemplates::Fill(*selected, {1.0f, 1.0f, 1.0f, 1.0f});
  selected->SetActive(false);
  tab->_selectedIndicator = selected;
}

void BuildLimitedPackagePopup(engine::GameObject& root) {
  engine::GameObject* body = OfferPopupBody(root, "LimitedPackagePopup", {UiStyle::DIALOG_WIDTH, 1400.0f});
  // A little above the middle: its top edge stands over the lobby's Normal/Elite tabs, covering
  // them whole rather than cutting them across.
  body->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, LIMITED_POPUP_LIFT});
  auto* popup = root.AddComponent<LimitedPackagePopup>();
  popup->_closeButton =
      UITemplates::LabelledButton(*body, "CloseButton", {90.0f, 90.0f}, {}, kOfferButtonColor, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1400.0f});
  engine::GameObject* panelObject = UITemplates::Element(*body, "LimitedPackageUI", {900.0f, 1250.0f}, {0.0f, -40.0f});
  auto* panel = panelObject->AddComponent<LimitedPackageUI>();
  panel->_titleText = OfferLabel(*panelObject, "TitleText", {700.0f, 70.0f}, {0.0f, 600.0f}, UiStyle::TITLE_FONT_SIZE);
  engine::GameObject* tabs = UITemplates::Element(*panelObject, "TabButtonContainer", {880.0f, 130.0f}, {0.0f, 480.0f});
  panel->_tabButtonContainer = tabs->transform();
  panel->_tabTemplate = engine::Templates::Find(kLimitedTabPath);

  // The card holds its rewards between its texts and its button; the popup ends under it.
  constexpr float CARD_HEIGHT = 780.0f;
  // The tiles at the reward popup's own scale for a pair, so a tile names its reward and marks its
  // kind here as the popup shows it once bought.
  constexpr float LIMITED_REWARD_SCALE = RewardClaimPopupUI::MAX_TILE_SCALE;
  constexpr float CARD_TOP = 370.0f;
  engine::GameObject* card = UITemplates::Element(*panelObject, "LimitedPackageItem", {860.0f, CARD_HEIGHT},
                                                  {0.0f, CARD_TOP - CARD_HEIGHT / 2.0f});
  TemplateBlocks::Framed(UITemplates::Fill(*card, kOfferCardColor), TemplateBlocks::CARD_FRAME_SPRITE);
  auto* item = card->AddComponent<LimitedPackageItem>();
  // The pack's value on a sale tag, as the other offers show theirs, not as a line of plain text.
  item->_benefitText = TemplateBlocks::TagWithLabel(*card, "BenefitTag", "BenefitText", {300.0f, 60.0f}, {0.0f, 330.0f},
                                                    TemplateBlocks::SALE_TAG_COLOR, 30.0f);
  item->_countdownText = OfferLabel(*card, "CountdownText", {700.0f, 50.0f}, {0.0f, 270.0f}, 30.0f);
  // A package holds two or three rewards: one row of tiles drawn large enough for each to name
  // itself in full ("Legendary Shield") over its amount, laid out as at their own size and drawn
  // larger, as the reward popup draws them.
  engine::GameObject* rewards = UITemplates::Element(
      *card, "RewardsContainer", {800.0f / LIMITED_REWARD_SCALE, 400.0f / LIMITED_REWARD_SCALE}, {0.0f, 20.0f});
  rewards->transform()->SetLocalScale({LIMITED_REWARD_SCALE, LIMITED_REWARD_SCALE});
  PackageRewardCells::LayOutContainer(*rewards);
  item->_rewardsContainer = rewards->transform();
  item->_rewardIconTemplate = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  item->_chipCellTemplate = engine::Templates::Find(EquipmentScreenTemplates::ChipCellPath());
  engine::Text* buttonText = nullptr;
  // The price is the offer's call to action: lettered as large as the rewards' amounts read.
  item->_purchaseButton = UITemplates::TextButton(*card, "PurchaseButton", {420.0f, 110.0f}, {0.0f, -300.0f},
                                                  kOfferButtonColor, "", 50.0f, &buttonText);
  item->_purchaseButtonText = buttonText;
  panel->_packageItem = item;
  popup->_limitedPackageUI = panel;
  TrimPanelFoot(*body->GetComponent<engine::RectTransform>(), 980.0f - CARD_HEIGHT);
}

void BuildEquipmentPackageItem(engine::GameObject& root) {
  root.SetName("EquipmentPackageItem");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({860.0f, 1150.0f});
  auto* item = root.AddComponent<EquipmentPackageItem>();
  item->_rarityBackground = UITemplates::Fill(root, kOfferCardColor);
  // The card's and the name banner's art are frames: drawn 9-sliced, their corners keep the art's
  // own size (stretched whole they came out as coarse steps). The banner stands inside the card's
  // rim, not out past its sides.
  item->_rarityBackground->SetType(engine::Image::Type::Sliced);
  engine::GameObject* titleFrame = UITemplates::Element(root, "TitleFrame", {720.0f, 90.0f}, {0.0f, 520.0f});
  // The banner's art carries its grade's colour: drawn untinted.
  engine::Image* titleBanner = UITemplates::Fill(*titleFrame, engine::Color::White());
  titleBanner->SetType(engine::Image::Type::Sliced);
  item->_rarityImages = {item->_rarityBackground, titleBanner};
  for (const char* name : kEquipmentPackageArtNames) {
    const std::string path = std::string(kEquipmentPackageArtFolder) + name;
    item->_epicSprites.push_back(ResourceUtility::LoadSprite(path + "epic"));
    item->_legendarySprites.push_back(ResourceUtility::LoadSprite(path + "legendary"));
  }
  item->_titleText = OfferLabel(root, "TitleText", {680.0f, 70.0f}, {0.0f, 520.0f}, 42.0f);
  // The package's value on the sale's red tag under its name, as the other offers carry it.
  item->_labelText = TemplateBlocks::TagWithLabel(root, "LabelTag", "LabelText", {300.0f, 54.0f}, {0.0f, 440.0f},
                                                  TemplateBlocks::SALE_TAG_COLOR, 30.0f);
  engine::GameObject* icon = UITemplates::Element(root, "MainEquipmentIcon", {300.0f, 300.0f}, {0.0f, 250.0f});
  item->_mainEquipmentIcon = UITemplates::Fill(*icon, {1.0f, 1.0f, 1.0f, 1.0f});
  item->_descriptionText = OfferLabel(root, "DescriptionText", {800.0f, 60.0f}, {0.0f, 60.0f}, 28.0f);
  // The rewards in one row under the description, side by side and centred as a group: the
  // pieces, then the currency; each container as wide as the tiles the card puts in it.
  const auto row = [](engine::GameObject& object, float spacing, bool sizesChildren) {
    auto* layout = object.AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = engine::Alignment::Center;
    layout->childControlWidth = sizesChildren;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
  };
  engine::GameObject* rewards = UITemplates::Element(root, "RewardRow", {800.0f, 260.0f}, {0.0f, -200.0f});
  row(*rewards, 40.0f, true);
  engine::GameObject* pieces = UITemplates::Element(*rewards, "EquipmentContainer", {item->_itemSize, item->_itemSize});
  row(*pieces, 24.0f, false);
  item->_equipmentContainer = pieces->transform();
  item->_equipmentCellTemplate = engine::Templates::Find(EquipmentScreenTemplates::EquipmentCellPath());
  engine::GameObject* currency = UITemplates::Element(*rewards, "CurrencyContainer", {item->_itemSize, item->_itemSize});
  row(*currency, 24.0f, false);
  item->_currencyContainer = currency->transform();
  item->_currencyIconTemplate = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  engine::Text* price = nullptr;
  item->_purchaseButton = UITemplates::TextButton(root, "PurchaseButton", {420.0f, 110.0f}, {0.0f, -500.0f},
                                                  kOfferButtonColor, "", 42.0f, &price);
  item->_priceText = price;
}

void BuildEquipmentPackagePopup(engine::GameObject& root) {
  // As tall as the lobby's tall popups: over the lobby it covers the stage panel whole, down to the
  // best-health line under the treasure boxes, instead of cutting that line with its foot.
  constexpr engine::Vector2 BODY_SIZE{UiStyle::DIALOG_WIDTH, LOBBY_POPUP_TALL_HEIGHT};
  engine::GameObject* body = OfferPopupBody(root, "EquipmentPackagePopup", BODY_SIZE);
  auto* popup = root.AddComponent<EquipmentPackagePopup>();
  popup->_closeButton =
      UITemplates::LabelledButton(*body, "CloseButton", {90.0f, 90.0f}, {}, kOfferButtonColor, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, BODY_SIZE);
  // The window's time left reads after "Ends in", clear of the close button.
  popup->_timerText =
      UITemplates::CaptionedFigure(*body, "Timer", "timer_ends_in_caption", {560.0f, 60.0f}, {0.0f, 660.0f}, 36.0f);
  popup->_timerText->SetRaycastTarget(false);
  engine::GameObject* container = UITemplates::Element(*body, "ItemContainer", {860.0f, 1150.0f}, {0.0f, -40.0f});
  popup->_itemContainer = container->transform();
  popup->_itemTemplate = engine::Templates::Find(kEquipmentPackageItemPath);
  engine::GameObject* empty = UITemplates::Element(*body, "EmptyRoot", {600.0f, 100.0f});
  empty->SetActive(false);
  popup->_emptyRoot = empty;
}

// The three day elements of one newbie package, shared by the screen and the panel.
NewbiePackageItem* BuildNewbiePackageItem(engine::GameObject& parent, engine::Vector2 position) {
  engine::GameObject* itemObject = UITemplates::Element(parent, "NewbiePackageItem", {900.0f, 700.0f}, position);
  auto* item = itemObject->AddComponent<NewbiePackageItem>();
  engine::Ref<NewbiePackageDayReward>* days[] = {&item->_day1Reward, &item->_day2Reward, &item->_day3Reward};
  for (int32_t day = 0; day < 3; ++day) {
    const std::string name = "Day" + std::to_string(day + 1) + "Reward";
    engine::GameObject* dayObject =
        UITemplates::Element(*itemObject, name, {280.0f, 680.0f}, {-300.0f + 300.0f * static_cast<float>(day), 0.0f});
    UITemplates::Fill(*dayObject, kOfferCardColor);
    auto* reward = dayObject->AddComponent<NewbiePackageDayReward>();
    OfferLabel(*dayObject, "DayText", {260.0f, 50.0f}, {0.0f, 300.0f}, 28.0f)->SetText(LocalizationManager::GetLocalizedTextFormat("day_label_format", {day + 1}));
    engine::GameObject* container = UITemplates::Element(*dayObject, "RewardContainer", {260.0f, 520.0f}, {0.0f, -20.0f});
    reward->_rewardContainer = container->transform();
    engine::GameObject* marker = UITemplates::Element(*dayObject, "ClaimableIndicator", {40.0f, 40.0f}, {110.0f, 300.0f});
    UITemplates::Fill(*marker, {1.0f, 0.2f, 0.2f, 1.0f});
    marker->SetActive(false);
    reward->_claimableIndicator = marker;
    reward->_currencyIconTemplate = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
    reward->_chipCellTemplate = engine::Templates::Find(EquipmentScreenTemplates::ChipCellPath());
    *days[day] = reward;
  }
  return item;
}

// A package tab: tall enough for a name of two lines with room over and under it.
constexpr float NEWBIE_TAB_HEIGHT = 120.0f;

void BuildNewbiePackageUI(engine::GameObject& root) {
  engine::GameObject* body = OfferPopupBody(root, "NewbiePackageUI", {UiStyle::DIALOG_WIDTH, 1500.0f});
  auto* screen = root.AddComponent<NewbiePackageUI>();
  screen->_closeButton =
      UITemplates::LabelledButton(*body, "CloseButton", {90.0f, 90.0f}, {}, kOfferButtonColor, "X");
  UITemplates::CornerCloseButton(*screen->_closeButton, {UiStyle::DIALOG_WIDTH, 1500.0f});
  screen->_titleText = OfferLabel(*body, "TitleText", {700.0f, 70.0f}, {0.0f, 690.0f}, UiStyle::TITLE_FONT_SIZE);
  for (int32_t i = 0; i < NewbiePackageUI::MaxPackageCount; ++i) {
    const float x = -360.0f + 180.0f * static_cast<float>(i);
    const std::string name = "Tab" + std::to_string(i + 1) + "Button";
    engine::Text* label = nullptr;
    engine::Button* tab =
        UITemplates::TextButton(*body, name, {170.0f, NEWBIE_TAB_HEIGHT}, {x, 580.0f}, kOfferCardColor, "", 24.0f, &label);
    screen->_tabButtonSlots[static_cast<size_t>(i)] = tab;
    screen->_indicatorButtonTexts.emplace_back(label);
    engine::GameObject* mark = UITemplates::Element(*tab->gameObject(), "Indicator", {170.0f, 8.0f}, {0.0f, -NEWBIE_TAB_HEIGHT / 2.0f});
    UITemplates::Fill(*mark, {1.0f, 1.0f, 1.0f, 1.0f});
    mark->SetActive(false);
    screen->_tabIndicatorSlots[static_cast<size_t>(i)] = mark;
  }
  screen->_descriptionText = OfferLabel(*body, "DescriptionText", {860.0f, 60.0f}, {0.0f, 480.0f}, 28.0f);
  PlaceNewbiePackageArt(*body, *screen, {0.0f, 60.0f}, {-410.0f, 690.0f});
  NewbiePackageItem* item = BuildNewbiePackageItem(*body, {0.0f, 60.0f});
  screen->_packageItem = item;
  engine::Text* actionText = nullptr;
  screen->_actionButton = UITemplates::TextButton(*body, "ClaimButton", {420.0f, 110.0f}, {0.0f, -600.0f},
                                                  kOfferButtonColor, "", 32.0f, &actionText);
  screen->_actionButtonText = actionText;
  screen->_actionButtonImage = screen->_actionButton.Get()->gameObject()->GetComponent<engine::Image>();
  WearNewbieButtonArt(*screen);
}

constexpr engine::Vector2 kNewbiePanelSize{960.0f, 1200.0f};

// The panel's view on a root that already has its rect.
void FillNewbiePackagePanel(engine::GameObject& root) {
  UITemplates::Fill(root, kOfferPanelColor, true);
  auto* panel = root.AddComponent<NewbiePackagePanel>();
  panel->_panel = &root;
  panel->_titleText = OfferLabel(root, "TitleText", {700.0f, 70.0f}, {0.0f, 540.0f}, 44.0f);
  panel->_descriptionText = OfferLabel(root, "DescriptionText", {860.0f, 60.0f}, {0.0f, 460.0f}, 28.0f);
  PlaceNewbiePackageArt(root, *panel, {0.0f, 40.0f}, {-410.0f, 540.0f});
  panel->_packageItem = BuildNewbiePackageItem(root, {0.0f, 40.0f});
  engine::Text* actionText = nullptr;
  panel->_actionButton = UITemplates::TextButton(root, "ClaimButton", {420.0f, 110.0f}, {0.0f, -500.0f},
                                                 kOfferButtonColor, "", 32.0f, &actionText);
  panel->_actionButtonText = actionText;
  panel->_actionButtonImage = panel->_actionButton.Get()->gameObject()->GetComponent<engine::Image>();
  WearNewbieButtonArt(*panel);
}

void BuildNewbiePackagePanel(engine::GameObject& root) {
  root.SetName("NewbiePackagePanel");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(kNewbiePanelSize);
  FillNewbiePackagePanel(root);
}

}  // namespace

engine::GameObject* OfferPackageTemplates::PlaceNewbiePackagePanel(engine::GameObject& host, engine::Vector2 position,
                                                                   float scale) {
  engine::GameObject* root = UITemplates::Element(host, "NewbiePackagePanel", kNewbiePanelSize, position);
  root->transform()->SetLocalScale({scale, scale});
  FillNewbiePackagePanel(*root);
  return root;
}

const char* OfferPackageTemplates::NewbiePackagePanelPath() { return "UI/NewbiePackagePanel"; }

void OfferPackageTemplates::RegisterAll() {
  UITemplates::RegisterScreenOnce<NewbiePackageUI>(BuildNewbiePackageUI);
  UITemplates::RegisterOnce(NewbiePackagePanelPath(), BuildNewbiePackagePanel);
  UITemplates::RegisterOnce(kLimitedTabPath, BuildLimitedPackageTab);
  UITemplates::RegisterScreenOnce<LimitedPackagePopup>(BuildLimitedPackagePopup);
  UITemplates::RegisterOnce(kEquipmentPackageItemPath, BuildEquipmentPackageItem);
  UITemplates::RegisterScreenOnce<EquipmentPackagePopup>(BuildEquipmentPackagePopup);
  PurchaseOfferTemplates::RegisterAll();
}

}  // namespace game
