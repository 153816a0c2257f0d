#pragma once
// The blocking wait screen shown while the game waits for the server or for a save: a message
// and a spinning indicator over the whole screen, on the Loading layer. It can open transparent
// and turn visible only after a delay (a call that ends within the delay never shows it), and it
// stays transparent on the title scene. A closed popup is kept hidden and reused.
//
//   ServerLoadingPopupUI::ShowWithDelayedVisibility(text, 15.0f);   // transparent for 15 s
//   ...
//   ServerLoadingPopupUI::Hide();   // no count of users: the first Hide closes it for everyone

#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ServerLoadingPopupUI : public UIBase {
 public:
  static constexpr const char* TITLE_SCENE = "TitleScene";
  static constexpr const char* DEFAULT_MESSAGE_KEY = "server_loading_default";
  static constexpr const char* LITERAL_DEFAULT_MESSAGE = "Loading...";

  engine::Ref<engine::Text> _messageText;
  engine::Ref<engine::RectTransform> _loadingIndicator;
  float _rotationDuration = 1.0f;
  engine::Ref<engine::CanvasGroup> _canvasGroup;

  // The open popup (its message unchanged), else a new opening with the message (none: the
  // default text); none without a UI manager.
  static ServerLoadingPopupUI* Show(const std::string& message);
  // As Show, and the popup stays transparent until delaySeconds of unscaled time have passed
  // (an open, visible popup turns transparent again and its wait starts anew).
  static ServerLoadingPopupUI* ShowWithDelayedVisibility(const std::string& message, float delaySeconds);
  static void Hide();

  void SetMessage(const std::string& message);
  void SetAlpha(float alpha);
  void CancelDelayedVisibility();

  const std::string& BaseMessage() const { return _baseMessage; }
  bool IsDelayedMode() const { return _isDelayedMode; }
  float Alpha() const;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void StartDelayedVisibility(float delaySeconds);
  engine::Task<> RevealAfterAsync(int32_t milliseconds, std::shared_ptr<engine::CancellationTokenSource> source);
  void ApplySceneRule();
  void StartSpin();
  void StopSpin();

  std::string _baseMessage;
  engine::TweenPtr _rotationTween;
  bool _isDelayedMode = false;
  std::shared_ptr<engine::CancellationTokenSource> _delayedVisibilityCts;

  static bool _pendingDelayedVisibilityRequest;
  static float _pendingDelaySeconds;
};

// Shows the loading popup for as long as it lives, and hides it however the scope ends.
struct ServerLoadingScope {
  explicit ServerLoadingScope(const std::string& message) { ServerLoadingPopupUI::Show(message); }
  ~ServerLoadingScope() { ServerLoadingPopupUI::Hide(); }
  ServerLoadingScope(const ServerLoadingScope&) = delete;
  ServerLoadingScope& operator=(const ServerLoadingScope&) = delete;
};

}  // namespace game
