#include "game/ui/widgets/LayoutHelpers.h"
#include "game/modes/ark/ui/ArkScreenTemplates.h"
#include "game/ui/core/TemplateBlocks.h"

#include <string>
#include <tuple>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/ui/widgets/units/CardVisualConfig.h"
#include "game/modes/ark/ui/ArkCardSlotUI.h"
#include "game/battle/hud/GameResultTemplate.h"
#include "game/battle/hud/GameResultUI.h"
#include "game/modes/ark/ui/ArkGameResultUI.h"
#include "game/modes/ark/ui/ArkIntroPanel.h"
#include "game/modes/ark/ui/ArkLobbyPanel.h"
#include "game/modes/ark/ui/ArkLobbyUI.h"
#include "game/modes/ark/ui/modules/ArkModuleDetailPopup.h"
#include "game/modes/ark/ui/modules/ArkModuleIconSlot.h"
#include "game/modes/ark/ui/modules/ArkModuleListPopup.h"
#include "game/modes/ark/ui/modules/ArkModulePackageListPopup.h"
#include "game/modes/ark/ui/ArkPatrolUI.h"
#include "game/ui/widgets/InputDismissTooltip.h"
#include "game/modes/ark/ui/ArkRankingBoardPanel.h"
#include "game/ui/widgets/grid/LoopGridView.h"
#include "game/modes/ark/ui/ArkRankingInfoPopup.h"
#include "game/modes/ark/ui/ArkResultPanel.h"
#include "game/modes/ark/ui/ArkStageInfoPopup.h"
#include "game/modes/ark/ui/ArkUnitEditPopup.h"
#include "game/modes/ark/ui/ArkUnitSlotUI.h"
#include "game/modes/ark/ui/ArkUpgradePopup.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/lobby/stage_info/StageInfoTemplates.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/SafeAreaContent.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/units/UnitWidgetTemplates.h"
#include "game/ui/widgets/items/MembershipNameComponent.h"
#include "game/social/SocialScreenTemplates.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color ARK_PANEL_COLOR{0.07f, 0.1f, 0.16f, 1.0f};
constexpr const char* ARK_INTRO_SPRITE = "Sprites/UI/Ark/ark_intro";
// The arrow of an upgrade row, from the value now to the value after the upgrade.
constexpr const char* ARK_UPGRADE_ARROW_SPRITE = "Sprites/UI/Ark/upgrade_arrow";
constexpr engine::Color ARK_BOX_COLOR{0.14f, 0.2f, 0.3f, 1.0f};
constexpr engine::Color ARK_BUTTON_COLOR{0.2f, 0.42f, 0.75f, 1.0f};
constexpr engine::Color ARK_START_COLOR = UiStyle::ACCENT_BUTTON_COLOR;
constexpr engine::Color ARK_LOCK_COLOR{0.0f, 0.0f, 0.0f, 0.6f};
constexpr const char* ARK_LOCK_SPRITE = "Sprites/UI/Common/lock";
// How far the Ark raises the shared stage-info body under its description, and the room that body
// keeps under its rewards row, less a margin.
constexpr float STAGE_INFO_RAISE = 40.0f;
constexpr float STAGE_INFO_FOOT_TRIM = 200.0f + STAGE_INFO_RAISE;
// The width it gives up at its sides (it takes the width of the popups over the lobby), and the
// margin its contents keep inside the frame's rim.
constexpr float STAGE_INFO_SIDE_TRIM = -100.0f;
constexpr float STAGE_INFO_RIM = 30.0f;
// The intro's picture of the Ark keeps a margin from the screen's sides, its drawn frame whole,
// and runs from a margin under the rewards' button to a margin over the way in (design heights).
constexpr float INTRO_PICTURE_WIDTH = 1020.0f;
constexpr float INTRO_PICTURE_TOP = 335.0f;
constexpr float INTRO_PICTURE_FOOT = -680.0f;
constexpr const char* ARK_INTRO_TALL_SPRITE = "Sprites/UI/Ark/ark_intro_tall";
// The well that says the stage has no elite or boss, as wide as the elite's room leaves inside the
// frame (the popup gives it its height when it shows).
constexpr float STAGE_INFO_NO_ELITE_WELL_WIDTH = 760.0f;
// Its tint: the frame's own rim and well, toned to the Ark's blue.
constexpr engine::Color ARK_WELL_TINT{0.55f, 0.65f, 0.85f, 1.0f};
// An upgrade button: the word of what it does over its price, the price's icon beside its figure.
// The two upgrades take the popup's room under the rows down to a panel's padding over its foot.
constexpr engine::Vector2 UPGRADE_BUTTON_SIZE{400.0f, 230.0f};
constexpr float UPGRADE_BUTTON_TOP = -230.0f;
constexpr float UPGRADE_ACTION_Y = 52.0f;
constexpr float UPGRADE_PRICE_Y = -36.0f;
constexpr float UPGRADE_PRICE_ICON_SIDE = 72.0f;
// The upgrade popup's head line (its title and close button), how far under it the balances
// stand, and its rows: the first one's middle and their pitch.
constexpr float UPGRADE_POPUP_HEAD_Y = 445.0f;
constexpr float UPGRADE_WALLET_DROP = 130.0f;
constexpr float UPGRADE_FIRST_ROW_Y = 160.0f;
constexpr float UPGRADE_ROW_PITCH = 100.0f;
// A stage reward row: a whole Ark item tile with a margin over and under it, three rows (the
// season's) under the title band, the list ending a clear gap over the lobby's attack row (and,
// over the intro, under its reward tiles' names).
constexpr float REWARD_LIST_ROW_HEIGHT = 198.0f;
constexpr float REWARD_LIST_ROW_SPACING = 10.0f;
// The head holds the title beside the close button, the button one unit inside the frame's rim
// and clear of the first row; the list keeps to the room over the lobby's attack row.
constexpr float REWARD_LIST_CLOSE_SIDE = UiStyle::CLOSE_BUTTON_SIDE;
constexpr int32_t REWARD_LIST_HEAD = static_cast<int32_t>(UiStyle::CLOSE_BUTTON_INSET + REWARD_LIST_CLOSE_SIDE) + 6;
// The last row ends a row margin clear of the frame's rim, inside as well as out.
constexpr int32_t REWARD_LIST_FOOT = static_cast<int32_t>(UiStyle::POPUP_FRAME_RIM + 2.0f * UiStyle::TILE_ROW_MARGIN);
constexpr float REWARD_LIST_ROW_WIDTH = UiStyle::DIALOG_WIDTH_WIDE - 2.0f * UiStyle::PANEL_PADDING;
// The room the previous season's result keeps under its claim button, less a margin.
constexpr float RESULT_PANEL_FOOT_TRIM = 220.0f;
// A ranking band's profile-frame reward: a framed tile the size of an item tile, the frame over
// its two-line caption inside the tile's rim.
// A ranking band's reward tiles: an item tile's width, the band's height (its pitch less the gap
// between bands) less the style sheet's margin and the band plate's rim at its top and foot.
constexpr float RANK_BAND_GAP = 12.0f;
constexpr float RANK_BAND_RIM = 4.0f;
constexpr engine::Vector2 RANK_REWARD_TILE_SIZE{
    180.0f, ArkRankingRewardPanel::ROW_PITCH - RANK_BAND_GAP - 2.0f * (UiStyle::TILE_ROW_MARGIN + RANK_BAND_RIM)};
constexpr float RANK_REWARD_TILE_RIM = 3.0f;
constexpr engine::Vector2 RANK_REWARD_FRAME_SIZE{110.0f, 110.0f};

// The popups over the Ark's lobby stand in the lobby's own design space, fitted to the safe area as
// the lobby is, in the room between its rows: from under the stage's name to over the attack row,
// wide enough to cover the stage's gauge, its rule button and its reward whole. A popup so placed
// covers each of the lobby's parts whole or leaves it whole, on any screen. Their parts keep the
// canvas's units, which the lobby's design draws at 4/3 on the phones it is made for.
constexpr float LOBBY_POPUP_TOP = 600.0f;
constexpr float LOBBY_POPUP_FOOT = -185.0f;
// The stage rewards' list opens over the intro too: it stands lower, from under the lobby's gauge
// and the intro's rewards button (both end over this line) to the same foot.
constexpr float LOBBY_POPUP_LOW_TOP = 398.0f;
constexpr float LOBBY_POPUP_SCALE = 0.75f;
// They stand at the wide dialog width (the narrower standard one would cut the rule button and the
// reward's name at its edges).
constexpr engine::Vector2 LOBBY_POPUP_SIZE{UiStyle::DIALOG_WIDTH_WIDE, (LOBBY_POPUP_TOP - LOBBY_POPUP_FOOT) / LOBBY_POPUP_SCALE};

// Moves `body` into the lobby's design space over `root`, its top at the room's top (a body that
// grows with what it shows grows downward). The body hangs from a holder that takes the scale, so a
// popup that scales its body in as it opens still ends at the holder's size.
void StandOverLobby(engine::GameObject& root, engine::GameObject& body, float top = LOBBY_POPUP_TOP) {
  engine::GameObject* rows = UITemplates::Element(root, "LobbyRows", SafeAreaContent::DESIGN_SIZE);
  SafeAreaContent::Fit(*rows, false);
  engine::GameObject* holder = UITemplates::Element(*rows, "PopupHolder", {}, {0.0f, top});
  holder->GetComponent<engine::RectTransform>()->SetLocalScale({LOBBY_POPUP_SCALE, LOBBY_POPUP_SCALE});
  body.transform()->SetParent(holder->transform(), false);
  auto* rect = body.GetComponent<engine::RectTransform>();
  rect->SetPivot({0.5f, 1.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
}

engine::GameObject* Box(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                        engine::Color color = ARK_BOX_COLOR) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  UITemplates::Fill(*go, color);
  return go;
}

engine::Button* ArkButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                          const std::string& caption, engine::Color color = ARK_BUTTON_COLOR, engine::Text** label = nullptr) {
  return UITemplates::TextButton(parent, name, size, position, color, caption, 34.0f, label);
}

// The badge of a holder laid out at the dot's own size and place.
RedDotComponent* Badge(engine::GameObject& holder) { return RedDotComponent::FitToHost(holder, 1.0f); }

// A button's badge: the shared dot on the button itself, set inside its top right corner, one size
// on every button of the Ark's screens (tall or low) and small enough that on the low ones it stays
// clear of the caption's last letter.
constexpr Vector2 ARK_BADGE_SIZE{30.0f, 30.0f};
RedDotComponent* ButtonBadge(engine::GameObject& button) { return UITemplates::SizedBadge(button, ARK_BADGE_SIZE); }

template <class Group>
engine::GameObject* Row(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position, float spacing) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  auto* row = go->AddComponent<Group>();
  row->spacing = spacing;
  row->childAlignment = engine::Alignment::Center;
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  return go;
}

// An Ark wallet bar: the shared bar, each slot with its currency's name under its icon and amount.
constexpr float WALLET_NAME_HEIGHT = 44.0f;
constexpr float WALLET_NAME_FONT = 36.0f;
// The lobby's bar shows the Ark's four currencies: gold, gems and both gacha keys.
constexpr size_t LOBBY_WALLET_SLOTS = 4;
// With `slots` above the shared bar's three, the bar's width is shared among that many narrower
// slots, so every currency the screen binds has one.
TopCurrencyBoxComponent* ArkWalletBar(engine::GameObject& parent, Vector2 position, size_t slots = 3) {
  TopCurrencyBoxComponent* bar = WidgetTemplates::CurrencyBar(parent, position);
  // The Ark's bars name their currencies under the slots (room the Ark's top rows keep for it), so
  // the names the shared bar writes inside its slots go; the bar names its currencies into the
  // Ark's own labels.
  bar->_namesUnderSlots = true;
  bar->_nameClearance = ArkScreenTemplates::WALLET_NAME_CLEARANCE;
  for (engine::Ref<engine::Text>& ref : bar->_slotNames) {
    if (engine::Text* shared = ref.Get()) engine::Object::DestroyImmediate(shared->gameObject());
    ref = nullptr;
  }
  if (slots > 3 && slots <= TopCurrencyBoxComponent::MAX_TYPES) {
    const Vector2 barSize = bar->GetComponent<engine::RectTransform>()->sizeDelta();
    const float pitch = barSize.x / static_cast<float>(slots);
    for (engine::Ref<CostUIComponent>& ref : bar->_slots) {
      if (CostUIComponent* old = ref.Get()) engine::Object::DestroyImmediate(old->gameObject());
      ref = nullptr;
    }
    for (size_t i = 0; i < slots; ++i) {
      const float x = -barSize.x / 2.0f + pitch * (static_cast<float>(i) + 0.5f);
      CostUIComponent* slot = WidgetTemplates::CostSlot(*bar->gameObject(), "CurrencySlot" + std::to_string(i),
                                                        {pitch - 8.0f, 64.0f}, {x, 0.0f});
      slot->gameObject()->SetActive(false);
      bar->_slots[i] = slot;
    }
  }
  for (size_t i = 0; i < bar->_slots.size(); ++i) {
    CostUIComponent* slot = bar->_slots[i].Get();
    if (slot == nullptr) continue;
    const Vector2 size = slot->GetComponent<engine::RectTransform>()->sizeDelta();
    engine::Text* name = UITemplates::Label(*slot->gameObject(), ArkScreenTemplates::WALLET_NAME, {size.x, WALLET_NAME_HEIGHT},
                                            {0.0f, -(size.y + WALLET_NAME_HEIGHT) / 2.0f}, WALLET_NAME_FONT);
    name->SetAlignment(engine::TextAlignment::Left);
    name->SetRaycastTarget(false);
    bar->_slotNames[i] = name;
  }
  return bar;
}

// The medals of ranks 1 to 3, in order.
std::vector<std::shared_ptr<const engine::Sprite>> TopRankMedals() {
  std::vector<std::shared_ptr<const engine::Sprite>> medals;
  for (int32_t rank = 1; rank <= 3; ++rank) medals.push_back(ResourceUtility::LoadSprite(SocialScreenTemplates::RankMedalPath(rank)));
  return medals;
}

engine::Image* Picture(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  return UITemplates::Fill(*go, engine::Color::White());
}

// ---- widgets ----

void BuildItemTile(engine::GameObject& root) {
  WidgetTemplates::ItemDisplayLayout(root, *root.AddComponent<ItemDisplayComponent>());
  root.GetComponent<engine::RectTransform>()->SetSizeDelta(ArkScreenTemplates::ITEM_TILE_SIZE);
}

void BuildUnitSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({170.0f, 170.0f});
  // A slot is a tray a unit is set in; a closed one is the same tray shaded.
  engine::Image* frame = TemplateBlocks::Framed(UITemplates::Fill(root, ARK_BOX_COLOR, true), TemplateBlocks::TRAY_SPRITE);
  auto* slot = root.AddComponent<ArkUnitSlotUI>();
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(frame);
  slot->_button = button;
  // The unit's picture over its name, both between the rank's row and the selection bar.
  slot->_unitIcon = Picture(root, "UnitIcon", {64.0f, 64.0f}, {0.0f, 10.0f});
  slot->_unitNameText = UITemplates::Label(*slot->_unitIcon.Get()->gameObject(), "UnitNameText", {160.0f, 36.0f}, {0.0f, -53.0f}, 30.0f);
  slot->_unitNameText.Get()->SetRaycastTarget(false);
  // The rank reads after its caption in a row over the unit's picture, the caption a child of the
  // figure so it hides with it on an empty or closed slot.
  // The row keeps off the slot's left edge and clear of the badge in its top-right corner.
  engine::Text* rank = UITemplates::Label(root, "RankText", {36.0f, 34.0f}, {22.0f, 61.0f}, 30.0f);
  rank->SetAlignment(engine::TextAlignment::Left);
  engine::Text* rankCaption = UITemplates::Label(*rank->gameObject(), "RankCaption", {72.0f, 34.0f}, {-62.0f, 0.0f}, 30.0f);
  rankCaption->SetAlignment(engine::TextAlignment::Right);
  rankCaption->SetText(LocalizationManager::GetLocalizedText("ark_unit_rank_caption"));
  slot->_rankText = rank;
  slot->_selectionStatusImage = Picture(root, "SelectionStatus", {120.0f, 20.0f}, {0.0f, -75.0f});
  engine::GameObject* empty = UITemplates::Element(root, "EmptyObject", {170.0f, 170.0f});
  UITemplates::WithSprite(Picture(*empty, "Frame", {150.0f, 150.0f}, {}), "Sprites/UI/Common/empty_slot");
  slot->_emptyObject = empty;
  engine::GameObject* lock = Box(root, "LockObject", {170.0f, 170.0f}, {}, ARK_LOCK_COLOR);
  UITemplates::WithSprite(lock->GetComponent<engine::Image>(), TemplateBlocks::TRAY_SPRITE)->SetType(engine::Image::Type::Sliced);
  slot->_lockObject = lock;
  engine::GameObject* unlockable = UITemplates::Element(root, "UnlockableOverlay", {170.0f, 170.0f});
  UITemplates::WithSprite(Picture(*unlockable, "LockIcon", {70.0f, 70.0f}, {0.0f, 20.0f}), ARK_LOCK_SPRITE);
  // The price reads beside the Ark gold it is paid in.
  engine::Image* costIcon = Picture(*unlockable, "UnlockCostIcon", UiStyle::ICON_MIN_SIZE, {-40.0f, -50.0f});
  costIcon->SetSprite(ResourceUtility::GetCurrencyIcon(ECurrencyType::ArkGold));
  costIcon->SetPreserveAspect(true);
  costIcon->SetRaycastTarget(false);
  slot->_unlockCostText = UITemplates::Label(*unlockable, "UnlockCostText", {90.0f, 50.0f}, {35.0f, -50.0f}, 30.0f);
  slot->_unlockableOverlay = unlockable;
  // Lit while the player can pay to open the slot.
  ButtonBadge(*unlockable);
  engine::GameObject* closed = UITemplates::Element(root, "LockedOverlay", {170.0f, 170.0f});
  UITemplates::WithSprite(Picture(*closed, "LockIcon", {90.0f, 90.0f}, {}), ARK_LOCK_SPRITE);
  slot->_lockedNotUnlockableOverlay = closed;
  engine::GameObject* combo = Box(root, "ComboUnavailableOverlay", {170.0f, 170.0f}, {}, {0.5f, 0.0f, 0.0f, 0.5f});
  slot->_comboUnavailableText = UITemplates::Label(*combo, "Text", {170.0f, 60.0f}, {}, 22.0f);
  combo->SetActive(false);
  slot->_comboUnavailableOverlay = combo;
  slot->_redDotComponent = ButtonBadge(root);
  for (const char* path : {"Sprites/UI/Ark/SelectionStatus0", "Sprites/UI/Ark/SelectionStatus1", "Sprites/UI/Ark/SelectionStatus2",
                           "Sprites/UI/Ark/SelectionStatus3", "Sprites/UI/Ark/SelectionStatus4"})
    slot->_selectionStatusSprites.push_back(ResourceUtility::LoadSprite(path));
}

void BuildBanSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({130.0f, 160.0f});
  engine::Image* frame = UITemplates::Fill(root, ARK_BOX_COLOR, true);
  auto* slot = root.AddComponent<ArkBanSlot>();
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(frame);
  slot->_button = button;
  slot->_icon = Picture(root, "Icon", {110.0f, 110.0f}, {0.0f, 15.0f});
  slot->_nameText = UITemplates::Label(root, "NameText", {130.0f, 36.0f}, {0.0f, -60.0f}, 20.0f);
}

void BuildModuleIcon(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({90.0f, 90.0f});
  engine::Image* image = UITemplates::Fill(root, engine::Color::White(), true);
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  auto* slot = root.AddComponent<ArkModuleIconSlot>();
  slot->_moduleIcon = image;
  slot->_button = button;
  slot->_canvasGroup = root.AddComponent<engine::CanvasGroup>();
}

// The texts of a module row: icon, name and description.
template <class Slot>
void ModuleRowTexts(engine::GameObject& root, Slot& slot) {
  slot._iconImage = Picture(root, "Icon", {110.0f, 110.0f}, {-380.0f, 0.0f});
  slot._nameText = UITemplates::Label(root, "NameText", {520.0f, 44.0f}, {-40.0f, 34.0f}, 28.0f);
  slot._descriptionText = UITemplates::Label(root, "DescriptionText", {520.0f, 70.0f}, {-40.0f, -26.0f}, 20.0f);
}

void BuildModuleSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 140.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, ARK_BOX_COLOR));
  auto* slot = root.AddComponent<ArkModuleSlot>();
  ModuleRowTexts(root, *slot);
  engine::GameObject* toggle = UITemplates::Element(root, "Toggle", {140.0f, 60.0f}, {340.0f, 0.0f});
  auto* button = toggle->AddComponent<engine::Button>();
  button->SetTargetGraphic(UITemplates::Fill(*toggle, {0.25f, 0.25f, 0.3f, 1.0f}, true));
  slot->_toggle = button;
  slot->_activeFill = Box(*toggle, "ActiveFill", {140.0f, 60.0f}, {}, {0.2f, 0.7f, 0.35f, 1.0f});
  // The knob's laid-out x is the on position; off is its negative.
  slot->_toggleIcon = engine::RequireRectTransform(Box(*toggle, "ToggleIcon", {56.0f, 56.0f}, {40.0f, 0.0f}, engine::Color::White()));
  slot->_onOffText = UITemplates::Label(root, "OnOffText", {120.0f, 40.0f}, {200.0f, 0.0f}, 22.0f);
  engine::GameObject* dim = Box(root, "DimmedOverlay", {900.0f, 140.0f}, {}, ARK_LOCK_COLOR);
  dim->SetActive(false);
  slot->_dimmedOverlay = dim;
  engine::GameObject* badge = UITemplates::Element(root, "RedDot", {24.0f, 24.0f}, {-430.0f, 55.0f});
  slot->_redDot = Badge(*badge);
}

void BuildModulePackageSelectionSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 140.0f});
  engine::Image* frame = TemplateBlocks::AsRowPlate(UITemplates::Fill(root, ARK_BOX_COLOR, true));
  auto* slot = root.AddComponent<ArkModulePackageSelectionSlot>();
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(frame);
  slot->_toggle = button;
  ModuleRowTexts(root, *slot);
  engine::GameObject* check = Box(root, "CheckMark", {60.0f, 60.0f}, {380.0f, 0.0f}, ARK_START_COLOR);
  check->SetActive(false);
  slot->_toggleIcon = check;
  engine::GameObject* dim = Box(root, "DimmedOverlay", {900.0f, 140.0f}, {}, ARK_LOCK_COLOR);
  dim->SetActive(false);
  slot->_dimmedOverlay = dim;
}

void BuildCardSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 240.0f});
  engine::Image* frame = UITemplates::Fill(root, ARK_BOX_COLOR, true);
  auto* slot = root.AddComponent<ArkCardSlotUI>();
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(frame);
  slot->_button = button;
  for (const char* name : {"NormalVisual", "ChainVisual", "CombineVisual", "UpgradeVisual"}) {
    engine::GameObject* visual = Box(root, name, {200.0f, 8.0f}, {0.0f, 116.0f}, {1.0f, 1.0f, 1.0f, 0.5f});
    visual->SetActive(false);
    const std::string n = name;
    if (n == "NormalVisual") slot->_normalVisual = visual;
    if (n == "ChainVisual") slot->_chainVisual = visual;
    if (n == "CombineVisual") slot->_combineVisual = visual;
    if (n == "UpgradeVisual") slot->_upgradeVisual = visual;
  }
  slot->_cardIcon = Picture(root, "CardIcon", {120.0f, 120.0f}, {0.0f, 40.0f});
  slot->_nameText = UITemplates::Label(root, "NameText", {190.0f, 36.0f}, {0.0f, -40.0f}, 22.0f);
  slot->_descriptionText = UITemplates::Label(root, "DescriptionText", {190.0f, 60.0f}, {0.0f, -85.0f}, 16.0f);
  slot->_rankText = UITemplates::Label(root, "RankText", {50.0f, 36.0f}, {-70.0f, 95.0f}, 24.0f);
  engine::GameObject* spawn = UITemplates::Element(root, "SpawnCardIcon", {36.0f, 36.0f}, {70.0f, 95.0f});
  UITemplates::Fill(*spawn, {0.4f, 0.9f, 0.4f, 1.0f});
  spawn->SetActive(false);
  slot->_spawnCardIcon = spawn;
  auto overlay = [&root](const char* name, engine::Color color) {
    engine::GameObject* go = Box(root, name, {200.0f, 240.0f}, {}, color);
    go->SetActive(false);
    return go;
  };
  slot->_lockedOverlay = overlay("LockedOverlay", ARK_LOCK_COLOR);
  slot->_equippedOverlay = overlay("EquippedOverlay", {0.2f, 0.8f, 0.3f, 0.15f});
  slot->_notOwnedOverlay = overlay("NotOwnedOverlay", ARK_LOCK_COLOR);
  engine::GameObject* unavailable = overlay("UnavailableOverlay", {0.3f, 0.0f, 0.0f, 0.55f});
  slot->_unavailableText = UITemplates::Label(*unavailable, "UnavailableText", {190.0f, 80.0f}, {}, 18.0f);
  slot->_unavailableOverlay = unavailable;
  slot->_equipNextOverlay = overlay("EquipNextOverlay", {1.0f, 0.9f, 0.2f, 0.25f});
}

void BuildRankGroup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 260.0f});
  UITemplates::Fill(root, {1.0f, 1.0f, 1.0f, 0.04f});
  auto* group = root.AddComponent<ArkUnitRankSlotGroupUI>();
  const auto prefab = engine::Templates::Find(ArkScreenTemplates::CARD_SLOT_PATH);
  for (int32_t k = 0; k < 4 && prefab; ++k) {
    engine::GameObject* slot = engine::Object::Instantiate(*prefab, root.transform());
    slot->SetName(k < 3 ? "NormalSlot" + std::to_string(k) : std::string("PromotionSlot"));
    if (auto* rect = slot->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({-330.0f + 220.0f * static_cast<float>(k), 0.0f});
    group->_slots.emplace_back(slot->GetComponent<ArkCardSlotUI>());
  }
  engine::GameObject* unlock = Box(root, "UnlockOverlay", {900.0f, 260.0f}, {}, {0.0f, 0.0f, 0.0f, 0.7f});
  engine::Text* cost = nullptr;
  group->_unlockButton = ArkButton(*unlock, "UnlockButton", {300.0f, 100.0f}, {}, "", ARK_START_COLOR, &cost);
  WidgetTemplates::PriceIcon(*group->_unlockButton.Get(), ECurrencyType::ArkGold, cost);
  group->_unlockCostText = cost;
  unlock->SetActive(false);
  group->_unlockOverlayRoot = unlock;
}

// ---- the lobby screen ----

void BuildIntroPanel(engine::GameObject& screenRoot, ArkLobbyUI& screen) {
  // The intro covers the whole screen; its parts spread over the safe area from the title down to the way in.
  engine::GameObject* panel = UITemplates::Element(screenRoot, "ArkIntroPanel", {1080.0f, 1920.0f});
  panel->GetComponent<engine::RectTransform>()->Stretch();
  UITemplates::Fill(*panel, ARK_PANEL_COLOR, true);
  auto* intro = panel->AddComponent<ArkIntroPanel>();
  engine::GameObject& content = *SafeAreaContent::Create(*panel);
  UITemplates::Label(content, "TitleText", {600.0f, 100.0f}, {0.0f, 880.0f}, 64.0f)
      ->SetText(LocalizationManager::GetLocalizedText("dungeon_slot_Ark"));
  // The countdown reads after its caption, "Starts in" before the season and "Ends in" during it.
  intro->_countdownText = UITemplates::CaptionedFigure(content, "Countdown", "timer_ends_in_caption", {900.0f, 70.0f},
                                                       {0.0f, 780.0f}, 40.0f);
  intro->_arkInfoButton = ArkButton(content, "ArkInfoButton", {90.0f, 90.0f}, {440.0f, 880.0f}, "?");
  intro->_rewardListButton = ArkButton(content, "RewardListButton", {300.0f, 90.0f}, {0.0f, 420.0f},
                                         LocalizationManager::GetLocalizedText("reward"));
  // The preview's tiles add up what this season's stages give; the caption over them says so.
  UITemplates::Label(content, "RewardPreviewCaption", {900.0f, 50.0f}, {0.0f, 695.0f}, 32.0f)
      ->SetText(LocalizationManager::GetLocalizedText("ark_intro_reward_preview_caption"));
  engine::GameObject* rewards = Row<engine::HorizontalLayoutGroup>(content, "RewardPreview", {960.0f, 200.0f}, {0.0f, 555.0f}, 20.0f);
  if (const auto tile = engine::Templates::Find(ArkScreenTemplates::ITEM_TILE_PATH))
    for (int32_t i = 0; i < 4; ++i) {
      engine::GameObject* item = engine::Object::Instantiate(*tile, rewards->transform());
      item->SetActive(false);
      intro->_itemDisplayComponent.emplace_back(item->GetComponent<ItemDisplayComponent>());
    }
  // The Ark itself fills the room between the rewards and the way in, however tall the screen
  // makes it, a margin from both and clear of the screen's sides; this season's bans, when there
  // are any, stand over it. Its upright picture is drawn for that room.
  engine::GameObject* picture = UITemplates::Element(content, "ArkPicture", {INTRO_PICTURE_WIDTH, 0.0f});
  if (auto* rect = picture->GetComponent<engine::RectTransform>()) {
    const float designHeight = SafeAreaContent::DESIGN_SIZE.y;
    const auto share = [designHeight](float y) { return 0.5f + y / designHeight; };
    rect->SetAnchors({0.5f, share(INTRO_PICTURE_FOOT)}, {0.5f, share(INTRO_PICTURE_TOP)});
    rect->SetSizeDelta({INTRO_PICTURE_WIDTH, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
  }
  engine::Image* art = UITemplates::Fill(*picture, engine::Color::White());
  art->SetSprite(ResourceUtility::LoadSprite(ARK_INTRO_TALL_SPRITE));
  art->SetPreserveAspect(true);
  const auto banSlot = engine::Templates::Find(ArkScreenTemplates::BAN_SLOT_PATH);
  auto banRow = [&content, &banSlot](const std::string& name, Vector2 position, int32_t count) {
    engine::GameObject* row = Row<engine::HorizontalLayoutGroup>(content, name, {960.0f, 170.0f}, position, 16.0f);
    for (int32_t i = 0; i < count && banSlot; ++i) engine::Object::Instantiate(*banSlot, row->transform())->SetActive(false);
    return row;
  };
  engine::GameObject* units = banRow("BannedUnitsContainer", {0.0f, 60.0f}, 4);
  engine::GameObject* modules = banRow("BannedModulesContainer", {0.0f, -160.0f}, 4);
  intro->_bannedUnitsContainer = units->transform();
  intro->_bannedModulesContainer = modules->transform();
  intro->_bannedUnitsCanvasGroup = units->AddComponent<engine::CanvasGroup>();
  intro->_bannedModulesCanvasGroup = modules->AddComponent<engine::CanvasGroup>();
  intro->_openUIActiveDelay = 0;
  screen._introEnterButton =
      ArkButton(content, "IntroEnterButton", {560.0f, 160.0f}, {0.0f, -800.0f}, "", ARK_START_COLOR);
  screen._introBackButton = ArkButton(content, "IntroBackButton", {160.0f, 100.0f}, {-430.0f, 880.0f}, "<");
  screen._arkIntroPanel = intro;
}

void BuildDeckArea(engine::GameObject& panel, ArkLobbyPanel& lobby) {
  engine::GameObject* slotBox = UITemplates::Element(panel, "SlotBox", {1000.0f, 220.0f}, {0.0f, -420.0f});
  lobby._slotBox = slotBox->GetComponent<engine::RectTransform>();
  engine::GameObject* slots = Row<engine::HorizontalLayoutGroup>(*slotBox, "EquippedSlotContainer", {1000.0f, 200.0f}, {}, 20.0f);
  lobby._equippedSlotContainer = slots->transform();
  engine::GameObject* edits = UITemplates::Element(*slotBox, "SlotEditButtons", {1000.0f, 60.0f}, {0.0f, -130.0f});
  for (int32_t i = 0; i < ArkLobbyPanel::DECK_SLOT_COUNT; ++i)
    lobby._slotEditButtons.emplace_back(ArkButton(*edits, "SlotEditButton" + std::to_string(i), {170.0f, 64.0f},
                                                  {-380.0f + 190.0f * static_cast<float>(i), 0.0f},
                                                  LocalizationManager::GetLocalizedText("ark_slot_edit")));
  // The two overlays over the deck that open the unit list are tap areas, not drawn strips.
  for (auto [ref, name, y] : {std::tuple{&lobby._slotEditOverlayButton, "SlotEditOverlayButton", 120.0f},
                              std::tuple{&lobby._slotEditOverlayButton2, "SlotEditOverlayButton2", -170.0f}}) {
    engine::Button* overlay = ArkButton(*slotBox, name, {1000.0f, 30.0f}, {0.0f, y}, "");
    if (auto* face = overlay->GetComponent<engine::Image>()) face->SetColor(engine::Color::Clear());
    *ref = overlay;
  }

  engine::GameObject* listBox = UITemplates::Element(panel, "UnitListBox", {1000.0f, 700.0f}, {0.0f, -780.0f});
  UITemplates::Fill(*listBox, ARK_PANEL_COLOR, true);
  lobby._unitListCanvasGroup = listBox->AddComponent<engine::CanvasGroup>();
  engine::GameObject* viewport = UITemplates::Element(*listBox, "Viewport", {980.0f, 600.0f}, {0.0f, -30.0f});
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  viewport->AddComponent<engine::RectMask2D>();  // what scrolls past the viewport is cut off
  engine::GameObject* content = UITemplates::Element(*viewport, "UnitListContainer", {980.0f, 600.0f});
  auto* contentRect = content->GetComponent<engine::RectTransform>();
  contentRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  contentRect->SetPivot({0.5f, 1.0f});
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {170.0f, 170.0f};
  grid->spacing = {18.0f, 18.0f};
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->SetContent(contentRect);
  scroll->horizontal = false;
  lobby._unitListScrollRect = scroll;
  lobby._unitListContainer = content->transform();
  lobby._unitListScrollDownButton = ArkButton(*listBox, "UnitListScrollDownButton", {160.0f, 60.0f}, {0.0f, 320.0f}, "v");
  lobby._unitListScrollDownButton2 = ArkButton(panel, "UnitListScrollDownButton2", {1080.0f, 80.0f}, {0.0f, 900.0f}, "");
  listBox->SetActive(false);
  lobby._unitListBox = listBox;

  engine::GameObject* selection = Box(panel, "UnitSelectionBox", {220.0f, 260.0f}, {}, {0.05f, 0.05f, 0.1f, 0.95f});
  lobby._unitSelectButton = ArkButton(*selection, "UnitSelectButton", {200.0f, 70.0f}, {0.0f, 80.0f},
                                     LocalizationManager::GetLocalizedText("ark_unit_select"));
  lobby._unitEditButton = ArkButton(*selection, "UnitEditButton", {200.0f, 70.0f}, {0.0f, 0.0f},
                                   LocalizationManager::GetLocalizedText("ark_slot_edit"));
  lobby._unitEditButtonRedDot = ButtonBadge(*lobby._unitEditButton.Get()->gameObject());
  lobby._unitDeselectButton = ArkButton(*selection, "UnitDeselectButton", {200.0f, 70.0f}, {0.0f, -80.0f},
                                       LocalizationManager::GetLocalizedText("ark_unit_remove"));
  selection->SetActive(false);
  lobby._unitSelectionBox = selection->GetComponent<engine::RectTransform>();
  lobby._unitSlotPrefab = engine::Templates::Find(ArkScreenTemplates::UNIT_SLOT_PATH);
}

// Anchors and pivots a bar at the top (1) or bottom (0) edge of its parent, offset 0.
void PinToEdge(engine::RectTransform& bar, float edge) {
  bar.SetAnchors({0.5f, edge}, {0.5f, edge});
  bar.SetPivot({0.5f, edge});
  bar.SetAnchoredPosition({0.0f, 0.0f});
}

constexpr const char* ARK_LOBBY_BACKDROP_SPRITE = "Sprites/UI/Ark/lobby_backdrop";

void BuildLobbyPanel(engine::GameObject& screenRoot, ArkLobbyUI& screen) {
  engine::GameObject* panel = UITemplates::Element(screenRoot, "ArkLobbyPanel", {1080.0f, 1920.0f});
  UITemplates::Fill(*panel, ARK_PANEL_COLOR, true);
  // The panel is fitted to the safe area as a whole (its own code moves its rows): its bars stand at
  // the safe area's top and foot, the stage between them drawn larger.
  SafeAreaContent::Fit(*panel, false);
  auto* lobby = panel->AddComponent<ArkLobbyPanel>();
  // The stage's backdrop runs from under the top bar to the panel's foot, however tall the safe
  // area makes the panel, so no band of bare panel opens above the stage or under the deck.
  engine::GameObject* background = Box(*panel, "BackgroundImage", {1080.0f, 1100.0f}, {0.0f, 150.0f}, {0.1f, 0.14f, 0.22f, 1.0f});
  if (auto* rect = background->GetComponent<engine::RectTransform>()) {
    constexpr float TOP_BAR_HEIGHT = 260.0f;
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    rect->SetSizeDelta({1080.0f, -TOP_BAR_HEIGHT});
    rect->SetAnchoredPosition({0.0f, -TOP_BAR_HEIGHT / 2.0f});
  }
  // It shows the Ark's hangar at the edge of space, the stars over the stage and the deck's grid
  // under the squad, not a flat colour.
  lobby->_backgroundImage = UITemplates::WithSprite(background->GetComponent<engine::Image>(), ARK_LOBBY_BACKDROP_SPRITE);
  lobby->_backgroundImage->SetColor(engine::Color::White());
  engine::GameObject* ark = UITemplates::Element(*panel, "ArkImage", {520.0f, 360.0f}, {0.0f, 150.0f});
  UITemplates::WithSprite(UITemplates::Fill(*ark, engine::Color::White()), ARK_INTRO_SPRITE);
  lobby->_arkImage = ark->GetComponent<engine::RectTransform>();
  engine::GameObject* closeUp = UITemplates::Element(*panel, "ArkCloseUp", {900.0f, 600.0f}, {0.0f, 150.0f});
  UITemplates::WithSprite(UITemplates::Fill(*closeUp, engine::Color::White()), ARK_INTRO_SPRITE);
  lobby->_arkCloseUpRectTransform = closeUp->GetComponent<engine::RectTransform>();
  lobby->_arkCloseUpCanvasGroup = closeUp->AddComponent<engine::CanvasGroup>();
  closeUp->SetActive(false);

  // The top bar: back, currencies, countdown, rule, ranking and shop.
  // Both bars hang from their edge of the panel: the open and close tweens move them from and
  // back to an offset of 0.
  engine::GameObject* top = UITemplates::Element(*panel, "TopBar", {1080.0f, 260.0f});
  lobby->_topRectTransform = top->GetComponent<engine::RectTransform>();
  PinToEdge(*lobby->_topRectTransform, 1.0f);
  lobby->_topCanvasGroup = top->AddComponent<engine::CanvasGroup>();
  screen._lobbyBackButton = ArkButton(*top, "LobbyBackButton", {120.0f, 100.0f}, {-470.0f, 60.0f}, "<");
  // The currencies stand high in the bar, each name under its slot clear of the countdown.
  lobby->_topCurrencyBox = ArkWalletBar(*top, {80.0f, 78.0f}, LOBBY_WALLET_SLOTS);
  lobby->_countdownText = UITemplates::CaptionedFigure(*top, "Countdown", "timer_ends_in_caption", {500.0f, 60.0f},
                                                       {0.0f, -64.0f}, 36.0f, 0.4f);
  lobby->_arkInfoButton = ArkButton(*top, "ArkInfoButton", {90.0f, 90.0f}, {-470.0f, -74.0f}, "?");
  // The two doors stand apart, each wide enough for its word with room at its sides.
  lobby->_rankingButton = ArkButton(*top, "RankingButton", {170.0f, 90.0f}, {258.0f, -74.0f},
                                    LocalizationManager::GetLocalizedText("ranking"));
  lobby->_shopButton = ArkButton(*top, "ShopButton", {160.0f, 90.0f}, {432.0f, -74.0f},
                                 LocalizationManager::GetLocalizedText("ark_shop_tab_shop"));
  lobby->_shopButtonRedDot = ButtonBadge(*lobby->_shopButton.Get()->gameObject());

  // The stage area.
  // The stage's name stands clear above its reward gauge and the gauge's caption.
  engine::GameObject* nameBox = UITemplates::Element(*panel, "StageNameBox", {600.0f, 100.0f}, {0.0f, 650.0f});
  lobby->_stageNameBox = nameBox->GetComponent<engine::RectTransform>();
  lobby->_stageNameText = UITemplates::Label(*nameBox, "StageNameText", {600.0f, 100.0f}, {}, 60.0f);
  engine::GameObject* infoBox = UITemplates::Element(*panel, "StageInfoBox", {800.0f, 120.0f}, {0.0f, 500.0f});
  lobby->_stageInfoBox = infoBox->GetComponent<engine::RectTransform>();
  lobby->_stageInfoBoxCanvasGroup = infoBox->AddComponent<engine::CanvasGroup>();
  lobby->_stageInfoButton = ArkButton(*infoBox, "StageInfoButton", {90.0f, 90.0f}, {-350.0f, 0.0f}, "?");
  // Tall enough for its count to read inside it, clear of its rims.
  engine::GameObject* gauge = Box(*infoBox, "SubStageGaugeSlider", {420.0f, 52.0f}, {-40.0f, 20.0f});
  auto* slider = gauge->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetInteractable(false);
  lobby->_subStageGaugeSlider = slider;
  UITemplates::Label(*gauge, "GaugeText", {420.0f, 52.0f}, {}, 22.0f);
  // Over the gauge, what it counts toward: the stage reward shown at its right.
  UITemplates::Label(*infoBox, "GaugeCaption", {420.0f, 34.0f}, {-40.0f, 70.0f}, 26.0f)
      ->SetText(LocalizationManager::GetLocalizedText("ark_next_reward_caption"));
  engine::GameObject* mainGauge = Box(*infoBox, "MainStageGaugeImage", {0.0f, 12.0f}, {-40.0f, -20.0f}, {1.0f, 0.8f, 0.3f, 1.0f});
  lobby->_mainStageGaugeImage = mainGauge->GetComponent<engine::RectTransform>();
  // The token stands high enough for its count and name to read under it, over the Ark's picture
  // (the name's line ends over the top of the popups that open over the lobby).
  // The token and its count stand in an item tile's frame, as every other reward of the game does;
  // the reward's name reads under the tile.
  engine::GameObject* subRewardTile = UITemplates::Element(*infoBox, "SubRewardTile", {116.0f, 140.0f}, {300.0f, 12.0f});
  UITemplates::Fill(*subRewardTile, engine::Color::White())
      ->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(EChipRarityType::Common)));
  subRewardTile->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
  engine::GameObject* subReward = UITemplates::Element(*infoBox, "SubRewardButton", {72.0f, 72.0f}, {300.0f, 36.0f});
  lobby->_subRewardImage = UITemplates::Fill(*subReward, engine::Color::White(), true);
  lobby->_subRewardButton = subReward->AddComponent<engine::Button>();
  // The count reads in the tile's foot, under the token, clear of its rim.
  lobby->_subRewardCountText = UITemplates::Label(*subReward, "SubRewardCountText", {96.0f, 30.0f}, {0.0f, -54.0f}, 22.0f);
  // Under the tile, the reward's name, so the token says what the next reward is.
  lobby->_subRewardNameText = UITemplates::Label(*subReward, "SubRewardNameText", {160.0f, 30.0f}, {0.0f, -106.0f}, 22.0f);
  lobby->_subRewardNameText.Get()->SetRaycastTarget(false);
  engine::Button* rewardList = ArkButton(*panel, "RewardListButton", {200.0f, 70.0f}, {380.0f, 650.0f},
                                          LocalizationManager::GetLocalizedText("reward"));
  lobby->_rewardListButton = rewardList;
  lobby->_rewardListButtonRectTransform = rewardList->gameObject()->GetComponent<engine::RectTransform>();
  lobby->_rewardListButtonCanvasGroup = rewardList->gameObject()->AddComponent<engine::CanvasGroup>();

  // Enemies.
  // The pictures stand a little under the Ark's picture, each with its enemy's name under it, the
  // names clear over the attack row.
  engine::GameObject* enemyBox = UITemplates::Element(*panel, "EnemyBox", {900.0f, 170.0f}, {0.0f, -95.0f});
  lobby->_enemyBox = enemyBox;
  engine::GameObject* enemies = Row<engine::HorizontalLayoutGroup>(*enemyBox, "EnemyList", {900.0f, 150.0f}, {-20.0f, 0.0f}, 120.0f);
  lobby->_enemyListCanvasGroup = enemies->AddComponent<engine::CanvasGroup>();
  // The row opens with the word that says whose the pictures are, the enemies of the stage to play;
  // caption and pictures keep to the middle, where the lobby's popups cover them whole.
  UITemplates::Label(*enemies, "EnemyCaption", {110.0f, 60.0f}, {}, 30.0f)
      ->SetText(LocalizationManager::GetLocalizedText("ark_stage_enemies_caption"));
  // Three pictures, each a name's width apart, so every name reads whole on one line at its size.
  constexpr float ENEMY_PICTURE_SIDE = 90.0f;
  constexpr Vector2 ENEMY_NAME_SIZE{190.0f, 34.0f};
  for (int32_t i = 0; i < 3; ++i) {
    engine::Image* picture = Picture(*enemies, "EnemyImage" + std::to_string(i), {ENEMY_PICTURE_SIDE, ENEMY_PICTURE_SIDE}, {});
    engine::Text* name = UITemplates::Label(*picture->gameObject(), ArkLobbyPanel::ENEMY_NAME, ENEMY_NAME_SIZE,
                                            {0.0f, -(ENEMY_PICTURE_SIDE + ENEMY_NAME_SIZE.y) / 2.0f - 2.0f}, 28.0f);
    name->SetRaycastTarget(false);
    lobby->_enemyImageList.emplace_back(picture);
  }

  // The bottom bar: attack power, modules, the side buttons and the start.
  engine::GameObject* bottom = UITemplates::Element(*panel, "BottomBar", {1080.0f, 400.0f});
  lobby->_bottomRectTransform = bottom->GetComponent<engine::RectTransform>();
  PinToEdge(*lobby->_bottomRectTransform, 0.0f);
  lobby->_bottomCanvasGroup = bottom->AddComponent<engine::CanvasGroup>();
  engine::GameObject* attack = Box(*panel, "AttackPowerBox", {360.0f, 90.0f}, {-320.0f, -240.0f});
  // The box is the upgrade popup's button (the panel adds it): its picture takes the taps and
  // wears the frame every button of the game wears.
  engine::Image* attackFace = attack->GetComponent<engine::Image>();
  attackFace->SetRaycastTarget(true);
  attackFace->SetSprite(ResourceUtility::LoadSprite(UITemplates::BUTTON_FRAME_SPRITE));
  attackFace->SetType(engine::Image::Type::Sliced);
  attackFace->SetColor(ARK_BUTTON_COLOR);
  lobby->_attackPowerBox = attack;
  lobby->_attackBoxCanvasGroup = attack->AddComponent<engine::CanvasGroup>();
  // The figure reads after its caption: the Ark's attack, which the upgrade popup raises.
  lobby->_attackPowerText = UITemplates::CaptionedFigure(*attack, "AttackPower", "ark_upgrade_attack", {340.0f, 80.0f}, {}, 36.0f, 0.55f);
  lobby->_attackPowerRedDot = ButtonBadge(*attack);
  engine::GameObject* modules = Row<engine::HorizontalLayoutGroup>(*panel, "ModuleIconContainer", {460.0f, 100.0f}, {100.0f, -240.0f}, 8.0f);
  lobby->_moduleIconContainer = modules->transform();
  lobby->_moduleIconPrefab = engine::Templates::Find(ArkScreenTemplates::MODULE_ICON_PATH);
  lobby->_moduleEmptyText = UITemplates::Label(*panel, "ModuleEmptyText", {460.0f, 60.0f}, {100.0f, -240.0f}, 26.0f);
  lobby->_moduleEmptyText->SetText(LocalizationManager::GetLocalizedText("ark_module_empty"));
  lobby->_moduleListButton = ArkButton(*panel, "ModuleListButton", {170.0f, 90.0f}, {425.0f, -240.0f},
                                       LocalizationManager::GetLocalizedText("ark_module_list_title"));
  engine::GameObject* buttons = UITemplates::Element(*bottom, "ButtonBox", {1080.0f, 400.0f});
  lobby->_buttonBox = buttons;
  lobby->_buttonBoxCanvasGroup = buttons->AddComponent<engine::CanvasGroup>();
  engine::GameObject* left = UITemplates::Element(*buttons, "LeftButtonBox", {200.0f, 300.0f}, {-420.0f, 0.0f});
  engine::GameObject* right = UITemplates::Element(*buttons, "RightButtonBox", {200.0f, 300.0f}, {420.0f, 0.0f});
  lobby->_leftButtonBox = left->GetComponent<engine::RectTransform>();
  lobby->_rightButtonBox = right->GetComponent<engine::RectTransform>();
  lobby->_unitButton = ArkButton(*left, "UnitButton", {180.0f, 110.0f}, {0.0f, 70.0f},
                                LocalizationManager::GetLocalizedText("ark_units_button"));
  lobby->_unitButtonRedDot = ButtonBadge(*lobby->_unitButton.Get()->gameObject());
  lobby->_patrolButton = ArkButton(*left, "PatrolButton", {180.0f, 110.0f}, {0.0f, -70.0f},
                                  LocalizationManager::GetLocalizedText("ark_patrol_button"));
  // The patrol's badge, which the lobby binds when it opens, laid out as its neighbours' are.
  ButtonBadge(*lobby->_patrolButton.Get()->gameObject());
  engine::Button* vvip = ArkButton(*right, "ArkVvipPackageButton", {180.0f, 110.0f}, {0.0f, 70.0f}, "VVIP");
  lobby->_arkVvipPackageButton = vvip;
  lobby->_arkVvipPackageIcon = UITemplates::Element(*vvip->gameObject(), "ArkVvipPackageIcon", {40.0f, 40.0f}, {70.0f, 40.0f});
  engine::Text* startLabel = nullptr;
  lobby->_startButton = ArkButton(*buttons, "StartButton", {500.0f, 150.0f}, {0.0f, -60.0f}, "", ARK_START_COLOR, &startLabel);
  startLabel->SetText(LocalizationManager::GetLocalizedText("game_start"));

  BuildDeckArea(*panel, *lobby);
  screen._arkLobbyPanel = lobby;
}

std::vector<engine::Ref<ItemDisplayComponent>> ItemRow(engine::GameObject& parent, const std::string& name, Vector2 size,
                                                       Vector2 position, int32_t count) {
  std::vector<engine::Ref<ItemDisplayComponent>> items;
  engine::GameObject* row = Row<engine::HorizontalLayoutGroup>(parent, name, size, position, 16.0f);
  if (const auto tile = engine::Templates::Find(WidgetTemplates::ItemDisplayPath()))
    for (int32_t i = 0; i < count; ++i) {
      engine::GameObject* item = engine::Object::Instantiate(*tile, row->transform());
      item->SetActive(false);
      items.emplace_back(item->GetComponent<ItemDisplayComponent>());
    }
  return items;
}

engine::GameObject* BuildResultPanel(engine::GameObject& screenRoot) {
  engine::GameObject* panel = UITemplates::Element(screenRoot, "ArkResultPanel", {1080.0f, 1920.0f});
  UITemplates::Fill(*panel, ARK_PANEL_COLOR, true);
  // Fitted to the safe area, the result's rows spread from its top to its foot.
  SafeAreaContent::Fit(*panel, true);
  // The season's result stands in the Ark's hangar, the lobby's stars and deck round it, not on a
  // flat colour.
  engine::GameObject* hangar = UITemplates::Element(*panel, "BackgroundImage", {});
  hangar->GetComponent<engine::RectTransform>()->Stretch();
  UITemplates::WithSprite(UITemplates::Fill(*hangar, engine::Color::White()), ARK_LOBBY_BACKDROP_SPRITE);
  auto* result = panel->AddComponent<ArkResultPanel>();
  result->_canvasGroup = panel->AddComponent<engine::CanvasGroup>();
  engine::GameObject* content = UITemplates::Element(*panel, "Content", {1000.0f, 1700.0f});
  result->_contentRectTransform = content->GetComponent<engine::RectTransform>();
  // The season's result stands on the game's framed popup panel, its title on the title band.
  UITemplates::PopupFrame(UITemplates::Fill(*content, engine::Color::White()));
  engine::GameObject* titleBand = UITemplates::Element(*content, "TitleBand", {980.0f, 130.0f}, {0.0f, 760.0f});
  UITemplates::TitleBand(UITemplates::Fill(*titleBand, engine::Color::White()));
  UITemplates::Label(*content, "TitleText", {900.0f, 90.0f}, {0.0f, 760.0f}, 56.0f)
      ->SetText(LocalizationManager::GetLocalizedText("ark_previous_season_result_title"));
  // The player's portrait with the name beside it, read as one badge from the panel's left.
  result->_profileImage = UITemplates::WithSprite(Picture(*content, "ProfileImage", {120.0f, 120.0f}, {-400.0f, 640.0f}),
                                                 UITemplates::DEFAULT_PORTRAIT_SPRITE);
  result->_userNameText = UITemplates::Label(*content, "UserNameText", {760.0f, 70.0f}, {60.0f, 640.0f}, 44.0f);
  result->_userNameText.Get()->SetAlignment(engine::TextAlignment::Left);
  engine::GameObject* band = UITemplates::Element(*content, "RankingRewardRoot", {960.0f, 360.0f}, {0.0f, 380.0f});
  result->_rankingRewardRoot = band;
  UITemplates::Label(*band, "RankCaption", {600.0f, 44.0f}, {0.0f, 172.0f}, 30.0f)
      ->SetText(LocalizationManager::GetLocalizedText("ark_result_rank_caption"));
  result->_rankText = UITemplates::Label(*band, "RankText", {300.0f, 100.0f}, {0.0f, 95.0f}, 80.0f);
  // A medal for the top three stands where the rank's number would.
  result->_rankImage = Picture(*band, "RankImage", {120.0f, 120.0f}, {0.0f, 85.0f});
  result->_rankImage.Get()->gameObject()->SetActive(false);
  result->_topRankSprites = TopRankMedals();
  result->_rewardItemList = ItemRow(*band, "RewardItemList", {960.0f, 200.0f}, {0.0f, -80.0f}, 4);
  // A profile frame won at the rank stands in the rewards' row after them; without one the row
  // closes over its place, so no empty band opens under the rewards.
  engine::GameObject* frameRoot = UITemplates::Element(*band->transform()->Find("RewardItemList")->gameObject(), "RewardFrameRoot",
                                                       {160.0f, 160.0f}, {});
  result->_rewardFrameRoot = frameRoot;
  result->_rewardFrameImage = Picture(*frameRoot, "RewardFrameImage", {150.0f, 150.0f}, {});
  UITemplates::Label(*content, "MaxClearedStageCaption", {700.0f, 44.0f}, {0.0f, 156.0f}, UiStyle::CAPTION_FONT_SIZE)
      ->SetText(LocalizationManager::GetLocalizedText("ark_result_max_stage_caption"));
  // The stage under its caption, the rewards' caption, gauge and tiles under it, a spacing unit apart.
  UiStyle::Column column{156.0f - 22.0f - UiStyle::SPACING, UiStyle::SPACING};
  result->_maxClearedStageText = UITemplates::Label(*content, "MaxClearedStageText", {600.0f, 64.0f}, {0.0f, column.Next(64.0f)}, 44.0f);
  // The gauge fills from the left of its track, one stage mark each reward's width along it; the
  // panel fits the track to the table's stage rewards when it opens.
  constexpr int32_t GAUGE_MARKS = ArkResultPanel::GAUGE_MARKS;
  const float trackWidth = ArkResultPanel::GAUGE_WIDTH_PER_REWARD * static_cast<float>(GAUGE_MARKS);
  const float captionY = column.Next(40.0f);
  // The gauge stands clear of the caption's descenders.
  column.Skip(UiStyle::LINE_GAP);
  engine::GameObject* track = Box(*content, "MainStageGaugeTrack", {trackWidth, 24.0f}, {-34.0f, column.Next(24.0f)}, ARK_LOCK_COLOR);
  // The gauge is a holder that grows with the cleared stage; its colour is a fill stretched over it.
  engine::GameObject* gauge = UITemplates::Element(*track, "MainStageGaugeImage", {0.0f, 24.0f}, {-trackWidth / 2.0f, 0.0f});
  Box(*gauge, "Fill", {}, {}, ARK_START_COLOR)->GetComponent<engine::RectTransform>()->Stretch();
  result->_mainStageGaugeImage = gauge->GetComponent<engine::RectTransform>();
  result->_mainStageGaugeImage.Get()->SetPivot({0.0f, 0.5f});
  for (int32_t i = 1; i < GAUGE_MARKS; ++i)
    Box(*track, ArkResultPanel::GAUGE_MARK_PREFIX + std::to_string(i), {4.0f, 24.0f},
        {-trackWidth / 2.0f + ArkResultPanel::GAUGE_WIDTH_PER_REWARD * static_cast<float>(i), 0.0f}, ARK_PANEL_COLOR);
  // The count the gauge fills to, just past the track's right end whatever length it is fitted to,
  // so the gauge reads as the rewards reached out of the table's; the track stands a little left
  // of the middle, so the pair is centred.
  engine::Text* count = UITemplates::Label(*track, "StageRewardCountText", {120.0f, 40.0f}, {}, 28.0f);
  auto* countRect = count->GetComponent<engine::RectTransform>();
  countRect->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
  countRect->SetPivot({0.0f, 0.5f});
  countRect->SetAnchoredPosition({14.0f, 0.0f});
  count->SetAlignment(engine::TextAlignment::Left);
  result->_stageRewardCountText = count;
  // The gauge's marks are the stage rewards: their caption stands over the gauge, which counts the
  // reward tiles under it, so the gauge and the tiles read as one figure under one caption.
  UITemplates::Label(*content, "StageRewardCaption", {700.0f, 40.0f}, {0.0f, captionY}, UiStyle::CAPTION_FONT_SIZE)
      ->SetText(LocalizationManager::GetLocalizedText("ark_result_stage_rewards_caption"));
  // The tiles stand a line gap more under the gauge, so the gauge's marks read as its own.
  column.Skip(UiStyle::LINE_GAP);
  engine::GameObject* stageRewards =
      Row<engine::HorizontalLayoutGroup>(*content, "StageRewardContainer", {960.0f, 200.0f}, {0.0f, column.Next(200.0f)}, 12.0f);
  result->_stageRewardContainer = stageRewards->transform();
  result->_itemDisplayPrefab = engine::Templates::Find(ArkScreenTemplates::ITEM_TILE_PATH);
  engine::Text* claimLabel = nullptr;
  result->_claimButton = ArkButton(*content, "ClaimButton", {460.0f, 140.0f}, {0.0f, -500.0f}, "", ARK_START_COLOR, &claimLabel);
  result->_claimButtonText = claimLabel;
  result->_rankingButton = ArkButton(*content, "RankingButton", {300.0f, 100.0f}, {0.0f, -360.0f},
                                     LocalizationManager::GetLocalizedText("ranking_board_button"));
  // The panel ends a margin under the claim button.
  TrimPanelFoot(*content->GetComponent<engine::RectTransform>(), RESULT_PANEL_FOOT_TRIM);
  panel->SetActive(false);
  return panel;
}

void BuildRankingSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({960.0f, 120.0f});
  auto* slot = root.AddComponent<ArkRankingDisplaySlot>();
  root.AddComponent<LoopGridViewItem>();
  engine::GameObject* info = Box(root, "RankingInfo", {960.0f, 120.0f}, {});
  slot->_rankingInfo = info;
  slot->_rankingText = UITemplates::Label(*info, "RankingText", {100.0f, 60.0f}, {-420.0f, 0.0f}, 36.0f);
  // The first three places wear their medal over the rank; the player's portrait in its frame beside it.
  slot->_topRankingImage = Picture(*info, "TopRankingImage", {90.0f, 90.0f}, {-420.0f, 0.0f});
  slot->_topRankingSprites = TopRankMedals();
  slot->_topRankingImage.Get()->gameObject()->SetActive(false);
  slot->_profileFrameImage =
      UITemplates::WithSprite(Picture(*info, "ProfileFrameImage", {100.0f, 100.0f}, {-310.0f, 0.0f}), UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE);
  slot->_profileIconImage = UITemplates::WithSprite(Picture(*slot->_profileFrameImage.Get()->gameObject(), "ProfileIconImage", {80.0f, 80.0f}, {}),
                                                    UITemplates::DEFAULT_PORTRAIT_SPRITE);
  slot->_userName = MembershipNameComponent::OnNickname(UITemplates::Label(*info, "UserName", {260.0f, 60.0f}, {-120.0f, 20.0f}, 32.0f));
  slot->_lastStageClearTime = UITemplates::Label(*info, "LastStageClearTime", {260.0f, 40.0f}, {-120.0f, -30.0f}, 22.0f);
  slot->_maxClearStage = UITemplates::Label(*info, "MaxClearStage", {120.0f, 60.0f}, {80.0f, 0.0f}, 34.0f);
  slot->_arkAttackText = UITemplates::Label(*info, "ArkAttackText", {160.0f, 60.0f}, {240.0f, 0.0f}, 30.0f);
  slot->_cardCountText = UITemplates::Label(*info, "CardCountText", {100.0f, 60.0f}, {400.0f, 0.0f}, 30.0f);
  engine::GameObject* header = Box(root, "HeaderInfo", {960.0f, 120.0f}, {}, ARK_BUTTON_COLOR);
  slot->_headerInfo = header;
  slot->_headerRankingText = UITemplates::Label(*header, "HeaderRankingText", {500.0f, 60.0f}, {-200.0f, 0.0f}, 34.0f);
  slot->_headerStageClearCondition =
      UITemplates::Label(*header, "HeaderStageClearCondition", {400.0f, 60.0f}, {250.0f, 0.0f}, 28.0f);
  header->SetActive(false);
}

void BuildRankingInfoPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<ArkRankingInfoPopup>();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  popup->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  constexpr Vector2 BODY_SIZE{UiStyle::DIALOG_WIDTH, 1600.0f};
  engine::GameObject* body = Box(root, "PopupBody", BODY_SIZE, {}, ARK_PANEL_COLOR);
  UITemplates::PopupFrame(body->GetComponent<engine::Image>());
  popup->_closeButton = ArkButton(*body, "CloseButton", {90.0f, 90.0f},
                                  {UiStyle::CloseButtonX(BODY_SIZE.x, 90.0f), UiStyle::CloseButtonY(BODY_SIZE.y, 90.0f)}, "X");
  engine::Text* rankingLabel = nullptr;
  engine::Text* rewardLabel = nullptr;
  popup->_rankingTabButton = ArkButton(*body, "RankingTabButton", {300.0f, 90.0f}, {-170.0f, 740.0f},
                                       LocalizationManager::GetLocalizedText("ranking_board_button"), ARK_BUTTON_COLOR,
                                       &rankingLabel);
  popup->_rewardListTabButton = ArkButton(*body, "RewardListTabButton", {300.0f, 90.0f}, {170.0f, 740.0f},
                                          LocalizationManager::GetLocalizedText("ark_ranking_reward_tab"),
                                          ARK_BUTTON_COLOR, &rewardLabel);
  popup->_rankingTabText = rankingLabel;
  popup->_rewardTabText = rewardLabel;
  popup->_rankingTabIndicator = Box(*body, "RankingTabIndicator", {300.0f, 8.0f}, {-170.0f, 690.0f}, ARK_START_COLOR);
  popup->_rewardListTabIndicator = Box(*body, "RewardListTabIndicator", {300.0f, 8.0f}, {170.0f, 690.0f}, ARK_START_COLOR);

  engine::GameObject* boardRoot = UITemplates::Element(*body, "ArkRankingBoardPanel", {980.0f, 1400.0f}, {0.0f, -60.0f});
  auto* board = boardRoot->AddComponent<ArkRankingBoardPanel>();
  board->_rankingSlotPrefab = engine::Templates::Find(ArkScreenTemplates::RANKING_SLOT_PATH);
  // The bands and their players scroll in one recycling column of rows.
  LoopGridView* grid = UITemplates::VerticalLoopGrid(*boardRoot, "LoopGridView", {980.0f, 1150.0f}, {0.0f, 100.0f});
  grid->mItemPrefabDataList.push_back({board->_rankingSlotPrefab, 0});
  grid->mGridFixedType = GridFixedType::ColumnCountFixed;
  grid->mFixedRowOrColumnCount = 1;
  grid->mItemSize = {960.0f, 120.0f};
  grid->mItemPadding = {0.0f, 6.0f};
  grid->mPadding = {10, 10, 0, 0};
  board->_loopGridView = grid;
  engine::GameObject* overlay = Box(*boardRoot, "RankingStatusOverlay", {980.0f, 1150.0f}, {0.0f, 100.0f}, ARK_LOCK_COLOR);
  overlay->SetActive(false);
  board->_rankingStatusOverlay = overlay;
  board->_rankingStatusText = UITemplates::Label(*boardRoot, "RankingStatusText", {900.0f, 80.0f}, {0.0f, 100.0f}, 36.0f);
  board->_rankingStatusText.Get()->gameObject()->SetActive(false);
  engine::GameObject* mine = UITemplates::Element(*boardRoot, "MyRankingStatus", {980.0f, 120.0f}, {0.0f, -600.0f});
  board->_myRankingStatusTransform = mine;
  if (const auto slotTemplate = board->_rankingSlotPrefab) {
    engine::GameObject* own = engine::Object::Instantiate(*slotTemplate, mine->transform());
    own->SetName("MyRankingDisplaySlot");
    board->_myRankingDisplaySlot = own->GetComponent<ArkRankingDisplaySlot>();
  }
  board->_myRankingStatusText = UITemplates::Label(*boardRoot, "MyRankingStatusText", {900.0f, 80.0f}, {0.0f, -600.0f}, 30.0f);
  board->_myRankingStatusText.Get()->gameObject()->SetActive(false);
  popup->_arkRankingBoardPanel = board;

  // The bands start just under the tabs' underline, and the panel ends as far under the last one
  // as the board's list ends over the panel's foot.
  engine::GameObject* rewardRoot = UITemplates::Element(*body, "ArkRankingRewardPanel", {980.0f, 1440.0f}, {0.0f, -40.0f});
  auto* rewards = rewardRoot->AddComponent<ArkRankingRewardPanel>();
  // The bands stand from the panel's top edge, so the panel can end under the last one.
  for (int32_t i = 0; i < 6; ++i) {
    const float y =
        -ArkRankingRewardPanel::ROWS_MARGIN - ArkRankingRewardPanel::ROW_PITCH * (static_cast<float>(i) + 0.5f);
    // Each band is a row's plate a little taller than the reward tiles it holds, so the tiles stand
    // inside its rim with room over and under them.
    engine::GameObject* slotRoot = Box(*rewardRoot, "ArkRankingRewardSlot" + std::to_string(i),
                                       {960.0f, ArkRankingRewardPanel::ROW_PITCH - RANK_BAND_GAP}, {});
    TemplateBlocks::AsRowPlate(slotRoot->GetComponent<engine::Image>());
    auto* slotRect = slotRoot->GetComponent<engine::RectTransform>();
    slotRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    slotRect->SetAnchoredPosition({0.0f, y});
    auto* slot = slotRoot->AddComponent<ArkRankingRewardSlot>();
    // The medal (or the rank) stands low enough in the band for the own band's tag over it.
    slot->_rankingText = UITemplates::Label(*slotRoot, "RankingText", {200.0f, 70.0f}, {-370.0f, -26.0f}, 36.0f);
    slot->_rewardItems = ItemRow(*slotRoot, "RewardItems", {560.0f, 180.0f}, {40.0f, 0.0f}, 4);
    for (const auto& item : slot->_rewardItems)
      if (ItemDisplayComponent* tile = item.Get()) tile->GetComponent<engine::RectTransform>()->SetSizeDelta(RANK_REWARD_TILE_SIZE);
    slot->_rankingImage = Picture(*slotRoot, "RankingImage", {100.0f, 100.0f}, {-370.0f, -26.0f});
    slot->_rankingImage.Get()->gameObject()->SetActive(false);
    slot->_rankingSprites = TopRankMedals();
    // A profile frame won at the rank stands on a framed tile of its own, as tall as the reward
    // tiles beside it: the frame drawn round a portrait so it reads as the frame it is, its
    // caption under it saying so (a child of the frame, hidden with it). The tile shows and hides
    // with the frame.
    // As wide as its caption takes on one line, its right edge where an item tile's would be.
    constexpr engine::Vector2 FRAME_TILE_SIZE{230.0f, RANK_REWARD_TILE_SIZE.y};
    engine::GameObject* frameTile = Box(*slotRoot, ArkRankingRewardSlot::FRAME_TILE, FRAME_TILE_SIZE,
                                        {380.0f - (FRAME_TILE_SIZE.x - RANK_REWARD_TILE_SIZE.x) / 2.0f, 0.0f}, ARK_WELL_TINT);
    // The tile is a reward's card with gold corners, not a text field's well.
    TemplateBlocks::Framed(frameTile->GetComponent<engine::Image>(), TemplateBlocks::CARD_FRAME_SPRITE);
    // The caption takes what of the tile the frame leaves inside its rim, a label's room clear of
    // the card's gold corners.
    constexpr float CAPTION_HEIGHT = std::min(80.0f, RANK_REWARD_TILE_SIZE.y - RANK_REWARD_FRAME_SIZE.y - 2.0f * RANK_REWARD_TILE_RIM);
    const float frameY = (RANK_REWARD_TILE_SIZE.y - RANK_REWARD_FRAME_SIZE.y) / 2.0f - RANK_REWARD_TILE_RIM;
    slot->_rankRewardProfileImage = Picture(*frameTile, "RankRewardProfileImage", RANK_REWARD_FRAME_SIZE, {0.0f, frameY});
    slot->_rankRewardProfileImage.Get()->SetSprite(ResourceUtility::LoadSprite(UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE));
    // The frame is shown round a portrait, as it will stand round the player's own.
    Picture(*slot->_rankRewardProfileImage.Get()->gameObject(), "Portrait", RANK_REWARD_FRAME_SIZE * 0.8f, {})
        ->SetSprite(ResourceUtility::LoadSprite(UITemplates::DEFAULT_PORTRAIT_SPRITE));
    UITemplates::Label(*slot->_rankRewardProfileImage.Get()->gameObject(), "FrameCaption",
                       {FRAME_TILE_SIZE.x - 2.0f * (RANK_REWARD_TILE_RIM + UiStyle::LABEL_ROOM), CAPTION_HEIGHT},
                       {0.0f, -(RANK_REWARD_FRAME_SIZE.y + CAPTION_HEIGHT) / 2.0f}, 32.0f)
        ->SetText(LocalizationManager::GetLocalizedText("ark_rank_reward_frame_caption"));
    frameTile->SetActive(false);
    // The own band's tag stands inside the band's top, a margin under its edge and clear of the medal under it.
    // The tag is a margin taller and wider than its words.
    engine::GameObject* tag = Box(*slotRoot, "MyRankingTag", {170.0f, 64.0f}, {-370.0f, 57.0f}, ARK_START_COLOR);
    TemplateBlocks::AsTag(tag->GetComponent<engine::Image>());
    TemplateBlocks::ClearOfTagPoint(UITemplates::Label(*tag, "Text", {170.0f, 56.0f}, {}, 26.0f))
        ->SetText(LocalizationManager::GetLocalizedText("ark_my_rank_tag"));
    tag->SetActive(false);
    slot->_myRankingTag = tag;
    slotRoot->SetActive(false);
    rewards->_arkRankingRewardSlots.emplace_back(slot);
  }
  rewardRoot->SetActive(false);
  popup->_arkRankingRewardPanel = rewards;
}

void BuildRewardListPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<ArkRewardListPopup>();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  popup->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  // The panel grows down with the rows the season has: a title band over one row per stage reward.
  engine::GameObject* body = Box(root, "PopupBody", {LOBBY_POPUP_SIZE.x, 400.0f}, {}, ARK_PANEL_COLOR);
  UITemplates::PopupFrame(body->GetComponent<engine::Image>());
  StandOverLobby(root, *body, LOBBY_POPUP_LOW_TOP);
  auto* rows = body->AddComponent<engine::VerticalLayoutGroup>();
  rows->padding = {30, 30, REWARD_LIST_HEAD, REWARD_LIST_FOOT};
  rows->spacing = REWARD_LIST_ROW_SPACING;
  rows->childAlignment = engine::Alignment::Top;
  rows->childControlWidth = rows->childControlHeight = false;
  rows->childForceExpandWidth = rows->childForceExpandHeight = false;
  body->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  const auto atTop = [](engine::GameObject& element, Vector2 position) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetAnchoredPosition(position);
    element.AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  };
  engine::Text* title = UITemplates::Label(*body, "TitleText", {700.0f, 90.0f}, {}, 48.0f);
  title->SetText(LocalizationManager::GetLocalizedText("ark_stage_reward_list_title"));
  const float headY = -(UiStyle::CLOSE_BUTTON_INSET + REWARD_LIST_CLOSE_SIDE / 2.0f);
  atTop(*title->gameObject(), {0.0f, headY});
  popup->_closeButton = ArkButton(*body, "CloseButton", {REWARD_LIST_CLOSE_SIDE, REWARD_LIST_CLOSE_SIDE}, {}, "X");
  atTop(*popup->_closeButton->gameObject(), {UiStyle::CloseButtonX(LOBBY_POPUP_SIZE.x, REWARD_LIST_CLOSE_SIDE), headY});
  for (int32_t i = 0; i < 8; ++i) {
    engine::GameObject* slotRoot =
        Box(*body, "ArkRewardListSlot" + std::to_string(i), {REWARD_LIST_ROW_WIDTH, REWARD_LIST_ROW_HEIGHT}, {});
    auto* slot = slotRoot->AddComponent<ArkRewardSlot>();
    // "Stage 3" reads as one line from the row's left edge; the reward tile stands at its right
    // drawn whole, so every Ark name reads over its amount inside its frame.
    slot->_levelText = UITemplates::CaptionedFigure(*slotRoot, "Level", "ark_stage_reward_list_stage", {340.0f, 80.0f},
                                                    {-330.0f, 0.0f}, 44.0f, 0.45f);
    // The tile keeps the style sheet's margin from the row's top and foot.
    slot->_item = WidgetTemplates::ItemTile(*slotRoot, "ItemDisplay", {370.0f, 0.0f}, 1.0f);
    if (ItemDisplayComponent* tile = slot->_item.Get())
      tile->GetComponent<engine::RectTransform>()->SetSizeDelta(
          {ArkScreenTemplates::ITEM_TILE_SIZE.x, std::min(ArkScreenTemplates::ITEM_TILE_SIZE.y, REWARD_LIST_ROW_HEIGHT - 2.0f * UiStyle::TILE_ROW_MARGIN)});
    engine::GameObject* dimmed = Box(*slotRoot, "DimmedImage", {REWARD_LIST_ROW_WIDTH, REWARD_LIST_ROW_HEIGHT}, {}, ARK_LOCK_COLOR);
    // The veil says why: the stage is not cleared yet, so its reward waits.
    UITemplates::Label(*dimmed, "DimmedReasonText", {260.0f, 80.0f}, {20.0f, 0.0f}, 30.0f)
        ->SetText(LocalizationManager::GetLocalizedText("ark_stage_reward_list_not_cleared"));
    slot->_dimmedImage = dimmed;
    popup->_arkRewardSlots.emplace_back(slot);
  }
}

// A popup's dim background (its close button) and body.
template <class Popup>
engine::GameObject* ModulePopupBody(engine::GameObject& root, Popup& popup, Vector2 size) {
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  popup._backgroundCloseButton = dim->AddComponent<engine::Button>();
  return Box(root, "PopupBody", size, {}, ARK_PANEL_COLOR);
}

engine::Transform* ModuleSection(engine::GameObject& body, const std::string& name, const char* titleKey, float y, float height) {
  UITemplates::Label(body, name + "Title", {900.0f, 50.0f}, {0.0f, y}, 30.0f)->SetText(LocalizationManager::GetLocalizedText(titleKey));
  return Row<engine::VerticalLayoutGroup>(body, name, {900.0f, height}, {0.0f, y - 30.0f - height / 2.0f}, 6.0f)->transform();
}

void BuildModuleListPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<ArkModuleListPopup>();
  engine::GameObject* body = ModulePopupBody(root, *popup, {1000.0f, 1700.0f});
  popup->_closeButton = ArkButton(*body, "CloseButton", {90.0f, 90.0f}, {}, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {1000.0f, 1700.0f});
  UITemplates::Label(*body, "TitleText", {700.0f, 70.0f}, {0.0f, 790.0f}, UiStyle::TITLE_FONT_SIZE)
      ->SetText(LocalizationManager::GetLocalizedText("ark_module_list_title"));
  popup->_ownedContent = ModuleSection(*body, "OwnedContent", "ark_module_owned", 700.0f, 440.0f);
  popup->_notOwnedContent = ModuleSection(*body, "NotOwnedContent", "ark_module_not_owned", 200.0f, 440.0f);
  popup->_banContent = ModuleSection(*body, "BanContent", "ark_module_banned", -300.0f, 440.0f);
  popup->_slotPrefab = engine::Templates::Find(ArkScreenTemplates::MODULE_SLOT_PATH);
}

void BuildModuleDetailPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<ArkModuleDetailPopup>();
  engine::GameObject* body = ModulePopupBody(root, *popup, {800.0f, 600.0f});
  popup->_iconImage = Picture(*body, "Icon", {160.0f, 160.0f}, {0.0f, 160.0f});
  popup->_nameText = UITemplates::Label(*body, "NameText", {700.0f, 60.0f}, {0.0f, 30.0f}, 34.0f);
  popup->_descriptionText = UITemplates::Label(*body, "DescriptionText", {700.0f, 200.0f}, {0.0f, -140.0f}, 26.0f);
}

void BuildModulePackageListPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<ArkModulePackageListPopup>();
  engine::GameObject* body = ModulePopupBody(root, *popup, {1000.0f, 1700.0f});
  popup->_closeButton = ArkButton(*body, "CloseButton", {90.0f, 90.0f}, {}, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {1000.0f, 1700.0f});
  UITemplates::Label(*body, "TitleText", {700.0f, 70.0f}, {0.0f, 790.0f}, UiStyle::TITLE_FONT_SIZE)
      ->SetText(LocalizationManager::GetLocalizedText("shop_ark_module_package_select_title"));
  popup->_ownedContent = ModuleSection(*body, "OwnedContent", "ark_module_owned", 700.0f, 400.0f);
  popup->_selectableContent = ModuleSection(*body, "SelectableContent", "shop_ark_module_package_selectable", 240.0f, 800.0f);
  popup->_counterText = UITemplates::Label(*body, "CounterText", {300.0f, 60.0f}, {-250.0f, -760.0f}, 32.0f);
  popup->_confirmButton = ArkButton(*body, "ConfirmButton", {300.0f, 100.0f}, {200.0f, -760.0f},
                                    LocalizationManager::GetLocalizedText("confirm"), ARK_START_COLOR);
  popup->_slotPrefab = engine::Templates::Find(ArkScreenTemplates::MODULE_PACKAGE_SLOT_PATH);
}

void BuildArkLobbyUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  // The Ark's night blue reaches past its panels to every edge of a taller or wider screen.
  UITemplates::Fill(root, ARK_PANEL_COLOR, true);
  auto* screen = root.AddComponent<ArkLobbyUI>();
  BuildIntroPanel(root, *screen);
  screen->_arkResultPanel = BuildResultPanel(root);
  BuildLobbyPanel(root, *screen);
  screen->_skipButton = ArkButton(root, "SkipButton", {200.0f, 90.0f}, {420.0f, -860.0f},
                                    LocalizationManager::GetLocalizedText("ui_skip"));
  screen->_skipButton.Get()->gameObject()->SetActive(false);
  engine::GameObject* loading = Box(root, "LoadingPanel", {1080.0f, 1920.0f}, {}, {0.0f, 0.0f, 0.0f, 0.85f});
  loading->GetComponent<engine::RectTransform>()->Stretch();
  UITemplates::Label(*loading, "Text", {900.0f, 80.0f}, {}, 44.0f)->SetText("...");
  screen->_loadingPanel = loading;
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(ArkScreenTemplates::IntroController());
  animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
  screen->_introAnim = animator;
}

// ---- popups ----

void BuildRulePanelPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<ArkRulePanelPopup>();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  popup->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  engine::GameObject* body = Box(root, "PopupBody", {UiStyle::DIALOG_WIDTH, 1300.0f}, {}, ARK_PANEL_COLOR);
  UITemplates::Label(*body, "RuleText", {900.0f, 400.0f}, {0.0f, 350.0f}, 30.0f)->SetText(LocalizationManager::GetLocalizedText("ark_rule_description"));
  popup->_closeButton = ArkButton(*body, "CloseButton", {90.0f, 90.0f}, {}, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1300.0f});
  const auto banSlot = engine::Templates::Find(ArkScreenTemplates::BAN_SLOT_PATH);
  auto banRow = [&body, &banSlot](const std::string& name, Vector2 position) {
    engine::GameObject* row = Row<engine::HorizontalLayoutGroup>(*body, name, {900.0f, 170.0f}, position, 16.0f);
    for (int32_t i = 0; i < 4 && banSlot; ++i) engine::Object::Instantiate(*banSlot, row->transform())->SetActive(false);
    return row->transform();
  };
  popup->_bannedUnitsContainer = banRow("BannedUnitsContainer", {0.0f, -50.0f});
  popup->_bannedModulesContainer = banRow("BannedModulesContainer", {0.0f, -300.0f});
}

void BuildUpgradePopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<ArkUpgradePopup>();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  popup->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  // A framed card drawn in the frame's own colours over the lobby's rows; the rows sit over the two prices.
  engine::GameObject* body = Box(root, "PopupBody", LOBBY_POPUP_SIZE, {}, ARK_PANEL_COLOR);
  UITemplates::PopupFrame(body->GetComponent<engine::Image>())->SetColor(engine::Color::White());
  StandOverLobby(root, *body);
  // The title heads the popup on the close button's line; the prices' balances stand under it,
  // then the three rows, a row's height apart, and the two upgrades.
  const float headY = UPGRADE_POPUP_HEAD_Y;
  popup->_closeButton = ArkButton(*body, "CloseButton", {90.0f, 90.0f}, {}, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, LOBBY_POPUP_SIZE);
  UITemplates::Label(*body, "TitleText", {700.0f, 80.0f}, {0.0f, headY}, UiStyle::TITLE_FONT_SIZE)
      ->SetText(LocalizationManager::GetLocalizedText("ark_upgrade_title"));
  popup->_topCurrencyBox = ArkWalletBar(*body, {0.0f, headY - UPGRADE_WALLET_DROP});
  // The prices' balances in the popup's own frame: the lobby's bar stays drawn under the dim.
  popup->_topCurrencyBox.Get()->_screenWallet = false;
  const char* rows[] = {"Level", "Attack", "Health"};
  const char* rowKeys[] = {"ark_upgrade_level", "ark_upgrade_attack", "ark_upgrade_health"};
  for (int32_t i = 0; i < 3; ++i) {
    const float y = UPGRADE_FIRST_ROW_Y - UPGRADE_ROW_PITCH * static_cast<float>(i);
    UITemplates::Label(*body, std::string(rows[i]) + "Label", {250.0f, 70.0f}, {-280.0f, y}, UiStyle::CAPTION_FONT_SIZE + 4.0f)
        ->SetText(LocalizationManager::GetLocalizedText(rowKeys[i]));
    engine::Text* before =
        UITemplates::Label(*body, std::string("Before") + rows[i] + "Text", {250.0f, 70.0f}, {-40.0f, y}, UiStyle::HEADING_FONT_SIZE);
    engine::Image* arrow = UITemplates::Fill(*UITemplates::Element(*body, std::string(rows[i]) + "Arrow", {64.0f, 48.0f}, {110.0f, y}),
                                             engine::Color::White());
    arrow->SetSprite(ResourceUtility::LoadSprite(ARK_UPGRADE_ARROW_SPRITE));
    arrow->SetRaycastTarget(false);
    engine::Text* after =
        UITemplates::Label(*body, std::string("After") + rows[i] + "Text", {250.0f, 70.0f}, {260.0f, y}, UiStyle::HEADING_FONT_SIZE);
    (i == 0 ? popup->_beforeLevelText : i == 1 ? popup->_beforeAttackText : popup->_beforeHealthText) = before;
    (i == 0 ? popup->_afterLevelText : i == 1 ? popup->_afterAttackText : popup->_afterHealthText) = after;
  }
  popup->_normalPurchaseButton = ArkButton(*body, "NormalPurchaseButton", UPGRADE_BUTTON_SIZE,
                                             {-220.0f, UPGRADE_BUTTON_TOP - UPGRADE_BUTTON_SIZE.y / 2.0f}, "");
  popup->_specialPurchaseButton = ArkButton(*body, "SpecialPurchaseButton", UPGRADE_BUTTON_SIZE,
                                              {220.0f, UPGRADE_BUTTON_TOP - UPGRADE_BUTTON_SIZE.y / 2.0f}, "", ARK_START_COLOR);
  // Each button says what it does over its price, and the price wears the icon of what it spends:
  // Ark gold for the normal upgrade, Ark gems for the special one. The price stays the button's
  // first text, the one its popup writes.
  for (const auto& [button, currency] : {std::pair{popup->_normalPurchaseButton.Get(), ECurrencyType::ArkGold},
                                         std::pair{popup->_specialPurchaseButton.Get(), ECurrencyType::ArkGem}}) {
    engine::Image* icon = WidgetTemplates::PriceIcon(*button, currency);
    auto* iconRect = icon->GetComponent<engine::RectTransform>();
    iconRect->SetSizeDelta({UPGRADE_PRICE_ICON_SIDE, UPGRADE_PRICE_ICON_SIDE});
    iconRect->SetAnchoredPosition({-UPGRADE_PRICE_ICON_SIDE * 0.8f, UPGRADE_PRICE_Y});
    if (engine::Transform* figure = button->transform()->Find("Text")) {
      auto* rect = figure->GetComponent<engine::RectTransform>();
      rect->SetSizeDelta({UPGRADE_BUTTON_SIZE.x / 2.0f, 60.0f});
      rect->SetAnchoredPosition({UPGRADE_PRICE_ICON_SIDE * 0.8f, UPGRADE_PRICE_Y});
    }
    engine::Text* what = UITemplates::Label(*button->gameObject(), "ActionText", {UPGRADE_BUTTON_SIZE.x - 40.0f, 50.0f},
                                            {0.0f, UPGRADE_ACTION_Y}, 44.0f);
    what->SetText(LocalizationManager::GetLocalizedText("ui_upgrade"));
    what->SetRaycastTarget(false);
  }
  popup->_normalButtonRedDot = ButtonBadge(*popup->_normalPurchaseButton.Get()->gameObject());
  popup->_specialButtonRedDot = ButtonBadge(*popup->_specialPurchaseButton.Get()->gameObject());
}

void BuildStageInfoPopup(engine::GameObject& root) {
  auto* popup = root.AddComponent<ArkStageInfoPopup>();
  engine::GameObject* body = StageInfoTemplates::BuildShell(root, *popup, "PopupContainer");
  popup->_stageNameText = UITemplates::Label(*body, "StageNameText", {800.0f, 90.0f}, {0.0f, 680.0f}, 52.0f);
  popup->_stageDescriptionText = UITemplates::Label(*body, "StageDescriptionText", {900.0f, 60.0f}, {0.0f, 590.0f}, 30.0f);
  // The enemies and rewards follow the description a margin under it, the foot trimmed to match.
  engine::GameObject* info = UITemplates::Element(*body, "StageInfoPanel", {960.0f, 1000.0f}, {0.0f, STAGE_INFO_RAISE - 40.0f});
  engine::GameObject* overlay = nullptr;
  StageInfoTemplates::BuildContent(*info, *popup, overlay);
  popup->_noEliteBossOverlay = overlay;
  // Where no elite or boss stands, its line is lettered on a notice plate, not on a bare slab.
  if (auto* well = overlay != nullptr ? overlay->GetComponent<engine::Image>() : nullptr) {
    TemplateBlocks::Framed(well, TemplateBlocks::NOTICE_PLATE_SPRITE)->SetColor(engine::Color::White());
    auto* rect = overlay->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({STAGE_INFO_NO_ELITE_WELL_WIDTH, rect->sizeDelta().y});
  }
  // No tabs under the rewards here: the body ends a margin under the rewards row.
  TrimPanelFoot(*body->GetComponent<engine::RectTransform>(), STAGE_INFO_FOOT_TRIM);
  // As wide as the popups over the Ark's lobby, standing over its rows as they do.
  TrimPanelSides(*body->GetComponent<engine::RectTransform>(), STAGE_INFO_SIDE_TRIM, STAGE_INFO_RIM);
  StandOverLobby(root, *body);
}

void BuildPatrolUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<ArkPatrolUI>();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundButton");
  popup->_backgroundButton = dim->AddComponent<engine::Button>();
  // The body stands over the lobby's rows, titled with the patrol's name; under the title, the
  // stage the patrol's pay follows: the highest cleared, named so it reads apart from the stage to play.
  engine::GameObject* body = Box(root, "PopupBody", LOBBY_POPUP_SIZE, {}, ARK_PANEL_COLOR);
  UITemplates::PopupFrame(body->GetComponent<engine::Image>())->SetColor(engine::Color::White());
  StandOverLobby(root, *body);
  popup->_closeButton = ArkButton(*body, "CloseButton", {90.0f, 90.0f}, {}, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, LOBBY_POPUP_SIZE);
  // The head's lines and the rows under them run down the body a spacing unit apart.
  UiStyle::Column column{500.0f, UiStyle::SPACING};
  // The title on the popups' title band, the close button beside the band's end.
  engine::GameObject* band = UITemplates::Element(
      *body, "TitleBand", {UiStyle::TitleBandWidthBesideClose(LOBBY_POPUP_SIZE.x, 90.0f), 80.0f}, {0.0f, column.Next(80.0f)});
  UITemplates::TitleBand(UITemplates::Fill(*band, engine::Color::White()));
  UITemplates::Label(*band, "TitleText", {640.0f, 70.0f}, {}, 46.0f)
      ->SetText(LocalizationManager::GetLocalizedText("ark_patrol_button"));
  // The stage under its caption; the line alone says what to do while no stage is cleared.
  UITemplates::Label(*body, "ClearStageCaption", {900.0f, 36.0f}, {0.0f, column.Next(36.0f)}, UiStyle::CAPTION_FONT_SIZE)
      ->SetText(LocalizationManager::GetLocalizedText("ark_result_max_stage_caption"));
  popup->_clearStageText = UITemplates::Label(*body, "ClearStageText", {900.0f, 50.0f}, {0.0f, column.Next(50.0f)}, UiStyle::VALUE_FONT_SIZE);
  popup->_accumulatedTimeText = UITemplates::Label(*body, "AccumulatedTimeText", {600.0f, 72.0f}, {0.0f, column.Next(72.0f)}, 56.0f);
  popup->_maxPatrolTimeDesc = UITemplates::Label(*body, "MaxPatrolTimeDesc", {900.0f, 36.0f}, {0.0f, column.Next(36.0f)}, 28.0f);
  const float rewardsY = column.Next(200.0f);
  engine::GameObject* rewards = Row<engine::HorizontalLayoutGroup>(*body, "NormalRewardsParent", {900.0f, 200.0f}, {0.0f, rewardsY}, 20.0f);
  popup->_normalRewardsParent = rewards->transform();
  popup->_itemDisplayPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  engine::GameObject* none = Box(*body, "NoRewardPanel", {900.0f, 200.0f}, {0.0f, rewardsY}, {1.0f, 1.0f, 1.0f, 0.05f});
  popup->_noRewardPanel = none;
  engine::GameObject* noneOverlay = UITemplates::Element(*body, "NoRewardOverlay", {900.0f, 200.0f}, {0.0f, rewardsY});
  popup->_noRewardOverlay = noneOverlay;
  const float ratesY = column.Next(56.0f);
  popup->_hourlyRewardType1Text = UITemplates::Label(*body, "HourlyRewardType1Text", {400.0f, 60.0f}, {-200.0f, ratesY}, 36.0f);
  popup->_hourlyRewardType2Text = UITemplates::Label(*body, "HourlyRewardType2Text", {400.0f, 60.0f}, {200.0f, ratesY}, 36.0f);
  // Each rate wears the icon of its patrol row's currency, a child of the rate's text so it hides
  // with it: the shipped table's one Normal row pays Ark gold; a second would pay Ark gems.
  const std::pair<engine::Text*, ECurrencyType> rates[] = {{popup->_hourlyRewardType1Text.Get(), ECurrencyType::ArkGold},
                                                           {popup->_hourlyRewardType2Text.Get(), ECurrencyType::ArkGem}};
  // The currency's name stands before its icon, so the rate says what the patrol earns an hour.
  for (const auto& [rate, currency] : rates) {
    // The icon keeps a gap on both sides, off the name and off the figure.
    engine::Image* icon = Picture(*rate->gameObject(), "CurrencyIcon", {64.0f, 64.0f}, {-88.0f, 0.0f});
    icon->SetSprite(ResourceUtility::GetCurrencyIcon(currency));
    icon->SetPreserveAspect(true);
    engine::Text* name = UITemplates::Label(*rate->gameObject(), "CurrencyName", {160.0f, 60.0f}, {-212.0f, 0.0f}, 36.0f);
    name->SetAlignment(engine::TextAlignment::Right);
    name->SetText(LocalizationManager::GetLocalizedText("currency_name_" + engine::EnumToString(currency)));
  }
  engine::Text* claimText = nullptr;
  const float buttonsY = column.Next(120.0f);
  popup->_claimButton = ArkButton(*body, "ClaimButton", {380.0f, 120.0f}, {-220.0f, buttonsY}, "", ARK_START_COLOR, &claimText);
  claimText->SetText(LocalizationManager::GetLocalizedText("claim"));
  popup->_claimButtonText = claimText;
  engine::Text* fastText = nullptr;
  popup->_fastPatrolButton = ArkButton(*body, "FastPatrolButton", {380.0f, 120.0f}, {220.0f, buttonsY}, "", ARK_BUTTON_COLOR, &fastText);
  popup->_fastPatrolButtonText = fastText;
  // The charges and their info button share the row under the fast patrol, the button clear of the frame's rim.
  const float chargesY = column.Next(56.0f);
  popup->_fastPatrolChargesText = UITemplates::Label(*body, "FastPatrolChargesText", {320.0f, 50.0f}, {200.0f, chargesY}, 28.0f);
  popup->_nextChargeTooltipButton = ArkButton(*body, "NextChargeTooltipButton", {56.0f, 56.0f}, {400.0f, chargesY}, "?");
  engine::GameObject* lock = Box(*body, "LockPanel", {1040.0f, 420.0f}, {0.0f, 110.0f}, {0.0f, 0.0f, 0.0f, 0.75f});
  popup->_lockPanel = lock;
  // The membership offer: one gold button that says what VIP gives here, on a clear strip (a
  // second frame round the button read as a box in a box).
  engine::GameObject* vip = Box(*body, "VipBanner", {900.0f, 110.0f}, {0.0f, -430.0f}, engine::Color::Clear());
  popup->_vipBannerButton = ArkButton(*vip, "VipBannerButton", {880.0f, 94.0f}, {},
                                      LocalizationManager::GetLocalizedText("ark_patrol_vip_banner"), ARK_START_COLOR);
  popup->_vipBanner = vip;
  // The next charge's time, over the info button it explains (built last, so it stands over the body).
  popup->_chargeTooltip = WidgetTemplates::DismissTooltip(*body, "ChargeTooltip", {250.0f, -180.0f});
}

void BuildUnitEditPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<ArkUnitEditPopup>();
  UITemplates::Dim(root);
  engine::GameObject* body = Box(root, "PopupBody", {1040.0f, 1800.0f}, {}, ARK_PANEL_COLOR);
  popup->_closeButton = ArkButton(*body, "CloseButton", {90.0f, 90.0f}, {}, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {1040.0f, 1800.0f});
  popup->_unitIcon = Picture(*body, "UnitIcon", {160.0f, 160.0f}, {-400.0f, 760.0f});
  popup->_unitNameText = UITemplates::Label(*body, "UnitNameText", {600.0f, 70.0f}, {0.0f, 800.0f}, 40.0f);
  popup->_rankImage = Picture(*body, "RankImage", {70.0f, 70.0f}, {-100.0f, 720.0f});
  popup->_starProgressImage = Picture(*body, "StarProgressImage", {240.0f, 50.0f}, {100.0f, 720.0f});
  engine::GameObject* groups = Row<engine::VerticalLayoutGroup>(*body, "EquippedSlotContainer", {1000.0f, 820.0f}, {0.0f, 250.0f}, 10.0f);
  popup->_equippedSlotContainer = groups->transform();
  engine::GameObject* inventory = UITemplates::Element(*body, "InventoryBox", {1000.0f, 820.0f}, {0.0f, -460.0f});
  popup->_inventoryBox = inventory->GetComponent<engine::RectTransform>();
  engine::GameObject* arrow = UITemplates::Element(*inventory, "ScrollArrow", {90.0f, 60.0f}, {0.0f, 390.0f});
  popup->_scrollArrow = arrow->GetComponent<engine::RectTransform>();
  popup->_scrollButton = ArkButton(*arrow, "ScrollButton", {90.0f, 60.0f}, {}, "^");
  auto grid = [&inventory](const std::string& name, Vector2 position, Vector2 size) {
    engine::GameObject* go = UITemplates::Element(*inventory, name, size, position);
    auto* layout = go->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {200.0f, 240.0f};
    layout->spacing = {12.0f, 12.0f};
    return go->transform();
  };
  popup->_ownedInventoryContainer = grid("OwnedInventoryContainer", {0.0f, 100.0f}, {1000.0f, 500.0f});
  popup->_notOwnedInventoryContainer = grid("NotOwnedInventoryContainer", {0.0f, -260.0f}, {1000.0f, 250.0f});
  popup->_rankGroupPrefab = engine::Templates::Find(ArkScreenTemplates::RANK_GROUP_PATH);
  popup->_cardSlotPrefab = engine::Templates::Find(ArkScreenTemplates::CARD_SLOT_PATH);
  popup->rankImageList = TopRankMedals();
  for (int32_t i = 0; i <= 4; ++i)
    popup->starProgressImageList.push_back(ResourceUtility::LoadSprite("Sprites/UI/Ark/SelectionStatus" + std::to_string(i)));
}

// ---- the result screen ----

void BuildGameResultUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* screen = root.AddComponent<ArkGameResultUI>();
  engine::GameObject* background = GameResultTemplate::Backdrop(root);
  screen->_backgroundCanvasGroup = background->AddComponent<engine::CanvasGroup>();
  engine::GameObject* panel = Box(root, "ResultPanel", {UiStyle::DIALOG_WIDTH, 1500.0f}, {}, ARK_PANEL_COLOR);
  UITemplates::PopupFrame(panel->GetComponent<engine::Image>())->SetColor(engine::Color::White());
  screen->_resultPanel = panel;
  screen->_resultPanelCanvasGroup = panel->AddComponent<engine::CanvasGroup>();
  // The result's banner, as every result's: gold for a win and red for a loss, on the title band's art.
  engine::GameObject* success = Box(*panel, "SuccessOverlay", UiStyle::RESULT_BANNER_SIZE, {0.0f, 620.0f}, UiStyle::SUCCESS_BANNER_COLOR);
  engine::GameObject* failure = Box(*panel, "FailureOverlay", UiStyle::RESULT_BANNER_SIZE, {0.0f, 620.0f}, UiStyle::FAILURE_BANNER_COLOR);
  for (engine::GameObject* banner : {success, failure}) {
    engine::Image* image = banner->GetComponent<engine::Image>();
    const engine::Color tint = image->color();
    UITemplates::TitleBand(image)->SetColor(tint);
  }
  screen->_successOverlay = success;
  screen->_failureOverlay = failure;
  screen->_resultTitleText = UITemplates::Label(*panel, "ResultTitleText", {800.0f, 100.0f}, {0.0f, 620.0f}, 60.0f);
  screen->_stageNameText = UITemplates::Label(*panel, "StageNameText", {800.0f, 70.0f}, {0.0f, 500.0f}, UiStyle::HEADING_FONT_SIZE);
  screen->_baseHealthText = UITemplates::Label(*panel, "BaseHealthText", {800.0f, 60.0f}, {0.0f, 420.0f}, 36.0f);
  engine::GameObject* items = Row<engine::HorizontalLayoutGroup>(*panel, "ItemScrollContent", {900.0f, 220.0f}, {0.0f, 240.0f}, 20.0f);
  screen->_itemScrollContent = items->transform();
  screen->_itemDisplayPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  // The unit rows run down from under their column heads (the rows' damage and per-second columns).
  UnitWidgetTemplates::BuildUnitStatsHeader(*panel, {0.0f, 95.0f});
  engine::GameObject* stats = Row<engine::VerticalLayoutGroup>(*panel, "UnitStatsScrollContent", {900.0f, 560.0f}, {0.0f, -220.0f}, 8.0f);
  stats->GetComponent<engine::VerticalLayoutGroup>()->childAlignment = engine::Alignment::Top;
  screen->_unitStatsScrollContent = stats->transform();
  screen->_unitStatsDisplayPrefab = engine::Templates::Find(UnitWidgetTemplates::UNIT_STATS_PATH);
  engine::Text* confirmText = nullptr;
  // The foot buttons' labels read at the size of every result's (the stage result's "Continue").
  screen->_confirmButton = UITemplates::TextButton(*panel, "ConfirmButton", {400.0f, 130.0f}, {ArkGameResultUI::FOOT_BUTTON_OFFSET_X, -620.0f},
                                                   ARK_START_COLOR, "", GameResultUI::FOOT_BUTTON_FONT_SIZE, &confirmText);
  screen->_confirmButtonText = confirmText;
  engine::Text* returnText = nullptr;
  screen->_returnButton = UITemplates::TextButton(*panel, "ReturnButton", {400.0f, 130.0f}, {-ArkGameResultUI::FOOT_BUTTON_OFFSET_X, -620.0f},
                                                  ARK_BUTTON_COLOR, "", GameResultUI::FOOT_BUTTON_FONT_SIZE, &returnText);
  screen->_returnButtonText = returnText;
  engine::GameObject* autoRoot = UITemplates::Element(*panel, "AutoModeRoot", {500.0f, 80.0f}, {0.0f, -520.0f});
  engine::GameObject* toggleObject = UITemplates::Element(*autoRoot, "AutoModeToggle", {70.0f, 70.0f}, {-200.0f, 0.0f});
  engine::Image* toggleImage = UITemplates::Fill(*toggleObject, ARK_BOX_COLOR, true);
  auto* toggle = toggleObject->AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(toggleImage);
  toggle->SetGraphic(UITemplates::WithSprite(Picture(*toggleObject, "Checkmark", {50.0f, 50.0f}, {}), UITemplates::CHECKMARK_SPRITE));
  toggle->SetIsOnWithoutNotify(false);
  screen->_autoModeToggle = toggle;
  screen->_autoModeLabel = UITemplates::Label(*autoRoot, "AutoModeLabel", {380.0f, 70.0f}, {50.0f, 0.0f}, 32.0f);
  screen->_autoModeRoot = autoRoot;
}

}  // namespace

std::shared_ptr<engine::AnimatorController> ArkScreenTemplates::IntroController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorParameter trigger;
  trigger.name = "Intro";
  trigger.nameHash = engine::Animator::StringToHash("Intro");
  trigger.type = engine::AnimatorParameterType::Trigger;
  controller->parameters = {trigger};
  engine::AnimationClip idle;
  idle.name = "Idle";
  idle.length = 1.0f;
  idle.loop = true;
  engine::AnimationClip launch;
  launch.name = "Intro";
  launch.length = INTRO_LENGTH;
  launch.loop = false;
  launch.events = {{0.05f, "ShowSkipButton", 0.0f, 0, {}},
                   {0.1f, "PlayRocketLaunchSound", 0.0f, 0, {}},
                   {0.4f, "PlayRocketLoopSound", 0.0f, 0, {}},
                   {INTRO_LENGTH - 0.2f, "StopRocketLoopSound", 0.0f, 0, {}},
                   {INTRO_LENGTH - 0.05f, "OnIntroAnimationComplete", 0.0f, 0, {}}};
  controller->clips = {idle, launch};
  engine::AnimatorState idleState;
  idleState.name = "Idle";
  idleState.nameHash = engine::Animator::StringToHash("Idle");
  idleState.clip = 0;
  engine::AnimatorState introState;
  introState.name = "Intro";
  introState.nameHash = engine::Animator::StringToHash("Intro");
  introState.clip = 1;
  controller->states = {idleState, introState};
  engine::AnimatorTransition start;
  start.from = 0;
  start.to = 1;
  start.conditions = {{trigger.nameHash, engine::AnimatorCondition::Mode::If, 0.0f}};
  controller->transitions = {start};
  controller->defaultState = 0;
  return controller;
}

void ArkScreenTemplates::RegisterAll() {
  WidgetTemplates::RegisterAll();
  UnitWidgetTemplates::RegisterAll();
  StageInfoTemplates::RegisterAll();
  UITemplates::RegisterOnce(ITEM_TILE_PATH, BuildItemTile);
  UITemplates::RegisterOnce(UNIT_SLOT_PATH, BuildUnitSlot);
  UITemplates::RegisterOnce(BAN_SLOT_PATH, BuildBanSlot);
  UITemplates::RegisterOnce(MODULE_ICON_PATH, BuildModuleIcon);
  UITemplates::RegisterOnce(MODULE_SLOT_PATH, BuildModuleSlot);
  UITemplates::RegisterOnce(MODULE_PACKAGE_SLOT_PATH, BuildModulePackageSelectionSlot);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkModuleListPopup>(), BuildModuleListPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkModuleDetailPopup>(), BuildModuleDetailPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkModulePackageListPopup>(), BuildModulePackageListPopup);
  UITemplates::RegisterOnce(CARD_SLOT_PATH, BuildCardSlot);
  UITemplates::RegisterOnce(RANK_GROUP_PATH, BuildRankGroup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkLobbyUI>(), BuildArkLobbyUI);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkRulePanelPopup>(), BuildRulePanelPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkUpgradePopup>(), BuildUpgradePopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkStageInfoPopup>(), BuildStageInfoPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkPatrolUI>(), BuildPatrolUI);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkUnitEditPopup>(), BuildUnitEditPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkGameResultUI>(), BuildGameResultUI);
  UITemplates::RegisterOnce(RANKING_SLOT_PATH, BuildRankingSlot);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkRankingInfoPopup>(), BuildRankingInfoPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ArkRewardListPopup>(), BuildRewardListPopup);
  RegisterGachaTemplates();
}

}  // namespace game
