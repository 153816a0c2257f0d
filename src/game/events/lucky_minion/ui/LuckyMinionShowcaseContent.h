#pragma once
// The figure of the lucky-minion event's target minion, placed in the event's screens: set once,
// when the component first starts; later changes of the target are not followed. Without the
// event's manager, without a preview, or for a target id of 0 or less it shows nothing.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/battle/minions/ui/MinionPreview.h"

namespace game {

class LuckyMinionShowcaseContent : public engine::Component {
 public:
  engine::Ref<MinionPreview> _minionPreview;

  void PreviewUISetting();

 protected:
  void Start() override { PreviewUISetting(); }
};

}  // namespace game
