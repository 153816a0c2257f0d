#include "game/modes/horde/ui/HordeScreenTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCheck.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "game/modes/horde/ui/HordeBuffPopupUI.h"
#include "game/modes/horde/ui/HordeBuffTooltipUI.h"
#include "game/modes/horde/ui/HordeDungeonUI.h"
#include "game/modes/horde/ui/HordeRankRewardPopupUI.h"
#include "game/social/SocialScreenTemplates.h"
#include "game/social/rankings/HordeRankingScreenTemplates.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/modes/horde/ui/HordeRewardItemComponent.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/units/CardVisualConfig.h"
#include "game/ui/widgets/SafeAreaContent.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/MembershipNameComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color HD_PANEL_COLOR{0.07f, 0.09f, 0.13f, 1.0f};
constexpr engine::Color HD_CELL_COLOR{0.14f, 0.18f, 0.26f, 1.0f};
constexpr engine::Color HD_BUTTON_COLOR{0.2f, 0.3f, 0.55f, 1.0f};
constexpr engine::Color HD_GO_COLOR{0.95f, 0.6f, 0.1f, 1.0f};
constexpr engine::Color HD_SHADE_COLOR{0.0f, 0.0f, 0.0f, 0.7f};
constexpr engine::Color HD_THEME_COLORS[] = {{0.35f, 0.2f, 0.5f, 1.0f},
                                             {0.2f, 0.45f, 0.25f, 1.0f},
                                             {0.45f, 0.4f, 0.35f, 1.0f},
                                             {0.6f, 0.75f, 0.9f, 1.0f},
                                             {0.6f, 0.2f, 0.15f, 1.0f}};

engine::GameObject* HdBox(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                          engine::Color color = HD_CELL_COLOR, bool raycast = false) {
  return TemplateBlocks::Box(parent, name, size, position, color, raycast);
}

engine::Button* HdButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                         const std::string& caption, engine::Color color = HD_BUTTON_COLOR) {
  return UITemplates::TextButton(parent, name, size, position, color, caption, 30.0f);
}

engine::Text* HdLabel(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position, float font) {
  return UITemplates::Label(parent, name, size, position, font);
}

// One milestone cell: its level on top, the reward drawn as the shared item tile (rarity frame,
// icon, count), and under it the cell's stretch of the milestone track, which runs on to the next
// cell and lights up once that milestone is reached.
void HdBuildRewardItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({180.0f, 220.0f});
  UITemplates::Fill(root, HD_CELL_COLOR, true);
  auto* item = root.AddComponent<HordeRewardItemComponent>();
  // The level over the tile, the tile (drawn large enough to name its reward) under it, clear of
  // the level and of the track.
  constexpr float TILE_Y = -14.0f;
  item->_requiredLevelText = HdLabel(root, "RequiredLevelText", {170.0f, 40.0f}, {0.0f, 86.0f}, 32.0f);
  // The clear cell's "클리어" is Korean in every language.
  item->_requiredLevelText->gameObject()->AddComponent<engine::UiOwnScriptText>();
  if (ItemDisplayComponent* tile = WidgetTemplates::ItemTile(root, "RewardTile", {0.0f, TILE_Y}, 0.8f)) {
    // The cell takes the taps (claim or details), so the tile under it only draws.
    if (engine::Image* frame = tile->_itemRarityBackground.Get()) frame->SetRaycastTarget(false);
    // The icon stays empty until a currency row gives it a picture.
    if (engine::Image* icon = tile->_itemIcon.Get()) {
      icon->SetSprite(nullptr);
      icon->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
    item->_rewardFrameImage = tile->_itemRarityBackground;
    item->_rewardIconImage = tile->_itemIcon;
    item->_rewardAmountText = tile->_itemCountText;
    item->_rewardTile = tile;
  }
  item->_unavailableOverlay = HdBox(root, "UnavailableOverlay", {180.0f, 220.0f}, {}, {0.0f, 0.0f, 0.0f, 0.45f});
  engine::GameObject* glow = UITemplates::Element(root, "AvailableOverlay", {176.0f, 190.0f}, {0.0f, TILE_Y});
  UITemplates::WithSprite(UITemplates::Fill(*glow, HD_GO_COLOR), UITemplates::GLOW_FRAME_SPRITE);
  item->_availableOverlay = glow;
  engine::GameObject* claimed = HdBox(root, "ClaimedOverlay", {180.0f, 220.0f}, {}, {0.02f, 0.05f, 0.08f, 0.6f});
  UITemplates::WithSprite(UITemplates::Fill(*UITemplates::Element(*claimed, "ClaimedMark", {96.0f, 96.0f}, {0.0f, TILE_Y}),
                                            engine::Color::White()),
                          UITemplates::CHECKMARK_SPRITE);
  item->_claimedOverlay = claimed;
  // The track's stretch spans the cell and half of each gap beside it, so a row's stretches join.
  // Its bed in the unlit tone lies under the stretch, so the last cell, which leads on to no
  // further milestone and shows no stretch, still carries the row's track to the panel's edge.
  HdBox(root, "TrackBed", {200.0f, 12.0f}, {0.0f, -102.0f}, {0.24f, 0.27f, 0.34f, 1.0f});
  item->_nextRewardActive = HdBox(root, "NextRewardActive", {200.0f, 12.0f}, {0.0f, -102.0f}, HD_GO_COLOR);
  item->_nextRewardInactive = HdBox(root, "NextRewardInactive", {200.0f, 12.0f}, {0.0f, -102.0f}, {0.24f, 0.27f, 0.34f, 1.0f});
  item->_touchButton = root.AddComponent<engine::Button>();
}

void HdBuildLobbyUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Fill(root, HD_PANEL_COLOR, true);
  auto* screen = root.AddComponent<HordeDungeonUI>();
  screen->uiPosition = eUIPosition::Popup;
  // The lobby's rows fill the safe area of any phone, from the title down to the mode buttons.
  engine::GameObject& content = *SafeAreaContent::Create(root);
  screen->_titleText = HdLabel(content, "TitleText", {700.0f, 90.0f}, {0.0f, 880.0f}, 52.0f);
  // The close button in the frame's top-right corner, the rules button mirrored on the left.
  constexpr float CORNER_SIDE = UiStyle::CLOSE_BUTTON_SIDE;
  constexpr Vector2 CORNER = SafeAreaContent::CloseButtonAt(CORNER_SIDE);
  screen->_closeButton = HdButton(content, "CloseButton", {CORNER_SIDE, CORNER_SIDE}, CORNER, "X");
  screen->_rulePanelButton = HdButton(content, "RulePanelButton", {CORNER_SIDE, CORNER_SIDE}, {-CORNER.x, CORNER.y}, "?");

  // The theme's picture is the lobby's centrepiece, tall enough that the stage's line, the weekly reset,
  // the milestones and the start row below it run down to the foot at even steps.
  engine::GameObject* art = UITemplates::Element(content, "ThemeArea", {1000.0f, HordeScreenTemplates::THEME_AREA_HEIGHT}, {0.0f, 463.0f});
  // Each theme's object is its stage picture (its colour alone when the picture is missing).
  for (size_t i = 0; i < screen->_themeObjects.size(); ++i) {
    engine::GameObject* theme = HdBox(*art, "Theme" + std::to_string(i + 1) + "Object", {1000.0f, HordeScreenTemplates::THEME_AREA_HEIGHT}, {},
                                   HD_THEME_COLORS[i]);
    if (auto picture = ResourceUtility::LoadSprite(engine::Format(HordeScreenTemplates::THEME_PICTURE_PATH, static_cast<int32_t>(i + 1)))) {
      engine::Image* image = theme->GetComponent<engine::Image>();
      image->SetSprite(std::move(picture));
      image->SetColor(engine::Color::White());
    }
    screen->_themeObjects[i] = theme;
  }
  screen->_themeNameText = HdLabel(*art, "ThemeNameText", {700.0f, 70.0f}, {0.0f, 270.0f}, 44.0f);
  screen->_leftThemeButton = HdButton(*art, "LeftThemeButton", {100.0f, 120.0f}, {-440.0f, 0.0f}, "<");
  screen->_rightThemeButton = HdButton(*art, "RightThemeButton", {100.0f, 120.0f}, {440.0f, 0.0f}, ">");
  screen->_goToTodayThemeButton = HdButton(*art, "GoToTodayThemeButton", {260.0f, 80.0f}, {0.0f, -270.0f},
                                           LocalizationManager::GetLocalizedText("todays_theme"));
  screen->_stageInfoButton = HdButton(*art, "StageInfoButton", {240.0f, 100.0f}, {360.0f, 270.0f},
                                      LocalizationManager::GetLocalizedText("stage_info"));
  screen->_myTierGO = UITemplates::Element(*art, "MyTier", {260.0f, 80.0f}, {-345.0f, 262.0f});
  screen->_myTier =
      HordeRankingScreenTemplates::TierImage(*screen->_myTierGO.Get(), "MyTierImage", {72.0f, 72.0f}, {-94.0f, 0.0f});
  // The tier's name starts right after its badge, and the caption over both starts at the badge's
  // left edge, so the three read as one block.
  screen->_myTierTxt = HdLabel(*screen->_myTierGO.Get(), "MyTierText", {180.0f, 80.0f}, {40.0f, 0.0f}, 30.0f);
  screen->_myTierTxt->SetAlignment(engine::TextAlignment::Left);
  // Its caption over it, so the badge reads as the player's ranking tier; shown and hidden with it.
  engine::Text* tierCaption = HdLabel(*screen->_myTierGO.Get(), "MyTierCaption", {260.0f, 46.0f}, {0.0f, 63.0f}, 30.0f);
  tierCaption->SetAlignment(engine::TextAlignment::Left);
  tierCaption->SetText(LocalizationManager::GetLocalizedText("horde_my_tier_caption"));

  screen->_currentStageText = HdLabel(content, "CurrentStageText", {500.0f, 60.0f}, {-250.0f, 38.0f}, 36.0f);
  // Today's best stands on the stage's line; the challenges left beside the start button, whose
  // neighbour buys more. Both theme panels are layers over the whole lobby, their texts on its rows.
  screen->_todayThemePanel = UITemplates::Element(content, "TodayThemePanel", {1000.0f, 200.0f}, {0.0f, 40.0f});
  screen->_todayThemePanel->GetComponent<engine::RectTransform>()->Stretch();
  screen->_todaysScoreText = HdLabel(*screen->_todayThemePanel.Get(), "TodaysScoreText", {480.0f, 60.0f}, {250.0f, 38.0f}, 36.0f);
  screen->_challengeCountText =
      HdLabel(*screen->_todayThemePanel.Get(), "ChallengeCountText", {200.0f, 80.0f}, {-400.0f, -720.0f}, 40.0f);
  // The count's caption over it, so "3/3" reads as the challenges left today.
  HdLabel(*screen->_todayThemePanel.Get(), "ChallengeCountCaption", {240.0f, 50.0f}, {-400.0f, -655.0f}, 38.0f)
      ->SetText(LocalizationManager::GetLocalizedText("horde_challenge_count"));
  screen->_notTodayThemePanel = UITemplates::Element(content, "NotTodayThemePanel", {1000.0f, 200.0f}, {0.0f, 40.0f});
  screen->_notTodayThemePanel->GetComponent<engine::RectTransform>()->Stretch();
  screen->_openTimeText = HdLabel(*screen->_notTodayThemePanel.Get(), "OpenTimeText", {900.0f, 60.0f}, {0.0f, -80.0f}, 34.0f);
  screen->_weeklyResetCountdownText =
      HdLabel(content, "WeeklyResetCountdownText", {900.0f, 60.0f}, {0.0f, -22.0f}, 36.0f);

  // A heading over the milestones: the figure over each tile is the level a run must reach for
  // it, and the track under a row lights up as the best run passes its milestones.
  HdLabel(content, "RewardCaption", {900.0f, 50.0f}, {0.0f, -80.0f}, 32.0f)
      ->SetText(LocalizationManager::GetLocalizedText("horde_milestone_caption"));
  engine::GameObject* rewards = UITemplates::Element(content, "RewardContainer", {1000.0f, 500.0f}, {0.0f, -355.0f});
  screen->_rewardContainer = rewards->transform();
  const std::shared_ptr<const engine::GameObjectTemplate> slot = engine::Templates::Find(HordeScreenTemplates::REWARD_ITEM_PATH);
  for (int32_t i = 0; i < HordeDungeonManager::REWARD_SLOT_COUNT && slot; ++i) {
    engine::GameObject* item = engine::Object::Instantiate(*slot, rewards->transform());
    item->SetName("RewardItem" + std::to_string(i));
    if (auto* rect = item->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({-400.0f + 200.0f * static_cast<float>(i % 5), i < 5 ? 125.0f : -125.0f});
    screen->_rewardItems.emplace_back(item->GetComponent<HordeRewardItemComponent>());
  }

  engine::Button* start = HdButton(content, "HordeStartButton", {520.0f, 140.0f}, {0.0f, -720.0f},
                                   LocalizationManager::GetLocalizedText("challenge_start"), HD_GO_COLOR);
  screen->_gameStartButton = start;
  screen->_gameStartButtonText = start->gameObject()->GetComponentInChildren<engine::Text>();
  // The start button's badge sits inside its top corner, clear of its frame, drawn only while lit.
  engine::GameObject* dot = UITemplates::Element(*start->gameObject(), "GameStartRedDot", {36.0f, 36.0f}, {222.0f, 38.0f});
  screen->_gameStartRedDot = RedDotComponent::FitToHost(*dot, 1.0f);
  // Beside the start button, the way to more challenges, in words.
  screen->_purchaseChallengeButton = HdButton(content, "PurchaseChallengeButton", {200.0f, 110.0f}, {390.0f, -720.0f},
                                              LocalizationManager::GetLocalizedText("challenge_buy_more"));
  screen->_rankingButton = HdButton(content, "RankingButton", {220.0f, 100.0f}, {-250.0f, -860.0f},
                                    LocalizationManager::GetLocalizedText("ranking"));
  screen->_buffPopupButton = HdButton(content, "BuffPopupButton", {220.0f, 100.0f}, {0.0f, -860.0f},
                                      LocalizationManager::GetLocalizedText("horde_buff_button"));
  screen->_hordeBattlePassButton = HdButton(content, "HordeBattlePassButton", {220.0f, 100.0f}, {250.0f, -860.0f},
                                            LocalizationManager::GetLocalizedText("battle_pass"));

  // The purchase box dims the whole screen, whatever its height.
  engine::GameObject* panel = HdBox(root, "PurchaseChallengePanel", {1080.0f, 1920.0f}, {}, HD_SHADE_COLOR, true);
  // Its shade is a veil: the gem shop opened from it lays the only one in sight.
  UITemplates::Veil(panel->GetComponent<engine::Image>());
  panel->GetComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* box = HdBox(*panel, "Box", {780.0f, 600.0f}, {}, HD_PANEL_COLOR);
  screen->_purchaseTitleText = HdLabel(*box, "PurchaseTitleText", {700.0f, 80.0f}, {0.0f, 220.0f}, 44.0f);
  screen->_purchaseDescriptionText = HdLabel(*box, "PurchaseDescriptionText", {700.0f, 120.0f}, {0.0f, 100.0f}, 32.0f);
  screen->_currentGemText = HdLabel(*box, "CurrentGemText", {300.0f, 60.0f}, {0.0f, 0.0f}, 34.0f);
  screen->_gemPopupButton = HdButton(*box, "GemPopupButton", {200.0f, 70.0f}, {0.0f, -90.0f},
                                     LocalizationManager::GetLocalizedText("gem_shop"));
  screen->_purchaseConfirmButton = HdButton(*box, "PurchaseConfirmButton", {280.0f, 100.0f}, {160.0f, -210.0f},
                                            LocalizationManager::GetLocalizedText("confirm"), HD_GO_COLOR);
  screen->_purchaseCancelButton = HdButton(*box, "PurchaseCancelButton", {280.0f, 100.0f}, {-160.0f, -210.0f},
                                           LocalizationManager::GetLocalizedText("cancel"));
  screen->_purchasePanelCloseButton = HdButton(*box, "PurchasePanelCloseButton", {90.0f, 80.0f}, {330.0f, 250.0f}, "X");
  screen->_purchaseChallengePanel = panel;
  panel->SetActive(false);
}

BaseTopRankSlot* HdBuildTopRankPanel(engine::GameObject& parent, int rank, float x) {
  engine::GameObject* panel =
      HdBox(parent, "Top" + std::to_string(rank) + "Slot", {260.0f, 300.0f}, {x, 0.0f}, HD_CELL_COLOR, true);
  TemplateBlocks::AsPodium(panel->GetComponent<engine::Image>(), rank);
  auto* slot = panel->AddComponent<BaseTopRankSlot>();
  // The stand wears its place's medal, as the other boards' stands do.
  engine::GameObject* medal = UITemplates::Element(*panel, "RankMedal", {70.0f, 70.0f}, {0.0f, 105.0f});
  UITemplates::WithSprite(UITemplates::Fill(*medal, engine::Color::White()), SocialScreenTemplates::RankMedalPath(rank).c_str())
      ->SetPreserveAspect(true);
  // The ranked player's hero stands on the dais, as on the other boards' stands.
  engine::GameObject* figure =
      UITemplates::WithSprite(HdBox(*panel, "MarineRoot", {150.0f, 150.0f}, {0.0f, 10.0f}, engine::Color::White()), BaseTopRankSlot::HERO_FIGURE_SPRITE);
  figure->GetComponent<engine::Image>()->SetPreserveAspect(true);
  slot->_marineRoot = figure;
  figure->SetActive(false);
  slot->_userNameText = MembershipNameComponent::OnNickname(HdLabel(*panel, "UserNameText", {240.0f, 56.0f}, {0.0f, -110.0f}, 28.0f));
  return slot;
}

void HdBuildRankRewardPopup(engine::GameObject& root) {
  root.SetName("HordeRankRewardPopupUI");  // drive scripts reach "HordeRankRewardPopupUI/..."
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  auto* popup = root.AddComponent<HordeRankRewardPopupUI>();
  popup->uiPosition = eUIPosition::Popup;
  engine::GameObject* box = HdBox(root, "Box", {UiStyle::DIALOG_WIDTH, 1400.0f}, {}, HD_PANEL_COLOR, true);
  popup->_titleText = HdLabel(*box, "TitleText", {800.0f, 80.0f}, {0.0f, 620.0f}, UiStyle::TITLE_FONT_SIZE);
  popup->_closeButton = HdButton(*box, "CloseButton", {100.0f, 90.0f}, {}, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1400.0f});
  engine::GameObject* podium = UITemplates::Element(*box, "TopRankArea", {900.0f, 320.0f}, {0.0f, 340.0f});
  popup->_topRankPanel = {HdBuildTopRankPanel(*podium, 1, 0.0f), HdBuildTopRankPanel(*podium, 2, -290.0f),
                          HdBuildTopRankPanel(*podium, 3, 290.0f)};
  engine::GameObject* mine = HdBox(*box, "MyResult", {880.0f, 220.0f}, {0.0f, 60.0f});
  TemplateBlocks::AsRowPlate(mine->GetComponent<engine::Image>());
  // The player's own portrait and frame replace the first ones when the result is filled in.
  engine::GameObject* frame = UITemplates::Element(*mine, "ProfileFrameImage", {150.0f, 150.0f}, {-330.0f, 0.0f});
  popup->_profileFrameImage = UITemplates::Fill(*frame, {1.0f, 1.0f, 1.0f, 1.0f});
  popup->_profileFrameImage->SetSprite(ResourceUtility::LoadSprite(UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE));
  engine::GameObject* icon = UITemplates::Element(*mine, "ProfileImage", {120.0f, 120.0f}, {-330.0f, 0.0f});
  popup->_profileImage = UITemplates::Fill(*icon, {1.0f, 1.0f, 1.0f, 1.0f});
  popup->_profileImage->SetSprite(ResourceUtility::LoadSprite(UITemplates::DEFAULT_PORTRAIT_SPRITE));
  popup->_rankingText = HdLabel(*mine, "RankingText", {200.0f, 80.0f}, {-130.0f, 0.0f}, 48.0f);
  popup->_playerIdText = MembershipNameComponent::OnNickname(HdLabel(*mine, "PlayerIdText", {400.0f, 60.0f}, {190.0f, 45.0f}, 32.0f));
  popup->_totalScoreText = HdLabel(*mine, "TotalScoreText", {400.0f, 60.0f}, {190.0f, -45.0f}, 32.0f);
  engine::GameObject* unlocked = UITemplates::Element(*box, "RewardIcon", {140.0f, 140.0f}, {0.0f, -120.0f});
  popup->_rewardIconImage = UITemplates::Fill(*unlocked, {1.0f, 1.0f, 1.0f, 1.0f});
  popup->_rewardIconGO = unlocked;
  unlocked->SetActive(false);
  engine::GameObject* rewards = UITemplates::Element(*box, "RewardItemsContainer", {880.0f, 180.0f}, {0.0f, -300.0f});
  popup->_rewardItemsContainer = rewards->transform();
  popup->_rewardItemPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  popup->_rankingButton = HdButton(*box, "RankingButton", {300.0f, 110.0f}, {-180.0f, -560.0f},
                                   LocalizationManager::GetLocalizedText("ranking"));
  popup->_claimRewardButton = HdButton(*box, "ClaimRewardButton", {300.0f, 110.0f}, {180.0f, -560.0f},
                                       LocalizationManager::GetLocalizedText("claim"), HD_GO_COLOR);
  engine::GameObject* promotion = HdBox(root, "TierPromotionPanel", {1080.0f, 1920.0f}, {}, HD_SHADE_COLOR, true);
  auto* panel = promotion->AddComponent<HordeTierPromotionPanel>();
  panel->_animator = promotion->AddComponent<engine::Animator>();
  promotion->SetActive(false);
  popup->_tierPromotionPanel = panel;
}

void HdBuildBuffItem(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({820.0f, 170.0f});
  UITemplates::Fill(root, HD_CELL_COLOR);
  auto* item = root.AddComponent<HordeBuffItemComponent>();
  engine::GameObject* icon = UITemplates::Element(root, "BuffIcon", {130.0f, 130.0f}, {-320.0f, 0.0f});
  item->_buffIcon = UITemplates::Fill(*icon, {0.5f, 0.5f, 0.55f, 1.0f});
  item->_buffNameText = HdLabel(root, "BuffNameText", {600.0f, 70.0f}, {90.0f, 40.0f}, 30.0f);
  item->_buffDescText = HdLabel(root, "BuffDescText", {600.0f, 90.0f}, {90.0f, -35.0f}, 24.0f);
}

void HdBuildBuffPopup(engine::GameObject& root) {
  root.SetName("HordeBuffPopupUI");  // drive scripts reach "HordeBuffPopupUI/..."
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* dim = UITemplates::Dim(root);
  auto* popup = root.AddComponent<HordeBuffPopupUI>();
  popup->uiPosition = eUIPosition::Popup;
  popup->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  engine::GameObject* box = HdBox(root, "Box", {UiStyle::DIALOG_WIDTH, 900.0f}, {}, HD_PANEL_COLOR, true);
  popup->_titleText = HdLabel(*box, "TitleText", {700.0f, 80.0f}, {0.0f, 380.0f}, UiStyle::TITLE_FONT_SIZE);
  popup->_closeButton = HdButton(*box, "CloseButton", {100.0f, 90.0f}, {}, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 900.0f});
  engine::GameObject* list = UITemplates::Element(*box, "BuffItemsContainer", {840.0f, 560.0f}, {0.0f, 20.0f});
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 16.0f;
  layout->childAlignment = engine::Alignment::Top;
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  popup->_buffItemsContainer = list->transform();
  popup->_buffItemPrefab = engine::Templates::Find(HordeScreenTemplates::BUFF_ITEM_PATH);
  engine::Button* refresh = HdButton(*box, "RefreshButton", {360.0f, 110.0f}, {0.0f, -360.0f},
                                     LocalizationManager::GetLocalizedText("horde_buff_refresh_button"), HD_GO_COLOR);
  popup->_refreshButton = refresh;
  popup->_refreshButtonObject = refresh->gameObject();
}

void HdBuildBuffTooltip(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* tooltip = root.AddComponent<HordeBuffTooltipUI>();
  engine::GameObject* box = HdBox(root, "Container", {560.0f, 290.0f}, {}, {0.05f, 0.06f, 0.1f, 0.95f});
  tooltip->_container = box->GetComponent<engine::RectTransform>();
  tooltip->_canvasGroup = box->AddComponent<engine::CanvasGroup>();
  tooltip->_canvasGroup->SetBlocksRaycasts(false);
  tooltip->_titleText = HdLabel(*box, "TitleText", {520.0f, 90.0f}, {0.0f, 80.0f}, 30.0f);
  tooltip->_descText = HdLabel(*box, "DescText", {520.0f, 120.0f}, {0.0f, -25.0f}, 24.0f);
  // The tooltip has no button: the next touch anywhere closes it, and its last line says so, clear
  // of the box's foot.
  engine::Text* hint = HdLabel(*box, "TapToCloseText", {520.0f, 30.0f}, {0.0f, -112.0f}, 20.0f);
  hint->SetText(LocalizationManager::GetLocalizedText(RewardClaimPopupUI::TAP_TO_CLOSE_KEY));
  hint->gameObject()->AddComponent<engine::UiWayOut>();
}

}  // namespace

void HordeScreenTemplates::RegisterAll() {
  WidgetTemplates::RegisterAll();
  SocialScreenTemplates::RegisterAll();
  HordeRankingScreenTemplates::RegisterAll();
  UITemplates::RegisterScreenOnce<HordeRankRewardPopupUI>(HdBuildRankRewardPopup);
  UITemplates::RegisterOnce(BUFF_ITEM_PATH, HdBuildBuffItem);
  UITemplates::RegisterScreenOnce<HordeBuffPopupUI>(HdBuildBuffPopup);
  UITemplates::RegisterScreenOnce<HordeBuffTooltipUI>(HdBuildBuffTooltip);
  UITemplates::RegisterOnce(REWARD_ITEM_PATH, HdBuildRewardItem);
  UITemplates::RegisterScreenOnce<HordeDungeonUI>(HdBuildLobbyUI);
}

}  // namespace game
