#pragma once
// Small steps the horde screens share: a text set only when its element exists, an object shown
// or hidden the same way, a localised text, a buff's picture.

#include <exception>
#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/modes/horde/HordeDailyBuff.h"

namespace game::horde_ui {

inline void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

inline void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

inline std::string Localized(std::string_view key) { return LocalizationManager::GetLocalizedText(key); }

// Shows the picture "Buffs/{id:D6}" of a buff, loaded by its path from the built-in assets, in
// opaque white; a missing picture leaves the image as it was. A failed load is logged under the
// caller's tag.
inline void ShowBuffIcon(engine::Image* image, int32_t buffId, std::string_view logTag) {
  if (image == nullptr) return;
  try {
    if (auto sprite = engine::AssetDatabase::Default().Load<engine::Sprite>(HordeDailyBuff::IconPathOf(buffId))) {
      image->SetSprite(sprite);
      image->SetColor(engine::Color::White());
    }
  } catch (...) {
    RLog::LogError(std::string(logTag) + "버프 아이콘 로드 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

}  // namespace game::horde_ui
