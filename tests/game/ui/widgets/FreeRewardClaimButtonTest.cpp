// The free reward button through the event system: an unbound button, a daily reward claimed once
// and claimable again after the day change and a new showing, the first-purchase benefit before
// any purchase, and a button without the manager.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/packages/FreeRewardManager.h"
#include "game/ui/widgets/buttons/FreeRewardClaimButton.h"
#include "game/ui/widgets/WidgetTestFixture.h"

namespace {

using game::EFreeRewardId;

class FreeRewardClaimButtonTest : public test_ui::WidgetTest {
 protected:
  void SetUp() override {
    // The row has to be added before the base SetUp, which brings up the managers. Without it the
    // lookup below gives null and the catalogue is skipped.
    if (withManager) extraRows = {{"FreeRewardManager", 299, "Lobby", false, false, false}};
    WidgetTest::SetUp();
    if (auto* rewards = game::FindRootManager<game::FreeRewardManager>()) {
      auto catalogue = std::make_shared<game::FreeRewardSO>();
      // The first reward keeps the default rule, the daily one resets. Their grants differ, 100
      // against 10 gems, so a change in the balance also tells which of them was paid.
      game::FreeRewardDefinition first;
      first.rewardId = EFreeRewardId::FirstPurchaseBenefit;
      first.grants = {{game::ECurrencyType::Gem, 100}};
      game::FreeRewardDefinition daily;
      daily.rewardId = EFreeRewardId::ShopDailyDailyFreeGem;
      daily.rule = game::EFreeRewardRule::DailyReset;
      daily.grants = {{game::ECurrencyType::Gem, 10}};
      catalogue->rewards = {first, daily};
      rewards->SetCatalogue(catalogue);
    }
  }

  // A button bound to `id` (None leaves it unbound) on the UI canvas, with its cover.
  game::FreeRewardClaimButton* MakeButton(EFreeRewardId id) {
    engine::GameObject* go = engine::CreateUIObject("FreeRewardButton", Canvas(game::eUIPosition::UI));
    // Kept off until id, cover and both listeners are in place, then switched on and given one
    // frame, so the first refresh already sees the bound reward.
    go->SetActive(false);
    // Taps are aimed at the centre of this element through the event system, so it needs an area
    // and a graphic to be hit.
    go->GetComponent<engine::RectTransform>()->SetSizeDelta({300.0f, 120.0f});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    engine::GameObject* overlay = engine::CreateUIObject("Overlay", go->transform());
    overlay->SetActive(false);
    auto* button = go->AddComponent<game::FreeRewardClaimButton>();
    button->_rewardId = id;
    button->_overlay = overlay;
    // The handlers write to the fixture, so the counts add up over all buttons made in one test.
    button->OnClaimSucceeded.Add([this] { ++succeeded; });
    button->OnClaimFailed.Add([this](const std::string& message) { failures.push_back(message); });
    go->SetActive(true);
    RunFrame();
    return button;
  }
  // Tells whether some element took the tap, not whether the claim went through; that shows in
  // succeeded and failures. The two frames give the claim time to finish.
  bool Tap(game::FreeRewardClaimButton* button) {
    const bool taken =
        engine::EventSystem::Current().Tap(engine::EventSystem::ElementCenter(button->gameObject())) != nullptr;
    RunFrames(2);
    return taken;
  }
  static bool Covered(game::FreeRewardClaimButton* button) { return button->_overlay->activeSelf(); }
  // MakeButton never assigns _button, so this relies on the widget having picked up the Button on
  // its own object.
  static bool Interactable(game::FreeRewardClaimButton* button) { return button->_button->interactable(); }

  // Read once in SetUp, so changing it later has no effect.
  bool withManager = true;
  int32_t succeeded = 0;
  std::vector<std::string> failures;
};

TEST_F(FreeRewardClaimButtonTest, AnUnboundButtonNeverChangesItsCoverAndFailsATap) {
  game::FreeRewardClaimButton* button = MakeButton(EFreeRewardId::None);
  EXPECT_FALSE(Covered(button));
  // An explicit refresh has to leave the cover alone as well when no reward is bound.
  button->RefreshOverlayByCurrentState();
  EXPECT_FALSE(Covered(button));
  ASSERT_TRUE(Tap(button));
  EXPECT_EQ(failures, std::vector<std::string>{"Invalid reward id"});
  // A failed claim covers and disables the button just as a successful one does.
  EXPECT_TRUE(Covered(button));
  EXPECT_FALSE(Interactable(button));
}

TEST_F(FreeRewardClaimButtonTest, ADailyRewardIsClaimedOnceAndOpensAgainAfterTheDayChangeAndANewShowing) {
  game::FreeRewardClaimButton* button = MakeButton(EFreeRewardId::ShopDailyDailyFreeGem);
  EXPECT_FALSE(Covered(button));
  EXPECT_TRUE(Interactable(button));
  // The balance is taken before the tap, so the check is on the 10 gems gained and not on what the
  // account starts with.
  const int32_t gems = currencies().GetCurrency(game::ECurrencyType::Gem);
  ASSERT_TRUE(Tap(button));
  EXPECT_EQ(succeeded, 1);
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(currencies().GetCurrency(game::ECurrencyType::Gem), gems + 10);
  EXPECT_TRUE(Covered(button)) << "a claimed reward leaves the cover shown";
  EXPECT_FALSE(Interactable(button));

  // The reset alone shows nothing: the button has no timer.
  game::FindRootManager<game::FreeRewardManager>()->HandleDayChanged(engine::DateTime::MinValue());
  RunFrames(2);
  EXPECT_TRUE(Covered(button));
  // Switching the object off and on is the new showing. No frame is run before the checks, so the
  // refresh has to happen during activation.
  button->gameObject()->SetActive(false);
  button->gameObject()->SetActive(true);
  EXPECT_FALSE(Covered(button));
  EXPECT_TRUE(Interactable(button));
}

TEST_F(FreeRewardClaimButtonTest, TheFirstPurchaseBenefitBeforeAnyPurchaseFailsWithTheManagersMessageAndIsCovered) {
  game::FreeRewardClaimButton* button = MakeButton(EFreeRewardId::None);
  // Binds the reward after the button is already active, the other way to give it an id besides
  // setting the field before activation.
  button->SetRewardId(EFreeRewardId::FirstPurchaseBenefit);
  EXPECT_FALSE(Covered(button)) << "unclaimed: the button takes a tap";
  const int32_t gems = currencies().GetCurrency(game::ECurrencyType::Gem);
  ASSERT_TRUE(Tap(button));
  ASSERT_EQ(failures.size(), 1u);
  // Compared word for word, so rewording the manager's message breaks this test.
  EXPECT_EQ(failures[0], "최초 결제 이력이 없습니다.");
  EXPECT_EQ(succeeded, 0);
  EXPECT_TRUE(Covered(button));
  EXPECT_FALSE(Interactable(button));
  EXPECT_EQ(currencies().GetCurrency(game::ECurrencyType::Gem), gems);
}

class FreeRewardButtonWithoutManagerTest : public FreeRewardClaimButtonTest {
 protected:
  void SetUp() override {
    // Must be cleared before the base SetUp, which reads it to decide whether the manager gets a
    // row.
    withManager = false;
    FreeRewardClaimButtonTest::SetUp();
  }
};

TEST_F(FreeRewardButtonWithoutManagerTest, ATapFailsWithTheMissingManager) {
  // The id is a valid one, so the failure can only come from the missing manager and not from an
  // unbound button.
  game::FreeRewardClaimButton* button = MakeButton(EFreeRewardId::ShopDailyDailyFreeGem);
  EXPECT_FALSE(Covered(button)) << "no manager: the refresh leaves the button as laid out";
  ASSERT_TRUE(Tap(button));
  EXPECT_EQ(failures, std::vector<std::string>{"FreeRewardManager not found"});
  EXPECT_TRUE(Covered(button));
}

}  // namespace
