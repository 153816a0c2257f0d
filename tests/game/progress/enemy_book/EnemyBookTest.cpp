// The enemy book over small written catalogues: discovery, kill levels and the damage bonus,
// exposure in tabs and totals, the display records, claims (the refused grant included) and the
// save record with its 64-bit times.

#include "game/core/messages/ProgressMessages.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/enemy_book/EnemyBookFixture.h"
#include "game/save/SaveDataManager.h"

namespace test_progress {
namespace {

using game::EEnemyRaceType;
using game::EEnemyType;

// A page stores its kind as a plain number, and these stand for EEnemyType values: the page
// written with ELITE below reads back as EEnemyType::Elite. The number 0 is left free for a page
// without a type.
constexpr int32_t NORMAL = 1, ELITE = 2, BOSS = 3, PUNCHING_BAG = 4, RAID_BOSS = 5;
constexpr int32_t VOID_RACE = 1, NATURE = 2;

// The collector is attached before the two ignored calls, so the single event asserted later also
// proves that neither the early kill nor the unknown id published anything.
TEST_F(EnemyBookTest, AFirstSpawnDiscoversAKindOnce) {
  Page(11001, NORMAL, VOID_RACE);
  auto& book = Book();
  auto& events = Collect<game::EnemyBookEventData>();
  book.RecordEnemyKill(11001);  // not discovered yet: ignored
  book.RegisterEnemyOnSpawn(99999, EEnemyType::Normal);  // not in the catalogue: ignored
  EXPECT_EQ(book.GetEnemyBookEntry(11001), nullptr);
  EXPECT_EQ(book.GetEnemyBookEntry(99999), nullptr);

  book.RegisterEnemyOnSpawn(11001, EEnemyType::Normal);
  book.RegisterEnemyOnSpawn(11001, EEnemyType::Normal);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].EnemyID, 11001);
  // Discovery travels in the same message type as a level-up, with level 0 and no kills. The count
  // of 0 also shows that the kill recorded before discovery was dropped, not kept for later.
  EXPECT_EQ(events[0].NewLevel, 0);
  EXPECT_EQ(events[0].KillCount, 0);
  EXPECT_EQ(events[0].DamageBonus, 0.0f);
  const game::EnemyBookEntry* entry = book.GetEnemyBookEntry(11001);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->IsUnlocked);
  // The time is set by the discovery itself, as no kill has counted yet. MinValue is how an unset
  // time reads.
  EXPECT_NE(entry->FirstKillTime, engine::DateTime::MinValue());
  EXPECT_TRUE(book.GetCard(11001)->CanClaim);
  EXPECT_EQ(book.GetNextRewardableEnemyID(EEnemyRaceType::Void, EEnemyType::Normal), 11001);
  // Passing 11001 as the third argument passes over the one claimable kind, so nothing is left to
  // return.
  EXPECT_EQ(book.GetNextRewardableEnemyID(EEnemyRaceType::Void, EEnemyType::Normal, 11001), std::nullopt);
}

// The level is the kill count divided by the kills per level, capped at 5. With 10 per level, 9
// kills give 0, 10 give 1, 50 give 5 and 51 still give 5. The bonus on this page grows by 1.5 a
// level, from 1.5 to 7.5.
TEST_F(EnemyBookTest, KillsRaiseTheLevelToFiveAndTheBonusWithIt) {
  Page(11001, NORMAL, VOID_RACE, 10);
  Page(11002, NORMAL, VOID_RACE, 0);
  auto& book = Book();
  auto& events = Collect<game::EnemyBookEventData>();
  book.RegisterEnemyOnSpawn(11001, EEnemyType::Normal);
  book.RegisterEnemyOnSpawn(11002, EEnemyType::Normal);
  // Drops the two discovery events, so that the counts below are level-ups alone.
  events.clear();

  Kill(book, 11001, 9);
  EXPECT_EQ(book.GetEnemyLevel(11001), 0);
  EXPECT_EQ(book.GetDamageBonus(11001), 0.0f);
  EXPECT_EQ(book.GetKillsToNextLevel(11001), 1);
  book.RecordEnemyKill(11001);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].NewLevel, 1);
  EXPECT_EQ(events[0].KillCount, 10);
  EXPECT_FLOAT_EQ(events[0].DamageBonus, 1.5f);
  // The count goes from 10 to 50 and crosses 20, 30, 40 and 50. That is four more messages after
  // the first, hence five; kills between two thresholds publish nothing.
  Kill(book, 11001, 40);
  EXPECT_EQ(book.GetEnemyLevel(11001), 5);
  EXPECT_FLOAT_EQ(book.GetDamageBonus(11001), 7.5f);
  EXPECT_EQ(events.size(), 5u);
  book.RecordEnemyKill(11001);  // 51: still 5, no message
  EXPECT_EQ(events.size(), 5u);
  EXPECT_EQ(book.GetKillsToNextLevel(11001), 0);
  const auto card = book.GetCard(11001);
  // The card keeps counting past the top level: 51 kills less the 50 that made five levels leave
  // 1, and 1 of 10 is a ratio of 0.1.
  EXPECT_EQ(card->KillsThisLevel, 1);
  EXPECT_FLOAT_EQ(card->ExpRatio, 0.1f);

  // No kills per level: level 0 for ever, no bonus, the card counts in ones.
  Kill(book, 11002, 100);
  EXPECT_EQ(book.GetEnemyLevel(11002), 0);
  EXPECT_EQ(book.GetDamageBonus(11002), 0.0f);
  const auto flat = book.GetCard(11002);
  // The card shows 1 in place of the page's 0, so its ratio never divides by zero. Counted in
  // ones, 100 kills leave no remainder, hence 0 kills in this level, while KillCount keeps the
  // full 100.
  EXPECT_EQ(flat->KillsPerLevel, 1);
  EXPECT_EQ(flat->KillsThisLevel, 0);
  EXPECT_EQ(flat->ExpRatio, 0.0f);
  EXPECT_EQ(flat->KillCount, 100);
}

// The pages are written out of order on purpose: the Nature page comes first, yet Void leads the
// tabs and 11001 leads the data, so neither order can come from the order of writing.
TEST_F(EnemyBookTest, ExposureDecidesTabsAndTotalsButNotCounting) {
  Page(12002, ELITE, NATURE);
  Page(11001, NORMAL, VOID_RACE);
  Page(11301, BOSS, VOID_RACE);
  Page(11500, RAID_BOSS, VOID_RACE);
  Page(11900, PUNCHING_BAG, VOID_RACE);
  Page(11950, NORMAL, 0);  // no race
  Page(11960, 0, VOID_RACE);  // no type
  auto& book = Book();

  // begin() and end() come from two separate calls, which is valid only while both calls refer to
  // the same stored container. Returning a fresh vector by value would break this line.
  EXPECT_EQ(std::vector<EEnemyRaceType>(book.GetAvailableRaces().begin(), book.GetAvailableRaces().end()),
            (std::vector<EEnemyRaceType>{EEnemyRaceType::Void, EEnemyRaceType::Nature}));
  EXPECT_EQ(book.GetAvailableTypes(EEnemyRaceType::Void), (std::vector<EEnemyType>{EEnemyType::Normal, EEnemyType::Boss}));
  // Four of the seven pages count: 12002, 11001, 11301 and 11500. The punching bag and the pages
  // lacking a race or a type are left out; without the Nature page, three remain for Void.
  EXPECT_EQ(book.GetProgress().TotalCount, 4);  // the raid boss counts, shown in no type list
  EXPECT_EQ(book.GetProgress(EEnemyRaceType::Void).TotalCount, 3);
  EXPECT_EQ(book.GetProgress(EEnemyRaceType::Fire).TotalCount, 0);
  EXPECT_EQ(book.GetAllEnemyBookData().front()->enemyID, 11001);  // sorted by id

  // A kind the book does not show still gets an entry, levels and a damage bonus, so hiding a page
  // changes the display and not the battle. Ten kills reach level 1 here with the default kills
  // per level.
  for (int32_t hidden : {11900, 11950, 11960}) {
    book.RegisterEnemyOnSpawn(hidden, EEnemyType::Normal);
    Kill(book, hidden, 10);
    EXPECT_EQ(book.GetEnemyLevel(hidden), 1) << hidden;
    EXPECT_FLOAT_EQ(book.GetDamageBonus(hidden), 1.5f) << hidden;
    EXPECT_FALSE(book.GetCard(hidden)) << hidden;
    EXPECT_FALSE(book.GetDetail(hidden)) << hidden;
  }
  // Three kinds have been registered by now, but none is shown, so none is discovered for the
  // totals. Both sides of the ratio leave hidden pages out.
  EXPECT_EQ(book.GetProgress().DiscoveredCount, 0);
  book.RegisterEnemyOnSpawn(11500, EEnemyType::RaidBoss);
  const game::EnemyBookProgress voidRace = book.GetProgress(EEnemyRaceType::Void);
  EXPECT_EQ(voidRace.DiscoveredCount, 1);
  EXPECT_FLOAT_EQ(voidRace.Ratio, 1.0f / 3.0f);
  EXPECT_EQ(book.GetEnemyType(11500), EEnemyType::RaidBoss);
  // An id without a page falls back to Normal, so a caller cannot tell an unknown kind from a
  // normal one by this value.
  EXPECT_EQ(book.GetEnemyType(424242), EEnemyType::Normal);
}

TEST_F(EnemyBookTest, DisplayRecordsAndRedDotIds) {
  Page(11001, NORMAL, VOID_RACE);
  auto& book = Book();
  auto locked = book.GetDetail(11001);
  ASSERT_TRUE(locked);
  // Before discovery the name and description are placeholders, while the red dot id, icon path,
  // recommended units and reward amount are already the real ones.
  EXPECT_EQ(locked->Card.LocalizedName, "???");
  EXPECT_EQ(locked->LocalizedDescription, "Not yet discovered. Meet it in battle to learn more.");
  // The id nests by race, type and enemy, so it starts with the id of its race tab, checked
  // further down.
  EXPECT_EQ(locked->Card.RedDotNodeID, "Lobby.Headquarter.EnemyBook.Void.Normal.Enemy_11001");
  EXPECT_EQ(locked->Card.IconResourcePath, "Sprites/Enemy/11001");
  EXPECT_EQ(locked->RecommendedUnits, (std::vector<game::EUnitType>{game::EUnitType::Marine, game::EUnitType::Archon}));
  EXPECT_EQ(locked->RewardAmount, 20);
  book.RegisterEnemyOnSpawn(11001, EEnemyType::Normal);
  EXPECT_EQ(book.GetDetail(11001)->Card.LocalizedName, "Void Crawler");  // the shipped texts
  EXPECT_EQ(book.GetDetail(11001)->LocalizedDescription, "Marches to the walls and strikes them. Falls to a few hits.");

  const auto tabs = book.GetRaceTabs();
  ASSERT_EQ(tabs.size(), 1u);
  EXPECT_EQ(tabs[0].RedDotNodeID, "Lobby.Headquarter.EnemyBook.Void");
  EXPECT_EQ(tabs[0].LocalizedName, "Void");
  EXPECT_EQ(game::EnemyBookRedDotKeys::Type(EEnemyRaceType::AlienE, EEnemyType::Boss),
            "Lobby.Headquarter.EnemyBook.AlienE.Boss");
  // The red dot id uses the enum's own name, AlienE, but the text key is a different string.
  // Neither can be derived from the other.
  EXPECT_EQ(game::EnemyRaceLocalizer::KeyOf(EEnemyRaceType::AlienE), std::string("enemy_type_alien"));
  EXPECT_EQ(game::EnemyRaceLocalizer::GetText(EEnemyRaceType::Stella), "Stella");
  EXPECT_EQ(book.GetCards(EEnemyRaceType::Nature, EEnemyType::Normal).size(), 0u);
}

// The last two Page arguments are the reward's currency and amount. 11004 has a page but is never
// registered, which keeps the missing entry apart from the missing page of id 77; each has its own
// log line.
TEST_F(EnemyBookTest, ClaimsGrantOnceAndARefusedGrantLeavesTheRewardOpen) {
  Page(11001, NORMAL, VOID_RACE, 10, 0, 200);  // 200 gold
  Page(11002, NORMAL, VOID_RACE, 10, 0, 0);    // no reward
  Page(11003, NORMAL, VOID_RACE, 10, 1000, 5); // an Ark currency: refused without the Ark mode
  Page(11004, NORMAL, VOID_RACE);
  auto& wallet = Give<game::CurrencyManager>();
  auto& book = Book();
  for (int32_t id : {11001, 11002, 11003}) book.RegisterEnemyOnSpawn(id, EEnemyType::Normal);
  ClearLogs();

  // Both claims start before either is awaited, so the second meets the mark left by the first. If
  // the mark were set only after the grant had been awaited, both could pay and the wallet would
  // hold 400.
  auto first = book.ClaimFirstKillRewardAsync(11001);
  auto again = book.ClaimFirstKillRewardAsync(11001);  // same frame: already claimed
  const auto granted = Await(first);
  ASSERT_TRUE(granted);
  EXPECT_EQ(*granted, (game::EnemyBookManager::RewardMap{{game::ECurrencyType::Gold, 200}}));
  EXPECT_EQ(Await(again), std::nullopt);
  EXPECT_EQ(wallet.GetCurrency(game::ECurrencyType::Gold), 200);
  EXPECT_TRUE(book.GetEnemyBookEntry(11001)->HasClaimedReward);

  auto empty = book.ClaimFirstKillRewardAsync(11002);
  // An empty map is a successful claim with nothing to pay, and the reward is marked as claimed.
  // nullopt is a claim that did not go through; callers must keep the two apart.
  EXPECT_EQ(Await(empty), game::EnemyBookManager::RewardMap{});
  EXPECT_TRUE(book.GetEnemyBookEntry(11002)->HasClaimedReward);

  auto undiscovered = book.ClaimFirstKillRewardAsync(11004);
  EXPECT_EQ(Await(undiscovered), std::nullopt);  // no entry: logged
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EnemyBookManager] 도감 항목 없음: 11004"));
  auto unknown = book.ClaimFirstKillRewardAsync(77);
  EXPECT_EQ(Await(unknown), std::nullopt);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EnemyBookManager] 도감 데이터 없음: 77"));

  // The wallet refuses the Ark currency: nothing is granted, nothing is marked, it is logged,
  // and the kind stays claimable.
  ClearLogs();
  auto refused = book.ClaimFirstKillRewardAsync(11003);
  EXPECT_EQ(Await(refused), std::nullopt);
  EXPECT_FALSE(book.GetEnemyBookEntry(11003)->HasClaimedReward);
  EXPECT_TRUE(book.GetCard(11003)->CanClaim);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EnemyBookManager] 보상 지급 실패: 11003"));
  // 11001 and 11002 are claimed and 11004 is undiscovered, so the refused kind is the one left to
  // offer.
  EXPECT_EQ(book.GetNextRewardableEnemyID(EEnemyRaceType::Void, EEnemyType::Normal), 11003);
}

// No CurrencyManager is given here. A claim with something to pay must then fail without setting
// the mark, or the player would lose the 200 gold.
TEST_F(EnemyBookTest, WithoutAWalletAPaidClaimStaysOpen) {
  Page(11001, NORMAL, VOID_RACE, 10, 0, 200);
  auto& book = Book();
  book.RegisterEnemyOnSpawn(11001, EEnemyType::Normal);
  auto claim = book.ClaimFirstKillRewardAsync(11001);
  EXPECT_EQ(Await(claim), std::nullopt);
  EXPECT_FALSE(book.GetEnemyBookEntry(11001)->HasClaimedReward);
}

TEST_F(EnemyBookTest, TheSaveRecordKeepsTimesKindsAndUnknownIds) {
  Page(11001, NORMAL, VOID_RACE);
  Page(11002, ELITE, VOID_RACE);
  auto& book = Book();
  const engine::DateTime utc(2026, 3, 1, 12, 30, 0, 0, engine::DateTimeKind::Utc);
  auto saved = std::make_shared<game::EnemyBookSaveDataType>();
  // 11001 is listed twice, with 25 and with 30 kills. The 30 expected below shows that the later
  // element replaces the earlier one whole; the counts are not added up to 55.
  saved->entries = {
      {11001, 25, 2, true, false, utc.ToBinary(), 0},
      {11002, 3, 0, false, false, 0, 0},  // restored undiscovered: unlocked by its next spawn
      {55555, 7, 1, true, true, 0, 0},    // no longer in the catalogue
      {11001, 30, 3, true, true, utc.ToBinary(), utc.ToBinary()},  // a later element replaces
  };
  // The binary form holds the kind in its top bits, and bit 62 marks Utc. The value therefore
  // needs a 64-bit field, and reading it back restores the kind along with the ticks.
  EXPECT_EQ(utc.ToBinary(), utc.Ticks() + (int64_t{1} << 62));
  auto apply = book.ApplyLoadedDataAsync(saved);
  ASSERT_TRUE(RunUntil([&] { return apply.IsCompleted(); }, 5));

  const game::EnemyBookEntry* first = book.GetEnemyBookEntry(11001);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->KillCount, 30);
  EXPECT_EQ(first->FirstKillTime, utc);
  EXPECT_EQ(first->FirstKillTime.Kind(), engine::DateTimeKind::Utc);
  // The record has no field for the type, so a restored entry takes it from the catalogue: Elite
  // for 11002, and Normal for 55555, which has no page.
  EXPECT_EQ(first->EnemyType, EEnemyType::Normal);
  EXPECT_EQ(book.GetEnemyBookEntry(11002)->EnemyType, EEnemyType::Elite);
  // A stored 0 is restored as MinValue, and an unset time is written as 0 again, so "never"
  // survives the round trip.
  EXPECT_EQ(book.GetEnemyBookEntry(11002)->LastKillTime, engine::DateTime::MinValue());
  EXPECT_EQ(book.GetEnemyBookEntry(55555)->EnemyType, EEnemyType::Normal);

  auto& events = Collect<game::EnemyBookEventData>();
  book.RegisterEnemyOnSpawn(11001, EEnemyType::Normal);  // restored unlocked: never again
  book.RegisterEnemyOnSpawn(11002, EEnemyType::Elite);
  ASSERT_EQ(events.size(), 1u);
  // The one event belongs to 11002: its late discovery reports the 3 kills restored with it and
  // does not start again from 0.
  EXPECT_EQ(events[0].KillCount, 3);
  book.RecordEnemyKill(55555);  // kept, but its kills no longer count
  EXPECT_EQ(book.GetEnemyBookEntry(55555)->KillCount, 7);

  const auto record = book.GetSaveData();
  // Four elements went in and three come out, since the two for 11001 became one entry. The
  // unknown id is written back too, so saving does not lose its kills.
  ASSERT_EQ(record->entries.size(), 3u);
  for (const auto& e : record->entries) {
    if (e.enemyID == 55555) {
      EXPECT_EQ(e.killCount, 7);
      EXPECT_EQ(e.firstKillTime, 0);  // never set: 0
    }
    if (e.enemyID == 11001) {
      EXPECT_EQ(e.lastKillTime, utc.ToBinary());
    }
  }
  // The record survives its own text form.
  const auto text = engine::json::ToJson(*record);
  const auto back = engine::json::FromJson<game::EnemyBookSaveDataType>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->entries.size(), 3u);
}

TEST_F(EnemyBookTest, WithoutACatalogueTheBookIsEmptyButUsable) {
  auto& book = Book();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EnemyBookManager] EnemyBookData SO 파일을 찾을 수 없습니다."));
  book.RegisterEnemyOnSpawn(11001, EEnemyType::Normal);
  EXPECT_TRUE(book.GetAllEntries().empty());
  EXPECT_TRUE(book.GetRaceTabs().empty());
  EXPECT_EQ(book.GetProgress().TotalCount, 0);
  // With no pages the ratio is a plain 0; dividing 0 by 0 would give NaN, which fails this
  // comparison.
  EXPECT_EQ(book.GetProgress().Ratio, 0.0f);
  EXPECT_EQ(book.GetDamageBonus(11001), 0.0f);
}

// The manager is given and started by hand, not through Book(), so that it starts with no resource
// manager registered.
TEST_F(EnemyBookTest, WithoutAResourceManagerTheLoadIsLogged) {
  game::EnemyBookManager& book = Give<game::EnemyBookManager>();
  Start(book);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EnemyBookManager] ResourceManager가 초기화되지 않았습니다."));
}

}  // namespace
}  // namespace test_progress
