#pragma once
// Small steps the horde screens share: a text set only when its element exists, an object shown
// or hidden the same way, a localised text.

#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"

namespace game::horde_ui {

inline void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

inline void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

inline std::string Localized(std::string_view key) { return LocalizationManager::GetLocalizedText(key); }

}  // namespace game::horde_ui
