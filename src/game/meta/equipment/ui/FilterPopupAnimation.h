#pragma once
// The drop-in and drop-out animation shared by the equipment filter popups: the dim fades in over
// 0.15 s while the body scales from 0 to 1 with an out-back ease and fades in over 0.3 s (the body
// takes taps once it is in); going out, the body stops taking taps at once and body and dim go to
// 0 over 0.2 s (in-back). Either replaces the running animation. Tied to the popup's object.

#include <functional>

#include "engine/object/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

struct FilterPopupAnimation {
  static constexpr float BACKGROUND_FADE_DURATION = 0.15f;
  static constexpr float POPUP_SCALE_DURATION = 0.3f;
  static constexpr float POPUP_HIDE_DURATION = 0.2f;

  engine::Ref<engine::RectTransform> container;
  engine::Ref<engine::CanvasGroup> popupGroup;
  engine::Ref<engine::CanvasGroup> backgroundGroup;
  engine::SequencePtr running;

  // The closed look: transparent, not taking taps, body at scale 0.
  void SetClosedLook();
  void PlayShow(engine::GameObject* owner);
  // onHidden runs when the body is out (the popup hides itself there).
  void PlayHide(engine::GameObject* owner, std::function<void()> onHidden);
  void Stop();

  // The shared set-up of a filter popup made from a layout: the animation's targets, the four
  // buttons (dim and close → OnCloseClicked, confirm, reset), the closed look and the title.
  template <class Popup>
  void Attach(Popup& popup, const char* titleKey) {
    container = popup._popupContainer;
    popupGroup = popup._popupCanvasGroup;
    backgroundGroup = popup._backgroundCanvasGroup;
    auto bind = [&popup](const engine::Ref<engine::Button>& button, void (Popup::*action)()) {
      if (engine::Button* b = button.Get()) {
        b->onClick.RemoveAll(&popup);
        b->onClick.Add(&popup, action);
      }
    };
    bind(popup._backgroundButton, &Popup::OnCloseClicked);
    bind(popup._closeButton, &Popup::OnCloseClicked);
    bind(popup._confirmButton, &Popup::OnConfirmClicked);
    bind(popup._resetButton, &Popup::OnResetClicked);
    SetClosedLook();
    if (engine::Text* text = popup._titleText.Get()) text->SetText(LocalizationManager::GetLocalizedText(titleKey));
  }
  // Stops the animation and releases the four buttons.
  template <class Popup>
  void Detach(Popup& popup) {
    Stop();
    for (engine::Button* b : {popup._backgroundButton.Get(), popup._closeButton.Get(), popup._confirmButton.Get(),
                              popup._resetButton.Get()})
      if (b != nullptr) b->onClick.RemoveAll(&popup);
  }
};

}  // namespace game
