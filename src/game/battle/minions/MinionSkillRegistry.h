#pragma once
// The process-wide table from a skill type to the factory of its skill class. A type without a
// class (BasicMelee among them) gives no skill, and the minion fights with its controller's own
// timed attack. A second registration of a type replaces the first. The skill classes of this
// build register in Initialize; ResetStatics empties the table at start-up.

#include <functional>
#include <map>
#include <memory>

#include "game/battle/minions/EMinionSkillType.h"
#include "game/battle/minions/IMinionSkill.h"

namespace game {

class MinionSkillRegistry {
 public:
  using Factory = std::function<std::unique_ptr<IMinionSkill>()>;

  static void ResetStatics();
  static void Initialize();
  static void Register(EMinionSkillType skillType, Factory factory);
  // A new skill of the type, or none.
  static std::unique_ptr<IMinionSkill> CreateSkill(EMinionSkillType skillType);
  static bool IsInitialized() { return State().initialized; }

 private:
  struct Table {
    std::map<EMinionSkillType, Factory> factories;
    bool initialized = false;
  };
  static Table& State();
};

}  // namespace game
