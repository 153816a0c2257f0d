#include "game/progress/ProgressScreenTemplates.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/widgets/LayoutHelpers.h"

#include <string>
#include <tuple>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/progress/enemy_book/ui/EnemyBookTemplates.h"
#include "game/progress/quests/ui/DailyQuestItemUI.h"
#include "game/progress/quests/ui/DailyQuestUI.h"
#include "game/progress/roadmap/ui/ContentsContinueCardUI.h"
#include "engine/ui/ScrollRect.h"
#include "game/progress/quests/ui/NewbieTrainingQuestItemUI.h"
#include "game/progress/quests/ui/NewbieTrainingRewardComponent.h"
#include "game/progress/quests/ui/NewbieTrainingUI.h"
#include "game/progress/roadmap/ui/ContentsContinueItemUI.h"
#include "game/progress/roadmap/ui/ContentsContinueLevelSectionUI.h"
#include "game/progress/roadmap/ui/ContentsContinueTimelineUI.h"
#include "game/progress/roadmap/ui/ContentsContinueUI.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace game {

namespace {

constexpr engine::Color QUEST_PANEL_COLOR{0.09f, 0.11f, 0.16f, 1.0f};
constexpr engine::Color QUEST_ROW_COLOR{0.15f, 0.18f, 0.26f, 1.0f};
constexpr engine::Color QUEST_CLAIM_COLOR{0.25f, 0.65f, 0.3f, 1.0f};
constexpr engine::Color QUEST_BAR_COLOR{0.25f, 0.25f, 0.32f, 1.0f};
constexpr float DAY_TAB_DOT_FRACTION = 0.3f;

// The reward tile of a row, made from the shared item tile.
ItemDisplayComponent* RewardTile(engine::GameObject& row, const std::string& name, engine::Vector2 position) {
  // The tile (180 x 200) stands inside its 150-high row with a margin above and below, drawn
  // large enough to name its reward on a line over its amount.
  return WidgetTemplates::ItemTile(row, name, position, 0.68f);
}

void BuildDailyQuestItem(engine::GameObject& root) {
  // The row is a quest reward row's height, so its tile names the reward over its amount, the
  // amount clear of the frame's lower rim.
  constexpr float ROW_HEIGHT = WidgetTemplates::QUEST_REWARD_ROW_HEIGHT;
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, ROW_HEIGHT});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, QUEST_ROW_COLOR));
  auto* item = root.AddComponent<DailyQuestItemUI>();
  engine::GameObject* open = UITemplates::Element(root, "UnClaimedOverlay", {900.0f, ROW_HEIGHT});
  item->_unClaimedOverlay = open;
  item->_descriptionText = UITemplates::Label(root, "DescriptionText", {520.0f, 60.0f}, {-130.0f, 35.0f}, 30.0f);
  // The bar and its count end short of the larger reward tile's left edge.
  engine::GameObject* bar = UITemplates::Element(root, "ProgressBar", {400.0f, 28.0f}, {-190.0f, -30.0f});
  UITemplates::Fill(*bar, QUEST_BAR_COLOR);
  auto* slider = bar->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetInteractable(false);
  item->_progressBar = slider;
  item->_progressText = UITemplates::Label(root, "ProgressText", {140.0f, 50.0f}, {70.0f, -30.0f}, 26.0f);
  item->_rewardDisplay = WidgetTemplates::QuestRewardTile(root, "RewardDisplay", {220.0f, 0.0f});
  // The claim button stands a few pixels clear of the tile and of the row's right end.
  engine::Button* claim =
      UITemplates::LabelledButton(root, "ClaimButton", {130.0f, 90.0f}, {370.0f, 0.0f}, QUEST_CLAIM_COLOR, LocalizationManager::GetLocalizedText("claim"), 30.0f);
  claim->gameObject()->SetActive(false);
  item->_claimButton = claim;
  item->_buttonImage = claim->gameObject()->GetComponent<engine::Image>();
  // A claimed quest's button face: the dimmed frame of a tab that is off.
  item->_claimedSprite = ResourceUtility::LoadSprite(UITemplates::TAB_OFF_SPRITE);
  engine::GameObject* claimed = UITemplates::Element(root, "ClaimedOverlay", {900.0f, ROW_HEIGHT});
  UITemplates::Fill(*claimed, {0.0f, 0.0f, 0.0f, 0.45f});
  UITemplates::Label(*claimed, "ClaimedText", {200.0f, 60.0f}, {360.0f, 0.0f}, 30.0f)->SetText("✓");
  claimed->SetActive(false);
  item->_claimedOverlay = claimed;
}

// The frame both list popups share: a fade group on the root, the dim as background button, the
// body with its title, close button and a vertical list; `extraHeight` makes the body and its list
// that much taller, the title row keeping its place under the body's top.
struct ListPopupFrame {
  engine::CanvasGroup* group = nullptr;
  engine::Button* background = nullptr;
  engine::Button* close = nullptr;
  engine::GameObject* body = nullptr;
  engine::Text* title = nullptr;
  engine::RectTransform* list = nullptr;
};

ListPopupFrame BuildListPopupFrame(engine::GameObject& root, const std::string& name, const std::string& listName,
                                   float extraHeight = 0.0f) {
  const float LIST_AREA_HEIGHT = 1420.0f + extraHeight;
  const float titleY = 680.0f + extraHeight / 2.0f;
  constexpr float TITLE_ROW_HEIGHT = 120.0f;
  ListPopupFrame frame;
  root.SetName(name);
  root.AddComponent<engine::RectTransform>()->Stretch();
  frame.group = root.AddComponent<engine::CanvasGroup>();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundButton");
  frame.background = dim->AddComponent<engine::Button>();
  frame.background->SetTargetGraphic(dim->GetComponent<engine::Image>());
  // The list stands in the game's popup frame.
  frame.body = UITemplates::Element(root, "PopupBody", {UiStyle::DIALOG_WIDTH, 1500.0f + extraHeight});
  UITemplates::PopupFrame(UITemplates::Fill(*frame.body, QUEST_PANEL_COLOR, true));
  frame.title = UITemplates::Label(*frame.body, "TitleText", {700.0f, 90.0f}, {0.0f, titleY}, 52.0f);
  frame.close =
      UITemplates::LabelledButton(*frame.body, "CloseButton", {90.0f, 90.0f}, {UiStyle::CloseButtonX(UiStyle::DIALOG_WIDTH, 90.0f), titleY}, QUEST_ROW_COLOR, "X");
  // Under the title's row the list takes the rest of the panel's room, down to its foot.
  engine::GameObject* area = UITemplates::Element(*frame.body, "ListArea", {920.0f, LIST_AREA_HEIGHT}, {0.0f, 20.0f});
  engine::GameObject* titleRow = UITemplates::Element(*area, "TitleRow", {920.0f, TITLE_ROW_HEIGHT},
                                                      {0.0f, (LIST_AREA_HEIGHT - TITLE_ROW_HEIGHT) / 2.0f});
  engine::GameObject* list = UITemplates::Element(*area, listName, {920.0f, LIST_AREA_HEIGHT - TITLE_ROW_HEIGHT});
  auto* split = area->AddComponent<TopBottomLayout>();
  split->topBox = titleRow->GetComponent<engine::RectTransform>();
  split->bottomBox = list->GetComponent<engine::RectTransform>();
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 12.0f;
  layout->childAlignment = engine::Alignment::Top;
  frame.list = list->GetComponent<engine::RectTransform>();
  return frame;
}

void BuildDailyQuestUI(engine::GameObject& root) {
  // The list holds the day's nine quests whole, each row a quest reward row's height.
  constexpr int DAILY_QUEST_ROWS = 9;
  constexpr float ROW_SPACING = 12.0f;
  constexpr float BASE_LIST_HEIGHT = 1420.0f - 120.0f;
  constexpr float EXTRA_HEIGHT =
      DAILY_QUEST_ROWS * (WidgetTemplates::QUEST_REWARD_ROW_HEIGHT + ROW_SPACING) - ROW_SPACING - BASE_LIST_HEIGHT;
  const ListPopupFrame frame = BuildListPopupFrame(root, "DailyQuestUI", "QuestList", EXTRA_HEIGHT);
  auto* screen = root.AddComponent<DailyQuestUI>();
  screen->_backgroundButton = frame.background;
  screen->_closeButton = frame.close;
  screen->_canvasGroup = frame.group;
  screen->_popupBody = frame.body->transform();
  screen->_titleText = frame.title;
  screen->_questListParent = frame.list;
  screen->_questItemPrefab = engine::Templates::Find(ProgressScreenTemplates::DAILY_QUEST_ITEM_PATH);
}

// A roadmap row: tall enough that its reward tile names the reward over its amount with the icon
// drawn above them at a readable size, and that the glow round the tile keeps the style sheet's
// margin from the row's edges.
// The tile and its glow stand a row margin and more inside the row, clear of the separators.
constexpr float ROADMAP_TILE_SCALE = 0.8f;
constexpr float ROADMAP_GLOW_SIDE = 174.0f;
constexpr float ROADMAP_ROW_HEIGHT = 194.0f + 2.0f * UiStyle::TILE_ROW_MARGIN;
constexpr int ROADMAP_ROWS = 8;

void BuildContentsContinueItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, ROADMAP_ROW_HEIGHT});
  UITemplates::Fill(root, QUEST_ROW_COLOR);
  auto* item = root.AddComponent<ContentsContinueItemUI>();
  engine::GameObject* icon = UITemplates::Element(root, "ContentIcon", {110.0f, 110.0f}, {-370.0f, 0.0f});
  item->_contentIcon = UITemplates::Fill(*icon, engine::Color::White());
  // The feature's name over its unlock level, read from a gap after its icon.
  item->_contenTitleText = UITemplates::Label(root, "ContentTitleText", {440.0f, 60.0f}, {-75.0f, 30.0f}, 32.0f);
  item->_unlockLevelText = UITemplates::Label(root, "UnlockLevelText", {440.0f, 50.0f}, {-75.0f, -30.0f}, 26.0f);
  item->_contenTitleText.Get()->SetAlignment(engine::TextAlignment::Left);
  item->_unlockLevelText.Get()->SetAlignment(engine::TextAlignment::Left);
  // The glow of a reward that can be taken rims its tile, wider than the tile so it shows round it.
  engine::GameObject* vfx = UITemplates::Element(root, "UnlockRewardVfx", {ROADMAP_GLOW_SIDE, ROADMAP_GLOW_SIDE}, {300.0f, 0.0f});
  UITemplates::WithSprite(UITemplates::Fill(*vfx, {1.0f, 0.9f, 0.3f, 0.8f}), UITemplates::GLOW_FRAME_SPRITE);
  // Beside a reward that can be taken, ending a gap before its glow, what the tile does: the tile
  // itself is the claim.
  engine::Text* claimHint = UITemplates::Label(*vfx, "TapToClaimText", {220.0f, 80.0f},
                                               {-ROADMAP_GLOW_SIDE / 2.0f - UiStyle::SPACING - 110.0f, 0.0f}, 28.0f);
  claimHint->SetText(LocalizationManager::GetLocalizedText("contents_continue_tap_to_claim"));
  claimHint->SetAlignment(engine::TextAlignment::Right);
  claimHint->SetColor({1.0f, 0.85f, 0.35f, 1.0f});
  vfx->SetActive(false);
  item->_unlockRewardVfx = vfx;
  // The roadmap's reward is the row's one figure: its tile fills the glow behind it, tall enough
  // in the row to name the reward over its amount, both at a tile's least readable size.
  item->_unlockRewardDisplay = WidgetTemplates::ItemTile(root, "UnlockRewardDisplay", {300.0f, 0.0f}, ROADMAP_TILE_SCALE);
  // The amount stays inside the tile's frame: a five-digit reward ("15000") shrinks to the frame's
  // width less its border instead of running over both edges.
  if (ItemDisplayComponent* tile = item->_unlockRewardDisplay.Get()) {
    auto* tileRect = tile->GetComponent<engine::RectTransform>();
    engine::Text* count = tile->_itemCountText.Get();
    auto* countRect = count != nullptr ? count->GetComponent<engine::RectTransform>() : nullptr;
    if (tileRect != nullptr && countRect != nullptr) {
      constexpr float FRAME_BORDER = 22.0f;
      countRect->SetSizeDelta({tileRect->sizeDelta().x - 2.0f * FRAME_BORDER, countRect->sizeDelta().y});
    }
  }
  engine::Text* moveText = nullptr;
  engine::Button* move = UITemplates::TextButton(root, "MoveToContentButton", {180.0f, 90.0f}, {330.0f, 0.0f},
                                                 QUEST_CLAIM_COLOR, "", 28.0f, &moveText);
  move->gameObject()->SetActive(false);
  item->_moveToContentButton = move;
  item->_moveToContentButtonText = moveText;
  engine::GameObject* dim = UITemplates::Element(root, "LockedDim", {900.0f, ROADMAP_ROW_HEIGHT});
  UITemplates::Fill(*dim, {0.0f, 0.0f, 0.0f, 0.5f});
  dim->SetActive(false);
  item->_lockedDim = dim;
}

void BuildContentsContinueUI(engine::GameObject& root) {
  // The list holds the roadmap's rows, each taller than a quest row.
  const ListPopupFrame frame =
      BuildListPopupFrame(root, "ContentsContinueUI", "ContentList", ROADMAP_ROWS * (ROADMAP_ROW_HEIGHT - 150.0f));
  auto* screen = root.AddComponent<ContentsContinueUI>();
  screen->_backgroundButton = frame.background;
  screen->_closeButton = frame.close;
  screen->_canvasGroup = frame.group;
  screen->_popupTransform = frame.body->transform();
  screen->_titleText = frame.title;
  screen->_contentPreviewListParent = frame.list;
  screen->_contentPreviewItemPrefab = engine::Templates::Find(ProgressScreenTemplates::CONTENTS_CONTINUE_ITEM_PATH);
}

// A timeline card: name and unlock text on the left, the reward tile, the claim button with its
// claimed-look overlay, and the go-to-content button in the claim button's place.
void BuildContentsContinueCard(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({780.0f, 150.0f});
  root.AddComponent<engine::LayoutElement>()->preferredHeight = 150.0f;
  UITemplates::Fill(root, QUEST_ROW_COLOR);
  auto* card = root.AddComponent<ContentsContinueCardUI>();
  card->_contenTitleText = UITemplates::Label(root, "ContentTitleText", {380.0f, 60.0f}, {-170.0f, 30.0f}, 32.0f);
  card->_unlockLevelText = UITemplates::Label(root, "UnlockLevelText", {380.0f, 50.0f}, {-170.0f, -30.0f}, 26.0f);
  card->_unlockRewardDisplay = RewardTile(root, "UnlockRewardDisplay", {110.0f, 0.0f});
  engine::Text* claimText = nullptr;
  engine::Button* claim = UITemplates::TextButton(root, "ClaimButton", {180.0f, 90.0f}, {280.0f, 0.0f},
                                                  QUEST_CLAIM_COLOR, "", 28.0f, &claimText);
  card->_claimButton = claim;
  card->_claimButtonText = claimText;
  engine::GameObject* overlay = UITemplates::Element(*claim->gameObject(), "ClaimButtonClaimed", {180.0f, 90.0f});
  UITemplates::Fill(*overlay, {0.0f, 0.0f, 0.0f, 0.55f}, true);
  overlay->SetActive(false);
  card->_claimButtonClaimed = overlay;
  engine::Text* moveText = nullptr;
  engine::Button* move = UITemplates::TextButton(root, "MoveToContentButton", {180.0f, 90.0f}, {280.0f, 0.0f},
                                                 QUEST_CLAIM_COLOR, "", 28.0f, &moveText);
  move->gameObject()->SetActive(false);
  card->_moveToContentButton = move;
  card->_moveToContentButtonText = moveText;
}

// A level of the timeline: the line runs down the left edge (the piece into the section, its spot
// beside the header, the piece to the next section), the cards stack to its right.
void BuildContentsContinueLevelSection(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 90.0f});
  auto* layout = root.AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 10.0f;
  layout->padding.left = 110.0f;
  layout->childControlHeight = true;
  layout->childForceExpandHeight = false;
  root.AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  auto* section = root.AddComponent<ContentsContinueLevelSectionUI>();
  auto linePiece = [&root](const std::string& name, engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject* piece = UITemplates::Element(root, name, size, position);
    piece->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    return UITemplates::Fill(*piece, engine::Color::White());
  };
  section->_staticUpperLineImage = linePiece("StaticUpperLineImage", {12.0f, 60.0f}, {-395.0f, 60.0f});
  section->_upperLineImage = linePiece("UpperLineImage", {12.0f, 45.0f}, {-395.0f, 22.0f});
  section->_spotImage = linePiece("SpotImage", {44.0f, 44.0f}, {-395.0f, 0.0f});
  section->_underLineImage = linePiece("UnderLineImage", {12.0f, 400.0f}, {-395.0f, -220.0f});
  engine::Text* header = UITemplates::Label(root, "LevelText", {780.0f, 70.0f}, {}, 36.0f);
  header->gameObject()->AddComponent<engine::LayoutElement>()->preferredHeight = 70.0f;
  section->_levelText = header;
  engine::GameObject* cards = UITemplates::Element(root, "CardContainer", {780.0f, 0.0f});
  auto* cardLayout = cards->AddComponent<engine::VerticalLayoutGroup>();
  cardLayout->spacing = 10.0f;
  cardLayout->childControlHeight = true;
  cardLayout->childForceExpandHeight = false;
  cards->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  section->_cardContainer = cards->GetComponent<engine::RectTransform>();
  section->_cardPrefab = engine::Templates::Find(ProgressScreenTemplates::CONTENTS_CONTINUE_CARD_PATH);
}

void BuildContentsContinueTimelineUI(engine::GameObject& root) {
  const ListPopupFrame frame = BuildListPopupFrame(root, "ContentsContinueTimelineUI", "LevelSectionList");
  if (auto* layout = frame.list->gameObject()->GetComponent<engine::VerticalLayoutGroup>()) {
    layout->childControlHeight = true;
    layout->childForceExpandHeight = false;
  }
  auto* screen = root.AddComponent<ContentsContinueTimelineUI>();
  screen->_backgroundButton = frame.background;
  screen->_closeButton = frame.close;
  screen->_canvasGroup = frame.group;
  screen->_popupTransform = frame.body->transform();
  screen->_titleText = frame.title;
  screen->_contentPreviewListParent = frame.list;
  screen->_contentPreviewLevelSectionPrefab =
      engine::Templates::Find(ProgressScreenTemplates::CONTENTS_CONTINUE_SECTION_PATH);
}

void BuildNewbieQuestItem(engine::GameObject& root) {
  root.SetActive(false);
  root.SetName("NewbieTrainingQuestItemUI");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 130.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, QUEST_ROW_COLOR));
  auto* item = root.AddComponent<NewbieTrainingQuestItemUI>();
  engine::GameObject* claimable = UITemplates::Element(root, "ClaimOverlay", {900.0f, 130.0f});
  UITemplates::Fill(*claimable, {1.0f, 0.95f, 0.4f, 0.12f});
  item->_claimOverlay = claimable;
  item->_descriptionText = UITemplates::Label(root, "DescriptionText", {560.0f, 56.0f}, {-150.0f, 30.0f}, 30.0f);
  engine::GameObject* bar = UITemplates::Element(root, "ProgressBar", {420.0f, 26.0f}, {-220.0f, -30.0f});
  UITemplates::Fill(*bar, QUEST_BAR_COLOR);
  auto* slider = bar->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetInteractable(false);
  item->_progressBar = slider;
  item->_progressText = UITemplates::Label(root, "ProgressText", {140.0f, 50.0f}, {70.0f, -30.0f}, 26.0f);
  // The points a quest pays go to the milestone track: they read after the track's points icon.
  engine::GameObject* points = UITemplates::Element(root, "ExpIcon", UiStyle::ICON_MIN_SIZE, {166.0f, 0.0f});
  UITemplates::WithSprite(UITemplates::Fill(*points, engine::Color::White()), UITemplates::EXP_SPRITE);
  item->_expText = UITemplates::Label(root, "ExpText", {88.0f, 50.0f}, {236.0f, 0.0f}, 30.0f);
  engine::Button* claim =
      UITemplates::LabelledButton(root, "ClaimButton", {150.0f, 90.0f}, {360.0f, 0.0f}, QUEST_CLAIM_COLOR,
                                  LocalizationManager::GetLocalizedText("claim"), 30.0f);
  claim->gameObject()->SetActive(false);
  item->_claimButton = claim;
  engine::Button* shortcut = UITemplates::LabelledButton(root, "ShortcutButton", {150.0f, 90.0f}, {360.0f, 0.0f}, QUEST_BAR_COLOR,
                                                         LocalizationManager::GetLocalizedText("newbie_training_shortcut"), 30.0f);
  item->_shortcutButton = shortcut;
  engine::GameObject* claimed = UITemplates::Element(root, "AlreadyClaimedOverlay", {900.0f, 130.0f});
  UITemplates::Fill(*claimed, {0.0f, 0.0f, 0.0f, 0.45f});
  UITemplates::Label(*claimed, "ClaimedText", {200.0f, 60.0f}, {360.0f, 0.0f}, 30.0f)->SetText("✓");
  claimed->SetActive(false);
  item->_alreadyClaimedOverlay = claimed;
  root.SetActive(true);
}

// The width of the milestone track's line.
constexpr float MILESTONE_LINE_WIDTH = 16.0f;
// A step of the track: tall enough for its reward tiles drawn large enough to name their rewards
// (NEWBIE_REWARD_SCALE of a pass tile), a clear gap between one step's tiles and the next's.
constexpr float NEWBIE_STEP_HEIGHT = 195.0f;
constexpr float NEWBIE_REWARD_SCALE = 1.25f;
constexpr int32_t NEWBIE_STEPS_IN_VIEW = 4;
constexpr float NEWBIE_PANEL_SCALE = 1.4f;
constexpr float NEWBIE_PANEL_DROP = 20.0f;

void BuildNewbieMilestone(engine::GameObject& root) {
  root.SetActive(false);
  root.SetName("NewbieTrainingRewardComponent");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, NEWBIE_STEP_HEIGHT});
  auto* element = root.AddComponent<engine::LayoutElement>();
  element->preferredHeight = NEWBIE_STEP_HEIGHT;
  auto* step = root.AddComponent<NewbieTrainingRewardComponent>();
  // The step's stretch of the track: a line up the middle that fills from the foot, from the step
  // below's plate up to this step's, so the fill climbs from the points reached towards the next
  // goal. However wide the screen makes the bar's rectangle (the lowest step's is wider), the line
  // and its fill keep the track's width, so no step draws a box.
  engine::GameObject* bar =
      UITemplates::Element(root, "ProgressSlider", {MILESTONE_LINE_WIDTH, NEWBIE_STEP_HEIGHT}, {0.0f, -NEWBIE_STEP_HEIGHT / 2.0f});
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->SetDirection(engine::Slider::Direction::BottomToTop);
  const auto centreLine = [](engine::GameObject& part) {
    auto* rect = part.GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, rect->anchorMin().y}, {0.5f, rect->anchorMax().y});
    rect->SetSizeDelta({MILESTONE_LINE_WIDTH, rect->sizeDelta().y});
  };
  centreLine(*TemplateBlocks::BarFill(*slider)->gameObject());
  if (engine::Transform* rim = bar->transform()->Find("Rim")) centreLine(*rim->gameObject());
  engine::GameObject* track = UITemplates::Element(*bar, "Track", {0.0f, 0.0f}, {0.0f, 0.0f});
  track->GetComponent<engine::RectTransform>()->Stretch();
  centreLine(*track);
  UITemplates::Fill(*track, QUEST_BAR_COLOR);
  track->transform()->SetAsFirstSibling();
  slider->SetInteractable(false);
  step->progressSlider = slider;
  const auto box = [&](const char* name, engine::Color color) {
    engine::GameObject* made = UITemplates::Element(root, name, {90.0f, 90.0f});
    UITemplates::Fill(*made, color);
    made->SetActive(false);
    return made;
  };
  step->_levelBoxUnlocked = UITemplates::WithSprite(box("LevelBoxUnlocked", QUEST_CLAIM_COLOR), UITemplates::DOT_SPRITE);
  // Round plates behind the step's points: lit once reached, the last step's in bronze.
  step->_levelBoxLocked = UITemplates::WithSprite(box("LevelBoxLocked", QUEST_BAR_COLOR), UITemplates::DOT_SPRITE);
  step->_levelBoxLockedFinal = UITemplates::WithSprite(box("LevelBoxLockedFinal", {0.55f, 0.35f, 0.15f, 1.0f}), UITemplates::DOT_SPRITE);
  step->targetPointText = UITemplates::Label(root, "TargetPointText", {90.0f, 90.0f}, {}, 30.0f);
  engine::GameObject* exp = UITemplates::Element(root, "ExpImg", {50.0f, 50.0f}, {0.0f, 60.0f});
  UITemplates::WithSprite(UITemplates::Fill(*exp, engine::Color::White()), UITemplates::EXP_SPRITE);
  exp->SetActive(false);
  step->_expImg = exp;
  const auto rewardCell = [&](const char* name, float x) {
    engine::GameObject* cell = UITemplates::Element(root, name, {130.0f, 130.0f}, {x, 0.0f});
    cell->transform()->SetLocalScale({NEWBIE_REWARD_SCALE, NEWBIE_REWARD_SCALE});
    return cell->transform();
  };
  step->_firstRewardContainer = rewardCell("FirstRewardContainer", -220.0f);
  step->_secondRewardContainer = rewardCell("SecondRewardContainer", 220.0f);
  step->_rewardItemPrefab = engine::Templates::Find(ProgressScreenTemplates::REWARD_SLOT_PATH);
  root.SetActive(true);
}

void BuildNewbieTrainingUI(engine::GameObject& root) {
  root.SetActive(false);
  root.SetName("NewbieTrainingUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  auto* screen = root.AddComponent<NewbieTrainingUI>();
  // One screen serves every opening: a close keeps it, its quest rows and its milestone steps.
  screen->uiOptions.isDestroyOnHide = false;
  engine::GameObject* body = UITemplates::Element(root, "PopupBody", {UiStyle::DIALOG_WIDTH, 1800.0f});
  UITemplates::Fill(*body, QUEST_PANEL_COLOR, true);
  // Drawn larger than laid out: the panel spans the phone's width, over the lobby's door columns
  // whole (not cutting them), and its reward tiles draw their pictures at a size that reads.
  body->transform()->SetLocalScale({NEWBIE_PANEL_SCALE, NEWBIE_PANEL_SCALE});
  UITemplates::Label(*body, "TitleText", {700.0f, 90.0f}, {0.0f, 840.0f}, 52.0f)
      ->SetText(LocalizationManager::GetLocalizedText("newbie_training_title"));
  screen->_closeButton =
      UITemplates::LabelledButton(*body, "CloseButton", {90.0f, 90.0f}, {440.0f, 840.0f}, QUEST_ROW_COLOR, "X");
  for (int32_t day = 1; day <= ProgressScreenTemplates::NEWBIE_DAY_TABS; ++day) {
    TabItem tab;
    engine::Text* label = nullptr;
    engine::Button* button = UITemplates::TextButton(*body, "DayTab_" + std::to_string(day), {130.0f, 80.0f},
                                                     {-420.0f + 140.0f * static_cast<float>(day - 1), 740.0f},
                                                     QUEST_ROW_COLOR, "", 26.0f, &label);
    tab.button = button;
    tab.text = label;
    // The day's name stands a little under and left of the tab's middle, clear of the dot in its
    // top-right corner and over the state bar along its foot.
    if (label != nullptr) label->rectTransform()->SetAnchoredPosition({-4.0f, -10.0f});
    // A narrow tab: the smallest fitted dot, so inside the tab's frame it stays clear of "Day 1".
    RedDotComponent::FitToHost(*button->gameObject(), DAY_TAB_DOT_FRACTION);
    engine::GameObject* on = UITemplates::Element(*button->gameObject(), "On", {130.0f, 8.0f}, {0.0f, -36.0f});
    UITemplates::Fill(*on, QUEST_CLAIM_COLOR);
    engine::GameObject* off = UITemplates::Element(*button->gameObject(), "Off", {130.0f, 8.0f}, {0.0f, -36.0f});
    UITemplates::Fill(*off, QUEST_BAR_COLOR);
    tab.onObj = on;
    tab.offObj = off;
    screen->_dayTabs.push_back(tab);
  }
  // Four quests in sight, the track under them.
  engine::GameObject* viewport = UITemplates::Element(*body, "MissionScroll", {940.0f, 580.0f}, {0.0f, 405.0f});
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  viewport->AddComponent<engine::RectMask2D>();  // what scrolls past the viewport is cut off
  engine::GameObject* list = UITemplates::Element(*viewport, "MissionList", {920.0f, 580.0f});
  auto* listRect = list->GetComponent<engine::RectTransform>();
  listRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  listRect->SetPivot({0.5f, 1.0f});
  // The quests a spacing unit apart, the first one clear of the day tabs' underlines.
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = UiStyle::SPACING;
  layout->padding.top = UiStyle::LINE_GAP;
  layout->childAlignment = engine::Alignment::Top;
  scroll->SetContent(listRect);
  scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());
  screen->_scrollRect = scroll;
  screen->_missionListParent = list->transform();
  screen->_missionPrefab = engine::Templates::Find(ProgressScreenTemplates::NEWBIE_QUEST_ITEM_PATH);
  // The milestone track scrolls: every step keeps its full height, so its rewards and their
  // amounts stand clear of the next step's. It opens on its lowest steps, where a new player is,
  // four whole steps high, and ends a margin above the premium button, which stands on its own
  // under it.
  constexpr float TRACK_VIEW_HEIGHT = NEWBIE_STEP_HEIGHT * NEWBIE_STEPS_IN_VIEW;
  engine::GameObject* trackView =
      UITemplates::Element(*body, "MilestoneScroll", {940.0f, TRACK_VIEW_HEIGHT}, {0.0f, 105.0f - TRACK_VIEW_HEIGHT / 2.0f});
  auto* trackScroll = trackView->AddComponent<engine::ScrollRect>();
  trackScroll->horizontal = false;
  trackView->AddComponent<engine::RectMask2D>();
  engine::GameObject* track = UITemplates::Element(*trackView, "MilestoneContainer", {940.0f, TRACK_VIEW_HEIGHT});
  auto* trackRect = track->GetComponent<engine::RectTransform>();
  trackRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  trackRect->SetPivot({0.5f, 0.0f});
  auto* trackLayout = track->AddComponent<engine::VerticalLayoutGroup>();
  trackLayout->childAlignment = engine::Alignment::Bottom;
  trackLayout->childForceExpandHeight = false;
  track->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  trackScroll->SetContent(trackRect);
  trackScroll->SetViewport(trackView->GetComponent<engine::RectTransform>());
  screen->_milestoneContainer = track->transform();
  screen->_milestonePrefab = engine::Templates::Find(ProgressScreenTemplates::NEWBIE_MILESTONE_PATH);
  // Under the track's foot, where its two columns start, which is which: the free rewards on the
  // left, the premium ones on the right.
  constexpr float TRACK_FOOT = 105.0f - TRACK_VIEW_HEIGHT;
  constexpr float COLUMN_CAPTION_HEIGHT = 50.0f;
  for (const auto& [name, key, x] : {std::tuple{"FreeColumnCaption", "free_pass", -220.0f},
                                     std::tuple{"PremiumColumnCaption", "premium_pass", 220.0f}}) {
    engine::Text* caption = UITemplates::Label(*body, name, {240.0f, COLUMN_CAPTION_HEIGHT},
                                               {x, TRACK_FOOT - 8.0f - COLUMN_CAPTION_HEIGHT / 2.0f}, 28.0f);
    caption->SetText(LocalizationManager::GetLocalizedText(key));
    caption->SetColor({0.7f, 0.76f, 0.88f, 1.0f});
  }
  engine::Text* premiumTitle = nullptr;
  // The offer and its price read on one line: the offer on the left, the price on the right, under
  // the columns' captions.
  engine::Button* premium = UITemplates::TextButton(*body, "PremiumPurchaseButton", {560.0f, 100.0f},
                                                    {0.0f, TRACK_FOOT - 16.0f - COLUMN_CAPTION_HEIGHT - 50.0f},
                                                    QUEST_CLAIM_COLOR, LocalizationManager::GetLocalizedText("newbie_training_premium_title"),
                                                    30.0f, &premiumTitle);
  screen->_premiumButton = premium;
  screen->_premiumBtnTitleText = premiumTitle;
  premiumTitle->rectTransform()->SetSizeDelta({340.0f, 60.0f});
  premiumTitle->rectTransform()->SetAnchoredPosition({-90.0f, 0.0f});
  screen->_premiumBtnPriceText = UITemplates::Label(*premium->gameObject(), "PriceText", {170.0f, 60.0f}, {180.0f, 0.0f}, 30.0f);
  engine::Text* done = UITemplates::Label(*premium->gameObject(), "CompletedText", {400.0f, 80.0f}, {}, 30.0f);
  done->SetText(LocalizationManager::GetLocalizedText("newbie_training_premium_done"));
  done->gameObject()->SetActive(false);
  screen->_premiumBtnCompletedText = done;
  // The panel ends a margin under the premium button.
  auto* bodyRect = body->GetComponent<engine::RectTransform>();
  TrimPanelFoot(*bodyRect, 50.0f);
  // A little under the middle: its foot covers the lobby's Start row whole rather than cutting it,
  // its head still clear of the top bar.
  bodyRect->SetAnchoredPosition(bodyRect->anchoredPosition() + engine::Vector2{0.0f, -NEWBIE_PANEL_DROP});
  root.SetActive(true);
}

}  // namespace

void ProgressScreenTemplates::RegisterAll() {
  EnemyBookTemplates::RegisterAll();
  UITemplates::RegisterOnce(NEWBIE_QUEST_ITEM_PATH, BuildNewbieQuestItem);
  UITemplates::RegisterOnce(NEWBIE_MILESTONE_PATH, BuildNewbieMilestone);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<NewbieTrainingUI>(), BuildNewbieTrainingUI);
  UITemplates::RegisterOnce(DAILY_QUEST_ITEM_PATH, BuildDailyQuestItem);
  UITemplates::RegisterScreenOnce<DailyQuestUI>(BuildDailyQuestUI);
  UITemplates::RegisterOnce(CONTENTS_CONTINUE_ITEM_PATH, BuildContentsContinueItem);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ContentsContinueUI>(), BuildContentsContinueUI);
  UITemplates::RegisterOnce(CONTENTS_CONTINUE_CARD_PATH, BuildContentsContinueCard);
  UITemplates::RegisterOnce(CONTENTS_CONTINUE_SECTION_PATH, BuildContentsContinueLevelSection);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ContentsContinueTimelineUI>(), BuildContentsContinueTimelineUI);
}

}  // namespace game
