#pragma once
// The enemy book over a catalogue written into the test's asset folder, one page per call of
// Page() before Book() starts the manager.

#include <string>

#include "engine/util/Json.h"
#include "game/progress/enemy_book/EnemyBookManager.h"
#include "game/progress/ProgressFixture.h"

namespace test_progress {

class EnemyBookTest : public ProgressTest {
 protected:
  // A catalogue page: type and race as numbers, the boosts 1.5, 3, 4.5, 6 and 7.5 percent.
  void Page(int32_t id, int32_t type, int32_t race, int32_t killsPerLevel = 10, int32_t currency = 1,
            int32_t amount = 20) {
    engine::json::Json page = {{"enemyID", id},
                               {"enemyName", "enemy_name_" + std::to_string(id)},
                               {"enemyDescription", "enemy_desc_" + std::to_string(id)},
                               {"enemyType", type},
                               {"typeName", race},
                               {"unitType", {0, 2}},
                               {"killsPerLevel", killsPerLevel},
                               {"currencyType", currency},
                               {"amount", amount}};
    for (int32_t level = 1; level <= 5; ++level) page["damageBoostLevel" + std::to_string(level)] = 1.5 * level;
    assets.Write("ScriptableObjects/EnemyBookData/" + std::to_string(id) + ".json", page.dump());
  }
  game::EnemyBookManager& Book() {
    Resources();
    game::EnemyBookManager& book = Give<game::EnemyBookManager>();
    Start(book);
    return book;
  }
  void Kill(game::EnemyBookManager& book, int32_t id, int32_t times) {
    for (int32_t i = 0; i < times; ++i) book.RecordEnemyKill(id);
  }
};

}  // namespace test_progress
