/*
 * Keeps one process-wide step length in seconds; a rejected value, NaN included because it fails
 * the comparison, leaves the previous one in place.
 */
#include "engine/time/FixedStep.h"

namespace engine {

namespace {
float g_fixedStepSeconds = FixedStep::DEFAULT_FIXED_DELTA_TIME;
}  // namespace

float FixedStep::fixedDeltaTime() { return g_fixedStepSeconds; }

void FixedStep::SetFixedDeltaTime(float seconds) {
  if (seconds > 0.0f) g_fixedStepSeconds = seconds;
}

void FixedStep::ResetForTests() { g_fixedStepSeconds = DEFAULT_FIXED_DELTA_TIME; }

}  // namespace engine
