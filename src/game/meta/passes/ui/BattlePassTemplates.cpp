#include "game/meta/passes/ui/BattlePassTemplates.h"
#include "game/ui/core/TemplateBlocks.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/passes/ui/AllBattlePassUI.h"
#include "game/meta/passes/ui/BattlePassItemComponent.h"
#include "game/meta/passes/ui/DailyBattlePassPanel.h"
#include "game/meta/passes/ui/HordeBattlePassPanel.h"
#include "game/meta/passes/ui/SkinPassPanel.h"
#include "game/meta/passes/ui/LevelBattlePassPanel.h"
#include "game/meta/passes/ui/MinionBattlePassPanel.h"
#include "game/meta/passes/ui/SeasonBattlePassUI.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/items/RewardCells.h"
#include "game/ui/widgets/items/RewardItemComponent.h"
#include "game/ui/widgets/TabColorIgnoredImage.h"
#include "game/ui/widgets/WidgetSprites.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

constexpr engine::Color PASS_PANEL_COLOR{0.09f, 0.11f, 0.16f, 1.0f};
constexpr engine::Color PASS_BUTTON_COLOR = UiStyle::PRIMARY_BUTTON_COLOR;
constexpr engine::Color PASS_ROW_COLOR{0.16f, 0.19f, 0.26f, 1.0f};
constexpr engine::Color PASS_GAUGE_BACK{0.25f, 0.25f, 0.3f, 1.0f};
constexpr engine::Color PASS_GAUGE_FILL{0.95f, 0.75f, 0.2f, 1.0f};
constexpr engine::Color PASS_MARK_CLAIMABLE{0.3f, 0.9f, 0.4f, 0.5f};
constexpr engine::Color PASS_MARK_CLAIMED{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color PASS_MARK_LOCKED{0.2f, 0.2f, 0.2f, 0.7f};
constexpr engine::Color PASS_MARK_TRACK_LOCKED{0.05f, 0.06f, 0.1f, 0.25f};
// The passes' one dot size: their tabs' badges and the claim-all button's alike.
constexpr engine::Vector2 PASS_BADGE_SIZE{36.0f, 36.0f};

const char* const PASS_ROW_PATH = "UI/BattlePassItemComponent";
// How far the pass header is lifted so it sits close under the hub's tabs (and under a lone pass
// screen's close button) with no empty band; the row list grows up into the room it leaves.
constexpr float HEADER_LIFT = 140.0f;
// How far the track titles stand above the row list's top edge line, so the first row's band
// never cuts them.
constexpr float TITLE_RAISE = 20.0f;

// The hub's tabs in EBattlePassTab order: the element's name and the caption, which also names its icon.
const char* const TAB_NAMES[] = {"LevelBattlePassTabButton", "DailyBattlePassTabButton", "HordeBattlePassTabButton",
                                 "SkinBattlePassTabButton",  "ArkBattlePassTabButton",   "MinionBattlePassTabButton"};
const char* const TAB_CAPTIONS[] = {"Level", "Daily", "Horde", "Skin", "Ark", "Minion"};
static_assert(std::size(TAB_NAMES) == AllBattlePassUI::TAB_COUNT && std::size(TAB_CAPTIONS) == AllBattlePassUI::TAB_COUNT);
const char* const PASS_SLOT_PATH = "UI/RewardItemComponent";
// A reward tile of a pass, naming its reward over its amount, the icon above; it stands inside a
// pass row (160 high) and a newbie-training step (150 high).
constexpr engine::Vector2 PASS_SLOT_SIZE{150.0f, 144.0f};

// A tab's caption in the game's language ("battlepass_tab_level" and so on).
std::string TabCaption(int32_t tab) {
  std::string key = std::string("battlepass_tab_") + TAB_CAPTIONS[tab];
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return LocalizationManager::GetLocalizedText(key);
}

// A mark over its parent, hidden until its state shows it.
engine::GameObject* PassMark(engine::GameObject& parent, const std::string& name, engine::Color color) {
  engine::GameObject* mark = engine::CreateUIObject(name, parent.transform());
  mark->GetComponent<engine::RectTransform>()->Stretch();
  UITemplates::Fill(*mark, color)->SetRaycastTarget(false);
  mark->SetActive(false);
  return mark;
}

engine::Slider* PassGauge(engine::GameObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 position) {
  engine::GameObject* bar = UITemplates::Element(parent, name, size, position);
  UITemplates::Fill(*bar, PASS_GAUGE_BACK);
  auto* slider = bar->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  return slider;
}

void BuildPassRewardSlot(engine::GameObject& root) {
  // Built inactive, so the components wake with their elements bound.
  root.SetActive(false);
  root.SetName("RewardItemComponent");
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(PASS_SLOT_SIZE);
  auto* image = UITemplates::Fill(root, PASS_ROW_COLOR, true);
  auto* slot = root.AddComponent<RewardItemComponent>();
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  slot->_rewardButton = button;
  slot->_canvasGroup = root.AddComponent<engine::CanvasGroup>();
  // The common frame and the generic item until the slot's reward draws its own.
  engine::GameObject* frame = UITemplates::Element(root, "ItemRarityBackground", PASS_SLOT_SIZE);
  slot->_itemRarityBackground = UITemplates::Fill(*frame, {1.0f, 1.0f, 1.0f, 1.0f});
  slot->_itemRarityBackground->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(EChipRarityType::Common)));
  engine::GameObject* icon = UITemplates::Element(root, "RewardIcon", {90.0f, 90.0f});
  slot->_rewardIcon = UITemplates::Fill(*icon, {1.0f, 1.0f, 1.0f, 1.0f});
  slot->_rewardIcon->SetSprite(ItemFallbackIcon());
  slot->_rewardAmountText = UITemplates::Label(root, "RewardAmountText", {PASS_SLOT_SIZE.x, 40.0f}, {0.0f, -40.0f}, 28.0f);
  RewardCells::NamedTileFace(root, slot->_rewardIcon.Get(), slot->_rewardAmountText.Get(), 90.0f);
  slot->_unavailableOverlay = PassMark(root, "UnavailableOverlay", PASS_MARK_LOCKED);
  // A reward of a track not bought yet stays readable under a light veil, a padlock in its corner.
  engine::GameObject* locked = PassMark(root, "LockedOverlay", PASS_MARK_TRACK_LOCKED);
  UITemplates::WithSprite(UITemplates::Fill(*UITemplates::Element(*locked, "LockIcon", {44.0f, 44.0f}, {PASS_SLOT_SIZE.x / 2.0f - 28.0f, PASS_SLOT_SIZE.y / 2.0f - 28.0f}),
                                            engine::Color::White()),
                          UITemplates::LOCK_SPRITE);
  slot->_lockedOverlay = locked;
  slot->_claimableOverlay =
      UITemplates::WithSprite(PassMark(root, "ClaimableOverlay", PASS_MARK_CLAIMABLE), UITemplates::GLOW_FRAME_SPRITE, {0.3f, 0.9f, 0.4f, 0.9f});
  slot->_claimedOverlay = PassMark(root, "ClaimedOverlay", PASS_MARK_CLAIMED);
  root.SetActive(true);
}

void BuildPassRow(engine::GameObject& root) {
  // Built inactive, so the components wake with their elements bound.
  root.SetActive(false);
  root.SetName("BattlePassItemComponent");
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({980.0f, 160.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, PASS_ROW_COLOR));
  auto* element = root.AddComponent<engine::LayoutElement>();
  element->preferredHeight = 160.0f;
  auto* row = root.AddComponent<BattlePassItemComponent>();
  // The level gauge's two halves run under the level's medallion, which is drawn over them, so the
  // line meets the medallion's rim and never crosses its number.
  const auto gaugePiece = [&](const std::string& name, float y, engine::Color color) {
    engine::GameObject* piece = UITemplates::Element(root, name, {16.0f, 60.0f}, {-420.0f, y});
    UITemplates::Fill(*piece, color);
    piece->SetActive(false);
    return piece;
  };
  row->_topGaugeBackground = gaugePiece("TopGaugeBackground", 55.0f, PASS_GAUGE_BACK);
  row->_topGaugeFill = gaugePiece("TopGaugeFill", 55.0f, PASS_GAUGE_FILL);
  row->_bottomGaugeBackground = gaugePiece("BottomGaugeBackground", -55.0f, PASS_GAUGE_BACK);
  row->_bottomGaugeFill = gaugePiece("BottomGaugeFill", -55.0f, PASS_GAUGE_FILL);
  engine::GameObject* box = UITemplates::Element(root, "LevelBox", {110.0f, 110.0f}, {-420.0f, 0.0f});
  row->_levelBoxLock = PassMark(*box, "LevelBoxLock", PASS_MARK_LOCKED);
  row->_levelBoxUnLock = UITemplates::WithSprite(PassMark(*box, "LevelBoxUnLock", PASS_GAUGE_FILL), UITemplates::DOT_SPRITE);
  row->_levelText = UITemplates::Label(*box, "LevelText", {110.0f, 110.0f}, {}, 40.0f);

  // The free reward names itself as the tracks' slots do, in a tile of their size.
  engine::GameObject* free = UITemplates::Element(root, "FreeReward", PASS_SLOT_SIZE, {-240.0f, 0.0f});
  auto* freeImage = UITemplates::Fill(*free, PASS_GAUGE_BACK, true);
  row->_firstRewardContainer = free;
  engine::GameObject* frame = UITemplates::Element(*free, "RarityFrame", PASS_SLOT_SIZE);
  row->_firstRewardRarityBackground = UITemplates::Fill(*frame, {1.0f, 1.0f, 1.0f, 1.0f});
  frame->SetActive(false);
  engine::GameObject* icon = UITemplates::Element(*free, "Icon", {96.0f, 96.0f});
  row->_firstRewardIcon = UITemplates::Fill(*icon, {1.0f, 1.0f, 1.0f, 1.0f});
  row->_firstRewardAmountText = UITemplates::Label(*free, "AmountText", {PASS_SLOT_SIZE.x, 40.0f}, {0.0f, -45.0f}, 28.0f);
  RewardCells::NamedTileFace(*free, row->_firstRewardIcon.Get(), row->_firstRewardAmountText.Get(), 96.0f);
  engine::GameObject* claim = UITemplates::Element(*free, "FreeClaimButton", PASS_SLOT_SIZE);
  auto* claimImage = UITemplates::Fill(*claim, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  auto* claimButton = claim->AddComponent<engine::Button>();
  claimButton->SetTargetGraphic(claimImage);
  (void)freeImage;
  row->_firstRewardButton = claimButton;
  row->_firstRewardClaimableOverlay =
      UITemplates::WithSprite(PassMark(*free, "ClaimableMark", PASS_MARK_CLAIMABLE), UITemplates::GLOW_FRAME_SPRITE, {0.3f, 0.9f, 0.4f, 0.9f});
  row->_firstRewardClaimedOverlay = PassMark(*free, "ClaimedMark", PASS_MARK_CLAIMED);
  claim->transform()->SetAsLastSibling();

  const auto container = [&](const std::string& name, float x) {
    engine::GameObject* holder = UITemplates::Element(root, name, {300.0f, 130.0f}, {x, 0.0f});
    auto* layout = holder->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 10.0f;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = engine::Alignment::Center;
    return holder;
  };
  row->_secondRewardContainer = container("SecondRewards", 20.0f);
  row->_thirdRewardContainer = container("ThirdRewards", 340.0f);
  row->_rewardItemTemplate = engine::Templates::Find(PASS_SLOT_PATH);
  row->_levelNotReachedOverlay = PassMark(root, "LevelNotReachedOverlay", {0.0f, 0.0f, 0.0f, 0.35f});
  root.SetActive(true);
}

// The header, the track buttons, claim-all and the row list of a pass panel or screen.
void BuildPassView(engine::GameObject& root, BattlePassViewParts& view) {
  const float top = HEADER_LIFT;
  // The pass's name and its countdown stand on the screen's middle line, the headline of the rows.
  view._battlePassTitleText = UITemplates::Label(root, "TitleText", {700.0f, 80.0f}, {0.0f, 760.0f + top}, 52.0f);
  // The season's countdown reads after its caption ("Ends in 23h 48m"), not as a bare time; the
  // two halves meet at the middle.
  view._remainingTimeText = UITemplates::CaptionedFigure(root, "RemainingTime", "timer_ends_in_caption", {560.0f, 50.0f},
                                                         {0.0f, 690.0f + top}, 30.0f, 0.5f);
  // The level and the XP are bare figures; each reads after its caption, so the two never read
  // as the same number twice.
  view._currentLevelText = UITemplates::CaptionedFigure(root, "Level", "lucky_pass_level_label", {230.0f, 80.0f},
                                                        {-385.0f, 600.0f + top}, 44.0f, 0.6f);
  view._currentXPText = UITemplates::CaptionedFigure(root, "Xp", "lucky_pass_xp_column", {240.0f, 50.0f},
                                                     {-140.0f, 620.0f + top}, 30.0f, 0.4f);
  view._nextLevelXPText = UITemplates::Label(root, "NextLevelXpText", {400.0f, 50.0f}, {200.0f, 620.0f + top}, 28.0f);
  view._currentLevelProgressSlider = PassGauge(root, "LevelProgressSlider", {600.0f, 20.0f}, {0.0f, 570.0f + top});
  // The whole pass's progress is a second, thinner bar under the level's and as long: its caption
  // on its left says what it measures.
  view._overallProgressSlider = PassGauge(root, "OverallProgressSlider", {600.0f, 14.0f}, {0.0f, 535.0f + top});
  engine::Text* overallCaption =
      UITemplates::Label(root, "OverallProgressCaption", {200.0f, 40.0f}, {-410.0f, 535.0f + top}, 26.0f);
  overallCaption->SetAlignment(engine::TextAlignment::Right);
  overallCaption->SetColor({0.75f, 0.82f, 0.95f, 1.0f});
  overallCaption->SetText(LocalizationManager::GetLocalizedText("battlepass_overall_progress_caption"));
  const float titleY = 480.0f + top + TITLE_RAISE;
  view._freeTrackTitleText = UITemplates::Label(root, "FreeTrackTitleText", {200.0f, 50.0f}, {-240.0f, titleY}, 30.0f);
  view._paidTrackTitleText = UITemplates::Label(root, "PaidTrackTitleText", {200.0f, 50.0f}, {20.0f, titleY}, 30.0f);
  view._premiumTrackTitleText = UITemplates::Label(root, "PremiumTrackTitleText", {200.0f, 50.0f}, {340.0f, titleY}, 30.0f);
  engine::Text* secondCost = nullptr;
  view._unlockSecondTrackButton = UITemplates::TextButton(root, "UnlockSecondTrackButton", {260.0f, 90.0f},
                                                          {20.0f, -780.0f}, PASS_BUTTON_COLOR, "", 30.0f, &secondCost);
  view._secondTrackCostText = secondCost;
  engine::Text* thirdCost = nullptr;
  view._unlockThirdTrackButton = UITemplates::TextButton(root, "UnlockThirdTrackButton", {260.0f, 90.0f},
                                                         {340.0f, -780.0f}, PASS_BUTTON_COLOR, "", 30.0f, &thirdCost);
  view._thirdTrackCostText = thirdCost;
  view._claimAllRewardsButton =
      UITemplates::TextButton(root, "ClaimAllButton", {260.0f, 90.0f}, {-300.0f, -780.0f}, PASS_BUTTON_COLOR,
                              LocalizationManager::GetLocalizedText("battlepass_claim_all"), 30.0f);
  UITemplates::SizedBadge(*view._claimAllRewardsButton->gameObject(), PASS_BADGE_SIZE);

  engine::GameObject* scrollView = UITemplates::Element(root, "ScrollView", {1000.0f, 1200.0f + HEADER_LIFT},
                                                         {0.0f, -130.0f + HEADER_LIFT * 0.5f});
  UITemplates::Fill(*scrollView, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  engine::GameObject* content = engine::CreateUIObject("Content", scrollView->transform());
  auto* contentRect = content->GetComponent<engine::RectTransform>();
  contentRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  contentRect->SetPivot({0.5f, 1.0f});
  auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 8.0f;
  layout->childForceExpandHeight = false;
  auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = scrollView->AddComponent<engine::ScrollRect>();
  scrollView->AddComponent<engine::RectMask2D>();  // what scrolls past the viewport is cut off
  scroll->SetContent(contentRect);
  scroll->SetViewport(scrollView->GetComponent<engine::RectTransform>());
  scroll->horizontal = false;
  view._battlePassScrollRect = scroll;
  view._battlePassScrollContent = contentRect;
  view._battlePassItemPrefab = engine::Templates::Find(PASS_ROW_PATH);
}

// The layer a pass screen's rows stand on: laid out LAYOUT_SIZE (positions from its middle) and
// scaled evenly to the largest size the screen holds, so the pass fills a tall phone's width
// instead of standing small in the middle of it.
class PassContentFit : public FitToParent {
 public:
  static constexpr engine::Vector2 LAYOUT_SIZE{1080.0f, 2280.0f};

 protected:
  void Fit(engine::RectTransform& own, const engine::RectTransform& parent) override {
    const engine::Vector2 room = parent.size();
    if (room == _lastRoom || room.x <= 0.0f || room.y <= 0.0f) return;
    _lastRoom = room;
    const float scale = std::min(room.x / LAYOUT_SIZE.x, room.y / LAYOUT_SIZE.y);
    own.SetLocalScale({scale, scale});
  }

 private:
  engine::Vector2 _lastRoom{-1.0f, -1.0f};
};

// A popup screen's root: the container (with its dim group), the layer its rows stand on and the
// close button. Returns the layer.
template <class Screen>
engine::GameObject* PassPopupShell(engine::GameObject& root, Screen*& screen) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* container = engine::CreateUIObject("PopupContainer", root.transform());
  container->GetComponent<engine::RectTransform>()->Stretch();
  UITemplates::Fill(*container, PASS_PANEL_COLOR, true);
  auto* group = container->AddComponent<engine::CanvasGroup>();
  screen = root.AddComponent<Screen>();
  screen->_popupContainer = container;
  screen->_backgroundCanvasGroup = group;
  engine::GameObject* content = engine::CreateUIObject("Content", container->transform());
  content->GetComponent<engine::RectTransform>()->SetSizeDelta(PassContentFit::LAYOUT_SIZE);
  content->AddComponent<PassContentFit>();
  screen->_closeButton =
      UITemplates::TextButton(*content, "CloseButton", {110.0f, 110.0f}, {460.0f, 1080.0f}, PASS_BUTTON_COLOR, "X", 40.0f);
  return content;
}

template <class Panel>
Panel* BuildPassPanel(engine::GameObject& parent, const std::string& name) {
  engine::GameObject* root = engine::CreateUIObject(name, parent.transform());
  root->GetComponent<engine::RectTransform>()->Stretch();
  root->SetActive(false);
  auto* panel = root->AddComponent<Panel>();
  BuildPassView(*root, *panel);
  return panel;
}

void BuildPassHub(engine::GameObject& root) {
  // Built inactive, so the components wake with their elements bound.
  root.SetActive(false);
  AllBattlePassUI* hub = nullptr;
  engine::GameObject* container = PassPopupShell(root, hub);
  for (int32_t i = 0; i < AllBattlePassUI::TAB_COUNT; ++i) {
    // The tab frame with the pass's icon above the caption (the badge keeps the top right corner).
    engine::Text* caption = nullptr;
    engine::Button* tab = UITemplates::Tab(UITemplates::TextButton(*container, TAB_NAMES[i], {160.0f, 100.0f},
                                                                   {-420.0f + 168.0f * static_cast<float>(i), 960.0f},
                                                                   PASS_BUTTON_COLOR, TabCaption(i), 24.0f, &caption));
    UITemplates::SizedBadge(*tab->gameObject(), PASS_BADGE_SIZE);
    // The caption stands above the chosen tab's rule along the foot, the icon above the caption.
    if (auto* label = caption->GetComponent<engine::RectTransform>()) {
      label->SetSizeDelta({150.0f, 32.0f});
      label->SetAnchoredPosition({0.0f, -15.0f});
    }
    engine::GameObject* badgeBase = UITemplates::Element(*tab->gameObject(), "TabIcon", {42.0f, 42.0f}, {0.0f, 22.0f});
    auto* badge = badgeBase->AddComponent<TabColorIgnoredImage>();
    badge->SetRaycastTarget(false);
    badge->SetSprite(ResourceUtility::LoadSprite(BattlePassTemplates::TabIconPath(i)));
    hub->_tabButtons[i] = tab;
  }
  // The shared bar: each of the hub's balances in a slot of its own, named under its amount.
  hub->_topCurrencyBox = WidgetTemplates::CurrencyBar(*container, {-60.0f, 1080.0f});
  engine::GameObject* panels = UITemplates::Element(*container, "Panels", {1080.0f, 1900.0f}, {0.0f, -100.0f});
  hub->_levelBattlePassPanel = BuildPassPanel<LevelBattlePassPanel>(*panels, "LevelBattlePassPanel");
  hub->_dailyBattlePassPanel = BuildPassPanel<DailyBattlePassPanel>(*panels, "DailyBattlePassPanel");
  hub->_hordeBattlePassPanel = BuildPassPanel<HordeBattlePassPanel>(*panels, "HordeBattlePassPanel");
  auto* skin = BuildPassPanel<SkinPassPanel>(*panels, "SkinPassPanel");
  // Beside the title, clear of the rows below the track titles.
  skin->_exchangeShopButton = UITemplates::TextButton(*skin->gameObject(), "ExchangeShopButton", {200.0f, 70.0f},
                                                      {370.0f, 760.0f + HEADER_LIFT}, PASS_BUTTON_COLOR,
                                                      LocalizationManager::GetLocalizedText("shop"), 28.0f);
  hub->_skinBattlePassPanel = skin;
  auto* minion = BuildPassPanel<MinionBattlePassPanel>(*panels, "MinionBattlePassPanel");
  // Beside the remaining time, clear of the rows below the track titles.
  minion->_dailyXPLimitText =
      UITemplates::Label(*minion->gameObject(), "DailyXpLimitText", {440.0f, 44.0f}, {250.0f, 690.0f + HEADER_LIFT}, 26.0f);
  hub->_minionBattlePassPanel = minion;
  root.SetActive(true);
}

template <class Screen>
void BuildPassScreen(engine::GameObject& root) {
  // Built inactive, so the components wake with their elements bound.
  root.SetActive(false);
  Screen* screen = nullptr;
  engine::GameObject* content = PassPopupShell(root, screen);
  BuildPassView(*content, *screen);
  root.SetActive(true);
}

}  // namespace

std::string BattlePassTemplates::TabIconPath(int32_t tab) {
  if (tab < 0 || tab >= AllBattlePassUI::TAB_COUNT) return "";
  return std::string("Sprites/UI/BattlePass/Tab/") + TAB_CAPTIONS[tab];
}

void BattlePassTemplates::BuildView(engine::GameObject& root, BattlePassViewParts& view) { BuildPassView(root, view); }

void BattlePassTemplates::RegisterAll() {
  UITemplates::RegisterOnce(PASS_SLOT_PATH, BuildPassRewardSlot);
  UITemplates::RegisterOnce(PASS_ROW_PATH, BuildPassRow);
  UITemplates::RegisterScreenOnce<AllBattlePassUI>(BuildPassHub);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<DailyBattlePassUI>(), BuildPassScreen<DailyBattlePassUI>);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<HordeBattlePassUI>(), BuildPassScreen<HordeBattlePassUI>);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<LevelBattlePassUI>(), BuildPassScreen<LevelBattlePassUI>);
}

}  // namespace game
