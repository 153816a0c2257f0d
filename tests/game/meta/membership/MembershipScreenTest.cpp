// The membership screen over its built-in layout: snap paging through the tabs and the next and
// previous buttons (dragging moves freely, the tab follows the position), the regular prices of
// the screen and of the pages, and the claim badges' nodes.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/platform/StoreService.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/core/UITemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/meta/membership/MembershipFixture.h"
#include "game/meta/membership/MembershipUI.h"
#include "game/core/messages/AppMessages.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/meta/shops/IAPManager.h"
#include "game/server/time/IServerTimeConnection.h"
#include "support/LayoutBoxes.h"
#include "support/FixedTimeConnection.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/items/ClaimedOverlay.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "pellum/services/Installer.h"

namespace {

using game::EMembershipTab;
using game::MembershipUI;

// The server clock's sync answers at once with the membership manager's start.
using support::FixedTimeConnection;

class MembershipScreenTest : public test_ui::ManagersTest {
 protected:
  static constexpr game::ManagerFactory::ManagerDefinition SCREEN_ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"ToastManager", 180, "System", true, true},
      {"RedDotManager", 355, "Lobby", true, true},
  };
  std::span<const game::ManagerFactory::ManagerDefinition> Rows() const override { return SCREEN_ROWS; }

  void SetUp() override {
    ManagersTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    game::LobbyTemplates::RegisterAll();
    pellum::MainInstaller::Bind<game::IServerTimeConnection>(&connection);
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ResourceManager>(game::FindRootManager<game::ResourceManager>());
    locator.Put<game::ToastManager>(game::FindRootManager<game::ToastManager>());
    locator.Put<game::RedDotManager>(game::FindRootManager<game::RedDotManager>());
    clock = std::make_shared<game::ServerTimeManager>();
    engine::Task<> sync = clock->InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return sync.IsCompleted() && clock->IsServerTimeSynced(); }));
    memberships = std::make_shared<test_membership::ManualClockMembershipManager>();
    engine::Task<> init = memberships->InitializeAsync();
    ASSERT_TRUE(init.IsCompleted());
    memberships->SetMembershipRows(test_membership::MembershipRows());
    locator.Put<game::ServerTimeManager>(clock.get());
    locator.Put<game::MembershipManager>(memberships.get());
  }
  void TearDown() override {
    if (ui().IsOpened<MembershipUI>() != nullptr) ui().Hide<MembershipUI>();
    RunFrames(2);
    engine::StoreServices::SetStore(nullptr);
    if (iap) iap->Cleanup();
    memberships->Cleanup();
    clock->Cleanup();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    pellum::MainInstaller::Clean<game::IServerTimeConnection>();
    ManagersTest::TearDown();
  }
  // A store that sells, with the shipped product prices.
  void OpenStore() {
    store.available = true;
    engine::StoreServices::SetStore(&store);
    iap = std::make_shared<game::IAPManager>();
    engine::Task<> init = iap->InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
    ASSERT_TRUE(iap->IsInitialized());
    locator.Put<game::IAPManager>(iap.get());
  }
  // The manager holds one VIP time-limited membership, bought at `purchase`, claimed last at
  // `lastClaim` and running 30 days from `from`.
  void LoadVip(engine::DateTime purchase, engine::DateTime lastClaim, engine::DateTime from) {
    game::MembershipSaveDataType record;
    game::ActiveMembershipSaveData entry;
    entry.productId = "tq_vip_30";
    entry.purchaseTime = purchase.ToBinary();
    entry.expirationTime = from.AddDays(30).ToBinary();
    entry.lastDailyRewardClaimTime = lastClaim.ToBinary();
    record.activeMemberships.push_back(entry);
    memberships->LoadFromSaveData(&record);
  }
  MembershipUI* Open() {
    ui().Show<MembershipUI>();
    RunFrames(2);
    return dynamic_cast<MembershipUI*>(ui().IsOpened<MembershipUI>());
  }
  // The VIP page of a membership claimed today, open and counting down to the next claim.
  struct ClaimedPage {
    MembershipUI* screen = nullptr;
    game::MembershipItemUI* page = nullptr;
    engine::Button* claim = nullptr;
    engine::DateTime next;
  };
  std::optional<ClaimedPage> OpenClaimedVipPage() {
    const engine::DateTime now = clock->NowUnscaled();
    LoadVip(now.AddDays(-2), now, now);
    ClaimedPage opened;
    opened.screen = Open();
    if (opened.screen == nullptr) return std::nullopt;
    opened.page = opened.screen->_membershipItems[1].Get();
    opened.claim = opened.page != nullptr ? opened.page->_claimButton.Get() : nullptr;
    const std::optional<engine::DateTime> next = memberships->GetNextClaimTime("tq_vip_30");
    if (opened.claim == nullptr || !next) return std::nullopt;
    opened.next = *next;
    return opened;
  }
  static engine::Rect WorldRectOf(const engine::Component* element) {
    return element->GetComponent<engine::RectTransform>()->WorldRect();
  }
  static bool Shown(const engine::GameObject* element) { return element != nullptr && element->activeInHierarchy(); }
  static bool Shown(const engine::Component* element) { return element != nullptr && Shown(element->gameObject()); }
  std::string Price(const std::string& product) const { return iap->GetProductPrice(product); }

  FixedTimeConnection connection;
  test_meta::TestLocator locator;
  game::IServiceLocator* _rootLocator = nullptr;
  engine::ScriptedStoreService store{engine::StoreServices::Peer()};
  std::shared_ptr<game::ServerTimeManager> clock;
  std::shared_ptr<test_membership::ManualClockMembershipManager> memberships;
  std::shared_ptr<game::IAPManager> iap;
};

TEST_F(MembershipScreenTest, TabsAndArrowsSnapThePagesAndTheTabFollowsThePosition) {
  MembershipUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  engine::ScrollRect* scroll = screen->_scrollRect.Get();
  ASSERT_NE(scroll, nullptr);
  const float width = screen->_screenSizeRect.Get()->size().x;
  ASSERT_GT(width, 0.0f);
  EXPECT_FLOAT_EQ(screen->_targetRectTransform_1.Get()->anchoredPosition().x, width) << "page 1 beside page 0";
  EXPECT_FLOAT_EQ(screen->_contentRect.Get()->size().x, 2.0f * width);
  EXPECT_EQ(screen->CurrentTab(), EMembershipTab::VVIP);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  EXPECT_TRUE(Shown(screen->_IMG_tabVVIP.Get()));
  EXPECT_FALSE(Shown(screen->_IMG_tabVIP.Get()));

  ASSERT_TRUE(screen->_tabButtonVIP.Get()->Click());
  EXPECT_TRUE(screen->Model().IsSnapping);
  EXPECT_EQ(screen->CurrentTab(), EMembershipTab::VIP) << "the tab is marked at once";
  RunFrames(3);
  ASSERT_TRUE(screen->_BTN_Prev.Get()->Click());  // ignored while the snap runs
  RunFor(0.3f);
  EXPECT_FALSE(screen->Model().IsSnapping);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-3f);
  EXPECT_EQ(screen->CurrentTab(), EMembershipTab::VIP);
  EXPECT_TRUE(Shown(screen->_IMG_tabVIP.Get()));
  EXPECT_FALSE(Shown(screen->_IMG_tabVVIP.Get()));
  EXPECT_TRUE(Shown(screen->_IMG_tabVVIPIcon.Get()));

  // A drag leaves the view where it was let go; the previous button snaps from there.
  scroll->SetHorizontalNormalizedPosition(0.4f);
  RunFrames(2);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.4f, 1e-3f) << "no snap after a drag";
  ASSERT_TRUE(screen->_BTN_Prev.Get()->Click());
  RunFor(0.3f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-3f);
  EXPECT_EQ(screen->CurrentTab(), EMembershipTab::VVIP);

  // A snap cut short by closing takes the tab from where the view stands (the screen kept, to
  // read it after closing).
  screen->uiOptions.isDestroyOnHide = false;
  ASSERT_TRUE(screen->_BTN_Next.Get()->Click());
  RunFor(0.2f);
  const float at = scroll->horizontalNormalizedPosition();
  ASSERT_GT(at, 0.5f);
  ui().Hide<MembershipUI>();
  RunFrames(2);
  EXPECT_FALSE(screen->Model().IsSnapping);
  EXPECT_EQ(screen->CurrentTab(), EMembershipTab::VIP);
}

TEST_F(MembershipScreenTest, RegularPricesShowBesideTheOffersTheyBelongTo) {
  OpenStore();
  MembershipUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  // No membership, no Ark discount: no regular price anywhere.
  EXPECT_FALSE(Shown(screen->_goVIPOriginPriceContainer.Get()));
  EXPECT_FALSE(Shown(screen->_goVVIPOriginPriceContainer.Get()));
  EXPECT_FALSE(Shown(screen->_goVVIPTimeLimitedOriginPriceContainer.Get()));
  game::MembershipItemUI* vvip = screen->_membershipItems[0].Get();
  game::MembershipItemUI* vip = screen->_membershipItems[1].Get();
  EXPECT_FALSE(Shown(vvip->_timeLimitedDiscountBadge.Get()));
  EXPECT_EQ(vvip->_purchasePriceText.Get()->text(), Price("tq_vvip_30"));
  // One daily reward tile per reward of the time-limited row (the fixture's rows have one).
  ASSERT_EQ(vvip->_rewardDisplays.size(), 1u);
  EXPECT_EQ(vvip->_rewardDisplays[0].Get()->GetAmount(), 30);
  EXPECT_EQ(vvip->_playSpeedText.Get()->text(), game::LocalizationManager::GetLocalizedText("membership_fast"));
  EXPECT_FALSE(Shown(vip->_remainingDaysPanel.Get())) << "no membership, no remaining days";
  EXPECT_LE(WorldRectOf(vip->_permanentPurchaseButton.Get()).yMax(), WorldRectOf(vip->_purchaseButton.Get()).yMin())
      << "both offers shown, the lifetime one under the time-limited one";
  ui().Hide<MembershipUI>();
  RunFrames(2);

  // A VIP member sees the lifetime offer's regular price beside that offer, discounted or not;
  // with the Ark ad removal the VVIP time-limited offer shows its discount price with the regular
  // price beside it.
  ASSERT_TRUE(memberships->ActivateMembershipAsync("tq_vip_30").IsCompleted());
  memberships->SetAdRemovalForTests(false, true);
  screen = Open();
  vvip = screen->_membershipItems[0].Get();
  vip = screen->_membershipItems[1].Get();
  EXPECT_TRUE(Shown(screen->_goVIPOriginPriceContainer.Get()));
  EXPECT_EQ(screen->_TMP_VIPOriginPrice.Get()->text(), Price("tq_vip_permanent"));
  EXPECT_TRUE(Shown(screen->_TMP_VIPRemainTime.Get()));
  EXPECT_NE(screen->_TMP_VIPRemainTime.Get()->text().find("days left"), std::string::npos);
  // The page itself shows the member's remaining days on its panel.
  EXPECT_TRUE(Shown(vip->_remainingDaysPanel.Get()));
  EXPECT_EQ(vip->_remainingDaysText.Get()->text(), screen->_TMP_VIPRemainTime.Get()->text());
  // Mend: the panel was a flat light-blue strip; it is a drawn, framed plate.
  EXPECT_NE(vip->_remainingDaysPanel.Get()->GetComponent<engine::Image>()->sprite(), nullptr);
  {
    // The page's days read after a caption of their own, so the two lines say which is which.
    engine::Text* caption = game::UITemplates::CaptionOf(vip->_remainingDaysText.Get());
    ASSERT_NE(caption, nullptr) << "the page's days have a caption";
    EXPECT_TRUE(Shown(caption));
    EXPECT_EQ(caption->text(), game::LocalizationManager::GetLocalizedText("membership_active_caption"));
    EXPECT_NE(caption->text(), "membership_active_caption") << "the key has a row";
    EXPECT_EQ(game::UITemplates::CaptionOf(screen->_TMP_VIPRemainTime.Get()), nullptr) << "the tier's line is its tab's";
    EXPECT_TRUE(support::RightOf(caption->rectTransform()->WorldRect(), vip->_remainingDaysText.Get()->rectTransform()->WorldRect()));
  }
  {
    // The tier's line and the page's line are two places, never one text drawn over the other.
    const engine::Rect tierLine = screen->_TMP_VIPRemainTime.Get()->rectTransform()->WorldRect();
    const engine::Rect pageLine = vip->_remainingDaysText.Get()->rectTransform()->WorldRect();
    const bool apart = tierLine.xMax() <= pageLine.xMin() || pageLine.xMax() <= tierLine.xMin() ||
                       tierLine.yMax() <= pageLine.yMin() || pageLine.yMax() <= tierLine.yMin();
    EXPECT_TRUE(apart) << "the remaining days are drawn twice over each other";
  }
  EXPECT_FALSE(Shown(vvip->_remainingDaysPanel.Get()));
  EXPECT_FALSE(Shown(screen->_goVVIPOriginPriceContainer.Get())) << "no VVIP time-limited membership";
  EXPECT_TRUE(Shown(screen->_goVVIPTimeLimitedOriginPriceContainer.Get()));
  EXPECT_EQ(screen->_TMP_VVIPTimeLimitedOriginPrice.Get()->text(), Price("tq_vvip_30"));
  EXPECT_TRUE(Shown(vvip->_timeLimitedDiscountBadge.Get()));
  EXPECT_EQ(vvip->_purchasePriceText.Get()->text(), Price("tq_vvip_30_discount"));
  EXPECT_EQ(vvip->_timeLimitedOriginalPriceText.Get()->text(), Price("tq_vvip_30"));
  EXPECT_FALSE(Shown(vip->_purchaseButton.Get())) << "a member is not offered the time-limited one again";
  EXPECT_TRUE(Shown(vip->_lifeTimeGroup.Get()));
  {
    // The lifetime offer moves up into the room the hidden offer leaves, as far from the remaining
    // days over it as from the perks under it: no empty band between the days and the price.
    const engine::Rect offer = WorldRectOf(vip->_permanentPurchaseButton.Get());
    const float above = WorldRectOf(vip->_remainingDaysPanel.Get()->GetComponent<engine::RectTransform>()).yMin() - offer.yMax();
    const float below = offer.yMin() - WorldRectOf(vip->_playSpeedText.Get()).yMax();
    EXPECT_GT(above, 0.0f);
    EXPECT_GT(below, 0.0f);
    EXPECT_NEAR(above, below, 0.1f * (above + below));
  }
  ui().Hide<MembershipUI>();
  RunFrames(2);

  // With a discount product for the lifetime membership, a member who bought the time-limited one
  // sees the discount on the button and the regular price beside it.
  auto rows = test_membership::MembershipRows();
  rows[2] = test_membership::MembershipRow(3, "tq_vip_permanent", 36500, 10, false, 1, "tq_vip_permanent_discount");
  memberships->SetMembershipRows(rows);
  screen = Open();
  EXPECT_TRUE(Shown(screen->_goVIPOriginPriceContainer.Get()));
  EXPECT_EQ(screen->_TMP_VIPOriginPrice.Get()->text(), Price("tq_vip_permanent"));
  EXPECT_LE(WorldRectOf(screen->_goVIPOriginPriceContainer.Get()->GetComponent<engine::RectTransform>()).yMax(),
            WorldRectOf(screen->_membershipItems[1].Get()->_permanentPurchaseButton.Get()).yMin())
      << "the regular price under the lifetime offer it belongs to";
  {
    // The badge says what comes off: the time-limited membership's price.
    game::MembershipItemUI* page = screen->_membershipItems[1].Get();
    ASSERT_NE(page->_discountAmountText.Get(), nullptr);
    EXPECT_TRUE(Shown(page->_discountBadge.Get()));
    EXPECT_TRUE(Shown(page->_discountAmountText.Get()));
    EXPECT_EQ(page->_discountAmountText.Get()->text(),
              game::LocalizationManager::GetLocalizedTextFormat("membership_discount_amount", Price("tq_vip_30")));
    EXPECT_NE(page->_discountAmountText.Get()->text().find(Price("tq_vip_30")), std::string::npos);
  }
  ui().Hide<MembershipUI>();
  RunFrames(2);

  // A lifetime member: the permanent state instead of a regular price, no lifetime offer.
  ASSERT_TRUE(memberships->ActivateMembershipAsync("tq_vip_permanent").IsCompleted());
  screen = Open();
  vip = screen->_membershipItems[1].Get();
  EXPECT_TRUE(Shown(screen->_TMP_VIPAlwaysActive.Get()));
  EXPECT_EQ(screen->_TMP_VIPAlwaysActive.Get()->text(), game::LocalizationManager::GetLocalizedText("lkey_always_active"));
  EXPECT_FALSE(Shown(screen->_goVIPOriginPriceContainer.Get()));
  EXPECT_FALSE(Shown(vip->_lifeTimeGroup.Get()));
  EXPECT_TRUE(Shown(vip->_remainingDaysPanel.Get()));
  EXPECT_EQ(vip->_remainingDaysText.Get()->text(), game::LocalizationManager::GetLocalizedText("VIP_Permanent"));
}

// The reward tiles read as claimed once today's reward of the active membership is taken, and
// never without a membership.
TEST_F(MembershipScreenTest, RewardTilesShowTheClaimedStateOfTheActiveMembership) {
  // Each tile's own claimed mark (the shipped tile's ClaimedOverlay and its shade) follows.
  auto overlayShown = [](const game::MembershipItemUI* item) {
    bool all = !item->_rewardDisplays.empty();
    for (const auto& display : item->_rewardDisplays) {
      auto* mark = display.Get()->GetComponent<game::ClaimedOverlay>();
      EXPECT_NE(mark, nullptr);
      if (mark == nullptr) return false;
      EXPECT_EQ(mark->_overlayObject.Get()->activeSelf(), mark->IsClaimed());
      all = all && mark->IsClaimed();
    }
    return all;
  };
  MembershipUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_FALSE(screen->_membershipItems[1].Get()->_rewardDisplays.empty());
  EXPECT_FALSE(overlayShown(screen->_membershipItems[1].Get())) << "no membership";
  ui().Hide<MembershipUI>();
  RunFrames(2);

  const engine::DateTime now(2026, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);
  LoadVip(now, now, now);
  screen = Open();
  EXPECT_TRUE(overlayShown(screen->_membershipItems[1].Get())) << "claimed today";
  EXPECT_FALSE(overlayShown(screen->_membershipItems[0].Get())) << "the VVIP page has no membership";
}

// Mend: a page's two daily rewards stood at the two ends of their row, far apart; they stand
// together in its middle.
TEST_F(MembershipScreenTest, APagesDailyRewardsStandTogether) {
  auto rows = test_membership::MembershipRows();
  auto vip = std::make_shared<game::MembershipDataSO>();
  vip->index = 1;
  vip->productId = "tq_vip_30";
  vip->durationDays = 30;
  vip->unlockSpeed = true;
  vip->currencyType1 = game::ECurrencyType::Gem;
  vip->currencyAmount1 = 30;
  vip->currencyType2 = game::ECurrencyType::Gold;
  vip->currencyAmount2 = 1000;
  rows[0] = vip;
  memberships->SetMembershipRows(rows);
  MembershipUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  RunFrames(2);
  const auto& tiles = screen->_membershipItems[1].Get()->_rewardDisplays;
  ASSERT_GE(tiles.size(), 2u);
  const auto* first = tiles[0].Get()->GetComponent<engine::RectTransform>();
  const auto* second = tiles[1].Get()->GetComponent<engine::RectTransform>();
  const float gap = std::fabs(second->anchoredPosition().x - first->anchoredPosition().x) - first->sizeDelta().x;
  EXPECT_GE(gap, 0.0f);
  EXPECT_LE(gap, 40.0f);
}

TEST_F(MembershipScreenTest, ANewDayRedrawsTheClaimButtonOfAnOpenPage) {
  const engine::DateTime now(2026, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);
  auto load = [&](engine::DateTime lastClaim) { LoadVip(now.AddDays(-2), lastClaim, now); };
  load(now);
  MembershipUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  engine::Button* claim = screen->_membershipItems[1].Get()->_claimButton.Get();
  ASSERT_NE(claim, nullptr);
  EXPECT_FALSE(claim->interactable()) << "claimed today";

  load(now.AddDays(-1));  // the claim now lies on the day before
  game::DailyResetMessage reset;
  pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(reset);
  EXPECT_TRUE(claim->interactable());
}

// A claimed page counts its claim button down to the next server day in real time (the screen
// pauses the game) and makes it claimable again at zero.
TEST_F(MembershipScreenTest, AClaimedPageCountsDownToTheNextClaimAndTurnsClaimableAtZero) {
  const std::optional<ClaimedPage> opened = OpenClaimedVipPage();
  ASSERT_TRUE(opened);
  MembershipUI* screen = opened->screen;
  game::MembershipItemUI* page = opened->page;
  engine::Button* claim = opened->claim;
  const std::optional<engine::DateTime> next = opened->next;
  EXPECT_FALSE(claim->interactable());
  ASSERT_TRUE(screen->Presenter(1)->IsCountdownActive());
  const auto left = [&] { return static_cast<int64_t>((*next - clock->NowUnscaled()).TotalSeconds()); };
  // The text is written once a second, so it reads the remaining time or the second before it.
  const auto shows = [&] {
    const std::string text = page->_claimButtonText.Get()->text();
    return text == game::MembershipItemPresenter::FormatCountdown(left()) ||
           text == game::MembershipItemPresenter::FormatCountdown(left() + 1);
  };
  EXPECT_TRUE(shows()) << page->_claimButtonText.Get()->text();
  const std::string first = page->_claimButtonText.Get()->text();
  RunFrames(150, 1.0f / 60.0f);
  EXPECT_TRUE(shows()) << page->_claimButtonText.Get()->text();
  EXPECT_NE(page->_claimButtonText.Get()->text(), first) << "the text follows the clock";
  RunFrames(1, static_cast<float>(left() + 1));
  RunFrames(2, 1.0f);
  EXPECT_TRUE(claim->interactable()) << page->_claimButtonText.Get()->text();
  EXPECT_FALSE(screen->Presenter(1)->IsCountdownActive());
  EXPECT_EQ(page->_claimButtonText.Get()->text(), game::LocalizationManager::GetLocalizedText("membership_claim_reward"));
}

// A tick of the countdown that lands in the last second before the next server day still counts
// down (00:00:00): the reward is not claimable yet, and a redraw there would only start the
// countdown again. The tick past midnight makes the claim button claimable.
TEST_F(MembershipScreenTest, ATickInTheLastSecondOfTheDayKeepsCountingAndTheNextOneTurnsClaimable) {
  const std::optional<ClaimedPage> opened = OpenClaimedVipPage();
  ASSERT_TRUE(opened);
  MembershipUI* screen = opened->screen;
  game::MembershipItemUI* page = opened->page;
  engine::Button* claim = opened->claim;
  ASSERT_TRUE(screen->Presenter(1)->IsCountdownActive());
  RunFrames(1, static_cast<float>((opened->next - clock->NowUnscaled()).TotalSeconds() - 3.0));
  // Quarter-second frames: the once-a-second ticks fall a little differently into each second, one
  // of them into the last second of the day.
  bool sawLastSecond = false;
  for (int32_t i = 0; i < 40 && !claim->interactable(); ++i) {
    RunFrames(1, 0.25f);
    if (page->_claimButtonText.Get()->text() == game::MembershipItemPresenter::FormatCountdown(0)) {
      sawLastSecond = true;
      EXPECT_FALSE(claim->interactable());
    }
  }
  EXPECT_TRUE(sawLastSecond);
  EXPECT_TRUE(claim->interactable()) << page->_claimButtonText.Get()->text();
  EXPECT_FALSE(screen->Presenter(1)->IsCountdownActive());
}

TEST_F(MembershipScreenTest, EachPageRegistersItsClaimBadgeUnderTheMembershipNode) {
  game::RedDotManager* redDots = game::FindRootManager<game::RedDotManager>();
  ASSERT_NE(redDots, nullptr);
  redDots->AddNode("Lobby.Membership", "Membership", "Lobby");
  MembershipUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  const auto nodes = redDots->GetAllNodes();
  for (const char* id : {"Lobby.Membership.Item2", "Lobby.Membership.Item1"}) {
    ASSERT_TRUE(nodes.count(id)) << id;
    ASSERT_NE(nodes.at(id)->GetParent(), nullptr) << id;
    EXPECT_EQ(nodes.at(id)->GetParent()->NodeID, "Lobby.Membership") << id;
  }
  game::RedDotComponent* vvipBadge = screen->_membershipItems[0].Get()->_claimRedDot.Get();
  ASSERT_NE(vvipBadge, nullptr);
  EXPECT_EQ(vvipBadge->NodeID(), "Lobby.Membership.Item2");
  EXPECT_TRUE(vvipBadge->IsRegistered());
  redDots->SetRedDotActive("Lobby.Membership.Item2", true);
  EXPECT_TRUE(vvipBadge->IsActive());
  EXPECT_TRUE(redDots->IsRedDotActive("Lobby.Membership")) << "the parent follows its child";

  screen->uiOptions.isDestroyOnHide = false;
  ui().Hide<MembershipUI>();
  RunFrames(2);
  EXPECT_FALSE(vvipBadge->IsRegistered()) << "a closed page lets its badge go";
}

}  // namespace
