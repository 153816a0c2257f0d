#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/time/Clock.h"
#include "engine/ui/RuntimeLocal.h"

namespace engine {
namespace {

// Counts the instances made, attached and destroyed.
struct Counted {
  static inline int made = 0, attached = 0, destroyed = 0;
  int serial = ++made;
  ~Counted() { ++destroyed; }
  void Attach(Engine&) { ++attached; }
};

// One instance per runtime, made and attached on first use, answered again while the runtime
// lives, destroyed with it; a runtime made after it (at the same address or not) gets its own;
// with no runtime one process-wide instance answers.
TEST(RuntimeLocalTest, EachRuntimeGetsItsOwnInstanceThatDiesWithIt) {
  Counted::made = Counted::attached = Counted::destroyed = 0;
  int first = 0;
  {
    Engine engine(std::make_unique<ManualClock>());
    Counted& a = RuntimeLocal<Counted>::Get();
    EXPECT_EQ(&RuntimeLocal<Counted>::Get(), &a);
    engine.RunFrames(2);
    EXPECT_EQ(&RuntimeLocal<Counted>::Get(), &a);
    first = a.serial;
    EXPECT_EQ(Counted::attached, 1);
  }
  EXPECT_EQ(Counted::destroyed, 1);
  for (int round = 0; round < 3; ++round) {
    Engine engine(std::make_unique<ManualClock>());
    Counted& b = RuntimeLocal<Counted>::Get();
    EXPECT_NE(b.serial, first);
    EXPECT_EQ(&RuntimeLocal<Counted>::Get(), &b);
    first = b.serial;
  }
  EXPECT_EQ(Counted::made, 4);
  EXPECT_EQ(Counted::attached, 4);
  EXPECT_EQ(Counted::destroyed, 4);
  Counted& fallback = RuntimeLocal<Counted>::Get();
  EXPECT_EQ(&RuntimeLocal<Counted>::Get(), &fallback);
  EXPECT_EQ(Counted::attached, 4);  // the process-wide one joins no runtime
}

}  // namespace
}  // namespace engine
