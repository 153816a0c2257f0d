#pragma once
// The UI input module: the component through which the event system takes its pointer input
// each frame (step 1). Without an enabled module the event system processes the queued input
// by itself. A game module may derive from it to filter failures of the processing.

#include "engine/object/Component.h"

namespace engine {

class InputSystemUIInputModule : public Component {
 public:
  // Delivers the pointer input queued since the last frame to the event system.
  virtual void Process();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
