// The contents-continue roadmap: the order of the entries, claims by level (at the level, one
// below, twice, unknown, refused), two entries with one index, the hide level and the record.

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/messages/ProgressMessages.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/ProgressFixture.h"
#include "game/progress/roadmap/ContentsContinueManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveRecords.h"

namespace test_progress {
namespace {

using game::ECurrencyType;

// Each test puts its own rows into a real ContentsContinueManager and moves it only through the
// player's level and its claim calls. The rows must be in place before the manager starts, so
// Roadmap does both in that order. Tests that pay out first put the wallet and the player data in
// place, then read the outcome from the wallet's balance, the collected claim events and the error
// log.
game::ContentsContinueDataData Entry(int32_t index, int32_t level, ECurrencyType type = ECurrencyType::Gold,
                                     int32_t amount = 100) {
  game::ContentsContinueDataData entry;
  entry.index = index;
  entry.levelCount = level;
  entry.currencyType = type;
  entry.amount = amount;
  entry.title = "title_" + std::to_string(index);
  return entry;
}

class ContentsContinueTest : public ProgressTest {
 protected:
  game::ContentsContinueManager& Roadmap(std::vector<game::ContentsContinueDataData> entries) {
    auto& roadmap = Give<game::ContentsContinueManager>();
    roadmap.SetContentsForTests(std::move(entries));
    Start(roadmap);
    return roadmap;
  }
  // Keeps the manager's own order and any repeated index, so a test can compare the whole sequence
  // at once.
  std::vector<int32_t> Order(const game::ContentsContinueManager& roadmap) {
    std::vector<int32_t> ids;
    for (const auto& entry : roadmap.GetActiveContents()) ids.push_back(entry.index);
    return ids;
  }
};

TEST_F(ContentsContinueTest, EntriesAreSortedByLevelThenIndex) {
  // The input breaks both keys: level 5 holds 3 before 2, and level 10 holds 4 before 1. Sorting
  // by level alone could leave 3, 2, 4, 1, and by index alone would give 1, 2, 3, 4.
  auto& roadmap = Roadmap({Entry(4, 10), Entry(3, 5), Entry(1, 10), Entry(2, 5)});
  EXPECT_EQ(Order(roadmap), (std::vector<int32_t>{2, 3, 1, 4}));
}

TEST_F(ContentsContinueTest, ClaimsFromTheEntrysLevelOnce) {
  auto& wallet = Give<game::CurrencyManager>();
  auto& player = Give<game::PlayerDataManager>();
  auto& roadmap = Roadmap({Entry(1, 5, ECurrencyType::Gold, 100), Entry(2, 10), Entry(3, 10, ECurrencyType::ArkGem, 5)});
  auto& claims = Collect<game::ContentsContinueClaimChangedEventData>();
  std::optional<std::map<ECurrencyType, int32_t>> granted;

  player.SetCurrentLevel(4);
  EXPECT_FALSE(roadmap.HasUnclaimedReward());
  // Cleared so that the check for no error covers this claim alone and not what the setup logged.
  ClearLogs();
  EXPECT_FALSE(roadmap.ClaimContentReward(1, granted));  // one level below: nothing, no log
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[ContentsContinueManager]"));
  EXPECT_EQ(wallet.GetCurrency(ECurrencyType::Gold), 0);

  player.SetCurrentLevel(5);
  EXPECT_TRUE(roadmap.HasUnclaimedReward());
  EXPECT_TRUE(roadmap.ClaimContentReward(1, granted));  // exactly at the level
  ASSERT_TRUE(granted);
  EXPECT_EQ(granted->at(ECurrencyType::Gold), 100);
  EXPECT_EQ(wallet.GetCurrency(ECurrencyType::Gold), 100);
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].ContentIndex, 1);
  EXPECT_FALSE(roadmap.ClaimContentReward(1, granted));  // twice
  EXPECT_EQ(wallet.GetCurrency(ECurrencyType::Gold), 100);
  // Entries 2 and 3 are still unclaimed here, but at level 5 neither is reached, so they do not
  // count.
  EXPECT_FALSE(roadmap.HasUnclaimedReward());

  EXPECT_FALSE(roadmap.ClaimContentReward(99, granted));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ContentsContinueManager] 콘텐츠를 찾을 수 없음: index=99"));

  player.SetCurrentLevel(10);
  // Level 10 meets the entry's level, which leaves the wallet as the reason for the refusal. The
  // claim mark and the event must both wait for a successful payment.
  EXPECT_FALSE(roadmap.ClaimContentReward(3, granted));  // the wallet refuses: still claimable
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ContentsContinueManager] 보상 지급 실패: index=3"));
  EXPECT_FALSE(roadmap.IsClaimed(3));
  EXPECT_EQ(claims.size(), 1u);
}

TEST_F(ContentsContinueTest, TwoEntriesWithOneIndexAreClaimedTogether) {
  auto& wallet = Give<game::CurrencyManager>();
  Give<game::PlayerDataManager>().SetCurrentLevel(20);
  auto& roadmap = Roadmap({Entry(7, 15, ECurrencyType::Gold, 300), Entry(7, 12, ECurrencyType::Gold, 40)});
  std::optional<std::map<ECurrencyType, int32_t>> granted;
  EXPECT_TRUE(roadmap.ClaimContentReward(7, granted));
  EXPECT_EQ(wallet.GetCurrency(ECurrencyType::Gold), 40);  // the first in sorted order only
  // Claims are kept by index, so the one claim also covers the level 15 entry, whose 300 is not
  // paid.
  EXPECT_TRUE(roadmap.IsAllRewardsClaimed());
  EXPECT_FALSE(roadmap.ClaimContentReward(7, granted));
}

TEST_F(ContentsContinueTest, HideLevelAndTheStoredSet) {
  auto& empty = Roadmap({});
  EXPECT_EQ(empty.HideLevel(), INT32_MIN);
  // Having no entries does not count as having claimed them all.
  EXPECT_FALSE(empty.IsAllRewardsClaimed());
  EXPECT_FALSE(empty.HasUnclaimedReward());

  game::ContentsContinueManager roadmap;
  roadmap.SetContentsForTests({Entry(1, 5), Entry(2, 10), Entry(3, 30)});
  // The highest entry is at level 30, and the hide level lies ten above it.
  EXPECT_EQ(roadmap.HideLevel(), 40);
  const std::vector<int32_t> stored = {1, 2, 55};  // 55 matches no entry
  roadmap.LoadFromSaveData(&stored);
  // Three stored indices against three entries: comparing counts alone would pass, yet entry 3 is
  // unclaimed.
  EXPECT_FALSE(roadmap.IsAllRewardsClaimed());
  const std::vector<int32_t> all = {1, 2, 3, 55};
  roadmap.LoadFromSaveData(&all);
  EXPECT_TRUE(roadmap.IsAllRewardsClaimed());
  // The unmatched 55 survives the round trip through the save.
  EXPECT_EQ(roadmap.GetSaveData()->claimedContentIndices, all);
  // A null record clears the earlier claims rather than leaving them in place.
  roadmap.LoadFromSaveData(nullptr);
  EXPECT_FALSE(roadmap.IsClaimed(1));
}

}  // namespace
}  // namespace test_progress
