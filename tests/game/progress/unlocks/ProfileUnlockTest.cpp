// The profile icon and frame unlocks of the content-unlock manager: the first-unlock marks by
// level (once, never over a seen key), by horde tier, by unit and skin; the timed frame grants
// (a past expiration refused, a later one extends and keeps the unlock time), the permanent grant
// and the start-up cleanup that puts an equipped expired frame back to 0.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Prefs.h"
#include "pellum/services/TickService.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/progress/ProgressFixture.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/save/SaveRecords.h"
#include "game/server/time/IServerTimeConnection.h"
#include "support/FixedTimeConnection.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/ui/reddot/RedDotManager.h"

namespace test_progress {
namespace {

using game::ETierType;

using support::FixedTimeConnection;

// Builds the JSON of one catalogue entry. The first letter of kind picks the field prefix, so
// Row("Icon", 5, 103, "Bronze") gives iconIndex 5, order 5, a path ending in icon5, condition 103
// and the value Bronze. The value goes in unescaped and must not contain quotes.
std::string Row(const char* kind, int32_t index, int32_t condition, const std::string& value = "") {
  const std::string lower = kind[0] == 'I' ? "icon" : "frame";
  return "{\"" + lower + "Index\":" + std::to_string(index) + ",\"order\":" + std::to_string(index) + ",\"" + lower +
         "NameKey\":\"n\",\"" + lower + "Path\":\"Sprites/P/" + lower + std::to_string(index) +
         "\",\"unlockCondition\":" + std::to_string(condition) + ",\"unlockValueString\":\"" + value + "\"}";
}

// Runs the unlock manager against a small written catalogue, a real save store and a clock synced
// through a fixed connection. SetUp goes from the bindings and asset files to the store, the clock
// and at last the manager, so that everything it reads is in place when it starts. Tests then look
// at two separate results: the first-unlock keys in Prefs and the Progress record in the store.
class ProfileUnlockTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    pellum::MainInstaller::Bind<game::IServerTimeConnection>(&connection);
    tick = std::make_unique<pellum::TickService>();
    pellum::MainInstaller::Bind<pellum::ITickService>(tick.get());
    // Icons: 1 Level1, 2 Level10, 3 Level30, 4 Level10, 5-8 horde Bronze/Silver/Gold/Emerald, 9 Dragoon.
    const int32_t icons[][2] = {{1, 1}, {2, 10}, {3, 30}, {4, 10}, {5, 103}, {6, 103}, {7, 103}, {8, 103}, {9, 100}};
    // Paired with icons by position. The level icons carry their level in the condition and leave
    // this empty, while 103 and 100 take a tier or unit name from it. Gold is written as "2" so
    // that a tier given by number is covered as well.
    const char* tiers[] = {"", "", "", "", "Bronze", "Silver", "2", "Emerald", "Dragoon"};
    for (size_t i = 0; i < std::size(icons); ++i)
      assets.Write("ScriptableObjects/ProfileIconData/" + std::to_string(icons[i][0]) + ".json",
                   Row("Icon", icons[i][0], icons[i][1], tiers[i]));
    // Frame 1 opens by level 10, while 2 and 3 carry a condition that no level meets in these
    // tests, so only grants open them.
    for (int32_t frame : {1, 2, 3})
      assets.Write("ScriptableObjects/ProfileFrameData/" + std::to_string(frame) + ".json",
                   Row("Frame", frame, frame == 1 ? 10 : 200));
    Resources();
    player = &Give<game::PlayerDataManager>();
    store = &Give<game::SaveDataManager>();
    Start(*store);
    clock = &Give<game::ServerTimeManager>();
    engine::Task<> sync = clock->InitializeAsync();
    // Timed frames are measured against server time, so no test may begin before the clock is
    // synced.
    ASSERT_TRUE(RunUntil([&] { return sync.IsCompleted() && clock->IsServerTimeSynced(); }, 600));
    unlocks = &Give<game::ContentUnlockManager>();
    Start(*unlocks);
  }
  // The clock is null if SetUp stopped early. It is cleaned up while its connection and tick
  // service are still bound, and the tick service is freed only after its raw pointer has left the
  // installer.
  void TearDown() override {
    if (clock != nullptr) clock->Cleanup();
    ProgressTest::TearDown();
    pellum::MainInstaller::Clean<game::IServerTimeConnection>();
    pellum::MainInstaller::Clean<pellum::ITickService>();
    tick.reset();
  }
  // A key reads 0 when it was never marked, 1 when the unlock is new and 2 once it was seen.
  static int32_t IconKey(int32_t i) { return engine::Prefs::Default().GetInt("RedDot.FirstUnlock.ProfileIcon." + std::to_string(i), 0); }
  static int32_t FrameKey(int32_t i) { return engine::Prefs::Default().GetInt("RedDot.FirstUnlock.ProfileFrame." + std::to_string(i), 0); }
  engine::DateTime Now() const { return clock->NowUnscaled(); }
  template <class T>
  T Wait(engine::Task<T> task) { return Await(task); }
  // Hands out the cached record itself, so a test can change an expiration or the equipped frame
  // and the manager works with the change. It may be null while nothing has been saved.
  std::shared_ptr<game::ProgressSaveDataType> Progress() {
    return store->CachedRecord(game::ESaveDataType::Progress).As<game::ProgressSaveDataType>();
  }
  // Sets the player's level before publishing, so a listener finds the same level in the message
  // and in the player data.
  void ChangeLevel(int32_t from, int32_t to) {
    player->SetCurrentLevel(to);
    game::PlayerLevelChangedData message;
    message.OldLevel = from;
    message.NewLevel = to;
    broker.PublishSafe(message);
  }

  FixedTimeConnection connection;
  std::unique_ptr<pellum::TickService> tick;
  game::PlayerDataManager* player = nullptr;
  game::SaveDataManager* store = nullptr;
  game::ServerTimeManager* clock = nullptr;
  game::ContentUnlockManager* unlocks = nullptr;
};

TEST_F(ProfileUnlockTest, LevelMarksSetEachKeyOnceAndNeverOverASeenOne) {
  ASSERT_EQ(unlocks->GetProfileIconData()->GetAllIcons().size(), 9u);
  engine::GameObject* holder = engine::GameObject::Create("RedDotManager");
  auto* dots = holder->AddComponent<game::RedDotManager>();
  locator.Put<game::RedDotManager>(dots);
  engine::Prefs::Default().SetInt("RedDot.FirstUnlock.ProfileIcon.4", 2);  // seen on the profile screen
  // Going from 9 to 31 passes the thresholds 10 and 30, which marks icons 2 and 3 and frame 1.
  // Icon 4 also asks for level 10 but keeps its 2.
  ChangeLevel(9, 31);
  EXPECT_EQ(IconKey(1), 0);  // Level1 lies below the old level
  EXPECT_EQ(IconKey(2), 1);
  EXPECT_EQ(IconKey(3), 1);
  EXPECT_EQ(IconKey(4), 2);
  EXPECT_EQ(FrameKey(1), 1);
  // Each new mark lights its badge and the tab; the seen icon gets none.
  EXPECT_TRUE(dots->IsRedDotActive("Lobby.Profile.Icon_2"));
  EXPECT_TRUE(dots->IsRedDotActive("Lobby.Profile.Icon_3"));
  EXPECT_FALSE(dots->IsRedDotActive("Lobby.Profile.Icon_4"));
  EXPECT_TRUE(dots->IsRedDotActive("Lobby.Profile.IconTab"));
  EXPECT_TRUE(dots->IsRedDotActive("Lobby.Profile.Frame_1"));
  EXPECT_TRUE(dots->IsRedDotActive("Lobby.Profile.FrameTab"));
  engine::Prefs::Default().SetInt("RedDot.FirstUnlock.ProfileIcon.2", 2);
  // No threshold lies between 31 and 32, and icon 2, now seen, must not turn new again.
  ChangeLevel(31, 32);
  EXPECT_EQ(IconKey(2), 2);
  EXPECT_TRUE(unlocks->IsProfileIconUnlocked(3));
  // Once every marked icon was seen, the whole-catalogue check puts the tab out.
  for (int32_t i = 1; i <= 9; ++i)
    if (IconKey(i) == 1) engine::Prefs::Default().SetInt("RedDot.FirstUnlock.ProfileIcon." + std::to_string(i), 2);
  // The keys were changed directly in Prefs, so the check is called by hand to bring the badges in
  // line with them.
  dots->CheckProfileIconFirstUnlock();
  EXPECT_FALSE(dots->IsRedDotActive("Lobby.Profile.Icon_2"));
  EXPECT_FALSE(dots->IsRedDotActive("Lobby.Profile.Icon_3"));
  EXPECT_FALSE(dots->IsRedDotActive("Lobby.Profile.IconTab"));
  EXPECT_TRUE(dots->IsRedDotActive("Lobby.Profile")) << "the frame tab is still lit";
  // The locator lets go of the component before its object is destroyed, so that no lookup can
  // return a dangling pointer.
  locator.Remove<game::RedDotManager>();
  engine::Object::DestroyImmediate(holder);
}

TEST_F(ProfileUnlockTest, HordeTierMarksAndQueries) {
  unlocks->TryMarkHordeTierIcons(ETierType::None);
  for (int32_t i = 5; i <= 8; ++i) EXPECT_EQ(IconKey(i), 0) << i;
  // Reaching a tier also marks the ones below it: Gold covers Bronze, Silver and the icon with
  // "2", but not Emerald.
  unlocks->TryMarkHordeTierIcons(ETierType::Gold);
  EXPECT_EQ(IconKey(5), 1);
  EXPECT_EQ(IconKey(6), 1);
  EXPECT_EQ(IconKey(7), 1);  // named by its number
  EXPECT_EQ(IconKey(8), 0);

  auto& horde = Give<game::HordeDungeonManager>();
  struct Case {
    const char* tier;
    bool unlocked;
  };
  EXPECT_FALSE(unlocks->IsHordeTierIconUnlocked("Bronze")) << "no tier reached yet";
  game::HordeDungeonSaveDataType record;
  record.currentSelectedTheme = 0;
  record.highestAchievedTier = static_cast<int32_t>(ETierType::Silver);
  horde.ApplySaveData(record);
  // With Silver as the highest tier, Bronze and Silver pass and Gold does not. An empty, None or
  // unknown name is locked, never an error, and "1" is read as a tier number.
  for (const Case& c : {Case{"", false}, Case{"None", false}, Case{"Wood", false}, Case{"Bronze", true},
                        Case{"Silver", true}, Case{"Gold", false}, Case{"1", true}}) {
    EXPECT_EQ(unlocks->IsHordeTierIconUnlocked(c.tier), c.unlocked) << c.tier;
  }
  EXPECT_TRUE(unlocks->IsProfileIconUnlocked(6));
  // Icon 7 was marked by the Gold call above, yet it is locked: the query follows the highest tier
  // in the horde record, not the red-dot key.
  EXPECT_FALSE(unlocks->IsProfileIconUnlocked(7));
}

TEST_F(ProfileUnlockTest, TimedFramesNeverShortenAndExpire) {
  using engine::TimeSpan;
  EXPECT_FALSE(Wait(unlocks->UnlockTimedProfileFrame(2, Now().AddSeconds(-1))));  // already past
  // A refused grant may leave no record at all or one with an empty list; both count as nothing
  // stored.
  EXPECT_FALSE(Progress() != nullptr && !Progress()->timedProfileFrames.empty());

  ASSERT_TRUE(Wait(unlocks->UnlockTimedProfileFrame(2, Now().AddSeconds(3600))));
  EXPECT_EQ(FrameKey(2), 1);
  EXPECT_TRUE(unlocks->IsProfileFrameUnlocked(2));
  const int64_t unlockedAt = Progress()->timedProfileFrames[0].unlockTime;
  const int64_t firstExpiry = Progress()->timedProfileFrames[0].expirationTime;

  // 60 seconds would end before the stored 3600, so the longer time stays. The result is still
  // true because the player holds the frame.
  EXPECT_TRUE(Wait(unlocks->UnlockTimedProfileFrame(2, Now().AddSeconds(60))));  // shorter: no change
  EXPECT_EQ(Progress()->timedProfileFrames[0].expirationTime, firstExpiry);
  // 7200 seconds is later than the stored end, so the existing entry is extended in place: same
  // unlock time, no second entry.
  ASSERT_TRUE(Wait(unlocks->UnlockTimedProfileFrame(2, Now().AddSeconds(7200))));
  EXPECT_GT(Progress()->timedProfileFrames[0].expirationTime, firstExpiry);
  EXPECT_EQ(Progress()->timedProfileFrames[0].unlockTime, unlockedAt);
  ASSERT_EQ(Progress()->timedProfileFrames.size(), 1u);

  // Past its expiry the frame reads as locked before the cleanup removes it; the cleanup puts the
  // equipped frame back to the default one.
  Progress()->timedProfileFrames[0].expirationTime = Now().AddSeconds(-1).ToBinary();
  Progress()->equippedFrameIndex = 2;
  EXPECT_FALSE(unlocks->IsTimedProfileFrameUnlocked(2));
  Wait(unlocks->CleanupExpiredTimedFramesAsync());
  EXPECT_TRUE(Progress()->timedProfileFrames.empty());
  EXPECT_EQ(Progress()->equippedFrameIndex, 0);
}

TEST_F(ProfileUnlockTest, ACleanupKeepsAnEquippedFrameThatDidNotExpire) {
  ASSERT_TRUE(Wait(unlocks->UnlockPermanentProfileFrame(3)));
  EXPECT_EQ(FrameKey(3), 1);
  engine::Prefs::Default().SetInt("RedDot.FirstUnlock.ProfileFrame.3", 2);
  // Granting an owned frame again succeeds but adds no second entry to the list and leaves the
  // seen key at 2.
  EXPECT_TRUE(Wait(unlocks->UnlockPermanentProfileFrame(3)));  // twice: no second red dot
  EXPECT_EQ(FrameKey(3), 2);
  EXPECT_EQ(Progress()->permanentProfileFrames, std::vector<int32_t>{3});
  ASSERT_TRUE(Wait(unlocks->UnlockTimedProfileFrame(2, Now().AddSeconds(10))));
  // A grant with a past expiration is refused, so the frame is granted with a valid one and then
  // aged in the record.
  Progress()->timedProfileFrames[0].expirationTime = Now().AddSeconds(-1).ToBinary();
  Progress()->equippedFrameIndex = 3;
  Wait(unlocks->CleanupExpiredTimedFramesAsync());
  // Frame 2 expired but frame 3 is equipped, and the cleanup resets the equipped index only when
  // that very frame has run out.
  EXPECT_EQ(Progress()->equippedFrameIndex, 3);
  EXPECT_TRUE(unlocks->IsProfileFrameUnlocked(3));
  EXPECT_FALSE(unlocks->IsProfileFrameUnlocked(2));
}

// A grant marks its own frame's key, also for a frame the catalogue does not list.
TEST_F(ProfileUnlockTest, AGrantMarksItsOwnFrameEvenOutsideTheCatalogue) {
  // The catalogue written in SetUp lists frames 1 to 3 only, so 7 and 8 have no entry to be found
  // by.
  ASSERT_TRUE(Wait(unlocks->UnlockTimedProfileFrame(7, Now().AddSeconds(3600))));
  EXPECT_EQ(FrameKey(7), 1);
  ASSERT_TRUE(Wait(unlocks->UnlockPermanentProfileFrame(8)));
  EXPECT_EQ(FrameKey(8), 1);
  EXPECT_TRUE(unlocks->IsProfileFrameUnlocked(8));
}

TEST_F(ProfileUnlockTest, AUnitUnlockMarksItsIconAndAWeaponSkinMarksNothing) {
  player->SetCurrentLevel(9);
  // No level message is sent here, so the level icons stay unmarked and icon 9 gets its key
  // through the unit unlock alone.
  unlocks->CheckAndUnlockContentsByLevel();  // the Dragoon opens at level 9
  EXPECT_EQ(IconKey(9), 1);
  unlocks->OnSkinUnlocked(1001, game::ESkinType::Weapon);
  // Icon 9 is left out because the Dragoon unlock above has already set its key to 1.
  for (int32_t i = 1; i <= 8; ++i) {
    EXPECT_NE(IconKey(i), 1) << i;
  }
}

}  // namespace
}  // namespace test_progress
