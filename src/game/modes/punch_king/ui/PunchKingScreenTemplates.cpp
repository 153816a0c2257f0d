/*
 * Builds the punch-king screens and their rows as object trees in code, and registers a builder
 * function for each with the template system. A builder adds the screen or slot component, creates
 * the child elements, and stores references to them in that component's public fields, so the
 * screen's own code never searches for them by name, the immunity caption aside. Rows that repeat
 * are separate templates: a screen's builder looks them up by path and keeps the result as a
 * prefab, which is why registration has to come before building. Parts that wait for data or a
 * tap, such as panels, medals and the reward tab, are built in full and then switched off. Element
 * positions are offsets from the parent's centre with y pointing up.
 */
#include "game/modes/punch_king/ui/PunchKingScreenTemplates.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/enemies/widgets/DebuffIconComponent.h"
#include "game/battle/hud/PresentationTemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/modes/punch_king/ui/BossPreviewRenderer.h"
#include "game/modes/punch_king/ui/PunchKingLobbyUI.h"
#include "game/modes/punch_king/ui/PunchKingRankRewardPopupUI.h"
#include "game/modes/punch_king/ui/PunchKingRankingPopup.h"
#include "game/modes/punch_king/ui/PunchKingStageInfoPopupUI.h"
#include "game/social/SocialScreenTemplates.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/lobby/stage_info/StageInfoTemplates.h"
#include "game/ui/widgets/units/CardVisualConfig.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/SafeAreaContent.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/MembershipNameComponent.h"

namespace game {

namespace {

using engine::Vector2;

constexpr engine::Color PK_PANEL_COLOR{0.12f, 0.07f, 0.08f, 1.0f};
constexpr engine::Color PK_CELL_COLOR{0.28f, 0.14f, 0.14f, 1.0f};
constexpr engine::Color PK_BUTTON_COLOR{0.6f, 0.2f, 0.2f, 1.0f};
constexpr engine::Color PK_GO_COLOR{0.95f, 0.55f, 0.1f, 1.0f};
// The one translucent colour of the five. At alpha 0.7 the screen underneath still shows through a
// panel that uses it.
constexpr engine::Color PK_SHADE_COLOR{0.0f, 0.0f, 0.0f, 0.7f};

// Boxes ignore taps unless raycast is passed as true. Pass it for a plate that has to stop taps
// from reaching what lies behind it, or that handles them itself.
engine::GameObject* PkBox(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                          engine::Color color = PK_CELL_COLOR, bool raycast = false) {
  return TemplateBlocks::Box(parent, name, size, position, color, raycast);
}

// captionKey is a localization key, looked up once while building. Literal captions such as "X"
// and "?" go straight to UITemplates::TextButton instead.
engine::Button* PkButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                         const char* captionKey, engine::Color color = PK_BUTTON_COLOR) {
  return UITemplates::TextButton(parent, name, size, position, color, LocalizationManager::GetLocalizedText(captionKey),
                                 32.0f);
}

// With a key the label gets its fixed caption here. Without one it gets no text here and is meant
// for a field that the screen fills once its data is known.
engine::Text* PkLabel(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position, float font,
                      const char* captionKey = nullptr) {
  engine::Text* label = UITemplates::Label(parent, name, size, position, font);
  if (captionKey != nullptr) label->SetText(LocalizationManager::GetLocalizedText(captionKey));
  return label;
}

// The group only places its children, centred and 16 apart, and never resizes them, so whatever is
// added must bring its own size. For example a 220 wide caption and two 72 wide icons take 220 +
// 16 + 72 + 16 + 72 = 396, starting 198 left of the row's centre.
engine::Transform* PkRow(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  engine::GameObject* row = UITemplates::Element(parent, name, size, position);
  auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 16.0f;
  layout->childAlignment = engine::Alignment::Center;
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  return row->transform();
}

// An immunity row: its caption first, then the debuff icons the screen adds.
engine::Transform* PkImmunityRow(engine::GameObject& parent, Vector2 position) {
  engine::Transform* row = PkRow(parent, "ImmunityIconContainer", {900.0f, 80.0f}, position);
  // Created before the row is handed out, so icons added later line up to its right. It needs no
  // position because the row's layout group places it.
  engine::Text* caption = UITemplates::Label(*row->gameObject(), PunchKingScreenTemplates::IMMUNITY_CAPTION,
                                             {220.0f, 72.0f}, {}, 28.0f);
  caption->SetAlignment(engine::TextAlignment::Right);
  caption->SetText(LocalizationManager::GetLocalizedText("punchking_immunity_caption"));
  // Hidden until ShowImmunityCaption switches it on. That method finds it by name directly under
  // the row, so the caption must keep both its name and its parent.
  caption->gameObject()->SetActive(false);
  return row;
}

// An immune debuff of the lobby: its picture and, beside it, its name.
void PkBuildImmunityIcon(engine::GameObject& root) {
  // Inside the 250 width the picture covers -125 to -53 and the name -41 to 125, which leaves a
  // gap of 12. The root needs this fixed size because the row's layout group does not set one.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({250.0f, 72.0f});
  UITemplates::Fill(*UITemplates::Element(root, "Icon", {72.0f, 72.0f}, {-89.0f, 0.0f}), {0.85f, 0.85f, 0.95f, 1.0f});
  engine::Text* name = UITemplates::Label(root, PunchKingScreenTemplates::IMMUNITY_NAME, {166.0f, 72.0f}, {42.0f, 0.0f}, 38.0f);
  name->SetAlignment(engine::TextAlignment::Left);
}

// An immune debuff of the stage information popup: its icon, a tap shows the debuff's tooltip.
void PkBuildDebuffIcon(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({72.0f, 72.0f});
  auto* icon = root.AddComponent<DebuffIconComponent>();
  // The root itself carries the picture, the tap target and the button, so the fill is made with
  // raycast on; without it the button would have nothing to be hit on.
  icon->_iconImage = UITemplates::Fill(root, {0.85f, 0.85f, 0.95f, 1.0f}, true);
  icon->_button = root.AddComponent<engine::Button>();
}

// The popup component is added first because BuildShell and BuildContent both take it as an
// argument. The punch-king parts, the boss labels and the immunity row, are then added to the
// shared stage information layout.
void PkBuildStageInfoPopup(engine::GameObject& root) {
  auto* popup = root.AddComponent<PunchKingStageInfoPopupUI>();
  engine::GameObject* body = StageInfoTemplates::BuildShell(root, *popup, "PopupContainer");
  PkLabel(*body, "TitleText", {800.0f, 80.0f}, {0.0f, 690.0f}, 48.0f, "stage_info");
  popup->_bossNameText = PkLabel(*body, "BossNameText", {800.0f, 70.0f}, {0.0f, 610.0f}, 42.0f);
  popup->_bossTypeText = PkLabel(*body, "BossTypeText", {800.0f, 50.0f}, {0.0f, 550.0f}, 30.0f);
  engine::GameObject* info = UITemplates::Element(*body, "StageInfoPanel", {960.0f, 1000.0f}, {0.0f, -40.0f});
  engine::GameObject* overlay = nullptr;
  // The overlay comes back through the third argument. It starts as null and is tested below, so a
  // layout that sets no overlay is accepted too.
  StageInfoTemplates::BuildContent(*info, *popup, overlay);
  // The day's boss is always one: neither the empty overlay nor the paged area is used.
  if (overlay != nullptr) overlay->SetActive(false);
  popup->_immunityIconContainer = PkImmunityRow(*info, {0.0f, 170.0f});
  // The lobby uses a different template for its immunities, with the name beside the picture; here
  // the icon stands alone and answers taps.
  popup->_debuffIconPrefab = engine::Templates::Find(PunchKingScreenTemplates::DEBUFF_ICON_PATH);
}

// The live boss over the picture: raw image, camera and the root the boss stands under (at the
// picture's centre, where no other world object is drawn).
BossPreviewRenderer* PkBossPreview(engine::GameObject& picture) {
  // The preview area stretches over the picture and so follows its size. Image, camera and boss
  // root are all children of this area and go away together with it.
  engine::GameObject* area = engine::GameObject::Create("BossPreview", picture.transform());
  area->AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* imageGo = engine::GameObject::Create("BossPreviewImage", area->transform());
  imageGo->AddComponent<engine::RectTransform>()->Stretch();
  auto* image = imageGo->AddComponent<engine::RawImage>();
  // The image lies over the picture and must not swallow taps.
  image->SetRaycastTarget(false);
  engine::GameObject* cameraGo = engine::GameObject::Create("BossPreviewCamera", area->transform());
  engine::GameObject* previewRoot = engine::GameObject::Create("BossPreviewRoot", area->transform());
  // The three references are filled in after the component is added, so they are still empty while
  // AddComponent runs. Code in the renderer that needs them has to run later.
  auto* renderer = area->AddComponent<BossPreviewRenderer>();
  renderer->_renderCamera = cameraGo->AddComponent<engine::Camera>();
  renderer->_previewRoot = previewRoot->transform();
  renderer->_targetImage = image;
  return renderer;
}

// The lobby has two layers: the rows go into the safe area content, while the background and the
// purchase panel hang from the root and cover the full screen.
void PkBuildLobbyUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  // The background is opaque and takes taps, so nothing under the lobby can be pressed through its
  // empty areas.
  UITemplates::Fill(root, PK_PANEL_COLOR, true);
  auto* screen = root.AddComponent<PunchKingLobbyUI>();
  screen->uiPosition = eUIPosition::Popup;
  // The lobby's rows fill the safe area of any phone, from the title down to the mode buttons.
  engine::GameObject& content = *SafeAreaContent::Create(root);
  screen->_titleText = PkLabel(content, "TitleText", {700.0f, 90.0f}, {0.0f, 880.0f}, 52.0f);
  // The close button in the frame's top-right corner, the rules button mirrored on the left.
  constexpr float CORNER_SIDE = UiStyle::CLOSE_BUTTON_SIDE;
  constexpr Vector2 CORNER = SafeAreaContent::CloseButtonAt(CORNER_SIDE);
  screen->_closeButton = UITemplates::TextButton(content, "CloseButton", {CORNER_SIDE, CORNER_SIDE}, CORNER,
                                                 PK_BUTTON_COLOR, "X", 32.0f);
  screen->_ruleButton = UITemplates::TextButton(content, "RuleButton", {CORNER_SIDE, CORNER_SIDE}, {-CORNER.x, CORNER.y},
                                                PK_BUTTON_COLOR, "?", 32.0f);

  // The area spans y from -30 to 790. That keeps it between the title, whose lower edge is at 835,
  // and the first captions, whose upper edge is at -65, so a change of height here has to respect
  // both.
  engine::GameObject* boss = PkBox(content, "BossArea", {1000.0f, 820.0f}, {0.0f, 380.0f});
  engine::GameObject* picture = UITemplates::Element(*boss, "BossImage", {500.0f, 500.0f}, {0.0f, 100.0f});
  // Until the boss shows the frame is a dark inset, never a white square. The boss is filmed live
  // where the backend draws render textures; elsewhere the frame holds the boss's picture.
  screen->_bossImage = UITemplates::Fill(*picture, {0.16f, 0.10f, 0.12f, 1.0f});
  // On a backend without render textures the field stays empty, so code that uses the renderer
  // must check it first and fall back to _bossImage.
  if (engine::RenderTexture::BackendDrawsTargets()) screen->_bossPreviewRenderer = PkBossPreview(*picture);
  screen->_bossNameText = PkLabel(*boss, "BossNameText", {700.0f, 70.0f}, {0.0f, -220.0f}, 44.0f);
  screen->_bossTypeText = PkLabel(*boss, "BossTypeText", {500.0f, 56.0f}, {0.0f, -285.0f}, 30.0f);
  screen->_immunityIconContainer = PkImmunityRow(*boss, {0.0f, -350.0f});
  screen->_immunityIconPrefab = engine::Templates::Find(PunchKingScreenTemplates::IMMUNITY_ICON_PATH);
  // The button's left edge is at 360 - 110 = 250, exactly where the 500 wide picture ends, so the
  // two touch without overlapping.
  screen->_stageInfoButton = PkButton(*boss, "StageInfoButton", {220.0f, 100.0f}, {360.0f, 350.0f}, "stage_info");

  // Four figures stand in two columns at x -250 and 250. Each fixed caption sits 60 above its
  // value, and only the value labels are kept in fields, since the captions do not change after
  // building.
  PkLabel(content, "ChallengeCountLabel", {400.0f, 50.0f}, {-250.0f, -90.0f}, 28.0f, "punchking_challenge_count");
  screen->_challengeCountText = PkLabel(content, "ChallengeCountText", {400.0f, 60.0f}, {-250.0f, -150.0f}, 38.0f);
  PkLabel(content, "CurrentRankingLabel", {400.0f, 50.0f}, {250.0f, -90.0f}, 28.0f, "punchking_my_ranking");
  screen->_currentRankingText = PkLabel(content, "CurrentRankingText", {400.0f, 60.0f}, {250.0f, -150.0f}, 38.0f);
  PkLabel(content, "TodayBestDamageLabel", {400.0f, 50.0f}, {-250.0f, -250.0f}, 28.0f, "punchking_today_best");
  screen->_todayBestDamageText = PkLabel(content, "TodayBestDamageText", {400.0f, 60.0f}, {-250.0f, -310.0f}, 38.0f);
  PkLabel(content, "WeeklyBestDamageLabel", {400.0f, 50.0f}, {250.0f, -250.0f}, 28.0f, "punchking_weekly_best");
  screen->_weeklyBestDamageText = PkLabel(content, "WeeklyBestDamageText", {400.0f, 60.0f}, {250.0f, -310.0f}, 38.0f);
  screen->_weeklyResetCountdownText = PkLabel(content, "WeeklyResetCountdownText", {900.0f, 60.0f}, {0.0f, -420.0f}, 30.0f);

  // Kept in a local as well, because the red dot below is made a child of this button and so moves
  // and hides with it.
  engine::Button* start =
      PkButton(content, "PunchKingStartButton", {520.0f, 140.0f}, {0.0f, -640.0f}, "punchking_start", PK_GO_COLOR);
  screen->_gameStartButton = start;
  // The start button's badge sits inside its top corner, clear of its frame, drawn only while lit.
  engine::GameObject* dot = UITemplates::Element(*start->gameObject(), "GameStartRedDot", {36.0f, 36.0f}, {222.0f, 38.0f});
  screen->_gameStartRedDot = RedDotComponent::FitToHost(*dot, 1.0f);
  // Starts at x 290, 30 to the right of the start button, whose edge is at 260. Both share the
  // same centre line at y -640.
  screen->_purchaseChallengeButton =
      PkButton(content, "PurchaseChallengeButton", {200.0f, 110.0f}, {390.0f, -640.0f}, "challenge_buy_more");
  // Three buttons 300 wide with centres 340 apart, which leaves gaps of 40 between them.
  screen->_sweepButton = PkButton(content, "SweepButton", {300.0f, 110.0f}, {-340.0f, -850.0f}, "punchking_fastclear");
  screen->_rankingButton = PkButton(content, "RankingButton", {300.0f, 110.0f}, {0.0f, -850.0f}, "ranking");
  screen->_shopButton = PkButton(content, "ShopButton", {300.0f, 110.0f}, {340.0f, -850.0f}, "shop");

  // The purchase box dims the whole screen, whatever its height.
  engine::GameObject* panel = PkBox(root, "PurchaseChallengePanel", {1080.0f, 1920.0f}, {}, PK_SHADE_COLOR, true);
  // Its shade is a veil: the gem shop opened from it lays the only one in sight.
  UITemplates::Veil(panel->GetComponent<engine::Image>());
  // Stretching replaces the fixed size given above. The panel hangs from the root and not from the
  // safe area content, so it also covers the strips outside the safe area, and since it takes taps
  // the lobby behind cannot be pressed while it is open.
  panel->GetComponent<engine::RectTransform>()->Stretch();
  // The box takes no taps itself. One that misses its buttons lands on the shade behind it and
  // still does not reach the lobby.
  engine::GameObject* box = PkBox(*panel, "Box", {780.0f, 680.0f}, {}, PK_PANEL_COLOR);
  screen->_purchaseTitleText = PkLabel(*box, "PurchaseTitleText", {700.0f, 80.0f}, {0.0f, 260.0f}, 44.0f);
  screen->_purchaseDescriptionText = PkLabel(*box, "PurchaseDescriptionText", {700.0f, 120.0f}, {0.0f, 150.0f}, 32.0f);
  screen->_currentGemText = PkLabel(*box, "CurrentGemText", {300.0f, 60.0f}, {-170.0f, 40.0f}, 34.0f);
  screen->_afterPurchaseGemText = PkLabel(*box, "AfterPurchaseGemText", {300.0f, 60.0f}, {170.0f, 40.0f}, 34.0f);
  screen->_remainingPurchaseText = PkLabel(*box, "RemainingPurchaseText", {700.0f, 60.0f}, {0.0f, -50.0f}, 30.0f);
  // No amounts are written at build time: the gem, price and remaining-count labels above are left
  // for the screen to fill before it shows the panel.
  screen->_gemPopupButton = PkButton(*box, "GemPopupButton", {200.0f, 70.0f}, {0.0f, -130.0f}, "gem_shop");
  screen->_purchaseConfirmButton =
      PkButton(*box, "PurchaseConfirmButton", {280.0f, 100.0f}, {160.0f, -250.0f}, "confirm", PK_GO_COLOR);
  screen->_purchaseCancelButton = PkButton(*box, "PurchaseCancelButton", {280.0f, 100.0f}, {-160.0f, -250.0f}, "cancel");
  screen->_purchasePanelCloseButton = UITemplates::TextButton(*box, "PurchasePanelCloseButton", {90.0f, 80.0f},
                                                              {330.0f, 290.0f}, PK_BUTTON_COLOR, "X", 32.0f);
  screen->_purchaseChallengePanel = panel;
  // Switched off last, once the whole panel is built and its fields are set. The screen keeps the
  // panel in _purchaseChallengePanel to show it later.
  panel->SetActive(false);
}

// Builds one podium stand; the rank selects its name ("Top1Slot" for 1), its podium look and its
// medal, and x is its place in the row. Both callers put rank 1 in the middle at 0, rank 2 at -290
// and rank 3 at 290. With a width of 260 that leaves gaps of 30 and a total of 840 inside the 900
// wide area.
BaseTopRankSlot* PkBuildTopRankPanel(engine::GameObject& parent, int rank, float x) {
  engine::GameObject* panel =
      PkBox(parent, "Top" + std::to_string(rank) + "Slot", {260.0f, 300.0f}, {x, 0.0f}, PK_CELL_COLOR, true);
  TemplateBlocks::AsPodium(panel->GetComponent<engine::Image>(), rank);
  auto* slot = panel->AddComponent<BaseTopRankSlot>();
  // The stand wears its place's medal, as the other boards' stands do.
  engine::GameObject* medal = UITemplates::Element(*panel, "RankMedal", {70.0f, 70.0f}, {0.0f, 105.0f});
  // Filled with white so the medal keeps its own colours; another fill colour would tint it.
  UITemplates::WithSprite(UITemplates::Fill(*medal, engine::Color::White()), SocialScreenTemplates::RankMedalPath(rank).c_str())
      ->SetPreserveAspect(true);
  // The ranked player's hero stands on the dais, as on the other boards' stands.
  engine::GameObject* figure =
      UITemplates::WithSprite(PkBox(*panel, "MarineRoot", {150.0f, 150.0f}, {0.0f, 10.0f}, engine::Color::White()), BaseTopRankSlot::HERO_FIGURE_SPRITE);
  figure->GetComponent<engine::Image>()->SetPreserveAspect(true);
  slot->_marineRoot = figure;
  // The hero starts hidden, so a stand without a player shows none. The slot holds the object
  // itself in _marineRoot, which still works while it is inactive.
  figure->SetActive(false);
  // A place nobody holds yet shows "-" for a name.
  slot->_userNameText = MembershipNameComponent::OnNickname(UITemplates::Label(*panel, "UserNameText", {240.0f, 56.0f}, {0.0f, -110.0f}, 28.0f));
  // The reference is tested first, so a stand whose name label is missing is still built.
  if (engine::Text* name = slot->_userNameText.Get()) name->SetText("-");
  return slot;
}

void PkBuildRankRewardPopup(engine::GameObject& root) {
  root.SetName("PunchKingRankRewardPopupUI");  // drive scripts reach "PunchKingRankRewardPopupUI/..."
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  auto* popup = root.AddComponent<PunchKingRankRewardPopupUI>();
  popup->uiPosition = eUIPosition::Popup;
  // The box takes taps, so touching its empty parts does not reach the dimmed background behind
  // it.
  engine::GameObject* box = PkBox(root, "Box", {UiStyle::DIALOG_WIDTH, 1400.0f}, {}, PK_PANEL_COLOR, true);
  popup->_titleText = PkLabel(*box, "TitleText", {800.0f, 80.0f}, {0.0f, 620.0f}, UiStyle::TITLE_FONT_SIZE);
  popup->_closeButton =
      UITemplates::TextButton(*box, "CloseButton", {100.0f, 90.0f}, {}, PK_BUTTON_COLOR, "X", 32.0f);
  // The button is created without a position, and its corner is worked out from the box size
  // passed here. Keep this size equal to that of the box above when either changes.
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1400.0f});
  popup->_seasonPeriodText = PkLabel(*box, "SeasonPeriodText", {800.0f, 56.0f}, {0.0f, 540.0f}, 30.0f);
  engine::GameObject* podium = UITemplates::Element(*box, "TopRankArea", {900.0f, 320.0f}, {0.0f, 320.0f});
  // The stands are stored by place, not from left to right: index 0 is rank 1 although it stands
  // in the middle.
  popup->_topRankPanel = {PkBuildTopRankPanel(*podium, 1, 0.0f), PkBuildTopRankPanel(*podium, 2, -290.0f),
                          PkBuildTopRankPanel(*podium, 3, 290.0f)};
  engine::GameObject* mine = PkBox(*box, "MyResult", {880.0f, 220.0f}, {0.0f, 30.0f});
  TemplateBlocks::AsRowPlate(mine->GetComponent<engine::Image>());
  // The player's own portrait and frame replace the first ones when the result is filled in.
  engine::GameObject* frame = UITemplates::Element(*mine, "ProfileFrameImage", {150.0f, 150.0f}, {-330.0f, 0.0f});
  popup->_profileFrameImage = UITemplates::Fill(*frame, {1.0f, 1.0f, 1.0f, 1.0f});
  popup->_profileFrameImage->SetSprite(ResourceUtility::LoadSprite(UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE));
  engine::GameObject* icon = UITemplates::Element(*mine, "ProfileImage", {120.0f, 120.0f}, {-330.0f, 0.0f});
  popup->_profileImage = UITemplates::Fill(*icon, {1.0f, 1.0f, 1.0f, 1.0f});
  popup->_profileImage->SetSprite(ResourceUtility::LoadSprite(UITemplates::DEFAULT_PORTRAIT_SPRITE));
  popup->_rankingText = PkLabel(*mine, "RankingText", {200.0f, 80.0f}, {-130.0f, 0.0f}, 48.0f);
  popup->_playerNicknameText = PkLabel(*mine, "PlayerNicknameText", {400.0f, 60.0f}, {190.0f, 45.0f}, 32.0f);
  popup->_totalDamageText = PkLabel(*mine, "TotalDamageText", {400.0f, 60.0f}, {190.0f, -45.0f}, 32.0f);
  // Starts empty. The item displays are made from the prefab on the next line and spaced by the
  // row's layout group.
  popup->_rewardItemsContainer = PkRow(*box, "RewardItemsContainer", {880.0f, 180.0f}, {0.0f, -220.0f});
  popup->_rewardItemPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  popup->_rankingButton = PkButton(*box, "RankingButton", {300.0f, 110.0f}, {-180.0f, -560.0f}, "ranking");
  popup->_claimRewardButton =
      PkButton(*box, "ClaimRewardButton", {300.0f, 110.0f}, {180.0f, -560.0f}, "claim", PK_GO_COLOR);
}

// One template serves two uses in the ranking popup: the rows of the list and the player's own row
// below it. A change here shows in both.
void PkBuildRankingSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 130.0f});
  // The plate takes taps because the slot on the same object handles clicks; with raycast off, a
  // tap on the row's bare plate would not open the user detail popup.
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, PK_CELL_COLOR, true));
  auto* slot = root.AddComponent<PunchKingRankingSlot>();
  slot->_rankText = UITemplates::Label(root, "RankText", {120.0f, 80.0f}, {-390.0f, 0.0f}, 38.0f);
  // The first three places wear their medals over the number.
  engine::GameObject* medal = UITemplates::Element(root, "TopRankingImage", {90.0f, 90.0f}, {-390.0f, 0.0f});
  slot->_topRankingImage = UITemplates::Fill(*medal, engine::Color::White());
  slot->_topRankingImage->SetPreserveAspect(true);
  // The sprites are stored in rank order, so the medal of a rank is at index rank - 1: rank 2 is
  // at index 1. There is none for rank 4 and beyond, so check the rank before indexing.
  for (int32_t rank = 1; rank <= 3; ++rank)
    slot->_topRankingSprites.push_back(ResourceUtility::LoadSprite(SocialScreenTemplates::RankMedalPath(rank)));
  // Off by default, as rows below third place show the plain number.
  medal->SetActive(false);
  engine::GameObject* frame = UITemplates::Element(root, "ProfileFrameImage", {110.0f, 110.0f}, {-250.0f, 0.0f});
  // A row starts with the first portrait and frame until its player's own are loaded.
  slot->_profileFrameImage = UITemplates::Fill(*frame, {1.0f, 1.0f, 1.0f, 1.0f});
  slot->_profileFrameImage->SetSprite(ResourceUtility::LoadSprite(UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE));
  // Created after the frame so that it is drawn on top. At 90 against 110 a rim of 10 is left
  // around it.
  engine::GameObject* icon = UITemplates::Element(root, "ProfileIconImage", {90.0f, 90.0f}, {-250.0f, 0.0f});
  slot->_profileIconImage = UITemplates::Fill(*icon, {1.0f, 1.0f, 1.0f, 1.0f});
  slot->_profileIconImage->SetSprite(ResourceUtility::LoadSprite(UITemplates::DEFAULT_PORTRAIT_SPRITE));
  slot->_playerNameText = MembershipNameComponent::OnNickname(UITemplates::Label(root, "PlayerNameText", {360.0f, 70.0f}, {20.0f, 0.0f}, 32.0f));
  // Runs from x 200, where the 360 wide name ends, to 440, which leaves 10 to the row's edge at
  // 450. Widening either text makes the two overlap.
  slot->_damageText = UITemplates::Label(root, "DamageText", {240.0f, 70.0f}, {320.0f, 0.0f}, 32.0f);
}

// Rows stack from the top with gaps of 12 and keep their own size, so a row template must set one.
// Five ranking rows of 130 take 5 * 130 + 4 * 12 = 698 of that list's 760.
engine::Transform* PkList(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  engine::GameObject* list = UITemplates::Element(parent, name, size, position);
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 12.0f;
  layout->childAlignment = engine::Alignment::Top;
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  return list->transform();
}

void PkBuildRankingPopup(engine::GameObject& root) {
  root.SetName("PunchKingRankingPopup");  // drive scripts reach "PunchKingRankingPopup/..."
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  engine::GameObject* box = PkBox(root, "Box", {1040.0f, 1800.0f}, {}, PK_PANEL_COLOR, true);
  auto* popup = root.AddComponent<PunchKingRankingPopup>();
  popup->uiPosition = eUIPosition::Popup;
  PkLabel(*box, "TitleText", {700.0f, 80.0f}, {0.0f, 830.0f}, 46.0f, "ranking");
  popup->_closeButton =
      UITemplates::TextButton(*box, "CloseButton", {100.0f, 90.0f}, {}, PK_BUTTON_COLOR, "X", 32.0f);
  // As in the rank reward popup, the size passed here has to match the box created above.
  UITemplates::CornerCloseButton(*popup->_closeButton, {1040.0f, 1800.0f});
  popup->_rulesButton =
      UITemplates::TextButton(*box, "RulesButton", {90.0f, 90.0f}, {-460.0f, 830.0f}, PK_BUTTON_COLOR, "?", 32.0f);
  popup->_rankingTabButton = PkButton(*box, "RankingTabButton", {480.0f, 100.0f}, {-250.0f, 720.0f}, "ranking");
  popup->_rewardTabButton = PkButton(*box, "RewardTabButton", {480.0f, 100.0f}, {250.0f, 720.0f}, "ranking_reward_title");
  engine::GameObject* indicator = UITemplates::Element(*box, "TabIndicator", {960.0f, 12.0f}, {0.0f, 664.0f});
  // The visible bar covers the left half of the strip, x -480 to 0, under the ranking tab, which
  // is the tab the popup starts on.
  engine::GameObject* bar = UITemplates::Element(*indicator, "Bar", {480.0f, 12.0f}, {-240.0f, 0.0f});
  UITemplates::Fill(*bar, PK_GO_COLOR);
  // The field holds the wide parent strip, which is fully transparent, and not the bar. Moving the
  // strip carries the bar along as its child, whereas recolouring this image leaves the bar
  // unchanged.
  popup->_tabIndicatorImage = UITemplates::Fill(*indicator, {0.0f, 0.0f, 0.0f, 0.0f});

  // Both tab contents share this size and position, so one replaces the other in place and they
  // must not be active together.
  engine::GameObject* ranking = UITemplates::Element(*box, "RankingTabContent", {1000.0f, 1300.0f}, {0.0f, -20.0f});
  engine::GameObject* podium = UITemplates::Element(*ranking, "TopRankArea", {900.0f, 320.0f}, {0.0f, 470.0f});
  popup->_topRankSlots = {PkBuildTopRankPanel(*podium, 1, 0.0f), PkBuildTopRankPanel(*podium, 2, -290.0f),
                          PkBuildTopRankPanel(*podium, 3, 290.0f)};
  // The list spans y -480 to 280 within the tab, 30 below the podium, whose lower edge is at 310.
  popup->_rankingScrollContent = PkList(*ranking, "RankingScrollContent", {920.0f, 760.0f}, {0.0f, -100.0f});
  popup->_rankingSlotPrefab = engine::Templates::Find(PunchKingScreenTemplates::RANKING_SLOT_PATH);
  popup->_rankingStatusText = PkLabel(*ranking, "RankingStatusText", {800.0f, 70.0f}, {0.0f, 0.0f}, 34.0f);
  // The player's own row stands close under the list.
  popup->_myRankingTransform = UITemplates::Element(*box, "MyRankingTransform", {920.0f, 140.0f}, {0.0f, -640.0f})->transform();
  // The same template as the list rows, so the player's own row looks like the others and opens in
  // the same way.
  popup->_myPunchKingRankDisplaySlotPrefab = engine::Templates::Find(PunchKingScreenTemplates::RANKING_SLOT_PATH);
  // Shares its place with the player's own row, so the two are alternatives. Both hang from the
  // box and not from the ranking tab's content, so switching that content off does not hide them;
  // they have to be hidden separately.
  popup->_myRankingStatusText = PkLabel(*box, "MyRankingStatusText", {800.0f, 70.0f}, {0.0f, -640.0f}, 32.0f);
  popup->_rankingTabContent = ranking;

  engine::GameObject* reward = UITemplates::Element(*box, "RewardTabContent", {1000.0f, 1300.0f}, {0.0f, -20.0f});
  // Taller than the ranking list, 1060 against 760, because this tab has no podium above it.
  popup->_rewardScrollContent = PkList(*reward, "RewardScrollContent", {920.0f, 1060.0f}, {0.0f, 0.0f});
  popup->_rewardSlotPrefab = engine::Templates::Find(PunchKingScreenTemplates::RANK_REWARD_SLOT_PATH);
  popup->_rewardTabContent = reward;
  // Off at the start to match _currentTab, whose initial value is Ranking.
  reward->SetActive(false);

  engine::GameObject* rules = PkBox(root, "RulesPanel", {1080.0f, 1920.0f}, {}, PK_SHADE_COLOR, true);
  // The shade itself is the button, so a tap beside the rules box counts as a press on it. The
  // panel is a child of the root, created after the box, and therefore lies over the whole popup.
  popup->_rulesPanelBackground = rules->AddComponent<engine::Button>();
  engine::GameObject* rulesBox = PkBox(*rules, "Box", {800.0f, 600.0f}, {}, PK_PANEL_COLOR, true);
  PkLabel(*rulesBox, "RulesText", {740.0f, 420.0f}, {0.0f, 40.0f}, 30.0f, "punchking_ranking_rules");
  popup->_rulesPanelCloseButton = UITemplates::TextButton(*rulesBox, "RulesPanelCloseButton", {90.0f, 80.0f},
                                                          {340.0f, 250.0f}, PK_BUTTON_COLOR, "X", 32.0f);
  popup->_rulesPanel = rules;
  rules->SetActive(false);
  // No room left under the player's own row.
  TrimPanelFoot(*box->GetComponent<engine::RectTransform>(), 160.0f);
}

void PkBuildRankRewardSlot(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 150.0f});
  // Made without raycast, unlike the ranking row: this slot's plate has no tap of its own to
  // handle.
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, PK_CELL_COLOR));
  auto* slot = root.AddComponent<PunchKingRankRewardSlot>();
  slot->_rankRangeText = UITemplates::Label(root, "RankRangeText", {200.0f, 90.0f}, {-330.0f, 0.0f}, 40.0f);
  // Spans x -210 to 430, starting 20 to the right of the rank range text, which ends at -230.
  slot->_rewardItemsContainer = PkRow(root, "RewardItemsContainer", {640.0f, 140.0f}, {110.0f, 0.0f});
  slot->_itemDisplayPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
}

}  // namespace

// Works for the rows of both the lobby and the stage information popup, since PkImmunityRow builds
// them alike. A null row or one without the caption is silently ignored, so callers need no check.
// The row and its icons are left as they are.
void PunchKingScreenTemplates::ShowImmunityCaption(engine::Transform* row, bool shown) {
  if (engine::Transform* caption = row != nullptr ? row->Find(IMMUNITY_CAPTION) : nullptr)
    caption->gameObject()->SetActive(shown);
}

// The shared templates come first and the punch-king rows before the screens, because the builders
// look others up by path, such as the item display and the ranking row. A path that is not
// registered when its builder runs leaves that prefab field without a template. Put a new row
// template ahead of the screens that use it.
void PunchKingScreenTemplates::RegisterAll() {
  WidgetTemplates::RegisterAll();
  SocialScreenTemplates::RegisterAll();
  PresentationTemplates::RegisterAll();
  UITemplates::RegisterOnce(IMMUNITY_ICON_PATH, PkBuildImmunityIcon);
  UITemplates::RegisterOnce(DEBUFF_ICON_PATH, PkBuildDebuffIcon);
  UITemplates::RegisterOnce(RANK_REWARD_SLOT_PATH, PkBuildRankRewardSlot);
  UITemplates::RegisterOnce(RANKING_SLOT_PATH, PkBuildRankingSlot);
  UITemplates::RegisterScreenOnce<PunchKingRankingPopup>(PkBuildRankingPopup);
  UITemplates::RegisterScreenOnce<PunchKingLobbyUI>(PkBuildLobbyUI);
  UITemplates::RegisterScreenOnce<PunchKingRankRewardPopupUI>(PkBuildRankRewardPopup);
  UITemplates::RegisterScreenOnce<PunchKingStageInfoPopupUI>(PkBuildStageInfoPopup);
}

}  // namespace game
