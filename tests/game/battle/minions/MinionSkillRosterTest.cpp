// Every shipped minion at Mythic beside the Marine against the waves of stage 2001 on the manual
// clock (at most 90 s of play): each skill lands a hit named by its minion's statistics key, and
// once every minion's Cleanup has run no skill routine is left.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "game/battle/minions/MinionSkillFixture.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "engine/time/SceneTime.h"

namespace game::enemytest {
namespace {

constexpr int32_t kRosterMinions[] = {2101, 2102, 2201, 2202, 2301, 2302, 2401, 2402, 2501, 2502, 2503};
constexpr float kRosterPlaySeconds = 90.0f;
constexpr float kRosterFrontY = -1.0f;
constexpr float kRosterSturdiness = 100.0f;

class MinionSkillRoster : public MinionSkillTestBase {};

TEST_F(MinionSkillRoster, EveryShippedMinionHitsAtMythicAndLeavesNoRoutine) {
  auto statistics = AddService<GameStatisticsManager>();
  Await(statistics->InitializeAsync());
  StartStageAndEnemies();
  MarineController* marine = StartMarine();
  ASSERT_NE(marine, nullptr);
  const engine::Vector2 home = marine->transform()->position();
  // The Marine stands in its slot but holds its fire, so the waves come within every minion's reach.
  marine->SetEnabled(false);
  std::map<int32_t, BaseMinionController*> placed;
  for (size_t i = 0; i < std::size(kRosterMinions); ++i) {
    const int32_t id = kRosterMinions[i];
    auto row = RowOf(id);
    wallet->SetCurrency(row->rankupCurrencyType, 100000);
    minions->UnlockMinion(id);
    if (MinionSaveData* entry = minions->GetMinionSaveData(id)) entry->currentRarity = EMinionRarity::Mythic;
    const float x = -2.5f + 0.5f * static_cast<float>(i);
    MinionKindController* minion = Place(row, marine->transform(), home + engine::Vector2{x, 0.5f}, {x, 0.5f});
    ASSERT_NE(minion, nullptr) << id;
    EXPECT_NE(minion->Skill(), nullptr) << id;
    EXPECT_EQ(minion->SkillContext()->EffectiveRarity(), EMinionRarity::Mythic) << id;
    placed[id] = minion;
  }
  // The Vordan takes a little damage, so the SCV has something to repair.
  if (BaseController* vordan = bases->CurrentBase()) vordan->CurrentHealth = vordan->MaxHealth() * 0.5f;

  StageStartedMessage started;
  started.StageData = Await(stage->LoadStageDataAsync(2001));
  ASSERT_NE(started.StageData, nullptr);
  broker.PublishSafe(started);  // the statistics start counting
  stage->CurrentStageData = started.StageData;

  auto hitsOf = [&](int32_t key) {
    auto all = statistics->MinionDamageStatsMap();
    auto it = all.find(key);
    return it != all.end() && it->second ? it->second->AttackCount : 0;
  };
  auto skillsHit = [&] {
    int32_t n = 0;
    for (const auto& [id, minion] : placed) n += hitsOf(minion->MinionStatKey()) > 0 ? 1 : 0;
    return n;
  };
  const float start = engine::SceneTime::time();
  std::set<int32_t> brought;
  size_t wave = 0;
  engine::Task<> spawning = engine::CompletedTask();
  while (engine::SceneTime::time() - start < kRosterPlaySeconds && skillsHit() < static_cast<int32_t>(placed.size())) {
    // A new wave once the last one has spawned and the field is clear.
    if (spawning.IsCompleted() && detection->DetectedEnemies().empty() && !started.StageData->waveIDs.empty()) {
      const size_t index = wave % started.StageData->waveIDs.size();  // round again after the last
      auto data = Await(stage->LoadWaveDataAsync(started.StageData->waveIDs[index]));
      ASSERT_NE(data, nullptr);
      stage->CurrentWaveIndex = static_cast<int32_t>(index);
      stage->CurrentWaveData = data;
      spawning = enemies->StartWaveSpawnAsync(data, false);
      ++wave;
    }
    // The enemies of this battle neighbourhood stand where they spawn: each is brought once to
    // the line in front of the Vordan, within the reach of every minion, and made sturdy enough
    // that the first minions to hit do not clear the field for the rest.
    for (BaseEnemyController* enemy : detection->DetectedEnemies()) {
      if (enemy == nullptr || !enemy->IsAlive() || !brought.insert(enemy->GetInstanceID()).second) continue;
      const float x = std::clamp(enemy->Position().x, -2.0f, 2.0f);
      enemy->transform()->SetPosition({x, kRosterFrontY});
      enemy->CurrentHealth *= kRosterSturdiness;
    }
    RunFrames(1, 1.0f / 30.0f);
  }

  const int32_t skills = skillsHit();
  int32_t hits = 0;
  for (const auto& [id, minion] : placed) {
    const int32_t n = hitsOf(minion->MinionStatKey());
    EXPECT_GT(n, 0) << "minion " << id << " never hit";
    hits += n;
  }
  for (const auto& [id, minion] : placed) Retire(minion);
  const int32_t left = MinionSkillRoutines::LiveCount();
  std::printf("minion skills: %d of %d skills hit, hits %d, routines left %d\n", skills,
              static_cast<int32_t>(placed.size()), hits, left);
  std::fflush(stdout);
  EXPECT_EQ(skills, static_cast<int32_t>(placed.size()));
  EXPECT_GT(hits, 0);
  EXPECT_EQ(left, 0);
  statistics->Cleanup();
}

// With the minion manager the hit's coefficient is the minion's grade row, a percent of the attack,
// and a minion the save holds no entry for has none: its hit does nothing rather than half the
// attack, which is only the figure of a battle without a minion manager.
TEST_F(MinionSkillRoster, AMinionHitTakesTheCoefficientOfItsGradeRow) {
  struct Case {
    int32_t id;
    std::optional<EMinionRarity> owned;  // none: no save entry
    float coefficient;                   // percent, the shipped grade row's
  };
  const Case cases[] = {
      {2301, EMinionRarity::Uncommon, 30.0f},  // the Uncommon table's first rank
      {2102, EMinionRarity::Epic, 60.0f},      // the Epic table's first rank
      {2102, EMinionRarity::Mythic, 90.0f},
      {9999, std::nullopt, 0.0f},
  };
  const float attack = damage->BaseAttackPower();
  ASSERT_GT(attack, 0.0f);
  for (const Case& c : cases) {
    if (c.owned) {
      ASSERT_NE(PlaceAt(c.id, *c.owned, {3.0f, 0.0f}), nullptr);
    }
    ASSERT_EQ(minions->GetMinionSaveData(c.id) != nullptr, c.owned.has_value()) << c.id;
    const MinionDamageResult hit = damage->CalculateMinionDamage(c.id, {0.0f, 4.0f});
    EXPECT_NEAR(hit.baseDamage, hit.distanceMultiplier * attack * c.coefficient / 100.0f, 1e-3f) << c.id;
  }
}

}  // namespace
}  // namespace game::enemytest
