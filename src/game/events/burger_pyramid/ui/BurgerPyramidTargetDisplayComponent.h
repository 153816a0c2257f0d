#pragma once
// The pyramid's target prize on the field and in the event tab: the shared target display, whose
// tap claims the target while it waits for its claim (the manager grants it, through the skin
// choice for a skin box) and otherwise opens the shown target's details. Its claimed effect marks
// a target that is won or settled; the highlight effect is there for the layout's use.

#include "engine/object/Ref.h"
#include "game/events/kit/ui/TargetDisplayComponent.h"

namespace game {

class BurgerPyramidManager;

class BurgerPyramidTargetDisplayComponent : public TargetDisplayComponent {
 public:
  engine::Ref<engine::GameObject> _claimedEffect;
  engine::Ref<engine::GameObject> _highlightEffect;

  void Initialize(BurgerPyramidManager* manager) { _manager = manager; }
  void OnDisplayClicked() override;
  void PlayClaimedEffect();
  void StopClaimedEffect();
  void PlayHighlightEffect();
  void StopHighlightEffect();
  bool IsClaimedEffectShown() const;

 private:
  BurgerPyramidManager* _manager = nullptr;
};

}  // namespace game
