#pragma once
// The built-in settings of every navigation target: the control's path below the lobby screen
// (for the default lookup) with name fragments to try after it, the finger's travel distance
// handed to the measurement, and whether a tap leaves the control unclicked and runs only the
// target's own action. One row for each target 1 to 25; none for None.

#include <map>
#include <string>
#include <vector>

#include "game/progress/tutorial/ETutorialTarget.h"

namespace game {

struct TutorialTargetConfig {
  ETutorialTarget target = ETutorialTarget::None;
  std::string buttonPath;
  std::vector<std::string> alternativePaths;
  float animationDistance = 30.0f;
  bool requiresSpecialHandling = false;
};

class TutorialNavigationConfig {
 public:
  // The target's row, or null.
  static const TutorialTargetConfig* GetConfig(ETutorialTarget target);

 private:
  static const std::map<ETutorialTarget, TutorialTargetConfig>& Table();
};

}  // namespace game
