// The Marine: card setters and their floors, volleys (bullet offsets, side bullets), the
// steampack (trigger halving, fixed duration, charges, the cooldown it gives back), the drag and
// the muzzle flash, no fire once the battle's services are gone; its bullets: penetration, one
// explosion per volley, wall bounces.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Saturate.h"
#include "game/core/messages/CardMessages.h"
#include "game/data/units/HeroUnitDataSO.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/meta/skins/SkinDataSO.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/progress/tutorial/TutorialConstants.h"
#include "game/battle/hud/HudTemplates.h"
#include "game/battle/hud/MarineGuideUI.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "support/RootManagers.h"

namespace game::enemytest {
namespace {

std::vector<MarineProjectileController*> LiveBullets() {
  std::vector<MarineProjectileController*> live;
  for (auto* bullet : engine::Object::FindObjectsOfType<MarineProjectileController>()) {
    if (bullet->IsActive) live.push_back(bullet);
  }
  return live;
}

// An enemy that counts the hits it takes.
class CountingEnemy : public BaseEnemyController {
 public:
  int32_t hits = 0;
  void TakeDamage(float damage, EUnitRaceType race, bool isCritical, EUnitType unitType,
                  engine::Vector2 source) override {
    ++hits;
    BaseEnemyController::TakeDamage(damage, race, isCritical, unitType, source);
  }
};

class MarineHeroTest : public MarineTest {
 protected:
  // A Marine of its own data (not in the slots), ready to fire.
  MarineController* OwnMarine(bool canMove = false, float cooldown = 1.2f) {
    auto data = std::make_shared<MarineDataSO>();
    data->unitRaceType = EUnitRaceType::Human;
    data->damage = 12.0f;
    data->attackSpeed = cooldown;
    data->range = 12.0f;
    data->projectileSpeed = 14.0f;
    data->maxProjectileCount = 1;
    data->canMove = canMove;
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::MARINE_PATH));
    object->transform()->SetPosition({0.0f, -4.9f});
    auto* marine = object->GetComponent<MarineController>();
    initializedAt = engine::SceneTime::time();
    Await(marine->InitializeAsync(data, 2), 900);
    return marine;
  }
  // The main camera the drag turns the pointer into the world with.
  static engine::Camera* MainCamera() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(8.0f);
    return camera;
  }
  // Runs until the Marine has fired `volleys` more volleys.
  bool RunVolleys(MarineController* marine, int32_t volleys, int32_t maxFrames = 6000) {
    const int32_t target = marine->VolleyCount() + volleys;
    return RunUntil([&] { return marine->VolleyCount() >= target; }, maxFrames);
  }
  float initializedAt = 0.0f;
};

TEST_F(MarineHeroTest, CardSettersKeepTheirFloors) {
  MarineController* marine = OwnMarine();
  marine->ModifyProjectileCount(2);
  EXPECT_EQ(marine->MaxProjectileCount(), 3);
  marine->ModifyProjectileCount(-5);
  EXPECT_EQ(marine->MaxProjectileCount(), 1);
  marine->ModifyDamageMultiplier(-5.0f);
  EXPECT_FLOAT_EQ(marine->CurrentDamageMultiplier(), 0.1f);
  marine->ModifyPenetration(-3);
  EXPECT_EQ(marine->PenetrationCount(), 0);
  marine->ModifyProjectileSpeed(-100.0f);
  EXPECT_FLOAT_EQ(marine->ProjectileSpeed(), 1.0f);
  marine->BaseCooldown = 1.0f;
  marine->ModifyAttackSpeed(0.95f);
  EXPECT_FLOAT_EQ(marine->BaseCooldown, 0.1f);  // not 0.05
  marine->EnableExplosionOnHit(30.0f);
  marine->IncreaseExplosionDamageAndChance(50.0f);
  EXPECT_FLOAT_EQ(marine->GetCurrentExplosionChance(), 0.4f);
  EXPECT_FLOAT_EQ(marine->GetCurrentExplosionDamageMultiplier(), 4.5f);
  marine->ChangeDamageTypeToMachine();
  EXPECT_EQ(marine->GetCurrentAttackerRace(), EUnitRaceType::Machine);
  marine->ChangeDamageTypeToNature();  // Nature wins over Machine
  EXPECT_EQ(marine->GetCurrentAttackerRace(), EUnitRaceType::Nature);
  marine->ModifyBasicPenetration(2);
  marine->ModifyPenetration(1);
  EXPECT_EQ(marine->GetCurrentBasicPenetration(), 3);
}

// Chips and charges whose values add up past the int32 range: the bullets of a volley hold at the
// loop bound, the penetration at the int32 end, and a charge that large starts the steampack.
TEST_F(MarineHeroTest, ChipsAndChargesPastTheIntRangeHoldAtTheirEnds) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::Marine, {{EChipEffectType::HeroProjectileCountAndDamage, 3.0e9f, 0.0f},
                                                {EChipEffectType::HeroPenetration, 3.0e9f, 0.0f},
                                                {EChipEffectType::UnitPenetrationBonus, 3.0e9f, 0.0f}});
  chips->SetGlobalChipEffects({{EChipEffectType::HeroProjectileCountAndDamage, 3.0e9f}});
  MarineController* marine = OwnMarine();
  EXPECT_EQ(marine->MaxProjectileCount(), engine::MAX_LOOP_COUNT);
  marine->ModifyPenetration(1);
  EXPECT_EQ(marine->GetCurrentBasicPenetration(), INT32_MAX);
  for (int32_t i = 0; i < 6; ++i) marine->DecreaseSteampackTrigger();  // 450 -> 7
  marine->AddSteampackCharge(2.5f);
  marine->AddSteampackCharge(3.0e9f);
  EXPECT_TRUE(marine->IsSteampackActive());
}

TEST_F(MarineHeroTest, TheFirstVolleyComesOneCooldownAfterTheStartAndBulletsStandSideBySide) {
  MarineController* marine = OwnMarine();
  Enemy({0.0f, 1.0f});  // straight above: the aim stays up
  ASSERT_TRUE(RunVolleys(marine, 1));
  EXPECT_GE(engine::SceneTime::time() - initializedAt, 1.2f - 1e-4f);
  EXPECT_LT(engine::SceneTime::time() - initializedAt, 1.2f + 0.02f);
  const float muzzleX = marine->_muzzleTransform->position().x;
  for (int32_t count : {1, 2, 3}) {
    for (auto* bullet : LiveBullets()) bullet->DeactivateProjectile();
    marine->ModifyProjectileCount(count - marine->MaxProjectileCount());
    ASSERT_TRUE(RunVolleys(marine, 1)) << count;
    std::vector<float> offsets;
    for (auto* bullet : LiveBullets()) offsets.push_back(bullet->transform()->position().x - muzzleX);
    std::sort(offsets.begin(), offsets.end());
    const std::vector<std::vector<float>> expected{{0.0f}, {-0.075f, 0.075f}, {-0.15f, 0.0f, 0.15f}};
    ASSERT_EQ(offsets.size(), expected[static_cast<size_t>(count - 1)].size()) << count;
    for (size_t i = 0; i < offsets.size(); ++i) {
      EXPECT_NEAR(offsets[i], expected[static_cast<size_t>(count - 1)][i], 1e-4f) << count;
    }
  }
  // The side bullets at +15 and -15 degrees keep the Marine's own race.
  for (auto* bullet : LiveBullets()) bullet->DeactivateProjectile();
  marine->ModifyProjectileCount(-5);
  marine->ChangeDamageTypeToNature();
  marine->EnableAuxiliaryProjectiles();
  ASSERT_TRUE(RunVolleys(marine, 1));
  std::vector<MarineProjectileController*> bullets = LiveBullets();
  ASSERT_EQ(bullets.size(), 3u);
  int32_t sides = 0;
  for (auto* bullet : bullets) {
    if (!bullet->IsAuxiliary) {
      EXPECT_EQ(bullet->AttackerRace(), EUnitRaceType::Nature);
      continue;
    }
    ++sides;
    EXPECT_EQ(bullet->AttackerRace(), EUnitRaceType::Human);
    EXPECT_NEAR(std::abs(bullet->Direction().x), std::sin(15.0f / 57.29578f), 1e-4f);
  }
  EXPECT_EQ(sides, 2);
}

// The battle's cleanup takes its services out of the registry (and frees them) while the heroes
// still stand for a frame or two: a hero that fired through them looks them up again, finds
// none and holds fire, instead of using the ones it found before.
TEST_F(MarineHeroTest, OnceTheBattlesServicesAreCleanedUpTheMarineFindsNoneAndHoldsFire) {
  MarineController* marine = OwnMarine();
  Enemy({0.0f, 1.0f});
  ASSERT_TRUE(RunVolleys(marine, 2));
  ASSERT_TRUE(registry.Unregister<DetectionManager>());
  ASSERT_TRUE(registry.Unregister<CooldownAccelerationManager>());
  const int32_t volleys = marine->VolleyCount();
  RunFor(3.0f);
  EXPECT_EQ(marine->VolleyCount(), volleys);
}

TEST_F(MarineHeroTest, SteampackTriggerHalvesDurationIsFixedAndChargesRoundHalfToEven) {
  MarineController* marine = OwnMarine();
  std::vector<SteampackUpdateEventData>& published = Record<SteampackUpdateEventData>();
  marine->AddSteampackCharge(3.0f);  // no card yet: nothing
  EXPECT_EQ(marine->AttackCount(), 0);
  EXPECT_TRUE(published.empty());
  marine->DecreaseSteampackTrigger();
  EXPECT_EQ(marine->SteampackTriggerCount(), 225);
  marine->DecreaseSteampackTrigger();
  EXPECT_EQ(marine->SteampackTriggerCount(), 112);
  for (int32_t i = 0; i < 5; ++i) marine->DecreaseSteampackTrigger();
  EXPECT_EQ(marine->SteampackTriggerCount(), 3);
  marine->DecreaseSteampackTrigger();
  EXPECT_EQ(marine->SteampackTriggerCount(), 1);
  marine->DecreaseSteampackTrigger();
  EXPECT_EQ(marine->SteampackTriggerCount(), 1);
  marine->IncreaseSteampackDuration();
  marine->IncreaseSteampackDuration();
  EXPECT_EQ(marine->SteampackDuration(), 140);
  EXPECT_FALSE(published.empty());
  EXPECT_EQ(published.back().TriggerCount, 1);
  EXPECT_EQ(published.back().Duration, 140);
}

TEST_F(MarineHeroTest, SteampackChargesFromKills) {
  MarineController* marine = OwnMarine();
  for (int32_t i = 0; i < 6; ++i) marine->DecreaseSteampackTrigger();  // 450 -> 7
  marine->AddSteampackCharge(2.5f);
  EXPECT_EQ(marine->AttackCount(), 2);
  marine->AddSteampackCharge(3.5f);
  EXPECT_EQ(marine->AttackCount(), 6);
  EXPECT_FALSE(marine->IsSteampackActive());
  marine->AddSteampackCharge(1.0f);  // 7: it starts
  EXPECT_TRUE(marine->IsSteampackActive());
  EXPECT_EQ(marine->AttackCount(), 0);
  marine->AddSteampackCharge(5.0f);  // nothing while it runs
  EXPECT_EQ(marine->AttackCount(), 0);
}

TEST_F(MarineHeroTest, SteampackCountsAttacksHalvesTheCooldownAndGivesItBack) {
  MarineController* marine = OwnMarine(false, 0.2f);
  Enemy({0.0f, 1.0f});
  for (int32_t i = 0; i < 7; ++i) marine->DecreaseSteampackTrigger();  // 450 -> 3
  ASSERT_TRUE(RunVolleys(marine, 2));
  EXPECT_FALSE(marine->IsSteampackActive());
  EXPECT_EQ(marine->CurrentProjectileTemplate(), engine::Templates::Find(BattleTemplates::MARINE_BULLET_PATH));
  ASSERT_TRUE(RunVolleys(marine, 1));  // the third attack starts it, and fires stimpack bullets
  EXPECT_TRUE(marine->IsSteampackActive());
  EXPECT_FLOAT_EQ(marine->BaseCooldown, 0.1f);
  EXPECT_EQ(marine->CurrentProjectileTemplate(), engine::Templates::Find(BattleTemplates::MARINE_STIMPACK_BULLET_PATH));
  ASSERT_TRUE(RunVolleys(marine, marine->SteampackDuration()));
  EXPECT_FALSE(marine->IsSteampackActive());
  EXPECT_FLOAT_EQ(marine->BaseCooldown, 0.2f);
}

// A ModifyAttackSpeed taken while the steampack runs survives its end. (Giving back the cooldown
// saved at the start would lose the card: 1 s here instead of 0.5 s.)
TEST_F(MarineHeroTest, AnAttackSpeedCardTakenDuringTheSteampackSurvivesItsEnd) {
  MarineController* marine = OwnMarine(false, 1.0f);
  Enemy({0.0f, 1.0f});
  cooldowns->SetGlobalAcceleration(10.0f);  // the 70 attacks pass quickly
  marine->EnableSteampackEffect();
  ASSERT_TRUE(marine->IsSteampackActive());
  EXPECT_FLOAT_EQ(marine->BaseCooldown, 0.5f);
  marine->ModifyAttackSpeed(0.5f);
  EXPECT_FLOAT_EQ(marine->BaseCooldown, 0.25f);
  ASSERT_TRUE(RunVolleys(marine, marine->SteampackDuration()));
  EXPECT_FALSE(marine->IsSteampackActive());
  EXPECT_FLOAT_EQ(marine->BaseCooldown, 0.5f);
  // The floor holds for the saved cooldown too.
  marine->BaseCooldown = 0.3f;
  marine->EnableSteampackEffect();
  marine->ModifyAttackSpeed(0.9f);
  ASSERT_TRUE(RunVolleys(marine, marine->SteampackDuration()));
  EXPECT_FLOAT_EQ(marine->BaseCooldown, 0.1f);
}

TEST_F(MarineHeroTest, ADragFollowsThePointerSidewaysWithinItsLimitsAndFiresStraightUp) {
  engine::Camera* camera = MainCamera();
  MarineController* marine = OwnMarine(true, 0.3f);
  EXPECT_EQ(engine::Prefs::Default().GetInt(game::TutorialConstants::MARINE_FIRST_DRAG_COMPLETED_KEY, 0), 0);
  auto screen = [camera](engine::Vector2 world) { return camera->WorldToScreenPoint(world); };
  // A touch that begins outside the box and slides over it starts nothing.
  engine::Input::QueueTouch(0, engine::TouchPhase::Began, screen({2.0f, -4.9f}));
  RunFrame();
  engine::Input::QueueTouch(0, engine::TouchPhase::Moved, screen({0.0f, -4.9f}));
  RunFrame();
  EXPECT_FALSE(marine->IsDragging());
  engine::Input::QueueTouch(0, engine::TouchPhase::Ended, screen({0.0f, -4.9f}));
  RunFrames(2);
  // The mouse, pressed 0.4 right of the centre, moved to x = 10: the Marine stops at 3.
  engine::Input::QueueMouseButton(0, true, screen({0.4f, -4.9f}));
  RunFrame();
  EXPECT_TRUE(marine->IsDragging());
  EXPECT_TRUE(marine->IsMoving());
  EXPECT_EQ(engine::Prefs::Default().GetInt(game::TutorialConstants::MARINE_FIRST_DRAG_COMPLETED_KEY, 0), 1);
  engine::Input::QueueMouseMove(screen({1.4f, -4.0f}));
  RunFrame();
  EXPECT_NEAR(marine->transform()->position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(marine->transform()->position().y, -4.9f, 1e-4f);
  engine::Input::QueueMouseMove(screen({10.0f, -4.9f}));
  RunFrame();
  EXPECT_NEAR(marine->transform()->position().x, 3.0f, 1e-4f);
  // While dragged it fires straight up at the enemy in range.
  Enemy({-2.0f, 1.0f});
  ASSERT_TRUE(RunVolleys(marine, 1));
  ASSERT_FALSE(LiveBullets().empty());
  EXPECT_NEAR(LiveBullets().front()->Direction().x, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(marine->GunAngle(), 10.0f);
  engine::Input::QueueMouseButton(0, false, screen({10.0f, -4.9f}));
  RunFrame();
  EXPECT_FALSE(marine->IsDragging());
  EXPECT_EQ(marine->CurrentState(), EUnitState::Idle);
}

// UI over the pointer blocks the drag: a press on the Marine under a raycast target starts none,
// and a drag whose pointer comes over one ends there.
TEST_F(MarineHeroTest, UiUnderThePointerKeepsTheDragFromStartingAndEndsOneUnderWay) {
  engine::Camera* camera = MainCamera();
  MarineController* marine = OwnMarine(true, 0.3f);
  engine::GameObject* canvas = engine::CreateUIObject("Blocking Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* cover = engine::CreateUIObject("Cover", canvas->transform());
  auto* rect = engine::RequireRectTransform(cover);
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  cover->AddComponent<engine::Image>();
  engine::EventSystem& events = engine::EventSystem::Current();
  // The mouse reaches the event system as the window backend delivers it.
  auto press = [&](bool down, engine::Vector2 world) {
    const engine::Vector2 at = camera->WorldToScreenPoint(world);
    engine::Input::QueueMouseButton(0, down, at);
    events.QueuePointer(down ? engine::PointerPhase::Down : engine::PointerPhase::Up, at, 0);
    RunFrame();
  };
  press(true, {0.4f, -4.9f});
  EXPECT_FALSE(marine->IsDragging());
  press(false, {0.4f, -4.9f});
  cover->SetActive(false);
  press(true, {0.4f, -4.9f});
  ASSERT_TRUE(marine->IsDragging());
  cover->SetActive(true);
  const engine::Vector2 moved = camera->WorldToScreenPoint({1.4f, -4.9f});
  engine::Input::QueueMouseMove(moved);
  events.QueuePointer(engine::PointerPhase::Move, moved, 0);
  RunFrame();
  EXPECT_FALSE(marine->IsDragging());
  EXPECT_EQ(marine->CurrentState(), EUnitState::Idle);
  EXPECT_NEAR(marine->transform()->position().x, 0.0f, 1e-4f);
  press(false, {1.4f, -4.9f});
}

// The Marine's battle with the game's own UI manager, which opens the shipped guide.
class MarineGuideTest : public MarineHeroTest {
 protected:
  void SetUp() override {
    MarineHeroTest::SetUp();
    // The root starts its managers with its own broker and locator; the test's come back after.
    const auto cleanServices = [] {
      pellum::MainInstaller::Clean<IServiceLocator>();
      pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
      pellum::MainInstaller::Clean<pellum::ITickService>();
    };
    cleanServices();
    support::CreateRootManagers(support::RESOURCE_AND_UI_ROWS);
    ASSERT_TRUE(RunUntil(support::RootStarted));
    cleanServices();
    pellum::MainInstaller::Bind<IServiceLocator>(&locator);
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    pellum::MainInstaller::Bind<pellum::ITickService>(tick.get());
    registry.Register(static_cast<IBaseManager*>(&ui()));
    HudTemplates::RegisterAll();
  }
  void TearDown() override {
    ui().HideAllPopups().Forget();
    RunFrames(3);
    Managers::SetManagerDefinitions({});
    MarineHeroTest::TearDown();
  }
  UIManager& ui() { return *FindRootManager<UIManager>(); }
};

// The shipped Marine, placed by the hero slots: the guide shows at the start of its first battle,
// the player drags it sideways within its bounds, and that first drag closes the guide for good.
TEST_F(MarineGuideTest, TheShippedMarineShowsTheGuideAndItsFirstDragMovesItAndClosesIt) {
  engine::Camera* camera = MainCamera();
  MarineController* marine = StartMarine();
  ASSERT_NE(marine, nullptr);
  ASSERT_TRUE(marine->CanMove());
  RunFrames(3);
  EXPECT_NE(ui().IsOpened<MarineGuideUI>(), nullptr);
  const engine::Vector2 start = marine->transform()->position();
  engine::Input::QueueMouseButton(0, true, camera->WorldToScreenPoint(start + engine::Vector2{0.4f, 0.0f}));
  RunFrame();
  ASSERT_TRUE(marine->IsDragging());
  EXPECT_EQ(marine->CurrentState(), EUnitState::Moving);
  engine::Input::QueueMouseMove(camera->WorldToScreenPoint({10.0f, start.y}));
  RunFrames(2);
  EXPECT_FLOAT_EQ(marine->transform()->position().x, 3.0f);
  EXPECT_FLOAT_EQ(marine->transform()->position().y, start.y);
  EXPECT_EQ(ui().IsOpened<MarineGuideUI>(), nullptr) << "the first drag closes it";
  EXPECT_TRUE(TutorialConstants::IsMarineFirstDragCompleted());
  engine::Input::QueueMouseButton(0, false, camera->WorldToScreenPoint({10.0f, start.y}));
  RunFrame();
  EXPECT_FALSE(marine->IsDragging());
}

TEST_F(MarineHeroTest, TwoMuzzleFlashesRequestedFiveHundredthsApartLeaveTheSecondOff) {
  MarineController* marine = OwnMarine();
  RunFor(0.2f);
  engine::GameObject* flash = marine->MuzzleEffectObject(EMuzzleEffectType::Basic);
  ASSERT_NE(flash, nullptr);
  EXPECT_FALSE(flash->activeSelf());
  marine->PlayMuzzleEffect({0.0f, 1.0f});
  EXPECT_TRUE(flash->activeSelf());
  RunFrames(3);  // 0.05 s
  marine->PlayMuzzleEffect({0.0f, 1.0f});
  EXPECT_FALSE(flash->activeSelf());
  RunFrames(4);
  marine->PlayMuzzleEffect({0.0f, 1.0f});
  EXPECT_TRUE(flash->activeSelf());
}

// A weapon skin worn in battle takes over what it has and leaves the rest as the gun has it now;
// taking none brings back the Marine's own bullets and flashes.
TEST_F(MarineHeroTest, AWeaponSkinKeepsWhatItLeavesEmptyAndNoneRestoresTheOwnGun) {
  MarineController* marine = OwnMarine();
  const MarineController::Template ownNormal = marine->_normalProjectilePrefab;
  const MarineController::Template ownStimpack = marine->_stimpackProjectilePrefab;
  const MarineController::Template skinNormal = engine::Templates::Find(BattleTemplates::MARINE_PATH);
  const MarineController::Template skinStimpack = engine::Templates::Find(BattleTemplates::VORDAN_PATH);
  ASSERT_TRUE(skinNormal && skinStimpack && ownStimpack);
  ASSERT_NE(skinStimpack, ownStimpack);

  auto cowboy = std::make_shared<SkinDataSO>();
  cowboy->normalProjectilePrefab = skinNormal;
  cowboy->stimpackProjectilePrefab = skinStimpack;
  cowboy->normalMuzzleType = EMuzzleEffectType::Cowboy;
  cowboy->stimpackMuzzleType = EMuzzleEffectType::CowboyStimpack;
  cowboy->weaponSprite = std::make_shared<engine::Sprite>(1, 8, 8);
  cowboy->skinIconIngame = std::make_shared<engine::Sprite>(2, 8, 8);
  auto plain = std::make_shared<SkinDataSO>();  // a normal bullet of its own, nothing else
  plain->normalProjectilePrefab = ownNormal;

  // The template's gun renderer shows the worn skin's in-battle icon.
  engine::SpriteRenderer* gun = marine->_weaponSpriteRenderer.Get();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->sprite(), nullptr) << "the Marine's own gun is drawn in its own sprite";
  marine->ApplyWeaponSkin(cowboy);
  EXPECT_EQ(gun->sprite(), cowboy->skinIconIngame);
  EXPECT_EQ(marine->CurrentWeaponSkin(), cowboy);
  EXPECT_EQ(marine->_stimpackProjectilePrefab, skinStimpack);
  marine->ApplyWeaponSkin(plain);
  EXPECT_EQ(marine->_normalProjectilePrefab, ownNormal);
  EXPECT_EQ(marine->_stimpackProjectilePrefab, skinStimpack);  // kept from the skin before
  EXPECT_EQ(marine->CurrentNormalMuzzleType(), EMuzzleEffectType::Cowboy);
  EXPECT_EQ(marine->CurrentStimpackMuzzleType(), EMuzzleEffectType::CowboyStimpack);

  marine->ApplyWeaponSkin(nullptr);
  EXPECT_EQ(marine->CurrentWeaponSkin(), nullptr);
  EXPECT_EQ(marine->_normalProjectilePrefab, ownNormal);
  EXPECT_EQ(marine->_stimpackProjectilePrefab, ownStimpack);
  EXPECT_EQ(marine->CurrentNormalMuzzleType(), EMuzzleEffectType::Basic);
  EXPECT_EQ(marine->CurrentStimpackMuzzleType(), EMuzzleEffectType::BasicStimpack);
}

// --- bullets ---------------------------------------------------------------------------------

class MarineBulletTest : public MarineTest {
 protected:
  DamageResult Roll(float damage = 5.0f) {
    DamageResult result;
    result.baseDamage = result.finalDamage = damage;
    return result;
  }
  // A side bullet (its damage rolled at creation, so no Marine is needed).
  MarineProjectileController* SideBullet(engine::Vector2 at, engine::Vector2 direction, int32_t penetration,
                                         int32_t reflections = 0, float speed = 10.0f) {
    MarineProjectileController* bullet = Bullet();
    bullet->InitializeAsAuxiliaryWithDamageResult(at, direction, Roll(), speed, penetration, 0.2f, EUnitRaceType::Human,
                                                  reflections);
    return bullet;
  }
};

TEST_F(MarineBulletTest, PenetrationPassesThroughThatManyEnemiesAndEndsAtTheNext) {
  for (int32_t penetration : {0, 2}) {
    std::vector<BaseEnemyController*> column;
    for (int32_t i = 0; i < 4; ++i) column.push_back(Enemy({0.0f, static_cast<float>(i) * 1.5f}, 100.0f));
    MarineProjectileController* bullet = SideBullet({0.0f, -1.5f}, {0.0f, 1.0f}, penetration);
    RunUntil([&] { return !bullet->IsActive; }, 120);
    EXPECT_FALSE(bullet->IsActive);
    EXPECT_EQ(bullet->HitCount, penetration + 1);
    for (size_t i = 0; i < column.size(); ++i) {
      EXPECT_EQ(column[i]->CurrentHealth < 100.0f, static_cast<int32_t>(i) <= penetration) << penetration << " " << i;
      column[i]->ForceStop();
      engine::Object::Destroy(column[i]->gameObject());
    }
    RunFrame();
  }
}

TEST_F(MarineBulletTest, OneEnemyIsHitOncePerBulletHoweverItIsFound) {
  CountingEnemy* enemy = Enemy<CountingEnemy>({0.0f, 1.0f});
  MarineProjectileController* bullet = SideBullet({0.0f, 0.0f}, {0.0f, 1.0f}, 5);
  RunFor(0.5f);
  EXPECT_EQ(enemy->hits, 1);
  EXPECT_EQ(bullet->HitCount, 1);
}

TEST_F(MarineBulletTest, FiveBulletsOfOneVolleyExplodeOnce) {
  MarineController* marine = StartMarine();
  ASSERT_NE(marine, nullptr);
  engine::Ref<CountingEnemy> enemy(Enemy<CountingEnemy>({0.0f, -1.0f}, 1.0e12f));
  marine->ModifyProjectileCount(4);
  marine->EnableExplosionOnHit(100.0f);
  marine->ModifyPenetration(0);
  const int32_t volleys = marine->VolleyCount();
  ASSERT_TRUE(RunUntil([&] { return marine->VolleyCount() > volleys; }, 600));
  ASSERT_TRUE(RunUntil([&] { return LiveBullets().empty(); }, 60));
  ASSERT_TRUE(enemy) << "the enemy fell";
  EXPECT_EQ(enemy->hits, 6);  // five bullets, one explosion
}

// A volley's bullets leave the muzzle side by side, overlapping: the battle's world lists no pair
// of two of them (no bullet acts on another), while each still hits the enemy.
TEST_F(MarineBulletTest, AVolleysBulletsListNoPairWithEachOtherAndEachHitsTheEnemy) {
  MarineController* marine = StartMarine();
  ASSERT_NE(marine, nullptr);
  engine::Ref<CountingEnemy> enemy(Enemy<CountingEnemy>({0.0f, -1.0f}, 1.0e12f));
  marine->ModifyProjectileCount(4);
  marine->ModifyPenetration(0);
  const int32_t volleys = marine->VolleyCount();
  ASSERT_TRUE(RunUntil([&] { return marine->VolleyCount() > volleys; }, 600));
  const engine::PhysicsWorld& world = engine::PhysicsWorld::Default();
  int32_t shotPairs = 0, frames = 0;
  while (!LiveBullets().empty() && frames++ < 60) {
    RunFrame();
    for (const auto* list : {&world.triggerBeginEvents(), &world.triggerStayEvents(), &world.triggerEndEvents()}) {
      for (const engine::PhysicsTriggerEvent& e : *list) {
        const bool shots = e.triggerShape.categories() == physics::PhysicsLayerMapping::Marine &&
                           e.visitorShape.categories() == physics::PhysicsLayerMapping::Marine;
        if (shots) ++shotPairs;
      }
    }
  }
  EXPECT_TRUE(LiveBullets().empty());
  EXPECT_EQ(shotPairs, 0);
  ASSERT_TRUE(enemy);
  EXPECT_EQ(enemy->hits, 5);
}

TEST_F(MarineBulletTest, BouncesOffTheTopWallThenPassesTheBottomUnlessItHasASecondReflection) {
  MarineProjectileController* once = SideBullet({2.0f, 0.0f}, {0.0f, 1.0f}, 0, 1);
  MarineProjectileController* twice = SideBullet({-2.0f, 0.0f}, {0.0f, 1.0f}, 0, 2);
  RunFor(1.2f);
  EXPECT_LT(once->Direction().y, 0.0f);
  EXPECT_LT(twice->Direction().y, 0.0f);
  EXPECT_TRUE(once->HasHitWall());
  RunFor(1.4f);
  EXPECT_EQ(once->Reflections(), 1);
  EXPECT_LT(once->transform()->position().y, -5.19f);  // through the bottom wall
  EXPECT_EQ(twice->Reflections(), 2);
  EXPECT_GT(twice->Direction().y, 0.0f);
  EXPECT_GT(twice->transform()->position().y, -5.19f);
}

TEST_F(MarineBulletTest, TwoWallContactsInOneFrameMakeOneBounce) {
  MarineProjectileController* bullet = SideBullet({3.3f, 6.9f}, {1.0f, 1.0f}, 0, 5, 12.0f);
  RunFrame();
  EXPECT_EQ(bullet->Reflections(), 1);
}

// A bullet is drawn as a glowing slug over the heroes (not only its thin trail), the stimpack's
// larger, both from their picture.
TEST_F(MarineBulletTest, BulletsShowASlugAboveTheHeroesTheStimpacksLarger) {
  float scales[2] = {};
  int32_t i = 0;
  for (const char* path : {BattleTemplates::MARINE_BULLET_PATH, BattleTemplates::MARINE_STIMPACK_BULLET_PATH}) {
    SCOPED_TRACE(path);
    engine::GameObject* bullet = engine::Object::Instantiate(path);
    ASSERT_NE(bullet, nullptr);
    engine::Transform* slug = bullet->transform()->Find("Bullet");
    ASSERT_NE(slug, nullptr);
    auto* look = slug->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    ASSERT_NE(look->sprite(), nullptr) << "the slug has its picture";
    EXPECT_GT(look->sortingOrder(), 10) << "over the heroes' looks";
    scales[i++] = slug->lossyScale().x;
  }
  EXPECT_GT(scales[1], scales[0]);
}

}  // namespace
}  // namespace game::enemytest
