// The built-in layouts of the Ark gacha and shop: the slot widget "UI/ArkGachaSlot", the rate
// popup, the result popup (five slots, the deck header, the units button with its sliding hero
// list, the redraw button and the selection overlay), the shop row "UI/ArkShopItem" and the shop
// popup with its tabs and shop panel, and the VVIP package offer, drawn with plain colours.

#include <string>
#include <tuple>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/events/shop/EventShopTemplates.h"
#include "game/meta/passes/ui/BattlePassTemplates.h"
#include "game/modes/ark/ui/shop/ArkBattlePassPanel.h"
#include "game/modes/ark/ui/shop/ArkExchangeShopPanel.h"
#include "game/modes/ark/ui/gacha/ArkGachaRatePopup.h"
#include "game/modes/ark/ui/gacha/ArkGachaResultPopup.h"
#include "game/modes/ark/ui/gacha/ArkGachaSlotUI.h"
#include "game/modes/ark/ui/modules/ArkModuleIconSlot.h"
#include "game/modes/ark/ui/modules/ArkModulePackage.h"
#include "game/modes/ark/ui/ArkScreenTemplates.h"
#include "game/modes/ark/ui/shop/ArkShopPopup.h"
#include "game/modes/ark/ui/shop/ArkVvipPackagePopupUI.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/InputDismissTooltip.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/buttons/ToggleMenuButton.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color GACHA_PANEL_COLOR{0.07f, 0.1f, 0.16f, 1.0f};
constexpr engine::Color GACHA_BACK_COLOR{0.18f, 0.26f, 0.45f, 1.0f};
constexpr engine::Color GACHA_FRONT_COLOR{0.14f, 0.2f, 0.3f, 1.0f};
constexpr engine::Color GACHA_BUTTON_COLOR{0.2f, 0.42f, 0.75f, 1.0f};
// Taken from the shared UI style, so a change of the accent colour there recolours these buttons
// too. Despite the name it is not limited to ad buttons: the module package, skip package and VVIP
// purchase buttons and the redraw button use it as well.
constexpr engine::Color GACHA_AD_COLOR = UiStyle::ACCENT_BUTTON_COLOR;

// Makes a child element and fills it with one colour. The result carries both a RectTransform and
// an Image, which later code relies on: the purchased overlay fetches its Image and the hero list
// panel its RectTransform from what is returned here.
engine::GameObject* GachaBox(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                             engine::Color color) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  UITemplates::Fill(*go, color);
  return go;
}

// Makes the strip that marks a card's type. Size and position are fixed here, so the four frames
// of a slot lie exactly on top of each other and differ only in colour. Each starts inactive, and
// the slot has to switch on just the one that matches the card. Counted from the centre of a 360
// high card, the strip spans y 159 to 171, just inside the top edge at 180.
engine::GameObject* GachaFrame(engine::GameObject& parent, const std::string& name, engine::Color color) {
  engine::GameObject* go = GachaBox(parent, name, {250.0f, 12.0f}, {0.0f, 165.0f}, color);
  go->SetActive(false);
  return go;
}

// The module package offer on the shop panel: title, three picks, select / buy buttons, the
// purchased overlay, the info button with its tooltip and the countdown.
void BuildModulePackageView(engine::GameObject& host) {
  UITemplates::Label(host, "TitleText", {500.0f, 50.0f}, {-220.0f, 70.0f}, 30.0f)
      ->SetText(LocalizationManager::GetLocalizedText("shop_ark_module_package_title"));
  auto* view = host.AddComponent<ArkModulePackage>();
  const auto icon = engine::Templates::Find(ArkScreenTemplates::MODULE_ICON_PATH);
  engine::GameObject* slots = UITemplates::Element(host, "SelectionSlots", {330.0f, 100.0f}, {-300.0f, -20.0f});
  // A null icon template ends the loop before its first pass, leaving the offer without pick slots
  // while the rest of the view is still built. Otherwise the picks land at x -110, 0 and 110,
  // which fills the 330 wide container in steps of 110.
  for (int i = 0; i < 3 && icon != nullptr; ++i) {
    auto* slot = engine::Object::Instantiate<ArkModuleIconSlot>(*icon, slots->transform());
    // A failed instance is skipped without a placeholder, so the position in _selectionSlots can
    // differ from the number in the object's name: if the first one fails, SelectionSlot1 is found
    // at index 0.
    if (slot == nullptr) continue;
    slot->gameObject()->SetName("SelectionSlot" + std::to_string(i));
    engine::RequireRectTransform(slot->gameObject())->SetAnchoredPosition({-110.0f + 110.0f * static_cast<float>(i), 0.0f});
    view->_selectionSlots.emplace_back(slot);
  }
  view->_emptySlotSprite = ResourceUtility::LoadSprite(ArkModulePackage::EMPTY_SLOT_SPRITE);
  // The select and buy buttons share one rectangle, 260 by 90 at (300, -20), and both are active
  // when the builder ends. The view has to keep only one of them visible at a time.
  view->_selectButton = UITemplates::TextButton(host, "SelectButton", {260.0f, 90.0f}, {300.0f, -20.0f}, GACHA_BUTTON_COLOR,
                                                LocalizationManager::GetLocalizedText("shop_ark_module_package_select_title"), 28.0f);
  // TextButton hands its caption label back through the last argument. The caption starts empty
  // because the price is only known at run time, and the label is renamed so that it can be told
  // apart by name.
  engine::Text* caption = nullptr;
  view->_buyButton = UITemplates::TextButton(host, "BuyButton", {260.0f, 90.0f}, {300.0f, -20.0f}, GACHA_AD_COLOR, "", 28.0f, &caption);
  caption->gameObject()->SetName("BuyButtonText");
  view->_buyButtonText = caption;
  // The overlay is as large as the 980 by 200 host that BuildShopPanel passes in, so it shades the
  // whole offer. Its raycast target is turned off so that it only darkens and does not take
  // touches meant for the controls under it.
  engine::GameObject* overlay = GachaBox(host, "PurchasedOverlay", {980.0f, 200.0f}, {}, {0.0f, 0.0f, 0.0f, 0.5f});
  overlay->GetComponent<engine::Image>()->SetRaycastTarget(false);
  overlay->SetActive(false);
  view->_purchasedOverlay = overlay;
  view->_infoButton = UITemplates::TextButton(host, "InfoButton", {50.0f, 50.0f}, {440.0f, 70.0f}, GACHA_BUTTON_COLOR, "i", 26.0f);
  view->_infoTooltip = WidgetTemplates::DismissTooltip(host, "InfoTooltip", {200.0f, 200.0f});
  engine::GameObject* timer = UITemplates::Element(host, "TimerRoot", {240.0f, 50.0f}, {150.0f, 70.0f});
  view->_timerText = UITemplates::Label(*timer, "TimerText", {240.0f, 50.0f}, {}, 26.0f);
  view->_timerRoot = timer;
}

// Builds the face-down card. The button, the capturing image and the canvas group sit on the root,
// while everything visible hangs under the two faces. The slot's public references are wired here;
// its private _canvasGroup and _rectTransform are not, so both components must stay on the same
// object as ArkGachaSlotUI.
void BuildGachaSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({260.0f, 360.0f});
  // A fully transparent image that serves as the button's target. It belongs to the root and not
  // to a face, so the touch area keeps its 260 by 360 size while a turning face is narrowed by the
  // flip.
  engine::Image* hit = UITemplates::Fill(root, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  auto* slot = root.AddComponent<ArkGachaSlotUI>();
  root.AddComponent<engine::CanvasGroup>();
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(hit);
  slot->_button = button;
  engine::GameObject* back = GachaBox(root, "BackSide", {260.0f, 360.0f}, {}, GACHA_BACK_COLOR);
  UITemplates::Label(*back, "Text", {200.0f, 80.0f}, {}, 60.0f)->SetText("?");
  slot->_backSide = back;
  // Both faces have the same size and centre, so turning one away and the other in looks like a
  // single card. The back stays active and the front is switched off at the end of the builder,
  // which makes a new instance start face down.
  engine::GameObject* front = UITemplates::Element(root, "FrontSide", {260.0f, 360.0f});
  UITemplates::Fill(*front, GACHA_FRONT_COLOR);
  slot->_frontSide = front;
  // The card strip and the module strip occupy the same place and differ in colour only; which one
  // shows depends on the kind of result. With a height of 8 centred at y -176 they span -180 to
  // -172, flush with the bottom edge of the card.
  slot->_cardFrame = GachaBox(*front, "CardFrame", {260.0f, 8.0f}, {0.0f, -176.0f}, {0.62f, 0.98f, 1.0f, 1.0f});
  slot->_moduleFrame = GachaBox(*front, "ModuleFrame", {260.0f, 8.0f}, {0.0f, -176.0f}, {1.0f, 0.85f, 0.3f, 1.0f});
  slot->_normalCardFrame = GachaFrame(*front, "NormalCardFrame", {0.62f, 0.98f, 1.0f, 1.0f});
  slot->_chainCardFrame = GachaFrame(*front, "ChainCardFrame", {0.69f, 0.88f, 1.0f, 1.0f});
  slot->_promotionCardFrame = GachaFrame(*front, "PromotionCardFrame", {0.88f, 0.72f, 1.0f, 1.0f});
  slot->_comboCardFrame = GachaFrame(*front, "ComboCardFrame", {1.0f, 0.6f, 0.3f, 1.0f});
  engine::GameObject* icon = UITemplates::Element(*front, "IconImage", {150.0f, 150.0f}, {0.0f, 70.0f});
  slot->_iconImage = UITemplates::Fill(*icon, engine::Color::White());
  slot->_rankText = UITemplates::Label(*front, "RankText", {60.0f, 40.0f}, {-95.0f, 140.0f}, 30.0f);
  slot->_nameText = UITemplates::Label(*front, "NameText", {240.0f, 44.0f}, {0.0f, -30.0f}, 26.0f);
  slot->_descText = UITemplates::Label(*front, "DescText", {240.0f, 110.0f}, {0.0f, -110.0f}, 20.0f);
  // Child positions are relative to this panel. The condition hero comes first on the left, icon
  // at x -85 to -35 and rank at -40 to 0, followed by the main hero, icon at 15 to 65 and rank at
  // 60 to 100. The panel starts hidden because only combo cards have a condition to show.
  engine::GameObject* combo = UITemplates::Element(*front, "CombineInfoPanel", {240.0f, 60.0f}, {0.0f, 140.0f});
  engine::GameObject* mainIcon = UITemplates::Element(*combo, "MainUnitIcon", {50.0f, 50.0f}, {40.0f, 0.0f});
  slot->_combineMainUnitIcon = UITemplates::Fill(*mainIcon, engine::Color::White());
  slot->_combineMainRankText = UITemplates::Label(*combo, "MainRankText", {40.0f, 40.0f}, {80.0f, 0.0f}, 24.0f);
  engine::GameObject* conditionIcon = UITemplates::Element(*combo, "ConditionUnitIcon", {50.0f, 50.0f}, {-60.0f, 0.0f});
  slot->_combineConditionUnitIcon = UITemplates::Fill(*conditionIcon, engine::Color::White());
  slot->_combineConditionRankText =
      UITemplates::Label(*combo, "ConditionRankText", {40.0f, 40.0f}, {-20.0f, 0.0f}, 24.0f);
  combo->SetActive(false);
  slot->_combineInfoPanel = combo;
  // Covers the entire front and is created last, so it shades the icon and texts beneath it. As a
  // child of the front it cannot be seen while the card is still face down, even if it is already
  // active.
  engine::GameObject* acquired = GachaBox(*front, "AcquiredCardVisual", {260.0f, 360.0f}, {}, {0.0f, 0.0f, 0.0f, 0.6f});
  UITemplates::Label(*acquired, "Text", {240.0f, 60.0f}, {}, 30.0f)
      ->SetText(LocalizationManager::GetLocalizedText("ark_gacha_acquired"));
  acquired->SetActive(false);
  slot->_acquiredCardVisual = acquired;
  front->SetActive(false);
}

// Builds the popup that lists the draw rates. The full-screen dim doubles as a second close
// button, so the popup has two separate references, one for the dim and one for the X, and both
// need a handler.
void BuildGachaRatePopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<ArkGachaRatePopup>();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  popup->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  engine::GameObject* body = GachaBox(root, "PopupBody", {UiStyle::DIALOG_WIDTH, 900.0f}, {}, GACHA_PANEL_COLOR);
  popup->_closeButton =
      UITemplates::TextButton(*body, "CloseButton", {90.0f, 90.0f}, {}, GACHA_BUTTON_COLOR, "X", 34.0f);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 900.0f});
  popup->_titleText = UITemplates::Label(*body, "TitleText", {600.0f, 80.0f}, {0.0f, 320.0f}, UiStyle::TITLE_FONT_SIZE);
  // One line of the rate table: the object name, the localization key of the caption and a pointer
  // to the popup member that receives the value label. Adding a rate needs only a member in the
  // popup and a line in the table.
  struct Row {
    const char* name;
    const char* key;
    engine::Ref<engine::Text> ArkGachaRatePopup::*field;
  };
  const Row rows[] = {
      {"NormalRateText", "ark_gacha_rate_common", &ArkGachaRatePopup::_normalRateText},
      {"ChainRateText", "ark_gacha_rate_chain", &ArkGachaRatePopup::_chainRateText},
      {"PromotionRateText", "ark_gacha_rate_promotion", &ArkGachaRatePopup::_promotionRateText},
      {"ComboRateText", "ark_gacha_rate_combo", &ArkGachaRatePopup::_comboRateText},
      {"ModuleRateText", "ark_gacha_rate_module", &ArkGachaRatePopup::_moduleRateText},
  };
  // Rows go down in steps of 110, so the five sit at y 180, 70, -40, -150 and -260. A sixth would
  // be centred at -370 and end at -405, still inside the body, whose lower edge is at -450.
  float y = 180.0f;
  for (const Row& row : rows) {
    UITemplates::Label(*body, std::string(row.name) + "Label", {380.0f, 70.0f}, {-150.0f, y}, 32.0f)
        ->SetText(LocalizationManager::GetLocalizedText(row.key));
    // Stores the label in the member named by the table row. Only the caption on the left gets its
    // text here; the value label stays blank until the popup fills it in.
    popup->*row.field = UITemplates::Label(*body, row.name, {260.0f, 70.0f}, {200.0f, y}, 32.0f);
    y -= 110.0f;
  }
}

// Builds the draw result screen. The popup receives everything it moves or fills as references:
// the slots with their candidate positions, the deck header with its slot template, the hero list
// panel and the overlay. Later children lie over earlier ones, so the order of the blocks matters:
// the hero list comes after the slots and buttons, and the selection overlay after everything.
void BuildGachaResultPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<ArkGachaResultPopup>();
  UITemplates::Dim(root);
  UITemplates::Label(root, "TitleText", {800.0f, 80.0f}, {0.0f, 560.0f}, 44.0f)
      ->SetText(LocalizationManager::GetLocalizedText("ark_gacha_result_title"));
  engine::GameObject* header = UITemplates::Element(root, "EquippedSlotContainer", {960.0f, 180.0f}, {0.0f, 760.0f});
  auto* row = header->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 12.0f;
  row->childAlignment = engine::Alignment::Center;
  // With size control and forced expansion off in both directions, the group only positions its
  // children: they keep the size of their own template and stay centred with a gap of 12. Turning
  // one of these on would stretch the hero slots.
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  popup->_equippedSlotContainer = header->transform();
  popup->_unitSlotPrefab = engine::Templates::Find(ArkScreenTemplates::UNIT_SLOT_PATH);
  engine::GameObject* slots = UITemplates::Element(root, "Slots", {1080.0f, 400.0f}, {0.0f, 100.0f});
  const auto slotTemplate = engine::Templates::Find(ArkScreenTemplates::GACHA_SLOT_PATH);
  // Five is the largest draw the position lists below cater for. The slots are created once and
  // left inactive, so that a smaller draw can use just some of them. Without the slot template the
  // loop stops at once and _slots stays empty, so the popup cannot assume five entries.
  for (int32_t i = 0; i < 5; ++i) {
    if (!slotTemplate) break;
    engine::GameObject* slot = engine::Object::Instantiate(*slotTemplate, slots->transform());
    if (slot == nullptr) continue;
    slot->SetName("ArkGachaSlot" + std::to_string(i));
    popup->_slots.emplace_back(slot->GetComponent<ArkGachaSlotUI>());
    slot->SetActive(false);
  }
  // Centres for draws of three, four and five, relative to the Slots container. Cards are 260
  // wide, so steps of 300 leave a gap of 40 and the four-card steps of 280 leave 20. Five cards
  // form two rows, the lower pair centred under the gaps of the upper three. The upper row ends at
  // 100 + 200 + 180 = 480 on the root, just under the title, which begins at 520.
  popup->_positionsFor3Slots = {{-300.0f, 0.0f}, {0.0f, 0.0f}, {300.0f, 0.0f}};
  popup->_positionsFor4Slots = {{-420.0f, 0.0f}, {-140.0f, 0.0f}, {140.0f, 0.0f}, {420.0f, 0.0f}};
  popup->_positionsFor5Slots = {{-300.0f, 200.0f}, {0.0f, 200.0f}, {300.0f, 200.0f}, {-150.0f, -200.0f}, {150.0f, -200.0f}};
  popup->_unitsButton = UITemplates::TextButton(root, "UnitsButton", {300.0f, 100.0f}, {-200.0f, -600.0f}, GACHA_BUTTON_COLOR,
                                                LocalizationManager::GetLocalizedText("ark_gacha_units_button"), 32.0f);
  popup->_refreshButton = UITemplates::TextButton(root, "RefreshButton", {300.0f, 100.0f}, {200.0f, -600.0f}, GACHA_AD_COLOR,
                                                  LocalizationManager::GetLocalizedText("ark_gacha_refresh_button"), 32.0f);
  // The panel is built at its hidden height, so the list is out of view until the popup slides it
  // in. The popup takes the RectTransform for the movement and a CanvasGroup to control the list
  // as a whole.
  engine::GameObject* list = GachaBox(root, "UnitListPanel", {1000.0f, 700.0f}, {0.0f, ArkGachaResultPopup::HIDDEN_LIST_Y},
                                      GACHA_PANEL_COLOR);
  popup->_unitListPanel = list->GetComponent<engine::RectTransform>();
  popup->_unitListCanvasGroup = list->AddComponent<engine::CanvasGroup>();
  engine::GameObject* content = UITemplates::Element(*list, "Content", {960.0f, 560.0f}, {0.0f, -40.0f});
  // Five cells of 170 with gaps of 12 take 898 of the 960 width, while a sixth would need 1080.
  // Three rows take 534 of the 560 height, so fifteen heroes fit before the grid runs past the
  // panel's content area.
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {170.0f, 170.0f};
  grid->spacing = {12.0f, 12.0f};
  popup->_unitListContainer = content->transform();
  popup->_closeUnitsButton =
      UITemplates::TextButton(*list, "CloseUnitsButton", {90.0f, 90.0f}, {440.0f, 300.0f}, GACHA_BUTTON_COLOR, "X", 34.0f);
  // A transparent sheet that captures touches. At 4000 by 4000 it reaches far beyond the popup's
  // own layout, and as the last child it lies over all the buttons. It is left active here, and
  // the popup holds only its CanvasGroup, so that group is the handle for switching the blocking
  // on and off.
  engine::GameObject* overlay = UITemplates::Element(root, "SelectionOverlay", {4000.0f, 4000.0f});
  UITemplates::Fill(*overlay, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  popup->_selectionOverlay = overlay->AddComponent<engine::CanvasGroup>();
}


// Builds one shop row entry. The ad button and the buy button share the same rectangle at y -130,
// so the item has to show one or the other depending on how the product is paid for.
void BuildShopItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({300.0f, 380.0f});
  UITemplates::Fill(root, GACHA_FRONT_COLOR);
  auto* item = root.AddComponent<ArkShopItem>();
  engine::GameObject* icon = UITemplates::Element(root, "IconImage", {120.0f, 120.0f}, {0.0f, 90.0f});
  item->_iconImage = UITemplates::Fill(*icon, engine::Color::White());
  auto* iconButton = icon->AddComponent<engine::Button>();
  item->_ItemIconButton = iconButton;
  item->_amountText = UITemplates::Label(root, "AmountText", {200.0f, 40.0f}, {0.0f, 10.0f}, 28.0f);
  item->_nameText = UITemplates::Label(root, "NameText", {280.0f, 40.0f}, {0.0f, 160.0f}, 24.0f);
  item->_limitText = UITemplates::Label(root, "LimitText", {280.0f, 36.0f}, {0.0f, -40.0f}, 22.0f);
  item->_adButton = UITemplates::TextButton(root, "AdButton", {240.0f, 80.0f}, {0.0f, -130.0f}, GACHA_AD_COLOR,
                                           LocalizationManager::GetLocalizedText("ui_free"), 28.0f);
  // The mark is parented to the ad button, so it moves and disappears with it, yet it has its own
  // reference: the item can drop the mark while keeping the button.
  engine::GameObject* adMark = UITemplates::Element(*item->_adButton.Get()->gameObject(), "AdButtonContent", {40.0f, 40.0f},
                                                    {-90.0f, 0.0f});
  UITemplates::Label(*adMark, "Text", {40.0f, 40.0f}, {}, 22.0f)->SetText("AD");
  item->_adButtonContent = adMark;
  item->_adTimerText = UITemplates::Label(root, "AdTimerText", {240.0f, 36.0f}, {0.0f, -80.0f}, 22.0f);
  engine::Text* price = nullptr;
  item->_buyButton =
      UITemplates::TextButton(root, "BuyButton", {240.0f, 80.0f}, {0.0f, -130.0f}, GACHA_BUTTON_COLOR, "", 28.0f, &price);
  item->_priceText = price;
  engine::GameObject* soldOut = GachaBox(root, "SoldOutOverlay", {300.0f, 380.0f}, {}, {0.0f, 0.0f, 0.0f, 0.6f});
  UITemplates::Label(*soldOut, "Text", {280.0f, 60.0f}, {}, 32.0f)->SetText(LocalizationManager::GetLocalizedText("sold_out"));
  soldOut->SetActive(false);
  item->_soldOutOverlay = soldOut;
  // Created after the sold-out overlay, so it stays on top of it and is not shaded when the item
  // is sold out. The same holds for the tooltip that follows.
  item->_nextChargeTooltipButton =
      UITemplates::TextButton(root, "NextChargeTooltipButton", {50.0f, 50.0f}, {120.0f, 160.0f}, GACHA_FRONT_COLOR, "i", 26.0f);
  item->_chargeTooltip = WidgetTemplates::DismissTooltip(root, "ChargeTooltip", {0.0f, 260.0f});
}

// Makes one of the four draw buttons and returns its cost label and red dot through the last two
// parameters. The cost pointer is written unconditionally and must not be null. The badge is
// written straight into the panel's own reference.
engine::Button* GachaShopButton(engine::GameObject& parent, const std::string& name, Vector2 position, const char* captionKey,
                                engine::Text** cost, engine::Ref<RedDotComponent>& badge) {
  engine::Button* button = UITemplates::TextButton(parent, name, {440.0f, 150.0f}, position, GACHA_BUTTON_COLOR,
                                                   LocalizationManager::GetLocalizedText(captionKey), 30.0f);
  *cost = UITemplates::Label(*button->gameObject(), "CostText", {300.0f, 40.0f}, {0.0f, -45.0f}, 26.0f);
  badge = RedDotComponent::FitToHost(*button->gameObject());
  return button;
}

void BuildShopPanel(engine::GameObject& parent, ArkShopPanel& panel) {
  engine::GameObject& root = *panel.gameObject();
  engine::Text* cost = nullptr;
  // The same local receives the cost label of each button, so it has to be stored in the panel
  // before the next GachaShopButton call overwrites it. Keep each call and the assignment after it
  // together.
  panel._normalGoldBtn = GachaShopButton(root, "NormalGoldBtn", {-240.0f, 620.0f}, "ark_shop_normal_gold", &cost, panel._normalGoldBadge);
  panel._normalGoldText = cost;
  panel._normalKeyBtn = GachaShopButton(root, "NormalKeyBtn", {240.0f, 620.0f}, "ark_shop_normal_key", &cost, panel._normalKeyBadge);
  panel._normalKeyText = cost;
  panel._specialGemBtn = GachaShopButton(root, "SpecialGemBtn", {-240.0f, 420.0f}, "ark_shop_special_gem", &cost, panel._specialGemBadge);
  panel._specialGemText = cost;
  panel._specialKeyBtn = GachaShopButton(root, "SpecialKeyBtn", {240.0f, 420.0f}, "ark_shop_special_key", &cost, panel._specialKeyBadge);
  panel._specialKeyText = cost;
  // Covers exactly the left column: the gold button spans y 545 to 695 and the gem button 345 to
  // 495, and the overlay runs from 345 to 695 at the same width. The two key buttons on the right
  // stay uncovered.
  engine::GameObject* lock = GachaBox(root, "GoldGemLockOverlay", {440.0f, 350.0f}, {-240.0f, 520.0f}, {0.0f, 0.0f, 0.0f, 0.7f});
  UITemplates::Label(*lock, "Text", {420.0f, 80.0f}, {}, 26.0f)
      ->SetText(LocalizationManager::GetLocalizedText("ark_shop_gacha_locked"));
  panel._goldGemLockOverlay = lock;
  panel._normalGachaRateBtn = UITemplates::TextButton(root, "NormalGachaRateBtn", {200.0f, 60.0f}, {-240.0f, 300.0f},
                                                      GACHA_FRONT_COLOR, LocalizationManager::GetLocalizedText("ark_shop_rate_button"), 24.0f);
  panel._specialGachaRateBtn = UITemplates::TextButton(root, "SpecialGachaRateBtn", {200.0f, 60.0f}, {240.0f, 300.0f},
                                                       GACHA_FRONT_COLOR, LocalizationManager::GetLocalizedText("ark_shop_rate_button"), 24.0f);
  // The row is 980 wide and shop items are 300, so three items with gaps of 12 take 924 and a
  // fourth would overflow. Going down, the row ends at y -180, the skip package spans -220 to -580
  // and the module package -600 to -800, the bottom of the 1600 high panel.
  engine::GameObject* content = UITemplates::Element(root, "ShopContent", {980.0f, 400.0f}, {0.0f, 20.0f});
  auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 12.0f;
  row->childAlignment = engine::Alignment::Center;
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  panel._shopContent = content->transform();
  panel._shopItemPrefab = engine::Templates::Find(ArkScreenTemplates::SHOP_ITEM_PATH);
  engine::GameObject* skip = GachaBox(root, "SkipPackageSection", {980.0f, 360.0f}, {0.0f, -400.0f}, GACHA_FRONT_COLOR);
  panel._skipPackageSectionRoot = skip;
  engine::GameObject* skipContent = UITemplates::Element(*skip, "SkipPackageContent", {980.0f, 360.0f});
  panel._skipPackageContent = skipContent;
  UITemplates::Label(*skipContent, "TitleText", {600.0f, 50.0f}, {-150.0f, 140.0f}, 30.0f)
      ->SetText(LocalizationManager::GetLocalizedText("ark_skip_package_title"));
  // Without the shared item tile both displays stay unset, while the rest of the section is still
  // built. Code that fills the gem and key displays has to allow for that.
  if (const auto tile = engine::Templates::Find(WidgetTemplates::ItemDisplayPath())) {
    engine::GameObject* gem = engine::Object::Instantiate(*tile, skipContent->transform());
    gem->SetName("ArkGemDisplay");
    engine::RequireRectTransform(gem)->SetAnchoredPosition({-300.0f, 20.0f});
    panel._arkGemDisplay = gem->GetComponent<ItemDisplayComponent>();
    engine::GameObject* key = engine::Object::Instantiate(*tile, skipContent->transform());
    key->SetName("ArkEpicKeyDisplay");
    engine::RequireRectTransform(key)->SetAnchoredPosition({-120.0f, 20.0f});
    panel._arkEpicKeyDisplay = key->GetComponent<ItemDisplayComponent>();
  }
  engine::Text* skipPrice = nullptr;
  panel._skipPackageDummyButton = UITemplates::TextButton(*skipContent, "SkipPackageBuyButton", {260.0f, 90.0f}, {300.0f, -100.0f},
                                                          GACHA_AD_COLOR, "", 28.0f, &skipPrice);
  panel._skipPackagePriceText = skipPrice;
  // Spans x -150 to 450 and y -160 to -40, which takes in the whole buy button at x 170 to 430 and
  // y -145 to -55. While this box is active it lies over the button.
  engine::GameObject* description = GachaBox(*skipContent, "SkipPackageDescriptionOverlay", {600.0f, 120.0f}, {150.0f, -100.0f},
                                             {0.0f, 0.0f, 0.0f, 0.6f});
  panel._skipPackageDescriptionText = UITemplates::Label(*description, "Text", {580.0f, 110.0f}, {}, 22.0f);
  panel._skipPackageDescriptionOverlay = description;
  panel._skipPackageToolTipBtn =
      UITemplates::TextButton(*skipContent, "SkipPackageToolTipBtn", {50.0f, 50.0f}, {440.0f, 140.0f}, GACHA_BUTTON_COLOR, "i", 26.0f);
  panel._skipPackageToolTip = WidgetTemplates::DismissTooltip(root, "SkipPackageToolTip", {200.0f, -200.0f});
  engine::GameObject* modulePackage = GachaBox(root, "ModulePackage", {980.0f, 200.0f}, {0.0f, -700.0f}, GACHA_FRONT_COLOR);
  // Switched off before the view component is added, so ArkModulePackage is attached to an object
  // that is already inactive. The pass and exchange panels of the shop popup are set up in the
  // same order.
  modulePackage->SetActive(false);
  BuildModulePackageView(*modulePackage);
  panel._modulePackage = modulePackage;
  engine::GameObject* tooltip = GachaBox(root, "Tooltip", {700.0f, 240.0f}, {0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.9f});
  panel._tooltipText = UITemplates::Label(*tooltip, "Text", {660.0f, 180.0f}, {0.0f, 10.0f}, 26.0f);
  panel._tooltipCloseBtn =
      UITemplates::TextButton(*tooltip, "TooltipCloseBtn", {60.0f, 60.0f}, {310.0f, 90.0f}, GACHA_BUTTON_COLOR, "X", 26.0f);
  tooltip->SetActive(false);
  panel._tooltipObject = tooltip;
  // The objects whose layout the panel recalculates: its own root and the skip package section. A
  // new section whose size depends on its content would have to be added here too.
  panel._layoutRebuildTargets = {engine::RequireRectTransform(&root), engine::RequireRectTransform(skip)};
  (void)parent;
}

// Builds the shop window. Three panels share the area from y -780 to 820 of the body, above the
// tab row at -885 to -795, and all of them start inactive. Nothing but the frame is visible until
// the popup activates the panel of the chosen tab.
void BuildShopPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<ArkShopPopup>();
  UITemplates::Dim(root);
  engine::GameObject* body = GachaBox(root, "PopupBody", {1040.0f, 1800.0f}, {}, GACHA_PANEL_COLOR);
  popup->_closeButton = UITemplates::TextButton(*body, "CloseButton", {90.0f, 90.0f}, {}, GACHA_BUTTON_COLOR, "X", 34.0f);
  UITemplates::CornerCloseButton(*popup->_closeButton, {1040.0f, 1800.0f});
  popup->_topCurrencyBox = WidgetTemplates::CurrencyBar(*body, {-60.0f, 850.0f});
  // Each entry gives the object name, the caption key, the x position and the popup member that
  // receives the toggle. Tabs are 300 wide in steps of 330, so three of them span -480 to 480 of
  // the 1040 wide body.
  const std::tuple<const char*, const char*, float, engine::Ref<ToggleMenuButton> ArkShopPopup::*> tabs[] = {
      {"ArkShopButton", "ark_shop_tab_shop", -330.0f, &ArkShopPopup::_arkShopButton},
      {"ArkPassButton", "ark_shop_tab_pass", 0.0f, &ArkShopPopup::_arkPassButton},
      {"ExchangeShopButton", "ark_shop_tab_exchange", 330.0f, &ArkShopPopup::_exchangeShopButton},
  };
  for (const auto& [name, key, x, field] : tabs) {
    engine::GameObject* tab = UITemplates::Element(*body, name, {300.0f, 90.0f}, {x, -840.0f});
    engine::Image* image = UITemplates::Fill(*tab, GACHA_BUTTON_COLOR, true);
    auto* toggle = tab->AddComponent<ToggleMenuButton>();
    toggle->SetTargetGraphic(image);
    // The same image is the touch target and the entry in the toggle's image list, so the tab
    // background itself shows the selected state.
    toggle->_imageList.emplace_back(image);
    engine::Text* label = UITemplates::Label(*tab, "Text", {300.0f, 90.0f}, {}, 30.0f);
    label->SetText(LocalizationManager::GetLocalizedText(key));
    popup->*field = toggle;
  }
  engine::GameObject* shop = UITemplates::Element(*body, "ArkShopPanel", {1040.0f, 1600.0f}, {0.0f, 20.0f});
  auto* panel = shop->AddComponent<ArkShopPanel>();
  BuildShopPanel(*body, *panel);
  popup->_arkShopPanel = panel;
  shop->SetActive(false);
  engine::GameObject* passGo = UITemplates::Element(*body, "ArkBattlePassPanel", {1040.0f, 1600.0f}, {0.0f, 20.0f});
  passGo->SetActive(false);
  auto* pass = passGo->AddComponent<ArkBattlePassPanel>();
  // The pass panel has no layout of its own here: the shared battle pass builder fills the object
  // and wires the component, so changes to that layout show up in this tab too.
  BattlePassTemplates::BuildView(*passGo, *pass);
  popup->_arkBattlePassPanel = pass;
  engine::GameObject* exchangeGo = UITemplates::Element(*body, "ArkExchangeShopPanel", {1040.0f, 1600.0f}, {0.0f, 20.0f});
  exchangeGo->SetActive(false);
  auto* exchange = exchangeGo->AddComponent<ArkExchangeShopPanel>();
  exchange->_currencyIconImage =
      UITemplates::Fill(*UITemplates::Element(*exchangeGo, "CurrencyIconImage", {70.0f, 70.0f}, {-400.0f, 720.0f}),
                        engine::Color::White());
  exchange->_currencyNameText = UITemplates::Label(*exchangeGo, "CurrencyNameText", {400.0f, 50.0f}, {-130.0f, 720.0f}, 28.0f);
  exchange->_currencyAmountText = UITemplates::Label(*exchangeGo, "CurrencyAmountText", {200.0f, 50.0f}, {300.0f, 720.0f}, 32.0f);
  exchange->_resetDescriptionText =
      UITemplates::Label(*exchangeGo, "ResetDescriptionText", {700.0f, 40.0f}, {0.0f, 660.0f}, 24.0f);
  engine::ScrollRect* exchangeScroll = nullptr;
  // ScrollList returns the object that holds the rows, and its transform becomes their parent. The
  // scroll view itself comes back through the last argument and is stored separately.
  exchange->_contentRoot =
      EventShopTemplates::ScrollList(*exchangeGo, "ItemScroll", {940.0f, 1280.0f}, {0.0f, -20.0f}, &exchangeScroll)->transform();
  exchange->_scrollRect = exchangeScroll;
  // Takes the row's path, unlike _shopItemPrefab, which is given the template that Find returned.
  exchange->_itemPrefab = EventShopTemplates::ITEM_ROW_PATH;
  engine::GameObject* empty = UITemplates::Element(*exchangeGo, "EmptyRoot", {600.0f, 80.0f});
  UITemplates::Label(*empty, "Label", {600.0f, 80.0f}, {}, 32.0f)->SetText("-");
  empty->SetActive(false);
  exchange->_emptyRoot = empty;
  popup->_arkExchangeShopPanel = exchangeGo;
}

// Builds the VVIP offer. The gem tile is optional: when its template is not found the display
// stays unset, but the amount label is made outside that check, so the quantity can still be
// shown. The purchase button starts without a caption and its label is kept as the price text.
void BuildVvipPackagePopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<ArkVvipPackagePopupUI>();
  UITemplates::Dim(root);
  engine::GameObject* body = GachaBox(root, "PopupBody", {UiStyle::DIALOG_WIDTH, 900.0f}, {}, GACHA_PANEL_COLOR);
  popup->_closeButton =
      UITemplates::TextButton(*body, "CloseButton", {90.0f, 90.0f}, {}, GACHA_BUTTON_COLOR, "X", 34.0f);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 900.0f});
  UITemplates::Label(*body, "TitleText", {600.0f, 80.0f}, {0.0f, 320.0f}, UiStyle::TITLE_FONT_SIZE)
      ->SetText(LocalizationManager::GetLocalizedText("ark_vip_package_title"));
  popup->_descriptionText = UITemplates::Label(*body, "DescriptionText", {700.0f, 200.0f}, {0.0f, 150.0f}, 28.0f);
  if (const auto tile = engine::Templates::Find(WidgetTemplates::ItemDisplayPath())) {
    engine::GameObject* gem = engine::Object::Instantiate(*tile, body->transform());
    gem->SetName("ArkGemItemDisplay");
    engine::RequireRectTransform(gem)->SetAnchoredPosition({-80.0f, -60.0f});
    popup->_arkGemItemDisplay = gem->GetComponent<ItemDisplayComponent>();
  }
  popup->_arkGemAmountText = UITemplates::Label(*body, "ArkGemAmountText", {200.0f, 60.0f}, {100.0f, -60.0f}, 34.0f);
  engine::Text* price = nullptr;
  popup->_purchaseButton = UITemplates::TextButton(*body, "PurchaseButton", {320.0f, 100.0f}, {0.0f, -320.0f},
                                                   GACHA_AD_COLOR, "", 32.0f, &price);
  popup->_priceText = price;
}

}  // namespace

// Ties each builder to the path under which its layout is looked up. Popups use the path derived
// from their class, while the slot and the shop item use fixed constants that the popup builders
// pass to Find, so those two constants must match on both sides. The event shop and battle pass
// templates are registered first because the shop popup is built from their parts.
void ArkScreenTemplates::RegisterGachaTemplates() {
  EventShopTemplates::RegisterAll();
  BattlePassTemplates::RegisterAll();
  UITemplates::RegisterOnce(GACHA_SLOT_PATH, BuildGachaSlot);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkGachaRatePopup>(), BuildGachaRatePopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkGachaResultPopup>(), BuildGachaResultPopup);
  UITemplates::RegisterOnce(SHOP_ITEM_PATH, BuildShopItem);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkShopPopup>(), BuildShopPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkVvipPackagePopupUI>(), BuildVvipPackagePopup);
}

}  // namespace game
