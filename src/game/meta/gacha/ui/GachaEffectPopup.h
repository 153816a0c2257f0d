#pragma once
// The full-screen reveal of a chip draw. The gacha screen opens it with the gacha type as soon as
// a draw starts; it fades the music out and waits. When the drawn chips arrive (Initialize) it
// reveals the best of them by climbing the chip rarities, one step per tap (the Rare gacha jumps
// in one tap), then plays a zoom finish in slow motion and opens the result popup over itself.
// The skip button ends a reveal at once. The slow motion (time scale and fixed step) is always
// undone: when the finish ends, on a skip, on cancellation, and when the screen is hidden or
// destroyed; the music is given back the same way.
//
// States: waiting (no chips; taps ignored) -> revealing -> finishing -> result shown
// (IsInitialized false), then closed or reset for a draw again (ResetGachaEffect).
//
// ShowGachaEffect is the older, frame-driven presentation of one chip: a canvas fade-in, then
// every rarity from Common up to the chip's, one timed step each, a short zoom and the result
// popup, with the completion action at the end. It has no tap steps and no slow motion; its skip
// (OnSkipButtonClicked) only raises isSkipped, which the sequence notices at its next frame.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tween/Tween.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/meta/gacha/EGachaType.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class UIManager;

class GachaEffectPopup : public UIBase {
 public:
  using ChipList = std::vector<std::shared_ptr<Chip>>;
  enum class Decision { Advance = 0, Skip = 1 };

  static constexpr const char* SFX_START = "gacha_start";
  static constexpr const char* SFX_LOOP = "gacha_loop";
  static constexpr const char* SFX_FINISH = "gacha_finish";

  // Step and finish effect elements per rarity.
  engine::Ref<engine::GameObject> commonVFX, uncommonVFX, rareVFX, epicVFX, legendaryVFX, mythicVFX, transcendVFX;
  engine::Ref<engine::GameObject> commonFinishVFX, uncommonFinishVFX, rareFinishVFX, epicFinishVFX, legendaryFinishVFX,
      mythicFinishVFX, transcendFinishVFX;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Button> _skipButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _tapCatcherButton;
  engine::Ref<engine::GameObject> _guideText;
  engine::Ref<engine::GameObject> _buttomTab;
  engine::Ref<engine::RectTransform> _zoomTarget;

  // Tuning (the layout may set others).
  float startHoldDuration = 0.3f;
  float stepHoldDuration = 0.25f;
  float finalExtraHold = 0.6f;
  float finishHoldDuration = 0.3f;
  float zoomScale = 1.2f;
  float zoomInDuration = 0.35f;
  float zoomOutDuration = 0.45f;
  bool zoomIgnoreTimeScale = false;
  float slowMotionScale = 0.2f;
  bool slowMotionOnlyFinish = true;
  float bgmFadeDuration = 0.6f;
  bool disableGachaLoopSfx = false;
  float fadeInDuration = 0.3f;
  float effectDuration = 5.0f;
  float upgradeHoldDuration = 0.3f;
  float fadeOutDuration = 0.3f;

  std::function<void()> onEffectComplete;
  // Raised by OnSkipButtonClicked for the frame-driven sequence; cleared when one starts.
  bool isSkipped = false;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void Initialize(const ChipList& chips);
  void InitializeFailed();
  void ResetGachaEffect();
  void Advance();
  void Skip();
  void OnCloseButtonCliked();
  void ShowGachaEffect(std::shared_ptr<Chip> chip, std::function<void()> onComplete);
  void OnSkipButtonClicked();
  bool GachaEffectRunning() const { return _gachaEffectCts.has_value(); }

  bool IsInitialized() const { return _isInitialized; }
  int32_t CurrentIndex() const { return _currentIndex; }
  int32_t TargetIndex() const { return _targetIndex; }
  bool SlowMotionActive() const { return _slowActive; }
  bool MusicTakenOver() const { return _audioTakenOver; }
  // The step effect element of a rarity (none for a value outside the list).
  engine::GameObject* StepVFX(EChipRarityType rarity) const;
  engine::GameObject* FinishVFX(EChipRarityType rarity) const;
  // The sound of a rarity's step effect (empty for Common).
  static const char* StepSound(EChipRarityType rarity);
  static int32_t StartIndex(EGachaType type) { return type == EGachaType::Epic ? 1 : 0; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void StartReveal(std::shared_ptr<Chip> chip, std::function<void()> onComplete);
  engine::Task<> RunRevealAsync(std::function<void()> onComplete, engine::CancellationToken token);
  engine::Task<> FlowAsync(engine::CancellationToken token);
  engine::Task<> FinishAsync(engine::CancellationToken token);
  engine::Task<> StepAsync(int32_t index, bool firstStart, engine::CancellationToken token);
  engine::Task<Decision> WaitForTapAsync(engine::CancellationToken token);
  engine::Task<> BreakableHoldAsync(float seconds, engine::CancellationToken token);
  engine::Task<> ZoomAsync(float scale, float duration, bool in);
  engine::TweenPtr StartZoom(float scale, float duration, bool in);
  engine::Task<> GachaEffectAsync(EChipRarityType target, int32_t endIndex, std::function<void()> onComplete,
                                  engine::CancellationToken token);
  engine::Task<> FadeInCanvasAsync(float seconds, engine::CancellationToken token);
  engine::Task<bool> SkippableHoldAsync(float seconds, engine::CancellationToken token);
  engine::Task<bool> SkippableZoomAsync(float scale, float duration, bool in, engine::CancellationToken token);
  void StopGachaEffect();
  void PassResultToPopup();
  void ActivateStepEffect(EChipRarityType rarity);
  void ShowOnlyStep(EChipRarityType rarity);
  void HideAllEffects();
  void SetTapInteractable(bool interactable);
  void BindRevealButtons();
  void ShowResultPopup();
  void BeginSlowMotion();
  void EndSlowMotion();
  void TakeOverMusic();
  void RestoreMusic();
  void StopZoom();
  void CancelReveal();
  void SetFinished(bool finished);
  void SetBottomTab(bool visible);
  EChipRarityType RarityAt(int32_t index) const;

  EGachaType _currentGachaType = EGachaType::Rare;
  ChipList _chips;
  std::vector<EChipRarityType> _rarityOrder;
  bool _isInitialized = false;
  int32_t _currentIndex = 0;
  int32_t _targetIndex = 0;
  EChipRarityType _targetRarity = EChipRarityType::Common;
  bool _clickLocked = false;
  bool _skipRequested = false;
  std::optional<engine::CancellationTokenSource> _cts;
  std::optional<engine::TaskCompletionSource<>> _advanceTcs;
  engine::TweenPtr _zoomTween;
  bool _slowActive = false;
  float _origTimeScale = 1.0f;
  float _origFixedDeltaTime = 0.02f;
  bool _audioTakenOver = false;
  float _prevMusicVolume = -1.0f;
  float _currentMusicVolume = -1.0f;
  engine::TweenPtr _bgmFadeTween;
  std::optional<engine::CancellationTokenSource> _gachaEffectCts;
};

}  // namespace game
