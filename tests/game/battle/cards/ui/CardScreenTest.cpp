// The card pick screen on the manual clock with its shipped layout, driven through the event
// system: a normal pick (the entrance timeline, the tap, the flight, the pick, the closing and the
// speed), elite picks (bonus and jackpot by the seeded roll, ad picks while allowed, the claim),
// the horde pick of two, out-of-range taps, the countdown and its cancel, a forced completion
// followed by a new pick, the start boost, a time scale that another screen restarted and the
// command line's autoplay.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "game/battle/cards/ui/CardScreenSupport.h"
#include "engine/ui/Graphic.h"
#include "game/battle/cards/ui/CardSelectionAnimationService.h"
#include "game/battle/cards/ui/CardSelectionEliteService.h"
#include "game/battle/cards/ui/CardSelectionRefreshService.h"
#include "game/battle/cards/ui/CardSelectionToastService.h"
#include "game/ui/widgets/WidgetSprites.h"
#include "game/battle/cards/ui/CardViewTemplates.h"
#include "game/battle/cards/HordeCardSelectionModeService.h"
#include "game/battle/hud/IBattleSpeedHud.h"
#include "game/core/automation/AutoPlayer.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/meta/membership/MembershipUI.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/services/notifications/StoreReviewManager.h"

namespace game::cardtest {
namespace {

// A HUD that reports and records its start boost.
class TestHud : public UIBase, public IBattleSpeedHud {
 public:
  // Differs from both the 1.0 the fixture starts with and the boost's 4.0, so the time scale read
  // after closing tells which of the three speeds was put back.
  float userSpeed = 1.5f;
  bool boosting = false;
  // Holds the argument of each resume call in order. An empty list means the screen made no call
  // at all, which is stricter than a call with false.
  std::vector<bool> resumes;
  float UserSelectedSpeed() const override { return userSpeed; }
  // Reports the flag without clearing it. The screen's WasInitialBoostActive is expected to match
  // this answer, so a test must set the flag before the pick opens.
  bool PauseInitialBoost() override { return boosting; }
  // Records the call whatever its argument, but touches the time scale only for true. A resumed
  // boost therefore shows up twice: as an entry in the list and as a speed of 4.0.
  void ResumeInitialBoost(bool shouldResume) override {
    resumes.push_back(shouldResume);
    if (shouldResume) engine::Time::SetTimeScale(4.0f);
  }
  void StopInitialBoost() override { boosting = false; }
};

// Gives the pick tests a small fixed world: one Archon on the field, five common cards for it, a
// started stage and a battle speed of 1.0. With three cards to a normal offer, two of the five
// stay over, so a refresh has something else to draw.
class CardScreenPickTest : public CardScreenTest {
 protected:
  void SetUp() override {
    CardScreenTest::SetUp();
    archon = Spawn(EUnitType::Archon);
    UseCards({Card(11, ECardType::Common, EUnitType::Archon), Card(12, ECardType::Common, EUnitType::Archon),
              Card(13, ECardType::Common, EUnitType::Archon), Card(14, ECardType::Common, EUnitType::Archon),
              Card(15, ECardType::Common, EUnitType::Archon)});
    StartStage(2002);
    // This is the speed the screen finds on opening. The tests without a HUD expect exactly 1.0
    // back after the pick.
    clock().SetTimeScale(1.0f);
  }
  // Makes one reward row that covers levels 1 to 99, so the trigger level 1 sent by EliteKill
  // falls inside it. The chances are percentages: 0 rules an outcome out and 100 forces it. Call
  // it before EliteKill, because the offer is made from the row that is in place by then.
  std::shared_ptr<EliteRewardDataSO> EliteRow(float bonus, float allCards, int32_t adPicks, int32_t count = 3) {
    auto row = std::make_shared<EliteRewardDataSO>();
    row->isActive = true;
    row->minLevel = 1;
    row->maxLevel = 99;
    row->cardChoiceCount = count;
    row->bonusSelectionChance = bonus;
    row->allCardsChance = allCards;
    row->adSelectionPerStage = adPicks;
    // Replaces the whole table instead of adding to it, so a test that loops over several chances
    // has just the latest row in force.
    cards->_eliteRewardData = {row};
    return row;
  }
  // Announces the kill by message, the same way LevelUp announces a level. The screen is not
  // handed back here; callers wait for it with OpenPick or RunUntil.
  void EliteKill() {
    CardSelectionEventData kill;
    kill.TriggerLevel = 1;
    Broker().PublishSafe(kill);
  }
  int32_t AcquiredCount() const { return cards->AcquiredCardCount(); }
  // Counts the log entries with the wording shared by the three range errors. A test compares the
  // count before and after a call, which still works when earlier steps have already logged such
  // errors.
  size_t RangeLogs() const {
    size_t n = 0;
    for (const auto& entry : Logs()) n += entry.message.find("범위 벗어남") != std::string::npos ? 1 : 0;
    return n;
  }

  UnitController* archon = nullptr;
};

// Follows one normal pick from the first frame to the restored speed. The predicate of the long
// wait also serves as a sampler: at each check it notes the moment a card turns or the screen
// becomes opaque, and the expectations then compare those moments with the timeline.
TEST_F(CardScreenPickTest, ANormalPickEntersTurnsTheCardsOverAndATapAppliesItClosesAndRestoresTheSpeed) {
  LevelUp(2);
  // Waits only for the pick to become active. OpenPick would return after the entrance, when the
  // moments to be measured have already passed.
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr && Screen()->IsSelectionActive(); }, 60));
  CardSelectionUI* screen = Screen();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(screen->IsTouchBlocked());
  // Unscaled time is needed because the open screen holds the time scale at 0, where scaled time
  // stands still.
  const float opened = engine::Time::unscaledTime();
  // The cards turn one after another, 50 ms apart (100 ms + 50 ms per index, then the flip's
  // 200 ms to its midpoint); the screen is opaque from 200 ms.
  std::vector<float> turned(3, -1.0f);
  // A negative value means not seen yet. It is overwritten once, so the first moment the condition
  // held is kept and later checks leave it alone.
  float opaque = -1.0f;
  ASSERT_TRUE(RunUntil(
      [&] {
        const float now = engine::Time::unscaledTime() - opened;
        for (int32_t i = 0; i < 3; ++i) {
          if (turned[static_cast<size_t>(i)] < 0.0f && !View(screen, i)->IsAutoFlipPending()) turned[static_cast<size_t>(i)] = now;
        }
        if (opaque < 0.0f && screen->_mainCanvasGroup->alpha() >= 0.999f) opaque = now;
        return turned[2] >= 0.0f && !screen->IsAnimationInProgress() && !screen->IsTouchBlocked();
      },
      120));
  // The moments are sampled between steps of the clock, hence the tolerances. By the timeline card
  // 0 turns at 100 + 200 = 300 ms, card 1 at 350 ms and card 2 at 400 ms.
  EXPECT_NEAR(opaque, 0.2f, 0.04f);
  EXPECT_NEAR(turned[0], 0.3f, 0.04f);
  // The gap between two cards is checked more tightly than the absolute times, since a delay in
  // noticing the opening shifts both cards alike and cancels out in the difference.
  EXPECT_NEAR(turned[1] - turned[0], 0.05f, 0.02f);
  EXPECT_NEAR(turned[2] - turned[1], 0.05f, 0.02f);
  ASSERT_TRUE(RunUntil([&] { return CardsTakeTouches(screen); }, 60));
  EXPECT_TRUE(screen->_guideText->gameObject()->activeSelf());

  const int32_t picked = View(screen, 1)->GetCardData()->cardID;
  const int32_t countBefore = cards->GetUnitSelectionCount(EUnitType::Archon);
  ASSERT_TRUE(TapCard(screen, 1));
  // No frame runs between the tap and this check: the block has to be in place as soon as the tap
  // returns, or a second tap in the same frame could start another pick.
  EXPECT_TRUE(screen->IsTouchBlocked());
  EXPECT_TRUE(screen->IsNormalCardSelected());
  // Screen() gives null once the screen is closed, but the object itself lives on. That is why the
  // views can still be read through the old pointer afterwards.
  ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 180));
  EXPECT_TRUE(cards->IsCardAcquired(picked));
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon), countBefore + 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // no HUD: the saved speed
  EXPECT_FALSE(cards->IsCardSelectionActive);
  // The view got back its place and scale after its flight.
  EXPECT_NEAR(View(screen, 1)->transform()->localScale().x, 1.0f, 1e-4f);
}

// A turned card shows its hero's icon, name, rank and words; it wears no effect badge of its own.
TEST_F(CardScreenPickTest, ATurnedCardWearsNoEffectBadge) {
  LevelUp(2);
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr && Screen()->IsSelectionActive(); }, 60));
  CardSelectionUI* screen = Screen();
  // Waiting for the third card is enough. The turns start in index order, 50 ms apart, so the two
  // cards before it have turned by then.
  ASSERT_TRUE(RunUntil([&] { return !View(screen, 2)->IsAutoFlipPending() && !screen->IsAnimationInProgress(); }, 120));
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    CardChoiceUI* view = View(screen, i);
    ASSERT_NE(view->GetCardData(), nullptr);
    for (const engine::Transform* t : view->GetComponentsInChildren<engine::Transform>(true))
      EXPECT_NE(t->gameObject()->name(), "EffectIcon");
  }
}

TEST_F(CardScreenPickTest, ASecondTapOnANormalCardAndATapWithoutAPickChangeNothing) {
  LevelUp(2);
  CardSelectionUI* screen = OpenPick();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapCard(screen, 0));
  // Passes in two cases: the tap reaches no element, or it reaches one but the card stays
  // unrevealed. A tap that lands is therefore no failure in itself.
  EXPECT_FALSE(TapCard(screen, 2) && View(screen, 2)->IsRevealed());
  ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 180));
  EXPECT_EQ(AcquiredCount(), 1);
  // The closed screen cannot be tapped, so the handler is called directly. It must return an
  // already finished task and must not leave touches blocked for the next pick.
  engine::Task<> late = screen->OnCardChoiceSelected(1, false);
  EXPECT_TRUE(late.IsCompleted());
  EXPECT_FALSE(screen->IsTouchBlocked());
}

TEST_F(CardScreenPickTest, TheMembershipButtonOpensTheMembershipScreen) {
  // The name is built with the manager's own TypeName, so it follows the type. The bare template,
  // a rect and the component, is enough to tell that the screen was opened.
  engine::Templates::Register("UI/" + UIManager::TypeName(typeid(MembershipUI)), [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<MembershipUI>();
  });
  LevelUp(2);
  CardSelectionUI* screen = OpenPick();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->_membershipButton);
  screen->_membershipButton->onClick.Invoke();
  EXPECT_NE(ui().IsOpened<MembershipUI>(), nullptr);
}

TEST_F(CardScreenPickTest, OutOfRangeTapsAreLoggedAndChangeNothing) {
  struct Case {
    const char* mode;
    int32_t index;
    const char* log;
  };
  // The twelve views share one array: 0-2 for a normal pick, 3-7 for an elite one, 8-11 for the
  // horde. Index 5 is valid for an elite pick but not for a normal one, 2 is the last normal index
  // and just below the elite range, and 12 lies past the array itself.
  const Case cases[] = {
      {"normal", 5, "일반 카드 인덱스 범위 벗어남: 5 (유효 범위: 0-2)"},
      {"horde", 12, "Horde 카드 인덱스 범위 벗어남: 12 (유효 범위: 8-11)"},
      {"elite", 2, "정예/보스 카드 인덱스 범위 벗어남: 2 (유효 범위: 3-7)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string mode = c.mode;
    // The mode is set before the pick is triggered, so that the offer is made for it. The elite
    // case runs in standard mode and differs only in the message that opens it.
    scenes->CurrentGameMode = mode == "horde" ? GameModeType::Horde : GameModeType::Standard;
    if (mode == "elite") {
      EliteRow(0.0f, 0.0f, 0);
      EliteKill();
    } else {
      LevelUp(2);
    }
    CardSelectionUI* screen = OpenPick();
    ASSERT_NE(screen, nullptr);
    // The handler is called directly, because a tap can only reach a view that exists and is
    // shown, and index 12 has no view at all.
    engine::Task<> tap = screen->OnCardChoiceSelected(c.index, false);
    RunFrames(2);
    EXPECT_TRUE(tap.IsCompleted());
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, c.log));
    EXPECT_TRUE(screen->IsSelectionActive());
    EXPECT_FALSE(screen->IsTouchBlocked());
    EXPECT_EQ(AcquiredCount(), 0);
    cards->NotifyEliteCardSelectionComplete();  // the pick ends unpicked, as a forced end does
    ui().Hide<CardSelectionUI>();
    RunFor(0.5f);
  }
  // A horde card inside 8-11 only toggles through its view: the tap handling neither picks nor logs.
  scenes->CurrentGameMode = GameModeType::Horde;
  LevelUp(4);
  CardSelectionUI* screen = OpenPick();
  ASSERT_NE(screen, nullptr);
  // The loop above has already logged a horde range error, so asking whether one exists would
  // prove nothing here. Only an unchanged count shows that this call added none.
  const size_t logged = RangeLogs();
  Await(screen->OnCardChoiceSelected(9, false));
  EXPECT_EQ(RangeLogs(), logged);
  EXPECT_EQ(AcquiredCount(), 0);
}

TEST_F(CardScreenPickTest, TheHordePickTakesTwoCardsRefusesAThirdAndClaimsBoth) {
  Spawn(EUnitType::Turret);
  // Works on a copy of the current pool and hands the extended list back whole. The pool then has
  // eight cards for two heroes, more than the four views of a horde offer.
  auto rows = cards->_allCardData;
  for (int32_t id : {21, 22, 23}) rows.push_back(Card(id, ECardType::Common, EUnitType::Turret));
  UseCards(rows);
  scenes->CurrentGameMode = GameModeType::Horde;
  LevelUp(2);
  CardSelectionUI* screen = OpenPick();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->IsHordeMode());
  for (int32_t i = 0; i < 8; ++i) EXPECT_FALSE(View(screen, i)->gameObject()->activeSelf()) << i;
  for (int32_t i = 8; i < 12; ++i) EXPECT_TRUE(View(screen, i)->gameObject()->activeSelf()) << i;
  EXPECT_EQ(screen->_hordeModeGuideText->text(), LocalizationManager::GetLocalizedText("LocalizationTables", "select_two_cards"));

  ASSERT_TRUE(TapCard(screen, 8));
  EXPECT_TRUE(screen->_claimButtonPanel->activeSelf());  // visible from the first selection
  // The claim panel is already visible with a single card chosen, so the handler itself has to
  // refuse. The short run afterwards gives a wrongly started claim time to close the screen or
  // apply a card.
  screen->OnClaimButtonClicked();  // acts only with two
  RunFor(0.2f);
  EXPECT_EQ(Screen(), screen);
  EXPECT_EQ(AcquiredCount(), 0);
  ASSERT_TRUE(TapCard(screen, 10));
  // The tap is expected to reach the view, so a true result says nothing about the choice. The
  // refusal shows in IsSelected, where the first two cards keep their selection.
  ASSERT_TRUE(TapCard(screen, 9));  // a third card is turned back
  EXPECT_TRUE(View(screen, 8)->IsSelected());
  EXPECT_TRUE(View(screen, 10)->IsSelected());
  EXPECT_FALSE(View(screen, 9)->IsSelected());
  // The service counts from the first horde view, not from the start of the view array: view 8
  // becomes 0 and view 10 becomes 2.
  EXPECT_EQ(screen->HordeModeService()->SelectedCardIndices(), (std::vector<int32_t>{0, 2}));
  const int32_t first = View(screen, 8)->GetCardData()->cardID;
  const int32_t second = View(screen, 10)->GetCardData()->cardID;

  ASSERT_TRUE(TapButton(screen->_claimButton.Get()));
  ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 240));
  EXPECT_TRUE(cards->IsCardAcquired(first));
  EXPECT_TRUE(cards->IsCardAcquired(second));
  EXPECT_EQ(AcquiredCount(), 2);
  EXPECT_FALSE(screen->IsTouchBlocked());
  EXPECT_FALSE(cards->IsCardSelectionActive);  // the horde pick's end reached the card manager
}

// A bonus chance of 100 forces the second selection and a jackpot chance of 0 keeps the other
// outcome away. The screen has to stay open between the two taps and close by itself after the
// second.
TEST_F(CardScreenPickTest, AnElitePickWithTheBonusTurnsTwoCardsAndFliesThemTogether) {
  EliteRow(100.0f, 0.0f, 0);
  EliteKill();
  CardSelectionUI* screen = OpenPick();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->IsEliteSelection());
  for (int32_t i = 3; i < 6; ++i) EXPECT_TRUE(View(screen, i)->IsFlipped()) << i;
  // The row asks for three cards, which fill views 3 to 5. The remaining elite views stay hidden.
  EXPECT_FALSE(View(screen, 6)->gameObject()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  const int32_t before = cards->GetUnitSelectionCount(EUnitType::Archon);

  ASSERT_TRUE(TapCard(screen, 4));
  ASSERT_TRUE(RunUntil([&] { return screen->EliteService()->BonusSelectionTriggered(); }, 120));
  EXPECT_TRUE(View(screen, 4)->IsRevealed());
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon), before + 1);  // applied at once
  EXPECT_TRUE(screen->ToastService()->IsShowing());
  EXPECT_EQ(screen->_guideText->text(), LocalizationManager::GetLocalizedText("card_selection_guide_bonus"));
  RunFor(0.5f);
  EXPECT_EQ(Screen(), screen);  // waits for the second card, without ad buttons
  EXPECT_FALSE(View(screen, 3)->IsAdButtonActive());
  // The first reveal and its toast hold touches back for a while. A second tap sent before they
  // open again would be lost and the pick would never finish.
  ASSERT_TRUE(RunUntil([&] { return !screen->IsTouchBlocked(); }, 60));
  ASSERT_TRUE(TapCard(screen, 3));
  ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 240));
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon), before + 2);
  EXPECT_FALSE(cards->IsCardSelectionActive);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The congratulation toast of an elite pick stands on the pictures of its kind, the ones the
// shipped layout gives the screen.
TEST_F(CardScreenPickTest, TheEliteToastShowsThePicturesOfItsKind) {
  std::map<std::string, std::shared_ptr<engine::Sprite>> pictures;
  int32_t id = 9100;
  for (const char* path : {CardViewTemplates::TOAST_BONUS_TITLE_SPRITE, CardViewTemplates::TOAST_BONUS_CONTENT_SPRITE,
                           CardViewTemplates::TOAST_ALL_CARDS_TITLE_SPRITE,
                           CardViewTemplates::TOAST_ALL_CARDS_CONTENT_SPRITE}) {
    // Each path gets a sprite object of its own, so comparing pointers later identifies the
    // picture. They are added before any pick opens, in time for the screen to look them up.
    pictures[path] = std::make_shared<engine::Sprite>(id++, 8, 8);
    database->Add(path, pictures[path]);
  }
  struct Case {
    const char* name;
    float bonus, allCards;
    const char *title, *content;
  };
  const Case cases[] = {
      {"bonus selection", 100.0f, 0.0f, CardViewTemplates::TOAST_BONUS_TITLE_SPRITE,
       CardViewTemplates::TOAST_BONUS_CONTENT_SPRITE},
      {"all cards", 0.0f, 100.0f, CardViewTemplates::TOAST_ALL_CARDS_TITLE_SPRITE,
       CardViewTemplates::TOAST_ALL_CARDS_CONTENT_SPRITE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartStage(2002);
    EliteRow(c.bonus, c.allCards, 0);
    EliteKill();
    CardSelectionUI* screen = OpenPick();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(TapCard(screen, 3));
    ASSERT_TRUE(RunUntil([&] { return screen->ToastService()->IsShowing(); }, 120));
    // Gives null for an image whose object is inactive, so a correct sprite on a hidden image does
    // not count as shown.
    auto shown = [](const engine::Ref<engine::Image>& image) -> const engine::Sprite* {
      return image->gameObject()->activeSelf() ? image->sprite().get() : nullptr;
    };
    EXPECT_EQ(shown(screen->_toastTitleBackground), pictures[c.title].get());
    EXPECT_EQ(shown(screen->_toastContentBackground), pictures[c.content].get());
    // The bonus leaves the screen waiting for a second card, so without this tap it would not
    // close. With all cards taken there is nothing left to choose and it closes unaided.
    if (c.bonus > 0.0f) {
      ASSERT_TRUE(RunUntil([&] { return !screen->IsTouchBlocked(); }, 60));
      ASSERT_TRUE(TapCard(screen, 4));
    }
    ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 300));
    RunFor(0.5f);
  }
}

TEST_F(CardScreenPickTest, TheJackpotFollowsTheSeededRollAndTakesEveryRemainingCard) {
  // With chances of 50 the seeded draw decides; the jackpot is rolled first.
  EliteRow(0.0f, 50.0f, 0);
  // A generator with the same seed repeats the same draws, so this one foretells the first roll: a
  // draw of 49.9 means a jackpot, a draw of 50 does not. The expectations below follow the result
  // and hold either way.
  engine::Random probe{11};
  const bool jackpot = probe.Range(0.0f, 100.0f) < 50.0f;
  auto review = std::make_shared<StoreReviewManager>();
  registry->Register(std::static_pointer_cast<IBaseManager>(review));
  EliteKill();
  CardSelectionUI* screen = OpenPick();
  ASSERT_NE(screen, nullptr);
  engine::Random seeded{11};
  // Set only after the pick is open, so that the roll on the tap is the generator's first draw,
  // the one the probe made. The service gets a pointer, so the generator has to outlive the draws.
  screen->EliteService()->SetRandom(&seeded);
  const int32_t before = cards->GetUnitSelectionCount(EUnitType::Archon);
  ASSERT_TRUE(TapCard(screen, 3));
  ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 300));
  EXPECT_EQ(screen->EliteService()->AllCardsTriggered(), jackpot);
  EXPECT_EQ(review->IsJackpot(), jackpot) << "the store-review prompt hears of the jackpot";
  // The jackpot takes all three cards (each chosen among the field heroes' cards); else one.
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon) - before, jackpot ? 3 : 1);
}

TEST_F(CardScreenPickTest, AdPicksAreOfferedWhileTheStageAllowsThemAndTheClaimEndsTheOffer) {
  EliteRow(0.0f, 0.0f, 1);
  EliteKill();
  CardSelectionUI* screen = OpenPick();
  ASSERT_NE(screen, nullptr);
  const int32_t before = cards->GetUnitSelectionCount(EUnitType::Archon);
  ASSERT_TRUE(TapCard(screen, 5));
  // The claim panel appearing marks the start of the ad offer. From then on the two cards not
  // taken carry ad buttons, while the card already picked has none.
  ASSERT_TRUE(RunUntil([&] { return screen->_claimButtonPanel->activeSelf(); }, 180));
  EXPECT_TRUE(View(screen, 3)->IsAdButtonActive());
  EXPECT_TRUE(View(screen, 4)->IsAdButtonActive());
  EXPECT_FALSE(View(screen, 5)->IsAdButtonActive());
  EXPECT_EQ(Screen(), screen);
  ASSERT_TRUE(TapButton(screen->_claimButton.Get()));
  ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 120));
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon) - before, 1);  // no further card
}

TEST_F(CardScreenPickTest, WithoutAdPicksLeftTheOfferClosesAfterTheFlight) {
  EliteRow(0.0f, 0.0f, 0);
  EliteKill();
  CardSelectionUI* screen = OpenPick();
  ASSERT_NE(screen, nullptr);
  const int32_t before = cards->GetUnitSelectionCount(EUnitType::Archon);
  ASSERT_TRUE(TapCard(screen, 3));
  bool offered = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The flag latches at each check, before the closing is tested. A button that showed
        // briefly during the flight would be gone by the end, and looking only then would miss it.
        offered = offered || View(screen, 4)->IsAdButtonActive() || screen->_claimButtonPanel->activeSelf();
        return Screen() == nullptr;
      },
      240));
  EXPECT_FALSE(offered);
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon) - before, 1);
}

TEST_F(CardScreenPickTest, TheCountdownShowsFiveToOneAndATapBringsTheTitleBack) {
  LevelUp(2);
  CardSelectionUI* screen = OpenPick();
  ASSERT_NE(screen, nullptr);
  screen->StartAutoSelectTimer();
  std::vector<std::string> titles;
  // Reads the title at 0, 1, 2, 3 and 4 seconds. The last wait is cut to half a second, so the tap
  // below comes at about 4.5 seconds, before the countdown picks a card itself.
  for (int32_t second = 0; second < 5; ++second) {
    titles.push_back(screen->_titleText->text());
    RunFor(second < 4 ? 1.0f : 0.5f);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  ASSERT_TRUE(TapCard(screen, 0));  // before the countdown ends
  EXPECT_EQ(screen->_titleText->text(), "Level Up") << "the pick's own title, in every language";
  EXPECT_FALSE(screen->IsAutoSelectRunning());
  ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 180));
  EXPECT_EQ(AcquiredCount(), 1);
}

TEST_F(CardScreenPickTest, ARunOutCountdownPicksAndEntersFastProgressOnlyInARaceTowerBattle) {
  auto* tower = engine::GameObject::Create("RaceTowerManager")->AddComponent<RaceTowerManager>();
  registry->Register(static_cast<IBaseManager*>(tower));
  const int32_t before = cards->GetUnitSelectionCount(EUnitType::Archon);
  LevelUp(2);
  CardSelectionUI* screen = OpenPick();
  ASSERT_NE(screen, nullptr);
  screen->StartAutoSelectTimer();
  // The limit has to cover the five-second countdown as well as the flight and the closing that
  // follow it.
  ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 60 * 8));
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon), before + 1);  // the automatic pick
  EXPECT_FALSE(tower->IsFastAutoProgress);    // a standard battle never enters it

  scenes->CurrentGameMode = GameModeType::RaceTower;
  tower->SetAutoSelectEnabled(true);  // the selected race's switch, read in a race-tower battle
  LevelUp(3);
  // Nothing starts the timer by hand this time: in a race-tower battle with the switch on, the
  // screen starts its own countdown.
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr && Screen()->IsAutoSelectRunning(); }, 120));
  ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 60 * 8));
  EXPECT_TRUE(tower->IsFastAutoProgress);
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon), before + 2);
  tower->SetAutoSelectEnabled(false);
}

TEST_F(CardScreenPickTest, AShowAfterAForcedCompletionStartsTheNewPick) {
  LevelUp(2);
  CardSelectionUI* screen = OpenPick();
  ASSERT_NE(screen, nullptr);
  // The effects are checked without running a frame, so the forced end must clear the pick, hide
  // the panel and restore the speed before it returns. It applies no card, which is why the test
  // ends with just one acquired.
  screen->ForceHide();
  EXPECT_FALSE(screen->IsSelectionActive());
  EXPECT_FALSE(screen->_cardSelectionPanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  LevelUp(3);  // the queue force-hides the idle screen and shows it again with the next offer
  ASSERT_TRUE(RunUntil([&] { return screen->IsSelectionActive(); }, 60 * 6));
  EXPECT_TRUE(screen->_cardSelectionPanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_NE(OpenPick(), nullptr);
  ASSERT_TRUE(TapCard(screen, 2));
  ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 180));
  EXPECT_EQ(AcquiredCount(), 1);
}

TEST_F(CardScreenPickTest, ClosingLeavesATimeScaleAloneThatIsNoLongerZero) {
  LevelUp(2);
  CardSelectionUI* screen = OpenPick();
  ASSERT_NE(screen, nullptr);
  // The value 2.0 is neither the paused 0 nor the saved 1.0, so the final check can tell a speed
  // left alone from one that was restored.
  engine::Time::SetTimeScale(2.0f);  // something else restarted the battle's time meanwhile
  ASSERT_TRUE(TapCard(screen, 0));
  ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 180));
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
}

TEST_F(CardScreenPickTest, TheStartBoostNotedOnOpeningResumesOnClosingElseThePlayersSpeed) {
  engine::Templates::Register("UI/TestHud", [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<TestHud>();
  });
  for (bool boosting : {true, false}) {
    SCOPED_TRACE(boosting);
    auto* hud = dynamic_cast<TestHud*>(ui().Show(typeid(TestHud)));
    ASSERT_NE(hud, nullptr);
    // Set before the level-up, because the screen asks the HUD about the boost while opening and
    // acts on that answer when it closes.
    hud->boosting = boosting;
    hud->resumes.clear();
    LevelUp(boosting ? 2 : 3);
    CardSelectionUI* screen = OpenPick();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->WasInitialBoostActive(), boosting);
    ASSERT_TRUE(TapCard(screen, 0));
    ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 180));
    // Without a boost the list must stay empty: the screen may not even call the HUD with false.
    // The speed then comes from UserSelectedSpeed, 1.5, and not from the saved 1.0.
    EXPECT_EQ(hud->resumes, boosting ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_EQ(engine::Time::timeScale(), boosting ? 4.0f : 1.5f);
    RunFor(0.5f);
  }
}

TEST_F(CardScreenPickTest, ARefreshDrawsANewOfferAndADrawThatKeptTheOldOneIsSpentAllTheSame) {
  for (const bool emptyPool : {false, true}) {
    SCOPED_TRACE(emptyPool ? "nothing to draw from" : "a new offer");
    StartStage(2002);  // a new battle: its own refresh
    LevelUp(2);
    CardSelectionUI* screen = OpenPick();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(cards->GetRemainingRefreshCount(), 1);
    ASSERT_TRUE(screen->_refreshButtonPanel->activeSelf());
    const std::vector<int32_t> before = Ids(*cards->CurrentChoices);
    auto kept = cards->_allCardData;
    if (emptyPool) cards->_allCardData.clear();  // the old offer stays
    screen->RefreshService()->OnRefreshButtonClicked();
    // The pool is put back right after the handler returns, so the draw has to happen within that
    // call. A draw put off to a later frame would find the full pool again.
    cards->_allCardData = kept;
    EXPECT_EQ(HasLog(engine::LogLevel::Error, "사용 가능한 카드가 없어 새로고침할 수 없습니다."), emptyPool);
    // Only the empty pool has a definite result to compare. A real draw of three from five cards
    // can happen to give the same three again, so a changed offer is not demanded.
    if (emptyPool) {
      EXPECT_EQ(Ids(*cards->CurrentChoices), before);
    }
    EXPECT_EQ(cards->GetRemainingRefreshCount(), 0);
    EXPECT_FALSE(screen->_refreshButtonPanel->activeSelf());  // the last refresh hides the button
    ASSERT_NE(OpenPick(), nullptr);
    const int32_t picked = View(screen, 0)->GetCardData()->cardID;
    EXPECT_EQ(picked, (*cards->CurrentChoices)[0]->cardID);
    ASSERT_TRUE(TapCard(screen, 0));
    ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 180));
    EXPECT_TRUE(cards->IsCardAcquired(picked));
    // Keeps the log entries of one round from answering the log check of the next.
    ClearLogs();
    RunFor(0.5f);
  }
}

// An elite entrance that fails half-way.
class FailingEliteEntrance : public CardSelectionAnimationService {
 public:
  using CardSelectionAnimationService::CardSelectionAnimationService;
  // Waits a frame before throwing, so the failure comes while the screen is already in its
  // animating state and not at the very start of the call. The clean-up of that state is what the
  // test is after.
  engine::Task<> PlayEliteCardEntranceAnimation(int32_t, int32_t) override {
    co_await engine::NextFrame();
    throw std::runtime_error("entrance broke");
  }
};

TEST_F(CardScreenPickTest, AFailedEliteEntranceIsLoggedAndLeavesTheScreenNeitherAnimatingNorBlocked) {
  EliteRow(0.0f, 0.0f, 0);
  // The screen is created on first use; a stand-in opening creates it before the elite offer.
  ui().Show<CardSelectionUI>();
  CardSelectionUI* screen = Screen();
  ASSERT_NE(screen, nullptr);
  // The replacement is built on the screen's own parts and put in before the elite kill, since the
  // entrance starts with the pick.
  screen->UseAnimationService(std::make_shared<FailingEliteEntrance>(
      screen->_mainCanvasGroup, screen->_titleText, screen->_titleContainer, screen->_unitSlotsContainer,
      screen->_cardChoiceUIs, 0.1f, nullptr));
  EliteKill();
  ASSERT_TRUE(RunUntil([&] { return screen->IsEliteSelection(); }, 120));
  ASSERT_TRUE(RunUntil([&] { return HasLog(engine::LogLevel::Error, "정예/보스 애니메이션 중 오류 발생: entrance broke"); }, 120));
  EXPECT_FALSE(screen->IsAnimationInProgress());  // the card queue can replace the screen again
  EXPECT_FALSE(screen->IsTouchBlocked());
  // The task is left to run by itself; the wait below watches for the closed screen instead.
  screen->OnCardChoiceSelected(3, false).Forget();  // the pick still goes on
  ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 240));
}

// The command line's autoplay takes each kind of pick through taps, one a second of unscaled
// time after the screen takes touches: two horde cards, then their claim (the horde mode set
// before any pick, as in a horde battle); a normal card; an elite card, then the
// claim that ends its ad offer; and a normal pick after it.
TEST_F(CardScreenPickTest, TheAutoplayTakesEachKindOfPickThroughTapsASecondApart) {
  Spawn(EUnitType::Turret);
  auto rows = cards->_allCardData;
  for (int32_t id : {21, 22, 23}) rows.push_back(Card(id, ECardType::Common, EUnitType::Turret));
  UseCards(rows);
  AutoPlayer autoplay(7);
  engine::CancellationTokenSource stop;
  // One run serves all four picks. The task is kept in a local so that it stays alive between
  // them, and it is stopped at the end through the token.
  engine::Task<> run = autoplay.RunAsync(stop.Token());
  struct Case {
    const char* pick;
    int32_t taps;
    int32_t acquired;
  };
  // The horde pick needs two cards and a claim, so three taps bring two cards. The elite pick
  // needs a card and a claim, so two taps bring one. A normal pick is one tap for one card.
  const Case cases[] = {{"horde", 3, 2}, {"normal", 1, 1}, {"elite", 2, 1}, {"normal", 1, 1}};
  int32_t level = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pick);
    const std::string pick = c.pick;
    scenes->CurrentGameMode = pick == "horde" ? GameModeType::Horde : GameModeType::Standard;
    if (pick == "elite") {
      // The single ad pick is what makes the claim button appear. With none allowed the screen
      // would close after the first tap, and the expected second tap would never come.
      EliteRow(0.0f, 0.0f, 1);
      EliteKill();
    } else {
      // Only level-up picks use up a level, so the horde and the two normal picks get levels 2, 3
      // and 4, and the elite pick between them leaves the number alone.
      LevelUp(level++);
    }
    const int32_t tapsBefore = autoplay.TapsMade();
    const int32_t acquiredBefore = AcquiredCount();
    CardSelectionUI* screen = OpenPick();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsAwaitingPlayer());
    EXPECT_FALSE(screen->PlayerChoices().empty());
    RunFor(0.9f);
    EXPECT_EQ(autoplay.TapsMade(), tapsBefore) << "no tap before a second";
    ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 60 * 10));
    EXPECT_EQ(autoplay.TapsMade() - tapsBefore, c.taps);
    // Counted as a difference, because cards from the earlier picks stay acquired within the same
    // stage.
    EXPECT_EQ(AcquiredCount() - acquiredBefore, c.acquired);
    EXPECT_FALSE(screen->IsAwaitingPlayer());
    EXPECT_TRUE(screen->PlayerChoices().empty());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    RunFor(0.5f);
  }
  stop.Cancel();
  // Gives the cancelled run frames in which to notice the token and finish, before the player and
  // the token source it uses are destroyed at the end of the test.
  RunFrames(2);
}

}  // namespace
}  // namespace game::cardtest
