#include "game/core/automation/GameUiCheck.h"

#include <memory>
#include <string>
#include <unordered_set>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/util/String.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/UIBase.h"

namespace game {

engine::UiCheckOptions GameUiCheck::Options() {
  engine::UiCheckOptions options;
  options.language = LocalizationManager::SelectedLocaleCode();
  options.isLocalizationKey = [](std::string_view text) { return LocalizationManager::IsKey(text); };
  // In a language other than English, a Latin word its own texts do not hold ("VIP" and "ARK" do
  // in Korean) is English left in the screen.
  if (!engine::str::StartsWithIgnoreCase(options.language, LocalizationManager::FALLBACK_LOCALE)) {
    auto own = std::make_shared<std::unordered_set<std::string>>();
    for (const std::string& text : LocalizationManager::TableTexts(options.language))
      for (std::string& word : engine::UiCheck::LatinWords(text)) own->insert(std::move(word));
    options.isOwnLatinWord = [own](std::string_view word) { return own->count(std::string(word)) != 0; };
  }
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
