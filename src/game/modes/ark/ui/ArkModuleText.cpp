/*
 * Builds the icon path of an Ark module from its id and its localized description from its data.
 */
#include "game/modes/ark/ui/ArkModuleText.h"

#include <utility>
#include <vector>

#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"

namespace game::arkui {

std::string ModuleIconPath(int32_t moduleId) { return engine::Format("Sprites/ArkModules/ArkModule_{0}", moduleId); }

std::string ModuleDescription(const ArkModuleData& module) {
  std::string description = LocalizationManager::GetLocalizedText(module.moduleDescription);
  if (!module.effectValues.empty()) {
    std::vector<engine::FormatArg> args(module.effectValues.begin(), module.effectValues.end());
    // Formatting needs placeholders that fit the effect values; when it fails, the localized text
    // is returned as it stands, placeholders included.
    if (auto formatted = engine::TryFormatList(description, args)) description = std::move(*formatted);
  }
  return description;
}

}  // namespace game::arkui
