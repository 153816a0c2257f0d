/*
 * Builds the event shop's UI in code: an item row, a tab, the popup and the tabbed panel. Each
 * builder adds the component it serves, creates child elements at fixed sizes and positions, and
 * stores references to them in that component's fields. Popup and panel both take their list from
 * ScrollList and hold the row template as a path, not as an object. RegisterAll ties the row, tab
 * and popup builders to their paths, while BuildPanel works directly on the host it is given.
 */
#include "game/events/shop/EventShopTemplates.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCheck.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/events/shop/EventShopItemUI.h"
#include "game/events/shop/EventShopPanel.h"
#include "game/events/shop/EventShopPopup.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/SimpleTabUiComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;

const Color SHOP_EV_PANEL{0.14f, 0.12f, 0.22f, 1.0f};
const Color SHOP_EV_ROW{0.24f, 0.18f, 0.32f, 1.0f};
const Color SHOP_EV_ICON_FRAME{0.30f, 0.22f, 0.42f, 1.0f};
const Color SHOP_EV_BUTTON{0.55f, 0.25f, 0.60f, 1.0f};
const Color SHOP_EV_FREE{0.85f, 0.35f, 0.30f, 1.0f};
// Zero alpha: the graphic exists but shows nothing, which lets the icon button lie over the icon
// without hiding it.
const Color SHOP_EV_CLEAR{1.0f, 1.0f, 1.0f, 0.0f};
// The event shop's mark on its tabs.
constexpr const char* EVENT_SHOP_TAB_ICON_SPRITE = "Sprites/UI/Event/Shop/icon_shop_tab";

// A label that lets taps through to what lies beneath.
engine::Text* ShopEvText(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position, float fontSize) {
  engine::Text* label = UITemplates::Label(parent, name, size, position, fontSize);
  label->SetRaycastTarget(false);
  return label;
}

// With `shown` false the element is created inactive, for parts that appear only in some states,
// such as the plus badge and the disabled overlay.
engine::Image* ShopEvImage(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position, Color color,
                           bool shown = true) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  go->SetActive(shown);
  return UITemplates::Fill(*go, color);
}

// The caption starts empty. Pass `label` to receive the caption's text object when it is to be
// filled later; callers that add their own texts or need none leave it null.
engine::Button* ShopEvButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position, Color color,
                             engine::Text** label = nullptr) {
  return UITemplates::TextButton(parent, name, size, position, color, "", 30.0f, label);
}

// Positions count from the row's centre, so the 900 wide row runs from -450 to 450. The icon frame
// takes -435 to -305, the name and limit -270 to 150, and the buttons 205 to 435. Widening one
// column means checking its neighbours against these edges.
void BuildItemRow(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 160.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, SHOP_EV_ROW));
  auto* row = root.AddComponent<EventShopItemUI>();
  row->_itemIconBackground = ShopEvImage(root, "ItemIconBackground", {130.0f, 130.0f}, {-370.0f, 0.0f}, SHOP_EV_ICON_FRAME);
  row->_itemIcon = ShopEvImage(root, "ItemIcon", {110.0f, 110.0f}, {-370.0f, 0.0f}, Color::White());
  // Has the same size and place as ItemIcon and starts hidden, so it can stand in for the icon
  // without any layout change.
  row->_selectionBoxDefaultIcon =
      ShopEvImage(root, "SelectionBoxDefaultIcon", {110.0f, 110.0f}, {-370.0f, 0.0f}, Color::White(), false);
  row->_iconButton = ShopEvButton(root, "IconButton", {130.0f, 130.0f}, {-370.0f, 0.0f}, SHOP_EV_CLEAR);
  row->_plusBadge = UITemplates::WithSprite(ShopEvImage(root, "PlusBadge", {40.0f, 40.0f}, {-320.0f, 50.0f}, SHOP_EV_FREE, false)->gameObject(),
                                            UITemplates::DOT_SPRITE);
  row->_quantityText = ShopEvText(root, "QuantityText", {120.0f, 40.0f}, {-370.0f, -55.0f}, 26.0f);
  // The name and the limit take the row's room from the icon up to the buttons, so a long limit
  // ("No limit this season") reads at a readable size.
  row->_nameText = ShopEvText(root, "NameText", {420.0f, 50.0f}, {-60.0f, 30.0f}, 30.0f);
  row->_limitText = ShopEvText(root, "LimitText", {420.0f, 40.0f}, {-60.0f, -30.0f}, 24.0f);
  engine::Text* freeText = nullptr;
  // The free button, the ad button and the cost group fill the same rectangle. They are
  // alternatives: with more than one active they would lie on top of each other.
  row->_freeButton = ShopEvButton(root, "FreeButton", {230.0f, 110.0f}, {320.0f, 0.0f}, SHOP_EV_FREE, &freeText);
  row->_freeButtonText = freeText;
  engine::Text* adText = nullptr;
  row->_adButton = ShopEvButton(root, "AdButton", {230.0f, 110.0f}, {320.0f, 0.0f}, SHOP_EV_BUTTON, &adText);
  row->_adButtonText = adText;
  engine::GameObject* cost = UITemplates::Element(root, "CostGroup", {230.0f, 110.0f}, {320.0f, 0.0f});
  row->_costGroup = cost;
  // The button sits inside the cost group, and its texts and price icon inside the button, so
  // switching the group off hides the whole price area at once.
  row->_buyButton = ShopEvButton(*cost, "BuyButton", {230.0f, 110.0f}, {}, SHOP_EV_BUTTON);
  engine::GameObject& buy = *row->_buyButton->gameObject();
  row->_purchaseButtonText = ShopEvText(buy, "PurchaseButtonText", {230.0f, 40.0f}, {0.0f, 25.0f}, 22.0f);
  row->_costIcon = ShopEvImage(buy, "CostIcon", UiStyle::ICON_MIN_SIZE, {-66.0f, -22.0f}, Color::White());
  // A gem price sets its gem inside the text.
  row->_costText = ShopEvText(buy, "CostText", {170.0f, 48.0f}, {20.0f, -22.0f}, UiStyle::INLINE_SPRITE_FONT_SIZE);
  // Matches the row's full 900 by 160 and starts hidden. Its raycast target is switched on so
  // that, while shown, it catches taps over the whole row instead of passing them to the buttons
  // it covers.
  engine::Image* overlay = ShopEvImage(root, "DisabledOverlay", {900.0f, 160.0f}, {}, {0.0f, 0.0f, 0.0f, 0.55f}, false);
  overlay->SetRaycastTarget(true);
  row->_disabledOverlay = overlay->gameObject();
  // A child of the overlay placed over the button area, so it appears and disappears with the
  // overlay and needs no switch of its own.
  row->_disableOverlayImage =
      ShopEvImage(*overlay->gameObject(), "DisableOverlayImage", {230.0f, 110.0f}, {320.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.3f});
}

void BuildTab(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({260.0f, 90.0f});
  auto* tab = root.AddComponent<SimpleTabUiComponent>();
  root.AddComponent<engine::UiTab>();
  engine::Text* label = nullptr;
  tab->_button = ShopEvButton(root, "Button", {260.0f, 90.0f}, {}, SHOP_EV_BUTTON, &label);
  tab->_label = label;
  // The shop's mark before the event's name, dimmed with it while the tab is not chosen.
  engine::Image* icon = ShopEvImage(*tab->_button->gameObject(), "Icon", {48.0f, 48.0f}, {-98.0f, 0.0f}, Color::White());
  icon->SetSprite(ResourceUtility::LoadSprite(EVENT_SHOP_TAB_ICON_SPRITE));
  icon->SetPreserveAspect(true);
  tab->_icon = icon;
  // Makes room for the icon. The icon spans -122 to -74 from the button's centre; a label 180 wide
  // shifted by 28 spans -62 to 118, leaving a gap of 12 and staying inside the button's right edge
  // at 130.
  if (auto* text = label->gameObject()->GetComponent<engine::RectTransform>()) {
    text->SetSizeDelta({180.0f, 90.0f});
    text->SetAnchoredPosition({28.0f, 0.0f});
  }
}

void BuildPopup(engine::GameObject& root) {
  root.SetName("EventShopPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<EventShopPopup>();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  // The dimmed background becomes a button itself; EventShopPopup::OnCreate binds it to the same
  // close handler as the corner button.
  popup->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  // The height sets the vertical plan: the panel runs from 740 down to -740, the title from 715 to
  // 645, and the list from 510 to -690, with the currency bar centred at 560 between them. A new
  // height means moving all three.
  constexpr Vector2 BODY_SIZE{UiStyle::DIALOG_WIDTH, 1480.0f};
  engine::GameObject* body = UITemplates::Element(root, "Body", BODY_SIZE);
  UITemplates::Fill(*body, SHOP_EV_PANEL, true);
  // The close button in the panel's top right corner, on the title's line over the currency bar.
  popup->_closeButton =
      UITemplates::TextButton(*body, "CloseButton", {UiStyle::CLOSE_BUTTON_SIDE, UiStyle::CLOSE_BUTTON_SIDE}, {}, SHOP_EV_BUTTON, "X", 40.0f);
  UITemplates::CornerCloseButton(*popup->_closeButton, BODY_SIZE);
  popup->_titleText = ShopEvText(*body, "TitleText", {600.0f, 70.0f}, {0.0f, 680.0f}, UiStyle::TITLE_FONT_SIZE);
  popup->_topCurrencyBox = WidgetTemplates::CurrencyBar(*body, {0.0f, 560.0f});
  engine::ScrollRect* scroll = nullptr;
  popup->_contentRoot = EventShopTemplates::ScrollList(*body, "ItemScroll", {960.0f, 1200.0f}, {0.0f, -90.0f}, &scroll)->transform();
  popup->_scroll = scroll;
  // Only the path is stored. The popup looks the template up on each build, so the row must be
  // registered under this same path.
  popup->_itemPrefab = EventShopTemplates::ITEM_ROW_PATH;
}

}  // namespace

// The masked view keeps its size while the content inside grows with the rows. With rows 160 high
// and the default spacing of 12, seven rows need 7 * 160 + 6 * 12 = 1192 and fit the popup's 1200
// high view; eight need 1364 and scroll.
engine::GameObject* EventShopTemplates::ScrollList(engine::GameObject& parent, const std::string& name, Vector2 size,
                                                   Vector2 position, engine::ScrollRect** scrollOut, float spacing) {
  engine::GameObject* view = UITemplates::Element(parent, name, size, position);
  UITemplates::Fill(*view, SHOP_EV_CLEAR, true);
  view->AddComponent<engine::RectMask2D>();
  engine::GameObject* content = UITemplates::Element(*view, "Content", size);
  auto* rect = content->GetComponent<engine::RectTransform>();
  // Anchor and pivot both sit at the top centre, so added height extends downwards and the first
  // row stays at the top edge. The position is zeroed afterwards because it is measured from these
  // two.
  rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  auto* group = content->AddComponent<engine::VerticalLayoutGroup>();
  group->spacing = spacing;
  group->childAlignment = engine::Alignment::Top;
  // The group only places the rows and neither resizes nor stretches them; each keeps the size its
  // own template sets.
  group->childControlWidth = false;
  group->childControlHeight = false;
  group->childForceExpandWidth = false;
  group->childForceExpandHeight = false;
  auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->SetContent(rect);
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  if (scrollOut != nullptr) *scrollOut = scroll;
  return content;
}

EventShopPanel* EventShopTemplates::BuildPanel(engine::GameObject& host) {
  auto* panel = host.AddComponent<EventShopPanel>();
  engine::GameObject* tabs = UITemplates::Element(host, "TabRoot", {1300.0f, 100.0f}, {0.0f, 880.0f});
  auto* row = tabs->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 16.0f;
  row->childAlignment = engine::Alignment::Center;
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  panel->_tabRoot = tabs->transform();
  panel->_tabPrefab = TAB_PATH;
  // If nothing is instantiated the panel is still completed, only without its currency icon. The
  // template must carry a RectTransform, which is used here unchecked.
  if (engine::GameObject* icon = engine::Object::Instantiate(WidgetTemplates::ItemDisplayPath(), host.transform())) {
    icon->SetName("CurrecnyDisplayIcon");
    icon->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-560.0f, 770.0f});
    panel->_currecnyDisplayIcon = icon->GetComponent<ItemDisplayComponent>();
  }
  panel->_currencyNameText = ShopEvText(host, "CurrencyNameText", {500.0f, 50.0f}, {-220.0f, 790.0f}, 30.0f);
  panel->_currencyAmountText = ShopEvText(host, "CurrencyAmountText", {260.0f, 50.0f}, {-220.0f, 740.0f}, 34.0f);
  panel->_resetDescriptionText = ShopEvText(host, "ResetDescriptionText", {560.0f, 50.0f}, {350.0f, 770.0f}, 26.0f);
  engine::ScrollRect* scroll = nullptr;
  panel->_contentRoot = ScrollList(host, "ItemScroll", {1300.0f, 1500.0f}, {0.0f, -80.0f}, &scroll)->transform();
  panel->_scroll = scroll;
  panel->_itemPrefab = ITEM_ROW_PATH;
  return panel;
}

void EventShopTemplates::RegisterAll() {
  // The widget templates go first, because the popup and the panel are put together from widgets
  // such as the currency bar and the item display.
  WidgetTemplates::RegisterAll();
  UITemplates::RegisterOnce(ITEM_ROW_PATH, BuildItemRow);
  UITemplates::RegisterOnce(TAB_PATH, BuildTab);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EventShopPopup>(), BuildPopup);
  ScreenTypeRegistry::Register<EventShopPopup>();
}

}  // namespace game
