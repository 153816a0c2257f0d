#pragma once
// What every Ark screen shows of a module: its icon path "Sprites/ArkModules/ArkModule_{id}" and
// its description, the localised description formatted with the effect values in order ({0} is
// the first) when there are any, else unformatted (a text that does not format is kept as is).

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/data/modes/ArkTableRecords.h"

namespace game::arkui {

std::string ModuleIconPath(int32_t moduleId);
std::string ModuleDescription(const ArkModuleData& module);
// The localised name, the description and the icon (when its sprite loads) of a module row.
void ShowModule(const ArkModuleData& module, const engine::Ref<engine::Text>& name, const engine::Ref<engine::Text>& description,
                const engine::Ref<engine::Image>& icon);

}  // namespace game::arkui
