#include "game/core/automation/GameUiCheck.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/UIBase.h"

namespace game {

engine::UiCheckOptions GameUiCheck::Options() {
  engine::UiCheckOptions options;
  options.language = LocalizationManager::SelectedLocaleCode();
  options.isLocalizationKey = [](std::string_view text) { return LocalizationManager::IsKey(text); };
  // The outermost screen holding the element (screen parts that are screens of their own, such
  // as animated buttons, belong to it); the element's root outside any.
  options.screenOf = [](const engine::GameObject* element) -> const engine::GameObject* {
    const engine::GameObject* screen = nullptr;
    const engine::Transform* t = element->transform();
    for (;; t = t->parent()) {
      if (t->gameObject()->GetComponent<UIBase>() != nullptr) screen = t->gameObject();
      if (t->parent() == nullptr) break;
    }
    return screen != nullptr ? screen : t->gameObject();
  };
  // A screen of the popup layer.
  options.isPopup = [](const engine::GameObject* screen) {
    const auto* ui = screen->GetComponent<UIBase>();
    return ui != nullptr && ui->uiPosition == eUIPosition::Popup;
  };
  return options;
}

std::vector<engine::UiFinding> GameUiCheck::Run() { return engine::UiCheck::Run(Options()); }

}  // namespace game
