// The battle's frame loops: every hero template plays its fire frames in the states its own
// triggers start, on the manual clock and back to its own look; a skin's look is never painted
// over; enemies walk through their frames while they move, bosses too, whether or not their code
// keeps an animator.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "game/battle/bosses/BossTemplates.h"
#include "game/battle/enemies/EnemyMoveAnimatorSync.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/stage/SpriteFrameLoops.h"

namespace game::enemytest {
namespace {

class SpriteFrameLoopsTest : public MarineTest {
 protected:
  int32_t _nextId = 7000;
  // In-memory pictures for the given paths, so the frames shown can be told apart by id.
  std::vector<int32_t> Pictures(const std::vector<std::string>& paths) {
    std::vector<int32_t> ids;
    for (const std::string& path : paths) {
      engine::AssetDatabase::Default().Add<engine::Sprite>(path, std::make_shared<engine::Sprite>(_nextId, 10, 10));
      ids.push_back(_nextId++);
    }
    return ids;
  }
  static int32_t Shown(const engine::SpriteRenderer& renderer) { return renderer.sprite() ? renderer.sprite()->id() : -1; }
  // The hero's template object with its look (the renderer showing the hero's own picture).
  struct Hero {
    engine::GameObject* root = nullptr;
    engine::Animator* animator = nullptr;
    engine::SpriteRenderer* look = nullptr;
  };
  std::map<EUnitType, int32_t> _ownPicture;
  Hero MakeHero(EUnitType unit) {
    Hero hero;
    if (!_ownPicture.count(unit)) {
      _ownPicture[unit] = Pictures({SpriteFrameLoops::HeroSpritePath(unit)}).front();
      Pictures(SpriteFrameLoops::HeroFireFrames(unit));  // the next three ids
    }
    const int32_t own = _ownPicture[unit];
    auto templ = engine::Templates::Find("Prefabs/Units/" + engine::EnumToString(unit));
    if (!templ) return hero;
    hero.root = engine::Object::Instantiate(*templ);
    hero.animator = hero.root->GetComponent<engine::Animator>();
    for (engine::SpriteRenderer* r : hero.root->GetComponentsInChildren<engine::SpriteRenderer>(true))
      if (Shown(*r) == own) hero.look = r;
    return hero;
  }
};

TEST_F(SpriteFrameLoopsTest, EveryHeroTemplateCarriesItsFireFramesInTheStatesItsTriggersStart) {
  ASSERT_EQ(SpriteFrameLoops::HeroRows().size(), 12u);
  for (const SpriteFrameLoops::HeroRow& row : SpriteFrameLoops::HeroRows()) {
    const std::string unit = engine::EnumToString(row.unit);
    Hero hero = MakeHero(row.unit);
    ASSERT_NE(hero.root, nullptr) << unit;
    ASSERT_NE(hero.animator, nullptr) << unit;
    ASSERT_NE(hero.look, nullptr) << unit << ": no renderer shows the hero's own picture";
    const auto& controller = hero.animator->runtimeAnimatorController();
    ASSERT_NE(controller, nullptr) << unit;
    ASSERT_FALSE(row.fireStates.empty()) << unit;
    for (const std::string& name : row.fireStates) {
      const int32_t state = controller->FindState(engine::Animator::StringToHash(name));
      ASSERT_GE(state, 0) << unit << " has no state " << name;
      const auto& frames = controller->clips[controller->states[state].clip].frames;
      ASSERT_GE(frames.size(), 3u) << unit << " " << name;
      EXPECT_EQ(std::vector<std::string>(frames.begin(), frames.begin() + 3), SpriteFrameLoops::HeroFireFrames(row.unit))
          << unit << " " << name;
    }
    // At rest the hero shows its own picture.
    EXPECT_EQ(hero.look->sprite(), engine::AssetDatabase::Default().Load<engine::Sprite>(SpriteFrameLoops::HeroSpritePath(row.unit)))
        << unit;
  }
}

TEST_F(SpriteFrameLoopsTest, AShotPlaysTheFramesOnTheClockAndSettlesBackOnTheHerosLook) {
  Hero turret = MakeHero(EUnitType::Turret);  // "Attack" plays 0.4 s: three frames, then the look
  ASSERT_NE(turret.look, nullptr);
  const int32_t own = Shown(*turret.look);
  const int32_t first = own + 1;
  RunFrames(1, 0.05f);  // the Turret starts (and sets its idle trigger)
  turret.animator->SetTrigger("Attack");
  std::vector<int32_t> seen;
  for (int i = 0; i < 10; ++i) {
    RunFrames(1, 0.05f);
    if (seen.empty() || seen.back() != Shown(*turret.look)) seen.push_back(Shown(*turret.look));
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{first, first + 1, first + 2, own}));
  // A second shot starts over; the idle trigger ends it at once.
  turret.animator->SetTrigger("Attack");
  RunFrames(1, 0.05f);
  EXPECT_EQ(Shown(*turret.look), first);
  turret.animator->SetTrigger("Idle");
  RunFrames(1, 0.05f);
  EXPECT_EQ(Shown(*turret.look), own);

  // A held attack (the Archon's laser) cycles its frames until it ends.
  Hero archon = MakeHero(EUnitType::Archon);
  ASSERT_NE(archon.look, nullptr);
  const int32_t archonOwn = Shown(*archon.look);
  archon.animator->SetBool("IsAttacking", true);
  std::vector<int32_t> cycle;
  for (int i = 0; i < 8; ++i) {
    RunFrames(1, 0.105f);  // the 0.3 s loop's frames are 0.1 s each
    cycle.push_back(Shown(*archon.look) - archonOwn);
  }
  EXPECT_EQ(cycle, (std::vector<int32_t>{1, 2, 3, 1, 2, 3, 1, 2}));
  archon.animator->SetBool("IsAttacking", false);
  RunFrames(1, 0.1f);
  EXPECT_EQ(Shown(*archon.look), archonOwn);
}

TEST_F(SpriteFrameLoopsTest, ASkinnedHeroKeepsItsSkinsLook) {
  // A skin that dresses the renderer itself: the Marine's shots leave its picture alone.
  Hero marine = MakeHero(EUnitType::Marine);
  ASSERT_NE(marine.look, nullptr);
  const int32_t own = Shown(*marine.look);
  const int32_t skin = Pictures({"Sprites/Skin/Hero/test_skin/test_skin"}).front();
  marine.look->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>("Sprites/Skin/Hero/test_skin/test_skin"));
  for (int shot = 0; shot < 3; ++shot) {
    marine.animator->SetTrigger("Attack");
    for (int i = 0; i < 4; ++i) {
      RunFrames(1, 0.05f);
      EXPECT_EQ(Shown(*marine.look), skin) << "shot " << shot;
    }
  }

  // A skin with a controller of its own and no frames, put on mid-shot: the hero's own look comes
  // back and no default frame is painted afterwards.
  Hero other = MakeHero(EUnitType::Marine);
  ASSERT_NE(other.look, nullptr);
  other.animator->SetTrigger("Attack");
  RunFrames(1, 0.05f);
  ASSERT_EQ(Shown(*other.look), own + 1);  // the first fire frame
  auto skinController = SpriteFrameLoops::Copy(*other.animator->runtimeAnimatorController());
  for (auto& clip : skinController->clips) clip.frames.clear();
  other.animator->SetRuntimeAnimatorController(skinController);
  const int32_t otherOwn = Shown(*other.look);
  EXPECT_EQ(otherOwn, own);
  for (int shot = 0; shot < 2; ++shot) {
    other.animator->SetTrigger("Attack");
    for (int i = 0; i < 4; ++i) {
      RunFrames(1, 0.05f);
      EXPECT_EQ(Shown(*other.look), otherOwn);
    }
  }
}

TEST_F(SpriteFrameLoopsTest, AnEnemyWalksThroughItsFramesWhileItMovesAndStandsStillOnItsLook) {
  const auto walk = Pictures(SpriteFrameLoops::EnemyWalkFrames(424242));
  const auto own = std::make_shared<engine::Sprite>(6999, 10, 10);
  engine::GameObject* enemy = engine::GameObject::Create("Walker");
  auto* renderer = enemy->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(own);
  SpriteFrameLoops::DressEnemy(*enemy, 424242);
  auto* animator = enemy->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_NE(enemy->GetComponent<EnemyMoveAnimatorSync>(), nullptr);
  std::vector<int32_t> seen;
  for (int i = 0; i < 6; ++i) {
    seen.push_back(Shown(*renderer));
    RunFrames(1, SpriteFrameLoops::ENEMY_WALK_LENGTH / 3.0f + 0.001f);  // one frame a step
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{walk[0], walk[1], walk[2], walk[0], walk[1], walk[2]}));
  animator->SetBool("IsMoving", false);
  RunFrames(1, 0.05f);
  EXPECT_EQ(Shown(*renderer), 6999);

  // A kind with an animator of its own walks in its looping rest state; one resting in a state
  // that plays once keeps its controller untouched.
  auto rest = std::make_shared<engine::AnimatorController>();
  engine::AnimationClip idle;
  idle.name = "Idle";
  rest->clips = {idle};
  engine::AnimatorState state;
  state.name = "Idle";
  state.nameHash = engine::Animator::StringToHash("Idle");
  state.clip = 0;
  rest->states = {state};
  engine::GameObject* skilled = engine::GameObject::Create("Skilled");
  skilled->AddComponent<engine::SpriteRenderer>()->SetSprite(own);
  skilled->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(rest);
  SpriteFrameLoops::DressEnemy(*skilled, 424242);
  EXPECT_NE(skilled->GetComponent<engine::Animator>()->runtimeAnimatorController(), rest);
  EXPECT_EQ(skilled->GetComponent<engine::Animator>()->runtimeAnimatorController()->clips[0].frames,
            SpriteFrameLoops::EnemyWalkFrames(424242));
  EXPECT_EQ(Shown(*skilled->GetComponent<engine::SpriteRenderer>()), walk[0]);
  EXPECT_TRUE(rest->clips[0].frames.empty());  // the shared controller is not changed

  auto once = SpriteFrameLoops::Copy(*rest);
  once->clips[0].loop = false;
  engine::GameObject* entrance = engine::GameObject::Create("Entrance");
  entrance->AddComponent<engine::SpriteRenderer>()->SetSprite(own);
  entrance->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(once);
  SpriteFrameLoops::DressEnemy(*entrance, 424242);
  EXPECT_EQ(entrance->GetComponent<engine::Animator>()->runtimeAnimatorController(), once);
  EXPECT_EQ(Shown(*entrance->GetComponent<engine::SpriteRenderer>()), 6999);
}

TEST_F(SpriteFrameLoopsTest, EveryBossTemplateWalksThroughItsOwnFrames) {
  BossTemplates::RegisterAll();
  std::vector<int32_t> ids = {BossTemplates::FIRST_BOSS_ID, BossTemplates::SECOND_BOSS_ID, BossTemplates::THIRD_BOSS_ID,
                              BossTemplates::THIRD_BOSS_LATE_ID, BossTemplates::BOSS_13201_ID, BossTemplates::FIRE_BOSS_ID,
                              BossTemplates::FOURTH_BOSS_ID, BossTemplates::VIRUS_BOSS_ID, BossTemplates::WATER_BOSS_ID,
                              BossTemplates::ROCK_BOSS_ID, BossTemplates::DEMON_BOSS_ID, BossTemplates::GUILD_RAID_BOSS_ID};
  ids.insert(ids.end(), std::begin(BossTemplates::TRAINING_BOSS_IDS), std::end(BossTemplates::TRAINING_BOSS_IDS));
  for (int32_t id : ids) {
    auto templ = engine::Templates::Find(BossTemplates::BossPath(id));
    ASSERT_NE(templ, nullptr) << id;
    engine::GameObject* boss = engine::Object::Instantiate(*templ);
    ASSERT_NE(boss, nullptr) << id;
    const auto frames = SpriteFrameLoops::EnemyWalkFrames(id);
    std::vector<std::string> found;
    if (const auto* cycle = boss->GetComponent<SpriteWalkCycle>()) {
      found = cycle->_frames;
    } else if (const auto* animator = boss->GetComponent<engine::Animator>(); animator && animator->runtimeAnimatorController()) {
      const auto& controller = *animator->runtimeAnimatorController();
      found = controller.clips[controller.states[controller.defaultState].clip].frames;
    }
    EXPECT_EQ(found, frames) << "boss " << id << " has no walk loop";
    engine::Object::DestroyImmediate(boss);
  }
}

TEST_F(SpriteFrameLoopsTest, AWalkCycleStepsWhileTheObjectMovesAndGivesWayToAnotherLook) {
  const auto walk = Pictures(SpriteFrameLoops::EnemyWalkFrames(434343));
  const auto own = std::make_shared<engine::Sprite>(6998, 10, 10);
  engine::GameObject* boss = engine::GameObject::Create("Boss");
  auto* renderer = boss->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(own);
  SpriteFrameLoops::DressBoss(*boss, 434343);  // no animator: a walk cycle
  ASSERT_NE(boss->GetComponent<SpriteWalkCycle>(), nullptr);
  EXPECT_EQ(boss->GetComponent<engine::Animator>(), nullptr);
  const float step = SpriteFrameLoops::ENEMY_WALK_LENGTH / 3.0f + 0.001f;  // one frame a step
  auto walkFor = [&](int frames, bool moving) {
    std::vector<int32_t> seen;
    for (int i = 0; i < frames; ++i) {
      if (moving) boss->transform()->SetPosition(boss->transform()->position() + engine::Vector2{0.0f, -0.05f});
      RunFrames(1, step);
      seen.push_back(Shown(*renderer));
    }
    return seen;
  };
  RunFrames(1, step);  // starts standing
  EXPECT_EQ(Shown(*renderer), 6998);
  EXPECT_EQ(walkFor(4, true), (std::vector<int32_t>{walk[1], walk[2], walk[0], walk[1]}));
  EXPECT_EQ(walkFor(2, false), (std::vector<int32_t>{6998, 6998}));
  EXPECT_EQ(walkFor(1, true).back(), walk[1]);

  // An enraged picture put on mid-walk stays, moving or not.
  const auto enraged = std::make_shared<engine::Sprite>(6997, 10, 10);
  renderer->SetSprite(enraged);
  EXPECT_EQ(walkFor(3, true), (std::vector<int32_t>{6997, 6997, 6997}));
  EXPECT_EQ(walkFor(1, false).back(), 6997);
}

}  // namespace
}  // namespace game::enemytest
