// The card information screens: the selected-cards panel's pause and resume, its hero choice,
// status sprites and empty list's caption; the keyword link handler and the tooltip's placement and timing; and the edge
// cases of the detail popups, the openers' rule and the combination panel.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/assets/Asset.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/CardTestSupport.h"
#include "game/battle/cards/ui/CardChoiceTextLinkHandler.h"
#include "game/battle/cards/ui/CardChoiceUI.h"
#include "game/battle/cards/ui/CardDetailPanelOpener.h"
#include "game/battle/cards/ui/CardDetailPanels.h"
#include "game/battle/cards/ui/CardInfoTemplates.h"
#include "game/battle/cards/ui/CardViewTemplates.h"
#include "game/battle/cards/ui/ChainCardDetailPanels.h"
#include "game/battle/cards/ui/CombineInfoPanel.h"
#include "game/battle/cards/ui/SelectedCardsInfoPanel.h"
#include "game/core/localization/KeywordManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/scenes/GameSpeedConstants.h"
#include "game/ui/core/KeywordTooltipUI.h"
#include "game/ui/core/UIEventHandler.h"
#include "game/ui/widgets/buttons/ConditionUnitButton.h"
#include "game/ui/widgets/units/CardVisualConfig.h"

namespace game::cardtest {
namespace {

// Opens the card information screens one at a time over the card fixture and compares their
// widgets with the cards, units and counts each test puts in. Most of the tests call a panel's
// handlers directly and reach into its fields, then run a few frames or a fraction of a second so
// that openings, closings and animations can finish before anything is read. The time scale and
// the saved speed index are shared engine state, so they are set before the panel that uses them
// opens.
class CardInfoPanelsTest : public CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    CardInfoTemplates::RegisterAll();
    engine::Time::SetTimeScale(1.0f);
  }
  template <class T>
  T* Opened() {
    return dynamic_cast<T*>(ui().IsOpened<T>());
  }
  // Makes a Marine card with the given parents; an empty list makes it a chain's root. The type
  // can be changed because a promotion card may have parents too.
  std::shared_ptr<CardDataSO> Chain(int32_t id, std::vector<int32_t> parents, ECardType type = ECardType::Chain) {
    auto card = Card(id, type, EUnitType::Marine);
    card->parentCardIDs = std::move(parents);
    return card;
  }
  // The frames after Hide let the closing and the panel's destruction take place, and both can
  // send a resume notice.
  void CloseSelectedCards() {
    ui().Hide<SelectedCardsInfoPanel>();
    RunFrames(3);
  }
};

TEST_F(CardInfoPanelsTest, TheSelectedCardsPanelPausesARunningBattleAndResumesAtItsOwnSpeedOnCloseAndDestruction) {
  Spawn(EUnitType::Turret);
  // The notices are shared instances: counted, not copied.
  size_t pausesHeard = 0;
  size_t resumesHeard = 0;
  // Its address serves as the key for both subscriptions.
  int owner = 0;
  Broker().Subscribe<GamePauseMessage>(&owner, [&pausesHeard](const GamePauseMessage&) { ++pausesHeard; });
  Broker().Subscribe<GameResumeMessage>(&owner, [&resumesHeard](const GameResumeMessage&) { ++resumesHeard; });

  struct Case {
    const char* what;
    float scaleAtOpening;
    int32_t savedIndex;
    float scaleAfterClose;
    size_t pauses, resumes;  // the destruction after the close resumes a second time
  };
  // At index 1 the battle comes back at 1.5. Under the start boost it comes back at the saved
  // speed, 2.0, and not at the 4.0 it was opened with. Index 3 names no speed of the panel, so the
  // opening scale of 2.8 returns. Over a pick screen the game already stands still: it stays at 0
  // and no notice is sent.
  const Case cases[] = {
      {"over a pick screen", 0.0f, 1, 0.0f, 0, 0},
      {"from the HUD at index 1", 1.0f, 1, 1.5f, 1, 2},
      {"during the start boost", 4.0f, 2, 2.0f, 1, 2},
      {"an index outside the panel's speeds", 2.8f, 3, 2.8f, 1, 2},
  };
  for (const Case& c : cases) {
    // The counts cover one case each and so start again at zero.
    pausesHeard = resumesHeard = 0;
    engine::Prefs::Default().SetInt(GameSpeedConstants::SPEED_INDEX_KEY, c.savedIndex);
    engine::Time::SetTimeScale(c.scaleAtOpening);
    ASSERT_NE(ui().Show<SelectedCardsInfoPanel>(UIParams{0}), nullptr) << c.what;
    RunFrames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << c.what;
    EXPECT_EQ(pausesHeard, c.pauses) << c.what;
    CloseSelectedCards();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scaleAfterClose) << c.what;
    EXPECT_EQ(resumesHeard, c.resumes) << c.what;
  }
  // The callbacks refer to local counters, so they must be gone before the test returns.
  Broker().Unsubscribe<GamePauseMessage>(&owner);
  Broker().Unsubscribe<GameResumeMessage>(&owner);
}

TEST_F(CardInfoPanelsTest, AnEmptySlotIndexShowsTheFirstHeroAndItsCardsAsOftenAsTaken) {
  UnitController* turret = Spawn(EUnitType::Turret);
  auto common = Card(11, ECardType::Common, EUnitType::Turret);
  UseCards({Card(10, ECardType::Spawn, EUnitType::Turret), common});
  cards->_acquiredCardIDs.insert(11);
  // Taken three times, the card must fill three cells. The spawn card 10 is not marked as acquired
  // and adds none.
  cards->_cardSelectionCounts[11] = 3;
  const int32_t turretSlot = slots->GetUnitSlotIndex(EUnitType::Turret);
  // Ends up as the lowest slot index without a unit, which serves as a request the panel cannot
  // meet.
  int32_t emptySlot = 0;
  while (slots->GetUnit(emptySlot) != nullptr) ++emptySlot;
  ASSERT_NE(ui().Show<SelectedCardsInfoPanel>(UIParams{emptySlot}), nullptr);
  RunFrames(2);
  auto* panel = Opened<SelectedCardsInfoPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->SelectedUnitType().has_value());
  // The first slot with a hero, in slot order.
  int32_t first = 0;
  while (slots->GetUnit(first) == nullptr) ++first;
  EXPECT_EQ(*panel->SelectedUnitType(), slots->GetUnit(first)->UnitType());
  panel->OnUnitButtonClicked(turretSlot);
  EXPECT_EQ(panel->SelectedUnitType(), turret->UnitType());
  EXPECT_EQ(panel->CreatedCardItems().size(), 3u);
  EXPECT_FALSE(panel->_nonSelectedUnitOverlay->activeSelf());
  EXPECT_FALSE(panel->_unitButtons[static_cast<size_t>(emptySlot)]->interactable());

  auto sprite = std::make_shared<engine::Sprite>(1, 4, 4);
  // Five sprites make the indices 0 to 4 available.
  panel->_selectionStatusSprites.assign(5, sprite);
  struct Case {
    int32_t count;
    int32_t index;
  };
  // Mostly the remainder by four: 3 gives 3 and 13 gives 1. Multiples of four give 0 at 4 and 8
  // but the last sprite, 4, at 12 and 16. A negative count gives 0, where the plain C++ remainder
  // of -2 would be -2.
  for (Case c : {Case{0, 0}, Case{3, 3}, Case{4, 0}, Case{8, 0}, Case{12, 4}, Case{16, 4}, Case{13, 1}, Case{-2, 0}}) {
    EXPECT_EQ(panel->SelectionStatusSpriteIndex(c.count), c.index) << c.count;
  }
  CloseSelectedCards();
}

TEST_F(CardInfoPanelsTest, AHeroWithoutACardShowsTheEmptyListsCaption) {
  Spawn(EUnitType::Turret);
  // The hero's one card is in the table but has not been taken, so its list is empty.
  UseCards({Card(10, ECardType::Spawn, EUnitType::Turret)});
  ASSERT_NE(ui().Show<SelectedCardsInfoPanel>(UIParams{slots->GetUnitSlotIndex(EUnitType::Turret)}), nullptr);
  RunFrames(2);
  auto* panel = Opened<SelectedCardsInfoPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->CreatedCardItems().empty());
  // Checked in the hierarchy, because an overlay that is active itself stays hidden under an
  // inactive parent.
  ASSERT_TRUE(panel->_nonSelectedUnitOverlay->activeInHierarchy());
  const engine::Text* caption = panel->_nonSelectedUnitOverlay->GetComponent<engine::Text>();
  ASSERT_NE(caption, nullptr);
  // Without this check, two empty texts would pass the comparison that follows.
  EXPECT_FALSE(caption->text().empty());
  EXPECT_EQ(caption->text(), LocalizationManager::GetLocalizedText(SelectedCardsInfoPanel::EMPTY_LIST_KEY));
  CloseSelectedCards();
}

TEST_F(CardInfoPanelsTest, TheLinkHandlerTapsTheCardBesideLinksAndIgnoresLinksThatAreNoKeyword) {
  auto glossary = std::make_shared<KeywordManager>();
  registry->Register(std::static_pointer_cast<IBaseManager>(glossary));
  glossary->LoadKeywordData();
  engine::GameObject* go = engine::GameObject::Create("Card");
  CardChoiceUI* view = CardViewTemplates::BuildCardChoice(*go);
  int32_t taps = 0;
  view->OnCardSelected.Add([&taps](bool) { ++taps; });
  auto* handler = view->_cardDescriptionText->gameObject()->GetComponent<CardChoiceTextLinkHandler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->_targetButton.Get(), view->_cardButton.Get());
  // Link indices follow the text: 0 is "nokeyword", which the glossary does not know, and 1 is
  // "slow".
  view->_cardDescriptionText->SetText(R"(Hits <link="nokeyword">hard</link> and <link="slow">slow</link>.)");

  // A tap on the text away from any link is passed on to the card's button, which reports it
  // through OnCardSelected.
  handler->HandleTextClick();
  EXPECT_EQ(taps, 1);
  view->_cardButton->SetInteractable(false);
  handler->HandleTextClick();
  EXPECT_EQ(taps, 1) << "a button that takes no taps is not clicked";

  engine::PointerEventData tap;
  handler->HandleLinkClick(0, tap);  // "nokeyword": nothing at all
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(Opened<KeywordTooltipUI>(), nullptr);
  handler->HandleLinkClick(1, tap);
  auto* tooltip = Opened<KeywordTooltipUI>();
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(tooltip->Data()->keyword, "slow");
}

TEST_F(CardInfoPanelsTest, TheTooltipIsClampedInsideItsParentFadesInAFrameLaterAndClosesAtTheNextTouch) {
  // The entry is made by hand and passed in, so this test needs no keyword manager.
  auto entry = std::make_shared<KeywordDataSO>();
  entry->keyword = "slow";
  entry->displayName = "keyword_slow_name";
  entry->description = "keyword_slow_desc";
  auto* tooltip = ui().Show<KeywordTooltipUI>(UIParams{std::shared_ptr<const KeywordDataSO>(entry), engine::Vector2{0.0f, 0.0f}});
  ASSERT_NE(tooltip, nullptr);
  EXPECT_FALSE(tooltip->IsOpened());
  RunFrames(1);  // shown one frame after the opening
  ASSERT_TRUE(tooltip->IsOpened());
  // Accepts 0.90 to 1.00, so the check does not depend on how far the opening scale has got after
  // one frame.
  EXPECT_NEAR(tooltip->_container->localScale().x, 0.95f, 0.05f);
  RunFor(0.16f);
  EXPECT_FLOAT_EQ(tooltip->_canvasGroup->alpha(), 1.0f);

  // Near the bottom left corner the whole box stays inside the parent.
  auto* box = tooltip->_container.Get();
  auto* parent = dynamic_cast<engine::RectTransform*>(box->parent());
  ASSERT_NE(parent, nullptr);
  const engine::Rect area = parent->WorldRect();
  // The asked point is one unit from both edges, where an unclamped box could reach past them. The
  // comparison allows half a unit for rounding.
  tooltip->SetContentAndScreenPosition(entry, {area.xMin() + 1.0f, area.yMin() + 1.0f});
  const engine::Rect placed = box->WorldRect();
  EXPECT_GE(placed.xMin(), area.xMin() - 0.5f);
  EXPECT_GE(placed.yMin(), area.yMin() - 0.5f);

  engine::Input::QueueTouch(2, engine::TouchPhase::Began, {5.0f, 5.0f});
  RunFrames(1);
  // The tooltip counts as closed in the frame of the touch, but the UI manager lets go of it
  // later, hence the further 0.2 seconds below.
  EXPECT_FALSE(tooltip->IsOpened());
  engine::Input::QueueTouch(2, engine::TouchPhase::Ended, {5.0f, 5.0f});
  RunFor(0.2f);
  EXPECT_EQ(Opened<KeywordTooltipUI>(), nullptr);
}

TEST_F(CardInfoPanelsTest, TheNormalAndCombinationPanelsShowTheTypeTheRankAndTheCondition) {
  auto common = Card(1, ECardType::Common, EUnitType::Marine);
  // The type passed in wins over the card's own: a Common card opened as a Promotion gets the
  // promotion frame and colour.
  auto* normal = ui().Show<NormalCardDetailPanel>(UIParams{common, ECardType::Promotion});
  ASSERT_NE(normal, nullptr);
  RunFrames(1);
  EXPECT_EQ(normal->CurrentCardType(), ECardType::Promotion);
  EXPECT_TRUE(normal->_promotionFrame->activeSelf());
  EXPECT_FALSE(normal->_normalSpawnFrame->activeSelf());
  EXPECT_EQ(normal->_cardRankText->text(), "0");
  const engine::Color c = CardVisualConfig::GetCardColor(ECardType::Promotion, false);
  EXPECT_EQ(normal->_titleBackground->color(), c);
  EXPECT_EQ(normal->_cardFrame->color(), CardDetailScreen::DarkenTowardBlack(c));
  // Darkening also raises the alpha: 0.5 becomes 0.65, three tenths of the way to fully opaque.
  EXPECT_FLOAT_EQ(CardDetailScreen::DarkenTowardBlack({1.0f, 0.5f, 0.0f, 0.5f}).a, 0.65f);
  // A second opening while it is open keeps the first card.
  ui().Show<NormalCardDetailPanel>(UIParams{Card(2, ECardType::Common, EUnitType::Marine)});
  EXPECT_EQ(Opened<NormalCardDetailPanel>()->CurrentCard(), common);
  normal->OnBackgroundClicked();
  RunFrames(3);
  EXPECT_EQ(Opened<NormalCardDetailPanel>(), nullptr);

  auto combo = Card(3, ECardType::Combo, EUnitType::Marine);
  auto* panel = ui().Show<CombineCardDetailPanel>(UIParams{combo});
  RunFrames(1);
  EXPECT_EQ(panel->_panelTitleText->text(), CombineCardDetailPanel::TITLE);
  // A combination card without a condition leaves the condition unit's container hidden.
  EXPECT_FALSE(panel->_conditionUnitContainer->activeSelf());
  panel->OnBackgroundClicked();
  RunFrames(3);
  // The same card object gets its condition while the panel is closed, so the next opening has to
  // read it anew.
  combo->combineCondition = EUnitRankType::Thor4;
  panel = ui().Show<CombineCardDetailPanel>(UIParams{combo});
  RunFrames(1);
  EXPECT_TRUE(panel->_conditionUnitContainer->activeSelf());
}

TEST_F(CardInfoPanelsTest, ChainPanelsPlaceTheAskedCardAndHighlightIt) {
  // Card 1 is the root, and cards 2 and 3 both branch from it.
  auto root = Chain(1, {});
  auto c1 = Chain(2, {1});
  auto c2 = Chain(3, {1});

  auto* single = ui().Show<SingleChainCardDetailPanel>(UIParams{root, ChainCardDetailPanel::CardArray{root}});
  RunFrames(1);
  EXPECT_EQ(single->RelatedCard(), root);  // the list holds the main card alone
  // Both places show the same card here, so both are highlighted.
  EXPECT_TRUE(single->_firstCard.CardBackground->activeSelf());
  EXPECT_TRUE(single->_secondCard.CardBackground->activeSelf());

  // The asked card takes the left place although it comes last in the list, and its sibling goes
  // to the right. The root is shown without a highlight because it was not asked for.
  auto* twin = ui().Show<DoubleChainCardDetailPanel>(UIParams{c2, ChainCardDetailPanel::CardArray{root, c1, c2}});
  RunFrames(1);
  EXPECT_EQ(twin->_leftCard.CardName->text(), LocalizationManager::GetLocalizedText(c2->cardName));
  EXPECT_TRUE(twin->_leftCard.CardBackground->activeSelf());
  EXPECT_EQ(twin->_rightCard.CardName->text(), LocalizationManager::GetLocalizedText(c1->cardName));
  EXPECT_FALSE(twin->_firstCard.CardBackground->activeSelf());
  EXPECT_EQ(twin->_panelTitleText->text(), "분기 연쇄 카드");

  // Two cards for a panel of three: one message about it is logged, and the panel still opens and
  // fades in fully.
  auto* line = ui().Show<LinearThreeChainCardDetailPanel>(UIParams{root, ChainCardDetailPanel::CardArray{root, c1}});
  RunFor(0.7f);
  EXPECT_EQ(line->_panelTitleText->text(), "3단계 연쇄 카드");
  int32_t shortList = 0;
  for (const auto& entry : Logs()) shortList += entry.message.find("LinearThree 패턴") != std::string::npos ? 1 : 0;
  EXPECT_EQ(shortList, 1);
  EXPECT_FLOAT_EQ(line->_panelCanvasGroup->alpha(), 1.0f);

  // Two cards with the same parents compete for the final place; the asked one has to get it.
  auto merge = Chain(4, {2, 3});
  auto extra = Chain(5, {2, 3});
  auto* branch = ui().Show<BranchMergeChainCardDetailPanel>(
      UIParams{merge, ChainCardDetailPanel::CardArray{root, c1, c2, merge, extra}});
  RunFor(0.7f);
  EXPECT_TRUE(branch->_finalCard.CardBackground->activeSelf());
  EXPECT_EQ(branch->_finalCard.CardName->text(), LocalizationManager::GetLocalizedText(merge->cardName));
}

TEST_F(CardInfoPanelsTest, TheOpenersRuleSendsPromotionChainCardsToTheirChainPanel) {
  // Card 2 is a promotion with a parent and so belongs to a chain; card 3 is a promotion on its
  // own and goes to the normal panel.
  UseCards({Chain(1, {}, ECardType::Common), Chain(2, {1}, ECardType::Promotion), Chain(3, {}, ECardType::Promotion)});
  CardDetailPanelOpener opener;
  opener.OpenCardDetailPanel(cards->FindCardByID(2), ECardType::Promotion);
  RunFrames(1);
  EXPECT_NE(ui().IsOpened<SingleChainCardDetailPanel>(), nullptr);
  opener.OpenCardDetailPanel(cards->FindCardByID(3), ECardType::Promotion);
  RunFrames(1);
  auto* normal = Opened<NormalCardDetailPanel>();
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(normal->CurrentCardType(), ECardType::Promotion);
}

TEST_F(CardInfoPanelsTest, TheCombinationPanelGroupsConditionUnitsInFirstMetOrder) {
  auto make = [](int32_t id, EUnitRankType condition, int32_t limit) {
    auto card = Card(id, ECardType::Combo, EUnitType::Archon);
    card->combineCondition = condition;
    card->unitLevelLimit = limit;
    return card;
  };
  // Three cards give two buttons: Marine2 and Marine3 both stand for the Marine, and Thor is met
  // after them. The last argument is the level limit; 0 means none.
  UseCards({make(1, EUnitRankType::Marine2, 0), make(2, EUnitRankType::Marine3, 0), make(3, EUnitRankType::Thor1, 9)});
  cards->_acquiredCardIDs.insert(1);
  auto* panel = ui().Show<CombineInfoPanel>(UIParams{EUnitType::Archon});
  ASSERT_NE(panel, nullptr);
  RunFor(0.7f);
  ASSERT_EQ(panel->ConditionUnitButtons().size(), 2u);
  EXPECT_EQ(panel->ConditionUnitButtons()[0]->UnitType(), EUnitType::Marine);
  EXPECT_EQ(panel->ConditionUnitButtons()[1]->UnitType(), EUnitType::Thor);
  EXPECT_TRUE(panel->ConditionUnitButtons()[0]->IsSelected());
  // The first button is selected on opening, and its card 1 was marked as acquired above.
  EXPECT_EQ(panel->_combineCardAcquisitionStatus->color(), CombineInfoPanel::ACQUIRED_COLOR);
  EXPECT_FALSE(panel->_levelLimitOverlay->activeSelf());

  panel->OnConditionUnitSelected(EUnitType::Thor);
  EXPECT_EQ(panel->CurrentSelectedCard()->CombineCard->cardID, 3);
  EXPECT_EQ(panel->_combineCardAcquisitionStatus->color(), CombineInfoPanel::NOT_ACQUIRED_COLOR);
  // Card 3 carries a level limit of 9 that is not met here, so the overlay covers it.
  EXPECT_TRUE(panel->_levelLimitOverlay->activeSelf());
  panel->OnConditionUnitSelected(EUnitType::Marine);
  EXPECT_EQ(panel->CurrentSelectedCard()->CombineCard->cardID, 1);  // the Marine3 card is never shown

  // The pointer over a unit button grows it, and leaving it brings it back.
  ConditionUnitButton* thor = panel->ConditionUnitButtons()[1].Get();
  // The enter and exit calls go straight to the button's own handler, without a pointer moving
  // through the event system.
  auto* pointer = thor->GetComponent<UIEventHandler>();
  ASSERT_NE(pointer, nullptr);
  engine::PointerEventData over;
  pointer->OnPointerEnter(over);
  RunFor(0.3f);
  // The narrow tolerance requires the growth to be finished within 0.3 seconds.
  EXPECT_NEAR(thor->transform()->localScale().x, 1.1f, 1e-3f);
  pointer->OnPointerExit(over);
  RunFor(0.3f);
  EXPECT_NEAR(thor->transform()->localScale().x, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace game::cardtest
