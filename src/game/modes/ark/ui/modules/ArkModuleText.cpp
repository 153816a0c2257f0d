/*
 * Turns a module record into what a row displays: localised name, formatted description and icon
 * sprite. ShowModule skips each widget that is not set, so a screen may supply just some of them.
 */
#include "game/modes/ark/ui/modules/ArkModuleText.h"

#include <utility>
#include <vector>

#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"

namespace game::arkui {

std::string ModuleIconPath(int32_t moduleId) { return engine::Format("Sprites/ArkModules/ArkModule_{0}", moduleId); }

std::string ModuleDescription(const ArkModuleData& module) {
  std::string description = LocalizationManager::GetLocalizedText(module.moduleDescription);
  if (!module.effectValues.empty()) {
    std::vector<engine::FormatArg> args(module.effectValues.begin(), module.effectValues.end());
    // A failed format returns nothing and leaves the localised text whole, placeholders included.
    // With effect values 5 and 10, {0} becomes 5 and {1} becomes 10.
    if (auto formatted = engine::TryFormatList(description, args)) description = std::move(*formatted);
  }
  return description;
}

void ShowModule(const ArkModuleData& module, const engine::Ref<engine::Text>& name, const engine::Ref<engine::Text>& description,
                const engine::Ref<engine::Image>& icon) {
  if (engine::Text* text = name.Get()) text->SetText(LocalizationManager::GetLocalizedText(module.moduleName));
  if (engine::Text* text = description.Get()) text->SetText(ModuleDescription(module));
  // When no sprite loads, the image keeps the one it already had.
  if (engine::Image* image = icon.Get())
    if (auto sprite = ResourceUtility::LoadSprite(ModuleIconPath(module.moduleId))) image->SetSprite(sprite);
}

}  // namespace game::arkui
