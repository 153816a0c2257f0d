#include "game/events/hub/EventPopupTemplates.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidEventPanel.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidFloorRowUI.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidPackagePopup.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidPassPopup.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidProgressRewardItemUI.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidQuestPopup.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidRoulettePanel.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidScreens.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidSlotItemUI.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidTargetDisplayComponent.h"
#include "game/battle/minions/ui/MinionPreview.h"
#include "game/battle/minions/ui/MinionScreenTemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/relics/ui/RelicScreenTemplates.h"
#include "game/meta/relics/ui/RelicWidgets.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/ui/LuckyTemplates.h"
#include "game/events/shop/EventShopTemplates.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/events/hub/EventMainUI.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/HeroFigure.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;

const Color BP_PANEL{0.28f, 0.16f, 0.08f, 1.0f};
const Color BP_SLOT{0.35f, 0.22f, 0.12f, 1.0f};
const Color BP_BUTTON{0.85f, 0.45f, 0.15f, 1.0f};
const Color BP_GLOW{1.0f, 0.9f, 0.3f, 0.45f};
// The event window's tab row starts this far above the middle of the screen.
constexpr float TutorialDimAboveMiddle = 690.0f;

engine::Image* BpPicture(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position = {}) {
  engine::Image* image = UITemplates::Fill(*UITemplates::Element(parent, name, size, position), Color::White());
  image->SetRaycastTarget(false);
  return image;
}

engine::Slider* BpBar(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  auto* slider = TemplateBlocks::Box(parent, name, size, position, BP_SLOT)->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(1.0f);
  return slider;
}

// A floor's reward tile, and how far in from its edge the amount keeps: inside the frame's dark
// outline, so a long amount ("x3000", shrunk to fit but still readable) stays on the tile.
constexpr float BP_SLOT_SIZE = 124.0f;
// One stop of the spin track: the tickets it needs over a square frame of its width.
constexpr Vector2 BP_TRACK_ITEM{90.0f, 128.0f};
// The tab's bands from the top: the doors, the spin track (its stops, then the line under it),
// the guaranteed prize.
constexpr float BP_DOORS_Y = 531.0f, BP_DOORS_HEIGHT = 66.0f, BP_TRACK_Y = 434.0f, BP_TRACK_FRAME_Y = BP_TRACK_Y - 17.0f,
                BP_TRACK_LINE_Y = 366.0f, BP_GUARANTEED_Y = 286.0f;
// An item tile (180 x 200 as laid out) drawn inside a 150-unit target box.
constexpr float BP_TARGET_TILE_SCALE = 0.72f;
constexpr float BP_SLOT_AMOUNT_INSET = 9.0f;

void BuildBpSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({BP_SLOT_SIZE, BP_SLOT_SIZE});
  auto* slot = root.AddComponent<BurgerPyramidSlotItemUI>();
  slot->_rarityBackground = UITemplates::Fill(root, BP_SLOT, true);
  slot->_itemButton = root.AddComponent<engine::Button>();
  // The picture stands high enough that the amount under it keeps the style sheet's room over the
  // tile's foot.
  slot->_itemIcon = BpPicture(root, "ItemIcon", {64.0f, 64.0f}, {0.0f, 20.0f});
  slot->_amountText =
      TemplateBlocks::Caption(root, "AmountText", {BP_SLOT_SIZE - 2.0f * BP_SLOT_AMOUNT_INSET, 30.0f}, {0.0f, -29.0f}, 20.0f);
  slot->_targetBadge = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "TargetBadge", {30.0f, 30.0f}, {46.0f, 46.0f}, BP_BUTTON));
  slot->_skinBoxBadge = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "SkinBoxBadge", {30.0f, 30.0f}, {-46.0f, 46.0f}, BP_GLOW));
  // The floor's promotion arrow stands in the tile's top corner, clear of the amount in its foot.
  slot->_promotionBadge = TemplateBlocks::Hidden(UITemplates::WithSprite(TemplateBlocks::Box(root, "PromotionBadge", {30.0f, 30.0f}, {46.0f, 46.0f}, {0.3f, 0.9f, 0.3f, 1.0f}), UITemplates::ARROW_UP_SPRITE));
  slot->_scanVFX = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "ScanVFX", {BP_SLOT_SIZE + 6.0f, BP_SLOT_SIZE + 6.0f}, {}, {1.0f, 1.0f, 1.0f, 0.35f}));
  slot->_highlightVFX = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "HighlightVFX", {BP_SLOT_SIZE + 10.0f, BP_SLOT_SIZE + 10.0f}, {}, BP_GLOW));
}

void BuildBpProgressItem(engine::GameObject& root, BurgerPyramidProgressRewardItemUI& item) {
  // The whole item takes the tap; the tickets it needs stand over its frame, clear of it, and the
  // frame holds the icon over the amount, the line towards the next stop along its foot.
  constexpr Vector2 FRAME_SIZE{BP_TRACK_ITEM.x, BP_TRACK_ITEM.x};
  constexpr Vector2 FRAME_AT{0.0f, BP_TRACK_ITEM.x / 2.0f - BP_TRACK_ITEM.y / 2.0f + 2.0f};
  UITemplates::Fill(root, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  item._touchButton = root.AddComponent<engine::Button>();
  engine::Image* frame = UITemplates::Fill(*UITemplates::Element(root, "RarityBackground", FRAME_SIZE, FRAME_AT), BP_SLOT);
  frame->SetRaycastTarget(false);
  item._rarityBackground = frame;
  item._requiredTicketsText =
      TemplateBlocks::Caption(root, "RequiredTicketsText", {BP_TRACK_ITEM.x, 28.0f}, {0.0f, BP_TRACK_ITEM.y / 2.0f - 18.0f}, 18.0f);
  item._rewardIcon = BpPicture(root, "RewardIcon", {40.0f, 40.0f}, {FRAME_AT.x, FRAME_AT.y + 14.0f});
  item._rewardAmountText = TemplateBlocks::Caption(root, "RewardAmountText", {BP_TRACK_ITEM.x - 4.0f, 24.0f}, {FRAME_AT.x, FRAME_AT.y - 24.0f}, 18.0f);
  item._progressSlider = BpBar(root, "ProgressSlider", {BP_TRACK_ITEM.x - 10.0f, 6.0f}, {FRAME_AT.x, FRAME_AT.y - 42.0f});
  item._unavailableOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "UnavailableOverlay", FRAME_SIZE, FRAME_AT, {0.0f, 0.0f, 0.0f, 0.35f}));
  item._availableOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "AvailableOverlay", FRAME_SIZE, FRAME_AT, BP_GLOW));
  item._claimedOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "ClaimedOverlay", FRAME_SIZE, FRAME_AT, {0.0f, 0.0f, 0.0f, 0.6f}));
}

void BuildBpProgressItemTemplate(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(BP_TRACK_ITEM);
  BuildBpProgressItem(root, *root.AddComponent<BurgerPyramidProgressRewardItemUI>());
}

// The target prize: a currency tile, a hero figure, a unit picture, a minion stage and a relic
// icon, one shown at a time, with the claim effects and the tap area.
BurgerPyramidTargetDisplayComponent* BuildBpTargetDisplay(engine::GameObject& parent, const std::string& name, Vector2 position) {
  engine::GameObject* root = TemplateBlocks::Box(parent, name, {150.0f, 150.0f}, position, BP_SLOT, true);
  auto* display = root->AddComponent<BurgerPyramidTargetDisplayComponent>();
  display->_displayButton = root->AddComponent<engine::Button>();
  engine::GameObject* currency = UITemplates::Element(*root, "CurrencyRoot", {150.0f, 150.0f});
  display->_currencyRoot = currency;
  // The currency tile drawn at the box's height, inside its frame, not spilling over it.
  display->_itemDisplay = WidgetTemplates::ItemTile(*currency, "ItemDisplay", {}, BP_TARGET_TILE_SCALE);
  engine::GameObject* hero = TemplateBlocks::Hidden(UITemplates::Element(*root, "HeroSkinRoot", {150.0f, 150.0f}));
  display->_heroSkinRoot = hero;
  HeroFigure::Dress(*UITemplates::Element(*hero, "HeroFigure", {120.0f, 120.0f}));
  display->_heroSkinDisplay = hero->AddComponent<UIHeroSkinDisplay>();
  engine::GameObject* unit = TemplateBlocks::Hidden(UITemplates::Element(*root, "UnitSkinRoot", {150.0f, 150.0f}));
  display->_unitSkinRoot = unit;
  display->_unitSkinImage = BpPicture(*unit, "UnitSkinImage", {120.0f, 120.0f});
  engine::GameObject* minion = TemplateBlocks::Hidden(UITemplates::Element(*root, "MinionPreviewRoot", {150.0f, 150.0f}));
  display->_minionPreviewRoot = minion;
  auto* preview = UITemplates::Element(*minion, "MinionPreview", {150.0f, 150.0f})->AddComponent<MinionPreview>();
  preview->_prefabRegistry = MinionScreenTemplates::PreviewRegistry();
  display->_minionPreview = preview;
  engine::GameObject* relic = TemplateBlocks::Hidden(UITemplates::Element(*root, "RelicIconRoot", {150.0f, 150.0f}));
  display->_relicIconRoot = relic;
  display->_relicIcon = RelicScreenTemplates::Icon(*relic, "RelicIcon", {120.0f, 120.0f}, {});
  display->_claimedEffect = TemplateBlocks::Hidden(TemplateBlocks::Box(*root, "ClaimedEffect", {160.0f, 160.0f}, {}, BP_GLOW));
  display->_highlightEffect = TemplateBlocks::Hidden(TemplateBlocks::Box(*root, "HighlightEffect", {170.0f, 170.0f}, {}, {1.0f, 1.0f, 1.0f, 0.3f}));
  return display;
}

void BuildBpFloorRow(engine::GameObject& pyramid, BurgerPyramidFloorRowUI*& out, int32_t floor) {
  // Floor 1 is the widest, at the bottom.
  const float width = 980.0f - 140.0f * static_cast<float>(floor - 1);
  engine::GameObject* row = UITemplates::Element(pyramid, "Floor" + std::to_string(floor) + "Row", {width, 150.0f},
                                                 {0.0f, -300.0f + 160.0f * static_cast<float>(floor - 1)});
  auto* floorRow = row->AddComponent<BurgerPyramidFloorRowUI>();
  // The floor's layer of the burger (bun, patty, cheese and lettuce, bun), 9-sliced to its width;
  // the row tints it white while it is the current or a cleared floor, dim otherwise.
  floorRow->_burgerImage = UITemplates::Fill(*row, engine::Color::White());
  floorRow->_burgerImage->SetSprite(ResourceUtility::LoadSprite(BurgerPyramidTemplates::FloorSpritePath(floor)));
  floorRow->_burgerImage->SetType(engine::Image::Type::Sliced);
  floorRow->_activeIndicator = TemplateBlocks::Hidden(TemplateBlocks::Box(*row, "ActiveIndicator", {width + 10.0f, 8.0f}, {0.0f, -78.0f}, BP_BUTTON));
  floorRow->_clearedOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(*row, "ClearedOverlay", {width, 150.0f}, {}, {0.0f, 0.0f, 0.0f, 0.35f}));
  engine::GameObject* container = UITemplates::Element(*row, "SlotContainer", {width - 20.0f, 130.0f});
  auto* layout = container->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 8.0f;
  layout->childAlignment = engine::Alignment::Center;
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  floorRow->_slotContainer = container->transform();
  floorRow->_slotPrefab = engine::Templates::Find(BurgerPyramidTemplates::SLOT_PATH);
  out = floorRow;
}

void BuildBpRoulettePanel(engine::GameObject& root, BurgerPyramidEventPanel& host) {
  engine::GameObject* area = UITemplates::Element(root, "BurgerPyramidRoulettePanel", {1000.0f, 1000.0f}, {0.0f, -220.0f});
  auto* panel = area->AddComponent<BurgerPyramidRoulettePanel>();
  engine::GameObject* pyramid = UITemplates::Element(*area, "Pyramid", {1000.0f, 800.0f}, {0.0f, 80.0f});
  BurgerPyramidFloorRowUI* rows[BurgerPyramidTemplates::Floors] = {};
  for (int32_t floor = 1; floor <= BurgerPyramidTemplates::Floors; ++floor) BuildBpFloorRow(*pyramid, rows[floor - 1], floor);
  panel->_floor1Row = rows[0];
  panel->_floor2Row = rows[1];
  panel->_floor3Row = rows[2];
  panel->_floor4Row = rows[3];
  panel->_targetDisplay = BuildBpTargetDisplay(*pyramid, "TargetDisplay", {0.0f, 350.0f});
  // The guarantee line and the season's spins share the row over the buttons, the spins after
  // their caption, so neither figure presses on the spin buttons' captions.
  panel->_floorPromotionText = TemplateBlocks::Caption(*area, "FloorPromotionText", {620.0f, 44.0f}, {-150.0f, -320.0f}, 26.0f);
  engine::Button* spin = LuckyTemplates::SpinButtonFace(
      UITemplates::TextButton(*area, "SpinButton", {300.0f, 126.0f}, {-180.0f, -420.0f}, BP_BUTTON, LocalizationManager::GetLocalizedTextFormat("burger_pyramid_spin_format", 1), 30.0f));
  panel->_spinButton = spin;
  panel->_spinButtonImage = spin->gameObject()->GetComponent<engine::Image>();
  engine::Button* multi = LuckyTemplates::SpinButtonFace(UITemplates::TextButton(
      *area, "MultiSpinButton", {300.0f, 126.0f}, {180.0f, -420.0f}, BP_BUTTON, LocalizationManager::GetLocalizedTextFormat("burger_pyramid_spin_format", panel->_multiSpinCount), 30.0f));
  panel->_multiSpinButton = multi;
  panel->_multiSpinButtonImage = multi->gameObject()->GetComponent<engine::Image>();
  // Each spin's price in tickets under its caption, inside the button's foot.
  LuckyTemplates::SpinCost(*spin, ECurrencyType::BurgerPyramidCurrency, 1);
  LuckyTemplates::SpinCost(*multi, ECurrencyType::BurgerPyramidCurrency, panel->_multiSpinCount);
  // Each spin button's badge in its top-right corner, clear of the caption.
  panel->_spinRedDot = UITemplates::SizedBadge(*spin->gameObject(), EventMainUI::BADGE_SIZE);
  panel->_multiSpinRedDot = UITemplates::SizedBadge(*multi->gameObject(), EventMainUI::BADGE_SIZE);
  panel->_totalSpinCountText =
      UITemplates::CaptionedFigure(*area, "TotalSpinCount", "lucky_total_spins_label", {320.0f, 44.0f}, {320.0f, -320.0f}, 26.0f, 0.7f);
  panel->_totalSpinCountText->SetText("0");
  host._roulettePanel = panel;
}

void BuildBpEventPanel(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* panel = root.AddComponent<BurgerPyramidEventPanel>();
  TemplateBlocks::Box(root, "Background", {1000.0f, 1500.0f}, {}, BP_PANEL);
  EventPopupTemplates::PanelHeaderArt(root, EEventType::BurgerPyramid);
  panel->_titleText = TemplateBlocks::Caption(root, "TitleText", {600.0f, 60.0f}, {0.0f, 716.0f}, 40.0f, LocalizationManager::GetLocalizedText("burger_pyramid_title"));
  panel->_remainingTimeText = UITemplates::CaptionedFigure(root, "RemainingTime", "timer_ends_in_caption", {600.0f, 50.0f}, {0.0f, 668.0f}, 30.0f, 0.4f);
  panel->_topCurrencyBox = WidgetTemplates::CurrencyBar(root, {0.0f, 612.0f});
  const struct {
    const char* name;
    const char* captionKey;
    engine::Ref<engine::Button> BurgerPyramidEventPanel::*field;
  } buttons[] = {{"ShopButton", "shop", &BurgerPyramidEventPanel::_shopButton},
                 {"QuestButton", "BurgerPyramid_quest", &BurgerPyramidEventPanel::_questButton},
                 {"PassButton", "battle_pass", &BurgerPyramidEventPanel::_passButton},
                 {"ExchangeButton", "BurgerPyramid_swap", &BurgerPyramidEventPanel::_exchangeButton},
                 {"RewardInfoButton", "reward", &BurgerPyramidEventPanel::_rewardInfoButton}};
  // The worded doors share the row, wide enough that a door's badge stays off its word; the help
  // door stands left of the title.
  for (size_t i = 0; i < std::size(buttons); ++i) {
    const LuckyTemplates::DoorPlace place = LuckyTemplates::DoorRowPlace(i, std::size(buttons), LuckyTemplates::NO_HELP_DOOR);
    panel->*(buttons[i].field) = UITemplates::TextButton(root, buttons[i].name, {place.width, BP_DOORS_HEIGHT}, {place.x, BP_DOORS_Y}, BP_BUTTON,
                                                         LocalizationManager::GetLocalizedText(buttons[i].captionKey), 30.0f);
    // Each door's badge in the event window's one dot size.
    UITemplates::SizedBadge(*(panel->*(buttons[i].field))->gameObject(), EventMainUI::BADGE_SIZE);
  }
  panel->_tutorialButton = UITemplates::TextButton(root, "TutorialButton", {80.0f, 80.0f}, {-440.0f, 700.0f}, BP_BUTTON, "?", 30.0f);
  // The season's spins at the track's head, under their caption.
  TemplateBlocks::Caption(root, "ProgressCaption", {130.0f, 36.0f}, {-430.0f, BP_TRACK_FRAME_Y + 50.0f}, 24.0f,
                          LocalizationManager::GetLocalizedText("lucky_progress_spins_label"));
  panel->_progressText = TemplateBlocks::Caption(root, "ProgressText", {120.0f, 50.0f}, {-430.0f, BP_TRACK_FRAME_Y}, 30.0f, "0");
  engine::ScrollRect* track = nullptr;
  panel->_progressRewardContainer = LuckyTemplates::ProgressTrackLayout(root, {560.0f, BP_TRACK_ITEM.y}, {-60.0f, BP_TRACK_Y}, track);
  panel->_progressScrollRect = track;
  panel->_progressRewardItemPrefab = engine::Templates::Find(BurgerPyramidTemplates::PROGRESS_ITEM_PATH);
  panel->_progressSlider = BpBar(root, "ProgressSlider", {560.0f, 6.0f}, {-60.0f, BP_TRACK_LINE_Y});
  engine::GameObject* last = UITemplates::Element(root, "LastProgressRewardItem", BP_TRACK_ITEM, {270.0f, BP_TRACK_Y});
  auto* lastItem = last->AddComponent<BurgerPyramidProgressRewardItemUI>();
  BuildBpProgressItem(*last, *lastItem);
  panel->_lastProgressRewardItem = lastItem;
  panel->_claimAllProgressButton =
      UITemplates::TextButton(root, "ClaimAllProgressButton", {160.0f, 104.0f}, {410.0f, BP_TRACK_FRAME_Y}, BP_BUTTON, LocalizationManager::GetLocalizedText("burger_pyramid_claim_all"), 30.0f);
  engine::GameObject* guaranteed = UITemplates::Element(root, "GuaranteedTarget", {900.0f, 160.0f}, {0.0f, BP_GUARANTEED_Y});
  panel->_guaranteedTargetDisplay = BuildBpTargetDisplay(*guaranteed, "GuaranteedTargetDisplay", {-330.0f, 0.0f});
  panel->_guaranteedTargetButton = panel->_guaranteedTargetDisplay->_displayButton;
  panel->_guaranteedSkinNameText = TemplateBlocks::Caption(*guaranteed, "GuaranteedSkinNameText", {500.0f, 40.0f}, {90.0f, 30.0f}, 26.0f);
  // The spins line stands right of the pyramid's top prize, which rises into this row, in two
  // lines where one would run under the prize.
  panel->_guaranteedSpinsRemainingText =
      TemplateBlocks::Caption(*guaranteed, "GuaranteedSpinsRemainingText", {380.0f, 90.0f}, {292.0f, -40.0f}, 24.0f);
  panel->_fingerIndicator = TemplateBlocks::Hidden(TemplateBlocks::Box(*guaranteed, "FingerIndicator", {40.0f, 40.0f}, {-230.0f, -50.0f}, BP_BUTTON));
  panel->_guaranteedClaimVFX = TemplateBlocks::Hidden(TemplateBlocks::Box(*guaranteed, "GuaranteedClaimVFX", {170.0f, 170.0f}, {-330.0f, 0.0f}, BP_GLOW));
  engine::GameObject* notice = UITemplates::Element(root, "NoticeStrip", {900.0f, 60.0f}, {0.0f, 200.0f});
  panel->_rewardNoticeText1 = TemplateBlocks::Caption(*notice, "RewardNoticeText1", {880.0f, 50.0f}, {0.0f, 0.0f}, 24.0f);
  panel->_rewardNoticeText2 =
      TemplateBlocks::Caption(*notice, "RewardNoticeText2", {880.0f, 50.0f}, {0.0f, -WinnersTicker::DefaultOffset}, 24.0f);
  // The switch's caption wide enough for "건너뛰기" at a readable size, under the switch at the
  // panel's left edge: beside it, the caption ran under the first spin button. The pair stands high
  // enough that the caption keeps a margin over the panel's foot.
  constexpr Vector2 SKIP_AT{-420.0f, -620.0f};
  panel->_skipAnimationToggle = LuckyTemplates::SkipToggleLayout(root, SKIP_AT, 150.0f);
  // The switch's caption in the game's language.
  if (engine::Transform* skip = root.transform()->Find("SkipAnimationLabel")) {
    if (auto* label = skip->GetComponent<engine::Text>()) label->SetText(LocalizationManager::GetLocalizedText("ui_skip"));
    if (auto* rect = skip->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({SKIP_AT.x, SKIP_AT.y - 78.0f});
  }
  BuildBpRoulettePanel(root, *panel);
}

void BpScreen(engine::GameObject& root, const char* name) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
}

void BuildBpQuestRow(engine::GameObject& root) {
  constexpr float ROW_HEIGHT = WidgetTemplates::QUEST_REWARD_ROW_HEIGHT;
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, ROW_HEIGHT});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, BP_SLOT));
  auto* row = root.AddComponent<BurgerPyramidQuestItemUI>();
  // The quest's name over its progress on the left (a long name takes two lines above the
  // progress, never onto it), its two reward tiles in the middle, each naming its reward over its
  // amount inside its frame, the button on the right.
  row->_titleText = TemplateBlocks::Caption(root, "TitleText", {360.0f, 84.0f}, {-265.0f, 34.0f}, 28.0f);
  row->_progressText = TemplateBlocks::Caption(root, "ProgressText", {360.0f, 40.0f}, {-265.0f, -50.0f}, 24.0f);
  row->_rewardItemDisplay = WidgetTemplates::QuestRewardTile(root, "RewardItemDisplay", {0.0f, 0.0f});
  row->_rewardXPDisplay = WidgetTemplates::QuestRewardTile(root, "RewardXPDisplay", {155.0f, 0.0f});
  engine::Text* label = nullptr;
  row->_claimButton = UITemplates::TextButton(root, "ClaimButton", {200.0f, 100.0f}, {330.0f, 0.0f}, BP_BUTTON, "", 30.0f, &label);
  row->_buttonText = label;
  row->_claimedBadge = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "ClaimedBadge", {900.0f, ROW_HEIGHT}, {}, {0.0f, 0.0f, 0.0f, 0.4f}));
}

void BuildBpQuestPopup(engine::GameObject& root) {
  BpScreen(root, "BurgerPyramidQuestPopup");
  auto* popup = root.AddComponent<BurgerPyramidQuestPopup>();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  popup->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  engine::GameObject* body = TemplateBlocks::Box(root, "Body", {UiStyle::DIALOG_WIDTH, 1500.0f}, {}, BP_PANEL, true);
  // The title and the close button on the header line, the list starting clear under them.
  popup->_titleText = TemplateBlocks::Caption(*body, "TitleText", {600.0f, 70.0f}, {0.0f, 680.0f}, UiStyle::TITLE_FONT_SIZE);
  popup->_closeButton = UITemplates::TextButton(*body, "CloseButton", {110.0f, 110.0f}, {}, BP_BUTTON, "X", 30.0f);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1500.0f});
  engine::ScrollRect* scroll = nullptr;
  popup->_contentRoot = EventShopTemplates::ScrollList(*body, "QuestList", {920.0f, 1320.0f}, {0.0f, -75.0f}, &scroll, 10.0f)->transform();
  popup->_scrollRect = scroll;
  popup->_itemPrefab = engine::Templates::Find(BurgerPyramidTemplates::QUEST_ROW_PATH);
}

}  // namespace

void BurgerPyramidTemplates::RegisterAll() {
  WidgetTemplates::RegisterAll();
  LuckyTemplates::RegisterAll();
  UITemplates::RegisterOnce(SLOT_PATH, BuildBpSlot);
  UITemplates::RegisterOnce(PROGRESS_ITEM_PATH, BuildBpProgressItemTemplate);
  UITemplates::RegisterOnce(EventKindTable::PanelTemplatePath("BurgerPyramidEventPanel"), BuildBpEventPanel);
  UITemplates::RegisterOnce(PACKAGE_SLOT_PATH, [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 160.0f});
    engine::Image* background = TemplateBlocks::AsRowPlate(UITemplates::Fill(root, BP_SLOT));
    auto* slot = root.AddComponent<BurgerPyramidPackageSlot>();
    slot->_bgImg = background;
    LuckyTemplates::PackageSlotLayout(root, *slot);
  });
  UITemplates::RegisterOnce(PASS_CELL_PATH, [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({240.0f, 120.0f});
    LuckyTemplates::PassCellLayout(root, *root.AddComponent<BurgerPyramidPassRewardItemUI>());
  });
  UITemplates::RegisterOnce(PASS_ROW_PATH, [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 140.0f});
    TemplateBlocks::AsRowPlate(UITemplates::Fill(root, BP_SLOT));
    LuckyTemplates::PassRowLayout(root, *root.AddComponent<BurgerPyramidPassItemUI>(), PASS_CELL_PATH);
  });
  UITemplates::RegisterScreenOnce<BurgerPyramidPassPopup>([](engine::GameObject& root) {
    BpScreen(root, "BurgerPyramidPassPopup");
    LuckyTemplates::PassPopupLayout(root, *root.AddComponent<BurgerPyramidPassPopup>(), PASS_ROW_PATH, "burger_pyramid_pass_title");
  });
  UITemplates::RegisterOnce(QUEST_ROW_PATH, BuildBpQuestRow);
  UITemplates::RegisterScreenOnce<BurgerPyramidQuestPopup>(BuildBpQuestPopup);
  UITemplates::RegisterScreenOnce<BurgerPyramidPackagePopup>([](engine::GameObject& root) {
    BpScreen(root, "BurgerPyramidPackagePopup");
    LuckyTemplates::PackagePopupLayout(root, *root.AddComponent<BurgerPyramidPackagePopup>(), PACKAGE_SLOT_PATH);
  });
  UITemplates::RegisterScreenOnce<BurgerPyramidRewardInfoListPopup>([](engine::GameObject& root) {
    BpScreen(root, "BurgerPyramidRewardInfoListPopup");
    LuckyTemplates::WinnersPopupLayout(root, *root.AddComponent<BurgerPyramidRewardInfoListPopup>(),
                                       [](engine::GameObject& row) { return row.AddComponent<BurgerPyramidRewardInfo>(); });
  });
  UITemplates::RegisterScreenOnce<EventBurgerPyramidTutorialPopup>([](engine::GameObject& root) {
    BpScreen(root, "EventBurgerPyramidTutorialPopup");
    LuckyTemplates::TutorialPopupLayout(root, *root.AddComponent<EventBurgerPyramidTutorialPopup>());
    // The page opens over the event tab on its first showing: its dim stops below the event
    // window's tab row, so the tabs stay within reach.
    if (engine::Transform* dim = root.transform()->Find("Dim")) {
      if (auto* rect = dim->GetComponent<engine::RectTransform>()) {
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
        rect->SetPivot({0.5f, 0.0f});
        rect->SetSizeDelta({0.0f, TutorialDimAboveMiddle});
        rect->SetAnchoredPosition({0.0f, 0.0f});
      }
    }
  });
}

}  // namespace game
