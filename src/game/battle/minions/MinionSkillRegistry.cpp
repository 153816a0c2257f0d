/*
 * Hands out new skill objects by type from one shared map of factories. CreateSkill fills the map
 * on first use through Initialize, where the two basic skills are entered directly and the
 * dedicated ones through their own Register functions. ResetStatics drops the entries and the flag
 * together, so the next CreateSkill fills the map afresh.
 */
#include "game/battle/minions/MinionSkillRegistry.h"

#include "game/battle/minions/BasicAreaSkill.h"
#include "game/battle/minions/BasicProjectileSkill.h"
#include "game/battle/minions/skills/BattlecruiserMissileSkill.h"
#include "game/battle/minions/skills/DarkPriestTrapSkill.h"
#include "game/battle/minions/skills/GhostSniperSkill.h"
#include "game/battle/minions/skills/GluttonySkill.h"
#include "game/battle/minions/skills/MedicHeroBuffSkill.h"
#include "game/battle/minions/skills/OskelSpearSkill.h"
#include "game/battle/minions/skills/PongPongProjectileSkill.h"
#include "game/battle/minions/skills/SCVRepairSkill.h"
#include "game/battle/minions/skills/SandstormConeSkill.h"
#include "game/battle/minions/skills/TurtleProjectileSkill.h"
#include "game/battle/minions/skills/ZealotProjectileSkill.h"

namespace game {

MinionSkillRegistry::Table& MinionSkillRegistry::State() {
  // Built on the first call, so a registration made during static start-up still finds a
  // constructed table.
  static Table table;
  return table;
}

void MinionSkillRegistry::ResetStatics() { State() = Table{}; }

void MinionSkillRegistry::Initialize() {
  Table& table = State();
  // A second call changes nothing, so a factory registered after the first Initialize is not
  // overwritten by the built-in ones.
  if (table.initialized) return;
  table.factories[EMinionSkillType::BasicProjectile] = [] { return std::make_unique<BasicProjectileSkill>(); };
  table.factories[EMinionSkillType::BasicArea] = [] { return std::make_unique<BasicAreaSkill>(); };
  // Each dedicated skill adds its own entry from its file.
  BattlecruiserMissileSkill::Register();
  SandstormConeSkill::Register();
  SCVRepairSkill::Register();
  GluttonySkill::Register();
  PongPongProjectileSkill::Register();
  MedicHeroBuffSkill::Register();
  GhostSniperSkill::Register();
  OskelSpearSkill::Register();
  TurtleProjectileSkill::Register();
  ZealotProjectileSkill::Register();
  DarkPriestTrapSkill::Register();
  table.initialized = true;
}

void MinionSkillRegistry::Register(EMinionSkillType skillType, Factory factory) {
  State().factories[skillType] = std::move(factory);
}

std::unique_ptr<IMinionSkill> MinionSkillRegistry::CreateSkill(EMinionSkillType skillType) {
  if (!State().initialized) Initialize();
  auto it = State().factories.find(skillType);
  // The lookup uses find because operator[] would add an empty entry for an unknown type. An empty
  // factory also gives null, since calling an empty std::function throws.
  if (it == State().factories.end() || !it->second) return nullptr;
  return it->second();
}

}  // namespace game
