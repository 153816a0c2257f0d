/*
 * Reads the stored quality number at start-up: 0 or below becomes Low, 1 Medium and anything
 * higher High.
 */
#include "game/battle/EffectManager.h"

#include "engine/platform/Prefs.h"

namespace game {

engine::Task<> EffectManager::InitializeAsync() {
  const int32_t stored = engine::Prefs::Default().GetInt(EFFECT_QUALITY_KEY, 2);
  _effectQuality = stored <= 0 ? EEffectQuality::Low : stored == 1 ? EEffectQuality::Medium : EEffectQuality::High;
  co_await BaseManager::InitializeAsync();
}

}  // namespace game
