// The counts a relic row gives a hero (the AirMan's extra winds, the Carrier's interceptors, the
// Ninja's shadow clones), read from the table's text as the relic manager reads it: a row of any
// size gives a count a shot can fire, and rows that add up past the int32 range hold there.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Template.h"
#include "engine/util/Json.h"
#include "engine/util/Saturate.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/heroes/airman/AirManController.h"
#include "game/battle/heroes/carrier/CarrierController.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/ninja/NinjaController.h"
#include "game/battle/stage/BattleTemplates.h"

namespace game::enemytest {
namespace {

// Every relic skill at rank 10, with the rows of a RelicSkillData text.
class TableRelics : public IRelicSkillSource {
 public:
  // Reports itself ready from the start, so a hero can ask for its rows as soon as this source is
  // bound.
  bool IsInitialized() const override { return true; }
  std::optional<int32_t> CanUseRelicSkill(ERelicSkillType) const override { return 10; }
  // Both arguments are ignored, so a case's table must hold only rows meant for its hero. Rows of
  // rank 0 and of rank 10 are handed over together, in the table's order.
  std::vector<RelicSkillDataData> GetRelicSkillDataList(ERelicSkillType, int32_t) const override { return rows; }
  std::vector<RelicSkillDataData> rows;
};

using RelicRowCountsTest = MarineTest;

// Each case parses its table, binds it as the relic source, builds the hero from its template,
// applies the rows and reads the count back from the hero's own controller.
TEST_F(RelicRowCountsTest, ARowOfAnySizeGivesAHeroACountAShotCanFire) {
  struct Case {
    const char* name;
    const char* hero;
    const char* table;
    std::function<int32_t(engine::GameObject&)> count;
    int32_t expected;
  };
  // The three heroes expose their counts differently, the Ninja as a field of its card state.
  // These lambdas give them one signature, so a single loop serves every case.
  const auto airman = [](engine::GameObject& o) { return o.GetComponent<AirManController>()->RelicAdditionalProjectiles(); };
  const auto carrier = [](engine::GameObject& o) { return o.GetComponent<CarrierController>()->RelicInterceptorCount(); };
  const auto ninja = [](engine::GameObject& o) { return o.GetComponent<NinjaController>()->CardState().cardShadowCloneCount; };
  // Ordinary rows add up: 2.0 and 1.0 give the AirMan 3. A single 3e9 is already past the int32
  // maximum of 2147483647, and two of them sum to 6e9, yet the expected count is still
  // engine::MAX_LOOP_COUNT. The Carrier's rows carry their value in arg2 at rank 0 and in arg1 at
  // rank 10.
  const std::vector<Case> cases = {
      {"AirMan, ordinary", BattleTemplates::AIRMAN_PATH,
       R"({"datas":[{"id":1100,"skillType":11,"rank":0,"arg1":2.0},{"id":1101,"skillType":11,"rank":10,"arg1":1.0}]})", airman, 3},
      {"AirMan, a billion", BattleTemplates::AIRMAN_PATH,
       R"({"datas":[{"id":1100,"skillType":11,"rank":0,"arg1":1000000000.0}]})", airman, engine::MAX_LOOP_COUNT},
      {"AirMan, two rows past the int range", BattleTemplates::AIRMAN_PATH,
       R"({"datas":[{"id":1100,"skillType":11,"rank":0,"arg1":3e9},{"id":1101,"skillType":11,"rank":10,"arg1":3e9}]})", airman,
       engine::MAX_LOOP_COUNT},
      {"Carrier, a billion", BattleTemplates::CARRIER_PATH,
       R"({"datas":[{"id":1200,"skillType":14,"rank":0,"arg2":1000000000.0}]})", carrier, engine::MAX_LOOP_COUNT},
      {"Carrier, two rows past the int range", BattleTemplates::CARRIER_PATH,
       R"({"datas":[{"id":1200,"skillType":14,"rank":0,"arg2":3e9},{"id":1201,"skillType":14,"rank":10,"arg1":3e9}]})", carrier,
       engine::MAX_LOOP_COUNT},
      {"Ninja, ordinary", BattleTemplates::NINJA_PATH, R"({"datas":[{"id":1300,"skillType":12,"rank":0,"arg1":2.0}]})", ninja, 2},
      {"Ninja, two rows past the int range", BattleTemplates::NINJA_PATH,
       R"({"datas":[{"id":1300,"skillType":12,"rank":0,"arg1":3e9},{"id":1301,"skillType":12,"rank":0,"arg1":3e9}]})", ninja,
       engine::MAX_LOOP_COUNT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = engine::json::TryReadDatas<RelicSkillDataData>(c.table);
    // A failed parse ends the whole test here, before anything is bound or instantiated, so there
    // is nothing to undo.
    ASSERT_TRUE(rows.has_value());
    TableRelics relics;
    relics.rows = *rows;
    pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(c.hero));
    // Called by hand because the hero is only instantiated, without the asynchronous set-up; the
    // source must be bound by now.
    object->GetComponent<UnitController>()->InitializeRelicSkills();
    // A mismatch does not stop the pass, so the hero is still destroyed and the source unbound
    // before the next case.
    EXPECT_EQ(c.count(*object), c.expected);
    engine::Object::DestroyImmediate(object);
    // relics lives for one pass of the loop, so its binding has to go before the pass ends.
    pellum::MainInstaller::Clean<IRelicSkillSource>();
  }
}

}  // namespace
}  // namespace game::enemytest
