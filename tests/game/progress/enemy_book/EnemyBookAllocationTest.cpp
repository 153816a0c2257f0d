// The enemy book's per-spawn and per-hit calls cost no heap allocation for a kind already
// discovered (counted with the test executable's counting allocator).

#include "game/progress/enemy_book/EnemyBookFixture.h"
#include "support/CountingAllocator.h"  // this executable's one counting allocator

namespace test_progress {
namespace {

TEST_F(EnemyBookTest, KnownKindsSpawnAndTakeHitsWithoutAllocating) {
  Page(11001, 1, 1);
  Page(11101, 2, 1);
  auto& book = Book();
  book.RegisterEnemyOnSpawn(11001, game::EEnemyType::Normal);
  book.RegisterEnemyOnSpawn(11101, game::EEnemyType::Elite);
  Kill(book, 11001, 25);

  float total = 0.0f;
  support::AllocationCount count;
  for (int32_t i = 0; i < 1000; ++i) {
    book.RegisterEnemyOnSpawn(i % 2 == 0 ? 11001 : 11101, game::EEnemyType::Normal);
    total += book.GetDamageBonus(11001) + book.GetDamageBonus(11101) + book.GetDamageBonus(424242);
  }
  EXPECT_EQ(count.Stop(), 0);
  EXPECT_FLOAT_EQ(total, 1000 * 3.0f);  // level 2 of 11001; 11101 and the unknown id give 0
}

}  // namespace
}  // namespace test_progress
