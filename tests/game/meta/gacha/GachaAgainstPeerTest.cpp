// The two gachas over real HTTP against the loopback peer: the peer draws, prices and records each
// draw; the client spends the price it checked, credits what it drew once and reports the grant
// with its save. A delivered grant reported again is refused; a restart reads back the same
// chips and relic pieces, and a grant not yet saved when the client stopped is applied once at
// the next start. The chip gacha's daily ad draw is paid by a watched ad, once a day.

#include <cstdio>
#include <memory>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/meta/PeerAccountFixture.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/currency/CurrencySaveFields.h"
#include "game/meta/gacha/GachaManager.h"
#include "game/meta/relics/RelicGachaService.h"
#include "game/meta/relics/RelicManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "engine/platform/Prefs.h"
#include "game/server/services/AuthTokenHelper.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/notifications/StoreReviewManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/Installer.h"

namespace {

using game::ECurrencyType;
using game::EGachaType;

class GachaAgainstPeer : public test_meta::PeerAccountTest {
 protected:
  void TearDown() override {
    StopAll();
    PeerAccountTest::TearDown();
  }
  // A fresh start of the client: the store, the clock, the wallet, the chips, the relics (with
  // their gacha) and the chip gacha; the two gachas apply what the peer holds pending.
  void StartRuntime() {
    StopAll();
    store = Make<game::SaveDataManager>();
    store->UseServerManager(server);
    Init(*store);
    clock = Make<game::ServerTimeManager>();
    Init(*clock);
    wallet = Make<game::CurrencyManager>();
    Init(*wallet);
    ApplyStoredCurrency();
    wallet->MarkServerDataApplied();
    chips = engine::GameObject::Create("ChipManager")->AddComponent<game::ChipManager>();
    locator.Put<game::ChipManager>(chips);
    StartComponent(*chips);
    relics = Make<game::RelicManager>();
    Init(*relics);
    gacha = engine::GameObject::Create("GachaManager")->AddComponent<game::GachaManager>();
    locator.Put<game::GachaManager>(gacha);
    StartComponent(*gacha);
    Settle();
  }
  template <class T>
  void StartComponent(T& manager) {
    engine::Task<> init = manager.InitializeAsync();
    ASSERT_TRUE(PumpWithWorker([&] { return init.IsCompleted(); }));
    ASSERT_TRUE(manager.IsInitialized());
  }
  // What the player profile does at start: the stored record's amounts go into the wallet.
  void ApplyStoredCurrency() {
    auto record = store->CachedRecord(game::ESaveDataType::Currency).As<game::CurrencySaveDataType>();
    if (record == nullptr) return;
    for (const auto& field : game::CurrencySaveFields()) wallet->SetCurrency(field.type, record.get()->*field.member);
    for (const auto& entry : record->additionalCurrencies)
      wallet->SetCurrency(static_cast<ECurrencyType>(entry.currencyType), entry.amount);
  }
  // A logged-in new account whose first records the peer holds.
  void StartNewAccount() {
    LogIn();
    StartRuntime();
    engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
    ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
    ASSERT_TRUE(defaults.GetResult());
    Settle();
  }
  void StopAll() {
    for (engine::Component* component : {static_cast<engine::Component*>(gacha), static_cast<engine::Component*>(chips)}) {
      if (component == nullptr) continue;
      if (auto* manager = dynamic_cast<game::BaseManager*>(component)) manager->Cleanup();
      engine::Object::DestroyImmediate(component->gameObject());
    }
    if (gacha != nullptr) locator.Remove<game::GachaManager>();
    if (chips != nullptr) locator.Remove<game::ChipManager>();
    gacha = nullptr;
    chips = nullptr;
    StopRuntime();
  }
  void Settle() {
    ASSERT_TRUE(QueueSent(*store));
    PumpFrames(5);
    ASSERT_TRUE(QueueSent(*store));
  }
  int32_t ChipCount() const {
    int32_t count = 0;
    for (const auto& chip : chips->ChipInventory()) count += chip->quantity;
    return count;
  }
  int32_t PieceCount() const {
    int32_t count = 0;
    for (const auto& relic : relics->GetAllRelicData()) count += wallet->GetCurrency(relic.rankupCurrency);
    return count;
  }
  std::string LastGrantId(const char* kind) {
    auto statement = peer->Server().Db().Prepare("SELECT grant_id FROM grants WHERE kind = ?1 ORDER BY created_ms DESC, rowid DESC");
    statement.Bind(1, kind);
    return statement.Step() ? statement.ColumnText(0) : std::string();
  }
  std::string GrantStates() {
    std::string states;
    auto statement = peer->Server().Db().Prepare("SELECT state FROM grants ORDER BY created_ms, rowid");
    while (statement.Step()) states += statement.ColumnText(0) + ";";
    return states;
  }

  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::ServerTimeManager> clock;
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<game::RelicManager> relics;
  game::ChipManager* chips = nullptr;
  game::GachaManager* gacha = nullptr;
};

TEST_F(GachaAgainstPeer, DrawsArePricedByThePeerAndAppliedOnceAcrossARestart) {
  ASSERT_NO_FATAL_FAILURE(StartNewAccount());

  // Gems credited through the wallet and saved, so the peer sees them.
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::Gem, 5000, false, true, "Test"));
  Settle();
  const int32_t gemsBefore = wallet->GetCurrency(ECurrencyType::Gem);
  const int32_t chipsBefore = ChipCount();

  // One ten-draw of the Rare chip gacha.
  game::GachaManager::ChipList drawn;
  gacha->OnGachaResult.Add(this, [&](EGachaType, const game::GachaManager::ChipList& list) { drawn = list; });
  game::AnalyticsServices::Recorder().Clear();
  engine::Task<bool> chipDraw = gacha->DrawTenGachaAsync(EGachaType::Rare);
  // The pull is reported as the draw is asked for, before the server answers.
  ASSERT_FALSE(chipDraw.IsCompleted());
  const auto& sent = game::AnalyticsServices::Recorder().analyticsEvents;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].name, "gacha_pull_Rare");
  EXPECT_EQ(sent[0].parameters, (engine::AnalyticsTextParameters{{"gacha_type", "Rare"}, {"draw_count", "10"}}));
  ASSERT_TRUE(PumpWithWorker([&] { return chipDraw.IsCompleted(); }));
  ASSERT_TRUE(chipDraw.GetResult());
  gacha->OnGachaResult.RemoveAll(this);
  Settle();
  ASSERT_EQ(drawn.size(), 10u);
  int32_t rarePlus = 0;
  for (const auto& chip : drawn)
    if (chip->rarity >= game::EChipRarityType::Rare) ++rarePlus;

  // One ten-draw of the relic gacha.
  game::RelicGachaService* relicGacha = relics->GachaService();
  ASSERT_NE(relicGacha, nullptr);
  engine::Task<std::optional<game::RelicGachaService::Results>> relicDraw = relicGacha->DrawRelicsAsync(10);
  ASSERT_TRUE(PumpWithWorker([&] { return relicDraw.IsCompleted(); }));
  ASSERT_TRUE(relicDraw.GetResult().has_value());
  const auto relicResults = *relicDraw.GetResult();
  Settle();
  int32_t legendary = 0;
  for (const auto& result : relicResults)
    if (result.grade == game::ERelicGrade::Legendary) ++legendary;
  const int32_t gemsAfter = wallet->GetCurrency(ECurrencyType::Gem);
  EXPECT_EQ(GrantStates(), "delivered;delivered;");
  EXPECT_EQ(relicGacha->GetLegendaryGuaranteeRemaining(), 10);
  EXPECT_EQ(relicGacha->GetCurrentPityCount(), 10);

  // A delivered grant reported again: the peer refuses the save.
  const std::string delivered = LastGrantId("relicGacha");
  auto replay = peer->Post("/gameData/save",
                           test_server::Json{{"key", "relicgacha"}, {"data", "{}"}, {"deliveredGrants", test_server::Json::array({delivered})}},
                           game::AuthTokenHelper::GetAccessToken());
  const bool replayRefused = replay.envelope && (*replay.envelope)["hasError"].get<bool>();
  EXPECT_TRUE(replayRefused);

  const int32_t chipCount = ChipCount();
  const int32_t pieces = PieceCount();
  EXPECT_EQ(chipCount, chipsBefore + 10);

  // A restart reads back the same state, and applies nothing twice.
  StopAll();
  LogIn();
  StartRuntime();
  const int32_t chipsRead = ChipCount();
  const int32_t piecesRead = PieceCount();
  EXPECT_EQ(chipsRead, chipCount);
  EXPECT_EQ(piecesRead, pieces);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gemsAfter);

  const int32_t price = gemsBefore - gemsAfter;
  EXPECT_EQ(price, 1000 + 2500);  // ten Rare chip draws at 100 gems and ten relic draws at 250
  EXPECT_GE(rarePlus, 1);
  EXPECT_GE(static_cast<int32_t>(relicResults.size()), 11);
  EXPECT_GE(legendary, 1);
  std::ostringstream line;
  line << "gacha: chips " << drawn.size() << " rare+ " << rarePlus << " relic results " << relicResults.size() << " legendary "
       << legendary << " gems " << gemsBefore << " -> " << gemsAfter << " price " << price << "; replay "
       << (replayRefused ? "refused" : "ACCEPTED") << "; chips " << chipCount << " pieces " << pieces << "; read back chips "
       << chipsRead << " pieces " << piecesRead;
  std::printf("%s\n", line.str().c_str());
  std::fflush(stdout);
}

TEST_F(GachaAgainstPeer, TheDrawThatFillsThePityLightsItsBadge) {
  ASSERT_NO_FATAL_FAILURE(StartNewAccount());
  engine::GameObject* dotsObject = engine::GameObject::Create("RedDotManager");
  auto* dots = dotsObject->AddComponent<game::RedDotManager>();
  dots->AddNode("Lobby.Relic.Pity", "Pity", "");
  locator.Put<game::RedDotManager>(dots);
  game::RelicGachaService* relicGacha = relics->GachaService();
  ASSERT_NE(relicGacha, nullptr);
  const int32_t draws = (relicGacha->GetPityMaxCount() + 9) / 10;
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::Gem, draws * 10 * relicGacha->TicketGemPrice(), false, true, "Test"));
  Settle();
  for (int32_t i = 0; i < draws; ++i) {
    EXPECT_FALSE(dots->IsRedDotActive("Lobby.Relic.Pity")) << i;
    engine::Task<std::optional<game::RelicGachaService::Results>> draw = relicGacha->DrawRelicsAsync(10);
    ASSERT_TRUE(PumpWithWorker([&] { return draw.IsCompleted(); }));
    ASSERT_TRUE(draw.GetResult().has_value()) << i;
  }
  ASSERT_TRUE(relicGacha->IsPityClaimable());
  EXPECT_TRUE(dots->IsRedDotActive("Lobby.Relic.Pity"));
  locator.Put<game::RedDotManager>(nullptr);
  engine::Object::DestroyImmediate(dotsObject);
}

// A drawn chip of Legendary or higher arms the store review prompt (once stage 2005 is cleared);
// lower rarities leave it as it was.
TEST_F(GachaAgainstPeer, ALegendaryChipArmsTheStoreReviewPrompt) {
  LogIn();
  StartRuntime();
  auto player = Make<game::PlayerDataManager>();
  player->AddStageClearRecord(2005, 1.0f, false);
  auto review = Make<game::StoreReviewManager>();
  engine::Prefs::Default().DeleteKey(game::StoreReviewManager::STORE_REVIEW_KEY);
  engine::Prefs::Default().DeleteKey(game::StoreReviewManager::LAST_REVIEW_POPUP_DATE_KEY);
  struct Case {
    const char* grantId;
    game::EChipRarityType rarity;
    int32_t chipID;
    bool armed;
  };
  const Case cases[] = {{"review-rare", game::EChipRarityType::Rare, 52001, false},
                        {"review-legendary", game::EChipRarityType::Legendary, 54001, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grantId);
    review->SetReadyToOpen(false);
    const engine::json::Json results = engine::json::Json::array(
        {engine::json::Json{{"rarity", static_cast<int32_t>(c.rarity)}, {"chipID", c.chipID}}});
    auto chipsDrawn = gacha->ApplyGrant(c.grantId, game::GachaManager::GRANT_KIND, results, engine::json::Json::object(),
                                        engine::json::Json());
    ASSERT_TRUE(chipsDrawn.has_value());
    ASSERT_EQ(chipsDrawn->size(), 1u);
    EXPECT_EQ(review->ReadyToOpen(), c.armed);
  }
}

TEST_F(GachaAgainstPeer, AGrantNotYetSavedIsAppliedOnceAtTheNextStart) {
  LogIn();
  StartRuntime();
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::Gem, 3000, false, true, "Test"));
  Settle();
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);

  // The draw's reply arrives, but every save after it is refused: the grant stays pending.
  peer->Server().AddFault("/gameData/save", devserver::Fault::Refused(500, -1));
  peer->Server().AddFault("/gameData/saveAll", devserver::Fault::Refused(500, -1));
  engine::Task<std::optional<game::RelicGachaService::Results>> draw = relics->GachaService()->DrawRelicsAsync(10);
  ASSERT_TRUE(PumpWithWorker([&] { return draw.IsCompleted(); }));
  ASSERT_TRUE(draw.GetResult().has_value());
  PumpFrames(10);
  peer->Server().ClearFaults();
  EXPECT_EQ(GrantStates(), "pending;");

  // Restart: the stored wallet still holds the gems; the pending grant is applied once (its
  // 2500 gems spent) and delivered with the next save.
  StopAll();
  LogIn();
  StartRuntime();
  EXPECT_EQ(GrantStates(), "delivered;");
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems - 2500);
  const int32_t pieces = PieceCount();
  EXPECT_GT(pieces, 0);
  StopAll();
  LogIn();
  StartRuntime();
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems - 2500);
  EXPECT_EQ(PieceCount(), pieces);
}

// A rewarded ad that completes or fails as the test says and counts its placements.
class AnsweringAds final : public game::IRewardedAdManager {
 public:
  bool watch = false;
  std::vector<std::string> shown;
  void ShowRewardedAd(const std::string& placement, std::function<void()> onAdComplete,
                      std::function<void()> onAdFailed) override {
    shown.push_back(placement);
    if (watch) onAdComplete();
    else onAdFailed();
  }
};

TEST_F(GachaAgainstPeer, TheDailyAdDrawNeedsAWatchedAdAndIsTakenOnceADay) {
  LogIn();
  StartRuntime();
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
  Settle();
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  auto draw = [&] {
    engine::Task<bool> task = gacha->DrawAdGachaAsync(EGachaType::Epic);
    EXPECT_TRUE(PumpWithWorker([&] { return task.IsCompleted(); }));
    return task.IsCompleted() && task.GetResult();
  };
  EXPECT_FALSE(draw()) << "no ad service: no draw";

  AnsweringAds ads;
  pellum::MainInstaller::Bind<game::IRewardedAdManager>(&ads);
  EXPECT_FALSE(draw()) << "a refused ad draws nothing";
  EXPECT_TRUE(gacha->CanUseAdGacha(EGachaType::Epic)) << "and keeps the day's draw";
  const int32_t chipsBefore = ChipCount();
  ads.watch = true;
  EXPECT_TRUE(draw());
  Settle();
  EXPECT_EQ(ChipCount(), chipsBefore + 1);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems) << "the ad pays";
  EXPECT_FALSE(gacha->CanUseAdGacha(EGachaType::Epic));
  EXPECT_FALSE(draw()) << "one a day";
  EXPECT_EQ(ads.shown, (std::vector<std::string>{"gacha_epic", "gacha_epic"}));
  EXPECT_TRUE(gacha->CanUseAdGacha(EGachaType::Rare)) << "each type has its own";
  pellum::MainInstaller::Clean<game::IRewardedAdManager>();
}

}  // namespace
