// The battle speed table and its restore, the battle background and what draws over it, the
// battle camera's gray screen, the field's top wall at the HUD head's lower edge, and the mode
// configurators' manager lists.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/scenes/ScenesFixture.h"
#include "engine/object/Template.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Renderer.h"
#include "game/battle/bosses/BossGrayscaleEffect.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/cards/ui/LevelUI.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/scenes/GameModeConfigurators.h"
#include "game/scenes/GameSpeedConstants.h"
#include "game/scenes/InGameBackgroundSetter.h"

namespace {

using game::GameModeType;
using game::GameSpeedConstants;
using test_scenes::ScenesTest;

// Fixture for the tests that run in the loaded battle scene. Loading is a helper rather than part
// of SetUp, so a test can choose the screen size before the scene comes up.
class BattlePresentationTest : public ScenesTest {
 protected:
  void TearDown() override {
    // The restore test stores index 2 under this key. Left there, it could reach a later test that
    // counts on nothing being stored and expects index 0.
    engine::Prefs::Default().DeleteKey(GameSpeedConstants::SPEED_INDEX_KEY);
    ScenesTest::TearDown();
  }
  // Returns void because the ASSERT macros need it. They leave only this helper, not the test that
  // called it.
  void EnterBattleScene() {
    engine::Task<> load = scenes().LoadSceneAsync("GameScene");
    // The load moves on as frames are run, and the bound of 600 turns a load that never completes
    // into a failure here instead of a hang.
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 600));
    ASSERT_EQ(ActiveScene(), "GameScene");
  }
};

TEST_F(BattlePresentationTest, SpeedTableByIndexAndScene) {
  EnterBattleScene();
  struct Case {
    int32_t index;
    float factor;
  };
  // Indexes 0 to 3 are the table. Anything outside falls back to 1.0 on both sides: 3 gives 2.8,
  // while 4 and -1 give 1.0.
  for (const Case c : {Case{0, 1.0f}, {1, 1.5f}, {2, 2.0f}, {3, 2.8f}, {-1, 1.0f}, {4, 1.0f}, {99, 1.0f}})
    EXPECT_FLOAT_EQ(GameSpeedConstants::GetSpeedValue(c.index), c.factor) << c.index;

  engine::Task<> lobby = scenes().LoadSceneAsync("LobbyScene");
  ASSERT_TRUE(RunUntil([&] { return lobby.IsCompleted(); }, 600));
  EXPECT_TRUE(GameSpeedConstants::IsLobbyScene());
  // Indexes 2 and 3 gave 2.0 and 2.8 in battle, so 1.0 here shows that the scene overrides the
  // table.
  for (int32_t index : {0, 2, 3}) EXPECT_FLOAT_EQ(GameSpeedConstants::GetSpeedValue(index), 1.0f) << "lobby " << index;
}

TEST_F(BattlePresentationTest, RestoreTimeScalePrefersTheOpenHudOverTheSavedIndex) {
  EnterBattleScene();
  ASSERT_NE(ui().IsOpened<game::GameUI>(), nullptr) << "the battle set-up opens the HUD";
  // The saved index counts only while no HUD is open, so the one the battle opened has to go
  // first. The frames after it let the closing finish before the check.
  ui().Hide<game::GameUI>();
  RunFrames(3);
  ASSERT_EQ(ui().IsOpened<game::GameUI>(), nullptr);
  EXPECT_EQ(GameSpeedConstants::GetSavedSpeedIndex(), 0) << "nothing stored";
  engine::Prefs::Default().SetInt(GameSpeedConstants::SPEED_INDEX_KEY, 2);
  // A scale of 0 matches neither source, so the value read afterwards must come from the restore.
  engine::Time::SetTimeScale(0.0f);
  GameSpeedConstants::RestoreTimeScale();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f) << "no HUD: the saved index";

  // Index 2 is still stored at this point. The HUD's own 1.0 differs from the stored 2.0, so the
  // final value tells which source was used.
  auto* hud = ui().Show<game::GameUI>();
  ASSERT_NE(hud, nullptr);
  ASSERT_FLOAT_EQ(hud->UserSelectedSpeed(), 1.0f);
  engine::Time::SetTimeScale(0.0f);
  GameSpeedConstants::RestoreTimeScale();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the HUD's own speed wins";
}

// The field's picture is drawn first: an enemy, whose sorting group takes the lowest orders a
// stage hands out, still draws over it, and so do effects.
// The rock boss greys the screen through the one effect on the battle camera; without it the
// attack would play in full colour.
TEST_F(BattlePresentationTest, TheBattleCameraCarriesTheBossGrayScreen) {
  EnterBattleScene();
  game::BossGrayscaleEffect* gray = game::BossGrayscaleEffect::Instance();
  ASSERT_NE(gray, nullptr);
  // Tag and camera are checked on the effect's own object, which ties the gray screen to the main
  // camera and not to some other object in the scene.
  EXPECT_EQ(gray->gameObject()->tag(), engine::Camera::kMainCameraTag);
  EXPECT_NE(gray->gameObject()->GetComponent<engine::Camera>(), nullptr);
}

TEST_F(BattlePresentationTest, EnemiesAndEffectsDrawOverTheFieldPicture) {
  EnterBattleScene();
  game::EnemyManager::RegisterShippedEnemyTemplates();
  engine::GameObject* enemy = engine::Object::Instantiate(std::string(game::EnemyManager::ENEMY_TEMPLATE_FOLDER) + "/11001");
  ASSERT_NE(enemy, nullptr);
  auto* group = enemy->GetComponent<engine::SortingGroup>();
  ASSERT_NE(group, nullptr);
  // The lowest order is the hardest case: if the enemy clears the field here, higher orders in the
  // same layer do too.
  group->SetSortingOrder(game::EnemyManager::SORTING_ORDER_MIN);
  auto* effect = engine::GameObject::Create("Effect")->AddComponent<engine::SpriteRenderer>();
  effect->SetSortingLayerName("Effect");
  // With an order this low, it is the layer that has to lift the effect over the enemy.
  effect->SetSortingOrder(-5000);

  const std::vector<engine::Renderer*> list = engine::RenderSystem::Default().DrawList();
  // A later place in the list means drawn on top. A renderer that is absent gets list.size(), so
  // the assertion below makes sure the enemy is listed; otherwise each field picture would pass as
  // lying before it.
  auto at = [&](const engine::Renderer* r) { return std::find(list.begin(), list.end(), r) - list.begin(); };
  const auto enemyAt = at(enemy->GetComponent<engine::SpriteRenderer>());
  ASSERT_LT(enemyAt, static_cast<std::ptrdiff_t>(list.size()));
  int32_t field = 0;
  for (engine::Renderer* r : list) {
    // Only direct children of "Background" count as field pictures. The null test comes first
    // because a renderer on a root object has no parent to ask for a name.
    if (r->transform()->parent() == nullptr || r->transform()->parent()->gameObject()->name() != "Background") continue;
    ++field;
    EXPECT_LT(at(r), enemyAt) << r->gameObject()->name() << " draws over the enemy";
  }
  // The count keeps the loop from passing because it matched nothing.
  EXPECT_EQ(field, 5) << "the field's five pictures";
  EXPECT_GT(at(effect), enemyAt) << "effects draw over enemies";
}

// The field a player sees begins under the HUD's head and level bar: just below their lower edge
// lies open field, just above it the top wall, all across the lane. An enemy pushed back therefore
// stops in sight instead of under the head.
TEST_F(BattlePresentationTest, TheFieldsTopWallLiesAtTheLowerEdgeOfTheHudsHead) {
  // Set before the scene loads, so the HUD and camera come up at this size. The 540 used further
  // down is half of this width.
  engine::Screen::SetResolution(1080, 2280);
  EnterBattleScene();
  game::UIBase* hud = ui().IsOpened<game::GameUI>();
  ASSERT_NE(hud, nullptr);
  game::UIBase* level = ui().Show<game::LevelUI>();
  ASSERT_NE(level, nullptr);
  RunFrames(2);
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  float lowest = 1e9f;  // the lowest screen row of the head and the level bar
  for (const char* name : {"TopBar", "ExperienceBar"}) {
    // The two bars may sit on different screens, so each name is looked up on the HUD first and
    // then on the level screen.
    engine::Transform* part = hud->transform()->Find(name);
    if (part == nullptr) part = level->transform()->Find(name);
    ASSERT_NE(part, nullptr) << name;
    auto* rect = part->gameObject()->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << name;
    // Rows grow upwards and y is a rect's lower edge, so the smaller value wins: edges at 2000 and
    // 1900 would give 1900.
    lowest = std::min(lowest, rect->WorldRect().y);
  }
  const float edge = camera->ScreenToWorldPoint({540.0f, lowest}).y;
  EXPECT_LT(edge, 6.5f) << "the head and the level bar cover the top of the view";
  for (float x : {-2.5f, 0.0f, 2.5f}) {
    // Probing 0.05 on either side pins the wall's edge to a band 0.1 high around the HUD's lower
    // edge, at the middle and towards both sides of the lane.
    EXPECT_FALSE(game::physics::LowLevelPhysicsHelper::IsInsideWall({x, edge - 0.05f})) << "field under the bar at " << x;
    EXPECT_TRUE(game::physics::LowLevelPhysicsHelper::IsInsideWall({x, edge + 0.05f})) << "field under the head at " << x;
  }
}

// Fixture that builds a small scenery by hand, without loading a scene. The setter does its work
// while Build activates the root, so the game mode and managers must be arranged before Build is
// called.
class BackgroundSetterTest : public ScenesTest {
 protected:
  // Plain pointers into the built hierarchy; they own nothing and hold only while the root lives.
  struct Scenery {
    engine::GameObject* root;
    game::InGameBackgroundSetter* setter;
    engine::SpriteRenderer* background;
    engine::SpriteRenderer* shake;
    engine::SpriteRenderer* floor;
    engine::GameObject* arkOnly;
  };
  // The tests compare sprites by pointer, so two calls with the same id still give different
  // sprites.
  static std::shared_ptr<engine::Sprite> MakeSprite(int32_t id) { return std::make_shared<engine::Sprite>(id, 4, 4); }

  // A setter woken with the given sets, over renderers that already hold sprite 1.
  Scenery Build(std::vector<game::BackgroundSet> sets) {
    Scenery s{};
    s.root = engine::GameObject::Create("Scenery");
    // The root stays inactive while the setter is added and wired. Were it active, the setter
    // would wake with empty references and no sets.
    s.root->SetActive(false);
    auto renderer = [&](const char* name) {
      auto* r = engine::GameObject::Create(name, s.root->transform())->AddComponent<engine::SpriteRenderer>();
      r->SetSprite(original);
      return r;
    };
    s.background = renderer("Background");
    s.shake = renderer("Shake");
    s.floor = renderer("Floor");
    s.arkOnly = engine::GameObject::Create("ArkOnly", s.root->transform());
    s.setter = s.root->AddComponent<game::InGameBackgroundSetter>();
    s.setter->_backgroundImage.Reset(s.background);
    s.setter->_backgroundImageForCameraShake.Reset(s.shake);
    s.setter->_floorImage.Reset(s.floor);
    s.setter->_backgroundSets = std::move(sets);
    s.setter->_arkOnlyObjects.emplace_back(s.arkOnly);
    // Wakes the setter, now that its references and sets are in place.
    s.root->SetActive(true);
    return s;
  }
  std::shared_ptr<engine::Sprite> original = MakeSprite(1);
};

TEST_F(BackgroundSetterTest, TheFirstSetOfTheModeIsPutInPlace) {
  scenes().CurrentGameMode = GameModeType::Horde;
  auto first = MakeSprite(2);
  // The Standard set in front shows that the choice goes by mode and not by position. The second
  // Horde set, with sprite 3, would show up if the last match won.
  Scenery s = Build({{GameModeType::Standard, MakeSprite(9), nullptr, nullptr, nullptr},
                     {GameModeType::Horde, first, nullptr, nullptr, nullptr},
                     {GameModeType::Horde, MakeSprite(3), MakeSprite(3), nullptr, nullptr}});
  EXPECT_EQ(s.background->sprite(), first);
  EXPECT_EQ(s.shake->sprite(), first) << "the camera-shake copy follows the background";
  EXPECT_EQ(s.floor->sprite(), nullptr) << "an empty sprite in the set empties its renderer";
  EXPECT_FALSE(s.arkOnly->activeSelf());
}

TEST_F(BackgroundSetterTest, AModeWithoutASetKeepsTheSceneAndArkShowsItsScenery) {
  scenes().CurrentGameMode = GameModeType::Ark;
  // The only set belongs to another mode, so sprite 2 appearing anywhere would mean a wrong
  // fallback.
  Scenery s = Build({{GameModeType::Standard, MakeSprite(2), MakeSprite(2), nullptr, nullptr}});
  EXPECT_EQ(s.background->sprite(), original);
  EXPECT_EQ(s.floor->sprite(), original);
  EXPECT_TRUE(s.arkOnly->activeSelf());
}

TEST_F(BackgroundSetterTest, WithoutASceneManagerNothingChanges) {
  // DestroyImmediate takes the managers away at once, without a frame, so the setter finds none
  // when Build wakes it.
  game::Managers::Instance()->gameObject()->SetActive(false);
  engine::Object::DestroyImmediate(game::Managers::Instance()->gameObject());
  ASSERT_EQ(game::Managers::Instance(), nullptr);
  Scenery s = Build({{GameModeType::Standard, MakeSprite(2), nullptr, nullptr, nullptr}});
  EXPECT_EQ(s.background->sprite(), original);
  EXPECT_TRUE(s.arkOnly->activeSelf()) << "the scenery stays as the scene has it";
}

TEST(GameModeConfiguratorsTest, EveryModeListsTheSameFourteenManagersInOrder) {
  const std::vector<std::string_view> expected = {
      "ObjectPoolManager",  "BaseSystemManager", "DetectionManager", "UnitRangeDisplayManager", "StageManager",
      "EnemyManager",       "EnemyEncounterManager", "LevelManager", "CameraShakeManager",     "EffectManager",
      "DamageTextManager",  "UnitSpawnManager",  "GameStatisticsManager", "PerformanceManager"};
  game::StandardModeConfigurator standard;
  game::EndlessModeConfigurator endless;
  game::GuildRaidModeConfigurator raid;
  // The casts give the braced list one element type; three different pointer types would not
  // deduce.
  for (const game::IGameModeConfigurator* c : {static_cast<const game::IGameModeConfigurator*>(&standard),
                                               static_cast<const game::IGameModeConfigurator*>(&endless),
                                               static_cast<const game::IGameModeConfigurator*>(&raid)}) {
    auto list = c->GetGameplayManagersInOrder();
    // Copied into a vector so that one comparison covers names, order and count.
    EXPECT_EQ(std::vector<std::string_view>(list.begin(), list.end()), expected);
  }
  // Completed on return, with no frame run and a null argument: these modes have nothing to wait
  // for before the start.
  EXPECT_TRUE(standard.OnBeforeGameStartAsync(nullptr).IsCompleted());
  EXPECT_TRUE(endless.OnBeforeGameStartAsync(nullptr).IsCompleted());
}

}  // namespace
