/*
 * Builds the event's tab, popups and rows as object trees in code and registers each builder under
 * the path it is looked up by. RegisterAll is the entry point; the builders create the objects,
 * place them by offsets from their parent's centre and store references in the component that
 * drives them. Lists take their rows from separately registered templates, so the paths must agree
 * between the row's registration and the popup using it. The tree stages share one animator
 * controller, whose End state returns to Idle by itself.
 */
#include "game/events/hub/EventPopupTemplates.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalTemplates.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/events/hub/EventMainUI.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/ui/LuckyTemplates.h"
#include "game/events/shop/EventShopTemplates.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalEventPanel.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalPackagePopup.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalPassPopupUI.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalQuestUI.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalScreens.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalUI.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/popups/RewardPreviewPopup.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;

// The event's shared colours: panel behind, slot for rows and bars, button for everything tapped,
// leaf for a reached pass level. A change here recolours all of its screens together.
const Color WR_PANEL{0.30f, 0.24f, 0.14f, 1.0f};
const Color WR_SLOT{0.40f, 0.33f, 0.20f, 1.0f};
const Color WR_BUTTON{0.25f, 0.55f, 0.85f, 1.0f};
const Color WR_LEAF{0.30f, 0.65f, 0.30f, 1.0f};
// The tree's picture at each stage: the prefix and the stage number.
constexpr const char* TREE_SPRITE_PREFIX = "Sprites/UI/Event/WastelandRevival/tree_stage_";
constexpr const char* WASTELAND_BACKDROP_SPRITE = "Sprites/UI/Event/WastelandRevival/wasteland_backdrop";
constexpr const char* BOX_TIER_SPRITE_PREFIX = "Sprites/UI/Event/WastelandRevival/box_tier_";
constexpr size_t BOX_TIER_COUNT = 4;
const Color WR_GLOW{0.6f, 0.85f, 1.0f, 0.45f};

// Gives a popup's root its name and a rect stretched over the parent. The popup builders call it
// first, before they add their component and children.
void WrScreen(engine::GameObject& root, const char* name) {
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
}

// The tree: one stage object per quarter of the cycle, the first shown, each growing taller.
void BuildTree(engine::GameObject& screenRoot, WastelandRevivalUI& screen) {
  // The wasteland behind the tree fills the stage from the buttons down to the progress bar, so a
  // young tree stands in its land rather than in an empty panel.
  engine::GameObject* land = TemplateBlocks::Box(screenRoot, "WastelandBackdrop", {920.0f, 690.0f}, {0.0f, 110.0f}, Color::White());
  land->GetComponent<engine::Image>()->SetSprite(ResourceUtility::LoadSprite(WASTELAND_BACKDROP_SPRITE));
  // Created after the backdrop, so that the tree is drawn in front of the land.
  engine::GameObject* tree = UITemplates::Element(screenRoot, "Tree", {600.0f, 600.0f}, {0.0f, 60.0f});
  // All stages share one place and size, and only the first starts active. The index is both the
  // number in the picture's name and the position in the screen's stage list, so the stages must
  // be added in growing order.
  for (int32_t i = 0; i < WastelandRevivalTemplates::TreeStages; ++i) {
    engine::GameObject* stage =
        TemplateBlocks::Box(*tree, "TreeStage" + std::to_string(i), {560.0f, 560.0f}, {0.0f, 0.0f}, Color::White());
    stage->GetComponent<engine::Image>()->SetSprite(
        ResourceUtility::LoadSprite(std::string(TREE_SPRITE_PREFIX) + std::to_string(i)));
    auto* animator = stage->AddComponent<engine::Animator>();
    // The controller is shared, but each stage has an animator of its own, so triggering one stage
    // does not play the others.
    animator->SetRuntimeAnimatorController(WastelandRevivalTemplates::TreeController());
    // Unscaled time keeps the growth running while the game's time scale is slowed or zero.
    animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
    stage->SetActive(i == 0);
    WastelandRevivalUI::TreeVisual visual;
    visual.root = stage;
    visual.animator = animator;
    screen._treeStages.push_back(visual);
  }
  // The glow is 620 wide against the stages' 560, so it stands out 30 units on every side. It is
  // added after them and stays hidden until the screen turns it on.
  engine::GameObject* effect = TemplateBlocks::Box(*tree, "GrowUpEffect", {620.0f, 620.0f}, {}, WR_GLOW);
  effect->SetActive(false);
  screen._growUPEffect = effect;
}

void BuildProgress(engine::GameObject& screenRoot, WastelandRevivalUI& screen) {
  // Both box pictures are kept on the screen component so that it can swap them later. They are
  // loaded before the loop, which already uses the closed one.
  screen._boxClosedSprite = ResourceUtility::LoadSprite("Sprites/UI/Event/WastelandRevival/box_closed");
  screen._boxOpenSprite = ResourceUtility::LoadSprite("Sprites/UI/Event/WastelandRevival/box_open");
  engine::GameObject* bar = TemplateBlocks::Box(screenRoot, "ProgressSlider", {800.0f, 24.0f}, {0.0f, -330.0f}, WR_SLOT);
  auto* slider = bar->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetMinValue(0.0f);
  // The bar runs from 0 to 100, the same scale as the milestone percentages, so each box can stand
  // at the point of the bar where it opens.
  slider->SetMaxValue(100.0f);
  screen._progressSlider = slider;
  screen._progressText = TemplateBlocks::Caption(screenRoot, "ProgressText", {300.0f, 50.0f}, {0.0f, -290.0f}, 32.0f, "0/100");
  for (size_t i = 0; i < WastelandRevivalUI::_milestonePercents.size(); ++i) {
    // The bar is 800 wide and centred, so it starts at -400 and each percent takes 8 units: 25
    // percent lies at -400 + 200 = -200, and 100 at the right end, 400. A new bar width needs both
    // numbers changed.
    const float x = -400.0f + 8.0f * static_cast<float>(WastelandRevivalUI::_milestonePercents[i]);
    engine::GameObject* box =
        TemplateBlocks::Box(screenRoot, "MilestoneBox" + std::to_string(i), {84.0f, 84.0f}, {x, -390.0f}, Color::White(), true);
    box->GetComponent<engine::Image>()->SetSprite(screen._boxClosedSprite);
    // Each milestone's own trim over the box, closed or open: the later the milestone, the richer
    // the chest (rope, iron caps, gold and a ruby, gold, gems and a star).
    engine::Image* tier = TemplateBlocks::Box(*box, "MilestoneTier", {84.0f, 84.0f}, {}, Color::White())->GetComponent<engine::Image>();
    // The index is capped at the last picture, so a fifth or later milestone reuses tier 3 instead
    // of asking for a picture beyond the set.
    tier->SetSprite(ResourceUtility::LoadSprite(std::string(BOX_TIER_SPRITE_PREFIX) +
                                                std::to_string(std::min<size_t>(i, BOX_TIER_COUNT - 1))));
    // The trim covers the whole box, so it must let touches through to the button on the box below
    // it.
    tier->SetRaycastTarget(false);
    // Images and buttons are added in the order of the percentages, so one index addresses a
    // milestone in all three lists.
    screen._milestoneBoxes.emplace_back(box->GetComponent<engine::Image>());
    screen._milestoneButtons.emplace_back(box->AddComponent<engine::Button>());
    // Under each box the waterings of the cycle that open it, on the scale of the progress figure.
    TemplateBlocks::Caption(screenRoot, "MilestoneThreshold" + std::to_string(i), {120.0f, 32.0f}, {x, -450.0f}, 24.0f,
                            std::to_string(WastelandRevivalUI::_milestonePercents[i]));
    // At the box's left side, what it holds: the reward's picture over its amount.
    const auto rewards = WastelandRevivalUI::BuildMilestoneReward(WastelandRevivalUI::_milestonePercents[i]);
    // A milestone without a reward gets neither icon nor amount.
    if (!rewards.empty()) {
      // Just the first entry of the reward map is drawn; a milestone paying several currencies
      // would show one of them.
      const auto& [currency, amount] = *rewards.begin();
      // The box reaches 42 units left of x, and the 60-wide icon centred at x - 80 ends at x - 50,
      // which leaves a gap of 8 units between them.
      engine::Image* icon = TemplateBlocks::Box(screenRoot, "MilestoneRewardIcon" + std::to_string(i), {60.0f, 60.0f},
                                                {x - 80.0f, -374.0f}, Color::White())
                                ->GetComponent<engine::Image>();
      icon->SetSprite(ResourceUtility::GetCurrencyIcon(currency));
      icon->SetPreserveAspect(true);
      TemplateBlocks::Caption(screenRoot, "MilestoneRewardAmount" + std::to_string(i), {96.0f, 36.0f}, {x - 80.0f, -424.0f}, 28.0f,
                              "x" + std::to_string(amount));
    }
  }
}

// Lays out the whole tree screen under the tab and fills in the screen's references. The root is
// 1500 high and offsets count from its centre, so the usable heights run from 750 down to -750.
void BuildWastelandRevivalUI(engine::GameObject& panelRoot, WastelandRevivalEventPanel& panel) {
  constexpr float SCREEN_WIDTH = 1000.0f, SCREEN_HEIGHT = 1500.0f;
  engine::GameObject* root = UITemplates::Element(panelRoot, "WastelandRevivalUI", {SCREEN_WIDTH, SCREEN_HEIGHT});
  UITemplates::Fill(*root, WR_PANEL);
  auto* screen = root->AddComponent<WastelandRevivalUI>();
  // With the reference set here, the panel's InitializeAsync has no need to search its children
  // for the screen.
  panel._wastelandRevivalUI = screen;
  constexpr float SEASON_LINE_Y = 700.0f;
  // The season text spans -480 to -180 and the countdown beside it -150 to 370, so the two do not
  // touch. Widening either one uses up that gap of 30 units.
  screen->_seasonText = TemplateBlocks::Caption(*root, "SeasonText", {300.0f, 50.0f}, {-330.0f, SEASON_LINE_Y}, 30.0f);
  // The season's time reads after "Ends in", ending clear of the hub's close button.
  screen->_countdownText =
      UITemplates::CaptionedFigure(*root, "Countdown", "timer_ends_in_caption", {520.0f, 50.0f}, {110.0f, SEASON_LINE_Y}, 30.0f, 0.4f);
  screen->_topCurrencyBox = WidgetTemplates::CurrencyBar(*root, {0.0f, 600.0f});
  const struct {
    const char* name;
    const char* caption;  // its text key; the tutorial button's "?" becomes the help icon
    engine::Ref<engine::Button> WastelandRevivalUI::*field;
  } buttons[] = {{"MissionsButton", "wr_missions_button", &WastelandRevivalUI::_missionsButton},
                 {"PassButton", "wr_pass_button", &WastelandRevivalUI::_passButton},
                 {"ShopButton", "wr_shop_button", &WastelandRevivalUI::_shopButton},
                 {"WaterShopButton", "wr_water_shop_button", &WastelandRevivalUI::_waterShopButton},
                 {"TutorialButton", "?", &WastelandRevivalUI::_tutorialButton}};
  for (size_t i = 0; i < std::size(buttons); ++i) {
    // The "?" is passed on as it stands, while the other captions are text keys and go through
    // localization.
    const std::string key = buttons[i].caption;
    const std::string caption = key == "?" ? key : LocalizationManager::GetLocalizedText(key);
    const LuckyTemplates::DoorPlace place = LuckyTemplates::DoorRowPlace(i, std::size(buttons), 4);
    // The table names the screen's field for each button, so a new door needs one more table row
    // and a field, not another block of code.
    screen->*(buttons[i].field) =
        UITemplates::TextButton(*root, buttons[i].name, {place.width, 80.0f}, {place.x, 510.0f}, WR_BUTTON, caption, 28.0f);
  }
  // The screen's own way out (it closes the event hub, as the hub's own does), at the right end of
  // the season's line, over the currency bar.
  constexpr float CLOSE_SIDE = UiStyle::CLOSE_BUTTON_SIDE;
  // Shares the season line's height, 10 units lower, and takes its horizontal place from the
  // screen width, so it follows a change of either.
  screen->_closeButton = UITemplates::TextButton(*root, "CloseButton", {CLOSE_SIDE, CLOSE_SIDE},
                                                 {UiStyle::CloseButtonX(SCREEN_WIDTH, CLOSE_SIDE), SEASON_LINE_Y - 10.0f},
                                                 WR_BUTTON, "X", 30.0f);
  // The doors the event's rules badge, their dots the event window's size.
  for (const auto& door : {screen->_missionsButton, screen->_passButton, screen->_waterShopButton})
    UITemplates::SizedBadge(*door->gameObject(), EventMainUI::BADGE_SIZE);
  // The backdrop, tree and progress bar come before the water and skip controls, which are
  // therefore drawn in front where they overlap.
  BuildTree(*root, *screen);
  BuildProgress(*root, *screen);
  // The water the player holds: its caption, the drop, the amount, on one line under the boxes.
  engine::GameObject* water = UITemplates::Element(*root, "Water", {400.0f, 60.0f}, {0.0f, -505.0f});
  // The caption ends at -35 and is aligned right, the amount starts at 35 and is aligned left.
  // Both texts therefore stay close to the drop between them, whatever their length.
  TemplateBlocks::Caption(*water, "WaterCaption", {160.0f, 50.0f}, {-115.0f, 0.0f}, 28.0f,
                          LocalizationManager::GetLocalizedText("wr_water_owned_caption"))
      ->SetAlignment(engine::TextAlignment::Right);
  engine::Image* icon = UITemplates::Fill(*UITemplates::Element(*water, "WaterIconImage", UiStyle::INLINE_ICON_SIZE, {0.0f, 0.0f}),
                                          Color::White());
  // The icon is decoration and takes no touches.
  icon->SetRaycastTarget(false);
  screen->_waterIconImage = icon;
  screen->_waterAmountText = TemplateBlocks::Caption(*water, "WaterAmountText", {150.0f, 50.0f}, {110.0f, 0.0f}, 30.0f, "0");
  screen->_waterAmountText->SetAlignment(engine::TextAlignment::Left);
  screen->_waterOnceButton =
      UITemplates::TextButton(*root, "WaterOnceButton", {300.0f, 110.0f}, {-180.0f, -600.0f}, WR_BUTTON, LocalizationManager::GetLocalizedText("wr_water_once"), 30.0f);
  screen->_waterMaxButton =
      UITemplates::TextButton(*root, "WaterMaxButton", {300.0f, 110.0f}, {180.0f, -600.0f}, WR_BUTTON, LocalizationManager::GetLocalizedText("wr_water_max"), 30.0f);
  // Overlaps the lower right corner of the backdrop, which ends at 460 while the button spans 280
  // to 480, so it has to be created after the tree.
  engine::Button* skip = UITemplates::TextButton(*root, "SkipEvolutionButton", {200.0f, 80.0f}, {380.0f, -200.0f}, WR_BUTTON, LocalizationManager::GetLocalizedText("wr_skip"), 28.0f);
  screen->_skipEvolutionButton = skip;
  // The canvas group lets the button's picture and caption fade together through one alpha value.
  // The button starts inactive and waits for the screen to show it.
  screen->_skipButtonCanvasGroup = skip->gameObject()->AddComponent<engine::CanvasGroup>();
  skip->gameObject()->SetActive(false);
  // The preview is an instance of its own registered template, so that template has to be
  // registered before this builder runs. If it is not found, the screen's reference stays empty.
  // Being added last, the preview lies over the rest of the screen.
  if (auto preview = engine::Templates::Find(UITemplates::ScreenPath<RewardPreviewPopup>())) {
    if (engine::GameObject* made = engine::Object::Instantiate(*preview, root->transform())) {
      screen->_rewardPreviewPopup = made->GetComponent<RewardPreviewPopup>();
      made->SetActive(false);
    }
  }
}

// Builds the tab in order: the panel component first, because the screen builder writes its
// reference into it, then the screen, then the header art on the same root.
void BuildEventPanel(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* panel = root.AddComponent<WastelandRevivalEventPanel>();
  BuildWastelandRevivalUI(root, *panel);
  EventPopupTemplates::PanelHeaderArt(root, EEventType::WastelandRevival);
}

// One quest row, with texts and bar on the left, reward in the middle and claim button on the
// right. Its texts are created empty, because WastelandRevivalQuestItemUI::Setup fills them for
// each quest.
void BuildQuestRow(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 150.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, WR_SLOT));
  auto* row = root.AddComponent<WastelandRevivalQuestItemUI>();
  row->_titleText = TemplateBlocks::Caption(root, "TitleText", {500.0f, 50.0f}, {-180.0f, 40.0f}, 28.0f);
  row->_descText = TemplateBlocks::Caption(root, "DescText", {500.0f, 30.0f}, {-180.0f, 5.0f}, 20.0f);
  row->_progressText = TemplateBlocks::Caption(root, "ProgressText", {200.0f, 40.0f}, {-330.0f, -40.0f}, 24.0f);
  auto* slider = TemplateBlocks::Box(root, "ProgressSlider", {300.0f, 12.0f}, {-130.0f, -40.0f}, WR_PANEL)->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  row->_progressSlider = slider;
  // The reward's tile large enough that its picture stays readable beside a name of two lines.
  row->_rewardItemDisplay = WidgetTemplates::ItemTile(root, "RewardItemDisplay", {95.0f, 0.0f}, 0.6f);
  row->_rewardAmountText = TemplateBlocks::Caption(root, "RewardAmountText", {80.0f, 40.0f}, {195.0f, 0.0f}, 24.0f);
  row->_claimButton = UITemplates::TextButton(root, "ClaimButton", {180.0f, 100.0f}, {340.0f, 0.0f}, WR_BUTTON, LocalizationManager::GetLocalizedText("claim"), 28.0f);
  // A black sheet at 40 percent opacity, as large as the row and added last, so it darkens
  // everything on a claimed quest. RefreshProgress switches it on.
  engine::GameObject* claimed = TemplateBlocks::Box(root, "ClaimedBadge", {900.0f, 150.0f}, {}, {0.0f, 0.0f, 0.0f, 0.4f});
  claimed->SetActive(false);
  row->_claimedBadge = claimed;
}

void BuildQuestPopup(engine::GameObject& root) {
  WrScreen(root, "WastelandRevivalQuestUI");
  auto* popup = root.AddComponent<WastelandRevivalQuestUI>();
  // The dimmed background doubles as a close button. The body is created after it and lies on top.
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  popup->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  engine::GameObject* body = TemplateBlocks::Box(root, "Body", {UiStyle::DIALOG_WIDTH, 1500.0f}, {}, WR_PANEL, true);
  popup->_titleText = TemplateBlocks::Caption(*body, "TitleText", {600.0f, 70.0f}, {0.0f, 680.0f}, UiStyle::TITLE_FONT_SIZE);
  popup->_closeButton = UITemplates::TextButton(*body, "CloseButton", {110.0f, 110.0f}, {410.0f, 680.0f}, WR_BUTTON, "X", 30.0f);
  // The list builder returns the content object and hands the scroll view back through the
  // pointer. The popup needs both, one as parent for the rows and one to reset the position.
  engine::ScrollRect* scroll = nullptr;
  popup->_contentRoot =
      EventShopTemplates::ScrollList(*body, "QuestList", {920.0f, 1300.0f}, {0.0f, -40.0f}, &scroll, 10.0f)->transform();
  popup->_scrollRect = scroll;
  // The row template is looked up while the popup is being built. If it is not registered by then,
  // the prefab stays null and BuildList leaves the list empty.
  popup->_itemPrefab = engine::Templates::Find(WastelandRevivalTemplates::QUEST_ROW_PATH);
}

}  // namespace

// Builds the two-state controller on the first call and returns the same object afterwards. Every
// tree stage uses it, so changing it changes all of them. Idle loops until the End trigger is set,
// and End plays once and falls back to Idle.
std::shared_ptr<engine::AnimatorController> WastelandRevivalTemplates::TreeController() {
  static const std::shared_ptr<engine::AnimatorController> shared = [] {
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorParameter trigger;
    trigger.name = "End";
    // The transition below tests this hash, and whoever fires the trigger must use the same name,
    // "End".
    trigger.nameHash = engine::Animator::StringToHash("End");
    trigger.type = engine::AnimatorParameterType::Trigger;
    controller->parameters.push_back(trigger);
    const char* names[] = {"Idle", "End"};
    for (int32_t i = 0; i < 2; ++i) {
      engine::AnimationClip clip;
      clip.name = names[i];
      // The End clip takes its length from the screen's own constant, so the animation and code
      // that waits by that constant stay in step. Idle lasts one second and is the only clip that
      // loops.
      clip.length = i == 0 ? 1.0f : WastelandRevivalUI::TreeEndSeconds;
      clip.loop = i == 0;
      controller->clips.push_back(clip);
      engine::AnimatorState state;
      state.name = names[i];
      state.nameHash = engine::Animator::StringToHash(names[i]);
      // State and clip share the index, so 0 means Idle and 1 means End in the transitions and the
      // default state as well. Reordering the names would break all of these.
      state.clip = i;
      controller->states.push_back(state);
    }
    engine::AnimatorTransition grow;
    grow.from = 0;
    grow.to = 1;
    // Idle is left only when the trigger is set; the 0 is a threshold, which a trigger does not
    // use.
    grow.conditions.push_back({trigger.nameHash, engine::AnimatorCondition::Mode::If, 0.0f});
    controller->transitions.push_back(grow);
    engine::AnimatorTransition back;
    back.from = 1;
    back.to = 0;
    // The way back has no condition, only an exit time. It is a share of the clip, so 1.0 means
    // that End plays through its full TreeEndSeconds before Idle resumes.
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    controller->transitions.push_back(back);
    controller->defaultState = 0;
    return controller;
  }();
  return shared;
}

// Registers every template of the event. The shared widget and pass or shop templates come first
// because the builders here rely on them, and rows and cells come before the popups that use them.
// A new popup with its own row should keep that order.
void WastelandRevivalTemplates::RegisterAll() {
  WidgetTemplates::RegisterAll();
  LuckyTemplates::RegisterAll();
  // The path is derived from the panel's class name, so this string must equal what the panel
  // returns from PanelClassName().
  UITemplates::RegisterOnce(EventKindTable::PanelTemplatePath("WastelandRevivalEventPanel"), BuildEventPanel);
  UITemplates::RegisterOnce(WATER_SLOT_PATH, [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 160.0f});
    engine::Image* background = TemplateBlocks::AsRowPlate(UITemplates::Fill(root, WR_SLOT));
    auto* slot = root.AddComponent<WastelandRevivalWaterPackageSlot>();
    // The row plate is also given to the slot as its background image, so the slot can restyle it.
    slot->_bgImg = background;
    LuckyTemplates::PackageSlotLayout(root, *slot);
  });
  // The reward cell is a template of its own because a pass row refers to it by path. Changing the
  // path constant affects both places, but its layout can change without touching the row.
  UITemplates::RegisterOnce(PASS_CELL_PATH, [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({240.0f, 120.0f});
    LuckyTemplates::PassCellLayout(root, *root.AddComponent<WastelandRevivalPassRewardItemUI>());
  });
  UITemplates::RegisterOnce(PASS_ROW_PATH, [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 140.0f});
    TemplateBlocks::AsRowPlate(UITemplates::Fill(root, WR_SLOT));
    auto* row = root.AddComponent<WastelandRevivalPassItemUI>();
    // The level mark sits behind the level number: dim until the level is reached, lit after.
    row->_levelBoxLock = UITemplates::WithSprite(
        TemplateBlocks::Box(root, "LevelBoxLock", {100.0f, 80.0f}, {-380.0f, 0.0f}, {0.25f, 0.25f, 0.25f, 1.0f}), UITemplates::DOT_SPRITE);
    row->_levelBoxUnLock =
        UITemplates::WithSprite(TemplateBlocks::Box(root, "LevelBoxUnLock", {100.0f, 80.0f}, {-380.0f, 0.0f}, WR_LEAF), UITemplates::DOT_SPRITE);
    // The shared layout is added after the two level marks, so the level number is drawn over
    // them. Both marks have the same place and size, and showing one or the other tells whether
    // the level is reached.
    LuckyTemplates::PassRowLayout(root, *row, PASS_CELL_PATH);
  });
  UITemplates::RegisterScreenOnce<WastelandRevivalPassPopupUI>([](engine::GameObject& root) {
    WrScreen(root, "WastelandRevivalPassPopupUI");
    auto* popup = root.AddComponent<WastelandRevivalPassPopupUI>();
    // The pass is titled at its head like every event pass; the popup writes its name there again
    // once the pass is ready.
    LuckyTemplates::PassPopupLayout(root, *popup, PASS_ROW_PATH, "wasteland_pass_name");
    // The title is found by name, so "Body/TitleText" must match what the shared layout creates.
    // If it is missing, the reference stays empty, and the popup writes neither its name nor a
    // countdown into the title.
    if (engine::Transform* title = root.transform()->Find("Body/TitleText"))
      popup->_titleText = title->gameObject()->GetComponent<engine::Text>();
  });
  // The quest row is registered ahead of its popup, whose builder looks it up by this path.
  UITemplates::RegisterOnce(QUEST_ROW_PATH, BuildQuestRow);
  UITemplates::RegisterScreenOnce<WastelandRevivalQuestUI>(BuildQuestPopup);
  UITemplates::RegisterScreenOnce<WastelandRevivalPackagePopup>([](engine::GameObject& root) {
    WrScreen(root, "WastelandRevivalPackagePopup");
    // The slot path given here must be the one registered above, since the popup creates its
    // package rows from it.
    LuckyTemplates::PackagePopupLayout(root, *root.AddComponent<WastelandRevivalPackagePopup>(), WATER_SLOT_PATH);
  });
  UITemplates::RegisterScreenOnce<EventWastelanRevivalTutorialPopup>([](engine::GameObject& root) {
    WrScreen(root, "EventWastelanRevivalTutorialPopup");
    auto* popup = root.AddComponent<EventWastelanRevivalTutorialPopup>();
    LuckyTemplates::TutorialPopupLayout(root, *popup);
    // The tree has no chances to list: the page keeps only its close button.
    if (popup->_probabilityButton) popup->_probabilityButton->gameObject()->SetActive(false);
    // The reference is emptied as well as the button hidden, so popup code that checks it finds no
    // button to wire or to show again.
    popup->_probabilityButton = engine::Ref<engine::Button>();
  });
}

}  // namespace game
