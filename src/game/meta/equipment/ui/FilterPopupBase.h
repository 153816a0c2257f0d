#pragma once
// What the equipment and chip filter popups share: the popup body's layout (container, dim and
// body canvas groups, dim, close, confirm and reset buttons, title), its drop-in and drop-out
// animation, and the steps around a working copy of the caller's options. Opened with [callback
// taking Opts, the caller's current Opts]; the working copy starts from WorkingCopy of the
// caller's options; confirm hands it to the callback, close and the dim go back to WorkingCopy of
// the caller's options, reset starts over from empty options and builds the buttons again. Each
// popup builds, syncs and destroys its own buttons.

#include <any>
#include <functional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/equipment/ui/FilterPopupAnimation.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/core/UIManager.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

template <class Opts>
class FilterPopupBase : public UIBase {
 public:
  using Callback = std::function<void(Opts)>;

  engine::Ref<engine::RectTransform> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup, _popupCanvasGroup;
  engine::Ref<engine::Button> _backgroundButton, _confirmButton, _resetButton, _closeButton;
  engine::Ref<engine::Text> _titleText;

  void Opened(const UIParams& param) override {
    UIBase::Opened(param);
    if (!param.empty())
      if (const auto* callback = std::any_cast<Callback>(&param[0])) _onConfirmCallback = *callback;
    const Opts* given = param.size() > 1 ? std::any_cast<Opts>(&param[1]) : nullptr;
    _originalOptions = given != nullptr ? *given : Opts{};
    _options = WorkingCopy(_originalOptions);
    BuildButtons();
    SyncButtons();
    _animation.PlayShow(gameObject());
  }

  void Closed(const UIParams& param) override {
    DestroyButtons();
    UIBase::Closed(param);
  }

  void OnConfirmClicked() {
    if (_onConfirmCallback) _onConfirmCallback(_options);
    PlayHideAnimation();
  }

  void OnCloseClicked() {
    _options = WorkingCopy(_originalOptions);
    PlayHideAnimation();
  }

  void OnResetClicked() {
    _options = Opts{};
    BuildButtons();
  }

  const Opts& Options() const { return _options; }

 protected:
  // `title`: the localisation key of the popup's title.
  explicit FilterPopupBase(const char* title) : _title(title) {}

  void OnCreate() override {
    UIBase::OnCreate();
    uiPosition = eUIPosition::Popup;
    _animation.Attach(*this, _title);
  }

  void OnDestroy() override {
    _animation.Detach(*this);
    DestroyButtons();
  }

  // What the popup edits from the caller's options (all of them unless a popup says otherwise).
  virtual Opts WorkingCopy(const Opts& original) const { return original; }
  virtual void BuildButtons() = 0;
  // Puts the built buttons in the working copy's state.
  virtual void SyncButtons() = 0;
  virtual void DestroyButtons() = 0;

  void PlayHideAnimation() {
    _animation.PlayHide(gameObject(), [this] {
      if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
    });
  }

  FilterPopupAnimation _animation;
  Callback _onConfirmCallback;
  Opts _options, _originalOptions;
  std::vector<engine::Ref<engine::GameObject>> _spawnedObjects;

 private:
  const char* _title;
};

}  // namespace game
