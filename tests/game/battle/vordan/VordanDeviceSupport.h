#pragma once
// The neighbourhood of a Vordan device test: the enemy world in the gameplay scene (so target
// detection runs), the damage manager (base attack power 70), the chip effects, the Vordan skill
// manager on the shipped skill table, a test double of the skin lookup and the Vordan made by its
// battle manager from the shipped template.

#include <map>
#include <memory>

#include "engine/scene/SceneLoader.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyTestSupport.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/battle/vordan/IVordanSkinSource.h"
#include "game/battle/vordan/VordanSkillController.h"
#include "game/battle/vordan/VordanSkinSkillController.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/scenes/SceneManager.h"

namespace game::vordantest {

using enemytest::Row;

// The skin lookup's test double: each skill's strength as the test sets it.
class FakeVordanSkins : public IVordanSkinSource {
 public:
  std::map<EVordanSkinSkillType, float> strengths;
  float maxHpBonus = 0.0f;
  float GetSkillEffect(EVordanSkinSkillType skillType) const override {
    auto found = strengths.find(skillType);
    return found != strengths.end() ? found->second : 0.0f;
  }
  float GetTotalMaxHpBonus() const override { return maxHpBonus; }
};

class VordanDeviceTest : public enemytest::EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    engine::SceneLoader::Get().RegisterScene(SceneManager::GAME_SCENE, [](engine::Scene&) {});
    engine::SceneLoader::Get().LoadScene(SceneManager::GAME_SCENE);
    RegisterTableAssetLoaders();
    AddManager<ResourceManager>("ResourceManager");
    damage = AddManager<DamageCalculationManager>("DamageCalculationManager");
    chips = AddService<ChipEffectManager>();
    pellum::MainInstaller::Bind<IVordanSkinSource>(&skins);
  }
  void TearDown() override {
    if (detection) detection->Cleanup();
    pellum::MainInstaller::Clean<IVordanSkinSource>();
    EnemyTest::TearDown();
  }

  // The skill manager on the shipped table with the given levels.
  void LearnSkills(std::map<EVordanSkillType, int32_t> levels) {
    skills = AddService<VordanSkillManager>();
    Await(skills->InitializeAsync());
    skills->LoadSkillLevels(std::move(levels));
  }
  // The Vordan from the shipped definition, its devices started.
  BaseController* MakeVordan() {
    bases = AddManager<BaseSystemManager>("BaseSystemManager");
    Await(bases->InitializeAsync());
    if (!bases->CurrentBase()) Await(bases->CreateEquippedBaseAsync());
    base = bases->CurrentBase();
    detection = AddService<DetectionManager>();
    Await(detection->InitializeAsync());
    RunFrames(1);  // the devices start
    return base;
  }
  // An enemy on the field, known to target detection.
  BaseEnemyController* Enemy(engine::Vector2 at, float health = 1000.0f, EEnemyType type = EEnemyType::Normal,
                             int32_t id = 11001) {
    auto row = Row(id, type, health);
    row->moveSpeed = 0.0f;
    row->attackDamage = 0.0f;
    BaseEnemyController* enemy = Spawn(row, at);
    if (detection) detection->RegisterEnemy(enemy);
    return enemy;
  }
  VordanSkillController* SkillDevice() const { return base->SkillController(); }
  VordanSkinSkillController* SkinDevice() const { return base->SkinSkillController(); }

  FakeVordanSkins skins;
  DamageCalculationManager* damage = nullptr;
  std::shared_ptr<ChipEffectManager> chips;
  std::shared_ptr<VordanSkillManager> skills;
  std::shared_ptr<DetectionManager> detection;
  BaseSystemManager* bases = nullptr;
  BaseController* base = nullptr;
};

}  // namespace game::vordantest
