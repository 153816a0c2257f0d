#pragma once
// Blocking the main thread inside a frame, as a sleep there does: the frame stalls for the
// time given and no task, tween or update runs meanwhile. With the real clock the thread
// sleeps (the next frame's delta carries the stall); with a manual clock (tests, headless runs)
// nothing waits on the wall: only real time since start-up moves on by the stall. Without a
// running engine it does nothing.

#include <cstdint>

namespace engine {

struct MainThreadStall {
  static void Sleep(int32_t milliseconds);
};

}  // namespace engine
