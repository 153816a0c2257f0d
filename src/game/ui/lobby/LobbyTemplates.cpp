#include "game/ui/lobby/LobbyTemplates.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/object/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/lobby/TweenAutoPlayOnLobbyOpen.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/UiParticles.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorControllerBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/damage/ParticleLook.h"
#include "engine/util/Enum.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidTemplates.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalTemplates.h"
#include "game/events/garanbee/ui/GaranbeeTemplates.h"
#include "game/events/kit/ui/LuckyTemplates.h"
#include "game/events/curtaincall/ui/CurtainCallTemplates.h"
#include "game/events/hub/EventMainUI.h"
#include "game/events/infinity_craft/ui/InfinityCraftTemplates.h"
#include "game/events/zergling/ui/ZerglingTemplates.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/schedule/EventChecker.h"
#include "game/meta/membership/MembershipUI.h"
#include "game/meta/passes/ui/BattlePassTemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/packages/ui/ClearPackageTemplates.h"
#include "game/meta/packages/ui/OfferPackageTemplates.h"
#include "game/meta/stamina/StaminaTemplates.h"
#include "game/social/guild/ui/raid/MinionRentalFlag.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/lobby/GuideQuestDetailPopupUI.h"
#include "game/ui/lobby/HeadquarterUI.h"
#include "engine/ui/UiWalletBar.h"
#include "game/ui/core/HideUnderOpenScreen.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/lobby/PlayerInfoHUD.h"
#include "game/ui/lobby/LevelUpAndUnlockPopupUI.h"
#include "game/ui/lobby/clear_guide/ClearGuideTemplates.h"
#include "game/ui/lobby/dungeon/DungeonTemplates.h"
#include "game/ui/lobby/settings/SettingsTemplates.h"
#include "game/ui/lobby/stage_info/StageInfoTemplates.h"
#include "game/ui/lobby/treasure_boxes/StageTreasureBoxSystemComponent.h"
#include "game/ui/lobby/treasure_boxes/StageTypeTapComponent.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxPreviewPopup.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxTemplates.h"
#include "game/ui/widgets/items/MembershipNameComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/SafeAreaPadding.h"
#include "game/ui/widgets/SafeAreaContent.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/animation/PulseAndFlipbook.h"
#include "game/ui/widgets/animation/TweenAutoPlayOnEvent.h"

namespace game {

namespace {

using engine::Vector2;

// Opaque: nothing of the lobby shows through a screen opened over it.
constexpr engine::Color LOBBY_PANEL_COLOR{0.08f, 0.1f, 0.14f, 1.0f};
constexpr engine::Color LOBBY_BUTTON_COLOR = UiStyle::PRIMARY_BUTTON_COLOR;
// A card's line under its name, quieter than the name.
constexpr engine::Color LOBBY_HINT_COLOR{0.72f, 0.78f, 0.88f, 1.0f};
// The event window's tab plates: dark, so a tab's name reads bright when selected and grey when not.
constexpr engine::Color EVENT_TAB_COLOR{0.13f, 0.19f, 0.33f, 1.0f};
constexpr engine::Color START_COLOR{0.9f, 0.55f, 0.1f, 1.0f};

// The pictures of the player bar's gem count and of the tab bar: one icon per tab, by its name.
constexpr const char* GEM_ICON_SPRITE = "Sprites/Currency/Gem_Icon";
constexpr const char* GOLD_ICON_SPRITE = "Sprites/Currency/Gold_Icon";
constexpr const char* STAMINA_ICON_SPRITE = "Sprites/Currency/Stamina_Icon";
constexpr const char* TAB_ICON_FOLDER = "Sprites/UI/Icons/Tab/";
constexpr const char* LOCK_ICON_SPRITE = "Sprites/UI/Icons/lock_icon";
// The lobby's button art: a light frame each button tints with its own colour, the frames that
// carry their colour for the buttons the screen tints white or grey (start, patrol, dungeon), the
// stage arrows of either track and the pictures of the mode and membership buttons.
constexpr const char* START_FRAME_SPRITE = "Sprites/UI/Lobby/button_start";
constexpr const char* MODE_FRAME_SPRITE = "Sprites/UI/Lobby/button_mode";
constexpr const char* ARROW_SPRITE_FOLDER = "Sprites/UI/Lobby/arrow_";
constexpr const char* PATROL_ICON_SPRITE = "Sprites/UI/Lobby/icon_patrol";
// The open patrol's scope turns its beam: eight frames, one turn a second.
constexpr const char* PATROL_SWEEP_FRAME_PREFIX = "Sprites/UI/Lobby/PatrolSweep/icon_patrol_sweep_";
constexpr int32_t PATROL_SWEEP_FRAME_COUNT = 8;
constexpr float PATROL_SWEEP_FPS = 8.0f;
constexpr const char* DUNGEON_ICON_SPRITE = "Sprites/UI/Lobby/icon_dungeon";
constexpr const char* VIP_ICON_SPRITE = "Sprites/UI/Lobby/icon_vip";
constexpr const char* VVIP_ICON_SPRITE = "Sprites/UI/Lobby/icon_vvip";
// The headquarter's doors.
constexpr const char* VORDAN_ICON_SPRITE = "Sprites/UI/Lobby/icon_vordan";
constexpr const char* MINION_ICON_SPRITE = "Sprites/UI/Lobby/icon_minion";
constexpr const char* ENEMY_BOOK_ICON_SPRITE = "Sprites/UI/Lobby/icon_enemy_book";
// The left column's doors, a picture over each name.
constexpr const char* PASS_ICON_SPRITE = "Sprites/UI/Lobby/icon_pass";
constexpr const char* QUEST_ICON_SPRITE = "Sprites/UI/Lobby/icon_quest";
constexpr const char* ARK_ICON_SPRITE = "Sprites/UI/Lobby/icon_ark";
constexpr const char* TRAINING_ICON_SPRITE = "Sprites/UI/Lobby/icon_training";
constexpr const char* FIRST_PURCHASE_ICON_SPRITE = "Sprites/UI/Lobby/icon_first_purchase";
constexpr const char* SALE_ICON_SPRITE = "Sprites/UI/Lobby/icon_sale";
constexpr const char* CRAFT_ICON_SPRITE = "Sprites/UI/Lobby/icon_craft";
// The right column's doors and offers, likewise.
constexpr const char* EVENT_ICON_SPRITE = "Sprites/UI/Common/icon_notice";
constexpr const char* RANKING_ICON_SPRITE = "Sprites/UI/Lobby/icon_ranking";
constexpr const char* ROADMAP_ICON_SPRITE = "Sprites/UI/Lobby/icon_roadmap";
constexpr const char* RELIC_ICON_SPRITE = "Sprites/UI/Lobby/icon_relic";
constexpr const char* GEAR_ICON_SPRITE = "Sprites/UI/Lobby/icon_gear";
constexpr const char* DEAL_ICON_SPRITE = "Sprites/UI/Lobby/icon_deal";
constexpr const char* GEMS_ICON_SPRITE = "Sprites/UI/Lobby/icon_gems";
constexpr const char* RENTAL_ICON_SPRITE = "Sprites/UI/Lobby/icon_rental";
constexpr const char* GLOW_SPRITE = UITemplates::SOFT_GLOW_SPRITE;
constexpr const char* CLEAR_LIST_ICON_SPRITE = "Sprites/UI/ClearGuide/icon_clear_list";

// The lobby's layout on the canvas, 3040 units tall whatever the screen (origin at its centre) and
// at least 1368 wide on the phones the game runs on (1440 at 19:9): the player bar along the top,
// a column of feature buttons down each edge, the stage panel between them, and the start button
// with patrol and dungeon beside it above the tab bar.
constexpr float PLAYER_BAR_Y = LobbyTemplates::PLAYER_BAR_Y;
constexpr float COLUMN_X = 600.0f;
constexpr float COLUMN_TOP_Y = 1120.0f;
constexpr float COLUMN_STEP = 160.0f;
constexpr Vector2 FEATURE_BUTTON_SIZE{150.0f, 140.0f};
// Under the right column at its longest, the fold toggle under it as far from the offers as from it.
constexpr float RIGHT_OFFERS_TOP_Y = 384.0f;
// The fold toggle under the right column: the column's width and tall enough for a thumb, clear of
// the last door above it (the settings asset's offset) and of the offers below when it unfolds.
constexpr Vector2 RIGHT_TOGGLE_SIZE{140.0f, 60.0f};
constexpr Vector2 STAGE_PANEL_SIZE{1000.0f, 1500.0f};
constexpr float STAGE_PANEL_Y = -80.0f;
// The stage panel's parts, from its middle: the monsters' board, the rows under it, the boxes.
constexpr Vector2 MONSTER_BOARD_SIZE{900.0f, 460.0f};
constexpr const char* MONSTER_BOARD_SPRITE = "Sprites/UI/Lobby/monster_board";
constexpr const char* MONSTER_BOARD_ELITE_SPRITE = "Sprites/UI/Lobby/monster_board_elite";
constexpr float MONSTER_BOARD_Y = 190.0f;
constexpr float MONSTER_ROW_Y = 185.0f;
constexpr float MONSTER_ICON_SIZE = 290.0f;
constexpr float MONSTER_ICON_STEP = 280.0f;
// The rows fill what the board and the boxes leave (room for all three rows), so the room a short
// set of rows leaves splits into two gaps rather than one wide band; the boxes stand high enough
// for the line under their bar to read over the middle of the screen, where a popup of the lobby
// covers it whole or leaves it whole.
constexpr float STAGE_ROWS_Y = -241.0f;
constexpr float STAGE_ROWS_HEIGHT = 380.0f;
constexpr Vector2 CLEAR_LIST_DOOR_SIZE{460.0f, 120.0f};
constexpr float TREASURE_ROW_Y = -559.0f;
constexpr float START_ROW_Y = -1150.0f;
constexpr float MODE_BUTTON_X = 480.0f;
constexpr float GUIDE_QUEST_Y = -960.0f;

// Every dot of the lobby is one size, and stands a quarter of itself out over its button's
// top-right corner: clear of the picture on the button's face.
constexpr Vector2 LOBBY_BADGE_SIZE{40.0f, 40.0f};
constexpr Vector2 LOBBY_BADGE_OFFSET{LOBBY_BADGE_SIZE.x * 0.25f, LOBBY_BADGE_SIZE.y * 0.25f};
// A button whose picture fills its face (the portrait, the settings gear) wears its dot centred on
// the frame's corner.
constexpr Vector2 LOBBY_CORNER_BADGE_OFFSET{LOBBY_BADGE_SIZE.x * 0.5f, LOBBY_BADGE_SIZE.y * 0.5f};

// A side column whose shown buttons stack from its top, so a hidden one leaves no gap.
engine::GameObject* ButtonColumn(engine::GameObject& root, const std::string& name, float x, float top, float height) {
  engine::GameObject* column = UITemplates::Element(root, name, {160.0f, height}, {x, top + 70.0f - height * 0.5f});
  auto* stack = column->AddComponent<engine::VerticalLayoutGroup>();
  stack->childAlignment = engine::Alignment::Top;
  stack->spacing = COLUMN_STEP - FEATURE_BUTTON_SIZE.y;
  stack->childControlWidth = false;
  stack->childControlHeight = false;
  stack->childForceExpandWidth = false;
  stack->childForceExpandHeight = false;
  return column;
}

// The badge of a lobby button (the screen and its rules light it): a dot on its top corner small
// enough to leave the label readable.
RedDotComponent* LobbyBadge(engine::GameObject& element, Vector2 offset = LOBBY_BADGE_OFFSET) {
  return UITemplates::SizedBadge(element, LOBBY_BADGE_SIZE, offset);
}

engine::Image* Panel(engine::GameObject& object, engine::Color color, bool raycast = false) {
  auto* image = object.AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

// A button with its image (the light frame in the button's colour) and a centred label named "Text".
engine::Button* MakeLobbyButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                           engine::Color color, const std::string& label, engine::Text** text = nullptr) {
  engine::Button* button = UITemplates::LabelledButton(parent, name, size, position, color, label, 40.0f);
  if (text != nullptr) *text = button->GetComponentInChildren<engine::Text>(true);
  return button;
}

// The lobby screen tints its stage and start buttons' own images (white when they take taps,
// grey when not), so these wear art that carries its colour.
void Dress(engine::Button& button, const std::string& sprite, engine::Image::Type type = engine::Image::Type::Sliced) {
  if (auto* image = button.GetComponent<engine::Image>()) {
    image->SetSprite(ResourceUtility::LoadSprite(sprite));
    image->SetType(type);
    image->SetColor(engine::Color::White());
  }
}

// How far a button's label strip stands above the button's foot: clear of the darker lip along
// the foot of the button's frame, so the lowest letters never sit on it.
constexpr float BUTTON_LABEL_LIFT = 16.0f;

// A picture over the upper part of a button, its label moved to the strip below it.
engine::Image* AddButtonIcon(engine::Button& button, const std::string& name, const char* sprite, float iconSize,
                             float labelHeight, float fontSize) {
  const engine::Vector2 size = button.GetComponent<engine::RectTransform>()->sizeDelta();
  engine::GameObject* icon = UITemplates::Element(*button.gameObject(), name, {iconSize, iconSize},
                                                  {0.0f, labelHeight * 0.5f});
  engine::Image* image = Panel(*icon, engine::Color::White());
  image->SetSprite(ResourceUtility::LoadSprite(sprite));
  image->SetPreserveAspect(true);
  if (engine::Text* label = button.GetComponentInChildren<engine::Text>(true)) {
    auto* rect = label->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({size.x - 2.0f * UITemplates::ButtonLabelInset(size), labelHeight});
    rect->SetAnchoredPosition({0.0f, (labelHeight - size.y) * 0.5f + BUTTON_LABEL_LIFT});
    UITemplates::SetReadableFontSize(*label, fontSize);
    label->transform()->SetAsLastSibling();
  }
  return image;
}

// A side column's door: its picture over the upper part, its name on the strip below.
void ColumnIcon(engine::Button& button, const char* sprite) { AddButtonIcon(button, "Icon", sprite, 72.0f, 50.0f, 32.0f); }

PlayerInfoHUD* BuildPlayerInfo(engine::GameObject& root) {
  engine::GameObject* bar = UITemplates::Element(root, "PlayerInfoHUD", LobbyTemplates::PLAYER_BAR_SIZE, {0.0f, PLAYER_BAR_Y});
  // The player bar keeps below a notch or a status bar at the top of the screen.
  bar->AddComponent<SafeAreaPadding>();
  Panel(*bar, LOBBY_PANEL_COLOR);
  auto* hud = bar->AddComponent<PlayerInfoHUD>();
  hud->_levelText = UITemplates::Label(*bar, "LevelText", {90.0f, 70.0f}, {-465.0f, 45.0f}, 48.0f);
  engine::GameObject* exp = UITemplates::Element(*bar, "ExpBar", {340.0f, 20.0f}, {-340.0f, -40.0f});
  auto* fill = Panel(*exp, {0.3f, 0.8f, 0.4f, 1.0f});
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  hud->_expBar = fill;
  // "MAX" reads on the panel just under the bar, clear of its fill.
  hud->_expMaxText = UITemplates::Label(*exp, "ExpMaxText", {340.0f, 36.0f}, {0.0f, -30.0f}, 26.0f);
  hud->_expMaxText.Get()->gameObject()->SetActive(false);
  // The player's own name in the colours of the membership tier, kept through renames.
  hud->_nicknameText = MembershipNameComponent::OnNickname(
      UITemplates::Label(*bar, "NicknameText", {260.0f, 60.0f}, {-280.0f, 45.0f}, 36.0f));
  // The balances, the wallet bar a screen opened over the lobby stands in for with its own.
  engine::GameObject* wallet = UITemplates::Element(*bar, "Wallet", {1340.0f, 200.0f});
  wallet->AddComponent<engine::UiWalletBar>();
  // Each balance reads after its currency's icon, as the gems do.
  const auto balanceIcon = [&](const char* name, const char* sprite, float y) {
    Panel(*UITemplates::Element(*wallet, name, {56.0f, 56.0f}, {-100.0f, y}), engine::Color::White())
        ->SetSprite(ResourceUtility::LoadSprite(sprite));
  };
  balanceIcon("GoldIcon", GOLD_ICON_SPRITE, 40.0f);
  balanceIcon("StaminaIcon", STAMINA_ICON_SPRITE, -50.0f);
  hud->_goldText = UITemplates::Label(*wallet, "GoldText", {220.0f, 70.0f}, {20.0f, 40.0f}, 40.0f);
  engine::GameObject* gemIcon = UITemplates::Element(*wallet, "GemIcon", {56.0f, 56.0f}, {190.0f, 40.0f});
  hud->_gemIcon = Panel(*gemIcon, engine::Color::White());
  hud->_gemIcon->SetSprite(ResourceUtility::LoadSprite(GEM_ICON_SPRITE));
  // The gem icon gives a punch each time a reward popup closes (the gems it paid have arrived).
  auto* punch = gemIcon->AddComponent<engine::TweenAnimation>();
  punch->autoPlay = false;
  punch->SetTween([](engine::TweenAnimation& animation) {
    return engine::Tweens::PunchScale(animation.transform(), {0.25f, 0.25f}, 0.35f, 6);
  });
  gemIcon->AddComponent<TweenAutoPlayOnEvent>()->AddEventAction(TweenEventType::RewardPopupClosed,
                                                                 TweenActionType::Restart, 0.0f);
  hud->_gemText = UITemplates::Label(*wallet, "GemText", {170.0f, 70.0f}, {310.0f, 40.0f}, 40.0f);
  hud->_gemPlusButton = MakeLobbyButton(*wallet, "GemPlusButton", {70.0f, 70.0f}, {440.0f, 40.0f}, LOBBY_BUTTON_COLOR, "+");
  hud->_staminaText = UITemplates::Label(*wallet, "StaminaText", {220.0f, 70.0f}, {20.0f, -50.0f}, 40.0f);
  // The countdown to the next stamina point reads after its caption ("+1 in"), shown with it.
  hud->_staminaTimerText = UITemplates::CaptionedFigure(*wallet, "StaminaTimer", "stamina_next_point_caption",
                                                        {210.0f, 60.0f}, {268.0f, -50.0f}, 30.0f, 0.46f);
  UITemplates::CaptionOf(hud->_staminaTimerText.Get())->gameObject()->SetActive(false);
  hud->_staminaPurchaseButton =
      MakeLobbyButton(*wallet, "StaminaPurchaseButton", {70.0f, 70.0f}, {440.0f, -50.0f}, LOBBY_BUTTON_COLOR, "+");
  engine::Button* profile = MakeLobbyButton(*bar, "ProfileButton", {140.0f, 140.0f}, {-590.0f, 0.0f}, LOBBY_BUTTON_COLOR, "");
  hud->_profileButton = profile;
  // The button wears a portrait in its frame rather than a bare square.
  // The defaults stand until the player's equipped icon and frame have loaded.
  if (engine::Image* face = profile->GetComponent<engine::Image>()) {
    face->SetSprite(ResourceUtility::LoadSprite(UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE));
    face->SetColor(engine::Color::White());
    hud->_profileFrameImage = face;
  }
  hud->_profileIconImage =
      Panel(*UITemplates::Element(*profile->gameObject(), "Portrait", {112.0f, 112.0f}), engine::Color::White());
  hud->_profileIconImage->SetSprite(ResourceUtility::LoadSprite(UITemplates::DEFAULT_PORTRAIT_SPRITE));
  engine::Button* settings =
      MakeLobbyButton(*bar, "SettingsButton", {120.0f, 120.0f}, {590.0f, 0.0f}, LOBBY_BUTTON_COLOR, "=");
  hud->_settingsButton = settings;
  LobbyBadge(*settings->gameObject(), LOBBY_CORNER_BADGE_OFFSET);
  LobbyBadge(*profile->gameObject(), LOBBY_CORNER_BADGE_OFFSET);
  return hud;
}

// The offers, shops and events beside the stage panel, the guide quest panel above the start
// button and, in debug builds only, the developer aids; each button is hidden until its rule shows it.
// The left column goes on below the screen's own buttons (pass, quests, Ark, training: rows 0-3);
// the offers stand in the right column under the membership and event doors.
void BuildLobbyFeatureButtons(engine::GameObject& root, engine::GameObject& left, LobbyMainUI& screen) {
  engine::GameObject* offers = ButtonColumn(root, "OfferButtons", COLUMN_X, RIGHT_OFFERS_TOP_Y, 960.0f);
  auto hiddenButton = [](engine::GameObject& column, const char* name, const char* captionKey) {
    engine::Button* button = MakeLobbyButton(column, name, FEATURE_BUTTON_SIZE, {}, LOBBY_BUTTON_COLOR,
                                             LocalizationManager::GetLocalizedText(captionKey));
    LobbyBadge(*button->gameObject());
    button->gameObject()->SetActive(false);
    return button;
  };
  screen._newbieButton = hiddenButton(left, "NewbieButton", "newbie_button");
  screen._firstPurchaseButton = hiddenButton(left, "FirstPurchaseButton", "first_purchase_button");
  screen._specialPriceShopButton = hiddenButton(left, "SpecialPriceShopButton", "special_price_shop_button");
  screen._infinityCraftButton = hiddenButton(left, "InfinityCraftButton", "infinity_craft_button");
  ColumnIcon(*screen._firstPurchaseButton, FIRST_PURCHASE_ICON_SPRITE);
  ColumnIcon(*screen._specialPriceShopButton, SALE_ICON_SPRITE);
  ColumnIcon(*screen._infinityCraftButton, CRAFT_ICON_SPRITE);
  screen._dailyShopButton = hiddenButton(left, "DailyShopButton", "daily_shop_button");
  ColumnIcon(*screen._dailyShopButton, GOLD_ICON_SPRITE);
  screen._dailyShopButton->gameObject()->SetActive(true);
  screen._relicGachaButton = hiddenButton(*offers, "RelicGachaButton", "relic_gacha_button");
  screen._equipmentPackageButton = hiddenButton(*offers, "EquipmentPackageButton", "equipment_package_button");
  screen._limitedPackageButton = hiddenButton(*offers, "LimitedPackageButton", "limited_package_button");
  screen._gemPackageButton = hiddenButton(*offers, "GemPackageButton", "gem_package_button");
  // A package's icon is its button with its picture and badge, shown and hidden as one.
  screen._equipmentPackageIconRoot = screen._equipmentPackageButton->gameObject();
  screen._limitedPackageIconRoot = screen._limitedPackageButton->gameObject();
  screen._gemPackageIconRoot = screen._gemPackageButton->gameObject();
  // The guild minion rental: the office button and the flag of the picked lender under it.
  screen._minionRentalButton = hiddenButton(*offers, "MinionRentalButton", "minion_rental_button");
  ColumnIcon(*screen._relicGachaButton, RELIC_ICON_SPRITE);
  ColumnIcon(*screen._equipmentPackageButton, GEAR_ICON_SPRITE);
  ColumnIcon(*screen._limitedPackageButton, DEAL_ICON_SPRITE);
  ColumnIcon(*screen._gemPackageButton, GEMS_ICON_SPRITE);
  ColumnIcon(*screen._minionRentalButton, RENTAL_ICON_SPRITE);
  // The lender's portrait over the word, which takes the column's width to be read.
  // The portrait as large as the doors' pictures above it, so the flag reads as one of the column.
  // It wears the column's framed face, so the portrait and its word read as one plate of the column
  // rather than a loose picture; a little wider than the doors, for the word to keep its size
  // inside the plate's rim.
  constexpr Vector2 FLAG_SIZE{176.0f, 150.0f};
  engine::GameObject* rental = UITemplates::Element(*offers, "MinionRentalFlag", FLAG_SIZE);
  engine::Image* plate = Panel(*rental, LOBBY_BUTTON_COLOR);
  plate->SetSprite(ResourceUtility::LoadSprite(UITemplates::BUTTON_FRAME_SPRITE));
  plate->SetType(engine::Image::Type::Sliced);
  rental->SetActive(false);
  auto* flag = rental->AddComponent<MinionRentalFlag>();
  flag->_profileBorder = Panel(*UITemplates::Element(*rental, "ProfileBorder", {80.0f, 80.0f}, {0.0f, 26.0f}),
                               engine::Color::White());
  flag->_profileIcon = Panel(*UITemplates::Element(*rental, "ProfileIcon", {64.0f, 64.0f}, {0.0f, 26.0f}),
                             engine::Color::White());
  flag->_label = UITemplates::Label(*rental, "Label", {FLAG_SIZE.x - 16.0f, 44.0f},
                                    {0.0f, (44.0f - FLAG_SIZE.y) * 0.5f + BUTTON_LABEL_LIFT}, 28.0f);
  flag->_availableIconSprite = ResourceUtility::LoadSprite("Sprites/UI/Guild/Rental/icon_rental_available");
  flag->_availableBorderSprite = ResourceUtility::LoadSprite("Sprites/UI/Guild/Rental/frame_rental_available");
  screen._minionRentalFlag = flag;
  // Their badges sit on the buttons themselves (the screen sets the nodes).
  screen._specialPriceShopRedDot = screen._specialPriceShopButton->gameObject()->GetComponent<RedDotComponent>();
  screen._infinityCraftRedDot = screen._infinityCraftButton->gameObject()->GetComponent<RedDotComponent>();

  engine::GameObject* guide = UITemplates::Element(root, "GuideQuestPanel", {600.0f, 120.0f}, {0.0f, GUIDE_QUEST_Y});
  Panel(*guide, LOBBY_PANEL_COLOR);
  screen._guideQuestPanel = guide;
  screen._guideQuestTitleText = UITemplates::Label(*guide, "GuideQuestTitleText", {380.0f, 50.0f}, {-90.0f, 25.0f}, 30.0f);
  screen._guideQuestProgressText =
      UITemplates::Label(*guide, "GuideQuestProgressText", {380.0f, 50.0f}, {-90.0f, -25.0f}, 28.0f);
  screen._guideQuestClaimButton =
      MakeLobbyButton(*guide, "GuideQuestClaimButton", {180.0f, 90.0f}, {195.0f, 0.0f}, START_COLOR,
                      LocalizationManager::GetLocalizedText("claim"));
  guide->SetActive(false);

  if constexpr (LobbyMainUI::DEVELOPER_AIDS) {
    // Over the top of the stage panel, between the columns; marked as developers' aids, their
    // captions are not held against the player's language.
    auto aid = [&root](const char* name, float x, const char* caption) {
      engine::Button* button = MakeLobbyButton(root, name, {110.0f, 60.0f}, {x, 1180.0f}, {0.6f, 0.2f, 0.2f, 1.0f}, caption);
      button->gameObject()->AddComponent<engine::UiDeveloperAid>();
      return button;
    };
    screen._deleteDataButton = aid("DeleteDataButton", -300.0f, "Del");
    screen._testAddKitButton = aid("TestAddKitButton", -180.0f, "+Kit");
    screen._testEquipButton = aid("TestEquipButton", -60.0f, "VIP");
    screen._testBattlePassButton = aid("TestBattlePassButton", 60.0f, "DP");
    screen._testBattlePassButton2 = aid("TestBattlePassButton2", 180.0f, "LP");
  }
}

// The stage change's two effects, in the panel's units (UiParticles draws them on the screen):
// a bloom of a few large soft particles that swell and fade, and gold sparks thrown out from the
// name; each plays once when the screen restarts it, on unscaled time.
constexpr ParticleLook STAGE_CHANGE_BLOOM{.duration = 0.1f, .lifetime = 0.45f, .speed = 60.0f, .size = 150.0f,
                                          .color = {1.0f, 1.0f, 1.0f, 0.45f}, .burst = 6, .radius = 80.0f,
                                          .endSize = 1.8f, .playOnAwake = false};
constexpr ParticleLook STAGE_CHANGE_SPARKS{.duration = 0.1f, .lifetime = 0.6f, .speed = 320.0f, .size = 22.0f,
                                           .color = {1.0f, 0.85f, 0.35f, 1.0f}, .burst = 28, .radius = 160.0f,
                                           .endSize = 0.3f, .playOnAwake = false};
engine::ParticleSystem* StageChangeParticles(engine::GameObject& parent, const char* name, engine::Vector2 at, const ParticleLook& look) {
  engine::GameObject* go = UITemplates::Element(parent, name, {10.0f, 10.0f}, at);
  engine::ParticleSystem* particles = AddParticles(*go, look);
  particles->main.useUnscaledTime = true;
  go->AddComponent<engine::UiParticles>();
  return particles;
}

// The monster board wears the shown track's look: the night field of the normal stages, or the
// same field under a blood-red sky for the elite ones, switched by the screen's track flag.
engine::Animator* TrackLookAnimator(engine::GameObject& board, const std::string& parameterName) {
  engine::AnimatorControllerBuilder builder;
  const int32_t isNormal = builder.AddParameter(parameterName, engine::AnimatorParameterType::Bool, true);
  const int32_t normal = builder.AddState(engine::AnimationClip{"Normal", 1.0f, true, {MONSTER_BOARD_SPRITE}, {}});
  const int32_t elite = builder.AddState(engine::AnimationClip{"Elite", 1.0f, true, {MONSTER_BOARD_ELITE_SPRITE}, {}});
  builder.AddTransition(-1, elite).conditions.push_back({isNormal, engine::AnimatorCondition::Mode::IfNot, 0.0f});
  builder.AddTransition(-1, normal).conditions.push_back({isNormal, engine::AnimatorCondition::Mode::If, 0.0f});
  auto* animator = board.AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(builder.Build());
  return animator;
}

void BuildLobbyMainUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  BuildPlayerInfo(root);
  // The stage panel from the top down: the track tabs, the stage's name between its arrows, its
  // monsters with the information button beside them, the best record, the clear list and its
  // box, the treasure boxes.
  engine::GameObject* panel = UITemplates::Element(root, "StagePanel", STAGE_PANEL_SIZE, {0.0f, STAGE_PANEL_Y});
  UITemplates::PopupFrame(Panel(*panel, LOBBY_PANEL_COLOR));
  StageTypeTapComponent* stageTabs = TreasureBoxTemplates::BuildStageTypeTabs(*panel, {0.0f, 670.0f});
  engine::Text* shadow = UITemplates::Label(*panel, "StageNameShadowText", {680.0f, 110.0f}, {4.0f, 496.0f}, 72.0f);
  shadow->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
  engine::Text* name = UITemplates::Label(*panel, "StageNameText", {680.0f, 110.0f}, {0.0f, 500.0f}, 72.0f);
  engine::Button* previous =
      MakeLobbyButton(*panel, "PreviousStageButton", {130.0f, 130.0f}, {-420.0f, 500.0f}, LOBBY_BUTTON_COLOR, "");
  engine::Button* next = MakeLobbyButton(*panel, "NextStageButton", {130.0f, 130.0f}, {420.0f, 500.0f}, LOBBY_BUTTON_COLOR, "");
  Dress(*previous, std::string(ARROW_SPRITE_FOLDER) + "left", engine::Image::Type::Simple);
  Dress(*next, std::string(ARROW_SPRITE_FOLDER) + "right", engine::Image::Type::Simple);
  // The stage's monsters stand large on a board of their own under the name, the information
  // button in its corner.
  // The board is the field they wait on: a night sky over far ruins and the ground under them.
  engine::GameObject* monsterBoard = UITemplates::Element(*panel, "MonsterBoard", MONSTER_BOARD_SIZE, {0.0f, MONSTER_BOARD_Y});
  Panel(*monsterBoard, engine::Color::White())->SetSprite(ResourceUtility::LoadSprite(MONSTER_BOARD_SPRITE));
  engine::Button* stageInfo = MakeLobbyButton(*panel, "StageInfoButton", {90.0f, 90.0f},
                                              {MONSTER_BOARD_SIZE.x / 2.0f - 55.0f, MONSTER_BOARD_Y + MONSTER_BOARD_SIZE.y / 2.0f - 55.0f},
                                              LOBBY_BUTTON_COLOR, "i");
  // Between the board and the treasure boxes, the rows the stage has to show (the best record,
  // the recommended heroes with the clear list's arrow, the clear list's door), centred together
  // so no row that is hidden leaves a hole (the screen stacks them again as they show and hide).
  engine::GameObject* rows = UITemplates::Element(*panel, "StageRows", {1000.0f, STAGE_ROWS_HEIGHT}, {0.0f, STAGE_ROWS_Y});
  engine::Text* record = UITemplates::Label(*rows, "BestDefenseRecordText", {800.0f, 60.0f}, {}, 40.0f);
  engine::GameObject* clearList = UITemplates::Element(*rows, "ClearListUnitsContainer", {600.0f, 120.0f}, {});
  engine::Button* clearListArrow =
      MakeLobbyButton(*clearList, "ClearListArrowButton", {100.0f, 100.0f}, {400.0f, 0.0f}, LOBBY_BUTTON_COLOR, ">");
  engine::Text* clearListCaption = nullptr;
  engine::Button* clearListUnitBox = MakeLobbyButton(*rows, "ClearListUnitBoxButton", CLEAR_LIST_DOOR_SIZE, {},
                                                     LOBBY_BUTTON_COLOR, "", &clearListCaption);
  // The way to the players who cleared the stage: the clear list's picture beside its name.
  engine::Image* clearListIcon = Panel(*UITemplates::Element(*clearListUnitBox->gameObject(), "Icon", {90.0f, 90.0f},
                                                             {-CLEAR_LIST_DOOR_SIZE.x / 2.0f + 70.0f, 0.0f}),
                                       engine::Color::White());
  clearListIcon->SetSprite(ResourceUtility::LoadSprite(CLEAR_LIST_ICON_SPRITE));
  clearListIcon->SetPreserveAspect(true);
  if (auto* caption = clearListCaption->GetComponent<engine::RectTransform>()) {
    caption->SetSizeDelta({CLEAR_LIST_DOOR_SIZE.x - 150.0f, CLEAR_LIST_DOOR_SIZE.y});
    caption->SetAnchoredPosition({55.0f, 0.0f});
  }
  StackShownRows(*rows->GetComponent<engine::RectTransform>(), LobbyMainUI::STAGE_ROWS_GAP);
  engine::Button* treasureBoxList =
      MakeLobbyButton(*panel, "TreasureBoxListButton", {240.0f, 110.0f},
                      {STAGE_PANEL_SIZE.x / 2.0f - UiStyle::CLOSE_BUTTON_INSET - 120.0f, TREASURE_ROW_Y}, START_COLOR,
                      LocalizationManager::GetLocalizedText("treasure_box_list_button"));
  StageTreasureBoxSystemComponent* strip = TreasureBoxTemplates::BuildStrip(*panel, {-80.0f, TREASURE_ROW_Y});

  // The start button under the panel, patrol on its left and the dungeons on its right.
  engine::Text* startText = nullptr;
  engine::Button* start =
      MakeLobbyButton(root, "GameStartButton", {600.0f, 180.0f}, {0.0f, START_ROW_Y}, START_COLOR, "", &startText);
  Dress(*start, START_FRAME_SPRITE);
  // The button's own group, for its blink and its touch block, apart from the group that hides it
  // under an open screen.
  start->gameObject()->AddComponent<engine::CanvasGroup>();
  startText->SetFontSize(64.0f);
  startText->SetBestFit(true, 32.0f);
  // The start button blinks once each time the lobby tab opens.
  auto* blink = start->gameObject()->AddComponent<engine::TweenAnimation>();
  blink->autoPlay = false;
  blink->SetTween([](engine::TweenAnimation& self) -> engine::TweenPtr {
    engine::CanvasGroup* group = self.gameObject()->GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = self.gameObject()->AddComponent<engine::CanvasGroup>();
    auto sequence = engine::Tweens::Sequence();
    sequence->Append(engine::Tweens::Fade(group, 0.7f, 0.15f));
    sequence->Append(engine::Tweens::Fade(group, 1.0f, 0.15f));
    return sequence;
  });
  start->gameObject()->AddComponent<TweenAutoPlayOnLobbyOpen>();
  engine::GameObject* guide = UITemplates::Element(root, "GameStartGuide", {640.0f, 220.0f}, {0.0f, START_ROW_Y});
  Panel(*guide, {1.0f, 1.0f, 1.0f, 0.25f});

  // The left column: the pass, the quests, the Ark and the training; the feature buttons go on below.
  engine::GameObject* left = ButtonColumn(root, "LeftButtons", -COLUMN_X, COLUMN_TOP_Y, 1900.0f);
  const auto leftButton = [left](const char* name, const std::string& caption) {
    engine::Button* button = MakeLobbyButton(*left, name, FEATURE_BUTTON_SIZE, {}, LOBBY_BUTTON_COLOR, caption);
    LobbyBadge(*button->gameObject());
    return button;
  };
  engine::Button* battlePass = leftButton("BattlePassButton", "PASS");
  ColumnIcon(*battlePass, PASS_ICON_SPRITE);
  battlePass->gameObject()->SetActive(false);
  engine::Button* dailyQuest = leftButton("DailyQuestButton", "Quest");
  ColumnIcon(*dailyQuest, QUEST_ICON_SPRITE);
  // The daily quests' badge, the node the quests light.
  dailyQuest->gameObject()->GetComponent<RedDotComponent>()->_nodeID = "Lobby.Quest.Daily";
  engine::Button* arkLobby = leftButton("ArkLobbyButton", LocalizationManager::GetLocalizedText("ark_button"));
  ColumnIcon(*arkLobby, ARK_ICON_SPRITE);
  arkLobby->gameObject()->SetActive(false);
  engine::Button* newbieTraining = leftButton("NewbieTrainingButton", LocalizationManager::GetLocalizedText("newbie_training_button"));
  ColumnIcon(*newbieTraining, TRAINING_ICON_SPRITE);
  newbieTraining->gameObject()->SetActive(false);
  // The Ark's badge holder covers the door, so its dot stands where its neighbours' dots do.
  engine::GameObject* arkBadge = UITemplates::Element(*arkLobby->gameObject(), "RedDot", FEATURE_BUTTON_SIZE, {});

  // The right-hand column: the membership door, then the event button, hidden until the calendar
  // shows a season for it. The screen stacks the shown ones from the column's top.
  // Its top edge stays put while the fold shortens it, and it cuts off the doors below its height.
  engine::GameObject* right = ButtonColumn(root, "RightButtons", COLUMN_X, COLUMN_TOP_Y, 900.0f);
  auto* rightRect = right->GetComponent<engine::RectTransform>();
  rightRect->SetPivot({0.5f, 1.0f});
  rightRect->SetAnchoredPosition({COLUMN_X, COLUMN_TOP_Y + 70.0f});
  right->AddComponent<engine::RectMask2D>();
  // The membership door heads the column, so the buttons that show up below it never cover it.
  engine::Button* membership =
      MakeLobbyButton(*right, "MembershipButton", {140.0f, 140.0f}, {0.0f, 380.0f}, LOBBY_BUTTON_COLOR, "VIP");
  AddButtonIcon(*membership, "Icon", VIP_ICON_SPRITE, 84.0f, 44.0f, 30.0f);
  LobbyBadge(*membership->gameObject());
  engine::Button* eventButton =
      MakeLobbyButton(*right, "EventButton", {140.0f, 140.0f}, {0.0f, 380.0f}, LOBBY_BUTTON_COLOR,
                      LocalizationManager::GetLocalizedText("event_button"));
  ColumnIcon(*eventButton, EVENT_ICON_SPRITE);
  LobbyBadge(*eventButton->gameObject());
  eventButton->gameObject()->SetActive(false);
  right->AddComponent<EventChecker>()->button = eventButton;
  engine::Button* rankingBoard =
      MakeLobbyButton(*right, "RankingBoardButton", {140.0f, 140.0f}, {0.0f, 220.0f}, LOBBY_BUTTON_COLOR, "Rank");
  ColumnIcon(*rankingBoard, RANKING_ICON_SPRITE);
  LobbyBadge(*rankingBoard->gameObject());
  rankingBoard->gameObject()->SetActive(false);
  // Its name takes two lines ("Level Goals"), so the door is taller, its
  // picture as large as its neighbours'.
  engine::Button* contentsContinue =
      MakeLobbyButton(*right, "ContentsContinueButton", {140.0f, 180.0f}, {0.0f, 40.0f}, LOBBY_BUTTON_COLOR, "Next");
  // The picture keeps to the top, over the two lines lifted off the foot: the second line's
  // letters stand on the face, clear of the frame's darker lip under them.
  engine::RectTransform* roadmap = AddButtonIcon(*contentsContinue, "Icon", ROADMAP_ICON_SPRITE, 66.0f, 88.0f, 35.0f)->rectTransform();
  roadmap->SetAnchoredPosition({0.0f, 52.0f});
  if (engine::Text* label = contentsContinue->GetComponentInChildren<engine::Text>(true))
    label->rectTransform()->SetAnchoredPosition({0.0f, (88.0f - 180.0f) * 0.5f + BUTTON_LABEL_LIFT + 10.0f});
  LobbyBadge(*contentsContinue->gameObject());
  // Past the settings' threshold the column folds its controlled buttons behind the toggle below it.
  // A tab of a button a thumb finds under the column (a thinner strip read as a rule, not a button).
  engine::Button* toggle = MakeLobbyButton(root, "RightButtonToggle", RIGHT_TOGGLE_SIZE,
                                           {COLUMN_X, RIGHT_OFFERS_TOP_Y + 110.0f}, LOBBY_BUTTON_COLOR, "");
  // Its arrow points down to the folded doors; the press turns the whole toggle over, so it then
  // points up to fold them again.
  engine::GameObject* arrow = UITemplates::Element(*toggle->gameObject(), "Arrow", {36.0f, 36.0f}, {});
  Panel(*arrow, engine::Color::White())->SetSprite(ResourceUtility::LoadSprite("Sprites/UI/Common/arrow_up"));
  arrow->transform()->SetLocalScale({1.0f, -1.0f});
  engine::GameObject* toggleDot = UITemplates::Element(*toggle->gameObject(), "RedDot", {24.0f, 24.0f}, {46.0f, 10.0f});
  Panel(*toggleDot, {0.95f, 0.2f, 0.2f, 1.0f});
  toggleDot->SetActive(false);
  auto* screen = root.AddComponent<LobbyMainUI>();
  screen->_rightButtonsRect = right->GetComponent<engine::RectTransform>();
  screen->_rightButtonToggle = toggle;
  screen->_rightButtonToggleRedDot = toggleDot;
  // Every door of the column may fold: past the threshold the last ones wait behind the toggle.
  screen->_toggleControlledButtons = {membership, eventButton, rankingBoard, contentsContinue};
  BuildLobbyFeatureButtons(root, *left, *screen);
  // A screen opened in the lobby's place hides the side buttons rather than leave them cut at its
  // edges; a popup leaves the whole lobby in sight behind its dim.
  auto* sides = root.AddComponent<HideUnderOpenScreen>();
  for (engine::GameObject* side : {left, right, toggle->gameObject()}) sides->AddTarget(*side);
  if (engine::Transform* offers = root.transform()->Find("OfferButtons")) sides->AddTarget(*offers->gameObject());
  for (const bool patrol : {true, false}) {
    engine::Button* button = MakeLobbyButton(root, patrol ? "PatrolButton" : "DungeonButton", {200.0f, 180.0f},
                                             {patrol ? -MODE_BUTTON_X : MODE_BUTTON_X, START_ROW_Y}, LOBBY_BUTTON_COLOR, "");
    // The screen tints these images white or grey like the start button's.
    Dress(*button, MODE_FRAME_SPRITE);
    engine::Image* icon = AddButtonIcon(*button, patrol ? "PatrolIcon" : "DungeonIcon",
                                        patrol ? PATROL_ICON_SPRITE : DUNGEON_ICON_SPRITE, 104.0f, 52.0f, 34.0f);
    engine::Text* label = button->GetComponentInChildren<engine::Text>(true);
    engine::GameObject* lock = UITemplates::Element(*button->gameObject(), patrol ? "PatrolLockIcon" : "DungeonLockIcon",
                                                    {50.0f, 50.0f}, {70.0f, 60.0f});
    engine::Image* lockImage = Panel(*lock, engine::Color::White());
    lockImage->SetSprite(ResourceUtility::LoadSprite(LOCK_ICON_SPRITE));
    lock->SetActive(false);
    if (patrol) {
      // The patrol's badge: lit once an hour of patrol rewards waits.
      LobbyBadge(*button->gameObject())->_nodeID = "Lobby.Patrol";
      screen->_patrolButton = button;
      screen->_patrolButtonImage = button->GetComponent<engine::Image>();
      screen->_patrolButtonText = label;
      screen->_patrolButtonLockIcon = lockImage;
      // The scope sweeps while the patrol is open (the flipbook plays while the icon shows); a
      // locked patrol shows it still and grey.
      auto* sweep = icon->gameObject()->AddComponent<UISpriteFlipbook>();
      sweep->target = icon;
      std::vector<std::shared_ptr<const engine::Sprite>> frames;
      for (int32_t frame = 0; frame < PATROL_SWEEP_FRAME_COUNT; ++frame)
        if (auto sprite = ResourceUtility::LoadSprite(PATROL_SWEEP_FRAME_PREFIX + std::to_string(frame))) frames.push_back(sprite);
      sweep->SetFrames(std::move(frames));
      sweep->SetFPS(PATROL_SWEEP_FPS);
      if (sweep->isActiveAndEnabled()) sweep->Play();
      engine::Image* still = AddButtonIcon(*button, "PatrolIconStill", PATROL_ICON_SPRITE, 104.0f, 52.0f, 34.0f);
      still->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
      still->gameObject()->SetActive(false);
      screen->_patrolButtonIcon = icon->gameObject();
      screen->_patrolButtonIconNoAnimation = still->gameObject();
    } else {
      screen->_dungeonButton = button;
      screen->_dungeonButtonImage = button->GetComponent<engine::Image>();
      screen->_dungeonButtonIconImage = icon;
      screen->_dungeonButtonText = label;
      screen->_dungeonButtonLockIcon = lockImage;
      // The open dungeons shine: a soft halo behind the button.
      engine::GameObject* glow =
          UITemplates::Element(root, "DungeonButtonVFX", {300.0f, 280.0f}, {MODE_BUTTON_X, START_ROW_Y});
      Panel(*glow, engine::Color::White())->SetSprite(ResourceUtility::LoadSprite(GLOW_SPRITE));
      glow->transform()->SetSiblingIndex(button->transform()->GetSiblingIndex());
      screen->_dungeonButtonVFX = glow;
    }
    lock->transform()->SetAsLastSibling();
  }
  // The start row and the stage panel go with them, so a screen ending over them never leaves
  // their buttons sliced nor the stage's name cut at its top: behind a screen opened in the
  // lobby's place stands the lobby's backdrop between its two bars, whichever tab it belongs to.
  for (const char* part : {"GameStartButton", "GameStartGuide", "PatrolButton", "DungeonButton", "DungeonButtonVFX",
                           "StagePanel", "GuideQuestPanel"})
    if (engine::Transform* found = root.transform()->Find(part)) sides->AddTarget(*found->gameObject());
  screen->_rightButtonsRoot = right;
  screen->_eventButton = eventButton;
  screen->_rankingBoardButton = rankingBoard;
  screen->_stageNameText = name;
  screen->_stageNameShadowText = shadow;
  screen->_animator = TrackLookAnimator(*monsterBoard, screen->_animatorParameterName);
  // A step to another stage flashes over its name: a soft white bloom and a spray of gold sparks.
  const engine::Vector2 nameAt = name->GetComponent<engine::RectTransform>()->anchoredPosition();
  screen->_stageChangeParticle1 = StageChangeParticles(*panel, "StageChangeBloom", nameAt, STAGE_CHANGE_BLOOM);
  screen->_stageChangeParticle2 = StageChangeParticles(*panel, "StageChangeSparks", nameAt, STAGE_CHANGE_SPARKS);
  screen->_bestDefenseRecordText = record;
  // The track names are the tabs' own labels.
  screen->_normalStageText = stageTabs->_normalText;
  screen->_eliteStageText = stageTabs->_eliteText;
  screen->_previousStageButton = previous;
  screen->_nextStageButton = next;
  // Each track's arrows: blue for the normal stages, crimson for the elite ones.
  screen->_nomalStageNaviButtonSprite = ResourceUtility::LoadSprite(std::string(ARROW_SPRITE_FOLDER) + "right");
  screen->_nomalStageNaviButtonSpriteForPrev = ResourceUtility::LoadSprite(std::string(ARROW_SPRITE_FOLDER) + "left");
  screen->_eliteStageNaviButtonSprite = ResourceUtility::LoadSprite(std::string(ARROW_SPRITE_FOLDER) + "elite_right");
  screen->_eliteStageNaviButtonSpriteForPrev = ResourceUtility::LoadSprite(std::string(ARROW_SPRITE_FOLDER) + "elite_left");
  screen->_clearListUnitsContainer = clearList;
  // The recommended heroes in the clear-list row, and the stage's three monsters under its name.
  for (size_t i = 0; i < screen->_recommendUnitImages.size(); ++i) {
    engine::GameObject* slot = UITemplates::Element(*clearList, "RecommendUnit" + std::to_string(i + 1), {100.0f, 100.0f},
                                                    {-210.0f + 140.0f * static_cast<float>(i), 0.0f});
    screen->_recommendUnitImages[i] = Panel(*slot, engine::Color::White());
    slot->SetActive(false);
  }
  engine::Ref<engine::Image>* monsterIcons[] = {&screen->_lobbyMonsterIcon1, &screen->_lobbyMonsterIcon2,
                                                &screen->_lobbyMonsterIcon3};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* icon = UITemplates::Element(*panel, "LobbyMonsterIcon" + std::to_string(i + 1),
                                                    {MONSTER_ICON_SIZE, MONSTER_ICON_SIZE},
                                                    {MONSTER_ICON_STEP * static_cast<float>(i - 1), MONSTER_ROW_Y});
    *monsterIcons[i] = Panel(*icon, engine::Color::White());
    icon->SetActive(false);
  }
  screen->_stageInfoButton = stageInfo;
  screen->_clearListArrowButton = clearListArrow;
  screen->_clearListUnitBoxButton = clearListUnitBox;
  screen->_treasureBoxListButton = treasureBoxList;
  screen->stageTreasureBoxSystem = strip;
  screen->_stageTypeTapComponent = stageTabs;
  screen->_treasureBoxPreviewPopup = TreasureBoxTemplates::BuildPreviewPopup(root);
  screen->_gameStartButton = start;
  screen->_gameStartText = startText;
  screen->_gameStartGuideObject = guide;
  screen->_membershipButton = membership;
  screen->_newbieTrainingButton = newbieTraining;
  screen->_battlePassButton = battlePass;
  screen->_dailyQuestButton = dailyQuest;
  screen->_arkLobbyButton = arkLobby;
  screen->_arkLobbyButtonRedDot = LobbyBadge(*arkBadge);
  screen->_contentsContinueButton = contentsContinue;
}

// One membership page, as wide and tall as the screen: the time-limited offer (with its discount
// badge and regular price), the lifetime group (the permanent offer, its badge and regular price)
// and the daily claim with its badge, named after the prefix ("Vip", "Vvip"). The line under the
// title is the screen's (its tier's remaining time or lifetime state, laid out there after).
constexpr engine::Color MEMBERSHIP_ACTIVE_PLATE_COLOR{0.18f, 0.42f, 0.3f, 1.0f};
constexpr float MEMBERSHIP_PAGE_Y = 60.0f;

MembershipItemUI* BuildMembershipPage(engine::GameObject& content, const std::string& prefix) {
  engine::GameObject* page = UITemplates::Element(content, prefix + "Page", {1080.0f, 1920.0f});
  auto* pageRect = page->GetComponent<engine::RectTransform>();
  pageRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  pageRect->SetPivot({0.0f, 0.5f});
  // The page's own panel is clear: the page reads on the screen's framed face behind it. Its title
  // stands a short gap under the tabs' state lines, its rows evenly apart down to the claim button.
  engine::GameObject* panel = UITemplates::Element(*page, "Panel", {900.0f, 1100.0f}, {0.0f, MEMBERSHIP_PAGE_Y});
  Panel(*panel, {0.0f, 0.0f, 0.0f, 0.0f});
  UITemplates::Label(*panel, prefix + "TitleText", {800.0f, 100.0f}, {0.0f, 450.0f}, 64.0f)
      ->SetText(prefix == "Vip" ? "VIP" : "VVIP");
  // Wide enough that its words stand a margin in from both of its ends.
  engine::GameObject* remainingDays = UITemplates::Element(*panel, prefix + "RemainingDaysPanel", {760.0f, 76.0f}, {0.0f, 300.0f});
  // A filled plate of the membership's state, in the colour of an active membership (an outlined
  // strip read as a bar with nothing in it).
  TemplateBlocks::AsRowPlate(Panel(*remainingDays, MEMBERSHIP_ACTIVE_PLATE_COLOR));
  // The page's days read after their caption, so they are not taken for the tier's line under
  // its tab (the same days, told as that tier's state). The caption takes the share that sets the
  // pair in the plate's middle.
  engine::Text* remainingDaysText = UITemplates::CaptionedFigure(*remainingDays, prefix + "RemainingDays", "membership_active_caption",
                                                                 {640.0f, 60.0f}, {}, 32.0f, 0.6f);
  remainingDays->SetActive(false);
  engine::Text* price = nullptr;
  engine::Button* purchase =
      MakeLobbyButton(*panel, prefix + "PurchaseButton", {600.0f, 130.0f}, {0.0f, 110.0f}, START_COLOR, "", &price);
  engine::GameObject* timeLimitedBadge =
      UITemplates::Element(*purchase->gameObject(), prefix + "TimeLimitedDiscountBadge", {110.0f, 64.0f}, {290.0f, 60.0f});
  TemplateBlocks::AsTag(Panel(*timeLimitedBadge, {0.85f, 0.15f, 0.2f, 1.0f}));
  TemplateBlocks::ClearOfTagPoint(UITemplates::Label(*timeLimitedBadge, "Text", {110.0f, 64.0f}, {}, 30.0f))->SetText("%");
  engine::Text* timeLimitedOriginal =
      UITemplates::Label(*panel, prefix + "TimeLimitedOriginalPriceText", {600.0f, 50.0f}, {0.0f, 20.0f}, 32.0f);

  engine::GameObject* lifeTime = UITemplates::Element(*panel, prefix + "LifeTimeGroup", {800.0f, 240.0f}, {0.0f, -100.0f});
  engine::Text* permanentPrice = nullptr;
  engine::Button* permanent = MakeLobbyButton(*lifeTime, prefix + "PermanentPurchaseButton", {600.0f, 130.0f},
                                              {0.0f, 30.0f}, LOBBY_BUTTON_COLOR, "", &permanentPrice);
  // The lifetime discount's badge says what a member who bought the time-limited offer saves: a
  // ribbon across the button's top corner.
  engine::GameObject* discountBadge =
      UITemplates::Element(*permanent->gameObject(), prefix + "DiscountBadge", {280.0f, 56.0f}, {170.0f, 65.0f});
  TemplateBlocks::AsTag(Panel(*discountBadge, {0.85f, 0.15f, 0.2f, 1.0f}));
  engine::Text* discountAmount = TemplateBlocks::ClearOfTagPoint(
      UITemplates::Label(*discountBadge, prefix + "DiscountAmountText", {260.0f, 50.0f}, {}, 28.0f));
  discountAmount->SetRaycastTarget(false);
  engine::Text* original = UITemplates::Label(*lifeTime, prefix + "OriginalPriceText", {600.0f, 50.0f}, {0.0f, -70.0f}, 32.0f);
  // The lifetime offer names itself over its button: a member still sees it, and without its name
  // it would read as the membership just bought offered again.
  UITemplates::Label(*lifeTime, prefix + "LifeTimeCaption", {600.0f, 46.0f}, {0.0f, 120.0f}, 30.0f)
      ->SetText(LocalizationManager::GetLocalizedText(prefix == "Vip" ? "membership_vip_permanent_name"
                                                                      : "membership_vvip_permanent_name"));

  // The membership's perk reads after its caption, so it is not taken for the name of the day's
  // rewards under it (the claim button names those).
  engine::Text* playSpeed = UITemplates::CaptionedFigure(*panel, prefix + "PlaySpeed", "membership_perk_caption",
                                                         {800.0f, 50.0f}, {0.0f, -255.0f}, 32.0f);
  engine::GameObject* rewards = UITemplates::Element(*panel, prefix + "DailyRewards", {800.0f, 180.0f}, {0.0f, -415.0f});
  // The day's rewards stand together in the middle of their row, not spread to its ends.
  auto* rewardRow = rewards->AddComponent<engine::HorizontalLayoutGroup>();
  rewardRow->childAlignment = engine::Alignment::Center;
  rewardRow->childControlWidth = false;
  rewardRow->childControlHeight = false;
  rewardRow->childForceExpandWidth = false;
  rewardRow->spacing = 20.0f;
  engine::Text* claimText = nullptr;
  engine::Button* claim =
      MakeLobbyButton(*panel, prefix + "ClaimButton", {600.0f, 120.0f}, {0.0f, -630.0f}, LOBBY_BUTTON_COLOR, "", &claimText);
  RedDotComponent* claimBadge = RedDotComponent::FitToHost(*claim->gameObject());

  auto* item = page->AddComponent<MembershipItemUI>();
  item->_remainingDaysPanel = remainingDays;
  item->_remainingDaysText = remainingDaysText;
  item->_purchaseButton = purchase;
  item->_purchasePriceText = price;
  item->_timeLimitedDiscountBadge = timeLimitedBadge;
  item->_timeLimitedOriginalPriceText = timeLimitedOriginal;
  item->_permanentPurchaseButton = permanent;
  item->_permanentPriceText = permanentPrice;
  item->_discountBadge = discountBadge;
  item->_discountAmountText = discountAmount;
  item->_originalPriceText = original;
  item->_lifeTimeGroup = lifeTime;
  item->_playSpeedText = playSpeed;
  item->_rewardsParent = rewards->GetComponent<engine::RectTransform>();
  item->_rewardItemTemplate = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  item->_claimButton = claim;
  item->_claimButtonText = claimText;
  item->_claimRedDot = claimBadge;
  return item;
}

// A tab: its button, the selected mark behind the label, the membership's crown and the label.
engine::Button* BuildMembershipTab(engine::GameObject& root, const std::string& name, float x, const char* label,
                                   const char* iconSprite, engine::Image** selected, engine::Image** icon,
                                   engine::Text** text) {
  // Above the toasts' place (their centre 600 above the screen's), so a toast never hides a tab.
  engine::Button* tab = MakeLobbyButton(root, name, {300.0f, 110.0f}, {x, 760.0f}, LOBBY_BUTTON_COLOR, label, text);
  engine::GameObject* mark = UITemplates::Element(*tab->gameObject(), "Selected", {300.0f, 12.0f}, {0.0f, -49.0f});
  *selected = Panel(*mark, START_COLOR);
  engine::GameObject* iconObject = UITemplates::Element(*tab->gameObject(), "Icon", {60.0f, 60.0f}, {-110.0f, 0.0f});
  *icon = Panel(*iconObject, engine::Color::White());
  (*icon)->SetSprite(ResourceUtility::LoadSprite(iconSprite));
  (*icon)->SetPreserveAspect(true);
  return tab;
}

// A text of the screen, with the container it shows in where it has one.
engine::Text* MembershipScreenText(engine::GameObject& root, const std::string& name, Vector2 position,
                                   engine::GameObject** container = nullptr) {
  engine::GameObject* parent = &root;
  if (container != nullptr) {
    *container = UITemplates::Element(root, name + "Container", {500.0f, 60.0f}, position);
    auto* row = (*container)->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::Alignment::Center;
    parent = *container;
    position = {};
  }
  return UITemplates::Label(*parent, name, {500.0f, 60.0f}, position, 32.0f);
}

// A tier's state line, under its tab's selected mark; hidden until the screen has a state to show.
engine::Text* MembershipTabCaption(engine::Button& tab, const std::string& name) {
  engine::Text* caption = UITemplates::Label(*tab.gameObject(), name, {300.0f, 50.0f}, {0.0f, -90.0f}, 36.0f);
  caption->SetRaycastTarget(false);
  caption->gameObject()->SetActive(false);
  return caption;
}

void BuildMembershipUI(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  // One frame holds the whole screen: the tabs and the pages, so none of them floats over the
  // dimmed lobby. It ends a margin under the claim button, above the band toasts show in, so the
  // purchase's toast does not lie over it. It is the framed panel the game's popups wear; the page
  // arrows and the close button keep inside its rim.
  engine::GameObject* frame = UITemplates::Element(root, "Frame", {1000.0f, 1610.0f}, {0.0f, 45.0f});
  UITemplates::PopupFrame(Panel(*frame, LOBBY_PANEL_COLOR));

  // The pages scroll inside a view as large as the screen; dragging the view moves them freely.
  engine::GameObject* view = engine::CreateUIObject("ScrollView", root.transform());
  auto* viewRect = view->GetComponent<engine::RectTransform>();
  viewRect->Stretch();
  Panel(*view, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  engine::GameObject* content = UITemplates::Element(*view, "Content", {2160.0f, 1920.0f});
  auto* contentRect = content->GetComponent<engine::RectTransform>();
  contentRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  contentRect->SetPivot({0.0f, 0.5f});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  view->AddComponent<engine::RectMask2D>();  // what scrolls past the viewport is cut off
  scroll->SetContent(contentRect);
  scroll->vertical = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;

  engine::Image* vvipSelected = nullptr;
  engine::Image* vvipIcon = nullptr;
  engine::Text* vvipLabel = nullptr;
  engine::Button* vvipTab =
      BuildMembershipTab(root, "VvipTabButton", -170.0f, "VVIP", VVIP_ICON_SPRITE, &vvipSelected, &vvipIcon, &vvipLabel);
  engine::Image* vipSelected = nullptr;
  engine::Image* vipIcon = nullptr;
  engine::Text* vipLabel = nullptr;
  engine::Button* vipTab =
      BuildMembershipTab(root, "VipTabButton", 170.0f, "VIP", VIP_ICON_SPRITE, &vipSelected, &vipIcon, &vipLabel);
  // The page arrows stand level with the offer's button, at the page's height.
  engine::Button* prev = MakeLobbyButton(root, "BTN_Prev", {100.0f, 160.0f}, {-420.0f, MEMBERSHIP_PAGE_Y}, LOBBY_BUTTON_COLOR, "<");
  engine::Button* next = MakeLobbyButton(root, "BTN_Next", {100.0f, 160.0f}, {420.0f, MEMBERSHIP_PAGE_Y}, LOBBY_BUTTON_COLOR, ">");
  engine::Button* close = MakeLobbyButton(root, "CloseButton", {110.0f, 110.0f}, {415.0f, 765.0f}, LOBBY_BUTTON_COLOR, "X");

  auto* screen = root.AddComponent<MembershipUI>();
  screen->_closeButton = close;
  screen->_scrollRect = scroll;
  screen->_screenSizeRect = viewRect;
  screen->_contentRect = contentRect;
  screen->_BTN_Next = next;
  screen->_BTN_Prev = prev;
  screen->_tabButtonVVIP = vvipTab;
  screen->_IMG_tabVVIP = vvipSelected;
  screen->_IMG_tabVVIPIcon = vvipIcon;
  screen->_TMP_tabVVIP = vvipLabel;
  screen->_tabButtonVIP = vipTab;
  screen->_IMG_tabVIP = vipSelected;
  screen->_IMG_tabVIPIcon = vipIcon;
  screen->_TMP_tabVIP = vipLabel;
  const std::string prefixes[] = {"Vvip", "Vip"};
  for (size_t i = 0; i < screen->_membershipItems.size(); ++i) {
    MembershipItemUI* item = BuildMembershipPage(*content, prefixes[i]);
    screen->_membershipItems[i] = item;
    (i == 0 ? screen->_targetRectTransform_0 : screen->_targetRectTransform_1) =
        item->GetComponent<engine::RectTransform>();
  }
  // Each tier's state (its remaining time or lifetime state) is a caption under its tab, so the
  // page's own remaining-days bar is the only line under the page's title; the regular prices sit
  // where the page's own go (the same price, so the two read as one), the lifetime offer's in its
  // group, which moves up in the time-limited offer's place on a member's page.
  engine::GameObject* vvipPanel = screen->_membershipItems[0]->transform()->Find("Panel")->gameObject();
  engine::GameObject* container = nullptr;
  screen->_TMP_VVIPRemainTime = MembershipTabCaption(*vvipTab, "VVIPRemainTimeText");
  screen->_TMP_VVIPAlwaysActive = MembershipTabCaption(*vvipTab, "VVIPAlwaysActiveText");
  screen->_TMP_VVIPOriginPrice = MembershipScreenText(*screen->_membershipItems[0]->_lifeTimeGroup.Get(), "VVIPOriginPriceText",
                                                    {0.0f, -70.0f}, &container);
  screen->_goVVIPOriginPriceContainer = container;
  screen->_TMP_VVIPTimeLimitedOriginPrice =
      MembershipScreenText(*vvipPanel, "VVIPTimeLimitedOriginPriceText", {0.0f, 20.0f}, &container);
  screen->_goVVIPTimeLimitedOriginPriceContainer = container;
  screen->_TMP_VIPRemainTime = MembershipTabCaption(*vipTab, "VIPRemainTimeText");
  screen->_TMP_VIPAlwaysActive = MembershipTabCaption(*vipTab, "VIPAlwaysActiveText");
  screen->_TMP_VIPOriginPrice = MembershipScreenText(*screen->_membershipItems[1]->_lifeTimeGroup.Get(), "VIPOriginPriceText",
                                                    {0.0f, -70.0f}, &container);
  screen->_goVIPOriginPriceContainer = container;
}

void BuildBottomTabHUD(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->Stretch();
  // The bar keeps to the bottom edge on every screen height, below the inset the tab panels leave
  // for it, so a panel never covers the tabs that switch away from it.
  engine::GameObject* bar = UITemplates::Element(root, "TabBar", {1080.0f, 180.0f}, {0.0f, 90.0f});
  bar->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  Panel(*bar, LOBBY_PANEL_COLOR);
  auto* hud = root.AddComponent<BottomTabHUD>();
  const EBottomTabType tabs[] = {EBottomTabType::Shop,        EBottomTabType::HeroUpgrade, EBottomTabType::Lobby,
                                 EBottomTabType::UnitUpgrade, EBottomTabType::Headquarter, EBottomTabType::Guild};
  hud->_bottomTabs.clear();
  float x = -450.0f;
  for (EBottomTabType type : tabs) {
    const std::string name = engine::EnumToString(type);
    BottomTabButton record;
    record.tabType = type;
    // A tab keeps a few pixels of the bar round it.
    // Named "Tab_<type>Button": the tutorial finds the hero-upgrade tab by "HeroUpgradeButton".
    engine::Button* button =
        MakeLobbyButton(*bar, "Tab_" + name + "Button", {160.0f, 160.0f}, {x, 0.0f}, LOBBY_BUTTON_COLOR, "");
    LobbyBadge(*button->gameObject());
    button->gameObject()->AddComponent<engine::UiTab>();
    record.button = button;
    record.backgroundImage = button->GetComponent<engine::Image>();
    // The tab frames: lit for the chosen tab, slate for the others, in their own colours.
    record.normalBackgroundSprite = ResourceUtility::LoadSprite(UITemplates::TAB_OFF_SPRITE);
    record.selectedBackgroundSprite = ResourceUtility::LoadSprite(UITemplates::TAB_SPRITE);
    if (engine::Image* background = record.backgroundImage.Get()) {
      background->SetSprite(record.normalBackgroundSprite);
      background->SetColor(engine::Color::White());
    }
    engine::GameObject* icon = UITemplates::Element(*button->gameObject(), "Icon", {80.0f, 80.0f}, {0.0f, 30.0f});
    record.iconImage = Panel(*icon, engine::Color::White());
    record.iconImage->SetSprite(ResourceUtility::LoadSprite(TAB_ICON_FOLDER + name));
    // The name stands above the lit tab's rule along the foot, its descenders a few pixels clear of it.
    engine::Text* label = UITemplates::Label(*button->gameObject(), "Label", {170.0f, 40.0f}, {0.0f, -28.0f}, 28.0f);
    label->SetText(LocalizationManager::GetLocalizedText("bottom_tab_" + name));
    label->SetRaycastTarget(false);
    record.labelText = label;
    engine::GameObject* lock = UITemplates::Element(*button->gameObject(), "Lock", {50.0f, 50.0f}, {50.0f, 50.0f});
    record.lockIcon = Panel(*lock, {0.9f, 0.9f, 0.9f, 1.0f});
    record.lockIcon->SetSprite(ResourceUtility::LoadSprite(LOCK_ICON_SPRITE));
    hud->_bottomTabs.push_back(std::move(record));
    x += 180.0f;
  }
}

// The headquarter hub: the Vordan upgrade, minion and enemy book doors (the gated two with their
// lock marks), the close button and the currency bar.
engine::Button* HeadquarterDoor(engine::GameObject& root, const std::string& name, const std::string& label, Vector2 position,
                                Vector2 size, const char* icon, const char* hintKey, const char* lockName,
                                engine::Ref<engine::GameObject>* lockIcon) {
  // A door as wide as the hub, one under another, so the three fill the page; each a framed card
  // of the game's panels, not a bare slab of button colour.
  engine::Button* door = MakeLobbyButton(root, name, size, position, LOBBY_BUTTON_COLOR, label);
  UITemplates::PopupFrame(door->GetComponent<engine::Image>());
  // The door's picture on its left half, as large as the door leaves room for; its name and a line
  // of what lies behind it on the right half, so the card says where it leads.
  // The picture stands in a sunken tray down the card's height, so the card reads as a picture
  // beside its words rather than a slab with a loose icon.
  const Vector2 tray{size.x * 0.4f, size.y - 70.0f};
  const float trayX = -size.x * 0.5f + 35.0f + tray.x * 0.5f;
  const float iconSide = std::min(tray.x - 60.0f, tray.y - 60.0f);
  const float textX = (trayX + tray.x * 0.5f + size.x * 0.5f) * 0.5f, textWidth = size.x * 0.5f;
  TemplateBlocks::Framed(Panel(*UITemplates::Element(*door->gameObject(), "PictureTray", tray, {trayX, 0.0f}),
                               engine::Color::White()),
                         TemplateBlocks::TRAY_SPRITE);
  engine::GameObject* picture = UITemplates::Element(*door->gameObject(), "Icon", {iconSide, iconSide}, {trayX, 0.0f});
  engine::Image* image = Panel(*picture, engine::Color::White());
  image->SetSprite(ResourceUtility::LoadSprite(icon));
  image->SetPreserveAspect(true);
  if (engine::Text* title = door->GetComponentInChildren<engine::Text>(true)) {
    auto* rect = title->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({textWidth, 100.0f});
    rect->SetAnchoredPosition({textX, 70.0f});
    UITemplates::SetReadableFontSize(*title, 64.0f);
    title->transform()->SetAsLastSibling();
  }
  engine::Text* hint = UITemplates::Label(*door->gameObject(), "Hint", {textWidth, 150.0f}, {textX, -65.0f}, 40.0f);
  hint->SetText(LocalizationManager::GetLocalizedText(hintKey));
  hint->SetColor(LOBBY_HINT_COLOR);
  hint->SetRaycastTarget(false);
  if (lockIcon != nullptr) {
    engine::GameObject* lock = UITemplates::Element(*door->gameObject(), lockName, {110.0f, 110.0f},
                                                    {size.x / 2.0f - 130.0f, size.y / 2.0f - 110.0f});
    Panel(*lock, {0.9f, 0.9f, 0.9f, 1.0f});
    lock->SetActive(false);
    *lockIcon = lock;
  }
  return door;
}

void BuildHeadquarterUI(engine::GameObject& root) {
  root.SetName("HeadquarterUI");
  // The HQ tab's page, down to the lobby's tab bar, which stays usable under it.
  const UITemplates::TabPageParts page =
      UITemplates::TabPage(root, LocalizationManager::GetLocalizedText("headquarter_title"), LOBBY_PANEL_COLOR);
  auto* hub = root.AddComponent<HeadquarterUI>();
  // The page's blank face, behind everything on it: a tap there closes the hub.
  engine::GameObject* background = UITemplates::Element(root, "BackgroundButton", {});
  background->GetComponent<engine::RectTransform>()->Stretch();
  background->transform()->SetAsFirstSibling();
  Panel(*background, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  hub->_backgroundButton = background->AddComponent<engine::Button>();
  // The hub's doors fill the page under the currency bar.
  constexpr float height = UITemplates::TAB_PAGE_BODY_HEIGHT;
  engine::GameObject& content = *UITemplates::TabPageRows(page, "Content", {1400.0f, height});
  const float barY = height / 2.0f - 80.0f;
  hub->_topCurrencyBox = WidgetTemplates::CurrencyBar(content, {0.0f, barY});
  // The close button stands on the title band, as on every page that has one: a page opened over
  // the hub (the Vordan's, the minions') covers the band and the button with it.
  hub->_closeButton = MakeLobbyButton(content, "CloseButton", {UiStyle::CLOSE_BUTTON_SIDE, UiStyle::CLOSE_BUTTON_SIDE}, {}, LOBBY_BUTTON_COLOR, "X");
  UITemplates::TabPageCloseButton(page, *hub->_closeButton);
  constexpr float gap = 40.0f;
  const float doorsTop = barY - 90.0f;
  const float doorsFoot = -height / 2.0f + 40.0f;
  const Vector2 door{1200.0f, (doorsTop - doorsFoot - 2.0f * gap) / 3.0f};
  const auto doorY = [&](int i) { return doorsTop - door.y / 2.0f - (door.y + gap) * static_cast<float>(i); };
  hub->_vordanUpgradeButton = HeadquarterDoor(content, "VordanUpgradeButton", LocalizationManager::GetLocalizedText("base_name_vordan"), {0.0f, doorY(0)}, door, VORDAN_ICON_SPRITE,
                                               "headquarter_vordan_hint", "VordanUpgradeLockIcon", &hub->_vordanUpgradeLockIcon);
  hub->_vordanUpgradeRedDot = RedDotComponent::FitToHost(*hub->_vordanUpgradeButton->gameObject());
  hub->_minionButton = HeadquarterDoor(content, "MinionButton", LocalizationManager::GetLocalizedText("headquarter_minion"), {0.0f, doorY(1)}, door, MINION_ICON_SPRITE, "headquarter_minion_hint", "MinionLockIcon",
                                       &hub->_minionLockIcon);
  hub->_minionRedDot = RedDotComponent::FitToHost(*hub->_minionButton->gameObject());
  engine::Button* book =
      HeadquarterDoor(content, "EnemyBookButton", LocalizationManager::GetLocalizedText("enemy_book_title"), {0.0f, doorY(2)}, door, ENEMY_BOOK_ICON_SPRITE, "headquarter_enemy_book_hint", nullptr, nullptr);
  hub->_enemyBookButton = book;
  hub->_enemyBookRedDot = RedDotComponent::FitToHost(*book->gameObject());
  if constexpr (LobbyMainUI::DEVELOPER_AIDS) {
    // The developers' button, on the bar's head opposite the close button, as the lobby's aids
    // are marked (its caption is not held against the player's language).
    engine::Button* test = MakeLobbyButton(*hub->_topCurrencyBox->gameObject(), "TestButton0", {110.0f, 60.0f},
                                           {-600.0f, 0.0f}, {0.6f, 0.2f, 0.2f, 1.0f}, "Clr");
    test->gameObject()->AddComponent<engine::UiDeveloperAid>();
    hub->_testButtons.emplace_back(test);
  }
}

// The guide quest's detail: dimmed background, body with title, quest name, reward slot, the
// shortcut and the close button.
void BuildGuideQuestDetailPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<GuideQuestDetailPopupUI>();
  engine::GameObject* dim = UITemplates::Element(root, "CloseBackgroundButton", {});
  dim->GetComponent<engine::RectTransform>()->Stretch();
  Panel(*dim, {0.0f, 0.0f, 0.0f, 0.6f}, true);
  popup->_closeBackgroundButton = dim->AddComponent<engine::Button>();
  engine::GameObject* body = UITemplates::Element(root, "Content", {820.0f, 700.0f});
  Panel(*body, LOBBY_PANEL_COLOR, true);
  popup->_content = body->transform();
  popup->_canvasGroup = body->AddComponent<engine::CanvasGroup>();
  popup->_titleText = UITemplates::Label(*body, "TitleText", {700.0f, 90.0f}, {0.0f, 270.0f}, UiStyle::TITLE_FONT_SIZE);
  popup->_questNameText = UITemplates::Label(*body, "QuestNameText", {740.0f, 90.0f}, {0.0f, 160.0f}, 36.0f);
  engine::GameObject* reward = UITemplates::Element(*body, "RewardContainer", {200.0f, 200.0f}, {0.0f, -10.0f});
  popup->_rewardContainer = reward->transform();
  popup->_rewardItemPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  engine::Button* shortcut =
      MakeLobbyButton(*body, "ShortcutButton", {360.0f, 110.0f}, {0.0f, -230.0f}, LOBBY_BUTTON_COLOR, "");
  popup->_shortcutButton = shortcut;
  popup->_shortcutButtonText = shortcut->GetComponentInChildren<engine::Text>(true);
  popup->_closeButton = MakeLobbyButton(*body, "CloseButton", {90.0f, 90.0f}, {350.0f, 290.0f}, LOBBY_BUTTON_COLOR, "X");
}

bool IsHeadquarterTabPanel(const UIBase* panel) { return dynamic_cast<const HeadquarterUI*>(panel) != nullptr; }

// The dim (background group and button), the panel that grows in (popup group), its title and
// confirm button, the level-up page (levels and reward items) and the unit page (icon and name).
void BuildLevelUpAndUnlockPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  engine::GameObject* dim = UITemplates::Dim(root);
  engine::Image* dimImage = dim->GetComponent<engine::Image>();
  auto* dimGroup = dim->AddComponent<engine::CanvasGroup>();
  auto* dimButton = dim->AddComponent<engine::Button>();
  dimButton->SetTargetGraphic(dimImage);

  engine::GameObject* panel = UITemplates::Element(root, "PopupPanel", {UiStyle::DIALOG_WIDTH, 900.0f});
  Panel(*panel, LOBBY_PANEL_COLOR, true);
  auto* panelGroup = panel->AddComponent<engine::CanvasGroup>();
  engine::Text* title = UITemplates::Label(*panel, "TitleText", {800.0f, 110.0f}, {0.0f, 350.0f}, 72.0f);
  engine::Button* confirm = MakeLobbyButton(*panel, "ConfirmButton", {360.0f, 120.0f}, {0.0f, -350.0f}, LOBBY_BUTTON_COLOR,
                                            LocalizationManager::GetLocalizedText("confirm"));

  engine::GameObject* levelUp = UITemplates::Element(*panel, "LevelUpContainer", {800.0f, 520.0f}, {0.0f, 20.0f});
  engine::Text* previous = UITemplates::Label(*levelUp, "PreviousLevelText", {200.0f, 140.0f}, {-220.0f, 140.0f}, 96.0f);
  UITemplates::Label(*levelUp, "LevelArrowText", {120.0f, 140.0f}, {0.0f, 140.0f}, 96.0f)->SetText(">");
  engine::Text* current = UITemplates::Label(*levelUp, "CurrentLevelText", {200.0f, 140.0f}, {220.0f, 140.0f}, 110.0f);
  current->SetColor({1.0f, 0.85f, 0.3f, 1.0f});
  engine::GameObject* rewards = UITemplates::Element(*levelUp, "RewardsContainer", {780.0f, 200.0f}, {0.0f, -110.0f});
  auto* grid = rewards->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {150.0f, 180.0f};
  grid->spacing = {12.0f, 12.0f};
  grid->childAlignment = engine::Alignment::Center;

  engine::GameObject* unlock = UITemplates::Element(*panel, "UnitUnlockContainer", {800.0f, 520.0f}, {0.0f, 20.0f});
  engine::GameObject* icon = UITemplates::Element(*unlock, "UnitIconImage", {260.0f, 260.0f}, {0.0f, 90.0f});
  engine::Image* iconImage = Panel(*icon, {0.5f, 0.5f, 0.5f, 1.0f});
  engine::Text* unitName = UITemplates::Label(*unlock, "UnitNameText", {760.0f, 100.0f}, {0.0f, -150.0f}, 64.0f);

  auto* popup = root.AddComponent<LevelUpAndUnlockPopupUI>();
  popup->_popupContainer = panel->GetComponent<engine::RectTransform>();
  popup->_backgroundGroup = dimGroup;
  popup->_backgroundButton = dimButton;
  popup->_confirmButton = confirm;
  popup->_titleText = title;
  popup->_popupGroup = panelGroup;
  popup->_levelUpContainer = levelUp;
  popup->_previousLevelText = previous;
  popup->_currentLevelText = current;
  popup->_rewardsContainer = rewards->transform();
  popup->_itemDisplayPrefab = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  popup->_unitUnlockContainer = unlock;
  popup->_unitIconImage = iconImage;
  popup->_unitNameText = unitName;
}

// The event window: a panel root, the close button, one tab per event panel, and the overlay that
// blocks the tabs and the close button during the curtain-call mini game.
void BuildEventMainUI(engine::GameObject& root) {
  root.SetName("EventMainUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  UITemplates::Dim(root);
  // The window's frame holds the event's panel, its rim round it, and over it a head of its own
  // where the close button stands in the frame's top-right corner, clear of whatever row an event
  // lays at its top.
  constexpr float CLOSE_SIDE = UiStyle::CLOSE_BUTTON_SIDE;
  constexpr float HEAD = EventMainUI::HEAD_HEIGHT;
  static_assert(HEAD >= UiStyle::CLOSE_BUTTON_INSET + CLOSE_SIDE + UiStyle::LINE_GAP, "the head holds the close button");
  constexpr float RIM = UiStyle::POPUP_FRAME_RIM;
  constexpr Vector2 FRAME_SIZE{EventMainUI::PANEL_SIZE.x + 2.0f * RIM, EventMainUI::PANEL_SIZE.y + HEAD + RIM};
  engine::GameObject* frame =
      UITemplates::Element(root, "PanelFrame", FRAME_SIZE, EventMainUI::PANEL_CENTRE + Vector2{0.0f, (HEAD - RIM) / 2.0f});
  UITemplates::PopupFrame(Panel(*frame, LOBBY_PANEL_COLOR, true));
  engine::GameObject* panels = UITemplates::Element(root, "PanelRoot", EventMainUI::PANEL_SIZE, EventMainUI::PANEL_CENTRE);
  Panel(*panels, LOBBY_PANEL_COLOR, true);
  // The tabs stand in rows of three over the window (a short last row centred), each a plate with
  // its event's emblem and name. The two lucky rolls share a place: the window shows at most one.
  engine::GameObject* tabs = UITemplates::Element(root, "Tabs", {1000.0f, 440.0f}, {0.0f, 882.0f + HEAD});
  auto* screen = root.AddComponent<EventMainUI>();
  constexpr int32_t TABS_PER_ROW = 3;
  const Vector2 TAB_SIZE{320.0f, 140.0f};
  const Vector2 TAB_STEP{335.0f, 150.0f};
  std::vector<std::pair<const EventKindRow*, int32_t>> places;
  int32_t slots = 0;
  int32_t luckyRollSlot = -1;
  for (const EventKindRow& row : EventKindTable::Rows()) {
    if (row.panelClass[0] == '\0') continue;
    const bool luckyRoll = row.kind == EEventType::LuckyRoll || row.kind == EEventType::LuckyRoll2;
    if (luckyRoll && luckyRollSlot >= 0) {
      places.emplace_back(&row, luckyRollSlot);
      continue;
    }
    if (luckyRoll) luckyRollSlot = slots;
    places.emplace_back(&row, slots++);
  }
  const int32_t rows = (slots + TABS_PER_ROW - 1) / TABS_PER_ROW;
  for (const auto& [rowPtr, place] : places) {
    const EventKindRow& row = *rowPtr;
    const int32_t line = place / TABS_PER_ROW;
    const int32_t inLine = line + 1 < rows ? TABS_PER_ROW : slots - line * TABS_PER_ROW;
    const float x = (static_cast<float>(place % TABS_PER_ROW) - 0.5f * static_cast<float>(inLine - 1)) * TAB_STEP.x;
    const float y = (0.5f * static_cast<float>(rows - 1) - static_cast<float>(line)) * TAB_STEP.y;
    const std::string kindName(*engine::EnumName(row.kind));
    engine::Text* name = nullptr;
    engine::Button* tab = MakeLobbyButton(*tabs, EventMainUI::TAB_PREFIX + kindName, TAB_SIZE, {x, y},
                                          EVENT_TAB_COLOR, "", &name);
    engine::GameObject* emblem = UITemplates::Element(*tab->gameObject(), "Icon", {72.0f, 72.0f}, {-118.0f, 0.0f});
    engine::Image* icon = Panel(*emblem, engine::Color::White());
    icon->SetSprite(ResourceUtility::LoadSprite(EventMainUI::TabIconPath(row.kind)));
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    if (name != nullptr) {
      auto* nameRect = name->GetComponent<engine::RectTransform>();
      // Clear of the emblem and of the badge in the plate's top-right corner; the plate is two
      // margins taller than a two-line name at the smallest readable size, so its lines stand well
      // off the plate's edges rather than filling it. The box is as wide as the longest single word of a
      // name, so a long two-word name ("Curtain Call") takes two lines as its neighbours do, and
      // stands between the emblem and the badge, its longest word ("Wasteland") clear of both.
      nameRect->SetSizeDelta({176.0f, 100.0f});
      nameRect->SetAnchoredPosition({13.0f, 0.0f});
      name->SetFontSize(UITemplates::MIN_FONT_SIZE);
      name->SetWordWrapping(true);
      name->SetBestFit(true, UITemplates::MIN_FONT_SIZE);
      name->SetText(LocalizationManager::GetLocalizedText(EventMainUI::TabTitleKey(row.kind)));
    }
    // Clear of a two-line name's letters.
    UITemplates::SizedBadge(*tab->gameObject(), EventMainUI::BADGE_SIZE);
    tab->gameObject()->SetActive(false);
    EventTabButton entry;
    entry._eventType = row.kind;
    entry._button = tab;
    // The window tints the emblem and the name by the tab's state; the plate keeps its colour.
    entry._graphics = {engine::Ref<engine::Graphic>(icon)};
    if (name != nullptr) entry._graphics.emplace_back(name);
    screen->_tabButtons.push_back(entry);
  }
  // The close button sits in the frame's top-right corner, on the head over the event's panel and
  // below the tab row; the overlay reaches down over it so the mini game blocks both.
  const Vector2 frameCentre = frame->GetComponent<engine::RectTransform>()->anchoredPosition();
  engine::Button* close = MakeLobbyButton(
      root, "CloseButton", {CLOSE_SIDE, CLOSE_SIDE},
      frameCentre + Vector2{UiStyle::CloseButtonX(FRAME_SIZE.x, CLOSE_SIDE), UiStyle::CloseButtonY(FRAME_SIZE.y, CLOSE_SIDE)},
      LOBBY_BUTTON_COLOR, "X");
  engine::GameObject* overlay =
      UITemplates::Element(root, "NavigationBlockOverlay", {1080.0f, 590.0f + HEAD}, {0.0f, 815.0f + HEAD / 2.0f});
  Panel(*overlay, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  overlay->SetActive(false);
  screen->_panelRoot = panels->transform();
  screen->_closeButton = close;
  screen->_navigationBlockOverlay = overlay;
}

}  // namespace

void LobbyTemplates::RegisterAll() {
  UITemplates::RegisterScreenOnce<EventMainUI>(BuildEventMainUI);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<LobbyMainUI>(), BuildLobbyMainUI);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<BottomTabHUD>(), BuildBottomTabHUD);
  UITemplates::RegisterScreenOnce<HeadquarterUI>(BuildHeadquarterUI);
  BottomTabHUD::RegisterPanelTab(EBottomTabType::Headquarter, IsHeadquarterTabPanel);
  StaminaTemplates::RegisterAll();
  ClearPackageTemplates::RegisterAll();
  OfferPackageTemplates::RegisterAll();
  UITemplates::RegisterOnce(UITemplates::ScreenPath<LevelUpAndUnlockPopupUI>(), BuildLevelUpAndUnlockPopup);
  UITemplates::RegisterScreenOnce<MembershipUI>(BuildMembershipUI);
  BattlePassTemplates::RegisterAll();
  StageInfoTemplates::RegisterAll();
  TreasureBoxTemplates::RegisterAll();
  ClearGuideTemplates::RegisterAll();
  SettingsTemplates::RegisterAll();
  DungeonTemplates::RegisterAll();
  CurtainCallTemplates::RegisterAll();
  LuckyTemplates::RegisterAll();
  BurgerPyramidTemplates::RegisterAll();
  WastelandRevivalTemplates::RegisterAll();
  GaranbeeTemplates::RegisterAll();
  ZerglingTemplates::RegisterAll();
  InfinityCraftTemplates::RegisterAll();
  UITemplates::RegisterOnce(UITemplates::ScreenPath<GuideQuestDetailPopupUI>(), BuildGuideQuestDetailPopup);
}

}  // namespace game
