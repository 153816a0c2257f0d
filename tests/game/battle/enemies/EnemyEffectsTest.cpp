// The enemies' visual effects on the battle's effect manager (over the shipped effect rows, plus
// rows for the enemy effects the content does not ship yet): the death effect by race and kind,
// the ally shield's visual, the split start of each child, the Vordan's crack, the self-destruct
// by race, the laser beam kept while its laser runs, the virus spine's heal, and a failing play
// logged with its caller's text (or dropped silently with an empty one).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Prefs.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/battle/damage/EffectInstance.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/EnemyProjectile.h"
#include "game/battle/enemies/VirusSpineProjectile.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/battle/enemies/EnemyTestSupport.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace game::enemytest {
namespace {

namespace fs = std::filesystem;
using enemyeffects::CrackAngle;
using enemyeffects::CrackPoint;

// Runs enemies against a real effect manager that reads its rows from a temporary asset folder,
// then looks for the effect instances that are playing. The fixture copies the shipped rows, adds
// some of its own and starts the resource, pool and effect managers in that order, since each
// builds on the one before. Effects start asynchronously, so the tests let a few frames pass
// between the cause and the check. Where an effect could arrive too late, a test ends its cause
// before any frame has run. Positions, scales and angles are checked against the enemy or the
// Vordan.
constexpr const char* BURST_TEMPLATE = "Effects/Death/TerranMonsterDie";
constexpr const char* LOOP_TEMPLATE = "Effects/Enemy/ProtossCommon3Laser";

class EnemyEffectsTest : public EnemyTest {
 protected:
  void SetUp() override {
    // The data folder is redirected before the preferences are reset and before the base fixture
    // starts, so whatever they read or write already goes to the temporary folder.
    _dataEnv.emplace("VORDAN_DATA_DIR", _dataFolder.Path().c_str());
    engine::Prefs::ResetDefault();
    EnemyTest::SetUp();
    RegisterTableAssetLoaders();
    CopyShipped("ScriptableObjects/EffectData");
    CopyShipped("ScriptableObjects/BaseData");
    // Bursts of one second, and the shield's mark that lasts until stopped.
    for (auto [id, type] : {std::pair{2002, "VFX_Split_Start"}, {4003, "VFX_Demon_Common4_Shield_Explo"},
                            {2502, "VFX_Void_Common4_Explo"}, {2008, "VFX_Water_Boss_Bomb_Explo"},
                            {2611, "VFX_Virus_Common2_Heal"}}) {
      // The row ids must equal the numbers of the effect types, because Playing finds an instance
      // by comparing the two.
      WriteRecord(id, type, BURST_TEMPLATE, 1.0f);
    }
    // A duration of -1 means that the effect plays until it is stopped, unlike the one-second
    // bursts above.
    WriteRecord(4002, "VFX_Demon_Common4_Shield", LOOP_TEMPLATE, -1.0f);
    // The database is opened over the folder only after the rows have been written, and the
    // resource manager gets it before the pools and effects start.
    database.emplace(_assets.Path());
    resources = AddManager<ResourceManager>("ResourceManager");
    resources->UseAssetDatabase(&*database);
    pools = AddManager<ObjectPoolManager>("ObjectPoolManager");
    Await(pools->InitializeAsync());
    effects = AddManager<EffectManager>("EffectManager");
    effects->InitializeAsync().Forget();
    // The effect manager's start was not awaited, so frames are run until it reports ready. If
    // that fails, the fatal assertion in SetUp keeps the test body from running.
    ASSERT_TRUE(RunUntil([this] { return effects->IsEffectManagerReady(); }, 30));
  }
  void TearDown() override {
    // The effect services go first, as in the effect manager's own tests (the pools' objects with them).
    if (engine::IsAlive(effects)) engine::Object::DestroyImmediate(effects->gameObject());
    // Teardown goes from the dependent manager to the one it depends on: effects, then pools, then
    // resources. Each is checked first, because it may already be gone.
    if (engine::IsAlive(pools)) engine::Object::DestroyImmediate(pools->gameObject());
    if (engine::IsAlive(resources)) engine::Object::DestroyImmediate(resources->gameObject());
    EnemyTest::TearDown();
    engine::Prefs::ResetDefault();
    // The redirection is lifted last, after the preferences have been reset once more, so that
    // reset still concerns the temporary folder.
    _dataEnv.reset();
  }

  // Copies the files directly inside the folder to the same relative path in the temporary one.
  // Subfolders are not descended into, and a missing folder ends in an exception from the
  // directory iterator.
  void CopyShipped(const std::string& folder) {
    for (const auto& entry : fs::directory_iterator(fs::path(VORDAN_ASSETS_DIR) / folder)) {
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      _assets.Write(fs::path(folder) / entry.path().filename(), text.str());
    }
  }
  // Writes one effect row as JSON. The strings are inserted without escaping, so they must not
  // contain quotes or backslashes. The type text serves as the effect's name as well.
  void WriteRecord(int32_t id, const std::string& type, const std::string& path, float duration) {
    _assets.Write("ScriptableObjects/EffectData/" + std::to_string(id) + ".json",
                  "{\"effectID\":" + std::to_string(id) + ",\"effectName\":\"" + type + "\",\"effectType\":\"" + type +
                      "\",\"prefabPath\":\"" + path + "\",\"duration\":" + std::to_string(duration) + "}");
  }

  // The instances playing the effect now.
  static std::vector<EffectInstance*> Playing(EEffectType type) {
    std::vector<EffectInstance*> playing;
    for (EffectInstance* instance : engine::Object::FindObjectsOfType<EffectInstance>()) {
      // Instances that have stopped can still exist, so being present is not enough: an instance
      // must be playing and carry the id of the type.
      if (instance->IsPlaying() && instance->CachedEffectID() == static_cast<int32_t>(type)) playing.push_back(instance);
    }
    return playing;
  }

  // The Vordan in play (its physics body included).
  BaseController* StartVordan() {
    auto* bases = AddManager<BaseSystemManager>("BaseSystemManager");
    Await(bases->InitializeAsync());
    // The cast gives null if the current base is of another class, which is why the callers check
    // the result before using it.
    return dynamic_cast<BaseController*>(bases->CurrentBase());
  }
  // An enemy of the row at the position with its attack component.
  BaseEnemyController* Attacker(std::shared_ptr<EnemyDataSO> row, engine::Vector2 at) {
    engine::GameObject* object = engine::GameObject::Create("Attacker");
    object->transform()->SetPosition(at);
    auto* enemy = object->AddComponent<BaseEnemyController>();
    // The attack component is added before the initialization, so it is already there when the
    // enemy sets itself up from the row.
    enemy->AddEnemyComponent<EnemyAttackComponent>();
    Await(enemy->InitializeAsync(row->enemyID, row));
    return enemy;
  }

  // Members are destroyed in reverse order: the database goes before the asset folder it reads,
  // and the environment variable before the data folder it names.
  support::TempDir _dataFolder;
  std::optional<support::ScopedEnv> _dataEnv;
  support::TempDir _assets;
  std::optional<engine::AssetDatabase> database;
  ResourceManager* resources = nullptr;
  ObjectPoolManager* pools = nullptr;
  EffectManager* effects = nullptr;
};

TEST_F(EnemyEffectsTest, ADeathPlaysItsRaceEffectAnEliteHalfAsLargeAgainAndABossNone) {
  struct Case {
    EEnemyType type;
    EEnemyRaceType race;
    EEffectType effect;  // None: nothing plays
    float scale;
  };
  const Case cases[] = {
      {EEnemyType::Normal, EEnemyRaceType::Machine, EEffectType::TerranMonsterDie, 1.0f},
      {EEnemyType::Elite, EEnemyRaceType::Void, EEffectType::VoidMonsterDie, 1.5f},
      {EEnemyType::Elite, EEnemyRaceType::Demon, EEffectType::VFX_Demon_Monster_Die, 1.5f},
      {EEnemyType::Boss, EEnemyRaceType::Machine, EEffectType::None, 0.0f},
      {EEnemyType::Normal, EEnemyRaceType::Stella, EEffectType::None, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumToString(c.type) + " " + engine::EnumToString(c.race));
    // Three seconds outlast the previous burst. The assertion after it makes sure that what is
    // counted later comes from this death alone.
    RunFor(3.0f);  // the previous case's effect has ended
    ASSERT_EQ(effects->ActiveEffectCount(), 0u);
    auto row = Row(11001, c.type);
    row->typeName = c.race;
    BaseEnemyController* enemy = Spawn(row, {0.5f, 2.0f});
    // The hit is far above the enemy's health, so the death comes at once. The effect starts in
    // the frames that follow.
    enemy->TakeDamage(1000.0f, EUnitRaceType::Human, {});
    RunFrames(3);
    // No effect may play at all here, not merely none of the expected type. The boss has the same
    // race as the first case, so it is its kind that silences it.
    if (c.effect == EEffectType::None) {
      EXPECT_EQ(effects->ActiveEffectCount(), 0u);
      continue;
    }
    const std::vector<EffectInstance*> playing = Playing(c.effect);
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->transform()->position(), (engine::Vector2{0.5f, 2.0f}));
    // Both axes are compared, so an elite's effect has to grow evenly to 1.5.
    EXPECT_FLOAT_EQ(playing[0]->transform()->localScale().x, c.scale);
    EXPECT_FLOAT_EQ(playing[0]->transform()->localScale().y, c.scale);
  }
}

TEST_F(EnemyEffectsTest, TheShieldFollowsItsEnemyAndBreaksOnTheFirstHit) {
  BaseEnemyController* enemy = Spawn(Row(11001), {0.5f, 1.0f});
  enemy->GrantExternalShield();
  // The visual arrives asynchronously and cannot be read right after the grant.
  RunFrames(3);
  EffectInstance* shield = enemy->ExternalShieldEffect();
  ASSERT_NE(shield, nullptr);
  // One frame after the move, the visual must stand at the enemy's new position.
  enemy->transform()->SetPosition({1.0f, 0.5f});
  RunFrame();
  EXPECT_EQ(shield->transform()->position(), (engine::Vector2{1.0f, 0.5f}));

  enemy->TakeDamage(10.0f, EUnitRaceType::Human, {});
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 100.0f);
  EXPECT_FALSE(enemy->HasExternalShield());
  // The enemy gives up its visual within the hit itself, before a frame has run.
  EXPECT_EQ(enemy->ExternalShieldEffect(), nullptr);
  RunFrames(3);
  EXPECT_TRUE(Playing(EEffectType::VFX_Demon_Common4_Shield).empty());
  // The break effect appears where the enemy stands now, not where the shield was granted.
  ASSERT_EQ(Playing(EEffectType::VFX_Demon_Common4_Shield_Explo).size(), 1u);
  EXPECT_EQ(Playing(EEffectType::VFX_Demon_Common4_Shield_Explo)[0]->transform()->position(),
            (engine::Vector2{1.0f, 0.5f}));
}

// Mend: the shield's visual is kept only while the shield lasts. Literally it is kept whenever
// it arrives, so a shield broken before its visual was made would leave a visual that lasts until
// stopped on an enemy without a shield.
TEST_F(EnemyEffectsTest, AShieldBrokenBeforeItsVisualArrivedStopsTheVisual) {
  BaseEnemyController* enemy = Spawn(Row(11001), {0.5f, 1.0f});
  enemy->GrantExternalShield();
  // If the pool existed already, the visual could arrive before the hit and the case would not be
  // met.
  ASSERT_FALSE(effects->HasPool(static_cast<int32_t>(EEffectType::VFX_Demon_Common4_Shield)))
      << "the first play waits for its pool";
  // No frame runs between the grant and this hit, so the shield breaks while its visual is still
  // on the way.
  enemy->TakeDamage(10.0f, EUnitRaceType::Human, {});
  RunFrames(5);
  // The pool now exists, so the play did go ahead. That nothing is playing is therefore due to the
  // visual being stopped, not to a play that never began.
  EXPECT_TRUE(effects->HasPool(static_cast<int32_t>(EEffectType::VFX_Demon_Common4_Shield)));
  EXPECT_EQ(enemy->ExternalShieldEffect(), nullptr);
  EXPECT_TRUE(Playing(EEffectType::VFX_Demon_Common4_Shield).empty());
  EXPECT_EQ(effects->ActiveEffectCount(static_cast<int32_t>(EEffectType::VFX_Demon_Common4_Shield)), 0u);
}

TEST_F(EnemyEffectsTest, AFailingPlayIsLoggedWithItsCallersTextOrDroppedSilentlyWithAnEmptyOne) {
  // The lambda contains no coroutine keyword, so it throws at the moment it is called, before any
  // task exists. Play has to handle that as well as a task that fails later.
  const enemyeffects::Start failing = [](EffectManager&) -> engine::Task<EffectInstance*> {
    throw std::runtime_error("no effect");
  };
  struct Case {
    std::string text;
    size_t errors;
  };
  for (const Case& c : {Case{"[Caller] 재생 실패: ", 1u}, Case{"", 0u}}) {
    // A new capture for each case starts the error count at zero.
    support::LogCapture logs;
    // Play returns true even though the effect fails; the failure shows only in the log.
    EXPECT_TRUE(enemyeffects::Play(failing, c.text));
    RunFrame();
    EXPECT_EQ(logs.errors().size(), c.errors) << "text '" << c.text << "'";
    // The logged line is the caller's text followed directly by the text of the exception.
    EXPECT_EQ(logs.HasLog(engine::LogLevel::Error, "[Caller] 재생 실패: no effect"), c.errors > 0);
  }
}

TEST_F(EnemyEffectsTest, ASplitStartsEachChildWithItsEffectWhereTheChildStands) {
  FakeStore store;
  auto* enemies = AddManager<EnemyManager>("EnemyManager");
  enemies->SetBalanceDataManager(&store);
  Await(enemies->InitializeAsync());
  auto parent = Await(enemies->SpawnSingleEnemyAtPositionAsync(11003, {0.5f, 3.0f}, true));
  ASSERT_TRUE(parent);
  // The parent dies from this hit and leaves two children, so the two alive below no longer
  // include it.
  parent->TakeDamage(1000.0f, EUnitRaceType::Human, {});
  RunFrames(3);
  ASSERT_EQ(enemies->AliveEnemyCount(), 2);
  std::vector<EffectInstance*> starts = Playing(EEffectType::VFX_Split_Start);
  ASSERT_EQ(starts.size(), 2u);
  std::vector<float> xs = {starts[0]->transform()->position().x, starts[1]->transform()->position().x};
  // The order in which instances are found is not fixed, so the positions are sorted before
  // comparison. The children stand 1 to the left and right of the parent's 0.5, at its height.
  std::sort(xs.begin(), xs.end());
  EXPECT_NEAR(xs[0], -0.5f, 1e-4f);
  EXPECT_NEAR(xs[1], 1.5f, 1e-4f);
  for (EffectInstance* start : starts) EXPECT_NEAR(start->transform()->position().y, 3.0f, 1e-4f);
}

TEST_F(EnemyEffectsTest, TheCrackMeetsTheVordanWhereTheHitCameFrom) {
  const engine::Vector2 base{0.0f, -4.0f};
  struct Case {
    engine::Vector2 from;
    // The part of the full angle that the crack turns by: 0.5 for an attack by the enemy itself, 1
    // for a projectile.
    float share;
    engine::Vector2 point;
    float angle;
  };
  // Each component of a unit vector along the diagonal, about 0.707. The diagonal cases therefore
  // have their point 0.8 x 0.707 = 0.566 above the base.
  const float r = std::sqrt(0.5f);
  // The angle is measured from straight up, positive to the left and negative to the right, then
  // multiplied by the share: 45 degrees x 0.5 = 22.5. Straight below is 180 x 0.5 with a negative
  // sign. A hit from the base's own position has no direction and must still give a usable result:
  // the base itself and angle 0.
  const Case cases[] = {
      {{0.0f, -1.0f}, 0.5f, {0.0f, -3.2f}, 0.0f},               // straight above
      {{-1.0f, -3.0f}, 0.5f, {-1.0f, -4.0f + 0.8f * r}, 22.5f},  // up and to the left
      {{-1.0f, -3.0f}, 1.0f, {-1.0f, -4.0f + 0.8f * r}, 45.0f},  // the same from a projectile
      {{1.0f, -3.0f}, 0.5f, {1.0f, -4.0f + 0.8f * r}, -22.5f},   // up and to the right
      {{0.0f, -4.0f}, 0.5f, {0.0f, -4.0f}, 0.0f},               // on the Vordan
      {{0.0f, -5.0f}, 0.5f, {0.0f, -4.8f}, -90.0f},             // straight below: negative
  };
  for (const Case& c : cases) {
    const engine::Vector2 point = CrackPoint(c.from, base);
    EXPECT_NEAR(point.x, c.point.x, 1e-4f);
    EXPECT_NEAR(point.y, c.point.y, 1e-4f);
    EXPECT_NEAR(CrackAngle(c.from, base, c.share), c.angle, 1e-3f);
  }
}

TEST_F(EnemyEffectsTest, AMeleeHitAndAProjectileHitCrackTheVordan) {
  BaseController* vordan = StartVordan();
  ASSERT_NE(vordan, nullptr);
  const engine::Vector2 base = vordan->Position();
  // The enemy stands up and to the left at equal distances, so half the angle is 22.5 degrees.
  BaseEnemyController* enemy = Attacker(Row(11001), base + engine::Vector2{-1.0f, 1.0f});
  RunFor(1.1f);  // the first attack, one delay after entering the zone
  std::vector<EffectInstance*> cracks = Playing(EEffectType::VFX_Vordan_Crack);
  ASSERT_EQ(cracks.size(), 1u);
  const engine::Vector2 point = CrackPoint(enemy->Position(), base);
  EXPECT_NEAR(cracks[0]->transform()->position().x, point.x, 1e-4f);
  EXPECT_NEAR(cracks[0]->transform()->position().y, point.y, 1e-4f);
  EXPECT_NEAR(cracks[0]->transform()->rotation(), CrackAngle(enemy->Position(), base, 0.5f), 1e-3f);
  // Rules out a crack left unturned and fixes the sign for a hit from the left.
  EXPECT_GT(cracks[0]->transform()->rotation(), 1.0f);
  // The enemy must not attack again, or its crack would be counted together with the projectile's.
  enemy->ForceStop();
  effects->StopAllEffects();  // cracks last until stopped
  RunFrame();
  ASSERT_TRUE(Playing(EEffectType::VFX_Vordan_Crack).empty());

  // A projectile falling on the Vordan from the upper right.
  auto* projectile = engine::GameObject::Create("Projectile")->AddComponent<EnemyProjectile>();
  // It starts to the right of the Vordan and drifts left while falling, so the expected rotation
  // is negative.
  projectile->transform()->SetPosition(base + engine::Vector2{1.5f, 2.0f});
  projectile->Initialize(Spawn(Row(11002), {3.0f, 5.0f}), {-0.3f, -1.0f}, 5.0f, false);
  RunFor(1.5f);
  cracks = Playing(EEffectType::VFX_Vordan_Crack);
  ASSERT_EQ(cracks.size(), 1u);
  // The crack's point gives the direction the projectile came from; its angle is the whole angle.
  const engine::Vector2 at = cracks[0]->transform()->position();
  // The exact place of impact is not known, so the direction is worked back from the crack's
  // height. The point lies 0.8 times the unit direction's vertical part from the base: 0.64 above
  // it gives dy = -0.8.
  const float dy = (base.y - at.y) / 0.8f;
  // The horizontal part follows from the unit length: dy = -0.8 gives 0.6, negative when the crack
  // lies to the right. The maximum with 0 keeps a rounding error from putting a negative number
  // under the root.
  const float dx = std::sqrt(std::max(0.0f, 1.0f - dy * dy)) * (base.x < at.x ? -1.0f : 1.0f);
  // The arctangent is turned from radians into degrees. With dx = -0.6 and dy = -0.8 it gives
  // about -36.9, the whole angle and not half of it.
  EXPECT_NEAR(cracks[0]->transform()->rotation(), std::atan2(dx, -dy) * 57.29578f, 0.05f);
  EXPECT_LT(cracks[0]->transform()->rotation(), -1.0f);
}

TEST_F(EnemyEffectsTest, ASelfDestructPlaysItsRaceEffect) {
  BaseController* vordan = StartVordan();
  ASSERT_NE(vordan, nullptr);
  const struct {
    EEnemyRaceType race;
    EEffectType effect;
  } cases[] = {{EEnemyRaceType::Void, EEffectType::VFX_Void_Common4_Explo},
               {EEnemyRaceType::Sea, EEffectType::VFX_Water_Boss_Bomb_Explo},
               {EEnemyRaceType::Machine, EEffectType::None}};
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::EnumToString(c.race));
    effects->StopAllEffects();
    // Longer than a one-second burst, so the previous case leaves nothing behind. The cracks do
    // not end by themselves, hence the stop before it.
    RunFor(1.5f);
    ASSERT_EQ(effects->ActiveEffectCount(), 0u);
    auto row = Row(11001);
    row->typeName = c.race;
    row->attackType = EEnemyAttackType::Suicide;
    const engine::Vector2 at = vordan->Position() + engine::Vector2{0.0f, 1.0f};
    // A reference that turns false once the enemy is destroyed. A plain pointer could not be
    // tested after the blast.
    engine::Ref<BaseEnemyController> enemy(Attacker(row, at));
    RunFor(1.1f);
    EXPECT_TRUE(!enemy || !enemy->IsAlive());  // died in its own blast (destroyed: it has no pool)
    // The crack is common to all three races, including the one without a blast of its own.
    EXPECT_EQ(Playing(EEffectType::VFX_Vordan_Crack).size(), 1u);
    if (c.effect == EEffectType::None) continue;
    std::vector<EffectInstance*> blasts = Playing(c.effect);
    ASSERT_EQ(blasts.size(), 1u);
    // The blast is played where the enemy stood, one unit above the Vordan, while the crack lies
    // on the Vordan itself.
    EXPECT_EQ(blasts[0]->transform()->position(), at);
  }
}

TEST_F(EnemyEffectsTest, TheLaserBeamLastsWhileItsLaserRunsAndALateBeamIsStopped) {
  BaseController* vordan = StartVordan();
  ASSERT_NE(vordan, nullptr);
  auto row = Row(11001);
  row->attackType = EEnemyAttackType::Laser;
  row->attackRange = 2.0f;
  BaseEnemyController* enemy = Attacker(row, vordan->Position() + engine::Vector2{0.0f, 2.5f});
  auto* attack = enemy->GetEnemyComponent<EnemyAttackComponent>();
  const int32_t laserID = static_cast<int32_t>(EEffectType::VFX_Protoss_Common3_Laser);

  // The first beam waits for its pool; the laser ends before it arrives.
  ASSERT_TRUE(RunUntil([&] { return attack->IsLaserActive(); }, 120));
  // This has to hold for the case to arise: with the pool at hand the beam could be there already.
  ASSERT_FALSE(effects->HasPool(laserID));
  // The laser is stopped before another frame runs, so the beam arrives with no laser to belong to
  // and must be ended.
  attack->StopLaserAttack();
  RunFrames(5);
  EXPECT_TRUE(effects->HasPool(laserID));
  EXPECT_EQ(attack->LaserEffect(), nullptr);
  EXPECT_TRUE(Playing(EEffectType::VFX_Protoss_Common3_Laser).empty());
  EXPECT_EQ(effects->ActiveEffectCount(laserID), 0u);

  // The next laser keeps its beam, stretched from below the enemy down to the Vordan.
  ASSERT_TRUE(RunUntil([&] { return attack->IsLaserActive(); }, 120));
  // The pool now exists, so the beam is available as soon as the laser is active, without further
  // frames.
  EffectInstance* beam = attack->LaserEffect();
  ASSERT_NE(beam, nullptr);
  EXPECT_TRUE(beam->IsPlaying());
  // As a child of the enemy, the beam moves along with it.
  EXPECT_EQ(beam->transform()->parent(), enemy->transform());
  const engine::Vector2 origin = enemy->Position() + engine::Vector2{0.0f, -0.44f};
  EXPECT_NEAR(beam->transform()->position().y, origin.y, 1e-4f);
  // Repeats the downward ray from the beam's origin to learn the distance to the Vordan
  // independently of the attack component.
  const auto hit = physics::LowLevelPhysicsHelper::Raycast(engine::PhysicsWorld::Default(), origin, {0.0f, -1.0f},
                                                           100.0f, physics::PhysicsLayerMapping::HitBaseFilter);
  ASSERT_TRUE(hit);
  EXPECT_GT(hit->fraction, 0.0f);
  // The fraction of the 100-unit ray is the distance, and the beam reaches a tenth beyond it: a
  // fraction of 0.012 means 1.2 units and a scale of 1.32.
  EXPECT_NEAR(beam->transform()->localScale().y, hit->fraction * 100.0f * 1.1f, 1e-3f);
  RunFor(1.0f);
  // The same instance after a second: the beam is kept, not started again.
  EXPECT_EQ(attack->LaserEffect(), beam);

  // Leaving the zone ends the laser and its beam.
  enemy->transform()->SetPosition(vordan->Position() + engine::Vector2{0.0f, 6.0f});
  RunFrames(2);
  EXPECT_FALSE(attack->IsLaserActive());
  EXPECT_EQ(attack->LaserEffect(), nullptr);
  // The instance can still be read after the laser has let go of it, so it was stopped and not
  // destroyed.
  EXPECT_FALSE(beam->IsPlaying());
}

TEST_F(EnemyEffectsTest, AVirusSpineHealsTheFirstEnemyItMeetsButNeverABoss) {
  auto row = Row(11001);
  BaseEnemyController* source = Spawn(row, {0.0f, 3.0f});
  BaseEnemyController* wounded = Spawn(row, {0.0f, 0.0f});
  wounded->CurrentHealth = 50.0f;
  BaseEnemyController* boss = Spawn(Row(11002, EEnemyType::Boss), {2.0f, 0.0f});
  boss->CurrentHealth = 50.0f;

  auto* spine = engine::GameObject::Create("Spine")->AddComponent<VirusSpineProjectile>();
  // The spine starts below its source and flies down, away from it, so the wounded enemy is the
  // first one in its path.
  spine->transform()->SetPosition({0.0f, 2.0f});
  spine->Initialize(source, {0.0f, -1.0f}, 20.0f);
  engine::Ref<VirusSpineProjectile> fired(spine);
  RunFor(0.5f);
  // The last argument of Initialize is the amount healed: 50 + 20 = 70.
  EXPECT_FLOAT_EQ(wounded->CurrentHealth, 70.0f);
  EXPECT_FALSE(fired);  // spent (destroyed: it has no pool)
  std::vector<EffectInstance*> heals = Playing(EEffectType::VFX_Virus_Common2_Heal);
  ASSERT_EQ(heals.size(), 1u);
  EXPECT_EQ(heals[0]->transform()->position(), wounded->Position());
  // The heal effect lasts one second, so after this pause the final count can only show a heal at
  // the boss.
  RunFor(1.5f);  // the heal effect has ended

  auto* atBoss = engine::GameObject::Create("Spine")->AddComponent<VirusSpineProjectile>();
  atBoss->transform()->SetPosition({2.0f, 2.0f});
  atBoss->Initialize(source, {0.0f, -1.0f}, 20.0f);
  // The distance to the boss is the same two units that the first spine covered within half a
  // second, so this one has had time to reach it.
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(boss->CurrentHealth, 50.0f);
  EXPECT_EQ(Playing(EEffectType::VFX_Virus_Common2_Heal).size(), 0u);
}

}  // namespace
}  // namespace game::enemytest
