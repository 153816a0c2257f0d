// The result screen: the stage rewards it grants (seeded drops, the guild's experience bonus) and
// saves, its once-per-result flags and messages, the new-record title against the record the
// stage started with, and the reveal's timeline.

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <optional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Random.h"
#include "game/battle/cards/CardManager.h"
#include "game/core/automation/AutoPlayer.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/hud/GameResultTemplate.h"
#include "game/battle/hud/GameResultUI.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/meta/membership/MembershipUI.h"
#include "game/meta/skins/SkinManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "pellum/services/Installer.h"
#include "game/save/SaveDataManager.h"
#include "game/save/SaveQueueFixture.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "engine/util/Enum.h"
#include "game/ui/widgets/units/MinionStatsDisplayComponent.h"
#include "game/ui/widgets/units/UnitStatsDisplayComponent.h"
#include "game/ui/widgets/WidgetTestFixture.h"
#include "game/ui/core/UITemplates.h"
#include "support/ScreenCover.h"
#include "support/ScopedLocale.h"
#include "game/meta/chips/Chip.h"
#include <cmath>

namespace {

using game::ECurrencyType;
using game::GameResultData;
using game::GameResultUI;

// Runs the real screen on a live wallet, save store and set of battle managers. The two message
// counters, saved and failed, tell the tests how a save run ended without looking into the store.
class GameResultTest : public test_ui::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    game::GameResultTemplate::Register();
    registry = pellum::MainInstaller::Resolve<game::IManagerRegistry>();
    holder = engine::GameObject::Create("BattleManagers");
    // The save store's own server (a new account); the root has no server manager, so nothing
    // is reported (the report is tested against the peer).
    server = holder->AddComponent<test_save::ScriptedServer>();
    server->StartSession(true, true);
    store = std::make_shared<game::SaveDataManager>();
    store->UseServerManager(server);
    registry->Register(std::static_pointer_cast<game::IBaseManager>(store));
    engine::Task<> init = store->InitializeAsync();
    // The store has to be ready before a screen opens, since the result flow starts a save. A
    // failure here leaves SetUp early, which TearDown allows for.
    ASSERT_TRUE(RunUntilPosted([&] { return init.IsCompleted(); }, 2000));
    stages = holder->AddComponent<game::StageManager>();
    registry->Register(static_cast<game::IBaseManager*>(stages));
    stage = std::make_shared<game::StageDataSO>();
    stage->stageID = 2001;
    stage->stageName = "stage_name_2001";
    // The tests' expected figures come from these two gains: 10 experience becomes 12 with the
    // guild's bonus, and the wallet's gold rises by 100.
    stage->minExpGain = 10;
    stage->minGoldGain = 100;
    stages->CurrentStageData = stage;
    levels = Add<game::LevelManager>();
    profile = Add<game::PlayerDataManager>();
    Add<game::StageUnlockManager>();
    Add<game::CardManager>();
    Add<game::GameStatisticsManager>();
    registry->Register(static_cast<game::IBaseManager*>(holder->AddComponent<game::SkinManager>()));
    registry->Register(static_cast<game::IBaseManager*>(holder->AddComponent<game::DamageCalculationManager>()));
    auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
    // The fixture is the owner of the subscription, so a single UnsubscribeAll(this) in TearDown
    // also drops the listeners that single tests add under the same owner.
    broker->Subscribe<game::StageRewardsSavedMessage>(
        this, std::function<void(const game::StageRewardsSavedMessage&)>([this](const auto&) { ++saved; }));
    broker->Subscribe<game::StageRewardsSaveFailedMessage>(
        this, std::function<void(const game::StageRewardsSaveFailedMessage&)>([this](const auto&) { ++failed; }));
    // Drops what the set-up logged, so HasLog in a test does not match a line from before it.
    ClearLogs();
  }
  void TearDown() override {
    // The handlers capture this fixture, so they go first: messages published during the rest of
    // the teardown no longer reach them.
    pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->UnsubscribeAll(this);
    // Both checks are needed because SetUp can stop at its ASSERT, with the store made but not
    // initialized.
    if (store && store->IsInitialized()) store->Cleanup();
    WidgetTest::TearDown();
  }

  // Only the raw pointer is returned and the local shared pointer ends here, so the tests rely on
  // the registry to keep the service alive.
  template <class T>
  T* Add() {
    auto service = std::make_shared<T>();
    registry->Register(std::static_pointer_cast<game::IBaseManager>(service));
    return service.get();
  }

  // A guild manager holding a level-5 guild: the shipped level table gives it 25 % experience.
  game::GuildManager* AddGuildOfLevelFive() {
    auto* guild = Add<game::GuildManager>();
    engine::Task<> init = guild->InitializeAsync();
    EXPECT_TRUE(init.IsSucceeded());
    game::GuildDoc doc;
    doc.guild_idx = 1;
    doc.guild_level = 5;
    guild->ApplyGuildDocFromResponse(&doc, false);
    return guild;
  }

  // The stage id matches the one SetUp gives the current stage. Health is in percent, the same
  // scale as the clear records the title is compared with.
  static GameResultData Result(bool cleared, float health = 100.0f) {
    GameResultData result;
    result.IsCleared = cleared;
    result.StageID = 2001;
    result.StageName = "stage_name_2001";
    result.BaseHealthPercentage = health;
    return result;
  }
  // Opens the screen with the result and runs its flow (rewards, display, save) to the end.
  GameResultUI* Open(GameResultData result, engine::Random* random = nullptr) {
    ui().Show(typeid(GameResultUI), {std::move(result)});
    auto* screen = OpenScreen<GameResultUI>();
    // EXPECT and an explicit return, because ASSERT can only be used in a function returning void.
    // Callers therefore check the pointer themselves.
    EXPECT_NE(screen, nullptr);
    if (!screen) return nullptr;
    // The grants wait for the end of the frame, so the source is in place before the first draw.
    if (random) screen->UseRandom(random);
    // Two tasks are awaited: the result flow, and the save run if one was started. A SaveRun that
    // is not valid counts as done, as otherwise a result that saves nothing would run into the
    // limit. After this the flags and message counters can be read directly.
    EXPECT_TRUE(RunUntilPosted(
        [&] {
          return screen->ResultFlow().IsCompleted() && (!screen->SaveRun().IsValid() || screen->SaveRun().IsCompleted());
        },
        3000));
    return screen;
  }

  game::IManagerRegistry* registry = nullptr;
  engine::GameObject* holder = nullptr;
  test_save::ScriptedServer* server = nullptr;
  std::shared_ptr<game::SaveDataManager> store;
  game::StageManager* stages = nullptr;
  std::shared_ptr<game::StageDataSO> stage;
  game::LevelManager* levels = nullptr;
  game::PlayerDataManager* profile = nullptr;
  // Counts StageRewardsSavedMessage, and the next field StageRewardsSaveFailedMessage. One result
  // should raise one of them by one and leave the other at 0.
  int32_t saved = 0;
  int32_t failed = 0;
};

// Three states are covered: no manager registered, a manager without a guild, and a manager with a
// level-5 guild. The first two must hand the amount back unchanged.
TEST_F(GameResultTest, TheGuildBonusRaisesExperienceAndHalvesGoToTheEvenInteger) {
  EXPECT_EQ(GameResultUI::ApplyGuildExpBonus(10), 10);  // no guild manager
  auto* guild = AddGuildOfLevelFive();
  // The helper has just applied a guild; clearing it leaves the manager registered but empty,
  // which is a different path from having no manager.
  guild->ClearCache();
  EXPECT_EQ(GameResultUI::ApplyGuildExpBonus(10), 10);  // no guild: ratio 0
  game::GuildDoc doc;
  doc.guild_level = 5;
  guild->ApplyGuildDocFromResponse(&doc, false);
  ASSERT_FLOAT_EQ(guild->GetMyLevelEffectRatio(game::EGuildLevelEffect::Exp), 0.25f);
  // With the ratio 0.25, 10 gives 12.5 and 14 gives 17.5; both are halves and go to the even
  // neighbour, 12 and 18. 11 gives 13.75, so 14, and 1 gives 1.25, so 1. A negative amount gets no
  // bonus: -3 would otherwise become -3.75 and round to -4.
  const std::pair<int32_t, int32_t> cases[] = {{10, 12}, {14, 18}, {11, 14}, {0, 0}, {-3, -3}, {1, 1}};
  for (const auto& [amount, expected] : cases) EXPECT_EQ(GameResultUI::ApplyGuildExpBonus(amount), expected) << amount;
}

TEST_F(GameResultTest, AClearGrantsTheStageGainsWithTheBonusAndASeededDropThenSavesOnce) {
  AddGuildOfLevelFive();
  stage->clearEquipReward = ECurrencyType::Gem;  // a plain currency: granted, not listed
  stage->equipDropAmount = 5;
  const int32_t gold = currencies().GetCurrency(ECurrencyType::Gold);
  const int32_t gems = currencies().GetCurrency(ECurrencyType::Gem);
  // The screen is handed a pointer to this generator, so it has to live in the test's own scope
  // while the grants draw from it.
  engine::Random seeded(7);
  // A second generator with the same seed predicts the drop. The range runs from 1 to
  // equipDropAmount + 1, here 6, and the two agree only if the drop is the screen's first draw.
  const int32_t expectedDrop = engine::Random(7).Range(1, 6);

  GameResultUI* screen = Open(Result(true), &seeded);
  ASSERT_NE(screen, nullptr);

  const auto& items = screen->ResultData()->AcquiredItems;
  // The gem drop goes to the wallet but not into this list, which leaves experience and gold.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items.begin()->first, ECurrencyType::EXP);
  EXPECT_EQ(items.begin()->second, 12);  // 10 with the guild's 25 %
  EXPECT_EQ(*items.Find(ECurrencyType::Gold), 100);
  EXPECT_EQ(currencies().GetCurrency(ECurrencyType::Gold), gold + 100);
  EXPECT_EQ(currencies().GetCurrency(ECurrencyType::Gem), gems + expectedDrop);
  EXPECT_TRUE(screen->HasAppliedStageRewards());
  EXPECT_TRUE(screen->HasDispatchedStageRewardsSavedEvent());
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(failed, 0);
  // The list shows EXP and Gold in that order.
  ASSERT_EQ(screen->RewardItemDisplays().size(), 2u);

  // A second application grants nothing more; a second save run publishes nothing more.
  engine::Task<bool> again = screen->ApplyStageRewardsLocalAsync();
  ASSERT_TRUE(RunUntil([&] { return again.IsCompleted(); }));
  // True says that the rewards are in place, not that this call granted them: the gold checked
  // next has not moved.
  EXPECT_TRUE(again.GetResult());
  EXPECT_EQ(currencies().GetCurrency(ECurrencyType::Gold), gold + 100);
  engine::Task<> first = screen->SaveStageRewardsAsync();
  engine::Task<> second = screen->SaveStageRewardsAsync();
  EXPECT_TRUE(second.IsCompleted());  // dropped while the first runs
  ASSERT_TRUE(RunUntilPosted([&] { return first.IsCompleted(); }, 2000));
  EXPECT_EQ(saved, 1);
}

// The stage offers a gem drop here too, so an unchanged gem count shows that the loss withholds
// it. No guild manager is registered in this test, so experience is the bare minimum of 10.
TEST_F(GameResultTest, ALostStageGetsOnlyTheMinimumGainsAndNoDrop) {
  stage->clearEquipReward = ECurrencyType::Gem;
  stage->equipDropAmount = 1;
  const int32_t gems = currencies().GetCurrency(ECurrencyType::Gem);
  GameResultUI* screen = Open(Result(false, 40.0f));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(currencies().GetCurrency(ECurrencyType::Gem), gems);
  EXPECT_EQ(*screen->ResultData()->AcquiredItems.Find(ECurrencyType::EXP), 10);
}

// Grants are not rolled back when one of them throws. The applied flag is set all the same, which
// stops a repeated call from paying the experience twice, while the saved message gives way to the
// failed one.
TEST_F(GameResultTest, AGrantErrorAfterTheFirstGrantKeepsTheGrantsSavesThemAndReportsTheFailure) {
  // The wallet's change notice of the gold grant fails: experience was granted before it.
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  // The listener throws inside the wallet's own publish, so the error comes out in the middle of
  // the grant. Other currencies pass, which limits the failure to gold.
  broker->Subscribe<game::CurrencyChangedEventData>(
      this, std::function<void(const game::CurrencyChangedEventData&)>([](const game::CurrencyChangedEventData& m) {
        if (m.CurrencyType == ECurrencyType::Gold) throw std::runtime_error("wallet listener failed");
      }));
  const int32_t level = profile->CurrentLevel();
  const int32_t exp = profile->CurrentExp();
  GameResultUI* screen = Open(Result(true));
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[GameResultUI] 스테이지 보상 지급 실패: wallet listener failed"));
  EXPECT_TRUE(screen->HasAppliedStageRewards());
  EXPECT_FALSE(screen->HasDispatchedStageRewardsSavedEvent());
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(failed, 1);
  // Applying again does not grant the experience twice.
  const int32_t expAfter = profile->CurrentExp();
  const int32_t levelAfter = profile->CurrentLevel();
  // Either value may show the gain: a level-up can leave CurrentExp no higher than before, and
  // then the level has risen instead.
  EXPECT_TRUE(levelAfter > level || expAfter > exp);
  engine::Task<bool> again = screen->ApplyStageRewardsLocalAsync();
  ASSERT_TRUE(RunUntil([&] { return again.IsCompleted(); }));
  EXPECT_EQ(profile->CurrentExp(), expAfter);
  EXPECT_EQ(profile->CurrentLevel(), levelAfter);
}

// The rewards live in memory before they are saved, so a store that refuses to write does not undo
// them. It only decides which message goes out.
TEST_F(GameResultTest, ABlockedStoreReportsTheFailureAndNeverTheSavedMessage) {
  store->BlockSaving();
  GameResultUI* screen = Open(Result(true));
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->HasAppliedStageRewards());
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(screen->HasDispatchedStageRewardsSavedEvent());
  // The saving flag has to fall after a failure as well, because a save call made while it is up
  // is dropped.
  EXPECT_FALSE(screen->IsSavingStageRewards());
}

// Unlike a grant that fails halfway, this stops before the first one, so the applied flag stays
// false and the wallet is untouched. The failure message still goes out, so a subscriber waiting
// for one of the two gets its answer.
TEST_F(GameResultTest, MissingBattleManagersPublishTheFailureAndGrantNothing) {
  const int32_t gold = currencies().GetCurrency(ECurrencyType::Gold);
  stages->CurrentStageData.reset();
  GameResultUI* screen = Open(Result(true));
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[GameResultUI] StageManager 또는 CurrentStageData가 null"));
  EXPECT_FALSE(screen->HasAppliedStageRewards());
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(currencies().GetCurrency(ECurrencyType::Gold), gold);
}

// By damage per second the order is Archon 25, minion 2101 at 15, Marine 10. The rented 2102 has
// the highest value, 40, and still comes last, so rented minions are placed after the sorted rows
// and not sorted among them.
TEST_F(GameResultTest, TheDamageTableListsHeroesAndMinionsByDamagePerSecondWithRentedMinionsLast) {
  GameResultData result = Result(true);
  auto marine = std::make_shared<game::UnitDamageStats>(game::EUnitType::Marine);
  marine->DamagePerSecond = 10.0f;
  auto archon = std::make_shared<game::UnitDamageStats>(game::EUnitType::Archon);
  archon->DamagePerSecond = 25.0f;
  result.UnitStats[game::EUnitType::Marine] = marine;
  result.UnitStats[game::EUnitType::Archon] = archon;
  auto minion = [](int32_t id, float dps) {
    auto stats = std::make_shared<game::MinionDamageStats>(id);
    stats->DamagePerSecond = dps;
    stats->TotalDamage = dps * 10.0f;
    return stats;
  };
  result.MinionStats[2101] = minion(2101, 15.0f);
  // Rented minions travel in their own map; the one in MinionStats must show up without the rental
  // flag.
  result.RentalMinionStats = game::MinionStatsMap{{2102, minion(2102, 40.0f)}};
  GameResultUI* screen = Open(result);
  ASSERT_NE(screen, nullptr);
  // The rows are read in child order, which is the order the table lays them out in. A child is
  // told apart by the component it carries, hero or minion.
  std::vector<std::string> rows;
  auto* table = screen->_unitStatsScrollContent.Get();
  for (int32_t i = 0; i < table->childCount(); ++i) {
    engine::GameObject* entry = table->GetChild(i)->gameObject();
    if (auto* row = entry->GetComponent<game::UnitStatsDisplayComponent>()) rows.push_back(engine::EnumToString(row->UnitType()));
    if (auto* row = entry->GetComponent<game::MinionStatsDisplayComponent>())
      rows.push_back(std::to_string(row->MinionId()) + (row->_rentalFlag->activeSelf() ? " rented" : ""));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"Archon", "2101", "Marine", "2102 rented"}));
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "MinionStatsDisplayComponent"));
  // The time is a base of 0.25 s and 0.075 s for each row, with rented rows counted: four rows
  // make 0.55 s.
  EXPECT_FLOAT_EQ(screen->CalculateUnitStatsAnimationDuration(), 0.25f + 0.075f * 4);
}

// A record badge stands between the damage line and the rewards: it covers neither.
TEST_F(GameResultTest, TheRecordBadgesStandClearOfTheDamageLineAndTheRewards) {
  GameResultUI* screen = Open(Result(true));
  ASSERT_NE(screen, nullptr);
  // Takes the lowest and highest corner in world space, so parts with different parents, pivots
  // and scales can be compared directly.
  const auto span = [](const engine::GameObject* go) {
    const auto corners = go->GetComponent<engine::RectTransform>()->GetWorldCorners();
    float low = corners[0].y, high = corners[0].y;
    for (const auto& c : corners) low = std::min(low, c.y), high = std::max(high, c.y);
    return std::pair{low, high};
  };
  const auto [lineLow, lineHigh] = span(screen->_baseHealthText->gameObject());
  const auto [itemsLow, itemsHigh] = span(screen->_itemScrollContent->gameObject());
  // World y grows upwards, so a badge below the damage line has its top under the line's bottom,
  // and its own bottom over the top of the rewards. Half a unit is allowed for rounding.
  for (const engine::GameObject* badge : {screen->_newDailyBestBadge.Get(), screen->_newWeeklyBestBadge.Get()}) {
    ASSERT_NE(badge, nullptr);
    const auto [low, high] = span(badge);
    EXPECT_LE(high, lineLow + 0.5f) << badge->name();
    EXPECT_GE(low, itemsHigh - 0.5f) << badge->name();
  }
}

TEST_F(GameResultTest, TheNewRecordTitleComparesWithTheRecordAtStageStart) {
  profile->AddStageClearRecord(2001, 50.0f, false);
  // Keeps 50 as the value to compare with. By the time the screen opens, the live record is
  // already 80, and the 80 % clear would be measured against itself and never count as new.
  stages->NoteClearRecordAtStageStart(2001);
  // The stage flow raises the record at the clear, before the screen opens.
  profile->AddStageClearRecord(2001, 80.0f, false);
  GameResultUI* screen = Open(Result(true, 80.0f));
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->IsNewRecord());
  EXPECT_EQ(screen->_resultTitleText->text(), game::LocalizationManager::GetLocalizedText("new_record"));
  // A score line at 80 % is the remaining-health text in yellow.
  EXPECT_EQ(screen->_baseHealthText->color().g, game::StandardGameResultService::SCORE_YELLOW.g);
}

// The noted record of 90 beats the 80 % of this clear, so the plain completion title is shown
// although the stage was cleared.
TEST_F(GameResultTest, ASecondClearBelowTheStartRecordIsNoNewRecord) {
  profile->AddStageClearRecord(2001, 90.0f, false);
  stages->NoteClearRecordAtStageStart(2001);
  GameResultUI* screen = Open(Result(true, 80.0f));
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->IsNewRecord());
  EXPECT_EQ(screen->_resultTitleText->text(), game::LocalizationManager::GetLocalizedText("challenge_complete"));
}

// Ten items take 0.3 + 10 × 0.1 = 1.3 s and six rows 0.25 + 6 × 0.075 = 0.7 s. The other steps add
// a fixed 0.8 s, so the continue button starts to grow at 2.8 s. A change to one of these
// durations moves the checkpoints below.
TEST_F(GameResultTest, TheRevealTakesTwoPointEightSecondsWithTenItemsAndSixRows) {
  GameResultUI* screen = Open(Result(true));
  ASSERT_NE(screen, nullptr);
  // Ten reward entries and six damage rows, then the reveal again.
  auto* items = screen->_itemScrollContent.Get();
  auto* rows = screen->_unitStatsScrollContent.Get();
  // DestroyImmediate takes the child out at once and the later ones move up, so the loop runs from
  // the back to avoid skipping some.
  for (int32_t i = items->childCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(items->GetChild(i)->gameObject());
  auto itemTemplate = screen->_itemDisplayPrefab;
  for (int32_t i = 0; i < 10; ++i) engine::Object::Instantiate(*itemTemplate, items);
  // The row time depends on the number of children and not on what they hold, so empty objects
  // will do. The result had no unit stats, so the table starts with none.
  for (int32_t i = 0; i < 6; ++i) engine::GameObject::Create("Row", rows->transform())->AddComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(screen->CalculateItemAnimationDuration(), 1.3f);
  EXPECT_FLOAT_EQ(screen->CalculateUnitStatsAnimationDuration(), 0.7f);
  // Open has already run the flow with other contents; this starts the reveal afresh, and the
  // times below count from here.
  screen->ShowResultAnimation();
  engine::Button* continueButton = screen->_continueButton.Get();
  auto continueScale = [&] { return continueButton->transform()->localScale().x; };
  // Stops just short of the 2.8 s at which the button starts.
  RunFor(2.78f);  // unscaled: the battle's time scale is 0
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(continueScale(), 0.0f);
  EXPECT_FALSE(continueButton->interactable());
  RunFor(0.1f);
  EXPECT_GT(continueScale(), 0.0f);  // its scale-in started at 2.8 s
  // Visible is not yet tappable: the button takes taps only when its scale-in is over.
  EXPECT_FALSE(continueButton->interactable());
  RunFor(0.16f);  // 3.04 s: the scale-in of 0.2 s has ended
  EXPECT_TRUE(continueButton->interactable());
  EXPECT_FLOAT_EQ(screen->_vipBanner->transform()->localScale().x, 0.0f);
  // Brings the clock to 3.34 s, past the banner's start, which lies 0.3 s after the button's.
  RunFor(0.3f);  // the banner's scale-in started at 3.1 s
  EXPECT_GT(screen->_vipBanner->transform()->localScale().x, 0.0f);
}

// Equipment and chip cells of the reward list are counted in the pause before the damage rows
// and revealed in turn like the item entries, so rewards opened from random boxes do not stay
// invisible at scale 0.
TEST_F(GameResultTest, TheRevealBringsInEquipmentAndChipCellsWithTheItems) {
  game::EquipmentScreenTemplates::RegisterAll();  // as the game's start-up does
  GameResultUI* screen = Open(Result(true));
  ASSERT_NE(screen, nullptr);
  auto* items = screen->_itemScrollContent.Get();
  for (int32_t i = items->childCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(items->GetChild(i)->gameObject());
  // The cells below are made from these three prefabs, so a missing one ends the test here instead
  // of being dereferenced.
  ASSERT_TRUE(screen->_itemDisplayPrefab && screen->_equipmentItemPrefab && screen->_chipItemPrefab);
  // Collected so that the final state is checked cell by cell, with the cell's name in the failure
  // text.
  std::vector<engine::GameObject*> cells;
  for (const auto& prefab : {screen->_itemDisplayPrefab, screen->_equipmentItemPrefab, screen->_chipItemPrefab}) {
    engine::GameObject* cell = engine::Object::Instantiate(*prefab, items);
    ASSERT_NE(cell, nullptr);
    cells.push_back(cell);
  }
  EXPECT_FLOAT_EQ(screen->CalculateItemAnimationDuration(), 0.6f) << "0.3 s + 0.1 s for each of the three cells";
  screen->ShowResultAnimation();
  // Three cells need 0.6 s on top of the reveal's fixed 0.8 s, so two seconds leave them time to
  // finish.
  RunFor(2.0f);
  for (engine::GameObject* cell : cells) {
    // Scale and alpha are checked separately, since a cell at full size would still be invisible
    // with its group's alpha at 0.
    EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 1.0f) << cell->name();
    const auto* group = cell->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr) << cell->name();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << cell->name();
  }
}

// A chip the stage dropped names its grade and slot on its tile, as the item tiles beside it name
// theirs, inside the tile.
TEST_F(GameResultTest, ADroppedChipNamesItsGradeAndSlotOnItsTile) {
  // The expected "Epic Armor" is English text, so the locale is set for the length of this test.
  support::ScopedLocale english("en");
  game::EquipmentScreenTemplates::RegisterAll();  // as the game's start-up does
  GameResultUI* screen = Open(Result(true));
  ASSERT_NE(screen, nullptr);
  // No stage row: the grant step stops before it touches the result, whose pieces are listed as given.
  stages->CurrentStageData = nullptr;
  GameResultData result = Result(true);
  result.AcquiredItems[ECurrencyType::Gold] = 50;
  game::Chip chip;
  // Rarity and slot are the two parts of the expected name; the rest of the chip keeps its
  // defaults.
  chip.rarity = game::EChipRarityType::Epic;
  chip.slotType = game::EquipmentType::Armor;
  result.GeneratedChips.push_back(chip);
  // The screen is already open, so this starts a second flow on it. The wait asks ResultFlow()
  // again on each pass and so follows the new run, not the finished one.
  screen->ShowGameResult(std::move(result));
  ASSERT_TRUE(RunUntilPosted([&] { return screen->ResultFlow().IsCompleted(); }, 3000));
  RunFor(2.0f);
  ASSERT_EQ(screen->ChipRewardEntries().size(), 1u);
  engine::GameObject* cell = screen->ChipRewardEntries().front().Get();
  ASSERT_NE(cell, nullptr);
  engine::Text* name = nullptr;
  // The search includes inactive objects, so a name line that exists but is hidden fails at the
  // activity check below and not as missing.
  for (engine::Text* text : cell->GetComponentsInChildren<engine::Text>(true))
    if (text->gameObject()->name() == "Name") name = text;
  ASSERT_NE(name, nullptr) << "the chip's tile has a name line";
  EXPECT_TRUE(name->gameObject()->activeInHierarchy());
  EXPECT_EQ(name->text(), "Epic Armor");
  EXPECT_TRUE(name->Layout().FitsIn(name->rectTransform()->rect()));
  const auto* rect = name->rectTransform();
  const engine::Vector2 tile = cell->GetComponent<engine::RectTransform>()->sizeDelta();
  // The line's offset from the centre plus half its height must stay within half the tile, which
  // holds it inside at the top or the bottom, whichever is nearer. The next check does the same
  // for the width.
  EXPECT_LE(std::abs(rect->anchoredPosition().y) + rect->sizeDelta().y / 2.0f, tile.y / 2.0f);
  EXPECT_LE(rect->sizeDelta().x, tile.x);
}

// Six rewards stand three to a row; the three cells share the row's width, so a long name (a
// kit's whole name, "Carrier Kit") has room on its tile rather than falling back to its short one.
TEST_F(GameResultTest, AShortRowOfRewardsSharesItsWidth) {
  // The stage data is removed after the first opening, so the second result is listed just as it
  // is given, with six currencies and no grants added.
  GameResultUI* screen = Open(Result(true));
  ASSERT_NE(screen, nullptr);
  stages->CurrentStageData = nullptr;
  GameResultData result = Result(true);
  for (ECurrencyType type : {ECurrencyType::EXP, ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::CarrierKit,
                             ECurrencyType::MarineKit, ECurrencyType::DragoonKit})
    result.AcquiredItems[type] = 3;
  screen->ShowGameResult(std::move(result));
  ASSERT_TRUE(RunUntilPosted([&] { return screen->ResultFlow().IsCompleted(); }, 3000));
  RunFor(2.0f);
  engine::RectTransform* items = screen->_itemScrollContent.Get();
  const auto* grid = items->GetComponent<engine::GridLayoutGroup>();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->constraintCount, 3);
  // The cell is wider than its base size, as the row's spare width is shared out. Three cells and
  // the two gaps between them must still fit in the content's width.
  EXPECT_GT(grid->cellSize.x, GameResultUI::ITEM_CELL_SIZE.x);
  EXPECT_LE(3.0f * grid->cellSize.x + 2.0f * GameResultUI::ITEM_SPACING, items->sizeDelta().x);
  for (const auto& cell : screen->RewardItemDisplays()) {
    ASSERT_NE(cell.Get(), nullptr);
    // The grid's setting alone proves little; this checks that the layout has really given the
    // width to the cells.
    EXPECT_FLOAT_EQ(cell->GetComponent<engine::RectTransform>()->rect().width, grid->cellSize.x);
  }
}

TEST_F(GameResultTest, AMissingEquipmentOrChipEntryTemplateIsLoggedAndTheItemsStillList) {
  GameResultUI* screen = Open(Result(true));
  ASSERT_NE(screen, nullptr);
  // Reset after the first opening, so that the second flow on the same screen meets the missing
  // templates.
  screen->_equipmentItemPrefab.reset();
  screen->_chipItemPrefab.reset();
  // No stage row: the grant step stops before it touches the result, whose pieces are listed as given.
  stages->CurrentStageData = nullptr;
  // The errors looked for must come from the second flow, so the first one's log lines are
  // dropped.
  ClearLogs();
  GameResultData result = Result(true);
  result.AcquiredItems[ECurrencyType::Gold] = 50;
  // One default piece of each kind is enough to make the list ask for its template.
  result.GeneratedEquipments.emplace_back();
  result.GeneratedChips.emplace_back();
  screen->ShowGameResult(std::move(result));
  ASSERT_TRUE(RunUntilPosted([&] { return screen->ResultFlow().IsCompleted(); }, 3000));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "장비 항목 템플릿이 없습니다"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "칩 항목 템플릿이 없습니다"));
  EXPECT_FALSE(screen->RewardItemDisplays().empty()) << "the item entries are still made";
}

// With no items and no rows the parts are 0.3 s and 0.25 s, and the fixed 0.8 s brings the buttons
// to 1.35 s. The two checkpoints, 1.33 s and 1.38 s, stand on either side of that.
TEST_F(GameResultTest, AnEmptyRevealShowsTheButtonsAfterOnePointThreeFiveSeconds) {
  GameResultUI* screen = Open(Result(false, 30.0f));
  ASSERT_NE(screen, nullptr);
  auto* items = screen->_itemScrollContent.Get();
  // A lost stage still lists its minimum gains, so those cells are removed to get an empty reveal.
  for (int32_t i = items->childCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(items->GetChild(i)->gameObject());
  screen->ShowResultAnimation();
  RunFor(1.33f);
  EXPECT_FLOAT_EQ(screen->_continueButton->transform()->localScale().x, 0.0f);
  RunFor(0.05f);
  EXPECT_GT(screen->_continueButton->transform()->localScale().x, 0.0f);
  // The failure banner is the one revealed; the lost battle's score line is hidden.
  EXPECT_TRUE(screen->_failureOverlay->activeSelf());
  EXPECT_FALSE(screen->_successOverlay->activeSelf());
  EXPECT_FALSE(screen->_baseHealthText->gameObject()->activeSelf());
}

// Once faded in, the result hides the frozen battle around its panel: the HUD's head and level
// bar (the HUD layer) and the damage numbers still in the air (their canvas sorts
// at 0) never show through.
TEST_F(GameResultTest, OnceShownTheBackdropHidesTheFrozenBattleAroundThePanel) {
  GameResultUI* screen = Open(Result(true));
  ASSERT_NE(screen, nullptr);
  screen->ShowResultAnimation();
  RunFor(3.0f);
  using game::UITemplates;
  // The two numbers are the sorting orders the backdrop has to cover: 0 for the damage numbers and
  // the HUD layer's own, taken from UITemplates so that it follows a change there.
  EXPECT_TRUE(support::HidesWhatLiesBelow(
      *screen->gameObject(), "Background",
      {0, UITemplates::CanvasSortingOrder(static_cast<int>(game::eUIPosition::HUD))}));
}

TEST_F(GameResultTest, TheVipBannerOpensTheMembershipScreen) {
  // A bare membership screen under the name built from its type gives the banner's tap something
  // to open, without the real layout.
  engine::Templates::Register("UI/" + game::UIManager::TypeName(typeid(game::MembershipUI)), [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<game::MembershipUI>();
  });
  GameResultUI* screen = Open(Result(true));
  ASSERT_NE(screen, nullptr);
  screen->ShowResultAnimation();
  // Two reward cells and no rows bring the buttons at 0.8 + 0.5 + 0.25 = 1.55 s and the banner 0.3
  // s later, so it has appeared by now.
  RunFor(3.0f);
  ASSERT_TRUE(screen->_vipBanner->activeSelf()) << "no membership removes the ads";
  screen->_vipBannerButton->onClick.Invoke();
  EXPECT_NE(ui().IsOpened<game::MembershipUI>(), nullptr);
}

TEST_F(GameResultTest, ContinueHidesTheScreenAndRestoresTime) {
  GameResultUI* screen = Open(Result(true));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // The handler is called directly, so the test need not wait for the reveal to make the button
  // tappable. Hiding takes some frames, hence the wait after it.
  screen->OnContinueButtonClicked();
  EXPECT_TRUE(RunUntil([&] { return OpenScreen<GameResultUI>() == nullptr; }, 60));
  EXPECT_GT(engine::Time::timeScale(), 0.0f);
}

TEST_F(GameResultTest, TheAutoplayTapsContinueOneSecondAfterItTakesTaps) {
  game::AutoPlayer autoplay(7);
  engine::CancellationTokenSource stop;
  // The autoplay has to be running before the screen opens, as it is meant to notice by itself
  // when the screen starts to wait for the player.
  engine::Task<> run = autoplay.RunAsync(stop.Token());
  GameResultUI* screen = Open(Result(false, 30.0f));
  ASSERT_NE(screen, nullptr);
  // Continue takes taps at the end of the reveal; the autoplay waits one second more.
  ASSERT_TRUE(RunUntil([&] { return screen->IsAwaitingPlayer(); }, 300));
  // 0.9 s is still inside the one-second pause, so a tap by now would be too early.
  RunFor(0.9f);
  EXPECT_EQ(autoplay.TapsMade(), 0);
  // Fifteen frames cover the rest of the second and the hiding of the screen.
  EXPECT_TRUE(RunUntil([&] { return OpenScreen<GameResultUI>() == nullptr; }, 15));
  EXPECT_EQ(autoplay.TapsMade(), 1);
  EXPECT_GT(engine::Time::timeScale(), 0.0f);
  // The two frames let the run see the cancellation before the autoplay and the token source leave
  // scope.
  stop.Cancel();
  RunFrames(2);
}

}  // namespace

// ---- the double reward ----

namespace {

// Completes, fails or keeps the ad the screen asks for, and counts the requests.
class ScriptedAds final : public game::IRewardedAdManager {
 public:
  enum class Answer { Complete, Fail, Hold };
  Answer answer = Answer::Complete;
  int32_t requests = 0;
  std::string placement;
  std::function<void()> held;
  void ShowRewardedAd(const std::string& name, std::function<void()> onAdComplete,
                      std::function<void()> onAdFailed) override {
    ++requests;
    placement = name;
    // The answers come from inside this call, before it returns. The screen's callback therefore
    // runs while its click handler is still on the stack, and a refused ad is settled as soon as
    // Click() is back.
    if (answer == Answer::Complete) onAdComplete();
    if (answer == Answer::Fail) onAdFailed();
    if (answer == Answer::Hold) held = std::move(onAdComplete);
  }
};

// The panel fits what it shows: the reward grid and the damage table take the rows they fill, so
// the gap between the last row and the foot row is the same for one hero or five, and the panel
// with the membership banner under it stays on the screen even with five heroes and four minions.
TEST_F(GameResultTest, ThePanelFitsItsRewardAndDamageRowsWithNoEmptyBand) {
  // The same corner measure as in the badge test, but taking a component, so transforms and
  // buttons can be passed as they are.
  const auto span = [](const engine::Component* part) {
    const auto corners = part->GetComponent<engine::RectTransform>()->GetWorldCorners();
    float low = corners[0].y, high = corners[0].y;
    for (const auto& c : corners) low = std::min(low, c.y), high = std::max(high, c.y);
    return std::pair{low, high};
  };
  const std::vector<game::EUnitType> five{game::EUnitType::Marine, game::EUnitType::Archon, game::EUnitType::Carrier,
                                          game::EUnitType::Dragoon, game::EUnitType::DrFrost};
  struct Case {
    std::vector<game::EUnitType> heroes;
    std::vector<int32_t> minions;
  };
  std::vector<float> gaps;
  // The cases give 1, 5 and 9 rows. The smallest would show an empty band under the table, the
  // largest a panel that has outgrown its space.
  for (const Case& each : {Case{{game::EUnitType::Marine}, {}}, Case{five, {}}, Case{five, {2101, 2102, 2103, 2104}}}) {
    GameResultData result = Result(true);
    for (game::EUnitType hero : each.heroes) result.UnitStats[hero] = std::make_shared<game::UnitDamageStats>(hero);
    for (int32_t id : each.minions) result.MinionStats[id] = std::make_shared<game::MinionDamageStats>(id);
    const size_t rows = each.heroes.size() + each.minions.size();
    GameResultUI* screen = Open(result);
    ASSERT_NE(screen, nullptr);
    engine::RectTransform* items = screen->_itemScrollContent.Get();
    engine::RectTransform* table = screen->_unitStatsScrollContent.Get();
    ASSERT_EQ(table->childCount(), static_cast<int32_t>(rows));
    // The areas' heights are worked out from the number of children, so they are checked against
    // the same functions with the real counts.
    EXPECT_FLOAT_EQ(items->sizeDelta().y, GameResultUI::ItemAreaHeight(items->childCount()));
    EXPECT_FLOAT_EQ(table->sizeDelta().y, GameResultUI::StatsAreaHeight(table->childCount()));
    const auto [tableLow, tableHigh] = span(table);
    const auto [itemsLow, itemsHigh] = span(items);
    const auto [footLow, footHigh] = span(screen->_continueButton.Get());
    const auto [panelLow, panelHigh] = span(screen->_resultPanel->transform());
    const auto [vipLow, vipHigh] = span(screen->_vipBanner->transform());
    // These four checks fix the stacking from the top down: rewards, damage table, foot row, panel
    // edge, and the membership banner below the panel.
    EXPECT_LT(tableHigh, itemsLow) << rows;
    EXPECT_LT(footHigh, tableLow) << rows;
    EXPECT_GT(footLow, panelLow) << rows;
    EXPECT_LT(vipHigh, panelLow) << rows;
    EXPECT_LE(panelHigh - vipLow, 3040.0f) << rows;
    // The gap runs from the table's bottom to the top of the foot row. The three are compared with
    // one another afterwards, so the spacing itself may change freely.
    gaps.push_back(tableLow - footHigh);
    // The closed screen gets two frames to go away, so the next pass builds its panel for its own
    // rows.
    ui().Hide<GameResultUI>();
    RunFrames(2);
  }
  EXPECT_NEAR(gaps[0], gaps[1], 0.5f);
  EXPECT_NEAR(gaps[0], gaps[2], 0.5f);
}

// However many actions a result offers, they stand side by side in the foot row inside the panel,
// none over another; a lone continue stands in the middle.
TEST_F(GameResultTest, TheFootRowButtonsStandSideBySideInsideThePanel) {
  GameResultUI* screen = Open(Result(true));
  ASSERT_NE(screen, nullptr);
  // The order matters to the loop below, which shows buttons from the end of the list: continue
  // stands last and is therefore the one shown alone.
  const std::vector<engine::Button*> all{screen->_doubleRewardButton.Get(), screen->_retryButton.Get(),
                                         screen->_raceTowerNextStageButton.Get(), screen->_continueButton.Get()};
  const float panelHalf = screen->_resultPanel->GetComponent<engine::RectTransform>()->sizeDelta().x / 2.0f;
  for (size_t shown = 1; shown <= all.size(); ++shown) {
    // Shows the last `shown` buttons: with 1 only index 3 passes, since 3 + 1 >= 4, and with 2 the
    // indices 2 and 3.
    for (size_t i = 0; i < all.size(); ++i) all[i]->gameObject()->SetActive(i + shown >= all.size());
    // Positions are worked out from the buttons that are active, so this has to follow the
    // switching above.
    screen->ArrangeFootButtons();
    std::vector<std::pair<float, float>> spans;
    for (engine::Button* button : all) {
      if (!button->gameObject()->activeSelf()) continue;
      auto* rect = button->GetComponent<engine::RectTransform>();
      spans.emplace_back(rect->anchoredPosition().x - rect->sizeDelta().x / 2.0f,
                         rect->anchoredPosition().x + rect->sizeDelta().x / 2.0f);
    }
    ASSERT_EQ(spans.size(), shown);
    // Sorted by left edge, so that comparing neighbours is enough to rule out an overlap, whatever
    // order the row puts the buttons in.
    std::sort(spans.begin(), spans.end());
    EXPECT_GE(spans.front().first, -panelHalf) << shown;
    EXPECT_LE(spans.back().second, panelHalf) << shown;
    for (size_t i = 1; i < spans.size(); ++i) EXPECT_LE(spans[i - 1].second, spans[i].first) << shown;
    if (shown == 1) {
      // Left and right edge add up to 0 when the button is centred on the panel: -200 and 200, for
      // instance.
      EXPECT_FLOAT_EQ(spans.front().first + spans.front().second, 0.0f);
    }
  }
}

// Binds a scripted ad manager in place of a real one. The binding points to a member of the
// fixture, so it must be removed before the fixture ends.
class DoubleRewardTest : public GameResultTest {
 protected:
  void SetUp() override {
    GameResultTest::SetUp();
    pellum::MainInstaller::Bind<game::IRewardedAdManager>(&ads);
  }
  void TearDown() override {
    // Unbound first, so nothing run by the base teardown can resolve the ads any more.
    pellum::MainInstaller::Clean<game::IRewardedAdManager>();
    GameResultTest::TearDown();
  }
  // The screen with its reveal over (the reveal's end refreshes the button).
  GameResultUI* OpenRevealed() {
    GameResultUI* screen = Open(Result(true));
    // The cleared result has two reward cells and no damage rows, so its buttons start at about
    // 1.55 s and four seconds are well past the end of the reveal. Callers still have to check the
    // pointer for null.
    RunFor(4.0f);
    return screen;
  }
  std::string Label(GameResultUI* screen) { return screen->_doubleRewardButtonText.Get()->text(); }
  ScriptedAds ads;
};

TEST_F(DoubleRewardTest, TheButtonCountsTheDaysUsesAndGreysOutWhenNoneIsLeft) {
  // Each pass opens a new screen with one more of the day's three uses spent, so the label runs
  // from 3 left down to 0. The count belongs to the wallet and outlives the screens.
  for (int32_t uses = 0; uses <= 3; ++uses) {
    GameResultUI* screen = OpenRevealed();
    ASSERT_NE(screen, nullptr);
    screen->UpdateDoubleRewardButton();
    EXPECT_EQ(Label(screen), game::LocalizationManager::GetLocalizedTextFormat("double_reward_count", 3 - uses, 3)) << uses;
    engine::Button* button = screen->_doubleRewardButton.Get();
    EXPECT_EQ(button->IsInteractable(), uses < 3) << uses;
    // White while a use is left, the engine's grey once none is.
    const engine::Color face = button->GetComponent<engine::Image>()->color();
    const engine::Color expected = uses < 3 ? engine::Color::White() : engine::Color::Grey();
    EXPECT_EQ(face, expected) << uses;
    if (uses == 3) {
      button->Click();
      EXPECT_EQ(ads.requests, 0) << "no use left: toast 13 and no ad";
    }
    ui().Hide<GameResultUI>();
    RunFrames(2);
    // Raised directly rather than by watching an ad, after the screen has gone, so the next pass
    // opens with the new count.
    currencies().IncrementDailyDoubleRewardCount();
  }
}

TEST_F(DoubleRewardTest, AWatchedAdGrantsTheCurrenciesOnceMoreAndTheCellsCountUpToTwice) {
  GameResultUI* screen = OpenRevealed();
  ASSERT_NE(screen, nullptr);
  // Read after the stage's own grant, so the rise of 100 checked below is the second payment
  // alone.
  const int32_t gold = currencies().GetCurrency(ECurrencyType::Gold);
  const int32_t exp = profile->CurrentExp();
  const int32_t level = profile->CurrentLevel();
  screen->_doubleRewardButton.Get()->Click();
  // The ad completes within the click, but the grant that follows may take further frames.
  ASSERT_TRUE(RunUntil([&] { return !screen->IsProcessingDoubleReward(); }, 600));
  EXPECT_EQ(ads.placement, "reward_2x");
  EXPECT_TRUE(screen->HasUsedDoubleReward());
  EXPECT_EQ(currencies().GetDailyDoubleRewardCount(), 1);
  EXPECT_EQ(currencies().GetCurrency(ECurrencyType::Gold), gold + 100);
  EXPECT_TRUE(profile->CurrentExp() > exp || profile->CurrentLevel() > level);
  RunFor(2.0f);
  for (const auto& cell : screen->RewardItemDisplays()) {
    const int32_t* recorded = screen->ResultData()->AcquiredItems.Find(cell.Get()->GetCurrencyType());
    ASSERT_NE(recorded, nullptr);
    // The recorded amounts stay as first granted and only the cells show the double: 10 experience
    // reads 20 and 100 gold reads 200. The two seconds before give the cells time to count up.
    EXPECT_EQ(cell.Get()->GetAmount(), *recorded * 2);
  }
  EXPECT_FALSE(screen->_doubleRewardButton.Get()->gameObject()->activeSelf()) << "claimed: hidden";
  // Calling the handler passes by the hidden button, so it is the result's used flag that has to
  // turn the request away.
  screen->OnDoubleRewardButtonClicked();
  EXPECT_EQ(ads.requests, 1) << "a used result asks for no second ad";
}

TEST_F(DoubleRewardTest, ARefusedAdOrNoAdManagerGrantsNothingAndLeavesTheButtonUsable) {
  GameResultUI* screen = OpenRevealed();
  ASSERT_NE(screen, nullptr);
  const int32_t gold = currencies().GetCurrency(ECurrencyType::Gold);
  ads.answer = ScriptedAds::Answer::Fail;
  screen->_doubleRewardButton.Get()->Click();
  // No frames are run before this: the refusal arrives inside the click and must end the
  // processing state at once, or the button would stay blocked.
  EXPECT_FALSE(screen->IsProcessingDoubleReward());
  EXPECT_FALSE(screen->HasUsedDoubleReward());
  EXPECT_TRUE(screen->_doubleRewardButton.Get()->IsInteractable());
  pellum::MainInstaller::Clean<game::IRewardedAdManager>();
  screen->_doubleRewardButton.Get()->Click();
  // Still the one request of the refused ad: with nothing bound the click reaches no manager and
  // must leave the processing state down as well.
  EXPECT_EQ(ads.requests, 1);
  EXPECT_FALSE(screen->IsProcessingDoubleReward());
  EXPECT_EQ(currencies().GetCurrency(ECurrencyType::Gold), gold);
  // A use of the day is spent on a completed ad, not on a tap.
  EXPECT_EQ(currencies().GetDailyDoubleRewardCount(), 0);
  // Bound again so that the fixture's teardown finds the binding it removes.
  pellum::MainInstaller::Bind<game::IRewardedAdManager>(&ads);
}

TEST_F(DoubleRewardTest, AFailingGrantCannotOpenTheResultForASecondDoubling) {
  GameResultUI* screen = OpenRevealed();
  ASSERT_NE(screen, nullptr);
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  // Subscribed after the screen has opened, so the stage's own gold grant goes through and only
  // the doubled one fails.
  broker->Subscribe<game::CurrencyChangedEventData>(
      this, std::function<void(const game::CurrencyChangedEventData&)>([](const game::CurrencyChangedEventData& m) {
        if (m.CurrencyType == ECurrencyType::Gold) throw std::runtime_error("wallet listener failed");
      }));
  screen->_doubleRewardButton.Get()->Click();
  ASSERT_TRUE(RunUntil([&] { return !screen->IsProcessingDoubleReward(); }, 600));
  // The result counts as used and the day's use as spent even though the grant threw. If the flag
  // fell back on an error, a further ad could pay out again the currencies granted before the
  // failure.
  EXPECT_TRUE(screen->HasUsedDoubleReward());
  EXPECT_EQ(currencies().GetDailyDoubleRewardCount(), 1);
  screen->OnDoubleRewardButtonClicked();
  EXPECT_EQ(ads.requests, 1);
}

}  // namespace
