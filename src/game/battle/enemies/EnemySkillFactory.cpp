/*
 * Keeps a map from skill code to creator function: Register fills it, and Create calls the found
 * creator or reports the missing code and returns null.
 */
#include "game/battle/enemies/EnemySkillFactory.h"

#include <map>
#include <set>
#include <string>

#include "engine/ui/RuntimeLocal.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

// A function-local static, so the map exists before the first registration, whichever source
// file's static initialiser runs first.
std::map<EEnemySkillType, EnemySkillFactory::Creator>& Creators() {
  static std::map<EEnemySkillType, EnemySkillFactory::Creator> creators;
  return creators;
}

// The codes already reported as missing in this runtime.
struct MissingSkillLog {
  std::set<EEnemySkillType> logged;
  void Attach(engine::Engine&) {}
};

constexpr int32_t FIRST_CLASS_CODE = 1;
constexpr int32_t LAST_CLASS_CODE = 38;

}  // namespace

std::unique_ptr<IEnemySkill> EnemySkillFactory::Create(EEnemySkillType skillType) {
  auto found = Creators().find(skillType);
  if (found != Creators().end() && found->second) return found->second();
  const auto code = static_cast<int32_t>(skillType);
  // insert().second is true only for a code not yet in the set, so repeated requests stay quiet; 0
  // and 39 already fail the range test.
  if (code >= FIRST_CLASS_CODE && code <= LAST_CLASS_CODE &&
      engine::RuntimeLocal<MissingSkillLog>::Get().logged.insert(skillType).second) {
    RLog::LogError("[EnemySkillFactory] 이 빌드에 없는 스킬입니다: " + engine::EnumToString(skillType) + " (" +
                     std::to_string(code) + ")");
  }
  return nullptr;
}

bool EnemySkillFactory::Register(EEnemySkillType skillType, Creator creator) {
  Creators()[skillType] = std::move(creator);
  return true;
}

bool EnemySkillFactory::IsRegistered(EEnemySkillType skillType) { return Creators().count(skillType) > 0; }

}  // namespace game
