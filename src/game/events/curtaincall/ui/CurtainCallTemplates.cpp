/*
 * Builds the curtain-call event's screens, popups and list rows in code, as object trees whose
 * components have their references filled in. RegisterAll is the entry point: it ties a template
 * path to a builder function and also registers the types of the full screens. A builder gets an
 * empty root, adds the transform and the main component, creates the children and stores them in
 * that component's fields. Lists receive the path of their row template, not the row itself, so
 * those paths must be registered before a list makes its rows. The builders decide the starting
 * state as well, hiding what the components later switch on.
 */
#include "game/events/curtaincall/ui/CurtainCallTemplates.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/events/curtaincall/ui/CurtainCallEventPanel.h"
#include "game/events/curtaincall/ui/CurtainCallMiniGamePanel.h"
#include "game/events/curtaincall/ui/CurtainCallRoulettePanel.h"
#include "game/events/curtaincall/ui/CurtaincallExchangeShopPanel.h"
#include "game/events/curtaincall/ui/CurtaincallPackageItemUI.h"
#include "game/events/curtaincall/ui/CurtaincallPackagePanel.h"
#include "game/events/curtaincall/ui/CurtaincallPassPanel.h"
#include "game/events/curtaincall/ui/CurtaincallQuestItemUI.h"
#include "game/events/curtaincall/ui/CurtaincallQuestUI.h"
#include "game/events/curtaincall/ui/CurtaincallShopUI.h"
#include "game/events/curtaincall/ui/EventCurtainCallTutorialPopup.h"
#include "game/events/curtaincall/ui/CurtainCallPrevSeasonRewardPopup.h"
#include "game/events/curtaincall/ui/CurtaincallEventRankingBoardPanel.h"
#include "game/events/curtaincall/ui/CurtaincallEventRankingDisplaySlot.h"
#include "game/events/curtaincall/ui/CurtaincallEventRankingPopup.h"
#include "game/events/curtaincall/ui/CurtaincallEventRankingRewardPanel.h"
#include "game/events/curtaincall/ui/CurtaincallEventRewardSlot.h"
#include "game/events/curtaincall/ui/CurtaincallRecycleListView.h"
#include "game/events/curtaincall/ui/CurtaincallSlotHeader.h"
#include "game/events/curtaincall/ui/CurtaincallProgressRewardRecycleView.h"
#include "game/events/curtaincall/ui/CurtaincallProgressRewardSlot.h"
#include "game/events/curtaincall/ui/CurtaincallProgressUI.h"
#include "game/events/curtaincall/ui/CurtaincallRewardListPopup.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "engine/ui/Graphic.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/ui/core/UIType.h"
#include "game/events/hub/EventPopupTemplates.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/shop/EventShopTemplates.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/widgets/units/CardVisualConfig.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/MembershipNameComponent.h"
#include "game/social/SocialScreenTemplates.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;

// The palette shared by the builders below. CC_GO marks main actions such as start and claim,
// filled gauges and the player's own rank; CC_BUTTON is what CcButton uses when no colour is
// given.
const Color CC_PANEL{0.16f, 0.10f, 0.24f, 1.0f};
const Color CC_BOARD{0.10f, 0.06f, 0.16f, 1.0f};
const Color CC_BUTTON{0.55f, 0.25f, 0.60f, 1.0f};
const Color CC_GO{0.85f, 0.35f, 0.30f, 1.0f};
const Color CC_FACE{0.30f, 0.22f, 0.42f, 1.0f};
const Color CC_ROW{0.24f, 0.18f, 0.32f, 1.0f};

// A caption in the game's language.
std::string Loc(const char* key) { return LocalizationManager::GetLocalizedText(key); }

engine::Button* CcButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                         const std::string& caption, Color color = CC_BUTTON, engine::Text** label = nullptr) {
  // A caller that rewrites the caption later passes `label` to get the text object, as the price
  // and unlock buttons do. Close buttons pass an empty position, because CornerCloseButton places
  // them afterwards.
  return UITemplates::TextButton(parent, name, size, position, color, caption, 34.0f, label);
}

// A point on a ring, `degrees` clockwise from straight down.
Vector2 OnRing(float radius, float degrees) {
  // Both parts are negated because the ring starts at the bottom and runs to the left: 0 degrees
  // gives (0, -radius), 90 gives (-radius, 0) and 180 gives (0, radius). With a radius of 190, 45
  // degrees is about (-134, -134).
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  return {-radius * std::sin(r), -radius * std::cos(r)};
}

// ---------------------------------------------------------------- the mini game

CurtainCallRoulettePanel* BuildWheel(engine::GameObject& parent, const std::string& name, Color ring) {
  // Builds one complete wheel and returns its panel with the faces, arrow and effects linked. The
  // place is fixed inside the parent, so several wheels built under one parent lie on top of one
  // another and the caller has to switch the extra ones off.
  engine::GameObject* go = TemplateBlocks::Box(parent, name, {520.0f, 520.0f}, {0.0f, 120.0f}, ring);
  auto* wheel = go->AddComponent<CurtainCallRoulettePanel>();
  // Looked up once for all faces. If the tile template isn't found the faces are built without a
  // currency item, and the slot's code then leaves the amount out.
  const auto itemTile = engine::Templates::Find(WidgetTemplates::ItemDisplayPath());
  for (int32_t i = 0; i < CurtainCallTemplates::FACE_COUNT; ++i) {
    // Face 0 below the centre, the next ones clockwise.
    engine::GameObject* faceGo = TemplateBlocks::Box(*go, "Slot_" + std::to_string(i), {110.0f, 110.0f}, OnRing(190.0f, 45.0f * i), CC_FACE);
    auto* face = faceGo->AddComponent<CurtainCallRouletteSlotUI>();
    // The four content roots start hidden and lie on the same spot; the slot's Show turns on the
    // one that fits its row.
    engine::GameObject* point = TemplateBlocks::Hidden(UITemplates::Element(*faceGo, "PointRoot", {110.0f, 110.0f}));
    engine::GameObject* pointAmount = UITemplates::Element(*point, "PointAmountRoot", {110.0f, 50.0f}, {0.0f, -20.0f});
    TemplateBlocks::Caption(*point, "PointLabel", {110.0f, 40.0f}, {0.0f, 25.0f}, 24.0f, "P");
    face->_pointAmountText = TemplateBlocks::Caption(*pointAmount, "PointAmountText", {110.0f, 50.0f}, {}, 28.0f);
    face->_pointRoot = point;
    face->_pointAmountRoot = pointAmount;
    engine::GameObject* currency = TemplateBlocks::Hidden(UITemplates::Element(*faceGo, "CurrencyRoot", {110.0f, 110.0f}));
    if (itemTile != nullptr) {
      engine::GameObject* tile = engine::Object::Instantiate(*itemTile, currency->transform());
      // The new tile may lack the component, so the reference is tested before the tile is scaled
      // to half size to fit the 110-unit face.
      face->_currencyItem = tile->GetComponent<ItemDisplayComponent>();
      if (ItemDisplayComponent* item = face->_currencyItem.Get()) WidgetTemplates::ScaleItemTile(*item, 0.5f);
    }
    face->_currencyRoot = currency;
    engine::GameObject* bonus = TemplateBlocks::Hidden(UITemplates::Element(*faceGo, "BonusRoot", {110.0f, 110.0f}));
    TemplateBlocks::Caption(*bonus, "BonusLabel", {130.0f, 50.0f}, {}, 26.0f, Loc("curtaincall_bonus"));
    face->_bonusRoot = bonus;
    engine::GameObject* random = TemplateBlocks::Hidden(UITemplates::Element(*faceGo, "RandomRoot", {110.0f, 110.0f}));
    TemplateBlocks::Caption(*random, "RandomLabel", {110.0f, 40.0f}, {0.0f, 25.0f}, 24.0f, "?");
    face->_randomAmountText = TemplateBlocks::Caption(*random, "RandomAmountText", {110.0f, 50.0f}, {0.0f, -20.0f}, 28.0f);
    face->_randomRoot = random;
    // Both effects start hidden and are a little larger than the face, 120 and 130 against 110, so
    // that they show around its edge. The slot plays them by switching them off and on.
    face->_glowEffect = TemplateBlocks::Hidden(UITemplates::WithSprite(
        TemplateBlocks::Box(*faceGo, "GlowEffect", {120.0f, 120.0f}, {}, {1.0f, 1.0f, 0.6f, 0.9f}), UITemplates::GLOW_FRAME_SPRITE));
    face->_bonusEffect = TemplateBlocks::Hidden(UITemplates::WithSprite(
        TemplateBlocks::Box(*faceGo, "BonusEffect", {130.0f, 130.0f}, {}, {1.0f, 0.5f, 1.0f, 0.9f}), UITemplates::GLOW_FRAME_SPRITE));
    // The position in this list is the slot index that rows refer to, and the panel measures step
    // and direction from neighbouring entries. Adding the faces out of ring order would send the
    // arrow to the wrong place.
    wheel->_slots.emplace_back(face);
  }
  engine::GameObject* arrow = TemplateBlocks::Box(*go, "ArrowIndicator", {24.0f, 150.0f}, {}, {1.0f, 0.9f, 0.3f, 1.0f});
  // With the pivot in the middle of the top edge the arrow hangs down from the wheel's centre at z
  // 0, towards face 0, and turns about that centre. It must stay a direct child of the wheel,
  // because the panel takes the arrow's parent as the centre when it measures the faces.
  arrow->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1.0f});
  wheel->_arrowIndicator = arrow->transform();
  // Kept as a transform, unlike the confirm effect, because the panel turns it to the arrow's
  // angle before showing it.
  wheel->_highlightEffect = TemplateBlocks::Hidden(TemplateBlocks::Box(*go, "HighlightEffect", {30.0f, 170.0f}, {}, {1.0f, 1.0f, 1.0f, 0.4f}))->transform();
  wheel->_confirmEffect = TemplateBlocks::Hidden(TemplateBlocks::Box(*go, "ConfirmEffect", {200.0f, 200.0f}, {}, {1.0f, 1.0f, 1.0f, 0.2f}));
  return wheel;
}

// Creates the mini game under `parent`, hands its panel to the host and fills the panel's fields
// group by group: board, wheels, dots, lamps, hands and banners, counters, and the controls of the
// two modes. Objects that take turns share one position and differ in which of them starts
// visible.
void BuildMiniGame(engine::GameObject& parent, CurtainCallEventPanel& host) {
  engine::GameObject* go = UITemplates::Element(parent, "MiniGamePanel", {1000.0f, 1100.0f}, {0.0f, -180.0f});
  auto* game = go->AddComponent<CurtainCallMiniGamePanel>();
  host._miniGamePanel = game;

  engine::GameObject* board = TemplateBlocks::Box(*go, "Board", {760.0f, 640.0f}, {0.0f, 120.0f}, CC_BOARD);
  auto* animator = board->AddComponent<engine::Animator>();
  // The animator gets a controller made for this board by BoardController, so its state names are
  // the ones the board can play.
  animator->SetRuntimeAnimatorController(CurtainCallTemplates::BoardController());
  game->_boardAnimator = animator;

  // The three wheels have the same size, place and face layout and differ in ring colour. The base
  // wheel alone starts active; the other two wait underneath until they are needed.
  game->_roulettePanel = BuildWheel(*go, "RoulettePanel", {0.22f, 0.14f, 0.32f, 1.0f});
  game->_bonusRoulettePanel = BuildWheel(*go, "BonusRoulettePanel", {0.35f, 0.20f, 0.10f, 1.0f});
  game->_bonusRoulettePanel->gameObject()->SetActive(false);
  game->_rouletteRoulettePanel = BuildWheel(*go, "RouletteRoulettePanel", {0.10f, 0.25f, 0.35f, 1.0f});
  game->_rouletteRoulettePanel->gameObject()->SetActive(false);

  // Sixteen dots around the wheel, dot k where the wheel's dot k lies.
  engine::GameObject* dots = UITemplates::Element(*go, "GlowingDots", {600.0f, 600.0f}, {0.0f, 120.0f});
  for (int32_t k = 0; k < CurtainCallTemplates::DOT_COUNT; ++k) {
    // The same formula as the wheel's DotDisplayAngle with a zero offset; the two have to stay in
    // step or the lit dot and the arrow's dot part ways. Dot 4 of 16 gives 90 - 180 = -90, wrapped
    // to 270, which OnRing puts at (275, 0).
    const float display = CurtainCallRoulettePanel::Wrap(static_cast<float>(k) * 360.0f / CurtainCallTemplates::DOT_COUNT - 180.0f);
    // Added in dot order, so the list index is the dot number that the wheel's events carry. The
    // radius of 275 keeps the dots outside the 520-unit wheel, whose half width is 260.
    game->_glowingDots.emplace_back(TemplateBlocks::Hidden(UITemplates::WithSprite(
        TemplateBlocks::Box(*dots, "GlowingDot_" + std::to_string(k), {26.0f, 26.0f}, OnRing(275.0f, display), {1.0f, 0.95f, 0.5f, 1.0f}),
        UITemplates::DOT_SPRITE)));
  }
  // Two columns of six lamps, lamp 0 at the bottom.
  for (int32_t i = 0; i < CurtainCallTemplates::LAMPS_PER_COLUMN; ++i) {
    // Six lamps stand 100 apart, from -150 up to 350. Being 80 tall they leave gaps of 20, and
    // equal indexes on the left and right are at equal height.
    const float y = -150.0f + 100.0f * static_cast<float>(i);
    game->_leftNeonImages.emplace_back(
        UITemplates::WithSprite(UITemplates::Fill(*UITemplates::Element(*go, "LeftNeon_" + std::to_string(i), {36.0f, 80.0f}, {-440.0f, y}),
                                                  CurtainCallMiniGamePanel::NeonOffColor),
                                UITemplates::NEON_SPRITE));
    game->_rightNeonImages.emplace_back(
        UITemplates::WithSprite(UITemplates::Fill(*UITemplates::Element(*go, "RightNeon_" + std::to_string(i), {36.0f, 80.0f}, {440.0f, y}),
                                                  CurtainCallMiniGamePanel::NeonOffColor),
                                UITemplates::NEON_SPRITE));
  }

  // The opponent's hand, the streak digits and the banners above the wheel.
  game->_aiRockObject = TemplateBlocks::Hidden(TemplateBlocks::Box(*go, "AiRockObject", {140.0f, 90.0f}, {0.0f, 480.0f}, CC_FACE));
  // The three hands lie on the same spot above the wheel and all start hidden, so showing one
  // calls for hiding the others.
  TemplateBlocks::Caption(*game->_aiRockObject, "Label", {140.0f, 90.0f}, {}, 30.0f, Loc("curtaincall_rock"));
  game->_aiPaperObject = TemplateBlocks::Hidden(TemplateBlocks::Box(*go, "AiPaperObject", {140.0f, 90.0f}, {0.0f, 480.0f}, CC_FACE));
  TemplateBlocks::Caption(*game->_aiPaperObject, "Label", {140.0f, 90.0f}, {}, 30.0f, Loc("curtaincall_paper"));
  game->_aiScissorsObject = TemplateBlocks::Hidden(TemplateBlocks::Box(*go, "AiScissorsObject", {140.0f, 90.0f}, {0.0f, 480.0f}, CC_FACE));
  TemplateBlocks::Caption(*game->_aiScissorsObject, "Label", {140.0f, 90.0f}, {}, 30.0f, Loc("curtaincall_scissors"));
  for (int32_t d = 0; d < 10; ++d)
    game->_numberSprites.push_back(ResourceUtility::LoadSprite(engine::Format(CurtainCallTemplates::DIGIT_SPRITE_FORMAT, d)));
  // The tens digit stands to the left of the units, their centres 55 apart at a width of 50. They
  // start as plain white images; the digits come from the sprite list filled just above, where
  // index d holds the sprite for digit d.
  game->_winStreakTensImage = UITemplates::Fill(*UITemplates::Element(*go, "WinStreakTensImage", {50.0f, 70.0f}, {-300.0f, 480.0f}), Color::White());
  game->_winStreakUnitsImage = UITemplates::Fill(*UITemplates::Element(*go, "WinStreakUnitsImage", {50.0f, 70.0f}, {-245.0f, 480.0f}), Color::White());
  // Win and lose share the middle of the wheel, and the three feedback banners share a place lower
  // down. All five start hidden.
  game->_winResultObject = TemplateBlocks::Hidden(UITemplates::Element(*go, "WinResultObject", {400.0f, 120.0f}, {0.0f, 120.0f}));
  TemplateBlocks::Caption(*game->_winResultObject, "Label", {400.0f, 120.0f}, {}, 64.0f, Loc("curtaincall_win"));
  game->_loseResultObject = TemplateBlocks::Hidden(UITemplates::Element(*go, "LoseResultObject", {400.0f, 120.0f}, {0.0f, 120.0f}));
  TemplateBlocks::Caption(*game->_loseResultObject, "Label", {400.0f, 120.0f}, {}, 64.0f, Loc("curtaincall_lose"));
  game->_goodFeedbackObject = TemplateBlocks::Hidden(UITemplates::Element(*go, "GoodFeedbackObject", {400.0f, 80.0f}, {0.0f, -120.0f}));
  TemplateBlocks::Caption(*game->_goodFeedbackObject, "Label", {400.0f, 80.0f}, {}, 44.0f, Loc("curtaincall_great"));
  game->_normalFeedbackObject = TemplateBlocks::Hidden(UITemplates::Element(*go, "NormalFeedbackObject", {400.0f, 80.0f}, {0.0f, -120.0f}));
  TemplateBlocks::Caption(*game->_normalFeedbackObject, "Label", {400.0f, 80.0f}, {}, 44.0f, Loc("curtaincall_good"));
  game->_badFeedbackObject = TemplateBlocks::Hidden(UITemplates::Element(*go, "BadFeedbackObject", {400.0f, 80.0f}, {0.0f, -120.0f}));
  TemplateBlocks::Caption(*game->_badFeedbackObject, "Label", {400.0f, 80.0f}, {}, 44.0f, Loc("curtaincall_ok"));

  // The counters under the board.
  TemplateBlocks::Caption(*go, "OwnedTicketLabel", {220.0f, 40.0f}, {-360.0f, -235.0f}, 24.0f, Loc("curtaincall_tickets"));
  // The four counters stand in columns 240 apart and 220 wide. Their labels are fixed and not
  // kept, while the figures go into the panel's fields; "0" and "1" are what shows until the panel
  // writes real values.
  game->_ownedTicketText = TemplateBlocks::Caption(*go, "OwnedTicketText", {220.0f, 50.0f}, {-360.0f, -275.0f}, 36.0f, "0");
  TemplateBlocks::Caption(*go, "StartCostLabel", {220.0f, 40.0f}, {-120.0f, -235.0f}, 24.0f, Loc("curtaincall_cost"));
  game->_startCostText = TemplateBlocks::Caption(*go, "StartCostText", {220.0f, 50.0f}, {-120.0f, -275.0f}, 36.0f, "1");
  TemplateBlocks::Caption(*go, "WinStreakLabel", {220.0f, 40.0f}, {120.0f, -235.0f}, 24.0f, Loc("curtaincall_streak"));
  game->_winStreakText = TemplateBlocks::Caption(*go, "WinStreakText", {220.0f, 50.0f}, {120.0f, -275.0f}, 36.0f, "0");
  TemplateBlocks::Caption(*go, "MaxWinStreakLabel", {220.0f, 40.0f}, {360.0f, -235.0f}, 24.0f, Loc("curtaincall_best"));
  game->_maxWinStreakText = TemplateBlocks::Caption(*go, "MaxWinStreakText", {220.0f, 50.0f}, {360.0f, -275.0f}, 36.0f, "0");

  // The controls of each mode.
  engine::GameObject* playSet = UITemplates::Element(*go, "PlaySetRoot", {1000.0f, 200.0f}, {0.0f, -420.0f});
  // Both modes' controls hang under this one root, so they can be hidden together. Waiting mode is
  // visible at first, and the controls for a running game start hidden in the same area.
  game->_playSetRoot = playSet;
  engine::GameObject* waiting = UITemplates::Element(*playSet, "WaitingModeRoot", {1000.0f, 200.0f});
  game->_waitingModeRoot = waiting;
  // The button's own caption stays empty, because the separate MultiplierText below covers its
  // whole face and is the text that changes.
  engine::Button* toggle = CcButton(*waiting, "MultiplierToggleButton", {220.0f, 130.0f}, {-200.0f, 0.0f}, "");
  game->_multiplierToggleButton = toggle;
  game->_multiplierText = TemplateBlocks::Caption(*toggle->gameObject(), "MultiplierText", {220.0f, 130.0f}, {}, 44.0f, "x1");
  game->_gameStartButton = CcButton(*waiting, "GameStartButton", {320.0f, 130.0f}, {150.0f, 0.0f}, Loc("game_start"), CC_GO);
  engine::GameObject* onGame = TemplateBlocks::Hidden(UITemplates::Element(*playSet, "OnGameModeRoot", {1000.0f, 200.0f}));
  game->_onGameModeRoot = onGame;
  // The effect comes in by reference to the panel's field, so one call makes the button and links
  // its press effect. The effect is a child of the button, 10 units larger each way, and starts
  // hidden.
  const auto hand = [&](const char* name, const std::string& caption, float x, engine::Ref<engine::GameObject>& effect) {
    engine::Button* button = CcButton(*onGame, name, {250.0f, 150.0f}, {x, 0.0f}, caption);
    effect = TemplateBlocks::Hidden(TemplateBlocks::Box(*button->gameObject(), "PressEffect", {260.0f, 160.0f}, {}, {1.0f, 1.0f, 1.0f, 0.25f}));
    return button;
  };
  game->_rockButton = hand("RockButton", Loc("curtaincall_rock"), -300.0f, game->_rockButtonEffect);
  game->_paperButton = hand("PaperButton", Loc("curtaincall_paper"), 0.0f, game->_paperButtonEffect);
  game->_scissorsButton = hand("ScissorsButton", Loc("curtaincall_scissors"), 300.0f, game->_scissorsButtonEffect);
}

// The progress track between the buttons and the mini game: the bar, its text and the icon of
// the reward the player is heading for.
void BuildProgressTrack(engine::GameObject& parent, CurtainCallEventPanel& host) {
  // The track is 60 tall around 405 and fills 375 to 435. The buttons above it end at 435 and the
  // mini game below begins at 370, so a change in height needs the neighbours moved too.
  engine::GameObject* go = UITemplates::Element(parent, "ProgressUI", {900.0f, 60.0f}, {0.0f, 405.0f});
  auto* track = go->AddComponent<CurtaincallProgressUI>();
  engine::GameObject* barGo = TemplateBlocks::Box(*go, "ProgressBar", {620.0f, 30.0f}, {-90.0f, 0.0f}, CC_BOARD);
  auto* bar = barGo->AddComponent<engine::Slider>();
  // The fill stretches over the bar, so at no progress it is empty, not a bar of its own width.
  TemplateBlocks::BarFill(*bar, CC_GO);
  track->_progressBar = bar;
  track->_progressText = TemplateBlocks::Caption(*go, "ProgressText", {300.0f, 40.0f}, {-90.0f, 0.0f}, 24.0f);
  // The icon is optional: if the tile can't be made the track is still complete, with an empty
  // icon reference.
  if (engine::GameObject* icon = engine::Object::Instantiate(WidgetTemplates::ItemDisplayPath(), go->transform())) {
    icon->SetName("FirstRewardIcon");
    icon->GetComponent<engine::RectTransform>()->SetAnchoredPosition({340.0f, 0.0f});
    track->_firstRewardIcon = icon->GetComponent<ItemDisplayComponent>();
    // Half size: the least at which a four-digit amount reads inside the tile's frame.
    if (ItemDisplayComponent* item = track->_firstRewardIcon.Get()) WidgetTemplates::ScaleItemTile(*item, 0.5f);
  }
  host._progressUI = track;
}

// Builds the event's main panel: background and header first, then title, time, wallet and the
// four buttons, with the mini game and the progress track last. Those two are separate builders
// that take the panel as host and store their own components in it, so the panel component has to
// exist before they run.
void BuildEventPanel(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* panel = root.AddComponent<CurtainCallEventPanel>();
  TemplateBlocks::Box(root, "Background", {1000.0f, 1500.0f}, {}, CC_PANEL);
  EventPopupTemplates::PanelHeaderArt(root, EEventType::CurtainCall);
  panel->_titleText = TemplateBlocks::Caption(root, "TitleText", {600.0f, 60.0f}, {0.0f, 700.0f}, 40.0f, Loc("CurtainCall_title"));
  panel->_remainingTimeText = UITemplates::CaptionedFigure(root, "RemainingTime", "timer_ends_in_caption", {600.0f, 50.0f}, {0.0f, 645.0f}, 30.0f, 0.4f);
  panel->_topCurrencyBox = WidgetTemplates::CurrencyBar(root, {0.0f, 575.0f});
  // The four buttons are 210 wide and 240 apart, from -360 to 360, which leaves 30 between them
  // and fits the 1000-unit background.
  panel->_shopButton = CcButton(root, "ShopButton", {210.0f, 90.0f}, {-360.0f, 480.0f}, Loc("shop"));
  panel->_questButton = CcButton(root, "QuestButton", {210.0f, 90.0f}, {-120.0f, 480.0f}, Loc("curtaincall_quest"));
  panel->_rankingButton = CcButton(root, "RankingButton", {210.0f, 90.0f}, {120.0f, 480.0f}, Loc("ranking"));
  panel->_tutorialButton = CcButton(root, "TutorialButton", {210.0f, 90.0f}, {360.0f, 480.0f}, "?");
  BuildMiniGame(root, *panel);
  BuildProgressTrack(root, *panel);
}

// ---------------------------------------------------------------- the shop

void BuildPackageRow(engine::GameObject& root) {
  // A fixed size for a list row; the children's positions below count from its centre, so x runs
  // from -450 to 450 and y from -85 to 85.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 170.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, CC_ROW));
  auto* row = root.AddComponent<CurtaincallPackageItemUI>();
  engine::Image* icon = UITemplates::Fill(*UITemplates::Element(root, "IconImage", {120.0f, 120.0f}, {-370.0f, 0.0f}), Color::White());
  row->_iconImage = icon;
  // The button sits on the icon's own object, so pressing the picture is separate from pressing
  // the purchase buttons at the right.
  row->_itemIconButton = icon->gameObject()->AddComponent<engine::Button>();
  // Beside the icon, in one column that ends short of the row's button: the package's name on the
  // upper line; the amount under it at the column's left and the purchases left at its right; the
  // description at the foot.
  constexpr float COLUMN_LEFT = -290.0f, COLUMN_RIGHT = 190.0f, COLUMN_WIDTH = COLUMN_RIGHT - COLUMN_LEFT;
  // The column is 190 - (-290) = 480 wide, and since positions name the centre, the text goes at
  // -290 + 240 = -50. The icon ends at -310 and the buttons begin at 210, 20 units clear on both
  // sides.
  row->_nameText = TemplateBlocks::Caption(root, "NameText", {COLUMN_WIDTH, 44.0f}, {COLUMN_LEFT + COLUMN_WIDTH / 2.0f, 34.0f}, 28.0f);
  row->_nameText->SetAlignment(engine::TextAlignment::Left);
  row->_amountText = TemplateBlocks::Caption(root, "AmountText", {170.0f, 50.0f}, {COLUMN_LEFT + 85.0f, -22.0f}, 34.0f);
  row->_amountText->SetAlignment(engine::TextAlignment::Left);
  // Placed from the right edge: 290 wide around 45, it covers -100 to 190. The amount covers -290
  // to -120, so the two share the line without touching.
  row->_limitText = TemplateBlocks::Caption(root, "LimitText", {290.0f, 40.0f}, {COLUMN_RIGHT - 145.0f, -22.0f}, 24.0f);
  row->_limitText->SetAlignment(engine::TextAlignment::Right);
  row->_descText = TemplateBlocks::Caption(root, "DescText", {COLUMN_WIDTH, 30.0f}, {COLUMN_LEFT + COLUMN_WIDTH / 2.0f, -64.0f}, 20.0f);
  engine::Text* free = nullptr;
  // The free, ad and buy buttons lie on the same spot. None is hidden here, so the row has to
  // choose which one shows when it is filled.
  row->_freeButton = CcButton(root, "FreeButton", {220.0f, 110.0f}, {320.0f, 0.0f}, Loc("ui_free"), CC_GO, &free);
  row->_adButton = CcButton(root, "AdButton", {220.0f, 110.0f}, {320.0f, 0.0f}, Loc("curtaincall_ad"));
  engine::Text* price = nullptr;
  row->_buyButton = CcButton(root, "BuyButton", {220.0f, 110.0f}, {320.0f, 0.0f}, "", CC_BUTTON, &price);
  // A gem price sets its gem inside the text.
  UITemplates::SetReadableFontSize(*price, UiStyle::INLINE_SPRITE_FONT_SIZE);
  // The price text is the buy button's own label, received through CcButton's last argument; its
  // caption is empty until the row sets a price.
  row->_priceText = price;
  // Covers the whole row and starts hidden. Its label sits at x 320, over the buttons, so it
  // appears where the price was.
  row->_soldOutOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "SoldOutOverlay", {900.0f, 170.0f}, {}, {0.0f, 0.0f, 0.0f, 0.55f}, true));
  TemplateBlocks::Caption(*row->_soldOutOverlay, "Label", {300.0f, 60.0f}, {320.0f, 0.0f}, 34.0f, Loc("sold_out"));
}

// Builds the cell that a pass row places in its second and third reward columns. Its 180 by 150
// size equals those containers, so the two need changing together.
void BuildPassCell(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({180.0f, 150.0f});
  auto* cell = root.AddComponent<CurtaincallPassRewardItemUI>();
  cell->_itemRarityBackground = UITemplates::Fill(*UITemplates::Element(root, "ItemRarityBackground", {130.0f, 130.0f}), CC_FACE);
  cell->_rewardIcon = UITemplates::Fill(*UITemplates::Element(root, "RewardIcon", {100.0f, 100.0f}), Color::White());
  cell->_rewardAmountText = TemplateBlocks::Caption(root, "RewardAmountText", {130.0f, 36.0f}, {0.0f, -50.0f}, 24.0f);
  // Fully transparent, so the icon and amount remain visible while the whole tile can be pressed.
  cell->_rewardButton = CcButton(root, "RewardButton", {130.0f, 130.0f}, {}, "", {1.0f, 1.0f, 1.0f, 0.0f});
  // The four state overlays start hidden, so a cell that hasn't been filled looks plain. They
  // share one place, and the cell's own code picks what to show.
  cell->_claimableOverlay = TemplateBlocks::Hidden(UITemplates::WithSprite(TemplateBlocks::Box(root, "ClaimableOverlay", {140.0f, 140.0f}, {}, {1.0f, 0.9f, 0.3f, 0.9f}), UITemplates::GLOW_FRAME_SPRITE));
  cell->_claimedOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "ClaimedOverlay", {140.0f, 140.0f}, {}, {0.0f, 0.0f, 0.0f, 0.5f}));
  cell->_lockedOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "LockedOverlay", {140.0f, 140.0f}, {}, {0.2f, 0.2f, 0.2f, 0.5f}));
  cell->_unavailableOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "UnavailableOverlay", {140.0f, 140.0f}, {}, {0.0f, 0.0f, 0.0f, 0.3f}));
}

void BuildPassRow(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 170.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, CC_ROW));
  auto* row = root.AddComponent<CurtaincallPassItemUI>();
  // The gauge is cut in two so that the parts above and below the level can be filled separately.
  // The halves cover 25 to 85 and -25 to -85, reaching the edges of the 170-unit row, and the
  // 70-unit level box overlaps their inner ends by 10.
  row->_topGaugeBackground = TemplateBlocks::Box(root, "TopGaugeBackground", {16.0f, 60.0f}, {-360.0f, 55.0f}, CC_BOARD);
  row->_topGaugeFill = TemplateBlocks::Box(root, "TopGaugeFill", {12.0f, 60.0f}, {-360.0f, 55.0f}, CC_GO);
  row->_bottomGaugeBackground = TemplateBlocks::Box(root, "BottomGaugeBackground", {16.0f, 60.0f}, {-360.0f, -55.0f}, CC_BOARD);
  row->_bottomGaugeFill = TemplateBlocks::Box(root, "BottomGaugeFill", {12.0f, 60.0f}, {-360.0f, -55.0f}, CC_GO);
  // The locked and unlocked boxes lie on one spot with the locked one showing at first; the level
  // text is made after both and serves either.
  row->_levelBoxLock = UITemplates::WithSprite(TemplateBlocks::Box(root, "LevelBoxLock", {70.0f, 70.0f}, {-360.0f, 0.0f}, CC_FACE), UITemplates::DOT_SPRITE);
  row->_levelBoxUnLock = TemplateBlocks::Hidden(
      UITemplates::WithSprite(TemplateBlocks::Box(root, "LevelBoxUnLock", {70.0f, 70.0f}, {-360.0f, 0.0f}, CC_GO), UITemplates::DOT_SPRITE));
  row->_levelText = TemplateBlocks::Caption(root, "LevelText", {70.0f, 50.0f}, {-360.0f, 0.0f}, 30.0f);
  // The first reward is built into the row with its own icon, button and overlays. The second and
  // third columns are empty containers, which is why the row also gets the cell's template path.
  // The columns are 220 apart, at -160, 60 and 280.
  engine::GameObject* first = UITemplates::Element(root, "FirstRewardContainer", {180.0f, 150.0f}, {-160.0f, 0.0f});
  row->_firstRewardContainer = first;
  row->_firstRewardRarityBackground = UITemplates::Fill(*UITemplates::Element(*first, "FirstRewardRarityBackground", {130.0f, 130.0f}), CC_FACE);
  row->_firstRewardIcon = UITemplates::Fill(*UITemplates::Element(*first, "FirstRewardIcon", {100.0f, 100.0f}), Color::White());
  row->_firstRewardAmountText = TemplateBlocks::Caption(*first, "FirstRewardAmountText", {130.0f, 36.0f}, {0.0f, -50.0f}, 24.0f);
  row->_firstRewardButton = CcButton(*first, "FirstRewardButton", {130.0f, 130.0f}, {}, "", {1.0f, 1.0f, 1.0f, 0.0f});
  row->_firstRewardClaimableOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(*first, "FirstRewardClaimableOverlay", {140.0f, 140.0f}, {}, {1.0f, 0.9f, 0.3f, 0.3f}));
  row->_firstRewardClaimedOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(*first, "FirstRewardClaimedOverlay", {140.0f, 140.0f}, {}, {0.0f, 0.0f, 0.0f, 0.5f}));
  row->_secondRewardContainer = UITemplates::Element(root, "SecondRewardContainer", {180.0f, 150.0f}, {60.0f, 0.0f})->transform();
  row->_thirdRewardContainer = UITemplates::Element(root, "ThirdRewardContainer", {180.0f, 150.0f}, {280.0f, 0.0f})->transform();
  row->_rewardItemPrefab = CurtainCallTemplates::PASS_CELL_PATH;
  row->_levelNotReachedOverlay = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "LevelNotReachedOverlay", {900.0f, 170.0f}, {}, {0.0f, 0.0f, 0.0f, 0.3f}));
}

// Builds the shop screen: a dimmed backdrop that doubles as a close button, the body with title
// and three tabs, and one panel per tab. All three panels are built at once on the same area and
// start hidden, so the shop's own code has to open one of them.
void BuildShop(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* shop = root.AddComponent<CurtaincallShopUI>();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  shop->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  // The body reaches above and beside the event hub's close button and tabs, so neither the hub's
  // own close nor its tabs' badges show beside the shop's.
  engine::GameObject* body = TemplateBlocks::Box(root, "Body", {1060.0f, 1940.0f}, {0.0f, 120.0f}, CC_PANEL, true);
  shop->_titleText = TemplateBlocks::Caption(*body, "TitleText", {600.0f, 70.0f}, {0.0f, 790.0f}, UiStyle::TITLE_FONT_SIZE);
  shop->_closeButton = CcButton(*body, "CloseButton", {110.0f, 110.0f}, {}, "X");
  // The size given here must equal the body's, as the button is placed by that size and not by the
  // body itself.
  UITemplates::CornerCloseButton(*shop->_closeButton, {1060.0f, 1940.0f});
  shop->_passTabButton = UITemplates::Tab(CcButton(*body, "PassTabButton", {300.0f, 100.0f}, {-320.0f, 670.0f}, Loc("battle_pass")));
  shop->_packageTabButton = UITemplates::Tab(CcButton(*body, "PackageTabButton", {300.0f, 100.0f}, {0.0f, 670.0f}, Loc("curtaincall_tab_package")));
  shop->_exchangeTabButton = UITemplates::Tab(CcButton(*body, "ExchangeTabButton", {300.0f, 100.0f}, {320.0f, 670.0f}, Loc("curtaincall_tab_exchange")));

  // Pass tab.
  engine::GameObject* passGo = TemplateBlocks::Hidden(UITemplates::Element(*body, "PassPanel", {960.0f, 1500.0f}, {0.0f, -110.0f}));
  auto* pass = passGo->AddComponent<CurtaincallPassPanel>();
  pass->_remainingTimeText = TemplateBlocks::Caption(*passGo, "RemainingTimeText", {500.0f, 40.0f}, {0.0f, 700.0f}, 26.0f);
  pass->_currentLevelText = TemplateBlocks::Caption(*passGo, "CurrentLevelText", {120.0f, 60.0f}, {-400.0f, 630.0f}, 40.0f);
  // The bar works on a share from 0 to 1, set explicitly below, so the pass panel has to divide
  // progress by its goal before writing it.
  engine::GameObject* sliderGo = TemplateBlocks::Box(*passGo, "ProgressSlider", {500.0f, 30.0f}, {-60.0f, 630.0f}, CC_BOARD);
  auto* slider = sliderGo->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(1.0f);
  pass->_progressSlider = slider;
  pass->_progressText = TemplateBlocks::Caption(*passGo, "ProgressText", {200.0f, 40.0f}, {300.0f, 630.0f}, 26.0f);
  // The captions of the two unlock buttons are empty here; the texts are kept so that the panel
  // can write them.
  engine::Text* gemText = nullptr;
  pass->_unlockGemTrackButton = CcButton(*passGo, "UnlockGemTrackButton", {300.0f, 90.0f}, {-160.0f, 540.0f}, "", CC_BUTTON, &gemText);
  pass->_unlockGemTrackButtonText = gemText;
  engine::Text* iapText = nullptr;
  pass->_unlockIapTrackButton = CcButton(*passGo, "UnlockIapTrackButton", {300.0f, 90.0f}, {160.0f, 540.0f}, "", CC_BUTTON, &iapText);
  pass->_unlockIapTrackButtonText = iapText;
  engine::ScrollRect* passScroll = nullptr;
  // ScrollList returns the content object under which rows go and hands back the scroll view
  // through the last argument. The panel needs both: one as parent for its rows, the other for the
  // scroll position.
  pass->_contentRoot = EventShopTemplates::ScrollList(*passGo, "PassScroll", {940.0f, 1150.0f}, {0.0f, -70.0f}, &passScroll)->transform();
  pass->_scrollRect = passScroll;
  // Just the path is stored. The row template is looked up by it later, so it has to match the one
  // used in RegisterAll.
  pass->_itemPrefab = CurtainCallTemplates::PASS_ROW_PATH;
  pass->_collectAllButton = CcButton(*passGo, "CollectAllButton", {320.0f, 90.0f}, {0.0f, -700.0f}, Loc("curtaincall_claim_all"), CC_GO);
  shop->_passPanel = pass;

  // Package tab.
  engine::GameObject* packageGo = TemplateBlocks::Hidden(UITemplates::Element(*body, "PackagePanel", {960.0f, 1500.0f}, {0.0f, -110.0f}));
  auto* package = packageGo->AddComponent<CurtaincallPackagePanel>();
  // The title, the wallet and the list each keep a clear band from the tabs and from one another.
  package->_titleText = TemplateBlocks::Caption(*packageGo, "TitleText", {600.0f, 50.0f}, {0.0f, 692.0f}, 32.0f);
  package->_topCurrencyBox =
      WidgetTemplates::CurrencyBar(*packageGo, {0.0f, 592.0f}, {ECurrencyType::Gem, ECurrencyType::CurtainCallCurrency});
  package->_slotRoot = EventShopTemplates::ScrollList(*packageGo, "SlotScroll", {940.0f, 1220.0f}, {0.0f, -97.0f}, nullptr)->transform();
  package->_slotPrefab = CurtainCallTemplates::PACKAGE_ROW_PATH;
  package->_emptyStateObject = TemplateBlocks::Hidden(UITemplates::Element(*packageGo, "EmptyStateObject", {600.0f, 80.0f}));
  // A dash stands in for an empty list, and its root stays hidden until the panel finds that it
  // has nothing to show.
  TemplateBlocks::Caption(*package->_emptyStateObject, "Label", {600.0f, 80.0f}, {}, 32.0f, "-");
  shop->_packagePanel = package;

  // Exchange tab.
  engine::GameObject* exchangeGo = TemplateBlocks::Hidden(UITemplates::Element(*body, "ExchangePanel", {960.0f, 1500.0f}, {0.0f, -110.0f}));
  // The exchange tab has its own currency line at the top in place of a currency bar, and its rows
  // come from the general event shop. That row template is registered by
  // EventShopTemplates::RegisterAll, which is why RegisterAll below calls it.
  auto* exchange = exchangeGo->AddComponent<CurtaincallExchangeShopPanel>();
  exchange->_currencyIconImage = UITemplates::Fill(*UITemplates::Element(*exchangeGo, "CurrencyIconImage", {70.0f, 70.0f}, {-400.0f, 680.0f}), Color::White());
  exchange->_currencyNameText = TemplateBlocks::Caption(*exchangeGo, "CurrencyNameText", {400.0f, 50.0f}, {-130.0f, 680.0f}, 28.0f);
  exchange->_currencyAmountText = TemplateBlocks::Caption(*exchangeGo, "CurrencyAmountText", {200.0f, 50.0f}, {300.0f, 680.0f}, 32.0f);
  exchange->_resetDescriptionText = TemplateBlocks::Caption(*exchangeGo, "ResetDescriptionText", {700.0f, 40.0f}, {0.0f, 620.0f}, 24.0f);
  engine::ScrollRect* exchangeScroll = nullptr;
  // The list is 1280 tall around -60, so it covers -700 to 580 and stays below the reset text,
  // whose lower edge is at 600.
  exchange->_contentRoot = EventShopTemplates::ScrollList(*exchangeGo, "ItemScroll", {940.0f, 1280.0f}, {0.0f, -60.0f}, &exchangeScroll)->transform();
  exchange->_scrollRect = exchangeScroll;
  exchange->_itemPrefab = EventShopTemplates::ITEM_ROW_PATH;
  exchange->_emptyRoot = TemplateBlocks::Hidden(UITemplates::Element(*exchangeGo, "EmptyRoot", {600.0f, 80.0f}));
  TemplateBlocks::Caption(*exchange->_emptyRoot, "Label", {600.0f, 80.0f}, {}, 32.0f, "-");
  shop->_exchangePanel = exchange;
}

// ---------------------------------------------------------------- quests and how to play

void BuildQuestRow(engine::GameObject& root) {
  // The row stands as tall as a reward tile with its amount under it, the tile inside the row's
  // left end and the texts to its right, so nothing of the tile hangs past the row; a margin
  // taller, so the amount's letters stand off the row's foot.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, 256.0f});
  TemplateBlocks::AsRowPlate(UITemplates::Fill(root, CC_ROW));
  auto* row = root.AddComponent<CurtaincallQuestItemUI>();
  // The texts are centred at -30 and 420 wide, covering -240 to 180. That leaves the left end to
  // the reward tile and the right end, from 220, to the claim button.
  row->_titleText = TemplateBlocks::Caption(root, "TitleText", {420.0f, 50.0f}, {-30.0f, 60.0f}, 30.0f);
  row->_descText = TemplateBlocks::Caption(root, "DescText", {420.0f, 30.0f}, {-30.0f, 20.0f}, 20.0f);
  engine::GameObject* sliderGo = TemplateBlocks::Box(root, "ProgressSlider", {320.0f, 26.0f}, {-80.0f, -35.0f}, CC_BOARD);
  auto* slider = sliderGo->AddComponent<engine::Slider>();
  TemplateBlocks::BarFill(*slider);
  // The slider takes the share of the quest done, from 0 to 1; the count itself goes into the
  // progress text beside it.
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(1.0f);
  row->_progressSlider = slider;
  row->_progressText = TemplateBlocks::Caption(root, "ProgressText", {150.0f, 36.0f}, {160.0f, -35.0f}, 24.0f);
  // Without the tile template the row still works: the reference stays empty while the amount text
  // below is made regardless.
  if (engine::GameObject* item = engine::Object::Instantiate(WidgetTemplates::ItemDisplayPath(), root.transform())) {
    item->SetName("RewardItemDisplay");
    item->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-345.0f, 18.0f});
    row->_rewardItemDisplay = item->GetComponent<ItemDisplayComponent>();
    // The row writes the amount under the tile; the tile's own count would say it again over it.
    if (ItemDisplayComponent* display = row->_rewardItemDisplay.Get()) display->SetShowCountText(false);
  }
  // The amount under the tile, clear of the row's foot.
  row->_rewardAmountText = TemplateBlocks::Caption(root, "RewardAmountText", {160.0f, 36.0f}, {-345.0f, -100.0f}, 24.0f);
  engine::Button* claim = CcButton(root, "ClaimButton", {220.0f, 100.0f}, {330.0f, 0.0f}, Loc("claim"), CC_GO);
  // The claim button and the claimed badge share one place and both start hidden, so a row for an
  // unfinished quest shows neither.
  TemplateBlocks::Hidden(claim->gameObject());
  row->_claimButton = claim;
  row->_claimedBadge = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "ClaimedBadge", {220.0f, 100.0f}, {330.0f, 0.0f}, CC_FACE));
  TemplateBlocks::Caption(*row->_claimedBadge, "Label", {220.0f, 60.0f}, {}, 28.0f, Loc("curtaincall_claimed"));
}

// Builds the quest list popup. The backdrop and the X button are both linked as ways to close it,
// and the list gets the quest row's path, from which its rows are made.
void BuildQuestPopup(engine::GameObject& root) {
  root.SetName("CurtaincallQuestUI");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* quests = root.AddComponent<CurtaincallQuestUI>();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  quests->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  engine::GameObject* body = TemplateBlocks::Box(root, "Body", {UiStyle::DIALOG_WIDTH, 1500.0f}, {}, CC_PANEL, true);
  quests->_titleText = TemplateBlocks::Caption(*body, "TitleText", {600.0f, 70.0f}, {0.0f, 690.0f}, UiStyle::TITLE_FONT_SIZE);
  quests->_closeButton = CcButton(*body, "CloseButton", {110.0f, 110.0f}, {}, "X");
  UITemplates::CornerCloseButton(*quests->_closeButton, {UiStyle::DIALOG_WIDTH, 1500.0f});
  engine::ScrollRect* scroll = nullptr;
  quests->_contentRoot =
      EventShopTemplates::ScrollList(*body, "QuestScroll", {960.0f, 1300.0f}, {0.0f, -60.0f}, &scroll)->transform();
  quests->_scrollRect = scroll;
  // The row is 900 wide and the scroll area 960, so the rows keep a margin inside the list.
  quests->_questItemPrefab = CurtainCallTemplates::QUEST_ROW_PATH;
}

void BuildTutorialPopup(engine::GameObject& root) {
  root.SetName("EventCurtainCallTutorialPopup");
  // The component is added first and passed by reference, since the shared tutorial builder fills
  // in its fields as well as the object tree.
  EventPopupTemplates::BuildTutorial(root, *root.AddComponent<EventCurtainCallTutorialPopup>());
}

// ---------------------------------------------------------------- rankings

engine::Image* CcPicture(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  // White leaves a sprite's colours as they are. Raycasts are switched off so that a picture
  // doesn't take presses meant for what lies behind it.
  engine::Image* image = UITemplates::Fill(*UITemplates::Element(parent, name, size, position), Color::White());
  image->SetRaycastTarget(false);
  return image;
}

void BuildRankingHeaderCell(engine::GameObject& root) {
  // The height comes from the header data's constant instead of a number here, so the cell and
  // code that uses the same constant agree. The ranking row below does this with SLOT_HEIGHT.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, CurtaincallHeaderData::HEADER_HEIGHT});
  UITemplates::Fill(root, CC_FACE);
  auto* header = root.AddComponent<CurtaincallSlotHeader>();
  header->_headerRankingText = TemplateBlocks::Caption(root, "HeaderRankingText", {500.0f, 60.0f}, {-180.0f, 20.0f}, 36.0f);
  header->_headerRequiredPoint = TemplateBlocks::Caption(root, "HeaderRequiredPoint", {400.0f, 40.0f}, {220.0f, -30.0f}, 26.0f);
}

// Fills the contents of a ranking row on any root: it serves both the list's row template and the
// player's own row under the list. The caller adds the slot component and the background, which is
// how the two can differ in colour and stay alike in layout.
void BuildRankingRowContents(engine::GameObject& root, CurtaincallEventRankingDisplaySlot& slot) {
  slot._rankingText = TemplateBlocks::Caption(root, "RankingText", {120.0f, 90.0f}, {-380.0f, 0.0f}, 40.0f);
  // The first three places wear their medals over the number.
  slot._topRankingImage = CcPicture(root, "TopRankingImage", {90.0f, 90.0f}, {-380.0f, 0.0f});
  // Medals go in by rank, so rank r is at index r - 1 and a reader of this list must not look up
  // ranks above 3.
  for (int32_t rank = 1; rank <= 3; ++rank)
    slot._topRankingSprites.push_back(ResourceUtility::LoadSprite(SocialScreenTemplates::RankMedalPath(rank)));
  // Hidden at first, so a row shows the plain number unless its code finds a medal rank.
  slot._topRankingImage->gameObject()->SetActive(false);
  // The default portrait in its frame until the row's player brings their own.
  slot._profileFrameImage = CcPicture(root, "ProfileFrameImage", {110.0f, 110.0f}, {-250.0f, 0.0f});
  slot._profileFrameImage->SetSprite(ResourceUtility::LoadSprite(UITemplates::DEFAULT_PORTRAIT_FRAME_SPRITE));
  slot._profileIconImage = CcPicture(root, "ProfileIconImage", {90.0f, 90.0f}, {-250.0f, 0.0f});
  slot._profileIconImage->SetSprite(ResourceUtility::LoadSprite(UITemplates::DEFAULT_PORTRAIT_SPRITE));
  // OnNickname takes the caption and returns what the slot keeps as the user name, so the name is
  // written through that component and not through the text directly.
  slot._userName = MembershipNameComponent::OnNickname(TemplateBlocks::Caption(root, "UserName", {360.0f, 60.0f}, {20.0f, 20.0f}, 34.0f));
  slot._lastConnect = TemplateBlocks::Caption(root, "LastConnect", {360.0f, 40.0f}, {20.0f, -40.0f}, 22.0f);
  slot._pointText = TemplateBlocks::Caption(root, "PointText", {200.0f, 60.0f}, {330.0f, 0.0f}, 34.0f);
}

// The template for one row of the ranking list: size and background here, everything inside from
// BuildRankingRowContents.
void BuildRankingRowCell(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900.0f, CurtaincallSlotData::SLOT_HEIGHT});
  UITemplates::Fill(root, CC_ROW, true);
  BuildRankingRowContents(root, *root.AddComponent<CurtaincallEventRankingDisplaySlot>());
}

// The scrolled list: the view masks, the content hangs from its top edge at the view's width.
CurtaincallRecycleListView* BuildRecycleList(engine::GameObject& parent, Vector2 size, Vector2 position) {
  engine::GameObject* view = UITemplates::Element(parent, "RankingScroll", size, position);
  // Fully transparent: the view needs a graphic of its own without covering the panel behind it.
  UITemplates::Fill(*view, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  view->AddComponent<engine::RectMask2D>();
  engine::GameObject* content = UITemplates::Element(*view, "Content", size);
  auto* rect = content->GetComponent<engine::RectTransform>();
  // Anchored along the whole top edge with a top pivot, the content grows downwards as its height
  // is raised.
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  // With stretched anchors the size is added to the parent's, so zero width means exactly as wide
  // as the view. The size given at creation would have doubled it. The height starts at zero and
  // is left to the list.
  rect->SetSizeDelta({0.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->SetContent(rect);
  scroll->SetViewport(view->GetComponent<engine::RectTransform>());
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  auto* list = view->AddComponent<CurtaincallRecycleListView>();
  // The scroll view and the recycling list must work on the same content and viewport, so both get
  // the same two transforms.
  list->_scrollRect = scroll;
  list->_content = rect;
  list->_viewport = view->GetComponent<engine::RectTransform>();
  return list;
}

// Makes one tier of the reward table with the currencies in a fixed order: gems, curtain-call
// rewards, gold. The arguments follow that order, and a frame of 0 is passed for the tiers without
// a profile frame. A new object is returned on each call, so tiers share nothing.
std::shared_ptr<const CurtainCallRankingDataSO> RankRewardRow(int32_t rank, int32_t gems, int32_t rewards, int32_t gold,
                                                              int32_t frame) {
  auto row = std::make_shared<CurtainCallRankingDataSO>();
  row->rank = rank;
  row->currency1Type = ECurrencyType::Gem;
  row->rank1Count = gems;
  row->currency2Type = ECurrencyType::CurtainCallReward;
  row->rank2Count = rewards;
  row->currency3Type = ECurrencyType::Gold;
  row->rank3Count = gold;
  row->rewardFrameId = frame;
  row->minEventPoint = 1;
  return row;
}

// Builds the ranking popup with its two tabs: the board, a recycled list with the player's own row
// beneath, and the reward table, a fixed set of slots. Both panels take the same area, and the
// board starts visible with the rewards hidden. A cover and a status text for loading come last.
void BuildRankingPopup(engine::GameObject& root) {
  root.SetName("CurtaincallEventRankingPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<CurtaincallEventRankingPopup>();
  UITemplates::Dim(root);
  engine::GameObject* body = TemplateBlocks::Box(root, "Body", {UiStyle::DIALOG_WIDTH, 1600.0f}, {}, CC_PANEL, true);
  TemplateBlocks::Caption(*body, "TitleText", {600.0f, 70.0f}, {0.0f, 740.0f}, 44.0f, Loc("ranking"));
  popup->_closeButton = CcButton(*body, "CloseButton", {110.0f, 110.0f}, {}, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1600.0f});
  popup->_remainingTime = TemplateBlocks::Caption(*body, "RemainingTime", {600.0f, 40.0f}, {0.0f, 680.0f}, 26.0f);
  // Behind the chosen tab the tab frame shows (the popup fades the other one out).
  const auto tabBackground = [&](const char* name, float x) {
    // The frame is a sliced sprite, so its corners keep their shape at 440 by 100. Each frame is a
    // separate image from its button, which lets the popup fade it alone.
    engine::Image* image = UITemplates::Fill(*UITemplates::Element(*body, name, {440.0f, 100.0f}, {x, 600.0f}), Color::White());
    image->SetSprite(ResourceUtility::LoadSprite(UITemplates::TAB_SPRITE));
    image->SetType(engine::Image::Type::Sliced);
    return image;
  };
  popup->_rankingBtnBackground = tabBackground("RankingBtnBackground", -230.0f);
  popup->_rewardsPreviewBG = tabBackground("RewardsPreviewBG", 230.0f);
  // Each tab a few pixels inside the frame behind it.
  popup->_rankingTabButton = CcButton(*body, "RankingTabButton", {400.0f, 80.0f}, {-230.0f, 600.0f}, Loc("ranking"));
  popup->_rewardTabButton = CcButton(*body, "RewardTabButton", {400.0f, 80.0f}, {230.0f, 600.0f}, Loc("reward"));

  engine::GameObject* boardGo = UITemplates::Element(*body, "RankingPanel", {1000.0f, 1400.0f}, {0.0f, -110.0f});
  auto* board = boardGo->AddComponent<CurtaincallEventRankingBoardPanel>();
  // The list covers -490 to 690 of the panel, and the player's own row is centred at -600, outside
  // the scrolled area, so it stays in view while the list moves.
  board->_recycleListView = BuildRecycleList(*boardGo, {960.0f, 1180.0f}, {0.0f, 100.0f});
  board->_slotPrefab = CurtainCallTemplates::RANKING_ROW_PATH;
  board->_headerPrefab = CurtainCallTemplates::RANKING_HEADER_PATH;
  board->headerConfigs = {{10, 50000, "TOP 10"}, {100, 20000, "TOP 100"}, {9999, 0, "TOP 9999"}};
  engine::GameObject* mine = TemplateBlocks::Box(*boardGo, "MyRankingSlot", {900.0f, CurtaincallSlotData::SLOT_HEIGHT}, {0.0f, -600.0f}, CC_GO);
  auto* mySlot = mine->AddComponent<CurtaincallEventRankingDisplaySlot>();
  // The same contents as a list row, on a CC_GO background that sets the player's row apart.
  BuildRankingRowContents(*mine, *mySlot);
  board->_myRankingSlot = mySlot;

  engine::GameObject* rewardGo = TemplateBlocks::Hidden(UITemplates::Element(*body, "RewardPanel", {1000.0f, 1400.0f}, {0.0f, -110.0f}));
  auto* rewards = rewardGo->AddComponent<CurtaincallEventRankingRewardPanel>();
  // Tiers are listed by their first rank, in rising order: 1, 2, 3, 4, 11 and 51. The slots below
  // are made in step with this list, so slot i belongs to tier i.
  rewards->rewardList = {RankRewardRow(1, 500, 100, 20000, 1),  RankRewardRow(2, 400, 80, 15000, 2),
                         RankRewardRow(3, 300, 60, 10000, 3),   RankRewardRow(4, 200, 40, 5000, 0),
                         RankRewardRow(11, 100, 20, 3000, 0),   RankRewardRow(51, 50, 10, 1000, 0)};
  for (size_t i = 0; i < rewards->rewardList.size(); ++i) {
    // From 560 down in steps of 200: six slots end at -440, and with a height of 180 they keep
    // gaps of 20. Slots are placed by hand and not scrolled, so a longer table would need a new
    // layout.
    const float y = 560.0f - 200.0f * static_cast<float>(i);
    engine::GameObject* slotGo = TemplateBlocks::Box(*rewardGo, "RewardSlot_" + std::to_string(i), {900.0f, 180.0f}, {0.0f, y}, CC_ROW);
    auto* slot = slotGo->AddComponent<CurtaincallEventRewardSlot>();
    slot->_rankingText = TemplateBlocks::Caption(*slotGo, "RankingText", {200.0f, 70.0f}, {-330.0f, 0.0f}, 36.0f);
    slot->_rankRewardProfileImage = CcPicture(*slotGo, "RankRewardProfileImage", {110.0f, 110.0f}, {-150.0f, 0.0f});
    // A tile that can't be made is skipped, so the slot's list may hold fewer than three items.
    // The tiles stand at 40, 180 and 320.
    for (int32_t k = 0; k < 3; ++k)
      if (ItemDisplayComponent* item = WidgetTemplates::ItemTile(*slotGo, "RewardItem_" + std::to_string(k), {40.0f + 140.0f * k, 0.0f}, 0.6f))
        slot->_rewardItemList.emplace_back(item);
    // Hidden on all slots at first; it sits at the upper right, to mark the tier the player is in.
    slot->_myRankingTag = TemplateBlocks::Hidden(TemplateBlocks::Box(*slotGo, "MyRankingTag", {140.0f, 48.0f}, {370.0f, 60.0f}, CC_GO));
    TemplateBlocks::AsTag(slot->_myRankingTag.Get()->GetComponent<engine::Image>());
    TemplateBlocks::ClearOfTagPoint(
        TemplateBlocks::Caption(*slot->_myRankingTag.Get(), "Label", {140.0f, 48.0f}, {}, 22.0f, Loc("curtaincall_my_rank")));
    rewards->_rewardSlots.emplace_back(slot);
  }

  popup->_rankingPanel = board;
  popup->_rewardPanel = rewards;
  // Placed in the body's coordinates, it covers the list exactly: the panel's -110 plus the list's
  // 100 gives -10, at the same 960 by 1180. Moving the list means moving this cover and the status
  // text with it.
  popup->_loadingRankBackGround = TemplateBlocks::Hidden(TemplateBlocks::Box(*body, "LoadingRankBackGround", {960.0f, 1180.0f}, {0.0f, -10.0f}, CC_BOARD));
  popup->_rankingListStatusText = TemplateBlocks::Caption(*body, "RankingListStatusText", {600.0f, 60.0f}, {0.0f, -10.0f}, 32.0f, "...");
  popup->_rankingListStatusText->gameObject()->SetActive(false);
}

// Builds one cell of the reward grid. The whole cell is the button, with the row plate as its
// target graphic, so a press anywhere on it counts and the plate shows the button's state.
void BuildProgressRewardCell(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({241.0f, 306.0f});
  engine::Image* background = TemplateBlocks::AsRowPlate(UITemplates::Fill(root, CC_ROW, true));
  auto* slot = root.AddComponent<CurtaincallProgressRewardSlot>();
  auto* button = root.AddComponent<engine::Button>();
  button->SetTargetGraphic(background);
  slot->_button = button;
  slot->_reqStageText = TemplateBlocks::Caption(root, "ReqStageText", {230.0f, 50.0f}, {0.0f, 110.0f}, 26.0f);
  slot->_itemDisplayComponent = WidgetTemplates::ItemTile(root, "ItemDisplayComponent", {0.0f, -20.0f}, 0.8f);
  // Highlight and dimming both cover the full 241 by 306 cell and start hidden; the slot's code
  // chooses between them from the state of the reward.
  slot->_highlightImage = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "HighlightImage", {241.0f, 306.0f}, {}, {1.0f, 0.9f, 0.3f, 0.3f}));
  slot->_dimmedImage = TemplateBlocks::Hidden(TemplateBlocks::Box(root, "DimmedImage", {241.0f, 306.0f}, {}, {0.0f, 0.0f, 0.0f, 0.55f}));
}

// Builds the popup that lists all progress rewards in a recycled grid. The scroll view is put
// together here in the same way as in BuildRecycleList, but carries the grid component instead of
// the list one, and the popup is wider than the others to hold several cells side by side.
void BuildRewardListPopup(engine::GameObject& root) {
  root.SetName("CurtaincallRewardListPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<CurtaincallRewardListPopup>();
  engine::GameObject* dim = UITemplates::Dim(root);
  dim->SetName("BackgroundCloseButton");
  popup->_backgroundCloseButton = dim->AddComponent<engine::Button>();
  engine::GameObject* body = TemplateBlocks::Box(root, "Body", {1220.0f, 1500.0f}, {}, CC_PANEL, true);
  TemplateBlocks::Caption(*body, "TitleText", {600.0f, 70.0f}, {0.0f, 690.0f}, 44.0f, Loc("reward"));
  popup->_closeButton = CcButton(*body, "CloseButton", {110.0f, 110.0f}, {}, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {1220.0f, 1500.0f});
  engine::GameObject* view = UITemplates::Element(*body, "RewardScroll", {1180.0f, 1320.0f}, {0.0f, -60.0f});
  UITemplates::Fill(*view, {0.0f, 0.0f, 0.0f, 0.0f}, true);
  view->AddComponent<engine::RectMask2D>();
  engine::GameObject* content = UITemplates::Element(*view, "Content", {1180.0f, 0.0f});
  auto* rect = content->GetComponent<engine::RectTransform>();
  // The content hangs from the view's top edge at its full width, with zero height until the grid
  // sets it.
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->SetContent(rect);
  scroll->SetViewport(view->GetComponent<engine::RectTransform>());
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  auto* grid = view->AddComponent<CurtaincallProgressRewardRecycleView>();
  // The grid gets the same content and viewport as the scroll view, and the cell's path instead of
  // ready cells.
  grid->_scrollRect = scroll;
  grid->_content = rect;
  grid->_viewport = view->GetComponent<engine::RectTransform>();
  grid->_slotPrefab = CurtainCallTemplates::PROGRESS_REWARD_CELL_PATH;
  popup->_recycleView = grid;
}

// Builds the popup for last season's result: title and period, three stands for the best players,
// the player's own row, the reward tiles with the profile frame, and the ranking and claim
// buttons. The pieces that depend on the result, the stands and the frame, start hidden.
void BuildPrevSeasonRewardPopup(engine::GameObject& root) {
  root.SetName("CurtainCallPrevSeasonRewardPopup");
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* popup = root.AddComponent<CurtainCallPrevSeasonRewardPopup>();
  UITemplates::Dim(root);
  engine::GameObject* body = TemplateBlocks::Box(root, "Body", {UiStyle::DIALOG_WIDTH, 1500.0f}, {}, CC_PANEL, true);
  popup->_titleText = TemplateBlocks::Caption(*body, "TitleText", {600.0f, 70.0f}, {0.0f, 690.0f}, UiStyle::TITLE_FONT_SIZE);
  popup->_seasonPeriodText = TemplateBlocks::Caption(*body, "SeasonPeriodText", {600.0f, 40.0f}, {0.0f, 630.0f}, 28.0f);
  popup->_closeButton = CcButton(*body, "CloseButton", {110.0f, 110.0f}, {}, "X");
  UITemplates::CornerCloseButton(*popup->_closeButton, {UiStyle::DIALOG_WIDTH, 1500.0f});
  engine::GameObject* top = UITemplates::Element(*body, "TopRanks", {960.0f, 420.0f}, {0.0f, 360.0f});
  // Stand i is for place i + 1, in the order of the popup's list. They are 300 wide at -320, 0 and
  // 320, which leaves 20 between them, and a stand without a player can stay hidden.
  for (int32_t i = 0; i < 3; ++i) {
    engine::GameObject* panel = TemplateBlocks::Hidden(TemplateBlocks::Box(*top, "TopRankPanel" + std::to_string(i + 1), {300.0f, 400.0f},
                                           {-320.0f + 320.0f * i, 0.0f}, CC_ROW));
    auto* slot = panel->AddComponent<BaseTopRankSlot>();
    // The stand wears its place's medal, as the other boards' stands do.
    engine::GameObject* medal = UITemplates::Element(*panel, "RankMedal", {80.0f, 80.0f}, {0.0f, 150.0f});
    // The medal depends on the place and not on the player, so it is set once here; keeping its
    // aspect stops the sprite being stretched to the square.
    UITemplates::WithSprite(UITemplates::Fill(*medal, engine::Color::White()), SocialScreenTemplates::RankMedalPath(i + 1).c_str())
        ->SetPreserveAspect(true);
    slot->_userNameText = MembershipNameComponent::OnNickname(TemplateBlocks::Caption(*panel, "UserNameText", {280.0f, 60.0f}, {0.0f, -60.0f}, 30.0f));
    popup->_topRankPanels.emplace_back(slot);
  }
  engine::GameObject* mine = TemplateBlocks::Box(*body, "MyRank", {900.0f, 160.0f}, {0.0f, 40.0f}, CC_ROW);
  TemplateBlocks::AsRowPlate(mine->GetComponent<engine::Image>());
  popup->_rankingText = TemplateBlocks::Caption(*mine, "RankingText", {160.0f, 80.0f}, {-340.0f, 0.0f}, 44.0f);
  popup->_playerIdText = TemplateBlocks::Caption(*mine, "PlayerIdText", {400.0f, 60.0f}, {-20.0f, 0.0f}, 34.0f);
  // The season's score under its caption.
  TemplateBlocks::Caption(*mine, "TotalScoreCaption", {220.0f, 40.0f}, {320.0f, 40.0f}, 26.0f, Loc("curtaincall_score_caption"));
  popup->_totalScoreText = TemplateBlocks::Caption(*mine, "TotalScoreText", {220.0f, 60.0f}, {320.0f, -15.0f}, 34.0f);
  engine::GameObject* items = UITemplates::Element(*body, "RewardItemsContainer", {900.0f, 200.0f}, {0.0f, -200.0f});
  popup->_rewardItemsContainer = items;
  // Three prepared tiles at -300, -100 and 100; the frame at 330 takes the place to their right. A
  // tile that can't be made is left out, so the popup must go by the length of the list.
  for (int32_t k = 0; k < 3; ++k)
    if (ItemDisplayComponent* item = WidgetTemplates::ItemTile(*items, "RewardItem_" + std::to_string(k), {-300.0f + 200.0f * k, 0.0f}, 0.8f))
      popup->_rewardItemList.emplace_back(item);
  popup->_rewardItemPrefab = WidgetTemplates::ItemDisplayPath();
  // The root is hidden, not the picture, so the popup switches the whole frame reward with one
  // object and it is absent for ranks that earn no frame.
  popup->_rewardFrameRoot = TemplateBlocks::Hidden(UITemplates::Element(*body, "RewardFrameRoot", {160.0f, 160.0f}, {330.0f, -200.0f}));
  popup->_rewardFrameImage = CcPicture(*popup->_rewardFrameRoot, "RewardFrameImage", {150.0f, 150.0f}, {});
  popup->_rankingButton = CcButton(*body, "RankingButton", {300.0f, 100.0f}, {-200.0f, -600.0f}, Loc("ranking"));
  popup->_claimRewardButton = CcButton(*body, "ClaimRewardButton", {300.0f, 100.0f}, {200.0f, -600.0f}, Loc("claim"), CC_GO);
}

}  // namespace

// Makes a new controller with one clip and one state for each table row. The clips carry a name, a
// length and a loop flag, which gives the board's states their timing; a new state needs just
// another row.
std::shared_ptr<engine::AnimatorController> CurtainCallTemplates::BoardController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  const struct {
    const char* name;
    float length;
    bool loop;
  } states[] = {{"CurtainCallEventUI_Idle", 1.0f, true},
                {"CurtainCallEventUI_Bonus", 0.75f, false},
                {"CurtainCallEventUI_Special", 0.75f, false}};
  for (size_t i = 0; i < std::size(states); ++i) {
    engine::AnimationClip clip;
    clip.name = states[i].name;
    clip.length = states[i].length;
    clip.loop = states[i].loop;
    controller->clips.push_back(clip);
    engine::AnimatorState state;
    state.name = states[i].name;
    // Hashed from the same string as the name, so a state can be found by either.
    state.nameHash = engine::Animator::StringToHash(states[i].name);
    // The index of the clip pushed in this same pass; clips and states must keep growing together
    // for it to hold.
    state.clip = static_cast<int32_t>(i);
    controller->states.push_back(state);
  }
  // State 0 is the looping idle, so that row has to stay first in the table.
  controller->defaultState = 0;
  return controller;
}

// Registers everything the event's screens need. The shared widget and shop templates come first,
// as the builders here look up item tiles and shop rows by path. A full screen needs two entries,
// its builder under the screen path and its type in the ScreenTypeRegistry; rows and cells need
// the builder alone.
void CurtainCallTemplates::RegisterAll() {
  WidgetTemplates::RegisterAll();
  EventShopTemplates::RegisterAll();
  // The panel is registered under two paths with the same builder, so it can be reached by the
  // event table's path as well as by the plain UI path.
  UITemplates::RegisterOnce(EventKindTable::PanelTemplatePath("CurtainCallEventPanel"), BuildEventPanel);
  UITemplates::RegisterOnce("UI/CurtainCallEventPanel", BuildEventPanel);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<CurtaincallShopUI>(), BuildShop);
  ScreenTypeRegistry::Register<CurtaincallShopUI>();
  UITemplates::RegisterOnce(PACKAGE_ROW_PATH, BuildPackageRow);
  UITemplates::RegisterOnce(PASS_ROW_PATH, BuildPassRow);
  UITemplates::RegisterOnce(PASS_CELL_PATH, BuildPassCell);
  EventPopupTemplates::RegisterAll();
  UITemplates::RegisterOnce(QUEST_ROW_PATH, BuildQuestRow);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<CurtaincallQuestUI>(), BuildQuestPopup);
  ScreenTypeRegistry::Register<CurtaincallQuestUI>();
  UITemplates::RegisterOnce(UITemplates::ScreenPath<EventCurtainCallTutorialPopup>(), BuildTutorialPopup);
  ScreenTypeRegistry::Register<EventCurtainCallTutorialPopup>();
  UITemplates::RegisterOnce(RANKING_ROW_PATH, BuildRankingRowCell);
  UITemplates::RegisterOnce(RANKING_HEADER_PATH, BuildRankingHeaderCell);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<CurtaincallEventRankingPopup>(), BuildRankingPopup);
  ScreenTypeRegistry::Register<CurtaincallEventRankingPopup>();
  UITemplates::RegisterOnce(UITemplates::ScreenPath<CurtainCallPrevSeasonRewardPopup>(), BuildPrevSeasonRewardPopup);
  ScreenTypeRegistry::Register<CurtainCallPrevSeasonRewardPopup>();
  // Gives the manager the popup's type at run time through the reference it returns, so the
  // manager can open this popup without naming its class. Until this line has run, that type isn't
  // set from here.
  CurtainCallManager::PrevSeasonRewardPopupType() = UIType(typeid(CurtainCallPrevSeasonRewardPopup));
  UITemplates::RegisterOnce(PROGRESS_REWARD_CELL_PATH, BuildProgressRewardCell);
  UITemplates::RegisterOnce(UITemplates::ScreenPath<CurtaincallRewardListPopup>(), BuildRewardListPopup);
  ScreenTypeRegistry::Register<CurtaincallRewardListPopup>();
}

}  // namespace game
