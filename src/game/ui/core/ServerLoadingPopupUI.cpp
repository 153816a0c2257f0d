/*
 * Shows a waiting popup with a spinner, either at once or transparent until a delay has passed.
 * The static entry points go through the UI manager, and Opened sets alpha, text and spinner. A
 * delayed request reaches Opened through two static fields. StartDelayedVisibility begins a
 * cancellable wait, after which RevealAfterAsync applies the scene rule if the popup is still in
 * delayed mode. Closed ends spinner and wait, as the instance is kept for reuse. On the title
 * scene both ways leave the popup transparent.
 */
#include "game/ui/core/ServerLoadingPopupUI.h"

#include <any>

#include "engine/core/Engine.h"
#include "engine/localization/LocalizationService.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

bool ServerLoadingPopupUI::_pendingDelayedVisibilityRequest = false;
float ServerLoadingPopupUI::_pendingDelaySeconds = 0.0f;

namespace {

std::string DefaultMessage() {
  auto& service = engine::LocalizationService::Default();
  if (!service.IsInitialized()) service.Initialize();
  std::string text = service.GetLocalizedString("LocalizationTables", ServerLoadingPopupUI::DEFAULT_MESSAGE_KEY)
                         .value_or(std::string());
  // A missing entry and an empty one both end in the literal text.
  return text.empty() ? std::string(ServerLoadingPopupUI::LITERAL_DEFAULT_MESSAGE) : text;
}

bool OnTitleScene() {
  engine::Engine* engine = engine::Engine::Current();
  if (engine == nullptr) return false;
  return engine->GetSceneLoader().GetActiveScene().name() == ServerLoadingPopupUI::TITLE_SCENE;
}

}  // namespace

ServerLoadingPopupUI* ServerLoadingPopupUI::Show(const std::string& message) {
  UIManager* ui = FindRootManager<UIManager>();
  if (ui == nullptr) return nullptr;
  // An open popup is returned as it is; the new message does not replace its text.
  if (auto* open = dynamic_cast<ServerLoadingPopupUI*>(ui->IsOpened<ServerLoadingPopupUI>())) return open;
  if (message.empty()) return ui->Show<ServerLoadingPopupUI>();
  return ui->Show<ServerLoadingPopupUI>({message});
}

ServerLoadingPopupUI* ServerLoadingPopupUI::ShowWithDelayedVisibility(const std::string& message, float delaySeconds) {
  // Raised before Show so that an Opened running inside it starts at alpha 0 instead of flashing.
  // The direct call afterwards covers a popup that was already open, and otherwise just restarts
  // the wait. Lowered at the end so a later plain Show is not taken as delayed.
  _pendingDelayedVisibilityRequest = true;
  _pendingDelaySeconds = delaySeconds;
  ServerLoadingPopupUI* popup = Show(message);
  if (popup != nullptr) popup->StartDelayedVisibility(delaySeconds);
  _pendingDelayedVisibilityRequest = false;
  return popup;
}

void ServerLoadingPopupUI::Hide() {
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide<ServerLoadingPopupUI>();
}

void ServerLoadingPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Loading;
  uiOptions.isDestroyOnHide = false;
}

void ServerLoadingPopupUI::OnDestroy() {
  StopSpin();
  CancelDelayedVisibility();
}

void ServerLoadingPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (_pendingDelayedVisibilityRequest) {
    SetAlpha(0.0f);
  } else {
    SetAlpha(OnTitleScene() ? 0.0f : 1.0f);
  }
  std::optional<std::string> message;
  if (!param.empty()) {
    // Text may arrive as std::string or as const char*; any other type leaves the default message.
    if (const auto* text = std::any_cast<std::string>(&param[0])) message = *text;
    else if (const auto* c = std::any_cast<const char*>(&param[0]); c != nullptr && *c != nullptr) message = *c;
  }
  SetMessage(message.value_or(DefaultMessage()));
  StartSpin();
  if (_pendingDelayedVisibilityRequest) {
    StartDelayedVisibility(_pendingDelaySeconds);
    _pendingDelayedVisibilityRequest = false;
  }
}

void ServerLoadingPopupUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  StopSpin();
  // Cleared along with the cancel, so a wait that still runs to its end reveals nothing.
  _isDelayedMode = false;
  CancelDelayedVisibility();
}

void ServerLoadingPopupUI::SetMessage(const std::string& message) {
  _baseMessage = message;
  if (engine::Text* text = _messageText.Get()) text->SetText(message);
}

void ServerLoadingPopupUI::SetAlpha(float alpha) {
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

float ServerLoadingPopupUI::Alpha() const {
  engine::CanvasGroup* group = _canvasGroup.Get();
  // Without a group SetAlpha has no effect, so the popup counts as fully opaque.
  return group != nullptr ? group->alpha() : 1.0f;
}

void ServerLoadingPopupUI::CancelDelayedVisibility() {
  if (_delayedVisibilityCts) _delayedVisibilityCts->Cancel();
  _delayedVisibilityCts.reset();
}

void ServerLoadingPopupUI::StartDelayedVisibility(float delaySeconds) {
  _isDelayedMode = true;
  SetAlpha(0.0f);
  // The old source is cancelled before the new one is stored; the other way round, the new wait
  // would be cancelled.
  CancelDelayedVisibility();
  auto source = std::make_shared<engine::CancellationTokenSource>();
  _delayedVisibilityCts = source;
  // 0.5 s becomes 500 ms; fractions of a millisecond are cut off.
  RevealAfterAsync(static_cast<int32_t>(delaySeconds * 1000.0f), source).Forget();
}

engine::Task<> ServerLoadingPopupUI::RevealAfterAsync(int32_t milliseconds,
                                                      std::shared_ptr<engine::CancellationTokenSource> source) {
  bool canceled = false;
  try {
    co_await engine::Delay(milliseconds, engine::DelayType::Unscaled, source->Token());
  } catch (const engine::OperationCanceled&) {
    canceled = true;
  }
  // The wait releases its own source; a newer wait's source is left alone.
  if (_delayedVisibilityCts == source) _delayedVisibilityCts.reset();
  if (canceled || IsDestroyed()) co_return;
  // Both tests matter: the popup may have been closed, or its object switched off, during the
  // wait.
  if (_isDelayedMode && gameObject()->activeInHierarchy()) {
    _isDelayedMode = false;
    ApplySceneRule();
  }
}

void ServerLoadingPopupUI::ApplySceneRule() { SetAlpha(OnTitleScene() ? 0.0f : 1.0f); }

void ServerLoadingPopupUI::StartSpin() {
  StopSpin();
  engine::RectTransform* indicator = _loadingIndicator.Get();
  if (indicator == nullptr) return;
  indicator->SetLocalRotation(0.0f);
  indicator->gameObject()->SetActive(true);
  // A turn of -360 degrees ends at the angle where it began, so each restart shows no jump. The
  // tween loops without end, so StopSpin has to kill it.
  _rotationTween = engine::Tweens::Rotate(indicator, -360.0f, _rotationDuration);
  if (_rotationTween) {
    _rotationTween->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart).SetUpdate(engine::TweenTime::Unscaled);
  }
}

void ServerLoadingPopupUI::StopSpin() {
  if (_rotationTween) _rotationTween->Kill();
  _rotationTween.reset();
}

}  // namespace game
