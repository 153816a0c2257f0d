// The patrol popup over the real UI manager and toasts, with the patrol on a manual clock: the
// time text, the claim button with nothing waiting, the fast-patrol button and count in its four
// states, the claim that closes the screen behind its reward popup, and the fast patrol by ad that
// only a watched ad pays for.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/modes/patrol/ui/PatrolScreenTemplates.h"
#include "game/modes/patrol/ui/PatrolUI.h"
#include "game/save/PlayerDataManager.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastMessageDataSO.h"
#include "game/ui/core/ToastUI.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCheck.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace {

using game::ECurrencyType;
using game::LocalizationManager;

// The outcome is chosen before the click: one of the two callbacks runs inside ShowRewardedAd
// itself, so a test needs no later step to finish the ad. Neither callback is checked first, so
// the caller has to pass both.
class PatrolScreenAds final : public game::IRewardedAdManager {
 public:
  bool watched = true;
  // Counts failed ads as well as watched ones, so it tells how often the screen asked for an ad,
  // not how often one paid.
  int32_t shown = 0;
  std::string placement;
  void ShowRewardedAd(const std::string& where, std::function<void()> onAdComplete,
                      std::function<void()> onAdFailed) override {
    ++shown;
    placement = where;
    if (watched)
      onAdComplete();
    else
      onAdFailed();
  }
};

// Takes the membership out of the sums: with both increase rates at 0 the rewards are the plain
// table amounts, and the unlimited fast patrol becomes a switch the tests can flip.
class ScreenPatrol : public game::PatrolManager {
 public:
  bool unlimited = false;
  int32_t GetMembershipPatrolTimeIncreaseRate() override { return 0; }
  int32_t GetMembershipPatrolRewardIncreaseRate() override { return 0; }
  bool HasUnlimitedQuickPatrol() override { return unlimited; }
};

class PatrolScreenTest : public test_ui::ManagersTest {
 protected:
  // The order matters: the test locator replaces the root one first, then the managers go into it,
  // and the patrol starts last with its clock, random source and reward rows already set.
  void SetUp() override {
    ManagersTest::SetUp();
    game::PatrolScreenTemplates::RegisterAll();
    // Kept so that TearDown can bind the same locator again. The one bound in its place is a
    // fixture member and ends with the test.
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ToastManager>(game::FindRootManager<game::ToastManager>());
    wallet = std::make_shared<game::CurrencyManager>();
    wallet->UseRandom(&random);
    // The locator is handed a bare pointer here. The shared pointers of the fixture keep the
    // managers alive, so they may be reset only after the locator is unbound.
    locator.Put<game::CurrencyManager>(wallet.get());
    player = std::make_shared<game::PlayerDataManager>();
    locator.Put<game::PlayerDataManager>(player.get());
    patrol = std::make_shared<ScreenPatrol>();
    locator.Put<game::PatrolManager>(patrol.get());
    // The closure reads the member on every call, so the patrol's time stands still unless a test
    // assigns a new value to it.
    patrol->ServerClock = [this] { return now; };
    patrol->UseRandom(&random);
    // An ordinary patrol hour is worth 100 gold and a fast patrol has its own row of 300. The fast
    // row is a copy, so it differs in type and amount alone.
    game::PatrolRewardData gold;
    gold.currencyType = ECurrencyType::Gold;
    gold.baseAmount = 100;
    game::PatrolRewardData fast = gold;
    fast.patrolType = game::EPatrolType::Fast;
    fast.baseAmount = 300;
    patrol->SetRewardRows({gold, fast}, std::make_shared<game::FastPatrolRewardDataSO>());
    engine::Task<> start = patrol->InitializeAsync();
    // The start is a task that needs frames to finish. If the assertion below fails, gtest skips
    // the test body but still runs TearDown.
    RunFrames(2);
    ASSERT_TRUE(start.IsCompleted());
    // Loads a record checked at this very moment, so a test begins with nothing waiting unless it
    // calls Elapsed with a longer time.
    Elapsed(0);
    wallet->SetCurrency(ECurrencyType::Stamina, 30);
  }
  // Popups are hidden first, while the managers they may use are still bound. The hiding is not
  // awaited, hence the frames after it. After that come the bindings, the patrol's own cleanup and
  // finally the owners.
  void TearDown() override {
    ui().HideAllPopups().Forget();
    RunFrames(3);
    // Runs for tests that never bound an ad service too. The binding would otherwise outlive the
    // fixture and point at its destroyed member.
    pellum::MainInstaller::Clean<game::IRewardedAdManager>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    patrol->Cleanup();
    patrol.reset();
    wallet.reset();
    player.reset();
    ManagersTest::TearDown();
  }

  // Moves the last check back instead of moving the clock on. With the clock at 06:00, 75 minutes
  // puts the check at 04:45, and 480 minutes puts it at 22:00 the evening before, while the reset
  // date stays today's.
  void Elapsed(int64_t minutes) {
    game::PatrolSaveDataType record;
    record.lastPatrolCheckTime = now.AddMinutes(-static_cast<double>(minutes)).ToBinary();
    record.lastDailyResetDate = now.Date().ToBinary();
    patrol->LoadFromSaveData(&record);
  }
  // Gives back whatever Show returned, so callers assert on it before use. The waiting time and
  // reward rows are set before this call, because the texts and tiles are read right after it.
  game::PatrolUI* Open() {
    auto* screen = ui().Show<game::PatrolUI>();
    RunFrames(2);
    return screen;
  }
  // A missing manager, toast or text gives an empty string, so the comparison in the test fails
  // with a message instead of a crash.
  std::string LastToast() {
    auto* toasts = game::FindRootManager<game::ToastManager>();
    game::ToastUI* view = toasts != nullptr ? toasts->CurrentToast() : nullptr;
    return view != nullptr && view->messageText ? view->messageText->text() : "";
  }
  // Looks the toast up by its id and localizes the message key of its record, so expectations
  // follow the data table and the language rather than a fixed wording.
  std::string Toast(int32_t id) {
    auto record = game::ToastManager::GetToastMessageData(id);
    return record ? LocalizationManager::GetLocalizedText(record->message) : "";
  }
  static std::string TextOf(const engine::Ref<engine::Text>& text) { return text.Get() != nullptr ? text->text() : ""; }

  // The wallet and the patrol draw from this one generator. The fixed seed makes the draws the
  // same on every run, but an added draw in one shifts what the other gets.
  engine::Random random{7};
  engine::DateTime now = engine::DateTime(2026, 1, 9, 6, 0, 0, 0, engine::DateTimeKind::Utc);
  test_meta::TestLocator locator;
  game::IServiceLocator* _rootLocator = nullptr;
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<ScreenPatrol> patrol;
  std::shared_ptr<game::PlayerDataManager> player;
  // Bound by the fast-patrol ad test alone; the other tests run with no ad service at all.
  PatrolScreenAds ads;
};

TEST_F(PatrolScreenTest, TheTimeReadsWholeHoursMinutesAndSeconds) {
  // The pure formatter comes first: 75 minutes carry into one hour and fifteen minutes, and half
  // an hour becomes 30 minutes. The same 75 minutes then go through the patrol and the opened
  // screen.
  EXPECT_EQ(game::PatrolUI::FormatTimeSpan(engine::TimeSpan::FromHours(8)), "08:00:00");
  EXPECT_EQ(game::PatrolUI::FormatTimeSpan(engine::TimeSpan::FromMinutes(75)), "01:15:00");
  EXPECT_EQ(game::PatrolUI::FormatTimeSpan(engine::TimeSpan::FromHours(12.5)), "12:30:00");
  Elapsed(75);
  game::PatrolUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextOf(screen->_accumulatedTimeText), "01:15:00");
  EXPECT_EQ(TextOf(screen->_stageProgressText), "-");
  EXPECT_EQ(TextOf(screen->_eliteStageProgressText), "-");
}

// The stamina reads once, in the bar's slot: the balance against its cap between the slot's icon
// and its "+", with no second stamina figure elsewhere on the panel.
TEST_F(PatrolScreenTest, TheStaminaReadsOnceAgainstItsCapInTheBarsSlot) {
  game::PatrolUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->_staminaText.Get(), nullptr);
  const std::string figure = TextOf(screen->_staminaText);
  // The 30 is the balance from SetUp. The cap is asked of the wallet, so a changed cap does not
  // break the expectation.
  EXPECT_EQ(figure, LocalizationManager::GetLocalizedTextFormat("stamina_format", 30, wallet->MaxStamina()));
  const game::TopCurrencyBoxComponent* bar = screen->_topCurrencyBox.Get();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(screen->_staminaText->transform()->IsChildOf(bar->transform())) << "the figure stands in the bar";
  int32_t staminaFigures = 0;
  // Hidden texts are left out, since the player cannot see them. The search matches digits inside
  // longer numbers too, so a fixture amount such as 130 shown on the panel would raise the count.
  for (const engine::Text* text : screen->gameObject()->GetComponentsInChildren<engine::Text>())
    if (text->gameObject()->activeInHierarchy() && text->text().find("30") != std::string::npos) ++staminaFigures;
  EXPECT_EQ(staminaFigures, 1) << "one stamina figure on the panel";
}

// Each hourly figure reads after the name of what it counts and that currency's icon, on one line,
// name, icon and figure left to right without touching.
TEST_F(PatrolScreenTest, EachHourlyFigureReadsAfterTheNameAndIconOfWhatItCounts) {
  game::PatrolUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  // World rectangles let parts be compared even when they hang under different parents.
  const auto rectOf = [](const engine::Component* part) { return part->GetComponent<engine::RectTransform>()->WorldRect(); };
  const struct {
    engine::Text* figure;
    const char* name;
    const char* captionKey;
  } rows[] = {{screen->_hourlyGoldText.Get(), "HourlyGold", "currency_name_Gold"},
              {screen->_hourlyKitText.Get(), "HourlyKit", "currency_name_RandomKit"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.figure, nullptr);
    // The objects are found by name, for example "Panel/HourlyGoldCaption" and
    // "Panel/HourlyGoldIcon", so renaming them in the template breaks this lookup.
    engine::Transform* caption = screen->transform()->Find(std::string("Panel/") + row.name + "Caption");
    engine::Transform* icon = screen->transform()->Find(std::string("Panel/") + row.name + "Icon");
    ASSERT_TRUE(caption != nullptr && icon != nullptr);
    const auto* name = caption->gameObject()->GetComponent<engine::Text>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), LocalizationManager::GetLocalizedText(row.captionKey));
    const engine::Rect words = rectOf(name), picture = rectOf(icon), figure = rectOf(row.figure);
    EXPECT_LE(words.xMax(), picture.xMin()) << "the name ends before the icon";
    EXPECT_LE(picture.xMax(), figure.xMin()) << "the figure starts after the icon";
    EXPECT_NEAR(words.CenterY(), figure.CenterY(), 0.5f) << "one line";
    // Mend: the kit box's icon stood no taller than the line, a glyph too small to read as a crate.
    EXPECT_GE(picture.height, words.height * 1.3f) << "the icon is drawn too small to read";
  }
}

TEST_F(PatrolScreenTest, NothingWaitingGreysTheClaimAndAClaimAnywayToasts) {
  game::PatrolUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->_noRewardsText->activeSelf());
  EXPECT_FALSE(screen->_claimButton->IsInteractable());
  const engine::Color caption = screen->_claimButtonText->color();
  EXPECT_EQ(caption, engine::Color::Grey()) << "the idle claim's caption is the standard grey";
  EXPECT_TRUE(screen->AccumulatedItems().empty());
  // Calls the handler directly, past the disabled button, to reach the handler's own check for an
  // empty claim. The screen has to stay open after the toast.
  screen->OnClaimButtonClicked();
  RunFrames(2);
  EXPECT_EQ(LastToast(), Toast(game::PatrolUI::NOTHING_TO_CLAIM_TOAST_ID));
  EXPECT_EQ(ui().IsOpened<game::PatrolUI>(), screen);
}

TEST_F(PatrolScreenTest, AClaimGrantsAndClosesBehindItsRewardPopup) {
  // 150 minutes hold two whole hours, so the claim pays 2 x 100 = 200 gold and the last 30 minutes
  // add nothing to it.
  Elapsed(150);
  game::PatrolUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->_claimButton->IsInteractable());
  EXPECT_FALSE(screen->_noRewardsText->activeSelf());
  EXPECT_EQ(screen->AccumulatedItems().size(), 1u);
  // Measured as a difference, because the fixture does not set a starting gold balance.
  const int32_t gold = wallet->GetCurrency(ECurrencyType::Gold);
  screen->OnClaimButtonClicked();
  RunFrames(3);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold) - gold, 200);
  auto* popup = dynamic_cast<game::RewardClaimPopupUI*>(ui().IsOpened<game::RewardClaimPopupUI>());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->PopupTitle(), LocalizationManager::GetLocalizedText("patrol_reward_title"));
  EXPECT_EQ(ui().IsOpened<game::PatrolUI>(), nullptr);
}

TEST_F(PatrolScreenTest, TheFastPatrolButtonFollowsTheCountsTheMembershipAndTheStamina) {
  const std::string label = LocalizationManager::GetLocalizedText("fast_patrol_text");
  // One plain patrol used leaves 2 of 3. Three used switch to the ad count, 5 of 5, and show the
  // ad mark. A member gets ten at once for 50 stamina from a balance of 70, while 69 still offers
  // a single one for 5.
  const struct {
    int32_t usedPlain;
    bool unlimited;
    int32_t stamina;
    std::string count;
    std::string button;
    std::string cost;
    bool adMark;
  } cases[] = {
      {1, false, 30, LocalizationManager::GetLocalizedTextFormat("fast_patrol_remaining_format", 2, 3), label, "5", false},
      {3, false, 30, LocalizationManager::GetLocalizedTextFormat("ad_fast_patrol_remaining_format", 5, 5), label, "5", true},
      {0, true, 70, LocalizationManager::GetLocalizedText("membership_infinite"), label + " x10", "50", false},
      {0, true, 69, LocalizationManager::GetLocalizedText("membership_infinite"), label, "5", false},
  };
  game::PatrolUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  auto& broker = *pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  for (const auto& c : cases) {
    patrol->TodayFastPatrolCount = c.usedPlain;
    patrol->unlimited = c.unlimited;
    wallet->SetCurrency(ECurrencyType::Stamina, c.stamina);
    // The count and the membership flag above are plain writes, so this message is what asks the
    // screen to refresh. The texts are read with no frame in between, so the refresh has to happen
    // inside the publish.
    broker.PublishSafe(game::MembershipStatusChangedMessage{});
    EXPECT_EQ(TextOf(screen->_fastPatrolCountText), c.count) << c.stamina;
    EXPECT_EQ(TextOf(screen->_fastPatrolButtonText), c.button) << c.stamina;
    EXPECT_EQ(TextOf(screen->_fastPatrolCostText), c.cost) << c.stamina;
    EXPECT_EQ(screen->_fastPatrolImage->activeSelf(), c.adMark) << c.stamina;
  }
  // 70 stamina for a member runs ten at once.
  wallet->SetCurrency(ECurrencyType::Stamina, 70);
  broker.PublishSafe(game::MembershipStatusChangedMessage{});
  // The last table row left the count at 0 and the membership on, so the click takes the count
  // from 0 to 10 and the stamina from 70 to 20.
  screen->OnFastPatrolButtonClicked();
  RunFrames(2);
  EXPECT_EQ(patrol->TodayFastPatrolCount, 10);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Stamina), 20);
}

// The ad pays for the fast patrol: without the ad service, or with an ad that failed, nothing runs.
TEST_F(PatrolScreenTest, AFastPatrolByAdRunsOnlyAfterAWatchedAd) {
  // Uses up the three plain patrols before the screen opens, so each click below goes the ad way.
  patrol->TodayFastPatrolCount = 3;
  game::PatrolUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  screen->OnFastPatrolButtonClicked();
  RunFrames(2);
  EXPECT_EQ(patrol->TodayAdFastPatrolCount, 0);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Stamina), 30);

  pellum::MainInstaller::Bind<game::IRewardedAdManager>(&ads);
  // The failure arrives inside the click. The ad count must stay at 0, which leaves the first paid
  // patrol to the next click.
  ads.watched = false;
  screen->OnFastPatrolButtonClicked();
  RunFrames(2);
  EXPECT_EQ(patrol->TodayAdFastPatrolCount, 0);

  ads.watched = true;
  screen->OnFastPatrolButtonClicked();
  RunFrames(2);
  EXPECT_EQ(ads.placement, "reward_quickpatrol");
  EXPECT_EQ(patrol->TodayAdFastPatrolCount, 1);
  // The ad comes on top of the usual price: 30 stamina less 5.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Stamina), 25);
  auto* popup = dynamic_cast<game::RewardClaimPopupUI*>(ui().IsOpened<game::RewardClaimPopupUI>());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->PopupTitle(), LocalizationManager::GetLocalizedText("reward_obtained_title"));
  // Unlike the ordinary claim, a fast patrol leaves the patrol screen open under its reward popup.
  EXPECT_EQ(ui().IsOpened<game::PatrolUI>(), screen);

  // Five is the day's ad limit, so this click ends in a toast. The shown count stays at 2, one
  // failed ad and one watched, because the limit is checked before an ad is asked for.
  patrol->TodayAdFastPatrolCount = 5;
  screen->OnFastPatrolButtonClicked();
  RunFrames(2);
  EXPECT_EQ(LastToast(), Toast(game::PatrolUI::NO_FAST_PATROL_TOAST_ID));
  EXPECT_EQ(ads.shown, 2);
}

// Every waiting currency in its own tile, side by side inside the rewards box: no tile over
// another, each count inside its own tile, and the UI check finds nothing under the box (the
// counts of tiles piled in one place were drawn over each other).
TEST_F(PatrolScreenTest, SeveralWaitingRewardsLieSideBySideEachCountInsideItsOwnTile) {
  std::vector<game::PatrolRewardData> rows;
  for (const auto& [currency, perHour] : {std::pair{ECurrencyType::Gold, 160}, std::pair{ECurrencyType::RandomKit, 3},
                                          std::pair{ECurrencyType::RandomChip0_1, 1},
                                          std::pair{ECurrencyType::RandomChip0_2, 2}}) {
    game::PatrolRewardData row;
    // The id comes from the size before the row is added, which numbers the rows 1 to 4.
    row.patrolRewardID = static_cast<int32_t>(rows.size()) + 1;
    row.currencyType = currency;
    row.baseAmount = perHour;
    rows.push_back(row);
  }
  // Replaces the table from SetUp, fast row included. At 160 gold an hour, the eight hours below
  // bring 1280, a four-digit count to fit into one tile.
  patrol->SetRewardRows(rows, std::make_shared<game::FastPatrolRewardDataSO>());
  Elapsed(8 * 60);
  game::PatrolUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  RunFrames(2);
  ASSERT_EQ(screen->AccumulatedItems().size(), 4u);
  auto* box = screen->_accumulatedRewardsParent->gameObject()->GetComponent<engine::RectTransform>();
  const engine::Rect area = box->WorldRect();
  // Half a unit may stick out on each side to allow for rounding: 0.4 passes, 0.6 fails.
  const auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float SLACK = 0.5f;
    return inner.xMin() >= outer.xMin() - SLACK && inner.xMax() <= outer.xMax() + SLACK &&
           inner.yMin() >= outer.yMin() - SLACK && inner.yMax() <= outer.yMax() + SLACK;
  };
  // Holds the tiles already measured. Each new one is compared with those before it, so four tiles
  // make six pairs, and tiles that merely share an edge count as apart.
  std::vector<engine::Rect> tiles;
  for (const auto& item : screen->AccumulatedItems()) {
    const engine::Rect tile = item->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect count = item->_itemCountText->GetComponent<engine::RectTransform>()->WorldRect();
    SCOPED_TRACE(item->_itemCountText->text());
    EXPECT_TRUE(inside(tile, area)) << "the tile lies inside the rewards box";
    EXPECT_TRUE(inside(count, tile)) << "the count lies inside its own tile";
    for (const engine::Rect& other : tiles)
      EXPECT_TRUE(tile.xMin() >= other.xMax() || tile.xMax() <= other.xMin() || tile.yMin() >= other.yMax() ||
                  tile.yMax() <= other.yMin())
          << "the tile lies over another one";
    tiles.push_back(tile);
  }
  engine::UiCheckOptions options;
  // Limits the check to the rewards box and what lies under it. Each finding becomes a failure of
  // its own that does not stop the loop, so one run reports them all.
  options.root = box->gameObject();
  for (const engine::UiFinding& finding : engine::UiCheck::Run(options)) ADD_FAILURE() << finding.Line();
}

}  // namespace
