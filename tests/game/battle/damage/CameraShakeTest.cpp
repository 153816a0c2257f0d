// Camera shakes on the manual clock: the decaying choppy shake, the bob, the two-stage charge
// tremor with its rounded counts, the boss death shake at time scale 0, and stopping.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "engine/util/Random.h"
#include "game/battle/damage/CameraShakeManager.h"
#include "support/EngineFixture.h"

namespace {

using game::CameraShakeManager;

// Fixture with one main camera resting at (0.5, 2) rather than at the origin, so a shake that
// ended at zero instead of at the camera's own position would fail AtRest. The offsets are
// vertical distances from that rest height.
class CameraShakeTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* go = engine::GameObject::Create("Main Camera");
    go->SetTag(engine::Camera::kMainCameraTag);
    camera = go->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0.5f, 2.0f});
    shakes = engine::GameObject::Create("CameraShakeManager")->AddComponent<CameraShakeManager>();
    // A generator with a fixed seed is handed over before any shake starts, so a run can be
    // repeated.
    shakes->UseRandom(&random);
    shakes->InitializeAsync().Forget();
  }
  float Offset() const { return camera->transform()->position().y - 2.0f; }
  bool AtRest() const { return camera->transform()->position() == engine::Vector2{0.5f, 2.0f}; }
  // The vertical offsets seen frame by frame for the given time (x never moves).
  std::vector<float> Watch(float seconds) {
    std::vector<float> seen;
    // Rounding matters here: the quotient of two floats can fall just under a whole number, and
    // plain truncation would then lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      RunFrame();
      EXPECT_FLOAT_EQ(camera->transform()->position().x, 0.5f);
      seen.push_back(Offset());
    }
    return seen;
  }
  // Distinct non-rest positions in a row of offsets (a new jolt each time the offset changes).
  static std::vector<float> Jolts(const std::vector<float>& offsets) {
    // A position held over several frames counts once, and a return to rest is not a jolt but lets
    // the same offset count again. The row 0, 0.3, 0.3, 0, -0.2 gives 0.3 and -0.2.
    std::vector<float> jolts;
    float last = 0.0f;
    for (float o : offsets) {
      if (o != last && o != 0.0f) jolts.push_back(o);
      last = o;
    }
    return jolts;
  }

  engine::Random random{7};
  engine::Camera* camera = nullptr;
  CameraShakeManager* shakes = nullptr;
};

TEST_F(CameraShakeTest, ChoppyShakeDecaysAndEndsAtRest) {
  shakes->Shake(1.0f, 0.5f);
  // The offset is read once before any frame runs, because the first jolt may already be applied
  // by the call to Shake itself; without this sample the count of ten could come out one short.
  std::vector<float> offsets{Offset()};
  for (float o : Watch(0.6f)) offsets.push_back(o);
  const auto jolts = Jolts(offsets);
  EXPECT_EQ(jolts.size(), 10u);
  // The limit shrinks by 5 % with each jolt: 1 for the first, 0.95 for the second, about 0.63 for
  // the tenth. Only the size is checked, since the sign is free.
  float bound = 1.0f;
  for (float j : jolts) {
    EXPECT_LE(std::fabs(j), bound + 1e-6f);
    bound *= 0.95f;
  }
  EXPECT_TRUE(AtRest());
}

TEST_F(CameraShakeTest, ZeroDurationIsAtRestAtOnce) {
  shakes->Shake(1.0f, 0.0f);
  EXPECT_TRUE(AtRest());
}

TEST_F(CameraShakeTest, ChargeCountsRoundHalvesToEven) {
  struct Case {
    float charge;
    int32_t first, second;
  } cases[] = {{1.0f, 2, 3}, {1.25f, 2, 4}, {0.2f, 0, 1}, {0.75f, 2, 2}};
  // The expected first counts fit twice the charge with halves going to the even number: 1.25
  // gives 2.5 and so 2, while 0.75 gives 1.5 and also 2. The second counts fit three times the
  // charge, as 1.25 gives 3.75 and so 4.
  for (const Case& c : cases) {
    EXPECT_EQ(CameraShakeManager::ChargeStageOneCount(c.charge), c.first) << c.charge;
    EXPECT_EQ(CameraShakeManager::ChargeStageTwoCount(c.charge), c.second) << c.charge;
  }
}

TEST_F(CameraShakeTest, ChargeTremorGrowsInItsSecondHalf) {
  shakes->StartBossChargeShake(1.0f);
  const auto first = Watch(0.5f);
  // This carries on from where the first watch stopped, and its extra 0.05 s passes the end of the
  // one-second charge, so that the camera is back at rest for the last check.
  const auto second = Watch(0.55f);
  for (float o : first) EXPECT_LE(std::fabs(o), 0.05f + 1e-5f);
  for (float o : second) EXPECT_LE(std::fabs(o), 0.12f + 1e-5f);
  EXPECT_TRUE(AtRest());
}

TEST_F(CameraShakeTest, DeathShakeRunsAtTimeScaleZero) {
  engine::Time::SetTimeScale(0.0f);
  shakes->BossDeathShake();
  const auto offsets = Watch(1.0f);
  float largest = 0.0f;
  for (float o : offsets) largest = std::max(largest, std::fabs(o));
  // The lower bound proves that the shake moves at all; one driven by scaled time would stand
  // still here and still pass the upper bound.
  EXPECT_GT(largest, 0.1f);
  EXPECT_LE(largest, 1.2f + 1e-5f);
  Watch(1.05f);
  EXPECT_TRUE(AtRest());
  // The time scale is set through a static call, so it is put back by hand. The checks above are
  // EXPECTs, which means a failed one still reaches this line.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(CameraShakeTest, BobReplacesAShakeAndRunsUntilStopped) {
  // Five seconds is far longer than the test watches, so the shake is still running when the bob
  // starts and only a real replacement can silence it.
  shakes->Shake(1.0f, 5.0f);
  Watch(0.2f);
  shakes->StartBossMoveShake();
  EXPECT_NEAR(Offset(), 0.05f, 1e-5f);
  const auto offsets = Watch(1.8f);
  int up = 0;
  for (float o : offsets) {
    // Only the two positions of the bob are allowed. Any jolt left over from the replaced shake
    // would land between or beyond them.
    EXPECT_TRUE(std::fabs(o) < 1e-5f || std::fabs(o - 0.05f) < 1e-5f) << o;
    if (std::fabs(o) > 1e-5f) ++up;
  }
  // 0.1 s up in every 0.6 s: three periods, about six frames up in each.
  EXPECT_NEAR(up, 3 * 6 - 1, 3);
  shakes->StopAllShakes();
  EXPECT_TRUE(AtRest());
  // Watching on after the stop catches a loop that put the camera at rest but kept running.
  Watch(1.0f);
  EXPECT_TRUE(AtRest());
}

TEST_F(CameraShakeTest, CleanupEndsAShakeAtRest) {
  shakes->StartBossChargeShake(2.0f);
  // The two-second charge is cut off early, in its first half.
  Watch(0.3f);
  shakes->Cleanup();
  EXPECT_TRUE(AtRest());
  Watch(1.0f);
  EXPECT_TRUE(AtRest());
}

TEST(CameraShakeNoCamera, IgnoresShakesAfterOneError) {
  support::ScopedEngine runtime;
  auto* shakes = engine::GameObject::Create("CameraShakeManager")->AddComponent<CameraShakeManager>();
  shakes->InitializeAsync().Forget();
  EXPECT_TRUE(runtime.HasLog(engine::LogLevel::Error, "메인 카메라를 찾을 수 없습니다"));
  shakes->Shake();
  shakes->BossDeathShake();
  runtime.RunFrames(10);
  // The one error comes from initialisation. The two shakes and ten frames after it must add no
  // further log.
  EXPECT_EQ(runtime.CountLogs(engine::LogLevel::Error), 1u);
}

}  // namespace
