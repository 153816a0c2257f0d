#include "game/events/kit/ui/LuckyTemplates.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/battle/minions/ui/MinionScreenTemplates.h"
#include "game/events/hub/EventMainUI.h"
#include "game/events/hub/EventPopupTemplates.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/ui/LuckyPassPopup.h"
#include "game/events/kit/ui/LuckyQuestPopup.h"
#include "game/events/kit/ui/LuckyRollProgressRewardItemUI.h"
#include "game/events/kit/ui/LuckyRewardInfoListPopup.h"
#include "game/events/lucky_capsule/ui/LuckyCapsuleRoulettePanel.h"
#include "game/events/lucky_capsule/ui/LuckyCapsuleScreens.h"
#include "game/events/lucky_minion/ui/LuckyMinionBoardPanel.h"
#include "game/events/lucky_minion/ui/LuckyMinionScreens.h"
#include "game/events/lucky_minion/ui/LuckyMinionShowcaseContent.h"
#include "game/events/lucky_roll/ui/LuckyRollRoulettePanel.h"
#include "game/events/lucky_roll/ui/NeedleWobble.h"
#include "game/events/lucky_roll/ui/RouletteCollider.h"
#include "game/events/lucky_roll/ui/LuckyRollScreens.h"
#include "game/events/shop/EventShopTemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/items/HeroFigure.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/RewardCells.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"
#include "game/events/kit/LuckyEventPolicy.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;

const Color LUCKY_PANEL{0.12f, 0.16f, 0.26f, 1.0f};
const Color LUCKY_BOARD{0.08f, 0.10f, 0.18f, 1.0f};
const Color LUCKY_BUTTON{0.25f, 0.45f, 0.75f, 1.0f};
const Color LUCKY_GO{0.90f, 0.55f, 0.20f, 1.0f};
const Color LUCKY_SLOT{0.22f, 0.28f, 0.40f, 1.0f};
const Color LUCKY_GLOW{1.0f, 0.9f, 0.3f, 0.45f};

engine::Button* LuckyButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                            const std::string& caption, Color color = LUCKY_BUTTON, engine::Text** label = nullptr) {
  return UITemplates::TextButton(parent, name, size, position, color, caption, 30.0f, label);
}

// A quest or pass popup's panel: the game's popup frame round an opaque face, its close button in
// the top-right corner clear of the rim. It stands where the event window's panel stands and a
// little larger, so what it covers of the event's panel it covers whole, and the window's tabs
// above stay whole (a popup that shrinks to its rows shrinks about that middle).
struct LuckyPopupBody {
  engine::GameObject* body;
  engine::Button* close;
};
// The middle sits a little under the panel's; a quest list, which shrinks to its few rows, sits
// lower still, so it keeps clear of the spin strip under the panel's doors.
constexpr Vector2 POPUP_BODY_MARGIN{10.0f, 30.0f};
constexpr Vector2 POPUP_BODY_SHIFT{0.0f, -10.0f};
constexpr Vector2 QUEST_POPUP_BODY_SHIFT{0.0f, -45.0f};
// The body keeps to the rows `rows` shows in `list` (a child of it), room for one line at least.
void FitBodyToRows(engine::GameObject& body, engine::GameObject& list, engine::Transform& rows, float spacing) {
  auto* fit = list.AddComponent<FitPanelToShownRows>();
  fit->panel = body.GetComponent<engine::RectTransform>();
  fit->rows = &rows;
  fit->spacing = spacing;
  fit->minHeight = 340.0f;
}

constexpr const char* WINNERS_EMPTY_SPRITE = "Sprites/UI/Common/winners_empty";
// What the winners' panel takes off the foot it was framed with (170 under the column).
constexpr float WINNERS_FOOT_TRIM = 110.0f;

LuckyPopupBody FramedPopupBody(engine::GameObject& root, Vector2 shift = POPUP_BODY_SHIFT) {
  engine::GameObject* body =
      TemplateBlocks::Box(root, "Body", EventMainUI::PANEL_SIZE + POPUP_BODY_MARGIN, EventMainUI::PANEL_CENTRE + shift, LUCKY_PANEL, true);
  UITemplates::PopupFrame(body->GetComponent<engine::Image>());
  return {body, LuckyButton(*body, "CloseButton", {110.0f, 110.0f}, {400.0f, 670.0f}, "X")};
}

// One wheel or capsule slot of `side` units: frame, icon, amount, the skin-box badge and the two
// effects round it.
void BuildSlotItem(engine::GameObject& go, LuckySlotItemUI& item, float side = 110.0f) {
  const float corner = side / 2.0f - 15.0f;
  item._rarityBackground = UITemplates::Fill(go, LUCKY_SLOT, true);
  item._itemButton = go.AddComponent<engine::Button>();
  engine::Image* icon = UITemplates::Fill(*UITemplates::Element(go, "ItemIcon", {70.0f, 70.0f}, {0.0f, 10.0f}), Color::White());
  icon->SetRaycastTarget(false);
  item._itemIcon = icon;
  item._amountText = TemplateBlocks::Caption(go, "AmountText", {side, 30.0f}, {0.0f, 17.0f - side / 2.0f}, 22.0f);
  item._selectionBadge = TemplateBlocks::Hidden(UITemplates::WithSprite(TemplateBlocks::Box(go, "SelectionBadge", {30.0f, 30.0f}, {corner, corner}, LUCKY_GO), UITemplates::DOT_SPRITE));
  engine::Image* box = UITemplates::Fill(*UITemplates::Element(go, "SelectionBoxIcon", {70.0f, 70.0f}), Color::White());
  box->SetRaycastTarget(false);
  item._selectionBoxIcon = box;
  box->gameObject()->SetActive(false);
  item._highlightVFX = TemplateBlocks::Hidden(TemplateBlocks::Box(go, "HighlightVFX", {side + 10.0f, side + 10.0f}, {}, LUCKY_GLOW));
  item._selectionRequiredVFX = TemplateBlocks::Hidden(UITemplates::WithSprite(TemplateBlocks::Box(go, "SelectionRequiredVFX", {side + 6.0f, side + 6.0f}, {}, {1.0f, 0.3f, 0.3f, 0.8f}), UITemplates::GLOW_FRAME_SPRITE));
}

// One milestone of the spin track, PROGRESS_ITEM_SIZE: the spins it needs over its framed reward,
// the reward's amount inside the frame's foot and the line towards the next milestone under it.
constexpr Vector2 PROGRESS_ITEM_SIZE{100.0f, 150.0f};
void BuildProgressItem(engine::GameObject& root, LuckyRollProgressRewardItemUI& item) {
  constexpr Vector2 FRAME_SIZE{100.0f, 100.0f};
  constexpr Vector2 FRAME_AT{0.0f, -20.0f};
  // The whole item takes the tap; only the frame below the count shows the reward's rarity.
  UITemplates::Fill(root, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  item._touchButton = root.AddComponent<engine::Button>();
  engine::Image* frame = UITemplates::Fill(*UITemplates::Element(root, "RarityBackground", FRAME_SIZE, FRAME_AT), LUCKY_SLOT);
  frame->SetRaycastTarget(false);
  item._rarityBackground = frame;
  item._requiredText = TemplateBlocks::Caption(root, "RequiredText", {100.0f, 36.0f}, {0.0f, 54.0f}, 24.0f);
  engine::Image* icon = UITemplates::Fill(*UITemplates::Element(root, "RewardIcon", {46.0f, 46.0f}, {0.0f, -2.0f}), Color::White());
  icon->SetRaycastTarget(false);
  item._rewardIcon = icon;
  item._rewardAmountText = TemplateBlocks::Caption(root, "RewardAmountText", {92.0f, 36.0f}, {0.0f, -49.0f}, 24.0f);
  item._unavailableOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "UnavailableOverlay", FRAME_SIZE, FRAME_AT, {0.0f, 0.0f, 0.0f, 0.35f}));
  item._availableOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "AvailableOverlay", FRAME_SIZE, FRAME_AT, LUCKY_GLOW));
  item._claimedOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "ClaimedOverlay", FRAME_SIZE, FRAME_AT, {0.0f, 0.0f, 0.0f, 0.6f}));
  // The line towards the next milestone, along the item's lower edge.
  engine::GameObject* line = TemplateBlocks::Box(root, "ProgressLine", {90.0f, 4.0f}, {0.0f, -73.0f}, LUCKY_BOARD);
  auto* slider = line->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetInteractable(false);
  item._progressSlider = slider;
}

void BuildProgressItemTemplate(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(PROGRESS_ITEM_SIZE);
  BuildProgressItem(root, *root.AddComponent<LuckyRollProgressRewardItemUI>());
}

std::string SpinCaption(int32_t count) { return LocalizationManager::GetLocalizedTextFormat("lucky_spin_format", count); }

// The two spin buttons with their badges (each in its top-right corner, clear of the caption) and
// their prices in `ticket` under the captions; the kind keeps the badges in its own fields and
// binds their nodes when it is initialised.
struct SpinBadges {
  RedDotComponent* single;
  RedDotComponent* multi;
  engine::Text* singleCost;
  engine::Text* multiCost;
};
SpinBadges BuildSpinButtons(engine::GameObject& root, LuckySpinPanel& panel, float y, ECurrencyType ticket) {
  engine::Button* spin = LuckyTemplates::SpinButtonFace(LuckyButton(root, "SpinButton", {300.0f, 120.0f}, {-180.0f, y}, SpinCaption(1), LUCKY_GO));
  panel._spinButton = spin;
  panel._spinButtonImage = spin->gameObject()->GetComponent<engine::Image>();
  engine::Button* multi = LuckyTemplates::SpinButtonFace(
      LuckyButton(root, "MultiSpinButton", {300.0f, 120.0f}, {180.0f, y}, SpinCaption(panel._multiSpinCount), LUCKY_GO));
  panel._multiSpinButton = multi;
  panel._multiSpinButtonImage = multi->gameObject()->GetComponent<engine::Image>();
  // The season's spins read after their caption, not as a bare figure over the buttons.
  panel._totalSpinCountText =
      UITemplates::CaptionedFigure(root, "TotalSpinCount", "lucky_total_spins_label", {460.0f, 50.0f}, {0.0f, y + 100.0f}, 32.0f, 0.6f);
  panel._totalSpinCountText->SetText("0");
  return {UITemplates::SizedBadge(*spin->gameObject(), EventMainUI::BADGE_SIZE),
          UITemplates::SizedBadge(*multi->gameObject(), EventMainUI::BADGE_SIZE),
          LuckyTemplates::SpinCost(*spin, ticket, LuckySpinPanel::SingleSpinCost),
          LuckyTemplates::SpinCost(*multi, ticket, panel._multiSpinCount)};
}

void BuildRoulettePanel(engine::GameObject& root, LuckyEventPanel& host, ECurrencyType ticket) {
  engine::GameObject* area = UITemplates::Element(root, "LuckyRollRoulettePanel", {1000.0f, 900.0f}, {0.0f, -250.0f});
  auto* panel = area->AddComponent<LuckyRollRoulettePanel>();
  engine::GameObject* board = TemplateBlocks::Box(*area, "RouletteBoard", {640.0f, 640.0f}, {0.0f, 120.0f}, LUCKY_BOARD);
  auto* view = board->AddComponent<RouletteBoardView>();
  engine::GameObject* wheel = UITemplates::Element(*board, "Wheel", {600.0f, 600.0f});
  view->wheel = wheel->transform();
  constexpr float radius = 220.0f, WHEEL_SLOT_SIDE = 150.0f;
  const float step = 360.0f / static_cast<float>(LuckyTemplates::WheelSlots);
  for (int i = 0; i < LuckyTemplates::WheelSlots; ++i) {
    // Entry i sits under the pointer (at the top) once the wheel is turned by i × 45 degrees, so
    // it is laid out i × 45 degrees clockwise from the top.
    const float rad = (90.0f - step * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
    // Each slot a named tile: its reward's name over its amount, the icon above, as wide as the
    // ring leaves room between neighbours.
    engine::GameObject* slot = UITemplates::Element(*wheel, "Slot_" + std::to_string(i), {WHEEL_SLOT_SIDE, WHEEL_SLOT_SIDE},
                                                    {radius * std::cos(rad), radius * std::sin(rad)});
    auto* item = slot->AddComponent<LuckyRollSlotItemUI>();
    BuildSlotItem(*slot, *item, WHEEL_SLOT_SIDE);
    RewardCells::NamedTileFace(*slot, item->_itemIcon.Get(), item->_amountText.Get(), 70.0f);
    panel->_slotItems.emplace_back(item);
    const float pinRad = (90.0f - step * (static_cast<float>(i) + 0.5f)) * std::numbers::pi_v<float> / 180.0f;
    engine::GameObject* pin = TemplateBlocks::Box(*wheel, "Pin_" + std::to_string(i), {14.0f, 14.0f},
                                                  {285.0f * std::cos(pinRad), 285.0f * std::sin(pinRad)}, Color::White());
    pin->SetTag(NeedleWobble::PIN_TAG);
    pin->AddComponent<RouletteCollider>()->radius = 7.0f;
  }
  engine::GameObject* pointerRoot = UITemplates::Element(*board, "PointerRoot", {60.0f, 80.0f}, {0.0f, 320.0f});
  view->pointerRoot = pointerRoot->transform();
  // The needle turns inside the pointer root, which the pin jolt turns; its trigger area is round
  // its tip, where the pins pass.
  engine::GameObject* needle = UITemplates::Element(*pointerRoot, "Needle", {60.0f, 80.0f});
  view->pointer = UITemplates::WithSprite(TemplateBlocks::Box(*needle, "Pointer", {40.0f, 60.0f}, {}, LUCKY_GO), UITemplates::POINTER_SPRITE);
  auto* needleArea = needle->AddComponent<RouletteCollider>();
  needleArea->isTrigger = true;
  needleArea->radius = 30.0f;
  needleArea->center = {0.0f, -30.0f};
  needleArea->callbackTarget = engine::Ref<engine::Object>(needle->AddComponent<NeedleWobble>());
  auto* controller = board->AddComponent<RouletteController>();
  controller->_pinHitEffect = TemplateBlocks::Hidden(TemplateBlocks::Box(*board, "PinHitEffect", {80.0f, 30.0f}, {0.0f, 280.0f}, LUCKY_GLOW));
  controller->_rewardHighlightEffect = TemplateBlocks::Hidden(TemplateBlocks::Box(*board, "RewardHighlight", {140.0f, 140.0f}, {0.0f, 220.0f}, LUCKY_GLOW));
  panel->_rouletteController = controller;
  panel->_rouletteBoardView = view;
  const SpinBadges badges = BuildSpinButtons(*area, *panel, -330.0f, ticket);
  panel->spinButtonRedDot = badges.single;
  panel->multiSpinButtonRedDot = badges.multi;
  host._spinPanel = panel;
}

void BuildBoardPanel(engine::GameObject& root, LuckyEventPanel& host) {
  engine::GameObject* area = UITemplates::Element(root, "LuckyMinionBoardPanel", {1000.0f, 900.0f}, {0.0f, -250.0f});
  auto* panel = area->AddComponent<LuckyMinionBoardPanel>();
  TemplateBlocks::Box(*area, "Board", {990.0f, 540.0f}, {0.0f, 160.0f}, LUCKY_BOARD);
  // One slot per reward of the shipped table: eight around the edge of a 3 × 3 grid, in board
  // order (clockwise from the top left), the featured minion in the middle cell.
  const int cells[LuckyTemplates::BoardSlots][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  for (int i = 0; i < LuckyTemplates::BoardSlots; ++i) {
    const Vector2 at{-320.0f + 320.0f * static_cast<float>(cells[i][0]), 330.0f - 170.0f * static_cast<float>(cells[i][1])};
    engine::GameObject* go = UITemplates::Element(*area, "BoardSlot_" + std::to_string(i), {300.0f, 150.0f}, at);
    auto* slot = go->AddComponent<LuckyMinionBoardSlotUI>();
    slot->_backgroundImage = UITemplates::Fill(*go, LUCKY_SLOT, true);
    slot->_slotButton = go->AddComponent<engine::Button>();
    // The icon and the amount side by side on top, the name under them.
    engine::Image* icon = UITemplates::Fill(*UITemplates::Element(*go, "IconImage", {60.0f, 60.0f}, {-70.0f, 34.0f}), Color::White());
    icon->SetRaycastTarget(false);
    icon->gameObject()->SetActive(false);  // shown by the slot's set-up once it has an icon
    slot->_iconImage = icon;
    slot->_amountText = TemplateBlocks::Caption(*go, "AmountText", {160.0f, 44.0f}, {45.0f, 34.0f}, 24.0f);
    slot->_nameText = TemplateBlocks::Caption(*go, "NameText", {290.0f, 60.0f}, {0.0f, -36.0f}, 16.0f);
    slot->_highlightEffect = TemplateBlocks::Hidden(TemplateBlocks::Box(*go, "HighlightEffect", {306.0f, 156.0f}, {}, LUCKY_GLOW));
    slot->_rewardVFX = TemplateBlocks::Hidden(TemplateBlocks::Box(*go, "RewardVFX", {320.0f, 170.0f}, {}, {1.0f, 1.0f, 1.0f, 0.4f}));
    panel->_boardSlots.emplace_back(slot);
  }
  // The featured minion inside the ring of slots.
  auto* preview = UITemplates::Element(*area, "MinionPreview", {300.0f, 150.0f}, {0.0f, 160.0f})->AddComponent<MinionPreview>();
  preview->_prefabRegistry = MinionScreenTemplates::PreviewRegistry();
  panel->_minionPreview = preview;
  const SpinBadges badges = BuildSpinButtons(*area, *panel, -330.0f, ECurrencyType::LuckyMinionCurrency);
  panel->_spinButtonRedDot = badges.single;
  panel->_multiSpinButtonRedDot = badges.multi;
  panel->_spinCostText = badges.singleCost;
  panel->_multiSpinCostText = badges.multiCost;
  // The board's own skip switch, across from the event panel's under the spin buttons.
  panel->_skipAnimationToggle = LuckyTemplates::SkipToggleLayout(*area, {250.0f, -440.0f});
  host._spinPanel = panel;
}

void BuildCapsulePanel(engine::GameObject& root, LuckyEventPanel& host) {
  engine::GameObject* area = UITemplates::Element(root, "LuckyCapsuleRoulettePanel", {1000.0f, 900.0f}, {0.0f, -250.0f});
  auto* panel = area->AddComponent<LuckyCapsuleRoulettePanel>();
  engine::GameObject* machine = TemplateBlocks::Box(*area, "Dispenser", {360.0f, 420.0f}, {0.0f, 170.0f}, LUCKY_BOARD);
  auto* animator = machine->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(LuckyTemplates::DispenserController());
  animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
  auto* dispenser = machine->AddComponent<LuckyCapsuleDispenser>();
  dispenser->_animator = animator;
  panel->_dispenser = dispenser;
  for (int i = 0; i < LuckyTemplates::CapsuleSlots; ++i) {
    const float x = (i % 2 == 0 ? -360.0f : 360.0f);
    const float y = 320.0f - 130.0f * static_cast<float>(i / 2);
    engine::GameObject* go = UITemplates::Element(*area, "CapsuleSlot_" + std::to_string(i), {110.0f, 110.0f}, {x, y});
    auto* item = go->AddComponent<LuckyCapsuleSlotItemUI>();
    BuildSlotItem(*go, *item);
    panel->_slotItems.emplace_back(item);
  }
  const SpinBadges badges = BuildSpinButtons(*area, *panel, -330.0f, ECurrencyType::LuckyCapsuleCurrency);
  panel->_spinRedDot = badges.single;
  panel->_multiSpinRedDot = badges.multi;
  panel->_singleLeverTransform = TemplateBlocks::Box(*area, "SingleLever", {40.0f, 120.0f}, {-380.0f, -200.0f}, LUCKY_GO)->transform();
  panel->_multiLeverTransform = TemplateBlocks::Box(*area, "MultiLever", {40.0f, 120.0f}, {380.0f, -200.0f}, LUCKY_GO)->transform();
  panel->_spinRedDotParent = panel->_spinButton->gameObject();
  panel->_multiSpinRedDotParent = panel->_multiSpinButton->gameObject();
  host._spinPanel = panel;
}

// The lucky roll's skin preview inside the guaranteed area: the count on the upper line and the
// skin's name on the lower, then, between them and the details button, the hero figure (an
// animator below the figure widget) with the weapon's picture at its hands, and the unit skin's
// picture in its container in the figure's place. The first instance shows and hides the
// container, the second the picture itself; both start hidden, as the figure is shown first.
void BuildSkinPreview(engine::GameObject& guaranteed, LuckyRollEventPanel& panel, bool hidePicture) {
  constexpr Vector2 FIGURE_SIZE{110.0f, 110.0f}, FIGURE_AT{125.0f, 0.0f};
  if (auto* rect = panel._guaranteedSpinsRemainingText->GetComponent<engine::RectTransform>()) {
    rect->SetSizeDelta({520.0f, 46.0f});
    rect->SetAnchoredPosition({-190.0f, 22.0f});
  }
  panel._guaranteedSkinNameText = TemplateBlocks::Caption(guaranteed, "GuaranteedSkinNameText", {520.0f, 36.0f}, {-190.0f, -26.0f}, 22.0f);
  engine::GameObject* figure = UITemplates::Element(guaranteed, "GuaranteedHeroSkinDisplay", FIGURE_SIZE, FIGURE_AT);
  HeroFigure::Dress(*UITemplates::Element(*figure, "HeroFigure", FIGURE_SIZE));
  panel._guaranteedHeroSkinDisplay = figure->AddComponent<UIHeroSkinDisplay>();
  engine::GameObject* unitRoot = UITemplates::Element(guaranteed, "GuaranteedUnitSkinRoot", FIGURE_SIZE, FIGURE_AT);
  panel._guaranteedUnitSkinRoot = unitRoot;
  engine::Image* unit = UITemplates::Fill(*UITemplates::Element(*unitRoot, "GuaranteedUnitSkinDisplay", FIGURE_SIZE), Color::White());
  unit->SetRaycastTarget(false);
  panel._guaranteedUnitSkinDisplay = unit;
  (hidePicture ? unit->gameObject() : unitRoot)->SetActive(false);
  engine::Image* weapon =
      UITemplates::Fill(*UITemplates::Element(guaranteed, "GuaranteedWeaponSkinImage", {50.0f, 50.0f}, {185.0f, -25.0f}), Color::White());
  weapon->SetRaycastTarget(false);
  weapon->SetEnabled(false);
  panel._guaranteedWeaponSkinImage = weapon;
}

template <class Panel>
void BuildEventPanel(engine::GameObject& root, const char* titleKey, void (*spinArea)(engine::GameObject&, LuckyEventPanel&)) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* panel = root.AddComponent<Panel>();
  EventPopupTemplates::PanelHeaderArt(root, panel->DefaultKind());
  // The bands from the top: title, season's end, the currency bar, buttons, the milestone track
  // (each milestone's spins over its framed reward), the guaranteed reward, then the notice strip
  // over the spin area.
  constexpr float TITLE_Y = 716.0f, TIMER_Y = 668.0f, CURRENCY_Y = 612.0f, BUTTONS_Y = 531.0f, BUTTONS_HEIGHT = 66.0f,
                  TRACK_Y = 420.0f, GUARANTEED_Y = 293.0f, TOUCH_Y = 250.0f, NOTICE_Y = 200.0f;
  TemplateBlocks::Box(root, "Background", {1000.0f, 1500.0f}, {}, LUCKY_PANEL);
  panel->_titleText =
      TemplateBlocks::Caption(root, "TitleText", {600.0f, 60.0f}, {0.0f, TITLE_Y}, 40.0f, LocalizationManager::GetLocalizedText(titleKey));
  panel->_remainingTimeText = UITemplates::CaptionedFigure(root, "RemainingTime", "timer_ends_in_caption", {600.0f, 50.0f}, {0.0f, TIMER_Y}, 30.0f, 0.4f);
  // The bar binds its own currencies, gems and the event's tickets; the panel never drives it.
  panel->_topCurrencyBox =
      WidgetTemplates::CurrencyBar(root, {0.0f, CURRENCY_Y}, {ECurrencyType::Gem, LuckyEventPolicy::For(panel->DefaultKind()).ticket});
  const struct {
    const char* name;
    const char* caption;  // its text key
    engine::Ref<engine::Button> LuckyEventPanel::*field;
  } allButtons[] = {{"ShopButton", "lucky_shop_button", &LuckyEventPanel::_shopButton},
                    {"QuestButton", "lucky_quest_button", &LuckyEventPanel::_questButton},
                    {"PassButton", "lucky_pass_button", &LuckyEventPanel::_passButton},
                    {"ExchangeButton", "lucky_exchange_button", &LuckyEventPanel::_exchangeButton},
                    {"RewardInfoButton", "lucky_winners_button", &LuckyEventPanel::_rewardInfoButton}};
  // The capsule has no quests and no pass: its row has no doors for them.
  constexpr bool hasQuestsAndPass = !std::is_same_v<Panel, LuckyCapsuleEventPanel>;
  std::vector<const std::remove_reference_t<decltype(allButtons[0])>*> buttons;
  for (const auto& button : allButtons)
    if (hasQuestsAndPass || (button.field != &LuckyEventPanel::_questButton && button.field != &LuckyEventPanel::_passButton))
      buttons.push_back(&button);
  // The worded doors share the row, wide enough that a door's badge stays off its word; the help
  // door stands left of the title.
  for (size_t i = 0; i < buttons.size(); ++i) {
    const LuckyTemplates::DoorPlace place = LuckyTemplates::DoorRowPlace(i, buttons.size(), LuckyTemplates::NO_HELP_DOOR);
    panel->*(buttons[i]->field) = LuckyButton(root, buttons[i]->name, {place.width, BUTTONS_HEIGHT}, {place.x, BUTTONS_Y},
                                              LocalizationManager::GetLocalizedText(buttons[i]->caption));
    // Each door's badge in the event window's one dot size.
    UITemplates::SizedBadge(*(panel->*(buttons[i]->field))->gameObject(), EventMainUI::BADGE_SIZE);
  }
  panel->_tutorialButton = LuckyButton(root, "TutorialButton", {70.0f, 70.0f}, {-440.0f, TITLE_Y - 14.0f}, "?");
  // The season's spins stand at the track's head, under a caption at the milestones' count line.
  TemplateBlocks::Caption(root, "ProgressCaption", {130.0f, 36.0f}, {-430.0f, TRACK_Y + 48.0f}, 24.0f,
                          LocalizationManager::GetLocalizedText("lucky_progress_spins_label"));
  panel->_progressText = TemplateBlocks::Caption(root, "ProgressText", {120.0f, 50.0f}, {-430.0f, TRACK_Y - 20.0f}, 30.0f, "0");
  // Under the count, the fill from the last milestone reached towards the next one.
  engine::GameObject* sliderGo = TemplateBlocks::Box(root, "ProgressSlider", {120.0f, 10.0f}, {-430.0f, TRACK_Y - 60.0f}, LUCKY_SLOT);
  auto* slider = sliderGo->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(1.0f);
  slider->SetInteractable(false);
  panel->_progressSlider = slider;
  engine::ScrollRect* trackScroll = nullptr;
  panel->_progressRewardContainer = LuckyTemplates::ProgressTrackLayout(root, {560.0f, PROGRESS_ITEM_SIZE.y}, {-60.0f, TRACK_Y}, trackScroll);
  panel->_progressScrollRect = trackScroll;
  panel->_progressRewardItemPrefab = engine::Templates::Find(LuckyTemplates::PROGRESS_ITEM_PATH);
  engine::GameObject* last = UITemplates::Element(root, "LastProgressRewardItem", PROGRESS_ITEM_SIZE, {270.0f, TRACK_Y});
  auto* lastItem = last->AddComponent<LuckyRollProgressRewardItemUI>();
  BuildProgressItem(*last, *lastItem);
  panel->_lastProgressRewardItem = lastItem;
  panel->_claimAllProgressButton = LuckyButton(root, "ClaimAllProgressButton", {160.0f, 80.0f}, {410.0f, TRACK_Y - 20.0f},
                                                LocalizationManager::GetLocalizedText("lucky_progress_claim_all"));
  engine::GameObject* guaranteed = UITemplates::Element(root, "GuaranteedRewardRoot", {900.0f, 110.0f}, {0.0f, GUARANTEED_Y});
  panel->_guaranteedRewardRoot = guaranteed;
  panel->_guaranteedSpinsRemainingText =
      TemplateBlocks::Caption(*guaranteed, "GuaranteedSpinsRemainingText", {600.0f, 50.0f}, {-150.0f, 0.0f}, 28.0f);
  if constexpr (std::is_base_of_v<LuckyRollEventPanel, Panel>)
    BuildSkinPreview(*guaranteed, *panel, std::is_base_of_v<LuckyRoll2EventPanel, Panel>);
  if constexpr (std::is_base_of_v<LuckyMinionEventPanel, Panel>) {
    // The target minion's figure beside the guaranteed area.
    engine::GameObject* showcase = UITemplates::Element(root, "LuckyMinionShowcase", {120.0f, 120.0f}, {-400.0f, GUARANTEED_Y});
    auto* figure = showcase->AddComponent<MinionPreview>();
    figure->_prefabRegistry = MinionScreenTemplates::PreviewRegistry();
    showcase->AddComponent<LuckyMinionShowcaseContent>()->_minionPreview = figure;
    // Right of the figure: the count on the upper line, the minion's icon and name on the lower.
    if (auto* rect = panel->_guaranteedSpinsRemainingText->template GetComponent<engine::RectTransform>()) {
      rect->SetSizeDelta({550.0f, 50.0f});
      rect->SetAnchoredPosition({-60.0f, 22.0f});
    }
    panel->_guaranteedMinionIcon =
        UITemplates::Fill(*UITemplates::Element(*guaranteed, "GuaranteedMinionIcon", {50.0f, 50.0f}, {-280.0f, -28.0f}), Color::White());
    panel->_guaranteedMinionNameText = TemplateBlocks::Caption(*guaranteed, "GuaranteedMinionNameText", {420.0f, 40.0f}, {-40.0f, -28.0f}, 24.0f);
  }
  panel->_guaranteedCenterButton = LuckyButton(root, "GuaranteedCenterButton", {160.0f, 100.0f}, {300.0f, GUARANTEED_Y},
                                                LocalizationManager::GetLocalizedText("lucky_guaranteed_details"));
  panel->_touchToClaimObject = TemplateBlocks::Hidden(TemplateBlocks::Caption(root, "TouchToClaim", {400.0f, 40.0f}, {0.0f, TOUCH_Y}, 26.0f,
                                                                                       LocalizationManager::GetLocalizedText("lucky_touch_to_claim"))->gameObject());
  panel->_fingerIndicator = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "FingerIndicator", {40.0f, 40.0f}, {380.0f, TOUCH_Y}, LUCKY_GO));
  // The capsule's tab has no claim highlight: its machine's request for one shows nothing more.
  if constexpr (!std::is_same_v<Panel, LuckyCapsuleEventPanel>)
    panel->_guaranteedClaimVFX = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "GuaranteedClaimVFX", {180.0f, 120.0f}, {300.0f, GUARANTEED_Y}, LUCKY_GLOW));
  engine::GameObject* notice = UITemplates::Element(root, "NoticeStrip", {900.0f, 60.0f}, {0.0f, NOTICE_Y});
  panel->_rewardNoticeText1 = TemplateBlocks::Caption(*notice, "RewardNoticeText1", {880.0f, 50.0f}, {0.0f, 0.0f}, 24.0f);
  panel->_rewardNoticeText2 = TemplateBlocks::Caption(*notice, "RewardNoticeText2", {880.0f, 50.0f}, {0.0f, -LuckyEventPanel::NoticeOffset}, 24.0f);
  panel->_skipAnimationToggle = LuckyTemplates::SkipToggleLayout(root, {-420.0f, -690.0f});
  spinArea(root, *panel);
}

template <class Popup>
void BuildPackagePopup(engine::GameObject& root, const char* name, const char* slotPath) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  LuckyTemplates::PackagePopupLayout(root, *root.AddComponent<Popup>(), slotPath);
}

template <class Slot>
void BuildPackageSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 160.0f});
  engine::Image* background = TemplateBlocks::AsRowPlate(UITemplates::Fill(root, LUCKY_SLOT));
  auto* slot = root.AddComponent<Slot>();
  slot->_bgImg = background;
  LuckyTemplates::PackageSlotLayout(root, *slot);
}

template <class Popup>
void BuildTutorialPopup(engine::GameObject& root, const char* name) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  LuckyTemplates::TutorialPopupLayout(root, *root.AddComponent<Popup>());
}

template <class Popup>
void BuildWinnersPopup(engine::GameObject& root, const char* name) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  LuckyTemplates::WinnersPopupLayout(root, *root.AddComponent<Popup>(),
                                     [](engine::GameObject& row) { return row.AddComponent<LuckyRollRewardInfo>(); });
}

template <class Row>
void BuildQuestRow(engine::GameObject& root) {
  // A clear margin over and under the reward tiles inside the row's rim.
  constexpr float ROW_HEIGHT = WidgetTemplates::QUEST_REWARD_ROW_HEIGHT + 2.0f * UiStyle::LINE_GAP;
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, ROW_HEIGHT});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, LUCKY_SLOT));
  auto* row = root.AddComponent<Row>();
  // The quest's name over its count on the left, its two reward tiles in the middle, large
  // enough that each names its reward over its amount inside its frame with its icon above, and
  // the claim button on the right.
  row->_titleText = TemplateBlocks::Caption(root, "TitleText", {390.0f, 50.0f}, {-245.0f, 32.0f}, 28.0f);
  row->_progressText = TemplateBlocks::Caption(root, "ProgressText", {390.0f, 40.0f}, {-245.0f, -32.0f}, 24.0f);
  row->_rewardItemDisplay = WidgetTemplates::QuestRewardTile(root, "RewardItemDisplay", {0.0f, 0.0f});
  row->_rewardXPDisplay = WidgetTemplates::QuestRewardTile(root, "RewardXPDisplay", {150.0f, 0.0f});
  engine::Text* label = nullptr;
  row->_claimButton = LuckyButton(root, "ClaimButton", {200.0f, 100.0f}, {330.0f, 0.0f}, "", LUCKY_GO, &label);
  row->_buttonText = label;
  row->_claimedBadge = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "ClaimedBadge", {900.0f, ROW_HEIGHT}, {}, {0.0f, 0.0f, 0.0f, 0.4f}));
}

template <class Popup>
void BuildQuestPopup(engine::GameObject& root, const char* name, const char* rowPath) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<Popup>();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  popup->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  const LuckyPopupBody framed = FramedPopupBody(root, QUEST_POPUP_BODY_SHIFT);
  engine::GameObject* body = framed.body;
  popup->_closeButton = framed.close;
  popup->_titleText = TemplateBlocks::Caption(*body, "TitleText", {600.0f, 70.0f}, {0.0f, 670.0f}, UiStyle::TITLE_FONT_SIZE);
  engine::ScrollRect* scroll = nullptr;
  popup->_contentRoot = EventShopTemplates::ScrollList(*body, "QuestList", {900.0f, 1300.0f}, {0.0f, -40.0f}, &scroll, 10.0f)->transform();
  popup->_scrollRect = scroll;
  popup->_itemTemplate = engine::Templates::Find(rowPath);
}

// A reward cell's face: rarity frame, icon, the reward's name over its amount and the tap area
// (the free reward in a row, the premium cell on its own), the whole tile the face's parent.
struct PassCellFace {
  engine::Image* frame;
  engine::Image* icon;
  engine::Text* amount;
  engine::Button* button;
};
constexpr float PASS_ROW_HEIGHT = 208.0f;
// A pass tile keeps the style sheet's margin from its row's plate, inside the plate's lit rim.
constexpr float PASS_ROW_RIM = 6.0f;
constexpr Vector2 PASS_TILE{150.0f, PASS_ROW_HEIGHT - 2.0f * (UiStyle::TILE_ROW_MARGIN + PASS_ROW_RIM)};
// The covers of a cell (claimable, claimed, locked, out of reach) reach a little past its frame.
constexpr Vector2 PASS_COVER{PASS_TILE.x + 10.0f, PASS_TILE.y};
PassCellFace BuildPassCellFace(engine::GameObject& parent, const std::string& prefix) {
  PassCellFace face{};
  if (auto* rect = parent.GetComponent<engine::RectTransform>()) rect->SetSizeDelta(PASS_TILE);
  face.frame = UITemplates::Fill(*UITemplates::Element(parent, prefix + "RarityBackground", PASS_TILE), LUCKY_SLOT);
  face.icon = UITemplates::Fill(*UITemplates::Element(parent, prefix + "Icon", {90.0f, 90.0f}, {0.0f, 24.0f}), Color::White());
  face.amount = TemplateBlocks::Caption(parent, prefix + "AmountText", {PASS_TILE.x - 12.0f, 40.0f}, {0.0f, -31.0f}, 24.0f);
  face.button = LuckyButton(parent, prefix + "Button", PASS_TILE, {}, "", {1.0f, 1.0f, 1.0f, 0.0f});
  // Stacked from the frame's foot: the amount inside the rim, the name over it, the icon above.
  RewardCells::NamedTileFace(parent, face.icon, face.amount, 90.0f);
  return face;
}

template <class Cell>
void BuildPassCell(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(PASS_TILE);
  LuckyTemplates::PassCellLayout(root, *root.AddComponent<Cell>());
}

template <class Row>
void BuildPassRow(engine::GameObject& root, const char* cellPath) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, PASS_ROW_HEIGHT});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, LUCKY_SLOT));
  LuckyTemplates::PassRowLayout(root, *root.AddComponent<Row>(), cellPath);
}

template <class Popup>
void BuildPassPopup(engine::GameObject& root, const char* name, const char* titleKey,
                    const char* rowPath = LuckyTemplates::PASS_ROW_PATH) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  LuckyTemplates::PassPopupLayout(root, *root.AddComponent<Popup>(), rowPath, titleKey);
}

}  // namespace

void LuckyTemplates::PassCellLayout(engine::GameObject& root, LuckyRollPassRewardItemUI& target) {
  LuckyRollPassRewardItemUI* cell = &target;
  const PassCellFace face = BuildPassCellFace(root, "Reward");
  cell->_itemRarityBackground = face.frame;
  cell->_rewardIcon = face.icon;
  cell->_rewardAmountText = face.amount;
  cell->_rewardButton = face.button;
  cell->_claimableOverlay = TemplateBlocks::Hidden(UITemplates::WithSprite(TemplateBlocks::Box(root, "ClaimableOverlay", PASS_COVER, {}, LUCKY_GLOW), UITemplates::GLOW_FRAME_SPRITE));
  cell->_claimedOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "ClaimedOverlay", PASS_COVER, {}, {0.0f, 0.0f, 0.0f, 0.5f}));
  // A premium reward not bought yet stays readable under a light veil, a padlock in its corner.
  engine::GameObject* locked = TemplateBlocks::Box(root, "LockedOverlay", PASS_COVER, {}, {0.1f, 0.1f, 0.15f, 0.45f});
  UITemplates::WithSprite(UITemplates::Fill(*UITemplates::Element(*locked, "LockIcon", {52.0f, 52.0f}, {PASS_COVER.x / 2.0f - 34.0f, PASS_COVER.y / 2.0f - 34.0f}), Color::White()),
                          UITemplates::LOCK_SPRITE);
  cell->_lockedOverlay = TemplateBlocks::Hidden(locked);
  cell->_unavailableOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "UnavailableOverlay", PASS_COVER, {}, {0.0f, 0.0f, 0.0f, 0.3f}));
}

void LuckyTemplates::PassRowLayout(engine::GameObject& root, LuckyRollPassItemUI& target, const char* cellPath) {
  LuckyRollPassItemUI* row = &target;
  // A row is as high as its named reward tiles need, whoever sized it first.
  if (auto* rect = root.GetComponent<engine::RectTransform>()) rect->SetSizeDelta({rect->sizeDelta().x, PASS_ROW_HEIGHT});
  constexpr float HALF = PASS_ROW_HEIGHT / 2.0f;
  // The XP gauge runs down the row's left edge and the row's XP reads beside it, not over it.
  constexpr float GAUGE_X = -415.0f;
  row->_topGaugeBackground = TemplateBlocks::Box(root, "TopGaugeBackground", {16.0f, HALF}, {GAUGE_X, HALF / 2.0f}, LUCKY_BOARD);
  row->_topGaugeFill = TemplateBlocks::Box(root, "TopGaugeFill", {12.0f, HALF}, {GAUGE_X, HALF / 2.0f}, LUCKY_GO);
  row->_bottomGaugeBackground = TemplateBlocks::Box(root, "BottomGaugeBackground", {16.0f, HALF}, {GAUGE_X, -HALF / 2.0f}, LUCKY_BOARD);
  row->_bottomGaugeFill = TemplateBlocks::Box(root, "BottomGaugeFill", {12.0f, HALF}, {GAUGE_X, -HALF / 2.0f}, LUCKY_GO);
  row->_levelText = TemplateBlocks::Caption(root, "LevelText", {120.0f, 60.0f}, {-355.0f, 0.0f}, 30.0f);
  engine::GameObject* first = UITemplates::Element(root, "FirstReward", PASS_TILE, {-120.0f, 0.0f});
  const PassCellFace face = BuildPassCellFace(*first, "FirstReward");
  row->_firstRewardRarityBackground = face.frame;
  row->_firstRewardIcon = face.icon;
  row->_firstRewardAmountText = face.amount;
  row->_firstRewardButton = face.button;
  row->_firstRewardClaimableOverlay = TemplateBlocks::Hidden(UITemplates::WithSprite(TemplateBlocks::Box(*first, "ClaimableOverlay", PASS_COVER, {}, LUCKY_GLOW), UITemplates::GLOW_FRAME_SPRITE));
  row->_firstRewardClaimedOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(*first, "ClaimedOverlay", PASS_COVER, {}, {0.0f, 0.0f, 0.0f, 0.5f}));
  row->_secondRewardContainer = UITemplates::Element(root, "SecondRewardContainer", {240.0f, PASS_TILE.y}, {200.0f, 0.0f})->transform();
  row->_rewardItemPrefab = cellPath;
  row->_levelNotReachedOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "LevelNotReachedOverlay", {900.0f, PASS_ROW_HEIGHT}, {}, {0.0f, 0.0f, 0.0f, 0.3f}));
}

void LuckyTemplates::PassPopupLayout(engine::GameObject& root, LuckyPassPopup& target, const char* rowPath, const char* titleKey) {
  LuckyPassPopup* popup = &target;
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  popup->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  const LuckyPopupBody framed = FramedPopupBody(root);
  engine::GameObject* body = framed.body;
  popup->_closeButton = framed.close;
  if (titleKey != nullptr)
    TemplateBlocks::Caption(*body, "TitleText", {640.0f, 70.0f}, {0.0f, 670.0f}, 42.0f, LocalizationManager::GetLocalizedText(titleKey));
  // The pass level is a bare figure; it reads after its caption. Beside it the XP towards the next
  // level is one gauge: its bar, and on it the XP after its caption, the season's end under them.
  popup->_currentLevelText = UITemplates::CaptionedFigure(*body, "CurrentLevel", "lucky_pass_level_label", {250.0f, 70.0f},
                                                          {-330.0f, 600.0f}, 42.0f, 0.66f);
  constexpr Vector2 PROGRESS_BAR_SIZE{480.0f, 56.0f};
  engine::GameObject* sliderGo = TemplateBlocks::Box(*body, "ProgressSlider", PROGRESS_BAR_SIZE, {80.0f, 600.0f}, LUCKY_SLOT);
  auto* slider = sliderGo->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(1.0f);
  popup->_progressSlider = slider;
  popup->_progressText = UITemplates::CaptionedFigure(*sliderGo, "Progress", "lucky_pass_xp_column",
                                                      {PROGRESS_BAR_SIZE.x - 40.0f, PROGRESS_BAR_SIZE.y - 6.0f}, {}, 30.0f, 0.45f);
  // Wide enough for a countdown of days, hours and minutes in Korean at a readable size.
  popup->_remainingTimeText = UITemplates::CaptionedFigure(*body, "RemainingTime", "timer_ends_in_caption",
                                                           {700.0f, 40.0f}, {0.0f, 540.0f}, 26.0f, 0.4f);
  // What each column of the rows holds: the XP a level needs, its free reward, its premium one.
  // The XP caption is as narrow as its column, so it stays inside the frame's rim.
  const struct {
    const char* name;
    const char* key;
    float x;
    float width;
  } columns[] = {{"XPColumnLabel", "lucky_pass_xp_column", -380.0f, 140.0f},
                 {"FreeColumnLabel", "free_pass", -120.0f, 220.0f},
                 {"PremiumColumnLabel", "premium_pass", 200.0f, 220.0f}};
  for (const auto& column : columns)
    TemplateBlocks::Caption(*body, column.name, {column.width, 40.0f}, {column.x, 488.0f}, 26.0f,
                            LocalizationManager::GetLocalizedText(column.key));
  // The button says what it sells: the premium track's caption before its price (or "Unlocked").
  engine::Text* plainLabel = nullptr;
  popup->_premiumUnlockButton =
      LuckyButton(*body, "PremiumUnlockButton", {420.0f, 90.0f}, {-200.0f, -680.0f}, "", LUCKY_GO, &plainLabel);
  if (plainLabel != nullptr) plainLabel->gameObject()->SetActive(false);
  popup->_premiumUnlockButtonText = UITemplates::CaptionedFigure(*popup->_premiumUnlockButton->gameObject(), "PremiumPrice",
                                                                 "premium_pass", {390.0f, 70.0f}, {}, 30.0f, 0.5f);
  popup->_claimAllButton = LuckyButton(*body, "ClaimAllButton", {240.0f, 90.0f}, {200.0f, -680.0f},
                                       LocalizationManager::GetLocalizedText("lucky_pass_claim_all"));
  engine::ScrollRect* scroll = nullptr;
  // Five whole rows (8 apart): the list stops on a row's top edge, so no row is cut at its foot. It
  // hangs from under the column captions.
  constexpr float LIST_HEIGHT = 5.0f * PASS_ROW_HEIGHT + 4.0f * 8.0f;
  constexpr float LIST_TOP = 467.0f;
  popup->_contentRoot = EventShopTemplates::ScrollList(*body, "PassList", {900.0f, LIST_HEIGHT}, {0.0f, LIST_TOP - LIST_HEIGHT / 2.0f}, &scroll, 8.0f)->transform();
  popup->_scrollRect = scroll;
  popup->_itemPrefab = engine::Templates::Find(rowPath);
}


std::shared_ptr<engine::AnimatorController> LuckyTemplates::DispenserController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorParameter parameter;
  parameter.name = LuckyCapsuleDispenser::RANDOM_INT;
  parameter.nameHash = LuckyCapsuleDispenser::RandomIntHash();
  parameter.type = engine::AnimatorParameterType::Int;
  controller->parameters.push_back(parameter);
  const char* names[] = {"Rest", "Dispense1", "Dispense2", "Dispense3", "Dispense4"};
  for (int32_t i = 0; i < 5; ++i) {
    engine::AnimationClip clip;
    clip.name = names[i];
    clip.length = i == 0 ? 1.0f : 0.6f;
    clip.loop = i == 0;
    controller->clips.push_back(clip);
    engine::AnimatorState state;
    state.name = names[i];
    state.nameHash = engine::Animator::StringToHash(names[i]);
    state.clip = i;
    controller->states.push_back(state);
    if (i == 0) continue;
    engine::AnimatorTransition out;
    out.from = 0;
    out.to = i;
    out.conditions.push_back({parameter.nameHash, engine::AnimatorCondition::Mode::Equals, static_cast<float>(i)});
    controller->transitions.push_back(out);
    engine::AnimatorTransition back;
    back.from = i;
    back.to = 0;
    back.conditions.push_back({parameter.nameHash, engine::AnimatorCondition::Mode::Equals, 0.0f});
    controller->transitions.push_back(back);
  }
  controller->defaultState = 0;
  return controller;
}

engine::Transform* LuckyTemplates::ProgressTrackLayout(engine::GameObject& parent, engine::Vector2 size, engine::Vector2 position,
                                                       engine::ScrollRect*& scroll) {
  // The milestones scroll sideways inside the track; the content grows with its items.
  engine::GameObject* track = UITemplates::Element(parent, "ProgressTrack", size, position);
  UITemplates::Fill(*track, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  track->AddComponent<engine::RectMask2D>();
  engine::GameObject* content = UITemplates::Element(*track, "Content", size);
  auto* contentRect = content->GetComponent<engine::RectTransform>();
  contentRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  contentRect->SetPivot({0.0f, 0.5f});
  contentRect->SetAnchoredPosition({0.0f, 0.0f});
  auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 6.0f;
  row->childControlWidth = row->childControlHeight = false;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  content->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll = track->AddComponent<engine::ScrollRect>();
  scroll->SetContent(contentRect);
  scroll->vertical = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  return content->transform();
}

engine::Toggle* LuckyTemplates::SkipToggleLayout(engine::GameObject& parent, engine::Vector2 position, float labelWidth) {
  engine::GameObject* toggleObject = UITemplates::Element(parent, "SkipAnimationToggle", {100.0f, 100.0f}, position);
  engine::Image* box = UITemplates::WithSprite(UITemplates::Fill(*toggleObject, engine::Color::White(), true), UITemplates::CHECKBOX_SPRITE);
  auto* toggle = toggleObject->AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(box);
  engine::Image* check = UITemplates::WithSprite(
      UITemplates::Fill(*UITemplates::Element(*toggleObject, "Checkmark", {70.0f, 70.0f}), engine::Color::White()), UITemplates::CHECKMARK_SPRITE);
  check->SetRaycastTarget(false);
  toggle->SetGraphic(check);
  // The label starts right of the 100-wide switch.
  TemplateBlocks::Caption(parent, "SkipAnimationLabel", {labelWidth, 50.0f}, {position.x + 50.0f + labelWidth / 2.0f, position.y}, 26.0f,
                          LocalizationManager::GetLocalizedText("lucky_skip_animation"));
  return toggle;
}

// How far over a spin button's middle its words stand once the cost takes its foot.
constexpr float SPIN_LABEL_LIFT = 20.0f;

engine::Text* LuckyTemplates::SpinCost(engine::Button& button, ECurrencyType ticket, int32_t tickets) {
  engine::Image* icon = UITemplates::Fill(*UITemplates::Element(*button.gameObject(), "CostIcon", UiStyle::ICON_MIN_SIZE, {-30.0f, -36.0f}),
                                          Color::White());
  icon->SetSprite(ResourceUtility::GetCurrencyIcon(ticket));
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  engine::Text* cost = TemplateBlocks::Caption(*button.gameObject(), "CostText", {120.0f, 30.0f}, {44.0f, -36.0f}, 22.0f);
  if (tickets > 0) cost->SetText(std::to_string(tickets));
  // The button's words stand in its upper half, a line gap clear of the cost under them.
  if (engine::Transform* label = button.transform()->Find("Text"))
    if (auto* rect = label->GetComponent<engine::RectTransform>()) {
      const engine::Vector2 size = rect->sizeDelta();
      rect->SetAnchoredPosition({rect->anchoredPosition().x, SPIN_LABEL_LIFT});
      rect->SetSizeDelta({size.x, std::min(size.y, 60.0f)});
    }
  return cost;
}

engine::Button* LuckyTemplates::SpinButtonFace(engine::Button* button) {
  if (button == nullptr) return nullptr;
  if (auto* face = button->GetComponent<engine::Image>()) {
    face->SetSprite(ResourceUtility::LoadSprite(SPIN_BUTTON_SPRITE));
    face->SetType(engine::Image::Type::Sliced);
    face->SetColor(Color::White());
  }
  return button;
}

void LuckyTemplates::PackagePopupLayout(engine::GameObject& root, LuckyPackagePopup& target, const char* slotPath) {
  LuckyPackagePopup* popup = &target;
  UITemplates::Dim(root);
  const LuckyPopupBody framed = FramedPopupBody(root);
  engine::GameObject* body = framed.body;
  popup->_closeButton = framed.close;
  popup->_titleText = TemplateBlocks::Caption(*body, "TitleText", {600.0f, 70.0f}, {0.0f, 670.0f}, UiStyle::TITLE_FONT_SIZE);
  // The shop sells the event's tickets for gems: the bar shows both.
  popup->_topCurrencyBox = WidgetTemplates::CurrencyBar(*body, {0.0f, 590.0f}, {ECurrencyType::Gem, popup->Ticket()});
  popup->_slotRoot = EventShopTemplates::ScrollList(*body, "SlotRoot", {900.0f, 1200.0f}, {0.0f, -80.0f}, nullptr, 10.0f)->transform();
  popup->_slotTemplate = engine::Templates::Find(slotPath);
  // The panel ends under the packages on sale, and with none its line stands in the list's room.
  engine::GameObject* list = popup->_slotRoot->parent()->gameObject();
  FitBodyToRows(*body, *list, *popup->_slotRoot.Get(), 10.0f);
  popup->_emptyStateObject = TemplateBlocks::Hidden(TemplateBlocks::Caption(*list, "EmptyState", {600.0f, 60.0f}, {}, 32.0f, "-")->gameObject());
}

void LuckyTemplates::PackageSlotLayout(engine::GameObject& root, LuckyPackageSlot& target) {
  LuckyPackageSlot* slot = &target;
  // What the package gives, as a tile at the row's left end, its name and limit beside it.
  slot->_rewardDisplay = WidgetTemplates::ItemTile(root, "RewardDisplay", {-375.0f, 0.0f}, 0.6f);
  slot->_titleText = TemplateBlocks::Caption(root, "TitleText", {420.0f, 50.0f}, {-80.0f, 30.0f}, 30.0f);
  slot->_limitText = TemplateBlocks::Caption(root, "LimitText", {420.0f, 40.0f}, {-80.0f, -30.0f}, 24.0f);
  engine::Text* price = nullptr;
  slot->_purchaseButton = LuckyButton(root, "PurchaseButton", {240.0f, 110.0f}, {310.0f, 0.0f}, "", LUCKY_GO, &price);
  slot->_purchaseButtonText = price;
  engine::Image* cost = UITemplates::Fill(*UITemplates::Element(*slot->_purchaseButton->gameObject(), "CostIcon", UiStyle::INLINE_ICON_SIZE, {-90.0f, 0.0f}), Color::White());
  cost->SetRaycastTarget(false);
  slot->_costIcon = cost;
  engine::Text* free = nullptr;
  slot->_freeButton = LuckyButton(root, "FreeButton", {240.0f, 110.0f}, {310.0f, 0.0f}, "", LUCKY_GO, &free);
  slot->_freeButtonText = free;
  slot->_adButton = LuckyButton(root, "AdButton", {240.0f, 110.0f}, {310.0f, 0.0f},
                                LocalizationManager::GetLocalizedText("lucky_ad_button"), LUCKY_GO);
  slot->_adOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(*slot->_adButton->gameObject(), "AdOverlay", {240.0f, 110.0f}, {}, {0.0f, 0.0f, 0.0f, 0.5f}));
  engine::Text* iap = nullptr;
  slot->_iapButton = LuckyButton(root, "IapButton", {240.0f, 110.0f}, {310.0f, 0.0f}, "", LUCKY_GO, &iap);
  slot->_iapButtonText = iap;
  slot->_processingOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "ProcessingOverlay", {900.0f, 160.0f}, {}, {0.0f, 0.0f, 0.0f, 0.45f}));
}

void LuckyTemplates::TutorialPopupLayout(engine::GameObject& root, EventTutorialPopup& popup) {
  UITemplates::Dim(root);
  engine::GameObject* page = TemplateBlocks::Box(root, "Page", {900.0f, 1300.0f}, {}, LUCKY_PANEL, true);
  TemplateBlocks::Caption(*page, "PageText", {800.0f, 900.0f}, {0.0f, 120.0f}, 32.0f);
  EventPopupTemplates::LetterTutorialPage(root, *page);
  popup._closeButton = LuckyButton(root, "CloseButton", {100.0f, 100.0f}, {390.0f, 590.0f}, "X");
  popup._probabilityButton = LuckyButton(root, "ProbabilityButton", {360.0f, 100.0f}, {0.0f, -540.0f},
                                         LocalizationManager::GetLocalizedText("gacha_odds_button"));
}

void LuckyTemplates::WinnersPopupLayout(engine::GameObject& root, LuckyRewardInfoListPopup& target,
                                        const std::function<LuckyRollRewardInfo*(engine::GameObject&)>& addRow, int32_t lines) {
  LuckyRewardInfoListPopup* popup = &target;
  if (lines < 0) lines = LuckyEventManager::RewardInfoListCount;
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  popup->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  const LuckyPopupBody framed = FramedPopupBody(root);
  engine::GameObject* body = framed.body;
  popup->_closeButton = framed.close;
  TemplateBlocks::Caption(*body, "TitleText", {640.0f, 80.0f}, {0.0f, 670.0f}, 44.0f,
                          LocalizationManager::GetLocalizedText("lucky_winners_title"));
  // The winners stand in a column from under the title, and the panel ends under the last shown:
  // a short list does not leave the panel's foot bare. With nobody yet, the line saying so
  // stands in the column's room, over the picture of a list still empty.
  constexpr float ROW_HEIGHT = 110.0f, ROW_GAP = 10.0f, LIST_TOP = 595.0f;
  const float listHeight = (ROW_HEIGHT + ROW_GAP) * static_cast<float>(std::max(lines, 1)) - ROW_GAP;
  engine::GameObject* list = UITemplates::Element(*body, "RewardInfoList", {900.0f, listHeight}, {0.0f, LIST_TOP - listHeight / 2.0f});
  auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = ROW_GAP;
  column->childAlignment = engine::Alignment::Top;
  column->childControlWidth = column->childControlHeight = false;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  FitBodyToRows(*body, *list, *list->transform(), ROW_GAP);
  // The picture fills the empty column's upper part, its line the lower, so neither leaves a bare
  // band in the short panel.
  engine::Text* empty = TemplateBlocks::Caption(*list, "EmptyStateImage", {800.0f, 60.0f}, {0.0f, -95.0f}, 32.0f,
                                                LocalizationManager::GetLocalizedText("lucky_winners_empty"));
  empty->gameObject()->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  UITemplates::WithSprite(UITemplates::Fill(*UITemplates::Element(*empty->gameObject(), "EmptyPicture", {260.0f, 200.0f}, {0.0f, 165.0f}),
                                            Color::White()),
                          WINNERS_EMPTY_SPRITE);
  popup->_emptyStateImage = TemplateBlocks::Hidden(empty->gameObject());
  for (int32_t i = 0; i < lines; ++i) {
    engine::GameObject* row = TemplateBlocks::Box(*list, "RewardInfo_" + std::to_string(i), {900.0f, ROW_HEIGHT}, {}, LUCKY_SLOT);
    LuckyRollRewardInfo* entry = addRow(*row);
    // Both start on the default portrait, which a winner's unknown icon or frame id leaves in place.
    entry->_frameImage = UITemplates::WithSprite(
        UITemplates::Fill(*UITemplates::Element(*row, "FrameImage", {96.0f, 96.0f}, {-400.0f, 0.0f}), LUCKY_BOARD),
        UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE);
    entry->_iconImage = UITemplates::WithSprite(
        UITemplates::Fill(*UITemplates::Element(*row, "IconImage", {80.0f, 80.0f}, {-400.0f, 0.0f}), Color::White()),
        UITemplates::DEFAULT_PORTRAIT_SPRITE);
    entry->_levelText = TemplateBlocks::Caption(*row, "LevelText", {90.0f, 40.0f}, {-400.0f, -40.0f}, 24.0f);
    entry->_nicknameText = TemplateBlocks::Caption(*row, "NicknameText", {300.0f, 50.0f}, {-180.0f, 0.0f}, 28.0f);
    entry->_itemDisplay = WidgetTemplates::ItemTile(*row, "ItemDisplay", {30.0f, 0.0f}, 0.5f);
    entry->_selectCountText = TemplateBlocks::Caption(*row, "SelectCountText", {200.0f, 40.0f}, {190.0f, 0.0f}, 24.0f);
    entry->_timeText = TemplateBlocks::Caption(*row, "TimeText", {200.0f, 40.0f}, {370.0f, 0.0f}, 22.0f);
    row->SetActive(false);
    popup->_rewardInfoSlotList.emplace_back(entry);
  }
  // The panel ends a row's gap under the column rather than a title's room.
  TrimPanelFoot(*body->GetComponent<engine::RectTransform>(), WINNERS_FOOT_TRIM);
}

void LuckyTemplates::RegisterAll() {
  WidgetTemplates::RegisterAll();
  EventShopTemplates::RegisterAll();
  EventPopupTemplates::RegisterAll();
  UITemplates::RegisterOnce(PROGRESS_ITEM_PATH, BuildProgressItemTemplate);
  UITemplates::RegisterOnce(EventKindTable::PanelTemplatePath("LuckyRollEventPanel"), [](engine::GameObject& root) {
    BuildEventPanel<LuckyRollEventPanel>(root, "LuckyRoll_title", [](engine::GameObject& panel, LuckyEventPanel& host) {
      BuildRoulettePanel(panel, host, ECurrencyType::LuckyRollCurrency);
    });
  });
  UITemplates::RegisterOnce(EventKindTable::PanelTemplatePath("LuckyRoll2EventPanel"), [](engine::GameObject& root) {
    BuildEventPanel<LuckyRoll2EventPanel>(root, "LuckyRoll2_title", [](engine::GameObject& panel, LuckyEventPanel& host) {
      BuildRoulettePanel(panel, host, ECurrencyType::LuckyRoll2Currency);
    });
  });
  UITemplates::RegisterOnce(EventKindTable::PanelTemplatePath("LuckyMinionEventPanel"), [](engine::GameObject& root) {
    BuildEventPanel<LuckyMinionEventPanel>(root, "LuckyMinion_title", BuildBoardPanel);
  });
  UITemplates::RegisterOnce(EventKindTable::PanelTemplatePath("LuckyCapsuleEventPanel"), [](engine::GameObject& root) {
    BuildEventPanel<LuckyCapsuleEventPanel>(root, "LuckyCapsule_title", BuildCapsulePanel);
  });

  UITemplates::RegisterOnce(ROLL_SLOT_PATH, BuildPackageSlot<LuckyRollPackageSlot>);
  UITemplates::RegisterOnce(MINION_SLOT_PATH, BuildPackageSlot<LuckyMinionPackageSlot>);
  UITemplates::RegisterOnce(CAPSULE_SLOT_PATH, BuildPackageSlot<LuckyCapsulePackageSlot>);
  UITemplates::RegisterScreenOnce<LuckyRollPackagePopup>(
      [](engine::GameObject& root) { BuildPackagePopup<LuckyRollPackagePopup>(root, "LuckyRollPackagePopup", ROLL_SLOT_PATH); });
  UITemplates::RegisterScreenOnce<LuckyRoll2PackagePopup>(
      [](engine::GameObject& root) { BuildPackagePopup<LuckyRoll2PackagePopup>(root, "LuckyRoll2PackagePopup", ROLL_SLOT_PATH); });
  UITemplates::RegisterScreenOnce<LuckyMinionPackagePopup>([](engine::GameObject& root) {
    BuildPackagePopup<LuckyMinionPackagePopup>(root, "LuckyMinionPackagePopup", MINION_SLOT_PATH);
  });
  UITemplates::RegisterScreenOnce<LuckyCapsulePackagePopup>([](engine::GameObject& root) {
    BuildPackagePopup<LuckyCapsulePackagePopup>(root, "LuckyCapsulePackagePopup", CAPSULE_SLOT_PATH);
  });
  UITemplates::RegisterOnce(PASS_CELL_PATH, BuildPassCell<LuckyRollPassRewardItemUI>);
  UITemplates::RegisterOnce(PASS_ROW_PATH,
                            [](engine::GameObject& root) { BuildPassRow<LuckyRollPassItemUI>(root, PASS_CELL_PATH); });
  UITemplates::RegisterOnce(MINION_PASS_CELL_PATH, BuildPassCell<LuckyMinionPassRewardItemUI>);
  UITemplates::RegisterOnce(MINION_PASS_ROW_PATH,
                            [](engine::GameObject& root) { BuildPassRow<LuckyMinionPassItemUI>(root, MINION_PASS_CELL_PATH); });
  UITemplates::RegisterScreenOnce<LuckyRollPassPopup>(
      [](engine::GameObject& root) { BuildPassPopup<LuckyRollPassPopup>(root, "LuckyRollPassPopup", "lucky_roll_pass_title"); });
  UITemplates::RegisterScreenOnce<LuckyRoll2PassPopup>(
      [](engine::GameObject& root) { BuildPassPopup<LuckyRoll2PassPopup>(root, "LuckyRoll2PassPopup", "lucky_roll2_pass_title"); });
  UITemplates::RegisterScreenOnce<LuckyMinionPassPopup>(
      [](engine::GameObject& root) { BuildPassPopup<LuckyMinionPassPopup>(root, "LuckyMinionPassPopup", "lucky_minion_pass_title", MINION_PASS_ROW_PATH); });
  UITemplates::RegisterOnce(QUEST_ROW_PATH, BuildQuestRow<LuckyRollQuestItemUI>);
  UITemplates::RegisterOnce(MINION_QUEST_ROW_PATH, BuildQuestRow<LuckyMinionQuestItemUI>);
  UITemplates::RegisterScreenOnce<LuckyRollQuestPopup>(
      [](engine::GameObject& root) { BuildQuestPopup<LuckyRollQuestPopup>(root, "LuckyRollQuestPopup", QUEST_ROW_PATH); });
  UITemplates::RegisterScreenOnce<LuckyRoll2QuestPopup>(
      [](engine::GameObject& root) { BuildQuestPopup<LuckyRoll2QuestPopup>(root, "LuckyRoll2QuestPopup", QUEST_ROW_PATH); });
  UITemplates::RegisterScreenOnce<LuckyMinionQuestPopup>([](engine::GameObject& root) {
    BuildQuestPopup<LuckyMinionQuestPopup>(root, "LuckyMinionQuestPopup", MINION_QUEST_ROW_PATH);
  });
  UITemplates::RegisterScreenOnce<LuckyRollRewardInfoListPopup>([](engine::GameObject& root) {
    BuildWinnersPopup<LuckyRollRewardInfoListPopup>(root, "LuckyRollRewardInfoListPopup");
  });
  UITemplates::RegisterScreenOnce<LuckyRoll2RewardInfoListPopup>([](engine::GameObject& root) {
    BuildWinnersPopup<LuckyRoll2RewardInfoListPopup>(root, "LuckyRoll2RewardInfoListPopup");
  });
  UITemplates::RegisterScreenOnce<LuckyMinionRewardInfoListPopup>([](engine::GameObject& root) {
    BuildWinnersPopup<LuckyMinionRewardInfoListPopup>(root, "LuckyMinionRewardInfoListPopup");
  });
  UITemplates::RegisterScreenOnce<LuckyCapsuleRewardInfoListPopup>([](engine::GameObject& root) {
    BuildWinnersPopup<LuckyCapsuleRewardInfoListPopup>(root, "LuckyCapsuleRewardInfoListPopup");
  });
  UITemplates::RegisterScreenOnce<EventLuckyRollTutorialPopup>([](engine::GameObject& root) {
    BuildTutorialPopup<EventLuckyRollTutorialPopup>(root, "EventLuckyRollTutorialPopup");
  });
  UITemplates::RegisterScreenOnce<EventLuckyRoll2TutorialPopup>([](engine::GameObject& root) {
    BuildTutorialPopup<EventLuckyRoll2TutorialPopup>(root, "EventLuckyRoll2TutorialPopup");
  });
  UITemplates::RegisterScreenOnce<EventLuckyMinionTutorialPopup>([](engine::GameObject& root) {
    BuildTutorialPopup<EventLuckyMinionTutorialPopup>(root, "EventLuckyMinionTutorialPopup");
  });
  UITemplates::RegisterScreenOnce<EventLuckyCapsuleTutorialPopup>([](engine::GameObject& root) {
    BuildTutorialPopup<EventLuckyCapsuleTutorialPopup>(root, "EventLuckyCapsuleTutorialPopup");
  });
}

}  // namespace game
