#pragma once
// Small helpers the curtain-call screens share: a wait's length in milliseconds, and showing,
// hiding or writing an element that may be missing.

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/kit/EventCountdown.h"
#include "game/server/time/ServerTimeManager.h"

namespace game::ccui {

inline int32_t Ms(float seconds) { return static_cast<int32_t>(std::max(0.0f, seconds) * 1000.0f + 0.5f); }

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Shows or hides the object of a component that may be missing.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->gameObject()->SetActive(shown);
}

inline void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// The time left in a season as the countdown text: empty without a season, without an end time
// or once it has ended. Now is the server's unscaled clock (the device's UTC clock without one).
inline std::string SeasonRemainingText(const EventScheduleSO* schedule) {
  if (schedule == nullptr || schedule->endTimestamp < 1) return {};
  const int64_t remaining = EventCountdown::SecondsUntil(schedule->endTimestamp);
  if (remaining <= 0) return {};
  return EventCountdown::Format(engine::TimeSpan::FromSeconds(static_cast<double>(remaining)));
}

}  // namespace game::ccui
