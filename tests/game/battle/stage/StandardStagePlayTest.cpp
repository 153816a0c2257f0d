// Standard stage play: the stage id ranges, the elite start banner and its wait on game time
// (half the real time at time scale 2), and the shuffle of the punch-king card pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "game/battle/hud/EliteStartNotificationUI.h"
#include "game/battle/stage/ShuffleList.h"
#include "game/battle/stage/StandardStagePlayService.h"
#include "game/battle/stage/StageManager.h"
#include "pellum/services/Installer.h"
#include "game/core/managers/Managers.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/battle/UiRootFixture.h"

namespace game {
namespace {

// Drives the standard play service and the stage manager through stage starts and checks at which
// moment a start is let through. ExposedStandardService reaches the pre-start hook through a
// derived class, so a test can hold the returned task and look at it between frames. StageOf
// supplies stage data with just an id set, which is enough because the id's range decides whether
// the banner opens. The banner tests share the fixture's UI root and clock, and time moves on when
// they run frames. The id-range and shuffle tests need no engine fixture.
class ExposedStandardService : public StandardStagePlayService {
 public:
  engine::Task<> Before(std::shared_ptr<StageDataSO> stage, engine::CancellationToken token) {
    return OnBeforeStageStartAsync(std::move(stage), std::move(token));
  }
};

std::shared_ptr<StageDataSO> StageOf(int32_t id) {
  auto stage = std::make_shared<StageDataSO>();
  stage->stageID = id;
  return stage;
}

TEST(StandardStageIds, RangesAreInclusiveAndDisjoint) {
  struct Case {
    int32_t id;
    bool normal, elite;
  };
  // Both ends of a range and the ids just outside are probed: 2001 and 2999 are normal, 3001 and
  // 3999 elite, while 2000, 3000 and 4000 belong to neither and must be refused by
  // CanHandleStageID too.
  for (const Case c : {Case{2000, false, false}, Case{2001, true, false}, Case{2999, true, false},
                       Case{3000, false, false}, Case{3001, false, true}, Case{3999, false, true},
                       Case{4000, false, false}}) {
    EXPECT_EQ(StandardStagePlayService::IsNormalStageID(c.id), c.normal) << c.id;
    EXPECT_EQ(StandardStagePlayService::IsEliteStageID(c.id), c.elite) << c.id;
    EXPECT_EQ(StandardStagePlayService::CanHandleStageID(c.id), c.normal || c.elite) << c.id;
  }
}

class EliteNoticeTest : public uitest::UiRootTest {
 protected:
  ExposedStandardService service;
  engine::CancellationTokenSource source;
};

TEST_F(EliteNoticeTest, NormalStagesStartAtOnceAndEliteStagesWaitTheBannerInGameTime) {
  engine::Task<> normal = service.Before(StageOf(2001), source.Token());
  EXPECT_TRUE(normal.IsCompleted());
  EXPECT_EQ(ui().IsOpened<EliteStartNotificationUI>(), nullptr);

  // At scale 2 the banner's 2000 ms pass in one real second: 0.95 s gives 1.9 s of game time, just
  // short, and 0.1 s more brings it to 2.1 s.
  clock().SetTimeScale(2.0f);
  engine::Task<> elite = service.Before(StageOf(3001), source.Token());
  auto* banner = dynamic_cast<EliteStartNotificationUI*>(ui().IsOpened<EliteStartNotificationUI>());
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->GetHideTime(), 2000);
  RunFor(0.95f);  // real seconds: 1.9 s of game time
  EXPECT_FALSE(elite.IsCompleted());
  RunFor(0.1f);
  EXPECT_TRUE(elite.IsCompleted());
  RunFrames(5);
  EXPECT_EQ(ui().IsOpened<EliteStartNotificationUI>(), nullptr);  // the banner closed itself
}

TEST_F(EliteNoticeTest, TheStagesCancellationEndsTheWait) {
  engine::Task<> elite = service.Before(StageOf(3999), source.Token());
  RunFor(0.5f);
  // Cancelled 0.5 s into the wait, the task has to end as cancelled; the one frame after it gives
  // the wait a chance to see the token.
  source.Cancel();
  RunFrame();
  ASSERT_TRUE(elite.IsCompleted());
  EXPECT_TRUE(elite.IsCanceled());
}

// The manager's own run waits the same banner before its start message; a normal stage does not.
TEST_F(EliteNoticeTest, TheManagersOwnRunWaitsTheEliteBannerBeforeTheStageStarts) {
  auto& broker = *pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  int32_t started = 0;
  float stamped = -1.0f;
  broker.Subscribe<StageStartedMessage>(this, [&](const StageStartedMessage& m) {
    ++started;
    stamped = m.Timestamp;
  });
  auto* stages = engine::GameObject::Create("StageManager")->AddComponent<StageManager>();

  // No frame runs between this call and the checks, so a normal stage has to send its start
  // message before the call returns.
  engine::Task<> normal = stages->StartStageWithStageDataAsync(StageOf(2001));
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ui().IsOpened<EliteStartNotificationUI>(), nullptr);

  const float startedAt = engine::Time::time();
  engine::Task<> elite = stages->StartStageWithStageDataAsync(StageOf(3002));
  EXPECT_NE(ui().IsOpened<EliteStartNotificationUI>(), nullptr);
  // Here 1.9 s is still inside the two-second banner and the next 0.2 s passes its end.
  RunFor(1.9f);
  EXPECT_EQ(started, 1);
  RunFor(0.2f);
  EXPECT_EQ(started, 2);
  EXPECT_FLOAT_EQ(stamped, startedAt);  // stamped when the stage began, not when the banner went
  // The handler writes to locals by reference, so it has to be gone before they leave scope.
  broker.Unsubscribe<StageStartedMessage>(this);
}

TEST(ShuffleListTest, ReachesEveryPermutationAndLeavesShortListsAlone) {
  engine::Random random{11};
  std::vector<int> empty;
  ShuffleList(empty, random);
  std::vector<int> one{7};
  ShuffleList(one, random);
  EXPECT_EQ(one, std::vector<int>{7});

  // Three elements have 3! = 6 orders, and 400 rounds from a fixed seed must reach them all; the
  // sorted copy shows that no element was lost or doubled.
  std::set<std::vector<int>> seen;
  for (int round = 0; round < 400; ++round) {
    std::vector<int> list{1, 2, 3};
    ShuffleList(list, random);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
    seen.insert(list);
  }
  EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
}  // namespace game
