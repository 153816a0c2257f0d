// The card view against the card system of a running battle: a face-down elite card whose card
// the card manager chooses when it is turned, and the rewarded-ad pick ("bossreward") with and
// without an ad manager, refused or failed ads and the stage's ad allowance.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/CardTestSupport.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/battle/cards/ui/CardChoiceUI.h"
#include "game/battle/cards/ui/CardViewTemplates.h"

namespace game {
namespace {

class ScriptedAds : public IRewardedAdManager {
 public:
  std::vector<std::string> placements;
  std::function<void()> complete;
  std::function<void()> fail;
  void ShowRewardedAd(const std::string& placement, std::function<void()> onAdComplete,
                      std::function<void()> onAdFailed) override {
    placements.push_back(placement);
    complete = std::move(onAdComplete);
    fail = std::move(onAdFailed);
  }
};

class CardChoiceBattleTest : public cardtest::CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    UseCards({cardtest::Card(301, ECardType::Common, EUnitType::Turret)});
    Spawn(EUnitType::Turret);
    auto row = std::make_shared<EliteRewardDataSO>();
    row->isActive = true;
    row->minLevel = 1;
    row->maxLevel = 99;
    row->adSelectionPerStage = 1;
    cards->_eliteRewardData = {row};
    view = NewView();
    clock().SetTimeScale(0.0f);
  }
  // A card view started in the battle as it stands now (the ad manager it finds is taken at start).
  CardChoiceUI* NewView() {
    engine::GameObject* go = engine::GameObject::Create("EliteCard");
    CardChoiceUI* built = CardViewTemplates::BuildCardChoice(*go);
    built->OnCardSelected.Add([this](bool isAd) { picks.push_back(isAd); });
    RunFrames(3);
    return built;
  }
  void TearDown() override {
    pellum::MainInstaller::Clean<IRewardedAdManager>();
    CardTest::TearDown();
  }
  void TapAd() { view->_adButton->onClick.Invoke(); }

  CardChoiceUI* view = nullptr;
  std::vector<bool> picks;
};

TEST_F(CardChoiceBattleTest, AFaceDownEliteCardIsChosenByTheCardManagerWhenTurned) {
  view->SetFlippedState(nullptr, 3);
  engine::Task<CardChoiceUI::CardPtr> reveal = view->RevealCardAsync();
  ASSERT_TRUE(RunUntil([&] { return reveal.IsCompleted(); }, 60));
  ASSERT_NE(reveal.GetResult(), nullptr);
  EXPECT_EQ(reveal.GetResult()->cardID, 301);
  EXPECT_EQ(view->GetCardData(), reveal.GetResult());
  EXPECT_TRUE(view->IsRevealed());

  // No card left for the heroes on the field: logged, the view stays face down and shaking.
  UseCards({});
  ClearLogs();
  view->SetFlippedState(nullptr, 4);
  reveal = view->RevealCardAsync();
  ASSERT_TRUE(reveal.IsCompleted());
  EXPECT_EQ(reveal.GetResult(), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "동적 카드 결정 실패"));
  EXPECT_TRUE(view->IsFlipped());
  EXPECT_TRUE(view->IsShaking());
}

TEST_F(CardChoiceBattleTest, WithoutAnAdManagerTheAdPickCompletesAtOnceUntilTheStagesAllowanceIsUsed) {
  view->SetFlippedState(nullptr, 3);
  view->ShowAdButton();
  TapAd();
  EXPECT_EQ(picks, std::vector<bool>{true});
  EXPECT_FALSE(view->IsAdButtonActive());
  EXPECT_EQ(cards->_currentStageAdUsageCount, 1);

  // The allowance is used: the button hides and nothing is raised.
  view->ShowAdButton();
  TapAd();
  EXPECT_EQ(picks.size(), 1u);
  EXPECT_FALSE(view->IsAdButtonActive());
}

TEST_F(CardChoiceBattleTest, TheBossrewardAdGrantsThePickOnceAndAFailureOnlyEndsTheWait) {
  ScriptedAds ads;
  pellum::MainInstaller::Bind<IRewardedAdManager>(&ads);
  // The view started before the ad manager came asks none: the pick is granted at once.
  view->SetFlippedState(nullptr, 3);
  view->ShowAdButton();
  TapAd();
  EXPECT_TRUE(ads.placements.empty());
  EXPECT_EQ(picks, std::vector<bool>{true});
  picks.clear();
  cards->_currentStageAdUsageCount = 0;
  engine::Object::DestroyImmediate(view->gameObject());
  view = NewView();
  view->SetFlippedState(nullptr, 3);
  view->ShowAdButton();
  TapAd();
  EXPECT_EQ(ads.placements, std::vector<std::string>{"bossreward"});
  EXPECT_TRUE(view->IsProcessingAd());
  TapAd();
  EXPECT_EQ(ads.placements.size(), 1u) << "one ad at a time";
  ads.fail();
  EXPECT_FALSE(view->IsProcessingAd());
  EXPECT_TRUE(view->IsAdButtonActive());
  EXPECT_TRUE(picks.empty());

  TapAd();
  ASSERT_EQ(ads.placements.size(), 2u);
  // The allowance went elsewhere while the ad was on screen: the button hides, nothing is raised.
  ++cards->_currentStageAdUsageCount;
  ads.complete();
  EXPECT_TRUE(picks.empty());
  EXPECT_FALSE(view->IsAdButtonActive());
  EXPECT_FALSE(view->IsProcessingAd());

  --cards->_currentStageAdUsageCount;
  view->ShowAdButton();
  TapAd();
  ads.complete();
  EXPECT_EQ(picks, std::vector<bool>{true});
  EXPECT_EQ(cards->_currentStageAdUsageCount, 1);

  // An ad that ends after its view is gone touches nothing.
  view->ShowAdButton();
  cards->_currentStageAdUsageCount = 0;
  TapAd();
  engine::Object::DestroyImmediate(view->gameObject());
  ads.complete();
  EXPECT_EQ(picks.size(), 1u);
  EXPECT_EQ(cards->_currentStageAdUsageCount, 0);
}

}  // namespace
}  // namespace game
