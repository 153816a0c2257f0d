/*
 * Stalls the calling thread, or moves a manual clock's real time on instead, after ignoring
 * non-positive times and calls without an engine.
 */
#include "engine/time/MainThreadStall.h"

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/time/Clock.h"

namespace engine {

void MainThreadStall::Sleep(int32_t milliseconds) {
  if (milliseconds <= 0) return;
  Engine* engine = Engine::Current();
  if (engine == nullptr) return;
  if (ManualClock* manual = engine->GetManualClock()) {
    // 250 ms adds 0.25 s.
    manual->AdvanceRealtime(static_cast<double>(milliseconds) / 1000.0);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace engine
