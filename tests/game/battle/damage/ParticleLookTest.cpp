// Every particle system the battle's templates build has a look of its own: short-lived, small
// particles that fade out, never the engine's defaults (five-second particles a unit wide, which
// buried the field under glow discs). A muzzle flash is gone a fraction of a second after a shot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/damage/EffectTemplates.h"
#include "game/battle/minions/MinionTemplates.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/battle/vordan/VordanTemplates.h"
#include "support/EngineFixture.h"

namespace {

using game::BattleTemplates;

// Looks each template up by path, builds it, checks the particle systems found under it against
// the same limits, then destroys it before the next one, so the objects of one template never mix
// with those of another. The limits are upper bounds, so a template may go shorter or smaller
// freely.
TEST(ParticleLook, EveryBattleTemplateSystemHasItsOwnShortLivedFadingLook) {
  support::ScopedEngine engine;
  // All four registrations come before the first lookup, because the paths below are spread over
  // these classes and an unregistered one would stop the test at its ASSERT.
  BattleTemplates::RegisterAll();
  game::VordanTemplates::RegisterAll();
  game::MinionTemplates::RegisterAll();
  game::EffectTemplates::RegisterAll();
  const std::vector<std::string> paths = {
      BattleTemplates::MARINE_PATH, BattleTemplates::VORDAN_PATH, BattleTemplates::ARCHON_CONNECT_PATH,
      BattleTemplates::TURRET_MISSILE_PATH, BattleTemplates::TURRET_BURN_AREA_PATH, BattleTemplates::MARAUDER_SHELL_PATH,
      BattleTemplates::MARAUDER_GIGA_MINE_PATH, BattleTemplates::TEMPLER_STORM_PATH, BattleTemplates::THOR_LIGHTNING_FIELD_PATH,
      BattleTemplates::AIRMAN_WIND_PATH, BattleTemplates::VESSEL_MOVING_VESSEL_PATH, BattleTemplates::CARRIER_PULSE_PATH,
      BattleTemplates::DRFROST_BLIZZARD_PATH, BattleTemplates::DRFROST_DISRUPT_EXPLOSION_PATH,
      game::VordanTemplates::TRAP_PATH, game::MinionTemplates::MEDIC_AREA_PATH, "Effects/Marine/MarineHitEffect"};
  int32_t systems = 0;
  for (const std::string& path : paths) {
    auto found = engine::Templates::Find(path);
    ASSERT_NE(found, nullptr) << path;
    engine::GameObject* object = engine::Object::Instantiate(*found);
    const auto all = object->GetComponentsInChildren<engine::ParticleSystem>(true);
    // Without this check a template that lost its particle systems would pass, since the loop
    // below would have nothing to test.
    EXPECT_FALSE(all.empty()) << path;
    for (const engine::ParticleSystem* ps : all) {
      ++systems;
      const std::string at = path + " " + ps->gameObject()->name();
      EXPECT_LE(ps->main.startLifetime, 1.0f) << at;
      EXPECT_LE(ps->main.startSize, 1.2f) << at;
      // Either source of particles is enough: a steady rate or at least one burst. A system with
      // neither would meet the size and lifetime limits by never showing anything.
      EXPECT_TRUE(ps->emission.rateOverTime > 0.0f || !ps->emission.bursts.empty()) << at;
      // Both halves matter: an end alpha of 0 fades nothing while the module is switched off.
      EXPECT_TRUE(ps->colorOverLifetime.enabled && ps->colorOverLifetime.end.a == 0.0f) << at << ": fades out";
    }
    engine::Object::DestroyImmediate(object);
  }
  // The seventeen paths with one system each would give only 17, so passing needs 21 or more, with
  // some templates holding several systems.
  EXPECT_GT(systems, 20);
}

TEST(ParticleLook, AMarineMuzzleFlashIsGoneSoonAfterItsShot) {
  support::ScopedEngine engine;
  BattleTemplates::RegisterAll();
  engine::GameObject* marine = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::MARINE_PATH));
  engine::Transform* flash = marine->transform()->Find("GunPivot/Muzzle/MuzzleFlash_Basic");
  ASSERT_NE(flash, nullptr);
  auto* ps = flash->gameObject()->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  // The flash object is switched on directly, so the test needs no weapon, target or firing code.
  flash->gameObject()->SetActive(true);
  engine.RunFrames(2);
  EXPECT_GT(ps->particleCount(), 0) << "the shot shows";
  for (const engine::Particle& p : ps->particles()) EXPECT_LE(p.size, 0.25f);
  // The count can reach 0 only if the system has also stopped emitting; a flash that kept looping
  // would still hold young particles after 0.3 s.
  engine.RunFor(0.3f);
  EXPECT_EQ(ps->particleCount(), 0) << "and is gone";
  engine::Object::DestroyImmediate(marine);
}

}  // namespace
