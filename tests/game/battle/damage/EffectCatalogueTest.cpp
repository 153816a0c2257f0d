// Every shipped effect record plays once through the effect manager on the manual clock; those
// that last until stopped are stopped; all of them end back in their pools.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/object/Ref.h"
#include "engine/platform/DataDirectory.h"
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


// Every effect type the game's code names (EEffectType::X anywhere under src/ and app/, the
// enumeration itself aside) has a shipped record, and playing it by type gives an instance: a
// type without one shows nothing and logs an error each time it is played.
TEST_F(EffectCatalogue, EveryEffectTheCodePlaysHasARecord) {
  const std::filesystem::path root = std::filesystem::path(VORDAN_ASSETS_DIR).parent_path();
  const std::regex named(R"(EEffectType::([A-Za-z0-9_]+))");
  std::set<std::string> played;
  for (const char* folder : {"src", "app"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || entry.path().filename() == "EEffectType.h") continue;
      const std::string text = engine::ReadWholeFile(entry.path()).value_or("");
      for (std::sregex_iterator m(text.begin(), text.end(), named), end; m != end; ++m) played.insert((*m)[1]);
    }
  }
  played.erase("None");
  ASSERT_GT(played.size(), 80u);

  engine::AssetDatabase shipped(VORDAN_ASSETS_DIR);
  ASSERT_TRUE(StartEffects(shipped));
  for (const std::string& name : played) {
    const std::optional<game::EEffectType> type = engine::EnumFromName<game::EEffectType>(name);
    ASSERT_TRUE(type.has_value()) << name;
    game::EffectInstance* instance = Played(effects->PlayEffectAsync(*type, {0.0f, 0.0f}));
    EXPECT_NE(instance, nullptr) << name << " has no shipped effect record";
    if (instance != nullptr) instance->StopEffect();
  }
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "이펙트 데이터를 찾을 수 없습니다"));
}

}  // namespace
