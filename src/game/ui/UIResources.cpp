/*
 * Looks texts up in the localisation service, initialising it on first use, and falls back to the
 * key when the table has no entry.
 */
#include "game/ui/UIResources.h"

#include "engine/localization/LocalizationService.h"

namespace game {

std::optional<std::string> UIResources::FindText(std::string_view table, std::string_view key) {
  auto& service = engine::LocalizationService::Default();
  if (!service.IsInitialized()) service.Initialize();
  return service.GetLocalizedString(table, key);
}

std::string UIResources::GetLocalizedText(std::string_view key) {
  return FindText(TEXT_TABLE, key).value_or(std::string(key));
}

}  // namespace game
