/*
 * Turns one image and button into either a filled module slot or an empty one. Init and SetEmpty
 * can follow each other on the same instance, each replacing the record, callback, alpha and click
 * handler the other left. A filled slot routes its click through OnClick, an empty one runs the
 * supplied function directly.
 */
#include "game/modes/ark/ui/modules/ArkModuleIconSlot.h"

#include <utility>

#include "game/core/resources/ResourceUtility.h"
#include "game/modes/ark/ui/modules/ArkModuleText.h"

namespace game {

void ArkModuleIconSlot::Init(ModulePtr moduleData, bool isActive, ClickCallback onClickCallback) {
  _moduleData = std::move(moduleData);
  _onClickCallback = std::move(onClickCallback);
  if (engine::Image* icon = _moduleIcon.Get(); icon != nullptr && _moduleData) {
    if (auto sprite = ResourceUtility::LoadSprite(arkui::ModuleIconPath(_moduleData->moduleId))) icon->SetSprite(sprite);
  }
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(isActive ? 1.0f : INACTIVE_ALPHA);
  Rebind([this] { OnClick(); });
}

void ArkModuleIconSlot::SetEmpty(std::shared_ptr<const engine::Sprite> emptySprite, std::function<void()> onClickEmpty) {
  _moduleData = nullptr;
  _onClickCallback = nullptr;
  if (engine::Image* icon = _moduleIcon.Get()) {
    // The null test must come before the next line, which moves the pointer away.
    icon->SetEnabled(emptySprite != nullptr);
    icon->SetSprite(std::move(emptySprite));
  }
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(1.0f);
  Rebind(std::move(onClickEmpty));
}

void ArkModuleIconSlot::Rebind(std::function<void()> onClick) {
  engine::Button* button = _button.Get();
  if (button == nullptr) return;
  button->onClick.Clear();
  // An empty function leaves the button with no handler at all.
  if (onClick) button->onClick.Add(this, std::move(onClick));
}

void ArkModuleIconSlot::OnClick() {
  if (_moduleData && _onClickCallback) _onClickCallback(_moduleData);
}

}  // namespace game
