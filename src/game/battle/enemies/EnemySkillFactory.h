#pragma once
// Makes the skill object of a skill code: a registry by code that each skill class joins from its
// own source file (REGISTER_ENEMY_SKILL(ShieldGuard) registers ShieldGuardSkill for code 1). A
// code without a class gives none, so the enemy fights without its special skill and the enemy
// base answers the neutral values. Every code from 1 to 38 has its class; should one lose its
// registration, its code is logged once per runtime. None (0), StellaAttack (39, run by its boss)
// and unknown values give none without a log. Main thread only.

#include <functional>
#include <memory>

#include "game/battle/enemy_skills/EEnemySkillType.h"
#include "game/battle/enemies/IEnemySkill.h"

namespace game {

class EnemySkillFactory {
 public:
  using Creator = std::function<std::unique_ptr<IEnemySkill>()>;

  // A new skill object of the code's class with its field defaults, or none.
  static std::unique_ptr<IEnemySkill> Create(EEnemySkillType skillType);
  // Joins (or replaces) the class of a code; answers true so it can seed a static.
  static bool Register(EEnemySkillType skillType, Creator creator);
  static bool IsRegistered(EEnemySkillType skillType);
};

#define REGISTER_ENEMY_SKILL(Code)                                                                       \
  [[maybe_unused]] static const bool kEnemySkill_##Code = ::game::EnemySkillFactory::Register(          \
      ::game::EEnemySkillType::Code, []() -> std::unique_ptr<::game::IEnemySkill> {                     \
        return std::make_unique<Code##Skill>();                                                          \
      })

}  // namespace game
