// The lucky pick screen on the manual clock: the automatic reveal and its one refresh, the tap
// mode's claim of the revealed cards only, spawn cards flying to the free hero slots, and the
// screen's mends (a tap-mode refresh deals the pick's count, a show after a forced end starts the
// new pick, a claim without a card manager ends the pick).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/CardTestSupport.h"
#include "game/battle/cards/ui/CardChoiceLuckyUI.h"
#include "game/battle/cards/ui/CardInfoTemplates.h"
#include "game/battle/cards/ui/CardSelectionLuckyUI.h"
#include "game/battle/cards/ui/CardSelectionToastService.h"
#include "game/battle/cards/ui/CardViewTemplates.h"
#include "game/scenes/SceneManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/WidgetSprites.h"

namespace game::cardtest {
namespace {

class LuckyScreenTest : public CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    CardInfoTemplates::RegisterAll();
    scenes = std::make_shared<SceneManager>();
    scenes->CurrentGameMode = GameModeType::Lucky;
    registry->Register(std::static_pointer_cast<IBaseManager>(scenes));
    StartStage();  // the battle's id: its refresh allowance
    engine::Time::SetTimeScale(1.0f);
  }
  void TearDown() override {
    if (!registry->Has(typeid(CardManager))) registry->Register(std::static_pointer_cast<IBaseManager>(cards));
    CardTest::TearDown();
  }
  CardSelectionLuckyUI* Lucky() { return dynamic_cast<CardSelectionLuckyUI*>(ui().IsOpened<CardSelectionLuckyUI>()); }
  // Opens a pick of count cards: automatic without elite settings, tap mode with them.
  CardSelectionLuckyUI* Open(int32_t count, bool tapMode) {
    offer.ChoiceCount = count;
    offer.IsEliteSelection = true;
    offer.IsBossKill = false;
    offer.EliteSettings = tapMode ? std::make_shared<EliteRewardDataSO>() : nullptr;
    ui().Show<CardSelectionLuckyUI>(UIParams{&offer});
    return Lucky();
  }
  void WaitEntrance(CardSelectionLuckyUI* screen) {
    ASSERT_TRUE(RunUntil([&] { return !screen->IsAnimationInProgress() && !screen->IsTouchBlocked(); }, 240));
  }
  CardChoiceLuckyUI* View(CardSelectionLuckyUI* screen, int32_t i) { return screen->_cardChoiceUIs[static_cast<size_t>(i)].Get(); }
  bool Tap(engine::GameObject* go) {
    return engine::EventSystem::Current().Tap(engine::EventSystem::ElementCenter(go)) != nullptr;
  }
  int32_t ActiveViews(CardSelectionLuckyUI* screen) {
    int32_t active = 0;
    for (const auto& ref : screen->_cardChoiceUIs) active += ref.Get() != nullptr && ref->gameObject()->activeSelf() ? 1 : 0;
    return active;
  }
  void TurretCards(int32_t count) {
    std::vector<std::shared_ptr<CardDataSO>> rows;
    for (int32_t i = 0; i < count; ++i) rows.push_back(Card(100 + i, ECardType::Common, EUnitType::Turret));
    UseCards(rows);
  }

  std::shared_ptr<SceneManager> scenes;
  CardChoicesEventData offer;
};

TEST_F(LuckyScreenTest, AutomaticModeRevealsThreeCards300MsApartThenOffersTheClaimAndOneRefresh) {
  Spawn(EUnitType::Turret);
  TurretCards(8);
  CardSelectionLuckyUI* screen = Open(3, false);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->IsNewLuckyMode());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(ActiveViews(screen), 3);
  EXPECT_TRUE(View(screen, 0)->IsRevealed());  // the first turns at once
  RunFor(0.25f);
  EXPECT_FALSE(View(screen, 1)->IsRevealed());
  RunFor(0.1f);
  EXPECT_TRUE(View(screen, 1)->IsRevealed());
  EXPECT_FALSE(View(screen, 2)->IsRevealed());
  RunFor(0.3f);
  EXPECT_TRUE(View(screen, 2)->IsRevealed());
  EXPECT_EQ(screen->SelectedCards().size(), 3u);
  WaitEntrance(screen);
  EXPECT_TRUE(screen->_claimButtonPanel->activeSelf());
  ASSERT_TRUE(screen->_refreshButtonPanel->activeSelf());

  screen->_refreshButton->onClick.Invoke();  // no ad manager: the refresh runs at once
  EXPECT_TRUE(screen->IsRefreshUsedThisSelection());
  EXPECT_TRUE(View(screen, 0)->IsRevealed());
  EXPECT_FALSE(View(screen, 1)->IsRevealed());  // dealt again face down
  ASSERT_TRUE(RunUntil([&] { return View(screen, 2)->IsRevealed() && !screen->IsAnimationInProgress(); }, 240));
  RunFor(0.4f);
  EXPECT_TRUE(screen->_claimButtonPanel->activeSelf());
  EXPECT_FALSE(screen->_refreshButtonPanel->activeSelf());  // once per pick
  EXPECT_EQ(cards->GetRemainingRefreshCount(), 0);
}

// The deal's toast stands on the content picture of its kind (more than two cards: all cards);
// the lucky screen hides the toast's title and with it the title picture.
TEST_F(LuckyScreenTest, TheDealsToastShowsTheContentPictureOfItsKind) {
  auto bonus = std::make_shared<engine::Sprite>(9201, 8, 8);
  auto allCards = std::make_shared<engine::Sprite>(9202, 8, 8);
  database->Add(CardViewTemplates::TOAST_BONUS_CONTENT_SPRITE, bonus);
  database->Add(CardViewTemplates::TOAST_ALL_CARDS_CONTENT_SPRITE, allCards);
  database->Add(CardViewTemplates::TOAST_BONUS_TITLE_SPRITE, std::make_shared<engine::Sprite>(9203, 8, 8));
  Spawn(EUnitType::Turret);
  TurretCards(8);
  for (const auto& [count, picture] : {std::pair{2, bonus.get()}, std::pair{3, allCards.get()}}) {
    SCOPED_TRACE(count);
    CardSelectionLuckyUI* screen = Open(count, false);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->ToastService()->IsShowing());
    EXPECT_TRUE(screen->_toastContentBackground->gameObject()->activeSelf());
    EXPECT_EQ(screen->_toastContentBackground->sprite().get(), picture);
    EXPECT_FALSE(screen->_toastTitleBackground->gameObject()->activeSelf());
    ui().Hide<CardSelectionLuckyUI>();
    RunFor(0.5f);
  }
}

TEST_F(LuckyScreenTest, TapModeClaimTakesOnlyTheRevealedCardWhileEveryDealtCardCelebrates) {
  Spawn(EUnitType::Turret);
  TurretCards(8);
  CardSelectionLuckyUI* screen = Open(4, true);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->IsNewLuckyMode());
  WaitEntrance(screen);
  EXPECT_FALSE(screen->_claimButtonPanel->activeSelf());
  ASSERT_TRUE(Tap(View(screen, 1)->gameObject()));
  ASSERT_TRUE(View(screen, 1)->IsRevealed());
  const int32_t taken = View(screen, 1)->GetCardData()->cardID;
  ASSERT_TRUE(screen->_claimButtonPanel->activeSelf());

  ASSERT_TRUE(Tap(screen->_claimButton->gameObject()));
  RunFrames(2);
  for (int32_t i = 0; i < 4; ++i) EXPECT_TRUE(View(screen, i)->_uiSuccess->activeSelf()) << i;
  EXPECT_FALSE(View(screen, 4)->_uiSuccess->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return Lucky() == nullptr; }, 600));
  EXPECT_TRUE(cards->IsCardAcquired(taken));
  EXPECT_EQ(cards->AcquiredCardCount(), 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LuckyScreenTest, TwoSpawnCardsFlyToSlots4And1WhenSlots2And0HoldHeroes) {
  for (EUnitType type : {EUnitType::Turret, EUnitType::Archon}) {
    if (slots->GetUnit(2) == nullptr || slots->GetUnit(0) == nullptr) Spawn(type);
  }
  ASSERT_NE(slots->GetUnit(2), nullptr);
  ASSERT_NE(slots->GetUnit(0), nullptr);
  UseCards({Card(301, ECardType::Spawn, EUnitType::DrFrost), Card(302, ECardType::Spawn, EUnitType::Vessel)});
  CardSelectionLuckyUI* screen = Open(2, true);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetNextAvailableSlotIndex(), 4);
  EXPECT_EQ(screen->GetNextSlotAfter(4), 1);
  WaitEntrance(screen);
  ASSERT_TRUE(Tap(View(screen, 0)->gameObject()));
  ASSERT_TRUE(Tap(View(screen, 1)->gameObject()));
  const EUnitType firstHero = View(screen, 0)->GetCardData()->targetUnit;
  const EUnitType secondHero = View(screen, 1)->GetCardData()->targetUnit;
  ASSERT_TRUE(Tap(screen->_claimButton->gameObject()));
  ASSERT_TRUE(RunUntil([&] { return Lucky() == nullptr; }, 600));
  ASSERT_TRUE(RunUntil([&] { return slots->GetUnit(4) != nullptr && slots->GetUnit(1) != nullptr; }, 240));
  EXPECT_EQ(slots->GetUnit(4)->UnitType(), firstHero);
  EXPECT_EQ(slots->GetUnit(1)->UnitType(), secondHero);
}

TEST_F(LuckyScreenTest, ATapModeRefreshDealsThePicksOwnCount) {
  Spawn(EUnitType::Turret);
  TurretCards(8);
  CardSelectionLuckyUI* screen = Open(3, true);
  WaitEntrance(screen);
  ASSERT_TRUE(Tap(View(screen, 0)->gameObject()));
  ASSERT_TRUE(screen->_refreshButtonPanel->activeSelf());
  screen->_refreshButton->onClick.Invoke();
  EXPECT_EQ(ActiveViews(screen), 3);  // not five: the claim takes the first three only
  EXPECT_TRUE(screen->SelectedCards().empty());
  for (int32_t i = 0; i < 3; ++i) EXPECT_FALSE(View(screen, i)->IsRevealed());
}

TEST_F(LuckyScreenTest, AShowThatFindsTheScreenOpenAfterAForcedEndStartsTheNewPick) {
  Spawn(EUnitType::Turret);
  TurretCards(8);
  CardSelectionLuckyUI* screen = Open(2, true);
  WaitEntrance(screen);
  screen->ForceHide();
  RunFor(0.1f);
  EXPECT_FALSE(screen->IsSelectionActive());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_EQ(Lucky(), screen);  // the forced end leaves the screen open
  CardSelectionLuckyUI* again = Open(4, true);
  ASSERT_EQ(again, screen);
  EXPECT_TRUE(screen->IsSelectionActive());
  EXPECT_EQ(screen->DeterminedCardCount(), 4);
  EXPECT_EQ(ActiveViews(screen), 4);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// Every deal, of one to five cards, lies centred on the screen: three in the upper row and the
// rest under them, each row centred on the screen's middle with its cards side by side, apart.
TEST_F(LuckyScreenTest, EachDealLiesCentredWithAtMostThreeCardsARow) {
  Spawn(EUnitType::Turret);
  TurretCards(8);
  const float middle = static_cast<float>(engine::Screen::width()) / 2.0f;
  for (int32_t count = 1; count <= CardSelectionLuckyUI::DEALT_CARD_LIMIT; ++count) {
    SCOPED_TRACE(count);
    CardSelectionLuckyUI* screen = Open(count, true);
    ASSERT_NE(screen, nullptr);
    WaitEntrance(screen);
    std::map<int32_t, std::vector<engine::Rect>> rows;  // by the row's height, top row first
    for (int32_t i = 0; i < count; ++i) {
      const engine::Rect card = View(screen, i)->GetComponent<engine::RectTransform>()->WorldRect();
      rows[-static_cast<int32_t>(std::lround(card.CenterY()))].push_back(card);
    }
    ASSERT_EQ(rows.size(), count > 3 ? 2u : 1u);
    EXPECT_EQ(rows.begin()->second.size(), static_cast<size_t>(std::min(count, 3)));
    for (auto& [height, row] : rows) {
      std::sort(row.begin(), row.end(), [](const engine::Rect& a, const engine::Rect& b) { return a.x < b.x; });
      EXPECT_NEAR((row.front().xMin() + row.back().xMax()) / 2.0f, middle, 1.0f) << "row at " << -height;
      for (size_t k = 1; k < row.size(); ++k) EXPECT_GT(row[k].xMin(), row[k - 1].xMax());
    }
    screen->ForceHide();
    RunFor(0.1f);
  }
}

TEST_F(LuckyScreenTest, AClaimWithoutACardManagerEndsThePickInsteadOfFreezingTheBattle) {
  Spawn(EUnitType::Turret);
  TurretCards(4);
  CardSelectionLuckyUI* screen = Open(1, true);
  WaitEntrance(screen);
  ASSERT_TRUE(Tap(View(screen, 0)->gameObject()));
  ASSERT_TRUE(registry->Unregister(typeid(CardManager)));
  ASSERT_TRUE(Tap(screen->_claimButton->gameObject()));
  ASSERT_TRUE(RunUntil([&] { return Lucky() == nullptr; }, 120));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LuckyScreenTest, ALuckyViewRevealsAtOnceFailsIn2sAndItsResetKeepsTheCardSelectableAndShowsTheFrameAgain) {
  Spawn(EUnitType::Turret);
  TurretCards(2);
  CardSelectionLuckyUI* screen = Open(1, true);
  CardChoiceLuckyUI* view = View(screen, 0);
  EXPECT_EQ(view->_cardNameText->text(), CardChoiceLuckyUI::HIDDEN_NAME);
  EXPECT_EQ(view->_cardDescriptionText->text(), CardChoiceLuckyUI::HIDDEN_DESCRIPTION);
  EXPECT_FALSE(view->IsShaking());
  EXPECT_EQ(view->GetCardData(), nullptr);
  engine::Task<std::shared_ptr<CardDataSO>> reveal = view->RevealCardAsync();
  ASSERT_TRUE(reveal.IsCompleted());  // the face shows while the flip still turns
  const auto card = reveal.GetResult();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(view->GetCardData(), card);
  EXPECT_TRUE(view->IsRevealed());

  engine::Task<> fail = view->PlayFailAnimation();
  RunFor(0.9f);
  EXPECT_TRUE(view->_mainFrame->activeSelf());
  RunFor(0.2f);
  EXPECT_FALSE(view->_mainFrame->activeSelf());
  EXPECT_FALSE(fail.IsCompleted());
  RunFor(1.0f);
  EXPECT_TRUE(fail.IsCompleted());

  view->ResetToInitialState();
  EXPECT_TRUE(view->_mainFrame->activeSelf());
  EXPECT_EQ(view->CardChoiceUI::GetCardData(), card);  // the lucky reset keeps the last card
  EXPECT_EQ(view->GetCardData(), nullptr);
  EXPECT_TRUE(view->CanBeSelected()) << "face up, the kept card still shown";
  view->SetFlippedState(nullptr, 0);
  EXPECT_FALSE(view->CanBeSelected()) << "face down";
  view->ResetToInitialState();
  view->SetCardData(card);  // drawn face up without a hidden card
  EXPECT_TRUE(view->CanBeSelected());
}

// The lucky view's creation takes no canvas group: the base reset that the screen runs at its close
// and forced end leaves the card's group as it stands, and only the lucky reset, which looks the
// group up then, makes the card opaque and tappable again.
TEST_F(LuckyScreenTest, TheLuckyViewsCreationTakesNoCanvasGroupSoOnlyItsOwnResetRestoresIt) {
  Spawn(EUnitType::Turret);
  TurretCards(2);
  CardSelectionLuckyUI* screen = Open(1, true);
  CardChoiceLuckyUI* view = View(screen, 0);
  auto* group = view->gameObject()->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  group->SetAlpha(0.25f);
  group->SetBlocksRaycasts(false);

  view->CardChoiceUI::ResetToInitialState();
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  EXPECT_FALSE(group->blocksRaycasts());

  view->ResetToInitialState();
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->blocksRaycasts());
}

}  // namespace
}  // namespace game::cardtest
