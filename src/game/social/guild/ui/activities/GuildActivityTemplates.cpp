/*
 * Builds the guild's discount, shop, rental office and mission screens in code and registers them
 * as templates. A builder receives a root object, sizes it, adds the visible children and the
 * screen's component, and stores the children in that component's fields, so the component starts
 * with its parts already wired. Lists get the template of their slot through
 * engine::Templates::Find while the popup is being built, so RegisterAll registers slots before
 * the popups that use them. Fixed captions are localised when the builder runs. Parts that belong
 * to a passing state, such as shades, badges and the empty label, start inactive.
 */
#include "game/social/guild/ui/activities/GuildActivityTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/social/guild/ui/activities/GuildDiscountParticipantSlot.h"
#include "game/social/guild/ui/activities/GuildDiscountPopup.h"
#include "game/social/guild/ui/activities/GuildDiscountRewardSlot.h"
#include "game/social/guild/ui/activities/GuildMissionPopup.h"
#include "game/social/guild/ui/management/GuildPersonnelOfficeUI.h"
#include "game/social/guild/ui/activities/GuildQuestPanel.h"
#include "game/social/guild/ui/activities/GuildQuestProgressNode.h"
#include "game/social/guild/ui/activities/GuildQuestRewardPanel.h"
#include "game/social/guild/ui/activities/GuildQuestSlot.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/CurvedCornerImages.h"
#include "game/social/guild/ui/raid/GuildRentalCandidateSlot.h"
#include "game/social/guild/ui/activities/GuildShopItemSlot.h"
#include "game/social/guild/ui/activities/GuildShopPopup.h"
#include "game/social/guild/ui/GuildScreenTemplates.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/buttons/DisabledButtonFace.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/battle/minions/ui/MinionMainUI.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/MembershipNameComponent.h"

namespace game {
namespace {

using engine::Vector2;

constexpr engine::Color PANEL{0.09f, 0.11f, 0.16f, 1.0f};  // opaque: no screen below shows through
// Besides the rows, this is the quiet colour of secondary buttons such as close and detail,
// against ACTION for the main ones.
constexpr engine::Color ROW{0.15f, 0.18f, 0.26f, 1.0f};
constexpr engine::Color ACTION{0.22f, 0.5f, 0.78f, 1.0f};
constexpr engine::Color SHADE{0.0f, 0.0f, 0.0f, 0.55f};

std::string Localized(const char* key) { return LocalizationManager::GetLocalizedText(key); }

// Positions here and below are offsets from the parent's middle, with y growing upwards. The
// caption size is fixed at 34, so buttons that need another size or access to their caption use
// UITemplates::TextButton directly.
engine::Button* Button(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                       const std::string& caption, engine::Color color = ACTION) {
  return UITemplates::LabelledButton(parent, name, size, position, color, caption, 34.0f);
}

// Despite its name this also builds columns. The layout group places whatever is put in, so slots
// need a size but no position. Columns align to the top, so a short list starts there and not in
// the middle.
engine::GameObject* Row(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                        bool vertical) {
  engine::GameObject* list = UITemplates::Element(parent, name, size, position);
  if (vertical) {
    auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 10.0f;
    layout->childAlignment = engine::Alignment::Top;
  } else {
    auto* layout = list->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 20.0f;
    layout->childAlignment = engine::Alignment::Center;
  }
  return list;
}

// A child added late lies over its earlier siblings, so a shade is built after what it should
// cover. By default it takes no taps and is merely a look; what lies under it still receives them
// unless raycast is true.
engine::GameObject* Shade(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position = {},
                          bool raycast = false) {
  engine::GameObject* shade = UITemplates::Element(parent, name, size, position);
  UITemplates::Fill(*shade, SHADE, raycast);
  shade->SetActive(false);
  return shade;
}

// The dim layer is added before the panel so that it lies behind it. The panel itself takes taps,
// so a touch between its widgets does not fall through to the dim or to the screen below.
engine::GameObject* Body(engine::GameObject& root, Vector2 size) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  engine::GameObject* body = UITemplates::Element(root, "PopupContainer", size);
  UITemplates::Fill(*body, PANEL, true);
  return body;
}

// ---- the discount

void BuildDiscountRewardSlot(engine::GameObject& root) {
  // The root's size is what the popup's reward row lays out: five slots of 200 with four gaps of
  // 20 take 1080 of its 1100.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 200.0f});
  auto* slot = root.AddComponent<GuildDiscountRewardSlot>();
  slot->_itemDisplay = WidgetTemplates::ItemTile(root, "ItemDisplay", {}, 0.8f);
}

void BuildDiscountParticipantSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1000.0f, 90.0f});
  UITemplates::Fill(root, ROW);
  auto* slot = root.AddComponent<GuildDiscountParticipantSlot>();
  // With offsets from the middle, the name spans -480 to 120 and the discount 180 to 480, which
  // leaves 20 at either end of the 1000 wide row and 60 between them.
  slot->_nickText = MembershipNameComponent::OnNickname(UITemplates::Label(root, "NickText", {600.0f, 70.0f}, {-180.0f, 0.0f}, 34.0f));
  slot->_discountText = UITemplates::Label(root, "DiscountText", {300.0f, 70.0f}, {330.0f, 0.0f}, 34.0f);
}

void BuildDiscountPopup(engine::GameObject& root) {
  root.SetName("GuildDiscountPopup");
  engine::GameObject* body = Body(root, {UiStyle::DIALOG_WIDTH_WIDE, 2000.0f});
  auto* popup = root.AddComponent<GuildDiscountPopup>();
  popup->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", ROW);
  // The size passed here must be the one given to Body above, since the button is placed in the
  // corner of a panel of that size. The same pairing holds in the other popups.
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH_WIDE, 2000.0f});
  popup->_resetTimerText = UITemplates::Label(*body, "ResetTimerText", {500.0f, 60.0f}, {-300.0f, 930.0f}, 34.0f);
  popup->_rewardContent = Row(*body, "RewardContent", {1100.0f, 220.0f}, {0.0f, 650.0f}, false);
  // The slot template has to be registered by the time this builder runs; RegisterAll sees to
  // that.
  popup->_rewardSlotTemplate = engine::Templates::Find(GuildActivityTemplates::DISCOUNT_REWARD_SLOT_PATH);
  popup->_originalPriceText = UITemplates::Label(*body, "OriginalPriceText", {400.0f, 70.0f}, {-250.0f, 430.0f}, 40.0f);
  // The reduced price sits under a root of its own, so it can be shown or hidden as a whole while
  // the original price beside it stays. It starts hidden, as does the badge below.
  engine::GameObject* discounted = UITemplates::Element(*body, "DiscountedPriceRoot", {400.0f, 70.0f}, {250.0f, 430.0f});
  popup->_discountedPriceText = UITemplates::Label(*discounted, "DiscountedPriceText", {400.0f, 70.0f}, {}, 44.0f);
  discounted->SetActive(false);
  popup->_discountedPriceRoot = discounted;
  engine::GameObject* badge = UITemplates::Element(*body, "BadgeObject", {160.0f, 80.0f}, {480.0f, 520.0f});
  TemplateBlocks::AsTag(UITemplates::Fill(*badge, {0.85f, 0.25f, 0.25f, 1.0f}));
  TemplateBlocks::ClearOfTagPoint(UITemplates::Label(*badge, "Text", {160.0f, 80.0f}, {}, 30.0f))->SetText(Localized("guild_shop_sale"));
  badge->SetActive(false);
  popup->_badgeObject = badge;
  popup->_participantCountText = UITemplates::Label(*body, "ParticipantCountText", {1000.0f, 60.0f}, {0.0f, 320.0f}, 34.0f);
  // Nine participants of 90 with eight gaps of 10 take 890 of the 900.
  popup->_participantRoot = Row(*body, "ParticipantRoot", {1100.0f, 900.0f}, {0.0f, -180.0f}, true);
  popup->_participantSlotTemplate = engine::Templates::Find(GuildActivityTemplates::DISCOUNT_PARTICIPANT_SLOT_PATH);
  // The button starts with an empty caption, and TextButton hands back the label through the last
  // argument, so the popup can write it later. It is tested before use because it stays null if no
  // label is handed back.
  engine::Text* caption = nullptr;
  popup->_actionButton = UITemplates::TextButton(*body, "ActionButton", {560.0f, 150.0f}, {0.0f, -830.0f}, ACTION, "",
                                                 38.0f, &caption);
  if (caption != nullptr) caption->gameObject()->SetName("ActionButtonText");
  popup->_actionButtonText = caption;
  // The shade is a child of the button with the same size, so it moves and hides with it. It takes
  // no taps, so dimming the button does not by itself disable it.
  popup->_actionButtonDim = Shade(*popup->_actionButton->gameObject(), "ActionButtonDim", {560.0f, 150.0f});
}

// ---- the shop

void BuildShopItemSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1100.0f, 180.0f});
  // The plate takes taps, so a touch anywhere on the row lands on the row and not on the panel
  // behind it.
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, ROW, true));
  auto* slot = root.AddComponent<GuildShopItemSlot>();
  slot->_rewardDisplay = WidgetTemplates::ItemTile(root, "RewardDisplay", {-450.0f, 0.0f}, 0.6f);
  // The texts span -320 to 100 and the buy button 220 to 520, so a long name has 120 to spare
  // before it meets the button, and the button ends 30 short of the row's edge.
  slot->_rewardNameText = UITemplates::Label(root, "RewardNameText", {420.0f, 60.0f}, {-110.0f, 30.0f}, 34.0f);
  slot->_remainCountText = UITemplates::Label(root, "RemainCountText", {420.0f, 50.0f}, {-110.0f, -40.0f}, 28.0f);
  // The caption stays empty because the price has a label of its own on the button, at the font
  // size meant for text with inline sprites.
  slot->_buyButton = Button(root, "BuyButton", {300.0f, 120.0f}, {370.0f, 0.0f}, "");
  slot->_costAmountText = UITemplates::Label(*slot->_buyButton->gameObject(), "CostAmountText", {280.0f, 80.0f}, {}, UiStyle::INLINE_SPRITE_FONT_SIZE);
  // Built last so that it covers the tile, the texts and the button, and sized exactly like the
  // row; a change of the row's size must be made here too.
  engine::GameObject* soldOut = Shade(root, "SoldOutOverlay", {1100.0f, 180.0f});
  UITemplates::Label(*soldOut, "Text", {400.0f, 80.0f}, {}, 40.0f)->SetText(Localized("guild_shop_sold_out_badge"));
  slot->_soldOutOverlay = soldOut;
}

void BuildShopPopup(engine::GameObject& root) {
  root.SetName("GuildShopPopup");
  engine::GameObject* body = Body(root, {UiStyle::DIALOG_WIDTH_WIDE, 2200.0f});
  auto* popup = root.AddComponent<GuildShopPopup>();
  popup->_topCurrencyBox = WidgetTemplates::CurrencyBar(*body, {0.0f, 1030.0f});
  popup->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", ROW);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH_WIDE, 2200.0f});
  // The shop's name on the close button's line, so the list reads as the guild's own shop.
  UITemplates::Label(*body, "TitleText", {800.0f, 90.0f}, {0.0f, 920.0f}, UiStyle::TITLE_FONT_SIZE)->SetText(Localized("guild_shop_title"));
  // Ten slots of 180 with nine gaps of 10 take 1890 of the 1900. The list reaches from 830 down to
  // -1070, so it starts 45 below the title. The loading overlay repeats this size and position and
  // has to change with them.
  popup->_slotContent = Row(*body, "SlotContent", {1120.0f, 1900.0f}, {0.0f, -120.0f}, true);
  popup->_slotTemplate = engine::Templates::Find(GuildActivityTemplates::SHOP_ITEM_SLOT_PATH);
  // While the catalogue loads, its list takes no taps; the close button and the currency bar
  // above it stay reachable.
  popup->_loadingOverlay = Shade(*body, "LoadingOverlay", {1120.0f, 1900.0f}, {0.0f, -120.0f}, true);
}

// ---- the personnel office

engine::Image* Picture(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  // The fill is white so that a sprite set on it keeps its own colours. Raycasts are off so that a
  // tap on a portrait reaches the row's button underneath.
  engine::Image* image = UITemplates::Fill(*UITemplates::Element(parent, name, size, position), engine::Color::White());
  image->SetRaycastTarget(false);
  return image;
}

void BuildRentalCandidateSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 200.0f});
  engine::Image* background = UITemplates::Fill(root, ROW, true);
  // The whole row is the button, with its background as target graphic; the background takes taps
  // for that reason.
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(background);
  auto* slot = root.AddComponent<GuildRentalCandidateSlot>();
  slot->_slotButton = button;
  // Larger than the row by 5 on each side, so a rim shows around it. It is added before the
  // portrait and the texts and so lies under them, tinting the row without covering its content.
  engine::GameObject* highlight = UITemplates::Element(root, "SelectedHighlight", {910.0f, 210.0f});
  UITemplates::Fill(*highlight, {1.0f, 0.85f, 0.2f, 0.35f});
  highlight->SetActive(false);
  slot->_selectedHighlight = highlight;
  // The frame comes first and the portrait over it: 130 against 110 leaves a rim of 10 visible all
  // around.
  slot->_profileBorderImage = UITemplates::WithSprite(Picture(root, "ProfileBorderImage", {130.0f, 130.0f}, {-370.0f, 0.0f}), UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE);
  slot->_profileIconImage = UITemplates::WithSprite(Picture(root, "ProfileIconImage", {110.0f, 110.0f}, {-370.0f, 0.0f}), UITemplates::DEFAULT_PORTRAIT_SPRITE);
  slot->_nickText = UITemplates::Label(root, "NickText", {220.0f, 60.0f}, {-180.0f, 40.0f}, 34.0f);
  slot->_combatPowerText = UITemplates::Label(root, "CombatPowerText", {220.0f, 50.0f}, {-180.0f, -30.0f}, 30.0f);
  // Without a registered minion icon template the slot is still built, merely without icons.
  if (auto icon = engine::Templates::Find("UI/MinionDisplayIcon")) {
    // The cells stand at x -5, 115 and 235, each 120 wide, so they touch. Together they run from
    // -65 to 295, between the texts, which end at -70, and the detail button, which starts at 330.
    for (int k = 0; k < 3; ++k) {
      engine::GameObject* cell = UITemplates::Element(root, "MinionIcon" + std::to_string(k + 1), {120.0f, 150.0f},
                                                      {-5.0f + 120.0f * static_cast<float>(k), 0.0f});
      engine::GameObject* made = engine::Object::Instantiate(*icon, cell->transform());
      // An icon that could not be made, or that lacks the component, is left out and its cell
      // stays empty. The list may therefore hold fewer than three, and readers must go by its
      // size.
      if (auto* display = made != nullptr ? made->GetComponent<MinionDisplayIcon>() : nullptr) slot->_minionIcons.emplace_back(display);
    }
  }
  slot->_detailButton = Button(root, "DetailButton", {100.0f, 90.0f}, {380.0f, 0.0f}, Localized("guild_rental_detail"), ROW);
  // Added after the other children so that the lock lies over the whole row, the detail button
  // included.
  engine::GameObject* lock = Shade(root, "AlreadyRentedLockOverlay", {900.0f, 200.0f});
  UITemplates::Label(*lock, "Text", {400.0f, 70.0f}, {}, 34.0f)->SetText(Localized("guild_rental_rented"));
  slot->_alreadyRentedLockOverlay = lock;
}

constexpr const char* RENTAL_EMPTY_SPRITE = "Sprites/UI/Lobby/icon_rental";

void BuildPersonnelOffice(engine::GameObject& root) {
  root.SetName("GuildPersonnelOfficeUI");
  // As wide as a popup over the lobby may be (it opens from the lobby's rental flag).
  engine::GameObject* body = Body(root, {LOBBY_POPUP_WIDTH, 2200.0f});
  UITemplates::PopupFrame(body->GetComponent<engine::Image>());  // the office stands in the popup frame
  auto* office = root.AddComponent<GuildPersonnelOfficeUI>();
  office->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", ROW);
  UITemplates::CornerCloseButton(*office->_closeButton, {LOBBY_POPUP_WIDTH, 2200.0f});
  UITemplates::Label(*body, "TitleText", {640.0f, 100.0f}, {0.0f, 1030.0f}, 52.0f)->SetText(Localized("guild_rental_title"));
  office->_rentalCountText = UITemplates::Label(*body, "RentalCountText", {600.0f, 70.0f}, {-120.0f, 900.0f}, UiStyle::INLINE_SPRITE_FONT_SIZE);
  engine::GameObject* refresh = Button(*body, "RefreshButton", {220.0f, 100.0f}, {320.0f, 900.0f}, Localized("guild_rental_reroll"))->gameObject();
  // The refresh button is stored in no field of the office, so its click is wired here and not
  // left to the component.
  refresh->GetComponent<engine::Button>()->onClick.Add(office, &GuildPersonnelOfficeUI::OnRefreshClicked);
  // Under it, its price: a reroll costs nothing.
  engine::Text* price = UITemplates::Label(*body, "RefreshCostText", {220.0f, 40.0f}, {320.0f, 900.0f - 50.0f - 22.0f}, 30.0f);
  // The height 900 - 50 - 22 is the button's middle less half its height and a further 22. That
  // gives 828, and a label 40 high then starts 2 below the button's edge.
  price->SetText(Localized("guild_rental_reroll_free"));
  price->SetColor({0.7f, 0.76f, 0.88f, 1.0f});
  // Seven slots of 200 with six gaps of 10 take 1460 of the 1600; an eighth would need 1670.
  office->_slotContent = Row(*body, "SlotContent", {920.0f, 1600.0f}, {0.0f, 0.0f}, true);
  // The list lies in a tray: an empty list still reads as the list.
  TemplateBlocks::Framed(UITemplates::Fill(*office->_slotContent.Get(), engine::Color::White()), TemplateBlocks::TRAY_SPRITE);
  office->_slotTemplate = engine::Templates::Find(GuildActivityTemplates::RENTAL_CANDIDATE_SLOT_PATH);
  // A sibling of the list and not a child, so the list's layout group does not place it among the
  // slots. Being added later, it lies over the tray.
  engine::GameObject* empty = UITemplates::Element(*body, "EmptyLabel", {880.0f, 100.0f}, {0.0f, 300.0f});
  // Over the line that nobody lends a minion yet, the rental's flag: the well reads as the
  // rental's list, waiting, not as a bare box.
  UITemplates::WithSprite(UITemplates::Fill(*UITemplates::Element(*empty, "EmptyPicture", {150.0f, 150.0f}, {0.0f, 45.0f}),
                                            engine::Color::White()),
                          RENTAL_EMPTY_SPRITE)
      ->SetPreserveAspect(true);
  // The picture and its line stand as one group about the list's middle.
  UITemplates::Label(*empty, "Text", {880.0f, 100.0f}, {0.0f, -70.0f}, 36.0f)->SetText(Localized("guild_rental_empty"));
  empty->SetActive(false);
  office->_emptyLabel = empty;
  // This covers the whole panel but, unlike the shop's overlay, takes no taps, so the close button
  // beneath it still answers during loading.
  engine::GameObject* loading = Shade(*body, "LoadingIndicator", {LOBBY_POPUP_WIDTH, 2200.0f});
  office->_loadingIndicator = loading;
  office->_moveToLobbyButton = Button(*body, "MoveToLobbyButton", {560.0f, 150.0f}, {0.0f, -960.0f}, Localized("guild_rental_to_battle"));
  // Until a lender is chosen the button wears the face every button that waits wears: the game's
  // grey button face, its caption greyed on it.
  engine::GameObject* shade = Shade(*office->_moveToLobbyButton->gameObject(), "MoveToLobbyDimOverlay", {560.0f, 150.0f});
  // Shade has already given the object an image in the plain shade colour. It is restyled here:
  // sliced, so the frame's corners keep their shape when stretched, and in the colour of a
  // disabled button.
  if (auto* face = shade->GetComponent<engine::Image>()) {
    UITemplates::WithSprite(face, UITemplates::BUTTON_FRAME_SPRITE)->SetType(engine::Image::Type::Sliced);
    face->SetColor(DisabledButtonFace::FACE_COLOR);
  }
  // The restyled face covers the button's own caption, so the same text is repeated here in grey.
  // As a child of the shade it vanishes with it and the normal caption shows again.
  engine::Text* waiting = UITemplates::Label(*shade, "Text", {520.0f, 100.0f}, {}, 34.0f);
  waiting->SetText(Localized("guild_rental_to_battle"));
  waiting->SetColor({0.55f, 0.58f, 0.65f, 1.0f});
  office->_moveToLobbyDimOverlay = shade;
  // Over the shaded button, shown and hidden with its shade, why it waits: no lender is chosen.
  engine::Text* reason = UITemplates::Label(*shade, "ReasonText", {880.0f, 44.0f}, {0.0f, 75.0f + 32.0f}, 32.0f);
  // The offset 75 + 32 counts from the button's middle: 75 is half its height of 150. The label,
  // 44 high about 107, starts at 85, which is 10 above the button's edge.
  reason->SetText(Localized("guild_rental_choose_first"));
  reason->SetColor({0.7f, 0.76f, 0.88f, 1.0f});
}

// ---- the missions

engine::Slider* Bar(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  // Builds a bar that only displays progress. The track's image sits on the slider's own object,
  // and the fill is added on top of it.
  engine::GameObject* bar = UITemplates::Element(parent, name, size, position);
  // The track darker than the rows it lies on, so an empty bar still shows where it runs.
  UITemplates::Fill(*bar, PANEL);
  auto* slider = bar->AddComponent<engine::Slider>();
  // Players must not drag the value, so the slider takes no input and changes through code alone.
  slider->SetInteractable(false);
  // Half the height is passed so that the fill follows the bar's thickness: 14 for the 28 high bar
  // of a mission row, 15 for the 30 high one of the panel.
  CurvedCornerImages::AddSliderFill(*slider, ACTION, size.y * 0.5f);
  return slider;
}

void BuildQuestSlot(engine::GameObject& root) {
  // The claimed overlay below repeats this height; the two must stay equal or part of the row
  // would show uncovered.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1100.0f, WidgetTemplates::QUEST_REWARD_ROW_HEIGHT + 10.0f});
  auto* slot = root.AddComponent<GuildQuestSlot>();
  // The row's plate carries its own colours: green while its reward waits, slate otherwise.
  engine::Image* plate = UITemplates::Fill(root, engine::Color::White(), true);
  plate->SetType(engine::Image::Type::Sliced);
  slot->_backgroundImage = plate;
  // Both plates are loaded once here, so a row can change between them later without loading
  // anything. The normal one is set as the starting look.
  slot->_normalBackgroundSprite = ResourceUtility::LoadSprite(GuildQuestSlot::NORMAL_BACKGROUND_SPRITE);
  slot->_claimableBackgroundSprite = ResourceUtility::LoadSprite(GuildQuestSlot::CLAIMABLE_BACKGROUND_SPRITE);
  plate->SetSprite(slot->_normalBackgroundSprite);
  // The mission, its bar and its count stacked in the left column, clear of the row's edges; the
  // two rewards, each naming what it pays over its amount, between them and the button.
  slot->_descText = UITemplates::Label(root, "DescText", {520.0f, 60.0f}, {-280.0f, 45.0f}, 34.0f);
  // The left column spans -540 to -20. The action button spans 320 to 530, inside the row's edge
  // at 550, which leaves the space between for the two reward tiles.
  slot->_progressSlider = Bar(root, "ProgressSlider", {520.0f, 28.0f}, {-280.0f, -5.0f});
  slot->_progressText = UITemplates::Label(root, "ProgressText", {520.0f, 44.0f}, {-280.0f, -50.0f}, 28.0f);
  slot->_reward1Display = WidgetTemplates::QuestRewardTile(root, "Reward1Display", {70.0f, 0.0f});
  slot->_reward2Display = WidgetTemplates::QuestRewardTile(root, "Reward2Display", {225.0f, 0.0f});
  engine::Text* label = nullptr;
  slot->_actionButton = UITemplates::TextButton(root, "ActionButton", {210.0f, 110.0f}, {425.0f, 0.0f}, ACTION, "", 30.0f, &label);
  if (label != nullptr) label->gameObject()->SetName("ActionLabel");
  slot->_actionLabel = label;
  // The dot is fitted to the button's object, so the button has to exist first.
  slot->_actionRedDot = RedDotComponent::FitToHost(*slot->_actionButton->gameObject());
  engine::GameObject* claimed = Shade(root, "ClaimedOverlay", {1100.0f, WidgetTemplates::QUEST_REWARD_ROW_HEIGHT + 10.0f});
  slot->_claimedOverlay = claimed;
}

void BuildQuestNode(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({110.0f, 150.0f});
  auto* node = root.AddComponent<GuildQuestProgressNode>();
  // The box spans -30 to 70 in height and the figure under it -75 to -35, so the two fill the 150
  // high node without touching.
  node->_boxImage = UITemplates::Fill(*UITemplates::Element(root, "BoxImage", {100.0f, 100.0f}, {0.0f, 20.0f}),
                                      engine::Color::White(), true);
  // A node's gift box, closed until its reward is taken; the special nodes' boxes are finer.
  node->_normalClosedSprite = ResourceUtility::LoadSprite("Sprites/UI/Guild/Gift/gift_epic_closed");
  node->_normalOpenedSprite = ResourceUtility::LoadSprite("Sprites/UI/Guild/Gift/gift_epic_sent");
  node->_specialClosedSprite = ResourceUtility::LoadSprite("Sprites/UI/Guild/Gift/gift_legendary_closed");
  node->_specialOpenedSprite = ResourceUtility::LoadSprite("Sprites/UI/Guild/Gift/gift_legendary_sent");
  // A node shows the normal closed box until the component picks another of the four sprites.
  node->_boxImage->SetSprite(node->_normalClosedSprite);
  // The button sits on the box and not on the root, so a tap on the figure below the box does
  // nothing.
  auto* button = node->_boxImage->gameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(node->_boxImage.Get());
  node->_clickButton = button;
  node->_requiredExpText = UITemplates::Label(root, "RequiredExpText", {110.0f, 40.0f}, {0.0f, -55.0f}, 26.0f);
  // The glow shares the box's middle and is 10 wider on each side, so it shows as a rim. It starts
  // hidden.
  engine::GameObject* vfx = UITemplates::Element(root, "ClaimableVfx", {120.0f, 120.0f}, {0.0f, 20.0f});
  UITemplates::WithSprite(UITemplates::Fill(*vfx, {1.0f, 0.9f, 0.3f, 0.9f}), UITemplates::GLOW_FRAME_SPRITE);
  vfx->SetActive(false);
  node->_claimableVfx = vfx;
  node->_clickRedDot = RedDotComponent::FitToHost(*button->gameObject());
}

void BuildMissionPopup(engine::GameObject& root) {
  root.SetName("GuildMissionPopup");
  // This popup does not go through Body because its dim layer needs a button of its own, which
  // closes the popup on a tap outside the panel. The order is the same: the dim first, the panel
  // over it.
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackGroundCloseButton");
  auto* background = dim->AddComponent<engine::Button>();
  background->SetTargetGraphic(dim->GetComponent<engine::Image>());
  engine::GameObject* body = UITemplates::Element(root, "PopupContainer", {1200.0f, 2200.0f});
  // The panel takes taps here for a second reason: otherwise a touch on an empty spot of it would
  // reach the close button behind.
  UITemplates::Fill(*body, PANEL, true);
  engine::GameObject* panelObject = UITemplates::Element(*body, "QuestPanel", {1160.0f, 1900.0f}, {0.0f, -60.0f});
  auto* panel = panelObject->AddComponent<GuildQuestPanel>();
  panel->_progressSlider = Bar(*panelObject, "ProgressSlider", {1000.0f, 30.0f}, {0.0f, 820.0f});
  // It has the same width and middle as the progress bar above, so a position along one matches
  // the same position along the other. No layout group is added, so nodes stand where their
  // positions put them and not side by side in even steps.
  panel->_progressNodeContent = UITemplates::Element(*panelObject, "ProgressNodeContent", {1000.0f, 160.0f}, {0.0f, 820.0f});
  panel->_nodeTemplate = engine::Templates::Find(GuildActivityTemplates::MISSION_NODE_PATH);
  // What the figures under the boxes count: the day's mission points each box opens at.
  engine::Text* points = UITemplates::Label(*panelObject, "ProgressCaption", {420.0f, 50.0f}, {-290.0f, 910.0f}, 32.0f);
  // The label is 420 wide about -290, so its left edge is at -500, exactly where the 1000 wide bar
  // begins. Left alignment makes the text start there too.
  points->SetAlignment(engine::TextAlignment::Left);
  points->SetText(Localized("guild_mission_points"));
  // Every mission at its full height: the list scrolls when the day has more than fit.
  panel->_slotContent = GuildScreenTemplates::ScrollColumn(*panelObject, "SlotContent", {1120.0f, 1600.0f}, {0.0f, -100.0f});
  panel->_slotTemplate = engine::Templates::Find(GuildActivityTemplates::MISSION_SLOT_PATH);
  // A child of the panel and added after the quest panel, so the reward preview lies over the
  // boxes and the mission list.
  engine::GameObject* preview = UITemplates::Element(*body, "RewardPanel", {320.0f, 200.0f}, {});
  UITemplates::Fill(*preview, PANEL, true);
  auto* rewards = preview->AddComponent<GuildQuestRewardPanel>();
  rewards->_rewardSlot1 = WidgetTemplates::ItemTile(*preview, "RewardSlot1", {-70.0f, 0.0f}, 0.5f);
  rewards->_rewardSlot2 = WidgetTemplates::ItemTile(*preview, "RewardSlot2", {70.0f, 0.0f}, 0.5f);
  // Far larger than the preview, this catches taps around it. The alpha of 0.01 leaves it
  // practically invisible while it still has an image to receive them.
  engine::GameObject* backdrop = UITemplates::Element(*preview, "BackdropButton", {2400.0f, 4000.0f});
  UITemplates::Fill(*backdrop, {0.0f, 0.0f, 0.0f, 0.01f}, true);
  // Moved to the front of the child list, it lies behind the two reward tiles. Left where it was
  // created, as the last child, it would cover them and take their taps.
  backdrop->transform()->SetAsFirstSibling();
  auto* backdropButton = backdrop->AddComponent<engine::Button>();
  backdropButton->SetTargetGraphic(backdrop->GetComponent<engine::Image>());
  rewards->_backdropButton = backdropButton;
  panel->_rewardPanel = rewards;
  auto* popup = root.AddComponent<GuildMissionPopup>();
  popup->_questPanel = panel;
  popup->_backGroundCloseButton = background;
  popup->_closeButton = Button(*body, "CloseButton", {110.0f, 110.0f}, {}, "X", ROW);
  UITemplates::CornerCloseButton(*popup->_closeButton, {1200.0f, 2200.0f});
  // The button spans -560 to -200 and the title -160 to 400, so 40 lies between them, and the
  // title ends well before the close button's corner.
  popup->_openContributionButton = Button(*body, "OpenContributionButton", {360.0f, 110.0f}, {-380.0f, 1030.0f}, Localized("guild_donate_button"));
  // The popup's name between the donate and close buttons.
  UITemplates::Label(*body, "TitleText", {560.0f, 90.0f}, {120.0f, 1030.0f}, UiStyle::TITLE_FONT_SIZE)->SetText(Localized("guild_mission_title"));
}

}  // namespace

// Slots and nodes are registered by path alone, since the popups look them up with Find. The four
// screens are also registered as screen types. A new list slot belongs before the popup that uses
// it, so that its path is known when the popup is built.
void GuildActivityTemplates::RegisterAll() {
  UITemplates::RegisterOnce(MISSION_SLOT_PATH, BuildQuestSlot);
  UITemplates::RegisterOnce(MISSION_NODE_PATH, BuildQuestNode);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildMissionPopup>(), BuildMissionPopup);
  ScreenTypeRegistry::Register<GuildMissionPopup>();
  UITemplates::RegisterOnce(RENTAL_CANDIDATE_SLOT_PATH, BuildRentalCandidateSlot);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildPersonnelOfficeUI>(), BuildPersonnelOffice);
  ScreenTypeRegistry::Register<GuildPersonnelOfficeUI>();
  UITemplates::RegisterOnce(DISCOUNT_REWARD_SLOT_PATH, BuildDiscountRewardSlot);
  UITemplates::RegisterOnce(DISCOUNT_PARTICIPANT_SLOT_PATH, BuildDiscountParticipantSlot);
  UITemplates::RegisterOnce(SHOP_ITEM_SLOT_PATH, BuildShopItemSlot);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildDiscountPopup>(), BuildDiscountPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuildShopPopup>(), BuildShopPopup);
  ScreenTypeRegistry::Register<GuildDiscountPopup>();
  ScreenTypeRegistry::Register<GuildShopPopup>();
}

}  // namespace game
