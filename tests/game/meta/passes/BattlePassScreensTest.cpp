// The pass hub and its panels over the built-in layouts and the shipped pass tables: tabs, the
// free reward claimed from its row, paid tracks that never open for free, the level pass's claim at
// its record's end, a season that ends while its panel is open, and the remaining-time texts.

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ui/core/UITemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/BalanceDataManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/meta/passes/ArkPassLink.h"
#include "game/modes/ark/ui/shop/ArkBattlePassPanel.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/passes/PassFixture.h"
#include "game/meta/passes/ui/AllBattlePassUI.h"
#include "game/meta/passes/ui/BattlePassItemComponent.h"
#include "game/meta/passes/ui/BattlePassKindTables.h"
#include "game/data/meta/BattlePassDataParser.h"
#include "game/meta/shops/IAPManager.h"
#include "game/meta/passes/ui/BattlePassRewardPopup.h"
#include "game/meta/passes/ui/DailyBattlePassPanel.h"
#include "game/meta/passes/ui/HordeBattlePassPanel.h"
#include "game/meta/passes/ui/LevelBattlePassPanel.h"
#include "game/meta/passes/ui/MinionBattlePassPanel.h"
#include "game/meta/passes/ui/SeasonBattlePassUI.h"
#include "game/meta/passes/ui/SkinPassPanel.h"
#include "support/ScopedLocale.h"
#include "game/server/time/IServerTimeConnection.h"
#include "game/server/ServerClockFixture.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastUI.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "game/meta/skins/SkinBoxDetailPopupUI.h"
#include "game/meta/skins/ui/SkinScreenTemplates.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/items/RewardItemComponent.h"
#include "pellum/services/Installer.h"
#include "support/LogCapture.h"

namespace {

using game::AllBattlePassUI;
using game::BattlePassManager;
namespace passes = game::passes;

// Runs the pass screens on the real UI managers, with a wallet, a server clock and a pass manager
// of the test's own. The pass manager reads its time from its now field, so a test ends a season
// by moving that field and then running frames, while the records come from Put.
class BattlePassScreensTest : public test_ui::ManagersTest {
 protected:
  static constexpr game::ManagerFactory::ManagerDefinition SCREEN_ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"ToastManager", 180, "System", true, true},
      {"RedDotManager", 355, "Lobby", true, true},
  };
  std::span<const game::ManagerFactory::ManagerDefinition> Rows() const override { return SCREEN_ROWS; }

  // The order matters. The widget and lobby layouts are registered before anything is shown, the
  // scripted connection is bound before the clock syncs with it, and the clock is synced before
  // the pass manager takes its first time from it. Each manager goes into the fixture's locator
  // before the next one that may look it up.
  void SetUp() override {
    ManagersTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    game::LobbyTemplates::RegisterAll();
    connection.defaultTime = "2026-01-01T12:00:00Z";
    pellum::MainInstaller::Bind<game::IServerTimeConnection>(&connection);
    // The locator bound by the base fixture is kept aside, because the tests put managers into one
    // of their own and take them out again. TearDown binds the old one back before the base
    // fixture is torn down.
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ResourceManager>(game::FindRootManager<game::ResourceManager>());
    locator.Put<game::ToastManager>(game::FindRootManager<game::ToastManager>());
    clock = std::make_shared<game::ServerTimeManager>();
    engine::Task<> sync = clock->InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return sync.IsCompleted() && clock->IsServerTimeSynced(); }));
    locator.Put<game::ServerTimeManager>(clock.get());
    wallet = std::make_shared<test_passes::QuietWallet>();
    locator.Put<game::CurrencyManager>(wallet.get());
    manager = std::make_shared<test_passes::ClockedPassManager>();
    // Copied once, so from here on the pass clock stands still until a test moves it.
    manager->now = clock->NowUnscaled();
    locator.Put<BattlePassManager>(manager.get());
    engine::Task<> init = manager->InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
    ASSERT_TRUE(init.IsSucceeded());
  }
  void TearDown() override {
    // The hub is hidden while the managers it reads are still alive, and two frames let the hiding
    // finish before the pass manager and the clock are cleaned up.
    if (ui().IsOpened<AllBattlePassUI>() != nullptr) ui().Hide<AllBattlePassUI>();
    RunFrames(2);
    manager->Cleanup();
    clock->Cleanup();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    pellum::MainInstaller::Clean<game::IServerTimeConnection>();
    ManagersTest::TearDown();
  }
  // Puts a record into the manager whose season starts now and ends the given number of seconds
  // later; a negative number gives a season that is already over. The caller sets XP and level
  // independently, so a test may use a pair the table would not give. The returned pointer can be
  // changed afterwards, for example to open a track.
  std::shared_ptr<game::BattlePassProgressSaveData> Put(const char* id, int32_t xp, int32_t level, double seconds) {
    auto record = std::make_shared<game::BattlePassProgressSaveData>();
    record->battlePassTypeID = id;
    record->currentXP = xp;
    record->currentLevel = level;
    const engine::DateTime now = manager->now;
    // The kind is set to UTC before the conversion, because the binary form of a date carries its
    // kind along with the ticks.
    record->startTime = record->unlockTime = engine::DateTime::SpecifyKind(now, engine::DateTimeKind::Utc).ToBinary();
    record->endTime = engine::DateTime::SpecifyKind(now.AddSeconds(seconds), engine::DateTimeKind::Utc).ToBinary();
    manager->PutRecordForTests(record);
    return record;
  }
  // Shows the hub and runs three frames so that its tab is built. Returns null when the hub did
  // not open, so callers assert on it before they use it.
  AllBattlePassUI* Open(const game::UIParams& params = {}) {
    ui().Show<AllBattlePassUI>(params);
    RunFrames(3);
    return dynamic_cast<AllBattlePassUI*>(ui().IsOpened<AllBattlePassUI>());
  }

  servertest::ScriptedTimeConnection connection;
  test_meta::TestLocator locator;
  game::IServiceLocator* _rootLocator = nullptr;
  std::shared_ptr<game::ServerTimeManager> clock;
  std::shared_ptr<test_passes::QuietWallet> wallet;
  std::shared_ptr<test_passes::ClockedPassManager> manager;
};

TEST_F(BattlePassScreensTest, TheHubShowsTheDailyTabAndARowClaimsItsFreeReward) {
  // Level 3 of the daily pass, an hour before its end: rows 1 to 3 can be claimed and row 4
  // cannot.
  auto daily = Put(passes::DAILY, 4, 3, 3600);
  AllBattlePassUI* hub = Open();
  ASSERT_NE(hub, nullptr);
  // No tab was asked for, so this also fixes the daily tab as the one the hub opens on.
  EXPECT_EQ(hub->CurrentTab(), AllBattlePassUI::EBattlePassTab::Daily);
  auto* panel = dynamic_cast<game::DailyBattlePassPanel*>(hub->CurrentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
  ASSERT_EQ(panel->Items().size(), 20u);
  EXPECT_EQ(panel->_currentLevelText.Get()->text(), "3");
  EXPECT_TRUE(panel->_remainingTimeText.Get()->gameObject()->activeSelf());

  game::BattlePassItemComponent* first = panel->Items()[0].Get();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->_firstRewardButton.Get(), nullptr);
  EXPECT_EQ(first->_firstRewardButton.Get()->gameObject()->name(), "FreeClaimButton");
  // The reward's size belongs to the shipped table, so the test asks for more gold than before and
  // not for a number.
  const int32_t gold = wallet->GetCurrency(game::ECurrencyType::Gold);
  ASSERT_TRUE(first->_firstRewardButton.Get()->Click());
  EXPECT_GT(wallet->GetCurrency(game::ECurrencyType::Gold), gold);
  EXPECT_TRUE(first->IsRewardClaimed(0));
  EXPECT_TRUE(first->_firstRewardClaimedOverlay.Get()->activeSelf());
  // Level 4 is not reached: a tap shows details and claims nothing.
  game::BattlePassItemComponent* fourth = panel->Items()[3].Get();
  fourth->_firstRewardButton.Get()->Click();
  EXPECT_FALSE(fourth->IsRewardClaimed(0));
  (void)daily;
}

// A row's free reward names itself inside its tile, over its amount, as the tracks' slots do.
TEST_F(BattlePassScreensTest, ARowsFreeRewardNamesItselfInsideItsTile) {
  // The name is compared with an English word below, so the language is fixed for the length of
  // the test.
  support::ScopedLocale english("en");
  auto gold = std::make_shared<game::CurrencyDataSO>();
  gold->currencyType = game::ECurrencyType::Gold;
  gold->currencyName = "currency_name_Gold";
  // The wallet has to know the currency's name key before the hub opens, since the rows are filled
  // while it opens.
  wallet->SetCurrencyData({gold});
  Put(passes::DAILY, 4, 3, 3600);
  AllBattlePassUI* hub = Open();
  ASSERT_NE(hub, nullptr);
  auto* panel = dynamic_cast<game::DailyBattlePassPanel*>(hub->CurrentPanel());
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->Items().empty());
  game::BattlePassItemComponent* first = panel->Items()[0].Get();
  ASSERT_NE(first, nullptr);
  engine::Transform* tile = first->_firstRewardIcon.Get()->transform()->parent();
  engine::Transform* name = tile->Find("Name");
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->gameObject()->activeSelf());
  EXPECT_EQ(name->GetComponent<engine::Text>()->text(), "Gold");
  // World corner 0 is at the bottom of a rectangle and corner 1 at its top. The amount's top must
  // not pass the name's bottom, apart from a hundredth for rounding, and the amount's bottom must
  // stay inside the tile.
  const auto* amount = first->_firstRewardAmountText.Get()->GetComponent<engine::RectTransform>();
  const auto* label = name->GetComponent<engine::RectTransform>();
  EXPECT_LE(amount->GetWorldCorners()[1].y, label->GetWorldCorners()[0].y + 0.01f) << "the amount under the name";
  EXPECT_GE(amount->GetWorldCorners()[0].y, tile->GetComponent<engine::RectTransform>()->GetWorldCorners()[0].y);
}

// The hub's rows stand on a layer that fills the screen's width (or its height, on a short one),
// every element inside the screen; its tabs and claim-all read the localisation tables.
TEST_F(BattlePassScreensTest, TheHubFillsTheScreenAndReadsItsCaptionsFromTheTables) {
  Put(passes::DAILY, 4, 3, 3600);
  AllBattlePassUI* hub = Open();
  ASSERT_NE(hub, nullptr);
  const auto* screen = hub->_popupContainer.Get()->GetComponent<engine::RectTransform>();
  const auto* layer = dynamic_cast<const engine::RectTransform*>(screen->transform()->Find("Content"));
  ASSERT_NE(layer, nullptr);
  // The comparisons use world rectangles, so they hold for whatever scale the layer was given. The
  // layer keeps its shape, which is why one matching side is enough.
  const engine::Rect room = screen->WorldRect();
  const engine::Rect used = layer->WorldRect();
  EXPECT_TRUE(std::abs(used.width - room.width) < 1.0f || std::abs(used.height - room.height) < 1.0f)
      << "layer " << used.width << "x" << used.height << " on a screen of " << room.width << "x" << room.height;
  const engine::Rect close = hub->_closeButton.Get()->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_GE(close.xMin(), room.xMin());
  EXPECT_LE(close.xMax(), room.xMax());
  EXPECT_LE(close.yMax(), room.yMax());
  // The hub's balances show, each in its own slot on the screen, left of the close button and
  // above the tabs.
  game::TopCurrencyBoxComponent* bar = hub->_topCurrencyBox.Get();
  ASSERT_NE(bar, nullptr);
  const std::vector<game::ECurrencyType> balances{game::ECurrencyType::Gold, game::ECurrencyType::Gem,
                                                  game::ECurrencyType::Stamina};
  EXPECT_EQ(bar->GetActiveTypes(), balances);
  const engine::Rect tabRow = hub->_tabButtons[0].Get()->GetComponent<engine::RectTransform>()->WorldRect();
  // The slots are checked one by one against the screen, the close button and the tab row, so a
  // currency bar that is wide enough as a whole but pushes one balance under a neighbour still
  // fails. Half a unit is allowed for rounding.
  for (size_t i = 0; i < balances.size(); ++i) {
    game::CostUIComponent* slot = bar->_slots[i].Get();
    ASSERT_NE(slot, nullptr) << i;
    EXPECT_TRUE(slot->gameObject()->activeInHierarchy()) << i;
    const engine::Rect own = slot->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_GE(own.xMin(), room.xMin()) << i;
    EXPECT_LE(own.xMax(), close.xMin() + 0.5f) << i;
    EXPECT_LE(own.yMax(), room.yMax()) << i;
    EXPECT_GE(own.yMin(), tabRow.yMax() - 0.5f) << i;
  }

  const struct {
    AllBattlePassUI::EBattlePassTab tab;
    const char* key;
  } tabs[] = {{AllBattlePassUI::EBattlePassTab::Level, "battlepass_tab_level"},
              {AllBattlePassUI::EBattlePassTab::Daily, "battlepass_tab_daily"},
              {AllBattlePassUI::EBattlePassTab::Minion, "battlepass_tab_minion"}};
  for (const auto& row : tabs) {
    engine::Button* tab = hub->_tabButtons[static_cast<int32_t>(row.tab)].Get();
    ASSERT_NE(tab, nullptr);
    const auto* label = tab->GetComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), game::LocalizationManager::GetLocalizedText(row.key));
    // Compared with the key as well, since a lookup that gave the key back unchanged would pass
    // the line above.
    EXPECT_NE(label->text(), row.key);
  }
  auto* panel = dynamic_cast<game::DailyBattlePassPanel*>(hub->CurrentPanel());
  ASSERT_NE(panel, nullptr);
  const auto* claimAll = panel->_claimAllRewardsButton.Get()->GetComponentInChildren<engine::Text>();
  EXPECT_EQ(claimAll->text(), game::LocalizationManager::GetLocalizedText("battlepass_claim_all"));
  EXPECT_NE(claimAll->text(), "ALL");
  // The level and the XP are both bare figures; each reads after its own caption, so a player at
  // level 1 with 1 XP does not read the same "1" twice.
  const struct {
    const engine::Text* figure;
    const char* key;
  } figures[] = {{panel->_currentLevelText.Get(), "lucky_pass_level_label"}, {panel->_currentXPText.Get(), "lucky_pass_xp_column"}};
  for (const auto& figure : figures) {
    // CaptionOf takes a pointer that is not const, while the table of figures holds const ones;
    // the caption is just read here.
    const engine::Text* caption = game::UITemplates::CaptionOf(const_cast<engine::Text*>(figure.figure));
    ASSERT_NE(caption, nullptr) << figure.key;
    EXPECT_EQ(caption->text(), game::LocalizationManager::GetLocalizedText(figure.key));
    EXPECT_TRUE(caption->gameObject()->activeInHierarchy()) << figure.key;
  }
  // Mend: the pass's name and its countdown stood left of the screen's middle. Both stand on it
  // (the countdown's caption and figure meet there).
  const float middle = room.CenterX();
  EXPECT_NEAR(panel->_battlePassTitleText->rectTransform()->WorldRect().CenterX(), middle, 1.0f);
  const engine::Text* endsIn = game::UITemplates::CaptionOf(panel->_remainingTimeText.Get());
  ASSERT_NE(endsIn, nullptr);
  // Caption and figure differ in width, so neither is centred by itself. The point checked is
  // halfway between the caption's right edge and the figure's left edge.
  EXPECT_NEAR((endsIn->rectTransform()->WorldRect().xMax() + panel->_remainingTimeText->rectTransform()->WorldRect().xMin()) / 2.0f,
              middle, 1.0f);
}

// Every panel of the hub keeps its header clear of its rows: the track titles, the skin pass's
// shop button and the minion pass's daily limit end above the row list's top edge, so the first
// row's band never cuts them; each tab's caption stands above the chosen tab's rule along its foot.
TEST_F(BattlePassScreensTest, TheHeadersStandAboveTheRowsAndTheTabCaptionsAboveTheirRule) {
  Put(passes::DAILY, 4, 3, 3600);
  AllBattlePassUI* hub = Open();
  ASSERT_NE(hub, nullptr);
  const auto rectOf = [](const engine::Component* component) {
    return component->GetComponent<engine::RectTransform>()->WorldRect();
  };
  // Walks the panels found under this path instead of a fixed list, so a panel added to the hub is
  // checked too. Moving the Panels object in the layout means changing this path.
  engine::Transform* panels = hub->transform()->Find("PopupContainer/Content/Panels");
  ASSERT_NE(panels, nullptr);
  ASSERT_GT(panels->childCount(), 0);
  for (int32_t i = 0; i < panels->childCount(); ++i) {
    engine::Transform* panel = panels->GetChild(i);
    SCOPED_TRACE(panel->gameObject()->name());
    engine::Transform* list = panel->Find("ScrollView");
    ASSERT_NE(list, nullptr);
    const float top = rectOf(list).yMax();
    for (const char* part : {"FreeTrackTitleText", "PaidTrackTitleText", "PremiumTrackTitleText", "ExchangeShopButton",
                             "DailyXpLimitText", "LevelProgressSlider", "OverallProgressSlider"}) {
      // The panels do not share one set of header parts, so a part that a panel lacks is skipped
      // and not taken for a failure.
      if (engine::Transform* header = panel->Find(part)) {
        EXPECT_GE(rectOf(header).yMin(), top) << part;
      }
    }
  }
  // The rule along a chosen tab's foot, in the tab's own units.
  constexpr float RULE_BAND = 12.0f;
  for (const auto& ref : hub->_tabButtons) {
    engine::Button* tab = ref.Get();
    ASSERT_NE(tab, nullptr);
    const engine::Rect frame = rectOf(tab);
    const engine::Rect caption = rectOf(tab->GetComponentInChildren<engine::Text>());
    // The band is given in the tab's own units and the rectangles in world units, so it is scaled
    // by the ratio of the two heights. A tab 100 units high that is drawn 50 high has a scale of
    // 0.5, and its band is then 6.
    const float scale = frame.height / tab->GetComponent<engine::RectTransform>()->sizeDelta().y;
    EXPECT_GE(caption.yMin(), frame.yMin() + RULE_BAND * scale) << tab->gameObject()->name();
  }
}

// The lobby's pass buttons open a pass on a screen of its own: it shows the pass's rows, claim-all
// claims the free rewards of the reached levels, and the close button hides it.
TEST_F(BattlePassScreensTest, OpeningTheHubReEvaluatesThePassBadges) {
  // The root badge manager is put into the fixture's locator, which SetUp leaves without one, so
  // that opening the hub can find it.
  auto* dots = game::FindRootManager<game::RedDotManager>();
  ASSERT_NE(dots, nullptr);
  locator.Put<game::RedDotManager>(dots);
  Put(passes::DAILY, 4, 3, 3600);
  Put(passes::HORDE, 4, 2, 3600);
  // The badge has to be off first; otherwise the check after opening the hub would prove nothing.
  ASSERT_FALSE(dots->IsRedDotActive("Lobby.BattlePass.Daily"));
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(dots->IsRedDotActive("Lobby.BattlePass.Daily"));
  EXPECT_TRUE(dots->IsRedDotActive("Lobby.BattlePass.Horde")) << "the hub re-runs every pass's rule, not only the shown tab's";
}

// The Ark pass follows the Ark clears; a sync that reaches new levels lights the Ark shop's pass
// badge at once.
// The Ark pass's claim-all tells when its gacha keys went past the keepable count and were
// exchanged; the other passes' claim-all never carries that note.
TEST_F(BattlePassScreensTest, TheArkPassClaimAllNotesExchangedKeys) {
  // An Ark mode with no key slot left: the whole batch comes back as Ark gold, 100 for each unit,
  // with the exchanged flag set. That flag is what the popup's note depends on.
  struct ExchangingArk : game::ArkPassLink {
    void AddCurrency(game::ECurrencyType type, int32_t amount) override { store[type] += amount; }
    void AddCurrenciesDirect(const CurrencyBatch& rewards) override {
      for (const auto& [type, amount] : rewards) store[type] += amount;
    }
    std::pair<CurrencyBatch, bool> SubstituteGachaKeyRewards(const CurrencyBatch& rewards) override {
      CurrencyBatch keep;  // no key slot left: every key arrives as Ark gold
      for (const auto& [type, amount] : rewards) keep[game::ECurrencyType::ArkGold] += 100 * amount;
      return {keep, true};
    }
    std::map<game::ECurrencyType, int32_t> store;
  } ark;
  game::ArkPassLink::UseForTests(&ark);
  auto record = Put(passes::ARK, 6001, 1, 3600);
  // The reward looked for sits on the second track, which a new record has closed. The assertion
  // below makes sure that there is something to claim before the panel is asked for it.
  record->isSecondTrackUnlocked = true;
  ASSERT_TRUE(manager->CanClaimReward(passes::ARK, 1, 1)) << "the second track's level 1 pays an Ark key";
  // The panel stands alone without the Ark shop around it, and its claim-all is called directly
  // instead of through a button.
  engine::GameObject* go = engine::GameObject::Create("ArkBattlePassPanel");
  auto* panel = go->AddComponent<game::ArkBattlePassPanel>();
  ASSERT_EQ(panel->PassTypeId(), passes::ARK);
  panel->OnClaimAllRewardsClicked();
  RunFrames(2);
  auto* popup = dynamic_cast<game::RewardClaimPopupUI*>(ui().IsOpened<game::RewardClaimPopupUI>());
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->_popupDescriptionText.Get(), nullptr);
  EXPECT_TRUE(popup->_popupDescriptionText->gameObject()->activeSelf());
  EXPECT_EQ(popup->_popupDescriptionText->text(), game::LocalizationManager::GetLocalizedText("ark_reward_exchanged"));
  EXPECT_GT(ark.store[game::ECurrencyType::ArkGold], 0);
  // The popup goes first, then the panel, and the link to the Ark stub last, so nothing that may
  // still ask for the Ark mode outlives the stub on the stack.
  ui().Hide<game::RewardClaimPopupUI>();
  RunFrames(2);
  engine::Object::DestroyImmediate(go);
  game::ArkPassLink::UseForTests(nullptr);
}

TEST_F(BattlePassScreensTest, AnArkPassSyncReEvaluatesItsBadge) {
  struct ClearedArk : game::ArkPassLink {
    int32_t GetLastClearStage() const override { return stage; }
    bool IsArkScheduleActive() const override { return true; }
    int32_t stage = 0;
  } ark;
  game::ArkPassLink::UseForTests(&ark);
  auto* dots = game::FindRootManager<game::RedDotManager>();
  ASSERT_NE(dots, nullptr);
  locator.Put<game::RedDotManager>(dots);
  constexpr const char* node = "Lobby.Ark.Shop.ArkPass";
  // Level 0 with no XP, so any level found after the sync can have come from the clears alone.
  auto record = Put(passes::ARK, 0, 0, 3600);
  // The stub's clear stage is raised after the record is in place, as if the player had cleared
  // stages since. One sync call then has to lift the level and run the badge rule, and no frame is
  // run in between.
  ark.stage = 30;
  manager->SyncArkPassWithClears();
  EXPECT_GE(record->currentLevel, 1);
  EXPECT_TRUE(dots->IsRedDotActive(node)) << "the levels the clears reached have rewards to claim";
  game::ArkPassLink::UseForTests(nullptr);
}

TEST_F(BattlePassScreensTest, EachPassScreenOfItsOwnClaimsTheReachedLevelsAndCloses) {
  const struct {
    const std::type_info& screen;
    const char* pass;
  } cases[] = {
      {typeid(game::DailyBattlePassUI), passes::DAILY},
      {typeid(game::HordeBattlePassUI), passes::HORDE},
      {typeid(game::LevelBattlePassUI), passes::LEVEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pass);
    // XP 0 with a stored level of 3: what can be claimed follows the record's level, not a level
    // worked out again from its XP.
    Put(c.pass, 0, 3, 3600);
    ui().Show(c.screen, {std::string(c.pass)});
    RunFrames(3);
    auto* screen = dynamic_cast<game::BattlePassUI*>(ui().IsOpened(c.screen));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->PassTypeId(), c.pass);
    EXPECT_TRUE(manager->CanClaimReward(c.pass, 1, 0));
    ASSERT_NE(screen->_claimAllRewardsButton.Get(), nullptr);
    ASSERT_TRUE(screen->_claimAllRewardsButton.Get()->Click());
    RunFrames(3);
    EXPECT_FALSE(manager->CanClaimReward(c.pass, 1, 0));
    EXPECT_FALSE(manager->CanClaimReward(c.pass, 3, 0));
    // The claim left a reward popup over the screen. All popups are closed and the screen is shown
    // afresh, so that the close button is tried with nothing on top of it. The returned task is
    // let go, and the frames after it give the closing time to finish.
    ui().HideAllPopups().Forget();
    RunFrames(3);
    ui().Show(c.screen, {std::string(c.pass)});
    RunFrames(3);
    ASSERT_NE(screen = dynamic_cast<game::BattlePassUI*>(ui().IsOpened(c.screen)), nullptr);
    ASSERT_TRUE(screen->_closeButton.Get()->Click());
    RunFrames(10);
    EXPECT_EQ(ui().IsOpened(c.screen), nullptr);
  }
}

// A track's store product comes from the pass id list: a hub panel asks the balance table first
// and falls back to the shipped list row by row; a pass screen reads the shipped list only. A
// track that is not sold is refused under the base's name.
class PassIdListTable final : public game::BalanceDataManager {
 public:
  // Answers for the pass id list alone and reports no data for other tables, so they fall back as
  // usual. The second row has an empty product on purpose, to show that the fallback works row by
  // row and not for the table as a whole.
  std::optional<std::string> LoadBalanceData(std::string_view tableName) override {
    if (tableName != "PassIDList") return std::nullopt;
    return std::string(R"({"datas":[{"index":1,"productId":"tq_balance_daily_2"},{"index":2,"productId":""}]})");
  }
};

TEST_F(BattlePassScreensTest, TrackProductsComeFromTheBalanceListForPanelsAndTheShippedListForScreens) {
  PassIdListTable balance;
  // The balance table is in place before the hub opens, so that the panel finds it at its first
  // product lookup.
  locator.Put<game::BalanceDataManager>(&balance);
  Put(passes::DAILY, 0, 1, 3600);
  AllBattlePassUI* hub = Open();
  ASSERT_NE(hub, nullptr);
  auto* panel = dynamic_cast<game::DailyBattlePassPanel*>(hub->CurrentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetBattlePassProductId(passes::DAILY, 1), std::optional<std::string>("tq_balance_daily_2"));
  EXPECT_EQ(panel->GetBattlePassProductId(passes::DAILY, 2), std::optional<std::string>("tq_pass_daily_3"))
      << "a balance row without a product falls back to the shipped list";
  // The horde pass's second track is paid for with gems and has no store product, so the lookup
  // gives nothing and logs an error. The log counts tracks from 1, so index 1 reads as Track2.
  EXPECT_EQ(panel->GetBattlePassProductId(passes::HORDE, 1), std::nullopt);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[BattlePassPanelBase] 잘못된 배틀패스 트랙 조합: HordeBattlePass Track2"));
  ui().Hide<AllBattlePassUI>();
  RunFrames(3);

  ui().Show<game::DailyBattlePassUI>({std::string(passes::DAILY)});
  RunFrames(3);
  auto* screen = dynamic_cast<game::BattlePassUI*>(ui().IsOpened<game::DailyBattlePassUI>());
  ASSERT_NE(screen, nullptr);
  // The same pass and track as on the panel, with the balance table still in the locator, and yet
  // the shipped product comes back: the screen does not ask the balance table.
  EXPECT_EQ(screen->GetBattlePassProductId(passes::DAILY, 1), std::optional<std::string>("tq_pass_daily_2"));
  EXPECT_EQ(screen->GetBattlePassProductId(passes::LEVEL, 2), std::nullopt);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[BattlePassUI] 잘못된 배틀패스 트랙 조합: LevelBattlePass Track3"));
  ui().Hide<game::DailyBattlePassUI>();
  RunFrames(3);

  // The panel sells the balance list's product, so its purchase is granted as that track.
  auto daily = Put(passes::DAILY, 0, 1, 3600);
  auto* iap = engine::GameObject::Create("IAPManager")->AddComponent<game::IAPManager>();
  locator.Put<game::IAPManager>(iap);
  // The catalogue is built while the balance table is in the locator, so it knows the products of
  // both lists. A product that only the panel sells would otherwise have no type when its purchase
  // arrives.
  iap->BuildProductCatalog();
  ASSERT_EQ(iap->productTypeMap().count("tq_balance_daily_2"), 1u);
  EXPECT_EQ(iap->productTypeMap().at("tq_balance_daily_2"), game::IAPProductType::BattlePass);
  EXPECT_EQ(iap->productTypeMap().at("tq_pass_daily_2"), game::IAPProductType::BattlePass);
  engine::Task<bool> grant = iap->ProcessPurchaseByType("tq_balance_daily_2", "tx-balance");
  ASSERT_TRUE(grant.IsCompleted());
  EXPECT_TRUE(grant.GetResult());
  EXPECT_TRUE(daily->isSecondTrackUnlocked);
  // Both managers are known to the locator by raw pointer: the store manager is taken out before
  // its object is destroyed, and the balance table before it ends with the test.
  locator.Remove<game::IAPManager>();
  engine::Object::DestroyImmediate(iap->gameObject());
  locator.Remove<game::BalanceDataManager>();
}

// The shipped pass list is read straight from the game's files (no resource manager needed); a
// text that does not read is a failed load, one without its list an empty table.
TEST_F(BattlePassScreensTest, TheShippedPassListIsReadFromTheFilesAndABadOneIsNamedByItsFault) {
  Put(passes::DAILY, 0, 1, 3600);
  AllBattlePassUI* hub = Open();
  ASSERT_NE(hub, nullptr);
  auto* panel = dynamic_cast<game::DailyBattlePassPanel*>(hub->CurrentPanel());
  ASSERT_NE(panel, nullptr);
  // With the resource manager gone, the lookup can succeed only by reading the game's files
  // directly. It is put back straight away, since the hub is still open.
  locator.Remove<game::ResourceManager>();
  EXPECT_EQ(panel->GetBattlePassProductId(passes::DAILY, 1), std::optional<std::string>("tq_pass_daily_2"));
  locator.Put<game::ResourceManager>(game::FindRootManager<game::ResourceManager>());
  struct Case {
    const char* text;
    const char* log;
  };
  for (const Case& c : {Case{"{not json", "[BattlePassPanelBase] PassIDList 로드 실패: "},
                        Case{R"({"rows":[]})", "[BattlePassPanelBase] PassIDList 데이터가 비어있습니다"}}) {
    SCOPED_TRACE(c.text);
    support::LogCapture logs;
    // Plants a bad text under the path of the shipped list. The lookup made just before had
    // already read the good list, so this also shows that the panel does not keep an old result
    // across calls.
    engine::AssetDatabase::Default().Add<engine::TextAsset>(game::IAPManager::PASS_ID_LIST_PATH,
                                                            std::make_shared<engine::TextAsset>(c.text));
    EXPECT_EQ(panel->GetBattlePassProductId(passes::DAILY, 1), std::nullopt);
    ASSERT_EQ(logs.errors().size(), 1u) << ::testing::PrintToString(logs.errors());
    // Compared by its start, because the failed load adds the parser's own words after this text.
    EXPECT_TRUE(logs.errors()[0].starts_with(c.log)) << logs.errors()[0];
  }
  // Drops the planted text, so that later reads get the shipped file again.
  engine::AssetDatabase::Default().ClearCache();
  ui().Hide<AllBattlePassUI>();
  RunFrames(3);
}

// A shipped level table that does not parse ends the tab's show with the parser's failure (no
// line of the panel's own) and holds nothing, so the next show reads the table again.
TEST_F(BattlePassScreensTest, ALevelTableThatDoesNotParseEndsTheShowAndIsReadAgainNextTime) {
  Put(passes::LEVEL, 2, 1, 3600);
  AllBattlePassUI* hub = Open();
  ASSERT_NE(hub, nullptr);
  // The panel is taken from the hub directly. The hub opened on the daily tab, so the level panel
  // has not been shown and has not read its table yet.
  game::LevelBattlePassPanel* panel = hub->_levelBattlePassPanel.Get();
  ASSERT_NE(panel, nullptr);
  game::ResourceManager* resources = game::FindRootManager<game::ResourceManager>();
  engine::AssetDatabase::Default().Add<engine::TextAsset>(game::LevelBattlePassSO::TEXT_PATH,
                                                          std::make_shared<engine::TextAsset>("{not json"));
  // The resource manager has a cache of its own. Without clearing it, a level table read earlier
  // could be served in place of the planted text.
  resources->ClearCache();
  {
    support::LogCapture logs;
    // The failure leaves ShowPanel as an exception. The panel writes no error and holds no rows,
    // and that is what lets the next show read the table again instead of taking an empty one as
    // loaded.
    EXPECT_ANY_THROW(panel->ShowPanel());
    EXPECT_TRUE(logs.errors().empty()) << ::testing::PrintToString(logs.errors());
    EXPECT_TRUE(panel->Items().empty());
  }
  // Both caches are cleared again, in the asset database and in the resource manager, or the bad
  // text would still be served on the second show.
  engine::AssetDatabase::Default().ClearCache();
  resources->ClearCache();
  panel->ShowPanel();
  RunFrames(3);
  EXPECT_FALSE(panel->Items().empty()) << "the shipped table, read on the next show";
  ui().Hide<AllBattlePassUI>();
  RunFrames(3);
}

// Each daily, horde and level tab and screen draws its gauges from its own table: the tabs of
// the daily and horde passes over thresholds (the remaining XP never below 0), the level tab
// and the screens over running sums of each level's own XP (the remaining XP as it falls).
TEST_F(BattlePassScreensTest, TheKindsDrawTheirGaugesFromTheirOwnXpTables) {
  const auto remaining = [](const char* key, int32_t xp) { return game::LocalizationManager::GetLocalizedTextFormat(key, xp); };
  struct Case {
    const char* name;
    const char* pass;
    int32_t level;
    int32_t xp;
    float levelGauge;
    std::string nextText;
    float overall;
  };
  // Daily thresholds 0, 2, ..., 38 (20 levels); horde 0, 3, ..., 27 (10); the level pass's own
  // XP 0, 2, 2, ... over 30 levels (totals 0, 2, 4, ..., 58). The screens' assets hold each
  // level's own XP (2 a level for the daily pass, the last level's 0).
  const Case panels[] = {
      {"daily tab mid-level", passes::DAILY, 1, 1, 0.5f, remaining("next_level_remaining", 1), 1.0f / 38.0f},
      {"daily tab past the next threshold", passes::DAILY, 3, 7, 1.0f, remaining("next_level_remaining", 0), 7.0f / 38.0f},
      {"daily tab at the top", passes::DAILY, 20, 40, 1.0f, "MAX", 1.0f},
      {"horde tab", passes::HORDE, 2, 4, 1.0f / 3.0f, remaining("next_level_remaining", 2), 4.0f / 27.0f},
      {"level tab mid-level", passes::LEVEL, 3, 3, 0.5f, remaining("next_level_xp", 1), 3.0f / 58.0f},
      {"level tab past the level's total", passes::LEVEL, 3, 5, 1.0f, remaining("next_level_xp", -1), 5.0f / 58.0f},
      {"level tab at level 1", passes::LEVEL, 1, 0, 1.0f, remaining("next_level_xp", 0), 0.0f},
  };
  // Each pass used in the tab cases needs a row here, written with the same pass constant: the
  // search compares the pointers and its result is used without a check.
  const std::pair<const char*, AllBattlePassUI::EBattlePassTab> tabs[] = {
      {passes::DAILY, AllBattlePassUI::EBattlePassTab::Daily},
      {passes::HORDE, AllBattlePassUI::EBattlePassTab::Horde},
      {passes::LEVEL, AllBattlePassUI::EBattlePassTab::Level},
  };
  for (const Case& c : panels) {
    SCOPED_TRACE(c.name);
    Put(c.pass, c.xp, c.level, 3600);
    const auto tab = std::find_if(std::begin(tabs), std::end(tabs), [&](const auto& t) { return t.first == c.pass; })->second;
    AllBattlePassUI* hub = Open({tab});
    ASSERT_NE(hub, nullptr);
    auto* panel = dynamic_cast<game::BattlePassPanelBase*>(hub->CurrentPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->PassTypeId(), c.pass);
    // Worked through for the horde tab at level 2 with 4 XP: level 2 starts at 3 and level 3 at 6,
    // so the gauge stands at (4 - 3) / 3, two XP are left, and the overall gauge is 4 of 27. At
    // the level tab's first level the span is 0 and the gauge shows full.
    EXPECT_FLOAT_EQ(panel->_currentLevelProgressSlider->value(), c.levelGauge);
    EXPECT_EQ(panel->_nextLevelXPText->text(), c.nextText);
    EXPECT_FLOAT_EQ(panel->_overallProgressSlider->value(), c.overall);
    EXPECT_FALSE(panel->Items().empty());
    // The hub is closed after each case, so the next one opens afresh with its own tab and record.
    ui().Hide<AllBattlePassUI>();
    RunFrames(3);
  }

  const Case screens[] = {
      // From level 2's total (4) to level 3's (6).
      {"daily screen mid-level", passes::DAILY, 3, 5, 0.5f, remaining("next_level_remaining", 1), 5.0f / 38.0f},
      {"daily screen past the level", passes::DAILY, 3, 7, 1.0f, remaining("next_level_remaining", -1), 7.0f / 38.0f},
      {"daily screen at the top", passes::DAILY, 20, 38, 1.0f, "MAX", 1.0f},
      {"horde screen", passes::HORDE, 2, 4, 1.0f / 3.0f, remaining("next_level_remaining", 2), 4.0f / 27.0f},
      {"level screen", passes::LEVEL, 3, 3, 0.5f, remaining("next_level_xp", 1), 3.0f / 58.0f},
  };
  for (const Case& c : screens) {
    SCOPED_TRACE(c.name);
    Put(c.pass, c.xp, c.level, 3600);
    // Picks the screen's type for the pass. A type_info cannot be copied, so the choice is bound
    // by reference; the strings are compared by content.
    const std::type_info& type = c.pass == std::string_view(passes::DAILY)   ? typeid(game::DailyBattlePassUI)
                                 : c.pass == std::string_view(passes::HORDE) ? typeid(game::HordeBattlePassUI)
                                                                             : typeid(game::LevelBattlePassUI);
    ui().Show(type, {std::string(c.pass)});
    RunFrames(3);
    auto* screen = dynamic_cast<game::BattlePassUI*>(ui().IsOpened(type));
    ASSERT_NE(screen, nullptr);
    // The screens measure on running sums, so the daily pass at level 3 with 5 XP runs from 4 to 6
    // and stands at one half. The same pass on its tab measures on thresholds, where level 3
    // starts at 4 and level 4 at 6. At 7 XP the two differ: the screen says -1 remaining and the
    // tab says 0.
    EXPECT_FLOAT_EQ(screen->_currentLevelProgressSlider->value(), c.levelGauge);
    EXPECT_EQ(screen->_nextLevelXPText->text(), c.nextText);
    EXPECT_FLOAT_EQ(screen->_overallProgressSlider->value(), c.overall);
    EXPECT_FALSE(screen->Items().empty());
    ui().HideAllPopups().Forget();
    RunFrames(3);
  }
}

// The shared tables: a later row of one level replaces the earlier one, a level in a gap counts
// 0, a level above the top counts the top's XP; a missing or empty shipped table logs and holds an
// empty list.
TEST_F(BattlePassScreensTest, TheKindTablesReadThresholdsAndRunningSums) {
  namespace tables = game::pass_tables;
  const auto row = [](int32_t level, int32_t xp) {
    auto r = std::make_shared<game::DailyBattlePassSO>();
    r->level = level;
    r->battlePassLevelXP = xp;
    return r;
  };
  tables::RowList<game::DailyBattlePassSO> rows;
  int32_t maxLevel = 0;
  // The rows come out of order, with level 2 twice and level 3 missing. Sorting keeps both rows of
  // level 2 in their given order, which the two ways of building a table then treat differently.
  tables::HoldSortedRows(rows, maxLevel, {row(4, 40), row(1, 0), row(2, 10), row(2, 15)}, tables::LevelOf);
  EXPECT_EQ(maxLevel, 4);
  tables::XPTable thresholds;
  tables::BuildThresholds(rows, thresholds);
  EXPECT_EQ(tables::LookupCumulativeXP(thresholds, maxLevel, 2, 1), 15) << "the later row of level 2 wins";
  EXPECT_EQ(tables::LookupCumulativeXP(thresholds, maxLevel, 3, 1), 0) << "a gap counts 0";
  EXPECT_EQ(tables::LookupCumulativeXP(thresholds, maxLevel, 9, 1), 40);
  EXPECT_EQ(tables::LookupCumulativeXP(thresholds, maxLevel, 1, 1), 0);
  tables::XPTable sums;
  tables::BuildRunningSums(rows, tables::LevelOf, sums);
  // Running sums add both rows of level 2 (0 + 10 + 15 = 25), where the thresholds above keep the
  // later one alone (15). Level 4 then adds 40 and gives 65, with nothing from the missing level
  // 3.
  EXPECT_EQ(tables::LookupCumulativeXP(sums, maxLevel, 2, 0), 25);
  EXPECT_EQ(tables::LookupCumulativeXP(sums, maxLevel, 4, 0), 65);

  tables::RowList<game::DailyBattlePassSO> missing;
  int32_t missingTop = 0;
  tables::LoadShippedRows(missing, missingTop, "JsonFiles/NoSuchPass", &game::BattlePassDataParser::ParseDailyBattlePassJson,
                          tables::LevelOf, "[Probe] missing", "[Probe] empty");
  // The list holds a value even though the load failed. An empty list means tried and found
  // nothing, while no value means not read yet.
  ASSERT_TRUE(missing.has_value());
  EXPECT_TRUE(missing->empty());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[Probe] missing"));
  tables::XPTable none;
  tables::BuildThresholds(missing, none);
  EXPECT_EQ(none.size(), 1u) << "entry 0 only";
}

TEST_F(BattlePassScreensTest, PaidTracksNeverOpenForFree) {
  auto horde = Put(passes::HORDE, 0, 1, 3600);
  AllBattlePassUI* hub = Open({AllBattlePassUI::EBattlePassTab::Horde});
  ASSERT_NE(hub, nullptr);
  auto* panel = dynamic_cast<game::HordeBattlePassPanel*>(hub->CurrentPanel());
  ASSERT_NE(panel, nullptr);
  // No store: the third track's product cannot be bought, and nothing opens it at cost 0.
  panel->OnUnlockThirdTrackClicked();
  RunFrames(2);
  EXPECT_FALSE(horde->isThirdTrackUnlocked);
  // The second track costs 980 gems.
  wallet->SetCurrency(game::ECurrencyType::Gem, 979);
  panel->OnUnlockSecondTrackClicked();
  EXPECT_FALSE(horde->isSecondTrackUnlocked);
  wallet->SetCurrency(game::ECurrencyType::Gem, 980);
  panel->OnUnlockSecondTrackClicked();
  EXPECT_TRUE(horde->isSecondTrackUnlocked);
  EXPECT_EQ(wallet->GetCurrency(game::ECurrencyType::Gem), 0);
  // The button is drawn again in a later frame, so the check that it can no longer be pressed
  // waits for two.
  RunFrames(2);
  EXPECT_FALSE(panel->_unlockSecondTrackButton.Get()->IsInteractable());
}

// The minion tab: the rows of its table, the XP within the level as a fraction (0 over the
// level's span at its threshold, MAX at the top), the daily limit line (shown also with a limit
// of 0), and no detail popup behind a reward tap.
TEST_F(BattlePassScreensTest, TheMinionTabShowsTheXpWithinTheLevelAndTheDailyLimit) {
  // Put before the table is asked for, because the manager looks up the minion table by the
  // version held in the pass's record.
  Put(passes::MINION, 0, 1, 3600);
  const auto* rows = manager->GetMinionPassData(passes::MINION);
  ASSERT_NE(rows, nullptr);
  ASSERT_GT(rows->size(), 3u);
  const int32_t top = manager->GetMaxLevel(passes::MINION);
  // The expected fractions are worked out from the manager's own table, so the test holds when the
  // shipped numbers change. At the start of level 3 the text is 0 over the span up to level 4, and
  // one XP more makes it 1.
  const int32_t from = manager->GetLevelStartXP(passes::MINION, 3);
  const int32_t span = manager->GetLevelStartXP(passes::MINION, 4) - from;
  struct Case {
    int32_t level;
    int32_t xp;
    std::string fraction;
  };
  const Case cases[] = {{3, from, "0/" + std::to_string(span)},
                        {3, from + 1, "1/" + std::to_string(span)},
                        {top, manager->GetLevelStartXP(passes::MINION, top), "MAX"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    auto record = Put(passes::MINION, c.xp, c.level, 3600);
    AllBattlePassUI* hub = Open({AllBattlePassUI::EBattlePassTab::Minion});
    ASSERT_NE(hub, nullptr);
    auto* panel = dynamic_cast<game::MinionBattlePassPanel*>(hub->CurrentPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_battlePassTitleText.Get()->text(), game::LocalizationManager::GetLocalizedText("route_minionpass"));
    EXPECT_EQ(panel->Items().size(), rows->size());
    EXPECT_EQ(panel->_currentXPText.Get()->text(), c.fraction);
    if (c.level == top) {
      EXPECT_EQ(panel->_nextLevelXPText.Get()->text(), "MAX");
    }
    const int32_t limit = manager->GetMinionBattlePassDailyXPLimit();
    EXPECT_TRUE(panel->_dailyXPLimitText.Get()->gameObject()->activeSelf());
    // The line is the limit's sentence followed by today's earned XP over the limit in brackets. A
    // record made by Put has earned nothing today, and its own count is read so that the two
    // cannot drift apart.
    EXPECT_EQ(panel->_dailyXPLimitText.Get()->text(),
              game::LocalizationManager::GetLocalizedTextFormat("minion_pass_desc2", limit) + " (" +
                  std::to_string(record->dailyEarnedXP) + "/" + std::to_string(limit) + ")");
    for (const auto& row : panel->Items()) {
      ASSERT_TRUE(row);
      EXPECT_TRUE(row->OnRewardItemClicked.Empty()) << "a reward tap opens nothing";
    }
    EXPECT_EQ(panel->LoadedPassVersionId(), 1);
    ui().Hide<AllBattlePassUI>();
    RunFrames(2);
  }
}

// The minion tab's table: the manager's table of the pass's version, kept while the version
// stays and loaded again for a new one; without the manager the shipped table sorted by level;
// with neither an empty list, a logged line and another try at the next load.
TEST_F(BattlePassScreensTest, TheMinionTabLoadsTheTableOfItsPassVersion) {
  auto record = Put(passes::MINION, 0, 1, 3600);
  // One object carries three panels in turn. Each is newly added and has loaded nothing, so each
  // shows one source of the table without leftovers from the one before.
  engine::GameObject* host = engine::GameObject::Create("MinionPanel");
  auto* panel = host->AddComponent<game::MinionBattlePassPanel>();
  panel->LoadMinionBattlePassData();
  ASSERT_TRUE(panel->MinionBattlePassData().has_value());
  const auto* cached = manager->GetMinionPassData(passes::MINION);
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(*panel->MinionBattlePassData(), *cached);
  EXPECT_EQ(panel->LoadedPassVersionId(), 1);
  EXPECT_EQ(panel->MaxLevel(), manager->GetMaxLevel(passes::MINION));
  // A changed version in the record is the sign to load again. The panel compares it with the
  // version it loaded last, so without this line a second load would keep the first table.
  record->passVersionId = 2;
  panel->LoadMinionBattlePassData();
  EXPECT_EQ(panel->LoadedPassVersionId(), 2) << "a new version is loaded";

  // From here on there is no manager to give a table or a version, so the next panel reads the
  // shipped table and counts it as version 1.
  locator.Remove<BattlePassManager>();
  auto* shipped = host->AddComponent<game::MinionBattlePassPanel>();
  shipped->LoadMinionBattlePassData();
  ASSERT_TRUE(shipped->MinionBattlePassData().has_value());
  const auto& rows = *shipped->MinionBattlePassData();
  ASSERT_FALSE(rows.empty()) << "JsonFiles/MinionPassData";
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->level < b->level; }));
  EXPECT_EQ(shipped->MaxLevel(), rows.back()->level);
  EXPECT_EQ(shipped->LoadedPassVersionId(), 1);

  // Now neither source is there. The panel holds an empty list and keeps -1 as its loaded version,
  // which matches no real one, so the call after the resource manager is back tries again instead
  // of keeping the empty list.
  locator.Remove<game::ResourceManager>();
  auto* none = host->AddComponent<game::MinionBattlePassPanel>();
  none->LoadMinionBattlePassData();
  ASSERT_TRUE(none->MinionBattlePassData().has_value());
  EXPECT_TRUE(none->MinionBattlePassData()->empty());
  EXPECT_EQ(none->LoadedPassVersionId(), -1);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error,
                     "[MinionBattlePassPanel] 미니언 배틀패스 JSON 로드 실패 - BalanceData 및 Resources 모두 실패"));
  locator.Put<game::ResourceManager>(game::FindRootManager<game::ResourceManager>());
  none->LoadMinionBattlePassData();
  EXPECT_FALSE(none->MinionBattlePassData()->empty()) << "tried again";
  locator.Put<BattlePassManager>(manager.get());
  engine::Object::DestroyImmediate(host);
}

// The manager never reports the level pass expired, but its tab and its screen count down to the
// record's end; once it is reached, the free and bought tracks are claimed level by level into one
// popup (the tab then stays, the screen closes). Nothing left to claim: no popup.
TEST_F(BattlePassScreensTest, TheLevelPassClaimsItsFreeAndBoughtTracksWhenItsRecordEnds) {
  // Gives the title of the open reward popup, or an empty text when there is none, so a missing
  // popup fails as a plain text difference.
  const auto expiredPopupTitle = [this]() -> std::string {
    auto* popup = dynamic_cast<game::RewardClaimPopupUI*>(ui().IsOpened<game::RewardClaimPopupUI>());
    return popup != nullptr && popup->_popupTitleText.Get() != nullptr ? popup->_popupTitleText.Get()->text() : "";
  };
  const std::string title = game::LocalizationManager::GetLocalizedText("level_battlepass_expired");
  for (const bool screen : {false, true}) {
    SCOPED_TRACE(screen ? "screen" : "tab");
    // The record's end lies ten seconds back, so the first look at the remaining time already
    // finds it over. Level 3 with the second track bought gives six rewards to claim: three levels
    // on two tracks.
    auto level = Put(passes::LEVEL, 8, 3, -10);
    level->isSecondTrackUnlocked = true;
    ASSERT_TRUE(manager->CanClaimReward(passes::LEVEL, 2, 1));
    const int32_t gold = wallet->GetCurrency(game::ECurrencyType::Gold);
    if (screen) {
      ui().Show<game::LevelBattlePassUI>({std::string(passes::LEVEL)});
    } else {
      AllBattlePassUI* hub = Open({AllBattlePassUI::EBattlePassTab::Level});
      ASSERT_NE(hub, nullptr);
      auto* panel = dynamic_cast<game::LevelBattlePassPanel*>(hub->CurrentPanel());
      ASSERT_NE(panel, nullptr);
      EXPECT_FALSE(panel->_unlockThirdTrackButton.Get()->gameObject()->activeSelf());
    }
    // No button is pressed here. The countdown has to notice the end and make the claims by itself
    // within these frames.
    RunFrames(5);
    for (int32_t l = 1; l <= 3; ++l)
      for (int32_t track = 0; track <= 1; ++track) EXPECT_FALSE(manager->CanClaimReward(passes::LEVEL, l, track)) << l;
    EXPECT_GT(wallet->GetCurrency(game::ECurrencyType::Gold), gold);
    EXPECT_EQ(expiredPopupTitle(), title);
    EXPECT_NE(manager->GetBattlePassProgress(passes::LEVEL), nullptr) << "the level pass is never renewed";
    // On the screen's round this shows that the screen closed itself after the claims. On the
    // tab's round it was not opened, so the line holds without more.
    EXPECT_EQ(ui().IsOpened<game::LevelBattlePassUI>() != nullptr, false);
    ui().Hide<game::RewardClaimPopupUI>();
    if (!screen) ui().Hide<AllBattlePassUI>();
    RunFrames(3);
  }
  // Everything already claimed: the tab's countdown ends without a popup.
  AllBattlePassUI* hub = Open({AllBattlePassUI::EBattlePassTab::Level});
  ASSERT_NE(hub, nullptr);
  RunFrames(5);
  EXPECT_EQ(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
}

// Mend: the season's time stood bare under the title; it reads after its caption.
void ExpectEndsInCaption(engine::Text* time) {
  // An ASSERT in this helper leaves the helper and not the test that called it; it keeps the text
  // comparison below from using a null caption.
  const engine::Text* caption = game::UITemplates::CaptionOf(time);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), game::LocalizationManager::GetLocalizedText("timer_ends_in_caption"));
}

TEST_F(BattlePassScreensTest, TheLevelPassShowsTheTimeLeftToItsRecordsEndOnItsScreenAndTab) {
  // Two days and five seconds. The expected text is 2, 0, 0, so the five seconds are not part of
  // it: from a day upwards the format leaves seconds out.
  Put(passes::LEVEL, 8, 3, 2.0 * 86400.0 + 5.0);
  const std::string left = game::BattlePassRewardPopup::RemainingTimeText(manager->GetBattlePassRemainingTime(passes::LEVEL));
  ASSERT_EQ(left, game::LocalizationManager::GetLocalizedTextFormat("remaining_time_format_full", 2, 0, 0));
  ui().Show<game::LevelBattlePassUI>({std::string(passes::LEVEL)});
  RunFrames(3);
  auto* screen = dynamic_cast<game::LevelBattlePassUI*>(ui().IsOpened<game::LevelBattlePassUI>());
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->_remainingTimeText.Get(), nullptr);
  EXPECT_TRUE(screen->_remainingTimeText.Get()->gameObject()->activeSelf());
  EXPECT_EQ(screen->_remainingTimeText.Get()->text(), left);
  ExpectEndsInCaption(screen->_remainingTimeText.Get());
  ui().Hide<game::LevelBattlePassUI>();
  RunFrames(3);
  // The tab is opened after the screen was hidden and must show the same text, since both count
  // down to the end of one record.
  AllBattlePassUI* hub = Open({AllBattlePassUI::EBattlePassTab::Level});
  ASSERT_NE(hub, nullptr);
  auto* panel = dynamic_cast<game::LevelBattlePassPanel*>(hub->CurrentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->_remainingTimeText.Get()->gameObject()->activeSelf());
  EXPECT_EQ(panel->_remainingTimeText.Get()->text(), left);
  ExpectEndsInCaption(panel->_remainingTimeText.Get());
}

TEST_F(BattlePassScreensTest, ASeasonEndingWhileItsPanelIsOpenPaysAndRenews) {
  // The returned record is held to the end of the test. That keeps its memory in use, so the
  // comparison of pointers below really tells a new record from the old one.
  auto daily = Put(passes::DAILY, 4, 3, 1.5);
  AllBattlePassUI* hub = Open();
  ASSERT_NE(hub, nullptr);
  const int32_t gold = wallet->GetCurrency(game::ECurrencyType::Gold);
  // Moves the pass clock half a second past the season's end. Nothing happens until frames run:
  // the panel's own countdown has to wake up, see the end, and start the payout and the renewal.
  manager->now = manager->now.AddSeconds(2);
  RunFor(1.2f);
  RunFrames(5);
  const auto* renewed = manager->GetBattlePassProgress(passes::DAILY);
  ASSERT_NE(renewed, nullptr);
  EXPECT_NE(renewed, daily.get());
  EXPECT_EQ(renewed->currentXP, 0);
  EXPECT_GT(wallet->GetCurrency(game::ECurrencyType::Gold), gold);  // levels 1 to 3 paid
}

TEST_F(BattlePassScreensTest, ARenewalThatFailsWhileItsPanelIsOpenEndsTheCountdownWithItsLogLine) {
  Put(passes::DAILY, 4, 3, 1.5);
  AllBattlePassUI* hub = Open();
  ASSERT_NE(hub, nullptr);
  support::LogCapture logs;
  // Switched on after the hub is open, so that opening it is not affected. The exception travels
  // out of the renewal into the panel's countdown, which ends with one error line that carries the
  // exception's text.
  wallet->failSaves = true;  // the renewal's wallet save throws
  manager->now = manager->now.AddSeconds(2);
  RunFor(1.2f);
  RunFrames(5);
  EXPECT_TRUE(logs.HasLog(engine::LogLevel::Error, "[DailyBattlePassPanel] 시간 업데이트 루프 오류: wallet save failed"))
      << ::testing::PrintToString(logs.errors());
}

TEST_F(BattlePassScreensTest, RemainingTimeTextsByLength) {
  struct Case {
    int64_t seconds;
    std::string text;
  };
  // Each length stands on a border: a full day uses the form with days, a full hour the form with
  // hours, and one second less falls to minutes and seconds (59 and 59). At 0 the text says that
  // the time is over.
  const Case cases[] = {
      {0, game::LocalizationManager::GetLocalizedText("ui_expired")},
      {86400, game::LocalizationManager::GetLocalizedTextFormat("remaining_time_format_full", 1, 0, 0)},
      {3600, game::LocalizationManager::GetLocalizedTextFormat("remaining_time_format_hours", 1, 0)},
      {3599, game::LocalizationManager::GetLocalizedTextFormat("remaining_time_format_minutes", 59, 59)},
  };
  for (const Case& c : cases) EXPECT_EQ(game::BattlePassRewardPopup::RemainingTimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(BattlePassScreensTest, TheSkinPassMeasuresLevelsOnTheRowsCumulativeXp) {
  auto skin = Put(passes::SKIN, 130, 2, 3600);
  AllBattlePassUI* hub = Open();
  ASSERT_NE(hub, nullptr);
  // The skin panel is taken from the hub while another tab is shown, so rows can be given to it
  // before its first show.
  auto* panel = dynamic_cast<game::SkinPassPanel*>(hub->_skinBattlePassPanel.Get());
  ASSERT_NE(panel, nullptr);
  std::vector<std::shared_ptr<game::SkinBattlePassSO>> rows;
  // The rows are given out of order on purpose, and the lookups below still have to find level 2
  // at 100 and the last level at 250.
  for (const auto& [level, xp] : {std::pair{3, 250}, std::pair{1, 0}, std::pair{2, 100}}) {
    auto row = std::make_shared<game::SkinBattlePassSO>();
    row->level = level;
    row->battlePassLevelXP = xp;
    rows.push_back(row);
  }
  panel->SetRowsForTests(rows);
  EXPECT_EQ(panel->GetCumulativeXP(2), 100);
  EXPECT_EQ(panel->GetCumulativeXP(9), 250) << "above the last level: the last level's XP";
  panel->ShowPanel();
  RunFrames(3);
  // Level 2 starts at 100 and level 3 at 250. With 130 XP that is 30 of 150, a gauge of 0.2 and
  // 120 still to go, while the overall gauge divides the whole 130 by 250.
  EXPECT_EQ(panel->_currentXPText->text(), "30/150");
  EXPECT_FLOAT_EQ(panel->_currentLevelProgressSlider->value(), 0.2f);
  EXPECT_EQ(panel->_nextLevelXPText->text(), game::LocalizationManager::GetLocalizedTextFormat("next_level_remaining", 120));
  EXPECT_FLOAT_EQ(panel->_overallProgressSlider->value(), 130.0f / 250.0f);
  EXPECT_EQ(panel->Items().size(), 3u);

  // Changes the record the manager already holds. The panel is cleaned up before the second show
  // so that it builds its texts and gauges anew. XP 400 lies above the last row's 250, and both
  // gauges stop at 1.
  skin->currentLevel = 3;
  skin->currentXP = 400;
  panel->CleanupPanel();
  panel->ShowPanel();
  RunFrames(3);
  EXPECT_EQ(panel->_nextLevelXPText->text(), "MAX");
  EXPECT_FLOAT_EQ(panel->_currentLevelProgressSlider->value(), 1.0f);
  EXPECT_FLOAT_EQ(panel->_overallProgressSlider->value(), 1.0f);
}

// The level table is read only once the show's season checks have passed: a show that stops for a
// missing pass manager reads nothing, and the next show with the manager reads the table.
TEST_F(BattlePassScreensTest, TheSkinPassReadsItsTableOnlyAfterTheShowsSeasonChecks) {
  Put(passes::SKIN, 0, 1, 3600);
  AllBattlePassUI* hub = Open();
  ASSERT_NE(hub, nullptr);
  auto* panel = dynamic_cast<game::SkinPassPanel*>(hub->_skinBattlePassPanel.Get());
  ASSERT_NE(panel, nullptr);
  // No value means that the table was not read. A read without rows would be an empty list, so the
  // two states stay apart in the checks below.
  ASSERT_FALSE(panel->Rows().has_value()) << "the Skin tab was not shown yet";
  // Without the pass manager the show ends at its first check with an error line. The table must
  // still be unread after it, or the next show could take a leftover for the loaded table.
  locator.Remove<BattlePassManager>();
  {
    support::LogCapture logs;
    panel->ShowPanel();
    RunFrames(3);
    EXPECT_TRUE(logs.AnyErrorStartsWith("[SkinBattlePassPanel] BattlePassManager를 찾을 수 없습니다"));
  }
  EXPECT_FALSE(panel->Rows().has_value());
  locator.Put<BattlePassManager>(manager.get());
  panel->ShowPanel();
  RunFrames(3);
  ASSERT_TRUE(panel->Rows().has_value());
  EXPECT_FALSE(panel->Rows()->empty()) << "the shipped table";
}

// ---- one reward cell of a track ----

TEST_F(BattlePassScreensTest, ARewardCellShowsItsAmountShortAndItsCoversFromTheRecord) {
  auto* cell = engine::Object::Instantiate("UI/RewardItemComponent", Canvas(game::eUIPosition::UI))
                   ->GetComponent<game::RewardItemComponent>();
  ASSERT_NE(cell, nullptr);
  const struct {
    int32_t amount;
    const char* shown;
  } amounts[] = {{999, "999"}, {1000, "1.0K"}, {1500, "1.5K"}, {999999, "1000.0K"}, {2500000, "2.5M"}};
  // Amounts from 1000 are shown in K with one decimal and from a million in M. 999999 is still
  // below a million, so it is shown in K and rounds up to 1000.0K.
  for (const auto& a : amounts) {
    cell->SetupRewardItem(passes::DAILY, 2, 0, 0, game::ECurrencyType::Gold, a.amount);
    EXPECT_EQ(cell->_rewardAmountText->text(), a.shown) << a.amount;
  }

  // This record stands on its own and is not put into the manager: UpdateRewardStatus works from
  // the record it is given. Level 5 is reached, the second track is open and the third closed, and
  // level 3 has its free reward claimed.
  game::BattlePassProgressSaveData progress;
  progress.currentLevel = 5;
  progress.isSecondTrackUnlocked = true;
  progress.isThirdTrackUnlocked = false;
  game::BattlePassLevelRewardSaveData third;
  third.level = 3;
  third.isFirstRewardClaimed = true;
  progress.levelRewards = {third};
  // Sets the cell up for one level and track, applies the record, and lists the covers that are
  // shown in a fixed order. Because one cell is used for all the cases, a cover left over from the
  // case before would show up in the text.
  const auto covers = [&](int32_t level, int32_t track) {
    cell->SetupRewardItem(passes::DAILY, level, track, 0, game::ECurrencyType::Gold, 10);
    cell->UpdateRewardStatus(progress);
    std::string shown;
    if (cell->_claimableOverlay->activeSelf()) shown += "claimable ";
    if (cell->_claimedOverlay->activeSelf()) shown += "claimed ";
    if (cell->_lockedOverlay->activeSelf()) shown += "locked ";
    if (cell->_unavailableOverlay->activeSelf()) shown += "unavailable ";
    return shown;
  };
  EXPECT_EQ(covers(4, 0), "claimable ");
  EXPECT_EQ(covers(3, 0), "claimed ");
  // The claimed mark belongs to one track. Level 3 has an entry in the record, but its second
  // reward can still be claimed.
  EXPECT_EQ(covers(3, 1), "claimable ");
  EXPECT_EQ(covers(4, 2), "locked ") << "a locked track's reached reward shows the lock alone";
  // Both covers show when the track is closed and the level is not reached either. With the track
  // open, as in the next line, the missing level shows alone.
  EXPECT_EQ(covers(6, 2), "locked unavailable ");
  EXPECT_EQ(covers(6, 1), "unavailable ");
  EXPECT_EQ(covers(4, 3), "locked ") << "no fourth track";

  // A locked reward stays readable: a light veil and a padlock picture, not a dark cover.
  const engine::Image* veil = cell->_lockedOverlay->GetComponent<engine::Image>();
  ASSERT_NE(veil, nullptr);
  EXPECT_LE(veil->color().a, 0.3f);
  const engine::Transform* lock = cell->_lockedOverlay->transform()->Find("LockIcon");
  ASSERT_NE(lock, nullptr);
  ASSERT_NE(lock->gameObject()->GetComponent<engine::Image>(), nullptr);
  EXPECT_NE(lock->gameObject()->GetComponent<engine::Image>()->sprite(), nullptr);
}

TEST_F(BattlePassScreensTest, ARewardCellClaimsWhenItMayAndOtherwiseOpensTheRewardsDetail) {
  Put(passes::DAILY, 4, 3, 3600);
  // The last tap opens the skin box popup, whose layout is registered here and not by the fixture.
  game::SkinScreenTemplates::RegisterAll();
  // Builds a cell for the free track of a level with reward index 7. The number has no other use
  // than to be found again, unchanged, in the claim event.
  auto make = [this](int32_t level, game::ECurrencyType type) {
    auto* cell = engine::Object::Instantiate("UI/RewardItemComponent", Canvas(game::eUIPosition::UI))
                     ->GetComponent<game::RewardItemComponent>();
    cell->SetupRewardItem(passes::DAILY, level, 0, 7, type, 100);
    return cell;
  };
  std::vector<int32_t> claimedLevels;
  std::vector<game::ECurrencyType> detailed;

  game::RewardItemComponent* reached = make(1, game::ECurrencyType::Gold);
  reached->OnRewardClaimed.Add([&](const std::string& pass, int32_t level, int32_t track, int32_t index,
                                   const game::BattlePassRewardClaimResult& result) {
    EXPECT_EQ(pass, passes::DAILY);
    EXPECT_EQ(track, 0);
    EXPECT_EQ(index, 7);
    EXPECT_TRUE(result.HasRewards());
    claimedLevels.push_back(level);
  });
  reached->OnRewardItemClicked.Add([&](game::ECurrencyType type, int32_t) { detailed.push_back(type); });
  const int32_t gold = wallet->GetCurrency(game::ECurrencyType::Gold);
  ASSERT_TRUE(reached->_rewardButton->Click());
  // The first tap claims: the event gives the pass, the level, the track and the index back
  // together with what was paid, the wallet grows, and the reward popup opens. The detail event is
  // not raised by this tap, as the list checked after the second tap shows.
  RunFrames(2);
  EXPECT_EQ(claimedLevels, std::vector<int32_t>{1});
  EXPECT_GT(wallet->GetCurrency(game::ECurrencyType::Gold), gold);
  EXPECT_NE(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
  ui().Hide<game::RewardClaimPopupUI>();
  RunFrames(2);

  // Claimed now: the next tap shows the detail and claims nothing.
  ASSERT_TRUE(reached->_rewardButton->Click());
  RunFrames(2);
  EXPECT_EQ(claimedLevels.size(), 1u);
  EXPECT_EQ(detailed, std::vector<game::ECurrencyType>{game::ECurrencyType::Gold});
  EXPECT_NE(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr);
  // Closed before the next tap, so the skin box's popup is checked with no other detail popup
  // open.
  ui().Hide<game::ItemDetailPopupUI>();
  RunFrames(2);

  // Not reached yet, a skin box: its own detail popup.
  game::RewardItemComponent* box = make(4, game::ECurrencyType::skinbox_unit_1);
  ASSERT_TRUE(box->_rewardButton->Click());
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::SkinBoxDetailPopupUI>(), nullptr);
  EXPECT_EQ(claimedLevels.size(), 1u);
}

}  // namespace

namespace {

// The list glides, after the layout of the frame, until the first level with something to claim
// sits at the top of the viewport.
TEST_F(BattlePassScreensTest, TheListGlidesToTheFirstUnclaimedLevel) {
  auto daily = Put(passes::DAILY, 20, 10, 3600);
  // Marks the free rewards of levels 1 to 6 as claimed. The paid tracks are closed, so level 7, at
  // index 6 of the rows, is the first with something to claim.
  for (int32_t level = 1; level <= 6; ++level) {
    game::BattlePassLevelRewardSaveData entry;
    entry.level = level;
    entry.isFirstRewardClaimed = true;
    daily->levelRewards.push_back(entry);
  }
  AllBattlePassUI* hub = Open();
  ASSERT_NE(hub, nullptr);
  auto* panel = dynamic_cast<game::DailyBattlePassPanel*>(hub->CurrentPanel());
  ASSERT_NE(panel, nullptr);
  ASSERT_GE(panel->Items().size(), 7u);
  engine::ScrollRect* scroll = panel->_battlePassScrollRect.Get();
  ASSERT_NE(scroll, nullptr);
  // The distance between the row's top edge and the viewport's, 0 when the row sits at the top.
  // The largest y of the four corners is taken, so the order of the corners does not matter.
  const auto rowTopToViewTop = [&] {
    const auto row = panel->Items()[6].Get()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const auto view = scroll->viewport()->GetWorldCorners();
    return std::max({view[0].y, view[1].y, view[2].y, view[3].y}) - std::max({row[0].y, row[1].y, row[2].y, row[3].y});
  };
  // Read right after opening, while the glide has not arrived. The position gets smaller as the
  // list moves down, so 60 frames later it must lie below this value and the row must be within
  // one unit of the top.
  const float midway = scroll->verticalNormalizedPosition();
  EXPECT_GT(std::abs(rowTopToViewTop()), 1.0f);  // not there at once
  RunFrames(60);
  EXPECT_LT(scroll->verticalNormalizedPosition(), midway);
  EXPECT_NEAR(rowTopToViewTop(), 0.0f, 1.0f);
}

}  // namespace

namespace {

// A season that ends while its screen is open is paid out and renewed with the screen still open;
// only the daily screen tells of the payout.
TEST_F(BattlePassScreensTest, ASeasonEndingWhileItsScreenIsOpenRenewsAndOnlyTheDailyScreenToasts) {
  const struct {
    const std::type_info& screen;
    const char* pass;
    bool toast;
  } cases[] = {
      {typeid(game::DailyBattlePassUI), passes::DAILY, true},
      {typeid(game::HordeBattlePassUI), passes::HORDE, false},
  };
  // Gives the text of the toast now shown, or an empty text when there is none, so that the
  // comparison below works in both cases.
  const auto lastToast = [] {
    auto* toasts = game::FindRootManager<game::ToastManager>();
    game::ToastUI* view = toasts != nullptr ? toasts->CurrentToast() : nullptr;
    return view != nullptr && view->messageText ? view->messageText->text() : std::string();
  };
  const std::string toast = game::LocalizationManager::GetLocalizedText("battlepass_expired_reward_toast");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pass);
    // A toast left from the round before would be taken for this round's, so the toasts are
    // cleared first.
    game::ToastManager::ClearAllToasts();
    // Holding the old record keeps its address from being used again, so a different pointer after
    // the renewal means a new record.
    auto record = Put(c.pass, 4, 3, 1.5);
    ui().Show(c.screen, {std::string(c.pass)});
    RunFrames(3);
    ASSERT_NE(ui().IsOpened(c.screen), nullptr);
    manager->now = manager->now.AddSeconds(2);
    RunFor(1.2f);
    RunFrames(5);
    const auto* renewed = manager->GetBattlePassProgress(c.pass);
    ASSERT_NE(renewed, nullptr);
    EXPECT_NE(renewed, record.get());
    EXPECT_NE(ui().IsOpened(c.screen), nullptr);
    // Compares two truth values: the payout toast has to be there for the daily screen, and it
    // must be absent for the horde screen.
    EXPECT_EQ(lastToast() == toast, c.toast);
    ui().HideAllPopups().Forget();
    RunFrames(3);
  }
}

// A pass screen sells only the daily, level and horde tracks of its table, and its claim-all stops
// at once, without a toast, while the pass has no progress record.
TEST_F(BattlePassScreensTest, APassScreenSellsOnlyItsOwnKindsAndClaimsNothingWithoutARecord) {
  const auto lastToast = [] {
    auto* toasts = game::FindRootManager<game::ToastManager>();
    game::ToastUI* view = toasts != nullptr ? toasts->CurrentToast() : nullptr;
    return view != nullptr && view->messageText ? view->messageText->text() : std::string();
  };
  game::ToastManager::ClearAllToasts();
  // The screen is opened without a Put before it, so the daily pass has no record. The assertion
  // below makes sure that opening the screen did not create one.
  ui().Show<game::DailyBattlePassUI>({std::string(passes::DAILY)});
  RunFrames(3);
  auto* screen = dynamic_cast<game::BattlePassUI*>(ui().IsOpened<game::DailyBattlePassUI>());
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(manager->GetBattlePassProgress(passes::DAILY), nullptr);
  screen->OnClaimAllRewardsClicked();
  RunFrames(2);
  // With a record and nothing to claim the screen would have this toast to show. Without a record
  // the claim-all must end before it gets that far.
  EXPECT_NE(lastToast(), game::LocalizationManager::GetLocalizedText("no_claimable_rewards"));
  // The skin and minion passes are asked for on the daily screen itself. Each lookup gives nothing
  // and logs the pass with its track, while the daily product is still found afterwards.
  for (const char* pass : {passes::SKIN, passes::MINION}) {
    EXPECT_EQ(screen->GetBattlePassProductId(pass, 1), std::nullopt) << pass;
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, std::string("[BattlePassUI] 잘못된 배틀패스 트랙 조합: ") + pass + " Track2"));
  }
  EXPECT_EQ(screen->GetBattlePassProductId(passes::DAILY, 1), std::optional<std::string>("tq_pass_daily_2"));
  ui().HideAllPopups().Forget();
  RunFrames(3);
}

}  // namespace
