// Every shipped effect record plays once through the effect manager on the manual clock; those
// that last until stopped are stopped; all of them end back in their pools.

#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/object/Ref.h"
#include "engine/util/Enum.h"
#include "game/data/units/BattlePresentationDataSO.h"
#include "game/battle/damage/EffectFixture.h"

namespace {

class EffectCatalogue : public support::EffectFixture {};

TEST_F(EffectCatalogue, EveryShippedEffectPlaysAndReturnsToItsPool) {
  engine::AssetDatabase shipped(VORDAN_ASSETS_DIR);
  ASSERT_TRUE(StartEffects(shipped));
  const auto& records = effects->EffectRecords();
  ASSERT_EQ(records.size(), shipped.LoadAll<game::EffectDataSO>(game::EffectDataSO::FOLDER).size())
      << "every shipped record is valid";

  std::vector<engine::Ref<game::EffectInstance>> played;
  std::vector<engine::Ref<game::EffectInstance>> untilStopped;
  for (const auto& [id, record] : records) {
    game::EffectInstance* instance = Played(effects->PlayEffectAsync(record->effectType, {0.5f, 1.0f}));
    ASSERT_NE(instance, nullptr) << record->effectName;
    EXPECT_EQ(instance->CachedEffectID(), id) << record->effectName;
    EXPECT_TRUE(instance->IsPlaying()) << record->effectName;
    played.emplace_back(instance);
    if (record->duration < 0.0f) untilStopped.emplace_back(instance);
  }
  EXPECT_FALSE(untilStopped.empty());

  RunFor(5.0f);
  for (const auto& instance : untilStopped) {
    EXPECT_TRUE(instance->IsPlaying()) << "still playing until stopped";
    instance->StopEffect();
  }
  RunFrame();

  int32_t back = 0;
  for (const auto& instance : played) {
    if (BackInPool(instance.Get())) ++back;
    else ADD_FAILURE() << "not back: " << instance->name();
  }
  EXPECT_EQ(effects->ActiveEffectCount(), 0u);
  std::cout << "effects: " << played.size() << " played, " << back << " back in their pools" << std::endl;
  EXPECT_EQ(back, static_cast<int32_t>(played.size()));
}

// The effects the enemy skills play by type have a shipped record each.
TEST_F(EffectCatalogue, TheEnemySkillsEffectsShip) {
  engine::AssetDatabase shipped(VORDAN_ASSETS_DIR);
  ASSERT_TRUE(StartEffects(shipped));
  const auto& records = effects->EffectRecords();
  for (game::EEffectType type : {game::EEffectType::VFX_Protoss_Common4_Stealth, game::EEffectType::VFX_Zerg_Elite2_Swarm,
                                 game::EEffectType::VFX_Protoss_Elite_Spawn, game::EEffectType::VFX_Protoss_Common3_Laser}) {
    bool found = false;
    for (const auto& [id, record] : records) found = found || record->effectType == type;
    EXPECT_TRUE(found) << engine::EnumToString(type);
  }
}

}  // namespace
