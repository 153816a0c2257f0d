/*
 * Builds the object trees of the ranking, profile, account and coupon screens in code and
 * registers the builders as templates. A screen builder stretches its root, adds the dim and then
 * the body, fills it with controls and stores them in the fields of the popup component it has
 * added; what the buttons do is left to that component. Positions count from the parent's centre
 * with y upward, so a child's edges are its position plus or minus half its size. Later children
 * are laid over earlier ones, which makes the order of the calls part of the layout. Row and cell
 * templates are registered ahead of the popups that look them up.
 */
#include "game/ui/core/CoverScreenBelow.h"
#include "game/social/SocialScreenTemplates.h"
#include "game/ui/core/TemplateBlocks.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/social/account/AccountDataComparisonPopupUI.h"
#include "game/social/account/AccountDeleteInputPopupUI.h"
#include "game/social/account/AccountManagementPopupUI.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/chips/ui/ChipSlotWidgets.h"
#include "game/meta/equipment/ui/RankingEquipmentSlot.h"
#include "game/social/account/CouponInputPopupUI.h"
#include "game/social/profile/IconFrameChangePopupUI.h"
#include "game/social/profile/NicknameChangePopupUI.h"
#include "game/social/profile/ProfileIconFrameItemUI.h"
#include "game/social/profile/ProfilePopupUI.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/social/rankings/DailyScoreTooltip.h"
#include "game/social/rankings/RankingDisplaySlot.h"
#include "game/social/rankings/RankingEquipmentDetailPopup.h"
#include "game/social/rankings/RankingInfoPopup.h"
#include "game/ui/widgets/VacantRows.h"
#include "game/social/rankings/RankingOwnedSkinIconUI.h"
#include "game/social/rankings/RankingUserDetailPopup.h"
#include "game/meta/skins/ui/SkinTabLayout.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/items/HeroFigure.h"
#include "game/ui/widgets/items/MembershipNameComponent.h"

namespace game {
namespace {

using engine::Vector2;

// The face of a screen's body. Its alpha is 1, so the screen beneath does not show through.
constexpr engine::Color SOCIAL_PANEL_COLOR{0.08f, 0.1f, 0.14f, 1.0f};
// A step lighter than the panel, so rows and slots stand out on it. It also colours the "X",
// cancel and close buttons, which sets them behind the actions in SOCIAL_BUTTON_COLOR.
constexpr engine::Color SOCIAL_ROW_COLOR{0.14f, 0.17f, 0.24f, 1.0f};
// The tints of the framed list rows.
constexpr engine::Color SOCIAL_LIST_ROW_TINT{0.9f, 0.92f, 1.0f, 1.0f};
// Less red than the other rows' tint, 0.75 against 0.9, with green and blue at full: the player's
// own row leans towards cyan.
constexpr engine::Color SOCIAL_OWN_LIST_ROW_TINT{0.75f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color SOCIAL_BUTTON_COLOR = UiStyle::PRIMARY_BUTTON_COLOR;
// The red of the like heart. The account screens use it as well, for the mark of a linked account
// and for the buttons that lead to deletion.
constexpr engine::Color SOCIAL_LIKE_COLOR{0.85f, 0.3f, 0.4f, 1.0f};
constexpr engine::Color SOCIAL_BADGE_COLOR{0.95f, 0.15f, 0.15f, 1.0f};
// The paler heart that covers the red one while a like is set.
constexpr engine::Color SOCIAL_LIKED_COLOR{1.0f, 0.55f, 0.65f, 1.0f};
// The Marine's basic weapon (no weapon skin), shown until a row has its player's own.
constexpr const char* SOCIAL_BASIC_WEAPON_SPRITE = "Sprites/UI/Equipment/picto_Weapon";
constexpr const char* TAB_INDICATOR_SPRITE = "Sprites/UI/Profile/tab_indicator";
constexpr const char* NICKNAME_COST_ICON_SPRITE = "Sprites/Currency/Gem_Icon";
// The tube a level bar fills with, drawn white so its colour tints it; a deep blue, so the white
// figure on it reads.
constexpr const char* EXP_FILL_SPRITE = "Sprites/UI/Battle/bar_fill";
constexpr engine::Color EXP_FILL_COLOR{0.16f, 0.42f, 0.82f, 1.0f};

// The body takes the default place of an element. A screen that wants it elsewhere sets the
// anchored position afterwards, as the ranking board does with 60 up and the profile card with 30
// down.
engine::GameObject* SocialBody(engine::GameObject& root, const std::string& name, Vector2 size) {
  engine::GameObject* body = UITemplates::Element(root, name, size);
  UITemplates::Fill(*body, SOCIAL_PANEL_COLOR, true);
  return body;
}

// The dim behind a popup, as a button with the given name.
engine::Button* SocialDimButton(engine::GameObject& root, const std::string& name) {
  // The dim and the button are one object, with the dim's own image as the button's graphic.
  // Callers make it before the body, so the body lies over it and a touch there does not land on
  // the dim. The caller hands the button to its popup component, as no click handler is added
  // here.
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName(name);
  auto* button = dim->AddComponent<engine::Button>();
  button->SetTargetGraphic(dim->GetComponent<engine::Image>());
  return button;
}

// A picture the screen fills; `sprite` is what it shows before (or without) the screen's own.
engine::Image* SocialPicture(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                             const char* sprite = nullptr) {
  engine::Image* image = UITemplates::Fill(*UITemplates::Element(parent, name, size, position), engine::Color::White());
  // A picture takes no touches, so it does not block the button, toggle or row it lies on. Without
  // a sprite it is a plain white box until the screen gives it one.
  image->SetRaycastTarget(false);
  if (sprite != nullptr) image->SetSprite(ResourceUtility::LoadSprite(sprite));
  return image;
}

// A highest-stage line of a profile card: the stage's text beside the name of its kind, so the
// elite line reads as the elite one whatever it shows.
engine::Text* StageLine(engine::GameObject& parent, const std::string& name, bool elite, float y, float height,
                        float fontSize) {
  // The caption spans -510 to -150 (360 wide around -330) and the value -150 to 530 (680 wide
  // around 190), so the two meet without overlapping. Change one width or position and the other
  // has to follow. The caption is set 4 points smaller, 32 beside a value of 36.
  UITemplates::Label(parent, name + "Caption", {360.0f, height}, {-330.0f, y}, fontSize - 4.0f)
      ->SetText(LocalizationManager::GetLocalizedText(elite ? "profile_highest_elite_stage" : "profile_highest_normal_stage"));
  // The value's label is returned for the popup to fill. The caption is finished here and is not
  // handed out.
  return UITemplates::Label(parent, name, {680.0f, height}, {190.0f, y}, fontSize);
}

// One builder for both kinds of list row, which differ in their tint alone. From left to right the
// 1240 units hold the place (-600 to -480), the portrait (-455 to -345), the name (-300 to 260),
// the stage caption (260 to 420) and the stage (420 to 580). A wider name would run into the
// caption, which starts exactly where the name ends.
void BuildRankingRow(engine::GameObject& root, engine::Color color) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({1240.0f, 130.0f});
  // A row wears the game's panel frame, tinted: the player's own row lighter than the others.
  UITemplates::PopupFrame(UITemplates::Fill(root, color, true))->SetColor(color);
  auto* slot = root.AddComponent<RankingDisplaySlot>();
  slot->_rankingText = UITemplates::Label(root, "RankingText", {120.0f, 100.0f}, {-540.0f, 0.0f}, 44.0f);
  // The medal stands at the same spot as the place number, so one of the two has to be hidden
  // while the other shows.
  slot->_topRankingImage = SocialPicture(root, "TopRankingImage", {90.0f, 90.0f}, {-540.0f, 0.0f});
  slot->_profileFrameImage = SocialPicture(root, "ProfileFrameImage", {110.0f, 110.0f}, {-400.0f, 0.0f}, UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE);
  // Added after the frame and 20 units smaller, 90 against 110, so the portrait lies on the frame
  // and leaves 10 units of rim on each side.
  slot->_profileIconImage = SocialPicture(root, "ProfileIconImage", {90.0f, 90.0f}, {-400.0f, 0.0f}, UITemplates::DEFAULT_PORTRAIT_SPRITE);
  slot->_userName = MembershipNameComponent::OnNickname(UITemplates::Label(root, "UserName", {560.0f, 100.0f}, {-20.0f, 0.0f}, 40.0f));
  // The best stage reads after its caption; the first three places wear their medals.
  UITemplates::Label(root, "MaxClearStageCaption", {160.0f, 100.0f}, {340.0f, 0.0f}, 32.0f)
      ->SetText(LocalizationManager::GetLocalizedText("ranking_row_stage_caption"));
  slot->_maxClearStage = UITemplates::Label(root, "MaxClearStage", {160.0f, 100.0f}, {500.0f, 0.0f}, 40.0f);
  // The medals go in by place, so a place's picture is at its number less one: the second place
  // finds its medal at index 1.
  for (int rank = 1; rank <= 3; ++rank) slot->_topRankingSprites.push_back(ResourceUtility::LoadSprite(SocialScreenTemplates::RankMedalPath(rank)));
  // The row starts with the number showing. The medal stays hidden until the slot turns it on for
  // one of the first three places.
  slot->_topRankingImage->gameObject()->SetActive(false);
}

// Builds one place of the three-player showcase, 400 by 560, at the given x in the parent. From
// the top it stacks the medal, the figure, the name, the likes and the Detail button. The ranking
// board uses it three times, and TopRankPanel offers it to other screens, so a change here shows
// in each of them. The returned slot belongs to the new panel.
BaseTopRankSlot* BuildTopRankPanel(engine::GameObject& parent, int rank, float x) {
  engine::GameObject* panel =
      UITemplates::Element(parent, "TopRankPanel" + std::to_string(rank), {400.0f, 560.0f}, {x, 0.0f});
  // The place's stand under its medal; a place nobody holds yet shows "-" for a name.
  TemplateBlocks::AsPodium(UITemplates::Fill(*panel, SOCIAL_ROW_COLOR, true), rank);
  auto* slot = panel->AddComponent<BaseTopRankSlot>();
  SocialPicture(*panel, "RankMedal", {80.0f, 80.0f}, {0.0f, 228.0f})->SetSprite(ResourceUtility::LoadSprite(SocialScreenTemplates::RankMedalPath(rank)));
  engine::GameObject* figure = UITemplates::Element(*panel, "MarineRoot", {220.0f, 220.0f}, {0.0f, 90.0f});
  UITemplates::WithSprite(UITemplates::Fill(*figure, engine::Color::White()), BaseTopRankSlot::HERO_FIGURE_SPRITE)
      ->SetPreserveAspect(true);
  // The object that carries the figure. The weapon picture is its child, so hiding or moving this
  // root takes the weapon along.
  slot->_marineRoot = figure;
  // The figure plays the ranked player's hero skin; the weapon skin's picture stands over it.
  slot->_heroSkinAnim = HeroFigure::Dress(*figure);
  slot->_heroSkinWeapon = SocialPicture(*figure, "HeroSkinWeapon", {90.0f, 90.0f}, {70.0f, -40.0f}, SOCIAL_BASIC_WEAPON_SPRITE);
  slot->_userNameText = MembershipNameComponent::OnNickname(UITemplates::Label(*panel, "UserNameText", {380.0f, 60.0f}, {0.0f, -60.0f}, 36.0f));
  // The dash stands for a place without a holder until the slot is given a player. The stored
  // reference is asked for its text first, as it may be empty.
  if (engine::Text* name = slot->_userNameText.Get()) name->SetText("-");
  // The likes and the Detail button stand on the block's dark front, under the name: the button's
  // foot a little over the front's lower edge.
  slot->_likeCountText = UITemplates::Label(*panel, "LikeCountText", {160.0f, 60.0f}, {80.0f, -135.0f}, 36.0f);
  // Left of the count: the heart spans -125 to -15 and the count 0 to 160, which leaves 15 units
  // between them.
  engine::GameObject* like = UITemplates::Element(*panel, "LikeToggle", {110.0f, 80.0f}, {-70.0f, -135.0f});
  engine::Image* likeImage = UITemplates::WithSprite(UITemplates::Fill(*like, SOCIAL_LIKE_COLOR, true), UITemplates::HEART_SPRITE);
  likeImage->SetPreserveAspect(true);
  auto* toggle = like->AddComponent<engine::Toggle>();
  // The red heart is the graphic that answers the touch. The paler one set below is the toggle's
  // check graphic, shown while the toggle is on, so a like changes the colour of the heart without
  // swapping sprites.
  toggle->SetTargetGraphic(likeImage);
  engine::Image* check = SocialPicture(*like, "Checkmark", {70.0f, 60.0f}, {}, UITemplates::HEART_SPRITE);
  check->SetColor(SOCIAL_LIKED_COLOR);
  toggle->SetGraphic(check);
  // Starts as not liked and without a notification, so no listener takes the set-up for a player's
  // touch. The check graphic is attached before this, so the off state can reach it.
  toggle->SetIsOnWithoutNotify(false);
  slot->_likeToggle = toggle;
  // The like's badge is the game's red dot, on the heart's upper right corner.
  engine::GameObject* badge = UITemplates::Element(*like, "LikeRedDot", {40.0f, 40.0f}, {55.0f, 45.0f});
  UITemplates::WithSprite(UITemplates::Fill(*badge, engine::Color::White()), RedDotComponent::REDDOT_SPRITE_PATH)
      ->SetPreserveAspect(true);
  // Hidden in the template; the slot keeps the reference and decides when the dot shows.
  badge->SetActive(false);
  slot->_likeRedDot = badge;
  // The button is 64 high around -214, so it reaches from -246 to -182. That leaves 34 units to
  // the panel's lower edge at -280 and 7 to the heart, whose foot is at -175.
  slot->_detailButton = UITemplates::LabelledButton(*panel, "DetailButton", {300.0f, 64.0f}, {0.0f, -214.0f},
                                                    SOCIAL_BUTTON_COLOR,
                                                    LocalizationManager::GetLocalizedText("ranking_top_rank_detail"), 32.0f);
  return slot;
}

// Builds the ranking board. In the body's own measure the title stands around 1260, the showcase
// spans 1170 to 590, the list 560 to -1140 and the player's own row -1185 to -1315, above a foot
// at -1360. These bands leave gaps of 30 and 45 units, so making one taller means moving its
// neighbours. The rules panel hangs on the root and is added last, so it covers the whole board.
void BuildRankingInfoPopup(engine::GameObject& root) {
  root.SetName("RankingInfoPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = SocialDimButton(root, "BackgroundCloseButton");
  // The board fills the phone in the game's framed panel: its title on the band at the top, the
  // three best players, the list and the player's own row at its foot.
  // It stands high enough that its top edge lies over the lobby's head line, so no half-cut letters
  // of the lobby's HUD peek above it.
  engine::GameObject* body = SocialBody(root, "PopupContainer", {1380.0f, 2720.0f});
  // Half of 2720 is 1360, so 60 up puts the top edge at 1420 and the foot at -1300 on the screen.
  body->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 60.0f});
  UITemplates::PopupFrame(body->GetComponent<engine::Image>());
  auto* popup = root.AddComponent<RankingInfoPopup>();
  popup->_popupContainer = body;
  popup->_backgroundCloseButton = background;
  engine::GameObject* band = UITemplates::Element(*body, "TitleBand", {760.0f, 120.0f}, {0.0f, 1260.0f});
  UITemplates::TitleBand(UITemplates::Fill(*band, engine::Color::White()));
  UITemplates::Label(*body, "TitleText", {700.0f, 100.0f}, {0.0f, 1260.0f}, 56.0f)
      ->SetText(LocalizationManager::GetLocalizedText("ranking"));
  popup->_closeButton =
      UITemplates::LabelledButton(*body, "CloseButton", {110.0f, 110.0f}, {}, SOCIAL_ROW_COLOR, "X");
  // The button was made without a position. The helper sets it from the size passed here, which
  // must stay the same as the body's size, or the button leaves the corner.
  UITemplates::CornerCloseButton(*popup->_closeButton, {1380.0f, 2720.0f});
  popup->_rankingRulesButton = UITemplates::LabelledButton(*body, "RankingRulesButton", {110.0f, 110.0f},
                                                           {-590.0f, 1260.0f}, SOCIAL_ROW_COLOR, "?");
  // Three panels of 400 at -430, 0 and 430 leave 30 units between neighbours, and their outer
  // edges at 630 stay inside the area's half width of 650.
  engine::GameObject* showcase = UITemplates::Element(*body, "TopRankArea", {1300.0f, 580.0f}, {0.0f, 880.0f});
  // The showcase stands rank 2, rank 1, rank 3 from left to right; the array is in rank order.
  popup->topRankPanel = {BuildTopRankPanel(*showcase, 1, 0.0f), BuildTopRankPanel(*showcase, 2, -430.0f),
                         BuildTopRankPanel(*showcase, 3, 430.0f)};

  // The list's rows keep their own height, from the list's top edge down.
  engine::GameObject* list = UITemplates::Element(*body, "RankingScrollContent", {1260.0f, 1700.0f}, {0.0f, -290.0f});
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  // A row takes 130 and the gap 10, so twelve rows need 12 x 130 + 11 x 10 = 1670 of the list's
  // 1700 units. The vacant rows below are given the same 130 and 10 and have to follow a change
  // here.
  layout->spacing = 10.0f;
  layout->childAlignment = engine::Alignment::Top;
  layout->childControlHeight = false;
  layout->childForceExpandHeight = false;
  popup->_rankingScrollContent = list->transform();
  // The board keeps the template, not a row: no list row is built here.
  popup->_rankDisplaySlotPrefab = engine::Templates::Find(SocialScreenTemplates::RANKING_ROW_PATH);

  // Under a short board's rows, its places nobody holds yet, down to the list's foot.
  VacantRows::Under(*body, *list, 130.0f, 10.0f,
                    VacantRows::FaintRow({1240.0f, 130.0f}, true, -540.0f, -20.0f,
                                         LocalizationManager::GetLocalizedText("ranking_place_vacant")));

  // The veil has the list's own size and place and is added after the list and its vacant rows, so
  // it dims both. The status text follows it, centred at the same height, and so stays bright on
  // top of the veil.
  engine::GameObject* overlay = UITemplates::Element(*body, "RankingStatusOverlay", {1260.0f, 1700.0f}, {0.0f, -290.0f});
  UITemplates::Fill(*overlay, {0.0f, 0.0f, 0.0f, 0.4f});
  popup->_rankingStatusOverlay = overlay;
  popup->_rankingStatusText = UITemplates::Label(*body, "RankingStatusText", {1100.0f, 100.0f}, {0.0f, -290.0f}, 44.0f);

  // An empty holder of exactly one row's size, 1240 by 130. The status text for the player's own
  // rank is centred on the same spot and added later, so it reads across the place where the row
  // would stand.
  engine::GameObject* mine = UITemplates::Element(*body, "MyRankingTransform", {1240.0f, 130.0f}, {0.0f, -1250.0f});
  popup->_myRankingTransform = mine->transform();
  // The own row has a template of its own, because the tint is fixed when a row is built.
  popup->_myRankDisplaySlotPrefab = engine::Templates::Find(SocialScreenTemplates::MY_RANKING_ROW_PATH);
  popup->_myRankingStatusText =
      UITemplates::Label(*body, "MyRankingStatusText", {1100.0f, 100.0f}, {0.0f, -1250.0f}, 40.0f);

  // The panel is 1440 by 3040, larger than the board, and brings its own dim with a button. A
  // touch beside the rules therefore lands on this dim and not on the board or on the board's own
  // closing dim.
  engine::GameObject* rules = UITemplates::Element(root, "RankingRulesPanel", {1440.0f, 3040.0f});
  engine::GameObject* rulesDim = UITemplates::Dim(*rules);
  rulesDim->SetName("RankingRulesPanelBackground");
  auto* rulesBackground = rulesDim->AddComponent<engine::Button>();
  rulesBackground->SetTargetGraphic(rulesDim->GetComponent<engine::Image>());
  popup->_rankingRulesPanelBackground = rulesBackground;
  engine::GameObject* rulesBody = SocialBody(*rules, "RulesBody", {1100.0f, 900.0f});
  UITemplates::Label(*rulesBody, "RulesText", {1000.0f, 600.0f}, {0.0f, 60.0f}, 36.0f)
      ->SetText(LocalizationManager::GetLocalizedText("ranking_rules_desc"));
  // Placed by hand: 110 wide around 480 and 380, the button ends at 535 and 435, 15 units inside
  // the corner of the 1100 by 900 body. Resizing that body means moving the button too.
  popup->_rankingRulesPanelCloseButton = UITemplates::LabelledButton(*rulesBody, "RankingRulesPanelCloseButton",
                                                                     {110.0f, 110.0f}, {480.0f, 380.0f}, SOCIAL_ROW_COLOR, "X");
  popup->_rankingRulesPanel = rules;
}

// One read-only equipment slot of another player's profile, with its six chip markers.
RankingEquipmentSlot* RankingSlot(engine::GameObject& parent, EquipmentType type, engine::Vector2 position) {
  // The type's name goes into the object's name, so the slots of one profile can be told apart in
  // the tree.
  engine::GameObject* go =
      UITemplates::Element(parent, "RankingEquipmentSlot_" + engine::EnumToString(type), {160.0f, 200.0f}, position);
  UITemplates::Fill(*go, SOCIAL_ROW_COLOR, true);
  auto* slot = go->AddComponent<RankingEquipmentSlot>();
  slot->_rarityBackground = SocialPicture(*go, "RarityBackground", {130.0f, 130.0f}, {0.0f, 25.0f});
  // 110 on a background of 130 at the same centre, so 10 units of the rarity colour stay visible
  // around the icon.
  slot->_equipmentIcon = SocialPicture(*go, "EquipmentIcon", {110.0f, 110.0f}, {0.0f, 25.0f});
  // An empty slot shows the outline of the kind of equipment it holds.
  slot->_emptySlotSprite = ResourceUtility::LoadSprite(ResourceUtility::GetEquipmentPictoIconPath(type));
  slot->_tierText = UITemplates::Label(*go, "TierText", {160.0f, 30.0f}, {0.0f, 85.0f}, 22.0f);
  // The label spans -70 to -40, right under the background, whose foot is at 25 - 65 = -40. The
  // chip markers follow below it, from -74 to -96.
  slot->_enhancementLevelText = UITemplates::Label(*go, "SlotEnhancementText", {160.0f, 30.0f}, {0.0f, -55.0f}, 22.0f);
  // The markers stand at -60, -36, -12, 12, 36 and 60, evenly around the slot's middle. A step of
  // 24 with a width of 22 leaves 2 units between them. They are stored in the same order, so a
  // marker's index is its position from the left.
  for (int32_t i = 0; i < 6; ++i) {
    engine::GameObject* marker =
        UITemplates::Element(*go, "ChipSlotIndicator_" + std::to_string(i), {22.0f, 22.0f}, {-60.0f + 24.0f * static_cast<float>(i), -85.0f});
    auto* indicator = marker->AddComponent<ChipSlotIndicator>();
    indicator->_slotIcon = UITemplates::Fill(*marker, engine::Color::White());
    indicator->_originalSprite = ResourceUtility::LoadSprite(ChipSlotIndicator::EMPTY_SOCKET_SPRITE);
    // The marker starts with the empty socket's picture. The same sprite is also kept in the
    // indicator, apart from the image, so it is still at hand after the image has been given
    // another.
    indicator->_slotIcon->SetSprite(indicator->_originalSprite);
    indicator->LoadRaritySprites(type);
    slot->_chipSlotIndicators.emplace_back(indicator);
  }
  return slot;
}

// Builds the profile of another player as two panels of the same size and place, one behind each
// tab. The first holds the portrait, the figures, the hero and the equipment, the second four
// sections of owned skins. The skins panel starts hidden, so the popup opens on the basic
// information. Both panels span 550 to -750 in the body, 80 units under the tabs.
void BuildRankingUserDetailPopup(engine::GameObject& root) {
  root.SetName("RankingUserDetailPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = SocialDimButton(root, "BackgroundCloseButton");
  engine::GameObject* body = SocialBody(root, "PopupPanel", {UiStyle::DIALOG_WIDTH_WIDE, 1800.0f});
  UITemplates::PopupFrame(body->GetComponent<engine::Image>())->SetColor(engine::Color::White());
  auto* popup = root.AddComponent<RankingUserDetailPopup>();
  popup->_backgroundCloseButton = background;
  popup->_closeButton =
      UITemplates::LabelledButton(*body, "CloseButton", {110.0f, 110.0f}, {}, SOCIAL_ROW_COLOR, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {1200.0f, 1800.0f});
  // The tabs swap their frames: the chosen one lit, the other dimmed.
  popup->_tabOnSprite = ResourceUtility::LoadSprite(UITemplates::TAB_SPRITE);
  popup->_tabOffSprite = ResourceUtility::LoadSprite(UITemplates::TAB_OFF_SPRITE);
  popup->_basicInfoTabButton = UITemplates::Tab(UITemplates::TextButton(
      *body, "BasicInfoTabButton", {400.0f, 100.0f}, {-220.0f, 680.0f}, engine::Color::White(), LocalizationManager::GetLocalizedText("profile_info_tab"), 36.0f, nullptr));
  popup->_basicInfoTabButtonImage = popup->_basicInfoTabButton->GetComponent<engine::Image>();
  // TextButton was given no place to return its label, so the label is looked up among the
  // button's children. The popup then holds image and text of a tab separately and can change both
  // when the tab is chosen.
  popup->_basicInfoTabText = popup->_basicInfoTabButton->GetComponentInChildren<engine::Text>(true);
  popup->_ownedSkinsTabButton = UITemplates::Tab(UITemplates::TextButton(
      *body, "OwnedSkinsTabButton", {400.0f, 100.0f}, {220.0f, 680.0f}, engine::Color::White(), LocalizationManager::GetLocalizedText("profile_skins_tab"), 36.0f, nullptr));
  popup->_ownedSkinsTabButtonImage = popup->_ownedSkinsTabButton->GetComponent<engine::Image>();
  popup->_ownedSkinsTabText = popup->_ownedSkinsTabButton->GetComponentInChildren<engine::Text>(true);

  engine::GameObject* basic = UITemplates::Element(*body, "BasicInfoPanel", {1160.0f, 1300.0f}, {-0.0f, -100.0f});
  popup->_basicInfoPanel = basic;
  popup->_profileFrameImage = SocialPicture(*basic, "ProfileFrameImage", {200.0f, 200.0f}, {-420.0f, 520.0f},
                                            UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE);
  popup->_profileIconImage = SocialPicture(*basic, "ProfileIconImage", {170.0f, 170.0f}, {-420.0f, 520.0f},
                                           UITemplates::DEFAULT_PORTRAIT_SPRITE);
  popup->_nicknameText = MembershipNameComponent::OnNickname(UITemplates::Label(*basic, "NicknameText", {700.0f, 80.0f}, {120.0f, 570.0f}, 48.0f));
  popup->_gamerIdText = UITemplates::Label(*basic, "GamerIdText", {700.0f, 60.0f}, {120.0f, 480.0f}, 32.0f);
  popup->_combatPowerText = UITemplates::Label(*basic, "CombatPowerText", {700.0f, 70.0f}, {0.0f, 330.0f}, 40.0f);
  popup->_normalStageText = StageLine(*basic, "NormalStageText", false, 220.0f, 70.0f, 36.0f);
  popup->_eliteStageText = StageLine(*basic, "EliteStageText", true, 130.0f, 70.0f, 36.0f);
  // The lower half of the panel is stacked tightly: the level bar ends at -80, the hero spans -140
  // to -400 and this row -410 to -630, above the panel's edge at -650. A taller hero would run
  // into the equipment.
  engine::GameObject* gear = UITemplates::Element(*basic, "EquipmentSlots", {1100.0f, 220.0f}, {0.0f, -520.0f});
  // A slot's x comes from the number of its type: 0 stands at -450, 1 at -270, 2 at -90. The step
  // of 180 leaves 20 units between slots of 160. A gap in the enum's numbers would show as a gap
  // in the row, and the list of slots keeps the order in which EnumValues gives the types.
  for (EquipmentType type : engine::EnumValues<EquipmentType>())
    popup->_equipmentSlots.emplace_back(
        RankingSlot(*gear, type, {-450.0f + 180.0f * static_cast<float>(static_cast<int32_t>(type)), 0.0f}));
  popup->_levelText = UITemplates::Label(*basic, "LevelText", {300.0f, 70.0f}, {-400.0f, 20.0f}, 40.0f);
  popup->_expText = UITemplates::Label(*basic, "ExpText", {600.0f, 70.0f}, {150.0f, 20.0f}, 34.0f);
  engine::GameObject* bar = UITemplates::Element(*basic, "ExpSlider", {900.0f, 40.0f}, {0.0f, -60.0f});
  UITemplates::Fill(*bar, SOCIAL_ROW_COLOR);
  popup->_expSlider = bar->AddComponent<engine::Slider>();
  // Gives the slider the part that grows with its value; the fill above is just the bar's dark
  // ground.
  TemplateBlocks::BarFill(*bar->GetComponent<engine::Slider>());
  // The player's hero in its worn skins: the figure plays the hero skin's state, the weapon
  // skin's picture stands over its hands.
  engine::GameObject* hero = UITemplates::Element(*basic, "HeroSkinFigure", {260.0f, 260.0f}, {0.0f, -270.0f});
  UITemplates::WithSprite(UITemplates::Fill(*hero, engine::Color::White()), BaseTopRankSlot::HERO_FIGURE_SPRITE)
      ->SetPreserveAspect(true);
  // The popup keeps the animator that plays the skin. The weapon is added as a child of the
  // figure, so the two stay together.
  popup->_heroSkinAnimator = HeroFigure::Dress(*hero);
  popup->_heroSkinWeapon = SocialPicture(*hero, "HeroSkinWeapon", {110.0f, 110.0f}, {80.0f, -50.0f}, SOCIAL_BASIC_WEAPON_SPRITE);
  // Without a weapon skin (or its picture) the hero holds the basic weapon.
  popup->_defaultWeaponSprite = ResourceUtility::LoadSprite(SOCIAL_BASIC_WEAPON_SPRITE);
  engine::GameObject* loading = UITemplates::Element(*body, "LoadingIndicator", {300.0f, 80.0f}, {0.0f, -800.0f});
  UITemplates::Label(*loading, "LoadingText", {300.0f, 80.0f}, {}, 32.0f)->SetText("...");
  // The indicator hangs on the body and not on a panel, so it can show with either tab open. It
  // spans -760 to -840, just below the panels, and is hidden until the popup turns it on.
  loading->SetActive(false);
  popup->_loadingIndicator = loading;

  engine::GameObject* skins = UITemplates::Element(*body, "OwnedSkinsPanel", {1160.0f, 1300.0f}, {0.0f, -100.0f});
  // Hidden from the start, because it lies exactly over the basic panel.
  skins->SetActive(false);
  popup->_ownedSkinsPanel = skins;
  // One entry for each kind of skin: object name, title key, the popup's field that receives the
  // section, and its height. The heights are 320 apart and a section is 280 high, so 40 units stay
  // free between two of them.
  const struct {
    const char* name;
    const char* titleKey;
    engine::Ref<engine::GameObject>* field;
    float y;
  } sections[] = {{"HeroSkinSection", "profile_hero_skins_title", &popup->_heroSkinSection, 480.0f},
                  {"WeaponSkinSection", "profile_weapon_skins_title", &popup->_weaponSkinSection, 160.0f},
                  {"UnitSkinSection", "profile_unit_skins_title", &popup->_unitSkinSection, -160.0f},
                  {"VordanSkinSection", "profile_vordan_skins_title", &popup->_vordanSkinSection, -480.0f}};
  // Runs parallel to the sections above: the loop takes the next container for each section. Both
  // lists need the same length and the same order, or the skins of one kind end up under another
  // kind's title.
  engine::Ref<engine::GameObject>* containers[] = {&popup->_heroSkinContainer, &popup->_weaponSkinContainer,
                                                   &popup->_unitSkinContainer, &popup->_vordanSkinContainer};
  size_t index = 0;
  for (const auto& section : sections) {
    engine::GameObject* go = UITemplates::Element(*skins, section.name, {1100.0f, 280.0f}, {0.0f, section.y});
    UITemplates::Label(*go, "Title", {1000.0f, 60.0f}, {0.0f, 100.0f}, 34.0f)->SetText(LocalizationManager::GetLocalizedText(section.titleKey));
    *containers[index++] = UITemplates::Element(*go, "Container", {1100.0f, 180.0f}, {0.0f, -30.0f});
    // A section starts hidden, title and container together. The popup gets both the section and
    // its container, to fill the one and show the other.
    go->SetActive(false);
    *section.field = go;
  }
  // One icon template serves the four kinds. The popup has a field for each, so a kind can be
  // given its own icon without touching the others.
  const auto icon = engine::Templates::Find(SocialScreenTemplates::OWNED_SKIN_ICON_PATH);
  popup->_heroSkinIconPrefab = icon;
  popup->_weaponSkinIconPrefab = icon;
  popup->_unitSkinIconPrefab = icon;
  popup->_vordanSkinIconPrefab = icon;
}

// Builds the tooltip with the daily scores. One label of 820 by 860 holds the whole text: it spans
// 410 to -450 in a body that reaches 500, so 90 units at the top stay free for the close button in
// the corner.
void BuildDailyScoreTooltip(engine::GameObject& root) {
  root.SetName("DailyScoreTooltip");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = SocialDimButton(root, "BackgroundButton");
  engine::GameObject* body = SocialBody(root, "TooltipPanel", {UiStyle::DIALOG_WIDTH, 1000.0f});
  auto* tooltip = root.AddComponent<DailyScoreTooltip>();
  tooltip->_backgroundButton = background;
  tooltip->_dailyScoreText = UITemplates::Label(*body, "DailyScoreText", {820.0f, 860.0f}, {0.0f, -20.0f}, 34.0f);
  tooltip->_closeButton =
      UITemplates::LabelledButton(*body, "CloseButton", {100.0f, 100.0f}, {}, SOCIAL_ROW_COLOR, "X");
  UITemplates::CornerCloseButton(*tooltip->_closeButton, {UiStyle::DIALOG_WIDTH, 1000.0f});
}

// A one-line text field with its text and placeholder, named as given.
engine::InputField* SocialTextField(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                              engine::Text** placeholderOut) {
  // Makes the box that takes the input. The text and the placeholder are its children, so the
  // field moves as one piece.
  engine::GameObject* fieldObject = UITemplates::Element(parent, name, size, position);
  UITemplates::Fill(*fieldObject, {0.95f, 0.95f, 0.95f, 1.0f}, true);
  auto* field = fieldObject->AddComponent<engine::InputField>();
  // Both labels are 40 narrower and 20 lower than the box: a field of 900 by 140 leaves them 860
  // by 120, which keeps the letters 20 units from the sides. The typed text is nearly black, since
  // the box is nearly white here and not in the dark colour of the panels.
  engine::Text* text = UITemplates::Label(*fieldObject, "Text", {size.x - 40.0f, size.y - 20.0f}, {}, 48.0f);
  text->SetColor({0.05f, 0.05f, 0.05f, 1.0f});
  // Lies at the same place as the typed text, but grey and smaller, 40 against 48, so a hint is
  // not mistaken for input.
  engine::Text* placeholder = UITemplates::Label(*fieldObject, "Placeholder", {size.x - 40.0f, size.y - 20.0f}, {}, 40.0f);
  placeholder->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
  field->SetTextComponent(text);
  field->SetPlaceholder(placeholder);
  // The placeholder is handed out for popups that set the hint themselves. A caller without that
  // need may pass null.
  if (placeholderOut != nullptr) *placeholderOut = placeholder;
  return field;
}

// The room a cell's name leaves at each side of it.
// A cell of the profile's grid (five to a row of the 1180-wide panel), its name clear of its sides.
constexpr float PROFILE_CELL_WIDTH = 224.0f;
// The profile's one dot size: its tabs' badges and its cells' alike.
constexpr engine::Vector2 PROFILE_BADGE_SIZE{40.0f, 40.0f};
// Taken from both sides: a profile cell of 224 leaves its name 200 units.
constexpr float CELL_NAME_INSET = 12.0f;

// Builds one cell for an icon or a frame, used as it is by the profile's grids and trimmed by
// BuildChooserCell for the chooser. The picture spans 116 to -6 and the name -14 to -98 in a cell
// that reaches from 120 to -120. The overlays for locked, equipped and selected come last and so
// lie over the picture. The cell component gets a reference to each and can switch them one by
// one.
void BuildProfileCell(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({PROFILE_CELL_WIDTH, 240.0f});
  UITemplates::Fill(root, SOCIAL_ROW_COLOR, true);
  auto* cell = root.AddComponent<ProfileIconFrameItemUI>();
  UITemplates::SizedBadge(root, PROFILE_BADGE_SIZE);
  // The picture over a name of up to two readable lines.
  cell->iconImage = SocialPicture(root, "IconImage", {122.0f, 122.0f}, {0.0f, 55.0f});
  // The name keeps clear of the cell's sides, and its second line the style sheet's room over the
  // cell's foot.
  cell->iconNameText =
      UITemplates::Label(root, "IconNameText", {PROFILE_CELL_WIDTH - 2.0f * CELL_NAME_INSET, 84.0f}, {0.0f, -56.0f}, 26.0f);
  // A locked cell is veiled with a padlock in its corner; the equipped one wears a green tick.
  engine::GameObject* lock = UITemplates::Element(root, "LockOverlay", {PROFILE_CELL_WIDTH, 240.0f});
  // Black at 0.55, so the locked picture stays recognisable under the veil. The padlock is a child
  // of the veil and shows or hides with it.
  UITemplates::Fill(*lock, {0.0f, 0.0f, 0.0f, 0.55f});
  UITemplates::WithSprite(UITemplates::Fill(*UITemplates::Element(*lock, "LockIcon", {56.0f, 56.0f}, {65.0f, 85.0f}),
                                            engine::Color::White()),
                          UITemplates::LOCK_SPRITE);
  cell->lockOverlay = lock;
  // The tick stands in the corner the padlock uses, centred on the same point. With both overlays
  // on, the tick would cover the padlock.
  engine::GameObject* equipped = UITemplates::Element(root, "EquippedOverlay", {60.0f, 60.0f}, {65.0f, 85.0f});
  UITemplates::Fill(*equipped, engine::Color::White());
  UITemplates::WithSprite(equipped, UITemplates::CHECKMARK_SPRITE, {0.3f, 0.9f, 0.4f, 1.0f});
  cell->equippedOverlay = equipped;
  // The chosen cell glows gold at its rim, the way the guild's lists mark their chosen row.
  engine::GameObject* selected = UITemplates::Element(root, "SelectedIndicator", {PROFILE_CELL_WIDTH + 10.0f, 250.0f});
  // The glow is 10 units larger than the cell, 234 by 250, so it stands out 5 on each side. That
  // is less than the gaps of 14 and 20 in the profile's grid, so it does not touch a neighbouring
  // cell.
  UITemplates::WithSprite(UITemplates::Fill(*selected, {1.0f, 0.85f, 0.2f, 0.9f}), UITemplates::GLOW_FRAME_SPRITE);
  selected->SetActive(false);
  cell->selectedIndicator = selected;
}

constexpr float CHOOSER_CELL_WIDTH = 176.0f;
// The narrower chooser's names keep the room its cell has always left them.
constexpr float CHOOSER_NAME_INSET = 5.0f;

void BuildChooserCell(engine::GameObject& root) {
  // The cell is built at full size first and narrowed afterwards, so a change to the profile's
  // cell reaches the chooser without a second copy.
  BuildProfileCell(root);
  // 224 - 176 = 48 units of width go; the height stays at 240.
  TrimPanelSides(*root.GetComponent<engine::RectTransform>(), PROFILE_CELL_WIDTH - CHOOSER_CELL_WIDTH, 0.0f);
  auto* cell = root.GetComponent<ProfileIconFrameItemUI>();
  // The name gets its width after the trim: 176 - 2 x 5 = 166, at the unchanged height of 84. The
  // guards pass over a cell without its component or its label.
  if (engine::Text* name = cell != nullptr ? cell->iconNameText.Get() : nullptr)
    name->rectTransform()->SetSizeDelta({CHOOSER_CELL_WIDTH - 2.0f * CHOOSER_NAME_INSET, 84.0f});
}

// Builds the player's own profile card. The portrait, the name and the id fill the top, the stage
// lines and the level bar follow, then two tabs with a grid each, and a foot row with the status
// and the equip button. The heights are fixed by hand from 950 down to -900, so a new line in the
// upper part means moving what lies under it. At the end the card is cut to its content.
void BuildProfilePopup(engine::GameObject& root) {
  root.SetName("ProfilePopupUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = SocialDimButton(root, "BackgroundButton");
  // A framed card, as the icon and frame chooser it opens is: its rim sets it apart from the lobby.
  // As wide as the lobby's two columns of side buttons with them, so the card over the lobby covers
  // each button whole rather than cutting it down the middle; a little low, so its top runs under
  // the side buttons' row rather than through one.
  constexpr float CARD_WIDTH = 1390.0f;
  engine::GameObject* body = SocialBody(root, "ContentRoot", {CARD_WIDTH, 2300.0f});
  // The centre goes 30 down, which puts the top edge at 2300 / 2 - 30 = 1120.
  body->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, -30.0f});
  UITemplates::PopupFrame(body->GetComponent<engine::Image>())->SetColor(engine::Color::White());
  auto* popup = root.AddComponent<ProfilePopupUI>();
  popup->contentRoot = body;
  popup->backgroundButton = background;
  popup->closeButton =
      UITemplates::LabelledButton(*body, "CloseButton", {110.0f, 110.0f}, {}, SOCIAL_ROW_COLOR, "X");
  UITemplates::CornerCloseButton(*popup->closeButton, {CARD_WIDTH, 2300.0f});
  // The portrait stands a clear gap above its "Change" button, so the button reads under the frame,
  // not on its rim.
  constexpr Vector2 PORTRAIT_AT{-420.0f, 950.0f};
  // The frame's foot is at 950 - 120 = 830 and the change button's top at 755 + 40 = 795, so 35
  // units lie between them. The icon at the same point is 40 smaller, which leaves 20 units of
  // frame on each side.
  popup->frameImage = SocialPicture(*body, "FrameImage", {240.0f, 240.0f}, PORTRAIT_AT, UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE);
  popup->iconImage = SocialPicture(*body, "IconImage", {200.0f, 200.0f}, PORTRAIT_AT, UITemplates::DEFAULT_PORTRAIT_SPRITE);
  popup->nicknameText = MembershipNameComponent::OnNickname(UITemplates::Label(*body, "NicknameText", {480.0f, 80.0f}, {60.0f, 930.0f}, 50.0f));
  // The name starts where the id and the attack power under it start, one column beside the portrait.
  if (engine::Text* name = popup->nicknameText.Get()) name->SetAlignment(engine::TextAlignment::Left);
  // The name's two small buttons are a margin wider and taller than their words.
  popup->changeNicknameButton = UITemplates::LabelledButton(*body, "ChangeNicknameButton", {150.0f, 84.0f},
                                                            {440.0f, 930.0f}, SOCIAL_BUTTON_COLOR, LocalizationManager::GetLocalizedText("profile_edit_button"), 30.0f);
  // The button is as wide as the portrait and tall enough for its word with room round it.
  popup->iconFrameChangeButton = UITemplates::LabelledButton(*body, "IconFrameChangeButton", {240.0f, 80.0f},
                                                             {-420.0f, 755.0f}, SOCIAL_BUTTON_COLOR, LocalizationManager::GetLocalizedText("profile_change_button"), 34.0f);
  // The id and the attack power are bare values; each reads after its caption.
  popup->userIDText =
      UITemplates::CaptionedFigure(*body, "UserID", "profile_user_id_label", {560.0f, 60.0f}, {60.0f, 840.0f}, 32.0f, 0.14f);
  // The copy button stands under the edit button, at the same x and with the same size, so the two
  // form a column at the right of the name and the id.
  popup->userIDCopyButton = UITemplates::LabelledButton(*body, "UserIDCopyButton", {150.0f, 84.0f}, {440.0f, 836.0f},
                                                        SOCIAL_BUTTON_COLOR, LocalizationManager::GetLocalizedText("profile_copy_button"), 28.0f);
  popup->attackPowerText = UITemplates::CaptionedFigure(*body, "AttackPower", "profile_attack_power_label", {560.0f, 60.0f},
                                                        {60.0f, 760.0f}, 36.0f);
  // The two stage lines are 60 high and 70 apart, which leaves 10 units between them.
  popup->highestNormalStageText = StageLine(*body, "HighestNormalStageText", false, 650.0f, 60.0f, 34.0f);
  popup->highestEliteStageText = StageLine(*body, "HighestEliteStageText", true, 580.0f, 60.0f, 34.0f);
  // The level row stands midway between the stage lines and the tabs.
  constexpr float EXP_ROW_Y = 450.0f;
  popup->playerLevelText = UITemplates::CaptionedFigure(*body, "PlayerLevel", "account_level", {220.0f, 60.0f},
                                                        {-470.0f, EXP_ROW_Y}, 36.0f, 0.66f);
  // The level bar: a sunken well the experience fills as a lit tube, its figure ("MAX" at the
  // last level) read on the bar itself.
  constexpr Vector2 EXP_BAR_SIZE{700.0f, 56.0f};
  constexpr float EXP_FILL_INSET = 9.0f;
  engine::GameObject* bar = UITemplates::Element(*body, "ExpSlider", EXP_BAR_SIZE, {60.0f, EXP_ROW_Y});
  // The well is sliced, so its corners keep their shape when the sprite is stretched to 700 by 56.
  engine::Image* well = UITemplates::Fill(*bar, engine::Color::White());
  well->SetSprite(ResourceUtility::LoadSprite(UITemplates::INPUT_FRAME_SPRITE));
  well->SetType(engine::Image::Type::Sliced);
  popup->expSlider = bar->AddComponent<engine::Slider>();
  // The fill gets an area of its own, 9 units in from each side: 682 by 38 inside the 700 by 56
  // bar. The slider moves the fill within its parent, so at half the experience the tube is 341
  // long, and at full it still leaves the rim of the well free.
  engine::GameObject* fillArea = UITemplates::Element(*bar, "FillArea", {}, {});
  fillArea->GetComponent<engine::RectTransform>()->Stretch(EXP_FILL_INSET, EXP_FILL_INSET, EXP_FILL_INSET, EXP_FILL_INSET);
  engine::GameObject* fill = UITemplates::Element(*fillArea, "Fill", {}, {});
  fill->GetComponent<engine::RectTransform>()->Stretch();
  engine::Image* tube = UITemplates::Fill(*fill, EXP_FILL_COLOR);
  tube->SetSprite(ResourceUtility::LoadSprite(EXP_FILL_SPRITE));
  tube->SetType(engine::Image::Type::Sliced);
  // The slider drives this rect from now on. The fill must be a child of the inset area, or a full
  // bar would cover the rim.
  popup->expSlider->SetFillRect(fill->GetComponent<engine::RectTransform>());
  popup->expText = UITemplates::Label(*bar, "ExpText", EXP_BAR_SIZE, {}, 30.0f);
  // The figure lies over the tube because it is added later, and lets touches pass.
  popup->expText->SetRaycastTarget(false);
  engine::Text* iconTabText = nullptr;
  popup->profileTabButton = UITemplates::TextButton(*body, "ProfileTabButton", {400.0f, 100.0f}, {-220.0f, 320.0f},
                                                    SOCIAL_BUTTON_COLOR, LocalizationManager::GetLocalizedText("profile_icon_tab"), 36.0f, &iconTabText);
  // TextButton returned the label through its last argument. The popup holds it next to the
  // button, so the word can change its look without a search in the tree.
  popup->profileTabButtonText = iconTabText;
  UITemplates::SizedBadge(*popup->profileTabButton->gameObject(), PROFILE_BADGE_SIZE);
  engine::Text* frameTabText = nullptr;
  popup->frameTabButton = UITemplates::TextButton(*body, "FrameTabButton", {400.0f, 100.0f}, {220.0f, 320.0f},
                                                  SOCIAL_BUTTON_COLOR, LocalizationManager::GetLocalizedText("profile_frame_tab"), 36.0f, &frameTabText);
  popup->frameTabButtonText = frameTabText;
  UITemplates::SizedBadge(*popup->frameTabButton->gameObject(), PROFILE_BADGE_SIZE);
  // The marker is 10 high around 265, so its top at 270 meets the foot of the tab, which is at 320
  // - 50. It has the tab's width and x; moving a tab means moving its marker.
  engine::GameObject* iconIndicator = UITemplates::Element(*body, "ProfileTabIndicator", {400.0f, 10.0f}, {-220.0f, 265.0f});
  UITemplates::Fill(*iconIndicator, {1.0f, 0.85f, 0.2f, 1.0f});
  popup->profileTabIndicator = iconIndicator;
  engine::GameObject* frameIndicator = UITemplates::Element(*body, "FrameTabIndicator", {400.0f, 10.0f}, {220.0f, 265.0f});
  UITemplates::Fill(*frameIndicator, {1.0f, 0.85f, 0.2f, 1.0f});
  popup->frameTabIndicator = frameIndicator;
  // Builds the icon panel first and the frame panel second, alike in size and place, so one of
  // them has to be hidden while the other is used. The flag chooses both the object names and the
  // popup fields that are filled.
  for (bool icons : {true, false}) {
    engine::GameObject* panel = UITemplates::Element(*body, icons ? "ProfilePanel" : "FramePanel", {1180.0f, 1000.0f},
                                                     {0.0f, -280.0f});
    engine::GameObject* content = UITemplates::Element(*panel, icons ? "ProfileContent" : "FrameContent",
                                                       {1180.0f, 1000.0f});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    // The cell size of the grid repeats the size set in BuildProfileCell. Five cells and four gaps
    // take 5 x 224 + 4 x 14 = 1176 of the 1180 units, so a sixth cell starts a new row.
    grid->cellSize = {PROFILE_CELL_WIDTH, 240.0f};
    grid->spacing = {14.0f, 20.0f};
    grid->childAlignment = engine::Alignment::Top;
    (icons ? popup->profilePanel : popup->framePanel) = panel;
    (icons ? popup->profileContent : popup->frameContent) = content->transform();
  }
  popup->profileItemPrefab = engine::Templates::Find(SocialScreenTemplates::PROFILE_CELL_PATH);
  // Icons and frames share one cell template, since the cell component shows either.
  popup->frameItemPrefab = popup->profileItemPrefab;
  // The chosen cell's status line and equip button share one row under the list, which takes
  // room only while either shows.
  engine::GameObject* foot = UITemplates::Element(*body, "FootRow", {1180.0f, 110.0f}, {0.0f, -900.0f});
  popup->statusText = UITemplates::Label(*foot, "StatusText", {900.0f, 60.0f}, {-120.0f, 0.0f}, 32.0f);
  // The button's foot is at -900 - 55 = -955. The card reaches down to -1150 and loses 160 below,
  // so it ends at -990, 35 units under the button. Moving this row calls for another trim.
  popup->equipButton = UITemplates::LabelledButton(*foot, "EquipButton", {300.0f, 110.0f}, {420.0f, 0.0f},
                                                   SOCIAL_BUTTON_COLOR, LocalizationManager::GetLocalizedText("ui_equip"), 38.0f);
  // The card's foot ends a margin under the equip button; the list above fits its rows when shown.
  TrimPanelFoot(*body->GetComponent<engine::RectTransform>(), 160.0f);
}

// Builds the smaller chooser for icons and frames, opened over the lobby. Unlike the profile card
// it has a single grid, which the popup refills for the tab that is chosen, and a single marker
// image for both tabs. The title band, the tabs, the marker and the cells follow one another
// closely, so their heights belong together.
void BuildIconFrameChangePopup(engine::GameObject& root) {
  root.SetName("IconFrameChangePopupUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = SocialDimButton(root, "BackgroundButton");
  // A framed card: its rim sets it apart from the dimmed lobby, its face hides the lobby whole.
  // As wide and as high as a popup over the lobby may be: the chooser opens over the lobby, whose
  // labels stay whole around it.
  engine::GameObject* body = SocialBody(root, "ContentRoot", {LOBBY_POPUP_WIDTH, LOBBY_POPUP_SHORT_HEIGHT});
  UITemplates::PopupFrame(body->GetComponent<engine::Image>())->SetColor(engine::Color::White());
  auto* popup = root.AddComponent<IconFrameChangePopupUI>();
  root.AddComponent<CoverScreenBelow>();
  popup->contentRoot = body;
  popup->backgroundButton = background;
  // The chooser's name on the popups' title band across its top, the close button beside the band's end.
  engine::GameObject* band =
      UITemplates::Element(*body, "TitleBand", {UiStyle::TitleBandWidthBesideClose(LOBBY_POPUP_WIDTH, 90.0f), 120.0f}, {0.0f, 438.0f});
  UITemplates::TitleBand(UITemplates::Fill(*band, engine::Color::White()));
  // The title is a child of the band and has no offset of its own, so it stays centred when the
  // band is moved or resized.
  UITemplates::Label(*band, "TitleText", {640.0f, 100.0f}, {}, 48.0f)
      ->SetText(LocalizationManager::GetLocalizedText("profile_icon_frame_title"));
  popup->closeButton = UITemplates::LabelledButton(*body, "CloseButton", {90.0f, 90.0f},
                                                   {}, SOCIAL_ROW_COLOR, "X");
  // Takes the same two constants as the body, so the button stays in its corner if the popup's
  // size changes.
  UITemplates::CornerCloseButton(*popup->closeButton, {LOBBY_POPUP_WIDTH, LOBBY_POPUP_SHORT_HEIGHT});
  // Two tabs in tab frames under the band; the chooser lights the one it shows.
  popup->iconTabButton = UITemplates::Tab(
      UITemplates::LabelledButton(*body, "IconTabButton", {330.0f, 100.0f}, {-175.0f, 314.0f}, SOCIAL_BUTTON_COLOR,
                                  LocalizationManager::GetLocalizedText("profile_tab_icon"), 36.0f));
  // Mirrors the icon tab at 175 to the right. Each tab is 330 wide, so they span -340 to -10 and
  // 10 to 340. The marker image below is 680 wide and covers exactly this stretch, which is why
  // turning it round lights the other tab.
  popup->frameTabButton = UITemplates::Tab(
      UITemplates::LabelledButton(*body, "FrameTabButton", {330.0f, 100.0f}, {175.0f, 314.0f}, SOCIAL_BUTTON_COLOR,
                                  LocalizationManager::GetLocalizedText("profile_tab_frame"), 36.0f));
  // One marker under the two tabs, lit under the left one; mirrored, it lights the right one.
  // The marker's bar meets the tab's foot, so it reads as the tab's underline.
  popup->tabIndicatorImage = SocialPicture(*body, "TabIndicatorImage", {680.0f, 40.0f}, {0.0f, 254.0f}, TAB_INDICATOR_SPRITE);
  // Two rows of five cells under the tabs (either catalogue fills them), the status line and the
  // equip button a gap under the last row.
  // The cells stand a clear gap apart, and the first row a gap under the tabs' marker.
  engine::GameObject* content = UITemplates::Element(*body, "ContentParent", {944.0f, 520.0f}, {0.0f, -56.0f});
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  // Five cells and four gaps take 5 x 176 + 4 x 16 = 944, the full width of the content. Two rows
  // take 2 x 240 + 20 = 500 of its 520 units.
  grid->cellSize = {CHOOSER_CELL_WIDTH, 240.0f};
  grid->spacing = {16.0f, 20.0f};
  grid->childAlignment = engine::Alignment::Top;
  // The number of columns is fixed, so the width leaving no spare unit cannot turn five columns
  // into four.
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  grid->constraintCount = 5;
  popup->contentParent = content->transform();
  // The narrow cell, as wide as the grid's cell size above. The profile's template of 224 would
  // not match it.
  popup->itemPrefab = engine::Templates::Find(SocialScreenTemplates::CHOOSER_CELL_PATH);
  // The chooser shows one of the two at a time (the status of an equipped or a locked cell, the
  // button for a cell that may be worn); it moves them under the rows it fills.
  popup->statusText = UITemplates::Label(*body, "StatusText", {880.0f, 60.0f}, {0.0f, -300.0f}, 34.0f);
  popup->equipButton = UITemplates::LabelledButton(*body, "EquipButton", {300.0f, 110.0f}, {0.0f, -300.0f},
                                                   SOCIAL_BUTTON_COLOR,
                                                   LocalizationManager::GetLocalizedText("profile_equip"), 38.0f);
}

// Builds the dialog for a new nickname: title, guild line, input, guide line, price and two
// buttons, from top to bottom. The guild line and the price have containers of their own, so the
// popup can leave either one out without touching the rest.
void BuildNicknameChangePopup(engine::GameObject& root) {
  root.SetName("NicknameChangePopupUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = SocialDimButton(root, "BackgroundButton");
  // The group sits on the dim and not on the root, so its alpha can change without making the
  // dialog itself transparent.
  auto* backgroundGroup = background->gameObject()->AddComponent<engine::CanvasGroup>();
  engine::GameObject* body = SocialBody(root, "PopupContainer", {UiStyle::DIALOG_WIDTH, 900.0f});
  auto* popup = root.AddComponent<NicknameChangePopupUI>();
  popup->_popupContainer = body;
  popup->_backgroundButton = background;
  popup->_backgroundCanvasGroup = backgroundGroup;
  UITemplates::Label(*body, "TitleText", {900.0f, 90.0f}, {0.0f, 350.0f}, 52.0f)->SetText(LocalizationManager::GetLocalizedText("nickname_title"));
  engine::Text* placeholder = nullptr;
  popup->_nicknameInputField = SocialTextField(*body, "NicknameInputField", {900.0f, 140.0f}, {0.0f, 170.0f}, &placeholder);
  popup->_placeholderText = placeholder;
  popup->_guideText = UITemplates::Label(*body, "GuideText", {900.0f, 60.0f}, {0.0f, 50.0f}, 30.0f);
  // Holds the icon and the amount, so one switch on the container shows or hides the price as a
  // whole.
  engine::GameObject* cost = UITemplates::Element(*body, "CostContainer", {400.0f, 70.0f}, {0.0f, -40.0f});
  popup->_costContainer = cost;
  popup->_costIcon = SocialPicture(*cost, "CostIcon", {60.0f, 60.0f}, {-130.0f, 0.0f}, NICKNAME_COST_ICON_SPRITE);
  popup->_costText = UITemplates::Label(*cost, "CostText", {200.0f, 70.0f}, {10.0f, 0.0f}, 36.0f);
  engine::GameObject* guild = UITemplates::Element(*body, "GuildModeContainer", {900.0f, 60.0f}, {0.0f, 280.0f});
  UITemplates::Label(*guild, "GuildText", {900.0f, 60.0f}, {}, 30.0f)->SetText(LocalizationManager::GetLocalizedText("nickname_guild_mode"));
  // The guild line starts hidden. It stands between the title and the input, in space that stays
  // empty otherwise.
  guild->SetActive(false);
  popup->_guildModeContainer = guild;
  engine::Text* confirmLabel = nullptr;
  // The label is left empty and handed to the popup, which can word it for the situation, while
  // the cancel button gets its fixed text here. At 220 and -220 with a width of 400, the two
  // buttons leave 40 units between them.
  popup->_confirmButton = UITemplates::TextButton(*body, "ConfirmButton", {400.0f, 130.0f}, {220.0f, -270.0f},
                                                  SOCIAL_BUTTON_COLOR, "", 44.0f, &confirmLabel);
  popup->_confirmButtonText = confirmLabel;
  popup->_cancelButton =
      UITemplates::LabelledButton(*body, "CancelButton", {400.0f, 130.0f}, {-220.0f, -270.0f}, SOCIAL_ROW_COLOR, LocalizationManager::GetLocalizedText("ui_cancel"), 44.0f);
}

// Builds the coupon dialog on the same plan as the nickname dialog: a dim with its own canvas
// group, one input field, confirm at the right and cancel at the left. It has no price or guild
// line and is 100 units lower.
void BuildCouponInputPopup(engine::GameObject& root) {
  root.SetName("CouponInputPopupUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = SocialDimButton(root, "BackgroundButton");
  auto* backgroundGroup = background->gameObject()->AddComponent<engine::CanvasGroup>();
  engine::GameObject* body = SocialBody(root, "PopupContainer", {UiStyle::DIALOG_WIDTH, 800.0f});
  auto* popup = root.AddComponent<CouponInputPopupUI>();
  popup->_popupContainer = body;
  popup->_backgroundButton = background;
  popup->_backgroundCanvasGroup = backgroundGroup;
  UITemplates::Label(*body, "TitleText", {900.0f, 90.0f}, {0.0f, 300.0f}, 52.0f)->SetText(LocalizationManager::GetLocalizedText("coupon_title"));
  engine::Text* placeholder = nullptr;
  popup->_couponInputField = SocialTextField(*body, "CouponInputField", {900.0f, 140.0f}, {0.0f, 100.0f}, &placeholder);
  popup->_placeholderText = placeholder;
  engine::Text* confirmLabel = nullptr;
  popup->_confirmButton = UITemplates::TextButton(*body, "ConfirmButton", {400.0f, 130.0f}, {220.0f, -220.0f},
                                                  SOCIAL_BUTTON_COLOR, "", 44.0f, &confirmLabel);
  popup->_confirmButtonText = confirmLabel;
  popup->_cancelButton =
      UITemplates::LabelledButton(*body, "CancelButton", {400.0f, 130.0f}, {-220.0f, -220.0f}, SOCIAL_ROW_COLOR, LocalizationManager::GetLocalizedText("ui_cancel"), 44.0f);
}

// Builds the view of one piece of another player's equipment. The head shows icon, rarity, name,
// tier and enhancement; two tabs below switch between the six chip sockets and the stat lines.
// Both contents have the same size and place, so the popup has to keep one of them hidden.
void BuildRankingEquipmentDetailPopup(engine::GameObject& root) {
  root.SetName("RankingEquipmentDetailPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = SocialDimButton(root, "BackgroundCloseButton");
  engine::GameObject* body = SocialBody(root, "PopupContainer", {UiStyle::DIALOG_WIDTH, 1100.0f});
  auto* popup = root.AddComponent<RankingEquipmentDetailPopup>();
  popup->_backgroundCloseButton = background;
  popup->_closeButton =
      UITemplates::LabelledButton(*body, "CloseButton", {90.0f, 90.0f}, {}, SOCIAL_ROW_COLOR, "X", 40.0f);
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1100.0f});
  popup->_equipmentBackground = SocialPicture(*body, "EquipmentBackground", {200.0f, 200.0f}, {-330.0f, 380.0f});
  popup->_equipmentIcon = SocialPicture(*body, "EquipmentIcon", {170.0f, 170.0f}, {-330.0f, 380.0f});
  engine::GameObject* rarity = UITemplates::Element(*body, "RarityLabel", {200.0f, 50.0f}, {-330.0f, 250.0f});
  auto* label = rarity->AddComponent<RarityLabelComponent>();
  engine::Image* rarityFrame = UITemplates::Fill(*rarity, SOCIAL_ROW_COLOR, false);
  // The component receives the frame image and the label together, so that the picture and the
  // word of a rarity are set in one place. The label is a child of the frame and lies on it.
  label->UseShippedGradeFrames(rarityFrame, UITemplates::Label(*rarity, "RarityText", {200.0f, 50.0f}, {}, 26.0f));
  popup->_rarityLabel = label;
  popup->_equipmentNameText = UITemplates::Label(*body, "EquipmentNameText", {560.0f, 60.0f}, {120.0f, 430.0f}, 38.0f);
  popup->_equipmentTierText = UITemplates::Label(*body, "EquipmentTierText", {560.0f, 50.0f}, {120.0f, 360.0f}, 30.0f);
  popup->_enhancementLevelText = UITemplates::Label(*body, "EnhancementLevelText", {560.0f, 50.0f}, {120.0f, 300.0f}, 30.0f);
  popup->_chipStatTabButton = UITemplates::LabelledButton(*body, "ChipStatTabButton", {300.0f, 80.0f}, {-160.0f, 170.0f},
                                                          SOCIAL_BUTTON_COLOR, LocalizationManager::GetLocalizedText("ranking_tab_chips"), 30.0f);
  // A group on the tab's own object covers the button and its label, so the popup can fade a whole
  // tab with one value. The stats tab gets the same.
  popup->_chipTabCanvasGroup = popup->_chipStatTabButton->gameObject()->AddComponent<engine::CanvasGroup>();
  popup->_equipmentStatTabButton = UITemplates::LabelledButton(*body, "EquipmentStatTabButton", {300.0f, 80.0f},
                                                               {160.0f, 170.0f}, SOCIAL_BUTTON_COLOR, LocalizationManager::GetLocalizedText("ranking_tab_stats"), 30.0f);
  popup->_equipmentTabCanvasGroup = popup->_equipmentStatTabButton->gameObject()->AddComponent<engine::CanvasGroup>();
  engine::GameObject* chips = UITemplates::Element(*body, "ChipStatContent", {920.0f, 600.0f}, {0.0f, -200.0f});
  popup->_chipStatContent = chips;
  // The sockets fill two rows of three. The remainder gives the column and the whole-number
  // division the row: socket 4 has column 1 and row 1, so it stands at x 0 and y -130. The
  // division must stay in integers, since fractions would set the sockets on a slope. Steps of 300
  // and 260 leave 20 units between displays of 280 by 240.
  for (int32_t i = 0; i < 6; ++i) {
    engine::GameObject* slot = UITemplates::Element(*chips, "ChipSlotDisplay_" + std::to_string(i), {280.0f, 240.0f},
                                                    {-300.0f + 300.0f * static_cast<float>(i % 3), 130.0f - 260.0f * static_cast<float>(i / 3)});
    auto* display = slot->AddComponent<ChipSlotDisplay>();
    display->_slotBackground = UITemplates::Fill(*slot, SOCIAL_ROW_COLOR, true);
    display->_chiprarityBG = SocialPicture(*slot, "ChipRarityBG", {110.0f, 110.0f}, {0.0f, 40.0f});
    display->_chipIcon = SocialPicture(*slot, "ChipIcon", {96.0f, 96.0f}, {0.0f, 40.0f});
    display->_effectText = UITemplates::Label(*slot, "EffectText", {270.0f, 60.0f}, {0.0f, -70.0f}, 22.0f);
    // A chip whose rarity has no picture of its own shows the common chip's; an empty or buyable
    // socket shows the socket's picture.
    display->_defaultChipIcon = ResourceUtility::GetDefaultChipIcon();
    display->_emptySlotSprite = ResourceUtility::LoadSprite(ChipSlotIndicator::EMPTY_SOCKET_SPRITE);
    // An empty socket is covered; the display shows the cover in its Empty state.
    engine::GameObject* empty = UITemplates::Element(*slot, "UnequippedOverlay", {110.0f, 110.0f}, {0.0f, 40.0f});
    UITemplates::Fill(*empty, {0.0f, 0.0f, 0.0f, 0.3f});
    empty->SetActive(false);
    display->_unequippedOverlay = empty;
    // Stored in the order of building, so a display's index is its socket number, counted by rows
    // from the upper left.
    popup->_chipSlotDisplays.emplace_back(display);
  }
  engine::GameObject* stats = UITemplates::Element(*body, "EquipmentStatContent", {920.0f, 600.0f}, {0.0f, -200.0f});
  popup->_equipmentStatContent = stats;
  popup->_baseAttackPowerText = UITemplates::Label(*stats, "BaseAttackPowerText", {800.0f, 60.0f}, {0.0f, 220.0f}, 34.0f);
  popup->_enhancementAttackPowerText =
      UITemplates::Label(*stats, "EnhancementAttackPowerText", {800.0f, 60.0f}, {0.0f, 150.0f}, 30.0f);
  // The two bonus lines share this panel, so the popup can hide them together for equipment
  // without bonuses.
  engine::GameObject* extra = UITemplates::Element(*stats, "AdditionalStatsPanel", {800.0f, 200.0f}, {0.0f, -40.0f});
  popup->_additionalStatsPanel = extra;
  // The name spans -400 to 100 and the value 145 to 395, both inside the panel's 800 units. The
  // second line repeats these columns 80 units lower.
  popup->_firstBonusStatText = UITemplates::Label(*extra, "FirstBonusStatText", {500.0f, 60.0f}, {-150.0f, 50.0f}, 28.0f);
  popup->_firstBonusValueText = UITemplates::Label(*extra, "FirstBonusValueText", {250.0f, 60.0f}, {270.0f, 50.0f}, 28.0f);
  popup->_secondBonusStatText = UITemplates::Label(*extra, "SecondBonusStatText", {500.0f, 60.0f}, {-150.0f, -30.0f}, 28.0f);
  popup->_secondBonusValueText = UITemplates::Label(*extra, "SecondBonusValueText", {250.0f, 60.0f}, {270.0f, -30.0f}, 28.0f);
}

// Builds the small icon for one owned skin: the rarity ground of 150, the skin's picture of 120 on
// it and a row of stars along the foot. The star row is 26 high around -72, so its lower edge at
// -85 is the lower edge of the icon.
void BuildOwnedSkinIcon(engine::GameObject& root) {
  root.SetName("RankingOwnedSkinIconUI");
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({150.0f, 170.0f});
  auto* icon = root.AddComponent<RankingOwnedSkinIconUI>();
  icon->_skinRarityBGImage = SocialPicture(root, "SkinRarityBG", {150.0f, 150.0f}, {0.0f, 10.0f});
  icon->_skinIconImage = SocialPicture(root, "SkinIcon", {120.0f, 120.0f}, {0.0f, 10.0f});
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(icon->_skinRarityBGImage.Get());
  icon->_button = button;
  engine::GameObject* stars = UITemplates::Element(root, "RankStars", {150.0f, 26.0f}, {0.0f, -72.0f});
  // The stars start at -60 and are 30 apart, so the third one stands in the middle; a width of 24
  // leaves 6 units between them. The component gets the container and not the single stars, so
  // their order inside it has to be kept.
  for (int i = 0; i < RankingOwnedSkinIconUI::STAR_COUNT; ++i)
    SocialPicture(*stars, "Star" + std::to_string(i + 1), {24.0f, 24.0f}, {-60.0f + 30.0f * static_cast<float>(i), 0.0f});
  icon->_rankStarsContainer = stars;
  // Both star pictures are stored with the icon, because the stars themselves are built without a
  // sprite.
  icon->_starFilledSprite = SkinTabLayout::StarSprite(true);
  icon->_starEmptySprite = SkinTabLayout::StarSprite(false);
}

// One platform row of the account popup: the action button with its label, the linked identity,
// the not-linked label and the linked mark.
struct AccountRow {
  // The members are plain pointers into the popup's object tree, which owns the objects. The
  // struct only carries them from the builder to the popup's fields.
  engine::GameObject* panel;
  engine::Button* button;
  engine::Text* action;
  engine::Text* identity;
  engine::Text* unlinked;
  engine::GameObject* check;
};

// Builds one platform's row at the given height and returns its parts. The name goes in front of
// each object name, so "AppleAccount" yields "AppleAccountButton" and "AppleAccountEmailText", and
// the rows of one popup do not clash.
AccountRow BuildAccountRow(engine::GameObject& body, const std::string& name, float y) {
  AccountRow row{};
  row.panel = UITemplates::Element(body, name + "Panel", {1000.0f, 160.0f}, {0.0f, y});
  UITemplates::Fill(*row.panel, SOCIAL_ROW_COLOR, true);
  // The label's address is passed in, so action is filled by this call; until then the row's
  // pointers are null.
  row.button = UITemplates::TextButton(*row.panel, name + "Button", {420.0f, 120.0f}, {270.0f, 0.0f},
                                       SOCIAL_BUTTON_COLOR, "", 36.0f, &row.action);
  row.identity = UITemplates::Label(*row.panel, name + "EmailText", {520.0f, 60.0f}, {-220.0f, 0.0f}, 32.0f);
  // Lies exactly on the identity text. One of the two has to be hidden, depending on whether the
  // account is linked.
  row.unlinked = UITemplates::Label(*row.panel, name + "UnlinkText", {520.0f, 60.0f}, {-220.0f, 0.0f}, 32.0f);
  row.check = UITemplates::Element(*row.panel, name + "CheckBox", {60.0f, 60.0f}, {-460.0f, 0.0f});
  UITemplates::Fill(*row.check, SOCIAL_LIKE_COLOR, false);
  return row;
}

// Builds the account dialog with one row for each sign-in platform and the buttons to delete the
// account and to close. The rows come from BuildAccountRow and are copied field by field into the
// popup, since its members carry the platform in their names.
void BuildAccountManagementPopup(engine::GameObject& root) {
  root.SetName("AccountManagementPopupUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = SocialDimButton(root, "BackgroundButton");
  engine::GameObject* body = SocialBody(root, "PopupContainer", {UiStyle::DIALOG_WIDTH, 900.0f});
  auto* popup = root.AddComponent<AccountManagementPopupUI>();
  popup->_backgroundButton = background;
  UITemplates::Label(*body, "TitleText", {900.0f, 90.0f}, {0.0f, 360.0f}, 52.0f)->SetText(LocalizationManager::GetLocalizedText("account_title"));
  const AccountRow apple = BuildAccountRow(*body, "AppleAccount", 180.0f);
  // The Apple row's panel is kept as well, so the popup can hide that row as a whole. For the
  // Google row the popup gets the parts but not the panel.
  popup->_appleAccountPanel = apple.panel;
  popup->_appleAccountButton = apple.button;
  popup->_appleAccountText = apple.action;
  popup->_appleAccountEmailText = apple.identity;
  popup->_appleAccountUnlinkText = apple.unlinked;
  popup->_appleAccountCheckBox = apple.check;
  // Rows of 160 at 180 and 0 leave 20 units between them. The Google row keeps its place when the
  // Apple row is hidden, as no layout group moves it up.
  const AccountRow google = BuildAccountRow(*body, "GoogleAccount", 0.0f);
  popup->_googleAccountButton = google.button;
  popup->_googleAccountText = google.action;
  popup->_googleAccountEmailText = google.identity;
  popup->_googleAccountUnlinkText = google.unlinked;
  popup->_googleAccountCheckBox = google.check;
  // Red and at the left, away from the close button at the right: 40 units lie between the two.
  popup->_deleteAccountButton = UITemplates::LabelledButton(*body, "DeleteAccountButton", {400.0f, 110.0f},
                                                            {-220.0f, -300.0f}, SOCIAL_LIKE_COLOR, LocalizationManager::GetLocalizedText("account_delete_button"), 40.0f);
  popup->_closeButton = UITemplates::LabelledButton(*body, "CloseButton", {400.0f, 110.0f}, {220.0f, -300.0f},
                                                    SOCIAL_ROW_COLOR, LocalizationManager::GetLocalizedText("ui_close"), 40.0f);
}

// Builds the comparison of two saves, guest at the left and platform at the right, with five
// values each. The popup sets the title, the descriptions and the button labels, which are left
// without text here.
void BuildAccountDataComparisonPopup(engine::GameObject& root) {
  root.SetName("AccountDataComparisonPopupUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  // A plain dim without a button, unlike the other popups here. A touch beside the dialog has no
  // button to press, so the player answers through the two buttons at the foot.
  UITemplates::Dim(root);
  engine::GameObject* body = SocialBody(root, "PopupContainer", {UiStyle::DIALOG_WIDTH_WIDE, 1000.0f});
  auto* popup = root.AddComponent<AccountDataComparisonPopupUI>();
  popup->_titleText = UITemplates::Label(*body, "TitleText", {900.0f, 80.0f}, {0.0f, 420.0f}, UiStyle::TITLE_FONT_SIZE);
  popup->_descriptionText = UITemplates::Label(*body, "DescriptionText", {1000.0f, 60.0f}, {0.0f, 330.0f}, 30.0f);
  popup->_descriptionText2 = UITemplates::Label(*body, "DescriptionText2", {1000.0f, 60.0f}, {0.0f, 270.0f}, 28.0f);
  // Makes one column of labels and writes them through pointers to the popup's fields. The lines
  // are 80 apart from 170 down, so the fifth stands at 170 - 4 x 80 = -150. The dash shows until
  // the popup has a value.
  auto side = [&](const std::string& name, float x, engine::Ref<engine::Text>* texts[5]) {
    static const char* const FIELDS[] = {"LevelText", "GoldText", "GemText", "StageText", "LastSaveTimeText"};
    for (int i = 0; i < 5; ++i) {
      *texts[i] = UITemplates::Label(*body, name + FIELDS[i], {480.0f, 60.0f}, {x, 170.0f - 80.0f * static_cast<float>(i)}, 34.0f);
      (*texts[i])->SetText("-");
    }
  };
  // The order must match the field names in the helper: level, gold, gem, stage, last save time.
  // Swapping two entries would give a label the wrong name and show its value on the wrong line.
  // The platform's list below keeps the same order.
  engine::Ref<engine::Text>* guest[5] = {&popup->_guestLevelText, &popup->_guestGoldText, &popup->_guestGemText,
                                         &popup->_guestStageText, &popup->_guestLastSaveTimeText};
  engine::Ref<engine::Text>* platform[5] = {&popup->_platformLevelText, &popup->_platformGoldText,
                                            &popup->_platformGemText, &popup->_platformStageText,
                                            &popup->_platformLastSaveTimeText};
  // Columns 480 wide at -270 and 270 leave 60 units between them, and equal values stand on the
  // same line in both.
  side("Guest", -270.0f, guest);
  side("Platform", 270.0f, platform);
  engine::Text* linkLabel = nullptr;
  popup->_linkAndOverwriteButton = UITemplates::TextButton(*body, "LinkAndOverwriteButton", {460.0f, 120.0f},
                                                           {-250.0f, -380.0f}, SOCIAL_BUTTON_COLOR, "", 36.0f, &linkLabel);
  popup->_linkAndOverwriteButtonText = linkLabel;
  engine::Text* cancelLabel = nullptr;
  popup->_cancelButton = UITemplates::TextButton(*body, "CancelButton", {460.0f, 120.0f}, {250.0f, -380.0f},
                                                 SOCIAL_ROW_COLOR, "", 36.0f, &cancelLabel);
  popup->_cancelButtonText = cancelLabel;
}

// Builds the dialog that asks for a typed confirmation before an account is deleted. It follows
// the coupon dialog, with a warning above the field and a red confirm button. The title, the
// warning and the confirm label have no text here and are left for the popup to set.
void BuildAccountDeleteInputPopup(engine::GameObject& root) {
  root.SetName("AccountDeleteInputPopupUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::Button* background = SocialDimButton(root, "BackgroundButton");
  auto* backgroundGroup = background->gameObject()->AddComponent<engine::CanvasGroup>();
  engine::GameObject* body = SocialBody(root, "PopupContainer", {UiStyle::DIALOG_WIDTH_WIDE, 800.0f});
  auto* popup = root.AddComponent<AccountDeleteInputPopupUI>();
  popup->_popupContainer = body;
  popup->_backgroundButton = background;
  popup->_backgroundCanvasGroup = backgroundGroup;
  popup->_titleText = UITemplates::Label(*body, "TitleText", {900.0f, 90.0f}, {0.0f, 300.0f}, 52.0f);
  popup->_warningMessageText = UITemplates::Label(*body, "WarningMessageText", {1000.0f, 120.0f}, {0.0f, 170.0f}, 30.0f);
  engine::Text* placeholder = nullptr;
  // The field's placeholder goes to the popup too, so the hint can be set there along with the
  // warning.
  popup->_deleteInputField = SocialTextField(*body, "DeleteInputField", {900.0f, 140.0f}, {0.0f, 20.0f}, &placeholder);
  popup->_placeholderText = placeholder;
  engine::Text* confirmLabel = nullptr;
  popup->_confirmButton = UITemplates::TextButton(*body, "ConfirmButton", {400.0f, 130.0f}, {220.0f, -220.0f},
                                                  SOCIAL_LIKE_COLOR, "", 44.0f, &confirmLabel);
  popup->_confirmButtonText = confirmLabel;
  popup->_cancelButton =
      UITemplates::LabelledButton(*body, "CancelButton", {400.0f, 130.0f}, {-220.0f, -220.0f}, SOCIAL_ROW_COLOR, LocalizationManager::GetLocalizedText("ui_cancel"), 44.0f);
}

}  // namespace

// Place 2 gives "Sprites/RankIcons/medal_place2". The number is not checked; the builders in this
// namespace ask for 1 to 3.
std::string SocialScreenTemplates::RankMedalPath(int rank) {
  return "Sprites/RankIcons/medal_place" + std::to_string(rank);
}

// Opens the file-local builder to other screens, so their showcase places look like those of the
// ranking board. The panel becomes a child of the given parent.
BaseTopRankSlot* SocialScreenTemplates::TopRankPanel(engine::GameObject& parent, int rank, float x) {
  return BuildTopRankPanel(parent, rank, x);
}

// Files the builders under their paths. The row and cell templates come before the popups that
// look them up while they are built, and a new template of that sort belongs ahead of its users as
// well.
void SocialScreenTemplates::RegisterAll() {
  // The builder takes a tint besides the root, so a lambda supplies it. The same function thus
  // gives two templates, this one and the player's own row.
  UITemplates::RegisterOnce(RANKING_ROW_PATH, [](engine::GameObject& root) { BuildRankingRow(root, SOCIAL_LIST_ROW_TINT); });
  UITemplates::RegisterOnce(MY_RANKING_ROW_PATH, [](engine::GameObject& root) { BuildRankingRow(root, SOCIAL_OWN_LIST_ROW_TINT); });
  UITemplates::RegisterOnce(UITemplates::ScreenPath<RankingInfoPopup>(), BuildRankingInfoPopup);
  UITemplates::RegisterOnce(OWNED_SKIN_ICON_PATH, BuildOwnedSkinIcon);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<RankingEquipmentDetailPopup>(), BuildRankingEquipmentDetailPopup);
  UITemplates::RegisterScreenOnce<RankingUserDetailPopup>(BuildRankingUserDetailPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<DailyScoreTooltip>(), BuildDailyScoreTooltip);
  UITemplates::RegisterOnce(PROFILE_CELL_PATH, BuildProfileCell);
  // The chooser's cell calls the profile cell's builder directly and not through its template, so
  // these two registrations do not depend on each other.
  UITemplates::RegisterOnce(CHOOSER_CELL_PATH, BuildChooserCell);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<ProfilePopupUI>(), BuildProfilePopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<NicknameChangePopupUI>(), BuildNicknameChangePopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<IconFrameChangePopupUI>(), BuildIconFrameChangePopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<CouponInputPopupUI>(), BuildCouponInputPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<AccountManagementPopupUI>(), BuildAccountManagementPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<AccountDataComparisonPopupUI>(), BuildAccountDataComparisonPopup);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<AccountDeleteInputPopupUI>(), BuildAccountDeleteInputPopup);
}

}  // namespace game
