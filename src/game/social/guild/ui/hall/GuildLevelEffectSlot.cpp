#include "game/social/guild/ui/hall/GuildLevelEffectSlot.h"

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

void GuildLevelEffectSlot::Bind(const std::string& key, float value) {
  if (key.empty() || value <= 0.0f) {
    Clear();
    return;
  }
  gameObject()->SetActive(true);
  engine::Text* label = _buffDescText.Get();
  if (label == nullptr) return;
  const std::string color = _numberColorHex.empty() ? std::string(DefaultNumberColorHex) : _numberColorHex;
  const std::string number = engine::Format("<color={0}>{1}</color>", color, value);
  label->SetText(LocalizationManager::GetLocalizedTextFormat(
      LocalizationManager::Table(LocalizationManager::DEFAULT_TABLE), key, number));
}

void GuildLevelEffectSlot::Clear() { gameObject()->SetActive(false); }

}  // namespace game
