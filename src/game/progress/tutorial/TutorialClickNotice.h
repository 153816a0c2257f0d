#pragma once
// Tells the tutorial that the player used a highlighted control: while the tutorial runs and
// stands in the given block, publishes TutorialNavigationCompleteEvent with the target, the
// touched object, the reason "사용자 클릭", logic executed and the result "성공". Nothing happens
// without the tutorial manager or the message broker. Main thread only.

#include <cstdint>

#include "game/progress/tutorial/ETutorialTarget.h"

namespace engine {
class GameObject;
}

namespace game {

struct TutorialClickNotice {
  // True when the notice was published.
  static bool PublishInBlock(int32_t block, ETutorialTarget target, engine::GameObject* clicked);
};

}  // namespace game
