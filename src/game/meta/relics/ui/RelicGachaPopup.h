#pragma once
// The draw animation of the relic gacha, for the results of one draw: the start effect of the
// best grade drawn, its reveal effect at the animation's reveal key frame (OnGradeReveal), then at
// its end (OnAnimationComplete) the common reward popup with the amounts summed per currency.
// The currencies were credited by the draw; these popups only show them. Shown with one
// parameter, the list of RelicGachaResult; a missing or empty list hides it at once. Closing
// drops a pending animation wait without showing the reward popup.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tween/Sequence.h"
#include "game/data/meta/RelicGachaRecords.h"
#include "game/meta/relics/ERelicGrade.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class GameObject;
}

namespace game {

class RelicGachaPopup : public UIBase {
 public:
  engine::Ref<engine::GameObject> _rareStartEffect, _epicStartEffect, _legendaryStartEffect, _mythicStartEffect;
  engine::Ref<engine::GameObject> _rareRevealEffect, _epicRevealEffect, _legendaryRevealEffect, _mythicRevealEffect;
  // The key frames of the popup's animation (seconds from its start).
  float _revealSeconds = 0.8f;
  float _animationSeconds = 1.6f;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  // Called by the animation at its key frames.
  void OnGradeReveal();
  void OnAnimationComplete();
  void DeactivateAllVFX();

  std::optional<ERelicGrade> HighestGrade() const { return _highestGrade; }
  engine::GameObject* StartEffect(ERelicGrade grade) const;
  engine::GameObject* RevealEffect(ERelicGrade grade) const;

 protected:
  void OnDestroy() override;

 private:
  engine::Task<> WaitForAnimationAsync();
  void PlayAnimation();
  void StopAnimation();

  std::vector<RelicGachaResult> _results;
  std::optional<ERelicGrade> _highestGrade;
  std::optional<engine::TaskCompletionSource<>> _animationDone;
  engine::SequencePtr _animation;
};

}  // namespace game
