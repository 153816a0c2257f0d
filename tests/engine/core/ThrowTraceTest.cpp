#include "engine/core/ThrowTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

struct DerivedFailure : std::logic_error {
  DerivedFailure() : std::logic_error("derived") {}
};

volatile int unwound = 0;

// One frame a level: the work after the call keeps it from becoming a jump.
[[gnu::noinline]] void ThrowFrom(int depth) {
  if (depth > 0) {
    ThrowFrom(depth - 1);
    unwound = unwound + 1;
    return;
  }
  throw std::runtime_error("deep");
}

size_t Lines(const std::string& text) { return text.empty() ? 0 : 1 + std::count(text.begin(), text.end(), '\n'); }

TEST(ThrowTraceTest, AnExceptionCaughtByReferenceTellsTheStackOfItsThrow) {
  std::string shallow;
  std::string deep;
  try {
    ThrowFrom(0);
  } catch (const std::exception& e) {
    shallow = engine::StackTraceOf(e);
  }
  try {
    ThrowFrom(6);
  } catch (const std::exception& e) {
    deep = engine::StackTraceOf(e);
  }
  ASSERT_FALSE(shallow.empty());
  EXPECT_EQ(Lines(deep), Lines(shallow) + 6) << deep;  // one line a frame

  // Held as a base part of a derived exception, and after a rethrow through an exception pointer.
  std::exception_ptr stored;
  try {
    throw DerivedFailure();
  } catch (const std::exception& e) {
    EXPECT_FALSE(engine::StackTraceOf(e).empty());
    stored = std::current_exception();
  }
  try {
    std::rethrow_exception(stored);
  } catch (const std::logic_error& e) {
    EXPECT_FALSE(engine::StackTraceOf(e).empty());
  }
}

TEST(ThrowTraceTest, AnExceptionNeverThrownHasNoStack) {
  const std::runtime_error made("made, not thrown");
  EXPECT_EQ(engine::StackTraceOf(made), "");
}

}  // namespace
