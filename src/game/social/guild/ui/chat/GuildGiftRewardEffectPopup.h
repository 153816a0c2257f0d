#pragma once
// The box-opening effect played before claimed gift rewards are shown. ShowAndWaitAsync opens it
// for a grade and resumes when the opening animation (started by the trigger "Open") raises its
// final event OnEffectFinished, or when the popup is closed any other way; the event
// OnGradeVfxActivate switches on the grade's effect objects midway. Showing it again while open
// completes the earlier waiter before the new opening starts, so no caller is left waiting.
// The relay sits on the animated object and forwards the two events to the popup.

#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/Graphic.h"
#include "game/meta/relics/ERelicGrade.h"
#include "game/ui/core/UIBase.h"

namespace game {

struct GradeEntry;

class GuildGiftRewardEffectPopup : public UIBase {
 public:
  static constexpr const char* OpenTrigger = "Open";
  static int32_t OpenTriggerHash();

  struct GradeVfxEntry {
    ERelicGrade grade = ERelicGrade::Epic;
    engine::Ref<engine::GameObject> vfxRoot;
  };

  engine::Ref<engine::Image> _boxTopImage;
  engine::Ref<engine::Image> _boxBottomImage;
  engine::Ref<engine::Image> _lockImage;
  std::vector<GradeVfxEntry> _gradeVfx;
  engine::Ref<engine::Animator> _effectAnimator;

  static engine::Task<> ShowAndWaitAsync(int32_t grade);
  engine::Task<> AwaitFinishAsync() const;
  void OnGradeVfxActivate();
  void OnEffectFinished();
  void ApplyVfx(ERelicGrade grade);
  ERelicGrade CurrentGrade() const { return _currentGrade; }
  static ERelicGrade ParseGrade(const UIParams& param);

 protected:
  void Opened(const UIParams& param) override;
  void OnShowWhileOpen(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override { CompleteFinished(); }

 private:
  void Bind(ERelicGrade grade);
  void ApplySprites(ERelicGrade grade);
  void DeactivateAllVfx();
  void CompleteFinished();

  std::optional<engine::TaskCompletionSource<>> _finishedSource;
  ERelicGrade _currentGrade = ERelicGrade::Epic;
};

class GuildGiftRewardEffectAnimRelay : public engine::Component, public engine::AnimationEventReceiver {
 public:
  engine::Ref<GuildGiftRewardEffectPopup> _popup;

  void OnGradeVfxActivate();
  void OnEffectFinished();

 protected:
  void Awake() override;
};

}  // namespace game
