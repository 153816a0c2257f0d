#pragma once
// The short popup after an accepted refinement: the hero power, counting up when it rose, and
// for each stat whose type changed the old type and value beside the new ones, the new value
// counting up and pulsing. It closes by itself a second after its animation (with a fade), and a
// tap ends the animation at once (the timer then starts) or, once finished, closes it at once.
// Opened with [EquipmentRefineResultPayload]; anything else closes it at once.

#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "game/meta/equipment/ui/workshop/EquipmentRefineResultPayload.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class EquipmentRefineResultPopup : public UIBase {
 public:
  engine::Ref<engine::Text> _powerText;
  engine::Ref<engine::Image> _powerIcon;
  engine::Ref<engine::GameObject> _statBlock1Root, _statBlock2Root;
  engine::Ref<engine::Text> _prevStat1TypeText, _prevStat1ValueText, _newStat1TypeText, _newStat1ValueText;
  engine::Ref<engine::Text> _prevStat2TypeText, _prevStat2ValueText, _newStat2TypeText, _newStat2ValueText;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::RectTransform> _mainPanel;
  engine::Ref<engine::CanvasGroup> _mainPanelCanvasGroup;

  float _autoCloseSeconds = 1.0f;
  float _fadeSeconds = 0.2f;
  float _countSeconds = 0.45f;
  engine::Ease _countEase = engine::Ease::OutQuad;
  float _panelSlideDistance = 40.0f;
  float _panelSlideSeconds = 0.25f;
  engine::Ease _panelSlideEase = engine::Ease::OutCubic;
  float _statCountSeconds = 0.35f;
  engine::Color _newStatColor{0.19f, 0.83f, 0.36f, 1.0f};
  float _valuePulseScale = 1.15f;
  float _valuePulseSeconds = 0.18f;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnBackgroundClicked();
  void FinishVisualsImmediately();
  void CloseImmediately();
  void ClosePopup();
  static std::string FormatStat(const std::string& name, EquipmentBonusType type);
  bool AnimationFinished() const { return _animationFinished; }
  bool SkipRequested() const { return _skipRequested; }
  const std::optional<EquipmentRefineResultPayload>& Payload() const { return _payload; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  using StatDelta = EquipmentRefineResultPayload::StatDelta;

  void ApplyPayload();
  void SetStatRow(engine::GameObject* block, engine::Text* prevType, engine::Text* prevValue, engine::Text* newType,
                  engine::Text* newValue, const std::optional<StatDelta>& delta);
  // The intro, the power count and the stat counts; a cancellation of _cts ends it early.
  engine::Task<> PlaySequence();
  void PlayPanelIntro();
  engine::Task<> AnimateStatValues(engine::CancellationToken token);
  engine::Task<> AnimateStatText(engine::Text* text, std::optional<StatDelta> delta, engine::CancellationToken token);
  void StartAutoCloseTimer();
  engine::Task<> AutoCloseAsync(engine::CancellationToken token);
  engine::Task<> FadeOutAndClose(engine::CancellationToken token);
  // Plays the tween as one of the popup's own and waits for its end; true when the token stopped it.
  engine::Task<bool> PlayOwnTween(engine::TweenPtr tween, engine::CancellationToken token);
  void KillTweens(bool complete);
  void Cleanup();

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  std::optional<EquipmentRefineResultPayload> _payload;
  std::vector<engine::TweenPtr> _tweens;
  std::optional<engine::CancellationTokenSource> _cts;
  std::optional<engine::CancellationTokenSource> _autoCloseCts;
  engine::Task<> _sequenceRun;
  engine::Task<> _autoCloseRun;
  bool _animationFinished = false;
  bool _skipRequested = false;
  bool _closing = false;
};

}  // namespace game
