#pragma once
// Equipment packages of the shipped table on the manual clock (from `start`, plus an absence of
// `hoursAway`), sold on every platform with every stage unlocked; the first window opens once the
// test says the activation stage was reached.

#include "engine/time/Clock.h"
#include "engine/util/DateTime.h"
#include "game/meta/packages/EquipmentPackageManager.h"

namespace test_meta {

class ClockedEquipmentPackages final : public game::EquipmentPackageManager {
 public:
  engine::DateTime start{2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc};
  double hoursAway = 0.0;
  bool reached = false;
  bool IsPlatformAllowed() const override { return true; }

 protected:
  engine::DateTime Now() const override {
    return start.AddSeconds(engine::Time::unscaledTimeAsDouble() + hoursAway * 3600.0);
  }
  bool IsStageUnlocked(int32_t) const override { return true; }
  bool HasReachedFirstActivationStage() const override { return reached; }
};

}  // namespace test_meta
