#pragma once
// The tutorial's speech box: fades in (0.3 s, quad-out), types its text at 0.05 s a character
// (markup is applied, not typed), waits for a tap, and fades out (0.3 s, quad-in). A tap while the
// text types completes the typing; a tap on a shown text runs the owner's actions, or fades the
// box out when the owner gave none. Fades and typing run on unscaled time. At the end of each
// show the box sends the analytics event of the text id it holds (currentTextID, which its owner
// sets after a show or change); a change of text sends none.
//
// A tap reaches the box by two paths: its press, seen each frame from the device input, and the
// background button's click on its release; one tap may count on both (its release then completes
// a typing that its press began). A click with neither a touch on the screen nor the primary
// mouse button held is ignored.
//
// For the command line's autoplay the box is a screen that waits for the player while its text
// is fully shown and takes a tap; its one choice is the background button.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/core/automation/IAwaitsPlayer.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class TutorialTextUI : public UIBase, public IAwaitsPlayer {
 public:
  using Action = std::function<void()>;

  // Text id → analytics number ("tutorial_01" …).
  static const std::map<int32_t, int32_t>& TutorialEventMapping();
  // The markup with only its first `visibleCount` visible characters: every tag before the cut is
  // kept whole, none is counted.
  static std::string TypedPrefix(const std::string& markup, int32_t visibleCount);
  // The characters of the markup that typing shows (tags not counted).
  static int32_t VisibleLength(const std::string& markup);
  // The characters of a string, markup included (what the typing's length is measured in).
  static int32_t CharacterCount(const std::string& text);

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::RectTransform> _contentPanel;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::Text> _tutorialText;
  engine::Ref<engine::Button> _backgroundButton;
  float _fadeDuration = 0.3f;
  engine::Ease _fadeEase = engine::Ease::OutQuad;
  float _typingSpeed = 0.05f;
  bool _enableTypingEffect = true;
  int32_t currentTextID = 0;

  // Resolves once shown and typed; false when the show was dropped (a fade was running).
  engine::Task<bool> ShowTextAsync(const std::string& text, Action onCompleted = {});
  engine::Task<bool> ShowTextWithTouchCallbackAsync(const std::string& text, Action onTouchReceived,
                                                    Action onCompleted = {});
  engine::Task<> WaitForHideAsync();
  void ChangeText(const std::string& text, Action onTouchReceived);
  void HideText();
  void ForceHide();
  void ProcessTouchInput();
  void SkipTyping();

  bool IsVisible() const { return _isVisible; }
  bool IsAnimating() const { return _isAnimating; }
  bool IsTyping() const { return _isTyping; }
  bool CanReceiveInput() const { return _canReceiveInput; }
  const std::string& FullText() const { return _fullText; }
  std::string ShownText() const;

  bool IsAwaitingPlayer() const override;
  std::vector<engine::GameObject*> PlayerChoices() const override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  // The per-frame press path of a tap (touch or mouse), while a tap is taken and no fade runs.
  void Update() override;

 private:
  void InitializeComponents();
  engine::Task<> PlayShowAnimationAsync();
  engine::Task<> PlayTypingEffectAsync();
  engine::Task<> PlayHideAnimationAsync();
  engine::Task<bool> ShowInternalAsync(const std::string& text, Action onTouchReceived, Action onCompleted,
                                       bool withTouch);
  void OnBackgroundClicked();
  void LogTutorialTextEvent() const;
  void SetLabel(const std::string& text);
  void StopTyping();

  engine::TweenPtr _currentAnimation;
  engine::TweenPtr _typingAnimation;
  bool _isVisible = false;
  bool _isAnimating = false;
  bool _isTyping = false;
  bool _canReceiveInput = false;
  Action _onTextCompleted;
  Action _onTouchReceived;
  std::string _fullText;
  std::optional<engine::TaskCompletionSource<>> _hideCompletionSource;
  bool _hideDone = false;
  int32_t _typingGeneration = 0;
};

}  // namespace game
