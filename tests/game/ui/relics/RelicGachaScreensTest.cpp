// The relic gacha screen and its draw popup on the shipped relic tables: the prices by the
// tickets held, the pity gauge, the guarantee and pickup texts, and the draw popup's effects by
// the best grade and the summed rewards it hands to the reward popup.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/relics/RelicGachaService.h"
#include "game/meta/relics/RelicManager.h"
#include "game/meta/relics/ui/RelicGachaMainUI.h"
#include "game/meta/relics/ui/RelicGachaPopup.h"
#include "game/meta/relics/ui/RelicScreenTemplates.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/buttons/DisabledButtonFace.h"
#include "game/ui/upgrades/UpgradeScreenFixture.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "support/UiFindings.h"
#include "support/LoneFigures.h"
#include "support/FramedPanel.h"

namespace relic_gacha_screens_test {

using game::ECurrencyType;
using game::ERelicGrade;

class RelicGachaScreens : public test_ui::UpgradeScreenTest {
 protected:
  void SetUp() override {
    UpgradeScreenTest::SetUp();
    game::RelicScreenTemplates::RegisterAll();
    relics = Own<game::RelicManager>();
    ASSERT_TRUE(Init(*relics));
    ASSERT_NE(relics->GachaService(), nullptr);
    service = relics->GachaService();
    // Inside the shipped rotation's window.
    service->SetNowOverride(1800000000);
  }
  void TearDown() override {
    ui().Hide<game::RelicGachaMainUI>();
    RunFrames(2);
    UpgradeScreenTest::TearDown();
  }
  game::RelicGachaMainUI* Open() {
    auto* screen = ui().Show<game::RelicGachaMainUI>();
    RunFrames(2);
    return screen;
  }
  game::RelicManager* relics = nullptr;
  game::RelicGachaService* service = nullptr;
};

TEST_F(RelicGachaScreens, CostsFollowTheTicketsHeldAndChangeWithThem) {
  game::RelicGachaMainUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  const std::string price = std::to_string(service->TicketGemPrice());
  const std::string tenPrice = std::to_string(10 * service->TicketGemPrice());
  for (const auto& [tickets, single, ten] : {std::tuple{0, price, tenPrice}, std::tuple{1, std::string("1"), tenPrice},
                                              std::tuple{9, std::string("1"), tenPrice},
                                              std::tuple{10, std::string("1"), std::string("10")}}) {
    wallet->SetCurrency(ECurrencyType::Relic_Gacha_ticket, tickets);
    screen->RefreshAll();
    EXPECT_EQ(screen->_singleCostText.Get()->text(), single) << tickets << " tickets";
    EXPECT_EQ(screen->_tenCostText.Get()->text(), ten) << tickets << " tickets";
  }
  // A ticket change while the screen is open shows at once.
  wallet->ModifyCurrency(ECurrencyType::Relic_Gacha_ticket, -10, false, false, "test");
  RunFrames(1);
  EXPECT_EQ(screen->_singleCostText.Get()->text(), price);
  EXPECT_EQ(screen->_singleLabelText.Get()->text(), game::LocalizationManager::GetLocalizedTextFormat("gacha_draw_count_format", {1}));
}

TEST_F(RelicGachaScreens, APityCountAboveTheMaximumFillsTheGaugeAndReadiesTheClaim) {
  game::RelicGachaSaveData record;
  record.pityCount = 57;
  record.legendaryGuaranteeSinceLastCount = 3;
  service->SetSaveData(record);
  game::RelicGachaMainUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(service->GetPityMaxCount(), 50);
  EXPECT_FLOAT_EQ(screen->_pitySlider.Get()->value(), 50.0f);
  EXPECT_FLOAT_EQ(screen->_pitySlider.Get()->maxValue(), 50.0f);
  EXPECT_EQ(screen->_pityProgressText.Get()->text(), "57/50");
  EXPECT_TRUE(screen->_pityRewardAnimator.Get()->GetBool("isPityReady"));
  // Mend: the gauge's figure stood with no word to say what it counts; its caption heads it.
  for (const std::string& line : support::UiFindingsOf(screen->gameObject(), engine::UiFindingKind::LoneFigure)) ADD_FAILURE() << line;
  EXPECT_EQ(screen->_legendaryGuaranteeText.Get()->text(),
            game::LocalizationManager::GetLocalizedTextFormat("relic_gacha_legendary_guarantee", {7}));
  // The shipped rotation is active: its pickup item and the time left in it.
  EXPECT_EQ(screen->PickupItems().size(), 1u);
  EXPECT_NE(screen->_remainingTimeText.Get()->text(), "--:--:--");
  service->SetNowOverride(1900000000);
  RunFrames(70);
  EXPECT_EQ(screen->_remainingTimeText.Get()->text(), "--:--:--");
  EXPECT_EQ(screen->PickupItems().size(), 1u) << "pickup items are built at opening only";
}

// The pity count reads under its caption, the draw prices after their gem: no figure of the
// screen stands alone.
TEST_F(RelicGachaScreens, EveryFigureOfTheScreenHasItsCaption) {
  game::RelicGachaMainUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->_pityProgressText.Get()->text(), "0/50");
  EXPECT_EQ(support::LoneFigures("RelicGachaMainUI"), "");
}

// With no rotation running the pickup area is hidden, and the pity claim's face is the slate of a
// button not pressable yet until the gauge is full, when it takes its own colour back.
TEST_F(RelicGachaScreens, WithoutARotationThePickupHidesAndTheClaimLightsOnlyWhenFull) {
  service->SetNowOverride(1900000000);  // past the shipped rotation
  game::RelicGachaMainUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->PickupItems().empty());
  EXPECT_FALSE(screen->_pickupRoot.Get()->activeSelf());
  const engine::Graphic* face = screen->_pityClaimButton.Get()->targetGraphic();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->color(), game::DisabledButtonFace::FACE_COLOR) << "0/50: nothing to claim";
  ui().Hide<game::RelicGachaMainUI>();
  RunFrames(2);

  game::RelicGachaSaveData full;
  full.pityCount = 50;
  service->SetSaveData(full);
  service->SetNowOverride(1800000000);  // inside the rotation again
  screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->_pickupRoot.Get()->activeSelf());
  EXPECT_NE(screen->_pityClaimButton.Get()->targetGraphic()->color(), game::DisabledButtonFace::FACE_COLOR);
}

TEST_F(RelicGachaScreens, TheDrawPopupPlaysTheBestGradeAndHandsOnSummedRewards) {
  const std::vector<game::RelicGachaResult> results{{ECurrencyType::RelicEpic_piece1001, 5, ERelicGrade::Rare, false},
                                                    {ECurrencyType::RelicLegend_piece1001, 1, ERelicGrade::Legendary, false},
                                                    {ECurrencyType::RelicEpic_piece1001, 5, ERelicGrade::Epic, false}};
  auto* popup = ui().Show<game::RelicGachaPopup>({results});
  RunFrames(1);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->HighestGrade(), ERelicGrade::Legendary);
  EXPECT_TRUE(popup->StartEffect(ERelicGrade::Legendary)->activeSelf());
  EXPECT_FALSE(popup->StartEffect(ERelicGrade::Rare)->activeSelf());
  popup->OnGradeReveal();
  EXPECT_FALSE(popup->StartEffect(ERelicGrade::Legendary)->activeSelf());
  EXPECT_TRUE(popup->RevealEffect(ERelicGrade::Legendary)->activeSelf());
  popup->OnAnimationComplete();
  RunFrames(3);
  auto* reward = dynamic_cast<game::RewardClaimPopupUI*>(ui().IsOpened<game::RewardClaimPopupUI>());
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->Rewards().size(), 2u);
  EXPECT_EQ(reward->PopupTitle(), game::LocalizationManager::GetLocalizedText("congratulations"));
  EXPECT_EQ(ui().IsOpened<game::RelicGachaPopup>(), nullptr);

  // Rare only: the Rare effects; a popup closed before its end shows no reward popup.
  ui().Hide<game::RewardClaimPopupUI>();
  RunFrames(3);
  auto* second = ui().Show<game::RelicGachaPopup>({std::vector<game::RelicGachaResult>{results[0]}});
  RunFrames(1);
  EXPECT_TRUE(second->StartEffect(ERelicGrade::Rare)->activeSelf());
  EXPECT_FALSE(second->StartEffect(ERelicGrade::Legendary)->activeSelf());
  ui().Hide(second);
  RunFrames(200);
  EXPECT_EQ(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);

  // No results: hidden at once.
  ui().Show<game::RelicGachaPopup>({std::vector<game::RelicGachaResult>{}});
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<game::RelicGachaPopup>(), nullptr);
}

// Mend: the screen stood as a flat box straight on the lit lobby, and no rotation of the shipped
// table ran before December 2026, so the pickup area stood empty for the seasons before it.
TEST_F(RelicGachaScreens, TheScreenStandsFramedOverAVeilWithAPickupInEverySeason) {
  for (const int64_t now : {int64_t{1737093600} /* 2025-01-17 */, int64_t{1780000000} /* 2026-05 */, int64_t{1800000000}}) {
    SCOPED_TRACE(now);
    service->SetNowOverride(now);
    game::RelicGachaMainUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->PickupItems().size(), 1u);
    EXPECT_TRUE(screen->_pickupRoot.Get()->activeSelf());
    ui().Hide<game::RelicGachaMainUI>();
    RunFrames(2);
  }
  game::RelicGachaMainUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  engine::Transform* body = screen->transform()->Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(support::WearsPopupFrame(*body));
  EXPECT_EQ(support::PartsOverFrameRim(*body), std::vector<std::string>{});
  EXPECT_FALSE(screen->GetComponentsInChildren<engine::UiDim>(false).empty()) << "no veil between the screen and the lobby";
  // Mend: on the screen layer the lobby's bars stood over its veil, bright. It is a popup.
  EXPECT_EQ(screen->uiPosition, game::eUIPosition::Popup);
  // The pickup's tile is drawn large enough to name its relic piece in full, inside the pickup area.
  ASSERT_EQ(screen->PickupItems().size(), 1u);
  game::ItemDisplayComponent* tile = screen->PickupItems()[0].Get();
  // The tile as the game's currency table names it (this fixture has no root to look the table up).
  const ECurrencyType piece = service->GetActiveRotateItems().front().ECurrencyType;
  tile->SetupItem(piece, 0, wallet->GetCurrencyData(piece));
  RunFrames(2);
  ASSERT_TRUE(tile->IsNameShown());
  EXPECT_EQ(tile->_itemNameText.Get()->text(), game::ItemDisplayComponent::ItemName(tile->GetCurrencyData().get()));
  const engine::Rect drawn = tile->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect area = screen->_pickupRoot.Get()->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_TRUE(drawn.xMin() >= area.xMin() && drawn.xMax() <= area.xMax() && drawn.yMin() >= area.yMin() && drawn.yMax() <= area.yMax());
}

TEST_F(RelicGachaScreens, TheDrawButtonsCarryTheTicketBadgesOfTheirDraw) {
  game::RelicGachaMainUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->_singleRedDot.Get()->NodeID(), "Lobby.Relic.Single");
  EXPECT_EQ(screen->_tenRedDot.Get()->NodeID(), "Lobby.Relic.Ten");
}

// Two drop rows of one grade share that grade's detail lines: the lines add both rows' shares, at
// the later row's position, so each grade's lines add up to its drop share.
TEST_F(RelicGachaScreens, TheProbabilityDetailsOfAGradeAddUpOverItsDropRows) {
  service->ApplyTableText("RelicDropData", R"({"datas":[{"index":1,"relicGrade":0,"weight":30},
      {"index":2,"relicGrade":0,"weight":50},{"index":3,"relicGrade":1,"weight":20}]})");
  EXPECT_EQ(service->BuildGradeSlots().size(), 3u);
  const auto details = service->BuildDetailMap();
  for (const auto& [position, share] : {std::pair{1, 80.0f}, std::pair{2, 20.0f}}) {
    ASSERT_TRUE(details.count(position)) << position;
    float sum = 0.0f;
    for (const auto& line : details.at(position)) sum += line.probability;
    EXPECT_NEAR(sum, share, 0.01f) << "position " << position;
  }
  EXPECT_FALSE(details.count(0)) << "the earlier row of a grade has no position of its own";
}

}  // namespace relic_gacha_screens_test
