/*
 * Builds the horde ranking popups and their rows in code and registers one builder for each
 * template. A builder lays out child objects under the root it is given, adds the slot or popup
 * component and stores the children in that component's fields, which is how the runtime code
 * reaches them. Both popups get their tabs, showcase and own-row area from one shared helper, then
 * add their own lists and reward views. The popup builders look up the row, header and band
 * templates by path, so RegisterAll registers those first, after the widget and social templates.
 */
#include "game/social/rankings/HordeRankingScreenTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/modes/horde/ui/HordeRankRewardPopupUI.h"
#include "game/social/SocialScreenTemplates.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/social/rankings/HordeLegacyRankingPopup.h"
#include "game/social/rankings/HordeRankingInfoPopup.h"
#include "game/social/rankings/HordeRankingSlots.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/grid/LoopGridView.h"
#include "game/ui/widgets/items/MembershipNameComponent.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color HRK_PANEL{0.08f, 0.1f, 0.14f, 1.0f};
constexpr engine::Color HRK_ROW{0.14f, 0.17f, 0.24f, 1.0f};
constexpr engine::Color HRK_OWN_ROW{0.18f, 0.26f, 0.36f, 1.0f};
constexpr engine::Color HRK_HEADER{0.24f, 0.2f, 0.12f, 1.0f};
constexpr engine::Color HRK_BUTTON = UiStyle::PRIMARY_BUTTON_COLOR;
constexpr engine::Color HRK_MARK{0.95f, 0.6f, 0.1f, 1.0f};
// One size serves the row and header roots, their mItemSize, the grid's item size and the holder
// of the player's own row, so a change here moves them all together.
constexpr Vector2 HRK_ROW_SIZE{1240.0f, 130.0f};

// The text is read when a builder runs and is then fixed in the template's label; nothing here
// reads it again later.
std::string HrkText(const char* key) { return LocalizationManager::GetLocalizedText(key); }

// Raycasts are switched off so that a decorative picture does not take a tap meant for what lies
// behind it, such as a row that opens the player's details.
engine::Image* HrkPicture(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                       engine::Color color = engine::Color::White()) {
  engine::Image* image = UITemplates::Fill(*UITemplates::Element(parent, name, size, position), color);
  image->SetRaycastTarget(false);
  return image;
}

engine::Button* HrkButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                       const std::string& caption, engine::Color color = HRK_ROW) {
  return UITemplates::LabelledButton(parent, name, size, position, color, caption, 34.0f);
}

// The list row and the player's own row differ only in colour. Both carry the same
// HordeRankingDisplaySlot with the same fields, so one Init fills either of them.
void HrkBuildRow(engine::GameObject& root, engine::Color color) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(HRK_ROW_SIZE);
  UITemplates::Fill(root, color, true);
  auto* slot = root.AddComponent<HordeRankingDisplaySlot>();
  slot->mItemSize = HRK_ROW_SIZE;
  slot->_rankingText = UITemplates::Label(root, "RankingText", {120.0f, 100.0f}, {-540.0f, 0.0f}, 44.0f);
  // The medal shares the number's centre at x -540. The sprites below are pushed in rank order, so
  // index 0 is first place; SetTopRankingImage relies on this when it reads index rank - 1.
  slot->_topRankingImage = HrkPicture(root, "TopRankingImage", {90.0f, 90.0f}, {-540.0f, 0.0f});
  // The first three places wear their medals over the number, as the stage board's rows do.
  for (int rank = 1; rank <= 3; ++rank)
    slot->_topRankingSprites.push_back(ResourceUtility::LoadSprite(SocialScreenTemplates::RankMedalPath(rank)));
  // The medal starts hidden because a fresh row has no rank yet. SetTopRankingImage turns it on or
  // off with each Init.
  slot->_topRankingImage->gameObject()->SetActive(false);
  // Frame and icon share the centre at x -400. The frame is 110 wide and the icon 90, which leaves
  // a rim of 10 on each side.
  slot->_profileFrameImage = UITemplates::WithSprite(HrkPicture(root, "ProfileFrameImage", {110.0f, 110.0f}, {-400.0f, 0.0f}),
                                                     UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE);
  slot->_profileIconImage = UITemplates::WithSprite(HrkPicture(root, "ProfileIconImage", {90.0f, 90.0f}, {-400.0f, 0.0f}),
                                                    UITemplates::DEFAULT_PORTRAIT_SPRITE);
  slot->_userName = MembershipNameComponent::OnNickname(UITemplates::Label(root, "UserName", {560.0f, 100.0f}, {-20.0f, 0.0f}, 40.0f));
  slot->_maxScore = UITemplates::Label(root, "MaxScore", {240.0f, 100.0f}, {470.0f, 0.0f}, 40.0f);
}

// The header has the same size as a player row because the info popup's grid holds both kinds and
// is given a single item size.
void HrkBuildHeader(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta(HRK_ROW_SIZE);
  UITemplates::Fill(root, HRK_HEADER, true);
  auto* slot = root.AddComponent<HordeRankingHeaderSlot>();
  slot->mItemSize = HRK_ROW_SIZE;
  slot->_headerRankingText = UITemplates::Label(root, "HeaderRankingText", {600.0f, 100.0f}, {-300.0f, 0.0f}, 38.0f);
  slot->_headerMinClearPointText =
      UITemplates::Label(root, "HeaderMinClearPointText", {560.0f, 100.0f}, {320.0f, 0.0f}, 34.0f);
}

// Parts that depend on the data, namely the own-band background, the own-band marker and the icon
// box, are built hidden. HordeRankRewardSlot's Init and its icon loader decide when they appear.
void HrkBuildRewardSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1240.0f, 200.0f});
  UITemplates::Fill(root, HRK_ROW, true);
  auto* slot = root.AddComponent<HordeRankRewardSlot>();
  // This sheet covers the whole band and is created before the label and the items, so it comes
  // ahead of them among the root's children.
  engine::GameObject* mine = UITemplates::Element(root, "MyRewardBG", {1240.0f, 200.0f}, {});
  UITemplates::Fill(*mine, HRK_OWN_ROW);
  mine->SetActive(false);
  slot->_myRewardBG = mine;
  slot->_rankRangeText = UITemplates::Label(root, "RankRangeText", {260.0f, 100.0f}, {-480.0f, 0.0f}, 40.0f);
  // The three columns are placed by hand. The range label spans x -610 to -350, this container
  // -280 to 340 and the icon box 425 to 575, so widening one of them has to be checked against its
  // neighbours.
  engine::GameObject* items = UITemplates::Element(root, "RewardItemsContainer", {620.0f, 180.0f}, {30.0f, 0.0f});
  auto* layout = items->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 16.0f;
  layout->childAlignment = engine::Alignment::Center;
  slot->_rewardItemsContainer = items->transform();
  // Only the template is stored here; the items are instantiated when Init fills the band. The
  // lookup counts on WidgetTemplates::RegisterAll having run, which RegisterAll does first.
  slot->_itemDisplayPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  engine::GameObject* iconBox = UITemplates::Element(root, "RewardIconBox", {150.0f, 150.0f}, {500.0f, 0.0f});
  // Image and button sit on the box itself, so hiding the box removes both the picture and its
  // touch area.
  slot->_rewardIconImage = UITemplates::Fill(*iconBox, engine::Color::White(), true);
  slot->_rewardIconButton = iconBox->AddComponent<engine::Button>();
  // A tier's profile icon is a top reward: its detail shows it in the legendary grade's frame.
  slot->_profileIconRarityFrameSprite =
      ResourceUtility::LoadSprite(ResourceUtility::GetEquipmentRarityFramePath(EquipmentRarity::Legendary));
  iconBox->SetActive(false);
  slot->_rewardIconBox = iconBox;
  // At x -605 and 30 wide, the marker runs from -620 to -590, flush with the left edge of the 1240
  // wide band.
  engine::GameObject* marker = UITemplates::Element(root, "MyRewardIndicator", {30.0f, 200.0f}, {-605.0f, 0.0f});
  UITemplates::Fill(*marker, HRK_MARK);
  marker->SetActive(false);
  slot->_myRewardIndicator = marker;
}

// The emblem's image and button live on the same object as HordeTierImage, so the whole picture is
// the touch area and no child has to be looked up.
HordeTierImage* HrkTierImage(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  engine::GameObject* go = UITemplates::Element(parent, name, size, position);
  auto* tier = go->AddComponent<HordeTierImage>();
  tier->_tierImage = UITemplates::Fill(*go, engine::Color::White(), true);
  // The first tier until the image is given its own.
  tier->_tierImage->SetSprite(ResourceUtility::GetTierSprite(ETierType::Bronze));
  tier->_imageButton = go->AddComponent<engine::Button>();
  return tier;
}

// The popup's panel, between the lobby's top bar and its tab bar on a phone: it stands a little
// below the screen's middle, so its top edge clears the bar with the player's name and balances.
constexpr Vector2 HRK_POPUP_SIZE{1320.0f, 2560.0f};
// The close button and the legacy popup's rules button share this side length, which keeps the two
// corners symmetrical.
constexpr float HRK_CORNER_SIDE = 90.0f;

// Both popups take their panel from here, so they stand in the same place. Shifted by -55, the
// 2560 high panel reaches from 1225 above the screen's middle to 1335 below it.
engine::GameObject* HrkPopupBody(engine::GameObject& root) {
  return UITemplates::Element(root, "PopupContainer", HRK_POPUP_SIZE, {0.0f, -55.0f});
}

// The tabs, the showcase, the own row and the status lines both popups have. Returns the ranking
// tab's content.
engine::GameObject* HrkBuildCommon(engine::GameObject& root, engine::GameObject& body, HordeRankingPopupBase& popup,
                                engine::Text** rankingTabText, engine::Text** rewardTabText) {
  // The corner buttons stand over the tab row, clear of it.
  popup._closeButton = HrkButton(body, "CloseButton", {HRK_CORNER_SIDE, HRK_CORNER_SIDE}, {}, "X");
  UITemplates::CornerCloseButton(*popup._closeButton, HRK_POPUP_SIZE);
  // The tabs span x -580 to -20 and 20 to 580, leaving a gap of 40. The indicator below is 1160
  // wide to cover both, and its top at y 1031 lies just under the tabs' bottom edge at 1035.
  engine::Button* rankingTab = HrkButton(body, "RankingTabButton", {560.0f, 110.0f}, {-300.0f, 1090.0f}, HrkText("ranking"));
  engine::Button* rewardTab = HrkButton(body, "RewardTabButton", {560.0f, 110.0f}, {300.0f, 1090.0f}, HrkText("reward"));
  // The captions are found among the children that HrkButton made and go back through the two out
  // pointers, which must not be null. Each popup builder then stores them in its own popup's
  // fields.
  popup._rankingTabButton = rankingTab;
  popup._rewardTabButton = rewardTab;
  *rankingTabText = rankingTab->gameObject()->GetComponentInChildren<engine::Text>();
  *rewardTabText = rewardTab->gameObject()->GetComponentInChildren<engine::Text>();
  popup._tabIndicatorImage = HrkPicture(body, "TabIndicatorImage", {1160.0f, 12.0f}, {0.0f, 1025.0f}, HRK_MARK);

  // Both tab contents fill the same rectangle, so changing tabs means showing one and hiding the
  // other. The reward side starts hidden, which makes the ranking tab the initial view.
  engine::GameObject* ranking = UITemplates::Element(body, "RankingTabContent", {1300.0f, 2000.0f}, {0.0f, -60.0f});
  engine::GameObject* reward = UITemplates::Element(body, "RewardTabContent", {1300.0f, 2000.0f}, {0.0f, -60.0f});
  reward->SetActive(false);
  popup._rankingTabContent = ranking;
  popup._rewardTabContent = reward;

  engine::GameObject* showcase = UITemplates::Element(*ranking, "TopRankArea", {1300.0f, 580.0f}, {0.0f, 700.0f});
  // The list is ordered by rank, not by position: index 0 is first place in the middle, index 1 is
  // second on the left and index 2 is third on the right.
  popup.topRankPanel = {SocialScreenTemplates::TopRankPanel(*showcase, 1, 0.0f),
                        SocialScreenTemplates::TopRankPanel(*showcase, 2, -430.0f),
                        SocialScreenTemplates::TopRankPanel(*showcase, 3, 430.0f)};
  popup._rankingStatusText = UITemplates::Label(*ranking, "RankingStatusText", {1100.0f, 100.0f}, {0.0f, -100.0f}, 44.0f);
  // This is an empty holder of row size. The row itself comes from the template stored below it,
  // which is only looked up here and not instantiated.
  engine::GameObject* mine = UITemplates::Element(*ranking, "MyRankingTransform", HRK_ROW_SIZE, {0.0f, -900.0f});
  popup._myRankingTransform = mine->transform();
  popup._myHordeRankDisplaySlotPrefab = engine::Templates::Find(HordeRankingScreenTemplates::MY_ROW_PATH);
  // This line has the same centre as the own row's holder, so showing both at once would lay the
  // text over the row.
  popup._myRankingStatusText =
      UITemplates::Label(*ranking, "MyRankingStatusText", {1100.0f, 100.0f}, {0.0f, -900.0f}, 40.0f);
  popup._dailyScoreDetailButton =
      HrkButton(*ranking, "DailyScoreDetailButton", {300.0f, 90.0f}, {470.0f, -780.0f}, HrkText("daily_score"), HRK_BUTTON);
  (void)root;
  return ranking;
}

// HrkBuildCommon has to run before the rest, because it returns the ranking content and sets
// _rewardTabContent, and the grid, the tier buttons and the bands are all attached to those two.
void HrkBuildInfoPopup(engine::GameObject& root) {
  root.SetName("HordeRankingInfoPopup");  // drive scripts reach "HordeRankingInfoPopup/..."
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  engine::GameObject* body = HrkPopupBody(root);
  UITemplates::Fill(*body, HRK_PANEL, true);
  auto* popup = root.AddComponent<HordeRankingInfoPopup>();
  engine::Text* rankingTabText = nullptr;
  engine::Text* rewardTabText = nullptr;
  engine::GameObject* ranking = HrkBuildCommon(root, *body, *popup, &rankingTabText, &rewardTabText);
  popup->_rankingTabText = rankingTabText;
  popup->_rewardTabText = rewardTabText;

  LoopGridView* grid = UITemplates::VerticalLoopGrid(*ranking, "LoopGridView", {1260.0f, 1100.0f}, {0.0f, -180.0f});
  // The grid gets two prefabs, the player row first and the band header second, so one scrolling
  // list can mix them.
  grid->mItemPrefabDataList.push_back({engine::Templates::Find(HordeRankingScreenTemplates::ROW_PATH), 0});
  grid->mItemPrefabDataList.push_back({engine::Templates::Find(HordeRankingScreenTemplates::HEADER_PATH), 0});
  grid->mItemSize = HRK_ROW_SIZE;
  // With 10 of padding a row takes 140, so the 1100 high view shows seven whole rows and part of
  // an eighth.
  grid->mItemPadding = {0.0f, 10.0f};
  popup->_loopGridView = grid;

  popup->_myTierImage = HrkTierImage(*ranking, "MyTierImage", {120.0f, 120.0f}, {-560.0f, -780.0f});
  popup->_myTierText = UITemplates::Label(*ranking, "MyTierText", {420.0f, 80.0f}, {-260.0f, -780.0f}, 34.0f);
  popup->_promotionInfoText = UITemplates::Label(*ranking, "PromotionInfoText", {1100.0f, 70.0f}, {0.0f, -990.0f}, 28.0f);
  engine::GameObject* remain = UITemplates::Element(*body, "RemainTime", {900.0f, 70.0f}, {0.0f, -1230.0f});
  popup->_remainTimeGO = remain;
  popup->_remainTimeText = UITemplates::Label(*remain, "RemainTimeText", {900.0f, 70.0f}, {}, 30.0f);

  engine::GameObject* reward = popup->_rewardTabContent.Get();
  // The loop includes Challenger, and buttons are stored in tier order, so a button's index equals
  // its tier's number. Tier 0 stands at x -525 and tier 7 at 525, which centres the eight; another
  // tier would land at 675, beyond the content's half width of 650.
  for (int32_t tier = 0; tier <= static_cast<int32_t>(ETierType::Challenger); ++tier) {
    const Vector2 at{-525.0f + 150.0f * static_cast<float>(tier), 820.0f};
    engine::GameObject* tab = UITemplates::Element(*reward, "TierSelectButton" + std::to_string(tier), {140.0f, 180.0f}, at);
    auto* button = tab->AddComponent<HordeTierSelectButton>();
    button->_tierImage = HrkTierImage(*tab, "TierImage", {120.0f, 120.0f}, {0.0f, 20.0f});
    engine::GameObject* selected = UITemplates::Element(*tab, "SelectedIndicator", {140.0f, 10.0f}, {0.0f, -70.0f});
    UITemplates::Fill(*selected, HRK_MARK);
    selected->SetActive(false);
    button->_selectedIndicator = selected;
    // Centred at (55, 75) with a side of 30, the mark touches the top right corner of the 140 by
    // 180 tab.
    engine::GameObject* own = UITemplates::Element(*tab, "MyPositionIndicator", {30.0f, 30.0f}, {55.0f, 75.0f});
    UITemplates::Fill(*own, {0.2f, 0.85f, 0.4f, 1.0f});
    own->SetActive(false);
    button->_myPositionIndicator = own;
    popup->_tierSelectButtons.emplace_back(button);
  }
  // Grades count from 1. With a step of 230 the four bands stand at y 560, 330, 100 and -130, and
  // their height of 200 leaves 30 between them.
  for (int32_t grade = 1; grade <= HordeRankingInfoPopup::GRADE_COUNT; ++grade) {
    engine::GameObject* band = engine::Object::Instantiate(HordeRankingScreenTemplates::REWARD_SLOT_PATH, reward->transform());
    // A band that cannot be instantiated is passed over, so _gradeSlots may hold fewer than
    // GRADE_COUNT entries.
    if (band == nullptr) continue;
    band->SetName("GradeSlot" + std::to_string(grade));
    band->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 560.0f - 230.0f * static_cast<float>(grade - 1)});
    popup->_gradeSlots.emplace_back(band->GetComponent<HordeRankRewardSlot>());
  }
}

// Child control and forced expansion are off, so the group only places its children, 10 apart from
// the top, and they keep their own sizes. Player rows of 130 and reward bands of 200 can therefore
// use the same helper.
engine::Transform* HrkVerticalList(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  engine::GameObject* list = UITemplates::Element(parent, name, size, position);
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 10.0f;
  layout->childAlignment = engine::Alignment::Top;
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  return list->transform();
}

// Unlike the info popup, this one uses plain vertical lists in place of the loop grid and stores
// the row and band templates instead of creating bands here. HrkBuildCommon again comes first,
// since both lists hang from the contents it makes.
void HrkBuildLegacyPopup(engine::GameObject& root) {
  root.SetName("HordeLegacyRankingPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  engine::GameObject* body = HrkPopupBody(root);
  UITemplates::Fill(*body, HRK_PANEL, true);
  auto* popup = root.AddComponent<HordeLegacyRankingPopup>();
  popup->_popupContainer = body;
  engine::Text* rankingTabText = nullptr;
  engine::Text* rewardTabText = nullptr;
  engine::GameObject* ranking = HrkBuildCommon(root, *body, *popup, &rankingTabText, &rewardTabText);
  // The rules button mirrors the close button in the top-left corner.
  popup->_rankingRulesButton =
      HrkButton(*body, "RankingRulesButton", {HRK_CORNER_SIDE, HRK_CORNER_SIDE},
                {-UiStyle::CloseButtonX(HRK_POPUP_SIZE.x, HRK_CORNER_SIDE), UiStyle::CloseButtonY(HRK_POPUP_SIZE.y, HRK_CORNER_SIDE)}, "?");
  popup->_rankingScrollContent = HrkVerticalList(*ranking, "RankingScrollContent", {1260.0f, 1100.0f}, {0.0f, -180.0f});
  popup->_hordeRankDisplaySlotPrefab = engine::Templates::Find(HordeRankingScreenTemplates::ROW_PATH);
  popup->_rewardScrollContent =
      HrkVerticalList(*popup->_rewardTabContent.Get(), "RewardScrollContent", {1260.0f, 1900.0f}, {0.0f, 0.0f});
  popup->_hordeRankRewardSlotPrefab = engine::Templates::Find(HordeRankingScreenTemplates::REWARD_SLOT_PATH);

  // The rules panel is a child of the root and not of the body, so its 1440 by 3040 area is not
  // tied to the popup's panel and can cover it.
  engine::GameObject* rules = UITemplates::Element(root, "RankingRulesPanel", {1440.0f, 3040.0f});
  // Dim returns the sheet it made. It is renamed to the name the header lists and given a button,
  // so that the popup can react to a touch beside the rules text.
  engine::GameObject* rulesDim = UITemplates::Dim(*rules);
  rulesDim->SetName("RankingRulesPanelBackground");
  popup->_rankingRulesPanelBackground = rulesDim->AddComponent<engine::Button>();
  // The same size is used for the body and for placing its close button, which keeps the button in
  // the corner if the panel is resized.
  constexpr Vector2 RULES_SIZE{1100.0f, 900.0f};
  engine::GameObject* rulesBody = UITemplates::Element(*rules, "RulesBody", RULES_SIZE);
  UITemplates::Fill(*rulesBody, HRK_PANEL, true);
  UITemplates::Label(*rulesBody, "RulesText", {1000.0f, 600.0f}, {0.0f, 60.0f}, 36.0f)->SetText(HrkText("horde_rank_rule"));
  popup->_rankingRulesPanelCloseButton =
      HrkButton(*rulesBody, "RankingRulesPanelCloseButton", {110.0f, 110.0f}, {}, "X");
  UITemplates::CornerCloseButton(*popup->_rankingRulesPanelCloseButton, RULES_SIZE);
  popup->_rankingRulesPanel = rules;
}

}  // namespace

// Gives code outside this file the same emblem the popups use, since the helper itself is local to
// this file.
HordeTierImage* HordeRankingScreenTemplates::TierImage(engine::GameObject& parent, const std::string& name,
                                                      engine::Vector2 size, engine::Vector2 position) {
  return HrkTierImage(parent, name, size, position);
}

// Widget and social templates come first because the builders use the item display, the showcase
// panels and the medals from there.
void HordeRankingScreenTemplates::RegisterAll() {
  WidgetTemplates::RegisterAll();
  SocialScreenTemplates::RegisterAll();
  // The lambdas bind the colour, which lets two paths share one builder.
  UITemplates::RegisterOnce(ROW_PATH, [](engine::GameObject& root) { HrkBuildRow(root, HRK_ROW); });
  UITemplates::RegisterOnce(MY_ROW_PATH, [](engine::GameObject& root) { HrkBuildRow(root, HRK_OWN_ROW); });
  UITemplates::RegisterOnce(HEADER_PATH, HrkBuildHeader);
  UITemplates::RegisterOnce(REWARD_SLOT_PATH, HrkBuildRewardSlot);
  // The popups follow the rows, header and band, so every path their builders look up is already
  // registered whenever a builder runs.
  UITemplates::RegisterScreenOnce<HordeRankingInfoPopup>(HrkBuildInfoPopup);
  UITemplates::RegisterScreenOnce<HordeLegacyRankingPopup>(HrkBuildLegacyPopup);
}

}  // namespace game
